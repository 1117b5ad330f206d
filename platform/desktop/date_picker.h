// The date picker of every form: a date shown as "yyyy/MM/dd", or no date at all, which it shows as a blank.
#pragma once

#include <QDate>
#include <QDateEdit>
#include <string>

class QChildEvent;
class QKeyEvent;

namespace valkaro::platform {

// A date picker that can hold no date. Delete or Backspace clears the date; typing a digit into a picker
// without a date starts from today; choosing a day in the calendar or typing one sets it. Its calendar opens
// on the date it shows, or on today when it holds none; opening and closing the calendar without choosing a
// day leaves the picker as it was.
class Date_Picker : public QDateEdit {
    Q_OBJECT
  public:
    explicit Date_Picker(QWidget* parent = nullptr);

    bool Has_Date() const;
    // "yyyy/MM/dd", or "" when the picker holds no date.
    std::string Date_Text() const;
    // Shows `day`; a day the picker cannot hold (not a calendar date, or outside the years it takes) leaves
    // it without a date.
    void Show_Day(const QDate& day);
    // Shows the date of a "yyyy/mm/dd" text; any other text (the empty one) leaves it without a date.
    void Set_Date_Text(const std::string& text);
    void Clear_Date();

  signals:
    // The picker's value changed: a date chosen or typed, or the date cleared.
    void Date_Changed();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace valkaro::platform
