// "POut.ini" and "orsensettei.ini": reading, the written form, short and missing files.
#include "editor/model/editor_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/cp932_file.h"

namespace {

using namespace editor;

std::string Nine_Commas() {
    return ",,,,,,,,,\r\n";
}

TEST(EditorSettings, WrittenFormOfPOut) {
    Output_Settings settings;
    settings.Opt_Cover_Type = 2;
    settings.Opt_Separate_Sheet = "N";
    settings.Opt_Print_Adjust = 1;
    settings.Opt_Print_Tax = 1;
    std::string expected = "0,0,0,,,,,,,\r\n0,,,,,,,,,\r\n2,\"N\",1,1,,,,,,\r\n0,,,,,,,,,\r\n";
    for (int n = 5; n <= 10; ++n) expected += Nine_Commas();
    EXPECT_EQ(POut_Text(settings), expected);
}

TEST(EditorSettings, POutReadsBackWhatWasWritten) {
    Output_Settings settings;
    settings.Opt_Blank_Line = 1;
    settings.Opt_Subtotal_Pos = 2;
    settings.Opt_File_Menu = 1;
    settings.Opt_Cover_Type = 4;
    settings.Opt_Separate_Sheet = "F";
    settings.Opt_Round_Mode = -1;
    Output_Settings back;
    back.Display_Name = "表示名";
    EXPECT_TRUE(POut_Text_Read(POut_Text(settings), back).ok);
    settings.Display_Name = "表示名";
    EXPECT_EQ(back, settings);
}

TEST(EditorSettings, POutEdgeCases) {
    struct Case {
        const char* what;
        std::string text;
        bool whole;
        std::int16_t round_mode;
        const char* separate;
        std::int16_t cover;
    };
    const std::string first_four = "1,0,0,9,9,9,9,9,9,9\r\n1,,,,,,,,,\r\n3,,1,0,,,,,,\r\n";
    const Case cases[] = {
        {"four lines are enough", first_four + "3,,,,,,,,,\r\n", true, 3, "", 3},
        {"empty round mode", first_four + ",,,,,,,,,\r\n", true, 0, "", 3},
        {"round mode as text", first_four + "\"5\",,,,,,,,,\r\n", true, 5, "", 3},
        {"missing file", "", false, 0, "", 0},
        {"short file", "1,0,0\r\n", false, 0, "", 0},
        {"a short line would take values from the next: none is taken",
         "1,0,0,,,,,,\r\n1,,,,,,,,,\r\n2,\"F\",,,,,,,,\r\n", false, 0, "", 7},
    };
    for (const Case& c : cases) {
        Output_Settings settings;
        settings.Opt_Cover_Type = 7;  // a missing value gives the default, not what was there
        Settings_Report report = POut_Text_Read(c.text, settings);
        EXPECT_EQ(report.ok, c.whole) << c.what;
        EXPECT_EQ(settings.Opt_Round_Mode, c.round_mode) << c.what;
        EXPECT_EQ(settings.Opt_Separate_Sheet, c.separate) << c.what;
        EXPECT_EQ(settings.Opt_Cover_Type, c.cover) << c.what;
    }
}

// A value that is not what its place holds is told with its line and keeps its default; a line inserted
// shifts the values after it, so none is taken and that is told.
TEST(EditorSettings, POutValuesThatDoNotFitAreTold) {
    const std::string lines[] = {"1,0,0,,,,,,,\r\n", "1,,,,,,,,,\r\n", "2,\"N\",1,1,,,,,,\r\n",
                                 "3,,,,,,,,,\r\n"};
    struct Case {
        const char* what;
        std::string text;
        const char* told;
        std::int16_t cover, round_mode;
    };
    const Case cases[] = {
        {"abc for the cover type", lines[0] + lines[1] + "abc,\"N\",1,1,,,,,,\r\n" + lines[3],
         "POut.ini の 3 行目：「abc」は数値ではありません。", 0, 3},
        {"40000 for the round mode", lines[0] + lines[1] + lines[2] + "40000,,,,,,,,,\r\n",
         "POut.ini の 4 行目：「40000」は整数（-32,768～32,767）の範囲を超えています。", 2, 0},
        {"one line inserted",
         [&] {
             std::string text = POut_Text(Output_Settings{});
             return text.insert(text.find('\n') + 1, lines[0]);
         }(),
         "POut.ini の 11 行目：余分な行があります（「,,,,,,,,,」）。", 7, 9},
        {"one value more", "1,0,0,,,,,,,,\r\n" + lines[1] + lines[2] + lines[3],
         "POut.ini の 1 行目：値が 10 個より多くあります。", 7, 9},
        {"one value missing", "1,0,0,,,,,,\r\n" + lines[1] + lines[2] + lines[3],
         "POut.ini の 1 行目：値が 10 個に足りません", 7, 9},
        {"a line after the ten", POut_Text(Output_Settings{}) + "0,,,,,,,,,\r\n",
         "POut.ini の 11 行目：余分な行があります（「0,,,,,,,,,」）。", 7, 9},
        // A file of its first four lines with one line inserted: the values after it are read one line off,
        // and the fourth line's come down to line 5, which is written empty.
        {"four lines, a copy of line 3 inserted", lines[0] + lines[1] + lines[2] + lines[2] + lines[3],
         "POut.ini の 5 行目：「3」は値を書かない行にあります（上に行が増えて、値がずれています）。", 7, 9},
        {"four lines, a line of empty values inserted",
         lines[0] + ",,,,,,,,,\r\n" + lines[1] + lines[2] + lines[3],
         "POut.ini の 5 行目：「3」は値を書かない行にあります（上に行が増えて、値がずれています）。", 7, 9},
        // A whole number given with a fraction is not rounded unseen; the other values stand in their places.
        {"2.5 for the round mode", lines[0] + lines[1] + lines[2] + "2.5,,,,,,,,,\r\n",
         "POut.ini の 4 行目：「2.5」は整数ではありません。", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Output_Settings settings;
        settings.Opt_Cover_Type = 7;
        settings.Opt_Round_Mode = 9;
        const Settings_Report report = POut_Text_Read(c.text, settings);
        EXPECT_FALSE(report.ok);
        EXPECT_NE(report.message.find(c.told), std::string::npos) << report.message;
        EXPECT_EQ(settings.Opt_Cover_Type, c.cover);
        EXPECT_EQ(settings.Opt_Round_Mode, c.round_mode);
    }
}

TEST(EditorSettings, FilesInTheProgramFolder) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "editor_settings_test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "data");
    Output_Settings settings;
    EXPECT_TRUE(POut_Read(folder, settings).ok);  // missing: defaults, nothing to tell
    EXPECT_EQ(settings.Opt_Cover_Type, 0);
    settings.Opt_Cover_Type = 1;
    settings.Opt_Separate_Sheet = "N";
    ASSERT_TRUE(POut_Write(folder, settings).ok);
    Output_Settings back;
    EXPECT_TRUE(POut_Read(folder, back).ok);
    EXPECT_EQ(back.Opt_Cover_Type, 1);
    EXPECT_EQ(back.Opt_Separate_Sheet, "N");

    ASSERT_TRUE(common::Write_Cp932_File(folder / "data" / "orsensettei.ini", "1\r\nValkaro,2024\r\n").ok);
    EXPECT_TRUE(Settei_Read(folder, back).ok);
    EXPECT_EQ(back.Settei_Value, 1);
    EXPECT_EQ(back.Display_Name, "Valkaro");  // unquoted text ends at the comma

    // A short or unreadable "POut.ini" is named in the message, with the reason in Japanese.
    ASSERT_TRUE(common::Write_Cp932_File(folder / "POut.ini", "1,2\r\n").ok);
    Settings_Report short_file = POut_Read(folder, back);
    EXPECT_FALSE(short_file.ok);
    EXPECT_NE(short_file.message.find("POut.ini: 値が足りません"), std::string::npos) << short_file.message;
    std::filesystem::remove(folder / "POut.ini");
    std::filesystem::create_directory(folder / "POut.ini");
    short_file = POut_Read(folder, back);
    EXPECT_NE(short_file.message.find("POut.ini はファイルではなくフォルダです"), std::string::npos)
        << short_file.message;
    std::filesystem::remove(folder / "POut.ini");
    ASSERT_TRUE(POut_Write(folder, settings).ok);

    EXPECT_TRUE(File_Exists((folder / "POut.ini").string()));
    EXPECT_TRUE(File_Exists((folder / "pout.INI").string()));
    EXPECT_TRUE(File_Exists((folder / "*.ini").string()));
    EXPECT_TRUE(File_Exists((folder / "P?ut.ini").string()));
    EXPECT_FALSE(File_Exists((folder / "*.xls").string()));
    EXPECT_FALSE(File_Exists((folder / "data").string()));  // a folder is no file
    EXPECT_FALSE(File_Exists((folder / "missing" / "x.ini").string()));
    EXPECT_FALSE(File_Exists(""));
    std::filesystem::remove_all(folder);
}

}  // namespace
