#include "platform/desktop/window_place.h"

#include <QApplication>
#include <QDialog>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace valkaro::platform {

namespace {

// Whether `window` is one the window system frames and places as the programs open it.
bool Placed_Window(const QWidget& window) {
    if (!window.isWindow() || window.isMaximized() || window.isFullScreen()) return false;
    switch (window.windowType()) {
        case Qt::Window:
        case Qt::Dialog:
        case Qt::Sheet:
        case Qt::Drawer:
        case Qt::Tool:
        case Qt::SplashScreen:
            return true;
        default:
            return false;
    }
}

// Set on a window shown before its frame was known: it is fitted again once it is.
constexpr const char* Frame_Awaited = "valkaro_frame_awaited";

bool Frameless(const QWidget& window) {
    return window.windowFlags() & Qt::FramelessWindowHint;
}

QMargins Own_Margins(const QWidget& window) {
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}

// The room the window system adds around the client area: as it is known for this window, else as it is
// for another window already shown (a window manager tells a window's frame only once it has framed it,
// after the first show), else none.
QMargins Frame_Margins(const QWidget& window) {
    const QMargins own = Own_Margins(window);
    if (!own.isNull() || Frameless(window)) return own;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible() || !other->windowHandle() || Frameless(*other)) continue;
        const QMargins margins = other->windowHandle()->frameMargins();
        if (!margins.isNull()) return margins;
    }
    return own;
}

void Fit_On_Screen(QWidget& window, bool showing) {
    const QMargins margins = Frame_Margins(window);
    const QRect client = window.geometry();
    const QRect frame = client.marginsAdded(margins);
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) screen = window.screen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    const QSize room = free.size().shrunkBy(margins);
    const QSize size = client.size().boundedTo(room).expandedTo(window.minimumSize());
    if (size != client.size()) window.resize(size);
    // A dialog not placed by the program centres itself on its window as its show goes on, and keeps inside
    // the screen as it does: moved now, it would stay where it was moved.
    if (showing && qobject_cast<const QDialog*>(&window) && !window.testAttribute(Qt::WA_Moved)) return;
    const QSize whole = size.grownBy(margins);
    // Past the right or bottom edge it moves in; one still larger than the screen keeps its top left corner
    // on it, where its title bar and menus are.
    const int x = std::max(free.left(), std::min(frame.left(), free.left() + free.width() - whole.width()));
    const int y = std::max(free.top(), std::min(frame.top(), free.top() + free.height() - whole.height()));
    if (QPoint(x, y) != frame.topLeft()) window.move(x, y);
}

}  // namespace

void Keep_On_Screen(QWidget& window, QEvent::Type event) {
    if (!Placed_Window(window)) return;
    if (event == QEvent::Show) {
        Fit_On_Screen(window, true);
        window.setProperty(Frame_Awaited, !Frameless(window) && Own_Margins(window).isNull());
    } else if (event == QEvent::Move && window.property(Frame_Awaited).toBool() &&
               !Own_Margins(window).isNull()) {
        window.setProperty(Frame_Awaited, false);
        Fit_On_Screen(window, false);
    }
}

}  // namespace valkaro::platform
