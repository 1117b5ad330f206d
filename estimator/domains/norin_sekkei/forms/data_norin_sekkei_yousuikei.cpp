/*
 * Provides five waterway forms, from route plan to pipeline route, out of one class and a constant
 * definition for each. The constructor draws a column of widgets per flow class and keeps it in
 * columns_; Save_Data writes the columns into the session records the definition points to, and
 * Exit_Data reads them back. A column owns a block of s values, counted from 1: the length, in the
 * tunnel the portals, the design kind at place d, then steps and corrections. Both methods derive
 * these places from s, d and the label counts, so editing a label list also moves stored values.
 */
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_yousuikei.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "estimator/app/twips.h"
#include "estimator/domains/norin_sekkei/forms/norin_sekkei_form_kit.h"
#include "estimator/domains/norin_sekkei/norin_sekkei_names.h"

namespace valkaro::norin_sekkei {

namespace {

// Holds what the five forms have in common. The two form names are of the same type and next comes
// before back, so a swapped pair would still compile. The result keeps views of the text, not
// copies, so the arguments must outlive it, as literals do.
constexpr app::Data_Form_Spec Older_Spec(std::string_view form, std::string_view caption,
                                         std::string_view key, std::string_view next, std::string_view back) {
    return app::Data_Form_Spec{.form = form,
                               .caption = caption,
                               .key = key,
                               .tree_path = {},
                               .next = next,
                               .back = back,
                               .buttons = app::Four_Buttons,
                               .narrow_width = 16000,
                               .save_before_unmark = true};
}

// The position of a label decides where its tick is stored: step k goes to place d + k of the
// block. Step 7 in the second column is val[17 + 2 + 7] = val[26]. A label put in the middle would
// shift the later steps and every correction.
constexpr std::string_view Route_Steps[] = {
    "1)概略路線の検討",     "2)概略水理検討",    "3)現地調査",  "4)資料の検討",
    "5)取水通水機構の検討", "6)付帯施設の検討",  "7)水理計算",  "8)路線比較検討",
    "9)平面縦断図作成",     "10)水理縦断図作成", "11)総合検討", "12)点検照査とりまとめ"};
// Shared by the route plan and the pipeline route, so a change here reaches both. The first
// correction is place 15 in the route plan, after 12 steps, and place 14 in the pipeline route,
// after 11.
constexpr std::string_view Route_Corrections[] = {"前段階補正", "新規追加及び位置変更補正", "複合設計"};
// The number of classes sets the number of columns on the form, and so how many blocks of the
// record are used.
constexpr std::string_view Route_Classes[] = {"用水路路線計画　　　　　　（Ｑ＜2m3/S）",
                                              "用水路路線計画　　　　　　（2≦Q＜10m3/S）",
                                              "用水路路線計画　　　　　　（10≦Q＜15m3/S）"};

// The 15 steps take places 3 to 17 of a block, and the three corrections follow at 18 to 20.
constexpr std::string_view Open_Steps[] = {
    "1)現地調査",        "2)資料の検討",     "3)基本条件の検討",     "4)水路及び断面形状の検討",
    "5)水理計算",        "6)水理縦断図作成", "7)構造計算",           "8)構造図作成",
    "9)平面縦断図作成",  "10)土工図作成",    "11)数量計算",          "12)施工計画",
    "13)概算工事費積算", "14)総合検討",      "15)点検照査とりまとめ"};
constexpr std::string_view Open_Corrections[] = {"複合設計", "標準設計を使用", "既製品を使用"};
constexpr std::string_view Open_Classes[] = {"用水路　開水路　　　　　　（Ｑ＜2m3/S）",
                                             "用水路　開水路　　　　　　（2≦Q＜10m3/S）",
                                             "用水路　開水路　　　　　　（10≦Q＜15m3/S）"};

// The design kind sits at place 3 in this form, so the 14 steps take places 4 to 17 and the single
// correction is place 18.
constexpr std::string_view Tunnel_Steps[] = {
    "1)現地調査",  "2)資料の検討",      "3)設計計画",       "4)出入口構造の設計",   "5)水理検討",
    "6)構造計算",  "7)構造図作成",      "8)平面縦断図作成", "9)土工図作成",         "10)数量計算",
    "11)施工計画", "12)概算工事費積算", "13)総合検討",      "14)点検照査とりまとめ"};
constexpr std::string_view Tunnel_Corrections[] = {"複合設計"};
constexpr std::string_view Tunnel_Classes[] = {"水路トンネル　　　　　　　（Ｑ＜2m3/S）",
                                               "水路トンネル　　　　　　　（2≦Q＜10m3/S）",
                                               "水路トンネル　　　　　　　（10≦Q＜15m3/S）"};

// The 17 steps take places 3 to 19 of a block, and the two corrections are places 20 and 21.
constexpr std::string_view Drain_Steps[] = {
    "1)現地調査",           "2)資料の検討",      "3)基本条件の検討",  "4)排水路及び断面形状の検討",
    "5)水理計算",           "6)水理縦断図作成",  "7)構造計算",        "8)構造図作成",
    "9)付帯構造物",         "10)平面縦断図作成", "11)土工図作成",     "12)数量計算",
    "13)施工計画",          "14)特別仕様書作成", "15)概算工事費積算", "16)総合検討",
    "17)点検照査とりまとめ"};
constexpr std::string_view Drain_Corrections[] = {"複合設計", "標準設計を使用する"};
constexpr std::string_view Drain_Classes[] = {"排水路　（2≦Ｑ＜10m3/S）", "排水路（10≦Q＜30m3/S）",
                                              "排水路（30≦Q≦50m3/S）"};

constexpr std::string_view Pipe_Steps[] = {"1)概略路線の検討", "2)概略水理検討",       "3)現地調査",
                                           "4)資料の検討",     "5)送通水機構の検討",   "6)付帯施設の検討",
                                           "7)水理計算",       "8)路線比較検討",       "9)路線計画図作成",
                                           "10)総合検討",      "11)点検照査とりまとめ"};
// Two classes, so this form has two columns where the other four have three.
constexpr std::string_view Pipe_Classes[] = {"パイプライン路線計画　　　（0.1≦Q＜2m3/S）",
                                             "パイプライン路線計画　　　（2≦Q＜15m3/S）"};

using Older = Global_Block::Older_Design_Records;

// The block is exactly full: 2 + 12 steps + 3 corrections = 17. One more label without a larger s
// would write to place 18, which is the length of the next column.
const Waterway_Def Yousuikei_Def{
    .spec = Older_Spec("Data_norin_sekkei_yousuikei", "農林　用水路路線計画", "ae31",
                       "Data_norin_sekkei_kaisuiro", "Data_norin_sekkei_jyoken"),
    .title = "Ⅰ．用水路路線計画",
    .width = 9075,
    .height = 9165,
    .s = 17,
    .d = 2,
    .classes = Route_Classes,
    .kinds = Design_Stages,
    .steps = Route_Steps,
    .corrections = Route_Corrections,
    .length_label = "設計延長（km)",
    .sel = [](Global_Block& g) { return std::span<std::int16_t>(g.Older_Design.Seki_Yousuikei_Record.I1); },
    .val = [](Global_Block& g) { return std::span<double>(g.Older_Design.Seki_Yousuikei_Record.D1); }};

// The block is exactly full: 2 + 15 steps + 3 corrections = 20, so the three columns use val[1] to
// val[60].
const Waterway_Def Kaisuiro_Def{
    .spec = Older_Spec("Data_norin_sekkei_kaisuiro", "農林　用水路（開水路）", "ae32",
                       "Data_norin_sekkei_tonneru", "Data_norin_sekkei_yousuikei"),
    .title = "Ⅰ．用水路　開水路",
    .width = 9210,
    .height = 8745,
    .s = 20,
    .d = 2,
    .classes = Open_Classes,
    .kinds = Design_Stages,
    .steps = Open_Steps,
    .corrections = Open_Corrections,
    .length_label = "設計延長（km)",
    .sel = [](Global_Block& g) { return std::span<std::int16_t>(g.Older_Design.Seki_Kaisuiro_Record.I1); },
    .val = [](Global_Block& g) { return std::span<double>(g.Older_Design.Seki_Kaisuiro_Record.D1); }};

// The portals take place 2 and push the design kind to place 3, hence d = 3, and 3 + 14 steps + 1
// correction = 18 fill the block. The length is in metres here, while the other four forms take
// kilometres.
const Waterway_Def Tonneru_Def{
    .spec = Older_Spec("Data_norin_sekkei_tonneru", "農林　水路トンネル", "ae33", "",
                       "Data_norin_sekkei_kaisuiro"),
    .title = "Ⅰ．水路トンネル",
    .width = 8835,
    .height = 8325,
    .s = 18,
    .d = 3,
    .classes = Tunnel_Classes,
    .kinds = Design_Stages,
    .steps = Tunnel_Steps,
    .corrections = Tunnel_Corrections,
    .length_label = "設計延長（m)",
    .sel = [](Global_Block& g) { return std::span<std::int16_t>(g.Older_Design.Norin_Tonneru_Record.I1); },
    .val = [](Global_Block& g) { return std::span<double>(g.Older_Design.Norin_Tonneru_Record.D1); }};

// Only 2 + 17 steps + 2 corrections = 21 of the 24 places are used; this form neither reads nor
// writes the last three of a block. The design kind is stored as an index into Later_Stages, so
// the same number need not mean the same stage as in a form that lists Design_Stages.
const Waterway_Def Haisuiro_Def{
    .spec = Older_Spec("Data_norin_sekkei_haisuiro", "農林　排水路", "ae34", "Data_norin_sekkei_piprosen",
                       "Data_norin_sekkei_tonneru"),
    .title = "Ⅰ．排水路",
    .width = 9270,
    .height = 8805,
    .s = 24,
    .d = 2,
    .classes = Drain_Classes,
    .kinds = Later_Stages,
    .steps = Drain_Steps,
    .corrections = Drain_Corrections,
    .length_label = "設計延長（km)",
    .numbers_only = false,
    .sel = [](Global_Block& g) { return std::span<std::int16_t>(g.Older_Design.Norin_Haisuiro_Record.I1); },
    .val = [](Global_Block& g) { return std::span<double>(g.Older_Design.Norin_Haisuiro_Record.D1); }};

// Only 2 + 11 steps + 3 corrections = 16 of the 19 places are used, but the second column still
// starts after all 19: its length is val[20] and its last correction val[35].
const Waterway_Def Piprosen_Def{
    .spec = Older_Spec("Data_norin_sekkei_piprosen", "農林　パイプライン路線計画", "ae35", "",
                       "Data_norin_sekkei_haisuiro"),
    .title = "Ⅰ．パイプライン路線計画",
    .width = 6510,
    .height = 7395,
    .s = 19,
    .d = 2,
    .classes = Pipe_Classes,
    .kinds = Concept_Stage,
    .steps = Pipe_Steps,
    .corrections = Route_Corrections,
    .length_label = "設計延長（km)",
    .sel = [](Global_Block& g) { return std::span<std::int16_t>(g.Older_Design.Norin_Piprosen_Record.I1); },
    .val = [](Global_Block& g) { return std::span<double>(g.Older_Design.Norin_Piprosen_Record.D1); }};

}  // namespace

// The definition is a constant of this file, so the reference stays valid while the program runs.
// The same holds for the four accessors below.
const Waterway_Def& Norin_Waterway_Form::Yousuikei() {
    return Yousuikei_Def;
}
const Waterway_Def& Norin_Waterway_Form::Kaisuiro() {
    return Kaisuiro_Def;
}
const Waterway_Def& Norin_Waterway_Form::Tonneru() {
    return Tonneru_Def;
}
const Waterway_Def& Norin_Waterway_Form::Haisuiro() {
    return Haisuiro_Def;
}
const Waterway_Def& Norin_Waterway_Form::Piprosen() {
    return Piprosen_Def;
}

// Builds the columns from left to right, with line as the next free grid row of the current frame.
// The widgets belong to their Qt parents; columns_ only keeps pointers, in the order of the
// classes, which Save_Data and Exit_Data rely on to find each column's block.
Norin_Waterway_Form::Norin_Waterway_Form(Global_Block& g, const Waterway_Def& def, QWidget* parent)
    : app::Data_Form_Protocol(g, def.spec, parent), def_(def) {
    QWidget* b = Body();
    auto* outer = new QVBoxLayout(b);
    outer->addWidget(Make_Label(b, def.title));
    auto* row = new QHBoxLayout;
    outer->addLayout(row);
    const int n = static_cast<int>(def.classes.size());
    const int m = static_cast<int>(def.steps.size());
    const int c = static_cast<int>(def.corrections.size());
    // A design kind at place 3 leaves place 2 free for the portals, so d alone tells whether the
    // portals box is made.
    const bool tunnel = def.d == 3;
    for (int g_index = 0; g_index < n; ++g_index) {
        QGroupBox* frame = Make_Frame(b, "", "");
        auto* grid = new QGridLayout(frame);
        Column col;
        int line = 0;
        col.class_box = Make_Check(frame, "Check1", g_index, def.classes[static_cast<std::size_t>(g_index)]);
        grid->addWidget(col.class_box, line++, 0, 1, 2);
        // A length box keeps the input method where the form allows it, and takes numbers only all the same.
        col.length =
            def.numbers_only ? Make_Number(frame, "Text1", g_index) : Make_Text(frame, "Text1", g_index);
        app::Take_Numbers(col.length);
        grid->addWidget(Make_Label(frame, def.length_label), line, 0);
        grid->addWidget(col.length, line++, 1);
        if (tunnel) {
            col.portals = Make_Number(frame, "Text2", g_index);
            grid->addWidget(Make_Label(frame, "抗口数"), line, 0);
            grid->addWidget(col.portals, line++, 1);
        }
        col.kind = Make_Combo(frame, "Combo1", g_index, def.kinds);
        grid->addWidget(Make_Label(frame, "設計種類"), line, 0);
        grid->addWidget(col.kind, line++, 1);
        // Check2 and Check3 count on over the columns, from 0. In the tunnel form the second
        // column starts at Check2(14) and Check3(1), since it has 14 steps and one correction.
        for (int k = 0; k < m; ++k) {
            QCheckBox* box =
                Make_Check(frame, "Check2", m * g_index + k, def.steps[static_cast<std::size_t>(k)]);
            grid->addWidget(box, line++, 0, 1, 2);
            col.steps.push_back(box);
        }
        grid->addWidget(Make_Label(frame, "補　正"), line++, 0, 1, 2);
        for (int k = 0; k < c; ++k) {
            QCheckBox* box =
                Make_Check(frame, "Check3", c * g_index + k, def.corrections[static_cast<std::size_t>(k)]);
            grid->addWidget(box, line++, 0, 1, 2);
            col.corrections.push_back(box);
        }
        grid->setRowStretch(line, 1);
        row->addWidget(frame, 0, Qt::AlignTop);
        // The column is copied in only once it is complete; a widget added to it after this point
        // would not reach the stored copy.
        columns_.push_back(col);
    }
    // Takes up the spare width on the right, so the columns stay together at the left.
    row->addStretch(1);
    outer->addWidget(Button_Bar(), 0, Qt::AlignRight);
    outer->addStretch(1);
    resize(app::Px(def.width), app::Px(def.height));
}

// Stores every column, whether its class is ticked or not, so the figures of an unticked class are
// kept and come back on the next load.
void Norin_Waterway_Form::Save_Data() {
    // Both spans are views of the session records, not copies, so each assignment below changes
    // the record at once.
    const std::span<std::int16_t> sel = def_.sel(g_);
    const std::span<double> val = def_.val(g_);
    const std::size_t s = static_cast<std::size_t>(def_.s), d = static_cast<std::size_t>(def_.d);
    const std::size_t m = def_.steps.size();
    for (std::size_t g = 1; g <= columns_.size(); ++g) {
        const Column& col = columns_[g - 1];
        // The column number g counts from 1, and so do the places, which leaves sel[0] and val[0]
        // unused. In the third drain column b is 24 × 2 = 48: the length goes to val[49], the
        // design kind to val[50], the first step to val[51] and the second correction to val[69].
        const std::size_t b = s * (g - 1);
        sel[g] = Check_Value(col.class_box);
        val[b + 1] = Text_Number(col.length);
        // The test matters for more than a missing box: where d is 2, place 2 belongs to the
        // design kind.
        if (col.portals) val[b + 2] = Text_Number(col.portals);
        val[b + d] = List_Index(col.kind);
        for (std::size_t k = 1; k <= m; ++k) val[b + d + k] = Check_Value(col.steps[k - 1]);
        for (std::size_t k = 1; k <= col.corrections.size(); ++k)
            val[b + d + m + k] = Check_Value(col.corrections[k - 1]);
    }
}

// The mirror of Save_Data, with the same places worked out in the same way; a change to one must
// be made in the other, or figures would come back in the wrong widgets. It also loads the columns
// whose class is not ticked.
void Norin_Waterway_Form::Exit_Data() {
    const std::span<std::int16_t> sel = def_.sel(g_);
    const std::span<double> val = def_.val(g_);
    const std::size_t s = static_cast<std::size_t>(def_.s), d = static_cast<std::size_t>(def_.d);
    const std::size_t m = def_.steps.size();
    for (std::size_t g = 1; g <= columns_.size(); ++g) {
        const Column& col = columns_[g - 1];
        const std::size_t b = s * (g - 1);
        Set_Check(col.class_box, sel[g]);
        // The length and portals show whatever they hold, 0 included.
        col.length->setText(Number_Text(val[b + 1]));
        if (col.portals) col.portals->setText(Number_Text(val[b + 2]));
        // The stored value is an index, so its meaning depends on the order of the definition's
        // list of kinds.
        Set_List_Index(col.kind, val[b + d]);
        for (std::size_t k = 1; k <= m; ++k) Set_Check(col.steps[k - 1], val[b + d + k]);
        for (std::size_t k = 1; k <= col.corrections.size(); ++k)
            Set_Check(col.corrections[k - 1], val[b + d + m + k]);
    }
}

}  // namespace valkaro::norin_sekkei
