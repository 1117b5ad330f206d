/*
 * Builds the page for portal frames and box culverts in five sub-items and keeps its values in
 * SEKI_MON_3. The ten detailed rows of each kind have a count box here and a button that opens a
 * dialog for the other values of the row; the button's text sums those values up. Mon_Row_Of
 * gathers a row from the record and Mon_Row_Caption turns it into that text. Save_Data stores the
 * widgets and Exit_Data loads them, including the button texts and the current row indexes.
 */
#include "estimator/domains/sekkei/forms/data_sekkei_pan_mon.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <cmath>
#include <limits>

#include "common/numbers.h"
#include "estimator/domains/sekkei/forms/data_sekkei_mon1_hosei.h"
#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"
#include "estimator/domains/sekkei/sekkei_lists.h"

namespace valkaro::sekkei {

namespace {

constexpr std::string_view Path[] = {Koku, Seke, "e6", "ae61"};
constexpr app::Data_Form_Spec Spec = Design_Spec("Data_sekkei_pan_mon", "門型ラーメン・箱型函渠", "ae61",
                                                 Path, app::Load_Order::Size_Mark_Exit);

// The order is that of the elements after the count in F8, so the position of an option is also
// its storage offset.
constexpr std::string_view Preliminary_Options[] = {"基礎工検討なし", "現地踏査計上", "協議資料計上なし",
                                                    "簡略化可能"};
// The blanks place each heading over its segment of the button text below, so the header and the
// segment table have to be changed together.
constexpr std::string_view Portal_Header =
    "箇所数補正　断面形状　予備設計　 設計計算　現地踏査    　斜角　　ｳｲﾝｸﾞ";
constexpr std::string_view Box_Header =
    "箇所数補正　断面形状　予備設計　標準設計 設計計算　現地踏査    　斜角　　ｳｲﾝｸﾞ";
constexpr int Shown_Rows = 5;  // rows 6) to 10) are kept but never shown

// One segment of a row summary: the value it reads (0: the switch, else the column) and its texts for the
// value 0, for 1 and for any other value.
struct Segment {
    // Columns are numbered from 1 as in the record, which leaves 0 free to mean the separate
    // switch. Column 1, the count, has no segment because its own box shows it.
    int column;
    const char* zero;
    const char* one;
    const char* other;
};
// The texts for 0 equal those for "other" where the table names no text for 0.
constexpr Segment Portal_Segments[] = {
    {0, "  無し", "  有り", "  無し"},
    {2, "      1連1層", "      1連2層", "      3連1層"},  // 2 is handled below
    {4, "      未  ", "      済み", "      未  "},
    {5, "         有り", "         無し", "         有り"},
    {6, "          無し", "          有り", "          無し"},
    {7, "        θ=90  ", "      70≦θ<90", "        θ<70  "},
    {8, "    無し", "    片側", "    両側"},
};
// Box culverts have one segment more than portal frames, column 3 for the standard design, and
// other runs of blanks to suit their own header.
constexpr Segment Box_Segments[] = {
    {0, "  無し", "  有り", "  無し"},
    {2, "      1連1層", "      1連2層", "      3連1層"},
    {3, "          未  ", "          済み", "          未  "},
    {4, "       未  ", "       使用", "       未  "},
    {5, "        有り", "        無し", "        有り"},
    {6, "        無し", "        計上", "        無し"},
    {7, "      θ=90  ", "    70≦θ<90", "      θ<70  "},
    {8, "   無し", "   片側", "   両側"},
};

// A QPointer turns null by itself when the form is destroyed, so no destructor code has to clear
// it.
QPointer<Data_sekkei_pan_mon>& Instance() {
    static QPointer<Data_sekkei_pan_mon> open;
    return open;
}

}  // namespace

QString Single_Text(float value) {
    std::string s = common::Single_Number_Text(value);
    // The file's framing blanks go; a leading point gets its zero.
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    while (!s.empty() && s.back() == ' ') s.pop_back();
    // ".5" becomes "0.5"; for "-.5" the zero goes in after the sign and gives "-0.5".
    if (s.starts_with('.')) s.insert(0, "0");
    if (s.starts_with("-.")) s.insert(1, "0");
    return QString::fromStdString(s);
}

// r counts from 1, unlike the button indexes, and must not be less. The rows lie one after another
// with eight elements each, so row 2, column 3 is element 11. The switch is not among them but in
// an array of its own with one element per row.
Mon_Row_Values Mon_Row_Of(const Global_Block& g, Mon_Row_Kind kind, int r) {
    const auto& rows = kind == Mon_Row_Kind::Portal_Frame ? g.SEKI_MON_3.F2 : g.SEKI_MON_3.F3;
    const auto& switches = kind == Mon_Row_Kind::Portal_Frame ? g.SEKI_MON_3.F6 : g.SEKI_MON_3.F7;
    Mon_Row_Values v;
    v.count_switch = switches[static_cast<std::size_t>(r)];
    for (int c = 1; c <= 8; ++c)
        v.column[static_cast<std::size_t>(c)] = rows[static_cast<std::size_t>(8 * (r - 1) + c)];
    return v;
}

// Joins the segments in table order, which is the order of the headings. The text depends only on
// the arguments, so the form and a dialog can both use it; from_dialog changes just the two
// box-culvert segments that can read 未.
QString Mon_Row_Caption(Mon_Row_Kind kind, const Mon_Row_Values& v, bool from_dialog) {
    const bool box = kind == Mon_Row_Kind::Box_Culvert;
    std::string caption;
    for (const Segment& s :
         box ? std::span<const Segment>(Box_Segments) : std::span<const Segment>(Portal_Segments)) {
        const float value = s.column == 0 ? v.count_switch : v.column[static_cast<std::size_t>(s.column)];
        // The shape has four texts but a segment holds three, so 2 is answered here; 0, 1 and any
        // further value come from the table as 1連1層, 1連2層 and 3連1層.
        if (s.column == 2 && value == 2) {
            caption += "      2連1層";
            continue;
        }
        std::string text = value == 0 ? s.zero : value == 1 ? s.one : s.other;
        // The box-culvert dialog writes 未 with one ideographic blank.
        if (box && from_dialog && (s.column == 3 || s.column == 4) && value != 1)
            text = std::string(s.column == 3 ? "          " : "       ") + "未　";
        caption += text;
    }
    return QString::fromStdString(caption);
}

Data_sekkei_pan_mon::Data_sekkei_pan_mon(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    QLabel* title = Make_Label(b, "１．門型ラーメン・箱型函渠");
    title->setObjectName("Label1(0)");
    grid->addWidget(title, 0, 0, 1, 2);
    // Index k stands for sub-item k + 1 in frames, fg and check1_ alike.
    std::array<QGroupBox*, 5> frames{};
    std::array<QGridLayout*, 5> fg{};
    for (int k = 0; k < 5; ++k) {
        frames[static_cast<std::size_t>(k)] = Make_Frame(b, "Frame" + std::to_string(k + 1), "");
        fg[static_cast<std::size_t>(k)] = new QGridLayout(frames[static_cast<std::size_t>(k)]);
        check1_[static_cast<std::size_t>(k)] =
            Make_Check(frames[static_cast<std::size_t>(k)], "Check1", k, Portal_Item_List[k]);
        fg[static_cast<std::size_t>(k)]->addWidget(check1_[static_cast<std::size_t>(k)], 0, 0, 1, 4);
    }
    // Sub-item 1: two rows, a count and four options each.
    for (int row = 0; row < 2; ++row) {
        QGridLayout* l = fg[0];
        const int top = 1 + row * 5;
        l->addWidget(Make_Label(frames[0], row == 0 ? "1)" : "2)"), top, 0);
        text1_[static_cast<std::size_t>(row)] = Make_Number(frames[0], "Text1", row);
        l->addWidget(text1_[static_cast<std::size_t>(row)], top, 1);
        l->addWidget(Make_Label(frames[0], "ヶ所"), top, 2);
        for (int o = 0; o < 4; ++o) {
            // The options of both rows share one array, four per row: row 1, option 2 is Check2
            // index 6. Save_Data and Exit_Data use the same formula.
            const int i = 4 * row + o;
            check2_[static_cast<std::size_t>(i)] = Make_Check(frames[0], "Check2", i, Preliminary_Options[o]);
            l->addWidget(check2_[static_cast<std::size_t>(i)], top + 1 + o, 1, 1, 3);
        }
    }
    // Sub-items 2 and 3: ten rows each, five shown.
    for (int kind = 0; kind < 2; ++kind) {
        QGroupBox* frame = frames[static_cast<std::size_t>(1 + kind)];
        QGridLayout* l = fg[static_cast<std::size_t>(1 + kind)];
        QLabel* header = Make_Label(frame, kind == 0 ? Portal_Header : Box_Header);
        header->setObjectName(kind == 0 ? "Label1(3)" : "Label1(9)");
        l->addWidget(Make_Label(frame, "ヶ所"), 1, 1);
        l->addWidget(header, 1, 2);
        auto& texts = kind == 0 ? text2_ : text3_;
        auto& buttons = kind == 0 ? command1_ : command2_;
        const Mon_Row_Kind row_kind = kind == 0 ? Mon_Row_Kind::Portal_Frame : Mon_Row_Kind::Box_Culvert;
        // All ten rows are built, also those that stay hidden, because Save_Data and Exit_Data
        // read and fill every box. A hidden count thus goes from the record to its box and back.
        for (int i = 0; i < 10; ++i) {
            QLabel* number = Make_Label(frame, (std::to_string(i + 1) + ")"));
            texts[static_cast<std::size_t>(i)] = Make_Number(frame, kind == 0 ? "Text2" : "Text3", i);
            buttons[static_cast<std::size_t>(i)] = Make_Button(
                frame, Element_Name(kind == 0 ? "Command1" : "Command2", i).toStdString(), "補正入力");
            buttons[static_cast<std::size_t>(i)]->setStyleSheet("text-align: left");
            // The kind and index are captured by value, since both loop variables are gone by the
            // time a button is clicked.
            connect(buttons[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                    [this, row_kind, i] { Row_Button_Click(row_kind, i); });
            l->addWidget(number, 2 + i, 0);
            l->addWidget(texts[static_cast<std::size_t>(i)], 2 + i, 1);
            l->addWidget(buttons[static_cast<std::size_t>(i)], 2 + i, 2);
            if (i >= Shown_Rows)
                for (QWidget* w : {static_cast<QWidget*>(number),
                                   static_cast<QWidget*>(texts[static_cast<std::size_t>(i)]),
                                   static_cast<QWidget*>(buttons[static_cast<std::size_t>(i)])})
                    w->hide();
        }
        l->setColumnStretch(2, 1);
    }
    // Sub-items 4 and 5: two rows, a count and two options each.
    for (int kind = 0; kind < 2; ++kind) {
        QGroupBox* frame = frames[static_cast<std::size_t>(3 + kind)];
        QGridLayout* l = fg[static_cast<std::size_t>(3 + kind)];
        auto& texts = kind == 0 ? text4_ : text5_;
        auto& checks = kind == 0 ? check3_ : check4_;
        const char* second = kind == 0 ? "両側ｳｲﾝｸﾞ設計" : "補正率計上（0.85)";
        l->addWidget(Make_Label(frame, "ヶ所"), 1, 1);
        l->addWidget(Make_Label(frame, "補　　正"), 1, 2, 1, 2);
        for (int row = 0; row < 2; ++row) {
            texts[static_cast<std::size_t>(row)] = Make_Number(frame, kind == 0 ? "Text4" : "Text5", row);
            // Two boxes per row share one array: row 0 has indexes 0 and 1, row 1 has 2 and 3.
            checks[static_cast<std::size_t>(2 * row)] =
                Make_Check(frame, kind == 0 ? "Check3" : "Check4", 2 * row, "現地踏査計上");
            checks[static_cast<std::size_t>(2 * row + 1)] =
                Make_Check(frame, kind == 0 ? "Check3" : "Check4", 2 * row + 1, second);
            l->addWidget(Make_Label(frame, row == 0 ? "1)" : "2)"), 2 + row, 0);
            l->addWidget(texts[static_cast<std::size_t>(row)], 2 + row, 1);
            l->addWidget(checks[static_cast<std::size_t>(2 * row)], 2 + row, 2);
            l->addWidget(checks[static_cast<std::size_t>(2 * row + 1)], 2 + row, 3);
        }
    }
    // The first frame spans two grid rows, beside the two tables of detailed rows stacked on its
    // right; the last two frames share the row below.
    grid->addWidget(frames[0], 1, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(frames[1], 1, 1, 1, 2);
    grid->addWidget(frames[2], 2, 1, 1, 2);
    grid->addWidget(frames[3], 3, 0, 1, 2);
    grid->addWidget(frames[4], 3, 2);
    grid->setRowStretch(4, 1);
    // Room left over goes to the right of each frame's controls.
    fg[0]->setColumnStretch(4, 1);
    fg[3]->setColumnStretch(4, 1);
    fg[4]->setColumnStretch(4, 1);

    // The count boxes line up at one width.
    for (auto* boxes : {&text2_, &text3_})
        for (QLineEdit* box : *boxes) box->setFixedWidth(80);
    for (QLineEdit* box : {text1_[0], text1_[1], text4_[0], text4_[1], text5_[0], text5_[1]})
        box->setFixedWidth(80);
    std::vector<QLineEdit*> order{text1_[0]};
    order.insert(order.end(), text2_.begin(), text2_.end());
    order.insert(order.end(), text3_.begin(), text3_.end());
    order.insert(order.end(), {text4_[0], text4_[1], text5_[0], text5_[1]});
    Set_Entry_Order(order);
    // The second preliminary count is not in the list above, so it is handled by a call of its
    // own.
    Select_All_On_Focus(text1_[1]);
    // The form built last is the one that Open_Instance returns.
    Instance() = this;
}

Data_sekkei_pan_mon::~Data_sekkei_pan_mon() = default;

// Gives null when no form has been built or the last one is gone, so a caller has to test the
// result.
Data_sekkei_pan_mon* Data_sekkei_pan_mon::Open_Instance() {
    return Instance().data();
}

// i counts from 0; an index outside 0 to 9 gives null instead of reading past the array.
QPushButton* Data_sekkei_pan_mon::Row_Button(Mon_Row_Kind kind, int i) const {
    if (i < 0 || i >= 10) return nullptr;
    return (kind == Mon_Row_Kind::Portal_Frame ? command1_ : command2_)[static_cast<std::size_t>(i)];
}

void Data_sekkei_pan_mon::Row_Button_Click(Mon_Row_Kind kind, int index) {
    const bool portal = kind == Mon_Row_Kind::Portal_Frame;
    (portal ? g_.Mon_Hosei_Index : g_.Hako_Hosei_Index) = static_cast<std::int16_t>(index);
    // The row index is stored before the window is asked for, so it is already current while the
    // dialog is being shown. Each kind has its own window name, though one class serves both.
    Show_Window(portal ? "Data_sekkei_mon1_hosei" : "Data_sekkei_mon1_hose1");
    // A dialog already open shows the new row (its unsaved ticks go, as on Cancel).
    if (Data_sekkei_mon1_hosei* d = Data_sekkei_mon1_hosei::Open_Instance(kind)) d->Load_Row(index);
}

// Of the detailed rows only the count, column 1 of F2 and F3, is written. Columns 2 to 8 and the
// switches in F6 and F7 have no widget here and keep their values.
void Data_sekkei_pan_mon::Save_Data() {
    auto& r = g_.SEKI_MON_3;
    // A number too large for a Single is not stored: the element keeps its value.
    auto store = [](float& element, double v) {
        // The range is tested before the cast because converting a double beyond the float range
        // is undefined: 1e39 is skipped, while 2.5 is stored.
        if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max())
            element = static_cast<float>(v);
    };
    for (std::size_t k = 0; k < 5; ++k) r.I1[k + 1] = Check_Value(check1_[k]);
    for (std::size_t row = 0; row < 2; ++row) {
        store(r.F8[5 * row + 1], Text_Number(text1_[row]));
        // Five elements per row, the count and then four options: row 1 has its count in 6 and its
        // options in 7 to 10.
        for (std::size_t o = 0; o < 4; ++o) r.F8[5 * row + 2 + o] = Check_Value(check2_[4 * row + o]);
    }
    for (std::size_t i = 0; i < 10; ++i) {
        store(r.F2[8 * i + 1], Text_Number(text2_[i]));
        store(r.F3[8 * i + 1], Text_Number(text3_[i]));
    }
    for (std::size_t row = 0; row < 2; ++row) {
        // F4 and F5 have three elements per row, the count and two options, so row 1 uses 4, 5 and
        // 6.
        store(r.F4[3 * row + 1], Text_Number(text4_[row]));
        r.F4[3 * row + 2] = Check_Value(check3_[2 * row]);
        r.F4[3 * row + 3] = Check_Value(check3_[2 * row + 1]);
        store(r.F5[3 * row + 1], Text_Number(text5_[row]));
        r.F5[3 * row + 2] = Check_Value(check4_[2 * row]);
        r.F5[3 * row + 3] = Check_Value(check4_[2 * row + 1]);
    }
}

void Data_sekkei_pan_mon::Exit_Data() {
    const auto& r = g_.SEKI_MON_3;
    auto show = [](QLineEdit* box, float v) {
        // Zero and negative values leave the box as it is; nothing is cleared here.
        if (v > 0) box->setText(Single_Text(v));
    };
    for (std::size_t k = 0; k < 5; ++k) Set_Check(check1_[k], r.I1[k + 1]);
    for (std::size_t row = 0; row < 2; ++row) {
        show(text1_[row], r.F8[5 * row + 1]);
        for (std::size_t o = 0; o < 4; ++o) Set_Check(check2_[4 * row + o], r.F8[5 * row + 2 + o]);
        show(text4_[row], r.F4[3 * row + 1]);
        Set_Check(check3_[2 * row], r.F4[3 * row + 2]);
        Set_Check(check3_[2 * row + 1], r.F4[3 * row + 3]);
        show(text5_[row], r.F5[3 * row + 1]);
        Set_Check(check4_[2 * row], r.F5[3 * row + 2]);
        Set_Check(check4_[2 * row + 1], r.F5[3 * row + 3]);
    }
    for (int i = 0; i < 10; ++i) {
        const auto n = static_cast<std::size_t>(i);
        show(text2_[n], r.F2[8 * n + 1]);
        show(text3_[n], r.F3[8 * n + 1]);
        // Rows with locations show their summary; the others keep "補正入力".
        if (r.F2[8 * n + 1] > 0) {
            // The row number is i + 1 because Mon_Row_Of counts from 1, while the button and the
            // stored index count from 0.
            command1_[n]->setText(Mon_Row_Caption(Mon_Row_Kind::Portal_Frame,
                                                  Mon_Row_Of(g_, Mon_Row_Kind::Portal_Frame, i + 1), false));
            // Each row with a count overwrites the index, so the last one wins: counts in rows 0
            // and 2 leave it at 2. With no such row it keeps its former value.
            g_.Mon_Hosei_Index = static_cast<std::int16_t>(i);
        }
        if (r.F3[8 * n + 1] > 0) {
            // The form's own spelling of 未 is asked for here, with two plain blanks, as
            // from_dialog is false.
            command2_[n]->setText(Mon_Row_Caption(Mon_Row_Kind::Box_Culvert,
                                                  Mon_Row_Of(g_, Mon_Row_Kind::Box_Culvert, i + 1), false));
            g_.Hako_Hosei_Index = static_cast<std::int16_t>(i);
        }
    }
}

}  // namespace valkaro::sekkei
