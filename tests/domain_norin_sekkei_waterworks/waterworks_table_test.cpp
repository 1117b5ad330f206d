// The waterworks kind table against the records it names: each kind reaches its own record and row, a row's
// elements fit its array, and the row a correction dialog takes for each row index.
#include "estimator/domains/norin_sekkei/waterworks_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace valkaro;
using namespace valkaro::norin_sekkei;

TEST(WaterworksTable, EachKindReachesItsOwnRecordAndRows) {
    // A value set through the table shows in the record the section tag names, and nowhere else.
    for (const Waterworks_Kind_Spec& k : Waterworks_Kinds()) {
        SCOPED_TRACE(std::string(k.section));
        Global_Block g;
        // Row flags count from 1, so [2] is the flag of the second row, row 1 in the zero-based
        // numbering that Waterworks_Row takes.
        Waterworks_Row_Flags(g, k.kind)[2] = 1;
        const int last_array = Waterworks_Arrays(k.kind) - 1;
        std::span<double> row = Waterworks_Row(g, k.kind, last_array);
        // The span has one element more than values_per_row, which makes values_per_row itself the
        // last valid index; the write below depends on this, hence ASSERT rather than EXPECT.
        ASSERT_EQ(static_cast<int>(row.size()), k.values_per_row + 1);
        row[static_cast<std::size_t>(k.values_per_row)] = 7;
        // Both counts run over every kind, the one just written included: 0 would mean the write
        // was lost, 2 that two kinds share a record.
        int flags_set = 0, values_set = 0;
        for (const Waterworks_Kind_Spec& other : Waterworks_Kinds()) {
            flags_set += Waterworks_Row_Flags(std::as_const(g), other.kind)[2];
            for (int r = 0; r < Waterworks_Arrays(other.kind); ++r)
                for (double v : Waterworks_Row(std::as_const(g), other.kind, r)) values_set += v == 7;
        }
        EXPECT_EQ(flags_set, 1);
        EXPECT_EQ(values_set, 1);
    }
    // The loop above goes through the table on both sides, so these check named fields directly:
    // zero-based row 2 is D3, row 1 is D2, row 0 is D1.
    Global_Block g;
    Waterworks_Row(g, Waterworks_Kind::Pipeline, 2)[26] = 1;
    EXPECT_EQ(g.NSEKI_PIP.D3[26], 1);
    Waterworks_Row(g, Waterworks_Kind::Drainage_Channel, 1)[25] = 1;
    EXPECT_EQ(g.NSEKI_HAISUIRO1.D2[25], 1);
    Waterworks_Row(g, Waterworks_Kind::Open_Channel, 0)[24] = 1;
    EXPECT_EQ(g.NSEKI_KAISUIRO.D1[24], 1);
    Row_Index_Entry(g, Waterworks_Kind::Pipeline_Route) = 1;
    EXPECT_EQ(g.Waterworks_Row_Index[7], 1);
}

TEST(WaterworksTable, RowIndexToCorrectionRow) {
    struct Case {
        Waterworks_Kind kind;
        int index;
        std::optional<int> row;
    };
    // With three correction rows, an index other than 0 or 1 falls to the last row, as 5 and -1
    // both give 2; the two pipeline kinds have no row for index 2 and give nullopt.
    const Case cases[] = {
        {Waterworks_Kind::Open_Channel, 0, 0},        {Waterworks_Kind::Tunnel, 1, 1},
        {Waterworks_Kind::Drainage_Channel, 2, 2},    {Waterworks_Kind::Irrigation_Route, 5, 2},
        {Waterworks_Kind::Drainage_Route, -1, 2},     {Waterworks_Kind::Pipeline, 1, 1},
        {Waterworks_Kind::Pipeline, 2, std::nullopt}, {Waterworks_Kind::Pipeline_Route, 2, std::nullopt},
        {Waterworks_Kind::Pipeline_Route, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Correction_Row(c.kind, c.index), c.row) << Kind_Number(c.kind) << " " << c.index;
}

TEST(WaterworksTable, TaskElementsRunOnAndThePipelineBoxEighteenGoesAfterTheMark) {
    // Boxes 0 to 17 sit at box + 4, ending at 21; box 18 would follow at 22 but is stored at 26.
    const Waterworks_Kind_Spec& pip = Waterworks_Kind_Of(Waterworks_Kind::Pipeline);
    EXPECT_EQ(Task_Box_Count(pip), 19);
    EXPECT_EQ(Task_Element(pip, 0), 4);
    EXPECT_EQ(Task_Element(pip, 17), 21);
    EXPECT_EQ(Task_Element(pip, 18), 26);
    const Waterworks_Kind_Spec& tunnel = Waterworks_Kind_Of(Waterworks_Kind::Tunnel);
    EXPECT_EQ(Task_Box_Count(tunnel), 18);
    EXPECT_EQ(Task_Element(tunnel, 17), 22);
}
