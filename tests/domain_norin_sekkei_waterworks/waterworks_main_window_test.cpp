// The waterworks form and its correction dialogs inside the main window at 1024×768: reached by its menu
// item, every control reachable by scrolling, a dialog of its own centred on the main window, reloaded by
// another row's button, kept open when the form closes; and pictures of the form and of every dialog for a
// person to look at (they are not compared with anything).
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <tuple>

#include "estimator/app/form_kit.h"
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_suiro.h"
#include "estimator/domains/norin_sekkei/forms/waterworks_correction_dialog.h"
#include "valkaro_windows/valkaro_session.h"

using namespace valkaro;
using namespace valkaro::norin_sekkei;
using valkaro_session::Session;
namespace fs = std::filesystem;

namespace {

void Save(QWidget* w, const std::string& name) {
    QApplication::processEvents();
    const fs::path out = fs::path(VALKARO_PROGRAM_DIR).parent_path() / "tests" / name;
    EXPECT_TRUE(w->grab().save(QString::fromStdString(out.string()))) << out;
}

using valkaro_session::Settle;

// The seven waterworks records without a row in use.
void Clear_Rows(Global_Block& g) {
    for (const Waterworks_Kind_Spec& k : Waterworks_Kinds()) Waterworks_Row_Flags(g, k.kind) = {};
}

Data_norin_sekkei_suiro* Open_Form(Session& s) {
    s.w->Run_Menu_Item("Data_norin_se_sui");
    Settle();
    return dynamic_cast<Data_norin_sekkei_suiro*>(s.w->Loaded_Form("Data_norin_sekkei_suiro"));
}

}  // namespace

TEST(WaterworksMainWindow, DialogsOfTheirOwnReloadedForAnotherRowAndKeptWhenTheFormCloses) {
    Session s;
    s.Open_Sample();
    Data_norin_sekkei_suiro* form = Open_Form(s);
    ASSERT_TRUE(form);
    EXPECT_EQ(s.g->Current_Form_Code, "ae3n");
    form->Check1(9)->setChecked(true);
    form->Check1(10)->setChecked(true);
    form->Combo1(9)->setCurrentIndex(0);
    form->Combo1(10)->setCurrentIndex(2);
    form->Correction_Button(Waterworks_Kind::Pipeline, 0)->click();
    Settle();
    Waterworks_Correction_Dialog* d = Waterworks_Correction_Dialog::Open_Instance(Waterworks_Kind::Pipeline);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->isWindow());
    EXPECT_EQ(d->parentWidget(), s.w.get());
    // Centred on the main window, give or take its frame.
    const QPoint centre = s.w->frameGeometry().center();
    EXPECT_LE((d->geometry().center() - centre).manhattanLength(), 40);
    EXPECT_FALSE(d->Task_Box(11)->isEnabled());

    // The second row's button while the dialog is open: the same dialog, now on that row.
    form->Correction_Button(Waterworks_Kind::Pipeline, 1)->click();
    Settle();
    ASSERT_EQ(Waterworks_Correction_Dialog::Open_Instance(Waterworks_Kind::Pipeline), d);
    EXPECT_EQ(d->Row(), 1);
    EXPECT_TRUE(d->Task_Box(11)->isEnabled());
    EXPECT_FALSE(d->Task_Box(18)->isHidden());

    // The form goes (another form of the menu) while the dialog stays; OK still stores into its row.
    s.w->Run_Menu_Item("Data_norin_se_sui");
    Settle();
    ASSERT_EQ(Waterworks_Correction_Dialog::Open_Instance(Waterworks_Kind::Pipeline), d);
    EXPECT_EQ(s.g->NSEKI_PIP.I1[2], 1);
    d->Command1(0)->click();
    Settle();
    EXPECT_FALSE(Waterworks_Correction_Dialog::Open_Instance(Waterworks_Kind::Pipeline));
    EXPECT_EQ(s.g->NSEKI_PIP.D2[25], 1.0);
    EXPECT_EQ(s.g->NSEKI_PIP.D2[26], 1.0);
    EXPECT_EQ(s.g->NSEKI_PIP.D1[25], 0.0);
    form = dynamic_cast<Data_norin_sekkei_suiro*>(s.w->Loaded_Form("Data_norin_sekkei_suiro"));
    ASSERT_TRUE(form);
    s.w->Run_Menu_Item("Data_norin_se_sui");
    Settle();
    form = dynamic_cast<Data_norin_sekkei_suiro*>(s.w->Loaded_Form("Data_norin_sekkei_suiro"));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Correction_Button(Waterworks_Kind::Pipeline, 1)->text(), "入力済");
    EXPECT_EQ(form->Correction_Button(Waterworks_Kind::Pipeline, 0)->text(), "補　正");
}

TEST(WaterworksMainWindow, EveryControlReachableAt1024x768AndPictures) {
    Session s;
    s.Open_Sample();
    Data_norin_sekkei_suiro* form = Open_Form(s);
    ASSERT_TRUE(form);
    form->Check1(3)->setChecked(true);
    form->Combo1(3)->setCurrentIndex(1);
    form->Text1(3)->setText("800");
    form->Text2(0)->setText("2");
    // Ⅰ.開水路 2≦Q<10m3/S 1.5 km 基本設計 and Ⅲ.排水路 10≦Q<30m3/S 2 km 実施設計, their corrections never
    // entered: their correction buttons are marked, as the tunnel's is.
    for (const auto& [kind, flow, length, design] : {std::tuple{Waterworks_Kind::Open_Channel, 1, "1.5", 1},
                                                     {Waterworks_Kind::Drainage_Channel, 1, "2", 2}}) {
        const int i = Waterworks_Kind_Of(kind).first_control;
        form->Check1(i)->setChecked(true);
        form->Flow_List(kind, 0)->setCurrentIndex(flow);
        form->Text1(i)->setText(length);
        form->Combo1(i)->setCurrentIndex(design);
        EXPECT_TRUE(app::Row_Button_Marked(form->Correction_Button(kind, 0)));
    }
    Save(s.w.get(), "waterworks_form.png");
    auto* scroll = form->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    // Each row's last control, scrolled into view, lies inside the area that shows.
    for (const Waterworks_Kind_Spec& k : Waterworks_Kinds())
        for (int r = 0; r < k.rows; ++r) {
            QWidget* b = form->Correction_Button(k.kind, r);
            scroll->ensureWidgetVisible(b, 0, 0);
            const QRect in_view(b->mapTo(scroll->viewport(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(scroll->viewport()->rect().contains(in_view)) << k.button_array.data() << r;
        }
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    Save(s.w.get(), "waterworks_form_scrolled.png");

    for (const Waterworks_Kind_Spec& k : Waterworks_Kinds()) {
        // The tunnel and the pipeline at 実施設計, the others at 構想設計 where they have rules.
        const int design = k.kind == Waterworks_Kind::Tunnel || k.kind == Waterworks_Kind::Pipeline ? 2 : 0;
        form->Combo1(k.first_control)->setCurrentIndex(design);
        form->Correction_Button(k.kind, 0)->click();
        Settle();
        Waterworks_Correction_Dialog* d = Waterworks_Correction_Dialog::Open_Instance(k.kind);
        ASSERT_TRUE(d) << k.dialog;
        // The whole dialog fits the screen.
        EXPECT_LE(d->frameGeometry().width(), 1024);
        EXPECT_LE(d->frameGeometry().height(), 768);
        Save(d, std::string(k.dialog) + ".png");
        d->Command1(1)->click();
        Settle();
    }
}

TEST(WaterworksMainWindow, TreeNodeOpensItAndTheMainWindowsStepsStoreItAndMarkTheWorkItem) {
    Session s;
    s.Open_Sample();
    s.w->Nav().Form_Close();
    Settle();
    Clear_Rows(*s.g);
    s.w->Nav().Node_Click("ae3n");
    Settle();
    auto* form = dynamic_cast<Data_norin_sekkei_suiro*>(s.w->Loaded_Form("Data_norin_sekkei_suiro"));
    ASSERT_TRUE(form);
    EXPECT_EQ(s.g->Current_Form_Code, "ae3n");
    form->Check1(17)->setChecked(true);
    form->Text1(17)->setText("2.5");
    // Back along the sequence: the form is stored and the work item counted in use.
    s.w->Nav().Form_Prev();
    Settle();
    EXPECT_FALSE(s.w->Loaded_Form("Data_norin_sekkei_suiro"));
    EXPECT_EQ(s.g->NSEKI_PIPROSEN1.I1[1], 1);
    EXPECT_EQ(s.g->NSEKI_PIPROSEN1.D1[2], 2.5);
    EXPECT_EQ(s.g->Work_Item_Flags[130], 1);
    EXPECT_EQ(s.g->Work_Item_Flags[121], 1);
    EXPECT_TRUE(s.w->Tree()->Is_Checked("ae3n"));
}

TEST(WaterworksMainWindow, EscapeClosesTheDialogLikeCancelAndTheNextClickShowsItAgain) {
    Session s;
    s.Open_Sample();
    Data_norin_sekkei_suiro* form = Open_Form(s);
    ASSERT_TRUE(form);
    const Doubles<30> row = s.g->NSEKI_HAIROSEN.D2;
    form->Correction_Button(Waterworks_Kind::Drainage_Route, 1)->click();
    Settle();
    Waterworks_Correction_Dialog* d =
        Waterworks_Correction_Dialog::Open_Instance(Waterworks_Kind::Drainage_Route);
    ASSERT_TRUE(d);
    d->Task_Box(0)->setChecked(false);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(d, &escape);
    Settle();
    EXPECT_FALSE(Waterworks_Correction_Dialog::Open_Instance(Waterworks_Kind::Drainage_Route));
    EXPECT_EQ(s.g->NSEKI_HAIROSEN.D2, row);
    form->Correction_Button(Waterworks_Kind::Drainage_Route, 1)->click();
    Settle();
    d = Waterworks_Correction_Dialog::Open_Instance(Waterworks_Kind::Drainage_Route);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->Task_Box(0)->isChecked());
    d->Command1(1)->click();
    Settle();
}
