// A file known as that very file, unchanged: by which a result remembered for a file goes back to that file
// alone, never to one made since at its name or given the inode it freed.
#pragma once

#include <cstdint>
#include <filesystem>

#include "common/file_version.h"

namespace common {

// A file known as that very file, unchanged: its version and when the file system made it (its birth time;
// 0 where the file system keeps none). A file made since at the name, or given the device and inode another
// freed, has another birth time, and most often another size and time too: it is another file. Nothing
// (version.exists false) where no regular file stands.
struct File_Identity {
    File_Version version;
    std::int64_t born_ns = 0;
    bool operator==(const File_Identity&) const = default;
};
File_Identity Identity_Of(const std::filesystem::path& path);

}  // namespace common
