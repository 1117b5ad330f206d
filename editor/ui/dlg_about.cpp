/*
 * Builds the about box in one go in its constructor: a white window of fixed size, the icon, and
 * labels made from the caller's display name and version. Label gives each text its place and
 * white background, and the title then gets its own font and colour. The widgets are children of
 * the dialog, so Qt deletes them with it.
 */
#include "editor/ui/dlg_about.h"

#include <QFrame>
#include <QLabel>

#include "common/twips.h"
#include "editor/ui/form_kit.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/program_icon.h"

namespace editor::ui {

namespace {

using common::Px;

// The dialog's Japanese P Gothic at `points` (9.75 points is the form font).
QFont Font_At(double points, bool bold) {
    QFont font = Form_Font();
    // Points become pixels at 96 to the inch, and the 0.5 rounds to the nearest: 9.75 points give
    // 13 pixels and 15.75 give 21.
    font.setPixelSize(static_cast<int>(points * 96.0 / 72.0 + 0.5));
    font.setBold(bold);
    return font;
}

// The palette colour alone is not enough for a child widget, which does not paint its own
// background unless autoFillBackground is on.
void White(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// A label at its place; one that reaches past the box is cut at its edge, as the box draws it.
QLabel* Label(QWidget* parent, const char* name, int left, int top, int width, int height,
              const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    Place(label, left, top, width, height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    White(label);
    return label;
}

}  // namespace

dlgAbout::dlgAbout(const QString& display_name, Program_Version version, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName("dlgAbout");
    setWindowTitle("ﾊﾞｰｼﾞｮﾝ情報");
    setModal(true);
    White(this);
    setFont(Form_Font());
    setFixedSize(Px(4020), Px(2145));

    picIcon = new QLabel(this);
    picIcon->setObjectName("picIcon");
    Place(picIcon, 240, 240, 480, 480);
    // The pixmap is asked for at the label's size, so Place has to come first.
    picIcon->setPixmap(
        valkaro::platform::Program_Icon(valkaro::platform::Program::nimboEdit).pixmap(picIcon->size()));

    lblTitle = Label(this, "lblTitle", 1050, 210, 4095, 480, display_name + " Edit");
    lblTitle->setFont(Font_At(15.75, true));
    // Starts from the label's current palette, so the white that Label set stays when only the
    // text colour changes.
    QPalette blue = lblTitle->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lblTitle->setPalette(blue);
    lblVersion =
        Label(this, "lblVersion", 1050, 780, 4092, 225,
              QString("Version %1.%2.%3").arg(version.major).arg(version.minor).arg(version.revision));
    lblDescription0 =
        Label(this, "lblDescription(0)", 210, 1365, 5460, 300, "『 " + display_name + " 』 編集オプション");
    lblDescription1 = Label(this, "lblDescription(1)", 210, 1680, 5460, 300, QString());

    // Line1(0): white, two pixels, on the white of the box.
    auto* line = new QFrame(this);
    line->setObjectName("Line1(0)");
    line->setFrameShape(QFrame::NoFrame);
    line->setGeometry(Px(240), Px(2130) - 1, Px(5657 - 240), 2);
    White(line);
}

}  // namespace editor::ui
