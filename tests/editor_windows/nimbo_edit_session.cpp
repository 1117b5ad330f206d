// nimboEdit itself, with what the estimator does before the session ends given in its environment: once the
// program waits for events, VALKARO_TEST_TYPED is typed into 調整額 key by key ("\r" is Enter, "\t" Tab),
// then the menu command VALKARO_TEST_MENU is chosen, when one is given (a dialog it opens stays open).
// "test|ready" on stderr says that it is done, or under way in that dialog. Installed in a program folder
// as "nimboEdit".
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "editor/ui/frm_main.h"
#include "editor/ui/program_main.h"

int main(int argc, char** argv) {
    return editor::ui::Run_nimboEdit(argc, argv, {}, [](editor::ui::frmMain& window) {
        QTimer::singleShot(0, &window, [&window] {
            auto* box = window.findChild<QLineEdit*>("txtMkin");
            if (!box) return;
            window.activateWindow();
            box->setFocus();
            const char* typed = std::getenv("VALKARO_TEST_TYPED");
            for (const QChar key : QString::fromUtf8(typed ? typed : "")) {
                if (key == '\r')
                    QTest::keyClick(box, Qt::Key_Return);
                else if (key == '\t')
                    QTest::keyClick(box, Qt::Key_Tab);
                else
                    QTest::keyClicks(box, QString(key));
            }
            std::fputs("test|ready\n", stderr);
            std::fflush(stderr);
            if (const char* menu = std::getenv("VALKARO_TEST_MENU"); menu && *menu) window.Run_Menu(menu);
        });
    });
}
