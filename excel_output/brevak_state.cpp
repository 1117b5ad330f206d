#include "excel_output/brevak_state.h"

namespace brevak {

std::string Command_Line_Get(const std::vector<std::string>& arguments) {
    std::string text;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) text += ' ';
        text += arguments[i];
    }
    return text;
}

Command_Line Command_Line_Split(std::string_view text) {
    Command_Line line;
    if (text.size() < 2) return line;
    line.Result_Path = std::string(text.substr(0, text.size() - 2));
    const char digit = text.back();
    if (digit >= '0' && digit <= '9') line.Excel_Layout = digit - '0';
    return line;
}

}  // namespace brevak
