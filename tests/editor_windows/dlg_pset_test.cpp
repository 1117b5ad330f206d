// The output-settings dialog on settings files: what its controls show at load, what clicks do, what OK
// stores and writes into "POut.ini" and shows in the main window at once and at the next start, and that
// Cancel changes nothing.
#include "editor/ui/dlg_pset.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "editor/view/main_view.h"
#include "editor_session.h"
#include "pictures.h"
#include "support/window_checks.h"

using namespace editor_session;

namespace {

using editor::ui::dlgPSet;

// Starts from the session's default settings and changes just the three values the cases turn on,
// so everything else a case checks comes from those defaults.
editor::Output_Settings Settings(const std::string& separate, std::int16_t cover = 0,
                                 std::int16_t round = 0) {
    editor::Output_Settings o = Session::Default_Settings();
    o.Opt_Separate_Sheet = separate;
    o.Opt_Cover_Type = cover;
    o.Opt_Round_Mode = round;
    return o;
}

// Reads into fresh settings, so the result shows what OK wrote to the folder and owes nothing to
// the session's memory.
editor::Output_Settings File_Settings(const fs::path& folder) {
    editor::Output_Settings o;
    editor::POut_Read(folder, o);
    return o;
}

struct Case {
    const char* what;
    editor::Output_Settings file;
    // Called on the untouched dialog, so expectations placed before the first click describe the
    // state at load.
    std::function<void(dlgPSet&)> act;
    std::function<void(dlgPSet&)> shown;                         // controls after the actions, before OK
    std::function<void(const editor::Output_Settings&)> stored;  // the session's and the file's after OK
};

TEST(DlgPSet, LoadClickAndOkAsATable) {
    const Case cases[] = {
        {"F at load: the cover frame and print frame disabled, type 3, both print boxes ticked; unticked + "
         "OK is N",
         Settings("F", 1),
         [](dlgPSet& d) {
             // The dialog is not on screen in this table, so isVisible() would be false
             // throughout; isVisibleTo(&d) tells whether the control would appear with the dialog.
             EXPECT_TRUE(d.Check1[2]->isVisibleTo(&d));
             EXPECT_TRUE(d.Check1[2]->isChecked());
             EXPECT_FALSE(d.Frame2->isEnabled());
             EXPECT_FALSE(d.frmPV->isEnabled());
             // The file asks for cover type 1, but "F" overrides it with 3 at load.
             EXPECT_TRUE(d.optOmote[3]->isChecked());
             EXPECT_TRUE(d.chkPV[0]->isChecked());
             EXPECT_TRUE(d.chkPV[1]->isChecked());
             d.Check1[2]->click();
         },
         [](dlgPSet& d) {
             EXPECT_TRUE(d.Frame2->isEnabled());
             EXPECT_TRUE(d.frmPV->isEnabled());
             EXPECT_TRUE(d.optOmote[3]->isChecked());  // every choice keeps its value
         },
         [](const editor::Output_Settings& o) {
             EXPECT_EQ(o.Opt_Separate_Sheet, "N");
             // Unticking does not bring back the 1 from the file: the 3 and both print ticks set
             // at load are what OK stores.
             EXPECT_EQ(o.Opt_Cover_Type, 3);
             EXPECT_EQ(o.Opt_Print_Adjust, 1);
             EXPECT_EQ(o.Opt_Print_Tax, 1);
         }},
        {"empty: the box hidden, kept empty", Settings(""),
         [](dlgPSet& d) { EXPECT_FALSE(d.Check1[2]->isVisibleTo(&d)); }, [](dlgPSet&) {},
         [](const editor::Output_Settings& o) { EXPECT_EQ(o.Opt_Separate_Sheet, ""); }},
        {"N ticked: F, cover type 3", Settings("N", 0),
         [](dlgPSet& d) {
             EXPECT_TRUE(d.Frame2->isEnabled());
             EXPECT_TRUE(d.optOmote[0]->isChecked());
             d.Check1[2]->click();
         },
         [](dlgPSet& d) {
             EXPECT_FALSE(d.Frame2->isEnabled());
             // Ticking moves the choice from type 0 to 3 and locks its frame, the same state that
             // a file with "F" gives at load.
             EXPECT_TRUE(d.optOmote[3]->isChecked());
         },
         [](const editor::Output_Settings& o) {
             EXPECT_EQ(o.Opt_Separate_Sheet, "F");
             EXPECT_EQ(o.Opt_Cover_Type, 3);
         }},
        {"a cover type clicked, blank lines, the round mode and the file commands", Settings("N", 0),
         [](dlgPSet& d) {
             // Eight entries, indexes 0 to 7; the chosen index is what is stored as the round
             // mode.
             EXPECT_EQ(d.cboMaru->count(), 8);
             EXPECT_EQ(d.cboMaru->itemText(7), "７桁調整（千万）");
             EXPECT_EQ(d.cboMaru->currentIndex(), 0);
             EXPECT_FALSE(d.cboMaru->isEditable());
             d.optOmote[4]->click();
             d.Check1[0]->click();
             d.cboMaru->setCurrentIndex(2);
             // The file commands are on in the default settings, so one click clears them and 0 is
             // stored.
             d.Check2_0->click();
         },
         [](dlgPSet& d) { EXPECT_EQ(d.Cover_Type(), 4); },
         [](const editor::Output_Settings& o) {
             EXPECT_EQ(o.Opt_Cover_Type, 4);
             EXPECT_EQ(o.Opt_Blank_Line, 1);
             EXPECT_EQ(o.Opt_Round_Mode, 2);
             EXPECT_EQ(o.Opt_File_Menu, 0);
             EXPECT_EQ(o.Opt_Separate_Sheet, "N");
         }},
        {"hidden controls keep the values they carry",
         [] {
             // Built in place because Settings() has no parameters for the rate column and the
             // subtotal position.
             editor::Output_Settings o = Settings("N");
             o.Opt_Rate_Column = 1;
             o.Opt_Subtotal_Pos = 2;
             o.Opt_Round_Mode = 9;  // no such entry: the first is chosen
             return o;
         }(),
         [](dlgPSet& d) {
             // The estimator cannot reach these controls, yet they are loaded from the file, and
             // OK stores from them again. Without the loading, OK would overwrite 1 and 2 with
             // other values.
             EXPECT_FALSE(d.Check1[1]->isVisibleTo(&d));
             EXPECT_FALSE(d.Frame1->isVisibleTo(&d));
             EXPECT_FALSE(d.cmdStandard->isVisibleTo(&d));
             EXPECT_TRUE(d.Option1[2]->isChecked());
             EXPECT_EQ(d.cboMaru->currentIndex(), 0);
         },
         [](dlgPSet&) {},
         [](const editor::Output_Settings& o) {
             EXPECT_EQ(o.Opt_Rate_Column, 1);
             EXPECT_EQ(o.Opt_Subtotal_Pos, 2);
             // The 9 does not survive: the list fell back to index 0 at load, and OK stores that
             // index.
             EXPECT_EQ(o.Opt_Round_Mode, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts its own session on its own settings, so what one OK writes does not
        // reach the next case.
        Session e(c.file);
        ASSERT_TRUE(e.loaded);
        dlgPSet d(*e.s, e.answers, e.w.get());
        c.act(d);
        c.shown(d);
        // Called directly, without a modal loop, so the result and the stored values can be
        // checked on the next lines.
        d.OKButton_Click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // The same expectations are applied twice, to the running session and to the file, so the
        // two cannot drift apart unnoticed.
        c.stored(e.s->settings);
        c.stored(File_Settings(e.folder));
        EXPECT_TRUE(e.answers.warnings.empty());
    }
}

TEST(DlgPSet, CancelChangesNothing) {
    Session e(Settings("N", 1));
    ASSERT_TRUE(e.loaded);
    // A copy, so that a change to the session's settings would show against it.
    const editor::Output_Settings before = e.s->settings;
    const std::string file = e.temp.Read("POut.ini");
    {
        dlgPSet d(*e.s, e.answers, e.w.get());
        // Several kinds of controls are changed, so a value stored at the click instead of at OK
        // would be noticed.
        d.optOmote[2]->click();
        d.Check1[2]->click();
        d.Check2_0->click();
        d.cboMaru->setCurrentIndex(5);
        d.CancelButton_Click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_EQ(e.s->settings, before);
    EXPECT_EQ(e.temp.Read("POut.ini"), file);
}

// Runs `act` on the dialog the menu opens, once it is shown modally.
void With_Dialog(Session& e, const std::function<void(dlgPSet&)>& act) {
    // Queued before the menu is triggered, because trigger() does not return while the modal
    // dialog is open; the dialog's own event loop runs this. `act` must therefore close the
    // dialog, with OK or Cancel.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<dlgPSet*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        act(*d);
    });
    e.w->Menu("mnuPSet")->trigger();
}

TEST(DlgPSet, RoundModeChosenDisablesTheBoxAndRecalculatesAtOnce) {
    Session e;
    ASSERT_TRUE(e.loaded);
    e.w->txtMkin->setText("1000");
    // Setting the text alone does not enter it, so the entry is made by hand. It gives an
    // adjustment of 1000 that the round mode must later replace.
    e.w->Adjustment_Entered();
    ASSERT_EQ(e.s->model.Adjustment, 1000);
    With_Dialog(e, [](dlgPSet& d) {
        d.cboMaru->setCurrentIndex(2);
        d.OKButton->click();
    });
    EXPECT_FALSE(e.w->txtMkin->isEnabled());
    const std::int32_t grand = e.s->model.Grand_Total;
    // Mode 2 takes off what lies below a thousand. For a grand total of 1,234,567 the adjustment
    // is 567 and the adjusted amount 1,234,000; the box is disabled because its figure is now
    // calculated.
    EXPECT_EQ(e.s->model.Adjustment, grand % 1000);
    EXPECT_EQ(e.w->txtMkin->text().toStdString(), editor::Amount_Box_Text(grand % 1000));
    EXPECT_EQ(e.w->txtAKin->text().toStdString(), editor::Amount_Box_Text(grand - grand % 1000));
}

TEST(DlgPSet, FileCommandsClearedHideNowAndAtTheNextStart) {
    Session e;
    ASSERT_TRUE(e.loaded);
    // Checked first, so that the hidden entries below are the dialog's doing and not the sample's.
    ASSERT_TRUE(e.w->Menu("mnuFileOpen")->isVisible());
    With_Dialog(e, [](dlgPSet& d) {
        d.Check2_0->click();
        d.OKButton->click();
    });
    for (const char* name : {"mnuFileOpen", "mnuFileSave", "mnuFileSaveN", "mnu0"})
        EXPECT_FALSE(e.w->Menu(name)->isVisible()) << name;
    // A second main window with a session of its own on the same folder stands for the next start:
    // all it can know of the choice is what OK wrote to "POut.ini".
    editor::Editor_Session next;
    next.Program_Folder = e.folder;
    editor::ui::frmMain again(next, e.answers);
    ASSERT_TRUE(again.Form_Load());
    EXPECT_FALSE(again.Menu("mnuFileOpen")->isVisible());
    EXPECT_EQ(next.settings.Opt_File_Menu, 0);
}

TEST(DlgPSet, CancelFromTheMenuLeavesTheMainWindowAlone) {
    Session e;
    ASSERT_TRUE(e.loaded);
    With_Dialog(e, [](dlgPSet& d) {
        d.Check2_0->click();
        d.cboMaru->setCurrentIndex(3);
        d.CancelButton->click();
    });
    // After OK, the first click would have hidden this entry and the round mode would have
    // disabled the amount box, so both show that Cancel passed nothing on.
    EXPECT_TRUE(e.w->Menu("mnuFileOpen")->isVisible());
    EXPECT_TRUE(e.w->txtMkin->isEnabled());
}

// A new user's program folder: the built one ships "POut.ini" as the dialog writes it with every starting
// value and "設計業務の内訳を別紙にする" offered, not ticked. nimboEdit started on it reads those values
// back, its 出力設定 offers the choice, and OK without a change writes the file as it was shipped.
TEST(DlgPSet, TheShippedProgramFolderOffersTheSeparateSheetUnticked) {
    const fs::path shipped = fs::path(VALKARO_PROGRAM_DIR) / "POut.ini";
    ASSERT_TRUE(fs::is_regular_file(shipped));
    // Plain starting values, not the tests' default settings; the separate sheet is the only one
    // set differently.
    editor::Output_Settings starting;
    starting.Opt_Separate_Sheet = "N";
    const std::string bytes = test_support::Read_Bytes(shipped);
    // Compared byte by byte with what the writer makes of these values, so a change to the writer
    // or to a starting value also needs the shipped file renewed.
    EXPECT_EQ(bytes, editor::POut_Text(starting));

    // The shipped bytes are handed over as they are, so the session starts on that very file and
    // not on one written from `starting`.
    Session e(starting, test_support::Read_Bytes(Sample_Detail), bytes);
    ASSERT_TRUE(e.loaded);
    EXPECT_TRUE(e.answers.warnings.empty());
    editor::Output_Settings read = e.s->settings;
    // These two values are taken out of the comparison by making them equal; every other setting
    // must come back as it started.
    read.Settei_Value = starting.Settei_Value;
    read.Display_Name = starting.Display_Name;
    EXPECT_EQ(read, starting);
    With_Dialog(e, [](dlgPSet& d) {
        // Here the dialog is really open from the menu, so isVisible() can be asked directly.
        EXPECT_TRUE(d.Check1[2]->isVisible());
        EXPECT_FALSE(d.Check1[2]->isChecked());
        EXPECT_TRUE(d.Frame2->isEnabled());
        EXPECT_TRUE(d.frmPV->isEnabled());
        EXPECT_TRUE(d.optOmote[0]->isChecked());
        EXPECT_FALSE(d.chkPV[0]->isChecked());
        EXPECT_FALSE(d.chkPV[1]->isChecked());
        EXPECT_FALSE(d.Check1[0]->isChecked());
        EXPECT_EQ(d.cboMaru->currentIndex(), 0);
        const QStringList faults = window_checks::All_Faults(&d);
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        Save(&d, "dlg_pset_new_user.png");
        d.OKButton->click();
    });
    // OK without a change has to reproduce the file exactly, so that a new user who merely looks
    // at the settings alters nothing.
    EXPECT_EQ(e.temp.Read("POut.ini"), bytes);
}

}  // namespace
