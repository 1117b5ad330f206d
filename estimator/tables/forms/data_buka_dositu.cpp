/*
 * Shows and stores a labour table in two layouts: one crew row with labour-cost, material and
 * machine lines, or an engineer grid of up to six crew rows. The constructor builds the boxes of
 * both once; Content_Chosen asks Dositu_Grid for the row counts and has Set_View show the layout
 * that fits. Exit_Data fills the boxes and notes for each item line whether it was shown, and
 * Save_Data passes those notes to Store_Line, so a save relies on the fill before it. Both go by
 * Stored_Rows, so crew rows beyond the stored ones are neither filled nor saved.
 */
#include "estimator/tables/forms/data_buka_dositu.h"

#include <QComboBox>
#include <QGridLayout>

#include "common/numbers.h"
#include "platform/desktop/heading_grid.h"

namespace valkaro::tables {
namespace {

const Editor_Setup Dositu_Setup{&Dositu_Catalogue, "地質調査歩掛数量入力", "地質歩掛け更新"};

}  // namespace

Data_buka_dositu::Data_buka_dositu(Global_Block& g, QWidget* parent) : Data_buka_dositu(g, Dositu_Setup, false, parent) {}

Data_buka_dositu::Data_buka_dositu(Global_Block& g, const Editor_Setup& setup, bool agri, QWidget* parent)
    : Labour_Table_Editor(g, setup, parent), agri_(agri) {
    const int units = agri ? Agri_Soil_Units : General_Editor_Units;
    QGridLayout* grid = Body();
    auto label = [this](int i, const char* text) {
        Label1[static_cast<std::size_t>(i)] = new QLabel(QString::fromUtf8(text), this);
        return Label1[static_cast<std::size_t>(i)];
    };
    // The captions of the single values keep their places in Label1, where the seismic work type words them
    // anew.
    const std::array<QLabel*, 8> captions = Lay_Out_Single_Values(grid, Text3, Text7);
    // Caption k goes to Label1[Caption_Places[k]]: the second caption lands in place 6, which
    // Work_Type_Chosen rewords. The first goes to 15, outside the 2 to 12 that Set_View hides, and
    // so stays on screen.
    constexpr std::size_t Caption_Places[] = {15, 6, 10, 9, 7, 8, 11, 12};
    for (std::size_t k = 0; k < captions.size(); ++k) Label1[Caption_Places[k]] = captions[k];
    // Each section's headings stand over their own columns.
    grid->addWidget(label(5, "９）  作  業  区  分"), 2, 0);
    for (int i = 0; i < 54; ++i) {
        Text6[static_cast<std::size_t>(i)] = New_Box(QString("Text6_%1").arg(i), i % 9 == 0 ? 150 : 60);
        if (i % 9 != 0) Take_Numbers(Text6[static_cast<std::size_t>(i)]);
        grid->addWidget(Text6[static_cast<std::size_t>(i)], 3 + i / 9, i % 9);
    }
    for (std::size_t c = 0; c < Engineer_Grades.size(); ++c)
        platform::Head_Columns(*grid, 2, 1 + static_cast<int>(c), {Engineer_Grades[c]});
    grid->addWidget(label(2, "１０）　作　業　区　分"), 9, 0);
    for (int i = 0; i < 6; ++i) {
        Text1[static_cast<std::size_t>(i)] = New_Box(QString("Text1_%1").arg(i), i == 0 ? 150 : 60);
        if (i != 0) Take_Numbers(Text1[static_cast<std::size_t>(i)]);
        grid->addWidget(Text1[static_cast<std::size_t>(i)], 10, i);
    }
    Table_Heads =
        platform::Head_Columns(*grid, 9, 1, {"調査技師", "主任調査員", "調査員", "普通作業員", "製図工"});
    grid->addWidget(label(3, "１１）  コード"), 11, 0);
    Lay_Out_Lines(grid, 12, {Text2, Text4, Combo3, Text9, "Text2", "Text4", "Combo3", "Text9"}, units, agri);
    for (QLabel* head : platform::Head_Columns(
             *grid, 11, 1, {"消耗品・材料費・動力費名称", "", "規　　格", "", "単位", "数量", "損率"}))
        Table_Heads.push_back(head);
    grid->addWidget(label(4, "１２）　コード"), 24, 0);
    Lay_Out_Lines(grid, 25, {Text8, Text5, Combo4, {}, "Text8", "Text5", "Combo4"}, units, agri);
    for (QLabel* head :
         platform::Head_Columns(*grid, 24, 1, {"機械器具損料", "", "規　　格", "", "単位", "数量"}))
        Table_Heads.push_back(head);
    if (!agri) Lay_Out_Reference_Texts(grid, 29, Text10, Text11);

    // Enter chains.
    On_Enter(Text3, [this] { Focus(Text7[0]); });
    On_Enter(Text7[0], [this] { Focus(Text7[1]); });
    On_Enter(Text7[1], [this] { Focus(Text7[2]); });
    On_Enter(Text7[2], [this] { Focus(Text6[0]); });
    // T_cnt is read when Enter is pressed, so the chain follows the layout last set: at 8 it ends
    // with the first row, at 26 with the third.
    for (int i = 0; i < 54; ++i)
        On_Enter(Text6[static_cast<std::size_t>(i)], [this, i] {
            if (i < T_cnt) Focus(Text6[static_cast<std::size_t>(i + 1)]);
        });
    for (int i = 0; i < 5; ++i)
        On_Enter(Text1[static_cast<std::size_t>(i)],
                 [this, i] { Focus(Text1[static_cast<std::size_t>(i + 1)]); });
    On_Enter(Text1[5], [] {});
    // Within a material line Enter runs name, spec, quantity, loss rate, then to the next line's
    // code: for r = 2 that is Text4[6], [7], [8], Text9[2] and Text2[3].
    for (std::size_t r = 0; r < 12; ++r) {
        On_Enter(Text4[3 * r], [this, r] { Focus(Text4[3 * r + 1]); });
        On_Enter(Text4[3 * r + 1], [this, r] { Focus(Text4[3 * r + 2]); });
        On_Enter(Text4[3 * r + 2], [this, r] { Focus(Text9[r]); });
        On_Enter(Text9[r], [this, r] {
            if (r < 11) Focus(Text2[r + 1]);
        });
    }
    for (std::size_t i = 0; i < 12; ++i)
        On_Enter(Text5[i], [this, i] {
            if (i < 11) Focus(Text5[i + 1]);
        });
    Set_View(0);
}

// 0 rows means the table layout, which still shows the first crew row; a number above 0 shows that
// many crew rows and hides the item lines. For 3, boxes 9 to 26 are shown, and T_cnt becomes 26
// unless the editor is the agricultural one, where it stays 8.
void Data_buka_dositu::Set_View(int grid_rows) {
    bool table_view = grid_rows == 0;
    for (int i = 9; i < 54; ++i)
        Text6[static_cast<std::size_t>(i)]->setVisible(i / 9 < std::max(grid_rows, 1));
    for (QLineEdit* b : Text1) b->setVisible(table_view);
    for (QLineEdit* b : Text2) b->setVisible(table_view);
    for (QLineEdit* b : Text4) b->setVisible(table_view);
    for (QComboBox* b : Combo3) b->setVisible(table_view);
    for (QLineEdit* b : Text9) b->setVisible(table_view);
    for (QLineEdit* b : Text8) b->setVisible(table_view);
    for (QLineEdit* b : Text5) b->setVisible(table_view);
    for (QComboBox* b : Combo4) b->setVisible(table_view);
    // The agricultural editor keeps "８）材料費" in the engineer layout.
    for (std::size_t k = 0; k < Text7.size(); ++k) Text7[k]->setVisible(table_view || (agri_ && k == 2));
    // Place 5, the heading of the crew grid, belongs to both layouts. Places 0, 1, 13 and 14 are
    // not set, so a wider loop would meet null pointers.
    for (int i = 2; i <= 12; ++i)
        if (i != 5)
            Label1[static_cast<std::size_t>(i)]->setVisible(table_view || (agri_ && (i == 9 || i == 11 || i == 12)));
    for (QLabel* head : Table_Heads) head->setVisible(table_view);
    // Enter leads along the rows the table stores; the agricultural editor only along the first.
    T_cnt = grid_rows == 0 || agri_ ? 8 : grid_rows * 9 - 1;
}

void Data_buka_dositu::Work_Type_Chosen(int work_type) {
    // The three captions are set in both cases, so leaving work type 9 brings the ordinary wording
    // back.
    bool seismic = work_type == 9;  // 弾性波探査業務 states its rates against the labour cost
    Label1[6]->setText(seismic ? "６）経費率" : "６）雑　品");
    Label1[7]->setText(seismic ? "労務費の" : "材料費計の");
    Label1[11]->setText(seismic ? "労務費の" : "人件費計の");
    for (QLineEdit* b : Text4) b->clear();
    for (int i = 0; i < 9; ++i) Text6[static_cast<std::size_t>(i)]->clear();
    for (QLineEdit* b : Text1) b->clear();
    for (QLineEdit* b : Text5) b->clear();
    for (QComboBox* b : Combo3) b->setCurrentIndex(-1);
    for (QComboBox* b : Combo4) b->setCurrentIndex(-1);
}

void Data_buka_dositu::Content_Chosen(int content) {
    // shown_rows 0 stands for the table layout, so the cut below leaves it alone; putting
    // stored_rows there could switch to the engineer grid. In the general editor, 6 shown and 4
    // stored leaves boxes 36 to 53 visible but read-only.
    Soil_Grid grid = Dositu_Grid(Work_Type(), Buka_no1, content);
    // The agricultural editor shows no grid row that the table does not store.
    if (agri_ && grid.shown_rows > 0) grid.shown_rows = grid.stored_rows;
    Set_View(grid.shown_rows);
    // Grid rows that the table does not store are shown but cannot be edited.
    for (int i = 9; i < 54; ++i) Text6[static_cast<std::size_t>(i)]->setReadOnly(i / 9 >= grid.stored_rows);
    Clear_Table_Boxes();
}

// The base quantity, the single values and the reference texts are left as they are.
void Data_buka_dositu::Clear_Table_Boxes() {
    for (auto* set : {&Text2, &Text9})
        for (QLineEdit* b : *set) b->clear();
    for (QLineEdit* b : Text4) b->clear();
    for (QLineEdit* b : Text8) b->clear();
    for (QLineEdit* b : Text5) b->clear();
    for (QLineEdit* b : Text1) b->clear();
    for (QLineEdit* b : Text6) b->clear();
    for (QComboBox* b : Combo3) Show_Unit(b, "-1");
    for (QComboBox* b : Combo4) Show_Unit(b, "-1");
}

int Data_buka_dositu::Stored_Rows() const {
    return Dositu_Grid(Work_Type(), Buka_no1, Buka_no2).stored_rows;
}

void Data_buka_dositu::Exit_Data() {
    Labour_Table_Buffer& t = table_;
    for (std::size_t r = 1; r <= static_cast<std::size_t>(Stored_Rows()); ++r) {
        Text6[9 * (r - 1)]->setText(Q(t.Crew_Names[r]));
        for (std::size_t c = 1; c <= 8; ++c) Show_Figure(Text6[9 * (r - 1) + c], t.Crew_Counts[r][c]);
    }
    Text1[0]->setText(Q(t.Labour_Cost_Names[1]));
    for (std::size_t c = 1; c <= 5; ++c) Show_Figure(Text1[c], t.Labour_Cost_Counts[1][c]);
    for (std::size_t r = 1; r <= 12; ++r) {
        // Place 4 of a line's fields is its quantity as text. A quantity of 0 hides the line in
        // the agricultural editor but not in the general one; a negative one hides it in both.
        const double quantity = common::Val(t.Material_Fields[r][4]);
        material_shown_[r] = Show_Line(Material_Line(r), agri_ ? quantity > 0 : quantity >= 0,
                                       t.Material_Codes[r], t.Material_Fields[r], false);
    }
    for (std::size_t r = 1; r <= 4; ++r)
        machine_shown_[r] = Show_Line(Machine_Line(r), common::Val(t.Machine_Fields[r][4]) > 0,
                                      t.Machine_Codes[r], t.Machine_Fields[r], false);
    Show_Single_Values(Text3, Text7);
    if (Text10) Text10->setText(Q(t.Page_Text));
    if (Text11) Text11->setText(Q(t.Item_Text));
}

void Data_buka_dositu::Save_Data() {
    Labour_Table_Buffer& t = table_;
    for (std::size_t r = 1; r <= static_cast<std::size_t>(Stored_Rows()); ++r) {
        t.Crew_Names[r] = S(Text6[9 * (r - 1)]->text());
        for (std::size_t c = 1; c <= 8; ++c) Store_Figure(Text6[9 * (r - 1) + c], t.Crew_Counts[r][c]);
    }
    t.Labour_Cost_Names[1] = S(Text1[0]->text());
    for (std::size_t c = 1; c <= 5; ++c) Store_Figure(Text1[c], t.Labour_Cost_Counts[1][c]);
    // The flag from Exit_Data tells Store_Line whether the boxes were showing the buffer's line,
    // which the boxes alone cannot tell: an emptied line looks like one not shown.
    for (std::size_t r = 1; r <= 12; ++r)
        Store_Line(Material_Line(r), material_shown_[r], t.Material_Codes[r], t.Material_Fields[r]);
    for (std::size_t r = 1; r <= 4; ++r)
        Store_Line(Machine_Line(r), machine_shown_[r], t.Machine_Codes[r], t.Machine_Fields[r]);
    Store_Single_Values(Text3, Text7);
    if (Text10) t.Page_Text = S(Text10->text());
    if (Text11) t.Item_Text = S(Text11->text());
}

Item_Line Data_buka_dositu::Material_Line(std::size_t r) const {
    const std::size_t b = 3 * (r - 1);
    return {Text2[r - 1], Text4[b], Text4[b + 1], Combo3[r - 1], Text4[b + 2], Text9[r - 1]};
}

Item_Line Data_buka_dositu::Machine_Line(std::size_t r) const {
    const std::size_t b = 3 * (r - 1);
    return {Text8[r - 1], Text5[b], Text5[b + 1], Combo4[r - 1], Text5[b + 2], nullptr};
}

QMdiSubWindow* Show_Data_buka_dositu(QMdiArea& area, Global_Block& g) {
    return Show_In_Area(area, g, Data_buka_dositu::staticMetaObject,
                        [&g] { return new Data_buka_dositu(g); });
}

}  // namespace valkaro::tables
