// The agricultural design forms in the main window: the menu opens the current forms with their tree paths
// marked and their in-use marks set once they hold data; an older form is closed by its own key when the
// estimator switches to another form or steps on.
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QTreeWidgetItem>
#include <filesystem>

#include "common/paths.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/orsen_main.h"
#include "estimator/app/orsen_treeview.h"
#include "norin_sekkei_test_support.h"
#include "support/form_protocol.h"

using namespace valkaro;
using namespace valkaro::app;

namespace {

// The members are destroyed in reverse order, so the window goes before the block it was opened
// on, and the program folder goes last. Keep that order when adding members.
struct Main_Window {
    test_support::Fixture_Program_Folder folder;
    Global_Block g;
    std::unique_ptr<orsen_main> w;
    Main_Window() {
        test_support::Forms_App<&norin_sekkei_test::Register>();
        w = test_support::Shown_Main_Window(g, 1400, 800);
        // The window is built on a fresh block. State 2 is what the shared Block helper also sets
        // to stand for an open project.
        g.Project_State = 2;
    }
    // Gives the colour code kept as item data on the node, for comparison with the marked and
    // unmarked codes. The node is used unchecked, so the key must exist in the tree.
    std::uint64_t Colour(const char* key) const {
        return w->Tree()->Node(key)->data(0, Qt::UserRole + 7).toULongLong();
    }
    // Processing events alone can leave objects passed to deleteLater alive, so their deletion is
    // forced here. Otherwise a form just closed could still be found loaded or counted as a
    // window.
    void Settle() const {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace

TEST(NorinSekkeiInMainWindow, MenuOpensTheCurrentFormsAndMarksTheirWorkItems) {
    Main_Window m;
    struct Entry {
        const char* item;
        const char* form;
        const char* key;
        const char* tick;  // a step box whose tick puts the work item in use
    };
    // The conditions form stands last so that it is the one still open when the loop ends. Its
    // tick is empty because it has no step box to set.
    const Entry entries[] = {
        {"Data_norin_se_douro", "Data_norin_sekkei_douro", "ae2n", "Check1(0)"},
        {"Data_norin_se_hojyou", "Data_norin_sekkei_hojyou", "ae12n1", "Check4(14)"},
        {"Data_norin_se_hojyou1", "Data_norin_sekkei_hojyou1", "ae12n2", "Check1(32)"},
        {"Data_norin_se_kangai", "Data_norin_sekkei_kangai", "ae11n1", "Check3(4)"},
        {"Data_norin_se_kangai1", "Data_norin_sekkei_kangai1", "ae11n2", "Check4(9)"},
        {"Data_norin_se_kangai3", "DAta_norin_sekkei_kangai2", "ae11n3", "Check1(24)"},
        {"Data_norin_se_jyoken", "Data_norin_sekkei_jyoken", "ae1n", ""},
    };
    // No form is closed here by hand: opening the next entry has to store the tick made in the one
    // before.
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.form);
        m.w->Run_Menu_Item(e.item);
        m.Settle();
        auto* form = m.w->Loaded_Form(e.form);
        ASSERT_TRUE(form);
        EXPECT_EQ(m.g.Current_Form_Code, e.key);
        EXPECT_EQ(m.Colour(e.key), Tree_Marked_Colour_Code);
        EXPECT_EQ(m.Colour("nseke"), Tree_Marked_Colour_Code);
        if (*e.tick) form->findChild<QCheckBox*>(e.tick)->setChecked(true);
    }
    m.w->Nav().Form_Close();
    m.Settle();
    // Control indexes start at 0 and elements at 1: the tick in Check1(24) lands in I1[25], as
    // Check1(0) does in I1[1].
    EXPECT_EQ(m.g.NSEKI_DOU.I1[1], 1);
    EXPECT_EQ(m.g.NSEKI_KANGAI21.I1[25], 1);
    // Closing takes away the path colour, while the in-use marks checked next outlast the forms.
    // The conditions item has one although nothing was ticked on it.
    EXPECT_EQ(m.Colour("ae1n"), Tree_Unmarked_Colour_Code);
    for (const char* key : {"ae2n", "ae12n1", "ae12n2", "ae11n1", "ae11n2", "ae11n3", "ae1n"})
        EXPECT_TRUE(m.w->Tree()->Is_Checked(key)) << key;
}

TEST(NorinSekkeiInMainWindow, OlderFormsCloseByTheirOwnKeys) {
    Main_Window m;
    const auto windows = m.w->Mdi()->subWindowList().size();  // the tree's
    const char* const older[] = {"Data_norin_sekkei_sankou",    "Data_norin_sekkei_zousei",
                                 "Data_norin_sekkei_einou",     "Data_norin_sekkei_einou1",
                                 "Data_norin_sekkei_yousuikei", "Data_norin_sekkei_kaisuiro",
                                 "Data_norin_sekkei_tonneru",   "Data_norin_sekkei_haisuiro",
                                 "Data_norin_sekkei_piprosen",  "Data_norin_sekkei_zousei1"};
    for (const char* form : older) {
        SCOPED_TRACE(form);
        // Switching to another form through the menu closes it.
        m.w->Show_Form(form);
        m.Settle();
        ASSERT_TRUE(m.w->Loaded_Form(form));
        m.w->Run_Menu_Item("Data_norin_se_douro");
        m.Settle();
        EXPECT_FALSE(m.w->Loaded_Form(form));
        ASSERT_TRUE(m.w->Loaded_Form("Data_norin_sekkei_douro"));
        // Closes the farm road form too, so that the steps below start with no form open and the
        // window count can return to its starting value.
        m.w->Nav().Form_Close();
        m.Settle();
        // Stepping on or back closes it and opens nothing.
        for (int step = 0; step < 2; ++step) {
            m.w->Show_Form(form);
            m.Settle();
            if (step == 0)
                m.w->Nav().Form_Next();
            else
                m.w->Nav().Form_Prev();
            m.Settle();
            EXPECT_FALSE(m.w->Loaded_Form(form)) << step;
            // The count also catches a different form opened by the step, which the check by name
            // would miss.
            EXPECT_EQ(m.w->Mdi()->subWindowList().size(), windows) << step;
        }
    }
}
