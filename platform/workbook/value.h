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
    double number = 0;  // Number, and Boolean as 0 or 1
    std::string text;   // Text
    Error_Code error = Error_Code::Value;

    static Value Of_Number(double v) { return Value{Kind::Number, v, {}, Error_Code::Value}; }
    static Value Of_Text(std::string t) { return Value{Kind::Text, 0, std::move(t), Error_Code::Value}; }
    static Value Of_Boolean(bool b) { return Value{Kind::Boolean, b ? 1.0 : 0.0, {}, Error_Code::Value}; }
    static Value Of_Error(Error_Code e) { return Value{Kind::Error, 0, {}, e}; }

    bool Is_Empty() const { return kind == Kind::Empty; }
    bool Is_Number() const { return kind == Kind::Number; }
    bool Is_Text() const { return kind == Kind::Text; }
    bool Is_Error() const { return kind == Kind::Error; }
    bool operator==(const Value& other) const;
};

// Readable form for messages and tests: numbers in plain decimal, texts as they are, errors by their text.
std::string Value_Text(const Value& value);

}  // namespace workbook
