// The code page of every file the programs read or write: CP932 (Windows-31J) at the file boundary,
// UTF-8 inside the programs.
#pragma once

#include <cstddef>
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
