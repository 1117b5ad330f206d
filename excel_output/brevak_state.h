// brevak's program-wide state: the result file and layout taken from the command line, the page counters
// of the build and the estimate read from the result file. One instance lives as long as the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_version.h"
#include "editor/model/estimate_model.h"

namespace brevak {

struct Brevak_State {
    std::string Result_Path;
    // The version of the result file that the calculation which started brevak handed on
    // (common::Take_Handed_Version): only that file is read and built. Nothing when started otherwise.
    std::optional<common::File_Version> Handed_Result;
    int Excel_Layout = 0;  // 1 portrait, 2 landscape, 3 the new layout; any other builds nothing
    int Page_No = 0;
    int Page_Base = 0;
    editor::Estimate_Model Model;  // Estimate_Tables, Head_Blocks, Statement_Head; Page_Total is
                                   // Model.Progress_Scale
    int Page_Total() const { return Model.Progress_Scale; }
};

// The command line as the program is handed it: the arguments joined by one blank.
std::string Command_Line_Get(const std::vector<std::string>& arguments);

struct Command_Line {
    std::string Result_Path;
    int Excel_Layout = 0;
};
// The result path is all but the last two characters (a blank and the digit); the layout is the last
// character as a number. Under two characters the path is empty; a last character that is no digit gives
// layout 0 (nothing is built).
Command_Line Command_Line_Split(std::string_view text);

// Layouts 1 and 2 read the summary type's statement only: the message that refuses them a result file of
// the detail type (明細タイプ), naming the file and what takes it instead; empty when the file and the layout
// go together, and when the file cannot be read (its reading says why), as when it is not the version
// `handed` on.
std::string Layout_Refusal(const Command_Line& line, const common::File_Version* handed = nullptr);

}  // namespace brevak
