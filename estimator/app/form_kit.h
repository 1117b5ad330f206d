// Small makers of named controls for the data-entry forms of every domain, so that each control carries its
// original name ("Check1(3)", "Text1(0)", "Combo1(5)") and the tests and the main window find it by it.
#pragma once

#include <QString>
#include <functional>
#include <span>
#include <string_view>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace valkaro::app {

QString Q(std::string_view s);
// "Name(index)", the name of one element of a control array.
QString Element_Name(std::string_view array, int index);

// A negative index names the control by the array name alone.
QCheckBox* Make_Check(QWidget* parent, std::string_view array, int index, std::string_view caption);
QLineEdit* Make_Text(QWidget* parent, std::string_view array, int index);
QComboBox* Make_Combo(QWidget* parent, std::string_view array, int index,
                      std::span<const std::string_view> items = {});
QPushButton* Make_Button(QWidget* parent, std::string_view name, std::string_view caption);
QLabel* Make_Label(QWidget* parent, std::string_view caption);
// A label centred in its cell, such as a row number under the heading "番号".
QLabel* Make_Centred_Label(QWidget* parent, std::string_view caption);
QGroupBox* Make_Frame(QWidget* parent, std::string_view name, std::string_view caption);
// A box that takes numbers: a typed text that is not a number is refused where it was typed, with a message
// titled by the form's caption through Form_Dialogs(), the box showing again what it held
// (platform/desktop/number_box.h). An empty box stays empty. The input method stays as it is.
void Take_Numbers(QLineEdit* box);
// A box that takes numbers with the input-method editor off (IME mode Disable), as most number boxes are.
void Ime_Off(QLineEdit* box);
// Every text box of `window` that does not take numbers refuses a typed double quote, which the project
// file cannot keep in a text, with a message titled by the window's caption through Form_Dialogs(); the box
// keeps what it held (platform/desktop/text_box.h). A number box refuses it as no number already.
void Refuse_Quotes_In(QWidget* window);
// Every date picker of `window` tells a typed text that is no date with a message titled by the window's
// caption through Form_Dialogs() (platform/desktop/date_picker.h).
void Tell_Refused_Dates_In(QWidget* window);
// The items in order, none chosen.
void Fill_List(QComboBox* box, std::span<const std::string_view> items);

// A button that shows a chart or help window (modeless, one instance) and never saves.
struct Window_Button {
    std::string_view name;
    std::string_view caption;
    std::string_view window;
};
// The buttons in a row; `show` shows a window by name.
QWidget* Make_Window_Buttons(QWidget* parent, std::span<const Window_Button> buttons,
                             const std::function<void(std::string_view)>& show);

}  // namespace valkaro::app
