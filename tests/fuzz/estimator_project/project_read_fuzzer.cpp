// Project_Read over arbitrary bytes: decoded as the file reader decodes, then read into a fresh block, and the
// note of its result copy read from what the file held; a note read is written back as it was.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "common/code_page.h"
#include "estimator/project/project_file.h"
#include "estimator/result_owner/open_project.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const common::Convert_Result text = common::Cp932_To_Utf8(bytes);
    if (!text.ok) return 0;  // the file reader refuses such a file before Project_Read sees it
    auto block = std::make_unique<valkaro::Global_Block>();
    valkaro::Project_Read_Text(*block, text.text, [](valkaro::Global_Block&) {});
    // Whatever was read must write out again.
    (void)valkaro::Project_Text(*block);
    const valkaro::result_owner::Result_Copy_Note note = valkaro::result_owner::Copy_Note_Of(*block);
    if (note.kind != valkaro::result_owner::Result_Copy_Note::Kind::Unnoted) {
        auto again = std::make_unique<valkaro::Global_Block>();
        valkaro::result_owner::Set_Copy_Note(*again, note);
        if (!(valkaro::result_owner::Copy_Note_Of(*again) == note)) __builtin_trap();
    }
    return 0;
}
