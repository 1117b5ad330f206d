// Number formats of the spreadsheet ("###,##0 ", "\\#,##0;", "ggge年m月d日" ...): the text a cell shows
// for its value. A backslash that the format shows literally is drawn as the yen sign "¥", as a Japanese
// font draws the byte 0x5C.
#pragma once

#include <string>
#include <string_view>

#include "platform/workbook/value.h"

namespace workbook {

// The date format of the covers: the Japanese era, its year, month and day ("令和8年4月1日"). It names its
// locale, Japanese ([$-411]): a spreadsheet application that runs in another locale reads the era codes "g"
// and "e" by its own calendar ("CE786年1月14日") unless the format says which one. Every workbook writer and
// the template source take it from here.
inline constexpr std::string_view Era_Date_Format = "[$-411]ggge年m月d日";

// The displayed text of `value` under the format code `format`. Numbers are rounded half away from zero at
// the format's last decimal; a date format shows the value as a day number counted from 1899-12-30, with
// the Japanese era for g/gg/ggg and e/ee (the first year of an era is 1). Texts use the fourth section
// or "@"; errors and truth values show as they are. An empty section shows nothing. A locale in square
// brackets ([$-411]) shows nothing.
std::string Format_Value(const Value& value, std::string_view format);
// Whether `format` shows a text as it is (Format_Value gives the text itself): its text section has no "@".
bool Shows_Text_As_Is(std::string_view format);

// The text the General format shows for a number: up to 11 characters, as a cell shows it.
std::string General_Number_Text(double value);
// The same in at most `max_chars` characters (the sign included), as a narrow column shows it: decimals
// are dropped with rounding, and a number whose integer part does not fit, or that would lose its every
// digit, goes to the exponent form ("1.2E+08"); "" when not even that fits (the cell then shows "#").
std::string General_Number_Text(double value, std::size_t max_chars);
// True for the General format ("General" in any letter case, or no format at all).
bool Is_General_Format(std::string_view format);

}  // namespace workbook
