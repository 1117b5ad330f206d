/*
 * Reaches the seven differently typed waterworks records of the global block through one
 * enumeration. With_Record picks the record of a kind and hands it to a callable, Row_Of picks one
 * of its arrays, and the flag and row accessors build on these two, so what they return refers to
 * the block itself and not to a copy. The task check and Correction_Row work from the kind table
 * and touch no record.
 */
#include "estimator/domains/norin_sekkei/waterworks_table.h"

#include "common/numbers.h"

namespace valkaro::norin_sekkei {

namespace {

using K = Waterworks_Kind;

// The `requires` test drops the D3 branch for a record without that array, so one template serves
// both record shapes.
template <class R>
auto Row_Of(R& r, int row) -> std::span<std::remove_reference_t<decltype(r.D1[0])>> {
    switch (row) {
        case 0:
            return r.D1;
        case 1:
            return r.D2;
        default:
            if constexpr (requires { r.D3; }) return r.D3;
            return r.D2;
    }
}

template <class G, class F>
decltype(auto) With_Record(G& g, Waterworks_Kind kind, F&& f) {
    switch (kind) {
        case K::Open_Channel:
            return f(g.NSEKI_KAISUIRO);
        case K::Tunnel:
            return f(g.NSEKI_TONNERU);
        case K::Drainage_Channel:
            return f(g.NSEKI_HAISUIRO1);
        case K::Pipeline:
            return f(g.NSEKI_PIP);
        case K::Irrigation_Route:
            return f(g.NSEKI_YOUROSEN);
        case K::Drainage_Route:
            return f(g.NSEKI_HAIROSEN);
        case K::Pipeline_Route:
            break;
    }
    return f(g.NSEKI_PIPROSEN1);
}

}  // namespace

Integers<10>& Waterworks_Row_Flags(Global_Block& g, Waterworks_Kind kind) {
    return With_Record(g, kind, [](auto& r) -> Integers<10>& { return r.I1; });
}

const Integers<10>& Waterworks_Row_Flags(const Global_Block& g, Waterworks_Kind kind) {
    return With_Record(g, kind, [](const auto& r) -> const Integers<10>& { return r.I1; });
}

int Waterworks_Arrays(Waterworks_Kind kind) {
    return kind == K::Pipeline_Route ? 2 : 3;
}

std::span<double> Waterworks_Row(Global_Block& g, Waterworks_Kind kind, int row) {
    // A row outside the record's arrays becomes row 0: row 2 of Pipeline_Route, which has two
    // arrays, gives D1.
    const int r = row >= 0 && row < Waterworks_Arrays(kind) ? row : 0;
    return With_Record(g, kind, [r](auto& rec) -> std::span<double> { return Row_Of(rec, r); });
}

std::span<const double> Waterworks_Row(const Global_Block& g, Waterworks_Kind kind, int row) {
    const int r = row >= 0 && row < Waterworks_Arrays(kind) ? row : 0;
    return With_Record(g, kind, [r](const auto& rec) -> std::span<const double> { return Row_Of(rec, r); });
}

std::int16_t& Row_Index_Entry(Global_Block& g, Waterworks_Kind kind) {
    // The entries start at 1: Open_Channel has entry 1, Pipeline_Route entry 7.
    return g.Waterworks_Row_Index[static_cast<std::size_t>(Kind_Number(kind) + 1)];
}

std::optional<calc::Missing_Work> Waterworks_Missing_Work(const Waterworks_Kind_Spec& k,
                                                          std::span<const double> row, int stage) {
    // The pipeline has 18 boxes on elements 4 to 21; at stage 2 a nineteenth, box 18, adds element
    // 26.
    const int boxes = k.extra_task_element > 0 && stage == 2 ? Task_Box_Count(k) : k.tasks;
    for (int box = 0; box < boxes; ++box) {
        const int element = Task_Element(k, box);
        if (element < static_cast<int>(row.size()) &&
            common::CInt(row[static_cast<std::size_t>(element)]) != 0)
            return std::nullopt;
    }
    const bool confirmed =
        k.mark_element < static_cast<int>(row.size()) && row[static_cast<std::size_t>(k.mark_element)] == 1;
    return confirmed ? calc::Missing_Work::Cleared : calc::Missing_Work::Unconfirmed;
}

std::optional<int> Correction_Row(Waterworks_Kind kind, int index) {
    if (index == 0 || index == 1) return index;
    if (Waterworks_Kind_Of(kind).rows == 3) return 2;
    return std::nullopt;
}

}  // namespace valkaro::norin_sekkei
