/*
 * Turns the registered breakdowns file into blocks in memory and appends new ones to it. Loading
 * decodes the bytes to UTF-8, then a parser takes one value after another until the text is used
 * up or a block fails, keeping the blocks before that point. Listing, loading and registering all
 * start from that reading and share its numbering: index 0 is the placeholder, so an index is also
 * a block number. Loading a breakdown recomputes its amounts on a copy of the item, and
 * registering builds the complete new file content before anything is written.
 */
#include "editor/model/daika_file.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "common/code_page.h"
#include "common/file_replace.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "common/seq_file.h"
#include "editor/model/editor_utils.h"
#include "editor/model/estimate_writer.h"
#include "editor/model/item_amount.h"

namespace editor {

namespace {

// Pads to three digits but does not cut: 7 gives "007" and 1000 would give "1000". Sixteen
// characters hold any 32-bit number.
std::string Three_Digits(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", number);
    return text;
}

// Empty text counts as blank, which is how the reading loop recognises the end of the file.
bool Only_Blanks(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// One block taken value by value; any value missing means the file ended inside the block.
class Block_Parser {
  public:
    // Holds the caller's reader by reference, so parsing one block leaves that reader where the
    // next block starts.
    explicit Block_Parser(common::List_Reader& in) : in_(in) {}

    // Cut_Short means the values ran out. Damaged means a value was there but cannot belong to a
    // block at that place.
    enum class Outcome { Whole, Cut_Short, Damaged };

    // Unless the outcome is Whole, `block` is left partly filled and must be dropped. Only Stop is
    // caught; other exceptions pass through to the caller.
    Outcome Parse(Daika_Block& block) {
        try {
            Body(block);
            return Outcome::Whole;
        } catch (const Stop& stop) {
            return stop.outcome;
        }
    }

  private:
    // Thrown by the value readers below, so that Body can read straight down the record without
    // testing each value.
    struct Stop {
        Outcome outcome;
    };

    std::string Text() {
        std::optional<std::string> value = in_.Read_String();
        if (!value) throw Stop{Outcome::Cut_Short};
        return std::move(*value);
    }
    // An infinity or NaN is read as 0 instead of failing the block, so later arithmetic starts
    // from finite values.
    double Number() {
        std::optional<double> value = in_.Read_Number();
        if (!value) throw Stop{Outcome::Cut_Short};
        return std::isfinite(*value) ? *value : 0.0;
    }
    // The range is tested before the cast, because converting a double that does not fit an int32
    // is undefined. Rounding follows the current mode, by default half to even: 2.5 becomes 2 and
    // 3.5 becomes 4.
    std::int32_t Whole_Number() {
        const double value = std::nearbyint(Number());
        if (value < -2147483648.0 || value > 2147483647.0) throw Stop{Outcome::Damaged};
        return static_cast<std::int32_t>(value);
    }
    // A count of `limit` at most; a negative one is no count.
    std::int32_t Count(std::int32_t limit) {
        const std::int32_t count = Whole_Number();
        if (count < 0 || count > limit) throw Stop{Outcome::Damaged};
        return count;
    }
    // Drops one value of the record, but still ends the block as Cut_Short when there is none
    // left.
    void Skip() { Text(); }

    // The order of the reads is the file format: adding, removing or moving one shifts every value
    // after it. A change here has to match what Write_Breakdown_Item writes.
    void Body(Daika_Block& block) {
        // Blank lines between two blocks are passed over.
        do block.Tag = Text();
        while (block.Tag.empty());
        if (!Starts_With(block.Tag, Daika_Tag)) throw Stop{Outcome::Damaged};
        block.Name = Text();
        Estimate_Item& item = block.Item;
        // Six values are passed over, counting the tag as row 1 and the name as row 2.
        for (int row = 3; row <= 8; ++row) Skip();
        item.Type_Code = Text();
        item.Block_Mode = Whole_Number();
        item.Line_Flag = Whole_Number();
        Skip();
        item.Head_Count = Count(10);
        // A record with a head count of 0 still carries one name and one value, so one of each is
        // read to stay in step with the file.
        const std::int32_t heads = item.Head_Count == 0 ? 1 : item.Head_Count;
        for (std::int32_t k = 1; k <= heads; ++k) item.Heads.Set_Name(static_cast<std::size_t>(k), Text());
        Skip();
        // The heads are not stored as pairs: all the names come first, then one unused value, then
        // all the numbers.
        for (std::int32_t k = 1; k <= heads; ++k) item.Heads.Set_Value(static_cast<std::size_t>(k), Number());
        // The rows and lines are kept as they are read, so a count far beyond the file ends at its end.
        item.Breakdown_Count = Count(INT32_MAX - 1);
        // Slot 0 is a filler, so that row j sits at index j. The count limit of INT32_MAX - 1 lets
        // the loop's last ++j reach INT32_MAX without overflowing.
        item.Breakdown_Rows.assign(1, Breakdown_Row{});
        for (std::int32_t j = 1; j <= item.Breakdown_Count; ++j) {
            Breakdown_Row row;
            row.Code = Text();
            row.Name = Text();
            for (std::size_t k = 1; k <= 10; ++k) row.Values[k] = Number();
            item.Breakdown_Rows.push_back(std::move(row));
        }
        item.TT_Line_Count = Count(INT32_MAX - 1);
        item.TT_Lines.assign(1, Estimate_Line{});
        for (std::int32_t j = 1; j <= item.TT_Line_Count; ++j) {
            Estimate_Line line;
            line.Name = Text();
            line.Spec = Text();
            line.Qty = Number();
            line.Unit = Text();
            line.Unit_Price = Number();
            line.Amount = Number();
            line.Remark = Text();
            // Each expense line ends with two values that are not kept; they must still be
            // consumed, or the next line's name would be read from them.
            Skip();
            Skip();
            item.TT_Lines.push_back(std::move(line));
        }
        item.Label_13 = Text();
        item.Sheet_Title = Text();
        item.Base_Qty = Number();
        item.Value_16 = Number();
        item.Base_Unit = Text();
        // Line_Flag decides the length of the record: 15 pairs when it is 1, otherwise 5. The two
        // values read further down under the same test depend on it too.
        const int pairs = item.Line_Flag == 1 ? 15 : 5;
        for (int k = 1; k <= pairs; ++k) {
            block.Pairs.Labels[static_cast<std::size_t>(k)] = Text();
            block.Pairs.Rates[static_cast<std::size_t>(k)] = Number();
        }
        item.Value_48 = Number();
        if (item.Line_Flag == 1) {
            item.Text_49 = Text();
            item.Value_50 = Number();
        }
        item.Value_51 = Number();
        Skip();
        item.Ref_Text = Text();
        // Set before the look-ahead, so that a block without a content block ends here and the
        // next block's tag is not counted into it.
        block.End = in_.Offset();
        // The content block, when the next value is its tag rather than the next block's.
        common::List_Reader probe = in_;
        // Read through a copy of the reader: when the value is not a "$N" tag, `in_` has not moved
        // and the next Parse still finds that value as its own tag.
        std::optional<std::string> next = probe.Read_String();
        if (!next || !next->starts_with("$N")) return;
        // The tag belongs to this block, so the real reader catches up with the copy. From here on
        // a missing value makes the whole block Cut_Short.
        in_ = probe;
        item.Content_Count = static_cast<std::int16_t>(Count(10));
        std::string joined;
        for (std::int16_t j = 1; j <= item.Content_Count; ++j) {
            std::string line = Text();
            joined += line + " ";
            item.Set_Content(static_cast<std::size_t>(j), std::move(line));
        }
        // Slot 0 holds all the lines joined, each followed by a space: "A" and "B" give "A B ".
        // With a count of 0 it is empty.
        item.Set_Content(0, std::move(joined));
        block.End = in_.Offset();
    }

    common::List_Reader& in_;
};

// The placeholder is not counted: three blocks read are reported as 2, and no blocks as 0.
std::string Listed_Count_Text(const Daika_Read& read) {
    const std::size_t listed = read.blocks.empty() ? 0 : read.blocks.size() - 1;
    return std::to_string(listed);
}

// What the user is told of a file that is not whole.
std::string Damage_Text(const std::string& file, const Daika_Read& read) {
    if (read.cut_short)
        return file + " は途中で切れています。読み込めた登録代価（" + Listed_Count_Text(read) +
               " 件）を表示します。";
    return file + " の " + std::to_string(read.problem_line) + " 行目から先は登録代価として読めません。" +
           "読み込めた登録代価（" + Listed_Count_Text(read) + " 件）を表示します。";
}

// Indexes start at 1, so 0 or a negative one means nothing is selected. `table` and `row` are set
// once both indexes are valid, even if the item itself is then not found, so callers test the
// returned pointer.
const Estimate_Item* Selected_Item(const Estimate_Model& model, const Estimate_Table** table,
                                   const Estimate_Row** row) {
    const std::int32_t t = model.Current_Table, r = model.Current_Row;
    if (t < 1 || static_cast<std::size_t>(t) >= model.Estimate_Tables.size()) return nullptr;
    const Estimate_Table& in_table = model.Estimate_Tables[static_cast<std::size_t>(t)];
    if (r < 1 || static_cast<std::size_t>(r) >= in_table.Rows.size()) return nullptr;
    const Estimate_Row& in_row = in_table.Rows[static_cast<std::size_t>(r)];
    *table = &in_table;
    *row = &in_row;
    return in_row.Items.Find(model.Current_Item);
}

}  // namespace

std::filesystem::path Daika_File_Path(const std::filesystem::path& program_folder) {
    return common::Resolve_In(program_folder, Daika_File_Name);
}

Daika_Read Daika_Text_Read(std::string_view text) {
    Daika_Read read;
    common::List_Reader in(text);
    // Testing the rest of the text for blanks keeps line breaks after the last block from being
    // read as a block that was cut short.
    while (!Only_Blanks(text.substr(in.Offset()))) {
        // Taken before parsing, so the reported line is where the reader stood when it began the
        // failing block, not where the bad value is.
        const int line = in.Line();
        Daika_Block block;
        const Block_Parser::Outcome outcome = Block_Parser(in).Parse(block);
        if (outcome != Block_Parser::Outcome::Whole) {
            read.whole = false;
            read.cut_short = outcome == Block_Parser::Outcome::Cut_Short;
            read.problem_line = line;
            // Reading does not look for a later tag to resume at: whatever follows the first
            // failing block is left out, and the partly filled block is not stored.
            break;
        }
        read.blocks.push_back(std::move(block));
    }
    return read;
}

// For block 7 the first line is "$TITLE007". `item` is not const because the record writer may
// adjust it, so the caller's item can differ afterwards.
std::string Daika_Block_Text(int block_no, std::string_view name, const Estimate_Table& table,
                             const Estimate_Row& row, Estimate_Item& item) {
    common::Quoted_Writer out;
    out.String_Line(Daika_Tag + Three_Digits(block_no));
    out.String_Line(name);
    Write_Breakdown_Item(out, table, row, item);
    return out.Text();
}

// Built through Daika_Block_Text with empty table and row data, so block 000 has the same layout
// as a registered one and the parser needs no special case.
std::string Daika_Placeholder_Text() {
    Estimate_Table table;
    Estimate_Row row;
    Estimate_Item item;
    item.Type_Code = "$TT000";
    item.Base_Qty = 1;
    item.Value_16 = 1;
    item.Value_48 = 1;
    item.Base_Unit = "式";
    return Daika_Block_Text(0, "", table, row, item);
}

// A missing file returns ok with no blocks, which lets listing show nothing and registering start
// a new file. A damaged file is also ok: its message is only a notice, so callers who need a
// complete file must check `read.whole`.
Daika_File_State Daika_File_Load(const std::filesystem::path& file) {
    Daika_File_State state;
    if (!common::Find_Existing(file)) return state;
    state.exists = true;
    common::Read_Result bytes = common::Read_File_Bytes(file);
    if (!bytes.ok) {
        state.ok = false;
        state.message = bytes.message;
        return state;
    }
    common::Convert_Result text = common::Cp932_To_Utf8(bytes.text);
    if (!text.ok) {
        state.ok = false;
        // The offset counts from 0 and the message from 1, so a bad first byte is reported as byte
        // 1.
        state.message = file.string() + " は " + std::to_string(text.error_offset + 1) +
                        " バイト目に Shift-JIS でない文字があるため読み込めません。";
        return state;
    }
    // The original bytes are kept beside the decoded text so that registering can append to them
    // without encoding the old blocks again.
    state.bytes = std::move(bytes.text);
    state.text = std::move(text.text);
    state.read = Daika_Text_Read(state.text);
    if (!state.read.whole) state.message = Damage_Text(file.string(), state.read);
    return state;
}

Daika_List Breakdown_List(const std::filesystem::path& file) {
    Daika_List list;
    const Daika_File_State state = Daika_File_Load(file);
    list.notice = state.message;
    // Position is the index in the reading, not the number written in the tag; Breakdown_Load
    // looks the block up by the same index. After a failed load there are no blocks and only the
    // notice is returned.
    for (std::size_t b = 1; b < state.read.blocks.size(); ++b)
        list.entries.push_back({state.read.blocks[b].Name, static_cast<int>(b)});
    return list;
}

Daika_Load_Result Breakdown_Load(const std::filesystem::path& file, int position, Estimate_Item& item) {
    const Daika_File_State state = Daika_File_Load(file);
    // Only an unreadable file stops here. A missing one goes on with no blocks and is refused by
    // the position check, while whole blocks of a damaged one can still be loaded.
    if (!state.ok) return {false, state.message};
    return Breakdown_Load(state.read, position, item, file.string());
}

Daika_Load_Result Breakdown_Load(const Daika_Read& read, int position, Estimate_Item& item,
                                 const std::string& file_name) {
    if (position < 1 || static_cast<std::size_t>(position) >= read.blocks.size())
        return {false, file_name + " に登録代価（" + std::to_string(position) + " 番）がありません。"};
    const Daika_Block& block = read.blocks[static_cast<std::size_t>(position)];
    const Estimate_Item& from = block.Item;
    if (from.Base_Qty == 0)
        return {false, "登録代価「" + block.Name + "」は基準数量が 0 のため読み込めません。"};

    // Worked out on a copy, so that a refusal leaves the item as it was.
    Estimate_Item X = item;
    X.Line_Flag = from.Line_Flag;
    // Matches the parser, which stores one head in slot 1 even when the file says 0.
    X.Head_Count = from.Head_Count == 0 ? 1 : from.Head_Count;
    // Cleared first, so that an item that had four heads and takes a block with two does not keep
    // the old third and fourth.
    X.Heads = Item_Heads{};
    for (std::int32_t k = 1; k <= X.Head_Count; ++k) {
        X.Heads.Set_Name(static_cast<std::size_t>(k), from.Heads.Names(static_cast<std::size_t>(k)).View());
        X.Heads.Set_Value(static_cast<std::size_t>(k), from.Heads.Values(static_cast<std::size_t>(k)));
    }

    const std::int32_t B = from.Breakdown_Count;
    X.Breakdown_Count = B;
    X.Line_Count = B;
    X.Labour_Amount = 0;
    X.Drawing_Amount = 0;
    // One slot more than the rows, since slot 0 is the filler. The count is widened before the
    // addition, so adding 1 cannot overflow.
    X.Breakdown_Rows.assign(static_cast<std::size_t>(B) + 1, Breakdown_Row{});
    X.Lines.assign(static_cast<std::size_t>(B) + 1, Estimate_Line{});
    for (std::int32_t j = 1; j <= B; ++j) {
        const Breakdown_Row& source = from.Breakdown_Rows[static_cast<std::size_t>(j)];
        Breakdown_Row& row = X.Breakdown_Rows[static_cast<std::size_t>(j)];
        row.Code = source.Code;
        row.Name = source.Name;
        // The line takes the row's code as its name, not the row's name.
        X.Lines[static_cast<std::size_t>(j)].Name = source.Code;
        for (std::size_t k = 1; k <= 10; ++k) row.Values[k] = source.Values[k];
        // A registered breakdown keeps the draftsman's cost apart whatever its corrections.
        const common::Row_Costs costs = Breakdown_Row_Costs(X, row);
        // Floor_Yen is applied to each row before adding, so the totals are sums of the row
        // amounts as stored, not one rounding of the overall sum.
        row.Labour_Amount = common::Floor_Yen(costs.Labour);
        X.Labour_Amount += row.Labour_Amount;
        row.Drawing_Amount = common::Floor_Yen(costs.Drawing);
        X.Drawing_Amount += row.Drawing_Amount;
    }

    X.TT_Line_Count = from.TT_Line_Count;
    X.TT_Lines.assign(1, Estimate_Line{});
    X.Lines_Amount = 0;
    for (std::int32_t j = 1; j <= from.TT_Line_Count; ++j) {
        Estimate_Line line = from.TT_Lines[static_cast<std::size_t>(j)];
        // The amount read from the file is replaced by one worked out from quantity and unit
        // price, so the total agrees with its lines.
        line.Amount = common::Breakdown_Line_Amount(line.Qty, line.Unit_Price);
        X.Lines_Amount += line.Amount;
        X.TT_Lines.push_back(std::move(line));
    }
    // Without breakdown rows the item's lines are its expense lines, as the statement reads them.
    if (B == 0) X.Line_Count = X.TT_Line_Count;

    X.Label_13 = from.Label_13;
    X.Sheet_Title = from.Sheet_Title;
    X.Base_Qty = from.Base_Qty;
    X.Value_16 = from.Value_16;
    X.Base_Unit = from.Base_Unit;
    Comment_Sort(X, block.Pairs, X.Line_Flag == 1);

    X.Value_48 = from.Value_48;
    // Its base quantity is not 0 (the block is refused above otherwise), so the per-unit amount is its own.
    const common::Breakdown_Price priced =
        common::Breakdown_Item_Price(X.Lines_Amount + X.Labour_Amount, X.Base_Qty, X.Value_16, X.Value_48);
    X.Direct_Amount = priced.Direct;
    X.Rated_Amount = priced.Rated;
    X.Unit_Amount = priced.Unit;
    // The record has these two values only when the flag is 1. Otherwise they are emptied, or the
    // item would keep those it had before.
    X.Text_49 = X.Line_Flag == 1 ? from.Text_49 : Short_Text();
    X.Value_50 = X.Line_Flag == 1 ? from.Value_50 : 0.0;
    // Computed like the other prices; the figure stored in the block is not used.
    X.Value_51 = priced.Amount;
    // Very large quantities or prices can overflow a double to infinity. The test comes before
    // `item` is assigned, so the refusal changes nothing.
    if (!std::isfinite(X.Unit_Amount) || !std::isfinite(X.Value_51))
        return {false, "登録代価「" + block.Name + "」は金額が大きすぎるため読み込めません。"};
    X.Ref_Text = from.Ref_Text;

    X.Content_Count = from.Content_Count;
    // Starts at 0 to take over the joined text along with the single lines.
    for (std::size_t j = 0; j <= static_cast<std::size_t>(from.Content_Count); ++j)
        X.Set_Content(j, from.Content(j));
    item = std::move(X);
    return {true, {}};
}

Daika_Register_Result Register_Breakdown(const std::filesystem::path& file, Estimate_Model& model,
                                         const std::string& name, bool rewrite_damaged) {
    Daika_Register_Result result;
    const Estimate_Table* table = nullptr;
    const Estimate_Row* row = nullptr;
    const Estimate_Item* selected = Selected_Item(model, &table, &row);
    // A code shorter than three characters compares unequal, so an empty one is refused as well.
    if (!selected || selected->Type_Code.compare(0, 3, "$TT") != 0) {
        result.status = Daika_Register_Status::Not_Breakdown;
        result.message = "この項目は代価表ではないため登録できません。";
        return result;
    }
    Daika_File_State state = Daika_File_Load(file);
    if (!state.ok) {
        // The status is not set here because a new result already starts as Failed.
        result.message = state.message + "\n代価は登録されていません。";
        return result;
    }
    const Daika_Read& read = state.read;
    // Returns the question instead of an answer; after the user agrees, the caller calls again
    // with `rewrite_damaged` true, and the file is read afresh.
    if (!read.whole && !rewrite_damaged) {
        result.status = Daika_Register_Status::Damaged;
        result.message = file.string() +
                         (read.cut_short ? " は途中で切れています。" : " は途中から読めません。") +
                         "読み込めた登録代価（" + Listed_Count_Text(read) +
                         " 件）の後に新しい代価を加えて書き直しますか。";
        return result;
    }

    std::string bytes;
    bool lossless = true;
    if (read.blocks.empty()) {
        // A new file, an empty one or one without a whole block starts with the placeholder block 000.
        common::Convert_Result placeholder = common::Utf8_To_Cp932_Lossy(Daika_Placeholder_Text());
        bytes = std::move(placeholder.text);
    } else if (read.whole) {
        bytes = std::move(state.bytes);
        // If the last line has no line break, the new tag would be joined to the end of that line
        // and the block could not be found again.
        if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
    } else {
        // End is an offset in the decoded text, not in the bytes on disk, where characters have
        // other lengths. The cut is therefore made in the text, and the kept part is encoded
        // again.
        common::Convert_Result whole_blocks =
            common::Utf8_To_Cp932_Lossy(std::string_view(state.text).substr(0, read.blocks.back().End));
        lossless = whole_blocks.ok;
        bytes = std::move(whole_blocks.text);
    }
    // With the placeholder at index 0, the number of blocks is the next free number: 1 for a new
    // file, 12 when 000 to 011 are there.
    const int block_no = read.blocks.empty() ? 1 : static_cast<int>(read.blocks.size());
    // 999 blocks still leave number 999 free; 1000 blocks would need a fourth digit and are
    // refused before anything is written.
    if (block_no >= Daika_Max_Blocks) {
        result.status = Daika_Register_Status::Full;
        result.message =
            file.string() + " には代価を 999 件までしか登録できません。代価は登録されていません。";
        return result;
    }
    result.Block_No = block_no;
    result.Name = name.empty() ? Daika_Default_Name + Three_Digits(block_no) : name;

    // Looked up again because Selected_Item gives const pointers and the writer needs an item it
    // can change. The indexes were checked there, so no second range test is needed.
    Estimate_Table& in_table = model.Estimate_Tables[static_cast<std::size_t>(model.Current_Table)];
    Estimate_Row& in_row = in_table.Rows[static_cast<std::size_t>(model.Current_Row)];
    Estimate_Item& item = in_row.Items[model.Current_Item];
    common::Convert_Result block =
        common::Utf8_To_Cp932_Lossy(Daika_Block_Text(block_no, result.Name, in_table, in_row, item));
    // One unencodable character, in the kept blocks or in the new one, is enough for the "?"
    // notice.
    lossless = lossless && block.ok;
    bytes += block.text;

    const common::Write_Result written = common::Replace_File_Whole(file, bytes);
    if (!written.ok) {
        result.status = Daika_Register_Status::Failed;
        result.message =
            file.string() + " に書き込めませんでした。代価は登録されていません。\n" + written.message;
        return result;
    }
    result.status = Daika_Register_Status::Written;
    if (!lossless)
        result.message = file.string() + " に Shift-JIS で書けない文字があったため「?」として登録しました。";
    // Both notices can apply to one registration; they are then put on separate lines.
    if (!written.notice.empty()) result.message += (result.message.empty() ? "" : "\n") + written.notice;
    return result;
}

}  // namespace editor
