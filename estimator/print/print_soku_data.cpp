#include "estimator/print/print_soku_data.h"

#include <array>
#include <string>

namespace valkaro::print {

namespace {

// The page's own list texts, apart from the surveying forms' lists (their widths differ).
constexpr std::string_view Regions[] = {"大市街地", "市街地甲", "市街地乙", "都市近郊",
                                        "耕　地",   "原　野",   "森　林"};
constexpr std::string_view Terrains[] = {"平　地", "丘陸地", "低山地", "高山地"};
constexpr std::string_view Roads[] = {"道路上", "道路外"};
constexpr std::string_view Burials[] = {"地上理設", "地下理設"};
constexpr std::string_view Plane_Scales[] = {"1/200", "1/250", "1/500", "1/1000"};
// Route survey: centre-line station interval (A), cross-section station interval (B), survey-width class
// (C), curve count (D); route rows take the region and terrain lists above (E, F).
constexpr std::string_view Centre_Intervals[] = {"10m = +0.3", "20m = 0", "25m = -0.1", "50m = -0.3"};
constexpr std::string_view Cross_Intervals[] = {"10m", "20m", "25m", "50m", "100m"};
constexpr std::string_view Cross_Widths[] = {"45m未満",    "45m～74m",   "75m～94m",   "95m～104m",
                                             "105m～114m", "115m～124m", "125m～134m", "135m～144m",
                                             "145m～154m", "155m～164m", "165m～174m", "175m～184m",
                                             "185m～194m", "195m～204m", "205m～249m", "250m～300m"};
constexpr std::string_view Curve_Counts[] = {"0 =-0.1", "1 =-0.1", "2 = 0",      "3 = 0",
                                             "4 =+0.1", "5 =+0.1", "6 =+0.2",    "7 =+0.2",
                                             "8 =+0.3", "9 =+0.3", "10以上=+0.4"};
// Land and public-land surveys: region with its rate (G) and the plan's scale (H). The land survey prices
// 1/1000 at -0.1, as its form and estimate do; the public-land survey keeps its own -0.2.
constexpr std::string_view Region_Rates[] = {"大市街地 = +1.0", "市街地甲 = +0.8", "市街地乙 = +0.5",
                                             "都市近郊 = +0.3", "耕　地 = 0",      "原　野 = -0.3"};
constexpr std::string_view Land_Scales[] = {"1/250 = +0.2", "1/500 = 0", "1/1000 = -0.1"};
constexpr std::string_view Public_Land_Scales[] = {"1/250 = +0.2", "1/500 = 0", "1/1000 = -0.2"};

// Marker types of the control-point grades: the first `markers` installation choices have a text, each
// once with felling and once without; grade 4 has no installation choice, so felling alone picks its text.
struct Marker_List {
    int markers;
    std::array<std::string_view, 10> texts;
};
constexpr Marker_List Marker_Lists[] = {
    {4,
     {"普通埋設（伐採あり）", "上面舗装埋設（伐採あり）", "地下埋設（伐採あり）", "屋上埋設（伐採あり）",
      "普通埋設（伐採なし）", "上面舗装埋設（伐採なし）", "地下埋設（伐採なし）", "屋上埋設（伐採なし）"}},
    {5,
     {"上面舗装埋設（伐採あり）", "地下埋設（伐採あり）", "屋上埋設（伐採あり）",
      "コンクリート杭設置（伐採あり）", "標識設置なし（伐採あり）", "上面舗装埋設（伐採なし）",
      "地下埋設（伐採なし）", "屋上埋設（伐採なし）", "コンクリート杭設置（伐採なし）",
      "標識設置なし（伐採なし）"}},
    {1, {"３５点標識設置なし（伐採あり）", "３５点標識設置なし（伐採なし）"}},
};

std::string Row(int r) {
    return std::to_string(r) + "）";
}
std::string Grade(int g, std::string_view label) {
    return std::to_string(g) + std::string(label);
}
constexpr std::string_view Ari_Nashi(bool on) {
    return on ? "あり" : "無し";
}
constexpr std::string_view Detail = "    ";

// A choice entry: on a text, `before` moves the cursor and the entry prints; on a miss nothing happens.
template <typename Move>
bool Choice_Entry(Input_Page& page, std::span<const std::string_view> list, double value, Move before,
                  std::string_view number, std::string_view label) {
    const auto text = Choice(list, value);
    if (!text) return false;
    before();
    page.Print(Entry(number, label, *text));
    return true;
}
// A quantity entry prints only above 0.
template <typename Move>
void Quantity_Entry(Input_Page& page, double value, Move before, std::string_view label) {
    if (!(value > 0)) return;
    before();
    page.Print(Entry(Detail, label, Number(value)));
}

void Header(Input_Page& page, const Survey_Conditions_Record& c) {
    page.Move_To(5, 10);
    page.Print(Entry("２）", "制度管理費", On(c.D1[3]) ? "計上あり" : "無し"));
    page.Step(40);
    page.Print(On(c.D1[4]) ? Entry("３）", "希望管理測量業務価格（円）", Number(c.D1[5]))
                           : Entry("３）", "希望管理測量業務価格（円)", "無し"));
    page.Step(55);
    page.Print(Entry("４）", "旅行交通宿泊費", On(c.D1[1]) ? Number(c.D1[2]) : std::string("無し")));
}

// Section ①: value v of "$SOKU_KIJYUN-1" is Integer v up to 5, then Double v - 5.
void Control_Points(Input_Page& page, const Record_IDD<5, 62, 10>& k) {
    const auto v = [&k](int value) { return k.D1[static_cast<std::size_t>(value - 5)]; };
    page.Print_At(5, 15, "①基準測量");
    page.Set_X(30);
    page.Print(Entry("●", "打ち合わせ回数（回）", On(k.I1[5]) ? Number(v(66)) : std::string("無し")));
    for (int g = 1; g <= 4; ++g) {
        page.New_Line(5);
        if (!On(k.I1[g])) {
            page.Print(Entry("●", Grade(g, "級基準点測量"), " 無し"));
            continue;
        }
        page.Print(Entry("●", Grade(g, "級基準点測量"), "あり"));
        // Values 72 to 74 hold the installation choice of grades 1 to 3 (Doubles 5 to 7 of the second run).
        const double marker = k.D2[static_cast<std::size_t>(g + 4)];
        if (const auto text = Marker_Type_Text(g, marker, v(15 * (g - 1) + 6))) {
            page.Set_X(40);
            page.Print(Entry("", "種類", *text));
        }
        for (int r = 1; r <= 3; ++r) {
            const int b = 15 * (g - 1) + 5 * (r - 1) + 5;
            Choice_Entry(
                page, Regions, v(b + 2), [&] { page.New_Line(10); }, Row(r), "地域");
            Choice_Entry(
                page, Terrains, v(b + 3), [&] { page.Step(23); }, Detail, "地形");
            Quantity_Entry(
                page, v(b + 5), [&] { page.Step(20); }, "点数");
        }
    }
}

// Section ②: value v of "$SOKU_SUIJYUN" is Integer v up to 8, then Double v - 8.
void Levelling(Input_Page& page, const Record_IDID<8, 58, 6, 49>& s) {
    const auto v = [&s](int value) { return s.D1[static_cast<std::size_t>(value - 8)]; };
    page.New_Line(5);
    page.Print("②水準測量");
    for (int g = 1; g <= 4; ++g) {
        page.New_Line(5);
        if (!On(s.I1[g])) {
            page.Print(Entry("●", Grade(g, "級水準測量"), "無し"));
            page.New_Line(10);
            page.Print(Entry("☆", Grade(g, "級水準測形状変化率"), "無し"));
            continue;
        }
        page.Print(Entry("●", Grade(g, "級水準測量"), "あり"));
        page.New_Line(10);
        page.Print(Entry("☆", Grade(g, "級水準測形状変化率"), Ari_Nashi(On(s.I1[g + 4]))));
        for (int r = 1; r <= 3; ++r) {
            const int b = 12 * (g - 1) + 4 * (r - 1) + 8;
            Choice_Entry(
                page, Roads, v(b + 1), [&] { page.New_Line(10); }, Row(r), "道路");
            Choice_Entry(
                page, Regions, v(b + 2), [&] { page.Step(20); }, Detail, "地域");
            Choice_Entry(
                page, Terrains, v(b + 3), [&] { page.Step(23); }, Detail, "地形");
            Quantity_Entry(
                page, v(b + 4), [&] { page.Step(20); }, "距離（ｋｍ）");
        }
    }
}

// Section ③: values 67 to 72 of "$SOKU_SUIJYUN" are the second Integers, values from 73 the second Doubles.
void Benchmarks(Input_Page& page, const Record_IDID<8, 58, 6, 49>& s) {
    const auto v = [&s](int value) { return s.D2[static_cast<std::size_t>(value - 72)]; };
    page.New_Line(5);
    page.Print("③水準設置");
    for (int g = 1; g <= 3; ++g) {
        page.New_Line(5);
        if (!On(s.I2[g])) {
            page.Print(Entry("●", Grade(g, "級水準点設置"), "無し"));
            page.New_Line(10);
            page.Print(Entry("☆", Grade(g, "級水準測形状変化率"), "無し"));
            continue;
        }
        page.Print(Entry("●", Grade(g, "級水準設置"), "あり"));
        page.New_Line(10);
        page.Print(Entry("☆", Grade(g, "級水準設形状変化率"), Ari_Nashi(On(s.I2[g + 3]))));
        for (int r = 1; r <= 3; ++r) {
            const int b = 15 * (g - 1) + 5 * (r - 1) + 72;
            if (r == 1)
                Choice_Entry(
                    page, Burials, v(b + 1), [&] { page.Step(45); }, "◎", "理設");
            Choice_Entry(
                page, Roads, v(b + 2), [&] { page.New_Line(10); }, Row(r), "道路");
            Choice_Entry(
                page, Regions, v(b + 3), [&] { page.Step(20); }, Detail, "地域");
            Choice_Entry(
                page, Terrains, v(b + 4), [&] { page.Step(23); }, Detail, "地形");
            Quantity_Entry(
                page, v(b + 5), [&] { page.Step(20); }, "点数");
        }
    }
}

// Section ④, the right column's head: value v of "$SOKU_HEIBAN" is Integer v up to 2, then Double v - 2.
// Each row entry prints where the cursor stands and moves it on; only a printed area ends the line.
void Plane_Table(Input_Page& page, const Record_ID<2, 19>& h) {
    const auto v = [&h](int value) { return h.D1[static_cast<std::size_t>(value - 2)]; };
    page.Print_At(100, 15, "④平板測量");
    page.Set_X(135);
    page.Print(Entry("●", "打ち合わせ協議（回）", On(h.I1[2]) ? Number(v(15)) : std::string("無し")));
    page.Print_At(100, 20, Entry("●", "平板測量", Yes_No(On(h.I1[1]))));
    page.New_Line(100);
    if (!On(h.I1[1])) return;
    for (int r = 1; r <= 3; ++r) {
        const int b = 4 * (r - 1) + 2;
        if (Choice_Entry(
                page, Plane_Scales, v(b + 1), [&] { page.Step(5); }, Row(r), "縮尺"))
            page.Step(20);
        if (Choice_Entry(
                page, Regions, v(b + 2), [] {}, Detail, "地域"))
            page.Step(23);
        if (Choice_Entry(
                page, Terrains, v(b + 3), [] {}, Detail, "地形"))
            page.Step(20);
        if (v(b + 4) > 0) {
            page.Print(Entry(Detail, "面積(km2)", Number(v(b + 4))));
            page.New_Line(100);
        }
    }
}

// One entry of a line of sections ⑤ to ⑦: its X, and its text or nothing.
struct Placed {
    int x;
    std::optional<std::string> text;
};
// A line of the right column: advanced and its X values set whether or not its entries print.
void Line(Input_Page& page, std::initializer_list<Placed> entries) {
    page.New_Line(entries.begin()->x);
    for (const Placed& e : entries) {
        page.Set_X(e.x);
        if (e.text) page.Print(*e.text);
    }
}
std::optional<std::string> Picked(std::string_view number, std::string_view label,
                                  std::span<const std::string_view> list, double value) {
    const auto text = Choice(list, value);
    if (!text) return std::nullopt;
    return Entry(number, label, *text);
}
std::string Work(std::string_view label, std::span<const std::int16_t> items, int value) {
    return Entry("●", label, Yes_No(On(items[static_cast<std::size_t>(value)])));
}

// Section ⑤: value v of "$SOKU_ROSEN" is Integer v up to 15, then Double v - 15.
void Route(Input_Page& page, const Record_ID<15, 22>& s) {
    const auto v = [&s](int value) { return s.D1[static_cast<std::size_t>(value - 15)]; };
    const auto& w = s.I1;
    page.Set_X(100);
    page.Print("⑤路線測量");
    Line(page, {{100, "1)作業項目の選択"}});
    Line(page, {{105, Work("作業計画", w, 1)}, {135, Work("路査選定", w, 2)}, {170, Work("採取延長", w, 3)}});
    Line(page, {{105, Work("条件点の観測", w, 4)},
                {135, Work("線形の決定", w, 5)},
                {170, Work("ＩＰ設置の測量", w, 6)}});
    Line(page, {{105, Work("中心線測量", w, 7)},
                {135, Work("仮ＢＭ設置測量", w, 8)},
                {170, Work("縦断測量", w, 9)}});
    Line(page, {{105, Work("横断測量", w, 10)}, {150, Work("詳細測量　縦断測量", w, 11)}});
    Line(page, {{105, Work("詳細測量　横断測量", w, 12)}, {150, Work("用地幅抗設置測量", w, 13)}});
    Line(page, {{100, "2)作業量の入力"}});
    Line(page, {{105, "2-1)路線延長の入力"}});
    // Route rows: a row starts a line only when its region prints.
    for (int r = 1; r <= 3; ++r) {
        Choice_Entry(
            page, Regions, v(13 + 3 * r), [&] { page.New_Line(110); }, Row(r), "地域");
        Choice_Entry(
            page, Terrains, v(14 + 3 * r), [&] { page.Step(23); }, Detail, "地形");
        Quantity_Entry(
            page, v(15 + 3 * r), [&] { page.Step(20); }, "距離(Km)");
    }
    Line(page, {{105, Entry("2-2)", "採取延長（ｋｍ）", Number(v(25)))},
                {150, Entry("2-3)", "条件点の観測点数", Number(v(29)))}});
    Line(page,
         {{105, Entry("2-4)", "打ち合わせ協議（回数）", On(w[14]) ? Number(v(26)) : std::string("無し"))}});
    Line(page, {{100, "3)変化率の入力"}});
    Line(page, {{105, "3-1)交通量による変化率　変化率　影響延長（ｋｍ）"}});
    Line(page, {{110, "5000台以上/12時間   +0.3： " + Number(v(30))}});
    Line(page, {{110, "3000～5000台未満/12時間   +0.2： " + Number(v(31))}});
    Line(page, {{110, "1000～3000台未満/12時間   +0.1： " + Number(v(32))}});
    // Each 3-3) label follows its own value: the station interval (35), then the survey width (36).
    Line(page, {{105, Picked("3-2)", "中心線測点間隔", Centre_Intervals, v(34))},
                {155, Picked("3-3)", "横断測量測点間隔", Cross_Intervals, v(35))}});
    Line(page, {{105, Picked("3-3)", "横断測量測量幅", Cross_Widths, v(36))},
                {155, Picked("3-4)", "曲線数　変化率", Curve_Counts, v(33))}});
}

// Section ⑥: value v of "$SOKU_YOUCHI" is Integer v up to 23, then Double v - 23.
void Land(Input_Page& page, const Record_IDD<23, 12, 25>& s) {
    const auto v = [&s](int value) { return s.D1[static_cast<std::size_t>(value - 23)]; };
    static constexpr std::string_view Items[] = {"作業計画",
                                                 "現地踏査",
                                                 "公図等の転写",
                                                 "地積測量図転写",
                                                 "土地登録記簿調査",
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
                                                 "境界点簡測量",
                                                 "面積計算",
                                                 "用地実測図作成",
                                                 "用地現況測量",
                                                 "用地平面図作成",
                                                 "土地調書作成"};
    Line(page, {{100, "⑥用地測量"}});
    Line(page, {{100, "1)作業項目の選択"}});
    for (int i = 1; i <= 22; i += 2)
        Line(page, {{105, Work(Items[i - 1], s.I1, i)}, {150, Work(Items[i], s.I1, i + 1)}});
    Line(page, {{100, "2)作業量の入力"}});
    Line(page, {{105, Entry("2-1)", "用地面積", Number(v(24)) + "(m2)")},
                {150, Entry("2-2)", "建物登記簿調査戸数", Number(v(25)) + "（戸）")}});
    Line(page, {{105, Entry("2-3)", "用地境界杭本数", Number(v(26)) + "(本)")},
                {150, Entry("2-4)", "追加人数", Number(v(32)) + "（人）")}});
    Line(page, {{105, Entry("2-5)", "打ち合わせ", On(s.I1[23]) ? Number(v(29)) : std::string("無し"))}});
    Line(page, {{100, "3)変化の入力"}});
    Line(page, {{105, Picked("3-1)", "地域　変化率", Region_Rates, v(27))},
                {155, Picked("3-2)", "縮尺　変化率", Land_Scales, v(28))}});
}

// Section ⑦: value v of "$SOKU_KOKYOU" is Integer v up to 5, then Double v - 5.
void Public_Land(Input_Page& page, const Record_ID<5, 10>& s) {
    const auto v = [&s](int value) { return s.D1[static_cast<std::size_t>(value - 5)]; };
    Line(page, {{100, "⑦公共用地測量"}});
    Line(page, {{100, "1)作業項目の選択"}});
    Line(page, {{105, Work("公共用地管理者との打合わせ", s.I1, 1)}});
    Line(page, {{105, Work("現況実測平面図作成", s.I1, 2)}, {150, Work("横断面作成", s.I1, 3)}});
    Line(page, {{105, Work("依頼書作成", s.I1, 4)}, {150, Work("協議書作成", s.I1, 5)}});
    Line(page, {{100, "２)作業の入力"}});
    Line(page, {{105, Entry("2-1)", "用地面積の入力（ｍ2）", Number(v(6)))},
                {155, Entry("2-2)", "延長距離の入力（ｋｍ）", Number(v(7)))}});
    Line(page, {{100, "３)変化率の入力"}});
    Line(page, {{105, Picked("3-1)", "地域　変化率", Region_Rates, v(8))},
                {155, Picked("3-2)", "縮尺　変化率", Public_Land_Scales, v(9))}});
}

}  // namespace

std::optional<std::string_view> Marker_Type_Text(int grade, double marker, double felling) {
    if (grade < 1 || grade > 4) return std::nullopt;
    const Marker_List& list = Marker_Lists[grade <= 2 ? 0 : grade - 2];
    const auto f = Index_Of(felling, 2);
    if (!f) return std::nullopt;
    // Grade 4 has one text per felling choice, whatever the installation value holds.
    const auto m = Index_Of(grade == 4 ? 0 : marker, static_cast<std::size_t>(list.markers));
    if (!m) return std::nullopt;
    return list.texts[*m + static_cast<std::size_t>(list.markers) * *f];
}

void Print_soku_data(Input_Page& page) {
    const Global_Block& g = page.G();
    page.Frame(File_Label);
    page.Job_Title(g.JYOKEN.Job_Title);
    Header(page, g.JYOKEN);
    Control_Points(page, g.SOKU_KIJYUN_1);
    Levelling(page, g.SOKU_SUIJYUN);
    Benchmarks(page, g.SOKU_SUIJYUN);
    Plane_Table(page, g.SOKU_HEIBAN);
    Route(page, g.SOKU_ROSEN);
    Land(page, g.SOKU_YOUCHI);
    Public_Land(page, g.SOKU_KOKYOU);
}

}  // namespace valkaro::print
