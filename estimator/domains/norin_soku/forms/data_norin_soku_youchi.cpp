/*
 * Builds the agricultural land-survey entry form and moves its contents to and from three records
 * of the global block. The constructor lays out the land-survey, public-land and registration
 * sections, then connects the buttons and sets the Enter order. Save_Data copies the widgets into
 * NSOKU_YOUCHI, NSOKU_KOKYOU and NSOKU_YOUCHI1, and Exit_Data fills them from the same slots, so
 * the two must change together. Widgets count from 0 and record slots from 1, hence the shifts by
 * one. Ticking the per-item box overwrites the per-item areas with the common area, which fixes
 * the order of steps on loading.
 */
#include "estimator/domains/norin_soku/forms/data_norin_soku_youchi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "estimator/domains/norin_soku/forms/norin_soku_form_kit.h"

namespace valkaro::norin_soku {

namespace {

// The last step is the same string as the key in Spec, so the two change together.
constexpr std::string_view Path[] = {"norin", "nsoku", "as6n"};
// The form has no buttons of its own: the estimator leaves it through the main window and the tree.
constexpr app::Data_Form_Spec Spec{.form = "Data_norin_soku_youchi",
                                   .caption = "農林　用地測量",
                                   .key = "as6n",
                                   .tree_path = Path,
                                   .next = "",
                                   .back = "",
                                   .buttons = {},
                                   .narrow_width = Narrow_Width,
                                   .save_before_unmark = true};

// The form's own captions, which differ on purpose from the catalogue's contents and from the surveying
// land-survey form's ("地図の転写", "墓地管理者等調査").
constexpr std::string_view Items[] = {"作業計画",
                                      "現地踏査",
                                      "地図の転写",
                                      "地積測量図転写",
                                      "土地登記簿調査",
                                      "建物登記簿調査",
                                      "権利者確認調査（当初）",
                                      "権利者確認調査（追跡）",
                                      "公図等転写連続図作成",
                                      "墓地管理者等調査",
                                      "復元測量",
                                      "境界確認",
                                      "土地境界立会確認書作成",
                                      "補助基準点の設置",
                                      "境界測量",
                                      "用地境界仮杭設置",
                                      "用地境界杭設置",
                                      "境界点間測量",
                                      "面積計算",
                                      "用地実測図作成",
                                      "用地現況測量",
                                      "用地平面図作成",
                                      "土地調書作成",
                                      "打合せ"};
// The constructor reads Items by fixed positions, 0 to 22 in a loop and 23 by itself. The array
// takes its size from the list, so a dropped caption would otherwise be read past the end.
static_assert(std::size(Items) == 24);

// The item (1-based) each per-item area box Text2(0)-(16) stands beside.
constexpr int Item_Of_Area_Box[] = {3, 4, 5, 7, 9, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23};
// Ties the list to the 17 boxes of text2_ and to the 17 area slots D2[2] to D2[18].
static_assert(std::size(Item_Of_Area_Box) == 17);

// The quantity rows of the land survey: label, unit; Text1(i) feeds Val(i+1).
struct Quantity_Row {
    std::string_view label;
    std::string_view unit;
};
// A row's position sets its Text1 box and its slot in NSOKU_YOUCHI.D1, so reordering the rows
// would put new labels on stored values. The unit of row 0 holds up to edition 16 and is replaced
// on the form after that.
constexpr Quantity_Row Quantities[] = {{"２－１）用地面積の入力", "（単位：ha）"},
                                       {"２－２）建物登記簿調査戸数", "（戸）"},
                                       {"２－３）用地境界杭本数", "（本）"},
                                       {"２－４）権利者確認追跡人数", "（人）"},
                                       {"２－５）墓地管理者等調査　", "（使用者：施主数）"},
                                       {"２－６）", "（標準３回）"}};

// One row of the public-land or registration section. Row k shares its index with the tick box,
// the quantity box and, as k + 1, the I1 and D1 slots of the section's record.
struct Item_Row {
    std::string_view caption;
    std::string_view unit;
};
constexpr Item_Row Public_Items[] = {{"公共用地管理者打合せ", "（業務)"},
                                     {"現況実測平面図作成", "（ha)"},
                                     {"横断面図作成", "（km)"},
                                     {"依頼書作成", "（km)"},
                                     {"協議書作成", "（km)"},
                                     {"打合せ", "（標準３回）"}};
constexpr Item_Row Registration_Items[] = {{"地積測量図等作成", "（ha)"},
                                           {"所有権移転登記資料収集整理", "（件）"},
                                           {"地上権設定登記資料収集整理", "（件）"},
                                           {"分筆登記資料収集整理", "（筆数）"},
                                           {"相続登記資料収集整理", "（件）"},
                                           {"代位保存登記資料収集整理", "（件）"},
                                           {"登記名義人表示変更更正登記資料収集整理", "（筆数）"},
                                           {"地図変更・更正登記・地図訂正申出書資料収集整理", "（筆数）"},
                                           {"登記承諾書作成", "（件）"},
                                           {"土地表示登記資料収集整理", "（筆数）"},
                                           {"合筆登記資料収集整理", "（筆数）"},
                                           {"打合わせ", "（標準３回）"}};

// Makes a named quantity box with the input method off, as it takes digits. The caller still has
// to put it into a layout.
QLineEdit* Quantity_Box(QWidget* parent, std::string_view array, int index) {
    QLineEdit* box = Make_Text(parent, array, index);
    app::Ime_Off(box);
    box->setMaximumWidth(90);  // quantities of a few digits: the three sections fit side by side
    return box;
}

}  // namespace

// The edition is read once, here, so the unit captions stay as they are for the life of the form.
// Only captions depend on it: the numbers are stored without conversion.
Data_norin_soku_youchi::Data_norin_soku_youchi(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    // From the 17th agricultural edition the areas are labelled 万㎡ (the same number as hectares).
    const bool man_m2 = Agri_Table_Year(g) > 16;
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b, "１．用地測量　　　（計上する工種をチェックする）"), 0, 0);

    // 1. Land survey: the items with their per-item areas, the quantities and the change-rate lists.
    QGroupBox* land = Make_Frame(b, "Frame1", "");
    auto* lg = new QGridLayout(land);
    QGroupBox* items = Make_Frame(land, "Frame2", "１）作業項目の選択");
    auto* ig = new QGridLayout(items);
    command2_ = Make_Button(items, "Command2", "全チェック");
    ig->addWidget(command2_, 0, 0, Qt::AlignLeft);
    check2_ = Make_Check(items, "Check2", -1, "項目別入力");
    ig->addWidget(check2_, 0, 1);
    // Kept as a member because Check2_Click shows and hides it together with the area boxes.
    per_item_header_ = Make_Centred_Label(items, man_m2 ? "用地面積（万㎡）" : "用地面積（ha）");
    ig->addWidget(per_item_header_, 1, 1);
    // Stops at 23 because the 24th item, the meetings, sits in the quantities frame beside its
    // count.
    for (int i = 0; i < 23; ++i) {
        check1_[static_cast<std::size_t>(i)] = Make_Check(items, "Check1", i, Items[i]);
        ig->addWidget(Check1(i), 2 + i, 0);
    }
    for (int j = 0; j < 17; ++j) {
        text2_[static_cast<std::size_t>(j)] = Quantity_Box(items, "Text2", j);
        // Puts the box on its item's row. Items start at row 2 and are numbered from 1, so item n
        // is on row n + 1: Text2(0) belongs to item 3 and goes on row 4, where Check1(2) stands.
        ig->addWidget(Text2(j), 1 + Item_Of_Area_Box[j], 1);
        // Hidden to match the unticked Check2. The toggled signal fires only on a change, so it
        // would not set this first state.
        Text2(j)->hide();
    }
    per_item_header_->hide();
    // Spans two rows so that the quantities and the change rates stack to its right.
    lg->addWidget(items, 0, 0, 2, 1);

    QGroupBox* amounts = Make_Frame(land, "Frame3", "２）作業量の入力");
    auto* ag = new QGridLayout(amounts);
    // Must exist before the loop below, which places it on the label row of Text1(5).
    check1_[23] = Make_Check(amounts, "Check1", 23, Items[23]);
    // Each quantity takes two grid rows, the label above and the box with its unit below: Text1(2)
    // has its label on row 4 and its box on row 5.
    for (int i = 0; i < 6; ++i) {
        text1_[static_cast<std::size_t>(i)] = Quantity_Box(amounts, "Text1", i);
        ag->addWidget(Make_Label(amounts, Quantities[i].label), 2 * i, 0);
        if (i == 5) ag->addWidget(Check1(23), 2 * i, 1);
        ag->addWidget(Text1(i), 2 * i + 1, 0);
        ag->addWidget(Make_Label(amounts, i == 0 && man_m2 ? "（単位：万㎡）" : Quantities[i].unit),
                      2 * i + 1, 1);
    }
    lg->addWidget(amounts, 0, 1);

    QGroupBox* rates = Make_Frame(land, "Frame4", "３）変化率の入力　　");
    auto* rg = new QGridLayout(rates);
    // The four lists share one array: 0 and 1 belong to the land survey, 2 and 3 to public land.
    // Each pair goes to D1[7] and D1[8] of its own record.
    combo1_[0] = Make_Combo(rates, "Combo1", 0, Feature_Rate_List);
    combo1_[1] = Make_Combo(rates, "Combo1", 1, Land_Scale_List);
    QPushButton* region = Make_Button(rates, "Command3(0)", "地　域");
    connect(region, &QPushButton::clicked, this, [this] { Show_Window("Help_soku_tiiki"); });
    rg->addWidget(Make_Label(rates, "３－１）地物による変化率"), 0, 0);
    rg->addWidget(region, 0, 1);
    rg->addWidget(Combo1(0), 1, 0, 1, 2);
    rg->addWidget(Make_Label(rates, "３－２）縮尺による変化率"), 2, 0, 1, 2);
    rg->addWidget(Make_Label(rates, "用地実測図"), 3, 0, 1, 2);
    rg->addWidget(Combo1(1), 4, 0, 1, 2);
    lg->addWidget(rates, 1, 1, Qt::AlignTop);
    // Spans rows 1 to 3, beside the public-land frame, the registration heading and the
    // registration frame in column 1.
    grid->addWidget(land, 1, 0, 3, 1);

    // 2. Public land.
    grid->addWidget(Make_Label(b, "２．公共用地測量"), 0, 1);
    QGroupBox* public_land = Make_Frame(b, "Frame5", "");
    auto* pg = new QGridLayout(public_land);
    // Check4 and Text4 belong to this second section and Check3 and Text3 to the third, so the
    // array numbers do not follow the section numbers.
    for (int k = 0; k < 6; ++k) {
        check4_[static_cast<std::size_t>(k)] = Make_Check(public_land, "Check4", k, Public_Items[k].caption);
        text4_[static_cast<std::size_t>(k)] = Quantity_Box(public_land, "Text4", k);
        pg->addWidget(Check4(k), k, 0);
        pg->addWidget(Text4(k), k, 1);
        pg->addWidget(Make_Label(public_land, k == 1 && man_m2 ? "（万㎡)" : Public_Items[k].unit), k, 2);
    }
    combo1_[2] = Make_Combo(public_land, "Combo1", 2, Feature_Rate_List);
    combo1_[3] = Make_Combo(public_land, "Combo1", 3, Public_Scale_List);
    QPushButton* public_region = Make_Button(public_land, "Command3(1)", "地　域");
    connect(public_region, &QPushButton::clicked, this, [this] { Show_Window("Help_soku_tiiki"); });
    pg->addWidget(Make_Label(public_land, "地物による変化率"), 6, 0);
    pg->addWidget(public_region, 6, 1);
    pg->addWidget(Combo1(2), 7, 0);
    pg->addWidget(Make_Label(public_land, "縮尺による変化率"), 8, 0);
    pg->addWidget(Combo1(3), 9, 0);
    grid->addWidget(public_land, 1, 1);

    // 3. Registration documents.
    grid->addWidget(Make_Label(b, "３．登記資料収集整理業務"), 2, 1);
    QGroupBox* registration = Make_Frame(b, "Frame6", "");
    auto* sg = new QGridLayout(registration);
    for (int k = 0; k < 12; ++k) {
        check3_[static_cast<std::size_t>(k)] =
            Make_Check(registration, "Check3", k, Registration_Items[k].caption);
        text3_[static_cast<std::size_t>(k)] = Quantity_Box(registration, "Text3", k);
        sg->addWidget(Check3(k), k, 0);
        sg->addWidget(Text3(k), k, 1);
        sg->addWidget(Make_Label(registration, k == 0 && man_m2 ? "（万㎡)" : Registration_Items[k].unit), k,
                      2);
    }
    grid->addWidget(registration, 3, 1, Qt::AlignTop);
    // The empty row 4 and column 2 take up spare space, which keeps the sections together at the
    // top left.
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);
    // Spec lists no buttons, so the bar would have nothing to offer.
    Button_Bar()->hide();

    connect(check2_, &QCheckBox::toggled, this, [this](bool ticked) { Check2_Click(ticked); });
    connect(command2_, &QPushButton::clicked, this, [this] {
        // Toggles items 1 to 23 on the state of item 1; the meetings are never changed.
        const bool tick = !Check1(0)->isChecked();
        // The new state is fixed before the loop because the first pass changes Check1(0). Read
        // inside the loop, it would give items 2 to 23 the opposite state of item 1.
        for (int i = 0; i < 23; ++i) Check1(i)->setChecked(tick);
    });

    // Enter runs through the three sections' quantities; only the land survey's boxes select their text.
    std::vector<QLineEdit*> order(text1_.begin(), text1_.end());
    // Text4 goes in before Text3 so that Enter follows the sections as they appear on the form: 6,
    // 6 and then 12 boxes.
    order.insert(order.end(), text4_.begin(), text4_.end());
    order.insert(order.end(), text3_.begin(), text3_.end());
    Set_Entry_Order(order, false, false);
    for (QLineEdit* box : text1_) Select_All_On_Focus(box);
    // The per-item boxes have a chain of their own, since they are hidden unless Check2 is ticked.
    Set_Entry_Order({text2_.begin(), text2_.end()});
}

void Data_norin_soku_youchi::Check2_Click(bool ticked) {
    per_item_header_->setVisible(ticked);
    for (QLineEdit* box : text2_) {
        // Copies the common area once, at the moment of ticking; nothing here carries later edits
        // of Text1(0) over. Unticking leaves the text in the hidden boxes, but the next tick
        // replaces it.
        if (ticked) box->setText(Text1(0)->text());
        box->setVisible(ticked);
    }
}

void Data_norin_soku_youchi::Save_Data() {
    auto& land = g_.NSOKU_YOUCHI;
    for (int i = 0; i < 24; ++i) land.I1[static_cast<std::size_t>(i + 1)] = Check_Value(Check1(i));
    for (int i = 0; i < 6; ++i) land.D1[static_cast<std::size_t>(i + 1)] = Text_Number(Text1(i));
    // The list positions follow the six quantities of D1[1] to D1[6] in the same array.
    land.D1[7] = List_Index(Combo1(0));
    land.D1[8] = List_Index(Combo1(1));
    const bool per_item = check2_->isChecked();
    // D2[1] is the flag that tells Exit_Data whether the areas after it were entered per item.
    land.D2[1] = per_item ? 1.0 : 0.0;
    // Without per-item entry, each slot gets the common area, so D2[2] to D2[18] hold usable areas
    // in both modes. With Text1(0) at 1.5 and Check2 unticked, all 17 slots hold 1.5. Slot j + 2
    // belongs to item Item_Of_Area_Box[j], so D2[2] is item 3 and D2[18] is item 23.
    for (int j = 0; j < 17; ++j)
        land.D2[static_cast<std::size_t>(j + 2)] = Text_Number(per_item ? Text2(j) : Text1(0));

    auto& public_land = g_.NSOKU_KOKYOU;
    for (int k = 0; k < 6; ++k) {
        public_land.I1[static_cast<std::size_t>(k + 1)] = Check_Value(Check4(k));
        public_land.D1[static_cast<std::size_t>(k + 1)] = Text_Number(Text4(k));
    }
    public_land.D1[7] = List_Index(Combo1(2));
    public_land.D1[8] = List_Index(Combo1(3));

    auto& registration = g_.NSOKU_YOUCHI1;
    for (int k = 0; k < 12; ++k) {
        registration.I1[static_cast<std::size_t>(k + 1)] = Check_Value(Check3(k));
        registration.D1[static_cast<std::size_t>(k + 1)] = Text_Number(Text3(k));
    }
}

void Data_norin_soku_youchi::Exit_Data() {
    const auto& land = g_.NSOKU_YOUCHI;
    for (int i = 0; i < 24; ++i) Set_Check(Check1(i), land.I1[static_cast<std::size_t>(i + 1)]);
    for (int i = 0; i < 6; ++i) Show_Positive(Text1(i), land.D1[static_cast<std::size_t>(i + 1)]);
    // A negative stored position leaves the list on its present choice.
    if (land.D1[7] >= 0) Set_List_Index(Combo1(0), land.D1[7]);
    if (land.D1[8] >= 0) Set_List_Index(Combo1(1), land.D1[8]);
    if (land.D2[1] != 0) {
        // Must come before the areas are filled in: a change to ticked runs Check2_Click, which
        // writes the common area into all 17 boxes and would wipe out the stored ones.
        check2_->setChecked(true);
        // Each item shows its own area as stored, empty for 0, so an item of area 0 stays unpriced.
        for (int j = 0; j < 17; ++j) {
            const double area = land.D2[static_cast<std::size_t>(j + 2)];
            Text2(j)->setText(area > 0 ? Number_Text(area) : QString());
        }
    } else {
        // The stored areas are not read here, since Save_Data filled them with the common area
        // already shown in Text1(0).
        check2_->setChecked(false);
    }

    const auto& public_land = g_.NSOKU_KOKYOU;
    for (int k = 0; k < 6; ++k) {
        Set_Check(Check4(k), public_land.I1[static_cast<std::size_t>(k + 1)]);
        Show_Positive(Text4(k), public_land.D1[static_cast<std::size_t>(k + 1)]);
    }
    Set_List_Index(Combo1(2), public_land.D1[7]);
    Set_List_Index(Combo1(3), public_land.D1[8]);

    const auto& registration = g_.NSOKU_YOUCHI1;
    for (int k = 0; k < 12; ++k) {
        Set_Check(Check3(k), registration.I1[static_cast<std::size_t>(k + 1)]);
        Show_Positive(Text3(k), registration.D1[static_cast<std::size_t>(k + 1)]);
    }
}

}  // namespace valkaro::norin_soku
