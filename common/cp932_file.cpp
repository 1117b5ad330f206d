#include "common/cp932_file.h"

#include <new>
#include <utility>

#include "common/code_page.h"
#include "common/file_report.h"

namespace common {
namespace fs = std::filesystem;

Read_Result Decode_Cp932_Bytes(const fs::path& path, std::string_view bytes) {
    Read_Result result;
    try {
        Convert_Result converted = Cp932_To_Utf8(bytes);
        if (!converted.ok) {
            result.message = path.string() + " は Shift-JIS のテキストではありません（" +
                             std::to_string(converted.error_offset) + " バイト目に読めない文字があります）。";
            return result;
        }
        result.text = std::move(converted.text);
        result.ok = true;
    } catch (const std::bad_alloc&) {
        result = Read_Result{};
        result.message = path.string() + " を読めません（メモリが足りません）。";
    }
    return result;
}

namespace {

// The whole file read first and decoded after: the way that finds and names a bad byte.
Read_Result Read_Cp932_File_Whole(const fs::path& path, std::uintmax_t max_bytes) {
    Read_Result read = Read_File_Bytes(path, max_bytes);
    if (!read.ok) return read;
    return Decode_Cp932_Bytes(path, read.text);
}

}  // namespace

Read_Result Read_Cp932_File(const fs::path& path, std::uintmax_t max_bytes) {
    // Each piece is decoded as it comes, so the file's bytes are never held whole beside their text (a
    // large statement would need both at once) and each piece is decoded while it is still in the cache.
    // A piece that ends inside a character hands its first byte on to the next. The output is reserved
    // once for the most a file of that size can give (untouched, the room beyond the text costs no memory).
    // A file the table does not take whole is read again the whole way, which names its bad byte.
    Read_Result result;
    bool whole_way = false;
    char carried = 0;
    bool carrying = false;
    Read_Result read;
    try {
        read = Read_File_Pieces(path, max_bytes, [&](std::size_t size, char* bytes, std::size_t n) {
            if (!bytes) {
                if (size > 0) result.text.reserve(size + size / 2 + 16);
                return true;
            }
            if (carrying) {
                *--bytes = carried;
                ++n;
                carrying = false;
            }
            const std::size_t taken = Cp932_To_Utf8_Append(std::string_view(bytes, n), result.text);
            if (taken == n) return true;
            if (taken + 1 == n) {
                carried = bytes[taken];
                carrying = true;
                return true;
            }
            whole_way = true;
            return false;
        });
    } catch (const std::bad_alloc&) {
        result = Read_Result{};
        result.message = path.string() + " を読めません（メモリが足りません）。";
        return result;
    }
    if (!read.ok && !whole_way) return read;
    if (whole_way || carrying) {
        result = Read_Result{};
        return Read_Cp932_File_Whole(path, max_bytes);
    }
    result.ok = true;
    return result;
}

namespace {

Write_Result Write_Cp932(const fs::path& path, std::string_view utf8_text, File_Lock* lock) {
    Convert_Result converted = Utf8_To_Cp932_Lossy(utf8_text);
    File_Replacement file(path);
    if (lock) file.Keep_Lock(*lock);
    file.Append(converted.text);
    Write_Result result = file.Commit();
    if (result.ok && !converted.ok) Add_Notice(result.notice, Replaced_Characters_Notice(path));
    return result;
}

}  // namespace

Write_Result Write_Cp932_File(const fs::path& path, std::string_view utf8_text) {
    return Write_Cp932(path, utf8_text, nullptr);
}

Write_Result Write_Cp932_File(const fs::path& path, std::string_view utf8_text, File_Lock& lock) {
    return Write_Cp932(path, utf8_text, &lock);
}

Cp932_File_Replacement::Cp932_File_Replacement(const fs::path& path) : path_(path), file_(path) {}

void Cp932_File_Replacement::Append(std::string& utf8_piece) {
    clean_ = Utf8_To_Cp932_Lossy_In_Place(utf8_piece) && clean_;
    file_.Append(utf8_piece);
}

Write_Result Cp932_File_Replacement::Commit() {
    Write_Result result = file_.Commit();
    if (result.ok && !clean_) Add_Notice(result.notice, Replaced_Characters_Notice(path_));
    return result;
}

}  // namespace common
