// The marking pass of Tree_Check_Set and of the tree window's expand button, on a tree without widgets.
#include "estimator/app/core/tree_marks.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "estimator/app/core/work_item_tree.h"

using namespace valkaro::app;

namespace {

// Runs Mark_Tree on an in-memory tree and compares the sets of keys left checked or expanded. A
// test fills the slot tables, wraps a node table in Fake_Tree and passes flags built by Flags. The
// checked set outlives a call, so a second pass over the same tree shows which marks are cleared
// and which stay. The nodes are held as a span, not copied, so their table must outlive the tree.
class Fake_Tree : public Check_Tree {
  public:
    explicit Fake_Tree(std::span<const Tree_Node> nodes) : nodes_(nodes) {}
    int Node_Count() const override { return static_cast<int>(nodes_.size()); }
    std::string Node_Key(int i) const override { return std::string(nodes_[i].key); }
    std::string Node_Parent_Key(int i) const override { return std::string(nodes_[i].parent); }
    void Set_Checked(std::string_view key, bool on) override {
        if (on)
            checked.insert(std::string(key));
        else
            checked.erase(std::string(key));
    }
    void Expand(std::string_view key) override { expanded.insert(std::string(key)); }
    std::set<std::string> checked, expanded;

  private:
    std::span<const Tree_Node> nodes_;
};

struct Slots {
    // Both tables have their 201 places before the constructor body runs, because Fill_Slot_Tables
    // is handed them to fill at that size.
    std::vector<std::string> keys = std::vector<std::string>(201);
    std::vector<std::int16_t> index = std::vector<std::int16_t>(201);
    Slots() { Fill_Slot_Tables({keys, index}); }
};

// Turns a list of flag numbers into the whole table: {1, 2} gives f[1] = f[2] = 1 and 0 elsewhere.
// Numbers must lie in 0 to 200, as the index is not checked.
std::array<std::int16_t, 201> Flags(const std::vector<int>& on) {
    std::array<std::int16_t, 201> f{};
    for (int i : on) f[i] = 1;
    return f;
}

}  // namespace

TEST(TreeMarks, FlagsToCheckedNodes) {
    struct Case {
        std::vector<int> flags;
        std::set<std::string> checked;
    };
    // A flag marks its own node and the ancestors above it: 6 gives "as61", then "s6", "soku" and
    // "koku". A group's first item is not implied by the others: 49 alone gives "at9" and "tisi",
    // and "at1" appears only with 41.
    const std::vector<Case> cases = {
        {{1}, {"as1", "soku", "koku"}},
        {{6}, {"as61", "s6", "soku", "koku"}},
        {{1, 2}, {"as1", "as2", "soku", "koku"}},
        {{49}, {"at9", "tisi"}},
        {{41, 49}, {"at1", "at9", "tisi"}},
        {{41, 47}, {"at1", "tisi"}},  // "at6" has no node
        {{181}, {"ad1", "suidou"}},
        {{1, 90, 92}, {"as1", "as51", "as53", "s5", "soku", "koku"}},
        {{1, 90, 91, 92}, {"as1", "as51", "as52", "as53", "s5", "soku", "koku"}},
        {{21, 85}, {"ae1", "ae65", "e6", "seke", "koku"}},
        {{101, 108}, {"as1n", "as51n", "ns5", "nsoku", "norin"}},
        {{121, 130}, {"ae1n", "ae3n", "nseke", "norin"}},
        {{151, 152}, {"aj1", "aj2", "jikitan"}},
        {{191}, {"ab1", "genba"}},
    };
    Slots s;
    for (const Case& c : cases) {
        // A new tree for each case, or marks of the case before could remain in checked.
        Fake_Tree t(Work_Item_Tree_Nodes());
        const auto flags = Flags(c.flags);
        Mark_Tree(t, s.keys, s.index, flags);
        EXPECT_EQ(t.checked, c.checked) << "first flag " << c.flags.front();
    }
}

TEST(TreeMarks, RootsWithoutSlotKeepTheirMarkOthersAreCleared) {
    Slots s;
    Fake_Tree t(Work_Item_Tree_Nodes());
    Mark_Tree(t, s.keys, s.index, Flags({1, 2, 101, 102, 41, 49}));
    // With no flag on, the second pass clears the item nodes and also "tisi", which flags 41 and
    // 49 had marked; only "koku" and "norin" stay.
    Mark_Tree(t, s.keys, s.index, Flags({}));
    EXPECT_EQ(t.checked, (std::set<std::string>{"koku", "norin"}));
}

TEST(TreeMarks, ExpandPassExpandsNodesInUse) {
    Slots s;
    Fake_Tree t(Work_Item_Tree_Nodes());
    Mark_Tree(t, s.keys, s.index, Flags({1, 2}), {.expand_used = true});
    // Only the flagged items are expanded; their parents "soku" and "koku" are not, though the
    // same flags check them.
    EXPECT_EQ(t.expanded, (std::set<std::string>{"as1", "as2"}));
}

TEST(TreeMarks, OlderAgriculturalTreeMarksWithoutRootsAndNeverUnchecks) {
    std::vector<std::string> keys(201);
    std::vector<std::int16_t> index(201);
    Fill_Older_Agri_Slot_Tables({keys, index});
    Fake_Tree t(Older_Agri_Tree_Nodes());
    // Marked beforehand with no flag to support it, so it survives only because uncheck_unused is
    // false.
    t.checked = {"ae9"};
    // The limit of 80 counts slots, not flags: slot 73 is within it although the flag it reads is
    // 93.
    const Mark_Rules older{.last_slot = 80, .uncheck_unused = false, .mark_root = false, .expand_used = true};
    Mark_Tree(t, keys, index, Flags({3, 93}), older);
    // Slot 8 names "as3" here and reads flag 3; slot 73 reads flag 93.
    EXPECT_EQ(t.checked, (std::set<std::string>{"ae9", "as3", "s3"}));
}
