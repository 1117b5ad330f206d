// Loaded into a program started by the start-up benchmark (LD_PRELOAD): when the program's main window has
// been painted for the first time, the process ends at once with status 0, so the time from exec to the
// end of the process is the time to the first painted main window. Nothing of the program is changed.
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

namespace {

class First_Paint_Watch : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && qobject_cast<QMainWindow*>(watched)) {
            seen_ = true;
            // Ends right after this paint has been delivered.
            QTimer::singleShot(0, [] { ::_exit(0); });
        }
        return false;
    }

  private:
    bool seen_ = false;
};

void Install_Watch() {
    QCoreApplication::instance()->installEventFilter(new First_Paint_Watch);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install_Watch)
