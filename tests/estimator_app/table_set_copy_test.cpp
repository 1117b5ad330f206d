// The labour-table set copy.
#include "estimator/app/core/table_set_copy.h"

#include <gtest/gtest.h>

#include <chrono>

#include "common/steady_read.h"
#include "support/steady_reads.h"
#include "support/temp_folder.h"

using namespace valkaro::app;
namespace fs = std::filesystem;

TEST(TableSetCopy, StandardEditionIntoOwnSet) {
    test_support::Temp_Folder t;
    t.Write("roro16/a.bug", "A16");
    t.Write("roro16/B.BUG", "B16");
    t.Write("roro16/notes.txt", "not a table");
    t.Write("roro2/a.bug", "old A");
    t.Write("roro2/keep.bug", "kept");
    const Set_Copy_Result r = Copy_Table_Set(t.Path(), 0, 16, 2);
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.copied, 2);
    EXPECT_EQ(t.Read("roro2/a.bug"), "A16");
    EXPECT_EQ(t.Read("roro2/B.BUG"), "B16");
    EXPECT_EQ(t.Read("roro2/keep.bug"), "kept");
    EXPECT_FALSE(fs::exists(t.Path() / "roro2/notes.txt"));
}

TEST(TableSetCopy, OwnSetIntoOwnSetCreatingTheTarget) {
    test_support::Temp_Folder t;
    t.Write("roro3/x.bug", "X3");
    const Set_Copy_Result r = Copy_Table_Set(t.Path(), 3, 0, 1);
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(t.Read("roro1/x.bug"), "X3");
}

TEST(TableSetCopy, FailuresAreReportedAndCopyNothing) {
    test_support::Temp_Folder t;
    t.Write("roro1/x.bug", "X1");
    t.Write("roro15/readme.txt", "");
    struct Case {
        int source, edition, target;
    };
    for (const Case& c : std::vector<Case>{{1, 0, 1}, {0, 14, 2}, {0, 15, 2}, {2, 0, 3}, {1, 0, 4}}) {
        const Set_Copy_Result r = Copy_Table_Set(t.Path(), c.source, c.edition, c.target);
        EXPECT_FALSE(r.ok) << c.source << " " << c.edition << " " << c.target;
        EXPECT_FALSE(r.message.empty());
        EXPECT_EQ(r.copied, 0);
    }
    EXPECT_EQ(t.Read("roro1/x.bug"), "X1");
}

// The tables a set copy put in place are read at once by the calculation that follows, as those the table
// editor saves: this program wrote them whole. A table another program wrote a moment ago would be waited
// for until it had stood still (here a minute).
TEST(TableSetCopy, TheCopiedTablesAreReadAtOnce) {
    test_support::Temp_Folder t;
    t.Write("roro3/x.bug", "X3");
    const test_support::Steady_Read_Times_Scope times({60'000'000'000, 120'000'000'000, 2'000'000'000});
    const Set_Copy_Result r = Copy_Table_Set(t.Path(), 3, 0, 1);
    ASSERT_TRUE(r.ok) << r.message;
    const auto start = std::chrono::steady_clock::now();
    const common::Steady_Read_Result read = common::Read_File_Steady(t.Path() / "roro1/x.bug");
    EXPECT_TRUE(read.ok) << read.message;
    EXPECT_EQ(read.bytes, "X3");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}
