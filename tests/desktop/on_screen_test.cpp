// A window shown in a program (with its desktop set up) opens inside the available geometry of its screen,
// 1024×768 here: one laid out larger shrinks to it, one placed past an edge moves in, one that cannot be made
// small enough keeps its top left corner on the screen, and one that fits stays as it was placed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QScreen>
#include <functional>
#include <memory>

#include "platform/desktop/desktop.h"
#include "support/qt_app.h"

namespace {

TEST(OnScreen, EveryWindowOpensInsideTheScreen) {
    QApplication& app = test_support::Lasting_App();
    valkaro::platform::Desktop_Setup(app, valkaro::platform::Program::Valkaro);
    const QRect free = app.primaryScreen()->availableGeometry();
    ASSERT_EQ(free.size(), QSize(1024, 768));
    struct Case {
        const char* what;
        std::function<QWidget*()> make;  // placed and sized, not yet shown
        QSize size;                      // as it is shown; empty: no larger than it was made
        bool whole;                      // the frame lies inside the screen
    };
    const Case cases[] = {
        {"a main window of 1024×768 inside its frame",
         [] {
             auto* w = new QMainWindow;
             w->resize(1024, 768);
             return w;
         },
         {}, true},
        {"a dialog placed past the bottom right corner",
         [] {
             auto* d = new QDialog;
             d->resize(300, 200);
             d->move(900, 700);
             return d;
         },
         QSize(300, 200), true},
        {"a window placed above and left of the screen",
         [] {
             auto* w = new QWidget;
             w->resize(400, 300);
             w->move(-200, -100);
             return w;
         },
         QSize(400, 300), true},
        {"a window without a frame as large as the screen",
         [] {
             auto* d = new QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
             d->resize(1024, 768);
             d->move(0, 0);
             return d;
         },
         QSize(1024, 768), true},
        {"a window that cannot be made smaller than the screen",
         [] {
             auto* w = new QWidget;
             w->setFixedSize(1100, 800);
             w->move(50, 40);
             return w;
         },
         QSize(1100, 800), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QWidget> window(c.make());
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
            EXPECT_TRUE(free.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                              << frame.height();
        else
            EXPECT_EQ(frame.topLeft(), free.topLeft());
    }
}

}  // namespace
