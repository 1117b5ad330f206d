#include "common/code_page.h"

#include <gtest/gtest.h>

namespace {
using namespace common;

TEST(CodePage, RoundTripOfTheCharactersStrictShiftJisLoses) {
    struct Case {
        const char* utf8;
        std::string cp932;
    };
    const Case cases[] = {
        {"①", "\x87\x40"}, {"Ⅰ", "\x87\x54"}, {"㍑", "\x87\x67"}, {"㎡", "\x87\x75"},
        {"～", "\x81\x60"}, {"－", "\x81\x7c"}, {"ｱｲｳ", "\xb1\xb2\xb3"}, {"\\", "\x5c"},
        {"測量", "\x91\xaa\x97\xca"}, {"", ""},
    };
    for (const Case& c : cases) {
        Convert_Result to = Utf8_To_Cp932(c.utf8);
        ASSERT_TRUE(to.ok) << c.utf8;
        EXPECT_EQ(to.text, c.cp932) << c.utf8;
        Convert_Result back = Cp932_To_Utf8(to.text);
        ASSERT_TRUE(back.ok);
        EXPECT_EQ(back.text, c.utf8);
    }
}

TEST(CodePage, BadBytesAreReportedNotDropped) {
    Convert_Result cut = Cp932_To_Utf8("ab\x91");  // lead byte without its trail
    EXPECT_FALSE(cut.ok);
    EXPECT_EQ(cut.error_offset, 2u);
    EXPECT_EQ(cut.text, "ab");
    Convert_Result bad = Cp932_To_Utf8("x\xa0y");
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.error_offset, 1u);

    Convert_Result strict = Utf8_To_Cp932("a😀b");
    EXPECT_FALSE(strict.ok);
    EXPECT_EQ(strict.error_offset, 1u);
    Convert_Result lossy = Utf8_To_Cp932_Lossy("a😀b\xff");
    EXPECT_FALSE(lossy.ok);
    EXPECT_EQ(lossy.text, "a?b?");
}

TEST(CodePage, CharacterCountsAndSlices) {
    EXPECT_EQ(Char_Count("ab測量"), 4u);
    EXPECT_EQ(Left_Chars("測量業務", 2), "測量");
    EXPECT_EQ(Mid_Chars("測量業務", 2, 2), "量業");
    EXPECT_EQ(Mid_Chars("測量", 5), "");
    EXPECT_EQ(Right_Chars("測量業務", 1), "務");
    EXPECT_EQ(Right_Chars("ab", 5), "ab");
    EXPECT_EQ(Cp932_Length("aｱ測"), 4u);
}

}  // namespace
