#include "common/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "common/cp932_file.h"
#include "file_test_folder.h"
#include "support/other_user.h"

namespace {
namespace fs = std::filesystem;
using namespace common;
using file_layer_tests::Temp_Folder;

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

// Every open, to read or to write, refuses at once what is no regular file (a pipe with nobody at its other
// end, a device, a folder) with the message the readers give, and never waits; a regular file is opened as
// ever (not left non-blocking) and emptied only once it is known to be one.
TEST_F(Temp_Folder, OpensNeverWaitAndTakeOnlyRegularFiles) {
    const fs::path pipe = dir / "orsen_calc.dat";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    fs::create_directory(dir / "folder");
    struct Case {
        fs::path path;
        int flags;
        int error;
        const char* message;
    };
    const char* no_file = " は通常のファイルではありません（パイプや装置など）。";
    const Case cases[] = {
        {pipe, O_RDONLY, 0, no_file},
        {pipe, O_WRONLY | O_CREAT | O_TRUNC, 0, no_file},
        {pipe, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, 0, no_file},
        {"/dev/null", O_WRONLY, 0, no_file},
        {dir / "folder", O_RDONLY, EISDIR, " はファイルではなくフォルダです。"},
        {dir / "folder", O_WRONLY, EISDIR, " はファイルではなくフォルダです。"},
        {dir / "missing", O_RDONLY, ENOENT, " を開けません（ファイルまたはフォルダがありません）。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string() + " " + std::to_string(c.flags));
        const Open_Result opened = Open_Regular_File(c.path, c.flags);
        EXPECT_EQ(opened.fd, -1);
        if (opened.fd >= 0) ::close(opened.fd);
        EXPECT_EQ(opened.error, c.error);
        EXPECT_EQ(opened.message, c.path.string() + c.message);
    }
    Put(dir / "file", "old");
    const Open_Result opened = Open_Regular_File(dir / "file", O_WRONLY | O_TRUNC);
    ASSERT_GE(opened.fd, 0) << opened.message;
    EXPECT_EQ(::fcntl(opened.fd, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_TRUE(Write_All(opened.fd, "new"));
    ::close(opened.fd);
    EXPECT_EQ(Get(dir / "file"), "new");
}

// What stands at a name a program looks for, told by the one check every program makes: a file to read, or
// why not, in the words the reading itself gives (never the library's). A link to nothing is no file; links
// that go round, one or two of them, are told as such; a file this user may not read is told too (as
// another user: the tests run as root, who may read anything).
TEST_F(Temp_Folder, TheCheckOfAFileToReadSaysWhatStandsThereInTheReadersWords) {
    Put(dir / "file", "x");
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    fs::create_symlink("/dev/null", dir / "device");
    fs::create_symlink("nowhere", dir / "dangling");
    fs::create_symlink("loop", dir / "loop");
    fs::create_symlink("loop_b", dir / "loop_a");
    fs::create_symlink("loop_a", dir / "loop_b");
    const std::string loop = "リンクが多すぎるか循環しています";
    struct Case {
        const char* name;
        File_Standing standing;
        std::string reason;
        std::string message;  // after the path
    };
    const Case cases[] = {
        {"file", File_Standing::Readable, "", ""},
        {"missing", File_Standing::Missing, "ファイルがありません", " がありません。"},
        {"dangling", File_Standing::Missing, "ファイルがありません", " がありません。"},
        {"folder", File_Standing::Not_Regular, "ファイルではなくフォルダです",
         " はファイルではなくフォルダです。"},
        {"pipe", File_Standing::Not_Regular, "通常のファイルではありません（パイプや装置など）",
         " は通常のファイルではありません（パイプや装置など）。"},
        {"device", File_Standing::Not_Regular, "通常のファイルではありません（パイプや装置など）",
         " は通常のファイルではありません（パイプや装置など）。"},
        {"loop", File_Standing::Loop, loop, " を開けません（" + loop + "）。"},
        {"loop_a", File_Standing::Loop, loop, " を開けません（" + loop + "）。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / c.name;
        const File_Check check = Check_Readable_File(path);
        EXPECT_EQ(check.standing, c.standing);
        EXPECT_EQ(check.Readable(), c.standing == File_Standing::Readable);
        EXPECT_EQ(check.reason, c.reason);
        EXPECT_EQ(check.message, c.message.empty() ? "" : path.string() + c.message);
        if (!check.Readable()) {
            EXPECT_EQ(Read_File_Bytes(path).message, check.message);
        }
    }
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    ::chmod(dir.c_str(), 0755);
    ::chmod((dir / "file").c_str(), 0600);
    const std::string file = (dir / "file").string();
    EXPECT_EQ(test_support::As_Other_User([&] {
                  const File_Check check = Check_Readable_File(file);
                  return check.standing == File_Standing::Unreadable &&
                                 check.reason == "アクセスが許可されていません" &&
                                 check.message == file + " を開けません（アクセスが許可されていません）。" &&
                                 Read_File_Bytes(file).message == check.message
                             ? 0
                             : 1;
              }),
              0);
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

}  // namespace
