// Boxes whose text goes into a text field of the result file or the project file. Such a field cannot hold a
// half-width double quote (the files' writer keeps one only as "＂"), so a typed one is refused where it is
// typed, with a message, and the box keeps the text it held: what the estimator sees is what is kept. Texts
// the program puts into a box are its own and are never refused.
#pragma once

#include <QString>
#include <functional>

class QLineEdit;

namespace valkaro::platform {

// How a window tells the estimator that what was typed was refused: the box and the message.
using Text_Refusal = std::function<void(QLineEdit* box, const QString& message)>;

// "「"」（半角の二重引用符）は使えません。全角の「＂」を入力して下さい。"
QString Quote_Refused_Text();

// Makes `box` refuse whatever is typed, pasted or committed by the input method that would add a double
// quote to its text: the box stays as it was and `refuse` is told once the event that brought it has been
// handled.
void Refuse_Quotes(QLineEdit* box, Text_Refusal refuse);
bool Refuses_Quotes(const QLineEdit* box);

// For a text about to be put into `box` as typed (the key that opens a grid cell's box): true, and the box's
// refusal told, when the box refuses quotes and the text holds one.
bool Quote_Refused(QLineEdit* box, const QString& typed);

}  // namespace valkaro::platform
