// The frame every page opens with, and the entry helpers the pages build their lines from.
#include "estimator/print/input_page.h"

#include <gtest/gtest.h>

#include "estimator/print/print_dositu_data.h"
#include "estimator/print/print_run.h"
#include "estimator_print/sheet_fixtures.h"

using namespace valkaro;
using namespace valkaro::print;
using namespace sheet_fixtures;

namespace {

// One page under the frame test. The label is compared letter for letter and is stored per page
// because the pages do not all print the same one; the name only identifies a failure.
struct Frame_Case {
    const char* page;
    Page_Procedure draw;
    const char* label;
};

const Frame_Case Frame_Cases[] = {
    {"soil", &Print_dositu_data, "フャイル名"},
    {"soil preview", &Hyoji_dositu_data, "フャイル名"},
};

// Title in 12 pt bold dark red, then the date and the file line in the body font; the page's job title
// follows at (5, 5).
TEST(PageFrame, TitleDateAndFileLineOfEveryPage) {
    for (const Frame_Case& c : Frame_Cases) {
        auto g = Project();
        const Recording_Surface s = Draw(*g, c.draw);
        // Must stop the test here, since taking the first three lines of a shorter list is
        // undefined. The fourth line is the job title, which gives the loop below something to
        // check.
        ASSERT_GE(s.lines.size(), 4u) << c.page;
        const std::string head = Listing(std::span(s.lines).first(3));
        EXPECT_EQ(head, std::string("12 B 800000 80 0 Valkaroデータ\n"
                                    "9 - 000000 5 0 作成日付 2024/04/01\n"
                                    "9 - 000000 120 0 ") +
                            c.label + "/home/sekisan/data/見本.ork\n")
            << c.page;
        for (std::size_t i = 1; i < s.lines.size(); ++i) {
            EXPECT_EQ(s.lines[i].size, 9) << c.page << " " << s.lines[i].text;
            EXPECT_FALSE(s.lines[i].bold) << c.page << " " << s.lines[i].text;
            EXPECT_EQ(s.lines[i].colour, Black) << c.page << " " << s.lines[i].text;
        }
    }
}

TEST(PageFrame, EmptyJobTitlePrintsItsLabelAlone) {
    Global_Block g;
    Recording_Surface s;
    const Today_Clock clock = [] { return common::Ymd{1999, 12, 31}; };
    Input_Page page(g, s, clock);
    page.Frame(File_Label);
    page.Job_Title("");
    EXPECT_EQ(s.Listing(),
              "12 B 800000 80 0 Valkaroデータ\n"
              "9 - 000000 5 0 作成日付 1999/12/31\n"
              "9 - 000000 120 0 ファイル名\n"
              "9 - 000000 5 5 １）件名： \n");
    // Printing leaves the cursor at the start of the text, not behind it, so a later step across
    // the line counts from X 5.
    EXPECT_EQ(page.X(), 5);
    EXPECT_EQ(page.Y(), 5);
}

// The date is read for every page, so a run that passes midnight shows two dates.
TEST(PageFrame, DateReadAgainForEachPage) {
    Global_Block g;
    Recording_Surface s;
    int day = 30;
    // Each read moves the day on by one. Dates of 30 and 31 therefore also show that a frame reads
    // the clock once; a second read within the first frame would push the next page past 31.
    const Today_Clock clock = [&] { return common::Ymd{2024, 4, day++}; };
    for (int i = 0; i < 2; ++i) {
        Input_Page page(g, s, clock);
        page.Frame(File_Label);
    }
    EXPECT_EQ(s.lines[1].text, "作成日付 2024/04/30");
    // A frame records three lines, so the second page's date is at index 3 + 1. The clock's
    // numbers print unchecked, which is why April can show a 31st.
    EXPECT_EQ(s.lines[4].text, "作成日付 2024/04/31");
}

TEST(PageEntries, NumbersYesNoAndChoices) {
    EXPECT_EQ(Entry("２）", "委託先", "財団法人"), "２）委託先： 財団法人");
    EXPECT_EQ(Entry("", "回数", ""), "回数： ");
    EXPECT_EQ(Heading("①", "作業項目の選択"), "①作業項目の選択");
    struct Number_Case {
        double value;
        const char* text;
    };
    for (const Number_Case& c : {Number_Case{1200, "1200"},
                                 {12.5, "12.5"},
                                 {0.35, "0.35"},
                                 {-1, "-1"},
                                 {0, "0"},
                                 {1500000, "1500000"},
                                 {1.0 / 3, "0.333333333333333"}})
        EXPECT_EQ(Number(c.value), c.text) << c.value;
    // Widened to double, 2.1f is about 2.0999999046, so a float has to be formatted with its own
    // shorter precision to read 2.1.
    EXPECT_EQ(Number(2.1f), "2.1");
    EXPECT_EQ(Number(std::int16_t{-32768}), "-32768");
    EXPECT_EQ(Yes_No(On(std::int16_t{1})), "有り");
    // On means exactly 1, without rounding or tolerance: even 0.9999999999 is off.
    for (double off : {0.0, 0.5, 2.0, -1.0, 0.9999999999}) EXPECT_EQ(Yes_No(On(off)), "無し") << off;
    EXPECT_FALSE(On(std::int16_t{2}));

    static constexpr std::string_view Texts[] = {"甲", "乙", "丙"};
    struct Choice_Case {
        double value;
        std::optional<std::string_view> text;
    };
    // A choice needs a whole index from 0 to 2 for these three texts. NaN and 1e300 have no int
    // value, so they must be turned away before any conversion to an integer, which would be
    // undefined for them.
    for (const Choice_Case& c : {Choice_Case{0, "甲"},
                                 {2, "丙"},
                                 {3, std::nullopt},
                                 {-1, std::nullopt},
                                 {0.5, std::nullopt},
                                 {1.0000001, std::nullopt},
                                 {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
                                 {1e300, std::nullopt}})
        EXPECT_EQ(Choice(Texts, c.value), c.text) << c.value;
}

TEST(PageEntries, CursorMovesInWholeMillimetres) {
    Global_Block g;
    Recording_Surface s;
    Input_Page page(g, s, Fixed_Clock());
    // The trace is X 10, Y 25; the new line sets X to 15 and adds 5 to Y, giving 30; the step adds
    // 35 to X, giving 50.
    page.Move_To(10, 25);
    page.New_Line(15);
    page.Step(35);
    page.Print("a");
    EXPECT_EQ(g.Print_Cursor[1], 30);  // Y first
    EXPECT_EQ(g.Print_Cursor[2], 50);
    EXPECT_EQ(Listing_Of(s.lines.back()), "50 30 a");
}

}  // namespace
