// The soil estimate generator: start, the item rule, the 36 sections in their order and the closing entries.
#include "estimator/domains/dositu/bukake_dositu_main.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/entry_check.h"
#include "estimator/calc/item_counter.h"
#include "estimator/calc/norin_soku_buka_calc.h"
#include "estimator/domains/dositu/bukake_dositu_henka.h"
#include "estimator/domains/dositu/bukake_dositu_kijyun.h"
#include "estimator/domains/dositu/dositu_names.h"
#include "estimator/domains/dositu/dositu_sijyou_tables.h"
#include "estimator/tables/dositu_lists.h"

namespace valkaro::dositu {

namespace {

using calc::Floor_Cut;
using Write = void (Dositu_Writers::*)(Global_Block&);

// The correction factors under the names the sections call them by.
constexpr auto& Dositu_Henka_Sindo = Dositu_Henka_Depth;
// Run reaches these through the sections: Houkou serves both market borings and the machine
// boring, Koukei the machine boring alone, Honsu the two standard analysis sections and Nanjyaku
// the soft-ground steps.
constexpr auto& Dositu_Henka_Houkou = Dositu_Henka_Direction;
constexpr auto& Dositu_Henka_Koukei = Dositu_Henka_Diameter;
constexpr auto& Dositu_Henka_Honsu = Dositu_Henka_Borings;
constexpr auto& Dositu_Henka_Nanjyaku = Dositu_Henka_Multi_Section;
// Syumoku and Syumoku2, like Kasyo and Kasyo2, are different functions that share one signature.
// Landslide_Analysis uses the plain ones for steps 0 and 1 and the "2" ones for steps 5 and 4, so
// a swap there would still compile and give other factors.
constexpr auto& Dositu_Henka_Syumoku = Dositu_Henka_Plan_Kinds;
constexpr auto& Dositu_Henka_Syumoku2 = Dositu_Henka_Report_Kinds;
constexpr auto& Dositu_Henka_Kasyo = Dositu_Henka_Survey_Sites;
constexpr auto& Dositu_Henka_Kasyo2 = Dositu_Henka_Measure_Sites;
constexpr auto& Dositu_Henka_Block = Dositu_Henka_Blocks;
constexpr auto& Dositu_Henka_Danmen = Dositu_Henka_Sections;

constexpr std::string_view Direct_Survey = "直接調査費";
constexpr std::string_view Indirect_Survey = "間接調査費";
constexpr std::string_view Direct_Work = "直接作業費";

// The forms the quantities are typed in, as the work-item tree names them: a quantity that cannot be priced
// is named with its form.
constexpr std::string_view Jyoken_Form = "条件入力";
constexpr std::string_view Sijyou1_Form =
    "市場単価 機械ﾎﾞｰﾘﾝｸﾞ・ｻﾝﾌﾟﾘﾝｸﾞ・ｻﾗｳﾃﾞｨﾝｸﾞ及び原位置試験・現場内小運搬";
constexpr std::string_view Sijyou2_Form = "市場単価 足場仮設・その他間接調査費・解析等調査業務";
constexpr std::string_view Boling_Form = "機械ﾎﾞｰﾘﾝｸﾞ・ｻﾝﾌﾟﾘﾝｸﾞ・ｻﾗｳﾃﾞｨﾝｸﾞ及び原位置試験・現場内小運搬";
constexpr std::string_view Asietc_Form = "足場仮設・その他間接調査費・解析等調査業務";
constexpr std::string_view Siken_Form = "ＣＢＲ試験・土質試験";
constexpr std::string_view Nanjyaku_Form = "弾性波探査・軟弱地盤技術解析業務";
constexpr std::string_view Suberi_Form = "地すべり調査";

// Name lists, index as the forms store it.
constexpr std::array<std::string_view, 5> Market_Soil_Classes = {"粘土.シルト", "砂.砂質土", "磯混じり土砂",
                                                                 "玉石混り土砂", "固結シルト・固結粘土"};
// The position is the diameter choice of the form. Market_Soil_Boring uses that position both for
// the title and for the price code, so an entry moved here would print one size and price another.
constexpr std::array<int, 3> Soil_Bits = {66, 86, 116};
// Not every size is priced for every rock class: the third one (86) has codes for the first two
// classes only, as Market_Rock_Boring spells out.
constexpr std::array<int, 3> Rock_Bits = {66, 76, 86};
// The position also becomes the digit of the DOSIB, DOSIS and DOSIG table names, so this order is
// tied to the table files and not only to the titles.
constexpr std::array<std::string_view, 7> Boring_Classes = {
    "粘土.シルト", "砂.砂質土", "礫混り砂", "玉石混り砂", "軟岩Ⅰ", "軟岩Ⅱ", "硬岩"};
constexpr std::array<std::string_view, 3> Sampling_Names = {"シンウォールサンプリング",
                                                            "デニソンサンプリング", "トリプルサンプリング"};
constexpr std::array<std::string_view, 6> Market_Spt_Classes = {
    "粘土.シルト", "砂.砂質土", "礫混り土砂", "玉石混り土砂", "固結シルト・固結粘土", "軟岩"};
constexpr std::array<std::string_view, 8> Market_Test_Names = {
    "孔内水平載荷試験：普通載荷",        "孔内水平載荷試験：中圧載荷",
    "孔内水平載荷試験：高圧載荷",        "スウェーデン式サウンディング",
    "オランダ式二重コーン貫入試験 20kn", "オランダ式二重コーン貫入試験 100kn",
    "ポータブルコーン貫入試験：単管式",  "ポータブルコーン貫入試験：二重管式"};
constexpr std::array<std::string_view, 5> Market_Perm_Methods = {"オーガー法", "ケーシング法", "一重管式",
                                                                 "二重管式", "揚水法"};
// The first three belong to Standard_Loading and the last three to Standard_Sounding; both index
// the list with their test number less 1.
constexpr std::array<std::string_view, 6> Standard_Test_Names = {
    "孔内水平載荷試験（普通載荷）", "孔内水平載荷試験（中圧載荷）",   "孔内水平載荷試験（高圧載荷）",
    "スウェーデン式サウンディング", "オランダ式二重管コーン貫入試験", "ポータブルコーン貫入試験（単管式）"};
constexpr std::array<std::string_view, 4> Market_Transport_Names = {"人肩運搬", "特装車運搬（クローラ）",
                                                                    "モノレール運搬", "牽道運搬"};
constexpr std::array<std::string_view, 9> Market_Scaffold_Names = {
    "平担地足場",           "湿地足場",
    "傾斜地足場：15～30度", "傾斜地足場：30～45度",
    "傾斜地足場：45～60度", "水上足場：水深1m以下",
    "水上足場：水深3m以下", "水上足場：水深5m以下",
    "水上足場：水深10m以下"};
constexpr std::array<std::string_view, 5> Market_Indirect_Names = {
    "準備及び跡片づけ", "搬入路伐採", "環境保全（仮囲い）", "調査孔閉塞", "給水費（ポンプ運転）"};
// Test n stands at position n - 1, and n is the number that Lab_Tests hands to the writer, so the
// order here must follow the test numbers.
constexpr std::array<std::string_view, 15> Lab_Test_Names = {"現場ＣＢＲ試験",
                                                             "現状土ＣＢＲ試験",
                                                             "土粒子の密度試験",
                                                             "土の含水比試験",
                                                             "土の粒度試験：粘性土",
                                                             "土の粒度試験：砂・砂質土(0.5kg以下)",
                                                             "土の粒度試験：砂・砂質土(0.5～2.0kg)",
                                                             "土の粒度試験：砂・砂質土(2.0～4.0kg)",
                                                             "土の粒度試験：砂・砂質土(4.0kg以上)",
                                                             "土の液性限界試験",
                                                             "土の塑性限界試験",
                                                             "土の湿潤密度試験",
                                                             "土の透水試験：定水位法",
                                                             "土の一軸圧縮試験",
                                                             "三軸圧縮試験：ＵＵ試験"};
constexpr std::array<std::string_view, 3> Cbr_Extra_Names = {
    "変状土ＣＢＲ試験", "室内ＣＢＲ用試料採取 現状土", "室内ＣＢＲ用試料採取 変状土"};
constexpr std::array<std::string_view, 2> Standard_Transport_Names = {"人肩運搬", "特装車運搬"};
// The outer position is the kind of transport, the inner one the distance choice. The same choice
// number stands for a different distance in each kind: choice 1 is 100m for carrying by hand but
// 500m for the vehicle.
constexpr std::array<std::array<std::string_view, 3>, 2> Distance_Labels = {
    {{"(50mまで)", "(100mまで)", "(200mまで)"}, {"(100mまで)", "(500mまで)", "(1000mまで)"}}};
constexpr std::array<std::string_view, 5> Standard_Scaffold_Names = {
    "平坦地足場", "湿地足場", "傾斜地足場", "水上足場（水深1m未満）", "水上足場（水深１ｍ以上3m未満）"};
constexpr std::array<std::string_view, 4> Standard_Indirect_Names = {"準備及び跡片づけ", "搬入路伐採",
                                                                     "環境保全（仮囲い）", "調査孔開塞"};
// The third and the fifth entry are the labour-cost items that Market_Analysis prices in the
// survey phase; the other five wait for the analysis phase.
constexpr std::array<std::string_view, 7> Market_Analysis_Names = {"既存資料の収集・現地調査",
                                                                   "資料整理とりまとめ(直接人件費)",
                                                                   "資料整理とりまとめ(直接労務費)",
                                                                   "断面図等の作成(直接人件費)",
                                                                   "断面図等の作成(直接労務費)",
                                                                   "総合解析とりまとめ",
                                                                   "打合せ協議"};
// The second and the third entry are written twice, by Standard_Analysis_Survey and by
// Standard_Analysis_Work, from the same tables but with another crew choice.
constexpr std::array<std::string_view, 5> Standard_Analysis_Names = {
    "既存資料の収集・現地調査", "資料整理とりまとめ", "断面図等の作成", "総合解析とりまとめ", "打合せ協議"};
constexpr std::array<std::string_view, 5> Seismic_Survey_Names = {
    "測線設定", "観測（発破法）", "観測（スタッキング法）", "準備費（発破法）", "準備費（スタッキング法）"};
constexpr std::array<std::string_view, 5> Seismic_Survey_Tables = {
    "DOSIL-10.bug", "DOSIL-20.bug", "DOSIL-21.bug", "DOSIL-30.bug", "DOSIL-31.bug"};
constexpr std::array<std::string_view, 2> Seismic_Analysis_Names = {"解析等調査業務", "打合せ協議"};
constexpr std::array<std::string_view, 15> Landslide_Survey_Names = {
    "伸縮計による調査　設置・撤去",
    "伸縮計による調査　観測",
    "伸縮計による調査　資料整理",
    "傾斜計による調査　設置・撤去",
    "傾斜計による調査　観測",
    "傾斜計による調査　資料整理",
    "パイプ式歪計による調査　設置・撤去",
    "パイプ式歪計による調査　観測",
    "パイプ式歪計による調査　資料整理",
    "挿入式孔内傾斜計による調査　設置・撤去",
    "挿入式孔内傾斜計による調査　観測",
    "挿入式孔内傾斜計による調査　資料整理",
    "自記水位計による調査　設置",
    "自記水位計による調査　観測",
    "自記水位計による調査　資料整理"};  // items 2 to 16
constexpr std::array<std::string_view, 7> Landslide_Analysis_Names = {
    "計画準備", "地盤特性検討", "機構解析", "安定解析", "対策工法選定", "報告書作成", "打合せ協議"};

// Looks a list entry up by the number a form stored. A list left unchosen arrives as -1 and gives
// an empty text instead of a read outside the array, so titles can be built before the choice is
// checked.
template <std::size_t N>
std::string_view Name(const std::array<std::string_view, N>& list, int index) {
    return index >= 0 && index < static_cast<int>(N) ? list[static_cast<std::size_t>(index)]
                                                     : std::string_view();
}

// A number written into a title with its leading blank (" 12.5", " .5").
std::string Blank_Number(double v) {
    return common::Str_Text(v);
}

// Adds no padding: where a table name needs a leading zero, the caller's prefix brings it, as in
// "DOSIB-0" + "3".
std::string Digits(int n) {
    return std::to_string(n);
}

// One label and rate pair of an item. Price drops a pair whose label is empty or whose rate is 0.
// The label is a view, so it must point at text that lives until Price has copied it, as the
// literals used here do.
struct Factor {
    std::string_view label;
    double rate = 0;
};

// One work item as the sections describe it.
struct Item {
    // Takes what each item has. Factors, typed values and unchosen lists start empty and the
    // combined factor at 1, so an item without corrections can be passed on as it is built.
    Item(std::string_view row, std::string_view label, std::string text, double quantity, std::string_view u)
        : row_name(row), label_13(label), title(std::move(text)), qty(quantity), unit(u) {}
    // A view like label_13 and unit: Price copies the three into the record, and until then the
    // text they point at must stay alive. The title is owned because the sections assemble it.
    std::string_view row_name;
    std::string_view label_13;
    std::string title;
    double qty = 0;
    std::string_view unit;
    // The element at position k goes to pair k + 1 of the record, so the first factor lands in
    // pair 1.
    std::vector<Factor> factors;  // slots 1 and on
    // Price hands this to the writer as Value_48 and does not work it out from the factors; a
    // section that adds a factor must set this too. Market_Transport leaves it at 1 on purpose of
    // its place count, which travels as a factor only.
    double combined = 1;
    // Checked together with the product: for a boring of 12.5m in 4 holes the quantity is 50, and
    // 12.5 and 4 are listed here.
    std::vector<double> typed;  // the typed values the quantity is made of, where it is more than one
    // The lists of the item left unchosen that its factors or code were taken for all the same.
    std::vector<calc::Unchosen_List> unchosen;
};

// A boring direction left unchosen is taken as straight down, and a diameter as the smallest.
void Boring_Lists_Unchosen(Item& item, int direction, int diameter = 0) {
    // Only -1 counts as unchosen. The market borings leave the diameter argument at its default 0,
    // because they refuse a row without a bit size through Chosen instead of pricing it by the
    // smallest.
    if (direction == -1) item.unchosen.push_back({"ボーリング方向", "「鉛直下方=1.0」の補正"});
    if (diameter == -1) item.unchosen.push_back({"ボーリング孔径", "「46mm =0.8」の補正"});
}

// The diameter a boring row on the productivity basis is priced by, its factor and the bits its table's
// materials are sized by alike: the entry chosen, or left unchosen (-1) the smallest, 46mm, whose factor the
// unchosen one takes, so that its bits are priced as well.
int Boring_Diameter(int diameter) {
    return diameter == -1 ? 0 : diameter;
}

// Prices the sections one after another through one shared Calc_Item and Engine_Args in the global
// block. Each item overwrites the fields of the one before, so whatever an item does not set must
// be cleared or reset before its writer runs.
class Generator {
  public:
    // Keeps references, so the block and the writers must outlive the generator; Dositu_Generate
    // uses it within a single call.
    Generator(Global_Block& g, Dositu_Writers& w) : g_(g), w_(w) {}
    void Run();

  private:
    // The sections call this after their items, not per item, so the items of a section share one
    // "$M" row number and an unused section leaves no gap in the numbering.
    void Advance_Row_If(bool test) {
        if (test) ++calc::Row_Number(g_);
    }

    // The records' values by the numbers the forms give them.
    double Sijyou1(int n) const;
    // A choice of 1 means the section or item is switched on. The number indexes the array
    // directly, without a range check, so callers must keep to the record's own numbers; the same
    // holds for the accessors below that read an array directly.
    std::int16_t Sijyou1_Sel(int n) const { return g_.DOSI_SIJYOU1_1.I1[static_cast<std::size_t>(n)]; }
    double Sijyou2(int n) const { return g_.DOSI_SIJYOU2.D1[static_cast<std::size_t>(n)]; }
    std::int16_t Sijyou2_Sel(int n) const { return g_.DOSI_SIJYOU2.I1[static_cast<std::size_t>(n)]; }
    double Boling(int n) const { return g_.DOSI_BOLING2.D1[static_cast<std::size_t>(n)]; }
    std::int16_t Boling_Sel(int n) const { return g_.DOSI_BOLING2.I1[static_cast<std::size_t>(n)]; }
    double Asietc(int n) const { return g_.DOSI_ASIETC1.D1[static_cast<std::size_t>(n)]; }
    std::int16_t Asietc_Sel(int n) const { return g_.DOSI_ASIETC1.I1[static_cast<std::size_t>(n)]; }
    std::int16_t Siken_Sel(int n) const;
    double Siken(int n) const { return g_.DOSI_SIKEN1.D1[static_cast<std::size_t>(n)]; }
    double Danseiha(int n) const { return g_.DOSI_DANSEIHA.D1[static_cast<std::size_t>(n)]; }
    std::int16_t Danseiha_Sel(int n) const { return g_.DOSI_DANSEIHA.I1[static_cast<std::size_t>(n)]; }
    double Nanjyaku(int n) const { return g_.DOSI_NANJYAKU.D1[static_cast<std::size_t>(n)]; }
    std::int16_t Nanjyaku_Sel(int n) const { return g_.DOSI_NANJYAKU.I1[static_cast<std::size_t>(n)]; }
    double Suberi(int n) const { return g_.DOSI_SUBERI_1.D1[static_cast<std::size_t>(n)]; }
    std::int16_t Suberi_Sel(int n) const { return g_.DOSI_SUBERI_1.I1[static_cast<std::size_t>(n)]; }
    // Both ends are included and the search stops at the first match. It serves mostly to decide
    // whether a group of items has used its row.
    template <typename F>
    bool Any(int first, int last, F&& test) const {
        for (int n = first; n <= last; ++n)
            if (test(n)) return true;
        return false;
    }

    void Header(std::string_view row_name, const std::string& type_code, int block);
    void Clear_Pairs();
    // A numbered item: header, factors, the quantity check, the next "$T" code, the writer, and its total
    // into Domain_Totals.
    void Price(const Item& item, Write writer);
    // A market item; a row without a code is not priced but named at the end of the run.
    void Market(const Item& item, const std::string& code,
                Write writer = &Dositu_Writers::Dositu_Sijyou_Write);
    // Mode 5 is passed for the meeting items (打合せ協議), which are counted in times; the other table
    // items take mode 0.
    void Table(const Item& item, const std::string& table, int mode = 0);
    // Whether the list a row's table or price code is chosen by, at `position`, was chosen: one left
    // unchosen (-1) leaves no table or code to take, so the row prices nothing and the end of the run names
    // the list as the form shows it, never a table or code as missing.
    bool Chosen(const Item& item, int position, std::string_view list);
    // A lump or closing entry ("$T000"), unless its amount cannot be priced.
    void Lump(std::string_view row_name, std::string_view label_13, std::string_view title, double qty,
              std::string_view unit, Write writer);

    void Market_Soil_Boring();
    void Market_Rock_Boring();
    void Market_Sampling();
    void Market_Penetration();
    void Market_Loading();
    void Market_Permeability();
    void Market_Transport();
    void Market_Scaffolding();
    void Market_Indirect();
    void Market_Analysis(bool analysis_phase);
    void Machine_Boring();
    void Standard_Sampling();
    void Standard_Penetration();
    void Standard_Loading();
    void Standard_Sounding();
    void Standard_Permeability();
    void Lab_Tests();
    void Standard_Analysis_Survey();
    void Survey_Printing();
    void Standard_Transport();
    void Standard_Scaffolding();
    void Standard_Indirect();
    void Seismic_Survey();
    void Landslide_Survey();
    void Travel();
    void Extra_Items(int first_text);
    void Standard_Analysis_Work();
    void Seismic_Analysis();
    void Analysis_Printing();
    void Softground();
    void Landslide_Analysis();

    Global_Block& g_;
    // Price and Lump call this through a member pointer of the base class, so a section names the
    // writer without knowing which object carries it out.
    Dositu_Writers& w_;
    // Run must set this before each section, since the unpriced quantities and unchosen lists are
    // reported under it. An empty form marks sections whose amounts are worked out or that name
    // their form themselves, as Travel does.
    std::string_view form_;  // the form of the sections being priced
};

// Lays one numbering, 1 to 165, over the five arrays of the record, each of which is used from
// element 1. Number 101 is D3[1] and number 147 is D5[2]; a number above 165 gives 0. The numbers
// must start at 1.
double Generator::Sijyou1(int n) const {
    const auto& r = g_.DOSI_SIJYOU1_1;
    auto at = [](const auto& a, int i) { return a[static_cast<std::size_t>(i)]; };
    if (n >= 1 && n <= 50) return at(r.D1, n);
    if (n <= 100) return at(r.D2, n - 50);
    if (n <= 110) return at(r.D3, n - 100);
    if (n <= 145) return at(r.D4, n - 110);
    if (n <= 165) return at(r.D5, n - 145);
    return 0;
}

// The choices continue from I1 into I2 after number 14, and I2 is used from element 1: number 15
// is I2[1] and number 19 is I2[5].
std::int16_t Generator::Siken_Sel(int n) const {
    const auto& r = g_.DOSI_SIKEN1;
    return n <= 14 ? r.I1[static_cast<std::size_t>(n)] : r.I2[static_cast<std::size_t>(n - 14)];
}

// Fills the identity of an entry. Numbered items pass their "$T" code and the same number as
// block, lump entries "$T000" and 0. It reads the row counter without moving it, so the section
// decides when a new row begins.
void Generator::Header(std::string_view row_name, const std::string& type_code, int block) {
    Calc_Item_Record& c = g_.Calc_Item;
    c.Domain_Code = "$K003";
    c.Domain_No = 3;
    c.Domain_Name = "地質業務";
    c.Row_Code = calc::Entry_Code("$M", calc::Row_Number(g_));
    c.Row_No = calc::Row_Number(g_);
    c.Row_Name = std::string(row_name);
    c.Type_Code = type_code;
    c.Block_Mode = static_cast<std::int16_t>(block);
}

// Without this an item with fewer factors than the one before would keep the old pairs. It is a
// step of its own rather than part of Price, because Landslide_Survey writes material quantities
// into the rates between the clearing and Price.
void Generator::Clear_Pairs() {
    // Covers pairs 1 to 5 only; the higher pairs keep what they hold.
    for (int k = 1; k <= 5; ++k) {
        g_.Calc_Item.Corr_Labels[k].clear();
        g_.Calc_Item.Corr_Rates[k] = 0;
    }
}

// Fills the record, checks the quantities, then runs the writer. The pairs must have been cleared
// and the table or price code set beforehand. A refused quantity returns before the item counter
// moves, so the next item takes the same number and the numbering stays without gaps.
void Generator::Price(const Item& item, Write writer) {
    Calc_Item_Record& c = g_.Calc_Item;
    const int number = calc::Item_Number(g_);
    Header(item.row_name, calc::Entry_Code("$T", number), number);
    c.Label_13 = std::string(item.label_13);
    c.Sheet_Title = item.title;
    c.Base_Qty = item.qty;
    c.Base_Unit = std::string(item.unit);
    // Pair 15 is the last one written: position 14 goes to pair 15, and further factors are
    // dropped.
    for (std::size_t k = 0; k < item.factors.size() && k < 15; ++k) {
        const Factor& f = item.factors[k];
        // A skipped factor leaves its own pair as it was and does not pull the later ones forward:
        // with the first factor skipped, the second still goes to pair 2.
        if (f.label.empty() || f.rate == 0) continue;
        c.Corr_Labels[k + 1] = std::string(f.label);
        c.Corr_Rates[k + 1] = f.rate;
    }
    calc::Note_Unchosen_Lists(g_, form_, item.unchosen);
    if (!calc::Entry_Quantity_Priced(g_, form_, item.typed)) return;
    // Moves on before the writer runs; the record already holds the number read at the top.
    ++calc::Item_Number(g_);
    c.Value_48 = item.combined;
    // Only what this writer prices goes into the domain total, never the item before it.
    g_.Running_Totals.Item_Labour_Total = 0;
    (w_.*writer)(g_);
    g_.Calc_Item.Unchosen_Lists.clear();  // an entry the writer did not write takes them along
    // Since the item total was set to 0 just before the writer, an item the writer declined to
    // write adds nothing here.
    g_.Domain_Totals[1] += g_.Running_Totals.Item_Labour_Total;
}

// Sets up a price-code item. Sections pass an empty code for a combination that has none; such a
// row is reported by name and title, and neither the item number nor a total moves.
void Generator::Market(const Item& item, const std::string& code, Write writer) {
    if (code.empty()) {
        calc::Note_Unpriced_Entry(
            g_, std::string(item.row_name) + ": 「" + item.title + "」に当たる市場単価コードがありません");
        return;
    }
    // The price code travels in the same field that carries the table file name for table items;
    // the writer chosen decides how it is read.
    g_.Engine_Args.Table_File_Name = code;
    // A mode set by an earlier table or travel item must not reach a market item.
    g_.Engine_Args.Engine_Mode = 0;
    Clear_Pairs();
    Price(item, writer);
}

// Sets up an item priced from a full-layout table. The pairs are cleared before Price because
// Price fills them from the item's factors; an item that needs its own values in the pairs has to
// take these steps itself.
void Generator::Table(const Item& item, const std::string& table, int mode) {
    g_.Engine_Args.Table_File_Name = table;
    g_.Engine_Args.Engine_Mode = static_cast<std::int16_t>(mode);
    Clear_Pairs();
    Price(item, &Dositu_Writers::Dositu_Buka_Calc);
}

// Tests the lower end only. A position past the end of its list still passes, and is then left to
// the caller, which in the market sections gives an empty code.
bool Generator::Chosen(const Item& item, int position, std::string_view list) {
    if (position >= 0) return true;
    // A separate record carries the names for the message, so that a refused row does not disturb
    // the shared Calc_Item.
    Calc_Item_Record named;
    named.Domain_Name = "地質業務";
    named.Row_Name = std::string(item.row_name);
    named.Sheet_Title = item.title;
    calc::Note_Unchosen_List_Prices_Nothing(g_, calc::Entry_Name(named), form_, list);
    return false;
}

// Appends an entry outside the item numbering. It adds nothing to Domain_Totals; a caller that
// wants the amount there, such as Extra_Items, adds it itself. Each written entry takes a row of
// its own, and a refused one leaves the row counter alone.
void Generator::Lump(std::string_view row_name, std::string_view label_13, std::string_view title, double qty,
                     std::string_view unit, Write writer) {
    Calc_Item_Record& c = g_.Calc_Item;
    Header(row_name, "$T000", 0);
    c.Label_13 = std::string(label_13);
    c.Sheet_Title = std::string(title);
    c.Base_Qty = qty;
    c.Base_Unit = std::string(unit);
    Clear_Pairs();
    // Cleared before the check, not after it, so that a caller adding the item total afterwards
    // adds 0 for a refused entry and not the total of the item before.
    g_.Running_Totals.Item_Labour_Total = 0;
    if (!calc::Entry_Quantity_Priced(g_, form_)) return;
    c.Value_48 = 1;
    (w_.*writer)(g_);
    ++calc::Row_Number(g_);
}

// Section 1.
void Generator::Market_Soil_Boring() {
    // With the section switched off, the method leaves before the row counter and the switches at
    // its end are touched.
    if (Sijyou1_Sel(1) != 1) return;
    bool any = false;
    // Nine rows of four fields each: class, direction, bit and length. Row 2 is read from numbers
    // 5 to 8.
    for (int i = 1; i <= 9; ++i) {
        const int cls = common::CInt(Sijyou1(4 * i - 3));
        const int dir = common::CInt(Sijyou1(4 * i - 2));
        const int dia = common::CInt(Sijyou1(4 * i - 1));
        const double length = Sijyou1(4 * i);
        // Set from the typed length alone, so a row that is refused further down still makes the
        // section use its row number.
        if (length > 0) any = true;
        if (!calc::Quantity_Given(length)) continue;
        // Price codes exist for five soils by three bits. A value outside leaves the size out of
        // the title and gives an empty code, which Market reports.
        const bool listed = cls >= 0 && cls <= 4 && dia >= 0 && dia <= 2;
        Item item{"土質ボーリング", Direct_Survey, "", length, "ｍ"};
        item.title = std::string(Name(Market_Soil_Classes, cls)) + " : " +
                     (listed ? Digits(Soil_Bits[static_cast<std::size_t>(dia)]) : std::string()) +
                     "mm : " + Blank_Number(length) + "ｍ ";
        // The upper bounds belong to the lower step: 50m still takes 1.0 and 80m still 1.10, while
        // 81m takes 1.15. The length of this one row counts, not the sum of the rows.
        const double depth = length <= 50 ? 1.0 : length <= 80 ? 1.10 : 1.15;
        const double direction = Dositu_Henka_Houkou(static_cast<std::int16_t>(dir));
        item.factors = {{"深度による補正＝", depth}, {"ボーリング方向による補正＝", direction}};
        // Adding half a hundredth before the cut rounds the product to two decimals. With a depth
        // factor of 1.15 and a direction factor of 1.05, 1.2075 becomes 1.21.
        item.combined = Floor_Cut(depth * direction * 100 + 0.5) / 100;
        Boring_Lists_Unchosen(item, dir);
        // Both lists are checked before the row is given up. Joined in one condition, the second
        // check would be skipped after the first failed, and only one of two missing choices would
        // be named.
        const bool soil_chosen = Chosen(item, cls, "地質"), bit_chosen = Chosen(item, dia, "孔径");
        if (!soil_chosen || !bit_chosen) continue;
        // The codes run in blocks of five soils per bit size, from 1 to 15: the second bit (1) and
        // the third soil (2) give 1 + 5 + 2 = 8.
        Market(item, listed ? Market_Code(1 + 5 * dia + cls) : std::string());
    }
    g_.Soil_Switches.Qty_Multiplier = 1;
    Advance_Row_If(any);
    // Run starts this switch at 2. The boring, penetration and permeability sections that get past
    // their own switch set it to 1, and no later step of the generator sets it back.
    g_.Material_Label_Switch = 1;
}

// Section 2.
void Generator::Market_Rock_Boring() {
    // The same four fields per row as the soil borings, read 50 numbers further on: row 1 from 51
    // to 54, row 9 from 83 to 86.
    if (Sijyou1_Sel(2) != 1) return;
    bool any = false;
    for (int i = 1; i <= 9; ++i) {
        const int cls = common::CInt(Sijyou1(50 + 4 * i - 3));
        const int dir = common::CInt(Sijyou1(50 + 4 * i - 2));
        const int dia = common::CInt(Sijyou1(50 + 4 * i - 1));
        const double length = Sijyou1(50 + 4 * i);
        if (length > 0) any = true;
        if (!calc::Quantity_Given(length)) continue;
        std::string code;
        // The two smaller bits fill codes 16 to 25, five classes each: bit 1 with class 4 gives 16
        // + 5 + 4 = 25.
        if (cls >= 0 && cls <= 4 && (dia == 0 || dia == 1)) code = Market_Code(16 + 5 * dia + cls);
        // The largest bit has codes 26 and 27 for classes 0 and 1. With another class the code
        // stays empty and Market reports the row as having no price.
        if (dia == 2 && (cls == 0 || cls == 1)) code = Market_Code(26 + cls);
        Item item{"岩盤ボーリング", Direct_Survey, "", length, "ｍ"};
        item.title =
            std::string(Name(Rock_Classes, cls)) + " : " +
            (dia >= 0 && dia <= 2 ? Digits(Rock_Bits[static_cast<std::size_t>(dia)]) : std::string()) +
            "㎜ : " + Blank_Number(length) + "ｍ ";
        // Rock has one step more than soil: up to 120m takes 1.15 and a longer boring 1.25.
        const double depth = length <= 50 ? 1.0 : length <= 80 ? 1.10 : length <= 120 ? 1.15 : 1.25;
        const double direction = Dositu_Henka_Houkou(static_cast<std::int16_t>(dir));
        item.factors = {{"深度による補正＝", depth}, {"ボーリング方向による補正＝", direction}};
        item.combined = Floor_Cut(depth * direction * 100 + 0.5) / 100;
        Boring_Lists_Unchosen(item, dir);
        // Evaluated separately for the same reason as in the soil borings: each missing list is to
        // be named.
        const bool soil_chosen = Chosen(item, cls, "地質"), bit_chosen = Chosen(item, dia, "孔径");
        if (!soil_chosen || !bit_chosen) continue;
        Market(item, code);
    }
    Advance_Row_If(any);
    g_.Material_Label_Switch = 1;
}

// Section 3.
void Generator::Market_Sampling() {
    for (int j = 1; j <= 3; ++j) {
        const double qty = Sijyou1(100 + j);
        // The switch numbers run two ahead of the sampling number (3 to 5), the quantities stand
        // at 101 to 103 and the codes are 28 to 30.
        if (Sijyou1_Sel(j + 2) != 1 || !calc::Quantity_Given(qty)) continue;
        Market({"サンプリング", Direct_Survey, std::string(Name(Sampling_Names, j - 1)), qty, "本"},
               Market_Code(27 + j));
    }
    // Looks at the quantities and not at the switches, so a quantity left in a switched-off
    // sampling still moves the row on.
    Advance_Row_If(Any(101, 103, [this](int n) { return Sijyou1(n) > 0; }));
}

// Section 4.
void Generator::Market_Penetration() {
    if (Sijyou1_Sel(6) != 1) return;
    bool any = false;
    // Five rows of class and count at numbers 111 to 120; row 3 is read from 115 and 116.
    for (int i = 1; i <= 5; ++i) {
        const int cls = common::CInt(Sijyou1(110 + 2 * i - 1));
        const double count = Sijyou1(110 + 2 * i);
        if (count > 0) any = true;
        if (!calc::Quantity_Given(count)) continue;
        const Item item{"標準貫入試験", Direct_Survey, std::string(Name(Market_Spt_Classes, cls)), count,
                        "回"};
        if (!Chosen(item, cls, "地質")) continue;
        // Six classes on codes 31 to 36. A class beyond them goes to Market with an empty code and
        // is reported.
        Market(item, cls >= 0 && cls <= 5 ? Market_Code(31 + cls) : std::string());
    }
    Advance_Row_If(any);
    g_.Material_Label_Switch = 1;
}

// Section 5.
void Generator::Market_Loading() {
    // Eight tests with switches 7 to 14 and quantities 121 to 128. The first three share one row
    // name and are counted in times; the others carry their own name and are measured in metres.
    for (int j = 1; j <= 8; ++j) {
        const double qty = Sijyou1(120 + j);
        if (Sijyou1_Sel(j + 6) != 1 || !calc::Quantity_Given(qty)) continue;
        const std::string_view name = Name(Market_Test_Names, j - 1);
        // The codes are not continuous: tests 1 to 3 take 37 to 39 and tests 4 to 8 take 45 to 49,
        // because 40 to 44 belong to the permeability tests.
        Market({j <= 3 ? std::string_view("孔内水平載荷試験") : name, Direct_Survey, std::string(name), qty,
                j <= 3 ? "回" : "ｍ"},
               Market_Code(j <= 3 ? j + 36 : j + 41));
    }
    Advance_Row_If(Any(121, 128, [this](int n) { return Sijyou1(n) > 0; }));
}

// Section 6.
void Generator::Market_Permeability() {
    if (Sijyou1_Sel(15) != 1) return;
    bool any = false;
    for (int i = 1; i <= 5; ++i) {
        // Five rows of method, count and depth from number 129 on; row 2 is read from 132 to 134.
        const int method = common::CInt(Sijyou1(126 + 3 * i));
        const double count = Sijyou1(127 + 3 * i);
        const int depth = common::CInt(Sijyou1(128 + 3 * i));
        if (count > 0) any = true;
        if (!calc::Quantity_Given(count)) continue;
        Item item{"現場透水試験", Direct_Survey, std::string(Name(Market_Perm_Methods, method)), count, "回"};
        // Only this method and the last two have a depth correction. Methods 0 and 2 keep an empty
        // factor list and so a combined factor of 1.
        if (method == 1) {
            static constexpr std::array<Factor, 5> casing = {{{"GL-10m以内による補正＝", 1.00},
                                                              {"GL-20m以内による補正＝", 1.10},
                                                              {"GL-30m以内による補正＝", 1.15},
                                                              {"GL-40m以内による補正＝", 1.25},
                                                              {"GL-50m以内による補正＝", 1.30}}};
            // Depth choices 0 to 3 take their own step and anything else the last. A depth left
            // unchosen is therefore priced at 1.30, which the next line has reported.
            item.factors = {casing[static_cast<std::size_t>(depth >= 0 && depth <= 3 ? depth : 4)]};
            if (depth < 0) item.unchosen.push_back({"深度", "「GL-50m以内」の補正 1.3"});
        } else if (method == 3 || method == 4) {
            // These two methods know just two steps: choice 0 takes 1.00 and any other value, the
            // unchosen one included, 1.15.
            item.factors = {depth == 0 ? Factor{"GL-20m以内による補正＝", 1.00}
                                       : Factor{"GL-40m以内による補正＝", 1.15}};
            if (depth < 0) item.unchosen.push_back({"深度", "「GL-40m以内」の補正 1.15"});
        }
        if (!item.factors.empty()) item.combined = item.factors[0].rate;
        if (!Chosen(item, method, "試験方法")) continue;
        // Five methods on codes 40 to 44, in the order of their name list.
        Market(item, method >= 0 && method <= 4 ? Market_Code(40 + method) : std::string());
    }
    Advance_Row_If(any);
    g_.Material_Label_Switch = 1;
}

// Section 7.
void Generator::Market_Transport() {
    // Describes one kind of transport: where its fields stand in the Sijyou1 numbering and what
    // each distance column costs and is called.
    struct Transport {
        int qty, distance;
        // Codes and texts are read with the same distance column, so the two lists must stay in
        // step.
        std::array<int, 3> codes;
        std::array<std::string_view, 3> texts;
        int places;  // 0: no set-up places
    };
    // The order is that of the transport names and of switches 16 to 19. The first kind has two
    // distances only, so its second code and text are repeated to give the third column a valid
    // entry.
    static constexpr std::array<Transport, 4> kinds = {{
        {148, 147, {50, 51, 51}, {"50m以下", "50m超100m以下", "50m超100m以下"}, 0},
        {151, 150, {52, 53, 54}, {"100m以下", "100m超500m以下", "500m超1000m以下"}, 0},
        {154, 153, {55, 56, 57}, {"100m以下", "100m超500m以下", "500m超1000m以下"}, 155},
        {158, 157, {58, 59, 60}, {"100m以下", "100m超500m以下", "500m超1000m以下"}, 159},
    }};
    // Two flags because the row counter can move by two here: once for the first three kinds
    // together and once more for the fourth.
    bool first_three = false, fourth = false;
    for (int m = 1; m <= 4; ++m) {
        const Transport& t = kinds[static_cast<std::size_t>(m - 1)];
        const double qty = Sijyou1(t.qty);
        if (Sijyou1_Sel(15 + m) != 1 || !calc::Quantity_Given(qty)) continue;
        if (qty > 0) (m <= 3 ? first_three : fourth) = true;
        const int d = common::CInt(Sijyou1(t.distance));
        // Any value but 0 and 1 falls into the last column, which also catches an unchosen
        // distance of -1.
        const std::size_t col = d == 0 ? 0 : d == 1 ? 1 : 2;
        Item item{"現場内小運搬", Direct_Survey,
                  std::string(Name(Market_Transport_Names, m - 1)) + ":" + std::string(t.texts[col]), qty,
                  "ｔ"};
        // A distance left unchosen takes the farthest distance's code.
        if (d < 0) item.unchosen.push_back({"運搬距離", "「" + std::string(t.texts[col]) + "」の単価"});
        // The monorail and the fourth kind also need the number of places. It goes along as the
        // first pair for their own writer and into the checked values, while the combined factor
        // stays 1, so it does not multiply the transport quantity.
        if (t.places != 0) {
            item.factors = {{"箇所数", Sijyou1(t.places)}};
            item.typed = {qty, Sijyou1(t.places)};
        }
        Market(item, Market_Code(t.codes[col]),
               t.places != 0 ? &Dositu_Writers::Dositu_Sijyou_Unpan_Write
                             : &Dositu_Writers::Dositu_Sijyou_Write);
    }
    Advance_Row_If(first_three);
    Advance_Row_If(fourth);
}

// Section 8.
void Generator::Market_Scaffolding() {
    // Each scaffold type has its number of places at o and its boring depth nine numbers further
    // on, so type 3 is read from 3 and 12.
    bool any = false;
    for (int o = 1; o <= 9; ++o) {
        const double qty = Sijyou2(o);
        if (Sijyou2_Sel(o) != 1 || !calc::Quantity_Given(qty)) continue;
        if (qty > 0) any = true;
        const double depth = Sijyou2(o + 9);
        // The limits are inclusive: 50 gives 1.00, 80 gives 1.05, 120 gives 1.10. The depth comes
        // from the scaffold's own field, not from the boring rows.
        const double f = depth <= 50 ? 1.00 : depth <= 80 ? 1.05 : depth <= 120 ? 1.10 : 1.20;
        Item item{"足場仮設", Direct_Survey, std::string(Name(Market_Scaffold_Names, o - 1)), qty, "箇所"};
        item.factors = {{"ボーリング深度による補正＝", f}};
        item.combined = f;
        // Nine types on codes 67 to 75.
        Market(item, Market_Code(o + 66));
    }
    Advance_Row_If(any);
}

// Section 9.
void Generator::Market_Indirect() {
    static constexpr std::array<std::string_view, 5> units = {"業務", "ｍ", "箇所", "箇所", "箇所"};
    for (int t = 1; t <= 5; ++t) {
        // The first item has no quantity field and counts as one whenever it is switched on; items
        // 2 to 5 read numbers 19 to 22. Their switches are 10 to 14 and their codes 76 to 80.
        const double qty = t == 1 ? 1 : Sijyou2(t + 17);
        if (Sijyou2_Sel(t + 9) != 1 || !calc::Quantity_Given(qty)) continue;
        Market({"その他の間接調査費", Direct_Survey, std::string(Name(Market_Indirect_Names, t - 1)), qty,
                units[static_cast<std::size_t>(t - 1)]},
               Market_Code(t + 75));
    }
    Advance_Row_If(Any(10, 14, [this](int n) { return Sijyou2_Sel(n) == 1; }));
}

// Sections 10 (survey: the two labour-cost items) and 28 (analysis: the engineer items).
void Generator::Market_Analysis(bool analysis_phase) {
    // Seven items hang on five switches, 15 to 19. Items 2 and 3 share switch 16 and items 4 and 5
    // share 17: each such pair is an engineer part and a labour part of one piece of work.
    static constexpr std::array<int, 7> groups = {1, 2, 2, 3, 3, 4, 5};
    const double borings = Sijyou2(23);
    for (int u = 1; u <= 7; ++u) {
        const bool labour_item = u == 3 || u == 5;
        // Picks the items of the phase: the labour items in the survey call, the others in the
        // analysis call. Run makes both calls, so each item gets its turn exactly once.
        const double qty = labour_item != analysis_phase ? 1 : 0;
        if (Sijyou2_Sel(14 + groups[static_cast<std::size_t>(u - 1)]) != 1 || !(qty > 0)) continue;
        // Any value but 0 here keeps the engineer items out, while the labour items of the survey
        // phase are still priced.
        if (analysis_phase && Sijyou2_Sel(20) != 0) continue;
        // The three lines differ in slope but meet at 1.0 for 6 borings. With 10 borings they give
        // 1.14, 1.16 and 1.08; the result is not rounded here.
        const double b = u == 1   ? 0.035 * borings + 0.79
                         : u <= 5 ? 0.04 * borings + 0.76
                                  : 0.02 * borings + 0.88;
        Item item{"解析等調査業務", Direct_Survey, std::string(Name(Market_Analysis_Names, u - 1)), 1,
                  "業務"};
        item.factors = {{"ボーリング本数による補正＝", b}};
        item.combined = b;
        if (analysis_phase && u == 6) {
            const double tests = Sijyou2(24);
            // Fewer than 4 test kinds leave the item as it is, 4 and 5 give 1.2, and 6 or more
            // give 1.3. The factor becomes the second pair and multiplies the boring factor.
            const double f = tests < 4 ? 1.0 : tests < 6 ? 1.2 : 1.3;
            item.factors.push_back({"試験項目数による補正＝", f});
            item.combined *= f;
        } else if (analysis_phase && u == 7) {
            const double m = Sijyou2(25);
            // Each meeting count up to 4 has its own factor and any other value takes 2.1. With 10
            // borings and 2 meetings the combined factor is 1.08 × 1.3 = 1.404.
            const double f = m == 0 ? 0.7 : m == 1 ? 1.0 : m == 2 ? 1.3 : m == 3 ? 1.6 : m == 4 ? 1.9 : 2.1;
            item.factors.push_back({"打合せ回数による補正＝", f});
            item.combined *= f;
        }
        Market(item, Market_Code(u + 89));
    }
    // Depends on the switches and not on what the phase priced, so the row moves on in the survey
    // call and again in the analysis call once one of them is set.
    Advance_Row_If(Any(15, 21, [this](int n) { return Sijyou2_Sel(n) == 1; }));
}

// Section 11.
void Generator::Machine_Boring() {
    bool any = false;
    for (int i = 1; i <= 10; ++i) {
        // The ten rows lie in two separate stretches of five fields each: rows 1 to 5 start at 1,
        // 6, 11, 16 and 21, rows 6 to 10 at 66, 71, 76, 81 and 86.
        const int v = i <= 5 ? 5 * i - 4 : 5 * i + 36;
        const int cls = common::CInt(Boling(v));
        const int dir = common::CInt(Boling(v + 1));
        const int dia = common::CInt(Boling(v + 2));
        const int diameter_priced = Boring_Diameter(dia);
        const double length = Boling(v + 3);
        const double holes = Boling(v + 4);
        if (holes > 0) any = true;
        // Metres per hole times holes: 12.5m in 4 holes gives 50m. Testing the product for 0 as
        // well drops a row that has holes but no length.
        const double qty = length * holes;
        if (Boling_Sel(1) != 1 || !calc::Quantity_Given(holes) || qty == 0) continue;
        g_.Soil_Switches.Qty_Multiplier = 1;
        // The depth factor follows the length of a single hole in whole metres, not the total
        // metres of the row.
        const double depth = Dositu_Henka_Sindo(common::CInt(length));
        const double direction = Dositu_Henka_Houkou(static_cast<std::int16_t>(dir));
        const double diameter = Dositu_Henka_Koukei(static_cast<std::int16_t>(diameter_priced));
        Item item{"機械ボーリング", Direct_Survey,
                  std::string(Name(Boring_Classes, cls)) + ":" + Blank_Number(length) + "ｍ×" +
                      Blank_Number(holes) + "箇所",
                  qty, "ｍ"};
        item.factors = {{"深度による補正＝", depth},
                        {"ボーリング方向による補正＝", direction},
                        {"ボーリング孔径による補正＝", diameter}};
        // The plain product of the three, without the rounding to two decimals that the market
        // borings apply.
        item.combined = depth * direction * diameter;
        item.typed = {length, holes};
        // Passes the raw choice, not the diameter used for pricing. With the latter an unchosen
        // diameter would arrive as 0 and never be reported.
        Boring_Lists_Unchosen(item, dir, dia);
        if (!Chosen(item, cls, "地質")) continue;
        auto& bits = g_.Soil_Switches.Bit_Size_Choice;
        // The first three bit choices follow the boring diameter, so the bits in the table are
        // priced for the size the factor was taken for. The fourth has its own field, at 55 to 59
        // for rows 1 to 5 and 91 to 95 for rows 6 to 10. They must be set before Table runs the
        // engine.
        bits[1] = bits[2] = bits[3] = static_cast<std::int16_t>(diameter_priced);
        bits[4] = common::CInt(Boling(i <= 5 ? 54 + i : 85 + i));
        Table(item, "DOSIB-0" + Digits(cls) + ".bug");
    }
    g_.Soil_Switches.Qty_Multiplier = 1;
    Advance_Row_If(any);
    g_.Material_Label_Switch = 1;
}

// Section 12.
void Generator::Standard_Sampling() {
    for (int j = 1; j <= 3; ++j) {
        // Quantities at 26 to 28, with switches 2 to 4.
        const double qty = Boling(25 + j);
        if (Boling_Sel(j + 1) != 1 || !calc::Quantity_Given(qty)) continue;
        // Each sampling takes the soil of the boring row of its number.
        const int cls = common::CInt(Boling(5 * j - 4));
        const Item item{"サンプリング", Direct_Survey, std::string(Name(Sampling_Names, j - 1)), qty, "試料"};
        // The message names the boring list and its row, because the missing choice is made there
        // and not beside the sampling quantity.
        if (!Chosen(item, cls, "機械ボーリングの地質（" + std::to_string(j) + "行目）")) continue;
        Table(item, "DOSIS-0" + Digits(cls) + ".bug");
    }
    Advance_Row_If(Any(2, 4, [this](int n) { return Boling_Sel(n) >= 1; }));
}

// Section 13.
void Generator::Standard_Penetration() {
    for (int i = 1; i <= 5; ++i) {
        // Five rows of class and count from number 29 on; row 3 is read from 33 and 34.
        const int cls = common::CInt(Boling(2 * i + 27));
        const double count = Boling(2 * i + 28);
        if (Boling_Sel(5) != 1 || !calc::Quantity_Given(count)) continue;
        // Taken from the machine boring row of the same number, for the title only.
        const double length = Boling(5 * i - 1), holes = Boling(5 * i);
        std::string title(Name(Boring_Classes, cls));
        // The title shows metres and holes only where the count is exactly their product, as with
        // 20m, 3 holes and 60 tests. Once the count was typed differently, that text would no
        // longer explain it and is left out.
        if (count == length * holes)
            title += ":" + Blank_Number(length) + "ｍ×" + Blank_Number(holes) + "箇所";
        const Item item{"標準貫入試験", Direct_Survey, title, count, "回"};
        if (!Chosen(item, cls, "地質")) continue;
        Table(item, "DOSIG-0" + Digits(cls) + ".bug");
    }
    Advance_Row_If(Boling_Sel(5) >= 1);
}

// Section 14.
void Generator::Standard_Loading() {
    // Quantities at 39 to 41, switches 6 to 8, tables "DOSIG-10" to "DOSIG-12".
    for (int j = 1; j <= 3; ++j) {
        const double qty = Boling(38 + j);
        if (Boling_Sel(j + 5) != 1 || !calc::Quantity_Given(qty)) continue;
        Table({"孔内水平載荷試験", Direct_Survey, std::string(Name(Standard_Test_Names, j - 1)), qty, "回"},
              "DOSIG-1" + Digits(j - 1) + ".bug");
    }
    Advance_Row_If(Any(6, 8, [this](int n) { return Boling_Sel(n) >= 1; }));
}

// Section 15.
void Generator::Standard_Sounding() {
    // Continues the test numbers of the loading section, so the shared name list and the offsets
    // for quantity and switch still fit. The tables are "DOSIG-20", "DOSIG-30" and "DOSIG-40".
    for (int j = 4; j <= 6; ++j) {
        const double qty = Boling(38 + j);
        if (Boling_Sel(j + 5) != 1 || !calc::Quantity_Given(qty)) continue;
        Table({"サウンディング及び現位置試験", Direct_Survey, std::string(Name(Standard_Test_Names, j - 1)),
               qty, "ｍ"},
              "DOSIG-" + Digits(j - 2) + "0.bug");
    }
    Advance_Row_If(Any(9, 11, [this](int n) { return Boling_Sel(n) >= 1; }));
}

// Section 16.
void Generator::Standard_Permeability() {
    for (int i = 1; i <= 5; ++i) {
        // Five rows of method and count at numbers 45 to 54; the method is also the last digit of
        // the table name.
        const int method = common::CInt(Boling(2 * i + 43));
        const double count = Boling(2 * i + 44);
        if (Boling_Sel(12) != 1 || !calc::Quantity_Given(count)) continue;
        const Item item{"現場透水試験", Direct_Survey,
                        std::string(Name(tables::Permeability_Methods, method)), count, "回"};
        if (!Chosen(item, method, "試験方法")) continue;
        Table(item, "DOSIG-5" + Digits(method) + ".bug");
    }
    Advance_Row_If(Any(5, 12, [this](int n) { return Boling_Sel(n) == 1; }));
}

// Section 17: every test by its switch alone, priced from its "D" code.
void Generator::Lab_Tests() {
    // Does the work of Price for a test, which passes its number and count in fields of their own.
    // The same order holds: read the item number, check, then move the counter, clear the item
    // total, write and add to the domain total.
    auto test = [this](std::string_view row_name, std::string_view title, std::string_view unit, int number,
                       double count) {
        Calc_Item_Record& c = g_.Calc_Item;
        Clear_Pairs();
        // The test number goes to the writer in the first rate, so it has to be set after the
        // pairs are cleared.
        c.Corr_Rates[1] = number;
        const int item_number = calc::Item_Number(g_);
        Header(row_name, calc::Entry_Code("$T", item_number), item_number);
        c.Label_13 = std::string(Direct_Survey);
        c.Sheet_Title = std::string(title);
        // The entry itself counts as one and the number of tests goes into Value_16. The count is
        // therefore handed to the check below explicitly, since the base quantity alone would
        // always look priced.
        c.Base_Qty = 1;
        c.Value_16 = count;
        c.Base_Unit = std::string(unit);
        const double typed[] = {count};
        if (!calc::Entry_Quantity_Priced(g_, form_, typed)) return;
        ++calc::Item_Number(g_);
        c.Value_48 = 1;
        g_.Running_Totals.Item_Labour_Total = 0;
        w_.Dositu_Siken_Write(g_);
        g_.Domain_Totals[1] += g_.Running_Totals.Item_Labour_Total;
    };
    for (int n = 1; n <= 2; ++n)
        if (Siken_Sel(n) == 1)
            test("ＣＢＲ試験", Name(Lab_Test_Names, n - 1), n == 1 ? "箇所" : "試料", n, Siken(n));
    // The three additional CBR entries have switches 17 to 19 but test numbers and counts 16 to
    // 18, one lower.
    for (int j = 1; j <= 3; ++j)
        if (Siken_Sel(16 + j) == 1)
            test(j == 1 ? "ＣＢＲ試験" : "室内ＣＢＲ用試料採取", Name(Cbr_Extra_Names, j - 1), "箇所", 15 + j,
                 Siken(15 + j));
    Advance_Row_If(Siken_Sel(1) == 1 || Siken_Sel(2) == 1 ||
                   Any(17, 19, [this](int n) { return Siken_Sel(n) == 1; }));
    // Switch 14 is not used for a test: tests 3 to 13 have the switch of their own number, tests
    // 14 and 15 switches 15 and 16. The counts are not shifted and stay at the test number.
    for (int n = 3; n <= 15; ++n)
        if (Siken_Sel(n <= 13 ? n : n + 1) == 1)
            test("室内土質試験", Name(Lab_Test_Names, n - 1), "試料", n, Siken(n));
    Advance_Row_If(Any(3, 13, [this](int n) { return Siken_Sel(n) == 1; }));
    // The last two tests move the row on once more, apart from the step for tests 3 to 13.
    Advance_Row_If(Siken_Sel(15) == 1 || Siken_Sel(16) == 1);
}

// Section 18: the survey crews' share of two analysis items.
void Generator::Standard_Analysis_Survey() {
    // Applies to the two items of this section only and is put back to 0 below, so that the table
    // items that follow are not priced with this crew choice. Standard_Analysis_Work uses the same
    // two tables with choice 1.
    g_.Soil_Switches.Crew_Block_Choice = 2;
    for (int i = 2; i <= 3; ++i) {
        if (Asietc_Sel(i + 9) != 1) continue;
        // The item number is passed along with the boring count, so each analysis item can have a
        // correction of its own.
        const double f = Dositu_Henka_Honsu(static_cast<std::int16_t>(i), Asietc(11));
        Item item{"解析等調査業務", Direct_Survey, std::string(Name(Standard_Analysis_Names, i - 1)), 1,
                  "式"};
        item.factors = {{"本数による補正＝", f}};
        item.combined = f;
        Table(item, "DOSIT-0" + Digits(i - 1) + ".bug");
    }
    g_.Soil_Switches.Crew_Block_Choice = 0;
    Advance_Row_If(Any(10, 14, [this](int n) { return Asietc_Sel(n) == 1; }));
}

// Section 19: on the soil running sum reached here.
void Generator::Survey_Printing() {
    // Must run after the sections before it, as their written amounts are what the percentages are
    // taken of; items appended later do not count.
    const double sum = g_.Running_Totals.Soil_Total;
    // 1.6 percent of the sum, but at most 200000 yen: a sum of 5000000 gives 80000, and from
    // 12500000 on the limit applies. The entry can be switched on from either of two forms.
    if (Asietc(10) == 1 || Sijyou2_Sel(21) == 1)
        Lump("印刷製本費", Direct_Survey, "印刷製本費", std::min(sum * 0.016, 200000.0), "円",
             &Dositu_Writers::Dositu_Insatu_Write);
    // Reads the running sum afresh, after the printing entry has been written, instead of the
    // value kept above. On 5000000 it comes to 35000.
    if (Sijyou2_Sel(22) == 1)
        Lump("施工管理費費", Direct_Survey, "施工管理費", g_.Running_Totals.Soil_Total * 0.007, "円",
             &Dositu_Writers::Dositu_Sekoukanri_Write);
}

// Section 20.
void Generator::Standard_Transport() {
    bool any = false;
    for (int j = 1; j <= 2; ++j) {
        // Each kind has three fields: the switch at 60 or 63, the distance at 61 or 64 and the
        // quantity at 62 or 65. The switch is a number field here, not one of the choices.
        const int d = common::CInt(Boling(3 * j + 58));
        const double qty = Boling(3 * j + 59);
        if (Boling(3 * j + 57) != 1 || !calc::Quantity_Given(qty)) continue;
        if (qty > 0) any = true;
        const auto& labels = Distance_Labels[static_cast<std::size_t>(j - 1)];
        const Item item{"現場内小運搬", Indirect_Survey,
                        std::string(Name(Standard_Transport_Names, j - 1)) + std::string(Name(labels, d)),
                        qty, "回"};
        if (!Chosen(item, d, "距離換算別数量")) continue;
        Table(item, (j == 1 ? "DOSIU-0" : "DOSIU-1") + Digits(d) + ".bug");
    }
    Advance_Row_If(any);
}

// Section 21.
void Generator::Standard_Scaffolding() {
    for (int l = 1; l <= 5; ++l) {
        // Switch, quantity and table follow one count: type 1 has switch 1, quantity 1 and table
        // "DOSIA-00".
        const double qty = Asietc(l);
        if (Asietc_Sel(l) != 1 || !calc::Quantity_Given(qty)) continue;
        Table({"足場仮設", Indirect_Survey, std::string(Name(Standard_Scaffold_Names, l - 1)), qty, "ヶ所"},
              "DOSIA-0" + Digits(l - 1) + ".bug");
    }
    Advance_Row_If(Any(1, 5, [this](int n) { return Asietc_Sel(n) == 1; }));
}

// Section 22.
void Generator::Standard_Indirect() {
    static constexpr std::array<std::string_view, 4> units = {"式", "ｍ", "ヶ所", "ヶ所"};
    for (int m = 1; m <= 4; ++m) {
        // The first item has no quantity to type and counts as one set; items 2 to 4 read numbers
        // 6 to 8. Their switches are 6 to 9.
        const double qty = m == 1 ? 1 : Asietc(m + 4);
        if (Asietc_Sel(m + 5) != 1 || qty == 0) continue;
        Table({"その他間接調査費", Indirect_Survey, std::string(Name(Standard_Indirect_Names, m - 1)), qty,
               units[static_cast<std::size_t>(m - 1)]},
              "DOSIK-0" + Digits(m - 1) + ".bug");
    }
    Advance_Row_If(Any(6, 9, [this](int n) { return Asietc_Sel(n) == 1; }));
}

// Section 23.
void Generator::Seismic_Survey() {
    // Holds for the tables of this section and is put back to 0 after the loop, so the later
    // sections print their sundries line without it.
    g_.Soil_Switches.Sundries_Line_Label = 1;
    // A straight line over the survey length: value is the Danseiha number the length is read
    // from, a the slope and b the constant.
    struct Line_Factor {
        int value;
        double a, b;
    };
    for (int k = 1; k <= 5; ++k) {
        // The line setting counts as one; the others read their length from numbers 3 to 6, the
        // same number as their switch.
        const double qty = k == 1 ? 1 : Danseiha(k + 1);
        if (Danseiha_Sel(k + 1) != 1 || qty == 0) continue;
        Item item{"弾性波探査業務", Direct_Survey, std::string(Name(Seismic_Survey_Names, k - 1)), qty, "km"};
        // The two observation items are priced by quantity alone; the line setting and the
        // preparations are also scaled by length.
        const bool by_length = k == 1 || k == 4 || k == 5;
        if (by_length) {
            // In each line a and b add up to 1, so a length of 1 leaves the price unchanged.
            const Line_Factor lf = k == 1   ? Line_Factor{2, 0.492, 0.508}
                                   : k == 4 ? Line_Factor{5, 0.489, 0.511}
                                            : Line_Factor{6, 0.674, 0.326};
            // The length is rounded to two decimals and then turned into a whole number before it
            // enters the formula, so fractions of a kilometre do not act on the factor.
            const double length = common::CInt(Floor_Cut(Danseiha(lf.value) * 100 + 0.5) / 100);
            // Rounded to two decimals: the line setting over a length of 3 gives 0.492 × 3 + 0.508
            // = 1.984, which becomes 1.98.
            const double f = Floor_Cut((lf.a * length + lf.b) * 100 + 0.5) / 100;
            item.factors = {{"測線延長による補正＝", f}};
            item.combined = f;
            // Raised for the length-scaled items only and lowered right after their table is
            // priced, so that an observation item next in the loop does not run with it.
            g_.Engine_Given_Flag = 1;
        }
        Table(item, std::string(Name(Seismic_Survey_Tables, k - 1)));
        if (by_length) g_.Engine_Given_Flag = 0;
    }
    g_.Soil_Switches.Sundries_Line_Label = 0;
    Advance_Row_If(Any(2, 6, [this](int n) { return Danseiha_Sel(n) == 1; }));
}

// Section 24.
void Generator::Landslide_Survey() {
    auto& s = g_.Soil_Switches;
    for (int l = 2; l <= 16; ++l) {
        // The first twelve items have their quantity and switch at their own number. The three
        // water-level items sit further on: quantities 27 to 29 and switches 20 to 22.
        const double qty = l <= 13 ? Suberi(l) : Suberi(l + 13);
        if (Suberi_Sel(l <= 13 ? l : l + 6) != 1 || qty == 0) continue;
        // Items 2 to 13 come in threes and name their table by group and step: item 2 gives
        // "DOSIJ-10", item 8 "DOSIJ-30" and item 13 "DOSIJ-42". The water-level items have their
        // own names, and its observation chooses between two tables by switch 23.
        std::string table;
        if (l <= 13)
            table = "DOSIJ-" + Digits((l + 1) / 3) + Digits((l + 1) % 3) + ".bug";
        else if (l == 14)
            table = "DOSIJ-60.bug";
        else if (l == 15)
            table = Suberi_Sel(23) == 1 ? "DOSIJ-62.bug" : "DOSIJ-61.bug";
        else
            table = "DOSIJ-63.bug";
        // The unit follows the step within the three: installation, observation, data work. The
        // name list keeps the same rhythm.
        Item item{"地すべり調査", Direct_Survey, std::string(Name(Landslide_Survey_Names, l - 2)), qty,
                  (l - 2) % 3 == 0   ? "基"
                  : (l - 2) % 3 == 1 ? "回"
                                     : "ヶ月"};
        s.Machine_Multiplier = 1;
        // Among the items, only the four observations 3, 6, 9 and 12 can have a machine
        // multiplier, read from numbers 22 to 25, and only while option 2 is below 1. It is
        // checked as a typed value as well.
        if (g_.Initial_Settings.Option(2) < 1 && (l == 3 || l == 6 || l == 9 || l == 12)) {
            s.Machine_Multiplier = Suberi(21 + l / 3);
            item.typed = {qty, s.Machine_Multiplier};
        }
        // Sets up the table by hand instead of through Table, which would clear the pairs just
        // before pricing and wipe the material quantities put into the rates below. These items
        // have no factors, so Price leaves those rates alone.
        g_.Engine_Args.Table_File_Name = table;
        g_.Engine_Args.Engine_Mode = 0;
        Clear_Pairs();
        Calc_Item_Record& c = g_.Calc_Item;
        s.Material_Mode = 0;
        // The material quantities these items take from the form are typed quantities as well.
        if (l == 8) {
            const double n = Suberi(20);
            s.Material_Mode = 1;
            c.Corr_Rates[1] = n;
            // With 10 in number 20 and a gauge coefficient of 1 this is 5 × 14 × 1 = 70.
            c.Corr_Rates[2] = (n / 2) * (n + 4) * Suberi(26);
            c.Corr_Rates[3] = n;
            item.typed = {qty, n, Suberi(26)};
            // The gauges' option multiplies a material of theirs: left unchosen on a new project (0, or -1
            // for nothing chosen), it prices none of it.
            if (Suberi(26) <= 0)
                item.unchosen.push_back({"ゲージ（1方向2ｹﾞｰｼﾞ・2方向4ｹﾞｰｼﾞ）",
                                         "材料数量の係数 " + common::Plain_Number_Text(Suberi(26))});
        } else if (l == 11) {
            s.Material_Mode = 1;
            // Cut to a whole number after adding one: a value of 20 gives 20 / 3 + 1 = 7.67 and so
            // 7, and the next rate becomes 6.
            c.Corr_Rates[1] = Floor_Cut(Suberi(21) / 3 + 1);
            c.Corr_Rates[2] = c.Corr_Rates[1] - 1;
            c.Corr_Rates[3] = 1;
            item.typed = {qty, Suberi(21)};
        } else if (l == 14) {
            // Another material mode than for items 8 and 11: two quantities are taken as typed and
            // the third rate is 0.
            s.Material_Mode = 2;
            c.Corr_Rates[1] = Suberi(30);
            c.Corr_Rates[2] = Suberi(31);
            c.Corr_Rates[3] = 0;
            item.typed = {qty, Suberi(30), Suberi(31)};
        }
        Price(item, &Dositu_Writers::Dositu_Buka_Calc);
        // Mode and multiplier go back to neutral after each item, so neither this loop nor the
        // travel entry inherits them.
        s.Material_Mode = 0;
        s.Machine_Multiplier = 1;
    }
    // The water-level items count separately, so the section can move the row on by two.
    Advance_Row_If(Any(2, 13, [this](int n) { return Suberi_Sel(n) == 1; }));
    Advance_Row_If(Any(20, 22, [this](int n) { return Suberi_Sel(n) == 1; }));
}

// Section 25: the soil travel lines, or the light van in commute mode.
void Generator::Travel() {
    const auto& jy = g_.DOSI_JYOKEN_2;
    // Needs both the travel switch and a given amount; otherwise neither an entry is written nor
    // the row moved.
    if (jy.D1[1] != 1 || !calc::Quantity_Given(jy.D1[2])) return;
    Calc_Item_Record& c = g_.Calc_Item;
    const auto& ry = g_.DOSI_RYOHI;
    // Done here because travel does not go through Price, Table or Lump, which would otherwise
    // clear the pairs.
    Clear_Pairs();
    c.Value_48 = 1;
    c.Label_13 = std::string(Indirect_Survey);
    g_.Running_Totals.Item_Labour_Total = 0;
    // A choice of 1 means commuting with the van; anything else takes the typed travel lines. The
    // two branches build different entries but share the row step at the end.
    if (ry.I1[1] != 1) {
        // The lines come from the soil travel record, never from what the surveying crew's form computed.
        for (std::size_t k = 0; k <= 6; ++k) {
            // Clears elements 0 to 6 although only 1 to 4 are filled below, so no line left by
            // another form can reach the writer.
            g_.Travel_Amount[k] = g_.Travel_Crew[k] = 0;
            g_.Travel_Text[k].clear();
        }
        for (std::size_t k = 1; k <= 4; ++k) {
            g_.Travel_Amount[k] = ry.F4[k];
            g_.Travel_Crew[k] = ry.F4[k + 5];
            const std::string& text = ry.S1[k];
            // A text is put in quotation marks unless it already starts with one; an empty text
            // stays empty.
            g_.Travel_Text[k] = text.empty() || text.front() == '"' ? text : "\"" + text + "\"";
        }
        const bool numbered = g_.Travel_Amount[2] + g_.Travel_Amount[3] + g_.Travel_Amount[4] > 0;
        const int number = calc::Item_Number(g_);
        if (numbered) {
            Header("旅費交通費", calc::Entry_Code("$T", number), number);
        } else {
            Header("旅費交通費", "$T000", 0);
        }
        c.Sheet_Title = "旅費交通費";
        c.Base_Qty = jy.D1[2];
        c.Base_Unit = numbered ? "式" : "円";
        // Names the conditions form directly, because Run leaves the current form empty for
        // travel.
        if (!calc::Entry_Quantity_Priced(g_, Jyoken_Form)) return;
        if (numbered) ++calc::Item_Number(g_);
        g_.Soil_Switches.Material_Mode = 0;
        g_.Soil_Switches.Machine_Multiplier = 1;
        w_.Dositu_Ryohi_Write(g_);
    } else {
        g_.Engine_Args.Table_File_Name = "NORIN_SOKUF-00.bug";
        g_.Engine_Args.Engine_Mode = 1;
        const int number = calc::Item_Number(g_);
        Header("旅費交通費 運転経費", calc::Entry_Code("$T", number), number);
        c.Sheet_Title = "連絡車運転";
        // The vehicle-days are the sum of two fields. Each is widened to double before the
        // addition, so no digits are lost in single precision.
        c.Base_Qty = static_cast<double>(ry.F5[4]) + static_cast<double>(ry.F5[2]);
        c.Base_Unit = "台日";
        // The travel amount and both parts of the vehicle-days are checked, not only their sum.
        const double typed[] = {jy.D1[2], ry.F5[4], ry.F5[2]};
        if (!calc::Entry_Quantity_Priced(g_, Jyoken_Form, typed)) return;
        ++calc::Item_Number(g_);
        auto f = [](float v) { return common::Format_Number(v, "0.0"); };
        // The fuel calculation is passed on as readable text in pair 15, away from the factor
        // pairs, with each number printed to one decimal.
        c.Corr_Labels[15] = "ガソリン数量 ＝ " + f(ry.F5[1]) + " / " + f(ry.F5[11]) + " × " + f(ry.F5[12]) +
                            " ＝ " + f(ry.F5[13]);
        // The label is an explanation and not a correction, so its rate is 0.
        c.Corr_Rates[15] = 0;
        w_.Dositu_Soku_Buka_Calc(g_);
    }
    // Reached only when the quantity passed the check in its branch; a refused travel entry
    // returns earlier and leaves the row free for the next one.
    ++calc::Row_Number(g_);
}

// Sections 26 and 34: four named items of texts first_text to first_text + 7.
void Generator::Extra_Items(int first_text) {
    const auto& jy = g_.DOSI_JYOKEN_2;
    // Joins two lists into one numbering: texts 1 to 8 come from S1 and texts 9 to 16 from S2, so
    // text 9 is S2[1]. Run calls the section with 1 for the survey and 9 for the analysis work.
    auto text = [&jy](int n) -> const std::string& {
        return n <= 8 ? jy.S1[static_cast<std::size_t>(n)] : jy.S2[static_cast<std::size_t>(n - 8)];
    };
    // Steps by two because name and amount alternate: with a first text of 9, the second item has
    // its name at 11 and its amount at 12.
    for (int k = 0; k < 8; k += 2) {
        const std::string& name = text(first_text + k);
        if (name.empty()) continue;
        const auto amount =
            calc::Extra_Item_Amount(g_, "地質業務", name, text(first_text + k + 1), Jyoken_Form);
        // An amount that could not be read skips this item and goes on with the next, without
        // using a row.
        if (!amount) continue;
        Lump(name, name, name, *amount, "式", &Dositu_Writers::Dositu_Lump_Write);
        // Lump does not touch the domain total, so it is added here. For a refused entry the item
        // total is already 0. The analysis overhead is taken on this sum, which is why the second
        // set of extra items must be added before it.
        g_.Domain_Totals[1] += g_.Running_Totals.Item_Labour_Total;
    }
}

// Section 29.
void Generator::Standard_Analysis_Work() {
    // Any value but 0 leaves out the whole section, the row step included.
    if (Asietc(12) != 0) return;
    for (int i = 1; i <= 5; ++i) {
        // The fifth item, the meetings, takes its count from the form and is priced in mode 5; the
        // other four count as one set.
        const double qty = i == 5 ? Asietc(9) : 1;
        if (Asietc_Sel(i + 9) != 1 || qty == 0) continue;
        // The factor comes from the item number and the boring count, as in
        // Standard_Analysis_Survey. Items 2 and 3 are priced there for the survey crew and here
        // again with the crew choice 1 that Run has set.
        const double f = Dositu_Henka_Honsu(static_cast<std::int16_t>(i), Asietc(11));
        Item item{"解析等調査業務", Direct_Work, std::string(Name(Standard_Analysis_Names, i - 1)), qty,
                  i == 5 ? "回" : "式"};
        item.factors = {{"本数による補正＝", f}};
        item.combined = f;
        Table(item, "DOSIT-0" + Digits(i - 1) + ".bug", i == 5 ? 5 : 0);
    }
    Advance_Row_If(Any(10, 14, [this](int n) { return Asietc_Sel(n) == 1; }));
}

// Section 30.
void Generator::Seismic_Analysis() {
    // Replaces the choice 1 that Run set for the analysis work; the soft-ground section sets it
    // again for itself.
    g_.Soil_Switches.Crew_Block_Choice = 0;
    // Either switch opens the section; inside, an item is priced when its quantity is not 0.
    if (Danseiha_Sel(1) == 1 || Danseiha_Sel(7) == 1) {
        for (int k = 1; k <= 2; ++k) {
            const double qty = k == 1 ? Danseiha(1) : Danseiha(7);
            if (qty == 0) continue;
            auto& o = g_.Engine_Row_Options;
            // The names are stored from element 1 on and the count always points to the next free
            // element, so it starts at 1. With two steps left out, elements 1 and 2 are filled and
            // the count is 3. The list is rebuilt for each of the two items.
            o.Excluded_Row_Count = 1;
            for (int s = 0; s < 5; ++s) {
                // A 0 in numbers 11 to 15 means that the step was not ordered, and its row is
                // named for exclusion.
                if (Danseiha(11 + s) != 0) continue;
                o.Excluded_Rows[static_cast<std::size_t>(o.Excluded_Row_Count)] =
                    std::string(Seismic_Steps[static_cast<std::size_t>(s)]);
                ++o.Excluded_Row_Count;
            }
            Table({"弾性波探査業務", Direct_Work, std::string(Name(Seismic_Analysis_Names, k - 1)), qty,
                   k == 1 ? "km" : "回"},
                  k == 1 ? "DOSIL-00.bug" : "DOSIL-40.bug", k == 1 ? 0 : 5);
        }
    }
    Advance_Row_If(Danseiha_Sel(1) == 1);
}

// Section 31.
void Generator::Analysis_Printing() {
    if (Danseiha_Sel(8) != 1) return;
    // 2.15 percent of the analysis items priced so far plus a fixed 45451 yen: a total of 1000000
    // gives 21500 + 45451 = 66951. The soft-ground and landslide analyses come later in Run and so
    // do not enter this amount.
    Lump("印刷製本費", Direct_Survey, "印刷製本費", g_.Domain_Totals[1] * 0.0215 + 45451, "円",
         &Dositu_Writers::Dositu_Insatu2_Write);
}

// Section 32.
void Generator::Softground() {
    // Set for the steps of this section and returned to 0 at its end.
    g_.Soil_Switches.Crew_Block_Choice = 1;
    for (int k = 1; k <= 14; ++k) {
        const double qty = Nanjyaku(k);
        if (Nanjyaku_Sel(k) != 1 || qty == 0) continue;
        // Steps 3 to 10 are counted in cross-sections and get a factor for several of them; the
        // other steps are counted by job, the last one by meeting.
        const bool sections = k >= 3 && k <= 10;
        Item item{"軟弱地盤技術解析業務", Direct_Work, std::string(Name(tables::Softground_Steps, k - 1)),
                  qty,
                  sections  ? "断面"
                  : k == 14 ? "回"
                            : "業務"};
        if (sections) {
            // The number of sections is used twice: as the quantity of the item and, with the step
            // number, as the argument of its correction.
            const double f = Dositu_Henka_Nanjyaku(static_cast<std::int16_t>(k), qty);
            item.factors = {{"複断面による補正＝", f}};
            item.combined = f;
            g_.Engine_Given_Flag = 1;
        }
        Table(item, "DOSIN-0" + Digits(k - 1) + ".bug", k == 14 ? 5 : 0);
    }
    // Put back to 0 for the sections that follow, whichever steps were priced.
    g_.Engine_Given_Flag = 0;
    g_.Soil_Switches.Crew_Block_Choice = 0;
    Advance_Row_If(Any(1, 14, [this](int n) { return Nanjyaku_Sel(n) == 1; }));
}

// Section 33.
void Generator::Landslide_Analysis() {
    // Ties one analysis step to its correction: the function, the Suberi number its argument is
    // read from and the label of the pair.
    struct Analysis_Factor {
        double (*f)(std::int16_t);
        int value;
        std::string_view label;
    };
    // In the order of the analysis names, one entry for each of the first six steps. The seventh,
    // the meetings, has no correction and therefore no entry.
    static constexpr std::array<Analysis_Factor, 6> factors = {{
        {&Dositu_Henka_Syumoku, 1, "種目数による補正＝"},
        {&Dositu_Henka_Kasyo, 14, "箇所数による補正＝"},
        {&Dositu_Henka_Block, 15, "ブロック数による補正＝"},
        {&Dositu_Henka_Danmen, 16, "断面数による補正＝"},
        {&Dositu_Henka_Kasyo2, 17, "箇所数による補正＝"},
        {&Dositu_Henka_Syumoku2, 18, "種目数による補正＝"},
    }};
    for (int c = 0; c <= 6; ++c) {
        const double qty = c == 6 ? Suberi(19) : 1;
        // The first step has switch 1, the following ones 14 to 19. Only the meetings have a
        // quantity to type, so the test for 0 can drop no other step.
        if (Suberi_Sel(c == 0 ? 1 : c + 13) != 1 || qty == 0) continue;
        Item item{"地すべり調査", Direct_Work, std::string(Name(Landslide_Analysis_Names, c)), qty,
                  c == 6 ? "回" : "業務"};
        if (c <= 5) {
            const Analysis_Factor& a = factors[static_cast<std::size_t>(c)];
            // The functions take a whole number, so the value of the form is converted first.
            const double f = a.f(common::CInt(Suberi(a.value)));
            item.factors = {{a.label, f}};
            item.combined = f;
            g_.Engine_Given_Flag = 1;
        }
        // The first step has a table of its own; steps 1 to 6 take "DOSIJ-50" to "DOSIJ-55", the
        // last one in mode 5.
        Table(item, c == 0 ? "DOSIJ-00.bug" : "DOSIJ-5" + Digits(c - 1) + ".bug", c == 6 ? 5 : 0);
    }
    g_.Engine_Given_Flag = 0;
    Advance_Row_If(Suberi_Sel(1) == 1 || Any(14, 19, [this](int n) { return Suberi_Sel(n) == 1; }));
}

// Works in two halves. The survey half collects into the soil running sum, on which printing,
// management and the survey overhead are taken; the analysis half collects into Domain_Totals
// element 1 for its own overhead. The order of the calls matters, because the percentage entries
// read a sum as it stands at that point and the entries are numbered as they come.
void Generator::Run() {
    // Nothing of an earlier domain or run shapes these entries.
    g_.Domain_Totals.assign(11, 0.0);
    g_.Domain_Totals_2.assign(11, 0.0);
    Soil_Engine_Switches_Record& s = g_.Soil_Switches;
    // Resets every engine switch to its default, the sundries total included. s refers to the
    // record in the block, so the later changes through it act on the same switches.
    s = Soil_Engine_Switches_Record{};
    g_.Material_Label_Switch = 2;
    g_.Running_Totals.Soil_Total = 0;
    g_.Running_Totals.Item_Labour_Total = 0;
    // Raised for the whole run and lowered again as the run ends.
    g_.Multiply_Corrections = 1;
    g_.Engine_Given_Flag = 0;
    g_.Engine_Row_Options.Excluded_Row_Count = 0;
    g_.Engine_Args.Engine_Mode = 0;
    g_.Correction_Text.clear();

    // The general survey.
    form_ = Sijyou1_Form;
    // The calls from here on follow the section numbers, and row and item numbers are handed out
    // in this order; moving a call renumbers the entries after it.
    Market_Soil_Boring();
    Market_Rock_Boring();
    Market_Sampling();
    Market_Penetration();
    Market_Loading();
    Market_Permeability();
    Market_Transport();
    form_ = Sijyou2_Form;
    Market_Scaffolding();
    Market_Indirect();
    Market_Analysis(false);
    form_ = Boling_Form;
    Machine_Boring();
    Standard_Sampling();
    Standard_Penetration();
    Standard_Loading();
    Standard_Sounding();
    Standard_Permeability();
    form_ = Siken_Form;
    Lab_Tests();
    form_ = Asietc_Form;
    Standard_Analysis_Survey();
    form_ = {};  // the printing and management amounts are worked out, not typed
    // Placed after the laboratory tests and the survey share of the analysis, so that both count
    // in the sum it takes its percentages of, while transport, scaffolding and the later surveys
    // do not.
    Survey_Printing();
    form_ = Boling_Form;
    Standard_Transport();
    form_ = Asietc_Form;
    Standard_Scaffolding();
    Standard_Indirect();
    form_ = Nanjyaku_Form;
    Seismic_Survey();
    form_ = Suberi_Form;
    Landslide_Survey();
    form_ = {};
    Travel();
    Extra_Items(1);
    // The quantity is 0 because the writer works the amount out from the soil running sum. With
    // nothing in that sum there is no entry.
    if (g_.Running_Totals.Soil_Total > 0)
        Lump("諸経費", "諸経費", "諸経費", 0, "円", &Dositu_Writers::Dositu_Syokeihi_Write);

    // The analysis work.
    s.Crew_Block_Choice = 1;
    // The survey items were added to the same element by Price. Without this reset the analysis
    // printing and overhead would be taken on the survey as well.
    g_.Domain_Totals[1] = 0;
    form_ = Sijyou2_Form;
    Market_Analysis(true);
    form_ = Asietc_Form;
    Standard_Analysis_Work();
    form_ = Nanjyaku_Form;
    Seismic_Analysis();
    form_ = {};
    Analysis_Printing();
    form_ = Nanjyaku_Form;
    Softground();
    form_ = Suberi_Form;
    Landslide_Analysis();
    form_ = {};
    Extra_Items(9);
    // Sundries gather from both halves, since the total is cleared only at the start of the run.
    // The entry therefore has to follow the last table item.
    if (s.Sundries_Total > 0)
        Lump("材料費", "材料費", "材料費", 0, "円", &Dositu_Writers::Dositu_Zairyou_Write);
    // The rate is examined only when there is analysis work to apply it to, because the first
    // condition ends the test otherwise. The amount itself is worked out by the writer.
    if (g_.Domain_Totals[1] > 0 && calc::Rate_Priced(g_, "地質業務 諸経費", Jyoken_Form,
                                                     calc::Tech_Expense_Rate, g_.DOSI_JYOKEN_2.D2[3]))
        Lump("諸経費", "諸経費", "諸経費", 0, "円", &Dositu_Writers::Dositu_Kaiseki_Keihi_Write);
    g_.Multiply_Corrections = 0;
    s.Crew_Block_Choice = 0;
}

}  // namespace

// The namespace qualification is needed: inside the member the plain name would find the member
// itself and call it without end. The lump and travel writers below are qualified for the same
// reason.
void Dositu_Table_Writers::Dositu_Buka_Calc(Global_Block& g) {
    dositu::Dositu_Buka_Calc(g);
}
// The member and the function behind it have different names here, so a plain call reaches the
// function.
void Dositu_Table_Writers::Dositu_Sijyou_Write(Global_Block& g) {
    Dositu_Market_Write(g);
}
void Dositu_Table_Writers::Dositu_Sijyou_Unpan_Write(Global_Block& g) {
    Dositu_Transport_Write(g);
}
// The laboratory tests priced by Lab_Tests arrive here; the test number is in the first rate and
// the count in Value_16.
void Dositu_Table_Writers::Dositu_Siken_Write(Global_Block& g) {
    Dositu_Market_Code_Write(g);
}
void Dositu_Table_Writers::Dositu_Lump_Write(Global_Block& g) {
    dositu::Dositu_Lump_Write(g);
}
void Dositu_Table_Writers::Dositu_Ryohi_Write(Global_Block& g) {
    dositu::Dositu_Ryohi_Write(g);
}
// The one writer that lies outside the soil code: the van item of the travel section is priced by
// the surveying engine in calc.
void Dositu_Table_Writers::Dositu_Soku_Buka_Calc(Global_Block& g) {
    calc::Dositu_Soku_Buka_Calc(g);
}
// Printing of the survey; the writer with the 2 below serves the printing entry of the analysis
// work.
void Dositu_Table_Writers::Dositu_Insatu_Write(Global_Block& g) {
    Dositu_Print_Write(g);
}
void Dositu_Table_Writers::Dositu_Insatu2_Write(Global_Block& g) {
    Dositu_Print_Write2(g);
}
void Dositu_Table_Writers::Dositu_Sekoukanri_Write(Global_Block& g) {
    Dositu_Sekou_Write(g);
}
// Overhead of the survey half. The analysis half has its own writer, Dositu_Kaiseki_Keihi_Write,
// which works on another sum.
void Dositu_Table_Writers::Dositu_Syokeihi_Write(Global_Block& g) {
    Dositu_Keihi_Write(g);
}
void Dositu_Table_Writers::Dositu_Zairyou_Write(Global_Block& g) {
    Dositu_Material_Write(g);
}
void Dositu_Table_Writers::Dositu_Kaiseki_Keihi_Write(Global_Block& g) {
    Dositu_Total_Write(g);
}

// Runs one whole estimate with the writers it is given. A caller can pass another implementation
// here and keep the section logic and the numbering unchanged.
void Dositu_Generate(Global_Block& g, Dositu_Writers& writers) {
    Generator(g, writers).Run();
}

void Dositu_Generate(Global_Block& g) {
    // Lives on the stack for this call only, which is enough because the generator does not
    // outlast the call either.
    Dositu_Table_Writers writers;
    Dositu_Generate(g, writers);
}

// Enters the soil estimate in the table of generators. The lambda picks the overload that brings
// its own writers.
void Register_Dositu_Generator(calc::Generator_Table& table) {
    table.Set(calc::Generator::Dositu, [](Global_Block& g) { Dositu_Generate(g); });
}

}  // namespace valkaro::dositu
