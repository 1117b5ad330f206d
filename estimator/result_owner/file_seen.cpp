#include "estimator/result_owner/file_seen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "common/regular_file.h"

namespace valkaro::result_owner {

File_Identity Identity_Of(const std::filesystem::path& path) {
    // One look at the file gives both, so that they are of one file whatever is put at the name meanwhile.
    struct statx st {};
    if (::statx(AT_FDCWD, path.c_str(), AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS | STATX_BTIME, &st) != 0 ||
        !S_ISREG(st.stx_mode))
        return {};
    File_Identity id;
    id.version.exists = true;
    id.version.device = static_cast<std::uint64_t>(makedev(st.stx_dev_major, st.stx_dev_minor));
    id.version.inode = st.stx_ino;
    id.version.size = st.stx_size;
    id.version.modified_ns =
        static_cast<std::int64_t>(st.stx_mtime.tv_sec) * 1000000000 + st.stx_mtime.tv_nsec;
    if (st.stx_mask & STATX_BTIME)
        id.born_ns = static_cast<std::int64_t>(st.stx_btime.tv_sec) * 1000000000 + st.stx_btime.tv_nsec;
    return id;
}

File_Seen See_File(const std::filesystem::path& path) {
    File_Seen seen;
    seen.path = path.lexically_normal();
    seen.identity = Identity_Of(path);
    if (!seen.identity.version.exists) return seen;
    const common::Read_Result read = common::Read_File_Bytes(path);
    // Read as the file looked at: one put at the name meanwhile is not the one seen.
    if (read.ok && Identity_Of(path) == seen.identity) seen.digest = common::Digest_Of(read.text);
    return seen;
}

File_Seen Seen_As_Written(const std::filesystem::path& path, const common::File_Version& written) {
    File_Seen seen = See_File(path);
    if (!(seen.identity.version == written)) return File_Seen{path.lexically_normal(), {}, {}};
    return seen;
}

namespace {

// The same file by another name (a hard link, or renamed): its device, inode and birth. A file made since at
// the device and inode another freed is born later.
bool Same_File(const File_Identity& a, const File_Identity& b) {
    return a.version.exists && b.version.exists && a.version.device == b.version.device &&
           a.version.inode == b.version.inode && a.born_ns == b.born_ns;
}

}  // namespace

bool Same_File_Seen(const File_Seen& then, const File_Seen& now) {
    if (!then.digest || !now.digest || *then.digest != *now.digest) return false;
    return then.path == now.path || Same_File(then.identity, now.identity);
}

}  // namespace valkaro::result_owner
