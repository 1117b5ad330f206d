// The print run: the sheet's pages in their order, each on a sheet of its own, empty slots skipped, and a
// refused sheet ending the run.
#include "estimator/print/print_run.h"

#include <gtest/gtest.h>

#include "estimator/print/print_dositu_data.h"
#include "estimator/print/print_gesui_data.h"
#include "estimator/print/print_sekkei_data.h"
#include "estimator/print/print_soku_data.h"
#include "estimator_print/sheet_fixtures.h"

using namespace valkaro;
using namespace valkaro::print;
using namespace sheet_fixtures;

namespace {

template <int N>
void Test_Page(Input_Page& page) {
    page.Frame(File_Label);
    page.Print_At(10, 20, "page " + std::to_string(N));
}

const Sheet_Pages All_Five = {&Test_Page<1>, &Test_Page<2>, &Test_Page<3>, &Test_Page<4>, &Test_Page<5>};

std::vector<std::string> Bodies(const Recording_Surface& s) {
    std::vector<std::string> out;
    for (const Recorded_Line& l : s.lines)
        if (l.y == 20) out.push_back(std::to_string(l.page) + ": " + l.text);
    return out;
}

TEST(PrintRun, FivePagesInOrderEachOnItsOwnSheet) {
    auto g = Project();
    Recording_Surface paper;
    EXPECT_TRUE(Print_Sheet(*g, paper, All_Five, Fixed_Clock()));
    EXPECT_EQ(paper.pages, 5);
    EXPECT_EQ(Bodies(paper),
              (std::vector<std::string>{"1: page 1", "2: page 2", "3: page 3", "4: page 4", "5: page 5"}));
    // Each page opens with its own frame.
    for (int p = 1; p <= 5; ++p) {
        const auto title = std::find_if(paper.lines.begin(), paper.lines.end(),
                                        [p](const Recorded_Line& l) { return l.page == p; });
        ASSERT_NE(title, paper.lines.end());
        EXPECT_EQ(title->text, "Valkaroデータ");
        EXPECT_EQ(title->size, 12);
    }
}

TEST(PrintRun, EmptySlotsTakeNoSheet) {
    auto g = Project();
    Recording_Surface paper;
    const Sheet_Pages pages = {nullptr, &Test_Page<2>, nullptr, &Test_Page<4>, nullptr};
    EXPECT_TRUE(Print_Sheet(*g, paper, pages, Fixed_Clock()));
    EXPECT_EQ(paper.pages, 2);
    EXPECT_EQ(Bodies(paper), (std::vector<std::string>{"1: page 2", "2: page 4"}));
}

// A printer that refuses the third sheet: nothing is drawn after the refusal and the run says so.
TEST(PrintRun, RefusedSheetEndsTheRun) {
    auto g = Project();
    Recording_Surface paper;
    paper.refuse_after = 2;
    EXPECT_FALSE(Print_Sheet(*g, paper, All_Five, Fixed_Clock()));
    EXPECT_EQ(Bodies(paper), (std::vector<std::string>{"1: page 1", "2: page 2"}));
}

// The sheet of the program: the soil page in its slot.
TEST(PrintRun, TheSheetPrintsTheSoilPageInTheFourthSlot) {
    auto g = Project();
    Recording_Surface paper;
    EXPECT_TRUE(Print_Sheet(*g, paper, Input_Data_Sheet(), Fixed_Clock()));
    Recording_Surface soil;
    Input_Page page(*g, soil, Fixed_Clock());
    Input_Data_Sheet()[3](page);
    const std::string listing = paper.Listing();
    EXPECT_NE(listing.find(soil.Listing()), std::string::npos);
}

// Each page of the program's sheet on its own sheet of paper, in the run's order: surveying, the two
// design pages, soil, sewerage.
TEST(PrintRun, EachPageOfTheSheetOnItsSheet) {
    struct Slot {
        std::size_t slot;
        Page_Procedure page;
        int sheet;
    };
    const Slot slots[] = {
        {0, &Print_soku_data, 1},   {1, &Print_sekkei_data1, 2}, {2, &Print_sekkei_data2, 3},
        {3, &Print_dositu_data, 4}, {4, &Print_gesui_data, 5},
    };
    auto g = Project();
    Fill_Soku(*g);
    Fill_Soil(*g);
    Fill_Gesui(*g);
    Fill_Sekkei(*g);
    Recording_Surface paper;
    EXPECT_TRUE(Print_Sheet(*g, paper, Input_Data_Sheet(), Fixed_Clock()));
    EXPECT_EQ(paper.pages, 5);
    for (const Slot& s : slots) {
        EXPECT_EQ(Input_Data_Sheet()[s.slot], s.page) << s.slot;
        std::vector<std::string> on_sheet;
        for (const Recorded_Line& l : paper.lines)
            if (l.page == s.sheet) on_sheet.push_back(Listing_Of(l));
        EXPECT_EQ(on_sheet, Lines_Of(Draw(*g, s.page))) << s.slot;
    }
}

}  // namespace
