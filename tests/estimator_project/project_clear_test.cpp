// The project reset: every stored element empty, the few defaults that are not, and what it leaves alone.
#include "estimator/project/project_clear.h"

#include <gtest/gtest.h>

#include <memory>

#include "estimator/project/project_sections.h"
#include "test_support.h"

namespace valkaro {
namespace {

using test::Day;

// Each test starts from this block. The fill gives the stored elements something other than empty,
// so an element the reset misses still shows its old value afterwards. The caller owns the block,
// and tests share no state.
std::unique_ptr<Global_Block> Full_Block() {
    auto g = std::make_unique<Global_Block>();
    test::Fill_Distinct(*g);
    // Members outside the file that the reset must or must not touch.
    for (int i = 0; i <= 6; ++i) g->Travel_Amount[i] = g->Travel_Crew[i] = 9;
    g->Travel_Observation[1] = 9;
    g->Travel_Text[1] = "式";
    g->Contract_Record.Contract_Date_3 = Day(2019, 4, 1);
    g->Contract_Record.Contract_Date_4 = Day(2019, 9, 30);
    g->SEKI_KASEN.I1[35] = 1;
    g->SEKI_KASEN.D1[35] = 1;
    // The loop covers the whole array, element 0 included, so that a later test can tell the
    // untouched element 0 from the emptied ones.
    for (auto& flag : g->Work_Item_Flags) flag = 1;
    g->SUIDO_JYOKEN.Job_Title = "水道の件名";
    // The last value is 2, not 0, because a reset that wiped the version could not be seen on a 0.
    g->Project_Version = {0, 1, 2};
    g->Initial_Settings.Edition_Setting() = 17;
    g->Round_Digits_Setting = 1000;
    g->Current_Form_Code = "as2";
    g->Project_Path = "/p.ork";
    g->Unit_Price_Table.Price_1[1] = 30000;
    g->Calc_Item.Row_Name = "行";
    return g;
}

// Compares addresses, not values, so the pointer must lead into the same block `g`. Taking `const
// void*` lets one function serve both numbers and texts. A true result only exempts the element
// from the emptiness check; it says nothing about the value there.
bool Is_Default(const Global_Block& g, const void* element) {
    // The defaults a reset gives that are not empty.
    for (int i : {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 29, 30, 31})
        if (element == &g.SEKI_TIKA.D1[i]) return true;
    // The rates are reached through a non-const reference. Nothing is written through it, only the
    // pointers are compared.
    auto& block = const_cast<Global_Block&>(g);
    for (double* rate : block.Technical_Expense_Rates())
        if (element == rate) return true;
    return element == &g.JYOKEN.S1[5];
}

// Walks the section table instead of naming members, so an element added to a current section is
// checked without a change here. An element whose reset value is not empty must be listed in
// Is_Default, or this test fails.
TEST(ProjectClear, EveryStoredRecordElementBecomesEmpty) {
    auto g = Full_Block();
    Project_Clear(*g, {}, Day(2024, 5, 17));
    for (const Section& s : Project_Sections()) {
        // Older layouts fill elements of records that current sections also cover, so they need no
        // pass of their own.
        if (s.kind != Section_Kind::Current) continue;
        // These three are not simply emptied: the reset keeps the version and puts the given day
        // into the header and contract.
        if (s.tag == "$HEAD" || s.tag == "$HEAD1" || s.tag == "$HEAD2") continue;
        for (const valkaro::Run& r : s.body.Runs()) {
            for (int i = 0; i < r.count; ++i) {
                SCOPED_TRACE(std::string(s.tag) + " element " + std::to_string(i + 1));
                // A run is `count` elements of one type lying side by side. The type picks the
                // cast below, and with it the step from one element to the next.
                char* base = static_cast<char*>(r.first(*g));
                switch (r.type) {
                    case Value_Type::Integer:
                        EXPECT_EQ(reinterpret_cast<std::int16_t*>(base)[i], 0);
                        break;
                    case Value_Type::Long:
                        EXPECT_EQ(reinterpret_cast<std::int32_t*>(base)[i], 0);
                        break;
                    case Value_Type::Single:
                        EXPECT_EQ(reinterpret_cast<float*>(base)[i], 0);
                        break;
                    case Value_Type::Double:
                    // A date is held as a double, with 0 for no date, so both types share one
                    // check.
                    case Value_Type::Date: {
                        auto* e = reinterpret_cast<double*>(base) + i;
                        if (!Is_Default(*g, e)) {
                            EXPECT_EQ(*e, 0);
                        }
                        break;
                    }
                    case Value_Type::String: {
                        auto* e = reinterpret_cast<std::string*>(base) + i;
                        if (!Is_Default(*g, e)) {
                            EXPECT_EQ(*e, "");
                        }
                        break;
                    }
                }
            }
        }
    }
}

TEST(ProjectClear, DefaultsThatAreNotEmpty) {
    auto g = Full_Block();
    Project_Clear(*g, {}, Day(2024, 5, 17));
    EXPECT_EQ(g->JYOKEN.Table_Set_Choice(), "0");
    for (int i = 1; i <= 40; ++i) {
        // Must agree with the list in Is_Default. At the edges, 9 gives 0, 10 and 24 give 1, 25
        // gives 0, 29 and 31 give 1, and 32 gives 0.
        const bool neutral = (i >= 10 && i <= 24) || (i >= 29 && i <= 31);
        EXPECT_EQ(g->SEKI_TIKA.D1[i], neutral ? 1.0 : 0.0) << i;
    }
    EXPECT_EQ(g->SEKI_JYOKEN_1.D2[2], 20);  // design
    EXPECT_EQ(g->DOSI_JYOKEN_2.D2[3], 20);  // soil investigation
    EXPECT_EQ(g->KOEN_JYOKEN_1.D2[3], 20);  // parks
    EXPECT_EQ(g->JIKI_JYOKEN.D2[2], 20);    // magnetic exploration
    EXPECT_EQ(g->HOSYOU_JYOKEN.D2[2], 20);  // compensation
    EXPECT_EQ(g->GESUI_JYOKEN_1.D2[3], 0);  // no other conditions record gets one
    EXPECT_EQ(g->GENBA_JYOKEN.D2[2], 0);
}

// The day is passed in, so the result does not depend on the clock. With 2025, 12 and 31 all
// different, a swapped month and day would show.
TEST(ProjectClear, HeaderAndContractDatedToday) {
    auto g = Full_Block();
    Project_Clear(*g, {}, Day(2025, 12, 31));
    const Project_Header_Record& h = g->Project_Header;
    EXPECT_EQ(h.Project_Kind, 0);
    EXPECT_EQ(h.Job_Name, "");
    EXPECT_EQ(h.Start_Year, 2025);
    EXPECT_EQ(h.End_Year, 2025);
    EXPECT_EQ(h.Start_Month, 12);
    EXPECT_EQ(h.End_Month, 12);
    EXPECT_EQ(h.Start_Day, 31);
    EXPECT_EQ(h.End_Day, 31);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(h.Header_Texts[i], "");
    const Contract_Data& c = g->Contract_Record;
    EXPECT_EQ(c.Contract_Date_1, 0);
    EXPECT_EQ(c.Contract_Date_2, 0);
    EXPECT_EQ(c.Contract_Date_3, 0);
    // Full_Block put 2019-09-30 here, so this proves the date is replaced, while the three before
    // it are cleared.
    EXPECT_EQ(c.Contract_Date_4, Day(2025, 12, 31));
    EXPECT_EQ(c.Job_Number, "");
    EXPECT_EQ(c.Estimate_Amount, 0);
    EXPECT_EQ(c.Bidder_Names[15], "");
}

TEST(ProjectClear, BeyondTheFileAndOutsideTheProject) {
    auto g = Full_Block();
    Project_Clear(*g, {}, Day(2024, 5, 17));
    EXPECT_EQ(g->SEKI_KASEN.I1[35], 0);  // emptied beyond what the file stores
    EXPECT_EQ(g->SEKI_KASEN.D1[35], 0);
    EXPECT_EQ(g->SUIDO_JYOKEN.Job_Title, "");  // not stored, but no title is carried into the next project
    // Starts at 0, unlike the work item flags below, whose element 0 survives.
    for (int i = 0; i <= 6; ++i) {
        EXPECT_EQ(g->Travel_Amount[i], 0);
        EXPECT_EQ(g->Travel_Crew[i], 0);
    }
    EXPECT_EQ(g->Work_Item_Flags[0], 1);  // element 0 is not touched
    for (int i = 1; i <= 200; ++i) EXPECT_EQ(g->Work_Item_Flags[i], 0) << i;
    // Left as they were.
    EXPECT_EQ(g->Project_Version[2], 2);
    // Full_Block gave these members values that are not empty, so each check fails if the reset
    // starts clearing them.
    EXPECT_EQ(g->Travel_Observation[1], 9);
    EXPECT_EQ(g->Travel_Text[1], "式");
    EXPECT_EQ(g->Initial_Settings.Edition_Setting(), 17);
    EXPECT_EQ(g->Round_Digits_Setting, 1000);
    EXPECT_EQ(g->Current_Form_Code, "as2");
    EXPECT_EQ(g->Project_Path, "/p.ork");
    EXPECT_EQ(g->Unit_Price_Table.Price_1[1], 30000);
    EXPECT_EQ(g->Calc_Item.Row_Name, "行");
}

TEST(ProjectClear, TreeMarksAreTheFramesStep) {
    auto g = Full_Block();
    int calls = 0;
    Project_Clear(
        *g, [&] { ++calls; }, Day(2024, 5, 17));
    EXPECT_EQ(calls, 1);
    // An empty callback must be accepted and skipped; the count was checked before this call.
    Project_Clear(*g, {}, Day(2024, 5, 17));  // no tree: nothing to call
}

}  // namespace
}  // namespace valkaro
