// Pictures of nimboEdit's windows on the surveying sample, kept beside the tests for a person to look at,
// and the checks that hold for them at 1024×768: the window fits the screen and passes the checks every
// window is held to (controls reachable, texts whole, nothing over another).
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>

#include "editor/ui/dlg_pset.h"
#include "editor/ui/form_kit.h"
#include "editor_session.h"
#include "pictures.h"
#include "support/window_checks.h"

using namespace editor_session;

namespace {

TEST(EditorScreenshots, MainWindowOnTheSample) {
    Session e;
    ASSERT_TRUE(e.loaded);
    e.w->move(0, 0);
    EXPECT_LE(e.w->frameGeometry().width(), 1024);
    EXPECT_LE(e.w->frameGeometry().height(), 768);
    const QStringList faults = window_checks::All_Faults(e.w.get());
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    Save(e.w.get(), "nimboedit_main.png");
}

TEST(EditorScreenshots, OutputSettingsDialogBothTabs) {
    editor::Output_Settings o = Session::Default_Settings();
    o.Opt_Separate_Sheet = "F";
    o.Opt_Round_Mode = 2;
    Session e(o);
    ASSERT_TRUE(e.loaded);
    editor::ui::dlgPSet d(*e.s, e.answers, e.w.get());
    d.show();
    QStringList faults = window_checks::All_Faults(&d);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    Save(&d, "nimboedit_output_settings.png");
    d.SSTab1->setCurrentIndex(1);
    faults = window_checks::All_Faults(&d);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    Save(&d, "nimboedit_output_settings_file.png");
}

}  // namespace
