/*
 * Builds the first entry form of the soil survey and carries its values to and from
 * g_.DOSI_JYOKEN_2. The constructor makes the boxes by index and places them from small row
 * tables; Save_Data copies them into the record and Exit_Data fills them back from it. Record
 * slots start at 1 while widget indices start at 0, so the two methods must keep the same shift
 * and the same box order.
 */
#include "estimator/app/job_name_box.h"
#include "estimator/domains/dositu/forms/data_dositu_jyoken.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "estimator/domains/dositu/forms/dositu_form_kit.h"
#include "estimator/project/job_name.h"
#include "estimator/tables/catalogues.h"

namespace valkaro::dositu {

namespace {

constexpr std::string_view Path[] = {"tisi", "at1"};
// Nothing comes before this form, so `back` is empty and it takes the first-form button set;
// boling follows and names this form as its own `back`.
constexpr app::Data_Form_Spec Spec{.form = "Data_dositu_jyoken",
                                   .caption = "地質調査　条件入力",
                                   .key = "at1",
                                   .tree_path = Path,
                                   .next = "Data_dositu_boling",
                                   .back = "",
                                   .buttons = app::First_Form_Buttons,
                                   .narrow_width = 15000,
                                   .save_before_unmark = true};

// The choice is stored as a list index, not as text, so reordering these entries changes what
// saved jobs mean.
constexpr std::string_view Contractors[] = {"コンサルタント", "財団法人"};

// The boxes of the first group of extra items, in the order of texts 1 to 8 (name, amount, name, ...).
constexpr int Survey_Extra_Boxes[] = {2, 3, 4, 5, 7, 8, 9, 10};
// Their rows: name box, amount box, top (twips).
struct Extra_Row {
    // Both are indices into Text1, not positions.
    int name;
    int amount;
    double top;
};
// Index 6 is skipped because Text1(6) holds the technical-expense rate; the third row therefore
// pairs name box 7 with amount box 8.
constexpr Extra_Row Survey_Rows[] = {{2, 3, 4320}, {4, 5, 4680}, {7, 8, 5040}, {9, 10, 5400}};
constexpr double Analysis_Tops[] = {6120, 6480, 6840, 7200};

constexpr double Row_Height = 300;

}  // namespace

// The boxes are made before anything is placed, since the layout, the entry order and the button
// connection all use them.
Data_dositu_jyoken::Data_dositu_jyoken(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    for (int i = 0; i < 11; ++i) text1_[static_cast<std::size_t>(i)] = Make_Text(b, "Text1", i);
    for (int i = 0; i < 8; ++i) text2_[static_cast<std::size_t>(i)] = Make_Text(b, "Text2", i);
    // Only boxes that take figures are listed: travel amount, rate and the extra amounts. Title
    // and item names are left out because they take Japanese text.
    for (int i : {1, 6, 3, 5, 8, 10}) Ime_Off(Text1(i));
    for (int i : {1, 3, 5, 7}) Ime_Off(Text2(i));
    check1_ = Make_Check(b, "Check1", 0, "５）旅費交通宿泊費（円）");
    combo1_ = Make_Combo(b, "Combo1", 0, tables::Table_Set_List);
    combo2_ = Make_Combo(b, "Combo2", -1, Contractors);
    command2_ = Make_Button(b, "Command2", "旅費交通費計算");
    // A new form starts at the lowest of the three rates named in the label beside the box;
    // Exit_Data may replace it with the stored one.
    Text1(6)->setText("20");

    // Boxes stand right of their labels as the Japanese font draws them.
    Label_At(b, "１．地質　条件入力　（計上する項目をチェックし金額を入力する）", 240, 240);
    Frame_At(b, 240, 600, 6135, 7095);
    Label_At(b, "１）件　名", 600, 1080);
    At(Text1(0), 1560, 1080, 4695, Row_Height);
    Label_At(b, "２）使用歩掛番号", 600, 1560);
    At(combo1_, 2160, 1560, 735, Row_Height);
    Label_At(b, "３）委託先", 600, 2040);
    At(combo2_, 1560, 1980, 1695, Row_Height);
    Label_At(b, "４）技術経費率（％）", 600, 2520);
    At(Text1(6), 2520, 2520, 615, Row_Height);
    Label_At(b, "（易:20%　中:30%　難:40%）", 3240, 2520);
    Label_At(b, "（解析等調査業務で計上）", 720, 2880);
    At(check1_, 360, 3300);
    At(Text1(1), 2880, 3300, 1095, Row_Height);
    At(command2_, 4200, 3240, 1455, 375);
    Label_At(b, "６）追　　加　　名　　称", 600, 3720);
    Label_At(b, "純調査費等", 720, 4080);
    Label_At(b, "金額（円）", 3720, 4080);
    for (const Extra_Row& r : Survey_Rows) {
        At(Text1(r.name), 600, r.top, 2775, Row_Height);
        At(Text1(r.amount), 3480, r.top, 1335, Row_Height);
    }
    Label_At(b, "解析等調査業務等", 720, 5880);
    Label_At(b, "金額（円）", 3720, 5880);
    // Even boxes are names and odd ones amounts: k = 2 puts Text2(4) and Text2(5) side by side at
    // 6840.
    for (int k = 0; k < 4; ++k) {
        At(Text2(2 * k), 600, Analysis_Tops[k], 2775, Row_Height);
        At(Text2(2 * k + 1), 3480, Analysis_Tops[k], 1335, Row_Height);
    }
    Button_At(Command1(0), b, 9120, 4680, 975, 375);
    Button_At(Command1(2), b, 7800, 4800, 975, 375);
    Button_At(Command1(1), b, 9480, 5160, 975, 375);
    // The buttons have been placed one by one on the page, so the common bar is not shown.
    Button_Bar()->hide();
    Fit_Page(b);

    // Title, rate, the four field-investigation items, the four analysis items; the travel amount leads
    // to the first extra name.
    std::vector<QLineEdit*> order = {Text1(0), Text1(6)};
    // Gives 2, 3, 4, 5, 7, 8, 9, 10 after the title and rate, so the rate box is not visited
    // twice.
    for (int i : Survey_Extra_Boxes) order.push_back(Text1(i));
    order.insert(order.end(), text2_.begin(), text2_.end());
    Set_Entry_Order(order);
    Set_Entry_Order({Text1(1), Text1(2)});
    app::Share_Job_Name(Text1(0));

    connect(command2_, &QPushButton::clicked, this, [this] { Show_Window("Data_dositu_ryohi"); });
}

// Everything is stored whether or not the travel box is ticked; the tick is kept as its own value
// in D1[1].
void Data_dositu_jyoken::Save_Data() {
    auto& r = g_.DOSI_JYOKEN_2;
    r.D1[1] = Check_Value(check1_);
    r.D1[2] = Text_Number(Text1(1));
    // The title goes through a helper that also receives the global block, not through a plain
    // assignment like the other texts.
    Store_Job_Name(g_, r.Job_Title, Text1(0)->text().toStdString());
    for (int k = 0; k < 8; ++k) {
        // Names and amounts alike are kept as typed, without conversion to numbers. The slot
        // follows the table position, not the box index: k = 4 stores Text1(7) in S1[5].
        r.S1[static_cast<std::size_t>(k + 1)] = Text1(Survey_Extra_Boxes[k])->text().toStdString();
        r.S2[static_cast<std::size_t>(k + 1)] = Text2(k)->text().toStdString();
    }
    r.D2[1] = List_Index(combo1_);
    r.D2[2] = List_Index(combo2_);
    r.D2[3] = Text_Number(Text1(6));
}

// Must mirror the slots of Save_Data.
void Data_dositu_jyoken::Exit_Data() {
    const auto& r = g_.DOSI_JYOKEN_2;
    Set_Check(check1_, r.D1[1]);
    Show_Positive(Text1(1), r.D1[2]);
    Text1(0)->setText(QString::fromStdString(r.Job_Title));
    for (int k = 0; k < 8; ++k) {
        const std::string& survey = r.S1[static_cast<std::size_t>(k + 1)];
        // An empty stored text leaves the box as it is instead of clearing it.
        if (!survey.empty()) Text1(Survey_Extra_Boxes[k])->setText(QString::fromStdString(survey));
        const std::string& analysis = r.S2[static_cast<std::size_t>(k + 1)];
        if (!analysis.empty()) Text2(k)->setText(QString::fromStdString(analysis));
    }
    // The whole number below the stored value; a value outside the list chooses nothing.
    Set_List_Index(combo1_, std::floor(r.D2[1]));
    Set_List_Index(combo2_, std::floor(r.D2[2]));
    // Whether the stored rate is shown is decided from both number arrays, not from the rate
    // alone.
    Show_Figure(Text1(6), r.D2[3], Shows_Stored(r.D1, r.D2));
}

}  // namespace valkaro::dositu
