// The contents of the sewerage detailed design in the labour-table catalogue (tables GESUIF-10 to
// GESUIF-133), whose first runs the detailed-design form lists and the estimate generator names its entries
// by: the pipe-laying methods and the structures. Texts are the lists' own, character for character.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace valkaro::tables {

inline constexpr std::array<std::string_view, 34> Gesui_Detailed_Contents = {
    "開削工法(内径1200㎜未満）",
    "開削工法(内径1200㎜未満):耐震計算1・2",
    "開削工法(内径1200㎜未満):耐震計算1",
    "開削工法(内径1200㎜以上)",
    "開削工法(内径1200㎜以上):耐震計算1・2",
    "開削工法(内径1200㎜以上):耐震計算1",
    "開削工法(ﾎﾞｯｸｽｶﾙﾊﾞｰﾄ)",
    "開削工法(ﾎﾞｯｸｽｶﾙﾊﾞｰﾄ):耐震計算1・2",
    "開削工法(ﾎﾞｯｸｽｶﾙﾊﾞｰﾄ):耐震計算1",
    "推進工法(刃口・小口径管)",
    "推進工法(刃口・小口径管):耐震計算1・2",
    "推進工法(刃口・小口径管):耐震計算1",
    "推進工法(中大口径)",
    "推進工法(中大口径):耐震計算1・2",
    "推進工法(中大口径):耐震計算1",
    "ｼｰﾙﾄﾞ工法(内径5000以下)",
    "ｼｰﾙﾄﾞ工法(内径5000以下):耐震設計1・2",
    "ｼｰﾙﾄﾞ工法(内径5000以下):耐震設計1",
    "特殊ﾏﾝﾎｰﾙ(小規模)",
    "特殊ﾏﾝﾎｰﾙ(小規模):耐震設計1・2",
    "特殊ﾏﾝﾎｰﾙ(小規模):耐震設計1",
    "特殊ﾏﾝﾎｰﾙ",
    "特殊ﾏﾝﾎｰﾙ:耐震設計1・2",
    "特殊ﾏﾝﾎｰﾙ:耐震設計1",
    "ﾏﾝﾎｰﾙ形式ﾎﾟﾝﾌﾟ場(2次製品)",
    "ﾏﾝﾎｰﾙ形式ﾎﾟﾝﾌﾟ場(2次製品):耐震設計1・2",
    "ﾏﾝﾎｰﾙ形式ﾎﾟﾝﾌﾟ場(2次製品):耐震設計1",
    "ﾏﾝﾎｰﾙ形式ﾎﾟﾝﾌﾟ場(現場打ち)",
    "ﾏﾝﾎｰﾙ形式ﾎﾟﾝﾌﾟ場(現場打ち):耐震設計1・2",
    "ﾏﾝﾎｰﾙ形式ﾎﾟﾝﾌﾟ場(現場打ち):耐震設計1",
    "報告書作成",
    "設計協議（詳細設計）",
    "施工法等の比較検討",
    "吐　口",
};

// The pipe-laying methods (contents 0 to 17, tables GESUIF-10 to GESUIF-117): open cut of three sizes,
// small and large jacking and shield, each plain and with its two seismic checks.
inline constexpr std::span<const std::string_view, 18> Gesui_Pipe_Methods =
    std::span<const std::string_view, 34>(Gesui_Detailed_Contents).first<18>();
// The structures (contents 18 to 29): special manholes and manhole pump stations.
inline constexpr std::span<const std::string_view, 12> Gesui_Structures =
    std::span<const std::string_view, 34>(Gesui_Detailed_Contents).subspan<18, 12>();

}  // namespace valkaro::tables
