#include "common/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "common/code_page.h"
#include "common/paths.h"
#include "common/steady_read.h"
#include "support/file_size_limit.h"
#include "support/other_user.h"
#include "support/steady_reads.h"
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

// A save keeps who may write the file it replaces: its permission bits (the set-ID bits dropped), its group,
// and its owner where the saver may give the file away (root). A shared file saved by another of its users
// stays everybody's who wrote it: nobody's file, saved by root, stays nobody's, and nobody still takes its
// writer's lock and saves it; root's that anybody may write, saved by nobody, stays open to anybody. Where
// the owner or the group cannot be kept (nobody may neither give a file away nor give it a group it does not
// belong to) and that leaves somebody who wrote the file unable to write it, the file is saved all the same
// and the notice names who. A new file takes the usual permissions.
TEST_F(Temp_Folder, ASaveKeepsWhoMayWriteTheFileItReplaces) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    const mode_t mask = ::umask(022);
    test_support::Share_Folder(dir);
    constexpr uid_t Root = 0, Nobody = test_support::Nobody;
    constexpr uid_t Unnamed = 4242;  // a user and a group the system has no entry for
    struct Case {
        const char* name;
        int mode;  // of the file replaced; -1: none
        uid_t owner;
        gid_t group;
        bool by_nobody;  // the saver: nobody, else root
        mode_t after;
        uid_t after_owner;
        gid_t after_group;
        const char* notice;  // after "<file> は保存しましたが、"
    };
    const Case cases[] = {
        {"root's own, private", 0600, Root, Root, false, 0600, Root, Root, ""},
        {"root's own, for the group", 0664, Root, Root, false, 0664, Root, Root, ""},
        {"root's own, with set-ID bits", 06775, Root, Root, false, 0775, Root, Root, ""},
        {"nobody's, for anybody, saved by root", 0666, Nobody, Nobody, false, 0666, Nobody, Nobody, ""},
        {"nobody's, private, saved by root", 0600, Nobody, Nobody, false, 0600, Nobody, Nobody, ""},
        {"another user's, for the group, saved by root", 0664, Unnamed, Unnamed, false, 0664, Unnamed,
         Unnamed, ""},
        {"root's, for anybody, saved by nobody", 0666, Root, Root, true, 0666, Nobody, Nobody, ""},
        {"another user's, for anybody, saved by nobody", 0666, Unnamed, Unnamed, true, 0666, Nobody, Nobody,
         ""},
        {"nobody's, in a group nobody is not in", 0664, Nobody, Unnamed, true, 0664, Nobody, Nobody,
         "グループを元のままにできなかったため、これまで書き込めたグループ 番号 4242 のユーザーは書き込めなく"
         "なりました。"},
        {"another user's, written by nobody's group", 0660, Unnamed, Nobody, true, 0660, Nobody, Nobody,
         "所有者を元のままにできなかったため、これまで書き込めたユーザー 番号 4242 "
         "は書き込めなくなりました。"},
        {"new, by root", -1, Root, Root, false, 0644, Root, Root, ""},
        {"new, by nobody", -1, Root, Root, true, 0644, Nobody, Nobody, ""},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / (std::to_string(++index) + ".ork");
        if (c.mode >= 0) {
            Put(file, "before\r\n");
            ASSERT_EQ(::chown(file.c_str(), c.owner, c.group), 0);
            ASSERT_EQ(::chmod(file.c_str(), static_cast<mode_t>(c.mode)), 0);
        }
        const std::string name = file.string();
        const std::string notice = *c.notice ? name + " は保存しましたが、" + c.notice : "";
        if (c.by_nobody) {
            // 1: refused, 2: another notice
            EXPECT_EQ(test_support::As_Other_User([&] {
                          const Write_Result w = Replace_File_Whole(name, "after\r\n");
                          return !w.ok ? 1 : w.notice != notice ? 2 : 0;
                      }),
                      0);
        } else {
            const Write_Result written = Replace_File_Whole(file, "after\r\n");
            ASSERT_TRUE(written.ok) << written.message;
            EXPECT_EQ(written.notice, notice);
        }
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(Get(file), "after\r\n");
        EXPECT_EQ(st.st_mode & 07777, c.after);
        EXPECT_EQ(st.st_uid, c.after_owner);
        EXPECT_EQ(st.st_gid, c.after_group);
        if (c.mode >= 0 && c.owner == Nobody) {
            // 1: not taken as its writer, 2: not saved
            EXPECT_EQ(test_support::As_Other_User([&] {
                          const File_Lock::Outcome taken = File_Lock::Take(name);
                          if (taken.state != File_Lock::State::Taken) return 1;
                          return Replace_File_Whole(name, "owner's\r\n").ok ? 0 : 2;
                      }),
                      0);
        }
    }
    ::umask(mask);
}

// A save onto links that go round is refused with that reason, and the links stay as they were (the file
// is not put in place of one of them); a chain of the 40 links the system follows is written through, one
// more is refused as the system refuses it.
TEST_F(Temp_Folder, ASaveOntoLinksThatGoRoundIsRefusedWithThatReason) {
    fs::create_symlink("b.dat", dir / "a.dat");
    fs::create_symlink("a.dat", dir / "b.dat");
    fs::create_symlink("self.dat", dir / "self.dat");
    for (const char* name : {"a.dat", "self.dat"}) {
        SCOPED_TRACE(name);
        const Write_Result written = Replace_File_Whole(dir / name, "statement");
        EXPECT_FALSE(written.ok);
        EXPECT_EQ(written.message,
                  (dir / name).string() + " を書き込めませんでした（リンクが多すぎるか循環しています）。");
    }
    EXPECT_EQ(fs::read_symlink(dir / "a.dat"), "b.dat");
    EXPECT_EQ(fs::read_symlink(dir / "b.dat"), "a.dat");
    EXPECT_EQ(fs::read_symlink(dir / "self.dat"), "self.dat");

    Put(dir / "end.dat", "old");
    for (int k = 1; k <= 41; ++k)
        fs::create_symlink(k == 1 ? "end.dat" : "chain" + std::to_string(k - 1),
                           dir / ("chain" + std::to_string(k)));
    EXPECT_TRUE(Replace_File_Whole(dir / "chain40", "new").ok);
    EXPECT_EQ(Get(dir / "end.dat"), "new");
    EXPECT_EQ(Replace_File_Whole(dir / "chain41", "newer").message,
              (dir / "chain41").string() + " を書き込めませんでした（リンクが多すぎるか循環しています）。");
    EXPECT_EQ(Get(dir / "end.dat"), "new");
    EXPECT_TRUE(fs::is_symlink(dir / "chain41"));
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

// Another program writes a file where it stands while it is read: the bytes are taken only once the file has
// stood still for longer than a writer pauses (here 100 ms), as one version whole, never the first piece of
// one with the rest of another. A file its times say was left alone that long, or that this program put in
// place itself and nobody has changed since, is read once, at once. Any other is read, waited for (the
// program's waiter told, naming the file, and told when the read is over) and read again, and taken once it
// is the same; a piece written while the read waits (a writer's pause shorter than the stand-still) is waited
// out too; a file whose times lie ahead of the clock (a clock set back, or dated ahead just now) says nothing
// of how long it stood still, but one dated ahead a while ago (its change time past) is at rest; one that
// changes at every read is refused after the give-up time, naming the file; what
// Read_File_Bytes refuses is refused with its message.
TEST_F(Temp_Folder, AFileRewrittenWhileItIsReadIsTakenOnlyAsOneVersionOnceItStandsStill) {
    constexpr std::int64_t Still = 100'000'000;
    // The system's clock for file times moves a tick at a time (a few milliseconds): a change within the tick
    // of the one before leaves the times as they were.
    const test_support::Steady_Read_Times_Scope times({Still, 500'000'000, 20'000'000});
    const fs::path file = dir / "TANKA17.tnk";
    const std::string whole = "2\r\nC001,技師長,100,200,300\r\nC002,主任技師,90,190,290\r\n";
    const std::string other = "2\r\nC001,技師長,700,800,900\r\nC002,主任技師,60,160,260\r\n";
    const std::size_t half = whole.size() / 2;
    // As a program writes a file where it stands, without emptying it first.
    const auto write_at = [](const fs::path& path, std::size_t at, std::string_view bytes) {
        const int fd = ::open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at)),
                  static_cast<ssize_t>(bytes.size()));
        ::close(fd);
    };
    const fs::path left_alone =
        fs::path(VALKARO_FIXTURES_DIR) / "domain_hosyou_sekou_calc" / "site_work_summary.dat";
    struct Case {
        const char* what;
        fs::path path;                              // empty: `file`
        std::function<void()> before;               // what was done to the file before the read
        std::function<void(int read)> during_read;  // after the read-th read's bytes
        std::function<void(int wait)> during_wait;  // as the wait-th wait begins
        bool ok;
        std::string bytes;  // taken (the file's own for `left_alone`)
        int reads, waits;
    };
    const Case cases[] = {
        {"left alone", left_alone, {}, {}, {}, true, test_support::Read_Bytes(left_alone), 1, 0},
        {"put in place by this program",
         {},
         [&] { Note_Own_Version(file, Replace_File_Whole(file, whole).version); },
         {},
         {},
         true,
         whole,
         1,
         0},
        {"put in place by this program, then written over by another",
         {},
         [&] {
             Note_Own_Version(file, Replace_File_Whole(file, other).version);
             write_at(file, 0, whole);
         },
         {},
         {},
         true,
         whole,
         2,
         1},
        {"changed lately", {}, {}, {}, {}, true, whole, 2, 1},
        {"its time ahead of the clock",
         {},
         [&] {
             const timespec ahead[2] = {{::time(nullptr) + 3600, 0}, {::time(nullptr) + 3600, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), ahead, 0), 0);
         },
         {},
         {},
         true,
         whole,
         2,
         1},
        {"its modification time set ahead a while ago (an archive unpacked where the clock was behind)",
         {},
         [&] {
             const timespec ahead[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 3600, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), ahead, 0), 0);
             // Until its change time, which the dating set, is older than the stand-still and a time step.
             struct stat st {};
             timespec now{};
             do {
                 const timespec pause{0, 5'000'000};
                 ::nanosleep(&pause, nullptr);
                 ASSERT_EQ(::stat(file.c_str(), &st), 0);
                 ::clock_gettime(CLOCK_REALTIME, &now);
             } while ((now.tv_sec - st.st_ctim.tv_sec) * 1'000'000'000 + (now.tv_nsec - st.st_ctim.tv_nsec) <=
                      Still + 20'000'000);
         },
         {},
         {},
         true,
         whole,
         1,
         0},
        {"written over in two pieces, the second while the read waits",
         {},
         [&] { write_at(file, 0, std::string_view(other).substr(0, half)); },
         {},
         [&](int wait) {
             if (wait == 1) write_at(file, half, std::string_view(other).substr(half));
         },
         true,
         other,
         3,
         2},
        {"emptied and written again during the first read",
         {},
         {},
         [&](int read) {
             if (read == 1) test_support::Write_Bytes(file, other);
         },
         {},
         true,
         other,
         3,
         2},
        {"written again during every read",
         {},
         {},
         [&](int read) { test_support::Write_Bytes(file, read % 2 ? other : whole); },
         {},
         false,
         "",
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = c.path.empty() ? file : c.path;
        if (c.path.empty()) Put(file, whole);
        if (c.before) c.before();
        int reads = 0, waits = 0, dones = 0;
        std::vector<std::string> waited_for;
        Set_Steady_Read_Hook([&](const fs::path&) {
            ++reads;
            if (c.during_read) c.during_read(reads);
        });
        Set_Steady_Read_Waiter({[&](const fs::path& waited, std::int64_t ns) {
                                    ++waits;
                                    waited_for.push_back(waited.string());
                                    EXPECT_GT(ns, 0);
                                    EXPECT_LE(ns, Still);
                                    if (c.during_wait) c.during_wait(waits);
                                    const timespec pause{0, static_cast<long>(ns)};
                                    ::nanosleep(&pause, nullptr);  // the wait the program would make
                                },
                                [&] { ++dones; }});
        const Steady_Read_Result r = Read_File_Steady(path);
        Set_Steady_Read_Hook({});
        Set_Steady_Read_Waiter({});
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.changed, !c.ok);
        EXPECT_EQ(r.bytes, c.bytes);
        EXPECT_EQ(dones, waits > 0 ? 1 : 0);
        for (const std::string& w : waited_for) EXPECT_EQ(w, path.string());
        if (c.ok) {
            EXPECT_EQ(reads, c.reads);
            EXPECT_EQ(waits, c.waits);
            EXPECT_EQ(r.version, Version_Of(path));
            EXPECT_TRUE(r.message.empty());
        } else {
            EXPECT_EQ(r.message, file.string() +
                                     " は書き換えが続いていて、1 秒待っても終わらなかったため、読めません。");
        }
    }
    for (const char* name : {"missing.ork", "folder.ork"}) {
        SCOPED_TRACE(name);
        fs::create_directory(dir / "folder.ork");
        const Steady_Read_Result r = Read_File_Steady(dir / name);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.changed);
        EXPECT_EQ(r.message, Read_File_Bytes(dir / name).message);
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

// Each way of replacing a file reports the version of the file it put in place, taken from that file: the
// version a writer notes, which a file another program puts there afterwards does not pass for. A write
// that failed reports none.
TEST_F(Temp_Folder, ReplacementsReportTheVersionTheyPutInPlace) {
    const fs::path file = dir / "a.ork";
    Put(dir / "source.ork", "copied");
    fs::create_symlink("a.ork", dir / "link.ork");
    const std::pair<const char*, std::function<Write_Result()>> writes[] = {
        {"whole", [&] { return Replace_File_Whole(file, "whole"); }},
        {"through a link", [&] { return Write_Cp932_File(dir / "link.ork", "リンク"); }},
        {"in pieces",
         [&] {
             Cp932_File_Replacement pieces(file);
             std::string piece = "in pieces";
             pieces.Append(piece);
             return pieces.Commit();
         }},
        {"copy", [&] { return Copy_File_Whole(dir / "source.ork", file); }},
    };
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        const Write_Result written = write();
        ASSERT_TRUE(written.ok) << written.message;
        EXPECT_TRUE(written.version.exists);
        EXPECT_EQ(written.version, Version_Of(file));
        EXPECT_EQ(written.version.size, Get(file).size());
        Known_Versions known;
        known.Note(file, written.version);
        EXPECT_FALSE(known.Changed_Since_Known(file));
        ASSERT_TRUE(Replace_File_Whole(file, "another program's").ok);
        EXPECT_TRUE(known.Changed_Since_Known(file));
    }
    fs::create_directory(dir / "folder.ork");
    const Write_Result refused = Replace_File_Whole(dir / "folder.ork", "x");
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.version.exists);
}

// A version handed on to a program in its environment: the program takes it out of its environment (the
// programs it starts do not inherit it) and reads it back whole; a value no hand-off writes is a version no
// file has, and the reads refuse the file for it saying that the version handed on could not be read (not
// that the file was rewritten). Given a version, the reads take the file only in that version: another put
// at the name, even with the same bytes, one written over where it stands and one merely touched are refused
// with the calculation's words before a byte is read, by the read of bytes and the mapped read alike.
TEST_F(Temp_Folder, AFileHandedOnIsReadOnlyInTheVersionHandedOn) {
    const fs::path file = dir / "orsen_calc.dat";
    const std::string bytes = "$HEAD1\r\n";
    const Write_Result written = Replace_File_Whole(file, bytes);
    ASSERT_TRUE(written.ok);
    const std::string entry = Handed_Version_Entry(written.version);
    EXPECT_FALSE(Take_Handed_Version());
    const std::string variable = std::string(Handed_Version_Variable) + "=";
    ASSERT_EQ(entry.rfind(variable, 0), 0u);
    ASSERT_EQ(::setenv(Handed_Version_Variable, entry.substr(variable.size()).c_str(), 1), 0);
    EXPECT_EQ(Take_Handed_Version(), written.version);
    EXPECT_EQ(std::getenv(Handed_Version_Variable), nullptr);
    EXPECT_FALSE(Take_Handed_Version());
    const std::string unreadable = file.string() +
                                   " は、計算から渡された版の情報を読み取れませんでした。どの計算の結果か確か"
                                   "められないため、表示しません。";
    EXPECT_EQ(Handed_Version_Unreadable_Message(file), unreadable);
    for (const char* value :
         {"", "1:2:3", "1:2:3:4:5", "1:2:3:x", "x", ":::", "1:2:3:", " 1:2:3:4", "1:2:3:4 ", "+1:2:3:4",
          "-1:2:3:4", "18446744073709551616:2:3:4", "1:2:3:9223372036854775808", "１:2:3:4"}) {
        ASSERT_EQ(::setenv(Handed_Version_Variable, value, 1), 0);
        const std::optional<File_Version> taken = Take_Handed_Version();
        ASSERT_TRUE(taken) << value;
        EXPECT_FALSE(taken->exists) << value;
        const Read_Result read = Read_File_Bytes(file, Default_Max_File_Bytes, &*taken);
        const Mapped_Read_Result mapped = Read_File_Mapped(file, Default_Max_File_Bytes, &*taken);
        for (const auto& [replaced, message] :
             {std::pair(read.replaced, read.message), std::pair(mapped.replaced, mapped.message)}) {
            EXPECT_TRUE(replaced) << value;
            EXPECT_EQ(message, unreadable) << value;
        }
    }
    // A version's text is read back as it was, the greatest numbers and a time before 1970 included.
    for (const File_Version v : {written.version, File_Version{true, 18446744073709551615ull, 0, 0, -1},
                                 File_Version{true, 1, 2, 3, 9223372036854775807ll}})
        EXPECT_EQ(Version_From_Text(Version_Text(v)), v) << Version_Text(v);

    const std::string words = Handed_File_Replaced_Message(file);
    EXPECT_EQ(words,
              file.string() +
                  " は、書き込んだあとでほかの計算などに書き換えられました。ほかの業務の計算結果かもしれ"
                  "ないため、表示しません。");
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"unchanged", [] {}},
        {"another put in its place", [&] { ASSERT_TRUE(Replace_File_Whole(file, "$HEAD2\r\n").ok); }},
        {"the same bytes put in its place", [&] { ASSERT_TRUE(Replace_File_Whole(file, bytes).ok); }},
        {"written over where it stands", [&] { Put(file, "$HEAD1\r\n$HEAD2\r\n"); }},
        {"touched",
         [&] {
             const timespec times[2] = {{0, UTIME_OMIT}, {1, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Replace_File_Whole(file, bytes).ok);
        const File_Version handed = Version_Of(file);
        change();
        const bool same = std::string(name) == "unchanged";
        const Read_Result read = Read_File_Bytes(file, Default_Max_File_Bytes, &handed);
        Mapped_Read_Result mapped = Read_File_Mapped(file, Default_Max_File_Bytes, &handed);
        for (const auto& [ok, replaced, message] : {std::tuple(read.ok, read.replaced, read.message),
                                                    std::tuple(mapped.ok, mapped.replaced, mapped.message)}) {
            EXPECT_EQ(ok, same);
            EXPECT_EQ(replaced, !same);
            EXPECT_EQ(message, same ? "" : words);
        }
        EXPECT_EQ(read.text, same ? bytes : "");
        EXPECT_EQ(mapped.bytes.View(), read.text);
        EXPECT_TRUE(Read_File_Bytes(file).ok);  // without a version handed on, whatever stands there
    }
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

// A link that another user put in a shared folder (here into this user's private folder) is not written
// through: the save is refused, names the link, and the private file stays as it was. A link of the user's
// own, or one of the folder's owner, is followed as before. The other user is a real one ("nobody").
TEST_F(Temp_Folder, LinksOfAnotherUserInASharedFolderAreNotFollowed) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    ::chmod(dir.c_str(), 0755);
    const fs::path private_file = dir / "private" / "secret.txt";
    fs::create_directory(dir / "private");
    ::chmod((dir / "private").c_str(), 0700);
    const fs::path shared = dir / "shared";  // everybody's, as a data folder shared by a team
    const fs::path theirs = dir / "theirs";  // the other user's own
    fs::create_directory(shared);
    test_support::Share_Folder(shared);
    fs::create_directory(theirs);
    ASSERT_EQ(::chown(theirs.c_str(), test_support::Nobody, test_support::Nobody), 0);
    struct Case {
        fs::path link;
        bool planted_by_other;  // else made by this user
        bool followed;
    };
    const Case cases[] = {
        {shared / "orsen_calc.dat", true, false},
        {shared / "orsen_calc.tmp", true, false},
        {shared / "mine.dat", false, true},
        {theirs / "orsen_calc.dat", true, true},  // the folder's owner could put any file there anyway
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.string());
        Put(private_file, "private");
        const std::string target = private_file.string();
        const std::string link = c.link.string();
        if (c.planted_by_other) {
            ASSERT_EQ(test_support::As_Other_User(
                          [&] { return ::symlink(target.c_str(), link.c_str()) == 0 ? 0 : 1; }),
                      0);
        } else {
            fs::create_symlink(private_file, c.link);
        }
        const Write_Result written = Write_Cp932_File(c.link, "明細");
        EXPECT_EQ(written.ok, c.followed) << written.message;
        EXPECT_EQ(Get(private_file), c.followed ? Utf8_To_Cp932_Lossy("明細").text : "private");
        EXPECT_TRUE(fs::is_symlink(c.link));
        if (!c.followed) {
            EXPECT_NE(written.message.find(link), std::string::npos) << written.message;
            EXPECT_NE(written.message.find("ほかのユーザーが作ったリンク"), std::string::npos)
                << written.message;
            const Replace_Target refused = Replace_Target_Of(c.link);
            EXPECT_FALSE(refused.ok);
            EXPECT_EQ(refused.message, written.message);
        }
    }
}

// A file only its owner may write, in a folder every user may write without the sticky bit: another user's
// save of it, by its name or through a link of that user's own, is refused with the read-only message, and
// the file stays the owner's as it was (the rename alone would have gone through on the folder's
// permission). A file every user may write, and a new file, are saved by the other user as before.
TEST_F(Temp_Folder, AFileOnlyItsOwnerMayWriteIsNotReplacedByAnotherUser) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    ::chmod(dir.c_str(), 0755);
    const fs::path shared = dir / "shared";
    fs::create_directory(shared);
    test_support::Share_Folder(shared);
    const fs::path theirs = dir / "theirs";  // the other user's own folder, with a link to the owner's file
    fs::create_directory(theirs);
    ASSERT_EQ(::chown(theirs.c_str(), test_support::Nobody, test_support::Nobody), 0);
    struct Case {
        const char* name;
        int mode;  // of the owner's file; -1: no file yet
        bool through_link;
        bool replaced;
    };
    const Case cases[] = {
        {"owners.ork", 0644, false, false},
        {"linked.ork", 0644, true, false},
        {"everybodys.ork", 0666, false, true},
        {"new.ork", -1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = shared / c.name;
        if (c.mode >= 0) {
            Put(file, "owner's");
            ::chmod(file.c_str(), static_cast<mode_t>(c.mode));
        }
        const std::string saved_as = (c.through_link ? theirs / c.name : file).string();
        const std::string target = file.string();
        const int outcome = test_support::As_Other_User([&] {
            if (c.through_link && ::symlink(target.c_str(), saved_as.c_str()) != 0) return 3;
            const Write_Result written = Replace_File_Whole(saved_as, "other's");
            if (written.ok) return 0;
            return written.message == saved_as + " は読み取り専用のため、書き込めません。" ? 1 : 2;
        });
        EXPECT_EQ(outcome, c.replaced ? 0 : 1);
        EXPECT_EQ(Get(file), c.replaced ? "other's" : "owner's");
        struct stat now {};
        ASSERT_EQ(::stat(file.c_str(), &now), 0);
        if (!c.replaced) {
            EXPECT_EQ(now.st_uid, ::geteuid());
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 4);
}

// A save still writing its temporary file in another process is no leftover: a second save of the same file
// meanwhile leaves it alone, and both succeed (the later one's bytes stay). The temporary file of a save
// that was killed is a leftover and goes with the next save.
TEST_F(Temp_Folder, ASaveStillWritingInAnotherProcessIsLeftAlone) {
    const fs::path file = dir / "orsen_calc.dat";
    Put(file, "old");
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t writer = ::fork();
    ASSERT_NE(writer, -1);
    if (writer == 0) {
        File_Replacement slow(file);
        slow.Append("slow");
        char byte = 'r';
        if (::write(ready[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1) ::_exit(2);
        ::_exit(slow.Commit().ok ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    const Write_Result quick = Replace_File_Whole(file, "quick");
    EXPECT_TRUE(quick.ok) << quick.message;
    ASSERT_EQ(::write(go[1], &byte, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the slower save failed, its temporary file removed under it";
    EXPECT_EQ(Get(file), "slow");

    // Killed while it writes: its temporary file stays, and the next save removes it.
    const pid_t killed = ::fork();
    ASSERT_NE(killed, -1);
    if (killed == 0) {
        File_Replacement never(file);
        never.Append("never");
        char signal = 'r';
        if (::write(ready[1], &signal, 1) != 1) ::_exit(2);
        for (;;) ::pause();
    }
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::kill(killed, SIGKILL);
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    ASSERT_TRUE(Replace_File_Whole(file, "next").ok);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    EXPECT_EQ(Get(file), "next");
    for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
}

// What a second program finds of the lock of `path`, run as this user or as another: 0 taken, 1 held,
// 2 unavailable, 3 free to read (Read_Only).
int Lock_Found_By_Other(const fs::path& path, bool other_user) {
    const std::string name = path.string();
    return test_support::In_Child(
        [&] {
            switch (File_Lock::Take(name).state) {
                case File_Lock::State::Taken:
                    return 0;
                case File_Lock::State::Held:
                    return 1;
                case File_Lock::State::Unavailable:
                    return 2;
                case File_Lock::State::Read_Only:
                    return 3;
            }
            return 2;
        },
        other_user);
}

// The lock of a file holds its path too, whatever is moved there: with a copy renamed into its place by
// another program (cp p.ork p.new && mv p.new p.ork), a second program of this user or another is refused
// the path, by its name and through a link in another folder; the folder's other names stay free, and
// nothing is made in the folder for it. The holder takes the new file over, whose other names are then
// refused too; once it lets go, or is killed, nothing is held.
TEST_F(Temp_Folder, AFileLockHoldsThePathWhateverIsMovedThere) {
    ::chmod(dir.c_str(), 0755);
    const fs::path file = dir / "p.ork";
    const fs::path link = dir / "elsewhere" / "link.ork";
    Put(file, "project");
    fs::create_directory(dir / "elsewhere");
    fs::create_symlink(file, link);
    File_Lock::Outcome first = File_Lock::Take(file);
    ASSERT_EQ(first.state, File_Lock::State::Taken);
    const std::string name = file.string();
    const std::string copy = (dir / "p.new").string();
    ASSERT_EQ(test_support::In_Other_Process([&] {
                  std::error_code ec;
                  fs::copy_file(name, copy, ec);
                  if (!ec) fs::rename(copy, name, ec);
                  return ec ? 1 : 0;
              }),
              0);
    EXPECT_FALSE(first.lock->Holds(file));
    for (const fs::path& path : {file, link, dir / "elsewhere" / ".." / "p.ork"}) {
        SCOPED_TRACE(path.string());
        EXPECT_TRUE(first.lock->Holds_Path(path));
        EXPECT_EQ(Lock_Found_By_Other(path, false), 1);
        if (test_support::Other_User_Available()) {
            EXPECT_EQ(Lock_Found_By_Other(path, true), 1);
        }
    }
    EXPECT_FALSE(first.lock->Holds_Path(dir / "q.ork"));
    EXPECT_EQ(Lock_Found_By_Other(dir / "q.ork", false), 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);  // p.ork, elsewhere

    fs::create_hard_link(file, dir / "elsewhere" / "hard.ork");
    EXPECT_EQ(Lock_Found_By_Other(dir / "elsewhere" / "hard.ork", false), 0);
    const File_Lock::Outcome again = first.lock->Take_File_Again();
    EXPECT_EQ(again.state, File_Lock::State::Taken);
    EXPECT_FALSE(again.lock);
    EXPECT_TRUE(first.lock->Holds(file));
    EXPECT_EQ(Lock_Found_By_Other(dir / "elsewhere" / "hard.ork", false), 1);
    first.lock.reset();
    EXPECT_EQ(Lock_Found_By_Other(file, false), 0);

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t killed = ::fork();
    ASSERT_NE(killed, -1);
    if (killed == 0) {
        const File_Lock::Outcome held = File_Lock::Take(name);
        const char state = held.state == File_Lock::State::Taken ? 't' : 'r';
        if (::write(ready[1], &state, 1) != 1) ::_exit(2);
        for (;;) ::pause();
    }
    char state = 0;
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    EXPECT_EQ(state, 't');
    EXPECT_EQ(File_Lock::Take(file).state, File_Lock::State::Held);
    ::kill(killed, SIGKILL);
    ASSERT_EQ(::waitpid(killed, nullptr, 0), killed);
    EXPECT_EQ(File_Lock::Take(file).state, File_Lock::State::Taken);
    for (const int fd : ready) ::close(fd);
}

// Programs of a user who may only read a file (nobody, a file of root's, 0644) look at its lock over and
// over, as they open it, while its writer takes it and lets it go again and again: the writer is never
// refused for them, and a reader finds it free or held, never takes it.
TEST_F(Temp_Folder, ReadersLookingAtALockNeverKeepItsWriterOut) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    ::chmod(dir.c_str(), 0755);
    const fs::path file = dir / "p.ork";
    Put(file, "project");
    ::chmod(file.c_str(), 0644);
    const std::string name = file.string();
    constexpr int Readers = 2;
    int stop[2], ready[2];
    ASSERT_EQ(::pipe(stop), 0);
    ASSERT_EQ(::pipe(ready), 0);
    std::vector<pid_t> readers;
    for (int i = 0; i < Readers; ++i) {
        const pid_t reader = ::fork();
        ASSERT_NE(reader, -1);
        if (reader == 0) {
            ::close(stop[1]);
            if (!test_support::Become_Nobody()) ::_exit(125);
            ::fcntl(stop[0], F_SETFL, O_NONBLOCK);
            char byte = 'r';
            for (int looks = 0; ::read(stop[0], &byte, 1) < 0 && errno == EAGAIN; ++looks) {
                const File_Lock::State state = File_Lock::Take(name).state;
                if (state != File_Lock::State::Read_Only && state != File_Lock::State::Held) ::_exit(1);
                if (looks == 0 && ::write(ready[1], &byte, 1) != 1) ::_exit(2);
            }
            ::_exit(0);
        }
        readers.push_back(reader);
    }
    ::close(stop[0]);
    ::close(ready[1]);
    for (int told = 0; told < Readers; ++told) {
        char byte;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "a reader ended before it looked, or took the lock";
    }
    int refused = 0;
    for (int round = 0; round < 400; ++round) {
        if (File_Lock::Take(file).state != File_Lock::State::Taken) ++refused;
    }
    ::close(stop[1]);
    for (const pid_t reader : readers) {
        int status = 0;
        ASSERT_EQ(::waitpid(reader, &status, 0), reader);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    ::close(ready[0]);
    EXPECT_EQ(refused, 0);
}

// A user who may not put a new file in place of a file where it stands (the temporary file a save writes
// beside it, and its rename over it) may only read it, whatever the file's own permissions: the lock and the
// save say so in the same words, the lock takes nothing, and the save leaves the file as it was. nobody,
// beside root (real processes): root's file 0666 in root's folder 0755, by its name or through a link of
// nobody's own; nobody's own file in root's folder 0711; root's file 0666 in root's sticky folder 1777
// (nobody may make files there, not rename one over root's). While nobody has such a file open, root takes
// its lock. Who may replace a file is its writer as before, and keeps root out: nobody's own file in root's
// sticky folder, root's file in nobody's sticky folder, root's file 0666 in a folder every user may write.
TEST_F(Temp_Folder, WhoMayNotReplaceAFileInItsFolderOnlyReadsIt) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    using test_support::Nobody;
    ::chmod(dir.c_str(), 0755);
    const fs::path links = dir / "links";  // nobody's own folder
    fs::create_directory(links);
    ASSERT_EQ(::chown(links.c_str(), Nobody, Nobody), 0);
    struct Case {
        const char* folder;
        mode_t folder_mode;
        uid_t folder_owner;
        uid_t file_owner;
        mode_t file_mode;
        bool through_link;    // nobody names the file by a link of its own in its own folder
        const char* refusal;  // why nobody may not replace the file; empty when it may
    };
    const Case cases[] = {
        {"closed", 0755, 0, 0, 0666, false, "ファイルを作れないフォルダにあるため"},
        {"closed, linked", 0755, 0, 0, 0666, true, "ファイルを作れないフォルダにあるため"},
        {"unlisted", 0711, 0, Nobody, 0644, false, "ファイルを作れないフォルダにあるため"},
        {"sticky", 01777, 0, 0, 0666, false, "所有者しか置き換えられないフォルダにあるため"},
        {"sticky, own file", 01777, 0, Nobody, 0644, false, ""},
        {"sticky, own folder", 01777, Nobody, 0, 0666, false, ""},
        {"shared", 0777, 0, 0, 0666, false, ""},
        {"shared, read-only file", 0777, 0, 0, 0644, false, "読み取り専用のため"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const fs::path folder = dir / c.folder;
        const fs::path file = folder / "p.ork";
        fs::create_directory(folder);
        Put(file, "root's");
        ASSERT_EQ(::chown(file.c_str(), c.file_owner, c.file_owner), 0);
        ::chmod(file.c_str(), c.file_mode);
        ASSERT_EQ(::chown(folder.c_str(), c.folder_owner, c.folder_owner), 0);
        ::chmod(folder.c_str(), c.folder_mode);
        const std::string path = c.through_link ? (links / c.folder).string() : file.string();
        const std::string target = file.string();
        if (c.through_link) {
            ASSERT_EQ(test_support::As_Other_User(
                          [&] { return ::symlink(target.c_str(), path.c_str()) == 0 ? 0 : 1; }),
                      0);
        }
        const bool replaces = *c.refusal == '\0';
        {
            // nobody's program with the file open: the state it found, 9 with a refusal not as expected.
            File_Lock::Outcome kept;  // the child's copy holds what it took while it runs
            const test_support::Running_Child opened(
                [&] {
                    kept = File_Lock::Take(path);
                    return kept.refusal == c.refusal ? static_cast<int>(kept.state) : 9;
                },
                true);
            EXPECT_EQ(opened.Told(),
                      static_cast<int>(replaces ? File_Lock::State::Taken : File_Lock::State::Read_Only));
            EXPECT_EQ(File_Lock::Take(file).state,
                      replaces ? File_Lock::State::Held : File_Lock::State::Taken);
        }
        // nobody's save: 0 saved, 1 refused in the lock's words, 2 refused otherwise.
        EXPECT_EQ(test_support::As_Other_User([&] {
                      const Write_Result written = Replace_File_Whole(path, "nobody's");
                      if (written.ok) return 0;
                      return written.message == path + " は" + c.refusal + "、書き込めません。" ? 1 : 2;
                  }),
                  replaces ? 0 : 1);
        EXPECT_EQ(Get(file), replaces ? "nobody's" : "root's");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
}

// Programs that ask for the path of a file not made yet at the same moment: one gets it, the others are
// refused, each time.
TEST_F(Temp_Folder, OfProgramsTakingAPathAtOnceOneGetsIt) {
    constexpr int Programs = 6;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const std::string name = (dir / ("新規" + std::to_string(round) + ".ork")).string();
        int start[2], told[2], go[2];
        ASSERT_EQ(::pipe(start), 0);
        ASSERT_EQ(::pipe(told), 0);
        ASSERT_EQ(::pipe(go), 0);
        std::vector<pid_t> programs;
        for (int i = 0; i < Programs; ++i) {
            const pid_t program = ::fork();
            ASSERT_NE(program, -1);
            if (program == 0) {
                char byte = 0;
                if (::read(start[0], &byte, 1) != 1) ::_exit(2);
                const File_Lock::Outcome o = File_Lock::Take(name);
                byte = o.state == File_Lock::State::Taken  ? 't'
                       : o.state == File_Lock::State::Held ? 'h'
                                                           : 'u';
                // Held until every program has tried.
                if (::write(told[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1) ::_exit(2);
                ::_exit(0);
            }
            programs.push_back(program);
        }
        const std::string all(Programs, 's');
        ASSERT_EQ(::write(start[1], all.data(), all.size()), Programs);
        std::string states;
        for (char byte; static_cast<int>(states.size()) < Programs && ::read(told[0], &byte, 1) == 1;)
            states += byte;
        ASSERT_EQ(::write(go[1], all.data(), all.size()), Programs);
        for (const pid_t program : programs) ::waitpid(program, nullptr, 0);
        EXPECT_EQ(std::count(states.begin(), states.end(), 't'), 1) << states;
        EXPECT_EQ(std::count(states.begin(), states.end(), 'h'), Programs - 1) << states;
        for (const int fd : {start[0], start[1], told[0], told[1], go[0], go[1]}) ::close(fd);
    }
}

// In a folder every user may write, a file another user left at the name a save gives its temporary file is
// that user's, not a leftover: a save leaves it as it was. This user's own leftover goes.
TEST_F(Temp_Folder, AnotherUsersFileThatLooksLikeALeftoverStays) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    test_support::Share_Folder(dir);
    const fs::path file = dir / "p.ork";
    Put(file, "project");
    const std::string theirs = (dir / ".p.ork.tmp-abcdef").string();
    ASSERT_EQ(test_support::As_Other_User([&] {
                  const int fd = ::open(theirs.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
                  return fd >= 0 && ::write(fd, "theirs", 6) == 6 && ::close(fd) == 0 ? 0 : 1;
              }),
              0);
    Put(dir / ".p.ork.tmp-Ab12Cd", "left by a killed save");
    ASSERT_TRUE(Replace_File_Whole(file, "saved").ok);
    EXPECT_EQ(Get(file), "saved");
    EXPECT_EQ(Get(theirs), "theirs");
    struct stat st {};
    ASSERT_EQ(::stat(theirs.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, test_support::Nobody);
    EXPECT_FALSE(fs::exists(dir / ".p.ork.tmp-Ab12Cd"));
}

// The lock of a file holds the file, whatever reaches it: another process of the same user, another user,
// a link in another folder and another name of the same file are all refused while it is held; it stays on
// the file through a replacement it was handed to, and is free once let go.
TEST_F(Temp_Folder, AFileLockHoldsTheFileWhateverReachesIt) {
    ::chmod(dir.c_str(), 0755);
    const fs::path file = dir / "工事.ork";
    Put(file, "project");
    fs::create_directory(dir / "elsewhere");
    fs::create_symlink(file, dir / "elsewhere" / "link.ork");
    fs::create_hard_link(file, dir / "elsewhere" / "hard.ork");
    File_Lock::Outcome first = File_Lock::Take(file);
    ASSERT_EQ(first.state, File_Lock::State::Taken);
    const bool users = test_support::Other_User_Available();
    for (const fs::path& path : {file, dir / "elsewhere" / "link.ork", dir / "elsewhere" / "hard.ork"}) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(File_Lock::Take(path).state, File_Lock::State::Held);
        EXPECT_EQ(Lock_Found_By_Other(path, false), 1);
        if (users) {
            EXPECT_EQ(Lock_Found_By_Other(path, true), 1);
        }
        EXPECT_TRUE(first.lock->Holds(path));
    }
    EXPECT_FALSE(first.lock->Holds(dir / "other.ork"));

    // Replaced with the lock handed over: the new file is held, by its name and through the link.
    ASSERT_TRUE(Write_Cp932_File(file, "saved", *first.lock).ok);
    EXPECT_EQ(Get(file), "saved");
    EXPECT_EQ(Lock_Found_By_Other(file, false), 1);
    EXPECT_EQ(Lock_Found_By_Other(dir / "elsewhere" / "link.ork", false), 1);
    EXPECT_TRUE(first.lock->Holds(dir / "elsewhere" / "link.ork"));
    EXPECT_FALSE(first.lock->Holds(dir / "elsewhere" / "hard.ork"));  // the old file's other name
    first.lock.reset();
    EXPECT_EQ(Lock_Found_By_Other(file, false), 0);
    if (users) {
        EXPECT_EQ(Lock_Found_By_Other(file, true), 3);  // free; the other user may only read it
    }

    // A file not made yet: nothing to hold until it is written with the lock.
    const fs::path fresh = dir / "新規.ork";
    File_Lock::Outcome made = File_Lock::Take(fresh);
    ASSERT_EQ(made.state, File_Lock::State::Taken);
    EXPECT_TRUE(made.lock->Holds(fresh));
    ASSERT_TRUE(Write_Cp932_File(fresh, "new", *made.lock).ok);
    EXPECT_EQ(Lock_Found_By_Other(fresh, false), 1);

    // A file that cannot be opened (the other user may not read it) cannot be locked, and says why.
    if (users) {
        ::chmod(file.c_str(), 0600);
        const std::string name = file.string();
        EXPECT_EQ(test_support::As_Other_User([&] {
                      const File_Lock::Outcome o = File_Lock::Take(name);
                      return o.state == File_Lock::State::Unavailable && o.error == EACCES ? 0 : 1;
                  }),
                  0);
    }
}
