/*
 * Builds the page for the general conditions of a sewerage estimate and moves its contents to and
 * from GESUI_JYOKEN_1. The constructor creates the controls, lays them out and sets the entry
 * order; Save_Data copies the controls into the record and Exit_Data fills them from it. Both
 * directions rest on the same numbering of the Text1 boxes, so a renumbering has to be made in the
 * layout, in Save_Data and in Exit_Data together.
 */
#include "estimator/domains/gesui/forms/data_gesui_jyoken.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "estimator/app/form_kit.h"
#include "estimator/app/job_name_box.h"
#include "estimator/project/job_name.h"
#include "estimator/tables/catalogues.h"

namespace valkaro::gesui {

namespace {

using namespace app;

constexpr std::string_view Path[] = {"gesu", "ag1"};
constexpr Data_Form_Spec Spec{.form = "Data_gesui_jyoken",
                              .caption = "下水道設計　条件入力",
                              .key = "ag1",
                              .tree_path = Path,
                              .next = "Data_gesui_kihon",
                              .back = "",
                              .buttons = First_Form_Buttons,
                              .narrow_width = 16000,
                              .save_before_unmark = true};

}  // namespace

Data_gesui_jyoken::Data_gesui_jyoken(Global_Block& g, QWidget* parent) : Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    for (int i = 0; i < 10; ++i) {
        text1_[static_cast<std::size_t>(i)] = Make_Text(b, "Text1", i);
        if (i % 2 == 1) Ime_Off(Text1(i));  // the amount boxes
    }
    check1_ = Make_Check(b, "Check1", 0, "３）旅費交通宿泊費（円）");
    combo1_ = Make_Combo(b, "Combo1", -1, tables::Table_Set_List);

    auto* grid = new QGridLayout(b);
    int row = 0;
    grid->addWidget(Make_Label(b, "１．下水道　条件入力　（計上する項目をチェックし金額を入力する）"), row++, 0,
                    1, 3);
    grid->addWidget(Make_Label(b, "１）件　名"), row, 0);
    grid->addWidget(Text1(0), row++, 1, 1, 2);
    grid->addWidget(Make_Label(b, "２）使用歩掛番号"), row, 0);
    grid->addWidget(combo1_, row++, 1);
    grid->addWidget(check1_, row, 0);
    grid->addWidget(Text1(1), row++, 1);
    grid->addWidget(Make_Label(b, "４）追　　加　　名　　称"), row, 0);
    grid->addWidget(Make_Label(b, "金額（円）"), row++, 1);
    grid->addWidget(Make_Label(b, "直接人件費等"), row++, 0);
    // Each pass sets a name box and the amount box beside it: i = 2 places boxes 2 and 3, i = 4
    // places 4 and 5. The loop for the direct expenses does the same with 6 to 9.
    for (int i = 2; i <= 4; i += 2) {
        grid->addWidget(Text1(i), row, 0);
        grid->addWidget(Text1(i + 1), row++, 1);
    }
    grid->addWidget(Make_Label(b, "直接経費等"), row++, 0);
    for (int i = 6; i <= 8; i += 2) {
        grid->addWidget(Text1(i), row, 0);
        grid->addWidget(Text1(i + 1), row++, 1);
    }
    grid->addWidget(Button_Bar(), row++, 1, 1, 2, Qt::AlignLeft);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);

    Set_Entry_Order({text1_.begin(), text1_.end()});
    app::Share_Job_Name(Text1(0));
}

void Data_gesui_jyoken::Save_Data() {
    auto& r = g_.GESUI_JYOKEN_1;
    r.D1[1] = Check_Value(check1_);
    r.D1[2] = Text_Number(Text1(1));
    Store_Job_Name(g_, r.Job_Title, Text1(0)->text().toStdString());
    // Boxes 2 to 5 go to S1[1..4] and boxes 6 to 9 to S2[1..4], so k = 3 stores box 4 and box 8.
    // Amounts are kept as typed, like the names, without Text_Number, so an empty amount stays
    // distinct from a 0.
    for (int k = 1; k <= 4; ++k) {
        r.S1[static_cast<std::size_t>(k)] = Text1(k + 1)->text().toStdString();
        r.S2[static_cast<std::size_t>(k)] = Text1(k + 5)->text().toStdString();
    }
    r.D2[1] = List_Index(combo1_);
}

void Data_gesui_jyoken::Exit_Data() {
    const auto& r = g_.GESUI_JYOKEN_1;
    Set_Check(check1_, r.D1[1]);
    Show_Positive(Text1(1), r.D1[2]);
    Text1(0)->setText(QString::fromStdString(r.Job_Title));
    for (int k = 1; k <= 4; ++k) {
        const std::string& s = r.S1[static_cast<std::size_t>(k)];
        // An empty string is passed over, so the box keeps the text it already has.
        if (!s.empty()) Text1(k + 1)->setText(QString::fromStdString(s));
    }
    // The whole-number part of the stored set; a value outside the list chooses nothing.
    Set_List_Index(combo1_, std::trunc(r.D2[1]));
    for (int k = 1; k <= 4; ++k) {
        const std::string& s = r.S2[static_cast<std::size_t>(k)];
        if (!s.empty()) Text1(k + 5)->setText(QString::fromStdString(s));
    }
}

}  // namespace valkaro::gesui
