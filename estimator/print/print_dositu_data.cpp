/*
 * Lays out the soil page from three records of the global block: the job header, boring with its
 * tests, then scaffolding and the other works. Paper and preview take the same path and differ in
 * one label. After the header's first line all text is placed relative to the cursor left by the
 * text before, so the order of the blocks and each line advance decide where later text lands.
 * Fixed tables tie printed names to record indexes, so an index changed here must still match the
 * record's layout.
 */
#include "estimator/print/print_dositu_data.h"

#include <array>

namespace valkaro::print {

namespace {

// The texts a code of the boring form's lists prints, by code 0 to 6; an empty text is a code the list
// does not hold.
struct Soil_Code_Texts {
    std::string_view soil, direction, bore, casing, method;
};
// Each column is a list of its own that merely shares the code as index, so the texts of one row
// do not belong together. Code 4 gives a soil, a bore, a casing and a method, but no direction.
constexpr std::array<Soil_Code_Texts, 7> Soil_Codes = {{
    {"粘土・シルト", "鉛直下方=１．０", "４６ｍｍ=０．８", "４３", "オーガー法"},
    {"砂・砂質土", "斜め下方=１．１５", "５６ｍｍ=０．９０", "５３", "ケーシング法"},
    {"磯混じり土砂", "水平=１．２０", "６６ｍｍ=１．０", "６３", "一重管法"},
    {"玉石混じり土砂", "斜め上方=１．４０", "７６ｍｍ=１．１０", "７３", "二重管法"},
    {"軟岩Ⅰ", "", "８６ｍｍ=１．１５", "８３", "注水法"},
    {"軟岩Ⅱ", "", "１０１ｍｍ=１．３０", "９７", ""},
    {"硬岩", "", "１１６ｍｍ=１．４０", "１１２", ""},
}};

// The text of `code` in one column of the table, or nothing.
std::optional<std::string_view> Code_Text(std::string_view Soil_Code_Texts::*column, double code) {
    const std::optional<std::size_t> i = Index_Of(code, Soil_Codes.size());
    if (!i) return std::nullopt;
    const std::string_view text = Soil_Codes[*i].*column;
    // A blank cell counts as no choice, so direction code 5 is dropped just like -1 or 2.5.
    if (text.empty()) return std::nullopt;
    return text;
}

// An item of a block: with no quantity a flag item ("有り"/"無し"), else a quantity item that prints its
// number and unit when taken.
struct Soil_Item {
    std::string_view number, name;
    int flag;      // Integer of the record
    int quantity;  // Double of the record; 0 for a flag item
    std::string_view unit;
};

constexpr Soil_Item Sounding_Items[] = {
    {"３-２）", "孔内水平載荷試験(普通載荷）", 6, 39, "回"},
    {"３-３）", "孔内水平載荷試験(中圧載荷）", 7, 40, "回"},
    {"３-４）", "孔内水平載荷試験(高圧載荷）", 8, 41, "回"},
    {"３-５）", "スウェーデン式サウンディング", 9, 42, "ｍ"},
    {"３ー６）", "オランダ式二重管コーン貫入試験", 10, 43, "ｍ"},
    {"３-７）", "ボータブルコーンコーン貫入試験(単管式）", 11, 44, "ｍ"},
};
constexpr Soil_Item Scaffolding_Items[] = {
    {"１-１）", "平坦地定場", 1, 1, "ヶ所"},
    {"１-２）", "湿地定場", 2, 2, "ヶ所"},
    {"１-３）", "傾斜地定場", 3, 3, "ヶ所"},
    {"１-４）", "水上定場(水深１ｍ未満）", 4, 4, "ヶ所"},
    {"１-５）", "水上定場(水深１ｍ以上３ｍ未満）", 5, 5, "ヶ所"},
};
constexpr Soil_Item Indirect_Items[] = {
    {"２-１）", "準備及び跡片付け", 6, 0, ""},
    {"２-２）", "搬入路伐採等", 7, 6, "(ｍ)"},
    {"２-３）", "環境保全(仮囲い)", 8, 7, "(ヶ所)"},
    {"２-４）", "調査孔閉塞", 9, 8, "ヵ所"},
};
constexpr Soil_Item Analysis_Items[] = {
    {"３-１）", "概存資料の収集・現地調査", 10, 0, ""}, {"３-２）", "資料整理とりまとめ", 11, 0, ""},
    {"３-３）", "断面図等の作成", 12, 0, ""},           {"３-４）", "総合解折とりまとめ", 13, 0, ""},
    {"３-５）", "打ち合わせ協議", 14, 9, ""},
};

// Sampling: a flag item with its number of samples on a detail line.
struct Sampling_Item {
    std::string_view number, name;
    int flag, samples;
};
constexpr Sampling_Item Sampling_Items[] = {
    {"２-１）", "シンウォールサンプリング", 2, 26},
    {"２-２）", "デニソンサンプリング", 3, 27},
    {"２-３）", "トリプルサンプリング", 4, 28},
};

template <int NI, int ND>
std::string Item_Value(const Soil_Item& item, const Record_ID<NI, ND>& r) {
    const bool on = On(r.I1[item.flag]);
    // A taken quantity item prints its number even when that is 0. "搬入路伐採等" with Integer 7 at 1
    // and Double 6 at 120 prints "120(ｍ)"; with the flag at 0 it prints "無し".
    if (item.quantity == 0 || !on) return std::string(Yes_No(on));
    return Number(r.D1[item.quantity]) + std::string(item.unit);
}

// Each item on a line of its own at X = 15.
template <int NI, int ND>
void Items(Input_Page& page, std::span<const Soil_Item> items, const Record_ID<NI, ND>& r) {
    for (const Soil_Item& item : items) {
        page.New_Line(15);
        page.Print(Entry(item.number, item.name, Item_Value(item, r)));
    }
}

enum class Bore_Label { Paper, Screen };

// Five rows of a code and a number of tests (standard penetration, permeability), from Double `first`.
void Test_Rows(Input_Page& page, const Doubles<100>& d, int first, std::string_view Soil_Code_Texts::*column,
               std::string_view label) {
    int row = 0;
    // Slots are pairs of code and count: first = 29 reads Doubles 29/30 to 37/38, first = 45 reads
    // 45/46 to 53/54.
    for (int p = first; p < first + 10; p += 2) {
        // Counts slots, not printed lines, so a slot without a text leaves a gap in the numbering.
        ++row;
        if (const auto text = Code_Text(column, d[p])) {
            page.New_Line(20);
            page.Print(std::to_string(row) + "）" + Entry("", label, *text));
        }
        if (d[p + 1] != 0) {
            page.Step(45);
            page.Print(Entry("", "回数", Number(d[p + 1])));
        }
    }
}

void Boring_Rows(Input_Page& page, const Doubles<100>& d, Bore_Label bore_label) {
    const std::string_view bore = bore_label == Bore_Label::Paper ? "孔経(ｍｍ)" : "孔経";
    int row = 0, casing = 0;
    // Doubles 1 to 25 are five rows of five: soil, direction, bore, depth and number of places.
    // For p = 8 the remainder is 2, which is the bore of row 2. A full row stands at X 15, 50, 85,
    // 120, 150 and 180; the steps are relative, so an entry left out moves the rest of its row to
    // the left.
    for (int p = 1; p <= 25; ++p) {
        switch ((p - 1) % 5) {
            case 0:
                ++row;
                if (const auto text = Code_Text(&Soil_Code_Texts::soil, d[p])) {
                    page.New_Line(15);
                    page.Print(std::to_string(row) + "）" + Entry("", "地質", *text));
                }
                break;
            case 1:
                if (const auto text = Code_Text(&Soil_Code_Texts::direction, d[p])) {
                    page.Step(35);
                    page.Print(Entry("", "方向", *text));
                }
                break;
            case 2:
                if (const auto text = Code_Text(&Soil_Code_Texts::bore, d[p])) {
                    page.Step(35);
                    page.Print(Entry("", bore, *text));
                }
                break;
            case 3:
                // Casing codes are kept apart from their rows, in Doubles 55 to 59. At p = 9
                // casing is 2, so the code comes from Double 56 and the depth from Double 9. The
                // counter must advance on every row, even one that prints no casing.
                ++casing;
                if (const auto text = Code_Text(&Soil_Code_Texts::casing, d[54 + casing])) {
                    page.Step(35);
                    page.Print(Entry("", "ケーシング経", *text));
                }
                if (d[p] != 0) {
                    page.Step(30);
                    page.Print(Entry("", "深度(ｍ)", Number(d[p])));
                }
                break;
            default:
                if (d[p] != 0) {
                    page.Step(30);
                    page.Print(Entry("", "個所", Number(d[p])));
                }
                break;
        }
    }
}

void Job_Header(Input_Page& page, const Conditions_Record<4, 8, 10, 8>& c) {
    // Doubles 1-4 are D1, Strings 2-9 S1, Doubles 5-14 D2.
    static constexpr std::string_view Consignees[] = {"コンサルタント", "財団法人"};
    page.Job_Title(c.Job_Title);
    page.New_Line(5);
    // An unlisted consignee leaves its place blank. The steps after it are unconditional, so the
    // next two items still stand at X 45 and 80.
    if (const auto text = Choice(Consignees, c.D2[2])) page.Print(Entry("２）", "委託先", *text));
    page.Step(40);
    page.Print(Entry("３）", "使用歩掛番号", c.D2[1] == 0 ? std::string("基本") : Number(c.D2[1])));
    page.Step(35);
    page.Print(Entry("４）", "旅行費交通宿泊費(円）", On(c.D1[1]) ? Number(c.D1[2]) : std::string("無し")));
    page.New_Line(5);
    page.Print(Entry("５）", "追加名称", c.S1[1]));
    page.Step(60);
    page.Print(Entry("    ", "金額", c.S1[2]));
    page.New_Line(5);
    page.Print(Entry("    ", "追加名称", c.S1[3]));
    page.Step(60);
    page.Print(Entry("    ", "金額", c.S1[4]));
}

void Boring_Block(Input_Page& page, const Record_ID<15, 100>& b, Bore_Label bore_label) {
    page.New_Line(5);
    page.Print(Heading("①", "作業項目の選択"));
    page.New_Line(10);
    page.Print(Entry("１）", "機会ボーリング", Yes_No(On(b.I1[1]))));
    if (On(b.I1[1])) Boring_Rows(page, b.D1, bore_label);

    page.New_Line(10);
    page.Print(Heading("２）", "サンプリング"));
    for (const Sampling_Item& s : Sampling_Items) {
        page.New_Line(15);
        page.Print(Entry(s.number, s.name, Yes_No(On(b.I1[s.flag]))));
        // A taken item prints its number of samples even when that is 0, and the extra line pushes
        // the rest of the page down by 5 mm.
        if (On(b.I1[s.flag])) {
            page.New_Line(20);
            page.Print(Entry("", "試料数", Number(b.D1[s.samples])));
        }
    }

    page.New_Line(10);
    page.Print(Heading("３) ", "サウンディング及び原位置試験"));
    page.New_Line(15);
    page.Print(Entry("３-１）", "標準貫入試堅", Yes_No(On(b.I1[5]))));
    if (On(b.I1[5])) Test_Rows(page, b.D1, 29, &Soil_Code_Texts::soil, "地質");
    Items(page, Sounding_Items, b);
    page.New_Line(15);
    page.Print(Entry("３-８）", "現場浸水試験", Yes_No(On(b.I1[12]))));
    if (On(b.I1[12])) Test_Rows(page, b.D1, 45, &Soil_Code_Texts::method, "試験方法");
}

void Works_Block(Input_Page& page, const Record_ID<15, 15>& a) {
    page.New_Line(5);
    page.Print(Heading("②", "作業項目の選択"));
    page.New_Line(10);
    page.Print(Heading("１）", "足場仮説"));
    Items(page, Scaffolding_Items, a);
    page.New_Line(10);
    page.Print(Heading("２)", "その他間接調査費"));
    Items(page, Indirect_Items, a);
    page.New_Line(10);
    page.Print(Heading("３)", "解折等調査業務"));
    Items(page, Analysis_Items, a);
    page.New_Line(10);
    // This switch is a Double, unlike the flags of the other items in this block, which are
    // Integers.
    page.Print(Entry("４）", "印刷製本費", Yes_No(On(a.D1[10]))));
}

// Job_Title puts the cursor at (5, 5) and the header ends at Y 20, so boring starts at Y 25. Where
// the works block starts depends on how many boring, sampling and test lines were printed.
void Dositu_Page(Input_Page& page, Bore_Label bore_label) {
    const Global_Block& g = page.G();
    page.Frame(File_Label_Fya);
    Job_Header(page, g.DOSI_JYOKEN_2);
    Boring_Block(page, g.DOSI_BOLING2, bore_label);
    Works_Block(page, g.DOSI_ASIETC1);
}

}  // namespace

void Print_dositu_data(Input_Page& page) {
    Dositu_Page(page, Bore_Label::Paper);
}

void Hyoji_dositu_data(Input_Page& page) {
    Dositu_Page(page, Bore_Label::Screen);
}

}  // namespace valkaro::print
