/*
 * Collects the work items, two sizes and two rate choices for settling public-land boundaries, and
 * moves them to and from the SOKU_KOKYOU record. The constructor makes and places the controls.
 * Save_Data writes the ticks to I1 and puts sizes and choices side by side in D1; Exit_Data reads
 * them back by the same element numbers, so the two methods must change together.
 */
#include "estimator/domains/soku/forms/data_soku_kokyou.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "estimator/domains/soku/forms/soku_form_kit.h"

namespace valkaro::soku {

namespace {

constexpr std::string_view Path[] = {"koku", "soku", "s6", "as62"};
// With next empty the chain of forms ends here; only back leads on to another form.
constexpr app::Data_Form_Spec Spec{.form = "Data_soku_kokyou",
                                   .caption = "公共用地境界画定協議",
                                   .key = "as62",
                                   .tree_path = Path,
                                   .next = "",
                                   .back = "Data_soku_youchi",
                                   .buttons = app::Last_Form_Buttons,
                                   .narrow_width = 16000,
                                   .save_before_unmark = true};

constexpr std::string_view Items[] = {"公共用地管理者との打合せ", "現況実測平面図作成", "横断面作成",
                                      "依頼書作成", "協議書作成"};

}  // namespace

Data_soku_kokyou::Data_soku_kokyou(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    int row = 0;
    grid->addWidget(Make_Label(b, "１．公共用地測量　　　（計上する工種をチェックする）"), row++, 0, 1, 3);
    grid->addWidget(Make_Label(b, "１）作業項目の選択"), row++, 0, 1, 3);
    for (int i = 0; i < 5; ++i) {
        check1_[static_cast<std::size_t>(i)] = Make_Check(b, "Check1", i, Items[i]);
        grid->addWidget(Check1(i), row++, 0, 1, 3);
    }
    text1_[0] = Make_Text(b, "Text1", 0);
    text1_[1] = Make_Text(b, "Text1", 1);
    // Runs over the whole array, so both boxes must have been made by now.
    for (QLineEdit* box : text1_) app::Take_Numbers(box);
    combo1_[0] = Make_Combo(b, "Combo1", 0, Feature_Rate_List);
    combo1_[1] = Make_Combo(b, "Combo1", 1, Public_Scale_List);
    grid->addWidget(Make_Label(b, "２）作業量の入力"), row++, 0, 1, 3);
    grid->addWidget(Make_Label(b, "２－１）用地面積の入力"), row, 0);
    grid->addWidget(Text1(0), row, 1);
    grid->addWidget(Make_Label(b, "（単位：万㎡）"), row++, 2);
    grid->addWidget(Make_Label(b, "２－２）延長距離の入力"), row, 0);
    grid->addWidget(Text1(1), row, 1);
    grid->addWidget(Make_Label(b, "（ｋｍ）"), row++, 2);
    grid->addWidget(Make_Label(b, "３）変化率の入力　　"), row++, 0, 1, 3);
    grid->addWidget(Make_Label(b, "３－１）地物による変化率"), row, 0);
    grid->addWidget(Combo1(0), row, 1);
    // Make_Button takes no index, so the number is written into the object name.
    auto* region = Make_Button(b, "Command3(0)", "地　域");
    connect(region, &QPushButton::clicked, this, [this] { Show_Window("Help_soku_tiiki"); });
    grid->addWidget(region, row++, 2);
    grid->addWidget(Make_Label(b, "３－２）縮尺による変化率"), row, 0);
    // This label goes one row below the heading while the combo stays beside the heading. The
    // combo's row++ and the extra ++row then step past both rows, so that the button bar does not
    // land on the label.
    grid->addWidget(Make_Label(b, "用地実測図"), row + 1, 0);
    grid->addWidget(Combo1(1), row++, 1);
    ++row;
    grid->addWidget(Button_Bar(), row++, 1, 1, 2);
    grid->setRowStretch(row, 1);
    Set_Entry_Order({Text1(0), Text1(1)});
}

void Data_soku_kokyou::Save_Data() {
    auto& r = g_.SOKU_KOKYOU;
    for (int i = 1; i <= 5; ++i) r.I1[static_cast<std::size_t>(i)] = Check_Value(Check1(i - 1));
    // D1 mixes two kinds of value: elements 1 and 2 are typed figures, 3 and 4 are list
    // selections.
    r.D1[1] = Text_Number(Text1(0));
    r.D1[2] = Text_Number(Text1(1));
    r.D1[3] = List_Index(Combo1(0));
    r.D1[4] = List_Index(Combo1(1));
}

void Data_soku_kokyou::Exit_Data() {
    const auto& r = g_.SOKU_KOKYOU;
    for (int i = 1; i <= 5; ++i) Set_Check(Check1(i - 1), r.I1[static_cast<std::size_t>(i)]);
    Show_Positive(Text1(0), r.D1[1]);
    Show_Positive(Text1(1), r.D1[2]);
    // A negative element leaves its combo as it is. Zero is passed on as a selection, hence the
    // test for >= 0 and not > 0.
    for (int c = 0; c < 2; ++c)
        if (r.D1[static_cast<std::size_t>(c + 3)] >= 0)
            Set_List_Index(Combo1(c), r.D1[static_cast<std::size_t>(c + 3)]);
}

}  // namespace valkaro::soku
