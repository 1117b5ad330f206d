// Small pieces the editor's windows share: the font the windows were laid out for, placing a control in
// twips, the date picker with a "no date" state, the label that an amount box stands inside, text boxes that
// refuse a double quote and amount boxes that show their amounts whole.
#pragma once

#include <QDateEdit>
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

// A date picker that can hold no date: it then shows nothing. Delete or Backspace clears the date; choosing
// a day in the calendar or typing one sets it.
class Date_Picker : public QDateEdit {
    Q_OBJECT
  public:
    explicit Date_Picker(QWidget* parent = nullptr);
    bool Has_Date() const;
    // "yyyy/mm/dd", or "" when the picker holds no date.
    std::string Date_Text() const;
    // Shows the date of a "yyyy/mm/dd" text; any other text (the empty one) leaves the picker without a date.
    void Set_Date_Text(const std::string& text);
    void Clear_Date();

  signals:
    // The picker's value changed: a date chosen or typed, or the date cleared.
    void Date_Changed();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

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
