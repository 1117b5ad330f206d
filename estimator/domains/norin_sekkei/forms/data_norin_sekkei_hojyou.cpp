/*
 * Two data-entry forms for farmland consolidation, basic and detailed design, are described here
 * by constant tables instead of layout code. A row table gives the steps and options with their
 * headings and columns, a name table ties runs of steps to control names, and a Row_Form_Def joins
 * both with a record, a slope box and the neighbouring forms. Norin_Row_Form receives the
 * definition; the constructor of the detailed form then adjusts the finished rows to the
 * labour-table edition. Record elements are addressed by number, so a row and the element it uses
 * must change together.
 */
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_hojyou.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include "estimator/domains/norin_sekkei/forms/norin_sekkei_form_kit.h"

namespace valkaro::norin_sekkei {

namespace {

// The edition from which the detailed form offers its further steps.
constexpr int Further_Steps_Edition = 2;

constexpr std::string_view Basic_Path[] = {Norin, Nseke, "e12n", "ae12n1"};
constexpr std::string_view Detailed_Path[] = {Norin, Nseke, "e12n", "ae12n2"};

// Steps take elements 1 to 53, the slope follows at 54 and the two options at 55 and 56, so a step
// added at the end would run into the slope's element. A section split over two columns repeats
// its heading with the next column number, as step 22 does for section 3.
constexpr Step_Row Basic_Rows[] = {
    S(1, "1-1)現地踏査", "(ha)").In("１．現地調査", 0),
    S(2, "1-2)土壌調査", "(ha)"),
    S(3, "1-3)地耐力調査", "(ha)"),
    S(4, "1-4)排水系統調査", "(ha)"),
    S(5, "1-5)現況施設調査", "(ha)"),
    S(6, "1-6)反復水量調査", "(ha)"),
    S(7, "1-7)補償物件調査", "(ha)"),
    S(8, "1-8)取付点標高調査", "(ha)"),
    S(9, "1-9)取付点平面位置", "(箇所)"),
    S(10, "2-1)資料の検討", "(地区)").In("２．資料の検討及び収集", 0),
    S(11, "2-2)水文、気象資料", "(地区)"),
    S(12, "2-3)経済効果資料", "(地区)"),
    S(13, "3-1)用水計画基準年", "(地区)").In("３．計画・設計諸元検討", 0),
    S(14, "3-2)排水計画基準雨量", "(地区)"),
    S(15, "3-3)現況計画減水深", "(地区)"),
    S(16, "3-4)区画形状の検討", "(地区)"),
    S(17, "3-5)道路規模の検討", "(地区)"),
    S(18, "3-6)計画平面図作成", "(ha)"),
    S(19, "3-7)面積算定", "(ha)"),
    S(20, "3-8)排水路縦断計画", "(ha)"),
    S(21, "3-9)計画用水量", "(ha)"),
    S(22, "3-10)用水収支計算", "(ha)").In("３．計画・設計諸元検討", 1),
    S(23, "3-11)用水路管水路計算", "(ha)"),
    S(24, "3-12)管網管水路計算", "(ha)"),
    S(25, "3-13)計画排水路計算", "(ha)"),
    S(26, "3-14)排水路水理計算", "(ha)"),
    S(27, "4-1)標準断面図作成", "(ha)").In("４．施設設計", 1),
    S(28, "4-2)付帯施設設計", "(ha)"),
    S(29, "4-3)整地計算", "(ha)"),
    S(30, "4-4)暗渠排水施設", "(ha)"),
    S(31, "4-5)数量計算", "(ha)"),
    S(32, "5-1)水理・構造計算", "(km)").In("５．送排水管路工", 1),
    S(33, "5-2)付帯工設計", "(km)"),
    S(34, "5-3)数量計算", "(km)"),
    S(35, "6-1)設計図作成", "(箇所)").In("６．農道橋梁工", 1),
    S(36, "6-2)数量計算", "(箇所)"),
    O(0, 55, "現場打ｺﾝｸﾘ：0.6"),
    O(1, 56, "二次製品：0.3"),
    S(37, "7-1)設計図作成", "(箇所)").In("７．水管橋工", 1),
    S(38, "7-2)数量計算", "(箇所)"),
    S(39, "8-1)設計図作成", "(箇所)").In("８．県町村道横断工", 2),
    S(40, "8-2)数量計算", "(箇所)"),
    S(41, "9-1)設計図作成", "(箇所)").In("９．河川放流工", 2),
    S(42, "9-2)数量計算", "(箇所)"),
    S(43, "10-1)工事費積算", "(ha)").In("１０．工事費積算", 2),
    S(44, "11-1)資料の検討", "(地区)").In("１１．経済効果算定", 2),
    S(45, "11-2)増産効果算定", "(地区)"),
    S(46, "11-3)営農労力節減", "(地区)"),
    S(47, "11-4)維持管理費節減", "(地区)"),
    S(48, "11-5)経済効果算定", "(地区)"),
    S(49, "12-1)添付図面作成", "(ha)").In("１２．計画概要書添付図面等作成", 2),
    S(50, "12-2)添付図面着色", "(ha)"),
    S(51, "12-3)計画概要書作成", "(地区)"),
    S(52, "12-4)事業計画書作成", "(地区)"),
    S(53, "13-1)点検照査とり　　　まとめ", "(ha)").In("１３．点検照査とりまとめ", 2),
};
// A range ends where the next one starts: steps 1 to 12 use Check1 and Text1, 13 to 26 Check2 and
// Text2, 27 to 38 Check3 and Text3, and 39 to 53 Check4 and Text4. Renumbering the rows moves
// these starts too.
constexpr Name_Range Basic_Names[] = {
    {1, "Check1", "Text1"}, {13, "Check2", "Text2"}, {27, "Check3", "Text3"}, {39, "Check4", "Text4"}};

// The further steps keep their quantities three places on, past the slope and the two options.
constexpr Step_Row Detailed_Rows[] = {
    S(1, "1-1)現地踏査", "(ha)").In("１．現地調査", 0),
    S(2, "1-2)地耐力調査", "(ha)"),
    S(3, "1-3)道路用排水系                統調査", "(ha)"),
    S(4, "1-4)現況施設調査", "(ha)"),
    S(5, "1-5)補償物件調査", "(ha)"),
    S(6, "1-6)取付点標高測量", "(ha)"),
    S(7, "1-7)取付点平面位                置調査", "(ha)"),
    S(8, "2-1)資料の検討", "(ha)").In("２．資料の検討及び収集", 0),
    F(1, 34, 37, 34, "3-1)区画形状の検討", "(ha)").In("３．計画・設計諸元検討", 0),
    F(2, 35, 38, 35, "3-2)道路規模の検討", "(ha)"),
    S(9, "3-3)計画平面図作成", "(ha)"),
    F(3, 36, 39, 36, "3-4)面積算定", "(ha)"),
    S(10, "3-5)道路用排水路             縦断計画", "(ha)"),
    F(4, 37, 40, 37, "3-6)計画用水量", "(ha)"),
    F(5, 38, 41, 38, "3-7)用水収支計算", "(1式)"),
    S(11, "3-8)用水路・樹枝状                   管水路", "(ha)"),
    F(6, 39, 42, 39, "3-9)計画排水量", "(ha)").In("３．計画・設計諸元検討", 1),
    S(12, "3-10)管網管水路", "(ha)"),
    S(13, "3-11)排水路水理計算", "(ha)"),
    S(14, "4-1)標準断面図作成", "(ha)").In("４．施設設計", 1),
    S(15, "4-2)付帯施設設計", "(ha)"),
    S(16, "4-3)整地計算", "(ha)"),
    F(7, 40, 43, 40, "4-4)暗渠排水施設設計", "(ha)"),
    S(17, "4-5)数量計算", "(ha)"),
    S(18, "5-1)水理計算,構造計算", "(km)").In("５．送排水管路工", 1),
    S(19, "5-2)縦断計算", "(km)"),
    S(20, "5-3)付帯工設計", "(km)"),
    S(21, "5-4)数量計算", "(km)"),
    S(22, "6-1)設計図作成", "(箇所)").In("６．農道橋梁工", 1),
    S(23, "6-2)数量計算", "(箇所)"),
    O(0, 35, "現場打ｺﾝｸﾘ：0.6"),
    O(1, 36, "二次製品：0.3"),
    S(24, "7-1)設計図作成", "(箇所)").In("７．水管橋工", 2),
    S(25, "7-2)数量計算", "(箇所)"),
    S(26, "8-1)設計図作成", "(箇所)").In("８．用排水施設現況取付工", 2),
    S(27, "8-2)数量計算", "(箇所)"),
    S(28, "9-1)設計図作成", "(箇所)").In("９．県町村道横断工", 2),
    S(29, "9-2)数量計算", "(箇所)"),
    S(30, "10-1)設計図作成", "(箇所)").In("１０．河川放流工", 2),
    S(31, "10-2)数量計算", "(箇所)"),
    S(32, "11-1)工事費積算", "(ha)").In("１１．工事費積算", 2),
    S(33, "12-1)照査", "(1式)").In("１２．点検照査とりまとめ", 2),
    F(8, 41, 44, 41, "12-2)点検とりまとめ", "(ha)"),
};
constexpr Name_Range Detailed_Names[] = {{1, "Check1", "Text1"}};

// The slope box is Text4(15) because steps 39 to 53 take up Text4(0) to Text4(14). The corrections
// are named Text5, as Text1 to Text4 already belong to the quantities.
constexpr Row_Form_Def Basic{
    .spec = Agri_Spec("Data_norin_sekkei_hojyou", "農林　ほ場整備", "ae12n1", Basic_Path,
                      "Data_norin_sekkei_hojyou1", "Data_norin_sekkei_zousei", app::Four_Buttons),
    .title = "Ⅰ．ほ場整備　基本設計",
    .rows = Basic_Rows,
    .step_names = Basic_Names,
    .step_correction = "Text5",
    .condition_array = "Check5",
    .record =
        [](Global_Block& g) {
            return Row_Record{g.NSEKI_HOJYOU.I1, g.NSEKI_HOJYOU.D1, g.NSEKI_HOJYOU.D2};
        },
    .slope = {"Text4", 15, 54, "１４．地形勾配   １／"},
    .quantity_chain = Chain::Open,
    .correction_chain = Chain::None};

// Steps 1 to 33 use up Text1(0) to Text1(32), hence Text1(33) for the slope, with its element at
// 34. The options follow at 35 and 36 and the quantities of the further steps at 37 to 44. Unlike
// in the basic form, the corrections have a chain as well as the quantities.
constexpr Row_Form_Def Detailed{
    .spec = Agri_Spec("Data_norin_sekkei_hojyou1", "農林　ほ場整備　　実施設計", "ae12n2", Detailed_Path,
                      "Data_norin_sekkei_kangai", "Data_norin_sekkei_hojyou", app::Four_Buttons),
    .title = "Ⅰ．ほ場整備　実施設計",
    .rows = Detailed_Rows,
    .step_names = Detailed_Names,
    .step_correction = "Text2",
    .condition_array = "Check5",
    .record =
        [](Global_Block& g) {
            // The detailed form has a record of its own, apart from the basic form's, so both
            // designs can hold figures in one project.
            return Row_Record{g.NSEKI_HOJYOU1_2.I1, g.NSEKI_HOJYOU1_2.D1, g.NSEKI_HOJYOU1_2.D2};
        },
    .slope = {"Text1", 33, 34, "１３．地形勾配     １／"},
    .quantity_chain = Chain::Open,
    .correction_chain = Chain::Open};

}  // namespace

Data_norin_sekkei_hojyou::Data_norin_sekkei_hojyou(Global_Block& g, QWidget* parent)
    : Norin_Row_Form(g, Basic, parent) {}

// The base class has built the rows before this body runs, so they can be looked up and changed
// here. One edition test picks between two states: from edition 2 the further steps stay usable
// and the slope and options drop out; before it the slope and options stay and the further steps
// are disabled.
Data_norin_sekkei_hojyou1::Data_norin_sekkei_hojyou1(Global_Block& g, QWidget* parent)
    : Norin_Row_Form(g, Detailed, parent) {
    // Hidden and disabled boxes keep their values: they are still loaded and stored.
    if (Agri_Table_Year(g) >= Further_Steps_Edition) {
        Slope_Frame()->hide();
        // Options are numbered from 0, steps from 1. The lookup result is used directly, so both
        // option rows must stay in Detailed_Rows.
        for (int i = 0; i < 2; ++i) Row(Row_Kind::Option, i)->tick->setEnabled(false);
        Option_Label()->setEnabled(false);
    } else {
        Enable_Rows(Row_Kind::Further, false);
        // In the older edition step 33 stands for checking and compiling together, since further
        // step 8, which holds the compiling, is disabled. Only the caption and unit change, from
        // 照査 in (1式) to 点検照査とりまとめ in (ha); the step keeps its number.
        const Row_Controls* last = Row(Row_Kind::Step, 33);
        last->tick->setText(Q("12-1)点検照査とりまとめ"));
        last->unit->setText(Q("(ha)"));
    }
}

// The two option rows are of another kind and keep their state.
void Data_norin_sekkei_hojyou1::Check_All() {
    // The further steps too, also while they are disabled.
    Tick_All(Row_Kind::Step);
    Tick_All(Row_Kind::Further);
}

}  // namespace valkaro::norin_sekkei
