// Fuzz target: the .xlsx reader refuses damaged zip archives and XML with an error and never crashes;
// a workbook it accepts can be recalculated and written again. Read with each sheet's cells made on the
// sheet's first use, the file is refused or accepted alike, and the workbook writes the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/workbook/xlsx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    auto result = workbook::Read_Xlsx_Bytes(input);
    auto on_use = workbook::Read_Xlsx_Bytes(input, workbook::Sheet_Cells::On_Use);
    if (result.ok() != on_use.ok() || result.message != on_use.message) __builtin_trap();
    if (result.ok()) {
        std::string bytes, again;
        workbook::Write_Xlsx_Bytes(*result.book, bytes);
        workbook::Write_Xlsx_Bytes(*on_use.book, again);
        if (bytes != again) __builtin_trap();
    }
    return 0;
}
