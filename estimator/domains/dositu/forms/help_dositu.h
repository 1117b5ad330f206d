// The help dialogs of the two boring forms (Help_dositu_boling_sindo, _sindo1, _sindo2, _houkou, _sampling,
// _genba): stored texts ruled as tables, the direction diagram, and one button that closes the dialog.
#pragma once

#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

class QPushButton;

namespace valkaro::dositu {

class Help_dositu : public QWidget {
    Q_OBJECT
  public:
    // One of the names below; any other name gives an empty dialog with its button.
    explicit Help_dositu(std::string_view name, QWidget* parent = nullptr);
    QPushButton* Command1() const { return command1_; }

  private:
    QPushButton* command1_;
};

// The boring directions and their sectors, drawn by the program: a circle around the starting point cut by
// four lines 10 degrees either side of the vertical and the horizontal, each band marked "10 度".
class Direction_Diagram : public QWidget {
    Q_OBJECT
  public:
    explicit Direction_Diagram(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {508, 509}; }

  protected:
    void paintEvent(QPaintEvent*) override;
};

// A word of a help dialog's table and the column it stands in (0: the first), in the order the labels are
// laid out: the heading's words first. The runs of blanks in a stored text only line its words up.
struct Help_Table_Word {
    std::string label;
    std::string word;
    int column;
};
std::vector<Help_Table_Word> Help_Table_Words(std::string_view name);

inline constexpr std::string_view Help_Dositu_Names[] = {
    "Help_dositu_boling_sindo",  "Help_dositu_boling_sindo1",   "Help_dositu_boling_sindo2",
    "Help_dositu_boling_houkou", "Help_dositu_boling_sampling", "Help_dositu_boling_genba"};

}  // namespace valkaro::dositu
