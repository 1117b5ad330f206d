/*
 * Builds the launcher window and its about box in code, with positions in dialog units scaled to
 * the font, and paints the launcher's pictures with QPainter. Both step commands take one path:
 * hide the window, look up the program, run it through services_, show the window again, change
 * the picture, and last show the failure text if there is one. setup::Picture_Redraw_Flag joins
 * the two dialogs: the about box zeroes it, and the launcher's next paint answers by coming
 * forward with the start picture. Programs, links and warning boxes are reached through
 * Launcher_Services, which the launcher owns and the about box only refers to.
 */
#include "tools/setup/forms/launcher_dialog.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <unistd.h>

#include "common/build_version.h"
#include "common/paths.h"
#include "platform/desktop/desktop.h"
#include "platform/process/process.h"

namespace setup_forms {

namespace fs = std::filesystem;
using setup::Launcher_Picture;

namespace {

// Serves as window title, as the about box's first line and as the title of the warnings.
const QString Caption = QStringLiteral("Tessaly");

// "Setup Ver." with the build's version in the captions' own form, major and minor.
QString Setup_Version() {
    return QStringLiteral("Setup Ver.%1.%2").arg(common::System_Version.major).arg(common::System_Version.minor);
}

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }
// The length is passed along because a string_view need not end in a null character.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// "ＭＳ Ｐゴシック" 9 points, or the proportional gothic that stands in for it (asked for alone where the
// system has no "ＭＳ Ｐゴシック").
QFont Dialog_Font() {
    QFont font = valkaro::platform::Ui_Font();
    // Only the family list is replaced; the size and other attributes stay those of Ui_Font.
    font.setFamilies(valkaro::platform::Ms_P_Gothic_Families());
    return font;
}

// White background and black text, as the launcher gives all its dialogs.
void Launcher_Colours(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The dialog font's base units: the average width of the Latin letters and the height of a line.
void Base_Units(const QFont& font, double& unit_x, double& unit_y) {
    QFontMetricsF metrics(font);
    // A horizontal unit is a quarter of the average letter width and a vertical one an eighth of
    // the line height. If the 52 letters measure 312 pixels, the average is 6 and unit_x is 1.5; a
    // line of 12 pixels gives a unit_y of 1.5 too.
    unit_x = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0 / 4.0;
    unit_y = metrics.height() / 8.0;
}

void Building(QPainter& p, QRectF r, QColor wall) {
    p.setPen(Qt::NoPen);
    p.setBrush(wall);
    p.drawRect(r);
    p.setBrush(QColor(200, 225, 245));
    const double w = r.width() / 7, h = r.height() / 12;
    // Windows fall on the odd cells of a grid of 7 by 12, so wall is left between them and at the
    // edges: 5 rows of 3.
    for (int row = 1; row < 11; row += 2)
        for (int col = 1; col < 7; col += 2) p.drawRect(QRectF(r.left() + col * w, r.top() + row * h, w * 0.8, h * 0.8));
}

void Abacus(QPainter& p, QRectF r) {
    p.setPen(QPen(QColor(110, 70, 30), 6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    const double beam = r.top() + r.height() * 0.3;
    p.drawLine(QPointF(r.left(), beam), QPointF(r.right(), beam));
    const int rods = 9;
    for (int i = 1; i <= rods; ++i) {
        // Dividing by rods + 1 keeps the rods off the frame: with 9 rods they stand at 1/10 to
        // 9/10 of the width.
        const double x = r.left() + r.width() * i / (rods + 1);
        p.setPen(QPen(QColor(150, 120, 80), 2));
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 40, 20));
        const double bead_w = r.width() / (rods + 1) * 0.8, bead_h = r.height() * 0.09;
        // The upper bead sits one bead height above the beam on even rods and two on odd ones, so
        // the rods seem to show different numbers.
        p.drawEllipse(QPointF(x, beam - bead_h * (1 + (i % 2))), bead_w / 2, bead_h / 2);
        // On rods 3, 6 and 9 the four lower beads slide down by one bead. The lowest centre is
        // then 5.2 bead heights below the beam, about 0.77 of the frame's height from its top, so
        // it stays inside.
        for (int b = 0; b < 4; ++b)
            p.drawEllipse(QPointF(x, beam + bead_h * (1.2 + b + (i % 3 == 0 ? 1 : 0))), bead_w / 2, bead_h / 2);
    }
}

void Keyboard(QPainter& p, QRectF r) {
    p.setPen(QPen(QColor(90, 90, 100), 2));
    p.setBrush(QColor(225, 225, 230));
    p.drawRoundedRect(r, 8, 8);
    p.setBrush(Qt::white);
    const double kw = r.width() / 15, kh = r.height() / 5;
    // Odd rows shift right by 0.3 of a key. Their last key ends at 13 + 0.5 + 0.3 + 0.8 = 14.6 of
    // the 15 key widths, still on the board.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 14; ++col)
            p.drawRect(QRectF(r.left() + kw * (col + 0.5 + (row % 2) * 0.3), r.top() + kh * (row + 0.5), kw * 0.8, kh * 0.75));
}

void Notebook(QPainter& p, QRectF r) {
    p.setPen(QPen(QColor(60, 60, 70), 2));
    p.setBrush(QColor(40, 60, 100));
    p.drawRect(QRectF(r.left() + r.width() * 0.1, r.top(), r.width() * 0.8, r.height() * 0.6));
    p.setBrush(QColor(190, 190, 200));
    // The base is a trapezoid: its top edge matches the screen's bottom edge, and it widens to the
    // full rectangle below.
    QPolygonF base;
    base << QPointF(r.left() + r.width() * 0.1, r.top() + r.height() * 0.6) << QPointF(r.right() - r.width() * 0.1, r.top() + r.height() * 0.6)
         << r.bottomRight() << r.bottomLeft();
    p.drawPolygon(base);
}

}  // namespace

QImage Launcher_Picture_Image(Launcher_Picture picture) {
    // A new QImage holds undefined pixels; the gradient fill below covers all of them before
    // anything else is drawn.
    QImage image(600, 350, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Light on the left, where the dialog's labels lie over the picture.
    QLinearGradient ground(0, 0, 600, 0);
    ground.setColorAt(0, Qt::white);
    ground.setColorAt(0.45, QColor(235, 242, 250));
    ground.setColorAt(1, picture == Launcher_Picture::After_Install ? QColor(236, 214, 170) : QColor(150, 180, 215));
    p.fillRect(image.rect(), ground);
    switch (picture) {
        case Launcher_Picture::Start:  // an office building and a keyboard
            Building(p, QRectF(380, 30, 150, 260), QColor(120, 135, 160));
            Building(p, QRectF(480, 90, 100, 200), QColor(95, 110, 140));
            Keyboard(p, QRectF(280, 260, 300, 80));
            break;
        case Launcher_Picture::After_Install:  // abacuses
            Abacus(p, QRectF(300, 40, 270, 120));
            Abacus(p, QRectF(340, 190, 230, 110));
            break;
        case Launcher_Picture::After_Extract: {  // round vignettes of a building, an abacus and a notebook
            const QRectF circles[] = {QRectF(300, 20, 150, 150), QRectF(440, 100, 150, 150), QRectF(310, 190, 150, 150)};
            for (int i = 0; i < 3; ++i) {
                // The clip must be gone before the ring is drawn, or it would cut off the outer
                // half of the 3-pixel line, which is centred on the circle's edge.
                p.save();
                QPainterPath clip;
                clip.addEllipse(circles[i]);
                p.setClipPath(clip);
                p.fillRect(circles[i], QColor(250, 250, 245));
                // The inset leaves a 100 x 100 square whose corners lie about 70.7 from the
                // centre, inside the radius of 75, so the clip cuts nothing off the drawing.
                const QRectF inner = circles[i].adjusted(25, 25, -25, -25);
                if (i == 0) Building(p, inner, QColor(120, 135, 160));
                if (i == 1) Abacus(p, inner);
                if (i == 2) Notebook(p, inner);
                p.restore();
                p.setPen(QPen(QColor(90, 110, 150), 3));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(circles[i]);
            }
            break;
        }
    }
    return image;
}

Launcher_Services Standard_Launcher_Services() {
    Launcher_Services s;
    s.run = [](const fs::path& program) { return valkaro::platform::Start_And_Wait(program); };
    s.open_url = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    s.warning = [](QWidget* parent, const QString& title, const QString& text) {
        valkaro::platform::Warning_Box(parent, title, text);
    };
    // With an error_code these calls don't throw; a failure leaves the path empty. An empty self
    // makes Find_Program skip its comparison with the launcher's own file.
    std::error_code ec;
    s.search_folders = setup::Search_Folders(common::Program_Folder());
    s.self = fs::read_symlink("/proc/self/exe", ec);
    s.temp_root = fs::temp_directory_path(ec);
    s.support_page = common::Program_Folder() / "README.md";
    return s;
}

// ---- Launcher_About ----

Launcher_About::Launcher_About(const Launcher_Services& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), services_(services) {
    // Set before Base_Units measures it; the labels and the button made below inherit it.
    setFont(Dialog_Font());
    Launcher_Colours(this);
    setModal(true);
    double ux = 1.5, uy = 1.5;
    Base_Units(font(), ux, uy);
    // Adding 0.5 before the cut rounds to the nearest pixel: 235 units at 1.5 are 352.5, which
    // becomes 353.
    auto X = [ux](int u) { return static_cast<int>(u * ux + 0.5); };
    auto Y = [uy](int u) { return static_cast<int>(u * uy + 0.5); };
    setFixedSize(X(235), Y(75));

    // The labels and the button are children of the box, which deletes them.
    auto* icon = new QLabel(this);
    icon->setGeometry(X(14), Y(15), X(20), Y(20));
    icon->setPixmap(QApplication::windowIcon().pixmap(X(20), Y(20)));
    Title_Label = new QLabel(Caption, this);
    Title_Label->setGeometry(X(41), Y(15), X(102), Y(8) + 2);
    Version_Label = new QLabel(QStringLiteral("『nimbo委託』　") + Setup_Version(), this);
    Version_Label->setGeometry(X(42), Y(30), X(170), Y(8) + 2);
    Notice_Label = new QLabel(QStringLiteral("このプログラムの利用は使用許諾の範囲に限られます。"), this);
    Notice_Label->setGeometry(X(13), Y(53), X(206), Y(8) + 2);
    for (QLabel* label : {icon, Title_Label, Version_Label, Notice_Label})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);  // a click on them is a click on the box

    // The button shows just the file name; the tooltip gives the full path.
    Page_Button = new QPushButton(Q(services_.support_page.filename()), this);
    Page_Button->setGeometry(X(155), Y(11), X(73), Y(16));
    Page_Button->setDefault(true);
    Page_Button->setToolTip(Q(services_.support_page));
    connect(Page_Button, &QPushButton::clicked, this, &Launcher_About::Open_Page);
}

void Launcher_About::Open_Page() {
    // A failure is reported while the box is still open to be the warning's parent; the box then
    // closes either way.
    if (!services_.open_url(QUrl::fromLocalFile(Q(services_.support_page))))
        services_.warning(this, Caption, QStringLiteral("「%1」を開けませんでした。").arg(Q(services_.support_page)));
    setup::Picture_Redraw_Flag = 0;
    done(100);
}

void Launcher_About::mousePressEvent(QMouseEvent* event) {
    QDialog::mousePressEvent(event);
    // Other mouse buttons leave the box open.
    if (event->button() != Qt::LeftButton) return;
    // Ends as Open_Page does. Escape goes through reject() instead and leaves the flag alone, so
    // the launcher keeps the picture it has.
    setup::Picture_Redraw_Flag = 0;
    done(100);
}

// ---- Launcher_Dialog ----

Launcher_Dialog::Launcher_Dialog(Launcher_Services services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      services_(std::move(services)) {
    setWindowTitle(Caption);
    setFont(Dialog_Font());
    Launcher_Colours(this);
    // Run() uses show(), which doesn't make a dialog modal as exec() does, so the modality is set
    // here.
    setWindowModality(Qt::ApplicationModal);
    // Must come before the first Dlu_X or Dlu_Y call, since the whole layout below depends on
    // these units.
    Base_Units(font(), unit_x_, unit_y_);
    setFixedSize(Dlu_X(467), Dlu_Y(253));

    Picture_Area = new QLabel(this);
    Picture_Area->setGeometry(Dlu_X(104), Dlu_Y(7), Dlu_X(355), Dlu_Y(236));
    Picture_Area->setAlignment(Qt::AlignCenter);

    auto button = [this](const QString& text, int x, int y, int w, int h) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(Dlu_X(x), Dlu_Y(y), Dlu_X(w), Dlu_Y(h));
        return b;
    };
    Install_Button = button(QStringLiteral("基本システム"), 14, 21, 79, 17);
    Data_Button = button(QStringLiteral("データ"), 14, 55, 79, 17);
    Cancel_Button = button(QStringLiteral("ｷｬﾝｾﾙ"), 27, 161, 50, 14);
    // The buttons keep Qt's framed look: a flat Qt button draws no border at all and would read as a label.
    Install_Button->setDefault(true);  // Enter runs the installer step
    // An explicitly hidden child stays hidden when its parent is shown, so Come_Back doesn't bring
    // it up either.
    Cancel_Button->hide();
    connect(Install_Button, &QPushButton::clicked, this, &Launcher_Dialog::Install_System_Command);
    connect(Data_Button, &QPushButton::clicked, this, &Launcher_Dialog::Extract_Data_Command);
    connect(Cancel_Button, &QPushButton::clicked, this, &QDialog::reject);

    auto label = [this](const QString& text, int x, int y, int w, int h) {
        auto* l = new QLabel(text, this);
        l->setGeometry(Dlu_X(x), Dlu_Y(y), Dlu_X(w), Dlu_Y(h));
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setWordWrap(true);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->raise();  // over the picture area, whose left part is light
        // Kept in order of creation: version, installer text, extractor text.
        Labels.push_back(l);
    };
    label(QStringLiteral("nimbo委託　") + Setup_Version(), 7, 234, 94, 18);
    label(QStringLiteral("基本システムをインストールします。"), 101, 23, 106, 16);
    label(QStringLiteral("アプリケーションインストール先に解凍します。"), 101, 56, 135, 16);
}

// Rounds to the nearest pixel for lengths of zero or more: 79 units at 1.5 are 118.5, which gives
// 119.
int Launcher_Dialog::Dlu_X(int units) const { return static_cast<int>(units * unit_x_ + 0.5); }
int Launcher_Dialog::Dlu_Y(int units) const { return static_cast<int>(units * unit_y_ + 0.5); }

void Launcher_Dialog::Draw_Picture(Launcher_Picture picture) {
    shown_ = picture;
    picture_drawn_ = true;
    // From the picture's top-left corner, as much as the area holds; the dialog's white beyond the picture.
    QPixmap area(Picture_Area->size());
    // With units of 1.5 the area is 533 x 354: the picture loses 67 columns on the right, and 4
    // white rows remain below it.
    area.fill(Qt::white);
    QPainter painter(&area);
    painter.drawImage(QPoint(0, 0), Launcher_Picture_Image(picture));
    // Painting ends before the label takes the pixmap, which shouldn't be shared while a painter
    // is active on it.
    painter.end();
    Picture_Area->setPixmap(area);
}

void Launcher_Dialog::paintEvent(QPaintEvent* event) {
    // The flag starts at 0, so the first paint enters here. Paints after a command find 1 and
    // leave that step's picture in place.
    if (setup::Picture_Redraw_Flag == 0) {
        // Set at once, not in the timer, so that further paints before the timer fires don't queue
        // the same work again.
        setup::Picture_Redraw_Flag = 1;
        // In front of every other window, then the start picture (after this paint, not inside it).
        QTimer::singleShot(0, this, [this] {
            raise();
            activateWindow();
            Draw_Picture(Launcher_Picture::Start);
        });
    }
    QDialog::paintEvent(event);
}

void Launcher_Dialog::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* about = menu.addAction(QStringLiteral("setup のﾊﾞｰｼﾞｮﾝ情報(&A)..."));
    // exec() returns null when the menu is dismissed, which never equals the item.
    if (menu.exec(event->globalPos()) == about) Show_About();
}

int Launcher_Dialog::Show_About() {
    Launcher_About box(services_, this);
    // The zero timer fires inside the loop of box.exec(), when the box is already up; with the box
    // as its context it can't fire after the box is gone.
    if (about_shown) QTimer::singleShot(0, &box, [this, &box] { about_shown(box); });
    // 100 after the button or a left click, 0 after Escape.
    const int result = box.exec();
    // Closed by its button or a click: the next paint brings the dialog forward with the start picture.
    if (setup::Picture_Redraw_Flag == 0 && isVisible()) repaint();
    return result;
}

int Launcher_Dialog::Run() {
    // Not exec(): a modal dialog's own loop ends as soon as the dialog is hidden, which every command does.
    QEventLoop loop;
    // finished comes from done(), which reject() and the close box lead to, but not from a plain
    // hide(), so the loop outlives the commands.
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    loop.exec();
    return result();
}

void Launcher_Dialog::Leave_Top() {
    hide();
    // The window gives up its place on top until Come_Back restores the flag.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
}

void Launcher_Dialog::Come_Back() {
    // Changing a window flag hides the widget in Qt, so show() has to follow it.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
    raise();
    activateWindow();
}

void Launcher_Dialog::Install_System_Command() {
    Leave_Top();
    // The text is held back until the dialog is visible again, so the warning doesn't appear over
    // a hidden parent.
    QString failure;
    const auto program = setup::Find_Program(setup::Installer_Name, services_.search_folders, services_.self);
    if (!program) {
        failure = QStringLiteral("「%1」が見つかりません。").arg(Q(setup::Installer_Name));
    } else if (services_.run(*program) == -1) {
        // Reached only on -1; another exit code, zero or not, brings no message.
        failure = QStringLiteral("「%1」を起動できなかったか、異常終了しました。").arg(Q(*program));
    }
    Come_Back();
    // The picture moves on even when the step failed; it marks which step was tried last.
    Draw_Picture(Launcher_Picture::After_Install);
    if (!failure.isEmpty()) services_.warning(this, Caption, failure);
}

void Launcher_Dialog::Extract_Data_Command() {
    Leave_Top();
    QString failure;
    const auto program = setup::Find_Program(setup::Extractor_Name, services_.search_folders, services_.self);
    if (!program) {
        failure = QStringLiteral("「%1」が見つかりません。").arg(Q(setup::Extractor_Name));
    } else {
        // Lives only in this branch, so its destructor clears the folder on each way out of it.
        setup::Private_Copy copy;
        std::string message;
        if (!copy.Make(*program, services_.temp_root, message)) {
            failure = QString::fromStdString(message);
        } else {
            // The copy is what runs, but the message names the original, the path the user can
            // find.
            if (services_.run(copy.Path()) == -1)
                failure = QStringLiteral("「%1」を起動できなかったか、異常終了しました。").arg(Q(*program));
            // Comes after run has returned, because the program is started from inside this
            // folder.
            copy.Remove();
        }
    }
    Come_Back();
    Draw_Picture(Launcher_Picture::After_Extract);
    if (!failure.isEmpty()) services_.warning(this, Caption, failure);
}

}  // namespace setup_forms
