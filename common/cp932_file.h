// Whole text files at the CP932 boundary: read and decoded to UTF-8, a bad byte named by its offset; encoded
// from UTF-8 and written whole or not at all (file_replace.h), a character CP932 cannot hold told.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/file_replace.h"
#include "common/regular_file.h"

namespace common {

class File_Lock;

// The bytes of the CP932 file at `path`, already read, decoded to UTF-8 as Read_Cp932_File decodes them:
// a bad byte sequence, or too little memory, fails with the same message naming the file.
Read_Result Decode_Cp932_Bytes(const std::filesystem::path& path, std::string_view bytes);
// A CP932 file decoded to UTF-8, read as Read_File_Bytes reads it (the same refusals and messages). A bad
// byte sequence fails the read and names its offset.
Read_Result Read_Cp932_File(const std::filesystem::path& path,
                            std::uintmax_t max_bytes = Default_Max_File_Bytes);

// Encodes UTF-8 text as CP932 and replaces the file whole (Replace_File_Whole). A character CP932 cannot hold
// is written as "?" and told in the notice (Replaced_Characters_Notice, file_report.h), the file still
// written.
Write_Result Write_Cp932_File(const std::filesystem::path& path, std::string_view utf8_text);
// The same with the lock of the file handed over (File_Replacement::Keep_Lock): a written file stays locked.
Write_Result Write_Cp932_File(const std::filesystem::path& path, std::string_view utf8_text, File_Lock& lock);

// The same written from UTF-8 text handed over in pieces, each encoded where it stands as it comes (CP932 is
// never longer than the UTF-8 it comes from), so that a large file is never held whole, neither as text nor
// as bytes. Each piece must end at the end of a character. Refusals and messages are those of
// Write_Cp932_File; dropped without Commit, the old file stays as it was.
class Cp932_File_Replacement {
  public:
    explicit Cp932_File_Replacement(const std::filesystem::path& path);
    // `utf8_piece` holds the piece's CP932 bytes afterwards.
    void Append(std::string& utf8_piece);
    Write_Result Commit();

  private:
    std::filesystem::path path_;
    File_Replacement file_;
    bool clean_ = true;
};

}  // namespace common
