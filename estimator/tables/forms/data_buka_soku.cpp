/*
 * Edits surveying labour tables by moving figures between a fixed set of boxes and the table held
 * by the base editor. Choosing a content first settles whether the second expense row shows, then
 * the base reads the file and Exit_Data fills the boxes; on OK, Save_Data takes them back before
 * the file is written. Both directions use the same index arithmetic, so a change to one needs the
 * same change in the other.
 */
#include "estimator/tables/forms/data_buka_soku.h"

#include <QComboBox>
#include <QGridLayout>

#include "platform/desktop/heading_grid.h"

namespace valkaro::tables {
namespace {

const Editor_Setup Soku_Setup{&Soku_Catalogue, "測量歩掛数量入力", "測量歩掛け更新"};

// Work types.
constexpr int Control_Points = 0;  // 基準点測量
constexpr int Plane_Table = 2;     // 平板測量
// Like the others here, a position in the catalogue's work-type list, which Work_Type() returns;
// reordering that list shifts them.
constexpr int Meetings = 5;        // 打合せ協議
constexpr int Sounding = 7;        // 深桟測量

}  // namespace

Data_buka_soku::Data_buka_soku(Global_Block& g, QWidget* parent)
    : Labour_Table_Editor(g, Soku_Setup, parent) {
    QGridLayout* grid = Body();
    // The number boxes and expense labels must exist before the layout call, which only places
    // them; the names, office/field lists and reference boxes are made by that call, so their
    // Enter actions can only follow it.
    for (int i = 0; i < 43; ++i)
        Text1[static_cast<std::size_t>(i)] = New_Number_Box(QString("Text1_%1").arg(i));
    for (std::size_t row = 0; row < 2; ++row) {
        Expense_Labels[row] = new QLabel(this);
        Expense_Labels[row]->setObjectName(QString("Label1_%1").arg(15 + row));
        Expense_Labels[row]->hide();
    }
    Lay_Out_Survey_Crew(grid, {Text2, Office_Field, Text1, 36, Expense_Labels, Text3, Text4},
                        {"内外業", "主任技師", "技師", "技師補", "助手", "普通作業員", "普通船員"}, 3);

    for (std::size_t i = 0; i < 5; ++i) On_Enter(Text2[i], [this, i] { Focus(Text2[i + 1]); });
    On_Enter(Text2[5], [] {});
    for (int i = 0; i < 42; ++i)
        On_Enter(Text1[static_cast<std::size_t>(i)], [this, i] {
            if (i < 36 || Second_Row_Shown()) Focus(Text1[static_cast<std::size_t>(i + 1)]);
        });
    On_Enter(Text1[42], [] {});
}

Labour_Table_Buffer Data_buka_soku::New_Table() const {
    Labour_Table_Buffer t;
    // -1 is no choice. Left at 0, a flag would show the first list entry as soon as its row had a
    // name.
    for (std::size_t i = 1; i <= 15; ++i) t.Office_Field_Flags[i] = -1;
    return t;
}

bool Data_buka_soku::Auto_Content(int work_type, int) const {
    return work_type == Plane_Table || work_type == Meetings;
}

// Runs before the base editor picks a lone kind or content, so a second row shown by that pick is
// not hidden again.
void Data_buka_soku::Work_Type_Chosen(int) {
    for (QLabel* l : Expense_Labels) l->hide();
    for (std::size_t i = 39; i <= 41; ++i) {
        Text1[i]->clear();
        Text1[i]->hide();
    }
}

void Data_buka_soku::Show_Second_Row(const char* first, const char* second) {
    Expense_Labels[0]->setText(QString::fromUtf8(first));
    Expense_Labels[1]->setText(QString::fromUtf8(second));
    for (QLabel* l : Expense_Labels) l->show();
    for (std::size_t i = 39; i <= 41; ++i) Text1[i]->show();
}

// Called before the table is read and shown, so the row's visibility is settled when the status
// sorts unreadable figures into those the window shows and those it does not.
void Data_buka_soku::Content_Chosen(int) {
    if (Work_Type() == Control_Points && Buka_no1 <= 3)
        Show_Second_Row("伐採有り", "伐採なし");
    else if (Work_Type() == Sounding)
        Show_Second_Row("水深3m未満", "水深3m以上");
}

void Data_buka_soku::Exit_Data() {
    for (std::size_t r = 1; r <= 6; ++r) {
        const std::string& name = table_.Crew_Names[r];
        Text2[r - 1]->setText(Q(name));
        // Table members count from 1, boxes from 0: row 2, grade 3 is Text1[6 * 1 + 3 - 1], that
        // is Text1[8].
        for (std::size_t c = 1; c <= 6; ++c)
            Show_Figure(Text1[6 * (r - 1) + c - 1], table_.Crew_Counts[r][c], !name.empty());
        // A row without a name, or whose flag is not set, shows no choice (not the choice of the table
        // before).
        double flag = table_.Office_Field_Flags[r];
        Show_Choice(Office_Field[r - 1], table_.Office_Field_Flags[r],
                    !name.empty() && (flag == 0 || flag == 1) ? static_cast<int>(flag) : -1);
    }
    // Rates 1 to 3 go to Text1[36] to [38], rates 4 to 6 to [39] to [41]; the second row is filled
    // even while hidden, because Save_Data reads it back regardless.
    for (std::size_t i = 1; i <= 6; ++i) Show_Figure(Text1[35 + i], table_.Expense_Rates[i]);
    Show_Figure(Text1[42], table_.Base_Quantity);
    Text3->setText(Q(table_.Page_Text));
    Text4->setText(Q(table_.Item_Text));
}

void Data_buka_soku::Save_Data() {
    for (std::size_t r = 1; r <= 6; ++r) {
        table_.Crew_Names[r] = S(Text2[r - 1]->text());
        for (std::size_t c = 1; c <= 6; ++c)
            Store_Figure(Text1[6 * (r - 1) + c - 1], table_.Crew_Counts[r][c]);
        // A list without a choice stores its index -1, the value New_Table starts with; a flag the
        // file held unreadably stays as written until a choice is made.
        Store_Choice(Office_Field[r - 1], table_.Office_Field_Flags[r], Office_Field[r - 1]->currentIndex());
    }
    for (std::size_t i = 1; i <= 6; ++i) Store_Figure(Text1[35 + i], table_.Expense_Rates[i]);
    Store_Figure(Text1[42], table_.Base_Quantity);
    table_.Page_Text = S(Text3->text());
    table_.Item_Text = S(Text4->text());
}

QMdiSubWindow* Show_Data_buka_soku(QMdiArea& area, Global_Block& g) {
    return Show_In_Area(area, g, Data_buka_soku::staticMetaObject, [&g] { return new Data_buka_soku(g); });
}

}  // namespace valkaro::tables
