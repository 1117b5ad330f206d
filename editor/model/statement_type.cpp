#include "editor/model/statement_type.h"

#include "common/regular_file.h"

namespace editor {

namespace {

bool Line_Or_Field_Break(char c) {
    return c == ',' || c == '\n' || c == '\r';
}

// Whether the value at `at` begins a field: only blanks, and the opening quote of a quoted field, stand
// between it and the comma or line end before it.
bool Field_Start(std::string_view text, std::size_t at) {
    while (at > 0 && text[at - 1] == ' ') --at;
    if (at > 0 && text[at - 1] == '"') {
        --at;
        while (at > 0 && text[at - 1] == ' ') --at;
    }
    return at == 0 || Line_Or_Field_Break(text[at - 1]);
}

// Whether a field ends at `at`: the end of the text, a blank, the closing quote or a comma or line end.
bool Field_End(std::string_view text, std::size_t at) {
    return at == text.size() || text[at] == ' ' || text[at] == '"' || Line_Or_Field_Break(text[at]);
}

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

Statement_Type Statement_Type_Of(std::string_view text) {
    bool summary = false;
    for (std::size_t at = text.find("$T"); at != std::string_view::npos; at = text.find("$T", at + 2)) {
        if (!Field_Start(text, at)) continue;
        const std::string_view code = text.substr(at + 2);
        if (!code.empty() && code[0] == 'T') return Statement_Type::Detail;
        if (code.size() >= 3 && Digit(code[0]) && Digit(code[1]) && Digit(code[2]) && Field_End(code, 3) &&
            code.substr(0, 3) != "000")
            summary = true;
    }
    return summary ? Statement_Type::Summary : Statement_Type::Unshown;
}

Statement_Type Statement_Type_Of_File(const std::filesystem::path& path) {
    const common::Read_Result read = common::Read_File_Bytes(path);
    return read.ok ? Statement_Type_Of(read.text) : Statement_Type::Unshown;
}

}  // namespace editor
