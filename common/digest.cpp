#include "common/digest.h"

#include <openssl/evp.h>

#include <new>

namespace common {

namespace {

int Hex_Value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Digest Digest_Of(std::string_view bytes) {
    Digest out{};
    unsigned int size = 0;
    // The one way it fails is that the library cannot get the memory to do it: no digest stands in for it.
    if (::EVP_Digest(bytes.data(), bytes.size(), out.data(), &size, ::EVP_sha256(), nullptr) != 1 ||
        size != out.size())
        throw std::bad_alloc();
    return out;
}

std::string Digest_Text(const Digest& digest) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(64);
    for (std::uint8_t byte : digest) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

std::optional<Digest> Digest_From_Text(std::string_view text) {
    if (text.size() != 64) return std::nullopt;
    Digest digest{};
    for (std::size_t i = 0; i < 32; ++i) {
        const int high = Hex_Value(text[2 * i]);
        const int low = Hex_Value(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        digest[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return digest;
}

}  // namespace common
