// Any bytes as a registered breakdowns file: the whole blocks are listed and each one loads into a new item
// or is refused; a loaded item written as a block again reads back as one whole block.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/code_page.h"
#include "editor/model/daika_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const common::Convert_Result text =
        common::Cp932_To_Utf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const editor::Daika_Read read = editor::Daika_Text_Read(text.text);
    if (!read.whole && read.problem_line < 1) __builtin_trap();
    const editor::Estimate_Table table;
    const editor::Estimate_Row row;
    for (std::size_t position = 1; position < read.blocks.size(); ++position) {
        editor::Estimate_Item item;
        item.Type_Code = "$TT001";
        if (!editor::Breakdown_Load(read, static_cast<int>(position), item, "fuzz/original.roro").ok) continue;
        const editor::Daika_Read again =
            editor::Daika_Text_Read(editor::Daika_Block_Text(1, read.blocks[position].Name, table, row, item));
        if (!again.whole || again.blocks.size() != 1) __builtin_trap();
    }
    return 0;
}
