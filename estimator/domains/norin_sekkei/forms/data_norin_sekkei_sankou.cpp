/*
 * One form class serves four older item lists, and an Item_List_Def decides what each of them
 * shows and where it is stored. The constructor turns the step table into rows of tick and
 * quantity boxes and keeps them in items_ in table order; Save_Data and Exit_Data then walk items_
 * and match each position to a record element. The farmland list alone adds a correction column
 * and a choice of method, so code that touches the method buttons must first test the farmland
 * flag.
 */
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_sankou.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "estimator/app/twips.h"
#include "estimator/domains/norin_sekkei/forms/norin_sekkei_form_kit.h"
#include "platform/desktop/worked_figure.h"

namespace valkaro::norin_sekkei {

namespace {

// The number of columns on the form, also used to limit the column of a step and to find the last
// column for the method frame.
constexpr int Columns = 3;

// An older form: no tree path, placed at its design size; its buttons step along its own family.
constexpr app::Data_Form_Spec Older_Spec(std::string_view form, std::string_view caption,
                                         std::string_view key, std::string_view next, std::string_view back) {
    // What the four lists have in common is set here, so the definitions below pass only names,
    // caption and key. Either neighbour may be empty, as both are for the reference-material list.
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

// The unit of each step stands at the right end of its caption.
constexpr Step_Row Sankou_Steps[] = {
    S(1, "１）現地踏査　　　　　　　　　工事件数", ""),
    S(2, "２）設計関係資料把握　　　工事件数", ""),
    S(3, "３）設計図作成　　　　　　　図面枚数", ""),
    S(4, "４）数量計算書作成　　　　修正枚数", ""),
    S(5, "５）施工計画書作成　　　　工事件数", ""),
    S(6, "６）特別仕様書作成　　　　工事件数", ""),
    S(7, "７）積算資料及び施工　　　　　　　　　　　単価条件資料の作成　資料枚数", ""),
    S(8, "８）特別単価作成　　　　作成単価数", ""),
    S(9, "９）標準積算ｼｽﾃﾑ入力　　工事件数", ""),
    S(10, "１０）点検照査とりまとめ　工事件数", ""),
};
// With a single range from step 1, step n becomes Check1(n - 1) and Text1(n - 1); step 10, for
// example, uses Text1(9).
constexpr Name_Range Text1_Only[] = {{1, "Check1", "Text1"}};

// The numbers must run from 1 without a gap, in table order: control names come from the step
// number, but the record element comes from the position in the table. There are 35 steps, so the
// method element at 36 is the next one free.
constexpr Step_Row Zousei_Steps[] = {
    S(1, "1-1)現地踏査", "(ha)").In("１．現地調査", 0),
    S(2, "1-2)土地利用現況調査", "(ha)"),
    S(3, "1-3)土地所有調査", "(ha)"),
    S(4, "1-4)土地分類調査", "(ha)"),
    S(5, "1-5)土壌調査", "(ha)"),
    S(6, "1-6)植生調査", "(ha)"),
    S(7, "1-7)用水系統調査", "(ha)"),
    S(8, "1-8)排水系統調査", "(ha)"),
    S(9, "1-9)単位用水量調査", "(土壌統毎)"),
    S(10, "1-10)道路現況調査", "(ha)"),
    S(11, "1-11)保証物件調査", "(ha)"),
    S(12, "1-12)環境影響調査", "(地区)"),
    S(13, "2-1)資料の検討", "(地区)").In("２．資料の検討及び収集", 0),
    S(14, "2-2)水文気象等資料", "(地区)"),
    S(15, "2-3)効果算定資料", "(地区)"),
    S(16, "2-4)振興計画資料", "(地区)"),
    S(17, "3-1)単位用水量", "(地区)").In("３．計画設計諸元の検討", 1),
    S(18, "3-2)営農計画", "(地区)"),
    S(19, "4-1)土壌改良計画", "(ha)").In("４．工事計画", 1),
    S(20, "5-1)地均計算", "(ha)").In("５．造成工", 1),
    S(21, "5-2)面積算定", "(ha)"),
    S(22, "5-3)設計図作成", "(ha)"),
    S(23, "6-1)道路工              ＜構造計算＞", "(地区)").In("６．造成区域内施設工", 1),
    S(24, "6-2)道路工              ＜数量計算＞", "(地区)"),
    S(25, "6-3)排水路工           ＜構造計算＞", "(地区)"),
    S(26, "6-4)排水路工             ＜数量計算＞", "(地区)"),
    S(27, "6-5)付帯施設工          ＜構造計算＞", "(地区)"),
    S(28, "6-6)付帯施設工          ＜数量計算＞", "(ha)"),
    S(29, "6-7)防災工（沈砂池等）＜構造計算＞", "(地区)"),
    S(30, "6-8)防災工（沈砂池等）＜数量計算＞", "(地区)"),
    S(31, "7-1)施工計画", "(地区)").In("７．施工計画", 2),
    S(32, "8-1)工事費積算", "(ha)").In("８．工事費積算", 2),
    S(33, "9-1)経済効果の算定", "(地区)").In("９．事業計画書作成", 2),
    S(34, "9-2)計画書添付図面        着色", "(ha)"),
    S(35, "10-1)点検照査とりま           とめ", "(ha)").In("１０．点検照査とりまとめ", 2),
};
// Step 12 is still Text1(11), step 13 starts Text2(0), step 19 is Text2(6) and step 20 starts
// Text3(0). Text4 is left for the correction column.
constexpr Name_Range Zousei_Names[] = {
    {1, "Check1", "Text1"}, {13, "Check2", "Text2"}, {20, "Check3", "Text3"}};
// Val(36): the method; the options stand left to right as "改良山成工" (0), "山成工" (1), "階段工" (2).
constexpr int Method_Element = 36;

// Both water-supply forms use this table, so an added or moved step shifts the elements in both of
// their records.
constexpr Step_Row Einou_Steps[] = {
    S(1, "1-1)現地調査", "(千m3/日)").In("１．現地調査", 0),
    S(2, "1-2)資料の検討", "(千m3/日)"),
    S(3, "2-1)基本計画", "(千m3/日)").In("２．施設計画", 0),
    S(4, "3-1)構造図作成", "(箇所)").In("３．取水施設設計", 0),
    S(5, "3-2)数量計算", "(箇所)"),
    S(6, "4-1)設計図作成", "(km)").In("４．導水施設設計", 0),
    S(7, "4-2)数量計算", "(km)"),
    S(8, "5-1)施設規模の検討", "(箇所)").In("５．浄水施設設計", 0),
    S(9, "5-2)設計図作成", "(箇所)"),
    S(10, "5-3)数量計算", "(箇所)"),
    S(11, "6-1)設計図作成", "(km)").In("６．送水管路施設設計", 0),
    S(12, "6-2)数量計算", "(km)"),
    S(13, "7-1)設計図作成", "(400m3)").In("７．加圧ﾎﾟﾝﾌﾟ場施設設計", 1),
    S(14, "7-2)数量計算", "(400m3)"),
    S(15, "8-1)設計図作成", "(400m3)").In("８．配水池施設設計", 1),
    S(16, "8-2)数量計算", "(400m3)"),
    S(17, "9-1)設計図作成", "(10km)").In("９．配水管路施設設計", 1),
    S(18, "9-2)数量計算", "(10km)"),
    S(19, "10-1)設計図作成", "(箇所)").In("１０．水管橋の設計", 1),
    S(20, "10-2)数量計算", "(箇所)"),
    S(21, "11-1)施工計画", "(地区)").In("１１．施工計画", 1),
    S(22, "12-1)工事費積算", "(地区)").In("１２．工事費積算", 1),
    S(23, "13-1)点検照査と　　　　　りまとめ", "(千m3/日)").In("１３．点検照査とりまとめ", 1),
};

using Older = Global_Block::Older_Design_Records;

// Nothing here asks for a "全チェック" button, and the steps carry no heading, so the ten rows stand in
// one untitled frame.
const Item_List_Def Sankou_Def{
    .spec = Older_Spec("Data_norin_sekkei_sankou", "農林　積算参考資料作成", "ae8n", "", ""),
    .title = "Ⅰ．積算参考資料作成",
    .width = 4455,
    .height = 7080,
    .steps = Sankou_Steps,
    .names = Text1_Only,
    .record =
        [](Global_Block& g) {
            Older& o = g.Older_Design;
            return Item_Record{o.Norin_Sankou_Record.I1, o.Norin_Sankou_Record.D1};
        },
    .numbers_only = true,
    .enter_bound = 4};

// The only definition with the farmland flag, and the only one that hides the button bar.
const Item_List_Def Zousei_Def{
    .spec = Older_Spec("Data_norin_sekkei_zousei", "農林　農地造成　構想設計", "ae9n",
                       "Data_norin_sekkei_hojyou", "Data_norin_sekkei_jyoken"),
    .title = "Ⅰ．農地造成　構想設計",
    .width = 13920,
    .height = 9780,
    .steps = Zousei_Steps,
    .names = Zousei_Names,
    .record =
        [](Global_Block& g) {
            Older& o = g.Older_Design;
            return Item_Record{o.Seki_Zousei_Record.I1, o.Seki_Zousei_Record.D1};
        },
    .buttons_shown = false,
    .check_all = true,
    .numbers_only = true,
    .enter_bound = 4,
    .farmland = true};

// Leaving out numbers_only gives quantity boxes that keep their input method. Enter covers
// Text1(0) to Text1(8), the first nine of 23 boxes, and every quantity box selects its text on
// focus.
const Item_List_Def Einou_Def{
    .spec = Older_Spec("Data_norin_sekkei_einou", "農林　営農飲雑用水施設　実施設計", "ae37",
                       "Data_norin_sekkei_douro", "Data_norin_sekkei_einou1"),
    .title = "Ⅰ．営農飲雑用水施設　実施設計",
    .width = 7830,
    .height = 8400,
    .steps = Einou_Steps,
    .names = Text1_Only,
    .record =
        [](Global_Block& g) {
            Older& o = g.Older_Design;
            return Item_Record{o.Nseki_Einou_Record.I1, o.Nseki_Einou_Record.D1};
        },
    .check_all = true,
    .enter_bound = 8,
    .select_all = true};

// The basic design form carries the detailed form's heading.
const Item_List_Def Einou1_Def{
    .spec = Older_Spec("Data_norin_sekkei_einou1", "農林　営農飲雑用水施設　基本設計", "ae36",
                       "Data_norin_sekkei_einou", "Data_norin_sekkei_kangai1"),
    .title = "Ⅰ．営農飲雑用水施設　実施設計",
    .width = 7845,
    .height = 8640,
    .steps = Einou_Steps,
    .names = Text1_Only,
    .record =
        [](Global_Block& g) {
            // The steps are shared with the detailed form but the record is not, so the two
            // designs keep separate figures.
            Older& o = g.Older_Design;
            return Item_Record{o.Nseki_Einou1_Record.I1, o.Nseki_Einou1_Record.D1};
        },
    .check_all = true,
    .enter_bound = 8,
    .select_all = true};

}  // namespace

const Item_List_Def& Norin_Item_List_Form::Sankou() {
    return Sankou_Def;
}
const Item_List_Def& Norin_Item_List_Form::Zousei() {
    return Zousei_Def;
}
const Item_List_Def& Norin_Item_List_Form::Einou() {
    return Einou_Def;
}
const Item_List_Def& Norin_Item_List_Form::Einou1() {
    return Einou1_Def;
}

// The order of work matters: the rows fill items_, the Enter chain and the focus handling read it,
// and the size is measured last, when every control is in the layout.
Norin_Item_List_Form::Norin_Item_List_Form(Global_Block& g, const Item_List_Def& def, QWidget* parent)
    : app::Data_Form_Protocol(g, def.spec, parent), def_(def) {
    QWidget* b = Body();
    auto* outer = new QVBoxLayout(b);
    auto* top = new QHBoxLayout;
    top->addWidget(Make_Label(b, def.title));
    if (def.check_all) {
        QPushButton* all = Make_Button(b, "Command2", "全チェック");
        top->addWidget(all);
        // The handler reads items_ when the button is clicked, so it may be connected here
        // although the rows do not exist yet.
        connect(all, &QPushButton::clicked, this, [this] {
            // Ticks every step; the record changes only when the form is stored.
            for (const Item& item : items_) item.tick->setChecked(true);
        });
    }
    top->addStretch(1);
    outer->addLayout(top);
    const std::array<QVBoxLayout*, Columns> columns = Add_Columns<Columns>(outer);

    QGroupBox* frame = nullptr;
    QGridLayout* grid = nullptr;
    int line = 0;
    for (const Step_Row& step : def.steps) {
        // A heading opens a new frame, and steps without one join the current frame. The test for
        // a missing frame covers a table whose first step has no heading, which would otherwise
        // have nowhere to go.
        if (!step.heading.empty() || !frame) {
            frame = Make_Frame(b, "", step.heading);
            grid = new QGridLayout(frame);
            // The farmland-development corrections stand under a "補正" at the head of each section.
            if (def.farmland) grid->addWidget(Make_Label(frame, "補正"), 0, 3, Qt::AlignCenter);
            grid->setColumnStretch(4, 1);
            // A column number outside 0 to 2 is moved to the nearest column instead of indexing
            // past the array; 5 would become 2.
            columns[static_cast<std::size_t>(std::clamp(step.column, 0, Columns - 1))]->addWidget(frame);
            // Row 0 of each frame is kept for the "補正" label, so the steps start at row 1, in the
            // other lists too.
            line = 1;
        }
        // Picks the last range that starts at or before the step. This needs at least one range,
        // the first starting at step 1 and the rest in rising order. In the farmland list step 22
        // passes 1, 13 and 20 and so ends at Check3 and Text3.
        const Name_Range* names = &def.names.front();
        for (const Name_Range& r : def.names)
            if (step.number >= r.first) names = &r;
        // The index counts from the start of the range: step 22 in the range from 20 gives 2,
        // hence Text3(2).
        const int index = step.number - names->first;
        Item item;
        item.tick = Make_Check(frame, names->tick, index, step.caption);
        // A quantity box keeps the input method where the form allows it, and takes numbers only all the same.
        item.quantity = def.numbers_only ? Make_Number(frame, names->quantity, index)
                                         : Make_Text(frame, names->quantity, index);
        app::Take_Numbers(item.quantity);
        item.quantity->setFixedWidth(Quantity_Width);
        grid->addWidget(item.tick, line, 0);
        grid->addWidget(item.quantity, line, 1);
        // The reference-material steps have an empty unit, as it is part of their caption, and get
        // no label.
        if (!step.unit.empty()) grid->addWidget(Make_Label(frame, step.unit), line, 2);
        if (def.farmland) {
            // Shown with "1", stored nowhere and read by nothing: it takes no typing.
            QLineEdit* correction = Make_Text(frame, "Text4", step.number - 1);
            correction->setText("1");
            platform::Takes_No_Typing(correction);
            correction->setFixedWidth(Correction_Width);
            grid->addWidget(correction, line, 3);
        }
        ++line;
        items_.push_back(item);
    }
    if (def.farmland) {
        QGroupBox* method = Make_Frame(b, "Frame_Method", "１１．工　法");
        auto* h = new QHBoxLayout(method);
        // The buttons share one parent, so Qt keeps them exclusive and checking one clears the
        // others. Their order gives the values 0, 1 and 2 that are stored.
        for (int i = 0; i < 3; ++i) {
            option1_[static_cast<std::size_t>(i)] = new QRadioButton(Q(Grading_Methods[i]), method);
            option1_[static_cast<std::size_t>(i)]->setObjectName(Element_Name("Option1", i));
            h->addWidget(option1_[static_cast<std::size_t>(i)]);
        }
        // One option is checked from the start, so the group never stands without a choice.
        option1_[0]->setChecked(true);
        columns[Columns - 1]->addWidget(method);
    }
    for (auto* c : columns) c->addStretch(1);
    outer->addWidget(Button_Bar(), 0, Qt::AlignRight);
    // The bar is placed in the layout in any case and only its visibility depends on the
    // definition.
    Button_Bar()->setVisible(def.buttons_shown);
    outer->addStretch(1);

    // Enter runs through Text1(0) to Text1(bound) only.
    std::vector<QLineEdit*> chain;
    // The size is tested before a box is added, so a bound of 4 admits five boxes, Text1(0) to
    // Text1(4). The test on "Text1(" with its bracket keeps Text2 and Text3 of the farmland list
    // out of the chain.
    for (const Item& item : items_)
        if (item.quantity->objectName().startsWith("Text1(") &&
            static_cast<int>(chain.size()) <= def.enter_bound)
            chain.push_back(item.quantity);
    Set_Entry_Order(chain, false, false);
    if (def.select_all)
        for (const Item& item : items_) Select_All_On_Focus(item.quantity);
    // The design's width let long captions wrap at the quantity box; ours keep one line, so a form whose
    // widest row is wider than the design opens that wide (and a scroll bar's width more when it is taller
    // than the design), and every caption shows whole without scrolling sideways.
    const QSize needed = b->sizeHint();
    // If the rows need 560 pixels and the design gives 500, the form opens 560 wide, plus the
    // scroll bar's width when the content is also taller than the design. The height stays at the
    // design's value, so a tall list scrolls up and down.
    int width = needed.width();
    if (needed.height() > app::Px(def.height)) width += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    resize(std::max(app::Px(def.width), width), app::Px(def.height));
}

// Writes every row, ticked or not, so a quantity typed beside an empty tick box is kept. The
// corrections of the farmland list are not part of the record.
void Norin_Item_List_Form::Save_Data() {
    // The const applies to the pair itself; the elements reached through sel and val are still
    // written.
    const Item_Record r = def_.record(g_);
    // Record elements count from 1 and items_ from 0, so step 1 goes from items_[0] to element 1.
    // Element 0 is not touched.
    for (std::size_t k = 1; k <= items_.size(); ++k) {
        r.sel[k] = Check_Value(items_[k - 1].tick);
        r.val[k] = Text_Number(items_[k - 1].quantity);
    }
    // Only the farmland list has method buttons; in the other lists the pointers are null. Neither
    // option 1 nor option 2 being on is stored as 0.
    if (def_.farmland)
        r.val[Method_Element] = app::Option_On(option1_[1]) ? 1 : app::Option_On(option1_[2]) ? 2 : 0;
}

// The counterpart of Save_Data, with the same shift between position and element; both loops must
// change together.
void Norin_Item_List_Form::Exit_Data() {
    const Item_Record r = def_.record(g_);
    for (std::size_t k = 1; k <= items_.size(); ++k) {
        Set_Check(items_[k - 1].tick, r.sel[k]);
        // The farmland list writes each stored quantity as it is, without a test on its sign,
        // while the other three lists go through Show_Positive.
        if (def_.farmland)
            items_[k - 1].quantity->setText(Number_Text(r.val[k]));
        else
            Show_Positive(items_[k - 1].quantity, r.val[k]);
    }
    if (def_.farmland) {
        // The method is held among the quantities as a double; 1 and 2 are exact in that type, so
        // plain comparison works. Any other value, such as 0 or 3, selects the first option.
        const double method = r.val[Method_Element];
        option1_[method == 1 ? 1 : method == 2 ? 2 : 0]->setChecked(true);
    }
}

}  // namespace valkaro::norin_sekkei
