// "syoki.ini" and "gaiyou.ini": defaults on a first start, the edition repair, the rounding factor, each
// option's place in the file, partial and damaged files.
#include "estimator/project/syoki.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "test_support.h"

namespace valkaro {
namespace {

using test_support::Read_Bytes;
using Temp_Dir = test_support::Temp_Folder;
using test_support::Write_Bytes;

// The 93 lines of a settings file: placeholders empty, line 7 (the edition) 17, every other value 0.
std::vector<std::string> Settings_Lines() {
    // The blanks around the 0 are part of the written form: the same " 0 " is expected from a
    // first start, so tests can compare whole files byte for byte.
    std::vector<std::string> lines(94, " 0 ");  // index = line number; index 0 unused
    for (int placeholder : {1, 5, 15, 35, 68}) lines[placeholder] = "";
    lines[7] = " 17 ";
    return lines;
}

// Builds the file from index 1 on, skipping the unused element. A smaller `last` gives a file that
// ends early but whose last line is still closed by CR LF; it may not exceed the highest index in
// `lines`.
std::string Join(const std::vector<std::string>& lines, int last = 93) {
    std::string text;
    for (int i = 1; i <= last; ++i) text += lines[i] + "\r\n";
    return text;
}

// The reverse of Join: one empty element goes in first, so that an index is again a line number
// and a 93-line file gives 94 elements. The text must end with CR LF, because each next start is
// reckoned from the line end found.
std::vector<std::string> Split_Lines(const std::string& text) {
    std::vector<std::string> lines(1);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// A file that is not there counts as not read whole, yet it is the case in which writing is right:
// the defaults go to the block and to disk in one call, and `result.write` carries the outcome of
// that write.
TEST(SyokiRead, MissingFileGivesTheDefaultsAndWritesThe93Lines) {
    Temp_Dir dir;
    auto g = std::make_unique<Global_Block>();
    const Syoki_Read_Result result = Syoki_Read(*g, dir.Path());
    EXPECT_FALSE(result.read_whole);
    EXPECT_TRUE(result.rewritten);
    EXPECT_TRUE(result.write.ok) << result.write.message;
    EXPECT_EQ(g->Round_Digits_Setting, 100);

    const auto lines = Split_Lines(Read_Bytes(dir / "syoki.ini"));
    // Has to stop the test on failure, since the loop below indexes up to 93 without a check.
    ASSERT_EQ(lines.size(), 94u);
    for (int i = 1; i <= 93; ++i) {
        SCOPED_TRACE(i);
        if (i == 1 || i == 5 || i == 15 || i == 35 || i == 68)
            EXPECT_EQ(lines[i], "");
        else if (i == 7 || i == 9 || i == 10 || i == 11)
            EXPECT_EQ(lines[i], " 17 ");
        else
            EXPECT_EQ(lines[i], " 0 ");
    }
}

TEST(SyokiRead, EditionBelowTenIsRaisedWithThePriceYears) {
    Temp_Dir dir;
    auto lines = Settings_Lines();
    lines[7] = " 9 ";
    // The years are above both the old edition 9 and the new 17, so this shows that the repair
    // sets them to 17 outright; taking the larger value would leave 20.
    lines[9] = lines[10] = lines[11] = " 20 ";
    Write_Bytes(dir / "syoki.ini", Join(lines));
    auto g = std::make_unique<Global_Block>();
    const auto result = Syoki_Read(*g, dir.Path());
    EXPECT_TRUE(result.read_whole);
    EXPECT_TRUE(result.rewritten);
    Initial_Settings_Record& s = g->Initial_Settings;
    EXPECT_EQ(s.Edition_Setting(), 17);
    EXPECT_EQ(s.Labour_Year_Setting(), 17);
    EXPECT_EQ(s.Material_Year_Setting(), 17);
    EXPECT_EQ(s.Agri_Edition_Setting(), 17);
    // The expected file differs from the one put there in these four lines alone: the repair must
    // write back every other line as it was read.
    lines[7] = lines[9] = lines[10] = lines[11] = " 17 ";
    EXPECT_EQ(Read_Bytes(dir / "syoki.ini"), Join(lines));
}

TEST(SyokiRead, OnlyTheEditionIsTested) {
    Temp_Dir dir;
    auto lines = Settings_Lines();
    lines[7] = " 12 ";
    lines[9] = " 5 ";
    lines[14] = " 1 ";
    const std::string bytes = Join(lines);
    Write_Bytes(dir / "syoki.ini", bytes);
    auto g = std::make_unique<Global_Block>();
    const auto result = Syoki_Read(*g, dir.Path());
    EXPECT_FALSE(result.rewritten);
    EXPECT_EQ(g->Initial_Settings.Edition_Setting(), 12);
    EXPECT_EQ(g->Initial_Settings.Labour_Year_Setting(), 5);
    EXPECT_EQ(g->Round_Digits_Setting, 1000);
    EXPECT_EQ(Read_Bytes(dir / "syoki.ini"), bytes);
}

TEST(SyokiRead, RoundingFactorFromTheDecimalsSetting) {
    struct Case {
        const char* line_14;
        std::int16_t factor;
    };
    // 0 two decimals, 1 three; any other value counts as two decimals.
    for (const Case c : {Case{" 0 ", 100}, Case{" 1 ", 1000}, Case{" 2 ", 100}, Case{"-1 ", 100}}) {
        SCOPED_TRACE(c.line_14);
        Temp_Dir dir;
        auto lines = Settings_Lines();
        lines[14] = c.line_14;
        Write_Bytes(dir / "syoki.ini", Join(lines));
        auto g = std::make_unique<Global_Block>();
        // 555 is none of the expected factors, so a read that left the factor untouched would fail
        // in every case, also where the result is the usual 100.
        g->Round_Digits_Setting = 555;
        Syoki_Read(*g, dir.Path());
        EXPECT_EQ(g->Round_Digits_Setting, c.factor);
    }
}

TEST(SyokiRead, EveryOptionReadsIntoItsMember) {
    struct Case {
        int option;
        int line;
        // The member is handed out by reference, and each lambda below states that return type.
        // Left to deduction it would return a copy, and the function object would refer to a value
        // already gone.
        std::function<std::int16_t&(Initial_Settings_Record&)> member;
    };
    using S = Initial_Settings_Record;
    const Case cases[] = {
        {1, 6, [](S& s) -> std::int16_t& { return s.Output_Type_Setting(); }},
        {2, 7, [](S& s) -> std::int16_t& { return s.Edition_Setting(); }},
        {6, 8, [](S& s) -> std::int16_t& { return s.Std_Remark_Setting(); }},
        {4, 9, [](S& s) -> std::int16_t& { return s.Labour_Year_Setting(); }},
        {5, 10, [](S& s) -> std::int16_t& { return s.Material_Year_Setting(); }},
        {3, 11, [](S& s) -> std::int16_t& { return s.Agri_Edition_Setting(); }},
        {7, 14, [](S& s) -> std::int16_t& { return s.Decimals_Setting(); }},
        {8, 16, [](S& s) -> std::int16_t& { return s.Labour_Column_Setting(); }},
        {10, 17, [](S& s) -> std::int16_t& { return s.Breakdown_Type_Setting(); }},
        {9, 18, [](S& s) -> std::int16_t& { return s.Material_Column_Setting(); }},
        {11, 19, [](S& s) -> std::int16_t& { return s.Paper_Setting(); }},
        {12, 20, [](S& s) -> std::int16_t& { return s.Exclude_Computer_Cost_Setting(); }},
        {13, 21, [](S& s) -> std::int16_t& { return s.Std_Qty_Setting(); }},
        {14, 37, [](S& s) -> std::int16_t& { return s.Labour_Subtotal_Setting(); }},
        {15, 38, [](S& s) -> std::int16_t& { return s.Ref_Remark_Setting(); }},
        {16, 39, [](S& s) -> std::int16_t& { return s.Condition_Text_Setting(); }},
        {17, 40, [](S& s) -> std::int16_t& { return s.Correction_Formula_Setting(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("option " + std::to_string(c.option));
        Temp_Dir dir;
        auto lines = Settings_Lines();
        // Each option gets a value of its own, 107 for option 7 say, so a value that lands in a
        // wrong member is noticed. The edition's 44 is above the repair limit and stays as
        // written.
        const std::int16_t value = static_cast<std::int16_t>(c.option == 2 ? 44 : 100 + c.option);
        lines[c.line] = " " + std::to_string(value) + " ";
        Write_Bytes(dir / "syoki.ini", Join(lines));
        auto g = std::make_unique<Global_Block>();
        Syoki_Read(*g, dir.Path());
        EXPECT_EQ(c.member(g->Initial_Settings), value);
        EXPECT_EQ(g->Initial_Settings.Option(c.option), value);
        // No other option took it.
        for (int other = 1; other <= 17; ++other) {
            // Option 2 is passed over because the settings lines give the edition 17, not 0, in
            // every case but its own.
            if (other == c.option || other == 2) continue;
            EXPECT_EQ(g->Initial_Settings.Option(other), 0) << other;
        }
    }
    Initial_Settings_Record s;
    // 17 is the highest option number; one past it must throw rather than reach into another
    // member.
    EXPECT_THROW(s.Option(18), std::out_of_range);
}

TEST(SyokiRead, OwnCompanyCodeAndSettingsValues) {
    Temp_Dir dir;
    auto lines = Settings_Lines();
    // A number may come without a digit before its point: " .5 " reads as 0.5.
    lines[2] = " .5 ";
    lines[3] = " 1.5 ";
    lines[4] = " 2.5 ";
    lines[36] = " 321 ";
    Write_Bytes(dir / "syoki.ini", Join(lines));
    auto g = std::make_unique<Global_Block>();
    Syoki_Read(*g, dir.Path());
    EXPECT_EQ(g->Initial_Settings.Settings_Value_1, 0.5);
    EXPECT_EQ(g->Initial_Settings.Settings_Value_2, 2.5);  // line 4 is the one kept
    EXPECT_EQ(g->Initial_Settings.Company_Code_Setting(), 321);
    ASSERT_TRUE(Syoki_Write(*g, dir.Path()).ok);
    const auto written = Split_Lines(Read_Bytes(dir / "syoki.ini"));
    EXPECT_EQ(written[3], " 2.5 ");
    EXPECT_EQ(written[4], " 2.5 ");
}

TEST(SyokiRead, PlaceholdersWithTextAndReservedElementsRoundTrip) {
    Temp_Dir dir;
    auto lines = Settings_Lines();
    lines[1] = "[初期設定]";
    lines[35] = "group 3";
    for (int i = 22; i <= 34; ++i) lines[i] = " " + std::to_string(i) + " ";  // second group 7-19
    for (int i = 41; i <= 67; ++i) lines[i] = "-" + std::to_string(i) + " ";  // third group 6-32
    for (int i = 69; i <= 93; ++i) lines[i] = " " + std::to_string(i) + " ";  // fourth group
    Write_Bytes(dir / "syoki.ini", Join(lines));
    auto g = std::make_unique<Global_Block>();
    EXPECT_TRUE(Syoki_Read(*g, dir.Path()).read_whole);
    EXPECT_EQ(g->Initial_Settings.Group_3[6], -41);
    ASSERT_TRUE(Syoki_Write(*g, dir.Path()).ok);
    lines[1] = lines[35] = "";  // written files have them empty
    EXPECT_EQ(Read_Bytes(dir / "syoki.ini"), Join(lines));
}

// A value that is not what its line holds keeps what its member held and is named with its own line; the
// values after it are read in their places. A line too many shifts every value after it: none is taken. A
// file that ends early keeps the rest. Such a file is never written over without the estimator's word.
TEST(SyokiRead, AValueThatDoesNotFitIsNamedWithItsLineAndKeepsItsMember) {
    const std::string nines(1000000, '9');
    struct Case {
        const char* what;
        // The function may change the lines it is given before joining them; they are made afresh
        // for each case, so nothing carries over.
        std::function<std::string(std::vector<std::string>&)> file;
        const char* message;
        int group_3_3;   // line 38 afterwards
        int group_4_25;  // line 93 afterwards
    };
    const Case cases[] = {
        {"the file ends after line 34", [](auto& l) { return Join(l, 34); },
         "syoki.ini は 34 行目で終わっていて、35 行目からの設定が足りません。", 7, 7},
        {"a text where a number is due",
         [](auto& l) {
             l[38] = "abc";
             return Join(l);
         },
         "syoki.ini の 38 行目：「abc」は数値ではありません。", 7, 0},
        {"an Integer out of range",
         [](auto& l) {
             l[48] = " 40000 ";
             return Join(l);
         },
         "syoki.ini の 48 行目：「40000」は整数（-32,768～32,767）の範囲を超えています。", 0, 0},
        {"a number beyond every double",
         [](auto& l) {
             l[3] = "1e400";
             return Join(l);
         },
         "syoki.ini の 3 行目：「1e400」は数値として大きすぎます。", 0, 0},
        {"a line of a million nines",
         [&](auto& l) {
             l[38] = nines;
             return Join(l);
         },
         "syoki.ini の 38 行目：「999999999999999999999999…」は数値として大きすぎます。", 7, 0},
        {"one line more at the top", [](auto& l) { return "extra\r\n" + Join(l); },
         "syoki.ini の 94 "
         "行目：余分な行があります（「0」）。\n行がずれているため、このファイルの設定は使いません。",
         7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Temp_Dir dir;
        auto lines = Settings_Lines();
        lines[37] = " 1 ";  // option 14
        Write_Bytes(dir / "syoki.ini", c.file(lines));
        // Taken before the read, as the proof below that the file was left untouched.
        const std::string bytes = Read_Bytes(dir / "syoki.ini");
        auto g = std::make_unique<Global_Block>();
        // The seeds differ from the 0 in the file; otherwise a kept value and a read one would
        // look alike.
        g->Initial_Settings.Group_3[3] = 7;   // line 38
        g->Initial_Settings.Group_4[25] = 7;  // line 93
        const auto result = Syoki_Read(*g, dir.Path());
        EXPECT_FALSE(result.read_whole);
        EXPECT_FALSE(result.rewritten);
        // The block itself remembers that the file had values that were not taken, so this
        // outlasts the result of the read.
        EXPECT_TRUE(g->Syoki_Unread_Values);
        EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
        EXPECT_EQ(g->Initial_Settings.Group_3[3], c.group_3_3);
        EXPECT_EQ(g->Initial_Settings.Group_4[25], c.group_4_25);
        EXPECT_EQ(Read_Bytes(dir / "syoki.ini"), bytes);
    }
}

// A settings file that is there but cannot be read whole is named and left as it is, never overwritten
// with defaults; a byte-order mark in front is skipped and the file reads whole.
TEST(SyokiRead, AnUnreadableFileIsReportedAndKept) {
    struct Case {
        const char* what;
        std::function<std::string(std::vector<std::string>&)> file;
        const char* message;  // empty: the file reads whole
    };
    const Case cases[] = {
        {"junk before line 7",
         [](auto& l) {
             l[3] = "junk";
             return Join(l);
         },
         "3 行目：「junk」は数値ではありません"},
        {"a byte that is not CP932", [](auto& l) { return Join(l, 20) + "\x82\r\n"; }, "Shift-JIS"},
        {"cut after line 5", [](auto& l) { return Join(l, 5); }, "5 行目で終わっていて"},
        {"a UTF-8 byte-order mark in front", [](auto& l) { return "\xEF\xBB\xBF" + Join(l); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Temp_Dir dir;
        auto lines = Settings_Lines();
        // 18 and not the default 17, so that the case with the byte-order mark shows the edition
        // came from the file.
        lines[7] = " 18 ";
        for (int i = 16; i <= 34; ++i) lines[i] = " 1 ";
        Write_Bytes(dir / "syoki.ini", c.file(lines));
        const std::string bytes = Read_Bytes(dir / "syoki.ini");
        auto g = std::make_unique<Global_Block>();
        const auto result = Syoki_Read(*g, dir.Path());
        if (*c.message) {
            EXPECT_FALSE(result.read_whole);
            EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
            EXPECT_NE(result.message.find("syoki.ini"), std::string::npos) << result.message;
        } else {
            EXPECT_TRUE(result.read_whole) << result.message;
            EXPECT_TRUE(result.message.empty());
            EXPECT_EQ(g->Initial_Settings.Edition_Setting(), 18);
        }
        // Holds for the readable case too: its edition needs no repair, so the file keeps its
        // byte-order mark.
        EXPECT_FALSE(result.rewritten);
        EXPECT_EQ(Read_Bytes(dir / "syoki.ini"), bytes);
    }
    // A folder where the file should be: named, and nothing is written over it.
    Temp_Dir dir;
    std::filesystem::create_directory(dir / "syoki.ini");
    auto g = std::make_unique<Global_Block>();
    const auto result = Syoki_Read(*g, dir.Path());
    EXPECT_NE(result.message.find("フォルダ"), std::string::npos) << result.message;
    EXPECT_FALSE(result.rewritten);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "syoki.ini"));
    // The block still has a usable edition after the failed read, although nothing was written to
    // disk.
    EXPECT_EQ(g->Initial_Settings.Edition_Setting(), 17);
}

TEST(SyokiWrite, FailureIsReported) {
    Temp_Dir dir;
    auto g = std::make_unique<Global_Block>();
    // The write does not create a missing folder; it fails and names the file it could not write.
    const auto result = Syoki_Write(*g, dir / "no-such-folder");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("syoki.ini"), std::string::npos);
}

TEST(GaiyouRead, OutlineValuesAndTexts) {
    Temp_Dir dir;
    // The reader is given a folder and looks for the file in it, so the fixture is copied under
    // the name it expects.
    std::filesystem::copy_file(test::Fixture("gaiyou.ini"), dir / "gaiyou.ini");
    auto g = std::make_unique<Global_Block>();
    EXPECT_EQ(Gaiyou_Read(*g, dir.Path()), "");
    // The values run 11, 22 up to 110, all different, so a read that is off by one line fails.
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(g->Outline_Settings.Values[i], i * 11) << i;
    EXPECT_EQ(g->Outline_Settings.Texts[1], "①概要Ⅰ");
    // These characters depend on the exact code page: ㍑, like ① and Ⅰ above, is in CP932 but not
    // in plain Shift-JIS, and ～ and － map to other code points there.
    EXPECT_EQ(g->Outline_Settings.Texts[2], "㍑～－ｱｲｳ");
    EXPECT_EQ(g->Outline_Settings.Texts[15], "終");
}

// What gaiyou.ini could not give is told, naming the file and the line; the values keep theirs.
TEST(GaiyouRead, MissingShortOrDamagedFileKeepsWhatIsNotReadAndSaysSo) {
    Temp_Dir dir;
    auto g = std::make_unique<Global_Block>();
    g->Outline_Settings.Values[1] = 5;
    EXPECT_EQ(Gaiyou_Read(*g, dir.Path()), "");  // missing: nothing to tell
    EXPECT_EQ(g->Outline_Settings.Values[1], 5);

    // One heading line comes first, so value i is on line i + 1. This file stops after value 2,
    // and value 3 must keep its 5.
    Write_Bytes(dir / "GAIYOU.INI", "head\r\n 1 \r\n 2 \r\n");  // found whatever its letter case
    g->Outline_Settings.Values[3] = 5;
    EXPECT_NE(Gaiyou_Read(*g, dir.Path()).find("途中で終わっていて"), std::string::npos);
    EXPECT_EQ(g->Outline_Settings.Values[1], 1);
    EXPECT_EQ(g->Outline_Settings.Values[2], 2);
    EXPECT_EQ(g->Outline_Settings.Values[3], 5);

    std::string text = "head\r\n";
    for (int i = 1; i <= 10; ++i) text += i == 4 ? "abc\r\n" : " 9 \r\n";
    // All 15 texts are there, so the file is complete and the bad number is its only trouble.
    for (int i = 1; i <= 15; ++i) text += "t\r\n";
    Write_Bytes(dir / "GAIYOU.INI", text);
    g->Outline_Settings.Values[4] = 5;
    const std::string told = Gaiyou_Read(*g, dir.Path());
    EXPECT_NE(told.find("GAIYOU.INI の 5 行目：「abc」は数値ではありません。"), std::string::npos) << told;
    EXPECT_EQ(g->Outline_Settings.Values[4], 5);
    EXPECT_EQ(g->Outline_Settings.Values[5], 9);

    // An empty file and a lead byte without its second byte: both must be told by the name the
    // file has on disk, here in capitals.
    for (const char* bytes : {"", "\x82\r\n"}) {
        Write_Bytes(dir / "GAIYOU.INI", bytes);
        EXPECT_NE(Gaiyou_Read(*g, dir.Path()).find("GAIYOU.INI"), std::string::npos) << bytes;
    }
    // The file has to go first: where letter case does not count, the folder could not be created
    // beside it, and elsewhere the file might be found in the folder's place.
    std::filesystem::remove(dir / "GAIYOU.INI");
    std::filesystem::create_directory(dir / "gaiyou.ini");
    EXPECT_NE(Gaiyou_Read(*g, dir.Path()).find("フォルダ"), std::string::npos);
}

}  // namespace
}  // namespace valkaro

namespace valkaro {
namespace {

// The settings the programs ship with are what a first start would write: nothing to repair, written back
// byte for byte.
TEST(ShippedData, SettingsFilesReadWholeAndWriteBackUnchanged) {
    const std::filesystem::path shipped = std::filesystem::path(VALKARO_SOURCE_DIR) / "data" / "data";
    auto g = std::make_unique<Global_Block>();
    // This reads the source tree itself, and a repair would write into it; `rewritten` being false
    // therefore also tells that the shipped file was left alone.
    Syoki_Read_Result r = Syoki_Read(*g, shipped);
    EXPECT_TRUE(r.read_whole);
    EXPECT_FALSE(r.rewritten);
    EXPECT_EQ(g->Initial_Settings.Edition_Setting(), 17);
    EXPECT_EQ(g->Initial_Settings.Labour_Year_Setting(), 17);
    EXPECT_EQ(g->Initial_Settings.Material_Year_Setting(), 17);
    EXPECT_EQ(g->Initial_Settings.Agri_Edition_Setting(), 17);
    EXPECT_EQ(g->Round_Digits_Setting, 100);
    EXPECT_EQ(Gaiyou_Read(*g, shipped), "");

    Temp_Dir dir;
    // Written to a temporary folder, so the comparison below has two separate files and the
    // shipped one is not replaced.
    ASSERT_TRUE(Syoki_Write(*g, dir.Path()).ok);
    EXPECT_EQ(Read_Bytes(dir / "syoki.ini"), Read_Bytes(shipped / "syoki.ini"));
}

}  // namespace
}  // namespace valkaro
