/*
 * Joins the program's arguments into one text, cuts that text into a result path and a layout
 * number, and turns down layouts 1 and 2 for a detail-type statement.
 */
#include "excel_output/brevak_state.h"

#include "common/regular_file.h"
#include "editor/model/statement_type.h"

namespace brevak {

std::string Command_Line_Get(const std::vector<std::string>& arguments) {
    std::string text;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) text += ' ';
        text += arguments[i];
    }
    return text;
}

// The cut goes by length and does not look for a blank, so blanks inside the path survive: "my
// a.dat 2" gives "my a.dat" and 2. Any digit passes here, 7 included.
Command_Line Command_Line_Split(std::string_view text) {
    Command_Line line;
    if (text.size() < 2) return line;
    line.Result_Path = std::string(text.substr(0, text.size() - 2));
    const char digit = text.back();
    if (digit >= '0' && digit <= '9') line.Excel_Layout = digit - '0';
    return line;
}

std::string Layout_Refusal(const Command_Line& line, const common::File_Version* handed) {
    if (line.Excel_Layout != 1 && line.Excel_Layout != 2) return {};
    const common::Read_Result read =
        common::Read_File_Bytes(line.Result_Path, common::Default_Max_File_Bytes, handed);
    if (!read.ok || editor::Statement_Type_Of(read.text) != editor::Statement_Type::Detail) return {};
    return line.Result_Path +
           "\nは明細タイプの計算書です。出力様式 1（縦）と 2（横）は集計タイプの計算書だけを作成します。\n"
           "明細タイプの計算書は nimboEdit で開くか、出力様式 3 で作成してください。";
}

}  // namespace brevak
