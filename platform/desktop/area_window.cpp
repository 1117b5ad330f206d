#include "platform/desktop/area_window.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace valkaro::platform {

namespace {

// Watches a window in a frame: once the window has closed or gone, the frame closes too. The check waits
// for the event loop, so a close that the window refused, or the frame's own closing, is over by then.
class Frame_Follower : public QObject {
  public:
    Frame_Follower(QMdiSubWindow* frame, QWidget* window) : QObject(frame), frame_(frame), window_(window) {
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, this, [this] { Follow(); });
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == window_ && e->type() == QEvent::Close) Follow();
        return false;
    }

  private:
    void Follow() {
        // The frame is held as a plain object: while it is being destroyed it is no frame any more.
        QTimer::singleShot(0, frame_, [frame_object = frame_, window = window_] {
            auto* frame = qobject_cast<QMdiSubWindow*>(frame_object.data());
            if (!frame || !frame->isVisible()) return;  // gone, or closing itself
            const bool gone = !window || frame->widget() != window.data();
            if (gone || (window->isHidden() && !frame->isMinimized() && !frame->isShaded())) frame->close();
        });
    }
    QPointer<QObject> frame_;
    QPointer<QWidget> window_;
};

bool Fixed_Size(const QWidget* w) {
    return w->minimumSize() == w->maximumSize();
}

}  // namespace

void Prepare_Area(QMdiArea& area) {
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
}

QMdiSubWindow* Add_To_Area(QMdiArea& area, QWidget* window, Qt::WindowFlags flags) {
    if (!flags && Fixed_Size(window))
        flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                Qt::WindowCloseButtonHint;
    // The window's own size: the one it was given, else what its layout asks for.
    const QSize own = window->testAttribute(Qt::WA_Resized)
                          ? window->size()
                          : window->sizeHint().expandedTo(window->minimumSizeHint());
    // A window whose controls are placed by hand keeps that size when maximised, so the area scrolls to
    // what lies beyond; the trees beside the forms follow the main window instead.
    if (!window->layout() && !(flags & Qt::FramelessWindowHint)) window->setMinimumSize(own);
    QMdiSubWindow* frame = area.addSubWindow(window, flags);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // The area gives a new frame no more than its own size; the frame takes the window's instead.
    const QSize decoration = frame->size() - frame->contentsRect().size();
    frame->resize(own + decoration);
    new Frame_Follower(frame, window);
    return frame;
}

QMdiSubWindow* Area_Frame(const QWidget* window) {
    return window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
}

bool Close_With_Frame(QWidget* window) {
    if (QMdiSubWindow* frame = Area_Frame(window)) return frame->close();
    return window->close();
}

}  // namespace valkaro::platform
