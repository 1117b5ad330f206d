/*
 * Builds the landslide-survey page, with planning, four monitoring blocks and analysis, and
 * exchanges it with the DOSI_SUBERI_1 record. The constructor first creates the numbered controls
 * and then places them section by section, partly from the Blocks table. Control indexes start at
 * 0 and record elements at 1, so Save_Data and Exit_Data shift by one or by a group offset.
 * Controls that are hidden still take part in both methods, which lets their values pass through
 * the page. Save_Data goes from controls to record, Exit_Data from record to controls.
 */
#include "estimator/domains/dositu/forms/data_dositu_suberi.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "estimator/app/twips.h"
#include "estimator/domains/dositu/forms/dositu_form_kit.h"

namespace valkaro::dositu {

namespace {

constexpr std::string_view Path[] = {"tisi", "at11"};
constexpr app::Data_Form_Spec Spec{.form = "Data_dositu_suberi",
                                   .caption = "地質調査　地すべり調査",
                                   .key = "at11",
                                   .tree_path = Path,
                                   .next = "Data_dositu_siken",
                                   .back = "Data_dositu_nanjyaku",
                                   .buttons = app::Four_Buttons,
                                   .narrow_width = 16000,
                                   .save_before_unmark = true};

constexpr double Row_Height = 330;

// The position is the Check1 index, and I1 holds the tick one higher. Entry 0 is planning, 1-12
// are the monitoring blocks in threes, 13-18 the analysis, and 19-22 the section 2.5 that stays
// hidden. The repeated captions are told apart only by their position.
constexpr std::string_view Captions[] = {"計画準備　　調査種目数",
                                         "設置・撤去　　基数",
                                         "観　　測　　　　回数",
                                         "資料整理　　　ヶ月",
                                         "設置・撤去　　基数",
                                         "観　　測　　　　回数",
                                         "資料整理　　　ヶ月",
                                         "設置・撤去　　孔数",
                                         "観　　測　　　　回数",
                                         "資料整理　　　ヶ月",
                                         "設置・撤去　　孔数",
                                         "観　　測　　　　回数",
                                         "資料整理　　　ヶ月",
                                         "地盤特性検討　　検討ヶ所数",
                                         "機構解析　　　解析ブロック数",
                                         "安定解析　　　　　解析断面数",
                                         "対策工法選定　　選定箇所数",
                                         "報告書作成　 　　調査種目数",
                                         "打合せ協議　　　　　　 回　数",
                                         "設置        　　孔数",
                                         "観　　測　　　　回数",
                                         "資料整理　　　ヶ月",
                                         "携帯用触針式水位観測に使用"};

// The four monitoring blocks: heading, first row (Check1 index), left (twips), top, and the box that
// follows the three rows (days or depth).
struct Block {
    std::string_view heading;
    int first;
    double left, top;
};
// Each block takes three consecutive Check1 and Text1 indexes from `first`, so the starts must
// stay three apart: 1, 4, 7, 10. Index 13 already belongs to the analysis section.
constexpr Block Blocks[] = {{"２．１ 伸縮計による調査", 1, 480, 3720},
                            {"２．２ 傾斜計による調査", 4, 6120, 3720},
                            {"２．３ パイプ式歪計による調査", 7, 480, 5520},
                            {"２．４ 挿入式孔内傾斜計による調査", 10, 6120, 5520}};
constexpr double Block_Box_Offset = 3840;  // box left within a block

constexpr std::size_t I(int i) {
    return static_cast<std::size_t>(i);
}

}  // namespace

Data_dositu_suberi::Data_dositu_suberi(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    // All the numbered controls are made before any is placed, because the sections below take
    // them out of index order.
    for (int i = 0; i < 23; ++i) check1_[I(i)] = Make_Check(b, "Check1", i, Captions[i]);
    for (int i = 0; i < 19; ++i) text1_[I(i)] = Make_Text(b, "Text1", i);
    for (int i = 0; i < 2; ++i) text2_[I(i)] = Make_Text(b, "Text2", i);
    for (int i = 0; i < 4; ++i) text3_[I(i)] = Make_Text(b, "Text3", i);

    Label_At(b, "１．計画準備", 240, 240);
    Frame_At(b, 240, 480, 5640, 600);
    At(check1_[0], 480, 600);
    At(text1_[0], 4320, 600, 735, Row_Height);

    Label_At(b, "３．解　　析", 6120, 240);
    Frame_At(b, 6120, 480, 5400, 2760);
    for (int j = 0; j < 6; ++j) {
        At(check1_[I(13 + j)], 6360, 600 + 360 * j);
        At(text1_[I(13 + j)], 10440, 600 + 360 * j, 735, Row_Height);
    }

    Label_At(b, "２．移動変形調査", 240, 3360);
    Frame_At(b, 240, 3600, 11280, 4560);
    // These two arrays run parallel to Blocks. The first two blocks are followed by days of use
    // from Text3, the last two by a depth from Text2.
    const std::string_view after_rows[] = {"使用日数", "使用日数", "深度(m)", "深度(m)"};
    QLineEdit* after_boxes[] = {text3_[0], text3_[1], text2_[0], text2_[1]};
    for (int k = 0; k < 4; ++k) {
        const Block& blk = Blocks[k];
        Label_At(b, blk.heading, blk.left, blk.top);
        for (int j = 0; j < 3; ++j) {
            // For the second row of block 2.3 this gives 5520 + 300 + 360 = 6180, and the controls
            // are Check1 and Text1 number 8.
            const double top = blk.top + 300 + 360 * j;
            At(check1_[I(blk.first + j)], blk.left, top);
            At(text1_[I(blk.first + j)], blk.left + Block_Box_Offset, top, 735, Row_Height);
        }
        // The extra 420 in the lower blocks clears the gauge frame. In block 2.3 the rows end at
        // 5520 + 300 + 1080 = 6900, where that frame starts with a height of 360, and the depth
        // box follows at 7320. Block 2.4 has no such frame but gets the same shift, so the two
        // stay level.
        const double box_top = blk.top + 300 + 360 * 3 + (k >= 2 ? 420 : 0);
        Label_At(b, after_rows[k], blk.left + 2400, box_top + 45);
        At(after_boxes[k], blk.left + Block_Box_Offset, box_top, 735, Row_Height);
        if (k >= 2) {
            // The days in service, which the edition setting hides.
            label3_[I(k)] = Make_Label(b, "供用日数");
            label3_[I(k)]->setObjectName(Element_Name("Label3", k));
            At(label3_[I(k)], blk.left + 2400, box_top + 405);
            At(text3_[I(k)], blk.left + Block_Box_Offset, box_top + 360, 735, Row_Height);
        }
    }
    // The gauge arrangement of 2.3, in a small frame of its own.
    auto* options = new QFrame(b);
    options->setObjectName("Frame_Option");
    options->setFrameShape(QFrame::Box);
    At(options, 480, 6900, 3600, 360);
    // Qt makes radio buttons with the same parent exclusive, so having this frame as their parent
    // means that choosing one clears the other.
    option1_ = new QRadioButton(Q("1方向2ｹﾞｰｼﾞ"), options);
    option1_->setObjectName("Option1");
    option2_ = new QRadioButton(Q("2方向4ｹﾞｰｼﾞ"), options);
    option2_->setObjectName("Option2");
    option1_->move(app::Px(120), 2);
    option2_->move(app::Px(1800), 2);

    // Section 2.5 belongs to the form but is never shown; its controls still carry their values.
    auto* water = new QWidget(b);
    water->setObjectName("Section_2_5");
    Label_At(water, "２．５ 自記水位計による調査", 0, 0);
    for (int i = 0; i < 5; ++i) text4_[I(i)] = Make_Text(water, "Text4", i);
    for (QLineEdit* box : text4_) app::Take_Numbers(box);  // the input method stays on, as the form has it
    for (int i = 19; i < 23; ++i) {
        // These four ticks were created on the page by the loop at the top. They move under this
        // widget so that hiding it hides them too.
        check1_[I(i)]->setParent(water);
        At(check1_[I(i)], 0, 300 + 360 * (i - 19));
        // The last tick, index 22, has no box beside it. Boxes 3 and 4 hold the pipe and wire
        // lengths placed below.
        if (i < 22) At(text4_[I(i - 19)], Block_Box_Offset, 300 + 360 * (i - 19), 735, Row_Height);
    }
    Label_At(water, "鐘孔用パイプ(m)", 0, 1800);
    At(text4_[3], Block_Box_Offset, 1800, 735, Row_Height);
    Label_At(water, "ワイヤー(m)", 0, 2160);
    At(text4_[4], Block_Box_Offset, 2160, 735, Row_Height);
    water->hide();

    Button_At(Command1(2), b, 9120, 8400, 1095, 375);
    Button_At(Command1(0), b, 10320, 8400, 1095, 375);
    Button_At(Command1(3), b, 9120, 8880, 1095, 375);
    Button_At(Command1(1), b, 10320, 8880, 1095, 375);
    Button_Bar()->hide();
    Fit_Page(b);

    // The two days-in-service boxes go with every edition the settings allow.
    if (g_.Initial_Settings.Edition_Setting() >= 1)
        for (int k : {2, 3}) {
            label3_[I(k)]->hide();
            text3_[I(k)]->hide();
        }

    // Entry follows the page block by block, the three rows and then the box below them, and ends
    // with the analysis. The days-in-service boxes and section 2.5 are left out of the order, so
    // the former get their focus and input settings separately.
    std::vector<QLineEdit*> order;
    for (int i = 0; i <= 3; ++i) order.push_back(text1_[I(i)]);
    order.push_back(text3_[0]);
    for (int i = 4; i <= 6; ++i) order.push_back(text1_[I(i)]);
    order.push_back(text3_[1]);
    for (int i = 7; i <= 9; ++i) order.push_back(text1_[I(i)]);
    order.push_back(text2_[0]);
    for (int i = 10; i <= 12; ++i) order.push_back(text1_[I(i)]);
    order.push_back(text2_[1]);
    for (int i = 13; i <= 18; ++i) order.push_back(text1_[I(i)]);
    for (QLineEdit* box : order) Ime_Off(box);
    for (int k : {2, 3}) Ime_Off(text3_[I(k)]), Select_All_On_Focus(text3_[I(k)]);
    Set_Entry_Order(order);
}

void Data_dositu_suberi::Save_Data() {
    // The layout of D1 is 1-19 row quantities, 20-21 depths, 22-25 days, 26 the gauge arrangement
    // and 27-31 section 2.5. Quantities are stored whether or not their row is ticked.
    auto& r = g_.DOSI_SUBERI_1;
    for (int i = 0; i < 23; ++i) r.I1[I(1 + i)] = Check_Value(check1_[I(i)]);
    for (int i = 0; i < 19; ++i) r.D1[I(1 + i)] = Text_Number(text1_[I(i)]);
    for (int i = 0; i < 2; ++i) r.D1[I(20 + i)] = Text_Number(text2_[I(i)]);
    for (int i = 0; i < 4; ++i) r.D1[I(22 + i)] = Text_Number(text3_[I(i)]);
    // Neither option chosen keeps what the record holds.
    if (app::Option_On(option1_))
        r.D1[26] = 1;
    else if (app::Option_On(option2_))
        r.D1[26] = 2;
    for (int i = 0; i < 5; ++i) r.D1[I(27 + i)] = Text_Number(text4_[I(i)]);
}

void Data_dositu_suberi::Exit_Data() {
    const auto& r = g_.DOSI_SUBERI_1;
    for (int i = 0; i < 23; ++i) Set_Check(check1_[I(i)], r.I1[I(1 + i)]);
    // Row quantities appear only where the tick is set, although Save_Data stores them for all 19
    // rows. The depths, days and section 2.5 figures below do not depend on a tick.
    for (int i = 0; i < 19; ++i)
        if (r.I1[I(1 + i)] == 1) Show_Positive(text1_[I(i)], r.D1[I(1 + i)]);
    for (int i = 0; i < 2; ++i) Show_Positive(text2_[I(i)], r.D1[I(20 + i)]);
    for (int i = 0; i < 4; ++i) Show_Positive(text3_[I(i)], r.D1[I(22 + i)]);
    for (int i = 0; i < 5; ++i) Show_Positive(text4_[I(i)], r.D1[I(27 + i)]);
    // Any value other than 1 or 2 selects nothing here, and the buttons stay as they are. Exact
    // comparison is sound because Save_Data writes whole numbers, which a double holds exactly.
    if (r.D1[26] == 1)
        option1_->setChecked(true);
    else if (r.D1[26] == 2)
        option2_->setChecked(true);
}

}  // namespace valkaro::dositu
