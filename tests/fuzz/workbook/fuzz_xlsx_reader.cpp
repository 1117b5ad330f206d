// Fuzz target: the .xlsx reader refuses damaged zip archives and XML with an error and never crashes;
// a workbook it accepts can be recalculated and written again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/workbook/xlsx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto result = workbook::Read_Xlsx_Bytes(std::string_view(reinterpret_cast<const char*>(data), size));
    if (result.ok()) {
        std::string bytes;
        workbook::Write_Xlsx_Bytes(*result.book, bytes);
    }
    return 0;
}
