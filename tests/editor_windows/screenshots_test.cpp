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
#include "support/boxes_answered.h"
#include "support/typed_into_boxes.h"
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

// The program's own box refusing an adjustment typed and not entered, as the window is closed: over the main
// window, whole on a screen of 1024×768 (a picture of the whole screen where there is one), the window still
// open.
TEST(EditorScreenshots, AnAdjustmentRefusedAsTheWindowCloses) {
    Session e;
    ASSERT_TRUE(e.loaded);
    e.w->hide();
    editor::Editor_Session session;
    session.Program_Folder = e.folder;
    editor::ui::frmMain w(session, editor::ui::Standard_Editor_Dialogs());
    ASSERT_TRUE(w.Form_Load());
    w.move(0, 0);
    w.show();
    QApplication::processEvents();
    test_support::Type_Over(w.txtMkin, "abc");
    const fs::path picture =
        fs::path(VALKARO_PROGRAM_DIR).parent_path() / "tests" / "nimboedit_adjustment_refused.png";
    {
        test_support::Boxes_Answered boxes(picture);
        w.close();
        const test_support::Boxes_Answered::Box refused{
            QMessageBox::Warning, "調整額",
            "調整額「abc」は数値ではありません。入力した内容は保存されません。", true};
        EXPECT_EQ(boxes.Shown(), std::vector{refused});
    }
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(fs::exists(picture));
    w.hide();
}

}  // namespace
