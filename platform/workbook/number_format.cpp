// Number-format rendering: sections, digit placeholders, literals, dates with the Japanese era.
#include "platform/workbook/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "common/dates.h"
#include "common/numbers.h"

namespace workbook {

namespace {

constexpr std::string_view Yen = "¥";

// Splits a format into its sections at ";" outside quotes, brackets and escapes.
std::vector<std::string> Sections(std::string_view format) {
    // Starting with one empty section means the result is never empty, even for an empty format;
    // Text_Section and Format_Value index sections[0] on the strength of that.
    std::vector<std::string> sections(1);
    bool quoted = false, bracket = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char ch = format[i];
        // The marker and the character after it are copied as a pair, so an escaped ";" does not
        // split and an escaped quote does not open a quotation. The marker stays in the text
        // because Pieces reads it again.
        if (!quoted && !bracket && (ch == '\\' || ch == '_' || ch == '*') && i + 1 < format.size()) {
            sections.back() += ch;
            sections.back() += format[++i];
            continue;
        }
        if (ch == '"' && !bracket)
            quoted = !quoted;
        else if (ch == '[' && !quoted)
            bracket = true;
        else if (ch == ']' && !quoted)
            bracket = false;
        // A ";" at the end still opens a section: "0;" gives "0" and "", and the empty second one
        // makes Format_Value show nothing for negative numbers.
        if (ch == ';' && !quoted && !bracket) {
            sections.emplace_back();
            continue;
        }
        sections.back() += ch;
    }
    return sections;
}

// One piece of a section: a literal text or a code (digit placeholders, date parts, "@").
struct Piece {
    bool literal = true;
    std::string text;
};

bool Is_Date_Letter(char ch) {
    switch (ch) {
        case 'y':
        case 'Y':
        case 'm':
        case 'M':
        case 'd':
        case 'D':
        case 'h':
        case 'H':
        case 's':
        case 'S':
        case 'g':
        case 'G':
        case 'e':
        case 'E':
        case 'a':
        case 'A':
            return true;
        default:
            return false;
    }
}

// Cuts one section into pieces from left to right. Neighbouring literals join into one piece,
// placeholders join until a literal or a date part comes between, and each run of one date letter
// is a piece of its own. So "yyyy/mm" gives "yyyy", the literal "/", and "mm". Both flags are
// reset here, whatever the caller passed in.
std::vector<Piece> Pieces(std::string_view section, bool& is_date, bool& has_digits) {
    std::vector<Piece> pieces;
    auto literal = [&](std::string_view text) {
        if (pieces.empty() || !pieces.back().literal) pieces.push_back(Piece{true, ""});
        pieces.back().text += text;
    };
    is_date = false;
    has_digits = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        char ch = section[i];
        if (ch == '"') {
            std::size_t end = section.find('"', i + 1);
            // An unclosed quote takes the rest of the section as literal text.
            if (end == std::string_view::npos) end = section.size();
            literal(section.substr(i + 1, end - i - 1));
            i = end;
        } else if (ch == '\\' && i + 1 < section.size()) {
            ++i;
            // Bytes of the form 10xxxxxx continue a UTF-8 character, so len covers the whole
            // escaped character and not just its first byte.
            std::size_t len = 1;
            while (i + len < section.size() && (static_cast<unsigned char>(section[i + len]) & 0xC0) == 0x80)
                ++len;
            literal(section[i] == '\\' ? Yen : section.substr(i, len));
            i += len - 1;
        } else if (ch == '_' && i + 1 < section.size()) {
            ++i;
            // The character after "_" only names the width of a gap; it is replaced by one space.
            literal(" ");
        } else if (ch == '*' && i + 1 < section.size()) {
            // A fill character is dropped together with its "*", since the text has no column
            // width to fill.
            ++i;
        } else if (ch == '[') {
            std::size_t end = section.find(']', i);
            // Whatever stands in brackets is dropped, be it a locale or a colour; without a
            // closing bracket the rest of the section goes too.
            i = end == std::string_view::npos ? section.size() : end;
        } else if (ch == '0' || ch == '#' || ch == '?' || ch == '.' || ch == ',' || ch == '%' || ch == '@') {
            if (ch == '0' || ch == '#' || ch == '?') has_digits = true;
            // A new piece starts after a literal or a date part, and otherwise the character joins
            // the last one, so "#,##0.00%" stays a single piece. The literal flag is tested before
            // text[0] is read.
            if (pieces.empty() || pieces.back().literal || Is_Date_Letter(pieces.back().text[0]))
                pieces.push_back(Piece{false, ""});
            pieces.back().text += ch;
        } else if (Is_Date_Letter(ch) && !(section.substr(i, 5) == "AM/PM")) {
            // Setting bit 0x20 turns an ASCII capital into its small letter, so "YYYY" and "yyyy"
            // give the same piece and Date_Text needs to compare small letters only.
            char lower = static_cast<char>(ch | 0x20);
            std::size_t len = 1;
            while (i + len < section.size() && (section[i + len] | 0x20) == lower) ++len;
            pieces.push_back(Piece{false, std::string(len, lower)});
            is_date = true;
            i += len - 1;
        } else if (section.substr(i, 5) == "AM/PM") {
            // Kept whole so that its letters are not read as weekday or month codes. It does not
            // set is_date by itself; a date letter elsewhere in the section has to do that.
            pieces.push_back(Piece{false, "AM/PM"});
            i += 4;
        } else {
            std::size_t len = 1;
            while (i + len < section.size() && (static_cast<unsigned char>(section[i + len]) & 0xC0) == 0x80)
                ++len;
            literal(section.substr(i, len));
            i += len - 1;
        }
    }
    // Digit placeholders win over date letters: a section holding both is formatted as a number.
    if (has_digits) is_date = false;
    return pieces;
}

// ---- numbers ----

// The digit placeholders of a section ("#,##0.00"), read once.
struct Number_Pattern {
    // grouping is set only by a comma that has a digit placeholder somewhere after it in the
    // integer part.
    bool has_dot = false, grouping = false;
    // min_int and min_frac count the "0" on either side of the dot, max_frac all placeholders
    // after it, and frac_spaces the "?" among those. "#,##0.0?" gives min_int 1, min_frac 1,
    // max_frac 2 and frac_spaces 1.
    int min_int = 0, min_frac = 0, max_frac = 0, frac_spaces = 0;
};

Number_Pattern Pattern_Of(const std::string& pattern) {
    Number_Pattern parsed;
    const std::size_t dot = pattern.find('.');
    parsed.has_dot = dot != std::string::npos;
    // Without a dot, dot is npos and substr takes the whole pattern as the integer part.
    const std::string_view int_part = std::string_view(pattern).substr(0, dot);
    const std::string_view frac_part = parsed.has_dot ? std::string_view(pattern).substr(dot + 1) : "";
    const std::size_t last_digit = int_part.find_last_of("0#?");
    for (std::size_t i = 0; i < int_part.size(); ++i) {
        if (int_part[i] == '0') ++parsed.min_int;
        if (int_part[i] == ',' && last_digit != std::string_view::npos && i < last_digit)
            parsed.grouping = true;
    }
    for (char c : frac_part) {
        if (c == '0')
            ++parsed.min_frac, ++parsed.max_frac;
        else if (c == '#')
            ++parsed.max_frac;
        else if (c == '?')
            ++parsed.max_frac, ++parsed.frac_spaces;
    }
    return parsed;
}

// Turns a magnitude into digits; Format_Value has removed the sign before the call and puts it
// back itself. The value is first written with max_frac decimals, then trimmed and padded to the
// pattern: 1234.5 under "#,##0.00" becomes "1234.50" and then "1,234.50".
std::string Number_Text(double value, const Number_Pattern& pattern) {
    char buf[400];
    std::string_view text;
    // Below 1e15 the cast to long long is exact, and fewer than 300 decimals keep the digits, the
    // dot and the zeros within buf.
    if (std::fabs(value) < 1e15 && value == std::trunc(value) && pattern.max_frac < 300) {
        // A whole number (an amount, mostly) rounds to itself, and its digits are those of the integer.
        char* end = std::to_chars(buf, buf + 32, static_cast<long long>(value)).ptr;
        if (pattern.max_frac > 0) {
            *end++ = '.';
            end = std::fill_n(end, pattern.max_frac, '0');
        }
        text = std::string_view(buf, static_cast<std::size_t>(end - buf));
    } else {
        const double rounded = common::Round_Half_Away(value, pattern.max_frac);
        std::snprintf(buf, sizeof buf, "%.*f", pattern.max_frac, rounded);
        text = buf;
    }
    const std::size_t point = text.find('.');
    std::string_view digits = text.substr(0, point);
    std::string_view frac = point == std::string_view::npos ? "" : text.substr(point + 1);
    // With no "0" before the dot a lone zero is left out, so 0.5 under "#.##" shows ".5".
    if (digits == "0" && pattern.min_int == 0) digits = "";
    // Zeros at the end go only as far as the "0" placeholders allow; 1.5 under "0.0#" is written
    // as "1.50" and cut to "1.5".
    while (static_cast<int>(frac.size()) > pattern.min_frac && !frac.empty() && frac.back() == '0')
        frac.remove_suffix(1);
    std::string out;
    const int zeros = std::max(0, pattern.min_int - static_cast<int>(digits.size()));
    out.reserve(static_cast<std::size_t>(zeros) + digits.size() * 4 / 3 + frac.size() + 8);
    const std::size_t integer = static_cast<std::size_t>(zeros) + digits.size();
    for (std::size_t i = 0; i < integer; ++i) {
        // Groups are counted from the right and include the padding zeros, so 12 under "0,000"
        // shows "0,012".
        if (pattern.grouping && i > 0 && (integer - i) % 3 == 0) out += ',';
        out += i < static_cast<std::size_t>(zeros) ? '0' : digits[i - static_cast<std::size_t>(zeros)];
    }
    // The dot depends on the pattern and not on the decimals left: 5 under "0.#" shows "5.".
    if (pattern.has_dot) {
        out += '.';
        out += frac;
        for (int i = static_cast<int>(frac.size());
             i < pattern.min_frac + pattern.frac_spaces && i < pattern.max_frac; ++i)
            out += ' ';
    }
    return out;
}

// ---- dates ----

struct Era {
    double start;  // first day
    int first_year;
    // The three forms serve "ggg", "gg" and "g" in that order.
    const char* name;
    const char* short_name;
    const char* letter;
};

// The eras must stay in ascending order of start, because Era_Of keeps the last one that has
// begun. The table is built on the first call and shared afterwards.
const std::vector<Era>& Eras() {
    static const std::vector<Era> eras = {
        {common::Date_Serial(1868, 9, 8), 1868, "明治", "明", "M"},
        {common::Date_Serial(1912, 7, 30), 1912, "大正", "大", "T"},
        {common::Date_Serial(1926, 12, 25), 1926, "昭和", "昭", "S"},
        {common::Date_Serial(1989, 1, 8), 1989, "平成", "平", "H"},
        {common::Date_Serial(2019, 5, 1), 2019, "令和", "令", "R"},
    };
    return eras;
}

// Null for a day before the first era. The first day of an era already belongs to it: 2019-04-30
// gives 平成 and 2019-05-01 gives 令和.
const Era* Era_Of(double day) {
    const Era* found = nullptr;
    for (const auto& era : Eras())
        if (day >= era.start) found = &era;
    return found;
}

std::string Two(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// Splits the serial into a whole day, which gives date, weekday and era, and a fraction, which
// gives the time. Then it writes the pieces in order, the length of each code choosing its form.
// Serials outside the accepted range give a row of "#" before any date is worked out.
std::string Date_Text(double serial, const std::vector<Piece>& pieces) {
    if (serial < 0 || serial > 2958465) return "########";
    double day = std::floor(serial);
    common::Ymd ymd = common::Date_Parts(day);
    // Rounding keeps a fraction stored slightly too small from losing a second; a third of a day
    // gives 28800 seconds, shown as 08:00:00.
    long seconds = std::lround((serial - day) * 86400);
    int hour = static_cast<int>(seconds / 3600), minute = static_cast<int>(seconds / 60 % 60),
        second = static_cast<int>(seconds % 60);
    // Looked up before the main loop because "AM/PM" usually stands after the hour it changes.
    bool twelve = false;
    for (const auto& p : pieces)
        if (p.text == "AM/PM") twelve = true;
    static const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
    static const char* weekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
    static const char* jp_weekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
    // Adding 6 puts day 0 on index 6, Saturday; day 1 gives 7 % 7 = 0, Sunday.
    int weekday = static_cast<int>((static_cast<long>(day) + 6) % 7);  // 1899-12-30 was a Saturday
    const Era* era = Era_Of(day);
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        if (p.literal) {
            out += p.text;
            continue;
        }
        const std::string& t = p.text;
        char code = t[0];
        if (!Is_Date_Letter(code) && t != "AM/PM") {
            out += t;  // "." and "," between date parts are literals
            continue;
        }
        std::size_t n = t.size();
        if (t == "AM/PM")
            out += hour < 12 ? "AM" : "PM";
        else if (code == 'y')
            out += n <= 2 ? Two(ymd.year % 100) : std::to_string(ymd.year);
        else if (code == 'g')
            out += !era ? "" : n == 1 ? era->letter : n == 2 ? era->short_name : era->name;
        else if (code == 'e') {
            // The first year of an era is 1, so 2026 under 令和 is 2026 - 2019 + 1 = 8.
            int year = era ? ymd.year - era->first_year + 1 : ymd.year;
            out += n >= 2 ? Two(year) : std::to_string(year);
        } else if (code == 'm') {
            // "m" means minutes when the nearest code before it is an hour or the nearest one
            // after it is a second. Literals in between are passed over, so the "mm" of "hh:mm"
            // and of "mm:ss" are minutes while that of "yyyy/mm" is the month.
            bool minutes = false;
            for (std::size_t j = i; j-- > 0;)
                if (!pieces[j].literal) {
                    minutes = pieces[j].text[0] == 'h';
                    break;
                }
            for (std::size_t j = i + 1; j < pieces.size() && !minutes; ++j)
                if (!pieces[j].literal) {
                    minutes = pieces[j].text[0] == 's';
                    break;
                }
            // Three or more letters are a month name even beside an hour or a second.
            if (minutes && n <= 2)
                out += n == 2 ? Two(minute) : std::to_string(minute);
            else if (n == 1)
                out += std::to_string(ymd.month);
            else if (n == 2)
                out += Two(ymd.month);
            else if (n == 3)
                out += std::string(months[ymd.month - 1]).substr(0, 3);
            else
                out += months[ymd.month - 1];
        } else if (code == 'd') {
            if (n == 1)
                out += std::to_string(ymd.day);
            else if (n == 2)
                out += Two(ymd.day);
            else if (n == 3)
                out += std::string(weekdays[weekday]).substr(0, 3);
            else
                out += weekdays[weekday];
        } else if (code == 'a') {
            out += jp_weekdays[weekday];
            if (n >= 4) out += "曜日";
        } else if (code == 'h') {
            // On the twelve-hour clock both midnight and noon show 12, and 13 shows 1.
            int h = twelve ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
            out += n >= 2 ? Two(h) : std::to_string(h);
        } else if (code == 's') {
            out += n >= 2 ? Two(second) : std::to_string(second);
        }
    }
    return out;
}

// An empty section counts as General too, which is how a cell without a format gets its number
// shown.
bool Is_General(std::string_view section) {
    std::string lower(section);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "general" || lower.empty();
}

}  // namespace

namespace {

// "1.2345E+08" with the zeros at the end of the mantissa dropped ("1E+05").
std::string Exponent_Text(double value, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", decimals, value);
    std::string text = buf;
    std::size_t e = text.find('E');
    // keep becomes the end of the mantissa: "1.2000E+08" is cut to "1.2E+08", and for "1.0000E+05"
    // the bare dot goes as well.
    std::size_t keep = e;
    // Only a mantissa with a dot is trimmed; otherwise "0E+00" would lose its single digit. A
    // missing dot is npos, which is not less than e.
    if (text.find('.') < e) {
        while (keep > 0 && text[keep - 1] == '0') --keep;
        if (keep > 0 && text[keep - 1] == '.') --keep;
    }
    return text.substr(0, keep) + text.substr(e);
}

}  // namespace

// Tries three forms in turn: the plain text, the same with fewer decimals, and the exponent form.
// With 7 characters, 1234.56789 has 4 for the integer part and one for the dot, which leaves 2
// decimals: "1234.57".
std::string General_Number_Text(double value, std::size_t max_chars) {
    double magnitude = std::fabs(value);
    // Zero is excluded so that it shows as a plain "0" and not in the exponent form.
    bool tiny = magnitude > 0 && magnitude < 1e-9;
    if (!tiny && magnitude < 1e11) {
        std::string text = common::Plain_Number_Text(value);
        if (text.size() <= max_chars) return text;
        // Fewer decimals, rounded, as long as the integer part fits and a significant digit stays.
        char buf[400];
        // The length is taken after rounding because a carry can add a digit: 99.6 needs three
        // characters, "100". A minus sign is counted as well.
        std::snprintf(buf, sizeof buf, "%.0f", common::Round_Half_Away(value, 0));
        std::size_t integer_chars = std::strlen(buf);
        for (int decimals = static_cast<int>(max_chars) - static_cast<int>(integer_chars) - 1;
             integer_chars <= max_chars; --decimals) {
            // decimals starts at -1 when the integer part fills the width exactly; the number is
            // then tried once without decimals.
            int places = std::max(0, decimals);
            std::snprintf(buf, sizeof buf, "%.*f", places, common::Round_Half_Away(value, places));
            text = buf;
            if (text.find('.') != std::string::npos) {
                while (text.back() == '0') text.pop_back();
                if (text.back() == '.') text.pop_back();
            }
            // Rounding to zero would hide the value, so 0.0004 in 5 characters goes on to the
            // exponent form and shows "4E-04".
            bool lost = value != 0 && (text == "0" || text == "-0");
            if (text.size() <= max_chars && !lost) return text;
            if (decimals <= 0 || lost) break;
        }
    }
    // Goes from many decimals to none and takes the first text that fits, which keeps as many
    // digits as possible; 123456789012 in 11 characters gives "1.23457E+11".
    for (int decimals = static_cast<int>(std::min<std::size_t>(max_chars, 14)); decimals >= 0; --decimals) {
        std::string text = Exponent_Text(value, decimals);
        if (text.size() <= max_chars) return text;
    }
    return "";
}

std::string General_Number_Text(double value) {
    return General_Number_Text(value, 11);
}

bool Is_General_Format(std::string_view format) {
    return Is_General(format);
}

namespace {

// A section of a format as Format_Value takes it, read once.
struct Parsed_Section {
    // The raw section is kept beside its pieces because Format_Value tests it for being empty and
    // Shows_Text_As_Is looks for "@" in it.
    std::string text;
    std::vector<Piece> pieces;
    bool general = false, is_date = false, percent = false;
    Number_Pattern pattern;
};

// The sections of a format, read once per thread: a sheet names few formats, and a page or a pass over a
// sheet formats every cell.
const std::vector<Parsed_Section>& Parsed_Format(std::string_view format) {
    // Entries are not erased or changed once stored, and an unordered_map keeps its elements in
    // place when it grows. So last and the references handed out stay valid for the life of the
    // thread, even when a later call adds another format.
    thread_local std::unordered_map<std::string, std::vector<Parsed_Section>> known;
    thread_local std::string key;
    // Cells one after the other mostly share a format.
    thread_local const std::vector<Parsed_Section>* last = nullptr;
    // key holds the format that last belongs to, so the two must change together. The null test
    // matters on the first call, when key is still empty and would match an empty format.
    if (last && format == key) return *last;
    key.assign(format);
    auto found = known.find(key);
    if (found != known.end()) return *(last = &found->second);
    std::vector<Parsed_Section> parsed;
    for (std::string& text : Sections(format)) {
        Parsed_Section section;
        section.general = Is_General(text);
        bool has_digits = false;
        section.pieces = Pieces(text, section.is_date, has_digits);
        std::string pattern;
        for (const auto& p : section.pieces)
            if (!p.literal) {
                if (p.text.find('%') != std::string::npos) section.percent = true;
                pattern += p.text;
            }
        std::erase(pattern, '%');
        section.pattern = Pattern_Of(pattern);
        section.text = std::move(text);
        parsed.push_back(std::move(section));
    }
    return *(last = &known.emplace(key, std::move(parsed)).first->second);
}

// The section a text is shown by: the fourth, or the first of a format with fewer.
const Parsed_Section& Text_Section(const std::vector<Parsed_Section>& sections) {
    return sections.size() >= 4 ? sections[3] : sections[0];
}

}  // namespace

bool Shows_Text_As_Is(std::string_view format) {
    return Text_Section(Parsed_Format(format)).text.find('@') == std::string::npos;
}

// Picks a section by the kind and sign of the value, then fills in its pieces. Empty cells, errors
// and truth values are settled before the format is looked at, and texts take their own path
// through Text_Section.
std::string Format_Value(const Value& value, std::string_view format) {
    if (value.Is_Empty()) return "";
    if (value.Is_Error() || value.kind == Value::Kind::Boolean) return Value_Text(value);
    const std::vector<Parsed_Section>& sections = Parsed_Format(format);
    if (value.Is_Text()) {
        // Must come before the loop: without an "@" the pieces have no place for the text, and it
        // would be lost.
        if (Shows_Text_As_Is(format)) return value.text;
        std::string out;
        for (const auto& p : Text_Section(sections).pieces)
            out += p.literal ? p.text : (p.text == "@" ? value.text : "");
        return out;
    }
    double v = value.number;
    std::size_t index = 0;
    bool negative_sign = false;
    // A second section shows the sign in its own way, so it gets the magnitude: -5 under "0;(0)"
    // shows "(5)".
    if (v < 0 && sections.size() >= 2) {
        index = 1;
        v = -v;
    } else if (v == 0 && sections.size() >= 3) {
        index = 2;
    } else if (v < 0) {
        // With a single section the sign is remembered here and put back where the number is
        // written.
        negative_sign = true;
        v = -v;
    }
    const Parsed_Section& section = sections[index];
    // An empty first section is let through, since it counts as General and still shows the
    // number.
    if (index > 0 && section.text.empty()) return "";
    if (section.general) return (negative_sign ? "-" : "") + General_Number_Text(v);
    // The sign goes back on, so a negative day reaches the range test in Date_Text and shows as
    // "#" signs.
    if (section.is_date) return Date_Text(negative_sign ? -v : v, section.pieces);
    if (section.percent) v *= 100;
    const std::string number = Number_Text(v, section.pattern);
    std::string out;
    // The whole number goes in at the first code piece; later code pieces add nothing but a
    // percent sign.
    bool placed = false;
    for (const auto& p : section.pieces) {
        if (p.literal) {
            out += p.text;
        } else if (!placed) {
            // The minus needs a digit other than 0 in the rounded text, so -0.001 under "0.00"
            // shows "0.00" and not "-0.00".
            if (negative_sign && number.find_first_not_of("0., ") != std::string::npos) out += '-';
            out += number;
            placed = true;
        }
        if (!p.literal && p.text.find('%') != std::string::npos) out += '%';
    }
    return out;
}

}  // namespace workbook
