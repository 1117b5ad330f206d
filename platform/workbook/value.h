// The value a cell holds or a formula yields: empty, number, text, truth value or error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace workbook {

// Error values of the spreadsheet. Cycle marks a formula that depends on itself; it is written to files
// as "#NUM!", since the file format has no code of its own for it.
enum class Error_Code : std::uint8_t { Null, Div0, Value, Ref, Name, Num, NA, Cycle };

// "#DIV/0!" and the like; Cycle reads "#CYCLE!" on screen.
std::string_view Error_Text(Error_Code code);
// The error of an error text ("#REF!"); nothing for another text. "#CYCLE!" is not read back.
std::optional<Error_Code> Parse_Error_Text(std::string_view text);

// One cell value.
struct Value {
    enum class Kind : std::uint8_t { Empty, Number, Text, Boolean, Error };
    Kind kind = Kind::Empty;
    Error_Code error =
        Error_Code::Value;  // Error; beside the kind, so that a value takes no padding of its own
    double number = 0;      // Number, and Boolean as 0 or 1
    std::string text;       // Text

    static Value Of_Number(double v) { return Value{Kind::Number, Error_Code::Value, v, {}}; }
    static Value Of_Text(std::string t) { return Value{Kind::Text, Error_Code::Value, 0, std::move(t)}; }
    static Value Of_Boolean(bool b) { return Value{Kind::Boolean, Error_Code::Value, b ? 1.0 : 0.0, {}}; }
    static Value Of_Error(Error_Code e) { return Value{Kind::Error, e, 0, {}}; }

    bool Is_Empty() const { return kind == Kind::Empty; }
    bool Is_Number() const { return kind == Kind::Number; }
    bool Is_Text() const { return kind == Kind::Text; }
    bool Is_Error() const { return kind == Kind::Error; }
    bool operator==(const Value& other) const;
};

// Readable form for messages and tests: numbers in plain decimal, texts as they are, errors by their text.
std::string Value_Text(const Value& value);

}  // namespace workbook
