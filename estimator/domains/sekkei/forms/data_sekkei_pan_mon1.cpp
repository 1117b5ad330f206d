#include "estimator/domains/sekkei/forms/data_sekkei_pan_mon1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/domains/sekkei/forms/data_sekkei_pan_mon.h"
#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"
#include "estimator/domains/sekkei/sekkei_lists.h"
#include "estimator/domains/sekkei/sekkei_work_rows.h"

namespace valkaro::sekkei {

namespace {

constexpr std::string_view Path[] = {Koku, Seke, "e6", "ae61"};
// Its navigation buttons exist, stepping as the current form's neighbours do, but are never shown.
constexpr app::Data_Form_Spec Spec =
    Facility_Spec("Data_sekkei_pan_mon1", "門型ラーメン・箱型函渠", "ae61", Path, "Data_sekkei_pan_you",
                  "Data_sekkei_sonota", app::Load_Order::Size_Mark_Exit);

// The page writes the working block of the record directly, so its places are those of the block.
constexpr int Item_Count_Element(int item) {
    return Mon_Block(item, Mon_Field::Count);
}

// Check2 by index: its caption and the block value it keeps.
struct Option_Box {
    std::string_view caption;
    int item;
    Mon_Field field;
};
constexpr Option_Box Options[] = {
    {"基礎工検討なし", 1, Mon_Field::Foundation_Study},
    {"現地踏査計上", 1, Mon_Field::Field_Survey},
    {"協議資料計上なし", 1, Mon_Field::Consultation_Omitted},
    {"簡略化可能", 1, Mon_Field::Simplification},
    {"基礎工検討計上", 2, Mon_Field::Foundation_Study},
    {"予備設計済み　", 2, Mon_Field::Preliminary_Done},
    {"設計計算なし", 2, Mon_Field::No_Design_Calculation},
    {"予備設計済み　", 3, Mon_Field::Preliminary_Done},
    {"標準設計を使用", 3, Mon_Field::Standard_Design},
    {"設計計算なし", 3, Mon_Field::No_Design_Calculation},
    {"現地踏査計上", 4, Mon_Field::Field_Survey},
    {"両側ｳｲﾝｸﾞ設計", 4, Mon_Field::Both_Side_Wings},
    {"現地踏査計上", 5, Mon_Field::Field_Survey},
    {"補正率計上（0.85)", 5, Mon_Field::Reduction_Rate},
    {"現地踏査計上", 3, Mon_Field::Field_Survey},
    {"現地踏査計上", 2, Mon_Field::Field_Survey},
};
// The order in which a sub-item's option boxes stand on its row (Check2 indexes; −1 fills).
constexpr std::array<std::array<int, 4>, 5> Row_Options = {{
    {0, 1, 2, 3},
    {4, 5, 6, 15},
    {7, 8, 9, 14},
    {10, 11, -1, -1},
    {12, 13, -1, -1},
}};

// The box-culvert rate of the national development centre's program: a block value of its own, which the
// estimate does not copy from a row.
constexpr int Program_Use_Element = 18;
constexpr std::string_view Program_Use_List[] = {"使用しない　　　　0%", "計算のみ使用　-20%",
                                                 "計算図化使用　-30%"};

// Combo1 by index.
struct List_Box {
    int item;
    int element;
    std::span<const std::string_view> entries;
};
constexpr List_Box Lists[] = {
    {2, Mon_Block(2, Mon_Field::Shape), Portal_Shape_List},
    {3, Mon_Block(3, Mon_Field::Shape), Portal_Shape_List},
    {2, Mon_Block(2, Mon_Field::Skew), Portal_Skew_List},
    {2, Mon_Block(2, Mon_Field::Wing), Portal_Wing_List},
    {3, Mon_Block(3, Mon_Field::Skew), Portal_Skew_List},
    {3, Mon_Block(3, Mon_Field::Wing), Portal_Wing_List},
    {3, Program_Use_Element, Program_Use_List},
};
static_assert(std::size(Options) == 16 && std::size(Lists) == 7);

// The lists of a sub-item on the page: Combo1 indexes of shape, skew and wing, and its picture.
struct Sub_Item_Lists {
    int item;
    std::array<int, 3> combos;
    std::string_view button;
    std::string_view picture;
};
constexpr Sub_Item_Lists Sub_Lists[] = {
    {2, {0, 2, 3}, "Command2", "Help_sekkei_pan_mon_danmen"},
    {3, {1, 4, 5}, "Command3", "Help_sekkei_pan_mon_hako"},
};

std::size_t I(int i) {
    return static_cast<std::size_t>(i);
}

// A number too large for a Single is not stored: the element keeps its value.
void Store_Single(float& element, double v) {
    if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max())
        element = static_cast<float>(v);
}

}  // namespace

Data_sekkei_pan_mon1::Data_sekkei_pan_mon1(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* page = new QVBoxLayout(b);
    QLabel* title = Make_Label(b, "１．門型ラーメン・箱型函渠");
    title->setObjectName("Label1(0)");
    page->addWidget(title);

    for (int k = 0; k < 5; ++k) {
        QGroupBox* frame = Make_Frame(b, "Frame" + std::to_string(k + 1), "");
        auto* rows = new QVBoxLayout(frame);
        check1_[I(k)] = Make_Check(frame, "Check1", k, Portal_Item_List[k]);
        rows->addWidget(check1_[I(k)]);
        // The row: the number of locations and the sub-item's option boxes.
        auto* row = new QHBoxLayout;
        row->setContentsMargins(20, 0, 0, 0);
        text1_[I(k)] = Make_Number(frame, "Text1", k);
        text1_[I(k)]->setFixedWidth(80);
        row->addWidget(text1_[I(k)]);
        row->addWidget(Make_Label(frame, "ヶ所"));
        row->addSpacing(16);
        for (int i : Row_Options[I(k)]) {
            if (i < 0) continue;
            check2_[I(i)] = Make_Check(frame, "Check2", i, Options[i].caption);
            row->addWidget(check2_[I(i)]);
        }
        row->addStretch(1);
        rows->addLayout(row);
        // Portal frames and box culverts: shape, skew and wing under their headings.
        for (const Sub_Item_Lists& s : Sub_Lists) {
            if (s.item != k + 1) continue;
            auto* lists = new QGridLayout;
            lists->setContentsMargins(20, 0, 0, 0);
            auto* shape_head = new QHBoxLayout;
            QPushButton* picture = Make_Button(frame, s.button, "断面形状");
            const std::string_view window = s.picture;
            connect(picture, &QPushButton::clicked, this, [this, window] { Show_Window(window); });
            shape_head->addWidget(picture);
            shape_head->addWidget(Make_Label(frame, "断面形状　増減率"));
            shape_head->addStretch(1);
            lists->addLayout(shape_head, 0, 0);
            lists->addWidget(Make_Label(frame, "斜角　　　　増減率"), 0, 1, Qt::AlignBottom);
            lists->addWidget(Make_Label(frame, "ｳｲﾝｸﾞ設計　増減率"), 0, 2, Qt::AlignBottom);
            for (int c = 0; c < 3; ++c) {
                const int i = s.combos[I(c)];
                combo1_[I(i)] = Make_Combo(frame, "Combo1", i, Lists[i].entries);
                lists->addWidget(combo1_[I(i)], 1, c);
            }
            lists->setColumnStretch(3, 1);
            rows->addLayout(lists);
        }
        if (k == 2) {
            auto* program = new QHBoxLayout;
            program->setContentsMargins(20, 0, 0, 0);
            program_label_ = Make_Label(frame, "国土開発ｾﾝﾀｰのﾌﾟﾛｸﾞﾗﾑ使用");
            combo1_[6] = Make_Combo(frame, "Combo1", 6, Lists[6].entries);
            program->addWidget(program_label_);
            program->addWidget(combo1_[6]);
            program->addStretch(1);
            rows->addLayout(program);
        }
        page->addWidget(frame);
    }
    page->addWidget(Button_Bar(), 0, Qt::AlignRight);
    Button_Bar()->hide();  // the estimator leaves the page through the main window
    page->addStretch(1);

    // From the first general edition on the program rate is no longer offered (and is stored as 0).
    if (g_.Initial_Settings.Edition_Setting() > 0) {
        combo1_[6]->hide();
        program_label_->hide();
    }
    Set_Entry_Order(std::vector<QLineEdit*>(text1_.begin(), text1_.end()));
}

Data_sekkei_pan_mon1::~Data_sekkei_pan_mon1() = default;

void Data_sekkei_pan_mon1::Save_Data() {
    auto& r = g_.SEKI_MON_3;
    for (int k = 0; k < 5; ++k) {
        r.I1[I(k + 1)] = Check_Value(check1_[I(k)]);
        Store_Single(r.F1[I(Item_Count_Element(k + 1))], Text_Number(text1_[I(k)]));
    }
    for (int i = 0; i < 16; ++i)
        r.F1[I(Mon_Block(Options[i].item, Options[i].field))] = Check_Value(check2_[I(i)]);
    for (int i = 0; i < 7; ++i) {
        double v = List_Index(combo1_[I(i)]);
        if (v == -1 && not_loaded_[I(i)]) v = *not_loaded_[I(i)];
        r.F1[I(Lists[i].element)] = static_cast<float>(v);
    }
    if (g_.Initial_Settings.Edition_Setting() > 0) r.F1[Program_Use_Element] = 0;
}

void Data_sekkei_pan_mon1::Exit_Data() {
    const auto& r = g_.SEKI_MON_3;
    for (int k = 0; k < 5; ++k) {
        Set_Check(check1_[I(k)], r.I1[I(k + 1)]);
        const float count = r.F1[I(Item_Count_Element(k + 1))];
        if (count > 0) text1_[I(k)]->setText(Single_Text(count));
    }
    for (int i = 0; i < 16; ++i)
        Set_Check(check2_[I(i)], r.F1[I(Mon_Block(Options[i].item, Options[i].field))]);
    // The lists show their values only while their sub-item is switched on.
    for (int i = 0; i < 7; ++i) {
        const float v = r.F1[I(Lists[i].element)];
        if (r.I1[I(Lists[i].item)] == 1) {
            Set_List_Index(combo1_[I(i)], v);
            not_loaded_[I(i)].reset();
        } else {
            not_loaded_[I(i)] = v;
        }
    }
}

}  // namespace valkaro::sekkei
