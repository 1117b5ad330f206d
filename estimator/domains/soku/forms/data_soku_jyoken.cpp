/*
 * Builds the entry page on which a surveying estimate starts, and opens the travel-cost window
 * from it. The constructor does all the work: it makes the boxes, ticks and list, lays them out
 * from top to bottom with a running row counter, then sets the entry order and the click handler.
 * The class adds nothing else, so storing and showing the values comes from its base class. The
 * control numbers matter beyond the layout, because the travel window names its target here as
 * Text1(2) and Check1(2).
 */
#include "estimator/app/job_name_box.h"
#include "estimator/domains/soku/forms/data_soku_jyoken.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "estimator/domains/soku/forms/soku_form_kit.h"
#include "estimator/tables/catalogues.h"
#include "platform/desktop/heading_grid.h"

namespace valkaro::soku {

namespace {

constexpr std::string_view Path[] = {"koku", "soku", "as1"};
// No form comes before this one, so back is empty. The form named in next points back here, so the
// two specs have to be changed together.
constexpr app::Data_Form_Spec Spec{.form = "Data_soku_jyoken",
                                   .caption = "測量業務　条件入力",
                                   .key = "as1",
                                   .tree_path = Path,
                                   .next = "Data_soku_kijyun",
                                   .back = "",
                                   .buttons = app::First_Form_Buttons,
                                   .narrow_width = 16000};

}  // namespace

Data_soku_jyoken::Data_soku_jyoken(Global_Block& g, QWidget* parent) : Jyoken_Form(g, Spec, parent) {
    QWidget* b = Body();
    // Indices 0, 3, 5, 7 and 9 hold text, the title and the extra items' names; the others hold
    // figures and have the input method turned off below.
    for (int i = 0; i < 15; ++i) text1_[static_cast<std::size_t>(i)] = Make_Text(b, "Text1", i);
    // The amounts (the extra items' kept as typed), the travel amount and the section lengths.
    for (int i : {1, 2, 4, 6, 8, 10, 11, 12, 13, 14}) app::Ime_Off(Text1(i));
    check1_[0] = Make_Check(b, "Check1", 0, "３）精度管理費");
    check1_[1] = Make_Check(b, "Check1", 1, "４）希望測量業務価格（円）");
    check1_[2] = Make_Check(b, "Check1", 2, "５）旅費交通費");
    check1_[3] = Make_Check(b, "Check1", 3, "７）安全費");
    combo1_ = Make_Combo(b, "Combo1", -1, tables::Table_Set_List);
    command2_ = Make_Button(b, "Command2", "旅費交通費計算");

    auto* grid = new QGridLayout(b);
    int row = 0;
    // row stays put while more cells go on the same line and moves on with that line's last cell.
    grid->addWidget(Make_Label(b, "１．測量　条件入力　（計上する項目をチェックし金額を入力する）"), row++, 0,
                    1, 4);
    grid->addWidget(Make_Label(b, "１）件　名"), row, 0);
    grid->addWidget(Text1(0), row++, 1, 1, 3);
    grid->addWidget(Make_Label(b, "２）使用歩掛番号"), row, 0);
    grid->addWidget(combo1_, row++, 1);
    grid->addWidget(Check1(0), row++, 0);
    grid->addWidget(Check1(1), row, 0);
    grid->addWidget(Text1(1), row++, 1);
    grid->addWidget(Check1(2), row, 0);
    grid->addWidget(Make_Label(b, "旅費交通宿泊費(円)"), row, 1);
    grid->addWidget(Text1(2), row, 2);
    grid->addWidget(command2_, row++, 3);
    // Two blocks of two extra items, each under its name and amount headings.
    const char* Extra_Headings[] = {"５）追　　加　　名　　称", "６）追　　加　　名　　称"};
    for (int block = 0; block < 2; ++block) {
        const char* heading = Extra_Headings[block];
        // The heading row is set aside before the pairs and filled after them; the inner loop
        // advances row with each pair and leaves it just past the block.
        const int heading_row = row++;
        const int first = 3 + 4 * block;  // Text1(3)-(6), then Text1(7)-(10)
        for (int pair = 0; pair < 2; ++pair, ++row) {
            grid->addWidget(Text1(first + 2 * pair), row, 0);
            grid->addWidget(Text1(first + 2 * pair + 1), row, 1);
        }
        platform::Head_Columns(*grid, heading_row, 0, {heading, "金額（円）"});
    }
    grid->addWidget(Check1(3), row++, 0);
    // The four section lengths, each under its region class and rate.
    auto* lengths = new QWidget(b);
    auto* lengths_grid = new QGridLayout(lengths);
    lengths_grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 11; i <= 14; ++i) {
        // The boxes were made as children of the body, and adding them to this layout makes them
        // children of lengths. Text1(13) lands in column 4 and its unit in column 5; the empty
        // headings below stand over the unit columns.
        lengths_grid->addWidget(Text1(i), 1, 2 * (i - 11));
        lengths_grid->addWidget(Make_Label(lengths, "ｍ"), 1, 2 * (i - 11) + 1);
    }
    platform::Head_Columns(
        *lengths_grid, 0, 0,
        {"大市街地(4.0%)", "", "市街地甲(3.5%)", "", "都市近郊(3.0%)", "", "その他(2.5%)"});
    QLabel* section = Make_Label(b, "区間（距離）");
    section->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(section, row, 0);
    grid->addWidget(lengths, row++, 1, 1, 3);
    grid->addWidget(Make_Label(b, "1.地域が複数となる場合は区間（距離）を重量とし、加重平均により率を算出"),
                    row++, 0, 1, 4);
    grid->addWidget(Button_Bar(), row++, 0, 1, 4);
    grid->setRowStretch(row, 1);

    Set_Entry_Order({text1_.begin(), text1_.end()}, true);
    app::Share_Job_Name(Text1(0));
    // The switch has to be set before the window opens: the travel form reads it in its
    // constructor, to keep what a cancel puts back, and again when it hands on a total. The value
    // 1 selects this form.
    connect(command2_, &QPushButton::clicked, this, [this] {
        // The travel-cost calculator writes its total back into this form.
        g_.Travel_Form_Switch = 1;
        Show_Window("Data_soku_ryohi");
    });
}

}  // namespace valkaro::soku
