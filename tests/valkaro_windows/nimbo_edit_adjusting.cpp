// nimboEdit itself, with the estimator's edit of the tests of what Valkaro saves beside a project: once the
// statement has loaded, an amount is typed into 調整額 and Enter pressed, as the estimator does in the
// window, before Valkaro's close request is listened for. The amount is VALKARO_TEST_ADJUSTMENT's, or 100,000
// without it. Installed in a program folder as "nimboEdit".
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <cstdlib>

#include "editor/ui/frm_main.h"
#include "editor/ui/program_main.h"

int main(int argc, char** argv) {
    const char* given = std::getenv("VALKARO_TEST_ADJUSTMENT");
    const QString amount = given && *given ? QString::fromUtf8(given) : QStringLiteral("100000");
    return editor::ui::Run_nimboEdit(argc, argv, {}, [amount](editor::ui::frmMain& window) {
        auto* adjustment = window.findChild<QLineEdit*>("txtMkin");
        if (!adjustment) return;
        adjustment->setText(amount);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(adjustment, &enter);
    });
}
