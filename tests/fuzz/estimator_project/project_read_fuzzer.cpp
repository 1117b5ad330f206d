// Project_Read over arbitrary bytes: decoded as the file reader decodes, then read into a fresh block.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "common/code_page.h"
#include "estimator/project/project_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const common::Convert_Result text = common::Cp932_To_Utf8(bytes);
    if (!text.ok) return 0;  // the file reader refuses such a file before Project_Read sees it
    auto block = std::make_unique<valkaro::Global_Block>();
    valkaro::Project_Read_Text(*block, text.text, [](valkaro::Global_Block&) {});
    // Whatever was read must write out again.
    (void)valkaro::Project_Text(*block);
    return 0;
}
