#include "common/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common/code_page.h"
#include "common/paths.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;
using namespace common;

class Temp_Folder : public ::testing::Test {
protected:
    void Put(const fs::path& p, const std::string& bytes) { test_support::Write_Bytes(p, bytes); }
    std::string Get(const fs::path& p) { return Read_File_Bytes(p).text; }
    test_support::Temp_Folder temp;
    const fs::path& dir = temp.Path();
};

TEST_F(Temp_Folder, ReplaceWritesWholeAndLeavesNoTemporaryFile) {
    fs::path file = dir / "a.ork";
    ASSERT_TRUE(Replace_File_Whole(file, "first").ok);
    ASSERT_TRUE(Replace_File_Whole(file, "second").ok);
    EXPECT_EQ(Get(file), "second");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(Temp_Folder, FailedReplaceKeepsTheOldFileAndSaysWhy) {
    fs::path blocker = dir / "plain-file";
    Put(blocker, "x");
    Write_Result r = Replace_File_Whole(blocker / "inside.ork", "data");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("inside.ork"), std::string::npos);

    // A folder standing where the file should go: the rename fails, the folder and its content stay.
    fs::create_directory(dir / "taken");
    Put(dir / "taken" / "keep", "old");
    EXPECT_FALSE(Replace_File_Whole(dir / "taken", "new").ok);
    EXPECT_EQ(Get(dir / "taken" / "keep"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

// A write that fails half-way (the file-size limit stands in for a full disk) leaves the old file whole.
TEST_F(Temp_Folder, WriteFailingHalfWayKeepsTheOldFile) {
    fs::path file = dir / "project.ork";
    Put(file, "old content");
    Write_Result r;
    {
        const test_support::File_Size_Limit limit(4096);
        ASSERT_TRUE(limit.Set());
        r = Replace_File_Whole(file, std::string(100000, 'x'));
    }
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("project.ork"), std::string::npos);
    EXPECT_EQ(Get(file), "old content");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(Temp_Folder, NamesNearTheFileSystemLimitCanBeSaved) {
    fs::path file = dir / (std::string(250, 'a') + ".ork");
    Put(file, "old");
    ASSERT_TRUE(Replace_File_Whole(file, "new").ok);
    EXPECT_EQ(Get(file), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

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
    EXPECT_FALSE(lossy.message.empty());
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

    const std::string whole_message = Write_Cp932_File(dir / "lossy.txt", "a😀b").message;
    {
        Cp932_File_Replacement file(dir / "lossy.txt");
        std::string lossy = "a😀", clean = "b";
        file.Append(lossy);
        file.Append(clean);
        const Write_Result written = file.Commit();
        EXPECT_TRUE(written.ok);
        EXPECT_EQ(written.message, whole_message);
        EXPECT_NE(written.message.find("lossy.txt"), std::string::npos);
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

// What stands at a name instead of a readable file: each read fails with its own Japanese message that
// names the file, and nothing waits on a pipe.
TEST_F(Temp_Folder, ReadsOfWhatIsNoFileSayWhatItIs) {
    fs::create_directory(dir / "folder.ork");
    ASSERT_EQ(::mkfifo((dir / "pipe.ork").c_str(), 0644), 0);
    Put(dir / "big.ork", std::string(2000, 'x'));
    struct Case {
        const char* name;
        std::uintmax_t limit;
        const char* message;
    };
    const Case cases[] = {
        {"missing.ork", Default_Max_File_Bytes, "missing.ork がありません"},
        {"folder.ork", Default_Max_File_Bytes, "フォルダです"},
        {"pipe.ork", Default_Max_File_Bytes, "通常のファイルではありません"},
        {"big.ork", 1000, "大きすぎます"},
    };
    for (const Case& c : cases) {
        const Read_Result r = Read_Cp932_File(dir / c.name, c.limit);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
        EXPECT_TRUE(r.text.empty());
    }
    EXPECT_TRUE(Read_File_Bytes(dir / "big.ork", 2000).ok);
}

// A file read into memory of its own holds the bytes Read_File_Bytes reads, at every size (on huge pages
// and the small pages after them), and is refused as Read_File_Bytes refuses it, with the same message.
TEST_F(Temp_Folder, MappedReadsGiveTheBytesAndTheRefusalsOfTheReadOfBytes) {
    constexpr std::size_t Huge = std::size_t{2} << 20;
    std::string pattern;
    for (std::size_t i = 0; pattern.size() < 2 * Huge + 4097; ++i)
        pattern += static_cast<char>((i * 7919) >> 3);
    const std::pair<const char*, std::size_t> sizes[] = {
        {"empty.ork", 0}, {"small.ork", 100}, {"huge.ork", Huge}, {"huge_and_more.ork", 2 * Huge + 4097}};
    for (const auto& [name, size] : sizes) Put(dir / name, pattern.substr(0, size));
    fs::create_directory(dir / "folder.ork");
    ASSERT_EQ(::mkfifo((dir / "pipe.ork").c_str(), 0644), 0);
    for (const char* name : {"empty.ork", "small.ork", "huge.ork", "huge_and_more.ork", "missing.ork",
                             "folder.ork", "pipe.ork"}) {
        SCOPED_TRACE(name);
        for (const std::uintmax_t limit : {Default_Max_File_Bytes, std::uintmax_t{50}}) {
            const Read_Result bytes = Read_File_Bytes(dir / name, limit);
            Mapped_Read_Result mapped = Read_File_Mapped(dir / name, limit);
            EXPECT_EQ(mapped.ok, bytes.ok);
            EXPECT_EQ(mapped.message, bytes.message);
            EXPECT_EQ(mapped.bytes.View(), bytes.text);
            const Mapped_Bytes moved = std::move(mapped.bytes);
            EXPECT_EQ(moved.View(), bytes.text);
        }
    }
}

// A read-only file is refused and kept; a link is written through and stays a link; the temporary files
// of a killed save are gone after the next save of that name, those of other names stay.
TEST_F(Temp_Folder, ReadOnlyFilesLinksAndLeftoverTemporaries) {
    const fs::path locked = dir / "locked.ork";
    Put(locked, "old");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read);
    const Write_Result refused = Replace_File_Whole(locked, "new");
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.message.find("読み取り専用"), std::string::npos) << refused.message;
    EXPECT_EQ(Get(locked), "old");

    fs::create_directory(dir / "real");
    Put(dir / "real" / "target.ork", "old");
    fs::create_symlink(fs::path("real") / "target.ork", dir / "link.ork");
    ASSERT_TRUE(Replace_File_Whole(dir / "link.ork", "new").ok);
    EXPECT_TRUE(fs::is_symlink(dir / "link.ork"));
    EXPECT_EQ(Get(dir / "real" / "target.ork"), "new");

    Put(dir / ".a.ork.tmp-Ab12Cd", "left by a killed save");
    Put(dir / ".b.ork.tmp-Ab12Cd", "another name's");
    ASSERT_TRUE(Replace_File_Whole(dir / "a.ork", "saved").ok);
    EXPECT_FALSE(fs::exists(dir / ".a.ork.tmp-Ab12Cd"));
    EXPECT_TRUE(fs::exists(dir / ".b.ork.tmp-Ab12Cd"));
    EXPECT_EQ(Get(dir / "a.ork"), "saved");
}

// Descriptors this process holds on files of `folder` that are gone from it.
int Open_Deleted_Files(const fs::path& folder) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = fs::read_symlink(entry.path(), error).string();
        if (!error && target.starts_with(folder.string()) && target.ends_with(" (deleted)")) ++count;
    }
    return count;
}

TEST_F(Temp_Folder, LargeFilesReplacedAreLetGo) {
    // A large file replaced is let go on another thread; every one is, whatever stood at the name.
    const std::string large(File_Replacement::Release_Later_Bytes, 'x');
    Put(dir / "a.dat", large);
    for (const char* bytes : {"second", "third"}) {
        ASSERT_TRUE(Replace_File_Whole(dir / "a.dat", large + bytes).ok);
        EXPECT_EQ(Get(dir / "a.dat"), large + bytes);
    }
    // One that cannot be opened for reading is let go at once.
    Put(dir / "write-only.dat", large);
    fs::permissions(dir / "write-only.dat", fs::perms::owner_write);
    ASSERT_TRUE(Replace_File_Whole(dir / "write-only.dat", "new").ok);
    EXPECT_EQ(Get(dir / "write-only.dat"), "new");
    for (int waited = 0; Open_Deleted_Files(dir) > 0 && waited < 200; ++waited) usleep(10000);
    EXPECT_EQ(Open_Deleted_Files(dir), 0);
}

TEST_F(Temp_Folder, ExistingFilesAreFoundWithoutRegardToCase) {
    fs::create_directories(dir / "Data" / "roro17");
    Put(dir / "Data" / "roro17" / "SOKUK-01.bug", "x");
    auto found = Find_Existing(dir / "data" / "RORO17" / "sokuk-01.BUG");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, dir / "Data" / "roro17" / "SOKUK-01.bug");
    EXPECT_FALSE(Find_Existing(dir / "data" / "nothing.bug").has_value());
    EXPECT_EQ(Resolve_In(dir / "Data", "ROro17"), dir / "Data" / "roro17");
    EXPECT_EQ(Resolve_In(dir / "Data", "New.ork"), dir / "Data" / "New.ork");

    Set_Program_Folder(dir);
    EXPECT_EQ(Program_Folder(), dir);
    EXPECT_EQ(Data_Folder(), dir / "Data");
    Set_Program_Folder({});
    EXPECT_EQ(Path_From_Text("data\\roro17\\a.bug"), fs::path("data/roro17/a.bug"));
}

}  // namespace
