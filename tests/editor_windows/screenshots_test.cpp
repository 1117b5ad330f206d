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

using namespace editor_session;

namespace {

void Save(QWidget* w, const char* name) {
    QApplication::processEvents();
    const fs::path out = fs::path(VALKARO_PROGRAM_DIR).parent_path() / "tests" / name;
    EXPECT_TRUE(w->grab().save(QString::fromStdString(out.string()))) << out;
}

// Controls outside their parent and labels whose text does not fit, one line each.
QStringList Layout_Faults(QWidget* window) {
    QStringList faults;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || !w->parentWidget() || w->isWindow()) continue;
        const QRect inside = w->parentWidget()->rect();
        if (!inside.contains(w->geometry()) && !w->objectName().isEmpty() &&
            !w->objectName().startsWith("qt_"))
            faults << w->objectName() + " lies outside its parent";
        if (auto* box = qobject_cast<QLineEdit*>(w)) {
            // The text's room: the box less its frame and margins, as the box lays its text out.
            QStyleOptionFrame option;
            option.initFrom(box);
            option.lineWidth =
                box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
            const QRect room = box->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                                   .marginsRemoved(box->textMargins());
            const int text = box->fontMetrics().horizontalAdvance(box->text());
            if (text > room.width() - 2)
                faults << box->objectName() + " \"" + box->text() + "\" is cut: " + QString::number(text) +
                              " > " + QString::number(room.width() - 2);
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // A check box or option button: its mark and its caption.
            const int need = button->sizeHint().width();
            if (need > button->width())
                faults << button->objectName() + " \"" + button->text() +
                              "\" is cut: " + QString::number(need) + " > " +
                              QString::number(button->width());
        }
        auto* label = qobject_cast<QLabel*>(w);
        if (label && !qobject_cast<editor::ui::Gap_Label*>(label) &&
            label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
            faults << label->objectName() + " \"" + label->text() + "\" is cut: " +
                          QString::number(label->fontMetrics().horizontalAdvance(label->text())) + " > " +
                          QString::number(label->contentsRect().width());
    }
    return faults;
}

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
