// The notes of the results nimboEdit wrote in place of those it read, as Valkaro follows them.
#include "common/result_notes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/other_user.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;
using namespace common;

File_Version V(std::uint64_t inode) {
    return {true, 2049, inode, 100 + inode, 1700000000000000000ll + static_cast<std::int64_t>(inode)};
}

struct Notes : ::testing::Test {
    test_support::Temp_Folder temp;
    fs::path file = temp / "notes";
    void Written(std::uint64_t read, std::uint64_t written) {
        const Write_Result w = Note_Result_Written(file, V(read), V(written));
        ASSERT_TRUE(w.ok) << w.message;
    }
    bool From(std::uint64_t first, std::uint64_t now) { return Result_Written_From(file, V(first), V(now)); }
};

// A result written over and over (V1 → V2 → V3 → V4) descends from the one first read; another statement's
// (V10 → V11) does not, nor does the first from what was written of it. The notes stay one line for each
// statement, however often it was written: the version first read and the one it stands in now.
TEST_F(Notes, AResultWrittenOverAndOverDescendsFromTheOneFirstRead) {
    EXPECT_TRUE(From(1, 1));
    EXPECT_FALSE(From(1, 2));  // nothing noted yet
    Written(1, 2);
    EXPECT_TRUE(From(1, 2));
    Written(10, 11);
    Written(2, 3);
    EXPECT_TRUE(From(1, 3));
    Written(3, 4);
    EXPECT_TRUE(From(1, 4));
    EXPECT_TRUE(From(10, 11));
    EXPECT_FALSE(From(1, 11));
    EXPECT_FALSE(From(10, 4));
    EXPECT_FALSE(From(4, 1));
    EXPECT_FALSE(Result_Written_From(file, File_Version{}, File_Version{}));
    EXPECT_EQ(Result_Notes_From_Text(temp.Read("notes")),
              (std::vector<Result_Note>{{V(10), V(11)}, {V(1), V(4)}}));
    // A statement read from a result written before (by an editor since closed) goes on from it.
    Written(4, 5);
    EXPECT_TRUE(From(1, 5));
    // Only the newest notes are kept: a full file loses its oldest as the next is added.
    std::vector<Result_Note> full{{V(1), V(5)}};
    for (std::uint64_t n = 1; n < Max_Result_Notes; ++n) full.push_back({V(1000 + 2 * n), V(1001 + 2 * n)});
    temp.Write("notes", Result_Notes_Text(full));
    EXPECT_TRUE(From(1, 5));
    Written(20, 21);
    EXPECT_FALSE(From(1, 5));
    EXPECT_TRUE(From(1002, 1003));
    EXPECT_TRUE(From(20, 21));
    EXPECT_EQ(Result_Notes_From_Text(temp.Read("notes")).size(), Max_Result_Notes);
}

// Lines that are not two versions are passed over; the text written reads back as it was.
TEST_F(Notes, LinesThatAreNotTwoVersionsArePassedOver) {
    const std::string good = Version_Text(V(1)) + " " + Version_Text(V(2));
    const std::vector<Result_Note> read =
        Result_Notes_From_Text("\r\nx y\r\n" + good + "\r\n" + Version_Text(V(3)) + "\r\n" +
                               Version_Text(V(3)) + "  " + Version_Text(V(4)) + "\n" + good);
    EXPECT_EQ(read, (std::vector<Result_Note>{{V(1), V(2)}, {V(1), V(2)}}));
    EXPECT_EQ(Result_Notes_From_Text(Result_Notes_Text(read)), read);
    temp.Write("notes", "garbage\r\n" + good + "\r\n");
    EXPECT_TRUE(From(1, 2));
    Written(2, 3);
    EXPECT_TRUE(From(1, 3));
}

// A note that cannot be written says why, naming the file; notes that cannot be read lead nowhere.
TEST_F(Notes, NotesThatCannotBeWrittenSayWhy) {
    fs::create_directories(file);
    const Write_Result w = Note_Result_Written(file, V(1), V(2));
    EXPECT_FALSE(w.ok);
    EXPECT_NE(w.message.find(file.string()), std::string::npos) << w.message;
    EXPECT_FALSE(From(1, 2));
    const Write_Result none = Note_Result_Written({}, V(1), V(2));
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.message, "計算結果の記録を置く、このユーザー専用のフォルダがありません。");
}

// Notes that are another user's are never read, nor written over: what another user put there would make
// another project's result pass for this one's.
TEST_F(Notes, AnotherUsersNotesAreNotRead) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    Written(1, 2);
    ASSERT_EQ(::chown(file.c_str(), test_support::Nobody, test_support::Nobody), 0);
    EXPECT_FALSE(From(1, 2));
    const Write_Result w = Note_Result_Written(file, V(2), V(3));
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.message, file.string() + " はこのユーザーのファイルではないため、読みません。");
}

}  // namespace
