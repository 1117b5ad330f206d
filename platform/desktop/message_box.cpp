#include "platform/desktop/message_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace valkaro::platform {

namespace {

// The screen a box shows on: its parent's, else the active window's, else the primary one.
QScreen* Screen_Of(const QMessageBox& box) {
    if (const QWidget* parent = box.parentWidget()) return parent->screen();
    if (const QWidget* active = QApplication::activeWindow()) return active->screen();
    return QGuiApplication::primaryScreen();
}

}  // namespace

void Fit_To_Screen(QMessageBox& box) {
    QScreen* screen = Screen_Of(box);
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!screen || !label || !grid) return;
    const QRect free = screen->availableGeometry();
    // The box's own frame and title bar, which the window system adds around it, and the room the box
    // keeps besides its text: its margins and its row of buttons.
    const int frame = box.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * 8;
    box.ensurePolished();
    grid->activate();
    const int text_height = label->sizeHint().height();
    const int besides_text = std::max(0, grid->totalSizeHint().height() - text_height);
    const int room = free.height() - frame - besides_text;
    if (text_height <= room || room <= 0) return;
    // The text goes into a scrolling pane in the label's place, as wide as its longest line (within the
    // screen) and as tall as the screen leaves room for.
    int row = 0, column = 0, rows = 1, columns = 1;
    const int at = grid->indexOf(label);
    if (at < 0) return;
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    grid->removeWidget(label);
    auto* pane = new QScrollArea(&box);
    pane->setObjectName(QStringLiteral("message_text_pane"));
    pane->setFrameShape(QFrame::NoFrame);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setWidgetResizable(true);
    label->setWordWrap(true);
    pane->setWidget(label);
    const int bar = pane->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int widest = free.width() / 2;
    label->setWordWrap(false);
    const int width = std::min(label->sizeHint().width(), widest);
    label->setWordWrap(true);
    pane->setMinimumWidth(width + bar + 4);
    pane->setFixedHeight(room);
    grid->addWidget(pane, row, column, rows, columns);
}

QMessageBox::StandardButton Message_Box(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                        const QString& text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton default_button) {
    QMessageBox box(icon, title, text, buttons, parent);
    if (default_button != QMessageBox::NoButton) box.setDefaultButton(default_button);
    Fit_To_Screen(box);
    // As Qt's own boxes answer: a box closed without a button is Cancel.
    if (box.exec() == -1) return QMessageBox::Cancel;
    return box.standardButton(box.clickedButton());
}

bool Ok_Cancel_Box(QWidget* parent, const QString& title, const QString& text,
                   common::Default_Answer default_answer) {
    const bool ok = default_answer == common::Default_Answer::Accept;
    return Message_Box(parent, QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                       ok ? QMessageBox::Ok : QMessageBox::Cancel) == QMessageBox::Ok;
}

bool Yes_No_Box(QWidget* parent, const QString& title, const QString& text,
                common::Default_Answer default_answer) {
    const bool yes = default_answer == common::Default_Answer::Accept;
    return Message_Box(parent, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                       yes ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace valkaro::platform
