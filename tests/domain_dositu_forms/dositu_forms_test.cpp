// The soil forms: control edits to record elements and back, cancel, Enter chains and button targets, the
// in-use marks of the tree, and the soil sections of the project file after a job entered through the forms.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <set>

#include "common/file_io.h"
#include "dositu_test_support.h"
#include "estimator/project/project_clear.h"
#include "estimator/project/project_file.h"
#include "support/temp_folder.h"

using namespace valkaro;
using dositu_test::Marks_After;
using dositu_test::Opened;
using dositu_test::Round_Trip;
using test_support::Edit;
using test_support::Element;
using test_support::Shown;

// The font library keeps its caches for the life of the process; they are not this program's leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

// ---------------------------------------------------------------------------------------------------------
// The conditions form.

TEST(DosituJyoken, ControlsToRecordAndBack) {
    Round_Trip("Data_dositu_jyoken",
               [](Global_Block& g) {
                   g.DOSI_JYOKEN_2.D1[3] = 7;  // reserved: no control writes them
                   g.DOSI_JYOKEN_2.D2[9] = 8;
               },
               {{"Text1(0)", "地質調査A"},
                {"Check1(0)", "1"},
                {"Text1(1)", "12000円"},
                {"Combo1(0)", "2"},
                {"Combo2", "1"},
                {"Text1(6)", "30"},
                {"Text1(2)", "資料整理"},
                {"Text1(3)", "1500円"},
                {"Text1(9)", "運搬"},
                {"Text1(10)", "abc"},
                {"Text2(0)", "解析A"},
                {"Text2(7)", "2000"}},
               {{EL(DOSI_JYOKEN_2.D1[1]), 1},
                {EL(DOSI_JYOKEN_2.D1[2]), 12000},
                {EL(DOSI_JYOKEN_2.D1[3]), 7},
                {EL(DOSI_JYOKEN_2.D2[1]), 2},
                {EL(DOSI_JYOKEN_2.D2[2]), 1},
                {EL(DOSI_JYOKEN_2.D2[3]), 30},
                {EL(DOSI_JYOKEN_2.D2[9]), 8},
                {EL(DOSI_JYOKEN_2.S1[1].size()), std::string("資料整理").size()},
                {EL(DOSI_JYOKEN_2.S1[8].size()), 3},
                {EL(DOSI_JYOKEN_2.S2[1].size()), std::string("解析A").size()},
                {EL(DOSI_JYOKEN_2.S2[8].size()), 4}},
               {{"Text1(0)", "地質調査A"},
                {"Check1(0)", "1"},
                {"Text1(1)", "12000"},
                {"Combo1(0)", "2"},
                {"Combo2", "1"},
                {"Text1(6)", "30"},
                {"Text1(3)", "1500円"},
                {"Text1(7)", ""},
                {"Text1(10)", "abc"},
                {"Text2(7)", "2000"}});
}

TEST(DosituJyoken, ExtraItemsAreKeptAsTyped) {
    Global_Block g;
    g.Project_State = 2;
    {
        Opened o(g, "Data_dositu_jyoken");
        const char* boxes[] = {"Text1(2)", "Text1(3)", "Text1(4)", "Text1(5)",
                               "Text1(7)", "Text1(8)", "Text1(9)", "Text1(10)"};
        for (int k = 0; k < 8; ++k) o.Set(boxes[k], QString("a%1").arg(k + 1));
        for (int k = 0; k < 8; ++k)
            o.Set(("Text2(" + std::to_string(k) + ")").c_str(), QString("b%1").arg(k + 9));
        o.Close();
    }
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(g.DOSI_JYOKEN_2.S1[static_cast<std::size_t>(k)], "a" + std::to_string(k));
        EXPECT_EQ(g.DOSI_JYOKEN_2.S2[static_cast<std::size_t>(k)], "b" + std::to_string(k + 8));
    }
}

TEST(DosituJyoken, TitleGoesIntoAllNineOnlyWhenTyped) {
    Global_Block g;
    g.Project_State = 2;
    for (std::string* t : g.Job_Titles()) *t = "前の件名";
    g.DOSI_JYOKEN_2.Job_Title = "";
    {
        Opened o(g, "Data_dositu_jyoken");
        EXPECT_EQ(o.Shown("Text1(0)"), "");
        o.Close();
    }
    int before = 0;
    for (std::string* t : g.Job_Titles()) before += *t == "前の件名";
    EXPECT_EQ(before, 8);
    {
        Opened o(g, "Data_dositu_jyoken");
        o.Set("Text1(0)", "地質調査");
        o.Close();
    }
    for (std::string* t : g.Job_Titles()) EXPECT_EQ(*t, "地質調査");
}

TEST(DosituJyoken, RateShowsWhatIsStoredAndTravelZeroStaysEmpty) {
    Global_Block g;
    g.Project_State = 2;
    Project_Clear(g, {});
    {
        Opened o(g, "Data_dositu_jyoken");
        EXPECT_EQ(o.Shown("Text1(6)"), "20");
        EXPECT_EQ(o.Shown("Combo1(0)"), "0");  // a new project: 0 is "基本"
        o.Set("Text1(6)", "");
        o.Set("Text1(1)", "0");
        o.Set("Combo2", "-1");
        o.Close();
    }
    EXPECT_EQ(g.DOSI_JYOKEN_2.D2[3], 0);
    EXPECT_EQ(g.DOSI_JYOKEN_2.D1[2], 0);
    EXPECT_EQ(g.DOSI_JYOKEN_2.D2[2], -1);
    Opened o(g, "Data_dositu_jyoken");
    EXPECT_EQ(o.Shown("Text1(6)"), "0");
    EXPECT_EQ(o.Shown("Text1(1)"), "");
    EXPECT_EQ(o.Shown("Combo2"), "-1");
}

TEST(DosituJyoken, StoredListIndexIsRoundedDown) {
    struct Case {
        double stored;
        QString table_set, contractor;  // four items and two
    };
    const Case cases[] = {{2.7, "2", "-1"},  {1.9, "1", "1"},    {3.0, "3", "-1"},
                          {4.0, "-1", "-1"}, {-1.0, "-1", "-1"}, {-0.5, "-1", "-1"}};
    for (const Case& c : cases) {
        Global_Block g;
        g.Project_State = 2;
        g.DOSI_JYOKEN_2.D2[1] = c.stored;
        g.DOSI_JYOKEN_2.D2[2] = c.stored;
        Opened o(g, "Data_dositu_jyoken");
        EXPECT_EQ(o.Shown("Combo1(0)"), c.table_set) << c.stored;
        EXPECT_EQ(o.Shown("Combo2"), c.contractor) << c.stored;
    }
}

TEST(DosituJyoken, TravelButtonOpensTheCalculatorByName) {
    Global_Block g;
    Opened o(g, "Data_dositu_jyoken");
    o.Find<QPushButton>("Command2")->click();
    EXPECT_EQ(o.frame.windows, std::vector<std::string>{"Data_dositu_ryohi"});
    EXPECT_EQ(o.Find<QPushButton>("Command2")->text(), "旅費交通費計算");
    EXPECT_EQ(o.Check("Check1(0)")->text(), "５）旅費交通宿泊費（円）");
    EXPECT_EQ(o.form->windowTitle(), "地質調査　条件入力");
}
