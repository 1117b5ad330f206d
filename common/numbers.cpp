#include "common/numbers.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace common {
namespace {

bool Is_Digit(char c) { return c >= '0' && c <= '9'; }
bool Is_Val_Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A finite value as decimal digits: value = (neg ? -1 : 1) * 0.d1d2d3... * 10^point. At most 15
// significant digits (the original's Double-to-text conversion), no trailing zeros; zero has no digits.
struct Decimal {
    bool neg = false;
    std::string digits;
    int point = 0;
};

Decimal To_Decimal(double value, int significant = 15) {
    Decimal d;
    if (!std::isfinite(value) || value == 0) return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, value);
    const char* p = buf;
    if (*p == '-') {
        d.neg = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (Is_Digit(*p)) d.digits += *p;
    int exponent = (*p == 'e') ? std::atoi(p + 1) : 0;
    d.point = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

double From_Decimal_Text(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Rounds the magnitude half away from zero so that `decimals` digits stay after the point.
Decimal Round_Decimal(Decimal d, int decimals) {
    int keep = d.point + decimals;  // digits kept
    if (keep >= static_cast<int>(d.digits.size())) return d;
    if (keep < 0) return Decimal{};
    bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d = Decimal{};
    return d;
}

// Whole and fraction digit strings of a decimal (whole "" for values below 1).
void Split_Decimal(const Decimal& d, std::string& whole, std::string& fraction) {
    whole.clear();
    fraction.clear();
    int n = static_cast<int>(d.digits.size());
    for (int i = 0; i < d.point; ++i) whole += i < n ? d.digits[static_cast<std::size_t>(i)] : '0';
    for (int i = d.point; i < n; ++i) fraction += i < 0 ? '0' : d.digits[static_cast<std::size_t>(i)];
    if (d.point < 0) fraction = std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
}

// "%.Ng" turned into the original's shortest form: "E" and a signed two-digit exponent.
std::string General_Text(double value, int significant) {
    if (!std::isfinite(value) || value == 0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", significant, value);
    std::string s = buf;
    auto e = s.find('e');
    if (e != std::string::npos) s[e] = 'E';
    return s;
}

// Drops the zero before the point: "0.5" -> ".5", "-0.5" -> "-.5".
std::string Without_Leading_Zero(std::string s) {
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    return s;
}

std::string Framed(std::string s) {
    if (s.empty() || s[0] != '-') s.insert(s.begin(), ' ');
    s += ' ';
    return s;
}

}  // namespace

double Val(std::string_view text) {
    // Fast path: a plain decimal number and nothing else, as the files hold them.
    if (!text.empty()) {
        std::size_t start = text[0] == '+' ? 1 : 0;
        std::size_t lead = text[start] == '-' ? start + 1 : start;
        if (lead < text.size() && (Is_Digit(text[lead]) || text[lead] == '.')) {
            double v = 0;
            auto [end, ec] = std::from_chars(text.data() + start, text.data() + text.size(), v);
            if (ec == std::errc() && end == text.data() + text.size()) return std::isfinite(v) ? v : 0;
        }
    }
    std::string clean;
    std::size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && Is_Val_Blank(text[i])) ++i;
    };
    skip();
    if (i + 1 < text.size() && text[i] == '&') {
        char kind = static_cast<char>(text[i + 1] | 0x20);
        int base = kind == 'h' ? 16 : kind == 'o' ? 8 : 0;
        if (base) {
            i += 2;
            long long v = 0;
            bool any = false;
            for (; i < text.size(); ++i) {
                char c = static_cast<char>(text[i] | 0x20);
                int digit = Is_Digit(text[i]) ? text[i] - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : 99;
                if (digit >= base) break;
                v = v * base + digit;
                any = true;
                if (v > 0xFFFFFFFFLL) break;
            }
            if (!any) return 0;
            // The original reads &H and &O as 16-bit when they fit, else 32-bit, both signed.
            if (v <= 0xFFFF) return static_cast<double>(static_cast<std::int16_t>(v));
            return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
        }
    }
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        clean += text[i++];
        skip();
    }
    bool point = false, digits = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (Is_Val_Blank(c)) continue;
        if (Is_Digit(c)) {
            clean += c;
            digits = true;
        } else if (c == '.' && !point) {
            clean += c;
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::string exponent = "e";
        std::size_t j = i + 1;
        while (j < text.size() && Is_Val_Blank(text[j])) ++j;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) exponent += text[j++];
        bool exp_digits = false;
        for (; j < text.size(); ++j) {
            if (Is_Val_Blank(text[j])) continue;
            if (!Is_Digit(text[j])) break;
            exponent += text[j];
            exp_digits = true;
        }
        if (exp_digits) clean += exponent;
    }
    double v = 0;
    auto [end, ec] = std::from_chars(clean.data() + (clean[0] == '+' ? 1 : 0), clean.data() + clean.size(), v);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Too small a magnitude reads as 0, too large is no number the original could hold.
        v = std::strtod(clean.c_str(), nullptr);
    }
    return std::isfinite(v) ? v : 0;
}

double Round_Half_Even(double value) {
    if (!std::isfinite(value)) return value;
    int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    double r = std::nearbyint(value);
    std::fesetround(old);
    return r;
}

std::int16_t CInt(double value) {
    double r = Round_Half_Even(value);
    if (std::isnan(r)) return 0;
    if (r > 32767) return 32767;
    if (r < -32768) return -32768;
    return static_cast<std::int16_t>(r);
}

std::int32_t CLng(double value) {
    double r = Round_Half_Even(value);
    if (std::isnan(r)) return 0;
    if (r > 2147483647.0) return 2147483647;
    if (r < -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

double Int(double value) { return std::floor(value); }
double Fix(double value) { return std::trunc(value); }

double Cut_15(double value) {
    if (!std::isfinite(value) || value == 0) return value;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return std::strtod(buf, nullptr);
}

double Round_Digits(double value, int decimals, int adder_digit) {
    // Decimal arithmetic: value and adder as decimals of at most 15 significant digits, so binary noise
    // such as 2.9999999999999996 is 3 before the floor.
    using Big = __int128;
    Decimal v = To_Decimal(value);
    auto mantissa = [](const Decimal& d, int& exponent) -> Big {
        Big m = 0;
        for (char c : d.digits) m = m * 10 + (c - '0');
        exponent = d.point - static_cast<int>(d.digits.size());
        return d.neg ? -m : m;
    };
    int ev = 0;
    Big mv = mantissa(v, ev);
    ev += decimals + 1;  // value * 10^(decimals + 1)
    Big ma = adder_digit;
    int ea = 0;
    auto pow10 = [](int n) {
        Big p = 1;
        while (n-- > 0) p *= 10;
        return p;
    };
    auto fallback = [&] {
        double scale = std::pow(10.0, decimals);
        return std::floor((Cut_15(value) * scale * 10 + adder_digit) / 10) / scale;
    };
    if (mv == 0) ev = ea;
    int e = std::min(ev, ea);
    if (ev - e > 20 || ea - e > 20) return fallback();
    Big m = mv * pow10(ev - e) + ma * pow10(ea - e);
    // floor(m * 10^e / 10) = floor(m * 10^(e - 1))
    int shift = e - 1;
    Big whole;
    if (shift >= 0) {
        if (shift > 18) return fallback();
        whole = m * pow10(shift);
    } else {
        if (-shift > 36) {
            whole = m < 0 ? -1 : 0;
        } else {
            Big div = pow10(-shift);
            whole = m / div;
            if (m % div != 0 && m < 0) whole -= 1;
        }
    }
    // whole / 10^decimals, converted through decimal text so the result is the nearest Double.
    bool neg = whole < 0;
    if (neg) whole = -whole;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
        whole /= 10;
    } while (whole > 0);
    std::string text = (neg ? "-" : "") + digits + "e" + std::to_string(-decimals);
    return From_Decimal_Text(text);
}

std::string Number_Text(double value) { return Framed(Without_Leading_Zero(General_Text(value, 15))); }

std::string Single_Number_Text(float value) {
    return Framed(Without_Leading_Zero(General_Text(static_cast<double>(value), 7)));
}

std::string Integer_Text(std::int64_t value) { return Framed(std::to_string(value)); }

std::string Str_Text(double value) {
    std::string s = Number_Text(value);
    s.pop_back();
    return s;
}

std::string Plain_Number_Text(double value) { return General_Text(value, 15); }

double Round_Half_Away(double value, int decimals) {
    Decimal d = Round_Decimal(To_Decimal(value), decimals);
    if (d.digits.empty()) return 0;
    std::string text = (d.neg ? "-0." : "0.") + d.digits + "e" + std::to_string(d.point);
    return From_Decimal_Text(text);
}

std::string Format_Number(double value, std::string_view pattern) {
    // Pattern: integer placeholders (# and 0, with "," for grouping), an optional "." and fraction
    // placeholders. Literal characters are copied where they stand around the number.
    std::size_t first = pattern.find_first_of("#0");
    std::size_t last = pattern.find_last_of("#0");
    if (first == std::string_view::npos) return std::string(pattern);
    std::string_view prefix = pattern.substr(0, first);
    std::string_view suffix = pattern.substr(last + 1);
    std::string_view body = pattern.substr(first, last - first + 1);
    std::size_t dot = body.find('.');
    std::string_view int_part = body.substr(0, dot);
    std::string_view frac_part = dot == std::string_view::npos ? std::string_view{} : body.substr(dot + 1);
    bool grouping = int_part.find(',') != std::string_view::npos;
    int min_int = 0, min_frac = 0, max_frac = 0;
    for (char c : int_part)
        if (c == '0') ++min_int;
    for (char c : frac_part) {
        if (c == '0') ++min_frac, ++max_frac;
        else if (c == '#') ++max_frac;
    }
    Decimal d = Round_Decimal(To_Decimal(value), max_frac);
    std::string whole, fraction;
    Split_Decimal(d, whole, fraction);
    while (static_cast<int>(fraction.size()) < min_frac) fraction += '0';
    while (static_cast<int>(fraction.size()) > min_frac && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    while (static_cast<int>(whole.size()) < min_int) whole.insert(whole.begin(), '0');
    if (grouping && whole.size() > 3) {
        std::string grouped;
        int count = 0;
        for (auto it = whole.rbegin(); it != whole.rend(); ++it) {
            if (count && count % 3 == 0) grouped.insert(grouped.begin(), ',');
            grouped.insert(grouped.begin(), *it);
            ++count;
        }
        whole = grouped;
    }
    std::string out(prefix);
    if (d.neg && !d.digits.empty()) out += '-';
    out += whole;
    if (!fraction.empty() || (dot != std::string_view::npos && min_frac > 0)) out += '.' + fraction;
    out += suffix;
    return out;
}

}  // namespace common
