#include "estimator/print/print_gesui_data.h"

#include <string>

#include "estimator/domains/gesui/gesui_names.h"

namespace valkaro::print {

namespace {

// The page's own list texts; the plan kinds and structure kinds are those of the sewerage forms.
constexpr std::string_view Implementation_Kinds[] = {"雨水・洪水共", "汚水のみ", "雨水のみ"};
constexpr std::string_view Method_Kinds[] = {
    "開削工法(内径1200mm未満)", "開削工法(内径1200㎜未満):耐震計算1・2", "開削工法(内径1200㎜未満):耐震計算1",
    "開削工法(内径1200㎜以上)", "開削工法(内径1200㎜以上):耐震計算1・2", "開削工法(内径1200㎜以上):耐震計算1",
    "開削工法(ﾎﾞｯｸｽｶﾙﾊﾞｰﾄ)",    "開削工法(ﾎﾞｯｸｽｶﾙﾊﾞｰﾄ):耐震計算1・2",    "開削工法(ﾎﾞｯｸｽｶﾙﾊﾞｰﾄ):耐震計算1",
    "推進工法(刃口・小口径管)", "推進工法(刃口・小口径管):耐震計算1・2", "推進工法(刃口・小口径管):耐震計算1",
    "推進工法(ｾﾐｼｰﾙﾄﾞ)",        "推進工法(ｾﾐｼｰﾙﾄﾞ):耐震計算1・2",        "推進工法(ｾﾐｼｰﾙﾄﾞ):耐震計算1",
    "ｼｰﾙﾄﾞ工法(内径5000以下)",  "ｼｰﾙﾄﾞ工法(内径5000以下):耐震設計1・2",  "ｼｰﾙﾄﾞ工法(内径5000以下):耐震設計1",
};
constexpr std::string_view Design_Corrections[] = {"無し　０%", "有り　＋１０%", "有り　－１０%"};
constexpr std::string_view Ground_Corrections[] = {"無し　０%", "有り　＋１０%"};

// Items 2 to 5 of the fundamental plan.
constexpr std::string_view Plan_Items[4][2] = {
    {"２）", "全体計画"},
    {"３）", "事業認可設計"},
    {"４）", "都市計画決定図書作成"},
    {"５）", "都市計画事業許認可申請図書作成"},
};
// The method comparison's options, by value of "$GESUI_SYOSAI1", a line at X 20 with a second entry
// 100 mm right where there is one.
struct Option_Line {
    int value;
    std::string_view label;
    int second_value;
    std::string_view second_label;
};
constexpr Option_Line Method_Options[] = {
    {43, "管路の掘削工法", 47, "河川横断"},
    {44, "急曲線(シールド工法 Ｒ=30Ｍ以下、推進工法 Ｒ=100Ｄ以下)", 48, "高架道横断"},
    {45, "近接構造物(起動、高架道、主要構造物等)", 49, "土破り 1.5Ｄ以下"},
    {46, "軌道横断(駅構内、操車場、新幹線等)", 0, ""},
};
// The technical-expense rates, two to a line at X 10 and 70, from value 50 on.
constexpr std::string_view Rate_Labels[] = {"閉削工法(％)",
                                            "推進工法(％)",
                                            "セミシールド工法(％)",
                                            "シールド工法(％)",
                                            "施工方等の比較検討(％)",
                                            "特殊マンホール(％)",
                                            "マンホール形式ポンプ場(％)",
                                            "報告書作成(％)",
                                            "吐口(％)"};

// An entry printed `dx` right of the cursor on its line.
void Beside(Input_Page& page, int dx, const std::string& text) {
    page.Step(dx);
    page.Print(text);
}
// An entry printed on the next line at `x`.
void Below(Input_Page& page, int x, const std::string& text) {
    page.New_Line(x);
    page.Print(text);
}
std::string Numbered(int n, std::string_view label, std::string_view text) {
    return Entry(std::to_string(n) + "）", label, text);
}

void Header(Input_Page& page, const Conditions_Record<4, 4, 10, 4>& c) {
    // Values 1-4 are the first Doubles, 6-9 the Strings, 10 on the second Doubles.
    Below(page, 5, Entry("２）", "使用歩掛番号", c.D2[1] == 0 ? std::string("基本") : Number(c.D2[1])));
    Beside(page, 35,
           Entry("３）", "旅行費交通宿泊費(円）", On(c.D1[1]) ? Number(c.D1[2]) : std::string("無し")));
    Below(page, 5, Entry("４）", "追加名称", c.S1[1]));
    Beside(page, 60, Entry("    ", "金額", c.S1[2]));
    Below(page, 5, Entry("    ", "追加名称", c.S1[3]));
    Beside(page, 60, Entry("    ", "金額", c.S1[4]));
}

// Section ①: value v of "$GESUI_KIHON" is Integer v up to 5, then Double v - 5.
void Fundamental_Plan(Input_Page& page, const Record_ID<5, 20>& k) {
    const auto v = [&k](int value) { return k.D1[static_cast<std::size_t>(value - 5)]; };
    Below(page, 5, "①作業項目の選択");
    Below(page, 10, Entry("１）", "基本概要", Yes_No(On(k.I1[1]))));
    if (On(k.I1[1])) {
        Below(page, 15, Entry("", "行政人口", Number(v(6))));
        Beside(page, 30, Entry("", "技術経費率(％)", Number(v(15))));
    }
    for (int i = 0; i < 4; ++i) {
        const bool on = On(k.I1[i + 2]);
        Below(page, 10, Entry(Plan_Items[i][0], Plan_Items[i][1], Yes_No(on)));
        if (!on) continue;
        if (const auto kind = Choice(gesui::Kihon_Kind_Lists[static_cast<std::size_t>(i)], v(7 + 2 * i)))
            Below(page, page.X() + 5, Entry("", "種類", *kind));
        Beside(page, 45, Entry("", "対象面積(ha)", Number(v(8 + 2 * i))));
        Beside(page, 45, Entry("", "技術経費率(％)", Number(v(16 + i))));
    }
}

// Section ②: value v of "$GESUI_JITUSI" is Integer v up to 5, then Double v - 5.
void Implementation(Input_Page& page, const Record_ID<5, 15>& j) {
    const auto v = [&j](int value) { return j.D1[static_cast<std::size_t>(value - 5)]; };
    const auto yes_no = [&v](int value) { return std::string(Yes_No(On(v(value)))); };
    Below(page, 5, "②作業項目の選択");
    Below(page, 10, Entry("１）", "管渠利実施設計(基本計画)", Yes_No(On(j.I1[1]))));
    if (On(j.I1[1])) {
        if (const auto kind = Choice(Implementation_Kinds, v(6)))
            Below(page, page.X() + 5, Entry("", "種類", *kind));
        Beside(page, 45, Entry("", "対象面積(ha)", Number(v(7))));
    }
    Below(page, 15, Entry("●", "公私道調査を削除する", yes_no(8)));
    Beside(page, 45, Entry("●", "明細な比較検討が必要", yes_no(9)));
    Beside(page, 45, Entry("●", "報告書の作成", yes_no(10)));
    Below(page, 15, Entry("●", "設計協議", yes_no(11)));
    if (On(v(11))) {
        Beside(page, 35, Entry("※", "回数", Number(v(12))));
        Beside(page, 25, Entry("※", "技術経費率(％)", Number(v(13))));
    }
}

// Sections ③ and ④: value v of "$GESUI_SYOSAI1" is Integer v up to 5, then Double v - 5, so slot s of its
// pipeline and structure table is Double s. The counter numbers slots, not printed lines.
void Detailed_Design(Input_Page& page, const Record_IDD<5, 60, 60>& s) {
    const auto v = [&s](int value) { return s.D1[static_cast<std::size_t>(value - 5)]; };
    const auto yes_no = [&v](int value) { return std::string(Yes_No(On(v(value)))); };
    Below(page, 5, "③作業項目の選択");
    Below(page, 10, Entry("１.", "管渠利実施設計(詳細計画)", Yes_No(On(s.I1[1]))));
    if (On(s.I1[1])) {
        for (int p = 1; p <= 3; ++p) {
            if (const auto kind = Choice(Method_Kinds, s.D1[2 * p - 1]))
                Below(page, 15, Numbered(p, "工法種類", *kind));
            if (const double length = s.D1[2 * p]; length != 0)
                Beside(page, 85, Entry("", "管路延長(ｍ)", Number(length)));
        }
    }
    if (const auto text = Choice(Design_Corrections, v(32)))
        Below(page, 15, Entry("", "設計条件補正", *text));
    if (const auto text = Choice(Ground_Corrections, v(33)))
        page.Print_At(60, page.Y(), Entry("", "地盤条件補正", *text));
    Beside(page, 45, Entry("", "工区数", Number(v(40))));
    Below(page, 15, Entry("●", "設計協議", yes_no(38)));
    if (On(v(38))) page.Print_At(50, page.Y(), Entry("", "合計回数", Number(v(39))));

    Below(page, 10, Entry("２.", "特殊構造物を計上する", Yes_No(On(s.I1[2]))));
    if (On(s.I1[2])) {
        for (int k = 1; k <= 5; ++k) {
            const int a = 4 * k + 3;
            const double kind = s.D1[a];
            if (const auto text = Choice(gesui::Structure_Kinds, kind))
                Below(page, 15, Numbered(k, "構造物種類", *text));
            if (s.D1[a + 1] != 0) Beside(page, 85, Entry("", "個所数", Number(s.D1[a + 1])));
            if (s.D1[a + 2] != 0) Beside(page, 25, Entry("", "平均深(ｍ)", Number(s.D1[a + 2])));
            if (kind != -1)
                Below(page, 20, Entry("●", "構造計画に配慮する(20％割増)", Yes_No(On(s.D1[a + 3]))));
        }
    }
    Below(page, 15, Entry("●", "吐口を計上する", yes_no(36)));
    Beside(page, 45, Entry("●", "報告書作成", yes_no(37)));
    Beside(page, 45, Entry("●", "公図調査を削除", yes_no(34)));
    Beside(page, 45, Entry("●", "その他補正", On(v(41)) ? Number(v(42)) : std::string("無し")));
    Below(page, 15, Entry("●", "施工方法の比較検討(推進又はシールド工法)", Yes_No(On(s.I1[3]))));
    if (On(s.I1[3])) {
        for (const Option_Line& o : Method_Options) {
            Below(page, 20, Entry("●", o.label, yes_no(o.value)));
            if (o.second_value != 0) Beside(page, 100, Entry("●", o.second_label, yes_no(o.second_value)));
        }
    }

    Below(page, 5, "④技術の経費率の入力");
    for (int i = 0; i < static_cast<int>(std::size(Rate_Labels)); ++i) {
        const std::string text = Entry("※", Rate_Labels[i], Number(v(50 + i)));
        if (i % 2 == 0)
            Below(page, 10, text);
        else
            Beside(page, 60, text);
    }
}

}  // namespace

void Print_gesui_data(Input_Page& page) {
    const Global_Block& g = page.G();
    page.Frame(File_Label_Fya);
    page.Job_Title(g.GESUI_JYOKEN_1.Job_Title);
    Header(page, g.GESUI_JYOKEN_1);
    Fundamental_Plan(page, g.GESUI_KIHON);
    Implementation(page, g.GESUI_JITUSI);
    Detailed_Design(page, g.GESUI_SYOSAI1);
}

}  // namespace valkaro::print
