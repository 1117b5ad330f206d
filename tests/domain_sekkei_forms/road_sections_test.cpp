// A job entered through the five road-design forms and saved: its sections of the project file against a
// reviewed golden file; older sections opened in the forms and saved under the current tags.
#include <memory>
#include <string>

#include "estimator/project/project_clear.h"
#include "estimator/project/project_file.h"
#include "sekkei_test_support.h"
#include "support/golden.h"

using namespace valkaro;
using sekkei_test::Enter;
using sekkei_test::New_Project;
using sekkei_test::Opened;
using sekkei_test::Section;

namespace {

const std::filesystem::path Golden = std::filesystem::path(VALKARO_FIXTURES_DIR) / "domain_sekkei_forms";


}  // namespace

// Enters one job through the five forms on a single block, so a form that disturbed an earlier
// one's elements would change the golden text.
TEST(RoadSections, FixtureJobEqualsTheGoldenFile) {
    auto g = New_Project();
    Enter(*g, "Data_sekkei_jyoken",
          {{"Text1(0)", "県道改良設計"},
           {"Combo2", "1"},
           {"Combo1", "0"},
           {"Text1(7)", "30"},
           {"Check1(0)", "1"},
           {"Check1(3)", "1"},
           {"Text1(8)", "4"},
           {"Check1(2)", "1"},
           {"Text1(2)", "85000"},
           {"Text1(3)", "資料整理"},
           {"Text1(4)", "1,000"},
           {"Check4", "1"}});
    Enter(*g, "Data_sekkei_douro",
          {{"Check1(2)", "1"},
           {"Combo1(2)", "3"},
           {"Combo1(3)", "1"},
           {"Text1(2)", "2.5"},
           {"Combo2(2)", "0"},
           {"Combo2(3)", "2"},
           {"Text2(2)", "0.8"},
           {"Check1(6)", "1"},
           {"Combo1(10)", "2"},
           {"Combo1(11)", "4"},
           {"Text1(6)", "1.2"}});
    // A correction of item 3's first row, as its dialog stores it.
    g->SEKI_DOU_1.D1[12] = 1;
    // Item 3's first row has its lists and length in D1[9] to D1[11], and the corrections follow
    // them. They are put into the record directly because no correction dialog is opened here.
    g->SEKI_DOU_1.D1[16] = 1;
    Enter(*g, "Data_sekkei_kosa",
          {{"Check1(0)", "1"}, {"Text1(0)", "2"}, {"Check3(0)", "1"}, {"Check2", "1"}});
    Enter(*g, "Data_sekkei_hodou",
          {{"Check1(0)", "1"},
           {"Text1(0)", "0.6"},
           {"Check2(3)", "1"},
           {"Combo1(3)", "2"},
           {"Text2(3)", "1.5"}});
    Enter(*g, "Data_sekkei_sonota", {{"Check1(2)", "1"}, {"Text1(2)", "1.25"}});

    const std::string text = Project_Text(*g);
    std::string sections;
    // The sections are joined in this order, so the golden file has to keep the same one.
    // $SEKI_DOU and $SEKI_DOU-1 are two sections, and both are wanted.
    for (const char* tag : {"$SEKI_JYOKEN-1", "$SEKI_DOU", "$SEKI_DOU-1", "$SEKI_KOSA-1", "$SEKI_HODO",
                            "$SEKI_SONO", "$SEKI_KYUKEI"})
        sections += Section(text, tag);
    test_support::Expect_Golden(sections, Golden / "road_sections.txt");

    // Read back and shown again: the extra-item amount is one field, the values after it in place.
    auto again = New_Project();
    // An assertion, not an expectation: after a failed read the values below would mean nothing.
    ASSERT_TRUE(Project_Read_Text(*again, text, [](Global_Block&) {}).ok());
    EXPECT_EQ(again->SEKI_JYOKEN_1.D2[2], 30);
    // This is the field after the amount "1,000". If the comma split the amount in two, the field
    // would hold "000" and the values behind it would move along.
    EXPECT_EQ(again->SEKI_JYOKEN_1.S1[3], "");
    Opened o(*again, "Data_sekkei_jyoken");
    EXPECT_EQ(o.Shown("Text1(3)"), "資料整理");
    // Checks only the two ends, which leaves open the character that stands between 1 and 000
    // after the file has been read.
    EXPECT_TRUE(o.Shown("Text1(4)").startsWith("1")) << o.Shown("Text1(4)").toStdString();
    EXPECT_TRUE(o.Shown("Text1(4)").endsWith("000"));
    EXPECT_EQ(o.Shown("Text1(5)"), "");
    EXPECT_EQ(o.Shown("Text1(7)"), "30");
    Opened d(*again, "Data_sekkei_douro");
    EXPECT_EQ(d.Shown("Combo2(3)"), "2");
    EXPECT_EQ(d.Shown("Text2(2)"), "0.8");
}

TEST(RoadSections, OlderSectionsOpenInTheirForms) {
    // "$SEKI_KOSA": 7 Integers and 12 Doubles, no no-planning flags.
    std::string kosa = "$SEKI_KOSA\r\n 1 \r\n 0 \r\n 0 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n";
    // Counted from 1, the values are 3 for item 1, 2 for item 4, and a 1 in element 8, the one
    // Check2 shows.
    const char* kosa_doubles[] = {" 3 ", " 0 ", " 0 ", " 2 ", " 0 ", " 0 ",
                                  " 0 ", " 1 ", " 0 ", " 0 ", " 0 ", " 0 "};
    for (const char* v : kosa_doubles) kosa += std::string(v) + "\r\n";
    // "$SEKI_DOU" alone: item flags and the first rows.
    std::string dou = "$SEKI_DOU\r\n 0 \r\n 0 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n";
    // Writes 77 values, of which three are not zero: item 3's terrain 1 in element 9, its lanes 2
    // in element 10 and its length 3.5 in element 11.
    for (int k = 1; k <= 77; ++k)
        dou += k == 9 ? " 1 \r\n" : k == 11 ? " 3.5 \r\n" : k == 10 ? " 2 \r\n" : " 0 \r\n";
    auto g = New_Project();
    ASSERT_TRUE(Project_Read_Text(*g, "$HEAD\r\n 7 \r\n 2 \r\n" + kosa + dou, [](Global_Block&) {}).ok());
    g->Project_State = 2;
    {
        Opened o(*g, "Data_sekkei_kosa");
        EXPECT_EQ(o.Shown("Check1(0)"), "1");
        EXPECT_EQ(o.Shown("Text1(0)"), "3");
        EXPECT_EQ(o.Shown("Check1(3)"), "1");
        EXPECT_EQ(o.Shown("Text1(3)"), "2");
        EXPECT_EQ(o.Shown("Check2"), "1");
        // The old section carries no such flags, so the five boxes must open clear and not with
        // leftover values.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(o.Shown(("Check3(" + std::to_string(i) + ")").c_str()), "0");
        o.Close();
    }
    {
        Opened o(*g, "Data_sekkei_douro");
        EXPECT_EQ(o.Shown("Check1(2)"), "1");
        EXPECT_EQ(o.Shown("Combo1(2)"), "1");
        EXPECT_EQ(o.Shown("Combo1(3)"), "2");
        EXPECT_EQ(o.Shown("Text1(2)"), "3.5");
        // The second row, read as 0: the first entries and an empty length.
        EXPECT_EQ(o.Shown("Combo2(2)"), "0");
        EXPECT_EQ(o.Shown("Combo2(3)"), "0");
        EXPECT_EQ(o.Shown("Text2(2)"), "");
        o.Close();
    }
    // Saved only after both forms have closed, so the text contains what they stored and not just
    // what was read.
    const std::string text = Project_Text(*g);
    // The line ends on both sides make the match cover the whole tag. Otherwise a search for
    // $SEKI_KOSA would also find $SEKI_KOSA-1, and the next check could never pass.
    EXPECT_NE(text.find("\r\n$SEKI_KOSA-1\r\n"), std::string::npos);
    EXPECT_EQ(text.find("\r\n$SEKI_KOSA\r\n"), std::string::npos);
    // The old tag is not ruled out here as it is for $SEKI_KOSA, because $SEKI_DOU is still
    // written beside $SEKI_DOU-1.
    EXPECT_NE(text.find("\r\n$SEKI_DOU-1\r\n"), std::string::npos);
    auto again = New_Project();
    ASSERT_TRUE(Project_Read_Text(*again, text, [](Global_Block&) {}).ok());
    EXPECT_EQ(again->SEKI_KOSA_1.D1[1], 3);
    EXPECT_EQ(again->SEKI_DOU_1.D1[11], 3.5);
    // The second row was missing in the old file, was shown as the first entry, and is saved as
    // position 0, not as −1.
    EXPECT_EQ(again->SEKI_DOU_1.D2[9], 0);
}
