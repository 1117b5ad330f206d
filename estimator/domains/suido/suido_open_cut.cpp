// The open-cut record's row places.
#include "estimator/domains/suido/suido_open_cut.h"

#include <type_traits>

#include "common/numbers.h"

namespace valkaro::suido {

namespace {

// Calls f with the group's value array (Singles<90>, Singles<80> or Doubles<80>).
template <class Record, class F>
decltype(auto) With_Values(Record& r, Open_Cut_Group_Id group, F&& f) {
    // Large leaves by break and shares the final return, so every path yields an array. f must
    // take both Singles and Doubles and return one type for all.
    switch (group) {
        case Open_Cut_Group_Id::New_Detailed:
            return f(r.F1);
        case Open_Cut_Group_Id::New_Simplified:
            return f(r.F2);
        case Open_Cut_Group_Id::Relaying:
            return f(r.F3);
        case Open_Cut_Group_Id::Large:
            break;
    }
    return f(r.D4);
}

}  // namespace

const Open_Cut_Group& Group_Of(Open_Cut_Group_Id id) {
    return Open_Cut_Groups[static_cast<std::size_t>(id)];
}

const Open_Cut_Group& Group_Of_Button(int button) {
    const int g = button / Open_Cut_Rows;
    // Integer division gives the group: button 13 is 13 / 8 = 1, New_Simplified, and Row_Of_Button
    // makes it row 13 % 8 + 1 = 6. A group number out of range is clamped to the first or last
    // group.
    return Open_Cut_Groups[static_cast<std::size_t>(g < 0 ? 0 : g >= Open_Cut_Group_Count ? 3 : g)];
}

int Row_Of_Button(int button) {
    return button % Open_Cut_Rows + 1;
}

double Open_Cut_Value(const SUIDO_KAISAKU2_Record& r, Open_Cut_Group_Id group, int k) {
    return With_Values(r, group, [k](const auto& a) {
        // Elements count from 1; element 0 or one past the end reads as 0 instead of reaching
        // outside the array.
        return k >= 1 && k < static_cast<int>(a.size()) ? static_cast<double>(a[static_cast<std::size_t>(k)])
                                                        : 0.0;
    });
}

void Set_Open_Cut_Value(SUIDO_KAISAKU2_Record& r, Open_Cut_Group_Id group, int k, double value) {
    With_Values(r, group, [k, value](auto& a) {
        using T = typename std::decay_t<decltype(a)>::value_type;
        // An element out of range is dropped silently, the counterpart of the read above.
        if (k >= 1 && k < static_cast<int>(a.size())) a[static_cast<std::size_t>(k)] = static_cast<T>(value);
    });
}

Doubles<80>& Open_Cut_Corrections(SUIDO_KAISAKU2_Record& r, Open_Cut_Group_Id group) {
    switch (group) {
        case Open_Cut_Group_Id::New_Detailed:
            return r.D1;
        case Open_Cut_Group_Id::New_Simplified:
            return r.D2;
        case Open_Cut_Group_Id::Relaying:
            return r.D3;
        case Open_Cut_Group_Id::Large:
            break;
    }
    return r.D5;
}

const Doubles<80>& Open_Cut_Corrections(const SUIDO_KAISAKU2_Record& r, Open_Cut_Group_Id group) {
    // The cast only reuses the switch above; nothing is written, and the result is const again.
    return Open_Cut_Corrections(const_cast<SUIDO_KAISAKU2_Record&>(r), group);
}

std::optional<calc::Missing_Work> Open_Cut_Missing_Work(const SUIDO_KAISAKU2_Record& r,
                                                        Open_Cut_Group_Id group, int j) {
    const Open_Cut_Group& g = Group_Of(group);
    // Row 2 of New_Detailed has its steps at elements 34 to 39 and its confirmation at 82. One
    // non-zero step is enough to end the search.
    for (int step = 1; step <= Open_Cut_Work_Steps; ++step)
        if (Open_Cut_Value(r, group, g.Work_Element(j, step)) != 0) return std::nullopt;
    return Open_Cut_Value(r, group, g.Confirm_Element(j)) > 0 ? calc::Missing_Work::Cleared
                                                              : calc::Missing_Work::Unconfirmed;
}

std::string Open_Cut_Length_Text(const Open_Cut_Group& group, double length) {
    // Narrowing first keeps digits beyond single precision out of the text.
    return group.single ? common::Plain_Single_Text(static_cast<float>(length))
                        : common::Plain_Number_Text(length);
}

}  // namespace valkaro::suido
