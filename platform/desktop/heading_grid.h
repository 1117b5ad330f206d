// A grid of controls whose first row names its columns: each heading stands centred over its column, and
// the controls of a column are centred under it, so the heading names the boxes below it whatever their
// widths. Between the columns, operators ("×", "＋", "＝") can stand in columns of their own.
#pragma once

#include <QGridLayout>
#include <QString>
#include <initializer_list>
#include <vector>

class QLabel;
class QWidget;

namespace valkaro::platform {

// Puts `headings` into `row` of `grid`, from `first_column` on, each centred over its column (over as many
// columns as the control below it spans), and ties each to the control in the row below; an empty text
// leaves its column without a heading. Boxes of fixed width below a heading are centred in their column;
// the others fill it, so a heading stands over the middle of its boxes.
// Returns the headings made, in order.
std::vector<QLabel*> Head_Columns(QGridLayout& grid, int row, int first_column,
                                  std::initializer_list<const char*> headings);

class Heading_Grid : public QGridLayout {
  public:
    // The grid's own labels are made in `parent`; the grid is then set on it or added to one of its layouts.
    explicit Heading_Grid(QWidget* parent);

    // The headings of columns 0, 1, ...; an empty text leaves its column without one.
    void Columns(std::initializer_list<const char*> headings);
    // A heading over `span` columns from `column`, above the column headings.
    void Put_Above(int column, int span, QLabel* heading);
    // Row r (from 1) of the controls.
    void Put(int row, int column, QWidget* w, int row_span = 1, int column_span = 1);
    void Row_Label(int row, const char* text);
    void Operator(int row, int column, const char* text);
    // Ties each heading to the first control of its column (for the checks of the windows) and keeps the
    // grid at the left.
    void Finish();

  private:
    static constexpr int Heading_Row = 1;  // row 0 holds the headings over several columns
    QWidget* parent_;
    std::vector<QLabel*> headings_;
    std::vector<QWidget*> first_;
};

}  // namespace valkaro::platform
