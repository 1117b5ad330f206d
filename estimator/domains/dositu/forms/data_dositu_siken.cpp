/*
 * Builds the page for CBR tests and laboratory soil tests and exchanges it with the DOSI_SIKEN1
 * record. Two constant tables drive the constructor, Save_Data and Exit_Data alike, so the order
 * of a table row fixes its controls, its caption and its place in the record. Ticks are spread
 * over two arrays, I1 and I2, while the quantities share the single array D1. Save_Data writes the
 * record from the controls, and Exit_Data fills the controls from the record.
 */
#include "estimator/domains/dositu/forms/data_dositu_siken.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "estimator/domains/dositu/forms/dositu_form_kit.h"

namespace valkaro::dositu {

namespace {

constexpr std::string_view Path[] = {"tisi", "at9"};
// The next form named here is this form itself, so the chain that comes from Data_dositu_suberi
// goes no further than this page.
constexpr app::Data_Form_Spec Spec{.form = "Data_dositu_siken",
                                   .caption = "地質調査　ＣＢＲ試験・土質試験",
                                   .key = "at9",
                                   .tree_path = Path,
                                   .next = "Data_dositu_siken",
                                   .back = "Data_dositu_suberi",
                                   .buttons = app::Four_Buttons,
                                   .narrow_width = 16000,
                                   .save_before_unmark = true};

constexpr double Row_Height = 330;

// Where a CBR row keeps its tick and its quantity.
enum class Selections : std::uint8_t { First, Second };
// One row ties a tick and its box to the record. The selection index counts within the array named
// by `array`, while quantity is an index into D1. Rows that leave out the last initialiser get
// shows_zero = false.
struct Cbr_Row {
    std::string_view caption;
    std::string_view unit;
    Selections array;
    int selection;
    int quantity;             // Double element
    bool shows_zero = false;  // the two sampling rows show a stored 0
};
// The quantities jump from 2 to 16 because D1[3] to D1[15] belong to the laboratory tests. A new
// row needs indexes that neither table already uses, and the loops that run to 5 must grow with
// it.
constexpr Cbr_Row Cbr_Rows[] = {{"現場ＣＢＲ試験", "箇所数", Selections::First, 1, 1},
                                {"現状土ＣＢＲ試験", "試料数", Selections::First, 2, 2},
                                {"変状土ＣＢＲ試験", "試料数", Selections::Second, 3, 16},
                                {"室内ＣＢＲ用資料採取 現状土", "試料数", Selections::Second, 4, 17, true},
                                {"室内ＣＢＲ用資料採取 変状土", "試料数", Selections::Second, 5, 18, true}};

// The laboratory tests in order: caption and selection (first array 3-13, then second array 1-2); their
// quantities are Doubles 3 to 15.
struct Lab_Row {
    std::string_view caption;
    Selections array;
    int selection;
};
// Row i keeps its quantity in D1[3 + i], so the order of the rows is part of the record layout.
// Inserting a row in the middle would shift the quantities of the rows after it. Row 11,
// unconfined compression, has its tick in I2[1] and its quantity in D1[14].
constexpr Lab_Row Lab_Rows[] = {{"土粒子の密度試験", Selections::First, 3},
                                {"土の含水比試験", Selections::First, 4},
                                {"土の粒度試験：粘性土", Selections::First, 5},
                                {"土の粒度試験：砂・砂質土　試料0.5kg以下", Selections::First, 6},
                                {"土の粒度試験：砂・砂質土　0.5～2.0kg", Selections::First, 7},
                                {"土の粒度試験：砂・砂質土　2.0～4.0kg", Selections::First, 8},
                                {"土の粒度試験：砂・砂質土　4.0kg以上", Selections::First, 9},
                                {"土の液性限界試験", Selections::First, 10},
                                {"土の塑性限界試験", Selections::First, 11},
                                {"土の湿潤密度試験", Selections::First, 12},
                                {"土の透水試験：低水位法", Selections::First, 13},
                                {"土の一軸圧縮試験", Selections::Second, 1},
                                {"三軸圧縮試験：ＵＵ試験", Selections::Second, 2}};

constexpr std::size_t I(int i) {
    return static_cast<std::size_t>(i);
}

}  // namespace

Data_dositu_siken::Data_dositu_siken(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    Label_At(b, "１．ＣＢＲ試験", 240, 240);
    Frame_At(b, 240, 1320, 5400, 1260);
    for (int i = 0; i < 5; ++i) {
        // The first two rows stand above the frame at 600 and 960, and the three others inside it
        // from 1440. Row 3 gives 1440 + 360 * (3 - 2) = 1800.
        const double top = i < 2 ? 600 + 360 * i : 1440 + 360 * (i - 2);
        check1_[I(i)] = Make_Check(b, "Check1", i, Cbr_Rows[i].caption);
        text1_[I(i)] = Make_Text(b, "Text1", i);
        At(check1_[I(i)], 480, top);
        Label_At(b, Cbr_Rows[i].unit, 3600, top + 45);
        At(text1_[I(i)], 4440, top, 735, Row_Height);
    }
    Label_At(b, "２）室内土質試験", 240, 2760);
    Frame_At(b, 240, 3000, 7200, 5160);
    Label_At(b, "試料数", 6000, 3090);
    for (int i = 0; i < 13; ++i) {
        const double top = 3360 + 360 * i;
        check2_[I(i)] = Make_Check(b, "Check2", i, Lab_Rows[i].caption);
        text2_[I(i)] = Make_Text(b, "Text2", i);
        At(check2_[I(i)], 480, top);
        At(text2_[I(i)], 6000, top, 735, Row_Height);
    }
    Button_At(Command1(2), b, 7680, 7200, 1095, 375);
    Button_At(Command1(0), b, 8880, 7200, 1095, 375);
    Button_At(Command1(3), b, 7680, 7680, 1095, 375);
    Button_At(Command1(1), b, 8880, 7680, 1095, 375);
    Button_Bar()->hide();
    Fit_Page(b);

    // Entry runs through the five CBR boxes first and then the thirteen laboratory boxes, each
    // group from top to bottom.
    std::vector<QLineEdit*> order(text1_.begin(), text1_.end());
    order.insert(order.end(), text2_.begin(), text2_.end());
    for (QLineEdit* box : order) Ime_Off(box);
    Set_Entry_Order(order);
}

void Data_dositu_siken::Save_Data() {
    auto& r = g_.DOSI_SIKEN1;
    // The explicit reference return type matters: the loops below assign through this lambda, and
    // a plain deduced return would hand back a copy and leave the record unchanged.
    auto selection = [&r](Selections a, int n) -> std::int16_t& {
        return a == Selections::First ? r.I1[I(n)] : r.I2[I(n)];
    };
    for (int i = 0; i < 5; ++i)
        selection(Cbr_Rows[i].array, Cbr_Rows[i].selection) = Check_Value(check1_[I(i)]);
    for (int i = 0; i < 13; ++i)
        selection(Lab_Rows[i].array, Lab_Rows[i].selection) = Check_Value(check2_[I(i)]);
    // The ticks were stored just above and are read back here. An unticked CBR row keeps the
    // quantity the record already had.
    for (int i = 0; i < 5; ++i)
        if (selection(Cbr_Rows[i].array, Cbr_Rows[i].selection) == 1)
            r.D1[I(Cbr_Rows[i].quantity)] = Text_Number(text1_[I(i)]);
    // Unlike the CBR rows, the laboratory quantities are stored whether or not their test is
    // ticked, filling D1[3] to D1[15].
    for (int i = 0; i < 13; ++i) r.D1[I(3 + i)] = Text_Number(text2_[I(i)]);
}

void Data_dositu_siken::Exit_Data() {
    const auto& r = g_.DOSI_SIKEN1;
    // Reading needs no reference, so this version of the lambda returns the tick by value from the
    // const record.
    auto selection = [&r](Selections a, int n) { return a == Selections::First ? r.I1[I(n)] : r.I2[I(n)]; };
    for (int i = 0; i < 5; ++i) Set_Check(check1_[I(i)], selection(Cbr_Rows[i].array, Cbr_Rows[i].selection));
    for (int i = 0; i < 13; ++i)
        Set_Check(check2_[I(i)], selection(Lab_Rows[i].array, Lab_Rows[i].selection));
    for (int i = 0; i < 5; ++i) {
        const Cbr_Row& row = Cbr_Rows[i];
        // For an unticked CBR row the box is left as it is, although D1 may still hold an older
        // quantity.
        if (selection(row.array, row.selection) != 1) continue;
        const double q = r.D1[I(row.quantity)];
        if (row.shows_zero)
            text1_[I(i)]->setText(Number_Text(q));
        else
            Show_Positive(text1_[I(i)], q);
    }
    // Laboratory quantities are shown without looking at the tick, matching the way Save_Data
    // stores them.
    for (int i = 0; i < 13; ++i) Show_Positive(text2_[I(i)], r.D1[I(3 + i)]);
}

}  // namespace valkaro::dositu
