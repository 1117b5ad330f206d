/*
 * Converts between calendar dates and day serials by way of a count of days from 1970-01-01,
 * shifted by Serial_Epoch. Parse_Date and Typed_Date read digits through helpers that move a
 * position along the text, and let Is_Valid_Date decide before a result is given. Parse_Date
 * returns a serial, Typed_Date the parts, and both return nothing rather than a corrected date.
 * Formatting goes the other way, through Date_Parts.
 */
#include "common/dates.h"

#include "common/numbers.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>

namespace common {
namespace {

// Days from 1970-01-01 of a proleptic Gregorian date, and back (the civil-calendar algorithms).
long long Days_From_Civil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so that the leap day comes last: 2024-02-29 belongs to year
    // 2023 here.
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is first lowered by 399; yoe then stays
    // within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from 0: December is month 9, (153 * 9 + 2) / 5 = 275, so
    // December 30 is day 304.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

Ymd Civil_From_Days(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365, or the era's last day would open a year 400:
    // 146096 becomes 145999, which gives 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return Ymd{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Comes to -25569, so 1970-01-01 has the serial 25569.
const long long Serial_Epoch = Days_From_Civil(1899, 12, 30);

bool Is_Digit(char c) { return c >= '0' && c <= '9'; }

// Reads an unsigned number at `pos`; false when there is none.
bool Take_Number(std::string_view text, std::size_t& pos, int& value) {
    std::size_t start = pos;
    // Six digits at most keep the value within an int; a seventh stays at `pos` for the caller to
    // refuse.
    long long v = 0;
    while (pos < text.size() && Is_Digit(text[pos]) && pos - start < 6) v = v * 10 + (text[pos++] - '0');
    value = static_cast<int>(v);
    return pos > start;
}

// Seconds of a time of day "h:mm[:ss]"; nothing when the text is not one.
std::optional<int> Parse_Time(std::string_view text) {
    std::size_t pos = 0;
    int h = 0, m = 0, s = 0;
    if (!Take_Number(text, pos, h) || pos >= text.size() || text[pos] != ':') return std::nullopt;
    ++pos;
    if (!Take_Number(text, pos, m)) return std::nullopt;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        if (!Take_Number(text, pos, s)) return std::nullopt;
    }
    // Text left over after the time refuses it whole; "8:30" gives 30600.
    if (pos != text.size() || h > 23 || m > 59 || s > 59) return std::nullopt;
    return h * 3600 + m * 60 + s;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The text with the full-width figures an input method gives (Half_Width_Figures), its "／" and its
// ideographic blank put as their half-width characters; other characters are kept as they are.
std::string Half_Width_Date_Text(std::string_view text) {
    std::string out = Half_Width_Figures(text);
    // U+FF0F is EF BC 8F; U+3000 is E3 80 80.
    for (const auto& [wide, half] : {std::pair{"\xEF\xBC\x8F", "/"}, std::pair{"\xE3\x80\x80", " "}})
        for (std::size_t at = out.find(wide); at != std::string::npos; at = out.find(wide, at + 1))
            out.replace(at, 3, half);
    return out;
}

// Reads exactly `count` digits at `pos`.
bool Take_Digits(std::string_view text, std::size_t& pos, std::size_t count, int& value) {
    // `pos` must not lie beyond the end, or this unsigned subtraction would wrap.
    if (text.size() - pos < count) return false;
    value = 0;
    for (std::size_t end = pos + count; pos < end; ++pos) {
        if (!Is_Digit(text[pos])) return false;
        value = value * 10 + (text[pos] - '0');
    }
    return true;
}

}  // namespace

bool Is_Valid_Date(int year, int month, int day) {
    // The month is checked before it indexes the table below.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int last = days[month - 1];
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) last = 29;
    return day <= last;
}

double Date_Serial(int year, int month, int day) {
    return static_cast<double>(Days_From_Civil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                               Serial_Epoch);
}

Ymd Date_Parts(double serial) {
    // Infinity and NaN have no integer value to cast to, so they count as day 0.
    if (!std::isfinite(serial)) serial = 0;
    return Civil_From_Days(static_cast<long long>(std::trunc(serial)) + Serial_Epoch);
}

std::string Date_Text(double serial) {
    // Only exactly zero is "no date"; 0.5 still gives "1899/12/30".
    if (serial == 0) return "";
    Ymd d = Date_Parts(serial);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", d.year, d.month, d.day);
    return buf;
}

std::string Date_File_Text(double serial) {
    if (!std::isfinite(serial)) serial = 0;
    double day = std::trunc(serial);
    long seconds = std::lround(std::fabs(serial - day) * 86400.0);
    // A fraction just under a whole day can round up to 86400, which would print as "24:00:00"; it
    // stays 23:59:59 of the same day.
    if (seconds >= 86400) seconds = 86399;
    char time[32];
    std::snprintf(time, sizeof time, "%ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    if (day == 0) return time;
    std::string text = Date_Text(day);
    if (seconds != 0) text += std::string(" ") + time;
    return text;
}

std::optional<double> Parse_Date(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    // A time alone is tried first and becomes a fraction below 1: "12:00" gives 0.5.
    if (auto t = Parse_Time(text)) return *t / 86400.0;
    std::size_t pos = 0;
    int y = 0, m = 0, d = 0;
    if (!Take_Number(text, pos, y) || pos >= text.size() || (text[pos] != '/' && text[pos] != '-'))
        return std::nullopt;
    // The second separator must equal the first, so "2024/01-05" is refused.
    char sep = text[pos++];
    if (!Take_Number(text, pos, m) || pos >= text.size() || text[pos] != sep) return std::nullopt;
    ++pos;
    if (!Take_Number(text, pos, d)) return std::nullopt;
    if (!Is_Valid_Date(y, m, d)) return std::nullopt;
    double serial = Date_Serial(y, m, d);
    std::string_view rest = Trim(text.substr(pos));
    if (rest.empty()) return serial;
    auto t = Parse_Time(rest);
    if (!t) return std::nullopt;
    return serial + *t / 86400.0;
}

// date      = year "/" month-day "/" month-day | year two-digits two-digits
// year      = four digits
// month-day = one or two digits
std::optional<Ymd> Typed_Date(std::string_view typed) {
    const std::string half = Half_Width_Date_Text(typed);
    // Trimmed after the conversion, so that ideographic blanks go too; `text` is a view into
    // `half`, which must outlive it.
    const std::string_view text = Trim(half);
    std::size_t pos = 0;
    Ymd d;
    if (!Take_Digits(text, pos, 4, d.year)) return std::nullopt;
    if (pos < text.size() && text[pos] != '/') {
        // Without a slash the length must be exactly 8, so "20270302" is read as 2027, 03, 02 and
        // a longer run of digits is refused.
        if (text.size() != 8 || !Take_Digits(text, pos, 2, d.month) || !Take_Digits(text, pos, 2, d.day))
            return std::nullopt;
    } else {
        for (int* part : {&d.month, &d.day}) {
            if (pos >= text.size() || text[pos] != '/') return std::nullopt;
            const std::size_t start = ++pos;
            // Take_Number accepts up to six digits, so the width is checked here: "1731" as a day
            // is refused.
            if (!Take_Number(text, pos, *part) || pos - start > 2) return std::nullopt;
        }
        if (pos != text.size()) return std::nullopt;
    }
    if (!Is_Valid_Date(d.year, d.month, d.day)) return std::nullopt;
    return d;
}

Ymd Today_Parts() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return Ymd{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

double Today() {
    Ymd t = Today_Parts();
    return Date_Serial(t.year, t.month, t.day);
}

}  // namespace common
