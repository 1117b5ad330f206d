// The price-master commands.
#include "estimator/calc/forms/price_master_commands.h"

#include "common/paths.h"
#include "estimator/calc/forms/price_lists.h"
#include "estimator/calc/forms/tanka_main.h"
#include "estimator/calc/forms/zaitanka_main.h"
#include "platform/printer/page_printer.h"

namespace valkaro::calc {

namespace {

// Carries out the open, save, save-as and print commands of the two price masters. Opening puts
// the chosen path into Price_File_Name and then shows the grid, while saving works on the grid
// found in the MDI area and on the path that grid holds. Printing needs no open grid, because it
// draws from the tables and counts in the global block.
QString Data_Folder_Text() {
    return QString::fromStdString(common::Data_Folder().string());
}

// A print that failed is told; a cancelled one is not.
void Tell_Print_Failure(QWidget* parent, const platform::Print_Result& r, Price_Dialogs& dialogs) {
    if (r.outcome == platform::Print_Outcome::Failed) dialogs.Message(parent, r.message, QStringLiteral("印刷"));
}

}  // namespace

// Only saving under a new name depends on the project kind; Tanka_open_Click offers *.tnk for all
// projects.
QString Labour_Save_Filter(const Global_Block& g) {
    return g.Project_Header.Project_Kind != 0 ? QStringLiteral("単価ファイル (*.ntn)|*.ntn|")
                                              : QStringLiteral("単価ファイル (*.tnk)|*.tnk|");
}

bool Close_Price_Masters(QMdiArea& area) {
    // The base class matches both masters. The list is a copy, so closing windows inside the loop
    // does not disturb it. Masters closed before one refuses stay closed.
    for (QMdiSubWindow* sub : area.subWindowList())
        if (qobject_cast<Price_Grid_Form*>(sub->widget()) && !sub->close()) return false;
    return true;
}

void Tanka_open_Click(QMdiArea& area, Global_Block& g, Price_Dialogs& dialogs) {
    const auto chosen =
        dialogs.Open_File(area.window(), Data_Folder_Text(), QStringLiteral("単価ファイル (*.tnk)|*.tnk|"));
    if (!chosen) return;
    // Set before the grid is shown, because a new grid takes its path from here. A cancelled
    // choice has already returned and leaves the old name in place.
    g.Price_File_Name = chosen->toStdString();
    Show_Tanka_Main(area, g, dialogs);
}

void Tanka_save_Click(QMdiArea& area) {
    // Without an open labour master the command does nothing. Save enters any text still in the
    // edit box before it writes.
    if (tanka_main* form = Find_Tanka_Main(area)) form->Save();
}

void tanka_mod_Click(QMdiArea& area, Global_Block& g, Price_Dialogs& dialogs) {
    tanka_main* form = Find_Tanka_Main(area);
    // A typed price the cell refuses stops the command before a file is asked for.
    if (!form || !form->Take_Typed()) return;
    // Proposes the grid's own path rather than Price_File_Name, which both masters share and which
    // may by now name the other one's file.
    const auto chosen =
        dialogs.Save_File(area.window(), QString::fromStdString(form->File_Path()), Labour_Save_Filter(g));
    if (chosen) form->Save_As(chosen->toStdString());
}

void tanka_print_Click(QWidget* parent, const Global_Block& g, Price_Dialogs& dialogs) {
    // Taken once before printing, so each page bears the same date even if midnight passes
    // meanwhile.
    const QString date = Long_Date_Text();
    Tell_Print_Failure(parent,
                       platform::Print_With_Dialog(parent, QStringLiteral("単価データ一覧"),
                                                   [&](platform::Page_Printer& page) {
                                                       // Draws the table in memory, not the grid, so edits
                                                       // still only in an open grid are not on the paper
                                                       // until a save has taken them into the table.
                                                       Draw_Labour_List(page, g.Unit_Price_Table,
                                                                        g.Price_Counts.Labour_Count, date);
                                                   }),
                       dialogs);
}

void zaitanka_open_Click(QMdiArea& area, Global_Block& g, Price_Dialogs& dialogs) {
    const auto chosen = dialogs.Open_File(area.window(), Data_Folder_Text(),
                                          QStringLiteral("材料単価ファイル (*.Ztn)|*.Ztn|"));
    if (!chosen) return;
    // The same field as for the labour master. A labour grid already open is not redirected, since
    // it saves to the path it copied when it was built.
    g.Price_File_Name = chosen->toStdString();
    Show_Zaitanka_Main(area, g, dialogs);
}

void zaitanka_save_Click(QMdiArea& area) {
    if (Zaitanka_main* form = Find_Zaitanka_Main(area)) form->Save();
}

void zaitanka_mod_Click(QMdiArea& area, Price_Dialogs& dialogs) {
    Zaitanka_main* form = Find_Zaitanka_Main(area);
    // Typed text is entered before the file is asked for, so it stays in the grid even if the file
    // dialog is then cancelled.
    if (!form || !form->Take_Typed()) return;
    const auto chosen = dialogs.Save_File(area.window(), QString::fromStdString(form->File_Path()),
                                          QStringLiteral("材料単価ファイル (*.ztn)|*.ztn|"));
    if (chosen) form->Save_As(chosen->toStdString());
}

void zaitanka_print_Click(QWidget* parent, const Global_Block& g, Price_Dialogs& dialogs) {
    const QString date = Long_Date_Text();
    Tell_Print_Failure(parent,
                       platform::Print_With_Dialog(parent, QStringLiteral("単価データ一覧"),
                                                   [&](platform::Page_Printer& page) {
                                                       Draw_Material_List(page, g.Material_Price_Table,
                                                                          g.Price_Counts.Material_Count, date);
                                                   }),
                       dialogs);
}

}  // namespace valkaro::calc
