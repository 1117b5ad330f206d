/*
 * Builds one frame for the basic and one for the detailed pump station design and moves their
 * entries to and from two records of the Global_Block. The table Sections gives each design its
 * record, object names, captions and places, so the constructor, Save_Data and Exit_Data run the
 * same kind of loop, pairing Sections[s] with sections_[s]. The constructor sets an opening state,
 * with the work steps ticked and a rate filled in, and Exit_Data lays the record over it. Saving
 * and showing must use the same places, or a value comes back in another control.
 */
#include "estimator/domains/suido/forms/data_suido_pump.h"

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

constexpr std::string_view Path[] = {"suidou", "ad7"};
constexpr app::Data_Form_Spec Spec = Water_Form_Spec("Data_suido_pump", "ポンプ場設計", Path);

// Where each design keeps its fields and how its controls are named. The detailed design's depth,
// ground and yard controls have no counterpart in the basic design (element 0 there).
struct Section {
    // A pointer to member lets the table stay constant without a Global_Block object; Save_Data
    // and Exit_Data apply it to their own g_.
    Record_IDD<10, 25, 20> Global_Block::*record;
    std::string_view caption;
    // Array names for the object names. They differ between the designs because both frames sit in
    // one form; the steps' Check4 is shared and kept apart by first_step.
    std::string_view flags, volume, boxes, kind_boxes, trade_boxes, separate;
    int separate_index;  // its Check array index
    int first_step;      // Check4 index of its first work step
    std::span<const std::string_view> step_captions;
    // Place in D1 of the first work step, independent of first_step: the detailed design's first
    // step is Check4 index 9 but is stored at place 10.
    int first_step_value;
    std::span<const std::string_view> kind_captions;
    // Places in D2. kinds and trades each start a run, so a run must end before the next place in
    // use: basic kinds start at 1 and trades at 6, which leaves room for five kinds.
    std::size_t kinds, trades, separate_condition, meetings, rate;  // conditions
    // 0 means that the design has no such field. The code tests depth alone, so a design with any
    // of these five needs a depth place other than 0.
    std::size_t depth, ground, ground_rate, simple_yard, reduction;
    std::string_view rate_text;
};
// D2 places in the basic design: trades 6 to 9, separate building 10, meetings 14, rate 15. In the
// detailed design: trades 7 to 10, separate building 11, depth 12, ground tick and rate 13 and 14,
// meetings 15, rate 16, yard tick and reduction 17 and 18. The entries are positional, so a field
// added to Section needs its value at the same position in both.
constexpr std::array<Section, 2> Sections = {{
    {&Global_Block::SUIDO_PUMP_KI,
     "ポンプ場実施設計（基本設計）",
     "Check1",
     "Text1",
     "Text2",
     "Check2",
     "Check3",
     "Check5",
     0,
     0,
     Pump_Basic_Steps,
     10,
     Pump_Basic_Kinds,
     1,
     6,
     10,
     14,
     15,
     0,
     0,
     0,
     0,
     0,
     "40"},
    {&Global_Block::SUIDO_PUMP_SY,
     "ポンプ場実施設計（詳細設計）",
     "Check6",
     "Text3",
     "Text4",
     "Check8",
     "Check9",
     "Check7",
     0,
     9,
     Pump_Detail_Step_Captions,
     10,
     Pump_Kinds,
     1,
     7,
     11,
     15,
     16,
     12,
     13,
     14,
     17,
     18,
     "30"},
}};

}  // namespace

Data_suido_pump::Data_suido_pump(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    Button_Bar()->hide();
    auto* page = new QVBoxLayout(b);
    page->addWidget(Make_Label(b, "１．水道設計　ポンプ場設計"));
    std::vector<QLineEdit*> order;
    for (std::size_t s = 0; s < Sections.size(); ++s) {
        const Section& sec = Sections[s];
        Section_Controls& c = sections_[s];
        const bool detailed = sec.depth != 0;
        QGroupBox* frame = Make_Frame(b, Element_Name("Frame1", static_cast<int>(s)).toStdString(), "");
        auto* grid = new QGridLayout(frame);
        c.flags[0] = Make_Check(frame, sec.flags, 0, sec.caption);
        grid->addWidget(c.flags[0], 0, 0, 1, 3);

        c.volume = Make_Number(frame, sec.volume, 0);
        // Sized before the call because the number of boxes made follows from the size of the
        // span; an empty vector would give a frame without steps.
        c.steps.resize(sec.step_captions.size());
        QVBoxLayout* left = Make_Quantity_And_Steps(frame, "対象水量(m3)", c.volume, sec.first_step,
                                                    sec.step_captions, c.steps);
        grid->addLayout(left, 1, 0);

        auto* middle = new QVBoxLayout;
        c.kinds.resize(sec.kind_captions.size());
        middle->addWidget(
            Make_Check_Frame(frame, "１）種　別", sec.kind_boxes, 0, sec.kind_captions, c.kinds));
        middle->addWidget(
            Make_Check_Frame(frame, "２）工　種", sec.trade_boxes, 0, Pump_Trade_Captions, c.trades));
        c.separate = Make_Check(frame, sec.separate, sec.separate_index, "ポンプ施設が分棟");
        middle->addWidget(c.separate);
        // Carried as the form always had them, never shown and never stored.
        c.reservoir_type = Make_Frame(frame, "", "配水池種類");
        auto* types = new QHBoxLayout(c.reservoir_type);
        for (std::string_view t : {std::string_view("ＲＣ構造"), std::string_view("ＰＣ構造")})
            types->addWidget(new QRadioButton(Q(t), c.reservoir_type));
        c.reservoir_type->hide();
        c.reservoir_type->setEnabled(false);
        for (std::string_view t :
             {std::string_view("ポンプ施設にポンプ井がある"), std::string_view("ポンプ施設が分棟")})
            (new QCheckBox(Q(t), frame))->hide();
        QGroupBox* types_frame = c.reservoir_type;
        // The frame is also the context object, so Qt drops the connection when the frame is
        // destroyed and the captured pointer is not used after that.
        connect(c.separate, &QCheckBox::toggled, types_frame,
                [types_frame](bool on) { types_frame->setEnabled(on); });
        middle->addStretch(1);
        grid->addLayout(middle, 1, 1);

        auto* right = new QGridLayout;
        int row = 0;
        // The basic design gets boxes 0 and 1 only; its boxes 2 and 3 stay null, as do its depth,
        // ground and yard controls, so code that touches them must first check for the detailed
        // design.
        for (int i = 0; i < (detailed ? 4 : 2); ++i) {
            c.boxes[static_cast<std::size_t>(i)] = Make_Number(frame, sec.boxes, i);
            c.boxes[static_cast<std::size_t>(i)]->setMaximumWidth(80);
        }
        if (detailed) {
            QGroupBox* depth = Make_Frame(frame, "", "３）掘削深度");
            auto* dv = new QVBoxLayout(depth);
            for (int i = 0; i < 2; ++i) {
                // The buttons are children of their own group box, which makes them exclusive
                // among themselves.
                c.depth[static_cast<std::size_t>(i)] = Make_Option(depth, "Option3", i, Excavation_Depths[i]);
                dv->addWidget(c.depth[static_cast<std::size_t>(i)]);
            }
            right->addWidget(depth, row++, 0, 1, 3);
            c.ground = Make_Check(frame, "Check10", 0, "４）地盤にかかる補正　増加率(%)");
            right->addWidget(c.ground, row, 0);
            right->addWidget(c.boxes[2], row, 1);
            right->addWidget(Make_Label(frame, "(15%～30%)"), row++, 2);
            c.simple_yard = Make_Check(frame, "Check10", 1, "５）場内整備が簡易　削減率(%)");
            right->addWidget(c.simple_yard, row, 0);
            right->addWidget(c.boxes[3], row, 1);
            right->addWidget(Make_Label(frame, "(30%以内)"), row++, 2);
        }
        c.flags[1] = Make_Check(frame, sec.flags, 1, "設計協議　回数");
        c.boxes[1]->setText(Q(sec.rate_text));
        right->addWidget(Make_Meeting_Rate_Row(frame, c.flags[1], c.boxes[0], c.boxes[1]), row++, 0, 1, 3);
        c.flags[2] = Make_Check(frame, sec.flags, 2, "現地調査計上");
        right->addWidget(c.flags[2], row++, 0, 1, 3);
        // row is now one past the last row used, and the stretch there pushes the controls up. The
        // detailed design fills rows 0 to 4 (depth, ground, yard, meetings, survey) and stretches
        // row 5; the basic design fills 0 and 1 and stretches row 2.
        right->setRowStretch(row, 1);
        grid->addLayout(right, 1, 2);
        grid->setColumnStretch(3, 1);
        page->addWidget(frame);
        // The entry order within a frame is volume, meetings, rate, then ground rate and reduction
        // in the detailed design: three boxes plus five, eight in all.
        for (int i = 0; i < (detailed ? 4 : 2); ++i) {
            if (i == 0) order.push_back(c.volume);
            order.push_back(c.boxes[static_cast<std::size_t>(i)]);
        }
    }
    page->addStretch(1);
    Set_Entry_Order(order);
}

// Both designs are written on each call, whether or not their design tick is set, so the entries
// of an unticked design are kept too.
void Data_suido_pump::Save_Data() {
    for (std::size_t s = 0; s < Sections.size(); ++s) {
        const Section& sec = Sections[s];
        auto& r = g_.*sec.record;
        const Section_Controls& c = sections_[s];
        Store_Ticks(std::span<QCheckBox* const>(c.flags), r.I1, 1);
        r.D1[1] = Text_Number(c.volume);
        Store_Ticks(std::span<QCheckBox* const>(c.steps), r.D1, sec.first_step_value);
        Store_Ticks(std::span<QCheckBox* const>(c.kinds), r.D2, static_cast<int>(sec.kinds));
        Store_Ticks(std::span<QCheckBox* const>(c.trades), r.D2, static_cast<int>(sec.trades));
        r.D2[sec.separate_condition] = Check_Value(c.separate);
        if (sec.depth != 0) {
            r.D2[sec.ground] = Check_Value(c.ground);
            r.D2[sec.simple_yard] = Check_Value(c.simple_yard);
            // Numbered from 1 in button order, which is how Show_Choice reads it back: the second
            // depth is stored as 2.
            r.D2[sec.depth] = app::Option_Number(c.depth);
            r.D2[sec.ground_rate] = Text_Number(c.boxes[2]);
            r.D2[sec.reduction] = Text_Number(c.boxes[3]);
        }
        r.D2[sec.meetings] = Text_Number(c.boxes[0]);
        r.D2[sec.rate] = Text_Number(c.boxes[1]);
    }
}

void Data_suido_pump::Exit_Data() {
    for (std::size_t s = 0; s < Sections.size(); ++s) {
        const Section& sec = Sections[s];
        const auto& r = g_.*sec.record;
        const Section_Controls& c = sections_[s];
        Show_Ticks(std::span<QCheckBox* const>(c.flags), r.I1, 1);
        Show_Positive(c.volume, r.D1[1]);
        // Without the design tick the stored steps are passed over, so a new record leaves the
        // steps ticked as the constructor set them instead of clearing them with its zeros.
        if (r.I1[1] == 1) Show_Ticks(std::span<QCheckBox* const>(c.steps), r.D1, sec.first_step_value);
        Show_Ticks(std::span<QCheckBox* const>(c.kinds), r.D2, static_cast<int>(sec.kinds));
        Show_Ticks(std::span<QCheckBox* const>(c.trades), r.D2, static_cast<int>(sec.trades));
        Set_Check(c.separate, r.D2[sec.separate_condition]);
        // The meetings and rates of a stored record as it holds them, 0 too; a new one's opening texts.
        const bool stored = Shows_Stored(r.I1, r.D1, r.D2);
        Show_Figure(c.boxes[0], r.D2[sec.meetings], stored);
        Show_Figure(c.boxes[1], r.D2[sec.rate], stored);
        if (sec.depth != 0) {
            Set_Check(c.ground, r.D2[sec.ground]);
            Set_Check(c.simple_yard, r.D2[sec.simple_yard]);
            Show_Choice(c.depth, r.D2[sec.depth]);
            Show_Figure(c.boxes[2], r.D2[sec.ground_rate], stored);
            Show_Figure(c.boxes[3], r.D2[sec.reduction], stored);
        }
    }
}

}  // namespace valkaro::suido
