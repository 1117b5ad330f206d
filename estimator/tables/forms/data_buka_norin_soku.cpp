/*
 * Builds the surveying editor's window and moves its table between the boxes and table_. Exit_Data
 * and Save_Data mirror each other, so a box added to one needs its counterpart in the other. The
 * office/field choice passes through Office_Field_Position on the way in and Office_Field_Flag on
 * the way out, which together keep flags the list cannot show. Open_Light_Van lets another window
 * bring this one to the light-van table.
 */
#include "estimator/tables/forms/data_buka_norin_soku.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>

#include "common/numbers.h"
#include "platform/desktop/heading_grid.h"

namespace valkaro::tables {
namespace {

const Editor_Setup Norin_Soku_Setup{&Norin_Soku_Catalogue, "農林　測量歩掛数量入力", "測量歩掛け更新", true};

constexpr int Light_Van = 5;  // work type ライトバン: "NORIN_SOKUF-00.bug"

}  // namespace

// Only exactly 0 and 1 have a place in the list; 2, 0.5 and -1 all give -1. Comparing before the
// cast keeps 0.5 from turning into position 0.
int Office_Field_Position(double flag) {
    return flag == 0 || flag == 1 ? static_cast<int>(flag) : -1;
}

// With position 1 chosen the result is 1, whatever was held. With nothing chosen, a held 3 stays
// 3, but a held 1 becomes -1, since the list could have shown it and its choice is now empty.
double Office_Field_Flag(const QComboBox* box, double held) {
    if (box->currentIndex() >= 0) return box->currentIndex();
    return held == 0 || held == 1 ? -1 : held;
}

Data_buka_norin_soku::Data_buka_norin_soku(Global_Block& g, QWidget* parent)
    : Labour_Table_Editor(g, Norin_Soku_Setup, parent) {
    QGridLayout* grid = Body();
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    Text3 = New_Number_Box("Text3");
    for (int i = 0; i < 5; ++i)
        Text7[static_cast<std::size_t>(i)] = New_Number_Box(QString("Text7_%1").arg(i));
    Combo5 = new QComboBox(this);
    Combo5->setObjectName("Combo5");
    Combo5->addItems(Price_Codes());
    Combo5->setCurrentIndex(-1);
    Stores_Nothing(Combo5);
    // The single values, three lines of labelled boxes.
    const struct {
        const char* before;
        QLineEdit* box;
        const char* after;
    } values[] = {
        {"５）基準値", Text3, ""},      {"６）雑　品", Text7[0], "％"}, {"７）消耗品費等", Text7[1], "％"},
        {"８）雑器材", Text7[2], "％"}, {"９）材料費", Text7[3], "％"}, {"１０）機械経費", Text7[4], "％"},
    };
    for (int line = 0; line < 3; ++line) {
        auto* row = new QHBoxLayout;
        for (int k = 0; k < 2; ++k) {
            const auto& v = values[2 * line + k];
            row->addWidget(label(v.before));
            // Comparing the box pointer singles out the sundries rate, the one value with a second
            // caption in front of it.
            if (v.box == Text7[0]) {
                row->addSpacing(8);
                row->addWidget(label("材料費計の"));
            }
            row->addWidget(v.box);
            row->addWidget(label(v.after));
            row->addSpacing(24);
        }
        if (line == 0) row->addWidget(Combo5);
        row->addStretch(1);
        grid->addLayout(row, line, 0, 1, 8);
    }

    grid->addWidget(label("１１）作業区分"), 3, 0);
    for (int r = 0; r < 6; ++r) {
        auto ur = static_cast<std::size_t>(r);
        Text6[ur] = New_Box(QString("Text6_%1").arg(r), 150);
        Office_Field[ur] = new QComboBox(this);
        // The names run from Combo1_3 to Combo1_8, following on from the choice lists Combo1[0] to
        // Combo1[2].
        Office_Field[ur]->setObjectName(QString("Combo1_%1").arg(r + 3));
        for (std::string_view item : Office_Field_List) Office_Field[ur]->addItem(Q(item));
        Office_Field[ur]->setCurrentIndex(-1);
        grid->addWidget(Text6[ur], 4 + r, 0);
        grid->addWidget(Office_Field[ur], 4 + r, 1);
        for (int c = 0; c < 5; ++c) {
            // The figures lie row after row in one array: row 2, column 3 is Text1[13]. The Enter
            // chain, Exit_Data and Save_Data count on this order.
            Text1[ur * 5 + static_cast<std::size_t>(c)] = New_Number_Box(QString("Text1_%1").arg(5 * r + c));
            grid->addWidget(Text1[ur * 5 + static_cast<std::size_t>(c)], 4 + r, 2 + c);
        }
    }
    platform::Head_Columns(*grid, 3, 1, {"内外業", "主任技師", "技師", "技師補", "助手", "普通作業員"});

    grid->addWidget(label("１２）コード"), 10, 0);
    // Twelve lines from row 11 end at row 22, just above the next heading at 23.
    Lay_Out_Lines(grid, 11, {Text2, Text4, Combo3, {}, "Text2", "Text4", "Combo3"}, General_Editor_Units,
                  true);
    platform::Head_Columns(*grid, 10, 1, {"消耗品・材料費・動力費名称", "", "規　　格", "", "単位", "数量"});
    grid->addWidget(label("１３）コード"), 23, 0);
    Lay_Out_Lines(grid, 24, {Text8, Text5, Combo4, {}, "Text8", "Text5", "Combo4"}, General_Editor_Units,
                  true);
    platform::Head_Columns(*grid, 23, 1, {"機械器具損料", "", "規　　格", "", "単位", "数量"});

    // Enter chains.
    On_Enter(Text3, [this] { Focus(Text7[0]); });
    for (std::size_t k = 0; k < 5; ++k)
        On_Enter(Text7[k], [this, k] {
            if (k < 4) Focus(Text7[k + 1]);
        });
    for (std::size_t r = 0; r < 6; ++r) On_Enter(Text6[r], [this, r] { Focus(Text1[5 * r]); });
    // At the end of a row Enter goes to the next row's name: from Text1[4] to Text6[1]. Text1[29],
    // the last figure, leads nowhere.
    for (std::size_t i = 0; i < 30; ++i)
        On_Enter(Text1[i], [this, i] {
            if ((i + 1) % 5 == 0 && i < 29)
                Focus(Text6[(i + 1) / 5]);
            else if (i < 29)
                Focus(Text1[i + 1]);
        });
    // Enter moves from name to spec to quantity and stops there, because index i % 3 == 2 is the
    // quantity.
    for (std::size_t i = 0; i < 36; ++i)
        On_Enter(Text4[i], [this, i] {
            if (i % 3 != 2) Focus(Text4[i + 1]);
        });
    for (std::size_t i = 0; i < 15; ++i)
        On_Enter(Text5[i], [this, i] {
            if (i <= 10) Focus(Text5[i + 1]);
        });
}

Labour_Table_Buffer Data_buka_norin_soku::New_Table() const {
    Labour_Table_Buffer t;
    // The flags run to 15 although the window shows six rows; the remaining ones start without a
    // choice too.
    for (std::size_t i = 1; i <= 15; ++i) t.Office_Field_Flags[i] = -1;
    // The lines the window shows hold unit 0, as their lists show it.
    for (std::size_t r = 1; r <= 12; ++r) t.Material_Fields[r][3] = "0";
    for (std::size_t r = 1; r <= 5; ++r) t.Machine_Fields[r][3] = "0";
    return t;
}

void Data_buka_norin_soku::Open_Light_Van(int set_position) {
    // Asked before the set changes, so that 保存 writes what was typed where the table shown came from.
    if (!Lets_Table_Go()) return;
    Combo2->setCurrentIndex(set_position);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the signal
    // is sent by hand for whatever listens to it.
    emit Combo2->activated(set_position);
    Combo1[2]->setCurrentIndex(Light_Van);
    // The set has to be in place before this call, since kind and content are then chosen
    // automatically and the table is read from that set.
    Choose_Work_Type(Light_Van);
}

// For r = 3, b is 6 and the line owns Text4[6] to Text4[8]. r runs from 1 to 12 here and from 1 to
// 5 in Machine_Line.
Item_Line Data_buka_norin_soku::Material_Line(std::size_t r) const {
    const std::size_t b = 3 * (r - 1);
    return {Text2[r - 1], Text4[b], Text4[b + 1], Combo3[r - 1], Text4[b + 2], nullptr};
}

Item_Line Data_buka_norin_soku::Machine_Line(std::size_t r) const {
    const std::size_t b = 3 * (r - 1);
    return {Text8[r - 1], Text5[b], Text5[b + 1], Combo4[r - 1], Text5[b + 2], nullptr};
}

void Data_buka_norin_soku::Exit_Data() {
    Labour_Table_Buffer& t = table_;
    for (std::size_t r = 1; r <= 6; ++r) {
        Text6[r - 1]->setText(Q(t.Crew_Names[r]));
        // Both table indexes start at 1: row 2, figure 3 is shown in Text1[7].
        for (std::size_t c = 1; c <= 5; ++c) Show_Figure(Text1[5 * (r - 1) + c - 1], t.Crew_Counts[r][c]);
        Show_Choice(Office_Field[r - 1], t.Office_Field_Flags[r],
                    Office_Field_Position(t.Office_Field_Flags[r]));
    }
    // Every line is shown whatever its quantity, so no record of shown lines is needed and
    // Save_Data passes true as well.
    for (std::size_t r = 1; r <= 12; ++r)
        Show_Line(Material_Line(r), true, t.Material_Codes[r], t.Material_Fields[r], false);
    for (std::size_t r = 1; r <= 5; ++r)
        Show_Line(Machine_Line(r), true, t.Machine_Codes[r], t.Machine_Fields[r], false);
    // The shared call takes the base quantity and three values; the last two boxes of Text7 have
    // their own members and follow separately.
    Show_Single_Values(Text3, std::span(Text7).first<3>());
    Show_Figure(Text7[3], t.Work_Amount_3);
    Show_Figure(Text7[4], t.Work_Amount_4);
}

void Data_buka_norin_soku::Save_Data() {
    Labour_Table_Buffer& t = table_;
    for (std::size_t r = 1; r <= 6; ++r) {
        t.Crew_Names[r] = S(Text6[r - 1]->text());
        for (std::size_t c = 1; c <= 5; ++c) Store_Figure(Text1[5 * (r - 1) + c - 1], t.Crew_Counts[r][c]);
        // The held flag is both the target and the fallback, so it has to be read before it is
        // overwritten.
        Store_Choice(Office_Field[r - 1], t.Office_Field_Flags[r],
                     Office_Field_Flag(Office_Field[r - 1], t.Office_Field_Flags[r]));
    }
    for (std::size_t r = 1; r <= 12; ++r)
        Store_Line(Material_Line(r), true, t.Material_Codes[r], t.Material_Fields[r]);
    for (std::size_t r = 1; r <= 5; ++r)
        Store_Line(Machine_Line(r), true, t.Machine_Codes[r], t.Machine_Fields[r]);
    Store_Single_Values(Text3, std::span(Text7).first<3>());
    Store_Figure(Text7[3], t.Work_Amount_3);
    Store_Figure(Text7[4], t.Work_Amount_4);
}

QMdiSubWindow* Show_Data_buka_norin_soku(QMdiArea& area, Global_Block& g) {
    return Show_In_Area(area, g, Data_buka_norin_soku::staticMetaObject,
                        [&g] { return new Data_buka_norin_soku(g); });
}

}  // namespace valkaro::tables
