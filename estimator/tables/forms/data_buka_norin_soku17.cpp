/*
 * Shows and stores a surveying table with six crew rows, two rows of expense rates and a base
 * quantity. The work type steers much of it: it decides the file format, whether the second
 * expense row may change its visibility, and whether the table is handed to the other surveying
 * editor. Exit_Data leaves the figures of unnamed crew rows blank, and Save_Data follows the same
 * rule so that blanks do not replace held figures.
 */
#include "estimator/tables/forms/data_buka_norin_soku17.h"

#include <QComboBox>
#include <QGridLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "estimator/tables/forms/data_buka_norin_soku.h"
#include "platform/desktop/heading_grid.h"

namespace valkaro::tables {
namespace {

const Editor_Setup Norin_Soku17_Setup{&Norin_Soku17_Catalogue, "測量歩掛数量入力", "測量歩掛け更新", true};

constexpr int Control_Points = 0;  // 基準点測量
constexpr int Light_Van = 5;       // ライトバン

}  // namespace

Data_buka_norin_soku17::Data_buka_norin_soku17(Global_Block& g, QWidget* parent)
    : Labour_Table_Editor(g, Norin_Soku17_Setup, parent) {
    QGridLayout* grid = Body();
    // Indexes 0 to 29 are crew figures, 30 to 35 the expense rates and 42 the base quantity. No
    // boxes are made for 36 to 41, so loops over Text1 must leave them out.
    for (std::size_t i = 0; i < 43; ++i)
        if (i < 36 || i == 42) Text1[i] = New_Number_Box(QString("Text1_%1").arg(i));
    const char* row_labels[] = {"伐採有り", "伐採なし"};
    for (std::size_t row = 0; row < 2; ++row) {
        Expense_Labels[row] = new QLabel(QString::fromUtf8(row_labels[row]), this);
        Expense_Labels[row]->setObjectName(QString("Label1_%1").arg(15 + row));
    }
    Lay_Out_Survey_Crew(grid, {Text2, Office_Field, Text1, 30, Expense_Labels, Text3, Text4},
                        {"内外業", "主任技師", "技師", "技師補", "助手", "普通作業員"}, 4);
    Show_Second_Row(false);

    for (std::size_t r = 0; r < 6; ++r)
        On_Enter(Text2[r], [this, r] {
            if (r < 5) Focus(Text2[r + 1]);
        });
    // Along the figures and into the expense rates, passing over the hidden second row.
    for (std::size_t i = 0; i < 36; ++i)
        On_Enter(Text1[i], [this, i] {
            // isVisibleTo asks whether a box would show with this window, so it also works while
            // the window itself is hidden. With the second row hidden, Text1[32] finds no further
            // box and the focus stays put.
            for (std::size_t next = i + 1; next <= 35; ++next)
                if (Text1[next]->isVisibleTo(this)) {
                    Focus(Text1[next]);
                    return;
                }
        });
    On_Enter(Text1[42], [] {});
}

Labour_Table_Buffer Data_buka_norin_soku17::New_Table() const {
    Labour_Table_Buffer t;
    for (std::size_t i = 1; i <= 15; ++i) t.Office_Field_Flags[i] = -1;
    return t;
}

// The answer changes with the work type, so it is only right once that has been chosen.
Table_Format Data_buka_norin_soku17::Format() const {
    // The light-van table is read by the engines in the agricultural-surveying layout at every edition.
    return Work_Type() == Light_Van ? Agri_Survey_Format : Short_15_Format;
}

bool Data_buka_norin_soku17::Auto_Content(int work_type, int) const {
    return work_type == Light_Van;
}

void Data_buka_norin_soku17::Show_Second_Row(bool shown) {
    for (QLabel* l : Expense_Labels) l->setVisible(shown);
    for (std::size_t i = 33; i <= 35; ++i) Text1[i]->setVisible(shown);
}

void Data_buka_norin_soku17::Kind_Chosen(int kind) {
    // Kinds 0 to 3 of the control-point work show the second row and higher kinds hide it; other
    // work types leave it alone.
    if (Work_Type() == Control_Points) Show_Second_Row(kind <= 3);
}

void Data_buka_norin_soku17::Table_Read() {
    // The handler is set by Show_Data_buka_norin_soku17. An editor built without it keeps the
    // light-van table in this window.
    if (Work_Type() == Light_Van && Hand_Light_Van) Hand_Light_Van(Combo2->currentIndex());
}

void Data_buka_norin_soku17::Exit_Data() {
    for (std::size_t r = 1; r <= 6; ++r) {
        const std::string& name = table_.Crew_Names[r];
        Text2[r - 1]->setText(Q(name));
        for (std::size_t c = 1; c <= 5; ++c)
            Show_Figure(Text1[5 * (r - 1) + c - 1], table_.Crew_Counts[r][c], !name.empty());
        // A row without a name shows no choice, not the choice of the table before.
        Show_Choice(Office_Field[r - 1], table_.Office_Field_Flags[r],
                    name.empty() ? -1 : Office_Field_Position(table_.Office_Field_Flags[r]));
    }
    // Rates 1 to 6 go to Text1[30] to Text1[35]. The last three are filled, and stored again, even
    // while their row is hidden.
    for (std::size_t i = 1; i <= 6; ++i) Show_Figure(Text1[29 + i], table_.Expense_Rates[i]);
    Show_Figure(Text1[42], table_.Base_Quantity);
    Text3->setText(Q(table_.Page_Text));
    Text4->setText(Q(table_.Item_Text));
}

void Data_buka_norin_soku17::Save_Data() {
    for (std::size_t r = 1; r <= 6; ++r) {
        // A row the table holds without a name shows none of its figures nor its choice: a box left empty
        // and the list left unchosen keep what the table holds, so only what is typed or chosen is stored.
        const bool unnamed = table_.Crew_Names[r].empty();
        // unnamed has to be taken before this line: once a new name is stored, the row would count
        // as named and its blank boxes would be stored over the held figures.
        table_.Crew_Names[r] = S(Text2[r - 1]->text());
        for (std::size_t c = 1; c <= 5; ++c) {
            const QLineEdit* box = Text1[5 * (r - 1) + c - 1];
            if (!unnamed || !box->text().isEmpty()) Store_Figure(box, table_.Crew_Counts[r][c]);
        }
        // Without this test an unnamed row holding flag 0 or 1 would get -1, because its list
        // shows no choice.
        if (!unnamed || Office_Field[r - 1]->currentIndex() >= 0)
            Store_Choice(Office_Field[r - 1], table_.Office_Field_Flags[r],
                         Office_Field_Flag(Office_Field[r - 1], table_.Office_Field_Flags[r]));
    }
    for (std::size_t i = 1; i <= 6; ++i) Store_Figure(Text1[29 + i], table_.Expense_Rates[i]);
    Store_Figure(Text1[42], table_.Base_Quantity);
    table_.Page_Text = S(Text3->text());
    table_.Item_Text = S(Text4->text());
}

QMdiSubWindow* Show_Data_buka_norin_soku17(QMdiArea& area, Global_Block& g) {
    // The handler lives on in the editor and may run after the area is gone; QPointer then turns
    // null and the handler returns. g is captured by reference and has to outlive the editor.
    QPointer<QMdiArea> where(&area);
    return Show_In_Area(area, g, Data_buka_norin_soku17::staticMetaObject, [&g, where] {
        auto* editor = new Data_buka_norin_soku17(g);
        editor->Hand_Light_Van = [&g, where](int set_position) {
            if (!where) return;
            QMdiSubWindow* sub = Show_Data_buka_norin_soku(*where, g);
            // If no window comes back, or it holds another kind of widget, van is null and nothing
            // is opened.
            if (auto* van = sub ? qobject_cast<Data_buka_norin_soku*>(sub->widget()) : nullptr)
                van->Open_Light_Van(set_position);
        };
        return editor;
    });
}

}  // namespace valkaro::tables
