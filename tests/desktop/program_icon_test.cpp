// Each program's start gives every window of it, the MDI children among them, the program's own icon: none
// shows Qt's mark, and no two programs share one.
#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/desktop/program_icon.h"
#include "support/qt_app.h"

namespace {

using valkaro::platform::Program;

TEST(ProgramIcons, EveryWindowOfAProgramTakesItsOwnIcon) {
    QApplication& app = test_support::Lasting_App();
    const Program programs[] = {Program::Valkaro, Program::nimboEdit, Program::brevak, Program::nimboCheck,
                                Program::setup};
    // Marks of the programs already checked; each new one is held against all before it, so every
    // pair is compared once.
    std::vector<QImage> marks;
    for (const Program program : programs) {
        const int number = static_cast<int>(program);
        // The same application is set up again for each program, so a setup must replace the icon
        // the one before it left.
        valkaro::platform::Desktop_Setup(app, program);
        const QIcon icon = QApplication::windowIcon();
        ASSERT_FALSE(icon.isNull()) << number;
        // Compared as pictures, since QIcon has no equality of its own.
        const QImage mark = icon.pixmap(32, 32).toImage();
        EXPECT_EQ(mark, valkaro::platform::Program_Icon(program).pixmap(32, 32).toImage()) << number;
        // Drawn: a good part of the square is covered.
        int covered = 0;
        for (int y = 0; y < mark.height(); ++y)
            for (int x = 0; x < mark.width(); ++x) covered += qAlpha(mark.pixel(x, y)) > 0;
        // 32 * 32 / 3 is 341, so at least 342 of the 1024 pixels must not be fully transparent.
        EXPECT_GT(covered, 32 * 32 / 3) << number;
        for (const QImage& other : marks) EXPECT_NE(mark, other) << number;
        marks.push_back(mark);

        QMainWindow main;
        auto* area = new QMdiArea(&main);
        main.setCentralWidget(area);
        QMdiSubWindow* child = area->addSubWindow(new QWidget);
        // Declared after its parent so that it is destroyed first; otherwise the main window would
        // delete an object on the stack.
        QDialog dialog(&main);
        main.show();
        child->show();
        // An equal cache key means the window holds the application's icon itself, not a
        // lookalike.
        for (const QWidget* window : {static_cast<QWidget*>(&main), static_cast<QWidget*>(child),
                                      child->widget(), static_cast<QWidget*>(&dialog)})
            EXPECT_EQ(window->windowIcon().cacheKey(), icon.cacheKey())
                << number << " " << window->metaObject()->className();
    }
}

}  // namespace
