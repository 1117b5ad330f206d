// The surveying forms: control edits to record elements and back, one table per form, and the surveying
// sections of the project file after a job entered through the forms.
#include <unistd.h>

#include <QLabel>
#include <QPushButton>
#include <fstream>
#include <functional>

#include "common/cp932_file.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "estimator/domains/soku/forms/help_soku.h"
#include "estimator/domains/soku/forms/henka_chart.h"
#include "estimator/project/project_file.h"
#include "soku_test_support.h"
#include "support/project_sections.h"

using namespace valkaro;
using soku_test::Opened;

namespace {

using test_support::Edit;
using test_support::Element;
using test_support::Shown;

void Round_Trip(const std::string& form, const std::function<void(Global_Block&)>& prepare,
                const std::vector<Edit>& edits, const std::vector<Element>& elements,
                const std::vector<Shown>& reload) {
    test_support::Round_Trip<&soku::Register_Soku_Forms>(form, prepare, edits, elements, reload);
}

}  // namespace

TEST(SokuJyoken, ControlsToRecordAndBack) {
    Round_Trip("Data_soku_jyoken", [](Global_Block& g) { g.JYOKEN.S1[3] = "old"; },
               {{"Text1(0)", "橋梁測量"},
                {"Check1(0)", "1"},
                {"Check1(2)", "1"},
                {"Text1(2)", "12,000"},
                {"Text1(1)", "500000"},  // stored although its check box stays unticked
                {"Text1(3)", "追加A"},
                {"Text1(4)", "abc"},
                {"Text1(5)", ""},
                {"Text1(10)", "3,000"},
                {"Combo1", "2"},
                {"Check1(3)", "1"},
                {"Text1(11)", "1.5"},
                {"Text1(14)", "2"}},
               {{EL(JYOKEN.D1[1]), 1},
                {EL(JYOKEN.D1[2]), 12000},
                {EL(JYOKEN.D1[3]), 1},
                {EL(JYOKEN.D1[4]), 0},
                {EL(JYOKEN.D1[5]), 500000},
                {EL(SEKI_JYOKEN_1.D2[5]), 2},
                {EL(JYOKEN.D2[1]), 1},
                {EL(JYOKEN.D2[2]), 1.5},
                {EL(JYOKEN.D2[3]), 0},
                {EL(JYOKEN.D2[5]), 2}},
               {{"Text1(0)", "橋梁測量"},
                {"Text1(2)", "12000"},
                {"Text1(1)", "500000"},
                {"Text1(4)", "abc"},
                {"Text1(5)", ""},
                {"Text1(10)", "3,000"},
                {"Combo1", "2"},
                {"Check1(3)", "1"},
                {"Text1(12)", ""}});
}

TEST(SokuJyoken, TitleIntoAllNineSlotsAndStringsAsTyped) {
    Global_Block g;
    g.Project_State = 2;
    for (std::string* t : g.Job_Titles()) *t = "before";
    {
        Opened o(g, "Data_soku_jyoken");
        o.Set("Text1(0)", "");  // an empty title changes none of them
        o.Set("Text1(4)", "abc");
        o.Set("Combo1", "-1");
        o.Close();
    }
    for (std::string* t : g.Job_Titles()) EXPECT_EQ(*t, "before");
    EXPECT_EQ(g.JYOKEN.S1[2], "abc");
    EXPECT_EQ(g.JYOKEN.Table_Set_Choice(), "-1");
    EXPECT_EQ(g.SEKI_JYOKEN_1.D2[5], -1);
    {
        Opened o(g, "Data_soku_jyoken");
        EXPECT_EQ(o.Shown("Combo1"), "-1");
        o.Set("Text1(0)", "A");
        o.Close();
    }
    for (std::string* t : g.Job_Titles()) EXPECT_EQ(*t, "A");
}

TEST(SokuJyoken, TravelButtonNamesThisForm) {
    Global_Block g;
    Opened o(g, "Data_soku_jyoken");
    o.Find<QPushButton>("Command2")->click();
    EXPECT_EQ(g.Travel_Form_Switch, 1);
    EXPECT_EQ(o.frame.windows, std::vector<std::string>{"Data_soku_ryohi"});
}

TEST(SokuKijyun, ControlsToRecordAndBack) {
    Round_Trip("Data_soku_kijyun",
               [](Global_Block& g) {
                   g.SOKU_KIJYUN_1.D1[20] = 9;  // grade 2, row 1 points; its grade stays unticked
                   g.SOKU_KIJYUN_1.D1[17] = 3;  // grade 2 region: shown and kept though unticked
                   g.SOKU_KIJYUN_1.D1[10] = 8;  // grade 1 row 2 points, emptied below
               },
               {{"Check1(0)", "1"},
                {"Combo1(0)", "1"},
                {"Combo1(1)", "4"},
                {"Combo1(2)", "2"},
                {"Text1(0)", "12"},
                {"Text1(1)", ""},
                {"Text1(14)", "3"},
                {"Text2(0)", "2"},
                {"Combo2(0)", "4"},
                {"Combo2(2)", "3"}},
               {{EL(SOKU_KIJYUN_1.I1[1]), 1},
                {EL(SOKU_KIJYUN_1.D1[1]), 1},
                {EL(SOKU_KIJYUN_1.D1[2]), 4},
                {EL(SOKU_KIJYUN_1.D1[3]), 2},
                {EL(SOKU_KIJYUN_1.D1[4]), 0},  // the item-less combo gives back what it held
                {EL(SOKU_KIJYUN_1.D1[5]), 12},
                {EL(SOKU_KIJYUN_1.D1[10]), 0},  // an emptied count box stores 0
                {EL(SOKU_KIJYUN_1.D1[17]), 3},
                {EL(SOKU_KIJYUN_1.D1[20]), 9},
                {EL(SOKU_KIJYUN_1.D1[61]), 3},
                {EL(SOKU_KIJYUN_1.D2[1]), 2},
                {EL(SOKU_KIJYUN_1.D2[5]), 4},
                {EL(SOKU_KIJYUN_1.D2[7]), 3}},
               {{"Check1(0)", "1"},
                {"Combo1(1)", "4"},
                {"Text1(0)", "12"},
                {"Text1(1)", ""},
                {"Text1(3)", "9"},
                {"Combo1(13)", "3"},
                {"Text2(0)", "2"},
                {"Combo2(0)", "4"},
                {"Text2(2)", ""},  // a marker count of 0 shows an empty box, and the kind stored
                {"Combo2(2)", "3"}});
}

TEST(SokuSuijyun, ControlsToRecordAndBack) {
    Round_Trip("Data_soku_suijyun",
               [](Global_Block& g) {
                   g.SOKU_SUIJYUN.I1[6] = 1;  // a shape flag: no control shows it
                   g.SOKU_SUIJYUN.D1[3] = -1;  // grade 1's third list: nothing chosen
                   g.SOKU_SUIJYUN.D1[13] = 1;
                   g.SOKU_SUIJYUN.D1[16] = 2.5;  // grade 2 unticked: the length and selections come back
                   g.SOKU_SUIJYUN.I2[1] = 1;  // the benchmark runs are not this form's
               },
               {{"Check1(0)", "1"},
                {"Combo2(0)", "1"},
                {"Combo2(1)", "6"},
                {"Text2(0)", "4.25"},
                {"Text2(11)", "1"}},
               {{EL(SOKU_SUIJYUN.I1[1]), 1},
                {EL(SOKU_SUIJYUN.I1[6]), 1},
                {EL(SOKU_SUIJYUN.D1[1]), 1},
                {EL(SOKU_SUIJYUN.D1[2]), 6},
                {EL(SOKU_SUIJYUN.D1[3]), -1},
                {EL(SOKU_SUIJYUN.D1[4]), 4.25},
                {EL(SOKU_SUIJYUN.D1[13]), 1},
                {EL(SOKU_SUIJYUN.D1[16]), 2.5},
                {EL(SOKU_SUIJYUN.D1[48]), 1},
                {EL(SOKU_SUIJYUN.I2[1]), 1}},
               {{"Combo2(1)", "6"},
                {"Text2(0)", "4.25"},
                {"Text2(3)", "2.5"},
                {"Text2(1)", ""},
                {"Shape_Check(1)", "1"}});
}

TEST(SokuSuijyun1, ControlsToRecordAndBack) {
    Round_Trip(
        "Data_soku_suijyun1",
        [](Global_Block& g) {
            g.SOKU_SUIJYUN.I2[1] = 1;
            g.SOKU_SUIJYUN.I2[4] = 1;    // shape flag of block 1, hidden
            g.SOKU_SUIJYUN.D2[1] = 1;    // burial kind of block 1, hidden
            g.SOKU_SUIJYUN.D2[6] = 7;    // no control: never written
            g.SOKU_SUIJYUN.D2[32] = 1;   // block 3 (unticked): kept
            g.SOKU_SUIJYUN.D2[35] = 4;   // and its count
            g.SOKU_SUIJYUN.D2[15] = 0;   // a ticked block shows its counts, 0 too
            g.SOKU_SUIJYUN.D1[4] = 3.5;  // the levelling runs are not this form's
        },
        {{"Combo1(1)", "1"}, {"Combo1(2)", "3"}, {"Text1(0)", "6"}, {"Text1(3)", ""}},
        {{EL(SOKU_SUIJYUN.I2[1]), 1},
         {EL(SOKU_SUIJYUN.I2[4]), 1},
         {EL(SOKU_SUIJYUN.D2[1]), 1},
         {EL(SOKU_SUIJYUN.D2[2]), 1},
         {EL(SOKU_SUIJYUN.D2[3]), 3},
         {EL(SOKU_SUIJYUN.D2[5]), 6},
         {EL(SOKU_SUIJYUN.D2[6]), 7},
         {EL(SOKU_SUIJYUN.D2[20]), 0},
         {EL(SOKU_SUIJYUN.D2[32]), 1},
         {EL(SOKU_SUIJYUN.D2[35]), 4},
         {EL(SOKU_SUIJYUN.D1[4]), 3.5}},
        {{"Check1(4)", "1"}, {"Combo1(2)", "3"}, {"Text1(0)", "6"}, {"Text1(2)", "0"}, {"Text1(3)", ""}});
}

TEST(SokuHeiban, ControlsToRecordAndBack) {
    // Ticked: the rows are stored, an unchosen combo as -1, an empty area as 0.
    Round_Trip("Data_soku_heiban", {},
               {{"Check1(0)", "1"},
                {"Combo3(0)", "2"},
                {"Combo3(1)", "5"},
                {"Text3(0)", "0.8"},
                {"Check1(1)", "1"},
                {"Text3(3)", "0"},
                {"Check2", "1"}},
               {{EL(SOKU_HEIBAN.I1[1]), 1},
                {EL(SOKU_HEIBAN.D1[1]), 2},
                {EL(SOKU_HEIBAN.D1[2]), 5},
                {EL(SOKU_HEIBAN.D1[3]), -1},
                {EL(SOKU_HEIBAN.D1[4]), 0.8},
                {EL(SOKU_HEIBAN.D1[8]), 0},
                {EL(SOKU_HEIBAN.D1[13]), 0},
                {EL(SOKU_HEIBAN.D1[14]), 1}},
               {{"Combo3(1)", "5"}, {"Text3(0)", "0.8"}, {"Text3(3)", "0"}, {"Check2", "1"}});
    // Unticked: the twelve elements keep their values and the rows stay empty.
    Round_Trip("Data_soku_heiban",
               [](Global_Block& g) {
                   g.SOKU_HEIBAN.D1[4] = 2;
                   g.SOKU_HEIBAN.D1[13] = 3;
               },
               {{"Combo3(0)", "1"}, {"Text3(3)", "9"}},
               {{EL(SOKU_HEIBAN.D1[1]), 0}, {EL(SOKU_HEIBAN.D1[4]), 2}, {EL(SOKU_HEIBAN.D1[13]), 3}},
               {{"Text3(0)", ""}, {"Combo3(0)", "-1"}, {"Text3(3)", ""}});
}

TEST(SokuRosen, ThreeFormsOnTheirOwnRecords) {
    struct Route {
        const char* form;
        Record_ID<15, 22> Global_Block::*record;
    };
    for (const Route& r : {Route{"Data_soku_rosen", &Global_Block::SOKU_ROSEN},
                           Route{"Data_soku_rosen_1", &Global_Block::SOKU_ROSEN1},
                           Route{"Data_soku_rosen_2", &Global_Block::SOKU_ROSEN2}}) {
        SCOPED_TRACE(r.form);
        Global_Block g;
        g.Project_State = 2;
        (g.*r.record).D1[17] = 5;
        (g.*r.record).D1[22] = 6;
        (g.*r.record).I1[15] = 1;
        (g.*r.record).D1[10] = 4;
        (g.*r.record).D1[1] = -1;  // stretch 1: nothing chosen
        (g.*r.record).D1[5] = -1;
        {
            Opened o(g, r.form);
            o.Find<QPushButton>("Command2")->click();  // all but the meetings box
            o.Set("Combo1(2)", "3");
            o.Set("Text1(1)", "1.5");  // stretch 2 only
            o.Set("Text1(3)", "");     // cleared: 0
            o.Set("Text1(9)", "0.4");
            o.Set("Combo1(8)", "15");
            o.Close();
        }
        const auto& rec = g.*r.record;
        for (int i = 1; i <= 13; ++i) EXPECT_EQ(rec.I1[i], 1) << i;
        EXPECT_EQ(rec.I1[14], 0);
        EXPECT_EQ(rec.I1[15], 1);
        EXPECT_EQ(rec.D1[1], -1);
        EXPECT_EQ(rec.D1[4], 3);
        EXPECT_EQ(rec.D1[5], -1);
        EXPECT_EQ(rec.D1[6], 1.5);
        EXPECT_EQ(rec.D1[10], 0);
        EXPECT_EQ(rec.D1[13], 0.4);
        EXPECT_EQ(rec.D1[17], 0);
        EXPECT_EQ(rec.D1[18], 0);  // a new project's lists stand on their first items
        EXPECT_EQ(rec.D1[21], 15);
        EXPECT_EQ(rec.D1[22], 6);
        Opened o(g, r.form);
        EXPECT_EQ(o.Shown("Combo1(0)"), "-1");
        EXPECT_EQ(o.Shown("Combo1(2)"), "3");
        EXPECT_EQ(o.Shown("Text1(1)"), "1.5");
        EXPECT_EQ(o.Shown("Text1(3)"), "");
        EXPECT_EQ(o.Shown("Combo1(10)"), "0");
    }
}

TEST(SokuKasenSinsanKokyou, ControlsToRecordAndBack) {
    Round_Trip("Data_soku_kasen", [](Global_Block& g) { g.SOKU_KASEN.D1[14] = 3; },
               {{"Check1(10)", "1"}, {"Text1(0)", "12.5"}, {"Text1(1)", "abc"}, {"Text1(12)", "-2"}},
               {{EL(SOKU_KASEN.I1[11]), 1},
                {EL(SOKU_KASEN.D1[1]), 12.5},
                {EL(SOKU_KASEN.D1[2]), 0},
                {EL(SOKU_KASEN.D1[13]), -2},
                {EL(SOKU_KASEN.D1[14]), 3}},
               {{"Text1(0)", "12.5"}, {"Text1(1)", ""}, {"Text1(12)", ""}});
    Round_Trip("Data_soku_sinsan", {}, {{"Check1(2)", "1"}, {"Text1(3)", "120"}, {"Text1(9)", "0"}},
               {{EL(SOKU_SINSAN.I1[3]), 1}, {EL(SOKU_SINSAN.D1[1]), 0}, {EL(SOKU_SINSAN.D1[4]), 120}},
               {{"Text1(3)", "120"}, {"Text1(9)", "　"}});
    Round_Trip("Data_soku_kokyou", [](Global_Block& g) { g.SOKU_KOKYOU.D1[4] = -1; },
               {{"Check1(4)", "1"}, {"Text1(0)", "2.5"}},
               {{EL(SOKU_KOKYOU.I1[5]), 1},
                {EL(SOKU_KOKYOU.D1[1]), 2.5},
                {EL(SOKU_KOKYOU.D1[3]), 0},  // a new project's first entry
                {EL(SOKU_KOKYOU.D1[4]), -1}},
               {{"Combo1(0)", "0"}, {"Combo1(1)", "-1"}, {"Text1(1)", ""}});
}

TEST(SokuYouchi, CommonAndPerItemAreas) {
    // Unticked: every per-item value takes the common area; an empty meetings box keeps its number.
    Round_Trip("Data_soku_youchi",
               [](Global_Block& g) {
                   g.SOKU_YOUCHI.D1[6] = 3;
                   g.SOKU_YOUCHI.D1[4] = -1;
               },
               {{"Text1(0)", "1.2"}, {"Text1(4)", ""}, {"Combo1(1)", "2"}},
               {{EL(SOKU_YOUCHI.D2[1]), 0},
                {EL(SOKU_YOUCHI.D2[2]), 1.2},
                {EL(SOKU_YOUCHI.D2[18]), 1.2},
                {EL(SOKU_YOUCHI.D1[6]), 3},
                {EL(SOKU_YOUCHI.D1[4]), -1},
                {EL(SOKU_YOUCHI.D1[5]), 2}},
               {{"Text1(4)", "3"}, {"Combo1(0)", "-1"}});
    // Per item: each area comes back as stored, empty for 0, so opening and closing changes nothing.
    Global_Block g;
    g.Project_State = 2;
    g.SOKU_YOUCHI.D1[1] = 2;
    g.SOKU_YOUCHI.D2[1] = 1;
    g.SOKU_YOUCHI.D2[2] = 0.5;
    const auto before = g.SOKU_YOUCHI.D2;
    {
        Opened o(g, "Data_soku_youchi");
        EXPECT_TRUE(o.Text("Text2(0)")->isVisibleTo(o.form));
        EXPECT_EQ(o.Shown("Text2(0)"), "0.5");
        EXPECT_EQ(o.Shown("Text2(1)"), "");
        o.Close();
    }
    EXPECT_EQ(g.SOKU_YOUCHI.D2, before);
    // Ticking "項目別入力" by hand fills every box with the common area.
    Opened o(g, "Data_soku_youchi");
    o.Check("Check2")->click();
    EXPECT_FALSE(o.Text("Text2(3)")->isVisibleTo(o.form));
    o.Check("Check2")->click();
    EXPECT_EQ(o.Shown("Text2(3)"), "2");
}

// The shipped sample holds the land-survey record as the form writes it: opening and closing the form
// changes none of its values, so the next calculation prices the same land-survey items.
TEST(SokuYouchi, TheShippedSampleIsWhatTheFormWrites) {
    const common::Read_Result file = common::Read_Cp932_File(std::filesystem::path(VALKARO_SOURCE_DIR) /
                                                             "data" / "data" / "サンプル測量.ork");
    ASSERT_TRUE(file.ok) << file.message;
    Global_Block g;
    ASSERT_TRUE(Project_Read_Text(g, file.text, {}).ok());
    g.Project_State = 2;
    const auto before = g.SOKU_YOUCHI;
    {
        Opened o(g, "Data_soku_youchi");
        o.Close();
    }
    EXPECT_EQ(g.SOKU_YOUCHI.I1, before.I1);
    EXPECT_EQ(g.SOKU_YOUCHI.D1, before.D1);
    EXPECT_EQ(g.SOKU_YOUCHI.D2, before.D2);
    EXPECT_EQ(g.SOKU_YOUCHI.D2[2], 1.8);
}

TEST(SokuYouchi, AllCheckAndTheRegionalRecords) {
    Global_Block g;
    g.Project_State = 2;
    g.SOKU_YOUCHI_KAGOSHIMA.D1[2] = 2;  // a region whose area is 0 is shown and kept all the same
    g.SOKU_YOUCHI_MIYAGI.I1[1] = 1;
    g.SOKU_YOUCHI_MIYAGI.D1[1] = 0.3;
    g.SOKU_YOUCHI_MIYAGI.D1[2] = 5;
    {
        Opened o(g, "Data_soku_youchi");
        // No marker file: both regional frames hidden, their controls still filled.
        EXPECT_FALSE(o.Find<QWidget>("Frame4")->isVisibleTo(o.form));
        EXPECT_FALSE(o.Find<QWidget>("Frame5")->isVisibleTo(o.form));
        // The record holds a region: its stored 0 shows as 0, not as the opening 0.1.
        EXPECT_EQ(o.Shown("Text3(3)"), "0");
        o.Find<QPushButton>("Command2")->click();
        EXPECT_EQ(o.Shown("Check1(21)"), "1");
        EXPECT_EQ(o.Shown("Check1(22)"), "0");
        o.Find<QPushButton>("Command2")->click();
        EXPECT_EQ(o.Shown("Check1(0)"), "0");
        o.Find<QPushButton>("Command2")->click();
        o.Close();
    }
    for (int i = 1; i <= 22; ++i) EXPECT_EQ(g.SOKU_YOUCHI.I1[i], 1) << i;
    EXPECT_EQ(g.SOKU_YOUCHI.I1[23], 0);
    EXPECT_EQ(g.SOKU_YOUCHI_KAGOSHIMA.D1[2], 2);
    EXPECT_EQ(g.SOKU_YOUCHI_KAGOSHIMA.D1[6], 0);
    EXPECT_EQ(g.SOKU_YOUCHI_MIYAGI.I1[1], 1);
    EXPECT_EQ(g.SOKU_YOUCHI_MIYAGI.D1[1], 0.3);
    EXPECT_EQ(g.SOKU_YOUCHI_MIYAGI.D1[2], 5);
}

// The opening 0.1 of the Kagoshima rate stands for a 0 only in a record nothing was stored in yet (a new
// project's), and is stored from there; a record that holds anything keeps its 0.
TEST(SokuYouchi, OpeningRateOnlyWhereTheRecordHoldsNothing) {
    for (const bool holds_a_region : {false, true}) {
        SCOPED_TRACE(holds_a_region);
        Global_Block g;
        g.Project_State = 2;
        if (holds_a_region) g.SOKU_YOUCHI_KAGOSHIMA.D1[2] = 1;
        {
            Opened o(g, "Data_soku_youchi");
            EXPECT_EQ(o.Shown("Text3(3)"), holds_a_region ? "0" : "0.1");
            o.Close();
        }
        EXPECT_EQ(g.SOKU_YOUCHI_KAGOSHIMA.D1[6], holds_a_region ? 0 : 0.1);
    }
}

TEST(SokuYouchi, MarkerFilesShowTheRegionalFrames) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("valkaro_soku_marker_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "data");
    common::Set_Program_Folder(folder);
    for (const char* marker : {"K_FLG1.INI", "M_flg1.ini"}) {
        std::ofstream(folder / "data" / marker) << "";
        Global_Block g;
        Opened o(g, "Data_soku_youchi");
        const bool kagoshima = std::string(marker) == "K_FLG1.INI";
        EXPECT_EQ(o.Find<QWidget>("Frame4")->isVisibleTo(o.form), kagoshima) << marker;
        EXPECT_EQ(o.Find<QWidget>("Frame5")->isVisibleTo(o.form), !kagoshima) << marker;
        std::filesystem::remove(folder / "data" / marker);
    }
    std::filesystem::remove_all(folder);
}

TEST(SokuCharts, DrawnFromTheTablesWithCaptions) {
    soku_test::The_App();
    const std::pair<const char*, QString> charts[] = {
        {"Henka_kijyun_1", "基準点測量変化率"},
        {"Henka_suijyun_2", "水準測量　変化率"},
        {"Henka_heiban_1", "平板測量変化率"},
        {"Henka_rosen_1", "路線測量変化率　地形による変化率"},
        {"Henka_rosen_2", "路線測量変化率　横断測量の測量幅及び測点間隔による変化率"}};
    for (const auto& [name, caption] : charts) {
        soku::Henka_Chart c(name);
        EXPECT_EQ(c.windowTitle(), caption);
        EXPECT_GT(c.Picture1()->pixmap().width(), 300) << name;
        EXPECT_EQ(c.Command1()->text(), "Ｏ　Ｋ");
    }
    soku::Help_soku douro("Help_soku_douro");
    EXPECT_EQ(douro.windowTitle(), "道路上・下");
    EXPECT_EQ(douro.Command1()->text(), "O　K");
    soku::Help_soku tiiki("Help_soku_tiiki");
    EXPECT_EQ(tiiki.findChildren<QLabel*>().size(), 8u);
}

// A job entered through the forms, saved: the surveying sections of the project file.
TEST(SokuProjectFile, SurveyingSectionsOfAJobEnteredThroughTheForms) {
    Global_Block g;
    g.Project_State = 2;
    g.JYOKEN.Table_Set_Choice() = "0";
    const std::vector<std::pair<std::string, std::vector<Edit>>> job = {
        {"Data_soku_jyoken",
         {{"Text1(0)", "測量業務A"},
          {"Combo1", "1"},
          {"Check1(0)", "1"},
          {"Check1(2)", "1"},
          {"Text1(2)", "45000"},
          {"Text1(3)", "資料整理"},
          {"Text1(4)", "20000"}}},
        {"Data_soku_kijyun",
         {{"Check1(2)", "1"},
          {"Combo1(25)", "3"},
          {"Combo1(26)", "0"},
          {"Text1(6)", "8"},
          {"Text2(2)", "8"},
          {"Combo2(2)", "3"}}},
        {"Data_soku_suijyun",
         {{"Check1(3)", "1"}, {"Combo2(27)", "0"}, {"Combo2(28)", "4"}, {"Text2(9)", "2.4"}}},
        {"Data_soku_suijyun1", {{"Check1(5)", "1"}, {"Combo1(13)", "1"}, {"Text1(3)", "3"}}},
        {"Data_soku_heiban", {{"Check1(0)", "1"}, {"Combo3(0)", "2"}, {"Text3(0)", "0.05"}}},
        {"Data_soku_rosen",
         {{"Check1(6)", "1"}, {"Combo1(0)", "4"}, {"Combo1(1)", "1"}, {"Text1(0)", "1.2"}}},
        {"Data_soku_kasen", {{"Check1(1)", "1"}, {"Text1(0)", "3"}}},
        {"Data_soku_sinsan", {{"Check1(2)", "1"}, {"Text1(3)", "80"}, {"Text1(4)", "5"}, {"Text1(5)", "3"}}},
        {"Data_soku_youchi",
         {{"Check1(2)", "1"}, {"Text1(0)", "0.6"}, {"Combo1(0)", "4"}, {"Combo1(1)", "1"}}},
        {"Data_soku_kokyou", {{"Check1(1)", "1"}, {"Text1(1)", "0.9"}}},
    };
    for (const auto& [form, edits] : job) {
        Opened o(g, form);
        for (const Edit& e : edits) o.Set(e.control, e.value);
        o.Close();
    }
    const std::string text = Project_Text(g);
    // The sections from "$JYOKEN" up to the first tag after the surveying ones.
    const std::string sections = test_support::Project_Sections(text, {"$JYOKEN", "$SOKU_"});
    const auto golden = std::filesystem::path(VALKARO_FIXTURES_DIR) / "domain_soku/surveying_sections.txt";
    std::ifstream in_file(golden, std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(in_file)), {});
    EXPECT_EQ(sections, expected);
}

// A table set outside the list (a damaged file) shows no choice and goes back into both records as read.
TEST(SokuJyoken, TableSetOutsideTheListIsWrittenBackAsRead) {
    for (const char* stored : {"7", "12345678901", "-1"}) {
        Global_Block g;
        g.Project_State = 2;
        g.JYOKEN.Table_Set_Choice() = stored;
        {
            Opened o(g, "Data_soku_jyoken");
            EXPECT_EQ(o.Shown("Combo1"), "-1") << stored;
            o.Close();
        }
        EXPECT_EQ(g.JYOKEN.Table_Set_Choice(), stored);
        EXPECT_EQ(g.SEKI_JYOKEN_1.D2[5], common::Val(stored)) << stored;
    }
}
