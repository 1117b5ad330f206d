// Cell values and error texts.
#include "platform/workbook/value.h"

#include "common/numbers.h"

namespace workbook {

namespace {
struct Error_Name {
    Error_Code code;
    std::string_view text;
};
// Error_Text uses the code's number as the position in this table, so each entry has to stand
// where the enum puts its code: Div0 is 1 and finds the second entry.
constexpr Error_Name Error_Names[] = {
    {Error_Code::Null, "#NULL!"}, {Error_Code::Div0, "#DIV/0!"},  {Error_Code::Value, "#VALUE!"},
    {Error_Code::Ref, "#REF!"},   {Error_Code::Name, "#NAME?"},   {Error_Code::Num, "#NUM!"},
    {Error_Code::NA, "#N/A"},     {Error_Code::Cycle, "#CYCLE!"},
};
// Evaluated by the static_assert below, so an entry out of place stops the build. It walks the
// entries of the table only; a code added to Error_Code needs its entry here as well.
constexpr bool Error_Names_In_Order() {
    for (std::size_t i = 0; i < std::size(Error_Names); ++i)
        if (static_cast<std::size_t>(Error_Names[i].code) != i) return false;
    return true;
}
static_assert(Error_Names_In_Order(), "Error_Names must follow the order of Error_Code");
}  // namespace

std::string_view Error_Text(Error_Code code) {
    return Error_Names[static_cast<std::size_t>(code)].text;
}

// The whole text must match, letter case and all; "#n/a" yields nothing.
std::optional<Error_Code> Parse_Error_Text(std::string_view text) {
    for (const auto& e : Error_Names)
        if (e.code != Error_Code::Cycle && e.text == text) return e.code;
    return std::nullopt;
}

// Only the field that the kind uses is compared. The number 1 and TRUE both keep 1 in `number`,
// yet differ by their kind.
bool Value::operator==(const Value& other) const {
    if (kind != other.kind) return false;
    switch (kind) {
        case Kind::Empty:
            return true;
        case Kind::Number:
        case Kind::Boolean:
            return number == other.number;
        case Kind::Text:
            return text == other.text;
        case Kind::Error:
            return error == other.error;
    }
    return false;
}

std::string Value_Text(const Value& value) {
    switch (value.kind) {
        case Value::Kind::Empty:
            return "";
        case Value::Kind::Number:
            return common::Plain_Number_Text(value.number);
        case Value::Kind::Text:
            return value.text;
        case Value::Kind::Boolean:
            return value.number != 0 ? "TRUE" : "FALSE";
        case Value::Kind::Error:
            return std::string(Error_Text(value.error));
    }
    return "";
}

}  // namespace workbook
