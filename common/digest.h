// The SHA-256 digest of a file's bytes, by which a program knows a file again by what it holds rather than
// by its times or its place on the disk (a project file touched, or copied back over itself; the result copy
// a project was saved with).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace common {

using Digest = std::array<std::uint8_t, 32>;

// The SHA-256 of `bytes`, by the system's libcrypto. Throws std::bad_alloc where it cannot get the memory.
Digest Digest_Of(std::string_view bytes);

// The digest as 64 lower-case hexadecimal digits, and back: a text that is not exactly 64 such digits (either
// case) is no digest.
std::string Digest_Text(const Digest& digest);
std::optional<Digest> Digest_From_Text(std::string_view text);

}  // namespace common
