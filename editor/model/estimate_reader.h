// Reading the result file "orsen_calc.dat" into the estimate model: the entry points. The file's grammar and
// the switches by which the programs' readings differ are in result_file_grammar, its tokenizer in
// field_scanner, and the
// machinery that reads a large file fast (stretches side by side, a check beside the reading, memory given
// back) in stretch_reader; the model is the one a reading in one go makes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "editor/model/estimate_model.h"
#include "editor/model/result_file_grammar.h"

namespace editor {

// The result of a reading. On failure `message` and `title` are the texts the user is shown, and
// `detail` says where the file went wrong; the model is then left as it was.
struct Read_Report {
    bool ok = true;
    std::string message;
    std::string title;
    std::string detail;
    // The file ended inside a record (or a count reached past its end): a file cut short.
    bool ends_early = false;
    // The file ended inside a record and the model holds what came before (keep_cut_short only).
    bool cut_short = false;
};

// Reads the result file at `path` into the model (tables, header blocks read, statement head,
// Corr15_Flag, Progress_Scale; Grand_Total becomes 0). The records are read whatever the file's name
// (unless the switches say otherwise).
// The editor reads "POut.ini" (POut_Read) before calling this.
Read_Report Estimate_File_Read(const std::filesystem::path& path, Estimate_Model& model,
                               const Reader_Switches& switches = Reader_Switches{});

// The same on a text already decoded to UTF-8; `path_text` is the path the messages name.
Read_Report Estimate_Text_Read(std::string_view text, const std::string& path_text, Estimate_Model& model,
                               const Reader_Switches& switches = Reader_Switches{});

// The same on the file's CP932 bytes, already read: bytes that are not CP932 fail the reading as they fail
// Estimate_File_Read. Only the texts are decoded, as they are taken (the fields are found in the bytes).
Read_Report Estimate_Bytes_Read(std::string_view bytes, const std::string& path_text, Estimate_Model& model,
                                const Reader_Switches& switches = Reader_Switches{});

}  // namespace editor
