/*
 * Builds the retaining wall page of nine items and ties it to g_.SEKI_YOU2, where D2, D3 and D4
 * hold rows 1) to 3) and D1 is the work row. The Items table drives layout, loading and saving;
 * the Segment tables turn a row's correction flags into a button caption. Save_Data stores only
 * the switches, the counts and the site survey boxes of item 4). The corrections are written by
 * the dialog a row button opens, which then reaches back through Open_Instance and Row_Button to
 * renew the caption.
 */
#include "estimator/domains/sekkei/forms/data_sekkei_pan_you.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "estimator/domains/sekkei/forms/data_sekkei_pan_you_hosei.h"
#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"

namespace valkaro::sekkei {

namespace {

constexpr std::string_view Path[] = {Koku, Seke, "e6", "ae62"};
constexpr app::Data_Form_Spec Spec =
    Design_Spec("Data_sekkei_pan_you", "擁壁・補強土", "ae62", Path, app::Load_Order::Size_Mark_Exit);

// The position here is the item number used in the code, and the switch is stored in I1[position +
// 1]; caption 10) is at position 8 because there is no 9). A count element is the same in each row
// block. The three Command4 items share one dialog, and their bases 0, 3 and 6 keep the buttons
// apart: item 6), row 2) is index 3 + 1 = 4, which the dialog splits again into variant 4 / 3 = 1
// and row 4 % 3 + 1 = 2.
constexpr Wall_Item Items[] = {
    {"１）予備設計", "Text1", 3, 1, "Command1", 0, "Data_sekkei_pan_you_hosei1",
     "基礎工検討　現地踏査　協議資料　　簡略化"},
    {"２）逆Ｔ式擁壁詳細設計", "Text2", 3, 6, "Command2", 0, "Data_sekkei_pan_you_hosei2",
     "現地踏査 予備設計 標準設計 設計安定計算 類似構造物"},
    {"３）重力式擁壁詳細設計", "Text3", 3, 34, "Command3", 0, "Data_sekkei_pan_you_hosei3",
     "現地踏査 予備設計 標準設計 設計安定計算 類似構造物"},
    {"4）ﾌﾟﾚｷｬｽﾄＬ型擁壁の割付一般図", "Text4", 2, 32, "", 0, "", ""},
    {"５）モタレ式擁壁詳細設計", "Text5", 3, 12, "Command4", 0, "Data_sekkei_pan_you_hosei4",
     "現地踏査　予備設計　標準設計　設計・安定計算　すべり計算　類似構造物"},
    {"６）井桁擁壁詳細設計", "Text6", 3, 41, "Command4", 3, "Data_sekkei_pan_you_hosei4",
     "現地踏査　予備設計　設計・安定計算　すべり計算　類似構造物"},
    {"７）大型ﾌﾞﾛｯｸ積擁壁詳細設計", "Text7", 3, 48, "Command4", 6, "Data_sekkei_pan_you_hosei4",
     "現地踏査　予備設計　設計・安定計算　すべり計算　類似構造物"},
    {"８）補強土詳細設計", "Text8", 3, 19, "Command5", 0, "Data_sekkei_pan_you_hosei5",
     "現地踏査　予備設計　設計・安定計算　すべり計算　類似構造物　高度技術"},
    {"１０）Ｕ型擁壁詳細設計", "Text9", 3, 25, "Command8", 0, "Data_sekkei_pan_you_hosei6",
     "現地踏査　予備設計　設計計算　簡易法で設計　形状補正  類似構造物　"},
};

// One segment of a row summary: its element and its texts when the flag is 1.0 and otherwise. The shape
// segment of item 10) goes by the list position instead.
struct Segment {
    int element;
    const char* ticked;
    const char* not_ticked;
};
// Negative, so that it can't be mistaken for a row element. Wall_Row_Caption tests for it before
// it indexes the row, and reads element 30 instead.
constexpr int Shape = -30;

constexpr Segment Item1[] = {{2, "  無し", "  有り"},
                             {3, "        計上", "        無し"},
                             {4, "        無し", "        計上"},
                             {5, "        可能", "        無し"}};
// Five consecutive elements from b on: WALL_A(7) covers 7 to 11 and WALL_A(35) covers 35 to 39.
#define WALL_A(b)                                                                                      \
    {b, " 計上", " 無し"}, {b + 1, "      済み", "      未　"}, {b + 2, "       使用", "       無し"}, \
        {b + 3, "            無し", "            有り"}, {                                             \
        b + 4, "            有り", "            無し"                                                \
    }
constexpr Segment Item2[] = {WALL_A(7)};
constexpr Segment Item3[] = {WALL_A(35)};
#undef WALL_A
constexpr Segment Item5[] = {{13, " 計上  ", " 無し  "},
                             {14, "      済み", "      未　"},
                             {15, "       使用", "       無し"},
                             {16, "            無し", "            有り"},
                             {17, "            無し", "            有り"},
                             {18, "            有り", "            無し"}};
// Items 6) and 7) have no standard-design segment.
constexpr Segment Item6[] = {{42, " 計上  ", " 無し  "},
                             {43, "      済み", "      未　"},
                             {45, "            無し", "            有り"},
                             {46, "            無し", "            有り"},
                             {47, "            有り", "            無し"}};
constexpr Segment Item7[] = {{49, " 計上  ", " 無し  "},
                             {50, "      済み", "      未　"},
                             {52, "            無し", "            有り"},
                             {53, "            無し", "            有り"},
                             {54, "            有り", "            無し"}};
// The design-calculation box of items 8) and 10) shows the words of that box on the other items.
constexpr Segment Item8[] = {{20, " 計上  ", " 無し  "},
                             {21, "      済み", "      未　"},
                             {22, "       無し", "       有り"},
                             {23, "            無し", "            有り"},
                             {24, "            有り", "            無し"},
                             {40, "            有り", "            無し"}};
// The words of element 27 are the reverse of those on the other items, because the box of this
// wall says that the preliminary design has not been done: 1.0 shows 未.
constexpr Segment Item10[] = {{26, " 計上  ", " 無し  "},
                              {27, "      未　", "      済み"},
                              {28, "       無し", "       有り"},
                              {29, "            有り", "            無し"},
                              {Shape, "", ""},
                              {31, "            有り", "            無し"}};
// Must keep the order of Items. The empty span stands for item 4), which has no correction buttons
// and so gets an empty caption.
const std::span<const Segment> Segments[] = {Item1, Item2, Item3, {}, Item5, Item6, Item7, Item8, Item10};

// The QPointer becomes null when the form is deleted, so a dialog that outlives the form finds no
// form instead of a dangling pointer. There is one pointer, so the form built last is the one
// found.
QPointer<Data_sekkei_pan_you>& Instance() {
    static QPointer<Data_sekkei_pan_you> open;
    return open;
}

// Returns a reference, so an assignment through it goes straight into the record. A row number
// other than 1 or 2 gives D4; callers keep r within 1 to 3.
Doubles<65>& Row_Block(Global_Block& g, int r) {
    return r == 1 ? g.SEKI_YOU2.D2 : r == 2 ? g.SEKI_YOU2.D3 : g.SEKI_YOU2.D4;
}

}  // namespace

std::span<const Wall_Item> Wall_Items() {
    return Items;
}

// Joins the texts in table order. For item 1) with elements 2 to 5 holding 1, 0, 0, 1 the caption
// reads 無し, 無し, 計上, 可能. A position outside 0 to 8 gives an empty string.
QString Wall_Row_Caption(int item, const Doubles<65>& row) {
    std::string caption;
    if (item < 0 || item >= 9) return {};
    for (const Segment& s : Segments[item]) {
        if (s.element == Shape) {
            const double v = row[30];
            if (v == 0)
                caption += "            ０％";
            else if (v == 1 || v == 2)
                caption += "            30％";
            else if (v == 3)
                caption += "            60％";
            continue;  // any other value: no segment
        }
        // Only exactly 1 counts as ticked, which fits the 1.0 and 0.0 that the dialog's OK stores.
        caption += row[static_cast<std::size_t>(s.element)] == 1 ? s.ticked : s.not_ticked;
    }
    return QString::fromStdString(caption);
}

Data_sekkei_pan_you::Data_sekkei_pan_you(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b, "１．擁壁・補強土"), 0, 0, 1, 2);
    std::vector<QLineEdit*> order;
    for (int k = 0; k < 9; ++k) {
        const Wall_Item& item = Items[k];
        const auto ki = static_cast<std::size_t>(k);
        QGroupBox* frame = Make_Frame(b, Element_Name("Frame1", k).toStdString(), "");
        auto* fg = new QGridLayout(frame);
        check1_[ki] = Make_Check(frame, "Check1", k, item.caption);
        fg->addWidget(check1_[ki], 0, 0, 1, 4);
        fg->addWidget(Make_Label(frame, "ヶ所"), 1, 1);
        if (!item.buttons.empty()) fg->addWidget(Make_Label(frame, item.heading), 1, 2);
        for (int r = 0; r < item.rows; ++r) {
            const auto ri = static_cast<std::size_t>(r);
            fg->addWidget(Make_Label(frame, std::to_string(r + 1) + ")"), 2 + r, 0);
            counts_[ki][ri] = Make_Number(frame, item.count_boxes, r);
            counts_[ki][ri]->setFixedWidth(70);
            fg->addWidget(counts_[ki][ri], 2 + r, 1);
            // The entry order is the order of creation, row by row within an item, so it runs down
            // the left column and then down the right one.
            order.push_back(counts_[ki][ri]);
            if (!item.buttons.empty()) {
                const int index = item.button_base + r;
                QPushButton* button =
                    Make_Button(frame, Element_Name(item.buttons, index).toStdString(), "補正入力");
                button->setStyleSheet("text-align: left");
                buttons_[ki][ri] = button;
                fg->addWidget(button, 2 + r, 2);
                const std::string_view dialog = item.dialog;
                // dialog and index are captured by value because both are locals of the loop. The
                // view itself points to a string literal of Items, so it stays valid for later
                // clicks.
                connect(button, &QPushButton::clicked, this, [this, dialog, index] {
                    // Set before Show_Window, because a newly built dialog reads Hosei_Index in
                    // its constructor to find its row.
                    g_.Hosei_Index = static_cast<std::int16_t>(index);
                    Show_Window(dialog);
                    // A dialog already open shows the new row (its unsaved ticks go, as on Cancel).
                    if (Data_sekkei_pan_you_hosei* d = Data_sekkei_pan_you_hosei::Open_Instance(dialog))
                        d->Load_Row(index);
                });
            } else if (r < 2) {
                // Reached by item 4) alone: its two rows have a site survey box where the others
                // have a button. The test r < 2 keeps the index inside check2_, which has two
                // places.
                check2_[ri] = Make_Check(frame, "Check2", r, "現地踏査計上");
                fg->addWidget(check2_[ri], 2 + r, 2);
            }
        }
        fg->setColumnStretch(2, 1);
        // Items 1) to 4) on the left, 5) to 10) on the right.
        grid->addWidget(frame, 1 + (k < 4 ? k : k - 4), k < 4 ? 0 : 1);
    }
    grid->setRowStretch(6, 1);
    Set_Entry_Order(order);
    // From here on the correction dialogs can find this form through Open_Instance.
    Instance() = this;
}

Data_sekkei_pan_you::~Data_sekkei_pan_you() = default;

Data_sekkei_pan_you* Data_sekkei_pan_you::Open_Instance() {
    return Instance().data();
}

// Null for item 4) and for positions out of range, so callers test the result before using it.
QPushButton* Data_sekkei_pan_you::Row_Button(int item, int r) const {
    if (item < 0 || item >= 9 || r < 1 || r > 3) return nullptr;
    return buttons_[static_cast<std::size_t>(item)][static_cast<std::size_t>(r - 1)];
}

// The row number picks the block and the item picks the element: the count of item 2), row 3) goes
// to D4[6]. The correction elements in the same blocks are left alone, since the dialog's OK has
// already written them there.
void Data_sekkei_pan_you::Save_Data() {
    auto& rec = g_.SEKI_YOU2;
    for (std::size_t k = 0; k < 9; ++k) {
        rec.I1[k + 1] = Check_Value(check1_[k]);
        for (int r = 1; r <= Items[k].rows; ++r)
            Row_Block(g_, r)[static_cast<std::size_t>(Items[k].count_element)] =
                Text_Number(counts_[k][static_cast<std::size_t>(r - 1)]);
    }
    // Element 33 is the site survey flag of item 4), next to its count in element 32. D4 gets
    // none, as that item has two rows.
    for (int r = 1; r <= 2; ++r) Row_Block(g_, r)[33] = Check_Value(check2_[static_cast<std::size_t>(r - 1)]);
}

void Data_sekkei_pan_you::Exit_Data() {
    // Not const, because the caption loop below overwrites the work row D1.
    auto& rec = g_.SEKI_YOU2;
    for (std::size_t k = 0; k < 9; ++k) Set_Check(check1_[k], rec.I1[k + 1]);
    for (int r = 1; r <= 2; ++r) Set_Check(check2_[static_cast<std::size_t>(r - 1)], Row_Block(g_, r)[33]);
    for (std::size_t k = 0; k < 9; ++k)
        for (int r = 1; r <= Items[k].rows; ++r)
            Show_Positive(counts_[k][static_cast<std::size_t>(r - 1)],
                          Row_Block(g_, r)[static_cast<std::size_t>(Items[k].count_element)]);
    // Captions row by row, through the work row: afterwards it holds row 3) and Hosei_Index is 2.
    for (int r = 1; r <= 3; ++r) {
        rec.D1 = Row_Block(g_, r);
        g_.Hosei_Index = static_cast<std::int16_t>(r - 1);
        for (std::size_t k = 0; k < 9; ++k) {
            QPushButton* button = Row_Button(static_cast<int>(k), r);
            // Skips item 4), which has no button, and rows without places. Such a row keeps the
            // text its button has, 補正入力 on a newly built form.
            if (!button || rec.D1[static_cast<std::size_t>(Items[k].count_element)] <= 0) continue;
            button->setText(Wall_Row_Caption(static_cast<int>(k), rec.D1));
        }
    }
}

}  // namespace valkaro::sekkei
