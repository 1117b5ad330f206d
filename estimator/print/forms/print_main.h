// Print_main: the print form of the input-data sheet. It prints the whole sheet through the printer dialog
// and shows the soil page on its A4 preview picture, which two scroll bars pan inside a small viewport.
#pragma once

#include <QWidget>
#include <functional>

#include "estimator/print/print_run.h"
#include "platform/printer/page_printer.h"

class QFrame;
class QPrinter;
class QPushButton;
class QScrollBar;

namespace valkaro::app {
class Dialogs;
}

namespace valkaro::print {

class Preview_Page;

// The print command's printer dialog: chooses the printer (or the file) of `printer`, false for Cancel.
using Printer_Dialog = std::function<bool(QWidget* parent, QPrinter& printer)>;

class Print_main : public QWidget {
    Q_OBJECT
  public:
    Print_main(Global_Block& g, app::Dialogs& dialogs, QWidget* parent = nullptr);

    QFrame* Picture1;        // the viewport
    Preview_Page* Picture2;  // the preview page
    QScrollBar* HScroll1;
    QScrollBar* VScroll1;
    QPushButton* Command1;  // "表　　示"
    QPushButton* Command2;  // "印　　刷"
    QPushButton* Command3;  // "キャンセル"

    void Command1_Click();
    void Command2_Click();
    void HScroll1_Change();
    void VScroll1_Change();

    // What tests replace: the date of the pages, the printer dialog, the pages of the sheet.
    void Set_Clock(Today_Clock clock) { clock_ = std::move(clock); }
    void Set_Printer_Dialog(Printer_Dialog dialog) { printer_dialog_ = std::move(dialog); }
    void Set_Pages(const Sheet_Pages& pages) { pages_ = pages; }

    static constexpr const char* Caption = "データ印刷";

  private:
    Global_Block& g_;
    app::Dialogs& dialogs_;
    Today_Clock clock_;
    Printer_Dialog printer_dialog_;
    Sheet_Pages pages_;
};

// The panning of the preview: the page's edge for a scroll value, in the unit of `inner_width`.
constexpr double Pan_Edge(int value, double inner_width) {
    return -(value / 5500.0) * inner_width;
}

}  // namespace valkaro::print
