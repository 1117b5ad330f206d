#include "common/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace common {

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

}  // namespace common
