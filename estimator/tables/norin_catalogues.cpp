// The agricultural catalogues of surveying (before edition 17 and from 17 on) and of design. The
// agricultural soil catalogue shares its lists with the general soil catalogue (catalogues.cpp).
#include "estimator/tables/catalogues.h"
#include "estimator/tables/norin_design_lists.h"
#include "estimator/tables/soku_lists.h"

namespace valkaro::tables {
namespace {

// ---- Agricultural surveying -------------------------------------------------------------------------------

constexpr std::string_view Soku_A_0[] = {"１級基準点測量"};
constexpr std::string_view Soku_A_1[] = {"２級基準点測量"};
constexpr std::string_view Soku_A_2[] = {"３級基準点測量"};
// Splits the third-order point into two contents by whether a permanent marker is set, so content
// 0 here is the one with a marker, while in Soku_A_2 content 0 is the undivided text. The blank
// that ends the second text is part of it: a comparison with the same words without the blank does
// not match.
constexpr std::string_view Soku_A_2_17[] = {"３級基準点測量 永久標識設置あり",
                                            "３級基準点測量 永久標識設置なし "};
constexpr std::string_view Soku_A_3[] = {"４級基準点測量"};
constexpr std::string_view Soku_A_4[] = {"地上埋設"};
constexpr std::string_view Soku_A_5[] = {"３級、４級基準点設置"};
// A kind is known by its place in this array, counted from 0, and a content by its place in the
// kind's list. Kind 2 with content 0 is "３級基準点測量". Reordering the rows changes what a stored pair
// of numbers means.
constexpr Catalogue_Kind Soku_Kinds_A[] = {{"１級基準点測量", Soku_A_0}, {"２級基準点測量", Soku_A_1},
                                           {"３級基準点測量", Soku_A_2}, {"４級基準点測量", Soku_A_3},
                                           {"地上埋設", Soku_A_4},       {"３級、４級基準点設置", Soku_A_5}};
// The same six kinds in the same order as Soku_Kinds_A, so a kind number means the same in both
// catalogues. Only kind 2 has another list: it takes content 0 or 1 here, but only 0 there.
constexpr Catalogue_Kind Soku_Kinds_A_17[] = {
    {"１級基準点測量", Soku_A_0}, {"２級基準点測量", Soku_A_1}, {"３級基準点測量", Soku_A_2_17},
    {"４級基準点測量", Soku_A_3}, {"地上埋設", Soku_A_4},       {"３級、４級基準点設置", Soku_A_5}};
// One kind holds all the levelling work, so the content number alone tells the seven apart: 0 to 3
// are the four grades, 4 the simple levelling, 5 and 6 the setting of a benchmark with and without
// a permanent marker.
constexpr std::string_view Soku_B_0[] = {
    "１級水準測量観測", "２級水準測量観測",       "３級水準測量観測",          "４級水準測量観測",
    "簡易水準測量",     "水準点設置（永久標識）", "水準点設置（永久標識以外）"};
constexpr Catalogue_Kind Soku_Kinds_B[] = {{"水準測量", Soku_B_0}};
constexpr std::string_view Soku_C_0[] = {"平板測量"};
constexpr Catalogue_Kind Soku_Kinds_C[] = {{"平板測量", Soku_C_0}};
constexpr std::string_view Soku_D_0[] = {"全体計画",     "現地踏査",         "線形決定",
                                         "ＩＰ設置測量", "中心線測量",       "縦断測量",
                                         "横断測量",     "用地幅杭設置測量", "伐　採"};
constexpr Catalogue_Kind Soku_Kinds_D[] = {{"路線測量", Soku_D_0}};
constexpr std::string_view Soku_E_0[] = {"打合せ協議"};
constexpr Catalogue_Kind Soku_Kinds_E[] = {{"打合せ協議", Soku_E_0}};
constexpr std::string_view Soku_F_0[] = {"ライトバン"};
constexpr Catalogue_Kind Soku_Kinds_F[] = {{"ライトバン", Soku_F_0}};
// The land survey: "墓地管理者等調査" and "打合せ協議" make this list differ on purpose from the surveying
// catalogue's.
constexpr std::string_view Soku_G_0[] = {"全体計画",
                                         "現地踏査",
                                         "公図等の転写",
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
                                         "打合せ協議"};
// Eleven contents, reached as kind 2 of Soku_Kinds_G. They stand apart from the survey steps of
// kind 0, so that their numbers start again at 0.
constexpr std::string_view Soku_G_2[] = {
    "地積測量図等作成", "所有権移転登記資料収集", "地上権設定登記資料収集", "分筆登記資料収集",
    "相続登記資料収集", "代位保存登記資料収集",   "登記名義人表示変更更正", "地図変更・更正登記地図訂正",
    "登記承諾書作成",   "土地表示登記資料収集",   "合筆登記資料収集"};
// The middle kind takes Public_Land_Contents, which comes in through an include, so an edit of
// that list also changes the contents of kind 1 here. The other two lists belong to this array
// alone.
constexpr Catalogue_Kind Soku_Kinds_G[] = {
    {"用地測量", Soku_G_0}, {"公共用地測量", Public_Land_Contents}, {"登記資料収集", Soku_G_2}};

// The place of a row is its work type number: 0 is "基準点測量" and 6 is "用地測量". A new work type goes
// at the end if the present numbers are to keep their meaning.
constexpr Catalogue_Work_Type Norin_Soku_Work_Types[] = {
    {"基準点測量", Soku_Kinds_A}, {"水準測量", Soku_Kinds_B},   {"平板測量", Soku_Kinds_C},
    {"路線測量", Soku_Kinds_D},   {"打合せ協議", Soku_Kinds_E}, {"ライトバン", Soku_Kinds_F},
    {"用地測量", Soku_Kinds_G},
};
// Differs from Norin_Soku_Work_Types in row 0 only. The other six rows point at the same kind
// arrays, so an edit to one of those arrays reaches both catalogues; a change meant for one of
// them needs an array of its own, as Soku_Kinds_A_17 is.
constexpr Catalogue_Work_Type Norin_Soku17_Work_Types[] = {
    {"基準点測量", Soku_Kinds_A_17}, {"水準測量", Soku_Kinds_B},   {"平板測量", Soku_Kinds_C},
    {"路線測量", Soku_Kinds_D},      {"打合せ協議", Soku_Kinds_E}, {"ライトバン", Soku_Kinds_F},
    {"用地測量", Soku_Kinds_G},
};

// ---- Agricultural design: 21 content lists ----------------------------------------------------------------
// Lists 2 to 5 (the detailed farm-road steps and the three upland irrigation step lists) are shared with the
// design estimate generator (norin_design_lists.h).

// The farm road's concept and basic design: the detailed design's steps (Farm_Road_Steps) without
// "特別仕様書作成", a list of its own.
constexpr std::string_view Design_1[] = {"現地踏査",
                                         "線形計画・設計基本方針",
                                         "平面計画",
                                         "縦横断計画",
                                         "構造物計画",
                                         "交差点計画",
                                         "縦平面図作成",
                                         "横断面設計図作成",
                                         "土積図作成",
                                         "土量配分計画",
                                         "舗装計画・設計図作成",
                                         "付帯構造物設計図作成",
                                         "排水計画・設計",
                                         "土工・法面工数量計算",
                                         "付帯小構造物一式",
                                         "概算工事費積算",
                                         "施工計画",
                                         "点検照査とりまとめ"};
// The single content of work type 2, so content 0 is the one number that gives a text there.
constexpr std::string_view Design_6[] = {"その他打合せ"};
// "数量計算" stands here five times, at 30, 33, 35, 39 and 41, each time after the work it measures.
// The text therefore does not identify a step; its place does, and removing the repeats would
// shift every later step.
constexpr std::string_view Design_7[] = {"現地踏査",
                                         "土壌調査",
                                         "地耐力調査",
                                         "道路用排水系統調査",
                                         "現況施設調査",
                                         "反復水量調査",
                                         "補償物件調査",
                                         "各種施設の取付点標高測量",
                                         "各種取付点平面位置調査",
                                         "資料の検討",
                                         "水文気象資料",
                                         "経済効果算定資料",
                                         "用水計画基準年",
                                         "排水計画基準雨量",
                                         "現況計画減水深",
                                         "区画形状の検討",
                                         "道路規模の検討",
                                         "計画平面図作成",
                                         "面積算定",
                                         "道路用排水路縦断計画",
                                         "計画用水量",
                                         "用水収支計算",
                                         "用水路及び樹枝状管水路",
                                         "管網管水路",
                                         "計画排水量",
                                         "排水路水理計算",
                                         "道路 用排水路標準断面図作成",
                                         "付帯施設設計",
                                         "整地計算",
                                         "暗渠排水施設設計",
                                         "数量計算",
                                         "総配水路工 水理計算構造計算",
                                         "付帯工設計",
                                         "数量計算",
                                         "農道橋梁工 設計図作成",
                                         "数量計算",
                                         "水管橋工 設計図作成",
                                         "水管橋 数量計算",
                                         "県町村道横断工 設計図作成",
                                         "数量計算",
                                         "河川放流工 設計図作成",
                                         "数量計算",
                                         "工事費積算",
                                         "経済効果算定　資料の検討",
                                         "増産効果算定",
                                         "営農労力節減効果算定",
                                         "維持管理費節減効果算定",
                                         "経済効果算定",
                                         "計画概要書添付図面作成",
                                         "添付素面着色",
                                         "計画概要書作成",
                                         "事業計画書作成",
                                         "点検照査とりまとめ"};
// Not a shortened Design_7 with the same numbering: "区画形状の検討" is 15 there and 33 here, so a
// content number must not be carried from one stage to the other. Place 32, "照査", is tested by
// number in Norin_Sekkei_Content; a step put in before it must be matched there. "数量計算" occurs six
// times, again told apart by place only.
constexpr std::string_view Design_8[] = {"現地踏査",
                                         "地耐力調査",
                                         "道路用排水系統調査",
                                         "現況施設調査",
                                         "補償物件調査",
                                         "各種施設の取付点標高測量",
                                         "各種取付点平面位置調査",
                                         "資料の検討",
                                         "計画平面図作成",
                                         "道路用排水路縦断計画",
                                         "用水路及び樹枝状管水路",
                                         "管網管水路",
                                         "排水路水理計算",
                                         "道路 用排水路標準断面図作成",
                                         "付帯施設設計",
                                         "整地計算",
                                         "数量計算",
                                         "総配水路工 水理計算構造計算",
                                         "縦断図作成",
                                         "付帯工設計",
                                         "数量計算",
                                         "農道橋梁工 設計図作成",
                                         "数量計算",
                                         "水管橋工 設計図作成",
                                         "水管橋 数量計算",
                                         "用排水施設現況取付工 設計図作成",
                                         "数量計算",
                                         "県町村道横断工 設計図作成",
                                         "数量計算",
                                         "河川放流工 設計図作成",
                                         "数量計算",
                                         "工事費積算",
                                         "照査",
                                         "区画形状の検討",
                                         "道路規模の検討",
                                         "面積計算",
                                         "計画用水量",
                                         "用水収支計算",
                                         "計画排水量",
                                         "暗渠排水施設設計",
                                         "点検とりまとめ"};
// Used for the concept stage alone; the other two stages of the open canal take Open_Canal_Steps.
constexpr std::string_view Design_10[] = {
    "現地調査",       "資料の検討", "基本条件の検討",    "水路タイプ断面の検討", "水理計算", "水理縦断図作成",
    "構造計算",       "構造図作成", "平面縦断図作成",    "土工図作成",           "数量計算", "施工計画",
    "概算工事費積算", "総合検討",   "点検照査とりまとめ"};
constexpr std::string_view Design_12[] = {"現地調査",   "資料の検討",        "設計計画",   "出入口構造の設計",
                                          "水理計算",   "構造計算",          "構造図作成", "平面縦断図作成",
                                          "土工図作成", "数量計算",          "施工計画",   "概算工事費積算",
                                          "総合検討",   "点検照査とりまとめ"};
// Design_12 with "特別仕様書作成" put in at 11. Contents 0 to 10 agree in both lists, while "概算工事費積算"
// moves from 11 to 12, and the two steps after it move likewise.
constexpr std::string_view Design_13[] = {
    "現地調査", "資料の検討",     "設計計画",       "出入口構造の設計", "水理計算",
    "構造計算", "構造図作成",     "平面縦断図作成", "土工図作成",       "数量計算",
    "施工計画", "特別仕様書作成", "概算工事費積算", "総合検討",         "点検照査とりまとめ"};
// Instead of the "設計計画" of Design_12 and Design_13 it has three steps at 2 to 4, so "出入口構造の設計" is
// 5 here and 3 there. The closing check is two contents, "照査" at 16 and "点検とりまとめ" at 17, and
// Norin_Sekkei_Content gives both as they stand in every edition.
constexpr std::string_view Design_14[] = {"現地調査",
                                          "資料の検討",
                                          "基本条件の検討",
                                          "トンネルの断面及び構造検討",
                                          "トンネルタイプ判定",
                                          "出入口構造の設計",
                                          "水理計算",
                                          "構造計算",
                                          "構造図作成",
                                          "平面縦断図作成",
                                          "土工図作成",
                                          "数量計算",
                                          "施工計画",
                                          "特別仕様書作成",
                                          "概算工事費積算",
                                          "総合検討",
                                          "照査",
                                          "点検とりまとめ"};
constexpr std::string_view Design_16[] = {
    "現地調査",   "資料の検討",     "基本条件の検討", "排水路タイプ及び断面形状の検討",
    "水理計算",   "水理縦断図作成", "構造計算",       "構造図作成",
    "付帯構造物", "平面縦断図作成", "土工図作成",     "数量計算",
    "施工計画",   "概算工事費積算", "総合検討",       "点検照査とりまとめ"};
// Design_16 with "特別仕様書作成" put in at 13; from there on each step stands one place later, so "総合検討"
// is 14 in the concept stage and 15 in the other two.
constexpr std::string_view Design_17[] = {
    "現地調査",          "資料の検討",     "基本条件の検討", "排水路タイプ及び断面形状の検討",
    "水理計算",          "水理縦断図作成", "構造計算",       "構造図作成",
    "付帯構造物",        "平面縦断図作成", "土工図作成",     "数量計算",
    "施工計画",          "特別仕様書作成", "概算工事費積算", "総合検討",
    "点検照査とりまとめ"};
constexpr std::string_view Design_19[] = {
    "現地調査",       "資料の検討", "基本条件の検討", "管種・管経の検討", "定常水理解析",
    "非定常水理解析", "構造計算",   "構造図作成",     "付帯構造物",       "付帯構造物構造図作成",
    "平面縦断図作成", "数量計算",   "概算工事費積算", "総合検討",         "点検照査とりまとめ"};
// Adds "土工図作成", "施工計画" and "特別仕様書作成" to Design_19. The first goes in at 11, so the lists agree
// only up to 10: "数量計算" is 11 there and 12 here.
constexpr std::string_view Design_20[] = {
    "現地調査",       "資料の検討", "基本条件の検討",    "管種・管経の検討", "定常水理解析",
    "非定常水理解析", "構造計算",   "構造図作成",        "付帯構造物",       "付帯構造物構造図作成",
    "平面縦断図作成", "土工図作成", "数量計算",          "施工計画",         "特別仕様書作成",
    "概算工事費積算", "総合検討",   "点検照査とりまとめ"};
// The same as Design_20 up to "総合検討" at 16. The last step is then divided in two, which makes 19
// contents instead of 18.
constexpr std::string_view Design_21[] = {
    "現地調査",       "資料の検討", "基本条件の検討", "管種・管経の検討", "定常水理解析",
    "非定常水理解析", "構造計算",   "構造図作成",     "付帯構造物",       "付帯構造物構造図作成",
    "平面縦断図作成", "土工図作成", "数量計算",       "施工計画",         "特別仕様書作成",
    "概算工事費積算", "総合検討",   "照査",           "点検とりまとめ"};

// Kinds: the three design stages of most work types, each with its list.
constexpr Catalogue_Kind Design_Kinds_A[] = {
    {"構想設計", Design_1}, {"基本設計", Design_1}, {"実施設計", Farm_Road_Steps}};
// Place 24 of Upland_Detailed_Steps is tested by number in Norin_Sekkei_Content. Adding, removing
// or moving a step before it in that shared list means changing the number there too.
constexpr Catalogue_Kind Design_Kinds_B[] = {{"構想設計", Upland_Concept_Steps},
                                             {"基本設計", Upland_Basic_Steps},
                                             {"実施設計", Upland_Detailed_Steps}};
constexpr Catalogue_Kind Design_Kinds_C[] = {{"打合せ協議", Design_6}};
// There is no concept stage, so the numbers run one lower than in the three-stage work types:
// "実施設計" is kind 1 here and kind 2 there. Code that looks for the detailed design by number has to
// know the work type first.
constexpr Catalogue_Kind Design_Kinds_D[] = {{"基本設計", Design_7}, {"実施設計", Design_8}};
// All three stages have the same steps, yet each keeps its own row, so that kinds 0, 1 and 2 stay
// concept, basic and detailed design as in the other three-stage work types.
constexpr Catalogue_Kind Design_Kinds_EFG[] = {{"構想設計", Irrigation_Route_Steps},
                                               {"基本設計", Irrigation_Route_Steps},
                                               {"実施設計", Irrigation_Route_Steps}};
constexpr Catalogue_Kind Design_Kinds_HIJ[] = {
    {"構想設計", Design_10}, {"基本設計", Open_Canal_Steps}, {"実施設計", Open_Canal_Steps}};
constexpr Catalogue_Kind Design_Kinds_KLM[] = {
    {"構想設計", Design_12}, {"基本設計", Design_13}, {"実施設計", Design_14}};
constexpr Catalogue_Kind Design_Kinds_NOP[] = {{"構想設計", Drainage_Route_Steps},
                                               {"基本設計", Drainage_Route_Steps},
                                               {"実施設計", Drainage_Route_Steps}};
// The basic and detailed stages share Design_17, so an edit to it changes both.
constexpr Catalogue_Kind Design_Kinds_QRS[] = {
    {"構想設計", Design_16}, {"基本設計", Design_17}, {"実施設計", Design_17}};
constexpr Catalogue_Kind Design_Kinds_TU[] = {{"構想設計", Pipeline_Route_Steps},
                                              {"基本設計", Pipeline_Route_Steps},
                                              {"実施設計", Pipeline_Route_Steps}};
constexpr Catalogue_Kind Design_Kinds_VW[] = {
    {"構想設計", Design_19}, {"基本設計", Design_20}, {"実施設計", Design_21}};

// The row's place is the work type number, 0 to 22. Rows that differ only in the range of flow
// share one kind array, so their kinds and contents are the same and only the name tells them
// apart. The upper bound of a range is left out: a flow of exactly 10 in an open canal belongs to
// row 9 (１０≦Ｑ＜１５), not row 8. Field_Irrigation and Farmland_Consolidation repeat two of these
// places and must follow if rows are put in before them.
constexpr Catalogue_Work_Type Norin_Sekkei_Work_Types[] = {
    {"農道-道路計画", Design_Kinds_A},
    {"畑地かんがい", Design_Kinds_B},
    {"その他打合せ", Design_Kinds_C},
    {"ほ場整備", Design_Kinds_D},
    {"用水路路線計画（Ｑ＜２m3/Ｓ）", Design_Kinds_EFG},
    {"用水路路線計画（２≦Ｑ＜１０m3/Ｓ）", Design_Kinds_EFG},
    {"用水路路線計画（１０≦Ｑ＜１５m3/Ｓ）", Design_Kinds_EFG},
    {"用水路（開水路）（Ｑ＜２m3/Ｓ）", Design_Kinds_HIJ},
    {"用水路（開水路）（２≦Ｑ＜１０m3/Ｓ）", Design_Kinds_HIJ},
    {"用水路（開水路）（１０≦Ｑ＜１５m3/Ｓ）", Design_Kinds_HIJ},
    {"水路トンネル（Ｑ＜２m3/Ｓ）", Design_Kinds_KLM},
    {"水路トンネル（２≦Ｑ＜１０m3/Ｓ）", Design_Kinds_KLM},
    {"水路トンネル（１０≦Ｑ＜１５m3/Ｓ）", Design_Kinds_KLM},
    {"排水路路線計画（２≦Ｑ＜１０m3/Ｓ）", Design_Kinds_NOP},
    {"排水路路線計画（１０≦Ｑ＜３０m3/Ｓ）", Design_Kinds_NOP},
    {"排水路路線計画（３０≦Ｑ＜５０m3/Ｓ）", Design_Kinds_NOP},
    {"排水路（２≦Ｑ＜１０m3/Ｓ）", Design_Kinds_QRS},
    {"排水路（１０≦Ｑ＜３０m3/Ｓ）", Design_Kinds_QRS},
    {"排水路（３０≦Ｑ＜５０m3/Ｓ）", Design_Kinds_QRS},
    {"パイプライン路線計画（Ｑ＜２m3/Ｓ）", Design_Kinds_TU},
    {"パイプライン路線計画（２≦Ｑ＜１５m3/Ｓ）", Design_Kinds_TU},
    {"パイプライン（Ｑ＜２m3/Ｓ）", Design_Kinds_VW},
    {"パイプライン（２≦Ｑ＜１５m3/Ｓ）", Design_Kinds_VW},
};

// Work types 1 (畑地かんがい) and 3 (ほ場整備).
constexpr int Field_Irrigation = 1;
// Counted from 0 in Norin_Sekkei_Work_Types, so it is the fourth row.
constexpr int Farmland_Consolidation = 3;

}  // namespace

// Both surveying catalogues carry the domain Norin_Soku, so the domain does not tell the editions
// apart; whoever needs the right kind 2 of "基準点測量" has to pick the catalogue by edition.
const Catalogue Norin_Soku_Catalogue{Table_Domain::Norin_Soku, Norin_Soku_Work_Types};
const Catalogue Norin_Soku17_Catalogue{Table_Domain::Norin_Soku, Norin_Soku17_Work_Types};
// Holds one wording for all editions. A text read straight from Contents takes no account of the
// edition; Norin_Sekkei_Content does.
const Catalogue Norin_Sekkei_Catalogue{Table_Domain::Norin_Sekkei, Norin_Sekkei_Work_Types};

// Gives the text of one content as the given edition words it. It looks the list up by work type
// and kind, turns away a content outside it, then replaces the two steps whose wording depends on
// the edition. Only `content` is checked here; `work_type` and `kind` go to Contents as they come.
std::string_view Norin_Sekkei_Content(int work_type, int kind, int content, int agri_edition) {
    auto contents = Norin_Sekkei_Catalogue.Contents(work_type, kind);
    // A content below 0 or past the end gives an empty text. The detailed design of "ほ場整備" has 41
    // steps, so 40 is the last that gives one and 41 gives none. This stands before the edition
    // test, so a place the list does not have never gets the replaced wording.
    if (content < 0 || static_cast<std::size_t>(content) >= contents.size()) return "";
    // The detailed design in both cases, though its kind is 2 in one and 1 in the other, because
    // "ほ場整備" has no concept stage. The numbers 24 and 32 are places in Upland_Detailed_Steps and
    // Design_8.
    const bool checking = (work_type == Field_Irrigation && kind == 2 && content == 24) ||
                          (work_type == Farmland_Consolidation && kind == 1 && content == 32);
    // With work type 3, kind 1 and content 32, edition 1 gives "点検照査とりまとめ" and edition 2 gives the
    // list's own "照査". Content 40, "点検とりまとめ", reads the same in both.
    if (checking && agri_edition < 2) return "点検照査とりまとめ";
    return contents[static_cast<std::size_t>(content)];
}

}  // namespace valkaro::tables
