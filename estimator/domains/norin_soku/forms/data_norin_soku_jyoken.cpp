/*
 * Builds the conditions form of the agricultural survey estimate: job name, table set, optional
 * amounts, travel cost, extra items and section lengths. The constructor first creates the
 * numbered boxes, then places them in one grid by number, with the lengths in a nested grid of
 * their own. The entry order follows the box numbers, not the positions on the form. The travel
 * button sets a switch in the global block before it opens the calculator, which is how that
 * window knows where its total goes.
 */
#include "estimator/domains/norin_soku/forms/data_norin_soku_jyoken.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "estimator/app/form_frame.h"
#include "estimator/app/job_name_box.h"
#include "estimator/domains/norin_soku/forms/norin_soku_form_kit.h"
#include "estimator/tables/catalogues.h"
#include "platform/desktop/heading_grid.h"

namespace valkaro::norin_soku {

namespace {

constexpr std::string_view Path[] = {"norin", "nsoku", "as1n"};
constexpr app::Data_Form_Spec Spec{.form = "Data_norin_sokU_jyoken",
                                   .caption = "農林　測量　条件入力",
                                   .key = "as1n",
                                   .tree_path = Path,
                                   .next = "Data_norin_soku_kijyun",
                                   .back = "",
                                   .buttons = app::First_Form_Buttons,
                                   .narrow_width = Narrow_Width,
                                   .save_before_unmark = true};

}  // namespace

Data_norin_sokU_jyoken::Data_norin_sokU_jyoken(Global_Block& g, QWidget* parent)
    : Jyoken_Form(g, Spec, parent) {
    QGroupBox* frame = app::Lay_Headed_Frame(
        Body(), Button_Bar(), "１．農林　測量　条件入力　（計上する項目をチェックし金額を入力する）");

    // The boxes are made before any is placed, because the layout below picks them by number, in
    // part through Extra_Items. Those numbers also decide the entry order, so renumbering a box
    // moves it there as well.
    for (int i = 0; i < 15; ++i) text1_[static_cast<std::size_t>(i)] = Make_Text(frame, "Text1", i);
    // The amounts (the extra items' kept as typed), the travel amount and the section lengths.
    for (int i : {1, 2, 4, 6, 8, 10, 11, 12, 13, 14}) app::Ime_Off(Text1(i));
    check1_[0] = Make_Check(frame, "Check1", 0, "３）精度管理費");
    check1_[1] = Make_Check(frame, "Check1", 1, "４）希望測量業務価格（円）");
    check1_[2] = Make_Check(frame, "Check1", 2, "５）旅費交通費");
    check1_[3] = Make_Check(frame, "Check1", 3, "７）安全費");
    combo1_ = Make_Combo(frame, "Combo1", -1, tables::Table_Set_List);
    command2_ = Make_Button(frame, "Command2", "旅費交通費計算");

    auto* grid = new QGridLayout(frame);
    // The last widget of each line advances the counter; the earlier ones use it unchanged. The
    // price line, for instance, puts its check box and its amount both in row 3 and leaves the
    // counter at 4. A widget added to a line must go before the one that advances it.
    int row = 0;
    grid->addWidget(Make_Label(frame, "１）件　名"), row, 0);
    grid->addWidget(Text1(0), row++, 1, 1, 3);
    grid->addWidget(Make_Label(frame, "２）使用歩掛番号"), row, 0);
    grid->addWidget(combo1_, row++, 1);
    grid->addWidget(Check1(0), row++, 0);
    grid->addWidget(Check1(1), row, 0);
    grid->addWidget(Text1(1), row++, 1);
    grid->addWidget(Check1(2), row, 0);
    grid->addWidget(Make_Label(frame, "旅費交通宿泊費(円)"), row, 1);
    grid->addWidget(Text1(2), row, 2);
    grid->addWidget(command2_, row++, 3);
    // The four extra items under their name and amount headings.
    const int heading_row = row++;
    for (const Extra_Item& e : Extra_Items) {
        // The name spans columns 0 and 1, which is why the second heading below is blank and the
        // amount sits in column 2.
        grid->addWidget(Text1(e.name_box), row, 0, 1, 2);
        grid->addWidget(Text1(e.amount_box), row++, 2);
    }
    platform::Head_Columns(*grid, heading_row, 0, {"６）追　　加　　名　　称", "", "金額（円）"});
    grid->addWidget(Check1(3), row++, 0);
    // The four section lengths under the legend of the region classes and their rates.
    auto* lengths = new QWidget(frame);
    // A separate grid keeps the eight narrow columns of boxes and units from disturbing the column
    // widths of the outer one.
    auto* lengths_grid = new QGridLayout(lengths);
    lengths_grid->setContentsMargins(0, 0, 0, 0);
    lengths_grid->addWidget(Make_Label(lengths, "市街地乙"), 0, 0, 1, 8);
    for (int i = 11; i <= 14; ++i) {
        // Each length takes two columns, the box and its unit: box 11 goes to columns 0 and 1, box
        // 14 to columns 6 and 7.
        lengths_grid->addWidget(Text1(i), 2, 2 * (i - 11));
        lengths_grid->addWidget(Make_Label(lengths, "ｍ"), 2, 2 * (i - 11) + 1);
    }
    // The legend, each class over its own box.
    platform::Head_Columns(
        *lengths_grid, 1, 0,
        {"大市街地(4.0%)", "", "市街地甲(3.5%)", "", "都市近郊(3.0%)", "", "その他(2.5%)"});
    QLabel* section = Make_Label(frame, "区間（距離）");
    // Bottom alignment sets the caption level with the boxes, which are the lowest line of the
    // block beside it.
    section->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(section, row, 0);
    grid->addWidget(lengths, row++, 1, 1, 3);
    grid->addWidget(
        Make_Label(frame, "1.地域が複数となる場合は区間（距離）を重量とし、加重平均により率を算出"), row++, 0,
        1, 4);

    Set_Entry_Order({text1_.begin(), text1_.end()});
    app::Share_Job_Name(Text1(0));
    connect(command2_, &QPushButton::clicked, this, [this] {
        // The travel-cost calculator hands its total to this form.
        g_.Travel_Form_Switch = 0;
        // The window opens only after the switch is set, so a value left there by an earlier use
        // cannot send the total elsewhere.
        Show_Window("Data_soku_ryohi");
    });
}

}  // namespace valkaro::norin_soku
