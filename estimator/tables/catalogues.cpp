/*
 * Holds, as constant tables, the trees of work types, kinds and contents offered in nine domains,
 * and looks entries up by position. The tables are built from the bottom: lists of captions,
 * arrays of kinds that refer to those lists, arrays of work types that refer to the kinds, and a
 * Catalogue joining a domain to its work types. A lookup runs the other way, File_Name through
 * Contents through Kinds, each step checking its own index and answering empty when it is out of
 * range. An entry's position is its number, so inserting, removing or reordering entries renumbers
 * those that follow.
 */
#include "estimator/tables/catalogues.h"

#include "estimator/tables/design_lists.h"
#include "estimator/tables/dositu_lists.h"
#include "estimator/tables/gesui_lists.h"
#include "estimator/tables/koen_lists.h"
#include "estimator/tables/soku_lists.h"
#include "estimator/tables/suido_lists.h"

namespace valkaro::tables {
namespace {

// Each list is written once; work types and kinds that offer the same list share it.
constexpr std::string_view Contents_1[] = {"シンウオールサンプリング", "デニソンサンプリング",
                                           "トリプルサンプリング"};
constexpr std::string_view Contents_2[] = {"粘土・シルト", "砂・砂質土", "磯混じり土砂", "玉石混じり土砂",
                                           "軟岩Ⅰ"};
constexpr std::string_view Contents_3[] = {"孔内水平載荷試験（普通載荷）", "孔内水平載荷試験（中圧載荷）",
                                           "孔内水平載荷試験（高圧載荷）"};
constexpr std::string_view Contents_4[] = {"スウェーデン式サウンディング"};
constexpr std::string_view Contents_5[] = {"オランダ式二重勘コーン貫入試験"};
constexpr std::string_view Contents_6[] = {"ポータブルコーン貫入試験"};
// There is no Contents_7: 現場透水試験, the kind that falls between the users of Contents_6 and
// Contents_8, takes Permeability_Methods from an included header. The other gaps in the numbering
// (11 to 13, 32, 58, 59, 81, 86, 107, 109, 110 and 117) likewise fall where a kind uses a list
// from a header.
constexpr std::string_view Contents_8[] = {"平坦地足場", "湿地足場", "傾斜地足場", "水上足場（水深１ｍ未満）",
                                           "水上足場（水深１ｍ以上３ｍ未満）"};
constexpr std::string_view Contents_9[] = {"準備及び跡片付け", "搬入路伐採等", "環境保全(仮囲い)",
                                           "調査孔閉塞"};
// 打合せ協議 has to stay at content 4, because Dositu_Grid picks it out by the position (5, 0, 4) and
// not by its caption.
constexpr std::string_view Contents_10[] = {"既存資料の収集・現地調査", "資料整理のまとめ", "断面図等の作成",
                                            "総合解析とりまとめ", "打合せ協議"};
constexpr std::string_view Contents_14[] = {"計画準備"};
constexpr std::string_view Contents_15[] = {"設置・撤去", "観　測", "資料整理"};
// 打合せ協議 is content 5 here, and Dositu_Grid relies on that position together with kind 5 of the
// landslide survey. A step added before it would have to be matched there.
constexpr std::string_view Contents_16[] = {"地盤特性検討", "機構解析",   "安定解析",
                                            "対策工法選定", "報告書作成", "打合せ協議"};
// Cannot share Contents_15: the portable-gauge observation takes content 2, which moves 資料整理 from
// 2 to 3.
constexpr std::string_view Contents_17[] = {"設置", "観　測", "観  測(携帯用触針水位観測)", "資料整理"};
constexpr std::string_view Contents_18[] = {"解析等調査業務"};
// Setting the survey line has one entry that covers both methods at once, while observation and
// preparation, which use Contents_20, have one entry for each method.
constexpr std::string_view Contents_19[] = {"発破法及びスタッキング法"};
constexpr std::string_view Contents_20[] = {"発破法", "スタッキング法"};
constexpr std::string_view Contents_21[] = {"打合せ協議"};
constexpr std::string_view Contents_22[] = {"新点５点"};
constexpr std::string_view Contents_23[] = {"新点１０点"};
constexpr std::string_view Contents_24[] = {"新点２０点標識設置有り", "新点２０点標識設置なし"};
constexpr std::string_view Contents_25[] = {"新点３５点標識設置なし"};
constexpr std::string_view Contents_26[] = {"10点地上埋設(普通)", "10点地上埋設(上面舗装)", "10点地下埋設",
                                            "10点屋上埋設", "10点ｺﾝｸﾘｰﾄ杭設置"};
constexpr std::string_view Contents_27[] = {"１級水準測量観測", "２級水準測量観測", "３級水準測量観測",
                                            "４級水準測量観測"};
constexpr std::string_view Contents_28[] = {"水準点設置 永久標識", "水準点設置 永久標識以外"};
constexpr std::string_view Contents_29[] = {"平板測量"};
// 縦断測量 and 横断測量 occur twice, plain at contents 8 and 9 and under 詳細測量 at 10 and 11. They are
// separate entries with numbers of their own, not spellings of the same one.
constexpr std::string_view Contents_30[] = {
    "作業計画",           "現地踏査",           "伐　　採",        "条件点の観測", "線形決定",
    "ＩＰ設置測量",       "中心線測量",         "仮ＢＭ設置測量",  "縦断測量",     "横断測量",
    "詳細測量　縦断測量", "詳細測量　横断測量", "用地幅杭設置測量"};
// The land survey: the agricultural catalogue's list differs on purpose (norin_catalogues.cpp), and so do the
// captions of the land-survey forms.
constexpr std::string_view Contents_31[] = {"全体計画",
                                            "現地踏査",
                                            "公図等の転写",
                                            "地積測量図転写",
                                            "土地登記簿調査",
                                            "建物登記簿調査",
                                            "権利者確認調査（当初）",
                                            "権利者確認調査（追跡）",
                                            "公図等転写連続図作成",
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
                                            "土地調書作成"};
constexpr std::string_view Contents_33[] = {"大市街地・市街地（甲・乙）", "都市近郊", "耕地・森林",
                                            "原　　野"};
constexpr std::string_view Contents_34[] = {"登記用図面作成"};
constexpr std::string_view Contents_35[] = {"作業計画",
                                            "現地踏査",
                                            "距離標設置測量",
                                            "水準基標測量",
                                            "河川定期縦断測量　直接水準",
                                            "河川定期横断測量直接水準(平地)",
                                            "河川定期横断測量　複写",
                                            "河川定期横断測量直接水準(山地)",
                                            "河川定期横断測量間接水準(山地)",
                                            "法線測量",
                                            "打合せ協議"};
constexpr std::string_view Contents_36[] = {"作業計画", "ダム・貯水池深桟測量 ", "河川深桟測量",
                                            "海岸線深桟測量", "打合せ協議"};
constexpr std::string_view Contents_37[] = {"道路概略設計（Ａ）", "道路概略設計（Ｂ）"};
constexpr std::string_view Contents_38[] = {"道路予備設計（Ａ）", "道路予備修正設計（Ａ）",
                                            "道路予備設計（Ｂ）", "道路予備修正設計（Ｂ）"};
constexpr std::string_view Contents_39[] = {"道路詳細設計（Ａ）予備設計あり",
                                            "道路詳細設計（Ｂ）予備設計なし"};
constexpr std::string_view Contents_40[] = {"予備設計", "詳細設計(予備設計あり)", "詳細設計(予備設計なし)"};
// The first two entries of Contents_40, without the detailed design that has no preliminary design
// before it. Both interchange kinds use this list, so for them content 2 is out of range and
// Contents_40 cannot stand in for it.
constexpr std::string_view Contents_41[] = {"予備設計", "詳細設計(予備設計あり)"};
constexpr std::string_view Contents_42[] = {"歩道詳細設計", "設計協議"};
constexpr std::string_view Contents_43[] = {"取付道路詳細設計", "大型用排水路詳細設計", "座標計算"};
constexpr std::string_view Contents_44[] = {"予備設計",
                                            "詳細設計(門型ラーメン)",
                                            "詳細設計(箱型函渠)",
                                            "ﾌﾟﾚｷｬｽﾄﾎﾞｯｸｽｳｲﾝｸﾞの取付設計",
                                            "ﾌﾟﾚｷｬｽﾄﾎﾞｯｸｽ割付一般図の作成",
                                            "現地踏査 "};
constexpr std::string_view Contents_45[] = {"予備設計",
                                            "逆Ｔ式擁壁詳細設計",
                                            "重力式擁壁詳細設計",
                                            "ﾓﾀﾚ式,井桁,大型ﾌﾞﾛｯｸ積擁壁詳細設計",
                                            "補強土詳細設計(ﾃｰﾙｱﾙﾒ,多数ｱﾝｶｰ式擁壁等)",
                                            "Ｕ型擁壁詳細設計",
                                            "ﾌﾟﾚｷｬｽﾄＬ型擁壁詳細設計",
                                            "現地踏査 "};
constexpr std::string_view Contents_46[] = {"予備設計", "場所打ち法枠詳細設計",
                                            "ｱﾝｶｰ付き場所打ち法枠詳細設計", "現地踏査 "};
constexpr std::string_view Contents_47[] = {"既製杭詳細設計", "場所打杭詳細設計", "深礎杭詳細設計"};
constexpr std::string_view Contents_48[] = {"落石防護柵", "現地踏査", "仮説設計"};
constexpr std::string_view Contents_49[] = {"雪崩予防施設・防護策", "予防施設・防護策 現地踏査", "吊　棚",
                                            "吊　棚 現地踏査"};
constexpr std::string_view Contents_50[] = {"自立式", "切梁式（２段）", "タイロッド式"};
constexpr std::string_view Contents_51[] = {"一般歩行用仮橋", "工事用仮橋、仮桟橋"};
constexpr std::string_view Contents_52[] = {"重力式橋台",
                                            "逆Ｔ式橋台",
                                            "控え壁式橋台",
                                            "ラーメン式橋台",
                                            "箱式橋台",
                                            "ラーメン式橋台（２方向）",
                                            "液状化が生じる地盤での橋台の体力照査"};
constexpr std::string_view Contents_53[] = {"重力式橋脚", "壁式橋脚（逆Ｔ式）", "柱式橋脚（２柱式）",
                                            "張出式橋脚", "ラーメン式橋脚",     "ＳＲＣ橋脚（中空式橋脚）"};
constexpr std::string_view Contents_54[] = {"既製杭", "場所打ち杭", "深礎杭",
                                            "液状化が生じる地盤での橋台基礎の体力照査"};
constexpr std::string_view Contents_55[] = {"既製杭", "場所打ち杭",     "深礎杭",
                                            "井　筒", "鋼管矢板ウェル", "ﾆｭｰﾏﾁｯｸｹｰｿﾝ"};
constexpr std::string_view Contents_56[] = {"予備設計標準", "耐力照査", "協議資料作成", "現地踏査",
                                            "打合せ設計協議"};
constexpr std::string_view Contents_57[] = {"座標計算",       "施工計画", "現地踏査",
                                            "打合せ設計協議", "動的照査", "関係機関との協議資料作成"};
constexpr std::string_view Contents_60[] = {"架設工"};
constexpr std::string_view Contents_61[] = {"横断歩道橋詳細設計", "現地踏査", "設計協議"};
constexpr std::string_view Contents_62[] = {"共同溝予備設計"};
constexpr std::string_view Contents_63[] = {"設計計画",     "全体計画",           "一般部断面設計",
                                            "喚起口部設計", "仮設構造物断面設計", "特殊部設計",
                                            "施工計画",     "照　　査",           "報告書作成"};
constexpr std::string_view Contents_64[] = {"シールド共同溝詳細設計", "立杭設計"};
constexpr std::string_view Contents_65[] = {"予備設計", "打合せ協議", "関連機関との協議"};
constexpr std::string_view Contents_66[] = {"全体計画",
                                            "各部設計　管路部詳細設計",
                                            "各部設計　特殊部詳細設計",
                                            "各部設計　地上機器部詳細設計",
                                            "各部設計　仮設構造物詳細設計",
                                            "打合せ協議",
                                            "関連機関との協議"};
constexpr std::string_view Contents_67[] = {"標準護岸設計 片岸", "標準護岸設計 両岸", "打合せ協議"};
constexpr std::string_view Contents_68[] = {"予備設計", "柔構造型式", "剛指示直接基礎", "空　欄",
                                            "打合せ協議"};
// 打合せ協議 stands once after each design stage, at contents 1 and 3. The captions are equal, so only
// the position tells which stage a meeting belongs to, and a search by caption would stop at the
// first.
constexpr std::string_view Contents_69[] = {"予備設計", "打合せ協議", "詳細設計", "打合せ協議"};
constexpr std::string_view Contents_70[] = {"予備設計", "打合せ協議"};
constexpr std::string_view Contents_71[] = {"詳細設計", "打合せ協議"};
// Four stages, each followed by its own meeting: the stages are the even contents 0, 2, 4 and 6,
// the meetings the odd ones 1, 3, 5 and 7. A stage has to be added together with its meeting to
// keep this pairing.
constexpr std::string_view Contents_72[] = {"流木対策調査費",     "打合せ協議",         "流木対策実施計画",
                                            "打合せ協議",         "流木対策工予備設計", "打合せ協議",
                                            "流木対策工詳細設計", "打合せ協議"};
constexpr std::string_view Contents_73[] = {"流路工詳細設計", "床固工",     "帯　工",   "取水工・排水工",
                                            "現地踏査",       "管理用道路", "景観設計", "打合せ協議"};
constexpr std::string_view Contents_74[] = {"設計計画",     "現地踏査", "本体設計",   "景観設計",
                                            "付属施設設計", "上屋設計", "施工計画",   "設計図",
                                            "数量計算",     "照査",     "報告書作成", "打合せ協議"};
constexpr std::string_view Contents_75[] = {"サービスエリア予備設計", "パーキングエリア予備設計"};
constexpr std::string_view Contents_76[] = {
    "サービスエリア詳細設計(予備設計あり)", "サービスエリア詳細設計(予備設計なし)",
    "パーキングエリア詳細設計(予備設計あり)", "パーキングエリア詳細設計(予備設計なし)"};
// From here to Contents_90 each list has a single entry, which repeats the name of the tunnel kind
// that uses it. The tree always has three levels, so a kind with nothing to choose from still
// needs a list of one: with an empty list it would have no content 0 and File_Name could give it
// no name.
constexpr std::string_view Contents_77[] = {"設計計画"};
constexpr std::string_view Contents_78[] = {"現地踏査"};
constexpr std::string_view Contents_79[] = {"設計条件の確認"};
constexpr std::string_view Contents_80[] = {"本体工設計"};
constexpr std::string_view Contents_82[] = {"坑門工比較設計"};
constexpr std::string_view Contents_83[] = {"防水工設計"};
constexpr std::string_view Contents_84[] = {"排水工設計"};
constexpr std::string_view Contents_85[] = {"塗装工設計"};
constexpr std::string_view Contents_87[] = {"施工計画・仮設備計画"};
constexpr std::string_view Contents_88[] = {"換気検討"};
constexpr std::string_view Contents_89[] = {"照　査"};
constexpr std::string_view Contents_90[] = {"設計協議"};
constexpr std::string_view Contents_91[] = {"基本構想"};
// Used by all six kinds 全体計画Ａ to 全体計画Ｆ. Its 13 entries therefore count as 78 in Content_Count, and
// an entry added here adds six contents to the sewerage catalogue.
constexpr std::string_view Contents_92[] = {"基礎調査",         "下水道整備の基本方針の確認",
                                            "基本事項の検討",   "根幹的施設の位置の検討",
                                            "汚水管渠計画",     "雨水管渠計画",
                                            "汚水ポンプ場計画", "雨水ポンプ場計画",
                                            "終末処理場計画",   "環境への影響調査",
                                            "財政計画の策定",   "提出図書の作成",
                                            "計画協議"};
// Shared in the same way by the six kinds 基準認可設計Ａ to Ｆ. It has 12 entries and not 13, and from
// content 0 on its steps do not line up with Contents_92, so a content number of one list means
// nothing in the other.
constexpr std::string_view Contents_93[] = {
    "基本作業の確認",   "基本事項の検討",   "汚水管渠計画",   "雨水管渠計画",
    "汚水ポンプ場計画", "雨水ポンプ場計画", "終末処理場計画", "下水処理による水質工場の見通し",
    "財政計画の策定",   "提出図書の作成",   "厚生省提出図書", "設計協議"};
constexpr std::string_view Contents_94[] = {"都市計画決定図書作成Ａ"};
constexpr std::string_view Contents_95[] = {"都市計画決定図書作成Ｂ"};
constexpr std::string_view Contents_96[] = {"都市計画決定図書作成Ｃ"};
constexpr std::string_view Contents_97[] = {"都市計画決定図書作成Ｄ"};
constexpr std::string_view Contents_98[] = {"都市計画決定図書作成Ｅ"};
constexpr std::string_view Contents_99[] = {"都市計画決定図書作成Ｆ"};
constexpr std::string_view Contents_100[] = {"都市計画事業認可図書作成Ａ"};
constexpr std::string_view Contents_101[] = {"都市計画事業認可図書作成Ｂ"};
constexpr std::string_view Contents_102[] = {"都市計画事業認可図書作成Ｃ"};
constexpr std::string_view Contents_103[] = {"都市計画事業認可図書作成Ｄ"};
constexpr std::string_view Contents_104[] = {"都市計画事業認可図書作成Ｅ"};
constexpr std::string_view Contents_105[] = {"都市計画事業認可図書作成Ｆ"};
constexpr std::string_view Contents_106[] = {"雨水・汚水共", "汚水のみ", "雨水のみ", "報告書作成",
                                             "設計協議"};
constexpr std::string_view Contents_108[] = {"現況把握",
                                             "敷地分析",
                                             "計画内容の検討及び設定",
                                             "基本計画図の作成",
                                             "概算工事費の算出",
                                             "基本計画説明書の作成",
                                             "鳥瞰図及び透視図の作成"};
constexpr std::string_view Contents_111[] = {"打合せ設計協議"};
constexpr std::string_view Contents_112[] = {"新設詳細設計", "新設簡易設計", "布設替詳細設計"};
constexpr std::string_view Contents_113[] = {"大口径"};
constexpr std::string_view Contents_114[] = {"推進工法"};
constexpr std::string_view Contents_115[] = {"現地調査", "設計計画", "発進立坑", "到達立坑", "１次覆工",
                                             "２次覆工", "図面作成", "数量計算", "審査"};
constexpr std::string_view Contents_116[] = {"配水池実施設計（基本設計）"};
constexpr std::string_view Contents_118[] = {"土木設計"};
constexpr std::string_view Contents_119[] = {"現地調査"};
constexpr std::string_view Contents_120[] = {"ポンプ場実施設計（基本設計）"};
// The four trades of every kind in Kinds_49 and Kinds_50. A trade added here appears in eight
// kinds at once, under two work types of the water supply catalogue.
constexpr std::string_view Contents_121[] = {"土木設計", "建　築", "機　械", "電　気"};
constexpr Catalogue_Kind Kinds_0[] = {{"機械ボーリング", Soil_Classes}};
constexpr Catalogue_Kind Kinds_1[] = {{"サンプリング", Contents_1}};
constexpr Catalogue_Kind Kinds_2[] = {{"標準貫入試験", Contents_2},
                                      {"孔内水平載荷試験", Contents_3},
                                      {"スウェーデン式サウンディング", Contents_4},
                                      {"オランダ式二重勘コーン貫入試験", Contents_5},
                                      {"ポータブルコーン貫入試験", Contents_6},
                                      {"現場透水試験", Permeability_Methods}};
constexpr Catalogue_Kind Kinds_3[] = {{"足場仮設", Contents_8}};
constexpr Catalogue_Kind Kinds_4[] = {{"その他管阿設調査費", Contents_9}};
constexpr Catalogue_Kind Kinds_5[] = {{"解析等調査業務", Contents_10}};
constexpr Catalogue_Kind Kinds_6[] = {{"人肩運搬", Carry_Distances}, {"特殊車運搬", Vehicle_Distances}};
constexpr Catalogue_Kind Kinds_7[] = {{"軟弱地盤技術解析業務", Softground_Steps}};
constexpr Catalogue_Kind Kinds_8[] = {
    {"計画準備", Contents_14},         {"伸縮計による調査", Contents_15},
    {"傾斜計による調査", Contents_15}, {"パイプ式歪計による調査", Contents_15},
    {"挿入式孔内傾斜計", Contents_15}, {"解　　析", Contents_16},
    {"自記水位系", Contents_17}};
// Dositu_Grid names kinds 0 and 4 of this array by number, each with content 0. 観測 and 準備費 share
// one list but stay separate kinds, 2 and 3, so the same method has a different place under each.
constexpr Catalogue_Kind Kinds_9[] = {{"解析等調査業務", Contents_18},
                                      {"測線設定", Contents_19},
                                      {"観測", Contents_20},
                                      {"準備費", Contents_20},
                                      {"打合せ協議", Contents_21}};
// The positions here are the work type numbers that Dositu_Grid tests: 5, 7, 8 and 9. They are
// counted across each row, so 足場仮設 at the start of the second row is 3. A new work type belongs at
// the end, unless the numbers in Dositu_Grid are changed with it.
constexpr Catalogue_Work_Type Dositu_Work_Types[] = {
    {"機械ボーリング", Kinds_0}, {"サンプリング", Kinds_1},         {"サウンディング及び現位置試験", Kinds_2},
    {"足場仮設", Kinds_3},       {"その他間接調査費", Kinds_4},     {"解析等調査業務", Kinds_5},
    {"現場内小運搬", Kinds_6},   {"軟弱地盤技術解析業務", Kinds_7}, {"地すべり調査", Kinds_8},
    {"弾性波探査業務", Kinds_9},
};
// The agricultural soil investigation: the first eight work types as above, and the landslide survey
// without its water-level gauge.
constexpr Catalogue_Work_Type Norin_Dositu_Work_Types[] = {
    {"機械ボーリング", Kinds_0}, {"サンプリング", Kinds_1},         {"サウンディング及び現位置試験", Kinds_2},
    {"足場仮設", Kinds_3},       {"その他間接調査費", Kinds_4},     {"解析等調査業務", Kinds_5},
    {"現場内小運搬", Kinds_6},   {"軟弱地盤技術解析業務", Kinds_7},
    {"地すべり調査", std::span<const Catalogue_Kind>(Kinds_8, 6)},
};
constexpr Catalogue_Kind Kinds_10[] = {{"１級基準点測量", Contents_22},
                                       {"２級基準点測量", Contents_23},
                                       {"３級基準点測量", Contents_24},
                                       {"４級基準点測量", Contents_25},
                                       {"基準点設置", Contents_26}};
constexpr Catalogue_Kind Kinds_11[] = {{"水準測量", Contents_27}, {"水準点設置", Contents_28}};
constexpr Catalogue_Kind Kinds_12[] = {{"平板測量", Contents_29}};
constexpr Catalogue_Kind Kinds_13[] = {{"路線測量", Contents_30}};
// Kinds 2 and 3 are prefectural editions that stand beside the general 用地測量 as kinds of their own.
// Each has its own list, so content 0 is 全体計画 under kind 0 but 登記用図面作成 under kind 3.
constexpr Catalogue_Kind Kinds_14[] = {{"用地測量", Contents_31},
                                       {"公共用地境界確定", Public_Land_Contents},
                                       {"用地測量（鹿児島県版）", Contents_33},
                                       {"用地測量（宮城県版）", Contents_34}};
// One array for two catalogues: it is work type 5 of the land survey and work type 6 of the design
// catalogue. The entry does not know which it was reached through; the domain and the work type
// number passed to Table_File_Name tell the two apart.
constexpr Catalogue_Kind Kinds_15[] = {{"打合せ協議", Contents_21}};
constexpr Catalogue_Kind Kinds_16[] = {{"河川測量", Contents_35}};
constexpr Catalogue_Kind Kinds_17[] = {{"深桟測量", Contents_36}};
constexpr Catalogue_Work_Type Soku_Work_Types[] = {
    {"基準点測量", Kinds_10}, {"水準測量", Kinds_11},   {"平板測量", Kinds_12}, {"路線測量", Kinds_13},
    {"用地測量", Kinds_14},   {"打合せ協議", Kinds_15}, {"河川測量", Kinds_16}, {"深桟測量", Kinds_17},
};
constexpr Catalogue_Kind Kinds_18[] = {
    {"道路概略設計", Contents_37}, {"道路予備設計", Contents_38}, {"道路詳細設計", Contents_39}};
constexpr Catalogue_Kind Kinds_19[] = {{"平面交差点", Contents_40},
                                       {"ダイヤモンド型ＩＣ設計", Contents_41},
                                       {"トランペット・クローバーＩＣ設計", Contents_41}};
constexpr Catalogue_Kind Kinds_20[] = {{"歩道詳細設計", Contents_42}};
constexpr Catalogue_Kind Kinds_21[] = {{"道路設計関係その他設計等", Contents_43}};
constexpr Catalogue_Kind Kinds_22[] = {
    {"門型ラーメン・箱型函渠", Contents_44}, {"擁壁・補強土", Contents_45}, {"法面工", Contents_46},
    {"一般構造物基礎工", Contents_47},       {"落石防護柵", Contents_48},   {"雪崩予防施設", Contents_49}};
constexpr Catalogue_Kind Kinds_23[] = {{"土留工", Contents_50}, {"仮橋、仮桟橋", Contents_51}};
// Kinds 6 and 7, the concrete and steel superstructures, take their lists from included headers.
// Their contents can therefore change in number without an edit here, and Content_Count follows,
// since it asks each list for its size.
constexpr Catalogue_Kind Kinds_24[] = {{"橋台工", Contents_52},
                                       {"橋脚工", Contents_53},
                                       {"橋台基礎工", Contents_54},
                                       {"橋脚基礎工", Contents_55},
                                       {"橋梁予備設計", Contents_56},
                                       {"橋梁詳細設計", Contents_57},
                                       {"コンクリート上部工", Concrete_Bridge_List},
                                       {"鋼橋上部工", Steel_Bridge_Tables},
                                       {"架設工", Contents_60},
                                       {"横断歩道橋詳細設計", Contents_61}};
constexpr Catalogue_Kind Kinds_25[] = {{"共同溝予備設計", Contents_62},
                                       {"共同溝詳細設計", Contents_63},
                                       {"シールド共同溝詳細設計", Contents_64}};
constexpr Catalogue_Kind Kinds_26[] = {{"電線共同溝予備設計", Contents_65},
                                       {"電線共同溝詳細設計", Contents_66}};
constexpr Catalogue_Kind Kinds_27[] = {
    {"護岸設計", Contents_67}, {"樋門・樋管設計", Contents_68}, {"河川排水機場設計", Contents_69}};
constexpr Catalogue_Kind Kinds_28[] = {{"砂防ダム予備設計", Contents_70},
                                       {"砂防ダム詳細設計", Contents_71},
                                       {"流木対策工", Contents_72},
                                       {"流路工の設計", Contents_73}};
constexpr Catalogue_Kind Kinds_29[] = {{"地下横断歩道設計", Contents_74}};
constexpr Catalogue_Kind Kinds_30[] = {{"予備設計", Contents_75}, {"詳細設計", Contents_76}};
// Fourteen kinds, of which only 坑門工設計 (kind 4) and 非常用施設設計 (kind 9) offer lists from the headers.
// The rest have one content each, so for them 0 is the one content number that is in range.
constexpr Catalogue_Kind Kinds_31[] = {{"設計計画", Contents_77},
                                       {"現地踏査", Contents_78},
                                       {"設計条件の確認", Contents_79},
                                       {"本体工設計", Contents_80},
                                       {"坑門工設計", Portal_Type_List},
                                       {"坑門工比較設計", Contents_82},
                                       {"防水工設計", Contents_83},
                                       {"排水工設計", Contents_84},
                                       {"塗装工設計", Contents_85},
                                       {"非常用施設設計", Emergency_Grade_List},
                                       {"施工計画・仮設備計画", Contents_87},
                                       {"換気検討", Contents_88},
                                       {"照　査", Contents_89},
                                       {"設計協議", Contents_90}};
// Numbered across the rows, two to a row: 道路設計 is 0, 交差点設計 1, 歩道詳細設計 2, and トンネル設計, alone in the
// last row, is 14. Realigning the columns is harmless as long as the order of reading stays.
constexpr Catalogue_Work_Type Sekkei_Work_Types[] = {
    {"道路設計", Kinds_18},       {"交差点設計", Kinds_19},
    {"歩道詳細設計", Kinds_20},   {"道路設計関係その他設計等", Kinds_21},
    {"一般構造物", Kinds_22},     {"仮設構造物詳細設計", Kinds_23},
    {"打合せ協議", Kinds_15},     {"橋梁設計", Kinds_24},
    {"共同溝設計", Kinds_25},     {"電線共同溝(C・C・BOX)", Kinds_26},
    {"河川構造物設計", Kinds_27}, {"砂防施設設計", Kinds_28},
    {"地下横断歩道", Kinds_29},   {"道路休憩施設設計", Kinds_30},
    {"トンネル設計", Kinds_31},
};
constexpr Catalogue_Kind Kinds_32[] = {{"基本構想", Contents_91}};
// The letter is only in the kind's name, since the steps are the same for all six. What differs
// between Ａ and Ｆ for a caller is the kind number, 0 to 5.
constexpr Catalogue_Kind Kinds_33[] = {{"全体計画Ａ", Contents_92}, {"全体計画Ｂ", Contents_92},
                                       {"全体計画Ｃ", Contents_92}, {"全体計画Ｄ", Contents_92},
                                       {"全体計画Ｅ", Contents_92}, {"全体計画Ｆ", Contents_92}};
constexpr Catalogue_Kind Kinds_34[] = {{"基準認可設計Ａ", Contents_93}, {"基準認可設計Ｂ", Contents_93},
                                       {"基準認可設計Ｃ", Contents_93}, {"基準認可設計Ｄ", Contents_93},
                                       {"基準認可設計Ｅ", Contents_93}, {"基準認可設計Ｆ", Contents_93}};
// The letters are paired by hand, and nothing checks them: two lists exchanged would still compile
// and would offer the caption of Ｂ under the kind Ａ. The same goes for Kinds_36.
constexpr Catalogue_Kind Kinds_35[] = {
    {"都市計画決定図書作成Ａ", Contents_94}, {"都市計画決定図書作成Ｂ", Contents_95},
    {"都市計画決定図書作成Ｃ", Contents_96}, {"都市計画決定図書作成Ｄ", Contents_97},
    {"都市計画決定図書作成Ｅ", Contents_98}, {"都市計画決定図書作成Ｆ", Contents_99}};
constexpr Catalogue_Kind Kinds_36[] = {
    {"認可申請図書作成Ａ", Contents_100}, {"認可申請図書作成Ｂ", Contents_101},
    {"認可申請図書作成Ｃ", Contents_102}, {"認可申請図書作成Ｄ", Contents_103},
    {"認可申請図書作成Ｅ", Contents_104}, {"認可申請図書作成Ｆ", Contents_105}};
constexpr Catalogue_Kind Kinds_37[] = {{"基本設計", Contents_106}, {"詳細設計", Gesui_Detailed_Contents}};
constexpr Catalogue_Work_Type Gesui_Work_Types[] = {
    {"基本構想", Kinds_32},       {"全体計画", Kinds_33},       {"基準認可計画", Kinds_34},
    {"決定図書の作成", Kinds_35}, {"認可図書の作成", Kinds_36}, {"管渠実施設計", Kinds_37},
};
constexpr Catalogue_Kind Kinds_38[] = {
    {"基本計画", Contents_108}, {"基本設計", Basic_Design_Tasks}, {"実施設計", Detailed_Design_Tasks}};
// Kinds_38 without 実施設計, for the two larger parks 総合公園 and 運動公園. There kind 2 does not exist:
// Koen_Catalogue.Contents(3, 2) is empty, while Contents(0, 2) gives Detailed_Design_Tasks.
constexpr Catalogue_Kind Kinds_39[] = {{"基本計画", Contents_108}, {"基本設計", Basic_Design_Tasks}};
constexpr Catalogue_Kind Kinds_40[] = {{"打合せ設計協議", Contents_111}};
constexpr Catalogue_Work_Type Koen_Work_Types[] = {
    {"街区公園", Kinds_38}, {"近隣公園", Kinds_38}, {"地区公園", Kinds_38},
    {"総合公園", Kinds_39}, {"運動公園", Kinds_39}, {"打合せ設計協議", Kinds_40},
};
constexpr Catalogue_Kind Kinds_41[] = {{"小口径", Contents_112}, {"大口径", Contents_113}};
constexpr Catalogue_Kind Kinds_42[] = {{"推進工法", Contents_114}};
constexpr Catalogue_Kind Kinds_43[] = {{"シールド工法", Contents_115}};
// Serves the design meetings of the distribution pipes, the reservoirs and the pumping stations,
// work types 3, 8 and 12. They remain separate work types, so each meeting still has a position of
// its own.
constexpr Catalogue_Kind Kinds_44[] = {{"設計協議", Contents_90}};
constexpr Catalogue_Kind Kinds_45[] = {{"配水池実施設計（基本設計）", Contents_116}};
// Used for the ＲＣ, ＰＣ and steel reservoirs alike, work types 5 to 7. A difference wanted for one
// of them needs an array of its own, because an edit here reaches all three.
constexpr Catalogue_Kind Kinds_46[] = {
    {"配水池・調整池", Reservoir_Trades}, {"場内配管", Contents_118}, {"場内整備", Contents_118}};
constexpr Catalogue_Kind Kinds_47[] = {{"現地調査", Contents_119}};
constexpr Catalogue_Kind Kinds_48[] = {{"ポンプ場実施設計（基本設計）", Contents_120}};
constexpr Catalogue_Kind Kinds_49[] = {{"ポンプ施設", Contents_121},   {"自家発電施設", Contents_121},
                                       {"塩素注入施設", Contents_121}, {"場内配管", Contents_121},
                                       {"場内整備", Contents_121},     {"ポンプ場施設設計", Contents_121}};
constexpr Catalogue_Kind Kinds_50[] = {{"基本設計", Contents_121}, {"詳細設計", Contents_121}};
// Several rows lead to the same kinds array, so a kinds span does not identify its work type. Code
// that needs to know which reservoir or meeting was chosen has to keep the work type number.
constexpr Catalogue_Work_Type Suido_Work_Types[] = {
    {"開削工法", Kinds_41},
    {"推進工法", Kinds_42},
    {"シールド工法", Kinds_43},
    {"配水管設計協議", Kinds_44},
    {"配水池実施設計（基本設計）", Kinds_45},
    {"ＲＣ配水池実施設計（詳細設計）", Kinds_46},
    {"ＰＣ配水池実施設計（詳細設計）", Kinds_46},
    {"鋼製配水池実施設計（詳細設計）", Kinds_46},
    {"配水池設計協議", Kinds_44},
    {"配水現地調査", Kinds_47},
    {"ポンプ場実施設計（基本設計）", Kinds_48},
    {"ポンプ場実施設計（詳細設計）", Kinds_49},
    {"ポンプ場設計協議", Kinds_44},
    {"ポンプ場現地調査", Kinds_47},
    {"ポンプ場施設設計", Kinds_50},
};

// Magnetic exploration: every content repeats its kind, except the machine-operation kind and the one kind
// of the vertical land-ministry type.
constexpr std::string_view Jiki_A_0[] = {"伐　　採"};
constexpr std::string_view Jiki_A_1[] = {"機材等運搬"};
constexpr std::string_view Jiki_A_2[] = {"計画準備5000㎡以上"};
constexpr std::string_view Jiki_A_3[] = {"計画準備5000㎡未満"};
constexpr std::string_view Jiki_A_4[] = {"探　　査"};
// Referred to three times: by kind 4 of Jiki_Kinds_A and by kinds 4 and 6 of Jiki_Kinds_B.
constexpr std::string_view Jiki_A_5[] = {"資料解析"};
constexpr std::string_view Jiki_A_6[] = {"確認探査"};
constexpr std::string_view Jiki_A_7[] = {"報告書作成"};
constexpr Catalogue_Kind Jiki_Kinds_A[] = {{"伐　　採", Jiki_A_0},           {"機材等運搬", Jiki_A_1},
                                           {"計画準備5000㎡以上", Jiki_A_2}, {"計画準備5000㎡未満", Jiki_A_3},
                                           {"探　　査", Jiki_A_4},           {"資料解析", Jiki_A_5},
                                           {"確認探査", Jiki_A_6},           {"報告書作成", Jiki_A_7}};
// The digit at the end of these names is the position of the kind that uses the list, so Jiki_B_2
// belongs to kind 2 of type B. The digits missing for B (0, 1, 4, 6, 7 and 8) are kinds that
// borrow a list of type A or Jiki_Planning. A kind inserted in the middle breaks this
// correspondence.
constexpr std::string_view Jiki_B_2[] = {"測点設定"};
constexpr std::string_view Jiki_B_3[] = {"ジェット式ボーリング"};
constexpr std::string_view Jiki_B_5[] = {"ロータリー式ボーリング"};
constexpr std::string_view Jiki_B_9[] = {"ボーリング機械経費", "特装運搬車", "タービンポンプ"};
constexpr std::string_view Jiki_Planning[] = {"計画準備"};
constexpr Catalogue_Kind Jiki_Kinds_B[] = {{"機材等運搬", Jiki_A_1},
                                           {"計画準備", Jiki_Planning},
                                           {"測点設定", Jiki_B_2},
                                           {"ジェット式ボーリング", Jiki_B_3},
                                           {"探　　査", Jiki_A_4},
                                           {"ロータリー式ボーリング", Jiki_B_5},
                                           {"探　　査", Jiki_A_4},
                                           {"資料解析", Jiki_A_5},
                                           {"報告書作成", Jiki_A_7},
                                           {"運転経費", Jiki_B_9}};
constexpr std::string_view Jiki_C_2[] = {"一次探査"};
constexpr std::string_view Jiki_C_5[] = {"交通費"};
constexpr std::string_view Jiki_C_6[] = {"経層探査"};
// Mixes lists of its own with those of type A and Jiki_Planning. A borrowed list does not keep its
// number: 資料解析 is kind 5 in type A but kind 3 here.
constexpr Catalogue_Kind Jiki_Kinds_C[] = {{"機材等運搬", Jiki_A_1}, {"計画準備", Jiki_Planning},
                                           {"一次探査", Jiki_C_2},   {"資料解析", Jiki_A_5},
                                           {"報告書作成", Jiki_A_7}, {"交通費", Jiki_C_5},
                                           {"経層探査", Jiki_C_6}};
constexpr std::string_view Jiki_D_0[] = {"ジェット式　探査", "ロータリー式　探査"};
constexpr Catalogue_Kind Jiki_Kinds_D[] = {{"探査", Jiki_D_0}};
// These captions end in 費, unlike the similar ones of the other types, so they need lists of their
// own for the content to repeat the name of its kind.
constexpr std::string_view Jiki_E_0[] = {"計画準備費"};
constexpr std::string_view Jiki_E_3[] = {"機材運搬費"};
constexpr std::string_view Jiki_E_5[] = {"報告書作成費"};
constexpr Catalogue_Kind Jiki_Kinds_E[] = {{"計画準備費", Jiki_E_0}, {"一次探査", Jiki_C_2},
                                           {"経層探査", Jiki_C_6},   {"機材運搬費", Jiki_E_3},
                                           {"資料解析", Jiki_A_5},   {"報告書作成費", Jiki_E_5}};
// Five independent sets of kinds. A kind number is valid only together with its work type: kind 5
// is 資料解析 in type A, ロータリー式ボーリング in type B and 交通費 in type C, and type D has no kind 5.
constexpr Catalogue_Work_Type Jiki_Work_Types[] = {
    {"水平磁気探査（農水タイプ）", Jiki_Kinds_A}, {"鉛直磁気探査", Jiki_Kinds_B},
    {"水平磁気探査（国交タイプ）", Jiki_Kinds_C}, {"鉛直磁気探査（国交タイプ）", Jiki_Kinds_D},
    {"水平磁気探査（沖縄県版）", Jiki_Kinds_E},
};

// Compensation: the five stands of standing trees and bamboo, and the design meeting.
constexpr std::string_view Hosyou_Stands[] = {"用材林", "薪炭林", "収穫樹", "竹林", "苗木（植木畑）"};
constexpr std::string_view Hosyou_Meeting[] = {"設計協議"};
constexpr Catalogue_Kind Hosyou_Kinds[] = {{"立竹木の調査・積算", Hosyou_Stands}, {"設計協議", Hosyou_Meeting}};
constexpr Catalogue_Work_Type Hosyou_Work_Types[] = {{"用地調査", Hosyou_Kinds}};

}  // namespace

// Each catalogue ties a work type array to the domain that File_Name hands on, so a wrong pairing
// would compile and name another domain's tables. A const at namespace scope is private to its
// source file unless an earlier declaration says extern, so a new catalogue meant for other files
// needs such a declaration too.
const Catalogue Soku_Catalogue{Table_Domain::Soku, Soku_Work_Types};
const Catalogue Sekkei_Catalogue{Table_Domain::Sekkei, Sekkei_Work_Types};
const Catalogue Dositu_Catalogue{Table_Domain::Dositu, Dositu_Work_Types};
const Catalogue Gesui_Catalogue{Table_Domain::Gesui, Gesui_Work_Types};
const Catalogue Koen_Catalogue{Table_Domain::Koen, Koen_Work_Types};
const Catalogue Suido_Catalogue{Table_Domain::Suido, Suido_Work_Types};
const Catalogue Jiki_Catalogue{Table_Domain::Jiki, Jiki_Work_Types};
const Catalogue Hosyou_Catalogue{Table_Domain::Hosyou, Hosyou_Work_Types};
// Shares its kinds and lists with Dositu_Catalogue, and the work types 0 to 8 have the same
// numbers in both. The domain is what distinguishes an entry here from the one at the same
// position there.
const Catalogue Norin_Dositu_Catalogue{Table_Domain::Norin_Dositu, Norin_Dositu_Work_Types};

// Adds up the sizes of the lists as they are reached through the tree, so a list shared by several
// kinds counts once for each of them. For the magnetic exploration the five types give 8 + 12 + 7
// + 2 + 6 = 35, where the 12 of type B are nine lists of one entry and the three of 運転経費.
int Catalogue::Content_Count() const {
    int n = 0;
    for (const Catalogue_Work_Type& w : work_types)
        for (const Catalogue_Kind& k : w.kinds) n += static_cast<int>(k.contents.size());
    return n;
}

// The span returned refers to the static arrays above and copies nothing, so it stays valid while
// the program runs. An empty span means that no such work type exists.
std::span<const Catalogue_Kind> Catalogue::Kinds(int work_type) const {
    // The sign is tested before the cast: a negative number would turn into a very large unsigned
    // one. The size itself is out of range too, so with six work types the last valid number is 5.
    if (work_type < 0 || static_cast<std::size_t>(work_type) >= work_types.size()) return {};
    return work_types[static_cast<std::size_t>(work_type)].kinds;
}

// Answers empty for a bad work type and for a bad kind alike; a caller who must know which of the
// two was wrong has to ask Kinds first.
std::span<const std::string_view> Catalogue::Contents(int work_type, int kind) const {
    // The work type needs no check of its own here. An unknown one gives an empty span of size 0,
    // and then every kind, 0 included, fails the test below.
    auto kinds = Kinds(work_type);
    if (kind < 0 || static_cast<std::size_t>(kind) >= kinds.size()) return {};
    return kinds[static_cast<std::size_t>(kind)].contents;
}

// Checks the whole position before it makes a name, so a name is given only for an entry the
// catalogue holds. It does not touch the disk: a name returned does not tell that the file exists.
std::string Catalogue::File_Name(int work_type, int kind, int content) const {
    auto contents = Contents(work_type, kind);
    // An empty string is the answer for any index out of range, at whichever level.
    // Koen_Catalogue.File_Name(3, 2, 0), for one, ends here, because 総合公園 has only the kinds 0 and
    // 1. Callers have to test for it before they build a path.
    if (content < 0 || static_cast<std::size_t>(content) >= contents.size()) return "";
    // The numbers go on as they are, counted from 0, together with the domain. Reordering a table
    // above therefore makes the same caption ask for another name.
    return Table_File_Name(domain, work_type, kind, content);
}

// Chooses the grid from the position alone, without looking into a catalogue, so the numbers must
// follow Dositu_Work_Types and its kinds by hand. It checks no range: a position that matches no
// case gets a Soil_Grid as its own defaults make it, the same as an ordinary entry.
Soil_Grid Dositu_Grid(int work_type, int kind, int content) {
    // Work types: 5 解析等調査業務, 7 軟弱地盤技術解析業務, 8 地すべり調査, 9 弾性波探査業務.
    Soil_Grid grid;
    // The meetings 打合せ協議 at (5, 0, 4), (8, 5, 5) and (9, 4, 0) all get {3, 3}. In work type 7 the
    // content decides between two grids: 13 gives {3, 3} and the others {3, 1}. The one larger
    // grid, {6, 5}, belongs to 解析等調査業務 at (9, 0, 0).
    if (work_type == 5 && kind == 0 && content == 4)
        grid = {3, 3};
    else if (work_type == 7 && kind == 0)
        grid = {3, content == 13 ? 3 : 1};
    else if (work_type == 8 && content == 5)
        grid = {3, kind == 5 ? 3 : 1};
    else if (work_type == 9 && kind == 4 && content == 0)
        grid = {3, 3};
    else if (work_type == 9 && kind == 0 && content == 0)
        grid = {6, 5};
    // Still the default grid where no case above matched, as for work type 0 with any kind and
    // content.
    return grid;
}

}  // namespace valkaro::tables
