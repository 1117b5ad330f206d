// The tree window's heights from the main window's size, and the values the project-properties and database
// settings forms compute: codes, amounts, look-ups, the recipient line, "Drive.ini", full-width text.
#include <gtest/gtest.h>

#include "estimator/app/core/db_settings.h"
#include "estimator/app/core/startup_files.h"
#include "estimator/app/core/tree_layout.h"
#include "support/temp_folder.h"

using namespace valkaro::app;

TEST(TreeLayout, LoadAndResizeHeights) {
    struct Case {
        Tree_Layout_Input in;
        double load, resize, main_step;
    };
    const Case cases[] = {
        // 2.4 toolbar heights and the button come off the main window's height.
        {{15360, 11520, 450, 255}, 11520 - 1080 - 255, 11520 - 1080 - 255, 11520 - 450 - 690},
        // Exactly 15000 wide is not narrow.
        {{15000, 9000, 300, 165}, 9000 - 720 - 165, 9000 - 720 - 165, 9000 - 300 - 690},
        // Narrower than 15000: the load gives 11100, the resize still follows the window.
        {{14999, 9000, 300, 165}, 11100, 9000 - 720 - 165, 9000 - 300 - 690},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Tree_Load_Height(c.in), c.load) << c.in.main_width;
        EXPECT_DOUBLE_EQ(Tree_Resize_Height(c.in), c.resize) << c.in.main_width;
        EXPECT_DOUBLE_EQ(Main_Resize_Tree_Height(c.in), c.main_step) << c.in.main_width;
    }
    EXPECT_DOUBLE_EQ(Tree_Control_Height(7800), 7700);
    EXPECT_DOUBLE_EQ(Tree_Button_Width(2370), 2360);
    // A main window too small for the tree keeps the button and a strip of the tree.
    EXPECT_DOUBLE_EQ(Usable_Tree_Height(-300, 165), 365);
    EXPECT_DOUBLE_EQ(Usable_Tree_Height(5000, 165), 5000);
}

TEST(DbSettings, CodesAndAmounts) {
    struct Case {
        const char* text;
        std::optional<std::int16_t> code;
    };
    const Case codes[] = {
        {"0012  国土交通省", 12},
        {"12 3abc", 123},
        {" 7  x", 7},
        {"abcd", 0},
        {"", 0},
        {"0000", 0},
        {"1E9", std::nullopt},  // an exponent form beyond a 16-bit Integer: the caller keeps its code
        {"2.5x", 2},            // halves to even
        {"3.5x", 4},
    };
    for (const Case& c : codes) EXPECT_EQ(Entry_Code(c.text), c.code) << c.text;
    EXPECT_EQ(Amount_Of("2.5"), 2);
    EXPECT_EQ(Amount_Of("3.5"), 4);
    EXPECT_EQ(Amount_Of("1,500"), 1500);
    EXPECT_EQ(Amount_Of("12345678901"), std::nullopt);
    EXPECT_EQ(Amount_Of(""), 0);
    for (const char* text : {"円", "1,2", "12円", "abc"}) EXPECT_EQ(Amount_Of(text), std::nullopt) << text;
}

TEST(DbSettings, LookUpsAndTheRecipientLine) {
    const std::vector<std::string> entries = {"0001   山田建設", "0002   川田測量", "0001   山田設計"};
    EXPECT_EQ(Entries_Containing(entries, "山田"), (std::vector<std::string>{entries[0], entries[2]}));
    EXPECT_TRUE(Entries_Containing(entries, "").empty());
    EXPECT_TRUE(Entries_Containing({}, "山田").empty());
    EXPECT_EQ(Last_Entry_With_Code(entries, 1), entries[2]);  // the last match stays
    EXPECT_EQ(Last_Entry_With_Code(entries, 3), std::nullopt);
    // The client name from the 8th character, the department from the 7th: characters, not bytes.
    EXPECT_EQ(Client_Name_Of("0012 : 関東地方整備局"), "関東地方整備局");
    EXPECT_EQ(Section_Name_Of("0003  道路部"), "道路部");
    EXPECT_EQ(Recipient_Line("0012 : 関東地方整備局", "0003  道路部"), "関東地方整備局  道路部");
    EXPECT_EQ(Recipient_Line("", ""), "  ");
}

TEST(DbSettings, DriveFileAndBrowseResult) {
    test_support::Temp_Folder t;
    ASSERT_TRUE(Write_Drive_Settings(t.Path(), {"/db/nyusatu.mdb", "/data/Valkaro.mdb", "/backup/"}).ok);
    EXPECT_EQ(t.Read("Drive.ini"), "/db/nyusatu.mdb\r\n/data/Valkaro.mdb\r\n/backup/\r\n\r\n\r\n\r\n\r\n");
    EXPECT_EQ(Read_Drive_Paths(t.Path()).paths,
              (std::array<std::string, 3>{"/db/nyusatu.mdb", "/data/Valkaro.mdb", "/backup/"}));
    // A comma would end the value on reading; the value is written inside double quotes, so it comes back
    // whole.
    ASSERT_TRUE(Write_Drive_Settings(t.Path(), {"/a,b/", "", ""}).ok);
    EXPECT_EQ(Read_Drive_Paths(t.Path()).paths[0], "/a,b/");
    EXPECT_EQ(Browse_Path_Text("/srv/db", 0), "/srv/db/nyusatu.mdb");
    EXPECT_EQ(Browse_Path_Text("/", 1), "/Valkaro.mdb");  // a root already ends in the separator
    EXPECT_EQ(Browse_Path_Text("/backup", 2), "/backup/");
}

TEST(DbSettings, FullWidth) {
    const std::pair<const char*, const char*> cases[] = {
        {"0123", "０１２３"},  {"AB c", "ＡＢ\u3000ｃ"},
        {"ｶﾞｯｺｳ", "ガッコウ"}, {"ﾊﾟﾋﾟﾌﾟ", "パピプ"},
        {"ﾄﾞﾂﾞｳﾞ", "ドヅヴ"},  {"ｱﾞ", "ア゛"},  // a mark after a kana without a voiced form stands alone
        {"建設", "建設"},      {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Full_Width(in), out) << in;
}
