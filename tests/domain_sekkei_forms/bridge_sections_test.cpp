// A job entered through the eleven bridge and facility forms and saved: their seventeen sections and the
// four wider sections that share their storage, against a reviewed golden file.
#include <QLineEdit>
#include <string>

#include "estimator/project/project_file.h"
#include "sekkei_test_support.h"
#include "support/golden.h"

using namespace valkaro;
using sekkei_test::Enter;
using sekkei_test::New_Project;
using sekkei_test::Section;

// Drives all eleven forms over one shared job, so whatever an earlier form stores is still in
// place when a later one loads and stores. The saved text is then compared as a whole, which also
// shows a form that overwrites an element belonging to another.
TEST(BridgeSections, FixtureJobEqualsTheGoldenFile) {
    auto g = New_Project();
    // Set before the first form opens, so every form loads under the same edition. Another edition
    // could show other controls and change what is stored.
    g->Initial_Settings.Edition_Setting() = 3;
    // Put straight into storage before any form opens, so the saved job shows whether loading and
    // storing the forms leaves such an element alone.
    g->SEKI_KYAKU.D1[33] = 7;    // no control owns it
    Enter(*g, "DAta_sekkei_kyodai",
          {{"Check4(0)", "1"}, {"Text3(0)", "2"}, {"Check7(0)", "1"}, {"Text4(0)", "1"}, {"Check1(1)", "1"},
           {"Text1(1)", "2"}, {"Check5(5)", "1"}, {"Check2(2)", "1"}, {"Text2(2)", "4"}, {"Check6(2)", "1"}});
    Enter(*g, "Data_sekkei_kjyoubu",
          {{"Check1(0)", "1"}, {"Combo2(0)", "1"}, {"Combo1(0)", "17"}, {"Text2(0)", "3"}, {"Check6(0)", "1"},
           {"Check9(0)", "1"}, {"Text4(0)", "12"}, {"Check1(1)", "1"}});
    Enter(*g, "Data_sekkei_kyaku",
          {{"Check1(3)", "1"}, {"Text1(3)", "2"}, {"Check5(3)", "1"}, {"Check3(5)", "1"}, {"Text2(5)", "1.5"},
           {"Check4(5)", "1"}});
    Enter(*g, "Data_sekkei_kase_hasi", {{"Check1(2)", "1"}, {"Check2(2)", "1"}, {"Check3(2)", "1"}});
    Enter(*g, "Data_sekkei_ouhasi",
          {{"Check1(0)", "1"}, {"Check3(0)", "1"}, {"Check5(0)", "1"}, {"Text2(0)", "80"}, {"Option2(0)", "1"},
           {"Option7(0)", "1"}, {"Option5(0)", "1"}, {"Text3(0)", "6"}, {"Check1(4)", "1"}});
    Enter(*g, "Data_sekkei_tika",
          {{"Check1(2)", "1"}, {"Check1(11)", "1"}, {"Text1(0)", "2"}, {"Check5(3)", "1"}, {"Option2", "1"},
           {"Text1(2)", "6"}, {"Check6", "1"}});
    Enter(*g, "Data_sekkei_kyodo",
          {{"Check7(4)", "1"}, {"Text5(4)", "2"}, {"Combo2", "1"}, {"Check8", "1"}, {"Text7", "1"},
           {"Check1", "1"}, {"Text1(0)", "0.8"}, {"Check2(1)", "1"}, {"Combo1(2)", "1"}, {"Text2(1)", "3"},
           {"Check6(1)", "1"}, {"Text4(1)", "4"}});
    Enter(*g, "Data_sekkei_denkyo",
          {{"Check1(0)", "1"}, {"Text1(0)", "2"}, {"Text1(1)", "350"}, {"Check2(1)", "1"}, {"Text3(3)", "3"},
           {"Check2(7)", "1"}, {"Text3(8)", "1"}});
    Enter(*g, "Data_sekkei_kasetu",
          {{"Check1(1)", "1"}, {"Text1(1)", "2"}, {"Check6(0)", "1"}, {"Check3(3)", "1"}, {"Text2(3)", "1"},
           {"Check5(3)", "1"}, {"Check4(2)", "1"}});
    Enter(*g, "Data_sekkei_kasen",
          {{"Check1(0)", "1"}, {"Text1(0)", "120"}, {"Option1(0)", "1"}, {"Option2(1)", "1"}, {"Combo1(0)", "1"},
           {"Check2(1)", "1"},
           {"Combo2", "2"}, {"Text2(1)", "5"}, {"Check3(2)", "1"}, {"Check6(0)", "1"}, {"Text3(5)", "3"}});
    Enter(*g, "Data_sekkei_sabou",
          {{"Check1(0)", "1"}, {"Text1(0)", "2"}, {"Check2(0)", "1"}, {"Check3(4)", "1"}, {"Text2(4)", "1"},
           {"Check5(0)", "1"}, {"Text3(0)", "350"}, {"Check6(1)", "1"}, {"Check5(5)", "1"}, {"Text3(4)", "4"}});
    // Taken after the last form, because the sections share storage and a later form may still
    // change what an earlier one wrote.
    const std::string text = Project_Text(*g);
    // Sections are joined in the order of the tag list, not in the order of the project text.
    // Moving a tag therefore changes the result even when every stored value is the same, and the
    // golden file has to follow.
    std::string sections;
    for (const char* tag :
         {"$SEKI_KYODAI1", "$SEKI_YOBIKYODAI1", "$SEKI_KJYOUBU", "$SEKI_KYAKU", "$SEKI_KASEKOU", "$SEKI_HOKYOU",
          "$SEKI_TIKA", "$SEKI_KYODO", "$SEKI_TONNERU", "$SEKI_DENKYO", "$SEKI_KASETU", "$SEKI_KASEN",
          "$SEKI_HIMON", "$SEKI_HAISUI", "$SEKI_SABOU", "$SEKI_RYUBOKU", "$SEKI_RYURO",
          // The wider sections written from the same storage.
          "$SEKI_ZOUSEI", "$SEKI_HOJYOU", "$SEKI_YOUSUIKEI", "$SEKI_KAISUIRO"})
        sections += Section(text, tag);
    // One comparison covers all twenty-one sections, so a stray element in any of them fails the
    // test.
    test_support::Expect_Golden(sections, std::filesystem::path(VALKARO_FIXTURES_DIR) /
                                              "domain_sekkei_forms/bridge_sections.txt");
}
