#include "common/cp932_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/code_page.h"
#include "file_test_folder.h"

namespace {
namespace fs = std::filesystem;
using namespace common;
using file_layer_tests::Temp_Folder;

TEST_F(Temp_Folder, Cp932FilesDecodeOrNameTheBadOffset) {
    Put(dir / "ok.txt", "\x91\xaa\x97\xca\r\n");
    Read_Result ok = Read_Cp932_File(dir / "ok.txt");
    ASSERT_TRUE(ok.ok);
    EXPECT_EQ(ok.text, "測量\r\n");

    Put(dir / "bad.txt", std::string("ab\x80\x00", 4));
    Read_Result bad = Read_Cp932_File(dir / "bad.txt");
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.message.find("2 バイト目"), std::string::npos) << bad.message;

    EXPECT_FALSE(Read_Cp932_File(dir / "missing.txt").ok);

    Put(dir / "empty.txt", "");
    Read_Result empty = Read_Cp932_File(dir / "empty.txt");
    EXPECT_TRUE(empty.ok);
    EXPECT_EQ(empty.text, "");

    ASSERT_TRUE(Write_Cp932_File(dir / "out.txt", "①Ⅰ㍑\r\n").ok);
    EXPECT_EQ(Get(dir / "out.txt"), "\x87\x40\x87\x54\x87\x67\r\n");
    Write_Result lossy = Write_Cp932_File(dir / "lossy.txt", "a😀");
    EXPECT_TRUE(lossy.ok);
    EXPECT_FALSE(lossy.notice.empty());
    EXPECT_EQ(Get(dir / "lossy.txt"), "a?");
}

// A file is decoded a piece at a time as it is read: a character that the pieces cut in two, a bad byte
// far into the file and a file that ends inside a character read as a whole file decoded at once reads.
TEST_F(Temp_Folder, Cp932FilesReadInPiecesDecodeAsAWhole) {
    const std::string kanji = "\x91\xaa";  // 測
    struct Case {
        const char* what;
        std::size_t ascii_before;  // bytes before the first character, to put it across a piece's end
        std::string tail;
        bool ok;
        std::size_t bad_offset;
    };
    const Case cases[] = {
        {"character across 64 KiB", 65535, kanji + kanji + "\r\n", true, 0},
        {"character across 128 KiB", 131071, kanji + "\r\n", true, 0},
        {"character ending at 64 KiB", 65534, kanji + "\r\n", true, 0},
        {"bad byte after 64 KiB", 70000, "\x80" + kanji, false, 70000},
        {"bad byte as the last of a piece", 65535, "\xa0" + kanji, false, 65535},
        {"ends inside a character", 65535, kanji + "\x91", false, 65537},
    };
    for (const Case& c : cases) {
        const std::string bytes = std::string(c.ascii_before, 'a') + c.tail;
        Put(dir / "big.dat", bytes);
        const Read_Result read = Read_Cp932_File(dir / "big.dat");
        EXPECT_EQ(read.ok, c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(read.text, Cp932_To_Utf8(bytes).text) << c.what;
        } else {
            EXPECT_TRUE(read.text.empty()) << c.what;
            EXPECT_NE(read.message.find("（" + std::to_string(c.bad_offset) + " バイト目"), std::string::npos)
                << c.what << ": " << read.message;
        }
    }
}

// Text handed to a replacement in pieces is encoded piece by piece and written whole on Commit; what CP932
// cannot hold is written as "?" and said, as Write_Cp932_File says it; without Commit the old file stays.
TEST_F(Temp_Folder, Cp932ReplacementInPiecesWritesTheBytesOfTheText) {
    {
        Cp932_File_Replacement file(dir / "out.txt");
        std::string first = "①Ⅰ", second = "㍑\r\n";
        file.Append(first);
        EXPECT_EQ(first, "\x87\x40\x87\x54");
        file.Append(second);
        ASSERT_TRUE(file.Commit().ok);
    }
    EXPECT_EQ(Get(dir / "out.txt"), "\x87\x40\x87\x54\x87\x67\r\n");

    const std::string whole_notice = Write_Cp932_File(dir / "lossy.txt", "a😀b").notice;
    {
        Cp932_File_Replacement file(dir / "lossy.txt");
        std::string lossy = "a😀", clean = "b";
        file.Append(lossy);
        file.Append(clean);
        const Write_Result written = file.Commit();
        EXPECT_TRUE(written.ok);
        EXPECT_EQ(written.notice, whole_notice);
        EXPECT_NE(written.notice.find("lossy.txt"), std::string::npos);
    }
    EXPECT_EQ(Get(dir / "lossy.txt"), "a?b");

    {
        Cp932_File_Replacement file(dir / "out.txt");
        std::string piece = "new";
        file.Append(piece);
    }
    EXPECT_EQ(Get(dir / "out.txt"), "\x87\x40\x87\x54\x87\x67\r\n");
    Cp932_File_Replacement refused(dir / "no" / "such" / "folder.txt");
    std::string piece = "x";
    refused.Append(piece);
    EXPECT_FALSE(refused.Commit().ok);
}

}  // namespace
