#include "editor/model/estimate_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
using editor::Short_Text;

// Texts on both sides of the 15 bytes kept inside: each keeps its bytes and its NUL through copies, moves
// and assignments, also from itself.
TEST(Short_Text, KeepsEveryTextWholeInsideAndOnTheHeap) {
    const std::string texts[] = {"",
                                 "a",
                                 "式",
                                 "12345678901234",
                                 "123456789012345",
                                 "1234567890123456",
                                 "測量作業計画",  // 18 bytes
                                 "成果等の整理",
                                 std::string("a\0b", 3),
                                 std::string(300, 'x')};
    for (const std::string& text : texts) {
        const Short_Text made(text);
        EXPECT_EQ(made.View(), text);
        EXPECT_EQ(made.size(), text.size());
        EXPECT_EQ(made.empty(), text.empty());
        EXPECT_EQ(made.c_str()[text.size()], '\0');
        Short_Text copy = made;
        EXPECT_EQ(copy, made);
        Short_Text moved = std::move(copy);
        EXPECT_EQ(moved, text);
        EXPECT_TRUE(copy.empty());  // NOLINT: a moved-from text is empty
        Short_Text assigned = "old text that is long enough for the heap";
        assigned = made;
        EXPECT_EQ(assigned, text);
        assigned = assigned.View();  // from a view of itself
        EXPECT_EQ(assigned, text);
        const Short_Text& same = assigned;
        assigned = same;
        EXPECT_EQ(assigned.Str(), text);
        assigned.clear();
        EXPECT_TRUE(assigned.empty());
        EXPECT_STREQ(assigned.c_str(), "");
    }
    EXPECT_NE(Short_Text("123456789012345"), Short_Text("1234567890123456"));
    EXPECT_EQ(Short_Text("式"), std::string("式"));
}

// A breakdown item's head names and values keep their places, and trailing empty places are not stored.
TEST(Item_Heads, PlacesReadBackAndTrailingEmptiesAreDropped) {
    editor::Item_Heads heads, empty;
    heads.Set_Name(3, "製図工");
    heads.Set_Value(3, 30000);
    EXPECT_EQ(heads.Names(3), "製図工");
    EXPECT_EQ(heads.Values(3), 30000);
    EXPECT_TRUE(heads.Names(1).empty());
    EXPECT_EQ(heads.Values(11), 0);
    heads.Set_Name(3, "");
    heads.Set_Value(3, 0);
    EXPECT_EQ(heads, empty);
}

}  // namespace

namespace {

// The sparse item list: places in use walk in index order whatever order they were added in; an element
// keeps its address while places around it are added and dropped (the row editor holds an item while it
// looks up its neighbour); a copy owns its own elements; unused places read as empty elements.
TEST(Index_List, PlacesWalkInOrderAndElementsStayPut) {
    editor::Index_List<std::string> list;
    list.Reset(100);
    list[40] = "forty";
    std::string& held = list[40];
    for (int n : {7, 90, 41, 1, 39, 100, 0, 55}) list[n] = "n" + std::to_string(n);
    list.Erase(41);
    list.Erase(8);  // never used: nothing happens
    EXPECT_EQ(&held, &list[40]);
    EXPECT_EQ(held, "forty");
    std::vector<int> order;
    for (const auto& [n, text] : list) {
        order.push_back(n);
        if (n != 40) {
            EXPECT_EQ(text, "n" + std::to_string(n));
        }
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 7, 39, 40, 55, 90, 100}));
    EXPECT_EQ(list.Used_Count(), 8u);

    const editor::Index_List<std::string> copy = list;
    list[40] = "changed";
    EXPECT_EQ(std::as_const(copy)[40], "forty");
    EXPECT_FALSE(copy == list);
    list[40] = "forty";
    EXPECT_TRUE(copy == list);
    EXPECT_EQ(std::as_const(copy)[41], "");
    EXPECT_EQ(copy.Find(41), nullptr);

    list.Resize(50);
    order.clear();
    for (const auto& [n, text] : list) order.push_back(n);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 7, 39, 40}));
    EXPECT_EQ(&held, list.Find(40));
    // An unused place equals an empty element; the bounds must match.
    editor::Index_List<std::string> other = list;
    other[45] = "";
    EXPECT_TRUE(other == list);
    other.Resize(49);
    EXPECT_FALSE(other == list);
}

// An element made apart from the list takes its place only where the place is free and in range; one that
// does not stays with its maker and the list is unchanged.
TEST(Index_List, ElementsMadeApartTakeFreePlacesOnly) {
    using List = editor::Index_List<std::string>;
    List list;
    list.Reset(10);
    list[4] = "four";
    const struct {
        std::int32_t index;
        bool taken;
    } cases[] = {{7, true}, {2, true}, {4, false}, {11, false}, {-1, false}, {10, true}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        auto entry = std::make_unique<List::value_type>(c.index, "made " + std::to_string(c.index));
        const List::value_type* made = entry.get();
        EXPECT_EQ(list.Adopt(entry), c.taken);
        EXPECT_EQ(entry == nullptr, c.taken);
        if (c.taken) {
            EXPECT_EQ(list.Find(c.index), &made->second);
        }
    }
    EXPECT_EQ(std::as_const(list)[4], "four");
    std::vector<int> order;
    for (const auto& [n, text] : list) order.push_back(n);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 4, 7, 10}));
}

}  // namespace
