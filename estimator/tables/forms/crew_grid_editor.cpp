/*
 * Builds a window of crew rows from a Crew_Grid_Setup and carries its figures between the boxes
 * and the buffer table_. The constructor lays the boxes out row by row, so the number in row r and
 * column c, both from 0, is box r * columns + c, while the buffer counts both from 1. Exit_Data
 * fills the boxes from the buffer and Save_Data writes them back. Parts the setup does not ask for
 * stay empty or null, and both methods test for that.
 */
#include "estimator/tables/forms/crew_grid_editor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>

#include "common/numbers.h"
#include "platform/desktop/heading_grid.h"
#include "platform/desktop/worked_figure.h"

namespace valkaro::tables {

Crew_Grid_Editor::Crew_Grid_Editor(Global_Block& g, const Editor_Setup& setup, const Crew_Grid_Setup& grid,
                                   QWidget* parent)
    : Labour_Table_Editor(g, setup, parent), grid_(grid) {
    QGridLayout* body = Body();
    const int first = grid.row_flags.empty() ? 1 : 2;  // grid column of the first number
    int line = 0;
    body->addWidget(new QLabel(QString::fromUtf8(grid.base_label), this), line, 0);
    Text3 = New_Number_Box("Text3");
    body->addWidget(Text3, line++, 1, 1, 2);
    body->addWidget(new QLabel(QString::fromUtf8(grid.grid_heading), this), line, 0);
    // Kept for the grade heads, which are laid after the rows. They start at column 1 even when
    // the numbers start at 2, so a setup with row_flags must name the list's column first.
    const int heading_line = line++;
    for (int r = 0; r < grid.rows; ++r) {
        Text2.push_back(New_Box(QString("Text2_%1").arg(r), 170));
        body->addWidget(Text2.back(), line, 0);
        if (!grid.row_flags.empty()) {
            Flags.push_back(new QComboBox(this));
            Flags.back()->setObjectName(QString("Combo3_%1").arg(r));
            for (std::string_view item : grid.row_flags) Flags.back()->addItem(Q(item));
            // Qt selects the first item added to an empty list; -1 undoes that, so an untouched
            // row does not pass for a chosen one.
            Flags.back()->setCurrentIndex(-1);
            body->addWidget(Flags.back(), line, 1);
        }
        for (int c = 0; c < grid.columns; ++c) {
            Text1.push_back(New_Number_Box(QString("Text1_%1").arg(r * grid.columns + c)));
            body->addWidget(Text1.back(), line, first + c);
        }
        ++line;
    }
    // Each grade over its column of numbers.
    for (std::size_t c = 0; c < grid.grade_heads.size(); ++c)
        platform::Head_Columns(*body, heading_line, 1 + static_cast<int>(c), {grid.grade_heads[c]});
    if (grid.totals) {
        for (int c = 0; c < grid.columns; ++c) {
            Totals.push_back(New_Box(QString("Text5_%1").arg(c)));
            body->addWidget(Totals.back(), line, first + c);
        }
        ++line;
    }
    if (grid.rate_label) {
        body->addWidget(new QLabel(QString::fromUtf8(grid.rate_label), this), line, 0);
        Rate_Box = New_Number_Box("Text4");
        body->addWidget(Rate_Box, line++, 1, 1, 2);
    }
    if (grid.formula) {
        auto* row = new QHBoxLayout;
        Formula_Label = new QLabel("８）橋長補正式　　ｙ＝　　　　　　　×Ｌ＋", this);
        Formula[0] = New_Number_Box("Text6_0", 80);
        Formula[1] = New_Number_Box("Text6_1", 80);
        row->addWidget(Formula_Label);
        row->addWidget(Formula[0]);
        row->addWidget(Formula[1]);
        row->addStretch(1);
        body->addLayout(row, line++, 0, 1, grid.columns + 1);
        Formula_Label->hide();
        Formula[0]->hide();
        Formula[1]->hide();
    }
    body->addWidget(new QLabel(QString::fromUtf8(grid.page_label), this), line, 0);
    body->addWidget(new QLabel(QString::fromUtf8(grid.item_label), this), line++, 2, 1, 3);
    Page_Box = new QLineEdit(this);
    Page_Box->setObjectName("Page");
    Item_Box = new QLineEdit(this);
    Item_Box->setObjectName("Item");
    body->addWidget(Page_Box, line, 0, 1, 2);
    body->addWidget(Item_Box, line, 2, 1, 4);

    // Enter: a name to its row's first number, along the row, then to the next row's name.
    int last = grid.rows * grid.columns - 1;
    for (int r = 0; r < grid.rows; ++r)
        On_Enter(Text2[static_cast<std::size_t>(r)],
                 [this, r] { Focus(Text1[static_cast<std::size_t>(r * grid_.columns)]); });
    for (int i = 0; i <= last; ++i)
        On_Enter(Text1[static_cast<std::size_t>(i)], [this, i, last] {
            // With 15 rows of 8, box 7 ends the first row and leads to name (7 + 1) / 8 = 1, and
            // box 119 is the last and leads nowhere. The handler reads the member grid_, since the
            // constructor's parameter may be gone when Enter is pressed.
            if ((i + 1) % grid_.columns != 0)
                Focus(Text1[static_cast<std::size_t>(i + 1)]);
            else if (i < last)
                Focus(Text2[static_cast<std::size_t>((i + 1) / grid_.columns)]);
        });
    // The totals follow the figures of the grid as each is taken, Enter or not.
    if (grid.totals)
        platform::Work_Out_From(this, {.name = "合計",
                                       .kind = platform::Figure_Kind::Worked_Out,
                                       .sources = {Text1.begin(), Text1.end()},
                                       .shown_in = {Totals.begin(), Totals.end()},
                                       .work_out = [this] { Work_Out_Totals(); }});
}

// Clears boxes and leaves table_ as it is; a count above the grid's own rows is cut to it.
void Crew_Grid_Editor::Empty_Rows(int rows) {
    for (int r = 0; r < rows && r < grid_.rows; ++r) {
        Text2[static_cast<std::size_t>(r)]->clear();
        for (int c = 0; c < grid_.columns; ++c)
            Text1[static_cast<std::size_t>(r * grid_.columns + c)]->clear();
    }
}

// Call it before Exit_Data, which fills the two boxes only once they are shown. Without a formula
// in the setup the pointers are null, hence the early return.
void Crew_Grid_Editor::Show_Formula() {
    if (!grid_.formula) return;
    Formula_Label->show();
    Formula[0]->show();
    Formula[1]->show();
}

void Crew_Grid_Editor::Work_Out_Totals() {
    // Rows count by the names of the table in hand, not by what the name boxes hold now.
    for (int c = 0; c < grid_.columns; ++c) {
        double total = 0;
        // Boxes count from 0 and names from 1: with 5 columns, the third row's box for column 1 is
        // Text1[11] and its name is Crew_Names[3].
        for (int r = 0; r < grid_.rows; ++r)
            if (!table_.Crew_Names[static_cast<std::size_t>(r + 1)].empty())
                total += Box_Number(Text1[static_cast<std::size_t>(r * grid_.columns + c)]);
        Totals[static_cast<std::size_t>(c)]->setText(Number_Box_Text(total));
    }
}

void Crew_Grid_Editor::Exit_Data() {
    for (int r = 0; r < grid_.rows; ++r) {
        auto row = static_cast<std::size_t>(r + 1);
        const std::string& name = table_.Crew_Names[row];
        Text2[static_cast<std::size_t>(r)]->setText(Q(name));
        for (int c = 0; c < grid_.columns; ++c)
            Show_Figure(Text1[static_cast<std::size_t>(r * grid_.columns + c)],
                        table_.Crew_Counts[row][static_cast<std::size_t>(c + 1)], !name.empty());
    }
    for (std::size_t r = 0; r < Flags.size(); ++r) {
        // A row without a name shows no choice, not the choice of the table before.
        const double flag = table_.Office_Field_Flags[r + 1];
        const bool named = !table_.Crew_Names[r + 1].empty();
        // Halves go to the even neighbour, so 0.5 gives 0 and 1.5 gives 2. The range is tested on
        // the double, before the cast to int, so a stored value outside the list, such as 7 in a
        // list of two, leads to -1 and no choice.
        const double position = common::Round_Half_Even(flag);
        Show_Choice(Flags[r], table_.Office_Field_Flags[r + 1],
                    named && position >= 0 && position < Flags[r]->count() ? static_cast<int>(position) : -1);
    }
    // Comes after the number boxes are filled, because the sums are read from those boxes.
    if (grid_.totals) Work_Out_Totals();
    if (Rate_Box) Show_Figure(Rate_Box, table_.Expense_Rates[1]);
    Show_Figure(Text3, table_.Base_Quantity);
    Page_Box->setText(Q(table_.Page_Text));
    Item_Box->setText(Q(table_.Item_Text));
    // isVisibleTo(this) asks whether the boxes themselves are hidden, so it also works before the
    // window is on screen. The formula's figures lie in the same flag entries as the lists of rows
    // 1 and 2, so one setup cannot use both.
    if (grid_.formula && Formula[0]->isVisibleTo(this)) {
        Show_Figure(Formula[0], table_.Office_Field_Flags[1]);
        Show_Figure(Formula[1], table_.Office_Field_Flags[2]);
    }
}

void Crew_Grid_Editor::Save_Data() {
    for (int r = 0; r < grid_.rows; ++r) {
        auto row = static_cast<std::size_t>(r + 1);
        // A row the table holds without a name shows none of its figures nor its flag: a box left empty and
        // a list left unchosen keep what the table holds, so only what is typed or chosen there is stored.
        const bool unnamed = table_.Crew_Names[row].empty();
        // unnamed has to be read before this line, or a newly typed name would make the row count
        // as named and its empty boxes would be stored too. Typing a name and 1.5 in one box of an
        // unnamed row stores those two and leaves its other numbers as they were.
        table_.Crew_Names[row] = S(Text2[static_cast<std::size_t>(r)]->text());
        for (int c = 0; c < grid_.columns; ++c) {
            const QLineEdit* box = Text1[static_cast<std::size_t>(r * grid_.columns + c)];
            if (!unnamed || !box->text().isEmpty())
                Store_Figure(box, table_.Crew_Counts[row][static_cast<std::size_t>(c + 1)]);
        }
        if (static_cast<std::size_t>(r) < Flags.size()) {
            const QComboBox* flag = Flags[static_cast<std::size_t>(r)];
            if (!unnamed || flag->currentIndex() >= 0)
                Store_Choice(flag, table_.Office_Field_Flags[row], flag->currentIndex());
        }
    }
    if (Rate_Box) Store_Figure(Rate_Box, table_.Expense_Rates[1]);
    Store_Figure(Text3, table_.Base_Quantity);
    table_.Page_Text = S(Page_Box->text());
    table_.Item_Text = S(Item_Box->text());
    // While hidden, the boxes were not filled from the table, and storing them would put their
    // contents over entries 1 and 2.
    if (grid_.formula && Formula[0]->isVisibleTo(this)) {
        Store_Figure(Formula[0], table_.Office_Field_Flags[1]);
        Store_Figure(Formula[1], table_.Office_Field_Flags[2]);
    }
}

}  // namespace valkaro::tables
