// Reading the result file "orsen_calc.dat" into the estimate model: the entry points. The file's grammar and
// the three programs' dialects of it are in result_file_grammar, its tokenizer in field_scanner, and the
// machinery that reads a large file fast (stretches side by side, a check beside the reading, memory given
// back) in stretch_reader; the model is the one a reading in one go makes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/file_version.h"
#include "editor/model/estimate_model.h"
#include "editor/model/result_file_grammar.h"

namespace editor {

// How a reading goes: the dialect read, and the sizes from which the reading's machinery starts.
struct Reader_Settings {
    Reader_Dialect dialect = Editor_Dialect;
    // A file that ends inside a record keeps what was read before the end (the report says so with
    // `cut_short`); otherwise, as every program reads, it is a read error.
    bool keep_cut_short = false;
    // The version of the file handed on to the program (common::Take_Handed_Version): the file opened is
    // read only when it is that one, and otherwise refused with Handed_Replaced_Report. Null: any file.
    const common::File_Version* handed = nullptr;
    // A file read from disk of at least this many bytes gives the memory of what has been read back to the
    // system as the reading passes it, so that a large statement is not held whole beside its items.
    std::size_t give_back_from = std::size_t{32} << 20;
    // A text of at least twice this many bytes has its records read in stretches of at least this size, taken
    // in turn by up to four threads side by side; the statement is the one a reading in one go makes.
    std::size_t stretch_from = std::size_t{1} << 20;
};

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

// The report of a reading that failed for `detail`, with the message and title the user is shown:
// "<path_text>にエラーがありました。終了します。", "入力データチェック"; `ends_early` for a file cut short.
Read_Report Read_Error_Report(const std::string& path_text, std::string detail, bool ends_early = false);

// The report of a reading refused because the file opened is not the version handed on: `message` (the
// reading's, common::Handed_File_Replaced_Message) under the reader's title, with no detail.
Read_Report Handed_Replaced_Report(std::string message);

// Reads the result file at `path` into the model (tables, header blocks read, statement head,
// Corr15_Flag, Progress_Scale; Grand_Total becomes 0). The records are read whatever the file's name.
// The editor reads "POut.ini" (POut_Read) before calling this.
Read_Report Estimate_File_Read(const std::filesystem::path& path, Estimate_Model& model,
                               const Reader_Settings& settings = Reader_Settings{});

// The same on a text already decoded to UTF-8; `path_text` is the path the messages name.
Read_Report Estimate_Text_Read(std::string_view text, const std::string& path_text, Estimate_Model& model,
                               const Reader_Settings& settings = Reader_Settings{});

// The same on the file's CP932 bytes, already read: bytes that are not CP932 fail the reading as they fail
// Estimate_File_Read. Only the texts are decoded, as they are taken (the fields are found in the bytes).
Read_Report Estimate_Bytes_Read(std::string_view bytes, const std::string& path_text, Estimate_Model& model,
                                const Reader_Settings& settings = Reader_Settings{});

}  // namespace editor
