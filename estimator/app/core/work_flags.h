// Work_Flag_Set: the in-use flags of the work items, recomputed whole from the records of the data-entry
// forms. A work item is in use when one of the selections its row lists equals 1 exactly; its domain's
// conditions item is in use with it. The records are reached through Flag_Records, so the rule table does
// not depend on how the block lays them out.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace valkaro::app {

// Which array of a record an element is read from, in the order the record's section stores its arrays.
enum class Record_Array : std::uint8_t { Integer_1, Integer_2, Double_1 };

// Read access to the element `element` (from 1) of an array of the record stored under section `tag`;
// nothing when the record or the element does not exist.
class Flag_Records {
  public:
    virtual ~Flag_Records() = default;
    virtual std::optional<double> Element(std::string_view tag, Record_Array array, int element) const = 0;
};

// One test of the rule table: elements first..last of an array of a record; when one equals 1, `flag` and
// `conditions_flag` are set.
struct Flag_Term {
    int flag = 0;
    int conditions_flag = 0;
    std::string_view tag;
    Record_Array array = Record_Array::Integer_1;
    int first = 0;
    int last = 0;
};

std::span<const Flag_Term> Work_Flag_Terms();

// Sets flags 1 to 200 to 0 and then to 1 where a term holds. Element 0 is left as it is. `flags` must have
// 201 elements (smaller spans are filled as far as they go).
void Work_Flag_Set(std::span<std::int16_t> flags, const Flag_Records& records);

}  // namespace valkaro::app
