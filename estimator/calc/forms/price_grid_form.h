// The grid window shared by the two price masters: a grid with one fixed row and column, an edit box laid
// over the cell being edited, the question on closing and the save into the file the grid was opened on.
#pragma once

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>

#include "estimator/calc/forms/price_dialogs.h"
#include "estimator/project/global_block.h"
#include "platform/desktop/area_window.h"
#include "platform/desktop/cell_box.h"

namespace valkaro::calc {

class Price_Grid_Form : public QWidget {
    Q_OBJECT
  public:
    // The file the grid was opened on; saving writes there, whatever other commands do to Price_File_Name.
    const std::string& File_Path() const { return path_; }
    int Row_Count() const { return tankagrid->rowCount() - 1; }
    // What the read of the file could not take (rows named, a cut file), empty when it read whole.
    const std::string& Read_Message() const { return read_message_; }

    // What was typed into the edit box and not yet entered goes into its cell, as Enter puts it. False when
    // the cell refused it (told): the cell keeps its text.
    bool Take_Typed();
    // Writes the grid to its file, what was typed into the edit box first. A refused text, or a cell that
    // must hold a number and does not, is named in a message and nothing is written. True when the file was
    // written.
    bool Save();
    // Makes `path` the grid's file and saves into it.
    bool Save_As(const std::string& path);

    QTableWidget* tankagrid = nullptr;
    QLineEdit* Txtcell = nullptr;

  protected:
    Price_Grid_Form(Global_Block& g, Price_Dialogs& dialogs, const QStringList& captions,
                    const QString& caption, const QString& close_title, QWidget* parent);
    void Fill_Grid(int rows);
    // The form's own size: every column of the grid, and this many rows under the caption row.
    void Fit_To_Grid(int shown_rows);
    void Set_Cell(int row, int column, const QString& text);
    QString Cell(int row, int column) const;
    // Whether a cell may be edited (the material master's page columns are limited).
    virtual bool Cell_Editable(int row, int column) const;
    // Whether a column holds whole numbers: what is typed into its cells is refused unless it is one.
    virtual bool Number_Column(int column) const = 0;
    // Takes the grid rows into the table and writes the file; false (with the message shown) on a bad cell.
    virtual bool Store_And_Write() = 0;
    // Says which cell failed the conversion.
    void Bad_Cell(int row, int column);
    void Write_Failed(const std::string& message);
    // Tells the notice of a save that went through (who can no longer write the master), if it has one.
    void Written_Notice(const std::string& notice);

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Global_Block& g_;
    Price_Dialogs& dialogs_;
    std::string path_;
    std::string read_message_;
    // Rows of the file after those its count holds: not in the grid, so a save into that file leaves them
    // out; the estimator is asked before it does.
    int surplus_rows_ = 0;
    int grid_top_ = 0;  // pixels above the grid (the material master's labels)

  private:
    // What a save into the file read leaves out, or empty when it leaves out nothing.
    QString Surplus_Note() const;
    // True when the save may go on: nothing is left out, or the estimator said so.
    bool Surplus_Dropped_At_Word();
    void Begin_Edit();
    // The box's text into the cell it was opened on, wherever the current cell has moved since.
    bool Commit_Edit();
    platform::Cell_Box cell_box_;
    QString close_title_;
};

// The open grid of one price master in the MDI area, if any.
template <class Form>
Form* Find_Price_Form(QMdiArea& area) {
    for (QMdiSubWindow* sub : area.subWindowList()) {
        if (auto* form = qobject_cast<Form*>(sub->widget())) return form;
    }
    return nullptr;
}

// Shows the master on the file named by Price_File_Name in the MDI area, at its top-left corner. A master
// already open on another file is closed first (with its own question), so it never writes the wrong file;
// when the question keeps it open, it is returned as it is.
template <class Form>
Form* Show_Price_Form(QMdiArea& area, Global_Block& g, Price_Dialogs& dialogs) {
    if (Form* open = Find_Price_Form<Form>(area)) {
        QMdiSubWindow* sub = platform::Area_Frame(open);
        if (open->File_Path() == g.Price_File_Name) {
            area.setActiveSubWindow(sub);
            return open;
        }
        if (!sub->close()) return open;
    }
    auto* form = new Form(g, dialogs);
    QMdiSubWindow* sub = platform::Add_To_Area(area, form);
    sub->move(0, 0);
    sub->show();
    if (!form->Read_Message().empty())
        dialogs.Warning(form, QString::fromStdString(form->Read_Message()), form->windowTitle());
    return form;
}

}  // namespace valkaro::calc
