/*
 * Builds the entry form for erosion-control design and copies its widgets to and from three global
 * records: SEKI_SABOU for the dams, SEKI_RYUBOKU for driftwood and SEKI_RYURO for the channel
 * works. The constructor fills vectors of boxes, and a box's position in its vector is what ties
 * it to a record slot. Save_Data writes by those positions and Exit_Data reads the same slots
 * back, so the three have to change together. Record slots are used from 1: task ticks go to I1,
 * while D1 mixes the numbers with the secondary ticks.
 */
#include "estimator/domains/sekkei/forms/data_sekkei_sabou.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"

namespace valkaro::sekkei {

namespace {

constexpr std::string_view Path[] = {Koku, Seke, "ae12"};
constexpr app::Data_Form_Spec Spec = Facility_Spec("Data_sekkei_sabou", "砂防施設設計　砂防ダム設計", "ae12", Path,
                                                   "Data_gesui_jyoken", "Data_sekkei_kasen",
                                                   app::Load_Order::Exit_Size_Mark);

// Tasks and meetings alternate: the constructor takes odd entries as meetings (i % 2), which
// decides the number's label and whether a site survey box follows, so a changed table has to keep
// that order.
constexpr std::string_view Dams[] = {"１）砂防ダム予備設計", "２）打合せ協議", "３）砂防ダム詳細設計",
                                     "４）打合せ協議"};
constexpr std::string_view Driftwood[] = {"１）流木対策調査", "２）流木対策実施設計", "３）流木対策工予備設計",
                                          "４）流木対策工詳細設計"};
constexpr std::string_view Structures[] = {"床固工設計", "帯　工設計", "取水工・排水工設計"};
constexpr std::string_view Lumps[] = {"現地踏査を計上", "管理用道路設計を計上", "景観設計を計上"};

}  // namespace

Data_sekkei_sabou::Data_sekkei_sabou(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    // Puts label, box and note into columns 0 to 2 of one row. The note is dereferenced, so it
    // must not be null; one of zero length adds no label.
    auto number = [](QGroupBox* f, QGridLayout* fg, int row, const char* label, QLineEdit* box, const char* note) {
        fg->addWidget(Make_Label(f, label), row, 0, Qt::AlignRight);
        fg->addWidget(box, row, 1);
        if (*note) fg->addWidget(Make_Label(f, note), row, 2);
    };

    // 1. Sabo dams.
    grid->addWidget(Make_Label(b, "１．砂防ダム設計"), 0, 0);
    QGroupBox* f10 = Make_Frame(b, "Frame1(0)", "");
    auto* g10 = new QGridLayout(f10);
    for (int i = 0; i < 4; ++i) {
        check1_.push_back(Make_Check(f10, "Check1", i, Dams[i]));
        text1_.push_back(Make_Number(f10, "Text1", i));
    }
    for (int i = 0; i < 2; ++i) check2_.push_back(Make_Check(f10, "Check2", i, "現地踏査を計上する"));
    int row = 0;
    // A task takes three rows (tick, number, survey) and a meeting two, so the four entries fill
    // rows 0 to 9 and leave row at 10 for the stretch.
    for (int i = 0; i < 4; ++i) {
        g10->addWidget(check1_[static_cast<std::size_t>(i)], row++, 0, 1, 3);
        const bool meetings = i % 2 == 1;
        number(f10, g10, row++, meetings ? "回数" : "基数", text1_[static_cast<std::size_t>(i)],
               i == 1 ? "（標準４回）" : i == 3 ? "（標準５回）" : "");
        if (!meetings) g10->addWidget(check2_[static_cast<std::size_t>(i / 2)], row++, 0, 1, 3, Qt::AlignRight);
    }
    g10->setRowStretch(row, 1);
    grid->addWidget(f10, 1, 0);

    // 2. Driftwood countermeasures: four tasks, each followed by its meetings.
    grid->addWidget(Make_Label(b, "２．流木対策工"), 0, 1);
    QGroupBox* f11 = Make_Frame(b, "Frame1(1)", "");
    auto* g11 = new QGridLayout(f11);
    // Each pass adds a task at 2k and its meetings at 2k + 1, so ticks and numbers share one
    // index: k = 3 fills elements 6 and 7 of both check3_ and text2_.
    for (int k = 0; k < 4; ++k) {
        check3_.push_back(Make_Check(f11, "Check3", 2 * k, Driftwood[k]));
        check3_.push_back(Make_Check(f11, "Check3", 2 * k + 1, "打合せ協議"));
        text2_.push_back(Make_Number(f11, "Text2", 2 * k));
        text2_.push_back(Make_Number(f11, "Text2", 2 * k + 1));
    }
    for (int i = 0; i < 4; ++i)
        check4_.push_back(Make_Check(f11, "Check4", i, i % 2 == 0 ? "景観設計を計上" : "施工計画検討を計上"));
    row = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        g11->addWidget(check3_[2 * k], row++, 0, 1, 3);
        number(f11, g11, row++, "業務数", text2_[2 * k], "");
        // Only the last two tasks have extra ticks: k = 2 takes check4_ elements 0 and 1, k = 3
        // takes 2 and 3. The test also keeps the unsigned k - 2 from wrapping.
        if (k >= 2) {
            g11->addWidget(check4_[2 * (k - 2)], row++, 0, 1, 3, Qt::AlignRight);
            g11->addWidget(check4_[2 * (k - 2) + 1], row++, 0, 1, 3, Qt::AlignRight);
        }
        g11->addWidget(check3_[2 * k + 1], row++, 0, 1, 3);
        number(f11, g11, row++, "回数", text2_[2 * k + 1], "（標準4回）");
    }
    grid->addWidget(f11, 1, 1, 2, 1);

    // 3. Channel works.
    grid->addWidget(Make_Label(b, "３．流路工の設計"), 0, 2);
    QGroupBox* f2 = Make_Frame(b, "Frame2", "");
    auto* g2 = new QGridLayout(f2);
    // Elements 4 to 6 have no number box, so the indexes part here: the meetings tick is
    // check5_[7] but its count is text3_[4].
    check5_.push_back(Make_Check(f2, "Check5", 0, "１）流路工詳細設計"));
    for (int i = 0; i < 3; ++i) check5_.push_back(Make_Check(f2, "Check5", i + 1, Structures[i]));
    for (int i = 0; i < 3; ++i) check5_.push_back(Make_Check(f2, "Check5", i + 4, Lumps[i]));
    check5_.push_back(Make_Check(f2, "Check5", 7, "打合せ協議"));
    for (int i = 0; i < 5; ++i) text3_.push_back(Make_Number(f2, "Text3", i));
    check6_ = {Make_Check(f2, "Check6", 0, "護　岸　工"), Make_Check(f2, "Check6", 1, "護　床　工")};
    row = 0;
    g2->addWidget(check5_[0], row++, 0, 1, 3);
    number(f2, g2, row++, "延長(m)", text3_[0], "");
    g2->addWidget(check6_[0], row++, 0, 1, 3, Qt::AlignRight);
    g2->addWidget(check6_[1], row++, 0, 1, 3, Qt::AlignRight);
    for (std::size_t i = 1; i <= 3; ++i) {
        g2->addWidget(check5_[i], row++, 0, 1, 3);
        number(f2, g2, row++, "基数", text3_[i], "");
    }
    for (std::size_t i = 4; i <= 6; ++i) g2->addWidget(check5_[i], row++, 0, 1, 3);
    g2->addWidget(check5_[7], row++, 0, 1, 3);
    number(f2, g2, row++, "回数", text3_[4], "（標準4回）");
    g2->setRowStretch(row, 1);
    grid->addWidget(f2, 1, 2);
    grid->addWidget(Button_Bar(), 2, 0, Qt::AlignTop | Qt::AlignLeft);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(3, 1);

    // Chains the 4 + 8 + 5 number boxes frame by frame. Qt's default tab order follows creation,
    // where tick boxes come between these groups.
    std::vector<QLineEdit*> order = text1_;
    order.insert(order.end(), text2_.begin(), text2_.end());
    order.insert(order.end(), text3_.begin(), text3_.end());
    for (std::size_t k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
    Set_Entry_Order(order);
}

void Data_sekkei_sabou::Save_Data() {
    auto& s = g_.SEKI_SABOU;
    for (std::size_t i = 0; i < 4; ++i) s.I1[i + 1] = Check_Value(check1_[i]);
    // D1 holds three slots for each task and its meetings: count, survey tick, number of meetings.
    // The first pair uses 1 to 3, the second 4 to 6.
    s.D1[1] = Text_Number(text1_[0]);
    s.D1[2] = Check_Value(check2_[0]);
    s.D1[3] = Text_Number(text1_[1]);
    s.D1[4] = Text_Number(text1_[2]);
    s.D1[5] = Check_Value(check2_[1]);
    s.D1[6] = Text_Number(text1_[3]);

    auto& d = g_.SEKI_RYUBOKU;
    for (std::size_t i = 0; i < 8; ++i) {
        d.I1[i + 1] = Check_Value(check3_[i]);
        d.D1[i + 1] = Text_Number(text2_[i]);
    }
    // The ticks follow the eight numbers, in slots 9 to 12.
    for (std::size_t i = 0; i < 4; ++i) d.D1[i + 9] = Check_Value(check4_[i]);

    auto& c = g_.SEKI_RYURO;
    for (std::size_t i = 0; i < 8; ++i) c.I1[i + 1] = Check_Value(check5_[i]);
    // The five numbers end at slot 5 and the check6_ ticks start at 6, so a further number box
    // would need a slot after 7.
    for (std::size_t i = 0; i < 5; ++i) c.D1[i + 1] = Text_Number(text3_[i]);
    c.D1[6] = Check_Value(check6_[0]);
    c.D1[7] = Check_Value(check6_[1]);
}

void Data_sekkei_sabou::Exit_Data() {
    const auto& s = g_.SEKI_SABOU;
    for (std::size_t i = 0; i < 4; ++i) Set_Check(check1_[i], s.I1[i + 1]);
    Show_Positive(text1_[0], s.D1[1]);
    check2_[0]->setChecked(s.D1[2] == 1.0);  // ticked only at exactly 1.0
    Show_Positive(text1_[1], s.D1[3]);
    Show_Positive(text1_[2], s.D1[4]);
    check2_[1]->setChecked(s.D1[5] == 1.0);
    Show_Positive(text1_[3], s.D1[6]);

    const auto& d = g_.SEKI_RYUBOKU;
    for (std::size_t i = 0; i < 8; ++i) {
        Set_Check(check3_[i], d.I1[i + 1]);
        Show_Positive(text2_[i], d.D1[i + 1]);
    }
    for (std::size_t i = 0; i < 4; ++i) Set_Check(check4_[i], d.D1[i + 9]);

    const auto& c = g_.SEKI_RYURO;
    for (std::size_t i = 0; i < 8; ++i) Set_Check(check5_[i], c.I1[i + 1]);
    for (std::size_t i = 0; i < 5; ++i) Show_Positive(text3_[i], c.D1[i + 1]);
    Set_Check(check6_[0], c.D1[6]);
    Set_Check(check6_[1], c.D1[7]);
}

}  // namespace valkaro::sekkei
