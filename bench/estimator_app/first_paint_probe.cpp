// Loaded into a program started by the start-up benchmark (LD_PRELOAD): when a window of the program has
// been painted for the first time, the process ends at once with status 0, so the time from exec to the
// end of the process is the time to the first painted window. Nothing of the program is changed.
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class First_Paint_Watch : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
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
