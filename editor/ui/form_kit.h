// Small pieces the editor's windows share: the font the windows were laid out for, placing a control in
// twips, the date picker with a "no date" state, and the label that an amount box stands inside.
#pragma once

#include <QDateEdit>
#include <QFont>
#include <QLabel>
#include <string>

namespace editor::ui {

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

}  // namespace editor::ui
