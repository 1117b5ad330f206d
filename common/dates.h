// Dates as the original kept them: a Double count of days since 1899-12-30, with the time of day as the
// fraction; zero is "no date". Files hold them as "yyyy/mm/dd".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace common {

struct Ymd {
    int year = 0, month = 0, day = 0;
};

// Day number of a calendar date (1899-12-30 is 0). The date must be valid.
double Date_Serial(int year, int month, int day);
// Calendar date of a day number (the fraction is ignored).
Ymd Date_Parts(double serial);
// A date that exists on the calendar, years 100 to 9999.
bool Is_Valid_Date(int year, int month, int day);

// "yyyy/mm/dd"; the zero date gives "" (the caller that needs the original's form uses Date_File_Text).
std::string Date_Text(double serial);
// The form of a Date member in the estimating program's files: "yyyy/mm/dd", with " h:mm:ss" when the time
// of day is not midnight; the zero date alone is its time of day, "0:00:00".
std::string Date_File_Text(double serial);
// Reads "yyyy/mm/dd" (also "yyyy-mm-dd", with an optional " h:mm[:ss]") or a time alone; nothing when the
// text names no calendar date.
std::optional<double> Parse_Date(std::string_view text);
// A date as the estimator types it into a date box: "yyyy/mm/dd" (a month or day of one digit too) or
// "yyyymmdd", the digits and "／" the input method gives full-width read as the half-width ones, blanks
// around it left out; nothing when the text names no calendar date, such as "2027/02/30" or "2027/03/1731".
std::optional<Ymd> Typed_Date(std::string_view text);

// Today's date as a day number (local time), and its parts.
double Today();
Ymd Today_Parts();

}  // namespace common
