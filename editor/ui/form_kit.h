// Small pieces the editor's windows share: the font the windows were laid out for, placing a control in
// twips, the label that an amount box stands inside, text boxes that refuse a double quote and amount boxes
// that show their amounts whole.
#pragma once

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <string>

namespace editor::ui {

// A text of the model as a control shows it (both UTF-8), and back.
inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string S(const QString& s) {
    return s.toStdString();
}

// "ＭＳ Ｐゴシック" 9.75 pt as the installed Japanese P Gothic: 13 pixels at 15 twips a pixel.
QFont Form_Font();

// Sets the geometry of `w` from twips (left, top, width, height).
void Place(QWidget* w, int left, int top, int width, int height);

// A label whose text has a run of full-width blanks where a box stands: the part before the run is drawn at
// the label's left edge, the part after it at its right edge, so both stay visible beside the box whatever
// the font's blank width. text() is the label's whole text.
class Gap_Label : public QLabel {
    Q_OBJECT
  public:
    Gap_Label(const QString& text, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

class Editor_Dialogs;

// `box` refuses a typed double quote, which the result file cannot keep in a text: a warning titled "編集確認"
// through `dialogs`, the box keeping what it held (platform/desktop/text_box.h).
void Refuse_Quotes(QLineEdit* box, Editor_Dialogs& dialogs);

// From now on `box` shows each text it is given whole: a text wider than the box at the box's font (its font
// now) is drawn at the largest smaller pixel size that holds it, down to a smallest legible size, and a text
// that fits takes the box's font again. An amount of more digits than the box was laid out for is then
// shown whole, where the box would show its last digits and drop its first.
void Show_Texts_Whole(QLineEdit* box);

}  // namespace editor::ui
