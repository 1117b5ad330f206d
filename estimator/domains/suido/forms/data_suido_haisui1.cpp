/*
 * Lets the user enter the detailed designs of three reservoir structures and copies them to and
 * from three records of the global block. The Sections table gives each frame its record, caption
 * and control names, so one loop in the constructor builds all three and fills sections_, which
 * Save_Data and Exit_Data then walk in the same order. Save_Data writes the controls to the
 * records and Exit_Data shows the records in the controls. Both use the same element numbers, so a
 * change to one needs the same change in the other.
 */
#include "estimator/domains/suido/forms/data_suido_haisui1.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "estimator/app/option_group.h"
#include "estimator/domains/suido/forms/suido_form_kit.h"
#include "estimator/domains/suido/suido_lists.h"

namespace valkaro::suido {

namespace {

constexpr std::string_view Path[] = {"suidou", "ad6"};
constexpr app::Data_Form_Spec Spec = Water_Form_Spec("Data_suido_haisui1", "配水池 詳細設計", Path);

// The record section and the control names of each structure's frame.
struct Section {
    Record_IDD<10, 25, 20> Global_Block::*record;
    std::string_view caption;
    std::string_view flags, capacity, boxes, kinds, trades, depth, ground, simple_yard;
    int first_step;  // Check4 index of its first work step
};
// The order here is also that of sections_ and of the Frame1 and Check17 indexes. Check4 is one
// run of names through the frames, five steps each, so first_step is 0, 5 and 10 and the third
// step of the second frame is 5 + 2 = 7. The other names in an entry belong to its frame alone.
constexpr std::array<Section, 3> Sections = {{
    {&Global_Block::SUIDO_HAISUI_RC, "ＲＣ配水池　実施設計（詳細設計）", "Check1", "Text1", "Text2", "Check2",
     "Check3", "Option1", "Check5", "Check14", 0},
    {&Global_Block::SUIDO_HAISUI_PC, "ＰＣ配水池　実施設計（詳細設計）", "Check6", "Text3", "Text4", "Check7",
     "Check8", "Option2", "Check9", "Check15", 5},
    {&Global_Block::SUIDO_HAISUI_KO, "鋼製配水池　実施設計（詳細設計）", "Check10", "Text5", "Text6",
     "Check11", "Check12", "Option3", "Check13", "Check16", 10},
}};

// Conditions of a section.
enum Condition : std::size_t {
    // Element numbers in D2. Kinds and Trades give the first of three places, so the second trade
    // is kept in 4 + 1 = 5. Save_Data and Exit_Data share them, and a moved number could overlap a
    // neighbour.
    Kinds = 1,  // 1 to 3, then the trades 4 to 6
    Trades = 4,
    Depth = 7,
    Ground = 8,
    Ground_Rate = 9,
    Meetings = 10,
    Rate = 11,
    Simple_Yard = 12,
    Reduction = 13,
    Level2 = 14,
};
// The first work step's element in D1, so the five steps take 16 to 20. It is the same in all
// three records, as first_step only numbers the controls.
constexpr int First_Step_Value = 16;

}  // namespace

Data_suido_haisui1::Data_suido_haisui1(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    Button_Bar()->hide();
    auto* page = new QVBoxLayout(b);
    page->addWidget(Make_Label(b, "１．水道設計　配水池設計"));
    std::vector<QLineEdit*> order;
    for (std::size_t s = 0; s < Sections.size(); ++s) {
        const Section& sec = Sections[s];
        Section_Controls& c = sections_[s];
        QGroupBox* frame = Make_Frame(b, Element_Name("Frame1", static_cast<int>(s)).toStdString(), "");
        auto* grid = new QGridLayout(frame);
        c.flags[0] = Make_Check(frame, sec.flags, 0, sec.caption);
        grid->addWidget(c.flags[0], 0, 0, 1, 3);

        c.capacity = Make_Number(frame, sec.capacity, 0);
        QVBoxLayout* left = Make_Quantity_And_Steps(frame, "対象容量(m3)", c.capacity, sec.first_step,
                                                    Reservoir_Detail_Step_Captions, c.steps);
        grid->addLayout(left, 1, 0);

        auto* middle = new QVBoxLayout;
        middle->addWidget(Make_Check_Frame(frame, "１）種　別", sec.kinds, 0, Reservoir_Kinds, c.kinds));
        middle->addWidget(Make_Check_Frame(frame, "２）工　種", sec.trades, 0, Reservoir_Trades, c.trades));
        QGroupBox* depth = Make_Frame(frame, "", "３）掘削深度");
        auto* dv = new QVBoxLayout(depth);
        for (int i = 0; i < 2; ++i) {
            c.depth[static_cast<std::size_t>(i)] = Make_Option(depth, sec.depth, i, Excavation_Depths[i]);
            dv->addWidget(c.depth[static_cast<std::size_t>(i)]);
        }
        middle->addWidget(depth);
        middle->addStretch(1);
        grid->addLayout(middle, 1, 1);

        auto* right = new QGridLayout;
        for (int i = 0; i < 4; ++i) {
            c.boxes[static_cast<std::size_t>(i)] = Make_Number(frame, sec.boxes, i);
            c.boxes[static_cast<std::size_t>(i)]->setMaximumWidth(80);
        }
        c.ground = Make_Check(frame, sec.ground, -1, "４）地盤にかかる補正　増加率(%)");
        right->addWidget(c.ground, 0, 0);
        right->addWidget(c.boxes[2], 0, 1);
        right->addWidget(Make_Label(frame, "(15%～30%)"), 0, 2);
        c.simple_yard = Make_Check(frame, sec.simple_yard, -1, "５）場内整備が簡易　削減率(%)");
        right->addWidget(c.simple_yard, 1, 0);
        right->addWidget(c.boxes[3], 1, 1);
        right->addWidget(Make_Label(frame, "(30%以内)"), 1, 2);
        c.level2 = Make_Check(frame, "Check17", static_cast<int>(s),
                              "ﾚﾍﾞﾙ2地震動を必要なし　　　　　（計算構造を40％計上）");
        c.level2->setVisible(Level2_Edition());
        right->addWidget(c.level2, 2, 0, 1, 3);
        c.flags[1] = Make_Check(frame, sec.flags, 1, "設計協議　回数");
        // The opening rate of a new design. Exit_Data puts a stored rate over it, even a stored 0.
        c.boxes[1]->setText("30");
        right->addWidget(Make_Meeting_Rate_Row(frame, c.flags[1], c.boxes[0], c.boxes[1]), 3, 0, 1, 3);
        c.flags[2] = Make_Check(frame, sec.flags, 2, "現地調査");
        right->addWidget(c.flags[2], 4, 0, 1, 3);
        right->setRowStretch(5, 1);
        grid->addLayout(right, 1, 2);
        grid->setColumnStretch(3, 1);
        page->addWidget(frame);
        // Twelve boxes in all, four from each frame: capacity, meetings, rate and ground rate. The
        // reduction box is not in this order and gets its select-all on focus separately.
        for (QLineEdit* box : {c.capacity, c.boxes[0], c.boxes[1], c.boxes[2]}) order.push_back(box);
        Select_All_On_Focus(c.boxes[3]);
    }
    page->addStretch(1);
    Set_Entry_Order(order);
}

// The setting must be above 16: 16 gives false and 17 true. The constructor, Save_Data and
// Exit_Data all ask here, so that the tick is shown, stored and read under one condition.
bool Data_suido_haisui1::Level2_Edition() const {
    return g_.Initial_Settings.Option(2) > 16;
}

void Data_suido_haisui1::Save_Data() {
    for (std::size_t s = 0; s < Sections.size(); ++s) {
        auto& r = g_.*Sections[s].record;
        const Section_Controls& c = sections_[s];
        Store_Ticks(std::span<QCheckBox* const>(c.flags), r.I1, 1);
        r.D1[1] = Text_Number(c.capacity);
        Store_Ticks(std::span<QCheckBox* const>(c.steps), r.D1, First_Step_Value);
        Store_Ticks(std::span<QCheckBox* const>(c.kinds), r.D2, Kinds);
        Store_Ticks(std::span<QCheckBox* const>(c.trades), r.D2, Trades);
        r.D2[Depth] = app::Option_Number(c.depth);
        r.D2[Ground] = Check_Value(c.ground);
        r.D2[Ground_Rate] = Text_Number(c.boxes[2]);
        r.D2[Meetings] = Text_Number(c.boxes[0]);
        r.D2[Rate] = Text_Number(c.boxes[1]);
        r.D2[Simple_Yard] = Check_Value(c.simple_yard);
        r.D2[Reduction] = Text_Number(c.boxes[3]);
        // Where the tick is hidden its element is left as the record has it, so saving under a
        // lower edition does not clear it.
        if (Level2_Edition()) r.D2[Level2] = Check_Value(c.level2);
    }
}

void Data_suido_haisui1::Exit_Data() {
    for (std::size_t s = 0; s < Sections.size(); ++s) {
        const auto& r = g_.*Sections[s].record;
        const Section_Controls& c = sections_[s];
        Show_Ticks(std::span<QCheckBox* const>(c.flags), r.I1, 1);
        Show_Positive(c.capacity, r.D1[1]);
        // I1[1] is the frame's design tick. Without it the step boxes keep the state they already
        // have instead of taking the record's.
        if (r.I1[1] == 1) Show_Ticks(std::span<QCheckBox* const>(c.steps), r.D1, First_Step_Value);
        Show_Ticks(std::span<QCheckBox* const>(c.kinds), r.D2, Kinds);
        Show_Ticks(std::span<QCheckBox* const>(c.trades), r.D2, Trades);
        Show_Choice(c.depth, r.D2[Depth]);
        Set_Check(c.ground, r.D2[Ground]);
        // The rates and meetings of a stored record as it holds them, 0 too; a new one's opening texts.
        const bool stored = Shows_Stored(r.I1, r.D1, r.D2);
        Show_Figure(c.boxes[2], r.D2[Ground_Rate], stored);
        Show_Figure(c.boxes[0], r.D2[Meetings], stored);
        Show_Figure(c.boxes[1], r.D2[Rate], stored);
        Set_Check(c.simple_yard, r.D2[Simple_Yard]);
        // The reduction rate is shown only with its tick stored as 1; otherwise the box keeps its
        // present text.
        if (r.D2[Simple_Yard] == 1) c.boxes[3]->setText(Number_Text(r.D2[Reduction]));
        if (Level2_Edition()) Set_Check(c.level2, r.D2[Level2]);
    }
}

}  // namespace valkaro::suido
