// The question boxes a program asks in, each answered with Return as soon as it is up, as an estimator who
// presses Enter without reading: what each box asked and the button Return pressed, its default.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <ostream>
#include <vector>

namespace test_support {

class Return_On_Boxes {
  public:
    struct Box {
        QString text;
        QMessageBox::StandardButton pressed = QMessageBox::NoButton;
        bool operator==(const Box&) const = default;
        // As a failed expectation shows it.
        friend void PrintTo(const Box& box, std::ostream* out) {
            *out << "{" << box.text.toStdString() << " | button " << box.pressed << "}";
        }
    };

    Return_On_Boxes() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == answered_) return;  // none up, or the one answered is still going
            answered_ = box;
            shown_.push_back({box->text()});
            QObject::connect(box, &QMessageBox::buttonClicked, [this, box](QAbstractButton* button) {
                shown_.back().pressed = box->standardButton(button);
            });
            // Return goes where the keyboard is: the box's button that has the focus, which presses itself.
            QWidget* keys = box->focusWidget() ? box->focusWidget() : box;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(keys, &press);
            QApplication::sendEvent(keys, &release);
        });
        timer_.start(10);
    }
    Return_On_Boxes(const Return_On_Boxes&) = delete;
    Return_On_Boxes& operator=(const Return_On_Boxes&) = delete;

    const std::vector<Box>& Shown() const { return shown_; }

  private:
    std::vector<Box> shown_;
    QPointer<QMessageBox> answered_;
    QTimer timer_;
};

}  // namespace test_support
