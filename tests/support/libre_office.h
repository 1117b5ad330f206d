// An installed LibreOffice, for the tests that check what it makes of a saved workbook.
#pragma once

#include <filesystem>

namespace test_support {

// The program of LibreOffice where it is installed (the package libreoffice-calc-nogui), else null.
inline const char* Libre_Office() {
    const char* office = nullptr;
    for (const char* candidate :
         {"/usr/bin/soffice", "/usr/bin/libreoffice", "/usr/lib/libreoffice/program/soffice"})
        if (std::filesystem::exists(candidate)) office = candidate;
    return office;
}

// What a test that needs it says where it is not installed.
inline constexpr const char* No_Libre_Office =
    "LibreOffice Calc is not installed (libreoffice-calc-nogui); the check is skipped";

}  // namespace test_support
