#include "estimator/print/forms/print_main.h"

#include <QFrame>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

#include "common/twips.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/twips.h"
#include "estimator/print/forms/sheet_surfaces.h"
#include "estimator/print/print_dositu_data.h"

namespace valkaro::print {

namespace {

using common::Px;

QPushButton* Button(QWidget* parent, const QString& caption, const char* name, int left, int top, int width,
                    int height) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(Px(left), Px(top), Px(width), Px(height));
    return b;
}

QScrollBar* Scroll_Bar(QWidget* parent, Qt::Orientation orientation, const char* name, int left, int top,
                       int width, int height, int maximum, int step) {
    auto* s = new QScrollBar(orientation, parent);
    s->setObjectName(name);
    s->setGeometry(Px(left), Px(top), Px(width), Px(height));
    s->setRange(0, maximum);
    s->setSingleStep(step);
    s->setPageStep(10 * step);
    // The page follows a change of value (an arrow, the trough, a released thumb), not a thumb in motion.
    s->setTracking(false);
    return s;
}

// The opening place of the page: 240 twips inside the viewport, on its top edge.
constexpr int Page_Left = 240;

}  // namespace

Print_main::Print_main(Global_Block& g, app::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window),
      g_(g),
      dialogs_(dialogs),
      clock_(&common::Today_Parts),
      printer_dialog_([](QWidget* parent, QPrinter& printer) {
          return platform::Choose_Printer(parent, printer, QStringLiteral("Valkaroデータ"));
      }),
      pages_(Input_Data_Sheet()) {
    setObjectName("Print_main");
    setProperty(app::Project_Window_Property, true);
    setWindowTitle(Caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty(app::Top_Level_Property, true);
    resize(Px(9390), Px(5850));

    Picture1 = new QFrame(this);
    Picture1->setObjectName("Picture1");
    Picture1->setGeometry(Px(360), Px(480), Px(8415), Px(3975));
    // Grey around the white page, so its edges show when it is panned.
    Picture1->setAutoFillBackground(true);
    QPalette grey = Picture1->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    Picture1->setPalette(grey);
    Picture1->setFocusPolicy(Qt::StrongFocus);
    Picture2 = new Preview_Page(Picture1);
    Picture2->setObjectName("Picture2");
    Picture2->move(Px(Page_Left), 0);
    Picture2->setFocusPolicy(Qt::StrongFocus);
    HScroll1 = Scroll_Bar(this, Qt::Horizontal, "HScroll1", 360, 4440, 8655, 255, 2000, 30);
    VScroll1 = Scroll_Bar(this, Qt::Vertical, "VScroll1", 8760, 480, 255, 3975, 7000, 50);
    Command1 = Button(this, "表　　示", "Command1", 1800, 5040, 1215, 375);
    Command2 = Button(this, "印　　刷", "Command2", 3240, 5040, 1095, 375);
    Command3 = Button(this, "キャンセル", "Command3", 4560, 5040, 1095, 375);
    QWidget* order[] = {Picture1, Picture2, HScroll1, VScroll1, Command1, Command2, Command3};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { close(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
}

// The soil page on a white page: a second press after a change of the data shows the new page alone.
void Print_main::Command1_Click() {
    Picture2->Clear();
    Picture_Surface picture(Picture2->Image());
    Input_Page page(g_, picture, clock_);
    Hyoji_dositu_data(page);
    Picture2->update();
}

// The whole sheet on A4 portrait, one copy, whatever the dialog's range, copies or orientation: every page
// is laid out for that sheet. Cancel ends quietly; a printer that fails is told of.
void Print_main::Command2_Click() {
    QPrinter printer(QPrinter::HighResolution);
    if (!printer_dialog_(this, printer)) return;
    platform::Fix_A4_Portrait(printer);
    const platform::Print_Result result =
        platform::Print_Document(printer, [this](platform::Page_Printer& page) {
            Paper_Surface paper(page);
            Print_Sheet(g_, paper, pages_, clock_);
        });
    if (result.outcome == platform::Print_Outcome::Failed)
        dialogs_.Warning(this, "印刷できませんでした。\n" + result.message, Caption);
}

void Print_main::HScroll1_Change() {
    Picture2->move(static_cast<int>(std::lround(Pan_Edge(HScroll1->value(), Picture2->width()))),
                   Picture2->y());
}

void Print_main::VScroll1_Change() {
    // The vertical edge too goes by the page's width.
    Picture2->move(Picture2->x(),
                   static_cast<int>(std::lround(Pan_Edge(VScroll1->value(), Picture2->width()))));
}

}  // namespace valkaro::print
