// The agricultural surveying forms in the main window: reached by the menu, stepped through along the
// form sequence, their tree paths marked while open and their work items checked in the tree once they
// hold data; the charts and help pictures they show, one instance each.
#include <unistd.h>

#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <filesystem>

#include "common/paths.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/orsen_main.h"
#include "estimator/app/orsen_treeview.h"
#include "estimator/domains/soku/forms/help_soku.h"
#include "estimator/domains/soku/forms/henka_chart.h"
#include "norin_soku_test_support.h"
#include "support/font_cache_leaks.h"
#include "support/form_protocol.h"

using namespace valkaro;
using namespace valkaro::app;

namespace {

// Members are destroyed in reverse order, so the window goes before the global block it was built
// on, and the program folder goes last.
struct Main_Window {
    test_support::Fixture_Program_Folder folder;
    Global_Block g;
    std::unique_ptr<orsen_main> w;
    // The window is made in the body, not in an initializer, because Qt allows no widget before
    // the application object that The_App provides.
    Main_Window() {
        norin_test::The_App();
        w = test_support::Shown_Main_Window(g, 1400, 800);
    }
    // Reads the colour code from column 0 of the node's item; a role that holds no number reads as
    // 0.
    std::uint64_t Colour(const char* key) const {
        return w->Tree()->Node(key)->data(0, Qt::UserRole + 7).toULongLong();
    }
    // processEvents can leave deferred deletions pending, so they are sent explicitly. Without
    // this a closed form could still be found by Loaded_Form.
    void Settle() const {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace

TEST(NorinInMainWindow, MenuThenStepsAlongTheSequenceMarkingTheTree) {
    Main_Window m;
    m.g.Project_State = 2;
    // The menu item and the form it opens are spelled differently: "so_jyoken" here, "sokU_jyoken"
    // with a capital U below.
    m.w->Run_Menu_Item("Data_norin_so_jyoken");
    m.Settle();
    ASSERT_TRUE(m.w->Loaded_Form("Data_norin_sokU_jyoken"));
    struct Step {
        const char* form;
        const char* key;
        const char* group;  // the group node of its path, or empty
    };
    // The rows stand in the order Form_Next must follow, so moving a row changes what is expected.
    // Pages of one group share its node, as the three rosen forms share ns5.
    const Step steps[] = {
        {"Data_norin_sokU_jyoken", "as1n", ""},     {"Data_norin_soku_kijyun", "as2n", ""},
        {"Data_norin_soku_suijyun", "as3n", "ns3"}, {"Data_norin_soku_suijyun1", "as31n", "ns3"},
        {"Data_norin_soku_heiban", "as4n", ""},     {"Data_norin_soku_rosen", "as51n", "ns5"},
        {"Data_norin_soku_rosen1", "as52n", "ns5"}, {"Data_norin_soku_rosen2", "as53n", "ns5"},
        {"Data_norin_soku_youchi", "as6n", ""}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.form);
        auto* form = m.w->Loaded_Form(s.form);
        ASSERT_TRUE(form);
        EXPECT_EQ(m.g.Current_Form_Code, s.key);
        for (const char* k : {"norin", "nsoku", s.key}) EXPECT_EQ(m.Colour(k), Tree_Marked_Colour_Code) << k;
        if (*s.group) {
            EXPECT_EQ(m.Colour(s.group), Tree_Marked_Colour_Code);
        }
        // Check1(4) on this form ends up in NSOKU_ROSEN1.I1[5], read back after the loop; the same
        // box on suijyun1 ends up in NSOKU_SUIJYUN.I2[1].
        if (std::string(s.form) == "Data_norin_soku_rosen1")
            form->findChild<QCheckBox*>("Check1(4)")->setChecked(true);
        if (std::string(s.form) == "Data_norin_soku_suijyun1")
            form->findChild<QCheckBox*>("Check1(4)")->setChecked(true);
        // The last form stays open here, which leaves it for the Form_Close after the loop.
        if (std::string(s.form) == "Data_norin_soku_youchi") break;
        m.w->Nav().Form_Next();
        m.Settle();
        EXPECT_FALSE(m.w->Loaded_Form(s.form));
        // Only the form's own node is tested for losing its mark, since the next form may lie
        // under the same group, as as52n follows as51n.
        EXPECT_EQ(m.Colour(s.key), Tree_Unmarked_Colour_Code);
    }
    m.w->Nav().Form_Close();
    m.Settle();
    EXPECT_EQ(m.g.NSOKU_ROSEN1.I1[5], 1);
    EXPECT_EQ(m.g.NSOKU_SUIJYUN.I2[1], 1);
    // Opening and closing heiban with nothing entered must leave as4n unchecked below.
    m.w->Show_Form("Data_norin_soku_heiban");
    m.Settle();
    m.w->Nav().Form_Close();
    m.Settle();
    for (const char* key : {"as52n", "as31n", "as1n"}) EXPECT_TRUE(m.w->Tree()->Is_Checked(key)) << key;
    // as51n shares group ns5 with the checked as52n, so this also shows that work items are
    // checked singly, not by group.
    for (const char* key : {"as51n", "as4n", "as6n"}) EXPECT_FALSE(m.w->Tree()->Is_Checked(key)) << key;
}

TEST(NorinInMainWindow, ChartsAndHelpPicturesOneEachAndModeless) {
    Main_Window m;
    m.w->Show_Form("Data_norin_soku_suijyun");
    auto* form = m.w->Loaded_Form("Data_norin_soku_suijyun");
    ASSERT_TRUE(form);
    // The second round clicks the form's buttons while the first windows are open. It must neither
    // block nor add a second copy.
    for (int twice = 0; twice < 2; ++twice) {
        form->findChild<QPushButton*>("Command2")->click();
        form->findChild<QPushButton*>("Command6(0)")->click();
    }
    // Counts subwindows by the object name of their widget; a name that is not open reads as 0.
    std::map<QString, int> open;
    for (QMdiSubWindow* s : m.w->Mdi()->subWindowList())
        if (s->widget()) ++open[s->widget()->objectName()];
    // The sample settings name general edition 17: the newer chart.
    EXPECT_EQ(open["Henka_suijyun_2"] + open["Henka_suijyun_1"], 1);
    EXPECT_EQ(open["Help_soku_keijyou"], 1);
    EXPECT_TRUE(m.w->Loaded_Form("Data_norin_soku_suijyun"));
}

TEST(NorinWindows, LevellingChangeTableAndShapePicture) {
    norin_test::The_App();
    soku::Henka_Chart chart("Henka_suijyun_1");
    EXPECT_EQ(chart.windowTitle(), "水準測量変化表");
    // A pixmap that failed to load has width 0, so the minimum width shows that a picture is
    // really there.
    EXPECT_GT(chart.Picture1()->pixmap().width(), 300);
    EXPECT_EQ(chart.Command1()->text(), "Ｏ　Ｋ");
    soku::Help_soku shape("Help_soku_keijyou");
    EXPECT_EQ(shape.windowTitle(), "形状による変化率");
    EXPECT_EQ(shape.Command1()->text(), "Ｏ　Ｋ");
    auto* picture = shape.findChild<QLabel*>("Picture1");
    ASSERT_TRUE(picture);
    EXPECT_GT(picture->pixmap().width(), 150);
    // The names given to the constructors above must also be registered as factory keys.
    EXPECT_TRUE(Window_Factories().count("Henka_suijyun_1"));
    EXPECT_TRUE(Window_Factories().count("Help_soku_keijyou"));
}
