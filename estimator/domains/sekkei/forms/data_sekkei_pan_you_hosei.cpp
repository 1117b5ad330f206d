/*
 * Shows the correction dialog for one row of the retaining wall form, in six layouts picked by the
 * member number. The Members table joins the entries to show, the variants that say where they are
 * stored, and the combinations that are refused. Load_Row turns a button index into variant and
 * row and fills the controls; Ok checks the rules, writes the values through the work row into the
 * row's block and renews the button on the form. Hosei_Index has to be set before construction,
 * since the constructor loads that row.
 */
#include "estimator/domains/sekkei/forms/data_sekkei_pan_you_hosei.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <array>
#include <map>
#include <span>

#include "estimator/app/data_entry_form.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/twips.h"
#include "estimator/domains/sekkei/forms/data_sekkei_pan_you.h"
#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"
#include "estimator/domains/sekkei/sekkei_lists.h"
#include "platform/desktop/area_window.h"

namespace valkaro::sekkei {

namespace {

constexpr int Combo = -1;  // an entry that is the shape list, not a box

// One entry of a member: a Check2 box (its index) or the list, in work-row order.
struct Entry {
    // Also the index into check2_, which the constructor fills in table order, so the box numbers
    // must run 0, 1, 2 and so on. In Entries6 the list stands between boxes 3 and 4, so the sixth
    // entry is box 4.
    int box;
    std::string_view caption;
};

struct Rule {
    std::array<int, 3> boxes;  // −1 fills
    const char* message;
};
// The first rule that matches gives the message, so the rule with three boxes stands before the
// pairs; after them it would never be reached. Boxes 1 to 3 have the same meaning in Entries2 and
// Entries4, which lets three dialogs share these rules.
constexpr Rule Rules_A[] = {
    {{1, 3, 2}, "予備設計済みと標準設計使用と設計計算無しの組合せは行えません。"},
    {{1, 3, -1}, "予備設計済みと設計計算無しの組合せは行えません。"},
    {{1, 2, -1}, "予備設計済みと標準設計使用の組合せは行えません。"},
    {{3, 2, -1}, "標準設計使用と設計計算無しの組合せは行えません。"},
};
constexpr Rule Rule_B[] = {{{1, 2, -1}, "予備設計済みと設計計算無しの組合せは行えません。"}};
constexpr Rule U_Wall_Rules[] = {
    {{1, 2, 3}, "予備設計未と設計計算無しと簡易法で設計の組合せは行えません。"},
    {{1, 3, -1}, "予備設計未と簡易法で設計の組合せは行えません。"},
    {{1, 2, -1}, "予備設計未と設計計算無しの組合せは行えません。"},
    {{3, 2, -1}, "簡易法で設計と設計計算無しの組合せは行えません。"},
};

constexpr Entry Entries1[] = {
    {0, "基礎工検討なし"}, {1, "現地踏査計上"}, {2, "協議資料計上なし"}, {3, "簡略化可能"}};
constexpr Entry Entries2[] = {{0, "現地踏査計上"},
                              {1, "予備設計済み"},
                              {2, "標準設計使用"},
                              {3, "設計計算・安定計算無し"},
                              {4, "類似構造物"}};
constexpr Entry Entries4[] = {{0, "現地踏査計上"},           {1, "予備設計済み"},   {2, "標準設計使用"},
                              {3, "設計計算・安定計算無し"}, {4, "スベリ計算なし"}, {5, "類似構造物"}};
constexpr Entry Entries5[] = {{0, "現地踏査計上"},   {1, "予備設計済み"}, {2, "設計計算・安定計算無し"},
                              {3, "スベリ計算なし"}, {4, "類似構造物"},   {5, "高度技術経費採用"}};
constexpr Entry Entries6[] = {{0, "現地踏査計上"}, {1, "予備設計を行っていない"}, {2, "設計計算無し"},
                              {3, "簡易法で設計"}, {Combo, "形状による補正"},     {4, "類似構造物"}};

// One variant of a member: its title, the item of the form (Wall_Items index) and the row elements of its
// entries, in entry order.
struct Variant {
    std::string_view title;
    int item;
    // Entry i is stored in elements[i]. Places left over are 0 and are not read, because the loops
    // stop at the number of entries.
    std::array<int, 6> elements;
};
constexpr Variant Variants1[] = {{"予備設計補正", 0, {2, 3, 4, 5}}};
constexpr Variant Variants2[] = {{"逆Ｔ式擁壁詳細設計", 1, {7, 8, 9, 10, 11}}};
constexpr Variant Variants3[] = {{"重力式擁壁詳細設計", 2, {35, 36, 37, 38, 39}}};
// The order follows the button index: 0-2, 3-5 and 6-8, matching the bases 0, 3 and 6 of these
// walls in Wall_Items.
constexpr Variant Variants4[] = {{"モタレ式擁壁詳細設計", 4, {13, 14, 15, 16, 17, 18}},
                                 {"井型擁壁詳細設計", 5, {42, 43, 44, 45, 46, 47}},
                                 {"大型ブロック積擁壁詳細設計", 6, {49, 50, 51, 52, 53, 54}}};
constexpr Variant Variants5[] = {{"補強土詳細設計", 7, {20, 21, 22, 23, 24, 40}}};
constexpr Variant Variants6[] = {{"Ｕ型擁壁詳細設計", 8, {26, 27, 28, 29, 30, 31}}};

struct Member {
    std::span<const Entry> entries;
    std::span<const Variant> variants;  // one per three buttons
    int scratch_first;                  // work-row element of the first entry at OK
    std::span<const Rule> rules;
};
constexpr Member Members[] = {
    {Entries1, Variants1, 2, {}},      {Entries2, Variants2, 7, Rules_A},
    {Entries2, Variants3, 7, Rules_A}, {Entries4, Variants4, 7, Rules_A},
    {Entries5, Variants5, 7, Rule_B},  {Entries6, Variants6, 7, U_Wall_Rules},
};

// std::less<> lets find take a string_view without building a string. A deleted dialog leaves its
// entry behind with a null pointer, so Open_Instance gives null for it just as for a name never
// entered.
std::map<std::string, QPointer<Data_sekkei_pan_you_hosei>, std::less<>>& Instances() {
    static std::map<std::string, QPointer<Data_sekkei_pan_you_hosei>, std::less<>> open;
    return open;
}

// The same mapping as in the form's own file. The two must agree, or the dialog would edit another
// row than the one whose button was pressed.
Doubles<65>& Row_Block(Global_Block& g, int r) {
    return r == 1 ? g.SEKI_YOU2.D2 : r == 2 ? g.SEKI_YOU2.D3 : g.SEKI_YOU2.D4;
}

}  // namespace

Data_sekkei_pan_you_hosei::Data_sekkei_pan_you_hosei(Global_Block& g, int member, QWidget* parent)
    : QWidget(parent), g_(g), member_(member >= 1 && member <= 6 ? member : 1) {
    // The initializer turns a member number outside 1 to 6 into 1, so this index stays inside the
    // table.
    const Member& m = Members[member_ - 1];
    setProperty(app::Project_Window_Property, true);
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (const Entry& e : m.entries) {
        if (e.box == Combo) {
            combo1_ = Make_Combo(this, "Combo1", -1, U_Wall_Shape_List);
            grid->addWidget(Make_Label(this, e.caption), row++, 0, 1, 2);
            grid->addWidget(combo1_, row++, 0, 1, 2);
            continue;
        }
        check2_.push_back(Make_Check(this, "Check2", e.box, e.caption));
        grid->addWidget(check2_.back(), row++, 0, 1, 2);
    }
    command1_.push_back(Make_Button(this, "Command1(0)", "Ｏ　　Ｋ"));
    command1_.push_back(Make_Button(this, "Command1(1)", "キャンセル"));
    grid->addWidget(command1_[0], row, 0, Qt::AlignHCenter);
    grid->addWidget(command1_[1], row, 1, Qt::AlignHCenter);
    connect(command1_[0], &QPushButton::clicked, this, [this] { Ok(); });
    connect(command1_[1], &QPushButton::clicked, this, [this] { Cancel(); });
    setWindowTitle(Q(m.variants[0].title));
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
    // The key has to equal the dialog name in Wall_Items, because the form looks up an open dialog
    // by that name.
    Instances()[std::string(Wall_Dialog_Names[member_ - 1])] = this;
    // Comes last, as it sets the boxes and the list created above and replaces the provisional
    // title.
    Load_Row(g_.Hosei_Index);
}

Data_sekkei_pan_you_hosei::~Data_sekkei_pan_you_hosei() = default;

Data_sekkei_pan_you_hosei* Data_sekkei_pan_you_hosei::Open_Instance(std::string_view name) {
    auto it = Instances().find(name);
    return it == Instances().end() ? nullptr : it->second.data();
}

void Data_sekkei_pan_you_hosei::Load_Row(int index) {
    const Member& m = Members[member_ - 1];
    // Only the dialog's own buttons exist: 0 to 2, or 0 to 8 for the three walls of one dialog.
    const int last = 3 * static_cast<int>(m.variants.size()) - 1;
    // An index out of range falls back to 0. In the fourth dialog last is 3 * 3 - 1 = 8, and index
    // 7 means variant 7 / 3 = 2 and row 7 % 3 + 1 = 2.
    index_ = index >= 0 && index <= last ? index : 0;
    const Variant& v = m.variants[static_cast<std::size_t>(index_ / 3)];
    setWindowTitle(Q(v.title));
    // The standard-design box is offered for the leaning walls only; hidden, it still loads and stores.
    if (member_ == 4) check2_[2]->setVisible(index_ <= 2);
    // By now the index and title are those of the new row; in another state the boxes just keep
    // what they show.
    if (g_.Project_State != 2) return;
    // Shown straight from the row: the work row is the calculation's and OK's, and a dialog closed without OK
    // leaves the project as it was.
    const Doubles<65>& row = Row_Block(g_, index_ % 3 + 1);
    for (std::size_t i = 0; i < m.entries.size(); ++i) {
        const double value = row[static_cast<std::size_t>(v.elements[i])];
        const Entry& e = m.entries[i];
        if (e.box == Combo)
            app::Data_Entry_Form::Set_List_Index(combo1_, value);
        else
            check2_[static_cast<std::size_t>(e.box)]->setChecked(value != 0);
    }
}

bool Data_sekkei_pan_you_hosei::Ok() {
    const Member& m = Members[member_ - 1];
    for (const Rule& rule : m.rules) {
        // A rule applies when the boxes it names are all ticked; the −1 places are passed over.
        bool all = true;
        for (int box : rule.boxes)
            if (box >= 0 && !check2_[static_cast<std::size_t>(box)]->isChecked()) all = false;
        if (all) {
            app::Dialogs& d = dialogs_ ? *dialogs_ : app::Standard_Dialogs();
            d.Warning(this, Q(rule.message), "補正エラー");
            // Leaves before anything is written, so the record is unchanged and the dialog stays
            // open for correction.
            return false;
        }
    }
    const Variant& v = m.variants[static_cast<std::size_t>(index_ / 3)];
    const int r = index_ % 3 + 1;
    auto& work = g_.SEKI_YOU2.D1;
    Doubles<65>& row = Row_Block(g_, r);
    for (std::size_t i = 0; i < m.entries.size(); ++i) {
        const Entry& e = m.entries[i];
        const double value = e.box == Combo
                                 ? app::Data_Entry_Form::List_Index(combo1_)
                                 : (check2_[static_cast<std::size_t>(e.box)]->isChecked() ? 1.0 : 0.0);
        // The work elements run on from scratch_first, while those of the row come from the
        // variant and may jump: the sixth entry of item 8) goes to work[12] and from there to row
        // element 40.
        const auto scratch = static_cast<std::size_t>(m.scratch_first) + i;
        work[scratch] = value;
        row[static_cast<std::size_t>(v.elements[i])] = work[scratch];
    }
    // The row's button shows the new summary while the form is open; a closed form is not loaded for it.
    if (Data_sekkei_pan_you* form = Data_sekkei_pan_you::Open_Instance())
        if (QPushButton* button = form->Row_Button(v.item, r)) button->setText(Wall_Row_Caption(v.item, row));
    platform::Close_With_Frame(this);
    return true;
}

// There is nothing to undo, because the ticks reach the record only through Ok.
void Data_sekkei_pan_you_hosei::Cancel() {
    platform::Close_With_Frame(this);
}

}  // namespace valkaro::sekkei
