// The print preview window of sheets.
#include "platform/workbook_view/print_preview.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/desktop/message_box.h"
#include "platform/printer/page_printer.h"

namespace workbook_view {

namespace {

// Grey around the page on screen, in pixels.
constexpr int Page_Margin = 12;
// Room for the window frame, which is not known before the window is shown: both sides, and the title
// bar with the bottom edge.
constexpr int Frame_Width = 16;
constexpr int Frame_Height = 40;

}  // namespace

double Preview_Scale(QSizeF paper, QSizeF room, Zoom zoom, double screen_dpi, int scroll_bar) {
    // Every other branch divides by the paper's width or height, so an empty paper is answered
    // before any of them.
    if (paper.width() <= 0 || paper.height() <= 0) return 1;
    // Paper is measured in points of 1/72 inch: at 96 dots per inch real size is 96 / 72 = 1.33
    // pixels a point, and 150 percent of it is 2.
    const double real_size = screen_dpi / 72;
    double scale = real_size;
    switch (zoom.kind) {
        case Zoom_Kind::Whole_Page:
            // The smaller ratio wins so that both sides fit: paper of 600 x 800 in a room of 900 x
            // 600 gives min(1.5, 0.75) = 0.75.
            scale = std::min(room.width() / paper.width(), room.height() / paper.height());
            break;
        case Zoom_Kind::Page_Width:
            scale = room.width() / paper.width();
            // Paper of 600 x 800 in a room of 917 x 600 would be about 1222 pixels tall at full
            // width, so with a scroll bar of 17 the scale becomes 900 / 600 = 1.5.
            if (paper.height() * scale > room.height()) scale = (room.width() - scroll_bar) / paper.width();
            break;
        case Zoom_Kind::Percent:
            scale = real_size * zoom.percent / 100;
            break;
    }
    // A window shrunk to nothing still shows a speck of paper rather than nothing at all.
    return std::max(scale, 0.05);
}

QRect Preview_Geometry(const QRect& available, int toolbar_width, const QRect& owner) {
    // The frame's 40 pixels of height are split into 32 above for the title bar and 8 below, with
    // 8 at each side: an available area of 1920 x 1040 leaves 1904 x 1000.
    const QRect room = available.adjusted(Frame_Width / 2, Frame_Height - Frame_Width / 2, -Frame_Width / 2,
                                          -Frame_Width / 2);
    const QSize size(std::min(room.width(), std::max(toolbar_width, available.width() * 9 / 10)),
                     std::min(room.height(), available.height() * 9 / 10));
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(owner.isNull() ? available.center() : owner.center());
    // The size is already held to the room's, so pulling one edge inside does not push the
    // opposite edge out.
    if (placed.right() > room.right()) placed.moveRight(room.right());
    if (placed.bottom() > room.bottom()) placed.moveBottom(room.bottom());
    if (placed.left() < room.left()) placed.moveLeft(room.left());
    if (placed.top() < room.top()) placed.moveTop(room.top());
    return placed;
}

Print_Preview::Print_Preview(workbook::Workbook& book, const std::vector<std::string>& sheets,
                             QWidget* parent)
    : QDialog(parent), book_(book), sheets_(sheets), pages_(Job_Pages(book, sheets)) {
    setWindowTitle(QStringLiteral("印刷プレビュー"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    print_ = tools->addAction(QStringLiteral("印刷"), this, &Print_Preview::Print);
    tools->addSeparator();
    previous_ = tools->addAction(QStringLiteral("前のページ"), this, [this] { Show_Page(current_ - 1); });
    page_number_ = new QLabel(tools);
    page_number_->setAlignment(Qt::AlignCenter);
    page_number_->setContentsMargins(8, 0, 8, 0);
    tools->addWidget(page_number_);
    next_ = tools->addAction(QStringLiteral("次のページ"), this, [this] { Show_Page(current_ + 1); });
    tools->addSeparator();
    zoom_box_ = new QComboBox(tools);
    // The items go in before the signal is connected, because the first item added to an empty box
    // becomes current and would set off the handler while the window is half built.
    for (const Zoom_Choice& choice : Zoom_Choices) zoom_box_->addItem(QString::fromUtf8(choice.text));
    zoom_box_->setToolTip(QStringLiteral("表示倍率"));
    tools->addWidget(zoom_box_);
    connect(zoom_box_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0) return;
        // The box's index is used directly on Zoom_Choices, so the items must stay in that array's
        // order.
        zoom_ = Zoom_Choices[index].zoom;
        Render();
    });
    tools->addSeparator();
    tools->addAction(QStringLiteral("閉じる"), this, &QDialog::reject);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    page_view_ = new QLabel;
    page_view_->setMargin(Page_Margin);
    scroll_->setWidget(page_view_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(scroll_, 1);

    print_->setEnabled(!pages_.empty());
    // This sets the page number and buttons only: Render returns at once while the window is
    // hidden, and showEvent draws the first picture.
    Show_Page(0);
    // The keys scroll the page; no toolbar button is pressed by a stray Space or Enter.
    scroll_->setFocus();

    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect owner = parent ? parent->window()->frameGeometry() : QRect();
    if (screen) setGeometry(Preview_Geometry(screen->availableGeometry(), tools->sizeHint().width(), owner));
}

void Print_Preview::Show_Page(int index) {
    if (index < 0 || index >= Page_Count()) {
        // In a job without pages no index is in range, so the constructor's Show_Page(0) ends
        // here.
        if (pages_.empty()) page_number_->setText(QStringLiteral("0 / 0"));
        previous_->setEnabled(false);
        next_->setEnabled(false);
        return;
    }
    // Set before Render, which takes the page to draw from current_.
    current_ = index;
    page_number_->setText(QStringLiteral("%1 / %2").arg(current_ + 1).arg(Page_Count()));
    previous_->setEnabled(current_ > 0);
    next_->setEnabled(current_ + 1 < Page_Count());
    Render();
    // A new page starts at its top left corner, not where the previous one was scrolled to.
    scroll_->ensureVisible(0, 0);
}

QPageLayout Print_Preview::Page_Layout(int index) const {
    if (index < 0 || index >= Page_Count()) return {};
    return Paper_Layout(pages_[static_cast<std::size_t>(index)].sheet->Page());
}

QImage Print_Preview::Shown_Page() const {
    return page_view_->pixmap().toImage();
}

void Print_Preview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Render();
}

void Print_Preview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A percentage does not depend on the window's size, so its picture stays as it is; the two
    // fitted zooms are drawn again.
    if (isVisible() && zoom_.kind != Zoom_Kind::Percent) Render();
}

void Print_Preview::Render() {
    if (pages_.empty() || !isVisible()) return;
    const Job_Page& page = pages_[static_cast<std::size_t>(current_)];
    // The viewport's size as if no scroll bar were shown, so the fit does not change with the bars
    // the previous picture needed.
    const QSize view = scroll_->maximumViewportSize();
    // A pixel less than the room: the picture's size is rounded up, and must not call for a scroll bar.
    const QSizeF room(view.width() - 2 * Page_Margin - 1, view.height() - 2 * Page_Margin - 1);
    const double scale = Preview_Scale(Paper_Points(page.sheet->Page()), room, zoom_, logicalDpiX(),
                                       style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_));
    const double ratio = devicePixelRatioF();
    // Pixels per point times 72 is dots per inch, and the ratio turns that into device pixels: a
    // scale of 1.5 at ratio 2 draws at 216.
    QImage image = Job_Page_Image(page, current_ + 1, Page_Count(), scale * 72 * ratio);
    // Without the ratio the label would show a picture drawn for ratio 2 at twice its intended
    // size.
    image.setDevicePixelRatio(ratio);
    page_view_->setPixmap(QPixmap::fromImage(image));
    // The scroll area leaves its widget's size alone by default, so the label must take the new
    // picture's size itself for the scroll range to follow.
    page_view_->adjustSize();
}

void Print_Preview::Print() {
    QPrinter printer(QPrinter::HighResolution);
    // The job is named after its last sheet: the statement, after its cover.
    if (!valkaro::platform::Choose_Printer(this, printer, QString::fromStdString(sheets_.back()))) return;
    const valkaro::platform::Print_Result printed =
        valkaro::platform::Print_On_Printer(printer, [&](const QString& file) {
            // A count of zero from Print_Sheets is reported as a job that did not begin.
            return Print_Sheets(book_, sheets_, printer) > 0 ? valkaro::platform::Print_Result{}
                                                             : valkaro::platform::Print_Not_Begun(file);
        });
    if (printed.outcome != valkaro::platform::Print_Outcome::Printed) {
        valkaro::platform::Message_Box(this, QMessageBox::Warning, windowTitle(), printed.message);
        // The window stays open after a failure, as it does when no printer is chosen, so printing
        // can be tried again.
        return;
    }
    // Only a printed job ends the dialog as accepted; the close button rejects it, which lets a
    // caller of exec() tell the two apart.
    accept();
}

}  // namespace workbook_view
