// The compensation and site-work forms: control edits to record elements and back, what only a project
// file carries, the Enter chains, the site-work light van and gasoline box, and the sections of the three
// domains in the project file after a job entered through the forms.
#include <QPalette>
#include <filesystem>
#include <fstream>

#include "estimator/domains/sekou/forms/data_sekou_input.h"
#include "estimator/project/project_clear.h"
#include "estimator/project/project_file.h"
#include "forms_test_support.h"

using namespace valkaro;
using forms_test::Opened;
using forms_test::Round_Trip;

TEST(ExpenseConditions, CompensationAndSiteWorkToRecordAndBack) {
    struct Case {
        const char* form;
        // A pointer to member lets one test body run on both records, which have the same shape; a
        // change to one form's layout therefore has to hold for the other as well.
        Conditions_Record<5, 4, 10, 4> Global_Block::*record;
        const char* rate_reopened;  // the rate box after an emptied rate was stored as 0
    };
    // A record that holds anything shows a stored rate of 0 as 0: the site work's opening 20 stands only in
    // a record nothing was stored in yet (a new project's, below).
    const Case cases[] = {{"Data_hosyou_jyoken", &Global_Block::HOSYOU_JYOKEN, "0"},
                          {"Data_sekou_jyoken", &Global_Block::GENBA_JYOKEN, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        Global_Block g;
        g.Project_State = 2;
        auto& r = g.*c.record;
        // Values only a project file carries: the meeting switch and count, the technical-expense marker.
        r.D2[3] = 1;
        r.D2[4] = 4;
        r.D2[6] = 1;
        r.D1[4] = 2;
        {
            Opened o(g, c.form);
            EXPECT_EQ(o.Shown("Text1(2)"), "2");
            o.Set("Text1(0)", "補償A");
            o.Set("Combo1", "1");
            o.Set("Combo2", "3");
            o.Set("Text1(1)", "");
            o.Set("Check1(1)", "1");
            o.Set("Text1(3)", "");
            o.Set("Text1(6)", "測量立会");
            o.Set("Text1(7)", "30000円");
            o.Set("Text1(10)", "資料,印刷");
            o.Set("Text1(11)", "5000");
            o.Close();
        }
        EXPECT_EQ(r.D1[1], 1);
        EXPECT_EQ(r.D1[2], 0);
        EXPECT_EQ(r.D1[3], 0);
        EXPECT_EQ(r.D1[4], 2);
        EXPECT_EQ(r.D2[1], 1);
        EXPECT_EQ(r.D2[2], 0);
        EXPECT_EQ(r.D2[5], 3);
        EXPECT_EQ(r.S1[3], "測量立会");
        EXPECT_EQ(r.S1[4], "30000円");
        EXPECT_EQ(r.S2[3], "資料,印刷");
        EXPECT_EQ(r.S2[4], "5000");
        for (int k : {3, 4, 6}) EXPECT_EQ(r.D2[static_cast<std::size_t>(k)], k == 3 ? 1 : k == 4 ? 4 : 1);
        // The one title box fills the title of every job that Job_Titles() lists, not just that of
        // the form's own domain.
        for (std::string* title : g.Job_Titles()) EXPECT_EQ(*title, "補償A");
        Opened o(g, c.form);
        EXPECT_EQ(o.Shown("Text1(1)"), c.rate_reopened);
        // Unlike the rate, which comes back as 0, this emptied box comes back blank.
        EXPECT_EQ(o.Shown("Text1(3)"), "");
        EXPECT_EQ(o.Shown("Combo1"), "1");
        EXPECT_EQ(o.Shown("Text1(10)"), "資料,印刷");
        // isVisibleTo asks whether the control would show if the form did. The form has not been
        // shown here, so isVisible would be false for every control and prove nothing.
        EXPECT_FALSE(o.Find<QWidget>("Check1(0)")->isVisibleTo(o.form));
        EXPECT_FALSE(o.Find<QWidget>("Text1(2)")->isVisibleTo(o.form));
    }
}

TEST(ExpenseConditions, SiteWorkOfANewProject) {
    Global_Block g;
    Project_Clear(g, {}, 45000);
    // Set after the clear, so that the state the form sees is this one whatever the clear leaves
    // in it.
    g.Project_State = 2;
    Opened o(g, "Data_sekou_jyoken");
    EXPECT_EQ(o.Combo("Combo1")->currentText(), "コンサルタント");
    EXPECT_EQ(o.Combo("Combo2")->currentText(), "基本");
    EXPECT_EQ(o.Shown("Text1(1)"), "20");
    EXPECT_EQ(o.Shown("Text1(2)"), "0");
    EXPECT_EQ(o.Shown("Text1(3)"), "");
}

TEST(ExpenseConditions, EnterPassesOverTheHiddenMeetingCount) {
    Global_Block g;
    for (const char* form : {"Data_hosyou_jyoken", "Data_sekou_jyoken"}) {
        Opened o(g, form);
        // Enter_From puts the focus in the starting box itself, so the pairs do not depend on one
        // another. Text1(1) leads to Text1(3), past the hidden Text1(2), and the last box,
        // Text1(11), keeps the focus.
        const std::pair<const char*, const char*> cases[] = {
            {"Text1(0)", "Text1(1)"}, {"Text1(1)", "Text1(3)"}, {"Text1(3)", "Text1(4)"},
            {"Text1(7)", "Text1(8)"}, {"Text1(10)", "Text1(11)"}, {"Text1(11)", "Text1(11)"}};
        for (const auto& [from, to] : cases) EXPECT_EQ(o.Enter_From(from), to) << form << " " << from;
    }
}

TEST(HosyouTate, ControlsToRecordAndBack) {
    // Control n lies at a fixed offset in the record: Check1(n) in I1[n+1], Text1(n) in D1[n+1]
    // and Combo1(n) in D1[n+6]. Thus Combo1(4) shows D1[10]. A combo with nothing chosen is stored
    // as -1, and a stored quantity of 0 is shown as a blank box.
    Round_Trip("Data_hosyou_tate",
               [](Global_Block& g) {
                   g.HOSYOU_TATE.D1[7] = 2;   // terrain of an unticked kind: shown and kept
                   g.HOSYOU_TATE.D1[10] = 1;  // of a ticked kind: shown
                   g.HOSYOU_TATE.I1[5] = 1;
               },
               {{"Check1(0)", "1"},
                {"Text1(0)", "2500"},
                {"Combo1(0)", "-1"},  // ticked without a terrain
                {"Text1(3)", "0"},
                {"Text1(4)", "800"}},
               {{EL(HOSYOU_TATE.I1[1]), 1},
                {EL(HOSYOU_TATE.D1[1]), 2500},
                {EL(HOSYOU_TATE.D1[6]), -1},
                {EL(HOSYOU_TATE.D1[7]), 2},
                {EL(HOSYOU_TATE.D1[4]), 0},
                {EL(HOSYOU_TATE.D1[5]), 800},
                {EL(HOSYOU_TATE.D1[10]), 1}},
               {{"Text1(0)", "2500"}, {"Text1(3)", ""}, {"Combo1(4)", "1"}, {"Combo1(1)", "2"}});
    Global_Block g;
    Opened o(g, "Data_hosyou_tate");
    EXPECT_EQ(o.form->windowTitle(), "Form1");
    EXPECT_EQ(o.Combo("Combo1(0)")->itemText(0), "平担地=0.9");
    EXPECT_EQ(o.Check("Check1(1)")->text(), "立竹木の調査・積算（蒔炭林）");
    EXPECT_EQ(o.Enter_From("Text1(3)"), "Text1(4)");
    EXPECT_EQ(o.Enter_From("Text1(4)"), "Text1(4)");
}

TEST(SekouInput, ControlsToRecordAndBack) {
    // D1[4] serves two boxes, and D1[8], the unit option, says which: with Option1(1) chosen the 3
    // typed in Text4 is stored there and comes back in Text4, while Text1(3) stays blank. The
    // expected 19.5, 125, 0.5 and 2.89 are not edited here; they are the form's opening values,
    // which saving writes to the record too.
    Round_Trip("Data_sekou_input", nullptr,
               {{"Check1(1)", "1"},
                {"Combo1(1)", "1"},
                {"Text1(1)", "3"},
                {"Check1(2)", "1"},
                {"Text1(2)", "10"},
                {"Check1(0)", "0"},
                {"Combo1(0)", "2"},  // saved, and shown again while its engineer is unticked
                {"Check1(3)", "1"},
                {"Option1(1)", "1"},
                {"Text4", "3"},
                {"Text2(3)", "40"},
                {"Text3(5)", "720"}},
               {{EL(GENBA.I1[2]), 1},
                {EL(GENBA.I1[3]), 1},
                {EL(GENBA.I1[4]), 1},
                {EL(GENBA.D1[2]), 3},
                {EL(GENBA.D1[3]), 10},
                {EL(GENBA.D1[4]), 3},
                {EL(GENBA.D1[6]), 2},
                {EL(GENBA.D1[7]), 1},
                {EL(GENBA.D1[8]), 1},
                {EL(GENBA.D1[9]), 19.5},
                {EL(GENBA.D1[10]), 125},
                {EL(GENBA.D1[11]), 0.5},
                {EL(GENBA.D1[12]), 40},
                {EL(GENBA.D1[13]), 2.89},
                {EL(GENBA.D1[19]), 720}},
               {{"Text4", "3"}, {"Text1(3)", ""}, {"Combo1(0)", "2"}, {"Combo1(1)", "1"}, {"Text2(3)", "40"}});
}

TEST(SekouInput, UnitOptionGreysTheClosedBox) {
    Global_Block g;
    g.Project_State = 2;
    g.GENBA.D1[4] = 3;
    g.GENBA.D1[8] = 1;
    Opened o(g, "Data_sekou_input");
    // The cast is unchecked and holds because the form was opened by this class's name. It gives
    // the typed members, whose enabled state and palette are tested directly.
    auto* form = static_cast<sekou::Data_sekou_input*>(o.form.data());
    QLineEdit* days = form->Text1[3];
    EXPECT_EQ(form->Text4->text(), "3");
    EXPECT_EQ(days->text(), "");
    EXPECT_FALSE(days->isEnabled());
    EXPECT_EQ(days->palette().color(QPalette::Base), QColor(224, 224, 224));
    EXPECT_EQ(o.Enter_From("Text1(2)"), "Text4");  // the closed days box is passed over
    // Switching the unit swaps the two boxes: the one that closes is emptied and greyed, the one
    // that opens loses its grey, and the Enter chain follows the open box.
    o.Set("Option1(0)", "1");
    EXPECT_TRUE(days->isEnabled());
    EXPECT_FALSE(form->Text4->isEnabled());
    EXPECT_EQ(form->Text4->text(), "");
    EXPECT_EQ(form->Text4->palette().color(QPalette::Base), QColor(224, 224, 224));
    EXPECT_NE(days->palette().color(QPalette::Base), QColor(224, 224, 224));
    EXPECT_EQ(o.Enter_From("Text1(2)"), "Text1(3)");
}

TEST(SekouInput, GasolineBoxFromDistanceSpeedAndFuel) {
    struct Case {
        const char* distance;
        const char* speed;
        const char* fuel;
        QString litres;
    };
    // Litres are distance / speed x fuel, shown to one decimal: 24 / 30 x 2.89 = 2.312 gives 2.3,
    // and 45 / 30 x 3 gives 4.5. An empty or zero speed gives 0 instead of a division by zero.
    const Case cases[] = {{"24", "30", "2.89", "2.3"}, {"", "30", "2.89", "0"}, {"24", "0", "2.89", "0"},
                          {"24", "", "2.89", "0"},     {"45", "30", "3", "4.5"}};
    Global_Block g;
    Opened o(g, "Data_sekou_input");
    auto* form = static_cast<sekou::Data_sekou_input*>(o.form.data());
    for (const Case& c : cases) {
        o.Set("Text1(4)", c.distance);
        o.Set("Text2(3)", c.speed);
        o.Set("Text2(4)", c.fuel);
        // A text the calculation cannot produce: if Enter did not recompute, the x would still
        // stand in the box.
        o.Set("Text3(0)", "x");
        EXPECT_EQ(o.Enter_From("Text1(4)"), "Text1(4)");
        EXPECT_EQ(form->Text3[0]->text(), c.litres) << c.distance << "/" << c.speed;
        // The distance is repeated in this box just as typed, so an empty distance leaves it empty
        // rather than 0.
        EXPECT_EQ(form->Text2[5]->text(), c.distance);
    }
    // Enter in the speed and fuel boxes, and leaving the distance box, recompute too.
    o.Set("Text1(4)", "24");
    o.Set("Text2(3)", "40");
    o.Enter_From("Text2(3)");
    // The fuel box still holds 3 from the last case, not 2.89: 24 / 40 x 3 = 1.8. The checks below
    // build on one another the same way, 24 / 40 x 5 = 3 and then 48 / 40 x 5 = 6.
    EXPECT_EQ(form->Text3[0]->text(), "1.8");
    o.Set("Text2(4)", "5");
    o.Enter_From("Text2(4)");
    EXPECT_EQ(form->Text3[0]->text(), "3");
    o.Set("Text1(4)", "48");
    // The distance box must have the focus before it can lose it; moving on to another box is what
    // sets off the calculation here, without Enter.
    form->Text1[4]->setFocus();
    form->Text1[3]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form->Text3[0]->text(), "6");
}

TEST(SekouInput, NewProjectAndReloadRecompute) {
    Global_Block g;
    g.Project_State = 2;
    {
        Opened o(g, "Data_sekou_input");
        EXPECT_EQ(o.Shown("Text3(0)"), "0");  // the recomputation runs with an empty distance
        EXPECT_EQ(o.Shown("Option1(0)"), "1");
        EXPECT_EQ(o.Shown("Text2(0)"), "19.5");
        EXPECT_EQ(o.Shown("Text3(4)"), "1.0");
        o.Set("Text1(4)", "24");
        o.Close();
    }
    // The speed is changed in the record while no form is open, so the reopened form has to work
    // the litres out on loading: 24 / 40 x 2.89 = 1.734, shown as 1.7.
    g.GENBA.D1[12] = 40;
    Opened o(g, "Data_sekou_input");
    EXPECT_EQ(o.Shown("Text2(3)"), "40");
    EXPECT_EQ(o.Shown("Text3(0)"), "1.7");
}

// A job entered through the forms and saved: the magnetic, compensation and site-work sections.
TEST(SmallDomainsProjectFile, SectionsOfAJobEnteredThroughTheForms) {
    Global_Block g;
    Project_Clear(g, {}, 45000);
    g.Project_State = 2;
    const std::vector<std::pair<std::string, std::vector<test_support::Edit>>> job = {
        {"Data_jiki_jyoken",
         {{"Text1(0)", "港湾整備"}, {"Combo2", "0"}, {"Check1(0)", "1"}, {"Text1(2)", "85000"}}},
        {"Data_jiki_main",
         {{"Check1(3)", "1"},
          {"Text1(3)", "12000"},
          {"Combo1(0)", "2"},
          {"Combo1(1)", "1"},
          {"Check2(3)", "1"},
          {"Text2(1)", "15"},
          {"Check3(1)", "1"},
          {"Text3(1)", "12345"},
          {"Check4(5)", "1"},
          {"Text5(10)", "3"}}},
        {"Data_hosyou_jyoken", {{"Combo1", "1"}, {"Text1(4)", "調査計画"}, {"Text1(5)", "150000"}}},
        {"Data_hosyou_tate", {{"Check1(0)", "1"}, {"Text1(0)", "2500"}, {"Combo1(0)", "1"}}},
        {"Data_sekou_jyoken", {{"Check1(1)", "1"}, {"Text1(3)", "60000"}}},
        {"Data_sekou_input",
         {{"Check1(1)", "1"}, {"Combo1(1)", "1"}, {"Text1(1)", "3"}, {"Check1(3)", "1"}, {"Text1(3)", "20"},
          {"Text1(4)", "24"}}},
    };
    // All forms work on the same g, one after another, and each is closed before the next opens,
    // so the text composed below holds what every form stored. Edits are applied in the order
    // listed.
    for (const auto& [form, edits] : job) {
        Opened o(g, form);
        for (const test_support::Edit& e : edits) o.Set(e.control, e.value);
        o.Close();
    }
    const std::string text = Project_Text(g);
    // Cutting out these sections keeps the golden file independent of what the other domains write
    // to the project text.
    const std::string sections = forms_test::Project_Sections(text, {"$JIKI_", "$HOSYOU_", "$GENBA"});
    const auto golden =
        std::filesystem::path(VALKARO_FIXTURES_DIR) / "domain_jiki_hosyou_sekou_forms/project_sections.txt";
    // With the variable set, to whatever value, the golden file is rewritten and nothing is
    // compared, so the new file has to be read through by hand. The folder must exist already, as
    // ofstream creates none.
    if (std::getenv("VALKARO_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << sections;
        return;
    }
    // Binary on reading and writing, so that line ends are compared byte for byte. A golden file
    // that cannot be opened reads as empty text and fails the comparison.
    std::ifstream in_file(golden, std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(in_file)), {});
    EXPECT_EQ(sections, expected);
}
