// The date picker of every form: a date shown as "yyyy/MM/dd", or no date at all, which it shows as a blank.
// What the estimator types into it is taken as a whole, never section by section: a date typed
// ("2027/03/31", "20270331", in full-width digits too) is that date, whatever the picker held and wherever
// its cursor stood; a text that is no date is refused with a message that names it, and the picker keeps
// the date it held.
#pragma once

#include <QDate>
#include <QDateEdit>
#include <QString>
#include <functional>
#include <string>

class QChildEvent;
class QContextMenuEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace valkaro::platform {

class Date_Picker;

// How a window tells the estimator that a typed text was refused: the picker and the message.
using Date_Refusal = std::function<void(Date_Picker* picker, const QString& message)>;

// "「2027/02/30」は日付ではありません。日付を年/月/日の形で入力して下さい。"
QString Not_A_Date_Text(const QString& typed);

// A date picker that can hold no date. Delete or Backspace clears the date; choosing a day in the calendar
// sets it; Up and Down step the part of the date the cursor stands in. A key that types a character (or the
// input method's text, or a paste) begins a typed text that replaces what the picker showed; it is taken
// when the focus leaves the picker, on Enter, before the calendar opens, and when a window settles its
// pickers before it reads them (Settle_Date_Boxes). Its calendar opens on the date it shows, or on today
// when it holds none; opening and closing the calendar without choosing a day leaves the picker as it was.
class Date_Picker : public QDateEdit {
    Q_OBJECT
  public:
    explicit Date_Picker(QWidget* parent = nullptr);

    bool Has_Date() const;
    // "yyyy/MM/dd", or "" when the picker holds no date.
    std::string Date_Text() const;
    // Shows `day`; a day the picker cannot hold (not a calendar date, or outside the years it takes) leaves
    // it without a date. A text being typed is dropped.
    void Show_Day(const QDate& day);
    // Shows the date of a "yyyy/mm/dd" text; any other text (the empty one) leaves it without a date.
    void Set_Date_Text(const std::string& text);
    void Clear_Date();

    // How a refused text is told; without one, a warning box titled by the window's caption.
    void Set_Refusal(Date_Refusal refuse);
    // A text has been typed and not yet taken.
    bool Typing() const { return typing_; }
    // Takes the text typed, as leaving the picker does: a date becomes the picker's date, an emptied picker
    // holds no date, any other text is refused (told, the picker showing again the date it held, the focus
    // back in it). True when nothing had to be refused.
    bool Settle();

  signals:
    // The picker's value changed: a date chosen or typed, or the date cleared.
    void Date_Changed();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Begin_Typing();
    void End_Typing();
    void Show_Held();
    void Refuse(const QString& typed);

    bool typing_ = false;
    bool leaving_ = false;  // the focus is leaving the picker
    Date_Refusal refuse_;
};

// Takes what was typed into every date picker under `root`, in their order on the window; false when a
// text was refused. A window calls it before it reads its pickers, since a button or a menu can be used
// without the focus leaving the picker typed into.
bool Settle_Date_Boxes(QWidget* root);

}  // namespace valkaro::platform
