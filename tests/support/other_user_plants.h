// What another user may plant in a folder every user writes in (a shared program folder), at the name of a
// file a program opens there: links that go round, a pipe, a folder. Each with the words every program gives
// of that file, and the check that the program left it as it was.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/other_user.h"

namespace test_support {

struct Other_User_Plant {
    const char* what;
    // Run as the other user (As_Other_User): 0 once it stands at `path`.
    int (*make)(const std::string& path);
    mode_t type;          // what then stands there (S_IFMT)
    const char* reason;   // why the file cannot be opened there
    const char* refused;  // the whole refusal, after the file's path
};

inline constexpr Other_User_Plant Other_User_Plants[] = {
    {"links that go round",
     [](const std::string& p) {
         return ::symlink((p + ".2").c_str(), p.c_str()) == 0 && ::symlink(p.c_str(), (p + ".2").c_str()) == 0
                    ? 0
                    : 1;
     },
     S_IFLNK, "リンクが多すぎるか循環しています", " を開けません（リンクが多すぎるか循環しています）。"},
    {"a pipe", [](const std::string& p) { return ::mkfifo(p.c_str(), 0666) == 0 ? 0 : 1; }, S_IFIFO,
     "通常のファイルではありません（パイプや装置など）",
     " は通常のファイルではありません（パイプや装置など）。"},
    {"a folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0777) == 0 ? 0 : 1; }, S_IFDIR,
     "ファイルではなくフォルダです", " はファイルではなくフォルダです。"},
};

// `plant` stands at `path` still, the other user's (wrap in ASSERT_NO_FATAL_FAILURE: nothing stands there
// is fatal).
inline void Expect_Still_Planted(const std::string& path, const Other_User_Plant& plant) {
    struct stat after {};
    ASSERT_EQ(::lstat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & S_IFMT, plant.type);
    EXPECT_EQ(after.st_uid, Nobody);
}

}  // namespace test_support
