#include "common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/code_page.h"

namespace common {
namespace fs = std::filesystem;
namespace {

std::string Error_Text(int err) { return std::strerror(err); }

}  // namespace

Read_Result Read_File_Bytes(const fs::path& path) {
    Read_Result result;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        result.message = path.string() + ": no such file";
        return result;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.message = path.string() + ": cannot be opened (" + Error_Text(errno) + ")";
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) result.text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            result.message = path.string() + ": read error (" + Error_Text(err) + ")";
            result.text.clear();
            return result;
        }
        if (n == 0) break;
        result.text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.ok = true;
    return result;
}

Read_Result Read_Cp932_File(const fs::path& path) {
    Read_Result result = Read_File_Bytes(path);
    if (!result.ok) return result;
    Convert_Result converted = Cp932_To_Utf8(result.text);
    if (!converted.ok) {
        result.ok = false;
        result.message = path.string() + ": not a Shift-JIS text (bad byte at offset " +
                         std::to_string(converted.error_offset) + ")";
        result.text.clear();
        return result;
    }
    result.text = std::move(converted.text);
    return result;
}

Write_Result Replace_File_Whole(const fs::path& path, std::string_view bytes) {
    Write_Result result;
    fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // The temporary name carries the file's name when there is room for it; a name near the file-system
    // limit gets a short one, so that a long name can still be saved.
    std::string leaf = path.filename().string();
    std::string temp_leaf = leaf.size() <= 200 ? "." + leaf + ".tmp-XXXXXX" : ".tmp-XXXXXX";
    std::string pattern = (folder / temp_leaf).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        result.message = path.string() + ": cannot be written (" + Error_Text(errno) + ")";
        return result;
    }
    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(pattern.c_str());
        result.message = path.string() + ": cannot be written (" + Error_Text(err) + ")";
        return result;
    };
    // A replaced file keeps its permissions; a new one gets the usual ones.
    struct stat old_stat {};
    mode_t mode = 0644;
    if (::stat(path.c_str(), &old_stat) == 0) mode = old_stat.st_mode & 07777;
    else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return fail(errno);
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(pattern.c_str());
        result.message = path.string() + ": cannot be written (" + Error_Text(err) + ")";
        return result;
    }
    if (::rename(pattern.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(pattern.c_str());
        result.message = path.string() + ": cannot be written (" + Error_Text(err) + ")";
        return result;
    }
    result.ok = true;
    return result;
}

Write_Result Write_Cp932_File(const fs::path& path, std::string_view utf8_text) {
    Convert_Result converted = Utf8_To_Cp932_Lossy(utf8_text);
    Write_Result result = Replace_File_Whole(path, converted.text);
    if (result.ok && !converted.ok)
        result.message = path.string() + ": a character Shift-JIS cannot hold was written as \"?\"";
    return result;
}

Write_Result Copy_File_Whole(const fs::path& from, const fs::path& to) {
    Read_Result source = Read_File_Bytes(from);
    if (!source.ok) return Write_Result{false, source.message};
    return Replace_File_Whole(to, source.text);
}

}  // namespace common
