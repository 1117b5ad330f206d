// Any bytes as "POut.ini" or "orsensettei.ini": read without a crash; what was read is written and
// reads back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/code_page.h"
#include "editor/model/editor_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const common::Convert_Result text =
        common::Cp932_To_Utf8(std::string_view(reinterpret_cast<const char*>(data), size));
    editor::Output_Settings settings;
    editor::POut_Text_Read(text.text, settings);
    editor::Settei_Text_Read(text.text, settings);
    editor::Output_Settings again = settings;
    editor::POut_Text_Read(editor::POut_Text(settings), again);
    // A separate-sheet text with a double quote cannot come back unchanged; everything else must.
    if (settings.Opt_Separate_Sheet.find('"') == std::string::npos && !(again == settings)) __builtin_trap();
    return 0;
}
