// A job entered through the general-structure forms and their dialogs and saved: its sections of the project
// file against a reviewed golden file; each older portal-frame and retaining-wall layout opened in its form
// and saved under the current tag.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <string>

#include "common/cp932_file.h"
#include "common/regular_file.h"
#include "estimator/domains/sekkei/forms/data_sekkei_mon1_hosei.h"
#include "estimator/domains/sekkei/forms/data_sekkei_pan_mon.h"
#include "estimator/domains/sekkei/forms/data_sekkei_pan_you_hosei.h"
#include "estimator/project/project_clear.h"
#include "estimator/project/project_file.h"
#include "sekkei_test_support.h"
#include "support/dialog_answers.h"
#include "support/golden.h"

using namespace valkaro;
using sekkei_test::Enter;
using sekkei_test::New_Project;
using sekkei_test::Opened;
using sekkei_test::Section;

namespace {

// Fills one project block through forms and correction dialogs, as an estimator would, and
// compares the sections it saves with a golden file. The forms and dialogs share nothing but that
// block, so each one works on what the earlier ones stored. The second test goes the other way: it
// reads a file in an older layout, opens and closes the matching form, and checks the display, the
// stored record and the tag in the saved text.
const std::filesystem::path Fixtures = std::filesystem::path(VALKARO_FIXTURES_DIR);


}  // namespace

TEST(StructureSections, FixtureJobEqualsTheGoldenFile) {
    auto g = New_Project();
    Enter(*g, "Data_sekkei_pan_mon",
          {{"Check1(1)", "1"},
           {"Text2(0)", "2.5"},
           {"Check1(2)", "1"},
           {"Text3(1)", "3"},
           {"Check1(0)", "1"},
           {"Text1(0)", "1"},
           {"Check2(1)", "1"},
           {"Text5(1)", "2"},
           {"Check4(3)", "1"}});
    {
        // The factory receives only the block, so the index has to stand there before the dialog
        // is built.
        g->Hako_Hosei_Index = 1;
        // Widgets need a running QApplication, and the design forms must be registered for the
        // lookup by name to find them.
        sekkei_test::The_App();
        // at() throws on an unregistered name, so a wrong key fails the test instead of giving a
        // null dialog.
        std::unique_ptr<QWidget> d(app::Window_Factories().at("Data_sekkei_mon1_hose1")(*g));
        // The cast is unchecked: it holds only while the factory of this key builds this very
        // class.
        auto* box = static_cast<sekkei::Data_sekkei_mon1_hosei*>(d.get());
        box->Combo1(0)->setCurrentIndex(2);
        box->Check1(1)->setChecked(true);
        box->Combo1(1)->setCurrentIndex(1);
        box->Combo1(2)->setCurrentIndex(0);
        box->Check1(4)->setChecked(true);
        // A refused dialog ends the test here, before its missing values could show up as a
        // puzzling golden difference.
        ASSERT_TRUE(box->Ok());
    }
    Enter(*g, "Data_sekkei_pan_you",
          {{"Check1(1)", "1"},
           {"Text2(0)", "2"},
           {"Check1(3)", "1"},
           {"Text4(1)", "1"},
           {"Check2(1)", "1"},
           {"Check1(8)", "1"},
           {"Text9(2)", "4"}});
    {
        // As with the dialog above, the index goes into the block first. The key ends in a number,
        // while the class it is cast to has none.
        g->Hosei_Index = 2;
        std::unique_ptr<QWidget> d(app::Window_Factories().at("Data_sekkei_pan_you_hosei6")(*g));
        auto* u = static_cast<sekkei::Data_sekkei_pan_you_hosei*>(d.get());
        u->Check2(0)->setChecked(true);
        u->Combo1()->setCurrentIndex(1);
        ASSERT_TRUE(u->Ok());
    }
    Enter(*g, "Data_sekkei_pan_nori",
          {{"Check1(1)", "1"}, {"Text1(1)", "2"}, {"Combo1(0)", "1"}, {"Text2(0)", "3"}, {"Check3(1)", "1"}});
    Enter(*g, "Data_sekkei_pan_kiso",
          {{"Check1(0)", "1"}, {"Text1(0)", "4"}, {"Check2(0)", "1"}, {"Text1(1)", "2"}});
    Enter(*g, "Data_sekkei_pan_raku",
          {{"Check3(2)", "1"}, {"Text2(4)", "2"}, {"Text2(5)", "350"}, {"Check4(8)", "1"}});
    // The retaining wall form loads once more: its work row is row 3) when the project is written.
    Enter(*g, "Data_sekkei_pan_you", {});
    const std::string text = Project_Text(*g);
    std::string sections;
    // The order of the tags is the order of the golden file. A tag absent from the text adds a
    // "(missing ...)" line, so a lost section shows in the comparison.
    for (const char* tag : {"$SEKI_MON_3", "$SEKI_YOU2", "$SEKI_NORI", "$SEKI_KISO", "$SEKI_RAKU1"})
        sections += Section(text, tag);
    test_support::Expect_Golden(sections, Fixtures / "domain_sekkei_forms/structure_sections.txt");
    EXPECT_EQ(g->SEKI_YOU2.D1, g->SEKI_YOU2.D4);
}

TEST(StructureSections, OlderLayoutsOpenInTheirFormsAndSaveUnderTheCurrentTag) {
    struct Case {
        // The older tag, which without its "$" is also the name of the fixture file.
        const char* tag;
        const char* form;
        const char* current;
    };
    const Case cases[] = {{"$SEKI_MON", "Data_sekkei_pan_mon", "$SEKI_MON_3"},
                          {"$SEKI_MON_1", "Data_sekkei_pan_mon", "$SEKI_MON_3"},
                          {"$SEKI_MON_2", "Data_sekkei_pan_mon", "$SEKI_MON_3"},
                          {"$SEKI_YOU", "Data_sekkei_pan_you", "$SEKI_YOU2"},
                          {"$SEKI_YOU1", "Data_sekkei_pan_you", "$SEKI_YOU2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // c.tag + 1 skips the "$": "$SEKI_MON_1" reads SEKI_MON_1.ork.
        const common::Read_Result file =
            common::Read_Cp932_File(Fixtures / "estimator_project/older" / (std::string(c.tag + 1) + ".ork"));
        ASSERT_TRUE(file.ok);
        auto g = New_Project();
        ASSERT_TRUE(Project_Read_Text(*g, file.text, [](Global_Block&) {}).ok());
        g->Project_State = 2;
        // A copy of the whole block as read, taken before the form opens. Expected values come
        // from it because loading and closing the form change the block itself.
        const auto read = *g;
        const bool mon = std::string(c.form) == "Data_sekkei_pan_mon";
        {
            Opened o(*g, c.form);
            // Every item of the older record is ticked (its switches are non-zero).
            for (int k = 0; k < (mon ? 5 : 7); ++k)
                EXPECT_EQ(o.Shown(("Check1(" + std::to_string(k) + ")").c_str()), "1") << k;
            if (mon) {
                const float count = read.SEKI_MON_3.F2[1];
                // A count of 0 is shown as an empty box, and the button below then keeps its plain
                // caption instead of one built from the row.
                EXPECT_EQ(o.Shown("Text2(0)"), count > 0 ? sekkei::Single_Text(count) : QString());
                EXPECT_EQ(o.Shown("Command1(0)"),
                          count > 0
                              ? sekkei::Mon_Row_Caption(
                                    sekkei::Mon_Row_Kind::Portal_Frame,
                                    sekkei::Mon_Row_Of(read, sekkei::Mon_Row_Kind::Portal_Frame, 1), false)
                              : QString("補正入力"));
            } else {
                // The older single row went into the work row only: no counts show, and the load leaves the
                // work row equal to row 3).
                EXPECT_NE(read.SEKI_YOU2.D1, Doubles<65>{});
                // The check above this one made sure the work row was read with something in it,
                // otherwise the equality with row 3) could hold merely because both were zero.
                EXPECT_EQ(o.Shown("Text1(0)"), "");
                EXPECT_EQ(o.Shown("Text2(0)"), "");
                // Taken from the live block, not from the copy: it is the load of the form that
                // brings the two rows together.
                EXPECT_EQ(g->SEKI_YOU2.D1, g->SEKI_YOU2.D4);
            }
            o.Close();
        }
        // The switches are stored as 1; run 2 of the portal frames passes through.
        for (int k = 1; k <= (mon ? 5 : 7); ++k)
            EXPECT_EQ(mon ? g->SEKI_MON_3.I1[static_cast<std::size_t>(k)]
                          : g->SEKI_YOU2.I1[static_cast<std::size_t>(k)],
                      1)
                << k;
        if (mon) {
            // The whole of F1 must equal the copy taken before the form opened, so neither load
            // nor store may touch it.
            EXPECT_EQ(g->SEKI_MON_3.F1, read.SEKI_MON_3.F1);
        }
        const std::string saved = Project_Text(*g);
        EXPECT_NE(saved.find("\r\n" + std::string(c.current) + "\r\n"), std::string::npos);
        // "$SEKI_MON" begins "$SEKI_MON_3" as well, so only the search with both line ends tells
        // the older tag from the current one.
        EXPECT_EQ(saved.find("\r\n" + std::string(c.tag) + "\r\n"), std::string::npos);
    }
}
