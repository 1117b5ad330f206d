// Start_main: the splash window that gives way to the main window after three seconds or at the first key.
// The program starts with the main window itself; the splash is there for a start that wants it.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

namespace valkaro::app {

class Start_main : public QWidget {
    Q_OBJECT
  public:
    // `show_main` shows the main window (whose load step does the start-up).
    explicit Start_main(std::function<void()> show_main, QWidget* parent = nullptr);
    QTimer* Timer1() const { return timer1_; }
    QLabel* Picture1 = nullptr;

    // Kept from the original, called by nothing: the first call only notes it, every later one closes the
    // splash.
    void Splash_Step();

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void Splash_Close();
    std::function<void()> show_main_;
    QTimer* timer1_;
    bool closed_ = false;
    bool stepped_ = false;
};

}  // namespace valkaro::app
