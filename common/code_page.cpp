#include "common/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace common {
namespace {

// A conversion descriptor per direction, opened once per thread: opening one loads the code-page module.
iconv_t Descriptor(const char* to, const char* from) {
    struct Cached {
        iconv_t cd = reinterpret_cast<iconv_t>(-1);
        ~Cached() {
            if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
        }
    };
    thread_local Cached to_utf8, to_cp932;
    Cached& slot = std::strcmp(to, "UTF-8") == 0 ? to_utf8 : to_cp932;
    if (slot.cd == reinterpret_cast<iconv_t>(-1)) slot.cd = iconv_open(to, from);
    else iconv(slot.cd, nullptr, nullptr, nullptr, nullptr);
    return slot.cd;
}

// A conversion table of 0x10000 entries, all 0. Taken zeroed from the system, so that only the pages of the
// characters met are ever touched: a table zeroed here would touch all 64 of its pages at the first character.
struct Free_Table {
    void operator()(std::uint32_t* table) const { std::free(table); }
};
using Code_Table = std::unique_ptr<std::uint32_t[], Free_Table>;
Code_Table New_Code_Table() {
    auto* table = static_cast<std::uint32_t*>(std::calloc(0x10000, sizeof(std::uint32_t)));
    if (!table) throw std::bad_alloc();
    return Code_Table(table);
}

// Entry of the conversion tables below for one character: 0 not yet converted, Unconvertible, else the
// converted length in the top byte and the converted bytes (first byte high) below.
constexpr std::uint32_t Unconvertible = 0xFFFFFFFFu;

// The table entry of the `length` bytes at `in` (one character) converted by `cd`: Unconvertible when iconv
// refuses them or gives more than `max_out` bytes.
std::uint32_t Table_Entry(iconv_t cd, const char* in, std::size_t length, std::size_t max_out) {
    char* in_ptr = const_cast<char*>(in);
    std::size_t in_left = length;
    char bytes[8];
    char* out_ptr = bytes;
    std::size_t out_left = sizeof bytes;
    const std::size_t rc = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    const auto produced = static_cast<std::size_t>(out_ptr - bytes);
    if (rc == static_cast<std::size_t>(-1) || in_left != 0 || produced < 1 || produced > max_out)
        return Unconvertible;
    std::uint32_t entry = static_cast<std::uint32_t>(produced) << 24;
    for (std::size_t k = 0; k < produced; ++k)
        entry |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k])) << (8 * (produced - 1 - k));
    return entry;
}

// Copies the ASCII run of p[i, end) to `o` as it is, eight bytes at a time while none has the top bit set
// (through a register, so the copy may overlap the input); returns where the run stops.
inline __attribute__((always_inline)) std::size_t Copy_Ascii(const unsigned char* p, std::size_t i,
                                                              std::size_t end, char*& o) {
    while (i + 8 <= end) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        const std::uint64_t high = word & 0x8080808080808080ull;
        if (high == 0) {
            std::memcpy(o, &word, 8);
            o += 8;
            i += 8;
            continue;
        }
        // The run ends among these eight bytes. They are stored all the same (what follows the run is written
        // over afterwards), unless the output trails the input by one to seven bytes: then the store would
        // reach input bytes not read yet.
        const auto run = static_cast<std::size_t>(__builtin_ctzll(high) / 8);
        const auto in = reinterpret_cast<std::uintptr_t>(p + i);
        const auto out = reinterpret_cast<std::uintptr_t>(o);
        if (out == in || out + 8 <= in || out >= in + 8) {
            std::memcpy(o, &word, 8);
        } else {
            for (std::size_t k = 0; k < run; ++k) o[k] = static_cast<char>(p[i + k]);
        }
        o += run;
        return i + run;
    }
    while (i < end && p[i] < 0x80) *o++ = static_cast<char>(p[i++]);
    return i;
}

// UTF-8 -> CP932 through a per-thread table of the characters met so far: each character of the Basic
// Multilingual Plane is converted by iconv once and then copied. CP932 has no shift states, so a character
// converts alone exactly as it does inside a longer text. No character grows (ASCII stays one byte, the
// others become one or two bytes from two or three), so `out` may be `in` itself, converted where it stands.
// Stops at the first character it does not take (broken or overlong UTF-8, a surrogate, a character beyond
// the plane or one CP932 cannot hold). Returns the input bytes taken; `written` is the output length.
std::size_t Utf8_To_Cp932_By_Table(const char* in, std::size_t size, char* out, std::size_t& written) {
    // Entry per code point, as Table_Entry makes it.
    thread_local Code_Table table_of_thread;
    std::uint32_t* table = table_of_thread.get();
    const auto* p = reinterpret_cast<const unsigned char*>(in);
    char* o = out;
    std::size_t i = 0;
    while (i < size) {
        i = Copy_Ascii(p, i, size, o);
        if (i >= size) break;
        // A run of three-byte characters the table holds already (most Japanese text) in one loop; any
        // other byte leaves it for the steps below.
        if (table) {
            while (i + 2 < size) {
                const unsigned char b0 = p[i], b1 = p[i + 1], b2 = p[i + 2];
                if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) break;
                const std::uint32_t code = (static_cast<std::uint32_t>(b0 & 0x0F) << 12) |
                                           (static_cast<std::uint32_t>(b1 & 0x3F) << 6) | (b2 & 0x3F);
                if (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)) break;
                const std::uint32_t entry = table[code];
                if (entry == 0 || entry == Unconvertible) break;
                // Both bytes are stored, the converted ones first: a one-byte character's second is written
                // over next (the output never passes the character just read, so no unread input is hit).
                const std::uint32_t length = entry >> 24;
                const char bytes[2] = {static_cast<char>(length == 2 ? (entry >> 8) & 0xFF : entry & 0xFF),
                                       static_cast<char>(entry & 0xFF)};
                std::memcpy(o, bytes, 2);
                o += length;
                i += 3;
            }
            if (i >= size) break;
            if (p[i] < 0x80) continue;
        }
        const unsigned char lead = p[i];
        std::uint32_t code;
        std::size_t length;
        if (lead >= 0xC2 && lead <= 0xDF && i + 1 < size && (p[i + 1] & 0xC0) == 0x80) {
            code = (static_cast<std::uint32_t>(lead & 0x1F) << 6) | (p[i + 1] & 0x3F);
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF && i + 2 < size && (p[i + 1] & 0xC0) == 0x80 &&
                   (p[i + 2] & 0xC0) == 0x80) {
            code = (static_cast<std::uint32_t>(lead & 0x0F) << 12) |
                   (static_cast<std::uint32_t>(p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F);
            length = 3;
            if (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)) break;
        } else {
            break;
        }
        if (!table) {
            table_of_thread = New_Code_Table();
            table = table_of_thread.get();
        }
        std::uint32_t& entry = table[code];
        if (entry == 0) {
            iconv_t cd = Descriptor("CP932", "UTF-8");
            if (cd == reinterpret_cast<iconv_t>(-1)) break;
            entry = Table_Entry(cd, in + i, length, 2);
        }
        if (entry == Unconvertible) break;
        if ((entry >> 24) == 2) *o++ = static_cast<char>((entry >> 8) & 0xFF);
        *o++ = static_cast<char>(entry & 0xFF);
        i += length;
    }
    written = static_cast<std::size_t>(o - out);
    return i;
}

// One conversion. ASCII is the same in both code pages (0x5C and 0x7E included), so runs of it are copied
// as they are and only the rest goes through iconv. With `lossy`, an unconvertible or broken character
// becomes "?" and is skipped.
Convert_Result Convert(std::string_view input, const char* to, const char* from, bool lossy) {
    Convert_Result result;
    iconv_t cd = Descriptor(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        result.ok = false;
        return result;
    }
    const bool from_utf8 = std::strcmp(from, "UTF-8") == 0;
    std::string out;
    out.reserve(input.size() + input.size() / 2 + 16);
    std::size_t pos = 0;
    char buffer[4096];
    while (pos < input.size()) {
        std::size_t ascii_end = pos;
        while (ascii_end < input.size() && static_cast<unsigned char>(input[ascii_end]) < 0x80) ++ascii_end;
        out.append(input.data() + pos, ascii_end - pos);
        pos = ascii_end;
        if (pos >= input.size()) break;
        // The non-ASCII run up to the next ASCII byte that cannot be part of a character: in CP932 a trail
        // byte may be ASCII, so the run goes on over the byte after each lead byte.
        std::size_t run_end = pos;
        while (run_end < input.size()) {
            auto c = static_cast<unsigned char>(input[run_end]);
            if (c < 0x80) break;
            ++run_end;
            if (!from_utf8 && Cp932_Lead_Byte(c) && run_end < input.size()) ++run_end;
        }
        char* in_ptr = const_cast<char*>(input.data() + pos);
        std::size_t in_left = run_end - pos;
        while (in_left > 0) {
            char* out_ptr = buffer;
            std::size_t out_left = sizeof buffer;
            std::size_t rc = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
            out.append(buffer, static_cast<std::size_t>(out_ptr - buffer));
            if (rc != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
            // EILSEQ or EINVAL: a sequence the source code page does not allow, or one cut off at the end.
            std::size_t offset = static_cast<std::size_t>(in_ptr - input.data());
            if (!lossy) {
                result.ok = false;
                result.error_offset = offset;
                result.text = std::move(out);
                return result;
            }
            if (result.ok) result.error_offset = offset;
            result.ok = false;
            out += '?';
            // Skip one source character: a whole UTF-8 sequence, or one byte when it is broken.
            std::size_t skip = 1;
            auto lead = static_cast<unsigned char>(*in_ptr);
            if (from_utf8) {
                if (lead >= 0xF0) skip = 4;
                else if (lead >= 0xE0) skip = 3;
                else if (lead >= 0xC0) skip = 2;
                if (skip > in_left) skip = in_left;
                for (std::size_t i = 1; i < skip; ++i) {
                    if ((static_cast<unsigned char>(in_ptr[i]) & 0xC0) != 0x80) {
                        skip = i;
                        break;
                    }
                }
            }
            in_ptr += skip;
            in_left -= skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
        pos = run_end;
    }
    result.text = std::move(out);
    return result;
}

bool Is_Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte offset of the character with 0-based index `index`, or the text size when the text is shorter.
std::size_t Char_Offset(std::string_view utf8, std::size_t index) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < index && pos < utf8.size(); ++n) {
        ++pos;
        while (pos < utf8.size() && Is_Continuation(static_cast<unsigned char>(utf8[pos]))) ++pos;
    }
    return pos;
}

}  // namespace

namespace {

// The CP932 characters met so far by any thread of the process, by code (one byte: the byte; two: lead << 8 |
// trail), each entry as Table_Entry makes it. An entry is only ever set to the one value the codec gives its
// character, so threads that meet the same character at once store the same value, and a text decoded on any
// thread finds the characters met before. Zero until met: only the pages of the characters met are touched.
std::atomic<std::uint32_t> cp932_characters[0x10000];

// The entry of a character not met before, found by the codec and kept.
[[gnu::noinline]] std::uint32_t Cp932_Character_Met(std::atomic<std::uint32_t>& place, const char* bytes,
                                                    std::size_t length) {
    iconv_t cd = Descriptor("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return Unconvertible;
    const std::uint32_t entry = Table_Entry(cd, bytes, length, 3);
    place.store(entry, std::memory_order_relaxed);
    return entry;
}

// The entry of the CP932 character that begins at p[i] of `size` bytes (a byte above 0x7F): Unconvertible for
// a sequence CP932 does not allow and for a lead byte that ends the bytes.
inline __attribute__((always_inline)) std::uint32_t Cp932_Character(const unsigned char* p, std::size_t i,
                                                                     std::size_t size) {
    const unsigned char lead = p[i];
    const bool double_byte = Cp932_Lead_Byte(lead);
    if (double_byte && i + 1 >= size) return Unconvertible;
    const std::uint32_t code = double_byte ? (static_cast<std::uint32_t>(lead) << 8) | p[i + 1] : lead;
    std::atomic<std::uint32_t>& place = cp932_characters[code];
    const std::uint32_t entry = place.load(std::memory_order_relaxed);
    if (entry != 0) return entry;
    return Cp932_Character_Met(place, reinterpret_cast<const char*>(p + i), double_byte ? 2 : 1);
}

// CP932 -> UTF-8 through the characters met so far: each one- or two-byte character is converted by iconv
// once and then copied. Stops at the first character the table does not take (a byte
// sequence CP932 does not allow, or a lead byte at the end); returns the input bytes taken and appends the
// UTF-8 of them to `out`.
std::size_t Cp932_To_Utf8_By_Table(std::string_view in, std::string& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    const std::size_t size = in.size();
    // A block of input is converted into a scratch buffer of the thread and appended: a byte of CP932 gives
    // at most three of UTF-8 (a one-byte katakana), so the buffer has room for a block however it ends, and
    // the output is written once, never filled beforehand.
    constexpr std::size_t Block = 1 << 14;
    thread_local std::unique_ptr<char[]> scratch_of_thread;
    if (!scratch_of_thread) scratch_of_thread = std::make_unique<char[]>(3 * Block + 8);
    char* const scratch = scratch_of_thread.get();
    // Two bytes give three: room for most texts. A caller that appends piece by piece has reserved the
    // room for all of them; otherwise the text grows as a string grows, never a piece at a time.
    const std::size_t room = out.size() + size + size / 2 + 16;
    if (out.capacity() < room) out.reserve(std::max(room, 2 * out.capacity()));
    std::size_t i = 0;
    while (i < size) {
        const std::size_t block_end = std::min(size, i + Block);
        char* o = scratch;
        bool stopped = false;
        while (i < block_end) {
            i = Copy_Ascii(p, i, block_end, o);
            if (i >= block_end) break;
            const std::uint32_t entry = Cp932_Character(p, i, size);
            if (entry == Unconvertible) {
                stopped = true;
                break;
            }
            const std::uint32_t produced = entry >> 24;
            for (std::uint32_t k = produced; k-- > 0;) *o++ = static_cast<char>((entry >> (8 * k)) & 0xFF);
            // A character may end one byte past the block: the buffer has room for it.
            i += Cp932_Lead_Byte(p[i]) ? 2 : 1;
        }
        out.append(scratch, static_cast<std::size_t>(o - scratch));
        if (stopped) break;
    }
    return i;
}

}  // namespace

std::optional<std::size_t> Cp932_Utf8_Size(std::string_view cp932) {
    const auto* p = reinterpret_cast<const unsigned char*>(cp932.data());
    const std::size_t size = cp932.size();
    std::size_t utf8 = 0;
    for (std::size_t i = 0;;) {
        const std::size_t high = Next_High_Byte(cp932.data(), i, size);
        utf8 += high - i;
        if (high >= size) return utf8;
        // A text's characters mostly come one after another: the run is taken without looking for the next
        // one sixteen bytes at a time.
        i = high;
        do {
            const std::uint32_t entry = Cp932_Character(p, i, size);
            if (entry == Unconvertible) return std::nullopt;
            utf8 += entry >> 24;
            i += Cp932_Lead_Byte(p[i]) ? 2 : 1;
        } while (i < size && p[i] >= 0x80);
    }
}

std::size_t Cp932_Decode_Into(std::string_view cp932, char* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(cp932.data());
    const std::size_t size = cp932.size();
    char* o = out;
    // A field's runs of ASCII between its characters are a few bytes: copied a byte at a time.
    for (std::size_t i = 0; i < size;) {
        if (p[i] < 0x80) {
            *o++ = static_cast<char>(p[i++]);
            continue;
        }
        const std::uint32_t entry = Cp932_Character(p, i, size);
        if (entry == Unconvertible) break;  // never for bytes found good
        switch (entry >> 24) {
            case 3:
                *o++ = static_cast<char>(entry >> 16);
                [[fallthrough]];
            case 2:
                *o++ = static_cast<char>(entry >> 8);
                [[fallthrough]];
            default:
                *o++ = static_cast<char>(entry);
        }
        i += Cp932_Lead_Byte(p[i]) ? 2 : 1;
    }
    return static_cast<std::size_t>(o - out);
}

std::size_t Cp932_To_Utf8_Append(std::string_view cp932, std::string& out) {
    return Cp932_To_Utf8_By_Table(cp932, out);
}

Convert_Result Cp932_To_Utf8(std::string_view cp932) {
    Convert_Result result;
    const std::size_t taken = Cp932_To_Utf8_By_Table(cp932, result.text);
    if (taken == cp932.size()) return result;
    // The table stopped at the start of a character: the rest goes the general way, which finds and names
    // the bad sequence.
    Convert_Result rest = Convert(cp932.substr(taken), "UTF-8", "CP932", false);
    result.text += rest.text;
    result.ok = rest.ok;
    result.error_offset = rest.ok ? 0 : taken + rest.error_offset;
    return result;
}

namespace {

// The table first; a text it does not take whole goes the general way from its start.
Convert_Result To_Cp932(std::string_view utf8, bool lossy) {
    Convert_Result result;
    result.text.resize(utf8.size());
    std::size_t written = 0;
    if (Utf8_To_Cp932_By_Table(utf8.data(), utf8.size(), result.text.data(), written) == utf8.size()) {
        result.text.resize(written);
        return result;
    }
    return Convert(utf8, "CP932", "UTF-8", lossy);
}

}  // namespace

Convert_Result Utf8_To_Cp932(std::string_view utf8) {
    return To_Cp932(utf8, false);
}

Convert_Result Utf8_To_Cp932_Lossy(std::string_view utf8) {
    return To_Cp932(utf8, true);
}

bool Utf8_To_Cp932_Lossy_In_Place(std::string& text) {
    std::size_t written = 0;
    const std::size_t taken = Utf8_To_Cp932_By_Table(text.data(), text.size(), text.data(), written);
    if (taken == text.size()) {
        text.resize(written);
        return true;
    }
    // The table stopped at the start of a character: the rest goes the general way, which converts it as it
    // would inside the whole text.
    Convert_Result rest = Convert(std::string_view(text).substr(taken), "CP932", "UTF-8", true);
    text.resize(written);
    text += rest.text;
    return rest.ok;
}

std::size_t Char_Count(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if (!Is_Continuation(c)) ++n;
    return n;
}

std::string Left_Chars(std::string_view utf8, std::size_t n) {
    return std::string(utf8.substr(0, Char_Offset(utf8, n)));
}

std::string Mid_Chars(std::string_view utf8, std::size_t start_1, std::size_t n) {
    if (start_1 == 0) start_1 = 1;
    std::size_t begin = Char_Offset(utf8, start_1 - 1);
    std::string_view rest = utf8.substr(begin);
    if (n == std::string::npos) return std::string(rest);
    return std::string(rest.substr(0, Char_Offset(rest, n)));
}

std::string Right_Chars(std::string_view utf8, std::size_t n) {
    std::size_t count = Char_Count(utf8);
    if (n >= count) return std::string(utf8);
    return std::string(utf8.substr(Char_Offset(utf8, count - n)));
}

std::size_t Cp932_Length(std::string_view utf8) { return Utf8_To_Cp932_Lossy(utf8).text.size(); }

}  // namespace common
