#include "common/file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "common/code_page.h"
#include "common/cp932_file.h"
#include "common/file_lock.h"
#include "common/file_version.h"
#include "file_test_folder.h"
#include "support/file_size_limit.h"
#include "support/other_user.h"

namespace {
namespace fs = std::filesystem;
using namespace common;
using file_layer_tests::Temp_Folder;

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

}  // namespace
