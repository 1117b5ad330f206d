/*
 * Builds the entry page for up to three pedestrian overpasses side by side and moves its values
 * between the widgets and the record SEKI_HOKYOU. The constructor creates each overpass's widgets
 * and keeps them in columns_, which the other two methods walk in the same order. Save_Data writes
 * the widgets to the record; Exit_Data, despite its name, fills the widgets from it. Both work out
 * the elements in the same way, 15 elements of D1 per overpass, so a change to one needs the
 * matching change in the other.
 */
#include "estimator/domains/sekkei/forms/data_sekkei_ouhasi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"

namespace valkaro::sekkei {

namespace {

constexpr std::string_view Path[] = {Koku, Seke, "e7", "ae76"};
constexpr app::Data_Form_Spec Spec = Facility_Spec("Data_sekkei_ouhasi", "横断歩道橋詳細設計", "ae76", Path,
                                                   "Data_sekkei_tika", "Data_sekkei_kase_hasi",
                                                   app::Load_Order::Size_Exit_Mark);

constexpr std::string_view Overpasses[] = {"１）横断歩道橋詳細設計", "２）横断歩道橋詳細設計",
                                           "３）横断歩道橋詳細設計"};
// The position in the table, not the number in the array name, decides which element of D1 a box
// is stored in. Reordering the rows would change the meaning of records already saved.
struct Switch {
    const char* array;
    const char* caption;
};
// In the order of their values b − 14 to b − 9.
constexpr Switch Switches[] = {{"Check2", "標準設計を利用"},
                               {"Check3", "主桁形式の割増(25%)"},
                               {"Check6", "不静定構造による割増(20%)"},
                               {"Check7", "渡架形式による割増(20%)"},
                               {"Check8", "昇降形式による割増(20%)"},
                               {"Check5", "類似構造物補正率(％)"}};

// The parent given here owns the button and also defines its group: Qt lets only one of the
// auto-exclusive radio buttons under the same parent be on.
QRadioButton* Make_Option(QWidget* parent, std::string_view array, int index, std::string_view caption) {
    auto* o = new QRadioButton(Q(caption), parent);
    o->setObjectName(Element_Name(array, index));
    return o;
}

}  // namespace

Data_sekkei_ouhasi::Data_sekkei_ouhasi(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b, "１．横断歩道橋詳細設計"), 0, 0, 1, 3);
    for (int i = 0; i < 3; ++i) {
        Column c;
        QGroupBox* f = Make_Frame(b, Element_Name("Frame4", i).toStdString(), "");
        auto* fg = new QGridLayout(f);
        int row = 0;
        c.check1 = Make_Check(f, "Check1", i, Overpasses[i]);
        fg->addWidget(c.check1, row++, 0, 1, 2);
        for (std::size_t s = 0; s < 6; ++s) {
            c.switches[s] = Make_Check(f, Switches[s].array, i, Switches[s].caption);
            fg->addWidget(c.switches[s], row++, 0);
        }
        c.text2 = Make_Number(f, "Text2", i);
        // row has already moved past the last switch, so row - 1 puts the rate box beside Check5:
        // after the heading and six switches row is 7 and the box goes to row 6.
        fg->addWidget(c.text2, row - 1, 1);
        // Captures by reference, so each call adds to this overpass's frame and moves row on by
        // one. The group must have at least as many places as there are options.
        auto option_frame = [&](const char* frame, const char* caption, std::span<QRadioButton*> group,
                                std::span<const std::pair<const char*, const char*>> options) {
            // A box of its own for each choice keeps the three sets of radio buttons independent;
            // placed directly in f they would all exclude one another.
            QGroupBox* of = Make_Frame(f, Element_Name(frame, i).toStdString(), caption);
            auto* ol = new QHBoxLayout(of);
            for (std::size_t k = 0; k < options.size(); ++k) {
                group[k] = Make_Option(of, options[k].first, i, options[k].second);
                ol->addWidget(group[k]);
            }
            fg->addWidget(of, row++, 0, 1, 2);
        };
        const std::pair<const char*, const char*> foundation[] = {{"Option1", "直接基礎"}, {"Option2", "杭基礎"}};
        // The position in the list becomes the saved value, so Option7 is stored as 1.
        const std::pair<const char*, const char*> labour[] = {{"Option3", "一般構造物"}, {"Option7", "橋　台"}};
        const std::pair<const char*, const char*> pile[] = {
            {"Option4", "既製"}, {"Option5", "場所打"}, {"Option6", "深礎"}};
        option_frame("Frame1", "基礎タイプ", c.foundation, foundation);
        option_frame("Frame3", "歩掛タイプ", c.labour, labour);
        option_frame("Frame2", "杭タイプ", c.pile, pile);
        c.text3 = Make_Number(f, "Text3", i);
        fg->addWidget(Make_Label(f, "杭基数"), row, 0, Qt::AlignRight);
        fg->addWidget(c.text3, row++, 1);
        c.check9 = Make_Check(f, "Check9", i, "杭基礎類似構造物");
        fg->addWidget(c.check9, row++, 0, 1, 2);
        c.text4 = Make_Number(f, "Text4", i);
        fg->addWidget(Make_Label(f, "類似杭基数"), row, 0, Qt::AlignRight);
        fg->addWidget(c.text4, row++, 1);
        fg->setRowStretch(row, 1);
        // The frame spans grid rows 1 and 2, which leaves the fourth column free for the survey
        // box above and the buttons below.
        grid->addWidget(f, 1, i, 2, 1);
        columns_.push_back(c);
    }
    QGroupBox* f5 = Make_Frame(b, "Frame5", "");
    auto* g5 = new QGridLayout(f5);
    // Check1 runs on from the overpasses, which use indexes 0 to 2.
    survey_ = Make_Check(f5, "Check1", 3, "４）現地踏査計");
    meetings_ = Make_Check(f5, "Check1", 4, "５）設計協議");
    text1_ = Make_Number(f5, "Text1", -1);
    g5->addWidget(survey_, 0, 0, 1, 2);
    g5->addWidget(meetings_, 1, 0, 1, 2);
    g5->addWidget(Make_Label(f5, "回　数"), 2, 0, Qt::AlignRight);
    g5->addWidget(text1_, 2, 1);
    grid->addWidget(f5, 1, 3, Qt::AlignTop);
    grid->addWidget(Button_Bar(), 2, 3, Qt::AlignBottom);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(4, 1);

    std::vector<QLineEdit*> order;
    for (const Column& c : columns_) order.insert(order.end(), {c.text2, c.text3, c.text4});
    order.push_back(text1_);
    for (std::size_t k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
    Set_Entry_Order(order);
    // Room for a number with decimals in every box.
    for (QLineEdit* box : order) box->setMinimumWidth(64);
}

void Data_sekkei_ouhasi::Save_Data() {
    auto& r = g_.SEKI_HOKYOU;
    for (std::size_t i = 1; i <= 3; ++i) {
        const Column& c = columns_[i - 1];
        // The block of overpass i ends at element b: overpass 2 has b = 30, its switches in 16 to
        // 21 and its last value in 28. Elements b - 1 and b are left as they are.
        const std::size_t b = 15 * i;
        r.I1[i] = Check_Value(c.check1);
        for (std::size_t s = 0; s < 6; ++s) r.D1[b - 14 + s] = Check_Value(c.switches[s]);
        r.D1[b - 8] = Text_Number(c.text2);
        r.D1[b - 7] = app::Option_On(c.foundation[1]) ? 1.0 : 0.0;
        r.D1[b - 6] = app::Option_On(c.labour[1]) ? 1.0 : 0.0;
        // Anything but the first two buttons counts as 2, also when no button is on.
        r.D1[b - 5] = app::Option_On(c.pile[0]) ? 0 : app::Option_On(c.pile[1]) ? 1 : 2;
        r.D1[b - 4] = Text_Number(c.text3);
        r.D1[b - 3] = Check_Value(c.check9);
        r.D1[b - 2] = Text_Number(c.text4);
    }
    r.I1[4] = Check_Value(survey_);
    r.I1[5] = Check_Value(meetings_);
    // The first element after the third block, which ends at 45.
    r.D1[46] = Text_Number(text1_);
}

void Data_sekkei_ouhasi::Exit_Data() {
    const auto& r = g_.SEKI_HOKYOU;
    for (std::size_t i = 1; i <= 3; ++i) {
        const Column& c = columns_[i - 1];
        const std::size_t b = 15 * i;
        Set_Check(c.check1, r.I1[i]);
        for (std::size_t s = 0; s < 6; ++s) Set_Check(c.switches[s], r.D1[b - 14 + s]);
        Set_Check(c.check9, r.D1[b - 3]);
        Show_Positive(c.text2, r.D1[b - 8]);
        Show_Positive(c.text3, r.D1[b - 4]);
        Show_Positive(c.text4, r.D1[b - 2]);
        // Any value but 1 selects the first button, so one button is on after every load.
        c.foundation[r.D1[b - 7] == 1 ? 1 : 0]->setChecked(true);
        c.labour[r.D1[b - 6] == 1 ? 1 : 0]->setChecked(true);
        c.pile[r.D1[b - 5] == 0 ? 0 : r.D1[b - 5] == 1 ? 1 : 2]->setChecked(true);
    }
    Set_Check(survey_, r.I1[4]);
    Set_Check(meetings_, r.I1[5]);
    Show_Positive(text1_, r.D1[46]);
}

}  // namespace valkaro::sekkei
