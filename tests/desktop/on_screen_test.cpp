// A window shown in a program (with its desktop set up) opens inside the available geometry of its screen,
// 1024×768 here: one laid out larger shrinks to it, one placed past an edge moves in, one that cannot be made
// small enough keeps its top left corner on the screen, and one that fits stays as it was placed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QScreen>
#include <memory>
#include <optional>

#include "platform/desktop/desktop.h"
#include "support/qt_app.h"

namespace {

TEST(OnScreen, EveryWindowOpensInsideTheScreen) {
    QApplication& app = test_support::Lasting_App();
    valkaro::platform::Desktop_Setup(app, valkaro::platform::Program::Valkaro);
    const QRect free = app.primaryScreen()->availableGeometry();
    ASSERT_EQ(free.size(), QSize(1024, 768));
    enum class Kind { Main_Window, Dialog, Frameless_Dialog, Fixed_Size };
    struct Case {
        const char* what;
        Kind kind;
        QSize made;
        std::optional<QPoint> at;  // where it is placed; none: where the platform puts it
        QSize size;                // as it is shown; empty: no larger than it was made
        bool whole;                // the frame lies inside the screen; else its top left corner is on it
    };
    const Case cases[] = {
        {"a main window of 1024×768 inside its frame", Kind::Main_Window, {1024, 768}, {}, {}, true},
        {"a dialog placed past the bottom right corner",
         Kind::Dialog,
         {300, 200},
         QPoint(900, 700),
         {300, 200},
         true},
        {"a dialog placed above and left of the screen",
         Kind::Dialog,
         {400, 300},
         QPoint(-200, -100),
         {400, 300},
         true},
        {"a window without a frame as large as the screen",
         Kind::Frameless_Dialog,
         {1024, 768},
         QPoint(0, 0),
         {1024, 768},
         true},
        {"a window that cannot be made smaller than the screen",
         Kind::Fixed_Size,
         {1100, 800},
         QPoint(50, 40),
         {1100, 800},
         false},
    };
    const auto make = [](const Case& c) -> QWidget* {
        QWidget* w = c.kind == Kind::Main_Window ? new QMainWindow
                     : c.kind == Kind::Frameless_Dialog
                         ? new QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
                     : c.kind == Kind::Dialog ? new QDialog
                                              : new QWidget;
        if (c.kind == Kind::Fixed_Size)
            w->setFixedSize(c.made);
        else
            w->resize(c.made);
        if (c.at) w->move(*c.at);
        return w;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QWidget> window(make(c));
        const QSize made = window->size();
        window->show();
        QApplication::processEvents();
        const QRect frame = window->frameGeometry();
        if (c.size.isEmpty()) {
            EXPECT_LE(window->width(), made.width());
            EXPECT_LE(window->height(), made.height());
        } else {
            EXPECT_EQ(window->size(), c.size);
        }
        if (c.whole)
            EXPECT_TRUE(free.contains(frame))
                << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        else
            EXPECT_EQ(frame.topLeft(), free.topLeft());
    }
}

}  // namespace
