#include "estimator/print/print_sekkei_data.h"

#include <algorithm>
#include <array>
#include <string>

#include "estimator/domains/sekkei/sekkei_lists.h"
#include "estimator/domains/sekkei/sekkei_work_rows.h"

namespace valkaro::print {

namespace {

// ---------------------------------------------------------------------------------------------------------
// Road items: an item line, and for a chosen item its terrain row and its option rows.

enum class Road_Kind { Outline, Preliminary, Detailed };

constexpr std::string_view Road_Flags[] = {"暫定計画", "工区海",   "環境関連施設",
                                           "特殊方面", "複断面",   "歩道等設計",
                                           "路床入替", "現場拡幅", "取付・付替・管渠無し"};

struct Road_Item {
    std::string_view number, name;
    int chosen;  // Integer of "$SEKI_DOU-1"
    int first;   // Double of the terrain; lanes (not for an outline item), length and flags follow it
    Road_Kind kind;
};
constexpr Road_Item Road_Items[] = {
    {"１－１－１)", "道路概略設計（Ａ）", 1, 1, Road_Kind::Outline},
    {"１－１－２)", "道路概略設計（Ｂ）", 2, 5, Road_Kind::Outline},
    {"１－２－１)", "道路予備設計（Ａ）", 3, 9, Road_Kind::Preliminary},
    {"１－２－２)", "道路予備修正設計（Ａ）", 4, 19, Road_Kind::Preliminary},
    {"１－２－３)", "道路予備設計（Ｂ）", 5, 29, Road_Kind::Preliminary},
    {"１－２－４)", "道路予備修正設計（Ｂ）", 6, 39, Road_Kind::Preliminary},
    {"１－３－１)", "道路詳細設計（Ａ）", 7, 49, Road_Kind::Detailed},
    {"１－３－２)", "道路詳細設計（Ｂ）", 8, 61, Road_Kind::Detailed},
};

// The road form's own list of each kind of item, so the sheet shows the class and rate that was chosen.
std::span<const std::string_view> Terrain_List(Road_Kind kind) {
    switch (kind) {
        case Road_Kind::Outline:
            return sekkei::Road_Outline_Terrain_List;
        case Road_Kind::Preliminary:
            return sekkei::Road_Preliminary_Terrain_List;
        case Road_Kind::Detailed:
            break;
    }
    return sekkei::Road_Detailed_Terrain_List;
}
std::span<const std::string_view> Lanes_List(Road_Kind kind) {
    if (kind == Road_Kind::Detailed) return sekkei::Road_Detailed_Lanes_List;
    return sekkei::Road_Preliminary_Lanes_List;
}

// A text at (x, current Y) when there is one.
void Beside_At(Input_Page& page, int x, const std::optional<std::string>& text) {
    page.Set_X(x);
    if (text) page.Print(*text);
}
std::optional<std::string> Picked(std::string_view number, std::string_view label,
                                  std::span<const std::string_view> list, double value) {
    const auto text = Choice(list, value);
    if (!text) return std::nullopt;
    return Entry(number, label, *text);
}

void Road_Block(Input_Page& page, const Road_Item& item, const Record_IDD<8, 77, 77>& r) {
    const bool chosen = On(r.I1[item.chosen]);
    page.New_Line(10);
    page.Print(Entry(item.number, item.name, Yes_No(chosen)));
    if (!chosen) return;
    const auto d = [&r](int n) { return r.D1[static_cast<std::size_t>(n)]; };
    const bool outline = item.kind == Road_Kind::Outline;
    page.New_Line(15);
    Beside_At(page, 15, Picked("１）", "地形", Terrain_List(item.kind), d(item.first)));
    if (!outline) Beside_At(page, 45, Picked("    ", "車線数", Lanes_List(item.kind), d(item.first + 1)));
    const int length = outline ? item.first + 1 : item.first + 2;
    Beside_At(page, outline ? 45 : 75, Entry("    ", "延長ｋｍ", Number(d(length))));
    // Outline items: one row of two flags; the others three rows of three (the last of a preliminary
    // item holds one).
    const int flags = outline ? 2 : item.kind == Road_Kind::Preliminary ? 7 : 9;
    static constexpr int Outline_X[] = {15, 50};
    static constexpr int Option_X[] = {15, 40, 65};
    for (int k = 0; k < flags; ++k) {
        const int x = outline ? Outline_X[k] : Option_X[k % 3];
        if (outline ? k == 0 : k % 3 == 0) page.New_Line(x);
        Beside_At(page, x, Entry("●", Road_Flags[k], Yes_No(On(d(length + 1 + k)))));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Sections ② to ④: fixed rows whose items print their value when taken and "無し" otherwise.

struct Fixed_Line {
    int x;
    bool same_row;
    std::string_view number, label;
    int item;                    // Integer and Double of the record; 0 for a heading or group line
    std::string_view label_off;  // the label when not taken, where it differs
};
constexpr Fixed_Line Intersection_Lines[] = {
    {5, false, "②", "交差点設計業務", 0, {}},
    {10, false, "１－１)", "平面交差点設計", 0, {}},
    {15, false, "※", "予備設計", 1, {}},
    {45, true, "※", "詳細設計（予備設計あり）", 2, {}},
    {15, false, "※", "詳細設計（予備設計なし）", 3, {}},
    {10, false, "１－２)", "ダイヤモンド型ＩＣ設計", 0, {}},
    {15, false, "※", "予備設計", 4, {}},
    {45, true, "※", "詳細設計（予備設計あり）", 5, "詳細設計（予備設計あり））"},
    {10, false, "１－３)", "トランペット・クローバー型ＩＣ設計", 0, {}},
    {15, false, "※", "予備設計", 6, {}},
    {45, true, "※", "詳細設計（予備設計あり）", 7, {}},
};
constexpr Fixed_Line Other_Road_Lines[] = {
    {5, false, "④", "道路設計関係その他設計等", 0, {}},
    {10, false, "１)", "取付道路(ｍ)", 1, {}},
    {45, true, "２)", "大型排水路(ｍ)", 2, {}},
    {10, false, "３)", "座標計算（Ｋｍ）", 3, {}},
};

void Fixed_Lines(Input_Page& page, std::span<const Fixed_Line> lines, std::span<const std::int16_t> taken,
                 std::span<const double> values) {
    for (const Fixed_Line& l : lines) {
        if (l.same_row)
            page.Set_X(l.x);
        else
            page.New_Line(l.x);
        if (l.item == 0) {
            page.Print(Heading(l.number, l.label));
            continue;
        }
        const bool on = On(taken[static_cast<std::size_t>(l.item)]);
        const std::string_view label = on || l.label_off.empty() ? l.label : l.label_off;
        page.Print(Entry(l.number, label, on ? Number(values[static_cast<std::size_t>(l.item)]) : "無し"));
    }
}

void Footways(Input_Page& page, const Record_ID<2, 7>& h) {
    page.New_Line(5);
    page.Print("③歩道設計業務");
    page.New_Line(10);
    const bool footway = On(h.I1[1]);
    page.Print(Entry("１.", "歩道詳細設計", Yes_No(footway)));
    if (footway) Beside_At(page, 50, Entry("※", "設計延長（ｋｍ）", Number(h.D1[1])));
    // Consultations count for any value but 0, and their taken line has a full-width stop.
    page.New_Line(10);
    if (h.I1[2] != 0) {
        page.Print(Entry("２．", "設計協議回数", "有り"));
        Beside_At(page, 50, Entry("※", "回数", Number(h.D1[2])));
    } else {
        page.Print(Entry("２.", "設計協議回数", "無し"));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Structure items: an item line and, for a taken item, a count line and its detail lines.

enum class Detail_Kind {
    Remark,           // "●" text when the value is exactly 1
    Remark_Not_Zero,  // "●" text when the value is not 0
    Choice,           // always takes its row: "※" text and the choice of its list
    Similar_Count,    // "※" text, "： " and the count in `second`, "ヶ所", when the value is exactly 1
    Beside,           // "●" text at X 140 on the line before when `second` is exactly 1 (or 0), else below
};
struct Detail {
    Detail_Kind kind;
    int value;
    std::string_view text;
    std::span<const std::string_view> choices = {};
    int second = 0;
};
struct Structure_Item {
    std::string_view number, name;
    int taken;  // Integer of the record
    int count;  // value of the number of places
    std::span<const Detail> details;
    std::string_view number_off = {};  // the number label when not taken, where it differs
};
// How a section prints its items: where details stand, and whether the count line names the item.
struct Block_Style {
    int detail_x;
    bool named_count;
};

template <typename T>
void Item_Block(Input_Page& page, const Structure_Item& item, const Block_Style& style, bool taken,
                std::span<const T> values) {
    const std::string_view number = taken || item.number_off.empty() ? item.number : item.number_off;
    page.Print(Entry(number, item.name, Yes_No(taken)));
    if (!taken) return;
    const auto v = [&values](int n) { return values[static_cast<std::size_t>(n)]; };
    const int x = style.detail_x;
    page.New_Line(x);
    page.Print(style.named_count ? Entry("※", item.name, Number(v(item.count)) + "ヶ所")
                                 : "※" + Number(v(item.count)) + "ヶ所");
    for (const Detail& d : item.details) {
        switch (d.kind) {
            case Detail_Kind::Remark:
            case Detail_Kind::Remark_Not_Zero:
                if (d.kind == Detail_Kind::Remark ? On(v(d.value)) : v(d.value) != 0) {
                    page.New_Line(x);
                    page.Print("●" + std::string(d.text));
                }
                break;
            case Detail_Kind::Choice:
                page.New_Line(x);
                if (const auto text = Choice(d.choices, v(d.value)))
                    page.Print("※" + std::string(d.text) + std::string(*text));
                break;
            case Detail_Kind::Similar_Count:
                if (On(v(d.value))) {
                    page.New_Line(x);
                    page.Print(Entry("※", d.text, Number(v(d.second)) + "ヶ所"));
                }
                break;
            case Detail_Kind::Beside:
                if (!On(v(d.value))) break;
                if (d.second == 0 || On(v(d.second)))
                    page.Set_X(140);
                else
                    page.New_Line(x);
                page.Print("●" + std::string(d.text));
                break;
        }
    }
}

// Section ⑤: the page's own texts of the portal-frame choices.
constexpr std::string_view Shape_Texts[] = {"１連１層　０％", "１連２層　６０％", "２連１層　６０％",
                                            "３連１層　１２０％"};
constexpr std::string_view Skew_Texts[] = {"θ = ９０　　　　０％", "７０≦θ＜９０ ＋１０％",
                                           "θ ＜ ７０     ＋３０％"};
constexpr std::string_view Wing_Texts[] = {"無し　０％", "片側　＋３０％", "両側　＋６０％"};
constexpr std::string_view Program_Texts[] = {"使用しない ０％", "計算のみ使用 -２０％",
                                              "計算図化使用 -３０％"};
constexpr std::string_view Shape_Label = "断面形状　増減率： ";
constexpr std::string_view Skew_Label = "斜角　増減率： ";
constexpr std::string_view Wing_Label = "ウィング設計　増減率： ";

constexpr Detail Mon_Preliminary[] = {
    {Detail_Kind::Remark, 2, "基礎工検討なし"},
    {Detail_Kind::Remark, 3, "現地踏査計上"},
    {Detail_Kind::Remark, 4, "協議資料計上なし"},
    {Detail_Kind::Remark, 5, "簡略化可能"},
};
constexpr Detail Mon_Portal[] = {
    {Detail_Kind::Choice, 7, Shape_Label, Shape_Texts}, {Detail_Kind::Remark, 8, "基礎工検討計上"},
    {Detail_Kind::Remark, 9, "予備設計済み"},           {Detail_Kind::Remark, 10, "設計計算なし"},
    {Detail_Kind::Remark, 28, "現地踏査計上"},          {Detail_Kind::Choice, 11, Skew_Label, Skew_Texts},
    {Detail_Kind::Choice, 12, Wing_Label, Wing_Texts},
};
constexpr Detail Mon_Culvert[] = {
    {Detail_Kind::Choice, 14, Shape_Label, Shape_Texts},
    {Detail_Kind::Remark, 15, "予備設計済み"},
    {Detail_Kind::Remark, 16, "標準設計を使用"},
    {Detail_Kind::Remark, 17, "設計計算なし"},
    {Detail_Kind::Remark, 27, "現地踏査計上"},
    {Detail_Kind::Choice, 18, "国土センタープログラム： ", Program_Texts},
    {Detail_Kind::Choice, 19, Skew_Label, Skew_Texts},
    {Detail_Kind::Choice, 20, Wing_Label, Wing_Texts},
};
constexpr Detail Mon_Wing_Fitting[] = {
    {Detail_Kind::Remark, 22, "現地踏査計上"},
    {Detail_Kind::Beside, 23, "両側ウィング設計", {}, 22},
};
constexpr Detail Mon_Layout[] = {
    {Detail_Kind::Remark, 25, "現地踏査計上"},
    {Detail_Kind::Beside, 26, "補修率計上(0.85）", {}, 25},
};
constexpr Structure_Item Mon_Items[] = {
    {"１)", "予備設計", 1, 1, Mon_Preliminary},
    {"２)", "門型ラーメン詳細設計", 2, 6, Mon_Portal},
    {"３)", "箱型函渠", 3, 13, Mon_Culvert},
    {"４)", "プレキャストボックスウィングの取付設計", 4, 21, Mon_Wing_Fitting},
    {"５)", "プレキャストボックスウィング割付一般図", 5, 24, Mon_Layout},
};

// The values an item of the portal-frame record prints: the form keeps its rows apart and only a
// calculation copies one into the working block, so each item's first row in use (a count not 0, else
// row 1) is copied here as the design estimate copies it. Single 18 is held by no row and prints as stored.
SEKI_MON_3_Record Mon_Printed_Values(const SEKI_MON_3_Record& stored) {
    SEKI_MON_3_Record r = stored;
    for (int k = 1; k <= static_cast<int>(sekkei::Mon_Items.size()); ++k) {
        const sekkei::Mon_Item& item = sekkei::Mon_Items[static_cast<std::size_t>(k - 1)];
        const auto count =
            std::find_if(item.fields.begin(), item.fields.end(),
                         [](const sekkei::Mon_Row_Field& f) { return f.field == sekkei::Mon_Field::Count; });
        int row = 1;
        for (int candidate = 1; candidate <= item.rows; ++candidate) {
            if (sekkei::Mon_Value(r, count->Record_Value(candidate)) != 0) {
                row = candidate;
                break;
            }
        }
        sekkei::Mon_Copy_Row(r, k, row);
    }
    return r;
}

void Portal_Frames(Input_Page& page, const SEKI_MON_3_Record& stored) {
    const SEKI_MON_3_Record r = Mon_Printed_Values(stored);
    const std::span<const float> values = r.F1;
    const auto block = [&](int k, int detail_x) {
        const Structure_Item& item = Mon_Items[k - 1];
        Item_Block(page, item, {detail_x, false}, On(r.I1[item.taken]), values);
    };
    page.Print_At(105, 25, "⑤門型ラーメン・箱型函渠");
    page.Move_To(110, 30);
    block(1, 115);
    const int left_end = page.Y();
    // Item 2) runs down beside item 1); item 3) starts below the lower of the two.
    page.Move_To(140, 30);
    block(2, 145);
    page.Move_To(110, std::max<int>(page.Y(), left_end) + Line_Pitch);
    block(3, 115);
    for (int k = 4; k <= 5; ++k) {
        page.New_Line(110);
        block(k, 115);
    }
    page.New_Line(105);
}

// Section ⑥: its items, in the page's order, with the retaining-wall item (1 to 9) of the record whose
// selection and row they print.
constexpr std::string_view Wall_Shape_Texts[] = {"なし ＋０％", "壁高左右異 ＋３０％",
                                                 "天端に張出し ＋３０％", "壁高左右異＋張出 ６０％"};
constexpr Detail Wall_Preliminary[] = {
    {Detail_Kind::Remark, 2, "基礎工検討なし"},
    {Detail_Kind::Remark, 3, "現地踏査計上"},
    {Detail_Kind::Remark, 4, "協議資料計上なし"},
    {Detail_Kind::Remark, 5, "簡略化可能"},
};
constexpr Detail Wall_Inverted_T[] = {
    {Detail_Kind::Remark, 7, "現地踏査計上"}, {Detail_Kind::Remark, 8, "予備設計済み"},
    {Detail_Kind::Remark, 9, "標準設計使用"}, {Detail_Kind::Remark, 10, "設計計算・安定計算無し"},
    {Detail_Kind::Remark, 11, "類似構造物"},
};
constexpr Detail Wall_Gravity[] = {
    {Detail_Kind::Remark, 35, "現地踏査計上"}, {Detail_Kind::Remark, 36, "予備設計済み"},
    {Detail_Kind::Remark, 37, "標準設計使用"}, {Detail_Kind::Remark, 38, "設計計算・安定計算無し"},
    {Detail_Kind::Remark, 39, "類似構造物"},
};
constexpr Detail Wall_Leaning[] = {
    {Detail_Kind::Remark, 13, "現地踏査計上"},   {Detail_Kind::Remark, 14, "予備設計済み"},
    {Detail_Kind::Remark, 15, "標準設計使用"},   {Detail_Kind::Remark, 16, "設計計算・安定計算無し"},
    {Detail_Kind::Remark, 17, "スベリ計算なし"}, {Detail_Kind::Remark, 18, "類似構造物"},
};
constexpr Detail Wall_Reinforced[] = {
    {Detail_Kind::Remark, 20, "現地踏査計上"},
    {Detail_Kind::Remark, 21, "予備設計済み"},
    {Detail_Kind::Remark, 22, "設計計算・安定計算無し"},
    {Detail_Kind::Remark, 23, "スベリ計算なし"},
    {Detail_Kind::Remark, 24, "類似構造物"},
};
// Double 27 is set by the box "予備設計を行っていない", and says so.
constexpr Detail Wall_U_Shaped[] = {
    {Detail_Kind::Remark, 26, "現地踏査計上"},
    {Detail_Kind::Remark, 27, "予備設計を行っていない"},
    {Detail_Kind::Remark, 28, "設計計算無し"},
    {Detail_Kind::Remark, 29, "簡易法で設計"},
    {Detail_Kind::Choice, 30, "計上：", Wall_Shape_Texts},
    {Detail_Kind::Remark, 31, "類似構造物"},
};
constexpr Detail Wall_L_Layout[] = {
    {Detail_Kind::Beside, 33, "現地踏査計上"},
};
struct Wall_Entry {
    Structure_Item item;  // `taken` is the record's item (1 to 9), which is also its Integer
    int x;
};
constexpr Wall_Entry Wall_Entries[] = {
    {{"１)", "予備設計", 1, 1, Wall_Preliminary}, 110},
    {{"２)", "逆Ｔ式擁壁詳細設計", 2, 6, Wall_Inverted_T}, 155},
    {{"３)", "重力式擁壁詳細設計", 3, 34, Wall_Gravity}, 110},
    {{"４)", "モタレ大型ブロック設計", 5, 12, Wall_Leaning}, 155},
    {{"５)", "補強士詳細設計", 8, 19, Wall_Reinforced}, 110},
    {{"６)", "Ｕ型擁壁詳細設計", 9, 25, Wall_U_Shaped}, 155},
    {{"７)", "プレキャストＬ型擁壁の割付一般図", 4, 32, Wall_L_Layout}, 110},
};

// The row of a retaining-wall item the sheet prints: its first row in use (a count not 0), else row 1.
// The working copy is not it: it holds whichever row the form or a calculation copied last.
const Doubles<sekkei::Wall_Row_Fields>& Wall_Printed_Row(const SEKI_YOU2_Record& r, const Wall_Entry& e) {
    const int item = e.item.taken;
    const int rows = sekkei::Wall_Items[static_cast<std::size_t>(item - 1)].rows;
    for (int row = 1; row <= rows; ++row) {
        if (sekkei::Wall_Row(r, row)[static_cast<std::size_t>(e.item.count)] != 0)
            return sekkei::Wall_Row(r, row);
    }
    return sekkei::Wall_Row(r, 1);
}

void Retaining_Walls(Input_Page& page, const SEKI_YOU2_Record& r) {
    page.Print("⑥擁壁・補強士");
    int top = page.Y() + Line_Pitch;
    const auto block = [&](const Wall_Entry& e) {
        page.Move_To(e.x, top);
        const std::span<const double> row = Wall_Printed_Row(r, e);
        Item_Block(page, e.item, {e.x, false}, On(r.I1[e.item.taken]), row);
    };
    // Rows of two items; a row starts below the lower block of the row before.
    for (std::size_t i = 0; i + 1 < std::size(Wall_Entries); i += 2) {
        block(Wall_Entries[i]);
        const int left_end = page.Y();
        block(Wall_Entries[i + 1]);
        top = std::max<int>(page.Y(), left_end) + Line_Pitch;
    }
    block(Wall_Entries[std::size(Wall_Entries) - 1]);
}

void Job_Header(Input_Page& page, const Conditions_Record<5, 4, 10, 4>& c) {
    // Doubles 1-5 are D1 and Doubles 6 on D2; String 1 is the job title, Strings 2-5 are S1.
    const auto if_on = [](double flag, double amount) {
        return On(flag) ? Number(amount) : std::string("無し");
    };
    page.Job_Title(c.Job_Title);
    page.Move_To(5, 10);
    if (const auto text = Choice(sekkei::Contractor_List, c.D2[1]))
        page.Print(Entry("２）", "委託先", *text));
    page.Step(35);
    page.Print(Entry("３）", "技術系比率（％）", Number(c.D2[2])));
    page.Step(35);
    page.Print(Entry("４）", "電算機使用料", On(c.D1[3]) ? "計上あり" : "無し"));
    page.Step(35);
    page.Print(Entry("５）", "設計協議", if_on(c.D2[3], c.D2[4])));
    page.Step(35);
    page.Print(Entry("６）", "希望設計業務価格", if_on(c.D1[4], c.D1[5])));
    page.Move_To(5, 15);
    page.Print(Entry("７）", "旅行交通宿泊費", if_on(c.D1[1], c.D1[2])));
    page.Step(45);
    page.Print(Entry("８）", "追加名称", c.S1[1]));
    page.Step(45);
    page.Print(Entry("    ", "金額", c.S1[2]));
    page.Move_To(50, 20);
    page.Print(Entry("　　", "追加名称", c.S1[3]));
    page.Step(45);
    page.Print(Entry("　　", "金額", c.S1[4]));
}

// ---------------------------------------------------------------------------------------------------------
// Page 2.

constexpr std::string_view Area_Texts[] = {"１０００ｍ２未満　０％", "１０００ｍ２以上　２０％"};
constexpr Detail Slope_Preliminary[] = {
    {Detail_Kind::Remark, 2, "基礎工検討なし"},
    {Detail_Kind::Remark, 3, "現地雑踏計上"},
    {Detail_Kind::Remark, 4, "協議資料計上なし"},
    {Detail_Kind::Remark, 5, "簡略化可能"},
};
constexpr Detail Slope_Frame[] = {
    {Detail_Kind::Remark, 7, "現地雑踏計上"},
    {Detail_Kind::Remark, 8, "予備設計済み"},
    {Detail_Kind::Remark, 9, "スベリ計算なし"},
    {Detail_Kind::Choice, 10, "１断面あたり面積： ", Area_Texts},
};
constexpr Detail Slope_Anchored_Frame[] = {
    {Detail_Kind::Remark, 12, "現地雑踏計上"},
    {Detail_Kind::Remark, 13, "予備設計済み"},
    {Detail_Kind::Remark, 14, "スベリ計算なし"},
    {Detail_Kind::Choice, 15, "１断面あたり面積： ", Area_Texts},
};
constexpr Structure_Item Slope_Items[] = {
    {"１)", "予備設計", 1, 1, Slope_Preliminary},
    {"２)", "場所打ち法枠詳細設計", 2, 6, Slope_Frame},
    {"３)", "アンカー付場所打ち法枠詳細設計", 3, 11, Slope_Anchored_Frame},
};

constexpr Detail Pile_1[] = {{Detail_Kind::Similar_Count, 2, "類似構造物", {}, 3}};
constexpr Detail Pile_2[] = {{Detail_Kind::Similar_Count, 5, "類似構造物", {}, 6}};
constexpr Detail Pile_3[] = {{Detail_Kind::Similar_Count, 8, "類似構造物", {}, 9}};
constexpr Structure_Item Foundation_Items[] = {
    {"１)", "概製杭", 1, 1, Pile_1},
    {"２)", "場所打ち杭", 2, 4, Pile_2},
    {"３)", "深礎杭", 3, 7, Pile_3},
};

template <int K>
constexpr Detail Standard_Design[] = {{Detail_Kind::Remark_Not_Zero, 9 + K, "標準設計を利用"}};
constexpr Structure_Item Abutment_Items[] = {
    {"１)", "重力式橋台", 1, 1, Standard_Design<1>}, {"２)", "逆Ｔ式橋台", 2, 2, Standard_Design<2>},
    {"３)", "控え式橋台", 3, 3, Standard_Design<3>}, {"４)", "ラーメン式台", 4, 4, Standard_Design<4>},
    {"５)", "箱式橋台", 5, 5, Standard_Design<5>},   {"６)", "ラーメン式橋台", 6, 6, Standard_Design<6>},
};
constexpr Structure_Item Abutment_Foundation_Items[] = {
    {"１)", "概製杭", 7, 7, {}},
    {"２)", "場所打ち杭", 8, 8, {}},
    {"３", "深礎杭", 9, 9, {}, "３)"},
};

template <int K>
constexpr Detail Pier_Remarks[] = {{Detail_Kind::Remark_Not_Zero, 12 + K, "類似構造物"},
                                   {Detail_Kind::Remark_Not_Zero, 24 + K, "標準設計を利用"}};
template <int K>
constexpr Detail Pier_Foundation_Remarks[] = {{Detail_Kind::Remark_Not_Zero, 18 + K, "類似構造物"}};
constexpr Structure_Item Pier_Items[] = {
    {"１)", "重力式橋脚", 1, 1, Pier_Remarks<1>},     {"２)", "逆Ｔ式橋脚", 2, 2, Pier_Remarks<2>},
    {"３)", "２柱式橋脚", 3, 3, Pier_Remarks<3>},     {"４)", "張り出し式橋脚", 4, 4, Pier_Remarks<4>},
    {"５)", "ラーメン式橋脚", 5, 5, Pier_Remarks<5>}, {"６)", "ＳＲＣ橋脚", 6, 6, Pier_Remarks<6>},
};
constexpr Structure_Item Pier_Foundation_Items[] = {
    {"１)", "概製杭", 7, 7, Pier_Foundation_Remarks<1>},
    {"２)", "場所打ち杭", 8, 8, Pier_Foundation_Remarks<2>},
    {"３)", "深礎杭", 9, 9, Pier_Foundation_Remarks<3>},
    {"４)", "井筒", 10, 10, Pier_Foundation_Remarks<4>},
    {"５)", "鋼管矢板ウェル", 11, 11, Pier_Foundation_Remarks<5>},
    {"６)", "ニューマンチックケ－ソン", 12, 12, Pier_Foundation_Remarks<6>},
};

// A section of page 2: its heading at `heading_x` on the next line, then its items one below the other.
template <int NI, int ND>
void Section(Input_Page& page, std::string_view heading, int heading_x, std::span<const Structure_Item> items,
             const Record_ID<NI, ND>& r, const Block_Style& style) {
    page.Print_At(heading_x, page.Y(), heading);
    const std::span<const double> values = r.D1;
    for (const Structure_Item& item : items) {
        page.New_Line(heading_x + 5);
        Item_Block(page, item, style, On(r.I1[item.taken]), values);
    }
}

}  // namespace

void Print_sekkei_data1(Input_Page& page) {
    const Global_Block& g = page.G();
    page.Frame(File_Label);
    Job_Header(page, g.SEKI_JYOKEN_1);
    page.Print_At(5, 25, "①道路設計業務");
    for (const Road_Item& item : Road_Items) Road_Block(page, item, g.SEKI_DOU_1);
    Fixed_Lines(page, Intersection_Lines, g.SEKI_KOSA_1.I1, g.SEKI_KOSA_1.D1);
    Footways(page, g.SEKI_HODO);
    Fixed_Lines(page, Other_Road_Lines, g.SEKI_SONO.I1, g.SEKI_SONO.D1);
    Portal_Frames(page, g.SEKI_MON_3);
    Retaining_Walls(page, g.SEKI_YOU2);
}

void Print_sekkei_data2(Input_Page& page) {
    const Global_Block& g = page.G();
    page.Frame(File_Label);
    const Block_Style left{15, false};
    page.Move_To(5, 5);
    Section(page, "⑦法面工", 5, Slope_Items, g.SEKI_NORI, left);
    page.New_Line(5);
    Section(page, "⑧基礎工", 5, Foundation_Items, g.SEKI_KISO, left);
    const Block_Style named{15, true};
    page.New_Line(5);
    Section(page, "⑨橋台工", 5, Abutment_Items, g.SEKI_KYODAI1, named);
    page.New_Line(5);
    Section(page, "⑩橋台基礎工", 5, Abutment_Foundation_Items, g.SEKI_KYODAI1, named);
    const Block_Style right{120, true};
    page.Move_To(110, 5);
    Section(page, "⑪橋脚工", 110, Pier_Items, g.SEKI_KYAKU, right);
    page.New_Line(110);
    Section(page, "⑫橋脚基礎工", 110, Pier_Foundation_Items, g.SEKI_KYAKU, right);
}

}  // namespace valkaro::print
