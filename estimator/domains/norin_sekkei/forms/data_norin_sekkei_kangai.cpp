/*
 * Three upland irrigation forms, for concept, basic and detailed design, are set up here from
 * constant row tables, control names and record functions. The concept and basic forms share one
 * class and differ only in the definition handed to its constructor. The detailed form has its own
 * class, because the labour-table edition decides whether its later steps or its condition boxes
 * can be used; the constructor fixes that choice once, and Check_All follows it. The row class
 * does the building, loading and storing from the definition.
 */
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_kangai.h"

#include <QCheckBox>
#include <QLabel>

#include "estimator/domains/norin_sekkei/forms/norin_sekkei_form_kit.h"

namespace valkaro::norin_sekkei {

namespace {

// The edition from which the detailed form offers its later steps instead of the condition boxes.
constexpr int Later_Steps_Edition = 2;
// The size of the caption list and the upper bound of the loop that disables the condition boxes
// in the detailed form; each row table must hold conditions 1 to this number.
constexpr int Condition_Count = 4;
constexpr int Ticked_Conditions = 3;  // "全チェック" leaves "自動化施設なし" as it is

// All three row tables take their captions from here, condition n using entry n - 1. A new order
// would change the meaning of flags already stored, since the element belongs to the condition
// number.
constexpr std::string_view Conditions[Condition_Count] = {
    "屈曲・起伏が多（３割増）", "ﾃﾗｽ畑・区画未整備（1割増）", "給水栓までの作業項目を行う", "自動化施設なし"};

constexpr std::string_view Concept_Path[] = {Norin, Nseke, "e11n", "ae11n1"};
constexpr std::string_view Basic_Path[] = {Norin, Nseke, "e11n", "ae11n2"};
// The last key of each path is also the key in that form's specification, so the two are changed
// together.
constexpr std::string_view Detailed_Path[] = {Norin, Nseke, "e11n", "ae11n3"};

// Steps take elements 1 to 28 and the condition flags follow at 29 to 32. The conditions stand
// inside sections 5 and 6, but their place on the form has no bearing on their element. Where a
// section goes on in the next column, its heading is given again with the new column number, as at
// step 11.
constexpr Step_Row Concept_Rows[] = {
    S(1, "1-1)現地踏査", "(ha)").In("１．現地調査", 0),
    S(2, "1-2)土壌調査", "(ha)"),
    S(3, "1-3)用水量調査", "(地区)"),
    S(4, "1-4)資料の検討", "(地区)"),
    S(5, "2-1)単位用水量", "(地区)").In("２．計画設計諸元の検討", 0),
    S(6, "2-2)間断日数", "(地区)"),
    S(7, "3-1)ﾛｰﾃｰｼｮﾝ               計画", "(ha)").In("３．末端かんがい計画", 0),
    S(8, "3-2)ｽﾌﾟﾘﾝｸﾗｰ　　　配置の計画", "(地区)"),
    S(9, "4-1)基本構想", "(ha)").In("４．揚配水計画", 0),
    C(1, 29, Conditions[0]).In("５．幹線・支線用水路の設計", 0),
    S(10, "5-1)計画路線           の検討", "(km)"),
    S(11, "5-2)縦断計画図               作成", "(km)").In("５．幹線・支線用水路の設計", 1),
    S(12, "5-3)管体構造計算", "(km)"),
    S(13, "5-4)付帯構造物の　　　　設計図作成", "(km)"),
    S(14, "5-5)数量計算", "(km)"),
    C(2, 30, Conditions[1]).In("６．末端配管施設の設計", 1),
    C(3, 31, Conditions[2]),
    C(4, 32, Conditions[3]),
    S(15, "6-1)縦断計画図作成", "(ha)"),
    S(16, "6-2)水理計算", "(ha)"),
    S(17, "6-3)付帯構造物の　　　　設計図作成", "(ha)"),
    S(18, "6-4)末端配管計画　　　　　　　図作成", "(ha)"),
    S(19, "6-5)末端自動化施　　　　　　設の設計", "(ha)"),
    S(20, "6-6)数量計算", "(ha)"),
    S(21, "7-1)設計図作成", "(箇所)").In("７．ファームボンド及び配水の設計", 2),
    S(22, "7-2)数量計算", "(箇所)"),
    S(23, "8-1)設計図作成", "(箇所)").In("８．末端加圧機場の設計", 2),
    S(24, "8-2)数量計算", "(箇所)"),
    S(25, "9-1)設計図作成", "(箇所)").In("９．水管橋の設計", 2),
    S(26, "9-2)数量計算", "(箇所)"),
    S(27, "10-1)工事費積算", "(ha)").In("１０．工事費積算", 2),
    S(28, "11-1)点検照査とり                 まとめ", "(ha)").In("１１．点検照査とりまとめ", 2),
};
// Steps 1 to 9 use the first pair of names, 10 to 20 the second and 21 to 28 the third. The
// definition below therefore takes the next free names, Text4 for the corrections and Check4 for
// the conditions.
constexpr Name_Range Concept_Names[] = {
    {1, "Check1", "Text1"}, {10, "Check2", "Text2"}, {21, "Check3", "Text3"}};

// The same layout as the concept table with more steps: 46 of them, so the condition flags move to
// elements 47 to 50. A step added at the end would need these four moved on as well.
constexpr Step_Row Basic_Rows[] = {
    S(1, "1-1)現地踏査", "(ha)").In("１．現地調査", 0),
    S(2, "1-2)土壌調査", "(ha)"),
    S(3, "1-3)用水量調査", "(地区)"),
    S(4, "1-4)土壌水分特性調査", "(地区)"),
    S(5, "1-5)ｲﾝﾃｰｸﾚｰﾄの調査", "(地区)"),
    S(6, "1-6)資料収集", "(地区)"),
    S(7, "1-7)資料の検討", "(地区)"),
    S(8, "2-1)単位用水量（１）", "(地区)").In("２．計画設計諸元の検討", 0),
    S(9, "2-2)単位用水量（２）", "(地区)"),
    S(10, "2-3)間断日数", "(地区)"),
    S(11, "2-4)用水計画基準年", "(地区)"),
    S(12, "2-5)水収支計算", "(ha)"),
    S(13, "3-1)かんがい方式の検討", "(地区)").In("３．末端かんがい計画", 0),
    S(14, "3-2)ﾛｰﾃｰｼｮﾝ計画", "(ha)"),
    S(15, "3-3)ｽﾌﾟﾘﾝｸﾗｰ配置計画", "(地区)"),
    S(16, "4-1)基本構想", "(ha)").In("４．揚配水計画", 0),
    C(1, 47, Conditions[0]).In("５．幹線・支線用水路の設計", 0),
    S(17, "5-1)計画路線の検討", "(km)"),
    S(18, "5-2)縦断計画図               作成", "(km)").In("５．幹線・支線用水路の設計", 1),
    S(19, "5-3)水理計算", "(km)"),
    S(20, "5-4)ｳｵｰﾀｰﾊﾝﾏｰ                   計算", "(一式)"),
    S(21, "5-5)管体構造計算", "(km)"),
    S(22, "5-6)付帯構造物の　　　　設計図作成", "(km)"),
    S(23, "5-7)数量計算", "(km)"),
    C(2, 48, Conditions[1]).In("６．末端配管施設の設計", 1),
    C(3, 49, Conditions[2]),
    C(4, 50, Conditions[3]),
    S(24, "6-1)縦断計画図                   作成", "(ha)"),
    S(25, "6-2)水理計算", "(ha)"),
    S(26, "6-3)付帯構造物の　　　　設計図作成", "(ha)"),
    S(27, "6-4)末端配管計画                図作成", "(ha)"),
    S(28, "6-5)末端自動化              施設設計", "(ha)"),
    S(29, "6-5)数量計算", "(ha)"),
    S(30, "7-1)設計図作成", "(箇所)").In("７．ファームボンド及び配水の設計", 1),
    S(31, "7-2)数量計算", "(箇所)"),
    S(32, "8-1)設計図作成", "(箇所)").In("８．末端加圧機場の設計", 2),
    S(33, "8-2)数量計算", "(箇所)"),
    S(34, "9-1)設計図作成", "(箇所)").In("９．水管橋の設計", 2),
    S(35, "9-2)数量計算", "(箇所)"),
    S(36, "10-1)工事費積算", "(ha)").In("１０．工事費積算", 2),
    S(37, "11-1)資料の検討", "(地区)").In("１１．経済効果算定", 2),
    S(38, "11-2)増産効果算定", "(地区)"),
    S(39, "11-3)営農労力費節　　　　　　減効果算定", "(地区)"),
    S(40, "11-4)維持管理費節　　　　　　減効果算定", "(地区)"),
    S(41, "11-5)経済効果算定", "(地区)"),
    S(42, "12-1)添付図面作成", "(ha)").In("１２．計画概要書・添付図面等作成", 2),
    S(43, "12-2)添付図面着色", "(ha)"),
    S(44, "12-3)計画概要書                    作成", "(地区)"),
    S(45, "12-4)事業計画書                    作成", "(地区)"),
    S(46, "15-1)点検照査とり                 まとめ", "(ha)").In("１５．点検照査とりまとめ", 2),
};
// Steps 1 to 12, 13 to 23, 24 to 35 and 36 to 46 each have a pair of names, which leaves Text5 for
// the corrections and Check5 for the conditions.
constexpr Name_Range Basic_Names[] = {
    {1, "Check1", "Text1"}, {13, "Check2", "Text2"}, {24, "Check3", "Text3"}, {36, "Check4", "Text4"}};

// The later steps keep elements of their own past the condition flags.
constexpr Step_Row Detailed_Rows[] = {
    S(1, "1-1)現地調査　  ", "(ha)").In("１．現地調査", 0),
    S(2, "1-2)資料の検討", "(ha)"),
    F(1, 30, 26, 26, "2-1)かんがい方式の検討", "(ha)").In("２．末端かんがい計画", 0),
    S(3, "2-2)ﾛｰﾃｰｼｮﾝ計画", "(ha)"),
    S(4, "2-3)ｽﾌﾟﾘﾝｸﾗｰ配置                の計画", "(ha)"),
    S(5, "3-1)基本構想", "(ha)").In("３．揚配水計画", 0),
    C(1, 26, Conditions[0]).In("４．幹線・支線用水路の設計", 0),
    S(6, "4-1)計画路線検討", "(km)"),
    S(7, "4-2)縦断計画図作成", "(km)"),
    S(8, "4-3)水理計算", "(km)"),
    F(2, 31, 27, 27, "4-4)ウォーターハンマー計算", "(km)"),
    S(9, "4-5)管体構造計算 ", "(km)"),
    S(10, "4-6)付帯構造物の　　　　設計図作成", "(km)"),
    S(11, "4-7)数量計算", "(km)"),
    C(2, 27, Conditions[1]).In("５．末端配管施設の設計", 1),
    C(3, 28, Conditions[2]),
    C(4, 29, Conditions[3]),
    S(12, "5-1)縦断計画図作成　", "(ha)"),
    S(13, "5-2)水理計算", "(ha)"),
    S(14, "5-3)付帯構造物の設計　　　　　　　　　　図作成", "(ha)"),
    S(15, "5-4)末端配管計画図　　　　　　　　　　作成", "(ha)"),
    S(16, "5-5)末端自動化施設　　　　　　　　　　の設計", "(ha)"),
    S(17, "5-6)数量計算", "(ha)"),
    S(18, "6-1)設計図作成", "(箇所)").In("６．ファームボンド及び配水の設計", 1),
    S(19, "6-2)数量計算", "(箇所)"),
    S(20, "7-1)設計図作成", "(箇所)").In("７．末端加圧機場の設計", 1),
    S(21, "7-2)数量計算", "(箇所)"),
    S(22, "8-1)設計図作成", "(箇所)").In("８．水管橋の設計", 2),
    S(23, "8-2)数量計算", "(箇所)"),
    S(24, "9-1)工事費積算", "(ha)").In("９．工事費積算", 2),
    S(25, "10-1)照査", "(1式)").In("１０．点検照査とりまとめ", 2),
    F(3, 32, 28, 28, "10-2)点検とりまとめ", "(ha)"),
};
// One range covers the whole table, so all 25 steps share Check1 and Text1.
constexpr Name_Range Detailed_Names[] = {{1, "Check1", "Text1"}};

// Each form has its own record in the global block, so the same step number can hold different
// figures in the concept, basic and detailed designs. A definition paired with the wrong function
// would show and overwrite another form's figures.
Row_Record Concept_Record(Global_Block& g) {
    return {g.NSEKI_KANGAI_1.I1, g.NSEKI_KANGAI_1.D1, g.NSEKI_KANGAI_1.D2};
}
Row_Record Basic_Record(Global_Block& g) {
    return {g.NSEKI_KANGAI11.I1, g.NSEKI_KANGAI11.D1, g.NSEKI_KANGAI11.D2};
}
Row_Record Detailed_Record(Global_Block& g) {
    return {g.NSEKI_KANGAI21.I1, g.NSEKI_KANGAI21.D1, g.NSEKI_KANGAI21.D2};
}

// The hidden buttons follow the forms' own chain, from the detailed consolidation form on; the detailed
// form's next shows nothing.
constexpr Row_Form_Def Concept_Def{
    .spec = Agri_Spec("Data_norin_sekkei_kangai", "農林　畑地かんがい施設", "ae11n1", Concept_Path,
                      "Data_norin_sekkei_kangai1", "Data_norin_sekkei_hojyou1", app::Four_Buttons),
    .title = "Ⅰ．畑地かんがい施設　構想設計",
    .rows = Concept_Rows,
    .step_names = Concept_Names,
    .step_correction = "Text4",
    .condition_array = "Check4",
    .record = &Concept_Record};

// The next form is spelled "DAta_norin_sekkei_kangai2", with the capital A of that form's own
// specification. The two spellings must agree exactly, or the name no longer matches the form.
constexpr Row_Form_Def Basic_Def{
    .spec = Agri_Spec("Data_norin_sekkei_kangai1", "農林　畑地かんがい施設　基本設計", "ae11n2", Basic_Path,
                      "DAta_norin_sekkei_kangai2", "Data_norin_sekkei_kangai", app::Four_Buttons),
    .title = "Ⅰ．畑地かんがい施設　基本設計",
    .rows = Basic_Rows,
    .step_names = Basic_Names,
    .step_correction = "Text5",
    .condition_array = "Check5",
    .record = &Basic_Record};

// Both chains are set to Ring here, whereas the concept and basic definitions leave them at their
// defaults. None of the three definitions gives a slope.
constexpr Row_Form_Def Detailed_Def{
    .spec = Agri_Spec("DAta_norin_sekkei_kangai2", "農林　畑地かんがい施設　実施設計", "ae11n3",
                      Detailed_Path, "", "Data_norin_sekkei_kangai1", app::Four_Buttons),
    .title = "Ⅰ．畑地かんがい施設　実施設計",
    .rows = Detailed_Rows,
    .step_names = Detailed_Names,
    .step_correction = "Text2",
    .condition_array = "Check5",
    .record = &Detailed_Record,
    .quantity_chain = Chain::Ring,
    .correction_chain = Chain::Ring};

}  // namespace

Data_norin_sekkei_kangai::Data_norin_sekkei_kangai(Global_Block& g, const Row_Form_Def& def, QWidget* parent)
    : Norin_Row_Form(g, def, parent) {}

// Returns a reference to a constant that lives as long as the program, so a form may be built from
// it at any time; the same holds for Basic().
const Row_Form_Def& Data_norin_sekkei_kangai::Concept() {
    return Concept_Def;
}

const Row_Form_Def& Data_norin_sekkei_kangai::Basic() {
    return Basic_Def;
}

// The limit works for the concept and the basic form alike, because both number their conditions 1
// to 4 in the same order.
void Data_norin_sekkei_kangai::Check_All() {
    Tick_All(Row_Kind::Step);
    Tick_All(Row_Kind::Condition, Ticked_Conditions);
}

// The edition is read once, while the form is built, and kept in later_steps_. A change of the
// labour-table set afterwards does not reach an open form, so Check_All stays in line with the
// boxes enabled here.
DAta_norin_sekkei_kangai2::DAta_norin_sekkei_kangai2(Global_Block& g, QWidget* parent)
    : Norin_Row_Form(g, Detailed_Def, parent), later_steps_(Agri_Table_Year(g) >= Later_Steps_Edition) {
    // Disabled boxes keep their values: they are still loaded and stored.
    if (later_steps_) {
        // Conditions are numbered from 1, like the steps, so the loop includes Condition_Count
        // itself.
        for (int n = 1; n <= Condition_Count; ++n) Row(Row_Kind::Condition, n)->tick->setEnabled(false);
    } else {
        Enable_Rows(Row_Kind::Further, false);
        // Step 25 must remain the closing check step of Detailed_Rows. While later step 3, which
        // holds the compiling, is disabled, this row takes over both tasks and its caption says
        // so; its step number does not change.
        const Row_Controls* last = Row(Row_Kind::Step, 25);
        last->tick->setText(Q("12-1)点検照査とりまとめ"));
        last->unit->setText(Q("ha"));
    }
}

void DAta_norin_sekkei_kangai2::Check_All() {
    Tick_All(Row_Kind::Step);
    // No limit is passed, so before edition 2 "自動化施設なし" is ticked too, unlike in the concept and
    // basic forms. That makes 25 steps and 4 conditions; from edition 2 on it is 25 steps and 3
    // later steps.
    Tick_All(later_steps_ ? Row_Kind::Further : Row_Kind::Condition);
}

}  // namespace valkaro::norin_sekkei
