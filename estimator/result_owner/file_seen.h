// A file known again as that very file: by what it holds and which file it is, never by its times. A project
// file touched, or copied with its times and moved back over itself, is that project still; one of other
// contents at its name, or a file made elsewhere at the device and inode it freed, is another.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "common/digest.h"
#include "common/file_version.h"

namespace valkaro::result_owner {

// A file's version with when the file system made it (its birth time; 0 where the file system keeps none).
// Nothing (version.exists false) where no regular file stands.
struct File_Identity {
    common::File_Version version;
    std::int64_t born_ns = 0;
    bool operator==(const File_Identity&) const = default;
};
// The identity of the file at `path` (a link is followed), from one look at it.
File_Identity Identity_Of(const std::filesystem::path& path);

// A file as a program saw it: where, which file, and what it held.
struct File_Seen {
    std::filesystem::path path;  // lexically normal
    File_Identity identity;
    std::optional<common::Digest> digest;  // of its bytes; none where it could not be read
    bool operator==(const File_Seen&) const = default;
};
// Looks at the file at `path` now and reads it for its digest.
File_Seen See_File(const std::filesystem::path& path);

// The file at `path` as this program has just written it in `written`: what it holds, where it is still that
// version; the path alone where another was put there meanwhile (nothing is claimed of that one).
File_Seen Seen_As_Written(const std::filesystem::path& path, const common::File_Version& written);

// Whether `now` is the file `then` saw: the same bytes, in the file at the same path or in the same file by
// another name (a hard link, or renamed: its device, inode and birth).
bool Same_File_Seen(const File_Seen& then, const File_Seen& now);

}  // namespace valkaro::result_owner
