/*
 * Builds one page of the soil-survey estimate, with ticks and quantities for scaffolding, other
 * indirect costs and analysis work, and moves them to and from the DOSI_SIJYOU2 record. The
 * constructor makes and places the controls and fixes the entry order. Save_Data copies the
 * controls into the record, and Exit_Data, despite its name, fills the controls from it. Ticks
 * live in I1 and quantities in D1, and the two arrays are numbered independently, so both methods
 * must use the same index mapping.
 */
#include "estimator/domains/dositu/forms/data_dositu_sijyou2.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "estimator/domains/dositu/forms/dositu_form_kit.h"

namespace valkaro::dositu {

namespace {

constexpr std::string_view Path[] = {"tisi", "at4"};
constexpr app::Data_Form_Spec Spec{.form = "Data_dositu_sijyou2",
                                   .caption = "地質調査　足場仮設・その他間接調査費・解析等調査業務",
                                   .key = "at4",
                                   .tree_path = Path,
                                   .next = "Data_dositu_nanjyaku",
                                   .back = "Data_dositu_boling",
                                   .buttons = app::Four_Buttons,
                                   .narrow_width = 15000,
                                   .save_before_unmark = true};

constexpr double Row_Height = 330;

constexpr std::string_view Scaffolds[] = {"1-1)平坦地足場",
                                          "1-2)湿地足場",
                                          "1-3)傾斜地足場 15～30度",
                                          "1-4)傾斜地足場 30～45度",
                                          "1-5)傾斜地足場 45～60度",
                                          "1-6)水上足場（水深1m以下）",
                                          "1-7)水上足場（水深3m以下）",
                                          "1-8)水上足場（水深5m以下）",
                                          "1-9)水上足場（水深10m以下）"};
constexpr std::string_view Indirect[] = {"2-1)準備及び跡片づけ", "2-2)搬入路伐採等　",
                                         "2-3)環境保全（仮囲い）", "2-4)調査孔閉塞",
                                         "2-5)給水費（ﾎﾟﾝﾌﾟ運転）"};
// Indirect[i] stands at Indirect_Tops[i]. The wider step from 5280 to 6000 leaves room for the
// distance box that the constructor places at 5610, under the second caption.
constexpr double Indirect_Tops[] = {4920, 5280, 6000, 6360, 6720};
constexpr std::string_view Analysis[] = {
    "3-1)既存資料の収集・現地調査", "3-2)資料整理とりまとめ", "3-3)断面図等の作成",
    "3-4)総合解析とりまとめ",       "3-5)打合せ協議",         "3-6)労務費のみ計上"};
// Steps are 360 except after the fourth and fifth rows, where 1080 makes room for a count box and
// a line of correction factors. The fourth row at 2040, for example, is followed by a box at 2400
// and its note at 2760, before the fifth row at 3120.
constexpr double Analysis_Tops[] = {960, 1320, 1680, 2040, 3120, 4200};

// Converts the int loop counters to the index type of std::array. It checks no range: a negative
// value would become a huge index.
constexpr std::size_t I(int i) {
    return static_cast<std::size_t>(i);
}

}  // namespace

Data_dositu_sijyou2::Data_dositu_sijyou2(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    Label_At(b, "１．足場仮設　：市場単価", 240, 240);
    Frame_At(b, 240, 480, 5400, 3480);
    Label_At(b, "ヶ所数", 3480, 600);
    Label_At(b, "深度(m)", 4320, 600);
    for (int i = 0; i < 9; ++i) {
        // The 330 step equals Row_Height, so the boxes of neighbouring rows touch. The last row
        // starts at 840 + 330 * 8 = 3480 and ends at 3810, inside the frame that ends at 3960.
        const double top = 840 + 330 * i;
        check1_[I(i)] = Make_Check(b, "Check1", i, Scaffolds[i]);
        text1_[I(i)] = Make_Text(b, "Text1", i);
        text5_[I(i)] = Make_Text(b, "Text5", i);
        At(check1_[I(i)], 480, top);
        At(text1_[I(i)], 3480, top, 615, Row_Height);
        At(text5_[I(i)], 4320, top, 615, Row_Height);
    }

    Label_At(b, "２．その他間接調査費　：市場単価", 240, 4560);
    Frame_At(b, 240, 4800, 5400, 2340);
    for (int i = 0; i < 5; ++i) {
        check2_[I(i)] = Make_Check(b, "Check2", i, Indirect[i]);
        At(check2_[I(i)], 480, Indirect_Tops[i]);
    }
    for (int i = 0; i < 4; ++i) text2_[I(i)] = Make_Text(b, "Text2", i);
    At(text2_[0], 720, 5610, 735, Row_Height);
    Label_At(b, "(m)　概算距離＝道路延長＋標高差×６", 1560, 5670);
    // Boxes 1 to 3 belong to ticks 2 to 4, hence the i + 1 into Indirect_Tops: box 1 sits at 6000
    // beside 2-3. The first tick, 2-1, has no quantity box.
    for (int i = 1; i < 4; ++i) {
        At(text2_[I(i)], 3480, Indirect_Tops[i + 1], 615, Row_Height);
        Label_At(b, "(ヶ所)", 4200, Indirect_Tops[i + 1] + 45);
    }

    Label_At(b, "３．解析等調査業務　：市場単価", 5880, 240);
    Frame_At(b, 5880, 480, 6240, 4140);
    Label_At(b, "補正対象ボーリング本数", 6120, 630);
    for (int i = 0; i < 3; ++i) text4_[I(i)] = Make_Text(b, "Text4", i);
    At(text4_[0], 8400, 570, 615, Row_Height);
    for (int i = 0; i < 6; ++i) {
        check3_[I(i)] = Make_Check(b, "Check3", i, Analysis[i]);
        At(check3_[I(i)], 6120, Analysis_Tops[i]);
    }
    At(text4_[1], 6360, 2400, 615, Row_Height);
    Label_At(b, "（試験種目数を入力）", 7080, 2445);
    // The factors here and in the meetings note below are label text only. This form stores the
    // counts as typed and applies no factor to them.
    Label_At(b, "（補正係数 0～3種目数：1.0　4～5種目数：1.2　6～9種目数：1.3）", 6360, 2760);
    At(text4_[2], 6360, 3480, 615, Row_Height);
    Label_At(b, "（中間打合せ回数を入力：標準１回）", 7080, 3525);
    Label_At(b, "（補正係数　0回:0.7, 1回:1, 2回:1.3, 3回:1.6, 4回:1.9, 5回:2.1）", 6360, 3840);

    Frame_At(b, 5880, 4800, 3000, 540);
    check4_ = Make_Check(b, "Check4", -1, "４）印刷製本費");
    At(check4_, 6120, 4920);
    Frame_At(b, 5880, 5460, 3000, 540);
    check5_ = Make_Check(b, "Check5", -1, "５）施工管理費");
    At(check5_, 6120, 5580);

    // The buttons go onto the page itself in two rows, 0 and 2 above 1 and 3, and the separate
    // button bar is then hidden.
    Button_At(Command1(0), b, 10440, 5040, 1095, 375);
    Button_At(Command1(2), b, 9240, 5040, 1095, 375);
    Button_At(Command1(1), b, 10440, 5520, 1095, 375);
    Button_At(Command1(3), b, 9240, 5520, 1095, 375);
    Button_Bar()->hide();
    Fit_Page(b);

    // Places then depth, row by row; then the indirect quantities and the analysis quantities.
    std::vector<QLineEdit*> order;
    for (int i = 0; i < 9; ++i) order.insert(order.end(), {text1_[I(i)], text5_[I(i)]});
    order.insert(order.end(), text2_.begin(), text2_.end());
    order.insert(order.end(), text4_.begin(), text4_.end());
    for (QLineEdit* box : order) Ime_Off(box);
    for (QLineEdit* box : text4_) Keep_Caret_On_Focus(box);
    for (QLineEdit* box : text5_) Keep_Caret_On_Focus(box);
    Set_Entry_Order(order);
}

void Data_dositu_sijyou2::Save_Data() {
    // I1 is filled before any quantity because the conditions below read the new ticks from it.
    // Layout: 1-9 scaffolds, 10-14 indirect costs, 15-20 analysis rows, 21 printing, 22 site
    // management. Element 0 is not used here.
    auto& s = g_.DOSI_SIJYOU2.I1;
    auto& v = g_.DOSI_SIJYOU2.D1;
    for (int i = 0; i < 9; ++i) s[I(1 + i)] = Check_Value(check1_[I(i)]);
    for (int i = 0; i < 5; ++i) s[I(10 + i)] = Check_Value(check2_[I(i)]);
    for (int i = 0; i < 6; ++i) s[I(15 + i)] = Check_Value(check3_[I(i)]);
    s[21] = Check_Value(check4_);
    s[22] = Check_Value(check5_);
    // An unticked row leaves its old places and depth in the record. Row 3, when ticked, writes
    // places to D1[3] and depth to D1[12].
    for (int i = 1; i <= 9; ++i)
        if (s[I(i)] == 1) v[I(i)] = Text_Number(text1_[I(i - 1)]);
    for (int i = 1; i <= 9; ++i)
        if (s[I(i)] == 1) v[I(i + 9)] = Text_Number(text5_[I(i - 1)]);
    for (int i = 0; i < 4; ++i) v[I(19 + i)] = Text_Number(text2_[I(i)]);
    // I1[19] is the fifth analysis row, the meetings (15 + 4), and has nothing to do with D1[19],
    // which holds the distance. The other two analysis counts are stored whatever is ticked.
    if (s[19] == 1) v[25] = Text_Number(text4_[2]);
    v[23] = Text_Number(text4_[0]);
    v[24] = Text_Number(text4_[1]);
}

void Data_dositu_sijyou2::Exit_Data() {
    const auto& s = g_.DOSI_SIJYOU2.I1;
    const auto& v = g_.DOSI_SIJYOU2.D1;
    for (int i = 0; i < 9; ++i) Set_Check(check1_[I(i)], s[I(1 + i)]);
    for (int i = 0; i < 5; ++i) Set_Check(check2_[I(i)], s[I(10 + i)]);
    for (int i = 0; i < 6; ++i) Set_Check(check3_[I(i)], s[I(15 + i)]);
    Set_Check(check4_, s[21]);
    Set_Check(check5_, s[22]);
    // Number_Text puts the stored figure in the box as it is, whereas the quantities further down
    // go through Show_Positive. For an unticked row the boxes are not touched, even though the
    // record may still hold figures for it.
    for (int i = 1; i <= 9; ++i)
        if (s[I(i)] == 1) {
            text1_[I(i - 1)]->setText(Number_Text(v[I(i)]));
            text5_[I(i - 1)]->setText(Number_Text(v[I(i + 9)]));
        }
    for (int i = 0; i < 4; ++i) Show_Positive(text2_[I(i)], v[I(19 + i)]);
    if (s[19] == 1) Show_Positive(text4_[2], v[25]);
    Show_Positive(text4_[0], v[23]);
    Show_Positive(text4_[1], v[24]);
}

}  // namespace valkaro::dositu
