#include "estimator/domains/norin_sekkei/forms/norin_sekkei_row_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "estimator/domains/norin_sekkei/bukake_norin_sekkei_sections.h"
#include "estimator/domains/norin_sekkei/forms/norin_sekkei_form_kit.h"
#include "platform/desktop/number_box.h"

namespace valkaro::norin_sekkei {

namespace {

constexpr int Columns = 3;
// The neutral factor a correction box starts with, and what an emptied one stores.
constexpr double Neutral_Factor = 1;

// A typed factor the estimate cannot price as typed: the step's combined factor becomes 0, which the engine
// takes for no factor at all, so the step would be priced at 1 without a word. Refused where it is typed.
QString Factor_Refused(double factor, const QString& typed) {
    // An emptied box is the neutral 1 it started as (Save_Data).
    if (typed.trimmed().isEmpty() || Factor_Priced_As_Typed(factor)) return {};
    return QStringLiteral(
               "「%1」は補正に入力できません（補正 0 では計算できません）。補正しない場合は 1 "
               "を入力して下さい。")
        .arg(typed);
}

// A stored quantity or slope: 0 is the empty box it was left as, any other figure (one below 0 too, which
// the estimate names instead of pricing) shows as stored, so that leaving the form keeps it.
void Show_Stored(QLineEdit* box, double element) {
    if (element != 0) box->setText(app::Data_Entry_Form::Number_Text(element));
}

// The grid columns of a frame.
enum Frame_Column { Tick_Column, Quantity_Column, Unit_Column, Correction_Column };

QLabel* Make_Named_Label(QWidget* parent, std::string_view array, int index, std::string_view caption) {
    QLabel* l = Make_Label(parent, caption);
    l->setObjectName(Element_Name(array, index));
    return l;
}

}  // namespace

Norin_Row_Form::Norin_Row_Form(Global_Block& g, const Row_Form_Def& def, QWidget* parent)
    : app::Data_Form_Protocol(g, def.spec, parent), def_(def) {
    QWidget* b = Body();
    auto* outer = new QVBoxLayout(b);
    auto* top = new QHBoxLayout;
    top->addWidget(Make_Label(b, def.title));
    command2_ = Make_Button(b, "Command2", "全チェック");
    top->addWidget(command2_);
    top->addStretch(1);
    outer->addLayout(top);
    const std::array<QVBoxLayout*, Columns> columns = Add_Columns<Columns>(outer);
    outer->addWidget(Button_Bar());
    Button_Bar()->hide();  // the estimator leaves the form through the main window and the tree
    outer->addStretch(1);

    QGroupBox* frame = nullptr;
    QGridLayout* grid = nullptr;
    int line = 0;
    rows_.reserve(def.rows.size());
    for (const Step_Row& row : def.rows) {
        if (!row.heading.empty() || !frame) {
            frame = Make_Frame(b, "", row.heading);
            grid = new QGridLayout(frame);
            grid->addWidget(Make_Label(frame, "補正"), 0, Correction_Column, Qt::AlignCenter);
            grid->setColumnStretch(Correction_Column + 1, 1);
            columns[static_cast<std::size_t>(std::clamp(row.column, 0, Columns - 1))]->addWidget(frame);
            line = 1;
        }
        Row_Controls c;
        c.row = &row;
        switch (row.kind) {
            case Row_Kind::Step: {
                const Name_Range* names = &def.step_names.front();
                for (const Name_Range& r : def.step_names)
                    if (row.number >= r.first) names = &r;
                const int index = row.number - names->first;
                c.tick = Make_Check(frame, names->tick, index, row.caption);
                c.quantity = Make_Number(frame, names->quantity, index);
                c.unit = Make_Label(frame, row.unit);
                c.correction = Make_Number(frame, def.step_correction, row.number - 1);
                break;
            }
            case Row_Kind::Further:
                c.tick = Make_Check(frame, "Check2", row.number - 1, row.caption);
                c.quantity = Make_Number(frame, "Text3", row.number - 1);
                c.unit = Make_Named_Label(frame, "Label3", row.number - 1, row.unit);
                c.correction = Make_Number(frame, "Text4", row.number - 1);
                break;
            case Row_Kind::Condition:
                c.tick = Make_Check(frame, def.condition_array, row.number - 1, row.caption);
                break;
            case Row_Kind::Option:
                c.tick = Make_Check(frame, def.condition_array, row.number, row.caption);
                break;
        }
        if (c.quantity) {
            grid->addWidget(c.tick, line, Tick_Column);
            grid->addWidget(c.quantity, line, Quantity_Column);
            grid->addWidget(c.unit, line, Unit_Column);
            grid->addWidget(c.correction, line, Correction_Column);
            c.quantity->setFixedWidth(Quantity_Width);
            c.correction->setFixedWidth(Correction_Width);
            c.correction->setText("1");
            platform::Refuse_Figures(c.correction, Factor_Refused);
        } else if (row.kind == Row_Kind::Option) {
            if (!option_label_) {
                option_label_ = Make_Label(frame, "補正");
                grid->addWidget(option_label_, line, Tick_Column, Qt::AlignRight);
            }
            grid->addWidget(c.tick, line, Quantity_Column, 1, 3);
        } else {
            grid->addWidget(c.tick, line, Tick_Column, 1, 4);
        }
        ++line;
        rows_.push_back(c);
    }
    if (!def.slope.array.empty()) {
        slope_frame_ = Make_Frame(b, "Frame_Slope", "");
        auto* h = new QHBoxLayout(slope_frame_);
        h->addWidget(Make_Label(slope_frame_, def.slope.label));
        slope_ = Make_Number(slope_frame_, def.slope.array, def.slope.index);
        slope_->setFixedWidth(Quantity_Width);
        h->addWidget(slope_);
        h->addStretch(1);
        columns[Columns - 1]->addWidget(slope_frame_);
    }
    for (auto* c : columns) c->addStretch(1);

    // The Enter chains, in screen order; a box of a chain selects its whole text on focus.
    std::vector<QLineEdit*> quantities, corrections;
    for (const Row_Controls& c : rows_)
        if (c.quantity) {
            quantities.push_back(c.quantity);
            corrections.push_back(c.correction);
        }
    if (slope_) quantities.push_back(slope_);
    const std::pair<std::vector<QLineEdit*>*, Chain> chains[] = {{&quantities, def.quantity_chain},
                                                                 {&corrections, def.correction_chain}};
    for (const auto& [boxes, mode] : chains) {
        if (mode == Chain::None) continue;
        new Enter_Chain(this, *boxes, mode == Chain::Ring);
        for (QLineEdit* box : *boxes) Select_All_On_Focus(box);
    }
    connect(command2_, &QPushButton::clicked, this, [this] { Check_All(); });
}

const Norin_Row_Form::Row_Controls* Norin_Row_Form::Row(Row_Kind kind, int number) const {
    for (const Row_Controls& c : rows_)
        if (c.row->kind == kind && c.row->number == number) return &c;
    return nullptr;
}

void Norin_Row_Form::Check_All() {
    Tick_All(Row_Kind::Step);
}

void Norin_Row_Form::Tick_All(Row_Kind kind, int up_to) {
    for (const Row_Controls& c : rows_)
        if (c.row->kind == kind && (up_to == 0 || c.row->number <= up_to)) c.tick->setChecked(true);
}

void Norin_Row_Form::Enable_Rows(Row_Kind kind, bool enabled) {
    for (const Row_Controls& c : rows_) {
        if (c.row->kind != kind) continue;
        for (QWidget* w : {static_cast<QWidget*>(c.tick), static_cast<QWidget*>(c.quantity),
                           static_cast<QWidget*>(c.unit), static_cast<QWidget*>(c.correction)})
            if (w) w->setEnabled(enabled);
    }
}

void Norin_Row_Form::Save_Data() {
    const Row_Record r = def_.record(g_);
    for (const Row_Controls& c : rows_) {
        const Step_Row& row = *c.row;
        if (row.kind == Row_Kind::Option) {
            r.val[static_cast<std::size_t>(row.val)] = Check_Value(c.tick);
            continue;
        }
        r.sel[static_cast<std::size_t>(row.sel)] = Check_Value(c.tick);
        if (!c.quantity) continue;
        r.val[static_cast<std::size_t>(row.val)] = Text_Number(c.quantity);
        // An emptied factor is the neutral 1 the box started as; a figure it shows, a stored 0 included, is
        // stored as it shows (a 0 typed is refused as it is typed).
        r.val2[static_cast<std::size_t>(row.val2)] =
            c.correction->text().trimmed().isEmpty() ? Neutral_Factor : Text_Number(c.correction);
    }
    if (slope_) r.val[static_cast<std::size_t>(def_.slope.val)] = Text_Number(slope_);
}

void Norin_Row_Form::Exit_Data() {
    const Row_Record r = def_.record(g_);
    // Only a record the form stored nothing in yet (a new project's: every element of its rows 0) keeps the
    // neutral 1 the correction boxes start with for its 0s; any other shows each factor as stored, 0 too.
    bool fresh = !slope_ || r.val[static_cast<std::size_t>(def_.slope.val)] == 0;
    for (const Row_Controls& c : rows_) {
        const Step_Row& row = *c.row;
        fresh = fresh && r.sel[static_cast<std::size_t>(row.sel)] == 0 &&
                r.val[static_cast<std::size_t>(row.val)] == 0 &&
                r.val2[static_cast<std::size_t>(row.val2)] == 0;
    }
    for (const Row_Controls& c : rows_) {
        const Step_Row& row = *c.row;
        if (row.kind == Row_Kind::Option) {
            Set_Check(c.tick, r.val[static_cast<std::size_t>(row.val)]);
            continue;
        }
        Set_Check(c.tick, r.sel[static_cast<std::size_t>(row.sel)]);
        if (!c.quantity) continue;
        Show_Stored(c.quantity, r.val[static_cast<std::size_t>(row.val)]);
        if (!fresh) c.correction->setText(Number_Text(r.val2[static_cast<std::size_t>(row.val2)]));
    }
    if (slope_) Show_Stored(slope_, r.val[static_cast<std::size_t>(def_.slope.val)]);
}

}  // namespace valkaro::norin_sekkei
