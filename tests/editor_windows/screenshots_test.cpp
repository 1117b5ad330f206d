// Pictures of nimboEdit's windows on the surveying sample, kept beside the tests for a person to look at,
// and the checks that hold for them at 1024×768: the window fits the screen, every control lies inside its
// frame, and no label's text is wider than the label.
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
#include "layout_faults.h"

using namespace editor_session;

namespace {

TEST(EditorScreenshots, MainWindowOnTheSample) {
    Session e;
    ASSERT_TRUE(e.loaded);
    e.w->move(0, 0);
    EXPECT_LE(e.w->frameGeometry().width(), 1024);
    EXPECT_LE(e.w->frameGeometry().height(), 768);
    const QStringList faults = Layout_Faults(e.w.get());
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
    QStringList faults = Layout_Faults(&d);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    Save(&d, "nimboedit_output_settings.png");
    d.SSTab1->setCurrentIndex(1);
    faults = Layout_Faults(&d);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    Save(&d, "nimboedit_output_settings_file.png");
}

}  // namespace
