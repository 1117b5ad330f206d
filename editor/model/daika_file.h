// The registered breakdowns file "original.roro" in the program folder: unit-price breakdowns (代価) kept
// for reuse in later estimates. Each registration appends one block, the tag "$TITLE" + its number, the
// name, and the breakdown item record exactly as the result file holds it; the file is only ever added to.
// Block 000 is a placeholder that is never listed, so the first registration is listed at position 1.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "editor/model/estimate_model.h"
#include "editor/model/result_file_grammar.h"

namespace editor {

inline constexpr const char* Daika_File_Name = "original.roro";
inline constexpr const char* Daika_Tag = "$TITLE";
inline constexpr const char* Daika_Default_Name = "新規代価";
// Block numbers are written with three digits: 000 to 999.
inline constexpr int Daika_Max_Blocks = 1000;

// The file in the program folder (found without regard to letter case).
std::filesystem::path Daika_File_Path(const std::filesystem::path& program_folder);

// The prompts of the register command.
inline constexpr const char* Daika_Save_Question = "代価を保存しますか。";
inline constexpr const char* Daika_Save_Title = "代価保存";
inline constexpr const char* Daika_Name_Prompt = "代価名称を入力して下さい。";
inline constexpr const char* Daika_Name_Title = "代価保存名";

// One block as the file holds it. `Item` has the values of the record as read (nothing computed);
// `Pairs` are its correction pairs in file order, before the comment labels are taken out.
struct Daika_Block {
    std::string Tag;
    std::string Name;
    Estimate_Item Item;
    Correction_Pairs Pairs;
    std::size_t End = 0;  // offset in the text just after the block
};

// What a reading found. A file that ends inside a block, or in which something other than a tag follows a
// block, keeps the whole blocks before that point: `whole` is false and `problem_line` names the line.
struct Daika_Read {
    std::vector<Daika_Block> blocks;
    bool whole = true;
    bool cut_short = false;  // ended inside a block (otherwise: something that is no block follows)
    int problem_line = 0;
};
Daika_Read Daika_Text_Read(std::string_view text);

// The text of one block: the tag with the block number in three digits, the name, and the record of
// `item` in row `row` of `table` (which adjusts the item in memory as the result-file writer does).
std::string Daika_Block_Text(int block_no, std::string_view name, const Estimate_Table& table,
                             const Estimate_Row& row, Estimate_Item& item);
// The placeholder block 000 that the shipped file holds and a new file starts with.
std::string Daika_Placeholder_Text();

// A registered breakdown as the insert dialog lists it: its name and its position (the block number).
struct Daika_Entry {
    std::string Name;
    int Position = 0;
    bool operator==(const Daika_Entry&) const = default;
};

// The state of the file on disk: its blocks, and what the user is to be told. A missing file reads as
// empty. `ok` is false when the file cannot be read at all (`message` says why).
struct Daika_File_State {
    bool ok = true;
    bool exists = false;
    std::string message;  // a failure, or the notice of a file that is not whole
    std::string text;     // the file decoded
    std::string bytes;    // the file as it is on disk
    Daika_Read read;
};
Daika_File_State Daika_File_Load(const std::filesystem::path& file);

// Breakdown_List: every block but the first, in file order, at the position of its block number. `notice`
// tells of a file that is not whole (its whole blocks are listed) or could not be read.
struct Daika_List {
    std::vector<Daika_Entry> entries;
    std::string notice;
};
Daika_List Breakdown_List(const std::filesystem::path& file);

// Breakdown_Load: the item `item` (a new breakdown item with its code, block mode, labels and line flag)
// filled from the block at `position`, its amounts computed as the statement computes them. Keeps its own
// Type_Code and Block_Mode. A block without breakdown rows is taken whole as well, its lines counted in
// Line_Count. Nothing is changed when the block is missing or its base quantity is 0 (`message` says so).
struct Daika_Load_Result {
    bool ok = false;
    std::string message;
};
Daika_Load_Result Breakdown_Load(const std::filesystem::path& file, int position, Estimate_Item& item);
// The same from blocks already read.
Daika_Load_Result Breakdown_Load(const Daika_Read& read, int position, Estimate_Item& item,
                                 const std::string& file_name);

// Register_Breakdown after its two prompts: the item Current_Table, Current_Row, Current_Item appended as
// a new block named `name` ("新規代価" + the block number when empty), through a temporary file, so a
// failure leaves the old file as it was. A missing or empty file gets the placeholder block 000 first. A
// file that is not whole is written again with its whole blocks only, and only when `rewrite_damaged`
// (the caller asks first). Only a breakdown item ("$TT") is registered.
enum class Daika_Register_Status {
    Written,
    Not_Breakdown,  // the item is no breakdown item (or there is none)
    Damaged,        // the file is not whole and `rewrite_damaged` was false: nothing written
    Full,           // the file holds 1000 blocks
    Failed,         // the file could not be read or written
};
struct Daika_Register_Result {
    Daika_Register_Status status = Daika_Register_Status::Failed;
    int Block_No = 0;
    std::string Name;
    // What the user is told (a failure, the refusal, or the question to ask; of a registration that went
    // through, a character written as "?" and who can no longer write the file).
    std::string message;
};
Daika_Register_Result Register_Breakdown(const std::filesystem::path& file, Estimate_Model& model,
                                         const std::string& name, bool rewrite_damaged = false);

}  // namespace editor
