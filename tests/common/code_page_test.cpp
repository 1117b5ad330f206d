#include "common/code_page.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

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

// UTF-8 of one code point of the Basic Multilingual Plane.
std::string Utf8_Of(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// Every character of the plane converts as iconv converts it on its own, alone, inside a text and again
// once it has been met; one that CP932 cannot hold is reported where it stands.
TEST(CodePage, EveryCharacterConvertsAsIconvConvertsIt) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string all_utf8, all_cp932, run_utf8, run_cp932, first_unconvertible;
    int unconvertible = 0;
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::string utf8 = Utf8_Of(c);
        char bytes[8];
        char* in = const_cast<char*>(utf8.data());
        std::size_t in_left = utf8.size();
        char* out = bytes;
        std::size_t out_left = sizeof bytes;
        const bool converts = iconv(cd, &in, &in_left, &out, &out_left) != static_cast<std::size_t>(-1);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const std::string expected(bytes, static_cast<std::size_t>(out - bytes));
        for (int pass = 0; pass < 2; ++pass) {
            const Convert_Result alone = Utf8_To_Cp932("a" + utf8 + "b");
            ASSERT_EQ(alone.ok, converts) << std::hex << static_cast<unsigned>(c);
            if (converts) {
                ASSERT_EQ(alone.text, "a" + expected + "b") << std::hex << static_cast<unsigned>(c);
            } else {
                EXPECT_EQ(alone.error_offset, 1u);
                EXPECT_EQ(alone.text, "a");
                EXPECT_EQ(Utf8_To_Cp932_Lossy("a" + utf8 + "b").text, "a?b");
            }
        }
        if (converts) {
            all_utf8 += utf8 + "x";
            all_cp932 += expected + "x";
            run_utf8 += utf8;
            run_cp932 += expected;
        } else {
            if (unconvertible == 0) first_unconvertible = utf8;
            ++unconvertible;
        }
    }
    iconv_close(cd);
    EXPECT_GT(unconvertible, 0);
    const Convert_Result all = Utf8_To_Cp932(all_utf8);
    ASSERT_TRUE(all.ok);
    EXPECT_EQ(all.text, all_cp932);
    // The same characters back to back, every one of them met before: runs of them go on without a break.
    const Convert_Result run = Utf8_To_Cp932(run_utf8);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.text, run_cp932);
    // Inside such a run a character CP932 cannot hold, or one cut short, stops the run where it stands.
    const std::string before = "設計業務", after = "委託料";
    const std::string before_cp932 = Utf8_To_Cp932(before).text, after_cp932 = Utf8_To_Cp932(after).text;
    const Convert_Result stopped = Utf8_To_Cp932(before + first_unconvertible + after);
    EXPECT_FALSE(stopped.ok);
    EXPECT_EQ(stopped.error_offset, before.size());
    EXPECT_EQ(Utf8_To_Cp932_Lossy(before + first_unconvertible + after).text, before_cp932 + "?" + after_cp932);
    const Convert_Result cut = Utf8_To_Cp932(before + after.substr(0, after.size() - 1));
    EXPECT_FALSE(cut.ok);
    EXPECT_EQ(cut.error_offset, before.size() + after.size() - 3);
    EXPECT_EQ(Cp932_To_Utf8(all.text).ok, true);
    // Broken and overlong sequences are never taken as characters.
    const std::string broken_texts[] = {std::string("a\xC0\x80") + "b", std::string("a\xE0\x80\x80") + "b",
                                        std::string("a\xED\xA0\x80") + "b", "a\xE3\x81",
                                        std::string("a\x80") + "b"};
    for (const std::string& broken : broken_texts) {
        const Convert_Result r = Utf8_To_Cp932(broken);
        EXPECT_FALSE(r.ok) << broken;
        EXPECT_EQ(r.error_offset, 1u) << broken;
    }
}

// Converted where it stands, a text gives the bytes of the copying conversion, also when characters CP932
// cannot hold or broken sequences stand anywhere in it.
TEST(CodePage, ConversionInPlaceGivesTheSameBytes) {
    const std::string texts[] = {"",
                                 "abc",
                                 "測量,①～－ｱ\\x",
                                 std::string(1000, 'a') + "設計" + std::string(9, 'b'),
                                 "前😀中😀後",
                                 std::string("a\xff") + "b測\xe3\x81",
                                 "測量業務😀" + std::string(20, 'z') + "\xC0\x80終"};
    for (const std::string& text : texts) {
        const Convert_Result copied = Utf8_To_Cp932_Lossy(text);
        std::string in_place = text;
        EXPECT_EQ(Utf8_To_Cp932_Lossy_In_Place(in_place), copied.ok) << text;
        EXPECT_EQ(in_place, copied.text) << text;
    }
}

// Texts of ASCII runs of every length between characters that shrink by a byte ("測"), keep their length
// ("α", two bytes) or shrink by two ("ｱ"), so that the converted text trails the text still to be read by
// every distance, converted where they stand and into a copy, give exactly the bytes each piece gives.
TEST(CodePage, MixedRunsConvertToTheBytesOfTheirPiecesAtEveryDistance) {
    struct Piece {
        std::string utf8, cp932;
    };
    const Piece pieces[] = {
        {"測", "\x91\xaa"}, {"ｱ", "\xb1"}, {"α", "\x83\xbf"}, {"x", "x"}, {"12345678", "12345678"},
    };
    std::uint64_t seed = 20261213;
    for (int round = 0; round < 400; ++round) {
        std::string text, expected;
        for (int n = 0; n < 40; ++n) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            const Piece& p = pieces[(seed >> 33) % std::size(pieces)];
            const int times = 1 + static_cast<int>((seed >> 45) % 9);
            for (int t = 0; t < times; ++t) {
                text += p.utf8;
                expected += p.cp932;
            }
        }
        std::string in_place = text;
        ASSERT_TRUE(Utf8_To_Cp932_Lossy_In_Place(in_place));
        ASSERT_EQ(in_place, expected) << text;
        ASSERT_EQ(Utf8_To_Cp932(text).text, expected) << text;
    }
}

// Decoding a piece at a time: each piece's text goes after what is there, and a piece stops before a lead
// byte that ends it (its character goes on in the next piece) and before a bad sequence.
TEST(CodePage, PiecesAppendAndStopBeforeACharacterTheyCut) {
    struct Case {
        std::string piece;
        std::size_t taken;
        const char* appended;
    };
    const Case cases[] = {
        {"ab\x91\xaa", 4, "ab測"},  // whole
        {"ab\x91", 2, "ab"},        // a lead byte ends the piece
        {"\x91", 0, ""},            // only a lead byte
        {"\xb1x\xa0y", 2, "ｱx"},    // a bad byte
        {"x\x81\x20", 1, "x"},      // a lead byte before a byte that cannot follow it
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        std::string out = "前";
        EXPECT_EQ(Cp932_To_Utf8_Append(c.piece, out), c.taken) << c.piece;
        EXPECT_EQ(out, std::string("前") + c.appended) << c.piece;
    }
    // Pieces of a long text cut at every place give the text decoded whole.
    std::string whole;
    for (int k = 0; k < 300; ++k) whole += (k % 3 == 0) ? "\x91\xaa" : (k % 3 == 1 ? "\xb1" : "z");
    const std::string expected = Cp932_To_Utf8(whole).text;
    for (std::size_t cut = 1; cut < 40; ++cut) {
        std::string out, carried;
        for (std::size_t at = 0; at < whole.size(); at += cut) {
            const std::string piece = carried + whole.substr(at, cut);
            const std::size_t taken = Cp932_To_Utf8_Append(piece, out);
            carried = piece.substr(taken);
            ASSERT_LE(carried.size(), 1u) << cut;
        }
        EXPECT_TRUE(carried.empty()) << cut;
        EXPECT_EQ(out, expected) << cut;
    }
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
