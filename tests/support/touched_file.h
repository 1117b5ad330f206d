// What sync and backup tools do to a file without changing what it holds: touch it (a new modification
// time), or copy it with its times kept and move the copy back over it (another inode at its path).
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

namespace test_support {

// A second later than it was, so that its times surely move.
inline void Touch(const std::filesystem::path& file) {
    struct stat was {};
    ASSERT_EQ(::stat(file.c_str(), &was), 0) << file;
    struct timespec later = was.st_mtim;
    later.tv_sec += 1;
    const struct timespec times[2] = {{0, UTIME_NOW}, later};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << file;
}

inline void Copy_Back_Over_Itself(const std::filesystem::path& file) {
    const std::filesystem::path backup = file.parent_path() / ("バックアップ" + file.extension().string());
    std::filesystem::copy_file(file, backup);
    struct stat was {};
    ASSERT_EQ(::stat(file.c_str(), &was), 0) << file;
    const struct timespec times[2] = {was.st_atim, was.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, backup.c_str(), times, 0), 0) << backup;
    std::filesystem::rename(backup, file);
}

}  // namespace test_support
