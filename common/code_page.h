// The code page of every file the programs read or write: CP932 (Windows-31J) at the file boundary,
// UTF-8 inside the programs.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// Result of a conversion. On failure `text` holds what was converted before the bad sequence and
// `error_offset` is the byte offset of that sequence in the input.
struct Convert_Result {
    std::string text;
    bool ok = true;
    std::size_t error_offset = 0;
};

// CP932 bytes -> UTF-8. A byte sequence that is not CP932 is reported, never dropped.
Convert_Result Cp932_To_Utf8(std::string_view cp932);

// The same conversion appended to `out`, for a text decoded piece by piece: converts from the start as far
// as it goes and returns the bytes taken. It stops before a sequence that is not CP932 (Cp932_To_Utf8 names
// it) and before a lead byte that ends the piece (its character goes on in the next piece).
std::size_t Cp932_To_Utf8_Append(std::string_view cp932, std::string& out);

// A CP932 byte that begins a character of two bytes.
constexpr bool Cp932_Lead_Byte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The index of the first byte above 0x7F in bytes[from, size), or `size`: the end of the ASCII run that
// needs no decoding (sixteen bytes at a time).
inline std::size_t Next_High_Byte(const char* bytes, std::size_t from, std::size_t size) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t i = from;
#if defined(__SSE2__)
    while (i + 16 <= size) {
        const int highs = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
        if (highs != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(highs)));
        i += 16;
    }
#endif
    constexpr std::uint64_t Highs = 0x8080808080808080ull;
    while (i + 8 <= size) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word & Highs) break;
        i += 8;
    }
    while (i < size && p[i] < 0x80) ++i;
    return i;
}

// CP932 bytes decoded where they stand, for a reader that finds its fields in the bytes and decodes only the
// texts it takes: each character's UTF-8 is the one Cp932_To_Utf8 gives it (the process's one cache of the
// characters met, shared by every thread), so a text decoded alone is what the whole file decoded holds.
// The length of the bytes in UTF-8, or nothing when a byte sequence is not CP932.
std::optional<std::size_t> Cp932_Utf8_Size(std::string_view cp932);
// Writes the UTF-8 of bytes already found good (Cp932_Utf8_Size) to `out`, which has room for three bytes
// per byte; returns the length written.
std::size_t Cp932_Decode_Into(std::string_view cp932, char* out);

// UTF-8 -> CP932 bytes. A character CP932 cannot hold (or broken UTF-8) is reported, never dropped.
Convert_Result Utf8_To_Cp932(std::string_view utf8);

// UTF-8 -> CP932 for texts the programs write: a character CP932 cannot hold becomes "?" so the file is
// still written whole; `ok` is false when that happened.
Convert_Result Utf8_To_Cp932_Lossy(std::string_view utf8);
// The same conversion of a text the caller gives up, made where the text stands (CP932 is never longer than
// the UTF-8 it comes from), so a long text needs no second buffer: `text` holds the CP932 bytes afterwards.
// Returns false when a character was written as "?", as `ok` of Utf8_To_Cp932_Lossy.
bool Utf8_To_Cp932_Lossy_In_Place(std::string& text);

// Number of characters (code points) of a UTF-8 text; Left/Mid/Right count characters as the original did.
std::size_t Char_Count(std::string_view utf8);
std::string Left_Chars(std::string_view utf8, std::size_t n);
std::string Mid_Chars(std::string_view utf8, std::size_t start_1, std::size_t n = std::string::npos);
std::string Right_Chars(std::string_view utf8, std::size_t n);

// Byte length of a text in CP932 (LenB of the original): a full-width character counts 2.
std::size_t Cp932_Length(std::string_view utf8);

}  // namespace common
