// Temporary folders for a test and whole-file bytes read and written as they are (CP932 fixtures are bytes).
#pragma once

#include <errno.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace test_support {

inline std::string Read_Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes into an existing folder; a missing folder leaves the file unwritten.
inline void Write_Bytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A fresh folder of its own under the system's temporary folder, named after the test program so a
// leftover says where it came from, and removed with its content at the end of the scope.
class Temp_Folder {
  public:
    Temp_Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() /
                               (std::string(program_invocation_short_name) + "-XXXXXX"))
                                  .string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed: " + pattern);
        path_ = pattern;
    }
    ~Temp_Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    Temp_Folder(const Temp_Folder&) = delete;
    Temp_Folder& operator=(const Temp_Folder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

    // Writes bytes below the folder, making the folders on the way.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const {
        const std::filesystem::path p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        Write_Bytes(p, bytes);
        return p;
    }
    std::string Read(const std::filesystem::path& relative) const { return Read_Bytes(path_ / relative); }

  private:
    std::filesystem::path path_;
};

}  // namespace test_support
