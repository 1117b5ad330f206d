/*
 * Lays out the window's boxes, moves a labour table between them and table_, and blanks lines when
 * the choice changes. Exit_Data fills the boxes from the buffer and notes which lines it showed;
 * Save_Data goes the other way and hands those notes to Store_Line. Table rows and figures count
 * from 1 while the box arrays count from 0, and First_Line and Second_Line bridge the two. The
 * twelve upper lines live in the Material_ members of the buffer, the four lower ones in the
 * Machine_ members.
 */
#include "estimator/tables/forms/data_buka_jiki.h"

#include <QComboBox>
#include <QGridLayout>

#include "common/numbers.h"

namespace valkaro::tables {
namespace {

const Editor_Setup Jiki_Setup{&Jiki_Catalogue, "磁気探査歩掛数量入力", "磁気探査歩掛け更新"};

}  // namespace

Data_buka_jiki::Data_buka_jiki(Global_Block& g, QWidget* parent) : Labour_Table_Editor(g, Jiki_Setup, parent) {
    QGridLayout* grid = Body();
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    Lay_Out_Single_Values(grid, Text3, Text7);
    grid->addWidget(label("９）  作  業  区  分    　  　　    　主任技師　技師Ａ 　技師(B)　技術員　測量技師補　"
                          "測量助手　"),
                    2, 0, 1, 9);
    for (int i = 0; i < 9; ++i) {
        Text6[static_cast<std::size_t>(i)] = New_Box(QString("Text6_%1").arg(i), i == 0 ? 150 : 60);
        // Box 0 holds the row's name and takes free text, so the number rule starts at box 1.
        if (i != 0) Take_Numbers(Text6[static_cast<std::size_t>(i)]);
        grid->addWidget(Text6[static_cast<std::size_t>(i)], 3, i);
    }
    // The last two grades stay out of sight but are still filled by Exit_Data and stored by
    // Save_Data, so these boxes must exist.
    Text6[7]->hide();
    Text6[8]->hide();
    grid->addWidget(label("１０）　作　業　区　分　  　　　　　　　調査技師　主任調査員　　調査員　普通作業員  製図工 "
                          "特殊作業員 一般運転手"),
                    4, 0, 1, 9);
    for (int i = 0; i < 8; ++i) {
        Text1[static_cast<std::size_t>(i)] = New_Box(QString("Text1_%1").arg(i), i == 0 ? 150 : 60);
        if (i != 0) Take_Numbers(Text1[static_cast<std::size_t>(i)]);
        grid->addWidget(Text1[static_cast<std::size_t>(i)], 5, i);
    }
    grid->addWidget(label("１１）  コード　　　　　機械器具損料　　　　　  　　　　　   　規　　格　　　　　　　 　　　　"
                          "　単位　　　数量  　"),
                    6, 0, 1, 9);
    const int units = static_cast<int>(Unit_List.size());
    // Twelve lines take grid rows 7 to 18, which is why the next heading stands at row 19; another
    // line here would shift every row below.
    Lay_Out_Lines(grid, 7, {Text2, Text4, Combo3, Text9, "Text2", "Text4", "Combo3", "Text9"}, units, false);
    for (QLineEdit* box : Text9) box->hide();
    grid->addWidget(label("１２）　コード　　　消耗品・材料費・動力費名称 　 　　　　　規　　格　　　　　　　　　　　　"
                          "単位　　　数量"),
                    19, 0, 1, 9);
    // These lines have no fifth field, hence the empty entry, matched by the nullptr in
    // Second_Line. Four lines fill rows 20 to 23 and the reference texts follow at 24.
    Lay_Out_Lines(grid, 20, {Text8, Text5, Combo4, {}, "Text8", "Text5", "Combo4"}, units, false);
    Lay_Out_Reference_Texts(grid, 24, Text10, Text11);

    // Enter chains.
    On_Enter(Text3, [this] { Focus(Text7[0]); });
    On_Enter(Text7[0], [this] { Focus(Text7[1]); });
    On_Enter(Text7[1], [this] { Focus(Text7[2]); });
    On_Enter(Text7[2], [this] { Focus(Text6[0]); });
    for (std::size_t i = 0; i < 7; ++i)
        On_Enter(Text6[i], [this, i] {
            if (i < 5) Focus(Text6[i + 1]);
        });
    for (std::size_t i = 0; i < 8; ++i)
        On_Enter(Text1[i], [this, i] {
            if (i < 7) Focus(Text1[i + 1]);
        });
    // Enter runs through name, spec and quantity, then to the code of the next line: from
    // Text4[5], the quantity of the second line, to Text2[2]. The last line ends the chain.
    for (std::size_t r = 0; r < 12; ++r) {
        On_Enter(Text4[3 * r], [this, r] { Focus(Text4[3 * r + 1]); });
        On_Enter(Text4[3 * r + 1], [this, r] { Focus(Text4[3 * r + 2]); });
        On_Enter(Text4[3 * r + 2], [this, r] {
            if (r < 11) Focus(Text2[r + 1]);
        });
    }
    // Here Enter passes straight from one line's quantity to the next line's name, for example
    // Text5[2] to Text5[3], without stopping at the code.
    for (std::size_t i = 0; i < 12; ++i)
        On_Enter(Text5[i], [this, i] {
            if (i < 11) Focus(Text5[i + 1]);
        });
}

// Empties boxes only; table_ keeps its contents. The single values and the reference texts are
// left as they stand, and the unit lists get "-1", the mark for no unit.
void Data_buka_jiki::Clear_Line_Boxes(bool codes) {
    for (QLineEdit* b : Text4) b->clear();
    for (QLineEdit* b : Text5) b->clear();
    for (QLineEdit* b : Text6) b->clear();
    for (QLineEdit* b : Text1) b->clear();
    for (QComboBox* b : Combo3) Show_Unit(b, "-1");
    for (QComboBox* b : Combo4) Show_Unit(b, "-1");
    // With codes false, the codes and the hidden fifth fields survive the clearing.
    if (!codes) return;
    for (QLineEdit* b : Text2) b->clear();
    for (QLineEdit* b : Text8) b->clear();
    for (QLineEdit* b : Text9) b->clear();
}

void Data_buka_jiki::Work_Type_Chosen(int) {
    Clear_Line_Boxes(false);
}

void Data_buka_jiki::Content_Chosen(int) {
    Clear_Line_Boxes(true);
}

void Data_buka_jiki::Jiki_Buka_Read() {
    // The class name in front is needed: a plain Buka_Read() would reach this class's override,
    // which calls this method again without end. Buka_Write below needs it for the same reason.
    Labour_Table_Editor::Buka_Read();
}

Labour_Table_Editor::Write_Outcome Data_buka_jiki::Jiki_Buka_Write() {
    return Labour_Table_Editor::Buka_Write();
}

void Data_buka_jiki::Exit_Data() {
    const Labour_Table_Buffer& t = table_;
    Text6[0]->setText(Q(t.Crew_Names[1]));
    // Box 0 is the name, so figure c lands in box c without an offset.
    for (std::size_t c = 1; c <= 8; ++c) Show_Figure(Text6[c], t.Crew_Counts[1][c]);
    Text1[0]->setText(Q(t.Labour_Cost_Names[1]));
    for (std::size_t c = 1; c <= 7; ++c) Show_Figure(Text1[c], t.Labour_Cost_Counts[1][c]);
    // A quantity of 0 still counts as shown here, while the lower lines need more than 0. The
    // result is kept for each line because Save_Data passes it on to Store_Line.
    for (std::size_t r = 1; r <= 12; ++r)
        first_shown_[r] = Show_Line(First_Line(r), common::Val(t.Material_Fields[r][4]) >= 0,
                                    t.Material_Codes[r], t.Material_Fields[r], true);
    for (std::size_t r = 1; r <= 4; ++r)
        second_shown_[r] = Show_Line(Second_Line(r), common::Val(t.Machine_Fields[r][4]) > 0,
                                     t.Machine_Codes[r], t.Machine_Fields[r], false);
    Show_Single_Values(Text3, Text7);
    Text10->setText(Q(t.Page_Text));
    Text11->setText(Q(t.Item_Text));
}

void Data_buka_jiki::Save_Data() {
    Labour_Table_Buffer& t = table_;
    t.Crew_Names[1] = S(Text6[0]->text());
    for (std::size_t c = 1; c <= 8; ++c) Store_Figure(Text6[c], t.Crew_Counts[1][c]);
    t.Labour_Cost_Names[1] = S(Text1[0]->text());
    for (std::size_t c = 1; c <= 7; ++c) Store_Figure(Text1[c], t.Labour_Cost_Counts[1][c]);
    // The flags are those of the last Exit_Data, so they describe the boxes only as long as both
    // methods use the same line numbers.
    for (std::size_t r = 1; r <= 12; ++r)
        Store_Line(First_Line(r), first_shown_[r], t.Material_Codes[r], t.Material_Fields[r]);
    for (std::size_t r = 1; r <= 4; ++r)
        Store_Line(Second_Line(r), second_shown_[r], t.Machine_Codes[r], t.Machine_Fields[r]);
    Store_Single_Values(Text3, Text7);
    t.Page_Text = S(Text10->text());
    t.Item_Text = S(Text11->text());
}

// Three boxes belong to each line, so r = 2 gives b = 3 and the boxes Text4[3] to Text4[5], with
// Text2[1] as the code. r must lie in 1 to 12: at 0 the unsigned subtraction wraps round.
Item_Line Data_buka_jiki::First_Line(std::size_t r) const {
    const std::size_t b = 3 * (r - 1);
    return {Text2[r - 1], Text4[b], Text4[b + 1], Combo3[r - 1], Text4[b + 2], Text9[r - 1]};
}

Item_Line Data_buka_jiki::Second_Line(std::size_t r) const {
    const std::size_t b = 3 * (r - 1);
    return {Text8[r - 1], Text5[b], Text5[b + 1], Combo4[r - 1], Text5[b + 2], nullptr};
}

QMdiSubWindow* Show_Data_buka_jiki(QMdiArea& area, Global_Block& g) {
    return Show_In_Area(area, g, Data_buka_jiki::staticMetaObject, [&g] { return new Data_buka_jiki(g); });
}

}  // namespace valkaro::tables
