/*
 * Finds one element of one record in a Global_Block from a section tag, an array selector and an
 * index, and hands the block's flag and slot tables to the functions that work on them.
 * Work_Flag_Set wraps the block in a Block_Records; an Element call on that object scans Records
 * for the tag and calls the entry's function, which picks the array and leaves the bounds check to
 * At. The records are not copied: values come from the block as it stands at the time of the call.
 */
#include "estimator/app/core/block_flags.h"

#include <array>

#include "estimator/app/core/work_item_tree.h"

namespace valkaro::app {

namespace {

// Returns a double whatever the array's element type, so one signature serves the integer and the
// double arrays. Element 0 counts as absent: an array of size 5 answers for 1 to 4, while 0, 5 or
// a negative e gives nullopt.
template <class Array>
std::optional<double> At(const Array& a, int e) {
    if (e < 1 || static_cast<std::size_t>(e) >= a.size()) return std::nullopt;
    return static_cast<double>(a[e]);
}

// Member is a pointer to a member of Global_Block, fixed at compile time. The records may differ
// in type, yet every instantiation has the same signature, so they all fit the one function
// pointer type in Record_Entry.
template <auto Member>
std::optional<double> Record_Element(const Global_Block& g, Record_Array array, int e) {
    const auto& r = g.*Member;
    switch (array) {
        case Record_Array::Integer_1:
            // I1 has no requires test: a record without it would not compile as an entry, whereas
            // I2 and D1 are optional.
            return At(r.I1, e);
        case Record_Array::Integer_2:
            // The type of r depends on the template parameter, so for a record without I2 the
            // branch is discarded instead of failing to compile, and control goes on to the
            // nullopt below.
            if constexpr (requires { r.I2; }) return At(r.I2, e);
            return std::nullopt;
        case Record_Array::Double_1:
            if constexpr (requires { r.D1; }) return At(r.D1, e);
            return std::nullopt;
    }
    // Reached only with a Record_Array value outside the three cases; without it the function
    // could end with no return value.
    return std::nullopt;
}

struct Record_Entry {
    std::string_view tag;
    std::optional<double> (*element)(const Global_Block&, Record_Array, int);
};

using G = Global_Block;
// The size is deduced from the entries, so a new record needs only its own line. Tag and member
// are written separately because a tag may hold a hyphen, which a C++ name can't: "$SEKI_DOU-1"
// belongs to SEKI_DOU_1. Tags must stay unique, since a lookup stops at the first match.
constexpr std::array Records = {
    Record_Entry{"$SOKU_KIJYUN-1", Record_Element<&G::SOKU_KIJYUN_1>},
    Record_Entry{"$SOKU_SUIJYUN", Record_Element<&G::SOKU_SUIJYUN>},
    Record_Entry{"$SOKU_HEIBAN", Record_Element<&G::SOKU_HEIBAN>},
    Record_Entry{"$SOKU_ROSEN", Record_Element<&G::SOKU_ROSEN>},
    Record_Entry{"$SOKU_ROSEN1", Record_Element<&G::SOKU_ROSEN1>},
    Record_Entry{"$SOKU_ROSEN2", Record_Element<&G::SOKU_ROSEN2>},
    Record_Entry{"$SOKU_KASEN", Record_Element<&G::SOKU_KASEN>},
    Record_Entry{"$SOKU_SINSAN", Record_Element<&G::SOKU_SINSAN>},
    Record_Entry{"$SOKU_YOUCHI", Record_Element<&G::SOKU_YOUCHI>},
    Record_Entry{"$SOKU_YOUCHI_KAGOSHIMA", Record_Element<&G::SOKU_YOUCHI_KAGOSHIMA>},
    Record_Entry{"$SOKU_KOKYOU", Record_Element<&G::SOKU_KOKYOU>},
    Record_Entry{"$SEKI_DOU-1", Record_Element<&G::SEKI_DOU_1>},
    Record_Entry{"$SEKI_KOSA-1", Record_Element<&G::SEKI_KOSA_1>},
    Record_Entry{"$SEKI_HODO", Record_Element<&G::SEKI_HODO>},
    Record_Entry{"$SEKI_KYUKEI", Record_Element<&G::SEKI_KYUKEI>},
    Record_Entry{"$SEKI_SONO", Record_Element<&G::SEKI_SONO>},
    Record_Entry{"$SEKI_MON_3", Record_Element<&G::SEKI_MON_3>},
    Record_Entry{"$SEKI_YOU2", Record_Element<&G::SEKI_YOU2>},
    Record_Entry{"$SEKI_NORI", Record_Element<&G::SEKI_NORI>},
    Record_Entry{"$SEKI_KISO", Record_Element<&G::SEKI_KISO>},
    Record_Entry{"$SEKI_RAKU1", Record_Element<&G::SEKI_RAKU1>},
    Record_Entry{"$SEKI_YOBIKYODAI1", Record_Element<&G::SEKI_YOBIKYODAI1>},
    Record_Entry{"$SEKI_KYODAI1", Record_Element<&G::SEKI_KYODAI1>},
    Record_Entry{"$SEKI_KYAKU", Record_Element<&G::SEKI_KYAKU>},
    Record_Entry{"$SEKI_KJYOUBU", Record_Element<&G::SEKI_KJYOUBU>},
    Record_Entry{"$SEKI_KASEKOU", Record_Element<&G::SEKI_KASEKOU>},
    Record_Entry{"$SEKI_HOKYOU", Record_Element<&G::SEKI_HOKYOU>},
    Record_Entry{"$SEKI_TIKA", Record_Element<&G::SEKI_TIKA>},
    Record_Entry{"$SEKI_KYODO", Record_Element<&G::SEKI_KYODO>},
    Record_Entry{"$SEKI_TONNERU", Record_Element<&G::SEKI_TONNERU>},
    Record_Entry{"$SEKI_DENKYO", Record_Element<&G::SEKI_DENKYO>},
    Record_Entry{"$SEKI_KASETU", Record_Element<&G::SEKI_KASETU>},
    Record_Entry{"$SEKI_KASEN", Record_Element<&G::SEKI_KASEN>},
    Record_Entry{"$SEKI_HIMON", Record_Element<&G::SEKI_HIMON>},
    Record_Entry{"$SEKI_HAISUI", Record_Element<&G::SEKI_HAISUI>},
    Record_Entry{"$SEKI_SABOU", Record_Element<&G::SEKI_SABOU>},
    Record_Entry{"$SEKI_RYUBOKU", Record_Element<&G::SEKI_RYUBOKU>},
    Record_Entry{"$SEKI_RYURO", Record_Element<&G::SEKI_RYURO>},
    Record_Entry{"$DOSI_BOLING2", Record_Element<&G::DOSI_BOLING2>},
    Record_Entry{"$DOSI_SIJYOU1-1", Record_Element<&G::DOSI_SIJYOU1_1>},
    Record_Entry{"$DOSI_SIJYOU2", Record_Element<&G::DOSI_SIJYOU2>},
    Record_Entry{"$DOSI_ASIETC1", Record_Element<&G::DOSI_ASIETC1>},
    Record_Entry{"$DOSI_SIKEN1", Record_Element<&G::DOSI_SIKEN1>},
    Record_Entry{"$DOSI_NANJYAKU", Record_Element<&G::DOSI_NANJYAKU>},
    Record_Entry{"$DOSI_DANSEIHA", Record_Element<&G::DOSI_DANSEIHA>},
    Record_Entry{"$DOSI_SUBERI-1", Record_Element<&G::DOSI_SUBERI_1>},
    Record_Entry{"$GESUI_KIHON", Record_Element<&G::GESUI_KIHON>},
    Record_Entry{"$GESUI_JITUSI", Record_Element<&G::GESUI_JITUSI>},
    Record_Entry{"$GESUI_SYOSAI1", Record_Element<&G::GESUI_SYOSAI1>},
    Record_Entry{"$KOEN_INPUT1", Record_Element<&G::KOEN_INPUT1>},
    Record_Entry{"$NSOKU_KIJYUN-1", Record_Element<&G::NSOKU_KIJYUN_1>},
    Record_Entry{"$NSOKU_SUIJYUN", Record_Element<&G::NSOKU_SUIJYUN>},
    Record_Entry{"$NSOKU_HEIBAN", Record_Element<&G::NSOKU_HEIBAN>},
    Record_Entry{"$NSOKU_ROSEN", Record_Element<&G::NSOKU_ROSEN>},
    Record_Entry{"$NSOKU_ROSEN1", Record_Element<&G::NSOKU_ROSEN1>},
    Record_Entry{"$NSOKU_ROSEN2", Record_Element<&G::NSOKU_ROSEN2>},
    Record_Entry{"$NSOKU_YOUCHI", Record_Element<&G::NSOKU_YOUCHI>},
    Record_Entry{"$NSOKU_YOUCHI1", Record_Element<&G::NSOKU_YOUCHI1>},
    Record_Entry{"$NSOKU_KOKYOU", Record_Element<&G::NSOKU_KOKYOU>},
    Record_Entry{"$NSEKI_DOU", Record_Element<&G::NSEKI_DOU>},
    Record_Entry{"$NSEKI_KAISUIRO", Record_Element<&G::NSEKI_KAISUIRO>},
    Record_Entry{"$NSEKI_TONNERU", Record_Element<&G::NSEKI_TONNERU>},
    Record_Entry{"$NSEKI_HAISUIRO1", Record_Element<&G::NSEKI_HAISUIRO1>},
    Record_Entry{"$NSEKI_PIPROSEN1", Record_Element<&G::NSEKI_PIPROSEN1>},
    Record_Entry{"$NSEKI_PIP", Record_Element<&G::NSEKI_PIP>},
    Record_Entry{"$NSEKI_YOUROSEN", Record_Element<&G::NSEKI_YOUROSEN>},
    Record_Entry{"$NSEKI_HAIROSEN", Record_Element<&G::NSEKI_HAIROSEN>},
    Record_Entry{"$NSEKI_KANGAI-1", Record_Element<&G::NSEKI_KANGAI_1>},
    Record_Entry{"$NSEKI_KANGAI11", Record_Element<&G::NSEKI_KANGAI11>},
    Record_Entry{"$NSEKI_KANGAI21", Record_Element<&G::NSEKI_KANGAI21>},
    Record_Entry{"$NSEKI_HOJYOU", Record_Element<&G::NSEKI_HOJYOU>},
    Record_Entry{"$NSEKI_HOJYOU1-2", Record_Element<&G::NSEKI_HOJYOU1_2>},
    Record_Entry{"$JIKI_SUIHEI", Record_Element<&G::JIKI_SUIHEI>},
    Record_Entry{"$JIKI_ENTYOKU", Record_Element<&G::JIKI_ENTYOKU>},
    Record_Entry{"$JIKI_SUIHEI_KO", Record_Element<&G::JIKI_SUIHEI_KO>},
    Record_Entry{"$JIKI_SUIHEI_OK", Record_Element<&G::JIKI_SUIHEI_OK>},
    Record_Entry{"$HOSYOU_TATE", Record_Element<&G::HOSYOU_TATE>},
    Record_Entry{"$SUIDO_KAISAKU2", Record_Element<&G::SUIDO_KAISAKU2>},
    Record_Entry{"$SUIDO_SUISIN", Record_Element<&G::SUIDO_SUISIN>},
    Record_Entry{"$SUIDO_SHILD", Record_Element<&G::SUIDO_SHILD>},
    Record_Entry{"$SUIDO_HAISUI", Record_Element<&G::SUIDO_HAISUI>},
    Record_Entry{"$SUIDO_HAISUI_RC", Record_Element<&G::SUIDO_HAISUI_RC>},
    Record_Entry{"$SUIDO_HAISUI_PC", Record_Element<&G::SUIDO_HAISUI_PC>},
    Record_Entry{"$SUIDO_HAISUI_KO", Record_Element<&G::SUIDO_HAISUI_KO>},
    Record_Entry{"$SUIDO_PUMP_KI", Record_Element<&G::SUIDO_PUMP_KI>},
    Record_Entry{"$SUIDO_PUMP_SY", Record_Element<&G::SUIDO_PUMP_SY>},
    Record_Entry{"$GENBA", Record_Element<&G::GENBA>},
};

}  // namespace

// An unknown tag, an array the record lacks and an index out of range all give the same nullopt,
// so the caller can't tell them apart. The tag must match exactly, with its leading $ and any
// hyphen.
std::optional<double> Block_Records::Element(std::string_view tag, Record_Array array, int element) const {
    for (const auto& r : Records)
        if (r.tag == tag) return r.element(g_, array, element);
    return std::nullopt;
}

void Work_Flag_Set(Global_Block& g) {
    // Calls the overload with two arguments, not itself. The temporary Block_Records holds only a
    // reference to g and lives until the call returns, so the callee must not keep it.
    Work_Flag_Set(g.Work_Item_Flags, Block_Records(g));
}

void Fill_Slot_Tables(Global_Block& g) {
    // The argument type picks the overload that takes Slot_Tables. The braces fill it by position:
    // the keys first, then the flag index.
    Fill_Slot_Tables(Slot_Tables{g.Work_Item_Keys, g.Work_Item_Flag_Index});
}

}  // namespace valkaro::app
