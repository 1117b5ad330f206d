// Boxes that take a number. What the estimator types into one is kept only when it is a number as
// common::Typed_Number reads it ("1,200" is 1200, "１９００００" 190000): the box then shows it with
// half-width figures, so whatever reads or keeps its text takes the figure the estimator typed. Any other
// text is refused where it was typed, with a message that names it, and the box shows again the text it
// held before, so no record ever takes the refused text as 0 or as the number it begins with. A refusal
// stops what the estimator did to leave the box: the Enter does nothing further, and a button that stores
// the window's figures (Stores_Figures) is not pressed, the box keeping the focus. Texts the program puts
// into a box are its own and are never refused.
#pragma once

#include <QString>
#include <functional>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace valkaro::platform {

// How a window tells the estimator that a typed text was refused: the box and the message.
using Number_Refusal = std::function<void(QLineEdit* box, const QString& message)>;

// "「abc」は数値ではありません。数値を入力して下さい。"
QString Not_A_Number_Text(const QString& typed);

// Makes `box` take numbers only: when the focus leaves it for another control, or Enter is pressed in it,
// a typed text that is not a number is refused. An empty (or blank) box is the box's "no value" and is kept
// when `empty_allowed`.
void Take_Numbers(QLineEdit* box, Number_Refusal refuse, bool empty_allowed = true);
bool Takes_Numbers(const QLineEdit* box);

// What a window will not take as typed of the numbers typed into a box: the message that refuses `figure`
// (typed as `typed`), or an empty text for a figure it takes.
using Figure_Rule = std::function<QString(double figure, const QString& typed)>;

// Gives `box`, a box that takes numbers, a rule for the figures typed into it: a typed number the rule
// refuses is refused as a text that is no number is (the box showing again what it held, the message told,
// whatever left the box stopped). A box emptied is put to the rule as the figure 0 with an empty text, for
// the rule to take or refuse as what the window stores for it; a text the program put there never is.
// False, and nothing given, for a box that does not take numbers.
bool Refuse_Figures(QLineEdit* box, Figure_Rule rule);

// Refuses, as leaving the box would, what was typed into the box if it takes numbers; true when nothing had
// to be refused. What reads a box's number calls it first, since a window can be closed or stored without
// the focus leaving the box typed into.
bool Settle_Number_Box(const QLineEdit* box);
// The same for every box under `root`, in their order on the window; the first box that refused its text
// takes the focus. A button that stores the window's figures calls it first and stores nothing, and
// leaves the window open, when it returns false.
bool Settle_Number_Boxes(QWidget* root);

// How a box's figure was taken: whether the estimator typed into the box since its figure was last taken,
// and whether Enter took it.
struct Figure_Take {
    bool typed = false;
    bool enter = false;
};

// Makes `taken` run each time the figure of `box`, a box that takes numbers, is taken whole and kept: the
// box left for another control or Enter pressed in it, typed into or not, and a command taking what was
// typed into it (Settle_Number_Box, Settle_Number_Boxes), as every command that stores does first. A text
// refused, a text the estimator is still typing, and one left for a command to take (Takes_Typed_Texts) are
// not taken. False, and nothing made, for a box that does not take numbers.
bool On_Figure_Taken(QLineEdit* box, std::function<void(Figure_Take)> taken);
// The estimator typed into the box since its figure was last taken (or refused): what he typed waits for
// the box to be left, Enter or a command. False for a box that does not take numbers.
bool Typed_Since_Taken(const QLineEdit* box);

// The figure the box stands for while the estimator is still typing in it, for what follows the typing (a
// row's mark): the typed text once it is a number, else the figure leaving the box now would keep; 0 for an
// empty box. It refuses nothing and tells nothing, so a text is never refused, nor taken, before it is whole.
double Standing_Number(const QLineEdit* box);

// Marks `button` as one whose click stores what the boxes of its window hold (ＯＫ, 次へ, 戻る, 終了), or
// takes a row as the window shows it (a row's correction button): when the estimator presses it while a box
// holds a text it then refuses, the press goes no further.
void Stores_Figures(QAbstractButton* button);

// Marks a control whose use runs commands that take what the boxes of every window hold (the main window's
// work-item tree, the frame of a window whose close stores it): the focus going to it leaves a text typed as
// it is, as a menu does, for the command to take or refuse first (Settle_Number_Boxes, Settle_Date_Boxes).
void Takes_Typed_Texts(QWidget* control);
bool Takes_Typed_Texts_Of(const QWidget* control);

// The text is one that a box taking numbers keeps.
bool Number_Text_Kept(const QString& text, bool empty_allowed);

}  // namespace valkaro::platform
