#include "common/digest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace common {
namespace {

// The standard test vectors (the empty message, "abc", the 448- and 896-bit messages, a million "a"), and
// every length where the padding takes another block (55, 56 and 119, 120 bytes) or none (64).
TEST(Digest, IsTheSha256OfTheBytes) {
    struct Case {
        std::string bytes;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmno"
         "pqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        // A NUL byte is a byte like any other, not the end of the bytes.
        {std::string(1, '\0'), "6e340b9cffb37a989ca544e6bb780a2c78901d3fb33738768511a30617afa01d"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {std::string(120, 'a'), "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        EXPECT_EQ(Digest_Text(Digest_Of(c.bytes)), c.digest);
    }
    // Bytes beyond ASCII (CP932's lead bytes) count as the unsigned values they are.
    EXPECT_NE(Digest_Of("\x82\xa0"), Digest_Of("\x02\x20"));
}

TEST(Digest, TextReadsBackAndNothingElseIsADigest) {
    const Digest d = Digest_Of("業務");
    EXPECT_EQ(Digest_From_Text(Digest_Text(d)), d);
    std::string upper = Digest_Text(d);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(Digest_From_Text(upper), d);
    const std::string text = Digest_Text(d);
    for (const std::string& bad : {std::string(), text.substr(1), text + "0", " " + text.substr(1),
                                   text.substr(0, 63) + "g", text.substr(0, 62) + "-1"})
        EXPECT_FALSE(Digest_From_Text(bad)) << bad;
}

}  // namespace
}  // namespace common
