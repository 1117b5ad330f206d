// A program folder for nimboCheck's tests: stamped stand-in programs, the product settings and a template
// made by the workbook layer in the shape of the shipped one (only the sheets the upgrade looks at).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/workbook/xlsx.h"
#include "tools/check/version_stamp.h"

namespace check_test {

// A stand-in program: filler bytes around the stamp.
inline std::string Stamped_Program(std::string_view version, std::size_t filler = 3000) {
    std::string bytes(filler, 'x');
    bytes += std::string(check::Version_Marker) + std::string(version);
    bytes.push_back('\0');
    bytes += std::string(filler, 'y');
    return bytes;
}

// A template with these sheets; 新積算書横 gets amounts in J14..J19 and a row 23 to be repeated, and
// "改め計" in B22 when `with_rows`.
inline void Write_Template(const std::filesystem::path& path, const std::vector<std::string>& sheets, bool with_rows) {
    workbook::Workbook book;
    for (const std::string& name : sheets) {
        workbook::Sheet* sheet = nullptr;
        book.Add_Sheet(name, &sheet);
        if (name == "表書" || name == "新表書横") sheet->Set_Text(2, 2, name + "の本文");
        if (name == "新積算書横") {
            for (int row = 14; row <= 19; ++row) sheet->Set_Number(row, 10, row * 100);
            sheet->Set_Number(21, 10, 100);
            sheet->Set_Text(23, 3, "行23");
            sheet->Set_Number(23, 5, 7);
            if (with_rows) sheet->Set_Text(22, 2, "改め計");
        }
    }
    workbook::Write_Xlsx_File(book, path);
}

inline const std::vector<std::string> Old_Sheets{"積算書", "新積算書横", "表書", "表書横", "新表書横"};
inline const std::vector<std::string> Current_Sheets{"積算書", "新積算書横", "表書", "フリータイプ縦",
                                                     "表書横", "新表書横", "フリータイプ横"};

}  // namespace check_test
