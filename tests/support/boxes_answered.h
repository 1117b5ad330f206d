// The message boxes a window shows itself, each answered as soon as it is up and noted as it was shown: its
// icon, title and text, and whether it stood whole on the screen. For the tests of what a window tells in
// its own boxes, and a picture of one (of the whole screen where there is one, as under Xvfb).
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace test_support {

class Boxes_Answered {
  public:
    struct Box {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title, text;
        bool on_screen = false;  // the whole box within the screen's free area
        bool operator==(const Box&) const = default;
        // As a failed expectation shows it.
        friend void PrintTo(const Box& box, std::ostream* out) {
            *out << "{icon " << box.icon << ", " << box.title.toStdString() << "|" << box.text.toStdString()
                 << (box.on_screen ? "" : ", not whole on the screen") << "}";
        }
    };
    // A notice told whole on the screen.
    static Box Information(const QString& title, const std::string& text) {
        return {QMessageBox::Information, title, QString::fromStdString(text), true};
    }

    // `picture`: where the first box's picture is kept (none: no picture).
    explicit Boxes_Answered(std::filesystem::path picture = {}) : picture_(std::move(picture)) {
        // Looked for often: the window may run event loops of its own before its box is up.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // Taken once it is on the screen (a real one maps it a few events later), or after a second.
            if (box->windowHandle() && !box->windowHandle()->isExposed() && ++waited_ < 100) return;
            waited_ = 0;
            QApplication::processEvents();
            const QRect screen = box->screen() ? box->screen()->availableGeometry() : QRect();
            shown_.push_back(
                {box->icon(), box->windowTitle(), box->text(), screen.contains(box->frameGeometry())});
            // On a real screen, the whole screen: the box over the window it tells of.
            if (shown_.size() == 1 && !picture_.empty())
                (QGuiApplication::platformName() == "xcb" ? box->screen()->grabWindow(0) : box->grab())
                    .save(QString::fromStdString(picture_.string()));
            box->accept();
        });
        timer_.start(10);
    }
    Boxes_Answered(const Boxes_Answered&) = delete;
    Boxes_Answered& operator=(const Boxes_Answered&) = delete;

    const std::vector<Box>& Shown() const { return shown_; }

  private:
    std::filesystem::path picture_;
    std::vector<Box> shown_;
    int waited_ = 0;  // ticks the box now up has waited to be on the screen
    QTimer timer_;
};

}  // namespace test_support
