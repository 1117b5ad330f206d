#include "editor/model/estimate_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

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
