/*
 * Builds and runs the correction dialogs from one constexpr table, whose members give captions,
 * column split, window size and design-kind rules. The constructor turns a member into check boxes
 * whose positions in the vectors also select their stored elements. Loading has a fixed order,
 * since each step overrides the one before: created state, rules, then the stored flags of a row
 * already marked as corrected. OK writes the boxes back and sets that mark. The row and the
 * project counter are captured at load, and saving depends on both to reach the right row.
 */
#include "estimator/domains/norin_sekkei/forms/waterworks_correction_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <span>

#include "estimator/app/form_kit.h"
#include "estimator/app/twips.h"
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_suiro.h"

namespace valkaro::norin_sekkei {

namespace {

using app::Make_Button;
using app::Make_Check;
using app::Q;

// Counters here are int while the containers index by std::size_t. The argument must not be
// negative: −1 would become a huge index.
constexpr std::size_t U(int i) {
    return static_cast<std::size_t>(i);
}

// The position in the option array is also the position in storage, so a hidden option still holds
// its place and the ones after it do not shift.
struct Option_Box {
    std::string_view caption;
    bool hidden;
};

// A rule of the row's design kind, applied as the dialog loads.
struct Design_Kind_Rule {
    // Equal picks out one design kind, while Below takes in the smaller values too, so two rules
    // of a member can match together.
    enum class When : std::uint8_t { Equal, Below };
    When when;
    int design_kind;
    std::array<int, 3> cleared;  // task boxes cleared and disabled; −1 ends the list
    bool implementation_view;    // the pipeline's last task box shown, the one before it recaptioned
};

// The views point at constexpr arrays of this file, so a member can be handed out by reference
// without copying or lifetime concerns.
struct Correction_Member {
    Waterworks_Kind kind;
    std::string_view caption;
    std::string_view task_array;
    std::span<const std::string_view> tasks;
    std::span<const Option_Box> options;
    int left_tasks;  // task boxes in the left column; the rest go to the right one
    int width;       // client area, twips
    int height;
    bool sizeable;  // a sizeable frame with minimise and maximise buttons
    std::span<const Design_Kind_Rule> rules;
};

// A caption's zero-based position is its box index, which left_tasks, the rules and the stored
// elements all count by; inserting or moving a caption means adjusting them too. The printed
// number differs from the index: box 12 here reads "11)特別仕様書作成".
constexpr std::string_view Open_Tasks[] = {
    "1)現地調査",        "2)資料の検討",       "3-1)基本条件の検討", "3-2)水路及び断面形状の検討",
    "4-1)水理計算",      "4-2)水理縦断図作成", "5)構造計算",         "6)構造図作成",
    "7)平面縦断図作成",  "8)土工図作成",       "9)数量計算",         "10)施工計画",
    "11)特別仕様書作成", "12)概算工事費積算",  "13)総合検討",        "14)点検照査とりまとめ"};
constexpr std::string_view Tunnel_Tasks[] = {"1)現地調査",
                                             "2)資料の検討",
                                             "3-1)基本条件の検討",
                                             "3-2)トンネルの断面及び構造検討",
                                             "3-3)トンネルタイプの判定",
                                             "4)出入口構造の設計",
                                             "5)水理検討",
                                             "6-1)構造計算",
                                             "6-2)構造図作成",
                                             "7)平面縦断図作成",
                                             "8)土工図作成",
                                             "9)数量計算",
                                             "10)施工計画",
                                             "11)特別仕様書作成",
                                             "12)概算工事費積算",
                                             "13)総合検討",
                                             "14)照　査",
                                             "15)点検照査とりまとめ"};
constexpr std::string_view Drainage_Tasks[] = {
    "1)現地調査",           "2)資料の検討",       "3-1)基本条件の検討", "3-2水路タイプ断面の検討",
    "4-1)水理計算",         "4-2)水理縦断図作成", "5)構造計算",         "6)構造図作成",
    "7)付帯構造物",         "8)平面縦断図作成",   "9)土工図作成",       "10)数量計算",
    "11)施工計画",          "12)特別仕様書作成",  "13)概算工事費積算",  "14)総合検討",
    "15)点検照査とりまとめ"};
constexpr std::string_view Pipeline_Tasks[] = {
    "1)現地調査",       "2)資料の検討",          "3-1)基本条件の検討", "3-2)管種、管経の検討",
    "4-1)定常水理解析", "4-2)非定常水理解析",    "5)構造計算",         "6)構造図作成",
    "7)付帯施設構造物", "8)付帯施設構造図作成",  "9)平面縦断図作成",   "10)土工図作成",
    "11)数量計算",      "12)施工計画",           "13)特別仕様書作成",  "14)概算工事費積算",
    "15)総合検討",      "16)点検照査とりまとめ", "17)点検とりまとめ"};
constexpr std::string_view Irrigation_Route_Tasks[] = {
    "1-1)概略路線の検討",     "1-2)概略水理検討",   "2)現地調査",   "３）資料の検討",
    "4-1)取水通水機構の検討", "4-2)付帯施設の検討", "4-3)水理計算", "4-4)路線比較検討",
    "5-1)平面縦断図作成",     "5-2)水理縦断図作成", "6)総合検討",   "7)点検照査とりまとめ"};
constexpr std::string_view Drainage_Route_Tasks[] = {
    "1-1)概略路線の検討", "1-2)概略水理検討",   "2)現地調査",   "3)資料の検討",
    "4-1)配水機構の検討", "4-2)付帯施設の検討", "4-3)水理計算", "4-4)路線比較検討",
    "5-1)平面縦断図作成", "5-2)水理縦断図作成", "6)総合検討",   "7)点検照査とりまとめ"};
constexpr std::string_view Pipeline_Route_Tasks[] = {
    "1-1)概略路線の検討",   "1-2)概略水理検討",   "2)現地調査",          "3)資料の検討",
    "4-1)送通水機構の検討", "4-2)付帯施設の検討", "4-3)水理計算",        "4-4)路線比較検討",
    "5)路線計画図作成",     "6)総合検討",         "7)点検照査とりまとめ"};

constexpr std::string_view Composite = "複合設計";
constexpr std::string_view Previous_Stage = "前段設計補正を行う";
constexpr std::string_view New_Addition = "新規追加及び位置変更補正を行う";
constexpr Option_Box Open_Options[] = {
    {Composite, false}, {"既製品を使用", false}, {Previous_Stage, true}, {New_Addition, true}};
// The pipeline member uses this list as well, so a change here reaches both dialogs.
constexpr Option_Box Tunnel_Options[] = {{Composite, false}, {Previous_Stage, true}, {New_Addition, true}};
constexpr Option_Box Drainage_Options[] = {
    {Composite, false}, {"標準設計を使用する", true}, {Previous_Stage, true}, {New_Addition, true}};
constexpr Option_Box Irrigation_Route_Options[] = {
    {"複合設計を行う", false}, {Previous_Stage, false}, {New_Addition, false}};
constexpr Option_Box Route_Options[] = {{Composite, false}, {Previous_Stage, false}, {New_Addition, false}};

using W = Design_Kind_Rule::When;
constexpr Design_Kind_Rule Open_Rules[] = {{W::Equal, 0, {12, -1, -1}, false}};
// The two rules add up: kind 1 clears boxes 3, 4 and 16, kind 0 clears box 13 as well, and kind 2
// clears none.
constexpr Design_Kind_Rule Tunnel_Rules[] = {{W::Below, 2, {3, 4, 16}, false},
                                             {W::Below, 1, {13, -1, -1}, false}};
constexpr Design_Kind_Rule Drainage_Rules[] = {{W::Equal, 0, {13, -1, -1}, false}};
// Kind 0 clears boxes 11, 13 and 14. The rule for kind 2 has nothing but padding in its list, so
// it clears no box and only switches the view.
constexpr Design_Kind_Rule Pipeline_Rules[] = {{W::Equal, 0, {11, 13, 14}, false},
                                               {W::Equal, 2, {-1, -1, -1}, true}};

// The pipeline: its last task box is hidden until the rule for 実施設計 shows it, and then the box before it
// reads "16)照査".
constexpr int Pipeline_Extra_Box = 18;
constexpr std::string_view Pipeline_Check_Caption = "16)照査";

using K = Waterworks_Kind;
// Entries must follow the order of the kinds, because Member_Of finds them by kind number. The
// three route members have no rules, so the design kind does not affect their boxes.
constexpr std::array<Correction_Member, Waterworks_Kind_Count> Members{{
    {K::Open_Channel, "開水路　補正入力", "Check2", Open_Tasks, Open_Options, 10, 5205, 3795, false,
     Open_Rules},
    {K::Tunnel, "水路トンネル　補正入力", "Check2", Tunnel_Tasks, Tunnel_Options, 11, 5385, 3855, false,
     Tunnel_Rules},
    {K::Drainage_Channel, "排水路　補正入力", "Check2", Drainage_Tasks, Drainage_Options, 10, 5070, 3930,
     true, Drainage_Rules},
    {K::Pipeline, "パイプライン　補正入力", "Check2", Pipeline_Tasks, Tunnel_Options, 11, 4815, 4050, false,
     Pipeline_Rules},
    {K::Irrigation_Route,
     "用水路路線計画　補正入力",
     "Check1",
     Irrigation_Route_Tasks,
     Irrigation_Route_Options,
     8,
     5055,
     3585,
     false,
     {}},
    {K::Drainage_Route,
     "排水路路線計画　補正入力",
     "Check1",
     Drainage_Route_Tasks,
     Route_Options,
     8,
     4905,
     3765,
     false,
     {}},
    {K::Pipeline_Route,
     "パイプライン路線計画　補正入力",
     "Check1",
     Pipeline_Route_Tasks,
     Route_Options,
     8,
     4965,
     3390,
     false,
     {}},
}};

// The member table and the kind table agree on every count.
constexpr bool Members_Match_Kinds() {
    // Evaluated at compile time: a wrong order or count would pair boxes with the wrong stored
    // elements, so it stops the build instead. The split must also leave a task in both columns;
    // the open channel's 16 tasks with left_tasks 10 give 10 and 6.
    for (int i = 0; i < Waterworks_Kind_Count; ++i) {
        const Correction_Member& m = Members[U(i)];
        if (static_cast<int>(m.kind) != i) return false;
        const Waterworks_Kind_Spec& k = Waterworks_Kind_Table[U(i)];
        if (static_cast<int>(m.tasks.size()) != Task_Box_Count(k)) return false;
        if (static_cast<int>(m.options.size()) != k.options) return false;
        if (m.left_tasks <= 0 || m.left_tasks >= static_cast<int>(m.tasks.size())) return false;
    }
    return true;
}
static_assert(Members_Match_Kinds(),
              "one member per kind, in kind order, with a box for every task and option element");

const Correction_Member& Member_Of(Waterworks_Kind kind) {
    return Members[U(Kind_Number(kind))];
}

// The part of a task's caption that names its group: "3" of "3-2)…", "10" of "10)…".
std::string_view Group_Of(std::string_view caption) {
    // One irrigation route caption uses a full-width bracket. For "３）資料の検討" no ASCII mark is
    // found, `end` is npos, and the smaller `wide` gives "３". With neither mark present the whole
    // caption would be returned.
    const std::size_t end = caption.find_first_of("-)");
    const std::size_t wide = caption.find("）");
    return caption.substr(0, std::min(end, wide));
}
// A task numbered in parts, "3-1)…" (the drainage channel's "3-2水路…" has no bracket).
bool Has_Parts(std::string_view caption) {
    const std::size_t dash = caption.find('-');
    // A missing bracket yields npos, which is larger than the dash position, so "3-2水路…" counts as
    // having parts; "10)…" has no dash and does not.
    return dash != std::string_view::npos && dash < caption.find(')');
}

// A QPointer turns null when its dialog is destroyed, so the table owns nothing and keeps no
// dangling pointer.
std::array<QPointer<Waterworks_Correction_Dialog>, Waterworks_Kind_Count>& Instances() {
    static std::array<QPointer<Waterworks_Correction_Dialog>, Waterworks_Kind_Count> open;
    return open;
}

constexpr std::string_view Corrected_Caption = "入力済";

}  // namespace

// Form_Load comes last because it reaches the boxes through the vectors filled here. Those vectors
// do not own the widgets; the dialog does, as their parent.
Waterworks_Correction_Dialog::Waterworks_Correction_Dialog(Global_Block& g, Waterworks_Kind kind,
                                                           QWidget* parent)
    : QDialog(parent), g_(g), kind_(kind) {
    const Correction_Member& m = Member_Of(kind);
    const Waterworks_Kind_Spec& k = Waterworks_Kind_Of(kind);
    setObjectName(Q(k.dialog));
    setProperty(app::Project_Window_Property, true);
    setWindowTitle(Q(m.caption));
    // Its own window over the main window, centred on it, with a close box.
    setProperty(app::Top_Level_Property, true);
    // Qt::CustomizeWindowHint drops the default title bar hints, so the fixed-size dialogs get
    // just the title and close box named here.
    if (m.sizeable)
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    else
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);

    auto* outer = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    left->setSpacing(2);
    right->setSpacing(2);
    columns->addLayout(left);
    columns->addLayout(right);
    outer->addLayout(columns);
    const int count = static_cast<int>(m.tasks.size());
    for (int i = 0; i < count; ++i) {
        const std::string_view caption = m.tasks[U(i)];
        QCheckBox* box = Make_Check(this, m.task_array, i, caption);
        // Appending in caption order keeps Task_Box(i) on caption i, whichever column the box goes
        // to.
        tasks_.push_back(box);
        QVBoxLayout* column = i < m.left_tasks ? left : right;
        // An extra gap between numbered groups where a group has parts.
        if (i > 0 && i != m.left_tasks) {
            // The first box of either column gets no gap. In the open channel list a gap falls
            // between "2)" and "3-1)" and between "4-2)" and "5)", but not within group 3, nor
            // between "5)" and "6)", as neither of those has parts.
            const std::string_view before = m.tasks[U(i - 1)];
            if (Group_Of(before) != Group_Of(caption) && (Has_Parts(before) || Has_Parts(caption)))
                column->addSpacing(app::Px(120));
        }
        column->addWidget(box);
    }
    auto* heading = new QLabel(Q("補　正"), this);
    heading->setObjectName("Label1");
    right->addSpacing(app::Px(120));
    right->addWidget(heading);
    for (int i = 0; i < static_cast<int>(m.options.size()); ++i) {
        QCheckBox* box = Make_Check(this, "Check3", i, m.options[U(i)].caption);
        options_.push_back(box);
        right->addWidget(box);
        // A hidden box is never shown, and stored all the same.
        if (m.options[U(i)].hidden) box->hide();
    }
    left->addStretch(1);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    constexpr std::string_view Button_Captions[] = {"Ｏ　　Ｋ", "キャンセル"};
    for (int i = 0; i < 2; ++i) {
        QPushButton* b =
            Make_Button(this, app::Element_Name("Command1", i).toStdString(), Button_Captions[i]);
        // Push buttons in a QDialog are auto-default, so without this Enter could press one of
        // them while the user is still ticking boxes.
        b->setAutoDefault(false);
        command1_.push_back(b);
        buttons->addWidget(b);
        // The index is captured by value because the loop variable is gone by the time a click
        // arrives.
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    outer->addLayout(buttons);

    // The designed client area, or more where the platform's font needs it; every box is shown while the
    // size is taken, so the pipeline's last task box has its room when a rule shows it.
    const QSize designed(app::Px(m.width), app::Px(m.height));
    // The larger value is taken for width and height separately.
    const QSize size = designed.expandedTo(sizeHint());
    if (m.sizeable) {
        // The user may shrink this window to what the layout needs, even below the designed size.
        setMinimumSize(sizeHint());
        resize(size);
    } else {
        setFixedSize(size);
    }
    // A later dialog of the same kind takes over this entry, and Open_Instance then returns that
    // one.
    Instances()[U(Kind_Number(kind))] = this;
    Form_Load();
}

Waterworks_Correction_Dialog::~Waterworks_Correction_Dialog() = default;

Waterworks_Correction_Dialog* Waterworks_Correction_Dialog::Open_Instance(Waterworks_Kind kind) {
    return Instances()[U(Kind_Number(kind))].data();
}

// Form_Load is public and can run again on the same dialog, so this undoes what earlier rules
// left: a changed caption, disabled boxes and the shown extra box. Tasks start ticked, options
// unticked.
void Waterworks_Correction_Dialog::Created_State() {
    const Correction_Member& m = Member_Of(kind_);
    for (int i = 0; i < Task_Count(); ++i) {
        QCheckBox* box = Task_Box(i);
        box->setText(Q(m.tasks[U(i)]));
        box->setEnabled(true);
        box->setChecked(true);
    }
    // Hiding does not change the tick set above, and Save_Data stores this box like the others.
    if (kind_ == Waterworks_Kind::Pipeline) Task_Box(Pipeline_Extra_Box)->hide();
    for (QCheckBox* box : options_) box->setChecked(false);
}

// Applies each matching rule rather than stopping at the first. It works on ticks and enabling
// left by Created_State, so it must run after it.
void Waterworks_Correction_Dialog::Apply_Design_Kind_Rules() {
    const Correction_Member& m = Member_Of(kind_);
    if (m.rules.empty() || !row_) return;
    // The kind shown on the form at this moment; with the form closed nothing is chosen.
    const Data_norin_sekkei_suiro* form = Data_norin_sekkei_suiro::Open_Instance();
    // The value −1 matches no Equal rule, but it is below both 1 and 2, so both tunnel rules still
    // apply while the form is closed.
    const double kind = form ? form->Design_Kind_Shown(kind_, *row_) : -1;
    for (const Design_Kind_Rule& rule : m.rules) {
        const bool applies = rule.when == W::Equal ? kind == rule.design_kind : kind < rule.design_kind;
        if (!applies) continue;
        for (int box : rule.cleared) {
            // Negative entries pad the fixed array of three and must be skipped, since they are
            // not box indexes.
            if (box < 0) continue;
            Task_Box(box)->setChecked(false);
            Task_Box(box)->setEnabled(false);
        }
        if (rule.implementation_view) {
            // Box 18, "17)点検とりまとめ", appears, and box 17 changes from "16)点検照査とりまとめ" to "16)照査".
            Task_Box(Pipeline_Extra_Box)->show();
            Task_Box(Pipeline_Extra_Box - 1)->setText(Q(Pipeline_Check_Caption));
        }
    }
}

// Captures the project counter and the row that a later Save_Data will check and use. Without a
// row the dialog shows the plain created state, and rules, stored flags and saving are all
// skipped.
void Waterworks_Correction_Dialog::Form_Load() {
    project_ = g_.Project_Clears;
    row_ = Correction_Row(kind_, Row_Index_Entry(g_, kind_));
    Created_State();
    Apply_Design_Kind_Rules();
    // Must follow the rules: for a corrected row the stored ticks replace those the rules cleared,
    // while the disabling stays in force.
    Exit_Data();
}

// Copies from the record to the boxes, the reverse of Save_Data. A row without the mark keeps the
// ticks from the created state and the rules, because its elements do not yet hold a saved set of
// flags.
void Waterworks_Correction_Dialog::Exit_Data() {
    if (!row_) return;
    const Waterworks_Kind_Spec& k = Waterworks_Kind_Of(kind_);
    std::span<const double> e = Waterworks_Row(std::as_const(g_), kind_, *row_);
    if (e[U(k.mark_element)] != 1.0) return;
    for (int i = 0; i < Task_Count(); ++i) Task_Box(i)->setChecked(e[U(Task_Element(k, i))] != 0.0);
    for (int i = 0; i < Option_Count(); ++i)
        Option_Box(i)->setChecked(e[U(k.first_option_element + i)] != 0.0);
}

// Writes to the row captured at load, so a change of the kind's row index while the dialog is open
// does not redirect the save.
void Waterworks_Correction_Dialog::Save_Data() {
    // The row it shows belongs to the project open when it loaded: after a new, opened or closed project it
    // stores nothing into the rows of the next.
    if (!row_ || g_.Project_Clears != project_) return;
    const Waterworks_Kind_Spec& k = Waterworks_Kind_Of(kind_);
    std::span<double> e = Waterworks_Row(g_, kind_, *row_);
    // A partially checked box would count as set. Disabled and hidden boxes are stored as well, so
    // a task cleared by a rule is saved as 0.
    auto flag = [](const QCheckBox* box) { return box->checkState() != Qt::Unchecked ? 1.0 : 0.0; };
    for (int i = 0; i < Task_Count(); ++i) e[U(Task_Element(k, i))] = flag(Task_Box(i));
    for (int i = 0; i < Option_Count(); ++i) e[U(k.first_option_element + i)] = flag(Option_Box(i));
    // Without this mark Exit_Data would ignore the flags just written the next time the row is
    // shown.
    e[U(k.mark_element)] = 1.0;
    // With the form closed the mark alone tells its next load to show "入力済".
    if (Data_norin_sekkei_suiro* form = Data_norin_sekkei_suiro::Open_Instance())
        form->Set_Correction_Caption(kind_, *row_, Q(Corrected_Caption));
}

// An index other than 0 closes without storing. OK closes as well when Save_Data returned early
// and wrote nothing.
void Waterworks_Correction_Dialog::Command1_Click(int index) {
    if (index == 0) Save_Data();
    close();
}

}  // namespace valkaro::norin_sekkei
