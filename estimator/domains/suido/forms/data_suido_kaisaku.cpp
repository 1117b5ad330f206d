#include "estimator/domains/suido/forms/data_suido_kaisaku.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/numbers.h"
#include "estimator/domains/suido/forms/data_suido_kaisaku_hosei.h"
#include "estimator/domains/suido/forms/suido_form_kit.h"
#include "estimator/domains/suido/suido_lists.h"
#include "platform/desktop/number_box.h"

namespace valkaro::suido {

namespace {

constexpr std::string_view Path[] = {"suidou", "ad2"};
constexpr app::Data_Form_Spec Spec = Water_Form_Spec("Data_suido_kaisaku", "開削工法", Path);

constexpr std::string_view Unconfirmed = "補正入力";
constexpr std::string_view Confirmed = "入力済";

// The controls of one group; the group's row places are Open_Cut_Groups[index].
struct Group_Controls {
    int check;  // Check1 index of its tick
    std::string_view caption;
    std::string_view diameter_combo;
    std::span<const std::string_view> diameters;
    std::string_view depth_combo;  // "" for a group without a depth choice
    std::string_view length_box;
};
constexpr std::array<Group_Controls, Open_Cut_Group_Count> Controls = {{
    {0, "１）小口径　新設詳細設計", "Combo1", Small_Diameters, "Combo2", "Text1"},
    {1, "２）小口径　新設簡易設計", "Combo3", Simplified_Diameters, "", "Text3"},
    {2, "３）小口径　布設替詳細設計", "Combo4", Small_Diameters, "Combo5", "Text4"},
    {4, "１）大口径（管経400㎜以上）", "Combo7", Large_Diameters, "", "Text5"},
}};
constexpr int Large = static_cast<int>(Open_Cut_Group_Id::Large);

QString Length_Text(const Open_Cut_Group& group, double value) {
    return QString::fromStdString(Open_Cut_Length_Text(group, value));
}

}  // namespace

Data_suido_kaisaku::Data_suido_kaisaku(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    Button_Bar()->hide();
    auto* page = new QVBoxLayout(b);
    page->addWidget(Make_Label(b, "１．水道設計　開削工法"));

    // One block of rows: the headings and rows first..last of a group, laid into `grid` from `column`.
    auto add_rows = [this](QWidget* parent, QGridLayout* grid, int group, int first, int last) {
        const Group_Controls& c = Controls[static_cast<std::size_t>(group)];
        int col = 0;
        grid->addWidget(Make_Label(parent, " 番号"), 1, col++);
        grid->addWidget(Make_Label(parent, "管　経"), 1, col++);
        if (!c.depth_combo.empty()) grid->addWidget(Make_Label(parent, "床付深さ"), 1, col++);
        grid->addWidget(Make_Label(parent, "延長（ｍ）"), 1, col++);
        grid->addWidget(Make_Label(parent, "補　正"), 1, col++);
        for (int r = first; r <= last; ++r) {
            Row& row = rows_[At(group, r)];
            const int k = group * Open_Cut_Rows + r;
            row.diameter = Make_Combo(parent, c.diameter_combo, r, c.diameters);
            if (!c.depth_combo.empty()) row.depth = Make_Combo(parent, c.depth_combo, r, Depth_Choices);
            row.length = Make_Number(parent, c.length_box, r);
            row.length->setMaximumWidth(80);
            row.button = new QPushButton(Q(Unconfirmed), parent);
            row.button->setObjectName(Element_Name("Command3", k));
            connect(row.button, &QPushButton::clicked, this, [this, k] { Command3_Click(k); });
            // A length refused as the button takes the focus stops the button, as it stops a form's 次へ.
            platform::Stores_Figures(row.button);
            // The mark follows the typing; the length itself is read once it is whole.
            connect(row.length, &QLineEdit::textChanged, this, [this] { Mark_Rows(); });
            const int line = 2 + r - first;
            col = 0;
            grid->addWidget(Make_Label(parent, std::to_string(r + 1) + ")"), line, col++);
            grid->addWidget(row.diameter, line, col++);
            if (row.depth) grid->addWidget(row.depth, line, col++);
            grid->addWidget(row.length, line, col++);
            grid->addWidget(row.button, line, col++);
        }
    };

    // The small diameters: three groups side by side, then the meeting and the rate.
    QGroupBox* small = Make_Frame(b, "Frame1", "");
    auto* small_layout = new QVBoxLayout(small);
    auto* groups = new QHBoxLayout;
    for (int group = 0; group < Large; ++group) {
        const Group_Controls& c = Controls[static_cast<std::size_t>(group)];
        auto* box = new QWidget(small);
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(4);
        check1_[static_cast<std::size_t>(c.check)] = Make_Check(box, "Check1", c.check, c.caption);
        grid->addWidget(Check1(c.check), 0, 0, 1, 5);
        add_rows(box, grid, group, 0, Open_Cut_Rows - 1);
        groups->addWidget(box);
    }
    groups->addStretch(1);
    small_layout->addLayout(groups);
    check1_[3] = Make_Check(small, "Check1", 3, "設計協議　回数");
    for (int i = 0; i < 2; ++i) text2_[static_cast<std::size_t>(i)] = Make_Number(small, "Text2", i);
    small_layout->addWidget(Make_Meeting_Rate_Row(small, Check1(3), Text2(0), Text2(1)));
    page->addWidget(small);

    // The large diameters: rows 1 to 4 and 5 to 8 in two blocks side by side.
    QGroupBox* large = Make_Frame(b, "Frame2", "");
    auto* large_layout = new QVBoxLayout(large);
    check1_[4] = Make_Check(large, "Check1", 4, Controls[Large].caption);
    large_layout->addWidget(Check1(4));
    auto* blocks = new QHBoxLayout;
    for (int half = 0; half < 2; ++half) {
        auto* box = new QWidget(large);
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(0, 0, 0, 0);
        add_rows(box, grid, Large, 4 * half, 4 * half + 3);
        blocks->addWidget(box);
        blocks->addSpacing(24);
    }
    blocks->addStretch(1);
    large_layout->addLayout(blocks);
    check1_[5] = Make_Check(large, "Check1", 5, "設計協議　回数");
    for (int i = 0; i < 2; ++i) text6_[static_cast<std::size_t>(i)] = Make_Number(large, "Text6", i);
    large_layout->addWidget(Make_Meeting_Rate_Row(large, Check1(5), Text6(0), Text6(1)));
    page->addWidget(large);
    page->addStretch(1);

    Text2(1)->setText("20");
    Text6(1)->setText("20");
    for (QCheckBox* tick : check1_) connect(tick, &QCheckBox::toggled, this, [this] { Mark_Rows(); });

    // Enter runs down each group's lengths, through the small-diameter meeting and rate, then the large.
    std::vector<QLineEdit*> order;
    for (int group = 0; group < Large; ++group)
        for (int r = 0; r < Open_Cut_Rows; ++r) order.push_back(Length(group, r));
    order.push_back(Text2(0));
    order.push_back(Text2(1));
    for (int r = 0; r < Open_Cut_Rows; ++r) order.push_back(Length(Large, r));
    order.push_back(Text6(0));
    order.push_back(Text6(1));
    Set_Entry_Order(order);
}

Data_suido_kaisaku::~Data_suido_kaisaku() = default;

void Data_suido_kaisaku::Command3_Click(int k) {
    if (k < 0 || k >= Open_Cut_Group_Count * Open_Cut_Rows) return;
    if (dialog_) return;  // one row at a time: the open dialog keeps its own row
    g_.Hosei_Row_Index = static_cast<std::int16_t>(k);
    dialog_ = new Data_suido_kaisaku_hosei(g_, Command3(k), this);
    connect(dialog_, &QDialog::accepted, this, [this] { Mark_Rows(); });
    dialog_->open();
}

void Data_suido_kaisaku::Mark_Rows() {
    const auto& r = g_.SUIDO_KAISAKU2;
    for (int group = 0; group < Open_Cut_Group_Count; ++group) {
        const Open_Cut_Group& p = Open_Cut_Groups[static_cast<std::size_t>(group)];
        const QCheckBox* tick = Check1(Controls[static_cast<std::size_t>(group)].check);
        if (!tick) continue;  // still being built
        const bool ticked = tick->isChecked();
        for (int j = 1; j <= Open_Cut_Rows; ++j) {
            const Row& row = rows_[At(group, j - 1)];
            const auto missing =
                ticked && platform::Standing_Number(row.length) != 0 ? Open_Cut_Missing_Work(r, p.id, j)
                                                                     : std::nullopt;
            app::Mark_Row_Button(row.button, missing ? std::string(calc::Missing_Work_Reason(*missing)) +
                                                           "ため、この行は計算されません"
                                                     : std::string());
        }
    }
}

void Data_suido_kaisaku::closeEvent(QCloseEvent* e) {
    // Nothing the user can do closes this form while its dialog is open (the dialog is modal over the
    // main window and the stepping keys wait for it); a close that comes all the same cancels the dialog,
    // so its row stores nothing, and the form stores its own entries as always.
    if (dialog_) dialog_->reject();
    app::Data_Form_Protocol::closeEvent(e);
}

void Data_suido_kaisaku::Save_Data() {
    auto& r = g_.SUIDO_KAISAKU2;
    for (int i = 0; i < 6; ++i) r.I1[static_cast<std::size_t>(i + 1)] = Check_Value(Check1(i)) != 0 ? 1 : 0;
    for (int group = 0; group < Open_Cut_Group_Count; ++group) {
        const Open_Cut_Group& p = Open_Cut_Groups[static_cast<std::size_t>(group)];
        for (int j = 1; j <= Open_Cut_Rows; ++j) {
            const Row& row = rows_[At(group, j - 1)];
            Set_Open_Cut_Value(r, p.id, p.Diameter_Element(j), List_Index(row.diameter));
            if (p.Has_Depth()) Set_Open_Cut_Value(r, p.id, p.Depth_Element(j), List_Index(row.depth));
            Set_Open_Cut_Value(r, p.id, p.Length_Element(j), Text_Number(row.length));
        }
    }
    for (const auto& [frame, boxes] : {std::pair{Small_Frame, text2_}, std::pair{Large_Frame, text6_}}) {
        Doubles<80>& c = Open_Cut_Corrections(r, frame.corrections_of);
        c[static_cast<std::size_t>(frame.count_element)] = Text_Number(boxes[0]);
        c[static_cast<std::size_t>(frame.rate_element)] = Text_Number(boxes[1]);
    }
}

void Data_suido_kaisaku::Exit_Data() {
    const auto& r = g_.SUIDO_KAISAKU2;
    for (int i = 0; i < 6; ++i) Set_Check(Check1(i), r.I1[static_cast<std::size_t>(i + 1)]);
    const bool as_held = Shows_Stored(r.I1, r.F1, r.F2, r.F3, r.D1, r.D2, r.D3, r.D4, r.D5);
    for (int group = 0; group < Open_Cut_Group_Count; ++group) {
        const Open_Cut_Group& p = Open_Cut_Groups[static_cast<std::size_t>(group)];
        const bool ticked = r.I1[static_cast<std::size_t>(p.flag)] == 1;
        for (int j = 1; j <= Open_Cut_Rows; ++j) {
            // Where the record holds anything every row shows what it holds, ticked or not, with a length or
            // without, so that leaving the form keeps it; a new project's shows a ticked row with a length.
            const double length = Open_Cut_Value(r, p.id, p.Length_Element(j));
            if (!as_held && !(ticked && length > 0)) continue;
            const Row& row = rows_[At(group, j - 1)];
            Set_List_Index(row.diameter, Open_Cut_Value(r, p.id, p.Diameter_Element(j)));
            if (p.Has_Depth()) Set_List_Index(row.depth, Open_Cut_Value(r, p.id, p.Depth_Element(j)));
            if (!(length > 0)) continue;
            row.length->setText(Length_Text(p, length));
            if (Open_Cut_Value(r, p.id, p.Confirm_Element(j)) > 0) row.button->setText(Q(Confirmed));
        }
    }
    for (const auto& [frame, boxes] : {std::pair{Small_Frame, text2_}, std::pair{Large_Frame, text6_}}) {
        const Doubles<80>& c = Open_Cut_Corrections(r, frame.corrections_of);
        Show_Figure(boxes[0], c[static_cast<std::size_t>(frame.count_element)], as_held);
        Show_Figure(boxes[1], c[static_cast<std::size_t>(frame.rate_element)], as_held);
    }
    Mark_Rows();
}

}  // namespace valkaro::suido
