// Work_Flag_Set on Global_Block: every record the rule table names is found, and flags follow the block.
#include "estimator/app/core/block_flags.h"

#include <gtest/gtest.h>

#include "estimator/app/core/work_item_tree.h"
#include "estimator/project/project_file.h"

using namespace valkaro;
using namespace valkaro::app;

// Walks each term's element range with both ends included, so a rule whose tag, array or last
// index the block lacks fails here, and the message names the element.
TEST(BlockFlags, EveryTestedElementExistsInTheBlock) {
    Global_Block g;
    Block_Records r(g);
    for (const auto& t : Work_Flag_Terms())
        for (int e = t.first; e <= t.last; ++e)
            EXPECT_TRUE(r.Element(t.tag, t.array, e))
                << t.tag << " " << static_cast<int>(t.array) << " " << e;
}

TEST(BlockFlags, FlagsFollowTheRecords) {
    auto g = std::make_unique<Global_Block>();
    g->SOKU_KIJYUN_1.I1[2] = 1;
    g->DOSI_BOLING2.D1[63] = 1.0;
    g->NSEKI_PIP.I1[3] = 1;
    // No record set above backs flag 70, so its 0 below shows that Work_Flag_Set clears flags as
    // well as setting them.
    g->Work_Item_Flags[70] = 1;  // stale
    app::Work_Flag_Set(*g);
    for (int f : {1, 2, 41, 42, 121, 130}) EXPECT_EQ(g->Work_Item_Flags[f], 1) << f;
    EXPECT_EQ(g->Work_Item_Flags[70], 0);
    app::Fill_Slot_Tables(*g);
    EXPECT_EQ(g->Work_Item_Keys[73], "as3");
    // Slot and flag numbers differ: slot 73 holds "as3" but points to flag 93.
    EXPECT_EQ(g->Work_Item_Flag_Index[73], 93);
}

TEST(BlockFlags, AStoredFlagWithoutRecordsDoesNotSurviveARead) {
    auto g = std::make_unique<Global_Block>();
    auto saved = std::make_unique<Global_Block>();
    saved->Work_Item_Flags[8] = 1;
    const std::string text = Project_Text(*saved);
    // The callback recomputes flags from the records read, so flag 8, saved without a record, ends
    // at 0.
    const auto r = Project_Read_Text(*g, text, [](Global_Block& b) { app::Work_Flag_Set(b); });
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(g->Work_Item_Flags[8], 0);
}
