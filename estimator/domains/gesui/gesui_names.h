// The names of the sewerage work that the data-entry forms list and the estimate generator prints: the
// basic-planning sub-items and kinds, the implementation-design sewer kinds, the detailed-design methods
// and structures with their families, and the comparison studies.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "estimator/tables/gesui_lists.h"

namespace valkaro::gesui {

// Kind letters Ａ to Ｆ of basic-planning items 2 to 5 (list index 0 to 5).
inline constexpr std::array<std::string_view, 6> Kind_Letters = {"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ"};

// The kind lists of basic-planning items 2 to 5, by list index.
inline constexpr std::array<std::array<std::string_view, 6>, 4> Kihon_Kind_Lists = {{
    {"全体計画Ａ", "全体計画Ｂ", "全体計画Ｃ", "全体計画Ｄ", "全体計画Ｅ", "全体計画Ｆ"},
    {"基準認可設計Ａ", "基準認可設計Ｂ", "基準認可設計Ｃ", "基準認可設計Ｄ", "基準認可設計Ｅ",
     "基準認可設計Ｆ"},
    {"都市計画決定図書作成Ａ", "都市計画決定図書作成Ｂ", "都市計画決定図書作成Ｃ", "都市計画決定図書作成Ｄ",
     "都市計画決定図書作成Ｅ", "都市計画決定図書作成Ｆ"},
    {"認可申請図書作成Ａ", "認可申請図書作成Ｂ", "認可申請図書作成Ｃ", "認可申請図書作成Ｄ",
     "認可申請図書作成Ｅ", "認可申請図書作成Ｆ"},
}};

// Sub-items of 全体計画 (tables "GESUIB-0" + n) and of 事業認可設計 ("GESUIC-0" + n), n from 0.
inline constexpr std::array<std::string_view, 13> Plan_Sub_Items = {
    "基礎調査",         "下水土整備基本方針確認", "基本事項の検討", "根幹的施設の配置の検討",
    "汚水管渠計画",     "雨水管渠計画",           "汚水ポンプ場計画", "雨水ポンプ場計画",
    "終末処理場計画",   "環境への影響調査",       "財政計画の策定", "提出図書の作成",
    "計画協議"};
inline constexpr std::array<std::string_view, 12> Approval_Sub_Items = {
    "基本作業の確認",   "基本事項の検討",   "汚水管渠計画",   "雨水管渠計画",
    "汚水ポンプ場計画", "雨水ポンプ場計画", "終末処理場計画", "下水処理による水質向上見通し",
    "財政計画の策定",   "提出図書の作成",   "厚生省提出図書", "計画協議"};

// Sewer kinds of the implementation design (tables GESUIF-00 to GESUIF-02).
inline constexpr std::array<std::string_view, 3> Sewer_Kinds = {"雨水・汚水共", "汚水のみ", "雨水のみ"};

// Families of the detailed-design pipe methods: the class of the pipe-length factor, the standard length
// of one work section (m) and the run-D element that holds the technical-expense rate.
struct Method_Family {
    int length_class;
    double section_length;
    int rate_element;
};
inline constexpr Method_Family Open_Cut{1, 1500, 45};
inline constexpr Method_Family Small_Jacking{2, 500, 46};
inline constexpr Method_Family Large_Jacking{2, 500, 47};
inline constexpr Method_Family Shield{3, 1000, 48};

struct Pipe_Method {
    std::string_view name;
    const Method_Family* family;
};
// The method list of the detailed design, by list index (tables "GESUIF-1" + index): the catalogue's
// pipe-laying methods, by threes of one family each.
inline constexpr std::array<Pipe_Method, 18> Pipe_Methods = [] {
    constexpr const Method_Family* families[] = {&Open_Cut,      &Open_Cut,      &Open_Cut,
                                                 &Small_Jacking, &Large_Jacking, &Shield};
    std::array<Pipe_Method, 18> methods{};
    for (std::size_t k = 0; k < methods.size(); ++k)
        methods[k] = {tables::Gesui_Pipe_Methods[k], families[k / 3]};
    return methods;
}();

// The structure list of the detailed design, by list index (tables "GESUIF-1" + index + 18): the
// catalogue's structures. Kinds 0 to 5 are special manholes (rate element 50), 6 to 11 manhole pump
// stations (51).
inline constexpr std::span<const std::string_view, 12> Structure_Kinds = tables::Gesui_Structures;
inline constexpr int Special_Manhole_Rate_Element = 50;
inline constexpr int Pump_Station_Rate_Element = 51;

// The seven comparison studies (run-D elements 38 to 44): the form's caption, the entry's name, the factor,
// and the run-D element that holds the number of places (0: one lump, "式").
struct Comparison_Study {
    std::string_view caption;
    std::string_view name;
    double factor;
    int places_element;
};
inline constexpr std::array<Comparison_Study, 7> Comparison_Studies = {{
    {"管路の掘削工法", "管路の掘削工法の比較検討", 1.0, 0},
    {"急曲線（ｼｰﾙﾄﾞ工法　R=30M以下、推進工法　R=100D以下）", "急曲線の比較検討", 0.8, 0},
    {"近接構造物（軌道、高架道、主要構造物等）", "近接構造物の比較検討", 1.0, 54},
    {"軌道横断（駅構内、操車場、新幹線等）", "軌道横断の比較検討", 1.2, 55},
    {"河川横断", "河川横断の比較検討", 1.0, 56},
    {"高架道横断", "高架道横断の比較検討", 1.0, 57},
    {"土被り　1.5D以下", "土被りの比較検討", 0.8, 0},
}};

// The nine kinds of work of the detailed design's technical-expense rates (run-D elements 45 to 53) and
// the texts their boxes start with.
struct Rate_Kind {
    std::string_view caption;
    std::string_view start_text;
};
inline constexpr std::array<Rate_Kind, 9> Syosai_Rate_Kinds = {{
    {"開削工法", "20"},
    {"推進工法", "30"},
    {"セミシールド工法", "40"},
    {"シールド工法", "40"},
    {"施工法等の比較検討", "40"},
    {"特殊マンホール", "30"},
    {"ﾏﾝﾎｰﾙ形式ポンプ場", "30"},
    {"報告書作成", "30"},
    {"吐　口", "30"},
}};

}  // namespace valkaro::gesui
