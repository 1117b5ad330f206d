/*
 * Edits the GENBA record of the Global_Block, which holds the site technical work entries and
 * their settings. The constructor builds the boxes and gives the settings their opening texts;
 * Exit_Data fills the boxes from the record and Save_Data writes them back to the same slots, so
 * the two must change together. Days and months of the light van share slot D1[4], with D1[8]
 * telling which is meant, and Option1_Click keeps one of the two boxes open. Gasoline_Recompute
 * derives the litres per day from three other boxes.
 */
#include "estimator/domains/sekou/forms/data_sekou_input.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/numbers.h"
#include "estimator/app/form_kit.h"
#include "platform/desktop/worked_figure.h"

namespace valkaro::sekou {

namespace {

using app::Make_Label;

constexpr std::string_view Path[] = {"genba", "ab2"};
constexpr app::Data_Form_Spec Spec{.form = "Data_sekou_input",
                                   .caption = "現場技術業務　入力",
                                   .key = "ab2",
                                   .tree_path = Path,
                                   .next = "",
                                   .back = "",
                                   .buttons = {},
                                   .narrow_width = 16000,
                                   .save_before_unmark = true};

// Both grade lists show these texts and the record keeps the chosen position, so a changed order
// would give stored records other grades.
constexpr std::string_view Grades[] = {"技師（Ａ）", "技師（Ｂ）", "技師（Ｃ）", "技術員"};

// The settings boxes and the texts they open with.
constexpr const char* Text2_Initial[] = {"19.5", "125", "0.5", "30", "2.89"};
// Quantity and price in turn for each light-van row: 0.8 and 117 belong to the gasoline, 0.3 and
// 179 to the running hours, 1.0 and 711 to the day of use.
constexpr const char* Text3_Initial[] = {"0.8", "117", "0.3", "179", "1.0", "711"};

constexpr int Box_Width = 80;
const QColor Disabled_Grey(224, 224, 224);

// Return and the keypad's Enter count alike. The type is tested first because the cast is valid
// for a key event only.
bool Is_Enter(const QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// An index of -1 is given for a box that stands alone, as Text4 does.
QLineEdit* Box(QWidget* parent, std::string_view array, int index) {
    QLineEdit* box = app::Make_Text(parent, array, index);
    app::Take_Numbers(box);  // every box of the form takes a number
    box->setFixedWidth(Box_Width);
    return box;
}

// Changes the background in a copy of the box's own palette, so that its other colours stay.
void Set_Box_Colour(QLineEdit* box, const QColor& colour) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}

}  // namespace

// The controls are made on the form body first and laid out afterwards; adding one to a group
// box's layout makes that group box its parent.
Data_sekou_input::Data_sekou_input(Global_Block& g, QWidget* parent) : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    Check1[0] = app::Make_Check(b, "Check1", 0, "１）管理技術者");
    Check1[1] = app::Make_Check(b, "Check1", 1, "２）現場技術員");
    Check1[2] = app::Make_Check(b, "Check1", 2, "超過勤務");
    Check1[3] = app::Make_Check(b, "Check1", 3, "１）現場経費（ライトバン）");
    for (int i = 0; i < 2; ++i) Combo1[static_cast<std::size_t>(i)] = app::Make_Combo(b, "Combo1", i, Grades);
    for (int i = 0; i < 5; ++i) Text1[static_cast<std::size_t>(i)] = Box(b, "Text1", i);
    for (int i = 0; i < 2; ++i) {
        Option1[static_cast<std::size_t>(i)] = new QRadioButton(b);
        Option1[static_cast<std::size_t>(i)]->setObjectName(app::Element_Name("Option1", i));
    }
    Text4 = Box(b, "Text4", -1);
    for (int i = 0; i < 6; ++i) Text2[static_cast<std::size_t>(i)] = Box(b, "Text2", i);
    for (int i = 0; i < 6; ++i) Text3[static_cast<std::size_t>(i)] = Box(b, "Text3", i);
    // Five texts for six boxes: Text2[5] repeats the distance and has no setting of its own.
    for (int i = 0; i < 5; ++i) Text2[static_cast<std::size_t>(i)]->setText(Text2_Initial[i]);
    for (int i = 0; i < 6; ++i) Text3[static_cast<std::size_t>(i)]->setText(Text3_Initial[i]);

    auto* outer = new QHBoxLayout(b);
    // Left: the engineers and the light van.
    auto* left = new QVBoxLayout;
    outer->addLayout(left);
    left->addWidget(Make_Label(b, "１．現場技術業務"));
    auto* staff = new QGroupBox("１．直接人件費", b);
    left->addWidget(staff);
    auto* sg = new QGridLayout(staff);
    sg->addWidget(Make_Label(staff, "技術者職種"), 0, 1);
    sg->addWidget(Make_Label(staff, "数量"), 0, 2);
    sg->addWidget(Check1[0], 1, 0);
    sg->addWidget(Combo1[0], 1, 1);
    sg->addWidget(Text1[0], 1, 2);
    sg->addWidget(Make_Label(staff, "（回）"), 1, 3);
    sg->addWidget(Check1[1], 2, 0);
    sg->addWidget(Combo1[1], 2, 1);
    sg->addWidget(Text1[1], 2, 2);
    sg->addWidget(Make_Label(staff, "（月）"), 2, 3);
    sg->addWidget(Check1[2], 3, 1, Qt::AlignRight);
    sg->addWidget(Text1[2], 3, 2);
    sg->addWidget(Make_Label(staff, "（時間）"), 3, 3);
    auto* expense = new QGroupBox("２．直接経費", b);
    left->addWidget(expense);
    auto* eg = new QGridLayout(expense);
    eg->addWidget(Check1[3], 0, 0, 1, 3);
    auto* unit = new QGroupBox("日：月入力単位選択", expense);
    auto* ug = new QGridLayout(unit);
    // Both radio buttons end up children of this one group box, which is what makes Qt switch one
    // off when the other is chosen.
    ug->addWidget(Option1[0], 0, 0);
    ug->addWidget(Text1[3], 0, 1);
    ug->addWidget(Make_Label(unit, "（日）"), 0, 2);
    ug->addWidget(Option1[1], 1, 0);
    ug->addWidget(Text4, 1, 1);
    ug->addWidget(Make_Label(unit, "（月）"), 1, 2);
    eg->addWidget(unit, 1, 0, 1, 3);
    eg->addWidget(Make_Label(expense, "１日当り走行距離（往復距離）"), 2, 0);
    eg->addWidget(Text1[4], 2, 1);
    eg->addWidget(Make_Label(expense, "（km）"), 2, 2);
    left->addStretch(1);

    // Right: the settings.
    auto* right = new QVBoxLayout;
    outer->addLayout(right);
    outer->addStretch(1);
    right->addWidget(Make_Label(b, "［　設　　　定　］"));
    auto* days = new QGroupBox("１．勤務日数", b);
    right->addWidget(days);
    auto* dg = new QHBoxLayout(days);
    dg->addWidget(Make_Label(days, "１．現場技術員　勤務日数"));
    dg->addWidget(Text2[0]);
    dg->addWidget(Make_Label(days, "（日/月） ： （ライトバン日/月）"));
    dg->addStretch(1);
    auto* overtime = new QGroupBox("２．超過勤務時間単価", b);
    right->addWidget(overtime);
    auto* og = new QHBoxLayout(overtime);
    // The form only collects the two factors. With the opening texts the row reads day rate × 1/8
    // × 125/100 × 0.5, so a day rate of 40,000 yen would give 3,125 yen an hour.
    og->addWidget(Make_Label(overtime, "１．基準日額×1/8×"));
    og->addWidget(Text2[1]);
    og->addWidget(Make_Label(overtime, "／100×"));
    og->addWidget(Text2[2]);
    og->addStretch(1);
    auto* van = new QGroupBox("３．ライトバン単価", b);
    right->addWidget(van);
    auto* vg = new QGridLayout(van);
    vg->addWidget(Make_Label(van, "１)ガソリン数量"), 0, 0, 1, 5);
    vg->addWidget(Make_Label(van, "１日当り走行距離/走行平均速度×1時間当り燃料消費量"), 1, 0, 1, 5);
    auto* formula = new QHBoxLayout;
    formula->addWidget(Make_Label(van, "数量　＝"));
    formula->addWidget(Text2[5]);
    formula->addWidget(Make_Label(van, "/"));
    formula->addWidget(Text2[3]);
    formula->addWidget(Make_Label(van, "km　 ×"));
    formula->addWidget(Text2[4]);
    formula->addWidget(Make_Label(van, "Ｌ/ｈ"));
    formula->addStretch(1);
    vg->addLayout(formula, 2, 0, 1, 5);
    vg->addWidget(Make_Label(van, "(円)"), 3, 4);
    vg->addWidget(Make_Label(van, "名称"), 4, 0);
    vg->addWidget(Make_Label(van, "規格"), 4, 1);
    vg->addWidget(Make_Label(van, "数量"), 4, 3);
    vg->addWidget(Make_Label(van, "単価"), 4, 4);
    struct Van_Row {
        const char* name;
        const char* spec;
        const char* unit;
    };
    const Van_Row rows[] = {{"２)ガソリン１日当り数量", "", "（Ｌ）"},
                            {"３)機械運転損料", "ライトバン　1500ｃｃ", "（ｈ）"},
                            {"４)機械供用損料", "ライトバン　1500ｃｃ", "（日）"}};
    // Row r takes the pair Text3[2r] and Text3[2r + 1]: r = 1 puts Text3[2] under the quantity and
    // Text3[3] under the price, in grid row 6.
    for (int r = 0; r < 3; ++r) {
        vg->addWidget(Make_Label(van, rows[r].name), 5 + r, 0);
        vg->addWidget(Make_Label(van, rows[r].spec), 5 + r, 1);
        vg->addWidget(Make_Label(van, rows[r].unit), 5 + r, 2);
        vg->addWidget(Text3[static_cast<std::size_t>(2 * r)], 5 + r, 3);
        vg->addWidget(Text3[static_cast<std::size_t>(2 * r + 1)], 5 + r, 4);
    }
    right->addStretch(1);

    // The clicked signal comes from the user's choice and not from setChecked, which is why
    // Exit_Data calls Option1_Click itself.
    for (int i = 0; i < 2; ++i)
        connect(Option1[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    // Text4 is not in this order; eventFilter makes the step from the overtime hours to it.
    Set_Entry_Order({Text1.begin(), Text1.end()});
    // The litres follow the distance, the speed and the fuel use as each is taken, and the formula row
    // repeats the distance, which it stores nowhere: neither takes typing.
    platform::Work_Out_From(this, {.name = "ガソリン１日当り数量",
                                   .kind = platform::Figure_Kind::Worked_Out,
                                   .sources = {Text1[4], Text2[3], Text2[4]},
                                   .shown_in = {Text2[5], Text3[0]},
                                   .work_out = [this] { Gasoline_Recompute(); }});
}

// The box of the unit not chosen is emptied as well as closed, so a figure typed there is gone
// when the user switches back. Clicking the unit already chosen leaves its own figure alone.
void Data_sekou_input::Option1_Click(int index) {
    QLineEdit* off = index == 0 ? Text4 : Text1[3];
    QLineEdit* on = index == 0 ? Text1[3] : Text4;
    off->setEnabled(false);
    Set_Box_Colour(off, Disabled_Grey);
    off->clear();
    on->setEnabled(true);
    on->setPalette(QPalette());  // the window background again
}

// Copies the distance into the formula row, reads it back from there and rounds the litres to one
// decimal. For 40 km at 30 km/h and 2.89 L/h: 40 / 30 × 2.89 = 3.853, times 10 plus 0.5 is 39.03,
// cut to 39, shown as 3.9.
void Data_sekou_input::Gasoline_Recompute() {
    Text2[5]->setText(Text1[4]->text());
    const double a = Text_Number(Text2[5]);
    const double speed = Text_Number(Text2[3]);
    const double c = Text_Number(Text2[4]);
    // No speed gives no quotient: the box shows 0 rather than an infinite figure.
    const double litres = speed == 0 ? 0 : common::Int(a / speed * c * 10 + 0.5) / 10;
    Text3[0]->setText(Number_Text(litres));
}

// Looks only at Enter in the overtime box while the days box is closed; every other event goes to
// the base form.
bool Data_sekou_input::eventFilter(QObject* watched, QEvent* e) {
    // By months the days box is closed: Enter goes on to the months box.
    if (watched == Text1[2] && Is_Enter(e) && !Text1[3]->isEnabled()) {
        Text4->setFocus(Qt::OtherFocusReason);
        // The event ends here, otherwise the base form would handle the same Enter again.
        return true;
    }
    return app::Data_Form_Protocol::eventFilter(watched, e);
}

// The arrays of the record are used from slot 1. D1 holds Text1 in 1 to 5, the grades in 6 and 7,
// the van's unit in 8, Text2 without its last box in 9 to 13, and Text3 in 14 to 19.
void Data_sekou_input::Save_Data() {
    auto& r = g_.GENBA;
    for (std::size_t i = 0; i < 4; ++i) r.I1[i + 1] = Check_Value(Check1[i]);
    for (std::size_t i = 0; i < 5; ++i) r.D1[i + 1] = Text_Number(Text1[i]);
    for (std::size_t i = 0; i < 5; ++i) r.D1[i + 9] = Text_Number(Text2[i]);
    for (std::size_t i = 0; i < 6; ++i) r.D1[i + 14] = Text_Number(Text3[i]);
    r.D1[6] = List_Index(Combo1[0]);
    r.D1[7] = List_Index(Combo1[1]);
    // The loop above has put the days box into D1[4], and by months that box is empty, so the slot
    // must be written again from the open box. With neither option on, D1[8] keeps its earlier
    // value.
    if (app::Option_On(Option1[0])) {
        r.D1[8] = 0;
        r.D1[4] = Text_Number(Text1[3]);
    } else if (app::Option_On(Option1[1])) {
        r.D1[8] = 1;
        r.D1[4] = Text_Number(Text4);
    }
}

// Loads the record into the form, whatever the name suggests. The order matters: the boxes are
// filled first, then the litres are worked out from them, and the van's unit is settled last.
void Data_sekou_input::Exit_Data() {
    const auto& r = g_.GENBA;
    for (std::size_t i = 0; i < 4; ++i) Set_Check(Check1[i], r.I1[i + 1]);
    // The settings of a stored record as it holds them, 0 too; a new record's their opening texts.
    const bool as_held = Shows_Stored(r.I1, r.D1);
    // This puts D1[4] into the days box even when it counts months; the unit step at the end
    // corrects that.
    for (std::size_t i = 0; i < 5; ++i) Show_Positive(Text1[i], r.D1[i + 1]);
    for (std::size_t i = 0; i < 5; ++i) Show_Figure(Text2[i], r.D1[i + 9], as_held);
    for (std::size_t i = 0; i < 6; ++i) Show_Figure(Text3[i], r.D1[i + 14], as_held);
    // Unticked too where the record is a stored one, so that leaving the form keeps the choices (a new
    // project's unticked engineer shows none).
    if (r.I1[1] == 1 || as_held) Set_List_Index(Combo1[0], r.D1[6]);
    if (r.I1[2] == 1 || as_held) Set_List_Index(Combo1[1], r.D1[7]);
    // Replaces the litres just loaded from D1[14], or the opening 0.8, by the figure that fits the
    // distance, speed and fuel use now shown.
    Gasoline_Recompute();
    // Option1_Click(1) clears the months figure out of the days box before it is shown in Text4. A
    // unit other than 0 or 1 selects neither option and closes neither box.
    if (r.D1[8] == 0) {
        Option1[0]->setChecked(true);
        Option1_Click(0);
        Show_Positive(Text1[3], r.D1[4]);
    } else if (r.D1[8] == 1) {
        Option1[1]->setChecked(true);
        Option1_Click(1);
        Show_Positive(Text4, r.D1[4]);
    }
}

}  // namespace valkaro::sekou
