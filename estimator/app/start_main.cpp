/*
 * Shows a title on a splash window and hands over to a callback once. The three-second timer and a
 * key press both end in Splash_Close, whose closed_ flag lets the first through and turns later
 * ones away. The constructor starts the timer itself, so the wait counts from construction, not
 * from showing.
 */
#include "estimator/app/start_main.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "estimator/app/core/startup_files.h"

namespace valkaro::app {

Start_main::Start_main(std::function<void()> show_main, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen), show_main_(std::move(show_main)) {
    setObjectName("Start_main");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(Product_Title.data(), static_cast<int>(Product_Title.size())));
    Picture1 = new QLabel(windowTitle(), this);
    Picture1->setObjectName("Picture1");
    Picture1->setAlignment(Qt::AlignCenter);
    QFont f("IPAPGothic");
    f.setPointSize(36);
    Picture1->setFont(f);
    Picture1->setMinimumSize(480, 240);
    (new QVBoxLayout(this))->addWidget(Picture1);
    setFocusPolicy(Qt::StrongFocus);
    // The load step: the timer runs from now on.
    timer1_ = new QTimer(this);
    timer1_->setInterval(3000);
    connect(timer1_, &QTimer::timeout, this, &Start_main::Splash_Close);
    timer1_->start();
}

void Start_main::keyPressEvent(QKeyEvent*) {
    Splash_Close();
}

void Start_main::Splash_Step() {
    if (!stepped_) {
        stepped_ = true;
        return;
    }
    Splash_Close();
}

void Start_main::Splash_Close() {
    if (closed_) return;  // once closed, the splash does not come back
    closed_ = true;
    timer1_->stop();
    // WA_DeleteOnClose leaves the deletion to the event loop, so show_main_ is still there for the
    // call below.
    close();
    if (show_main_) show_main_();
}

}  // namespace valkaro::app
