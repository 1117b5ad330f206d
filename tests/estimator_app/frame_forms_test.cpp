// The project-properties form and the database settings forms: what they store, what Cancel keeps, the
// look-ups, "Drive.ini" and the settings file; an amount typed full-width, and one its OK refuses.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "common/dates.h"
#include "estimator/app/data_db_jisya.h"
#include "estimator/app/data_db_kakunin.h"
#include "estimator/app/data_input.h"
#include "estimator/app/data_syoki_drive.h"
#include "estimator/app/data_syoki_gapei.h"
#include "estimator/project/project_clear.h"
#include "estimator/project/syoki.h"
#include "frame_fixture.h"
#include "support/typed_into_boxes.h"

using namespace frame_fixture;

namespace {

void Press(QWidget* target, int key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

struct Input_Form {
    Frame f;
    bool enabled = false;
    std::unique_ptr<Data_input> form;
    Input_Form() {
        f.g->Project_State = 2;
        form = std::make_unique<Data_input>(*f.g, [this] { enabled = true; });
    }
    Contract_Data& c() { return f.g->Contract_Record; }
};

}  // namespace

TEST(ProjectProperties, EmptyListsKeepCodesAndBuildNamesFromTheTexts) {
    Input_Form t;
    t.c().Client_Code = 5;
    t.c().Section_Code = 6;
    t.c().Briefing_Party_Code = 7;
    t.form->Combo1[0]->setEditText("0012 : 関東地方整備局");
    t.form->Combo1[1]->setEditText("0003  道路部");
    t.form->Text1[1]->setText("2.5");
    t.form->Text1[2]->setText("3.5");
    t.form->Text1[3]->setText("橋梁補修");
    t.form->Option1[2]->setChecked(true);
    t.form->DTPicker1[3]->Clear_Date();
    t.form->Command1_Click(0);
    EXPECT_TRUE(t.enabled);
    EXPECT_EQ(t.c().Client_Code, 5);
    EXPECT_EQ(t.c().Section_Code, 6);
    EXPECT_EQ(t.c().Briefing_Party_Code, 7);
    EXPECT_EQ(t.c().Client_Name, "関東地方整備局");
    EXPECT_EQ(t.c().Section_Text, "0003  道路部");
    EXPECT_EQ(t.f.g->Project_Header.Header_Texts[1], "関東地方整備局  道路部");
    EXPECT_EQ(t.f.g->Project_Header.Header_Texts[2], "");
    EXPECT_EQ(t.c().Estimate_Amount, 2);  // halves to even
    EXPECT_EQ(t.c().Planned_Price, 4);
    EXPECT_EQ(t.c().Contract_Method, 2);
    EXPECT_EQ(t.f.g->Project_Header.Job_Name, "橋梁補修");
    EXPECT_EQ(t.c().Contract_Job_Name, "橋梁補修");
}

// A new project's record: the end of the period today, the other three dates none. The form shows them so,
// and OK without a change fills in no date.
TEST(ProjectProperties, ACleanRecordsDatesShowAsTheyAreAndOkFillsInNone) {
    Frame f;
    const double day = common::Date_Serial(2026, 4, 1);
    Project_Clear(*f.g, {}, day);
    f.g->Project_State = 2;
    Data_input form(*f.g, {});
    const struct {
        int picker;
        bool dated;
    } pickers[] = {{0, false}, {1, true}, {2, false}, {3, false}};
    for (const auto& p : pickers) {
        EXPECT_EQ(form.DTPicker1[p.picker]->Has_Date(), p.dated) << p.picker;
        EXPECT_EQ(form.DTPicker1[p.picker]->Date_Text(), p.dated ? "2026/04/01" : "") << p.picker;
    }
    form.Command1_Click(0);
    const Contract_Data& c = f.g->Contract_Record;
    EXPECT_EQ(c.Contract_Date_1, 0);
    EXPECT_EQ(c.Contract_Date_2, 0);
    EXPECT_EQ(c.Contract_Date_3, 0);
    EXPECT_EQ(c.Contract_Date_4, day);
    EXPECT_EQ(f.g->Project_Header.Header_Texts[2], "");
}

// 積算金額 typed over, and OK clicked (the focus going from the box to it) or pressed in place: a figure
// typed full-width is stored as that figure; a text that is no number stops OK, nothing stored, the window
// open on the box.
TEST(ProjectProperties, AnAmountTypedFullWidthIsStoredAndARefusedOneStopsOk) {
    struct Case {
        const char* typed;
        bool mouse;
        std::optional<std::int32_t> stored;  // nothing: refused
    };
    const Case cases[] = {
        {"１２０，０００", true, 120000},
        {"１２０，０００", false, 120000},
        {"7,77", true, {}},
        {"7,77", false, {}},
        {"1e400", true, {}},
        {"7.77.", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.mouse ? " clicked" : " pressed in place"));
        Input_Form t;
        // The refusal is told through the forms' dialogs: the case's own while it runs.
        struct Told_Here {
            valkaro::app::Dialogs& kept = valkaro::app::Form_Dialogs();
            explicit Told_Here(valkaro::app::Dialogs& d) { valkaro::app::Set_Form_Dialogs(d); }
            ~Told_Here() { valkaro::app::Set_Form_Dialogs(kept); }
        } told_here(t.f.answers);
        t.c().Estimate_Amount = 1234;
        t.form->Exit_Data();
        t.form->show();
        t.form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(t.form.get()));
        QLineEdit* box = t.form->Text1[1];
        box->setFocus(Qt::OtherFocusReason);
        test_support::Type_Over(box, QString::fromUtf8(c.typed));
        const std::size_t told = t.f.answers.messages.size();
        if (c.mouse)
            QTest::mouseClick(t.form->Command1[0], Qt::LeftButton);
        else
            t.form->Command1[0]->click();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        EXPECT_EQ(t.enabled, c.stored.has_value());
        EXPECT_EQ(t.c().Estimate_Amount, c.stored.value_or(1234));
        EXPECT_EQ(t.form->isVisible(), !c.stored);
        if (!c.stored) {
            EXPECT_EQ(t.f.answers.messages.size(), told + 1);
            EXPECT_EQ(box->text(), "1234");
            EXPECT_EQ(QApplication::focusWidget(), box);
        }
    }
}

TEST(ProjectProperties, ContractorRowsAndTheWinner) {
    Input_Form t;
    t.c().Bidder_Marks[1] = 1;
    t.c().Bidder_Codes[3] = 9;
    t.c().Bidder_Marks[3] = 1;
    t.form->Text2[0]->setText("0001   一の建設");  // marked before, now unchecked
    t.form->Text2[1]->setText("0002   二の測量");
    t.form->Text2[4]->setText("0005   五の設計");
    t.form->Check1[1]->setChecked(true);
    t.form->Check1[4]->setChecked(true);
    t.form->Text2[2]->clear();  // emptied row: code 0, name empty, mark kept
    t.form->Command1_Click(0);
    EXPECT_EQ(t.c().Winner_Code, 5);
    EXPECT_EQ(t.c().Winner_Name, "五の設計");
    EXPECT_EQ(t.c().Bidder_Marks[1], 0);
    EXPECT_EQ(t.c().Bidder_Marks[2], 1);
    EXPECT_EQ(t.c().Bidder_Marks[5], 1);
    EXPECT_EQ(t.c().Bidder_Codes[3], 0);
    EXPECT_EQ(t.c().Bidder_Names[3], "");
    EXPECT_EQ(t.c().Bidder_Marks[3], 1);
    EXPECT_EQ(t.c().Bidder_Names[2], "二の測量");
}

TEST(ProjectProperties, LoadSelectsByCodeAndCancelKeepsTheRecords) {
    Frame f;
    f.g->Project_State = 2;
    auto& c = f.g->Contract_Record;
    c.Client_Code = 0;
    c.Section_Code = 0;
    c.Contract_Method = 9;
    c.Estimate_Amount = 1234;
    c.Contract_Date_1 = 45000;
    c.Bidder_Codes[2] = 3;
    c.Bidder_Marks[2] = 1;
    // The lists are filled before the load runs Exit_Data again.
    Data_input form(*f.g, {});
    form.Combo1[0]->addItems({"0000 : 本省", "0001 : 局"});
    form.Combo1[1]->addItems({"0001  課", "0000  部"});
    form.Combo3->addItems({"0003   三の建設", "0003   三の測量"});
    form.Combo1[0]->setCurrentIndex(-1);
    form.Combo1[1]->setCurrentIndex(-1);
    form.Exit_Data();
    EXPECT_EQ(form.Combo1[0]->currentIndex(), -1);         // a client code of 0 selects nothing
    EXPECT_EQ(form.Combo1[1]->currentText(), "0000  部");  // a department code of 0 does
    EXPECT_TRUE(form.Option1[4]->isChecked());
    EXPECT_EQ(form.Text1[1]->text(), "1234");
    EXPECT_EQ(form.Text2[1]->text(), "0003   三の測量");  // the last match stays
    EXPECT_TRUE(form.Check1[1]->isChecked());
    EXPECT_EQ(form.DTPicker1[2]->date(), QDate(2023, 3, 15));
    // Contractor look-up: Enter lists the matches under the row; a double click takes one.
    form.Text2[5]->setText("三の");
    Press(form.Text2[5], Qt::Key_Return);
    EXPECT_EQ(form.Current_Row(), 5);
    ASSERT_EQ(form.List1->count(), 2);
    EXPECT_TRUE(form.List1->isVisibleTo(&form));
    form.List1->setCurrentRow(0);
    form.List1_DblClick();
    EXPECT_EQ(form.Text2[5]->text(), "0003   三の建設");
    EXPECT_FALSE(form.List1->isVisibleTo(&form));
    form.Text2[6]->setText("該当なし");
    Press(form.Text2[6], Qt::Key_Return);
    EXPECT_FALSE(form.List1->isVisibleTo(&form));
    // Cancel stores nothing.
    form.Text1[0]->setText("changed");
    const std::string before = f.g->Contract_Record.Job_Number;
    form.Command1_Click(1);
    EXPECT_EQ(f.g->Contract_Record.Job_Number, before);
    EXPECT_EQ(f.g->Contract_Record.Client_Code, 0);
}

TEST(DatabaseForms, DriveSettings) {
    Frame f;
    f.g->Drive_Paths[1] = "stale";
    auto* w = static_cast<Data_syoki_drive*>(f.w->Show_Window("Data_syoki_drive"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Text1(0)->text(), "");  // no "Drive.ini": empty boxes, emptied paths
    EXPECT_EQ(f.g->Drive_Paths[1], "");
    EXPECT_FALSE(w->Text1(1)->isVisibleTo(w));
    EXPECT_FALSE(w->Command2(2)->isVisibleTo(w));
    w->Command2_Click(0);  // closed without a folder
    EXPECT_EQ(w->Text1(0)->text(), "");
    f.answers.folders.push_back(QString("/srv/db"));
    w->Command2_Click(0);
    EXPECT_EQ(w->Text1(0)->text(), "/srv/db/nyusatu.mdb");
    EXPECT_EQ(f.answers.asked.back(), "フォルダを選択してください。");
    w->Text1(2)->setText("/backup/");
    // Cancel in the overwrite question: nothing written, the form closes.
    f.answers.ok_cancel = {false};
    w->Command1_Click(0);
    EXPECT_FALSE(fs::exists(f.t.Path() / "data/Drive.ini"));
    EXPECT_EQ(f.g->Drive_Paths[1], "");
    QApplication::processEvents();
    auto* w2 = static_cast<Data_syoki_drive*>(f.w->Show_Window("Data_syoki_drive"));
    w2->Text1(0)->setText("/srv/db/nyusatu.mdb");
    w2->Text1(1)->setText("/kept/Valkaro.mdb");
    f.answers.ok_cancel = {true};
    w2->Command1_Click(0);
    EXPECT_EQ(f.t.Read("data/Drive.ini"), "/srv/db/nyusatu.mdb\r\n/kept/Valkaro.mdb\r\n\r\n\r\n\r\n\r\n\r\n");
    EXPECT_EQ(f.g->Drive_Paths[2], "/kept/Valkaro.mdb");
}

TEST(DatabaseForms, OwnCompany) {
    Frame f;
    f.g->Initial_Settings.Company_Code_Setting() = 2;
    Data_db_jisya form(*f.g, f.answers);
    form.Combo1->addItems({"0001 山田建設", "0002 川田測量", "0002 川田設計"});
    form.Exit_Data();
    EXPECT_EQ(form.Text1->text(), "0002 川田設計");
    // Look-up: Enter in an empty box shows nothing; a part of a name lists the matches.
    form.Text1->clear();
    Press(form.Text1, Qt::Key_Return);
    EXPECT_FALSE(form.List1->isVisibleTo(&form));
    form.Text1->setText("川田");
    Press(form.Text1, Qt::Key_Return);
    EXPECT_EQ(form.List1->count(), 2);
    Press(form.Text1, Qt::Key_Escape);
    EXPECT_FALSE(form.List1->isVisibleTo(&form));
    // Cancel restores the text from the stored code.
    form.Text1->setText("0001 山田建設");
    form.Command1_Click(1);
    EXPECT_EQ(form.Text1->text(), "0002 川田設計");
    EXPECT_EQ(f.g->Initial_Settings.Company_Code_Setting(), 2);
    // A text without digits gives 0; OK then Cancel keeps it in memory only.
    const std::string file = f.t.Read("data/syoki.ini");
    form.Text1->setText("山田建設");
    f.answers.ok_cancel = {false};
    form.Command1_Click(0);
    EXPECT_EQ(f.g->Initial_Settings.Company_Code_Setting(), 0);
    EXPECT_EQ(f.t.Read("data/syoki.ini"), file);
    // OK and OK: written to "syoki.ini".
    form.Text1->setText("0001 山田建設");
    f.answers.ok_cancel = {true};
    form.Command1_Click(0);
    auto back = std::make_unique<Global_Block>();
    Syoki_Read(*back, f.t.Path() / "data");
    EXPECT_EQ(back->Initial_Settings.Company_Code_Setting(), 1);
}

TEST(DatabaseForms, CodeMasterGridAndMergerForm) {
    test_support::Lasting_App();
    Data_DB_kakunin grid;
    EXPECT_EQ(grid.windowTitle(), "登録変更");
    EXPECT_EQ(grid.MSFlexGrid1->rowCount() + 1, 999);  // and the heading row
    EXPECT_EQ(grid.MSFlexGrid1->horizontalHeaderItem(2)->text(), "名称");
    grid.MSFlexGrid1->setCurrentCell(3, 1);
    grid.MSFlexGrid1_DblClick();
    EXPECT_TRUE(grid.Txtcell->isVisibleTo(&grid));
    grid.Txtcell->setText("12 ab");
    Press(grid.Txtcell, Qt::Key_Return);
    EXPECT_EQ(grid.MSFlexGrid1->item(3, 1)->text(), "１２\u3000ａｂ");
    EXPECT_FALSE(grid.Txtcell->isVisibleTo(&grid));
    grid.MSFlexGrid1_DblClick();
    EXPECT_EQ(grid.Txtcell->text(), "１２\u3000ａｂ");
    grid.Txtcell->setText("99");
    Press(grid.Txtcell, Qt::Key_Escape);
    EXPECT_EQ(grid.MSFlexGrid1->item(3, 1)->text(), "１２\u3000ａｂ");
    Data_syoki_gapei merger;
    EXPECT_EQ(merger.windowTitle(), "市町村合併情報登録");
    EXPECT_EQ(merger.Combo1[9]->count(), 0);
}

namespace {

// A stored list value that names no entry shows no choice, and comes back as it was when the form is
// only opened and closed; once the user picks an entry, the pick is stored.
TEST(ValkaroForms, AListValueOutsideItsListIsKept) {
    test_support::Lasting_App();
    QComboBox box;
    box.addItems({"a", "b", "c"});
    struct Case {
        double stored;
        int shown;
        double saved;
    };
    const Case cases[] = {{1, 1, 1}, {7, -1, 7}, {-1, -1, -1}, {2.5, 2, 2}, {-3, -1, -3}, {1e6, -1, 1e6}};
    for (const Case& c : cases) {
        Data_Entry_Form::Set_List_Index(&box, c.stored);
        EXPECT_EQ(box.currentIndex(), c.shown) << c.stored;
        EXPECT_EQ(Data_Entry_Form::List_Index(&box), c.saved) << c.stored;
    }
    Data_Entry_Form::Set_List_Index(&box, 7);
    box.setCurrentIndex(0);
    EXPECT_EQ(Data_Entry_Form::List_Index(&box), 0);
}

}  // namespace
