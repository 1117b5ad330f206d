// The statement type a result file holds, told from its own item codes: the calculation writes the items
// with a breakdown of the detail type (明細タイプ) with the code doubled to "$TT…" and their labour-class
// heads and breakdown rows after it, the summary type (集計タイプ) as "$T" and three digits. Valkaro's
// hand-off and brevak's layouts go by it, whatever the settings say now.
#pragma once

#include <filesystem>
#include <string_view>

namespace editor {

enum class Statement_Type {
    Unshown,  // only lump-sum items ("$T000") or none: either type reads the same
    Summary,  // items "$T001" … and none "$TT…"
    Detail,   // an item "$TT…", whatever else the file holds
};

// The type the text of a result file shows, as Valkaro writes it (a value a line) or nimboEdit does (quoted
// fields). An item code is a field that begins with "$T"; the bytes may be CP932 or UTF-8 alike, since
// neither puts "$" inside a character.
Statement_Type Statement_Type_Of(std::string_view text);

// The same for the file at `path`; Unshown when it cannot be read.
Statement_Type Statement_Type_Of_File(const std::filesystem::path& path);

}  // namespace editor
