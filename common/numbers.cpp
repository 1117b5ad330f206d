#include "common/numbers.h"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace common {
namespace {

bool Is_Digit(char c) { return c >= '0' && c <= '9'; }
bool Is_Val_Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

__attribute__((target_clones("fma", "default")))
std::size_t Short_Decimal_Chars(char* buf, double value, int significant);

// A finite value as decimal digits: value = (neg ? -1 : 1) * 0.d1d2d3... * 10^point. At most 15
// significant digits (the original's Double-to-text conversion), no trailing zeros; zero has no digits.
struct Decimal {
    bool neg = false;
    std::string digits;
    int point = 0;
};

// True for a whole number of at most 15 digits: its digits are exact, and no cut to 15 changes it.
bool Short_Whole(double value) {
    return std::fabs(value) < 1e15 && std::trunc(value) == value;
}

Decimal To_Decimal(double value, int significant = 15) {
    Decimal d;
    if (!std::isfinite(value) || value == 0) return d;
    if (significant >= 15 && Short_Whole(value)) {
        // Most amounts: the digits of the whole number, as the scientific text below would give them.
        char buf[24];
        const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(std::fabs(value))).ptr;
        d.neg = value < 0;
        d.digits.assign(buf, end);
        d.point = static_cast<int>(d.digits.size());
        while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
        return d;
    }
    char buf[64];
    if (significant == 15) {
        // Short decimals (rates, quantities, prices): their fixed-point "%.15g" text holds the same 15
        // digits as the scientific text below, read off without the general conversion.
        if (const std::size_t size = Short_Decimal_Chars(buf, value, significant)) {
            const char* p = buf;
            const char* end = buf + size;
            if (*p == '-') {
                d.neg = true;
                ++p;
            }
            int whole_digits = 0;
            bool after_point = false;
            for (; p != end; ++p) {
                if (*p == '.') {
                    after_point = true;
                } else if (d.digits.empty() && *p == '0') {
                    if (after_point) --d.point;  // a leading zero after the point moves the point
                } else {
                    if (!after_point) ++whole_digits;
                    d.digits += *p;
                }
            }
            d.point += whole_digits;
            while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
            return d;
        }
    }
    // to_chars with a precision prints exactly as printf's "%.*e" does, without the locale and stream work.
    const auto r =
        std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::scientific, significant - 1);
    *r.ptr = '\0';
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

constexpr std::size_t General_Buffer = 48;
static_assert(Number_Text_Room >= General_Buffer + 2);

// Powers of ten 10^0 ... 10^22, all exact in a Double.
constexpr double Pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// 10^-4 ... 10^16 at index e + 4. The Doubles nearest to 10^-4 ... 10^-1 lie above them, so comparing a
// Double with an entry tells exactly whether it reaches that power.
constexpr double Decade[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4,  1e5, 1e6,
                             1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
// A quarter of 10^-j, j = 0 ... 22 (a threshold: it need not be exact).
constexpr double Quarter[] = {0.25,     0.25e-1,  0.25e-2,  0.25e-3,  0.25e-4,  0.25e-5,  0.25e-6,  0.25e-7,
                              0.25e-8,  0.25e-9,  0.25e-10, 0.25e-11, 0.25e-12, 0.25e-13, 0.25e-14, 0.25e-15,
                              0.25e-16, 0.25e-17, 0.25e-18, 0.25e-19, 0.25e-20, 0.25e-21, 0.25e-22};

// The "%.Ng" text of a value that prints without an exponent (10^-4 <= |value| < 10^N) and lies within a
// quarter grid step of a decimal D = r / 10^k (r below 2^53), written into `buf`; returns the length, or 0
// for any other value. The N-digit decimals of the value's decade (10^E <= |value|) lie 10^(E-N+1) apart;
// a D on that grid so close to the value is the nearest one, the decimal printf rounds to. The fused
// multiply-add measures value * 10^k - r without rounding the product first.
// On a processor with fused multiply-add (nearly every one the program runs on) the test below is one
// instruction; elsewhere it is the library's exact software fma. The choice is made once, at load time.
__attribute__((target_clones("fma", "default")))
std::size_t Short_Decimal_Chars(char* buf, double value, int significant) {
    const double a = std::fabs(value);
    if (!(a >= Decade[0]) || !(a < Pow10[significant])) return 0;
    // 10^e <= a < 10^(e + 1): from the binary exponent (floor(b * log10 2) never overshoots), then one step.
    std::uint64_t bits;
    std::memcpy(&bits, &a, sizeof bits);
    const int b = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    int e = std::max((b * 1233) >> 12, -4);
    while (e + 1 < significant && a >= Decade[e + 1 + 4]) ++e;
    for (int k = 0; k <= significant - 1 - e; ++k) {
        const double scaled = a * Pow10[k];
        if (scaled >= 9007199254740992.0) break;
        // The integer nearest to the scaled value (any other fails the test below).
        auto r = static_cast<std::int64_t>(scaled + 0.5);
        // A quarter of the grid step, in units of 10^-k: 0.25 * 10^(e - N + 1 + k), an exponent <= 0.
        const double quarter = Quarter[significant - 1 - e - k];
        if (!(std::fabs(std::fma(a, Pow10[k], -static_cast<double>(r))) < quarter)) continue;
        if (k == 0 && static_cast<double>(r) >= Pow10[significant])
            return 0;  // 10^N: printed with an exponent
        int decimals = k;
        while (decimals > 0 && r % 10 == 0) {
            r /= 10;
            --decimals;
        }
        // r / 10^decimals as fixed-point text: the digits of r (last first in `digits`) with the point
        // `decimals` from the right.
        char digits[24];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + r % 10);
            r /= 10;
        } while (r != 0);
        char* out = buf;
        if (value < 0) *out++ = '-';
        int i = count;
        if (count <= decimals) {
            *out++ = '0';
            *out++ = '.';
            for (int z = count; z < decimals; ++z) *out++ = '0';
        } else {
            while (i > decimals) *out++ = digits[--i];
            if (decimals > 0) *out++ = '.';
        }
        while (i > 0) *out++ = digits[--i];
        return static_cast<std::size_t>(out - buf);
    }
    return 0;
}

// "%.Ng" turned into the original's shortest form: "E" and a signed two-digit exponent, written into `buf`
// (General_Buffer bytes); returns the length. Whole numbers below 10^N and short decimals take the roads
// above; the rest go through to_chars with a precision, which prints exactly what printf's "%.*g" prints.
std::size_t General_Chars(char* buf, double value, int significant) {
    if (!std::isfinite(value) || value == 0) {
        buf[0] = '0';
        return 1;
    }
    if (value == std::trunc(value) && std::fabs(value) < Pow10[significant]) {
        return static_cast<std::size_t>(
            std::to_chars(buf, buf + General_Buffer, static_cast<std::int64_t>(value)).ptr - buf);
    }
    if (const std::size_t size = Short_Decimal_Chars(buf, value, significant)) return size;
    char* end = std::to_chars(buf, buf + General_Buffer, value, std::chars_format::general, significant).ptr;
    for (char* p = buf; p != end; ++p) {
        if (*p == 'e') {
            *p = 'E';
            break;
        }
    }
    return static_cast<std::size_t>(end - buf);
}

std::string General_Text(double value, int significant) {
    char buf[General_Buffer];
    return std::string(buf, General_Chars(buf, value, significant));
}

// The number text of the files from the general form written at out + 1 (size bytes), put in place so
// that it starts at `out`, which has Number_Text_Room bytes: the zero before the point dropped ("0.5" ->
// ".5", "-0.5" -> "-.5"), a blank before unless negative and a blank after. Returns the end. A general
// form is never longer than 25 bytes, so a move of a fixed 32 bytes takes all of it (and stays inside the
// room), done without a call.
char* Frame_In_Place(char* out, std::size_t size) {
    constexpr std::size_t Move = 32;
    static_assert(Number_Text_Room >= 3 + Move);
    char* const digits = out + 1;
    char* end = digits + size;
    if (size > 0 && digits[0] == '-') {
        if (size >= 3 && digits[1] == '0' && digits[2] == '.') {
            std::memmove(out + 1, digits + 2, Move);
            out[0] = '-';
            end = out + size - 1;
        } else {
            std::memmove(out, digits, Move);
            end = out + size;
        }
    } else if (size >= 2 && digits[0] == '0' && digits[1] == '.') {
        std::memmove(out + 1, digits + 1, Move);
        out[0] = ' ';
        end = out + size;
    } else {
        out[0] = ' ';
    }
    *end++ = ' ';
    return end;
}

}  // namespace

// A decimal of at most 15 significant digits and 22 places, as "123.45" or ".5", taken whole: its digits as
// a whole number and a power of ten are both exact doubles, so their quotient is the correctly rounded value,
// the one from_chars gives, without its cost. Anything else (an exponent, more digits) is left to it.
static std::optional<double> Short_Decimal(std::string_view text) {
    static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = text.data();
    const char* const end = p + text.size();
    std::uint64_t digits = 0;
    int significant = 0, places = 0;
    while (p < end && *p == '0') ++p;  // leading zeros are not significant
    bool any = p != text.data();
    for (; p < end && Is_Digit(*p); ++p) {
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        if (++significant > 15) return std::nullopt;
        any = true;
    }
    if (p < end && *p == '.') {
        for (++p; p < end && Is_Digit(*p); ++p) {
            if ((digits != 0 || *p != '0') && ++significant > 15) return std::nullopt;
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
            if (++places > 22) return std::nullopt;
            any = true;
        }
    }
    if (p != end || !any) return std::nullopt;
    return static_cast<double>(digits) / Powers[places];
}

double Val(std::string_view text) {
    // Fast path: a plain decimal number and nothing else, as the files hold them.
    // One optional sign: from_chars takes "-" but not "+", so a "+" is stepped over, never a second sign.
    if (!text.empty()) {
        const bool sign = text[0] == '+' || text[0] == '-';
        const std::size_t start = text[0] == '+' ? 1 : 0;
        const std::size_t lead = sign ? 1 : 0;
        if (lead < text.size() && (Is_Digit(text[lead]) || text[lead] == '.')) {
            if (auto exact = Short_Decimal(text.substr(lead)))
                return lead > 0 && text[lead - 1] == '-' ? -*exact : *exact;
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
    // Counts, flags and codes are whole already: their own nearest.
    if (std::trunc(value) == value) return value;
    int old = std::fegetround();
    if (old == FE_TONEAREST) return std::nearbyint(value);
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
    if (!std::isfinite(value) || value == 0 || Short_Whole(value)) return value;
    char buf[General_Buffer];
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::general, 15);
    double cut = 0;
    if (std::from_chars(buf, r.ptr, cut).ec == std::errc()) return cut;
    *r.ptr = '\0';  // beyond the range of from_chars (overflow to infinity, underflow): as strtod reads it
    return std::strtod(buf, nullptr);
}

namespace {

// Round_Digits with the adder given as a decimal: the adder's mantissa and exponent (adder = ma * 10^ea).
double Round_Digits_Core(double value, int decimals, __int128 ma, int ea, double adder) {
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
    const double adder_digit = adder;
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

}  // namespace

double Round_Digits(double value, int decimals, int adder_digit) {
    return Round_Digits_Core(value, decimals, adder_digit, 0, adder_digit);
}

double Round_Digits_With_Adder(double value, int decimals, double adder) {
    if (!std::isfinite(adder)) return std::floor((Cut_15(value) * std::pow(10.0, decimals) * 10 + adder) / 10);
    const Decimal a = To_Decimal(adder);
    __int128 ma = 0;
    for (char c : a.digits) ma = ma * 10 + (c - '0');
    if (a.neg) ma = -ma;
    const int ea = a.digits.empty() ? 0 : a.point - static_cast<int>(a.digits.size());
    return Round_Digits_Core(value, decimals, ma, ea, adder);
}

char* Put_Number_Text(char* out, double value) {
    if (value == 0) {  // a third of the numbers the writers meet
        out[0] = ' ';
        out[1] = '0';
        out[2] = ' ';
        return out + 3;
    }
    // A whole number below 10^15 (yen, counts: most of the numbers written) has fifteen digits at most,
    // so its shortest form is its integer digits, which are quicker to make.
    if (value > -1e15 && value < 1e15) {
        const auto whole = static_cast<std::int64_t>(value);
        if (static_cast<double>(whole) == value) return Put_Integer_Text(out, whole);
    }
    // The other numbers of a file are mostly crew figures, rates and factors that recur from entry to entry,
    // and finding their shortest form takes a search: the texts made last on the thread are kept, one for
    // each of 256 slots chosen by the value's bits. Zero never comes this far, so an empty slot (the bits of
    // zero) matches nothing.
    struct Made {
        std::uint64_t bits;
        std::uint8_t size;
        char text[31];
    };
    thread_local Made made[256] = {};
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Made& m = made[(bits * 0x9E3779B97F4A7C15u) >> 56];
    if (m.bits == bits) {
        std::memcpy(out, m.text, sizeof m.text);
        return out + m.size;
    }
    char* const end = Frame_In_Place(out, General_Chars(out + 1, value, 15));
    const auto size = static_cast<std::size_t>(end - out);
    if (size <= sizeof m.text) {
        m.bits = bits;
        m.size = static_cast<std::uint8_t>(size);
        std::memcpy(m.text, out, size);
    }
    return end;
}

char* Put_Integer_Text(char* out, std::int64_t value) {
    // A whole number has no zero before a point to drop: its sign or a blank, its digits and a blank, each
    // put where it stays.
    const bool negative = value < 0;
    out[0] = negative ? '-' : ' ';
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char* const end = std::to_chars(out + 1, out + Number_Text_Room - 1, magnitude).ptr;
    *end = ' ';
    return end + 1;
}

void Append_Number_Text(std::string& out, double value) {
    char buf[Number_Text_Room];
    out.append(buf, Put_Number_Text(buf, value));
}

void Append_Integer_Text(std::string& out, std::int64_t value) {
    char buf[Number_Text_Room];
    out.append(buf, Put_Integer_Text(buf, value));
}

std::string Number_Text(double value) {
    std::string text;
    Append_Number_Text(text, value);
    return text;
}

std::string Single_Number_Text(float value) {
    char buf[Number_Text_Room];
    return std::string(buf, Frame_In_Place(buf, General_Chars(buf + 1, static_cast<double>(value), 7)));
}

std::string Integer_Text(std::int64_t value) {
    std::string text;
    Append_Integer_Text(text, value);
    return text;
}

std::string Str_Text(double value) {
    std::string s = Number_Text(value);
    s.pop_back();
    return s;
}

std::string Plain_Number_Text(double value) { return General_Text(value, 15); }

std::string Plain_Single_Text(float value) { return General_Text(static_cast<double>(value), 7); }

std::string Half_Width_Figures(std::string_view text) {
    std::string half;
    half.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
        if (i + 2 < text.size() && byte(0) == 0xEF && byte(1) == 0xBC) {
            // U+FF0C to U+FF19: "，", "－", "．", "／" (not a figure) and "０" to "９".
            const unsigned char last = byte(2);
            if ((last >= 0x8C && last <= 0x8E) || (last >= 0x90 && last <= 0x99)) {
                half += static_cast<char>(last - 0x8C + ',');
                i += 2;
                continue;
            }
        } else if (i + 2 < text.size() && byte(0) == 0xE2 && byte(1) == 0x88 && byte(2) == 0x92) {
            half += '-';  // U+2212
            i += 2;
            continue;
        }
        half += text[i];
    }
    return half;
}

std::optional<double> Typed_Number(std::string_view typed) {
    // Only a text with bytes beyond ASCII can hold a full-width figure.
    std::string half;
    std::string_view text = typed;
    if (std::any_of(typed.begin(), typed.end(),
                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        half = Half_Width_Figures(typed);
        text = half;
    }
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::string plain;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain += '-';
        ++i;
    }
    // The whole part: digits, grouped in threes when a "," stands in it.
    const std::size_t whole_start = i;
    int group = -1;  // digits since the last ",", -1 before the first one
    while (i < text.size() && (Is_Digit(text[i]) || text[i] == ',')) {
        if (text[i] == ',') {
            if (i == whole_start || (group != -1 && group != 3) || (group == -1 && i - whole_start > 3))
                return std::nullopt;
            group = 0;
        } else {
            plain += text[i];
            if (group != -1) ++group;
        }
        ++i;
    }
    if (group != -1 && group != 3) return std::nullopt;
    plain.append(text.substr(i));  // fraction and exponent, checked by the conversion
    const char* first = plain.data();
    const char* last = plain.data() + plain.size();
    if (first == last) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Formula_Number_Text(double value) {
    if (!std::isfinite(value)) return Plain_Number_Text(value);  // no formula takes it: the write is refused
    const Decimal d = To_Decimal(value);
    if (d.digits.empty()) return "0";
    std::string text = d.neg ? "-" : "";
    const int size = static_cast<int>(d.digits.size());
    if (d.point <= 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-d.point), '0');
        text += d.digits;
    } else if (d.point >= size) {
        text += d.digits;
        text.append(static_cast<std::size_t>(d.point - size), '0');
    } else {
        text.append(d.digits, 0, static_cast<std::size_t>(d.point));
        text += '.';
        text.append(d.digits, static_cast<std::size_t>(d.point));
    }
    return text;
}

double Round_Half_Away(double value, int decimals) {
    Decimal d = Round_Decimal(To_Decimal(value), decimals);
    if (d.digits.empty()) return 0;
    std::string text = (d.neg ? "-0." : "0.") + d.digits + "e" + std::to_string(d.point);
    return From_Decimal_Text(text);
}

std::string Format_Number(double value, std::string_view pattern) {
    // Pattern: integer placeholders (# and 0, with "," for grouping), an optional "." and fraction
    // placeholders. Literal characters are copied where they stand around the number.
    std::size_t first = std::string_view::npos, last = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '#' && pattern[i] != '0') continue;
        if (first == std::string_view::npos) first = i;
        last = i;
    }
    if (first == std::string_view::npos) return std::string(pattern);
    const std::string_view prefix = pattern.substr(0, first);
    const std::string_view suffix = pattern.substr(last + 1);
    bool dot = false, grouping = false;
    int min_int = 0, min_frac = 0, max_frac = 0;
    for (std::size_t i = first; i <= last; ++i) {
        const char c = pattern[i];
        if (!dot) {
            if (c == '.') dot = true;
            else if (c == ',') grouping = true;
            else if (c == '0') ++min_int;
        } else if (c == '0') {
            ++min_frac, ++max_frac;
        } else if (c == '#') {
            ++max_frac;
        }
    }
    const Decimal d = Round_Decimal(To_Decimal(value), max_frac);
    const int n = static_cast<int>(d.digits.size());
    // The whole part: the digits before the point (zeros past the last digit), "" below 1, then zeros in
    // front up to the placeholders' minimum. The fraction: what the rounding kept, at most max_frac digits.
    const int whole_digits = std::max(d.point, 0);
    const int whole_size = std::max(whole_digits, min_int);
    int fraction_size = n - d.point;  // digits after the point, zeros after it included
    if (fraction_size < 0) fraction_size = 0;
    auto fraction_digit = [&](int i) {  // the i-th digit after the point, from 0
        const int at = d.point + i;
        return at < 0 || at >= n ? '0' : d.digits[static_cast<std::size_t>(at)];
    };
    int shown_fraction = std::max(fraction_size, min_frac);
    while (shown_fraction > min_frac && fraction_digit(shown_fraction - 1) == '0') --shown_fraction;
    std::string out;
    out.reserve(prefix.size() + suffix.size() + static_cast<std::size_t>(whole_size + whole_size / 3 + shown_fraction) + 2);
    out += prefix;
    if (d.neg && n > 0) out += '-';
    for (int i = 0; i < whole_size; ++i) {
        const int at = i - (whole_size - whole_digits);  // place in the digits, below 0 for padding
        if (grouping && whole_size > 3 && i > 0 && (whole_size - i) % 3 == 0) out += ',';
        out += at < 0 || at >= n ? '0' : d.digits[static_cast<std::size_t>(at)];
    }
    if (shown_fraction > 0 || (dot && min_frac > 0)) {
        out += '.';
        for (int i = 0; i < shown_fraction; ++i) out += fraction_digit(i);
    }
    out += suffix;
    return out;
}

// Format_Comma_0 rounds the value half away from zero after cutting it to 15 significant digits; from 1 to
// below 10^14 in size the same digits come straight from the whole part, one up when the fraction is past
// one half. A fraction within a few units of the 15th digit of one half could round either way through the
// cut: it goes through Format_Comma_0, as does any other value.
namespace {

// The digits of n with a comma before every third from the right, written backwards to end at `end`;
// returns where they start and gives their number in `digits`.
char* Put_Grouped(char* end, std::uint64_t n, int& digits) {
    char* p = end;
    digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) *--p = ',';
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
        ++digits;
    } while (n != 0);
    return p;
}

}  // namespace

void Append_Comma_0(std::string& out, double value) {
    const double size = std::fabs(value);
    if (!(size >= 1 && size < 1e14)) {
        out += Format_Comma_0(value);
        return;
    }
    static constexpr double Units[] = {1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8,
                                       1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2, 1e-1};
    const double whole = std::floor(size);
    const double fraction = size - whole;  // exact
    char text[24];
    char* const end = text + sizeof text;
    int digits = 0;
    char* start = Put_Grouped(end, static_cast<std::uint64_t>(whole), digits);
    if (fraction != 0) {
        if (std::fabs(fraction - 0.5) <= 4 * Units[digits - 1]) {
            out += Format_Comma_0(value);
            return;
        }
        if (fraction > 0.5) start = Put_Grouped(end, static_cast<std::uint64_t>(whole) + 1, digits);
    }
    if (value < 0) *--start = '-';
    out.append(start, static_cast<std::size_t>(end - start));
}

}  // namespace common
