/*
 * Builds one screen for two kinds of work, mountain tunnels on the left and utility tunnels on the
 * right, and keeps each in its own project record. The constructor lays out the controls with
 * running row counters and small helpers, collecting repeated ones in vectors. Save_Data turns
 * ticks, numbers and list choices into numbered cells of both records, and Exit_Data reads the
 * same cells back into the controls. A change to the order or number of controls in a vector
 * therefore has to be followed in both methods.
 */
#include "estimator/domains/sekkei/forms/data_sekkei_kyodo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"
#include "estimator/domains/sekkei/sekkei_lists.h"

namespace valkaro::sekkei {

namespace {

constexpr std::string_view Path[] = {Koku, Seke, "ae8"};
constexpr app::Data_Form_Spec Spec = Facility_Spec("Data_sekkei_kyodo", "共同溝設計　予備設計・詳細設計", "ae8",
                                                   Path, "Data_sekkei_denkyo", "Data_sekkei_tika",
                                                   app::Load_Order::Exit_Size_Mark);

struct Stage {
    const char* caption;
    const char* unit;
};
// Entry k drives the tick check7_[k] and the number text5_[k], which are stored in I1[k + 1] and
// D1[k + 1]. The constructor also ties extra inputs to entries 4 and 9 by index, so inserting a
// stage shifts both the stored cells and those extras.
constexpr Stage Stages[] = {{"１）設計計画　　", "業務数"},
                            {"２）現地踏査", "業務数"},
                            {"３）設計条件の確認", "業務数"},
                            {"４）本体工設計", "断面数"},
                            {"5-1)坑門工設計", "基準坑口数"},
                            {"5-2)坑門工比較設計", "坑口数"},
                            {"６）防水工設計", "断面数"},
                            {"７）排水工設計", "業務数"},
                            {"８）舗装工設計", "業務数"},
                            {"９）非常用施設設計", "業務数"},
                            {"10)施工計画・仮設　　備計画", "業務数"},
                            {"１１）換気検討", "業務数"},
                            {"１２）照　査", "業務数"},
                            {"１３）設計協議", "回数"}};
// Stored in this order in D1[10] to D1[16]. The percentages are caption text; the form saves just
// the ticks.
constexpr std::string_view Studies[] = {"交差物件検討：１０％", "近接施工検討：１０％", "本体縦断検討：５％",
                                        "大規模山留検討：５％", "耐震検討：５％",      "ﾌﾟﾚｷｬｽﾄ工法検討：５％",
                                        "その他検討：５％"};
// Stored in this order in I1[2] to I1[10], behind the preliminary design tick in I1[1].
constexpr std::string_view Detailed_Steps[] = {"１）設計計画",     "２）全体計画",           "３）一般部断面設計",
                                               "４）換気口部設計", "５）仮設構造物設計", "６）特殊部設計",
                                               "７）施工計画",     "８）照査",               "９）報告書作成"};

}  // namespace

Data_sekkei_kyodo::Data_sekkei_kyodo(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);

    // Ⅰ) the tunnel.
    grid->addWidget(Make_Label(b, "Ⅰ）トンネル設計"), 0, 0);
    QGroupBox* f3 = Make_Frame(b, "Frame3", "１．山岳トンネル詳細設計");
    auto* g3 = new QGridLayout(f3);
    // A running row is needed because extra rows come between the stages. Stage 4 stands in row 5,
    // its extras take rows 6 to 8, and stage 5 follows in row 9.
    int row = 0;
    text6_ = Make_Number(f3, "Text6", -1);
    g3->addWidget(Make_Label(f3, "延　長（km)"), row, 0, Qt::AlignRight);
    g3->addWidget(text6_, row++, 1);
    for (int k = 0; k < 14; ++k) {
        check7_.push_back(Make_Check(f3, "Check7", k, Stages[k].caption));
        text5_.push_back(Make_Number(f3, "Text5", k));
        g3->addWidget(check7_.back(), row, 0);
        g3->addWidget(text5_.back(), row, 1);
        g3->addWidget(Make_Label(f3, Stages[k].unit), row++, 2);
        // Details of the portal design just added: its type, whether a similar structure exists,
        // and the number of similar portals. They have members of their own, so the indexes of
        // check7_ and text5_ keep matching the stages.
        if (k == 4) {
            combo2_ = Make_Combo(f3, "Combo2", -1);
            Fill_List(combo2_, Portal_Type_List);
            g3->addWidget(Make_Label(f3, "区分"), row, 0, Qt::AlignRight);
            g3->addWidget(combo2_, row++, 1, 1, 2);
            check8_ = Make_Check(f3, "Check8", -1, "類似構造物");
            g3->addWidget(check8_, row++, 0, Qt::AlignRight);
            text7_ = Make_Number(f3, "Text7", -1);
            g3->addWidget(Make_Label(f3, "類似坑口数"), row, 0, Qt::AlignRight);
            g3->addWidget(text7_, row++, 1);
        }
        // The grade of the emergency facilities goes directly below their stage. Stage 9 is in row
        // 13, this list in row 14, and stage 10 moves to row 15.
        if (k == 9) {
            combo3_ = Make_Combo(f3, "Combo3", -1);
            Fill_List(combo3_, Emergency_Grade_List);
            g3->addWidget(Make_Label(f3, "区分"), row, 0, Qt::AlignRight);
            g3->addWidget(combo3_, row++, 1, 1, 2);
        }
    }
    grid->addWidget(f3, 1, 0, 3, 1);

    // Ⅱ) the utility tunnel.
    grid->addWidget(Make_Label(b, "Ⅱ）共同溝設計"), 0, 1);
    // Adds one row of label, number box and note for each pair. It numbers a box by the size of
    // the vector before the box is appended, so name index and vector position agree as long as
    // the vector starts empty.
    auto length_rows = [](QGroupBox* f, QGridLayout* fg, std::vector<QLineEdit*>& boxes, const char* array,
                          std::initializer_list<std::pair<const char*, const char*>> rows, int first_row) {
        int r = first_row;
        for (auto [label, note] : rows) {
            boxes.push_back(Make_Number(f, array, static_cast<int>(boxes.size())));
            fg->addWidget(Make_Label(f, label), r, 0, Qt::AlignRight);
            fg->addWidget(boxes.back(), r, 1);
            fg->addWidget(Make_Label(f, note), r++, 2);
        }
    };
    QGroupBox* f10 = Make_Frame(b, "Frame1(0)", "１．共同溝予備設計");
    auto* g10 = new QGridLayout(f10);
    check1_ = Make_Check(f10, "Check1", -1, "１）予備設計");
    g10->addWidget(check1_, 0, 0, 1, 3);
    // Starts in row 1, below the tick in row 0, and leaves text1_[0] as the length and text1_[1]
    // as the number of ducts.
    length_rows(f10, g10, text1_, "Text1", {{"延長", "（Km）"}, {"洞道数", "（標準：２）"}}, 1);
    grid->addWidget(f10, 1, 1);
    QGroupBox* f11 = Make_Frame(b, "Frame1(1)", "３．シールド共同溝詳細設計");
    auto* g11 = new QGridLayout(f11);
    // Laid out by hand, as each number belongs under its own tick: the length in row 1 under
    // check6_[0], the count in row 3 under check6_[1].
    check6_.push_back(Make_Check(f11, "Check6", 0, "１）詳細設計"));
    check6_.push_back(Make_Check(f11, "Check6", 1, "２）立杭設計"));
    text4_.push_back(Make_Number(f11, "Text4", 0));
    text4_.push_back(Make_Number(f11, "Text4", 1));
    g11->addWidget(check6_[0], 0, 0, 1, 3);
    g11->addWidget(Make_Label(f11, "延長"), 1, 0, Qt::AlignRight);
    g11->addWidget(text4_[0], 1, 1);
    g11->addWidget(Make_Label(f11, "（Km）"), 1, 2);
    g11->addWidget(check6_[1], 2, 0, 1, 3);
    g11->addWidget(Make_Label(f11, "箇所数"), 3, 0, Qt::AlignRight);
    g11->addWidget(text4_[1], 3, 1);
    grid->addWidget(f11, 1, 2);

    QGroupBox* f2 = Make_Frame(b, "Frame2", "２．共同溝詳細設計");
    auto* g2 = new QGridLayout(f2);
    // The nine ticks are created together to keep their indexes in step order, then placed in two
    // parts: 0 and 1 on the left, 2 to 8 on the right.
    for (int k = 0; k < 9; ++k) check2_.push_back(Make_Check(f2, "Check2", k, Detailed_Steps[k]));
    // Left part: planning, overall planning and their conditions.
    g2->addWidget(check2_[0], 0, 0, 1, 3);
    g2->addWidget(check2_[1], 1, 0, 1, 3);
    auto condition = [&](int r, const char* label, QWidget* box, const char* note) {
        g2->addWidget(Make_Label(f2, label), r, 0, Qt::AlignRight);
        g2->addWidget(box, r, 1);
        g2->addWidget(Make_Label(f2, note), r, 2);
    };
    for (int i = 0; i < 3; ++i) text2_.push_back(Make_Number(f2, "Text2", i));
    // Parallel to combo1_: preliminary results, urban area, existing road, joint work. The first
    // and last share one list because both ask whether something is present.
    const std::span<const std::string_view> lists[] = {None_Present_List, Urban_List, Existing_Road_List,
                                                       None_Present_List};
    for (int i = 0; i < 4; ++i) {
        combo1_.push_back(Make_Combo(f2, "Combo1", i));
        Fill_List(combo1_.back(), lists[i]);
    }
    // Numbers and lists alternate here in the order of the questions, which is also the order of
    // cells D1[3] to D1[9]. The rates in the notes are for the reader; the form stores the plain
    // answers.
    condition(2, "延長", text2_[0], "（Km）");
    condition(3, "予備設計成果", combo1_[0], "(標準：有　無：４５％）");
    condition(4, "参加企業数", text2_[1], "(標準：２）　25％×(企業数-2)");
    condition(5, "市街地か", combo1_[1], "(標準：市街地）　以外：-10％");
    condition(6, "既設道路か", combo1_[2], "(標準：既設）　新設改築：-10％");
    condition(7, "同調施工事業", combo1_[3], "(標準：無　有：20％）");
    condition(8, "平均断面数量", text2_[2], "(標準：８断面)　");
    // Two studies to a row, even ones in column 0 and odd ones across columns 1 and 2. For i = 3
    // that is row 10, right; i = 6 stands alone in row 12.
    for (int i = 0; i < 7; ++i) {
        check3_.push_back(Make_Check(f2, "Check3", i, Studies[i]));
        g2->addWidget(check3_.back(), 9 + i / 2, i % 2 == 0 ? 0 : 1, 1, i % 2 == 0 ? 1 : 2);
    }
    // Right part: the section designs with their numbers.
    for (int i = 0; i < 6; ++i) text3_.push_back(Make_Number(f2, "Text3", i));
    check4_ = Make_Check(f2, "Check4", -1, "ﾌﾟﾚｷｬｽﾄ工法：５％");
    check5_ = Make_Check(f2, "Check5", 0, "覆工無し");
    // Counts from 0 again, because the right part uses columns 3 to 5 beside the left part of the
    // same grid.
    int r = 0;
    // Both helpers advance r, so the sequence of calls below is the layout. A step spans columns 3
    // to 5; its numbers are indented to columns 4 and 5.
    auto step = [&](int k) { g2->addWidget(check2_[static_cast<std::size_t>(k)], r++, 3, 1, 3); };
    auto number = [&](const char* label, int i) {
        g2->addWidget(Make_Label(f2, label), r, 4, Qt::AlignRight);
        g2->addWidget(text3_[static_cast<std::size_t>(i)], r++, 5);
    };
    step(2);
    number("断面数", 0);
    number("洞道数（標準：２）", 1);
    // Belongs to the section design above: step 2 is in row 0, its numbers in rows 1 and 2, this
    // tick in row 3, and step 3 follows in row 4.
    g2->addWidget(check4_, r++, 4, 1, 2);
    step(3);
    number("箇所数", 2);
    step(4);
    number("箇所数", 3);
    g2->addWidget(check5_, r++, 4, 1, 2);
    step(5);
    number("箇所数", 4);
    number("断面変化数", 5);
    step(6);
    step(7);
    step(8);
    grid->addWidget(f2, 2, 1, 1, 2);
    grid->addWidget(Button_Bar(), 3, 2, Qt::AlignRight | Qt::AlignTop);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(3, 1);

    // The length comes first although its member number is higher, as it is the top box of the
    // tunnel frame. The list holds 1 + 14 + 2 + 3 + 6 + 2 = 28 boxes.
    std::vector<QLineEdit*> order{text6_};
    for (auto* list : {&text5_, &text1_, &text2_, &text3_, &text4_}) order.insert(order.end(), list->begin(), list->end());
    // Qt places the second widget directly behind the first, so the pairs must be linked from
    // front to back to give one chain.
    for (std::size_t k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
    Set_Entry_Order(order);
    // Room for a number with decimals in every box.
    for (QLineEdit* box : order) box->setMinimumWidth(64);
    // This box is not part of the entry order, so the loop above does not reach it.
    text7_->setMinimumWidth(64);
}

// Stores both records in one go, whichever side of the screen was edited.
void Data_sekkei_kyodo::Save_Data() {
    auto& u = g_.SEKI_KYODO;
    u.I1[1] = Check_Value(check1_);
    for (std::size_t k = 0; k < 9; ++k) u.I1[k + 2] = Check_Value(check2_[k]);
    u.I1[11] = Check_Value(check6_[0]);
    u.I1[12] = Check_Value(check6_[1]);
    u.D1[1] = Text_Number(text1_[0]);
    u.D1[2] = Text_Number(text1_[1]);
    u.D1[3] = Text_Number(text2_[0]);
    // A list is stored as the position of its choice, so the order of entries in the lists is part
    // of the saved data.
    u.D1[4] = List_Index(combo1_[0]);
    u.D1[5] = Text_Number(text2_[1]);
    u.D1[6] = List_Index(combo1_[1]);
    u.D1[7] = List_Index(combo1_[2]);
    u.D1[8] = List_Index(combo1_[3]);
    u.D1[9] = Text_Number(text2_[2]);
    // Fills D1[10] to D1[16]. The numbers resume at 18; cell 17 is neither written nor read by
    // this form.
    for (std::size_t i = 0; i < 7; ++i) u.D1[10 + i] = Check_Value(check3_[i]);
    u.D1[18] = Text_Number(text3_[0]);
    u.D1[19] = Text_Number(text3_[1]);
    u.D1[20] = Check_Value(check4_);
    u.D1[21] = Text_Number(text3_[2]);
    u.D1[22] = Text_Number(text3_[3]);
    u.D1[23] = Check_Value(check5_);
    u.D1[24] = Text_Number(text3_[4]);
    u.D1[25] = Text_Number(text3_[5]);
    u.D1[26] = Text_Number(text4_[0]);
    u.D1[27] = Text_Number(text4_[1]);

    auto& t = g_.SEKI_TONNERU;
    t.D1[16] = Check_Value(check8_);
    // Tick and number of a stage share the same index in two arrays: stage 13, the design
    // meetings, uses I1[14] and D1[14].
    for (std::size_t k = 0; k < 14; ++k) {
        t.I1[k + 1] = Check_Value(check7_[k]);
        t.D1[k + 1] = Text_Number(text5_[k]);
    }
    // The inputs outside the stage table sit behind its 14 cells, in D1[15] to D1[19], so another
    // stage would collide with the length here.
    t.D1[15] = Text_Number(text6_);
    t.D1[17] = List_Index(combo2_);
    t.D1[18] = List_Index(combo3_);
    t.D1[19] = Text_Number(text7_);
}

// The reverse of Save_Data, cell for cell: fills the controls from both records and leaves the
// records unchanged.
void Data_sekkei_kyodo::Exit_Data() {
    const auto& u = g_.SEKI_KYODO;
    Set_Check(check1_, u.I1[1]);
    for (std::size_t k = 0; k < 9; ++k) Set_Check(check2_[k], u.I1[k + 2]);
    Set_Check(check6_[0], u.I1[11]);
    Set_Check(check6_[1], u.I1[12]);
    Show_Positive(text1_[0], u.D1[1]);
    Show_Positive(text1_[1], u.D1[2]);
    Show_Positive(text2_[0], u.D1[3]);
    // The constructor has already filled the lists, so the stored position has entries to refer
    // to.
    Set_List_Index(combo1_[0], u.D1[4]);
    Show_Positive(text2_[1], u.D1[5]);
    Set_List_Index(combo1_[1], u.D1[6]);
    Set_List_Index(combo1_[2], u.D1[7]);
    Set_List_Index(combo1_[3], u.D1[8]);
    Show_Positive(text2_[2], u.D1[9]);
    for (std::size_t i = 0; i < 7; ++i) Set_Check(check3_[i], u.D1[10 + i]);
    Show_Positive(text3_[0], u.D1[18]);
    Show_Positive(text3_[1], u.D1[19]);
    Set_Check(check4_, u.D1[20]);
    Show_Positive(text3_[2], u.D1[21]);
    Show_Positive(text3_[3], u.D1[22]);
    Set_Check(check5_, u.D1[23]);
    Show_Positive(text3_[4], u.D1[24]);
    Show_Positive(text3_[5], u.D1[25]);
    Show_Positive(text4_[0], u.D1[26]);
    Show_Positive(text4_[1], u.D1[27]);

    const auto& t = g_.SEKI_TONNERU;
    Set_Check(check8_, t.D1[16]);
    // Tick and number are restored independently, so a number kept for an unticked stage is still
    // passed to its box.
    for (std::size_t k = 0; k < 14; ++k) {
        Set_Check(check7_[k], t.I1[k + 1]);
        Show_Positive(text5_[k], t.D1[k + 1]);
    }
    Show_Positive(text6_, t.D1[15]);
    Set_List_Index(combo2_, t.D1[17]);
    Set_List_Index(combo3_, t.D1[18]);
    Show_Positive(text7_, t.D1[19]);
}

}  // namespace valkaro::sekkei
