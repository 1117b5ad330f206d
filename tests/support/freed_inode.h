// A file made at the device and inode another file freed a moment ago, as the file system hands a freed inode
// on to a file made later (every save replaces a project file and frees its inode).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_version.h"
#include "support/temp_folder.h"

namespace test_support {

// Makes a new file at `path`, holding `bytes`, at `inode`, freed in its folder a moment ago: files are made
// beside it until one is given that inode (a file system hands the lowest free inode of a group on first, and
// other files freed before may come first), which is then moved to `path`; the others go. False when none is
// given it within a few hundred files (a file system that does not hand freed inodes on), nothing then made.
inline bool New_File_At_Inode(const std::filesystem::path& path, std::uint64_t inode,
                              std::string_view bytes) {
    std::vector<std::filesystem::path> made;
    bool given = false;
    for (int i = 0; i < 300 && !given; ++i) {
        const std::filesystem::path next = path.parent_path() / (".inode-" + std::to_string(i));
        Write_Bytes(next, bytes);
        if (common::Version_Of(next).inode == inode) {
            std::filesystem::rename(next, path);
            given = true;
        } else {
            made.push_back(next);
        }
    }
    for (const std::filesystem::path& p : made) std::filesystem::remove(p);
    return given;
}

}  // namespace test_support
