// Number conversions of the original programs, one function each, so every caller names the one it needs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// Val: the number at the start of a text. Blanks anywhere in the leading number are skipped ("1 500" is
// 1500); the number ends at the first other character ("1,500" is 1, "12m" is 12); "" and "abc" are 0.
// Accepts a sign, a decimal point, an exponent (E or D) and the prefixes &H and &O.
double Val(std::string_view text);

// Banker's rounding to a whole number, as CInt and CLng round: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
double Round_Half_Even(double value);
// CInt and CLng with range checks: out-of-range values are clamped to the type's range.
std::int16_t CInt(double value);
std::int32_t CLng(double value);

// Int: the largest whole number not above the value (floor); Fix: the whole part (truncation).
double Int(double value);
double Fix(double value);

// The labour engines' rounding: the value is first cut to 15 significant digits (so 0.29 * 100 is 29 and
// 2.9999999999999996 is 3), then `value * factor + adder` is floored and divided by the factor.
// Round_Digits(12.35, 1, 5): 12.35 * 10 + .5 = 124 -> 12.4. `decimals` is the number of decimals kept.
double Round_Digits(double value, int decimals, int adder_digit = 5);
// The same with any adder, taken as a decimal of at most 15 significant digits: Round_Digits_With_Adder(0.76,
// 0, 2.5) is Int((7.6 + 2.5) / 10) = 1.
double Round_Digits_With_Adder(double value, int decimals, double adder);

// The value cut to 15 significant digits, as the original's Double-to-text-to-Double round trips did.
double Cut_15(double value);

// Number text of the estimating program's files (Print # and Str): a blank or "-" before, the shortest
// form with up to 15 significant digits (7 for a Single), no zero before the point, one blank after:
// " 17 ", "-1 ", " .5 ", "-.5 ", " 1E+15 ".
std::string Number_Text(double value);
std::string Single_Number_Text(float value);
std::string Integer_Text(std::int64_t value);
// The same texts appended to `out`, for writers that build a whole file in one buffer.
void Append_Number_Text(std::string& out, double value);
void Append_Integer_Text(std::string& out, std::int64_t value);
// The same texts put at `out`, which has room for Number_Text_Room bytes; they return the end of the text.
inline constexpr std::size_t Number_Text_Room = 50;
char* Put_Number_Text(char* out, double value);
char* Put_Integer_Text(char* out, std::int64_t value);

// Str$ of the original: the same form without the trailing blank (" 17", "-.5").
std::string Str_Text(double value);

// CStr of the original, used for numbers put into formulas and plain decimal text of the editor's files:
// no framing blanks, a zero before the point ("0.05", "-0.5", "17", "1E-05"), up to 15 significant digits.
std::string Plain_Number_Text(double value);
// The same for a Single: up to 7 significant digits ("12345.68", "0.5").
std::string Plain_Single_Text(float value);

// The number an estimator typed into a box: blanks around it, an optional sign, digits that may be
// grouped by "," in threes as amounts are shown ("1,200", "-12,345.5"), an optional fraction and exponent.
// Digits, point, comma and minus typed full-width, as the input method gives them, are the half-width ones
// ("１９００００", "８．８８", "－１，２００"). Nothing for any other text, so that a form can refuse it
// where it was typed: an empty text, letters, "1x", "1,2" (no grouping), "7.77.", a number that is not
// finite. What a file holds is never read this way: a full-width digit there is damage.
std::optional<double> Typed_Number(std::string_view text);
// The text with the full-width digits, point, comma and minus that Typed_Number takes (the minus as
// "－" U+FF0D or as the minus sign "−" U+2212, which some input methods give for it) put as the half-width
// ones; every other character stays as it is. "１，２００円" is "1,200円".
std::string Half_Width_Figures(std::string_view text);

// A number as it is written into a spreadsheet formula: up to 15 significant digits in plain digits,
// never with an exponent ("1000000", "0.00001", "-2.5").
std::string Formula_Number_Text(double value);

// Format() with the patterns the programs use; half away from zero.
std::string Format_Number(double value, std::string_view pattern);
// The same, named for the patterns in use.
inline std::string Format_Comma_0(double v) { return Format_Number(v, "##,##0"); }
// Format_Comma_0's text appended to `out`, without a text of its own for the amounts the engines write in
// their remarks (the same text for every value).
void Append_Comma_0(std::string& out, double value);
inline std::string Format_0_0(double v) { return Format_Number(v, "#0.0"); }
inline std::string Format_0_0_Opt(double v) { return Format_Number(v, "##0.0###"); }
inline std::string Format_Comma_Blank(double v) { return Format_Number(v, "###,###,###"); }

// Half away from zero at `decimals` places (Excel's ROUND and Format's rounding), on the decimal text of
// the value so that 2.675 rounds as it is written.
double Round_Half_Away(double value, int decimals);

}  // namespace common
