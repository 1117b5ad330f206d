// Reading the result file "orsen_calc.dat" into the estimate model. The reader takes the file as a
// stream of list-input fields and finds its way by tags and counts alone: three counting passes size
// every list, a filling pass reads the header and the records (a large file's records in stretches side by
// side, which make the statement a reading in one go makes). The switches let the Excel-output program's
// readers share this core with their own record rules.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "editor/model/estimate_model.h"

namespace editor {

// How the filling pass treats the record kinds that the programs read differently.
struct Reader_Switches {
    // Items whose code begins with "$TT" carry labour-class heads and breakdown rows (field 11).
    bool breakdown_records = true;
    // Look for a content block ("$N...") after the records.
    bool content_blocks = true;
    // Also look for one after a row record without items.
    bool content_after_empty_row = false;
    // Number of content blocks looked for after a comment record.
    int content_blocks_after_comment = 1;
    // A comment record's line flag, pairs 6-15, fields 49, 50 and 53 go to the item last read in the
    // same table (row and item numbers carried over) instead of to the table's comment record.
    bool comment_fields_to_current_item = false;
    // Price lump and expense lines, compute the breakdown amounts, replace a breakdown item's field 51,
    // and set Corr15_Flag, as the editor does.
    bool price_lines = true;
    // Run the comment sort on a lump item as well (its element Items(n)).
    bool sort_lump_labels = false;
    // Period and issue dates of "$HEAD10" that are not dates are read as empty texts.
    bool blank_bad_dates = true;
    // The tenth value of "$HEAD10" is the adjustment amount (otherwise it is dropped).
    bool read_adjust_amount = true;
    // A file that ends inside a record keeps what was read before the end (the report says so with
    // `cut_short`); otherwise it is a read error.
    bool keep_cut_short = false;
    // More table records than this (when above 0) is a read error: the progress scale, twice the count,
    // must fit a 16-bit integer.
    int max_table_records = 0;
    // A field read into a number that holds text is a read error (otherwise it counts as its leading
    // number, 0 for none).
    bool strict_numbers = false;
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

// Reads the result file at `path` into the model (tables, header blocks read, statement head,
// Corr15_Flag, Progress_Scale; Grand_Total becomes 0). The records are read whatever the file's name
// (unless the switches say otherwise). The editor reads "POut.ini" (POut_Read) before calling this.
Read_Report Estimate_File_Read(const std::filesystem::path& path, Estimate_Model& model,
                               const Reader_Switches& switches = Reader_Switches{});

// The same on a text already decoded to UTF-8; `path_text` is the path the messages name.
Read_Report Estimate_Text_Read(std::string_view text, const std::string& path_text, Estimate_Model& model,
                               const Reader_Switches& switches = Reader_Switches{});

// The same on the file's CP932 bytes, already read: bytes that are not CP932 fail the reading as they fail
// Estimate_File_Read. Only the texts are decoded, as they are taken (the fields are found in the bytes).
Read_Report Estimate_Bytes_Read(std::string_view bytes, const std::string& path_text, Estimate_Model& model,
                                const Reader_Switches& switches = Reader_Switches{});

// The comment sort of one item: the 15 correction pairs in file order (pairs 6-15 only when
// `with_6_to_15`, else empty) are split into corrections and comments. A label that begins with
// コメント goes, without those characters and with its rate, to the next place of Comment_Labels; every
// other pair, empty ones included, to the next place of Corr_Labels with its rate. Places 1..15 left
// over are cleared.
struct Correction_Pairs {
    std::array<std::string, 16> Labels{};  // 1..15
    std::array<double, 16> Rates{};
};
template <class Item>
void Comment_Sort(Item& item, const Correction_Pairs& pairs, bool with_6_to_15);

// The 15 pairs an item is written with: its corrections in place, then its comments as labels that
// begin with コメント, then empty pairs. Reading them back and sorting gives the item's labels again.
template <class Item>
Correction_Pairs Compose_Pairs(const Item& item);

}  // namespace editor
