/*
 * Builds the entry page for scaffolding, indirect survey costs, analysis work and printing, and
 * moves its ticks and numbers to and from the DOSI_ASIETC1 record. The constructor measures the
 * scaffolding captions first, since the width of the left frames and the place of the right column
 * depend on them. Save_Data and Exit_Data use the same slots of I1 and D1 in opposite directions,
 * so a slot changed in one must be changed in the other.
 */
#include "estimator/domains/dositu/forms/data_dositu_asietc.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "estimator/domains/dositu/forms/dositu_form_kit.h"

namespace valkaro::dositu {

namespace {

constexpr std::string_view Path[] = {"tisi", "at5"};
constexpr app::Data_Form_Spec Spec{.form = "Data_dositu_asietc",
                                   .caption = "地質調査　足場仮設・その他間接調査費・解析等調査業務",
                                   .key = "at5",
                                   .tree_path = Path,
                                   .next = "Data_dositu_nanjyaku",
                                   .back = "Data_dositu_boling",
                                   .buttons = app::Four_Buttons,
                                   .narrow_width = 15000,
                                   .save_before_unmark = true};

constexpr double Row_Height = 330;

// The tick and the count box of a row share this top, which keeps them in line.
struct Scaffold_Row {
    std::string_view caption;
    double top;
};
// The two water rows keep their captions on one line, blanks and all; the boxes stand right of them.
constexpr Scaffold_Row Scaffold_Rows[] = {{"1-1)平坦地足場", 1080},
                                          {"1-2)湿地足場", 1560},
                                          {"1-3)傾斜地足場", 2040},
                                          {"1-4)水上足場　　　（水深１ｍ未満）", 2520},
                                          {"1-5)水上足場　　　　　　　（水深1m以上3m未満）", 3000}};
// This is the least left edge; the constructor moves the boxes further right when a caption needs
// the room.
constexpr double Scaffold_Box_Left = 2760;

constexpr std::string_view Indirect_Captions[] = {"2-1)準備及び跡片づけ", "2-2)搬入路伐採等　",
                                                  "2-3)環境保全（仮囲い）", "2-4)調査孔閉塞"};
// Paired by index with Indirect_Captions. The wider gap after 5040 leaves room for the distance
// box at 5400, which sits under the second row.
constexpr double Indirect_Tops[] = {4680, 5040, 5880, 6360};
// The enclosure and plugging boxes stand right of the longest caption of the frame.
constexpr double Place_Box_Left = 2880;

constexpr std::string_view Analysis_Captions[] = {"3-1)既存資料の収集・現地調査", "3-2)資料整理とりまとめ",
                                                  "3-3)断面図等の作成", "3-4)総合解析とりまとめ",
                                                  "3-5)打合せ協議"};
// Paired by index with Analysis_Captions; the meeting count box follows below the last row, at
// 3480.
constexpr double Analysis_Tops[] = {1200, 1680, 2160, 2640, 3120};

}  // namespace

Data_dositu_asietc::Data_dositu_asietc(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    for (int i = 0; i < 5; ++i) {
        check1_[static_cast<std::size_t>(i)] = Make_Check(b, "Check1", i, Scaffold_Rows[i].caption);
        At(Check1(i), 480, Scaffold_Rows[i].top);
    }
    double box_left = Scaffold_Box_Left;
    // The widest caption decides for all five rows: a right edge of 3000 puts the boxes at 3060,
    // while edges up to 2700 leave them at 2760.
    for (QCheckBox* c : check1_) box_left = std::max(box_left, Right_Edge(c) + 60);
    // The left frames widen to the scaffolding boxes; the analysis column and the buttons follow.
    const double left_width = box_left + 495 + 240 - 240;
    // dx shifts the whole right side so that it starts 345 after the left frames. A box_left of
    // 4080 gives a left_width of 4575 and a dx of 0; the least, 2760, gives 3255 and -1320, a
    // shift to the left.
    const double dx = 240 + left_width + 345 - 5160;
    Label_At(b, "１．足場仮設", 240, 240);
    Label_At(b, "２）その他間接調査費", 240, 4080);
    Label_At(b, "３）解析等調査業務", 5160 + dx, 240);

    Frame_At(b, 240, 600, left_width, 3255);
    Label_At(b, "ヶ所数", box_left, 840);
    for (int i = 0; i < 5; ++i) {
        text1_[static_cast<std::size_t>(i)] = Make_Text(b, "Text1", i);
        At(Text1(i), box_left, Scaffold_Rows[i].top, 495, Row_Height);
    }

    Frame_At(b, 240, 4320, left_width, 2655);
    for (int i = 0; i < 4; ++i) {
        check2_[static_cast<std::size_t>(i)] = Make_Check(b, "Check2", i, Indirect_Captions[i]);
        At(Check2(i), 480, Indirect_Tops[i]);
    }
    // The three boxes differ in meaning: 0 is the distance in metres under row 2-2, while 1 and 2
    // are the place counts of rows 2-3 and 2-4.
    for (int i = 0; i < 3; ++i) text2_[static_cast<std::size_t>(i)] = Make_Text(b, "Text2", i);
    At(Text2(0), 720, 5400, 735, Row_Height);
    Label_At(b, "(m)　概算距離＝道路延長＋標高差×６", 1560, 5460);
    At(Text2(1), Place_Box_Left, 5880, 495, Row_Height);
    At(Text2(2), Place_Box_Left, 6240, 495, Row_Height);
    Label_At(b, "(ヶ所)", Place_Box_Left + 540, 5940);
    Label_At(b, "(ヶ所)", Place_Box_Left + 540, 6300);

    Frame_At(b, 5160 + dx, 600, 3255, 3735);
    Label_At(b, "補正対象ボーリング本数", 5400 + dx, 900);
    // The index -1 is passed for a control that has no numbered siblings.
    text4_ = Make_Text(b, "Text4", -1);
    At(text4_, 7440 + dx, 840, 615, Row_Height);
    for (int i = 0; i < 5; ++i) {
        check3_[static_cast<std::size_t>(i)] = Make_Check(b, "Check3", i, Analysis_Captions[i]);
        At(Check3(i), 5400 + dx, Analysis_Tops[i]);
    }
    // This count belongs to the tick of row 3-5, Check3(4), and is saved and shown only with it.
    text3_ = Make_Text(b, "Text3", -1);
    At(text3_, 5880 + dx, 3480, 615, Row_Height);
    Label_At(b, "（回数：標準４回）", 6600 + dx, 3540);
    check5_ = Make_Check(b, "Check5", -1, "3-6)労務費のみ計上");
    At(check5_, 5400 + dx, 3960);

    Frame_At(b, 5160 + dx, 4560, 3255, 615);
    check4_ = Make_Check(b, "Check4", -1, "４）印刷製本費");
    At(check4_, 5400 + dx, 4680);

    // The four buttons are placed on the page itself and follow dx with the right column, so the
    // separate button bar is hidden afterwards.
    Button_At(Command1(0), b, 7200 + dx, 6360, 1095, 375);
    Button_At(Command1(2), b, 5760 + dx, 6360, 1095, 375);
    Button_At(Command1(1), b, 7200 + dx, 6960, 1095, 375);
    Button_At(Command1(3), b, 5760 + dx, 6960, 1095, 375);
    Button_Bar()->hide();
    Fit_Page(b);

    for (auto* box : text1_) Ime_Off(box);
    for (auto* box : text2_) Ime_Off(box);
    Ime_Off(text3_);
    Ime_Off(text4_);
    // The two groups get separate entry orders; text3_ and text4_ belong to neither.
    Set_Entry_Order({text1_.begin(), text1_.end()});
    Set_Entry_Order({text2_.begin(), text2_.end()});
}

// I1 holds the ticks: 1 to 5 scaffolding, 6 to 9 indirect costs, 10 to 14 analysis. D1 holds the
// numbers, and also the ticks of check4_ and check5_ in slots 10 and 12.
void Data_dositu_asietc::Save_Data() {
    auto& s = g_.DOSI_ASIETC1.I1;
    auto& v = g_.DOSI_ASIETC1.D1;
    for (int i = 0; i < 5; ++i) s[static_cast<std::size_t>(1 + i)] = Check_Value(Check1(i));
    for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(6 + i)] = Check_Value(Check2(i));
    for (int i = 0; i < 5; ++i) s[static_cast<std::size_t>(10 + i)] = Check_Value(Check3(i));
    v[10] = Check_Value(check4_);
    v[12] = Check_Value(check5_);
    // The count of an unticked row is not written, so the record keeps its earlier one: a stored 3
    // stays 3 even if the box now says 5.
    for (int i = 0; i < 5; ++i)
        if (s[static_cast<std::size_t>(1 + i)] == 1)
            v[static_cast<std::size_t>(1 + i)] = Text_Number(Text1(i));
    // These three are stored whatever the ticks of their rows.
    for (int i = 0; i < 3; ++i) v[static_cast<std::size_t>(6 + i)] = Text_Number(Text2(i));
    // Slot 14 is 10 + 4, the tick of the meeting row set above; without it the earlier number in
    // slot 9 stays.
    if (s[14] == 1) v[9] = Text_Number(text3_);
    v[11] = Text_Number(text4_);
}

void Data_dositu_asietc::Exit_Data() {
    const auto& s = g_.DOSI_ASIETC1.I1;
    const auto& v = g_.DOSI_ASIETC1.D1;
    for (int i = 0; i < 5; ++i) Set_Check(Check1(i), s[static_cast<std::size_t>(1 + i)]);
    for (int i = 0; i < 4; ++i) Set_Check(Check2(i), s[static_cast<std::size_t>(6 + i)]);
    for (int i = 0; i < 5; ++i) Set_Check(Check3(i), s[static_cast<std::size_t>(10 + i)]);
    Set_Check(check4_, v[10]);
    Set_Check(check5_, v[12]);
    // A stored count comes back whether or not its row is ticked.
    for (int i = 0; i < 5; ++i) Show_Positive(Text1(i), v[static_cast<std::size_t>(1 + i)]);
    // A stored value that is not positive leaves its box untouched.
    for (int i = 0; i < 3; ++i) Show_Positive(Text2(i), v[static_cast<std::size_t>(6 + i)]);
    // Unlike the scaffolding counts, the number of meetings comes back only when its row is
    // ticked.
    if (s[14] == 1) Show_Positive(text3_, v[9]);
    Show_Positive(text4_, v[11]);
}

}  // namespace valkaro::dositu
