// nimboEdit itself, with the estimator's edit of the tests of what Valkaro saves beside a project: once the
// statement has loaded, 100,000 is typed into 調整額 and Enter pressed, as the estimator does in the
// window, before Valkaro's close request is listened for. Installed in a program folder as "nimboEdit".
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "editor/ui/frm_main.h"
#include "editor/ui/program_main.h"

int main(int argc, char** argv) {
    return editor::ui::Run_nimboEdit(argc, argv, {}, [](editor::ui::frmMain& window) {
        auto* adjustment = window.findChild<QLineEdit*>("txtMkin");
        if (!adjustment) return;
        adjustment->setText("100000");
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(adjustment, &enter);
    });
}
