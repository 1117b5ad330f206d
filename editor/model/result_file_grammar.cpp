#include "editor/model/result_file_grammar.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include "common/dates.h"
#include "common/numbers.h"
#include "editor/model/editor_utils.h"
#include "editor/model/field_scanner.h"
#include "editor/model/item_amount.h"

namespace editor {

namespace {

constexpr int Header_Blocks = 10;
constexpr int Header_Fields = Header_Blocks * 11;
constexpr std::size_t Line_Fields = 9;
constexpr std::size_t Breakdown_Row_Fields = 12;
constexpr std::size_t Comment_Line_Fields = 23;
constexpr const char* Too_Many_Lists = "the numbers in the file call for more lists than memory allows";

// The 15 correction pairs an item holds now, in place order.
Correction_Pairs Own_Pairs(const Item_Texts& item) {
    Correction_Pairs own;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(Pair_Count); ++k) {
        own.Labels[k] = item.Corr_Labels(k);
        own.Rates[k] = item.Corr_Rates(k);
    }
    return own;
}

// A date of the header, or the empty text where the field holds none (the file's 0 for a date not entered).
std::string Date_Text(std::string text) {
    return common::Parse_Date(text) ? text : std::string();
}

// "0 when the field is empty, else the field as a whole number": a text that is no number is an
// error, as the original's conversion was. The field stands on `line`.
std::int64_t Adjust_Amount(const std::string& text, int line) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return 0;
    std::size_t last = text.find_last_not_of(" \t");
    std::string_view number(text.data() + first, last - first + 1);
    if (!number.empty() && number[0] == '+') number.remove_prefix(1);
    double value = 0;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || ptr != number.data() + number.size() || !std::isfinite(value))
        throw Field_Stream::Value_Failure("adjustment", "not a number", text, line);
    double rounded = common::Round_Half_Even(value);
    if (!(std::fabs(rounded) <= static_cast<double>(Max_Amount)))
        throw Field_Stream::Value_Failure("adjustment", "the number does not fit its field", text, line);
    return static_cast<std::int64_t>(rounded);
}

// One line of 9 fields; the last two are not kept.
void Read_Line(Field_Stream& in, Estimate_Line& line) {
    line.Name = in.View("line name");
    line.Spec = in.View("line spec");
    line.Qty = in.Double("line quantity");
    line.Unit = in.View("line unit");
    line.Unit_Price = in.Double("line unit price");
    line.Amount = in.Double("line amount");
    line.Remark = in.View("line remark");
    in.Skip("line field 8");
    in.Skip("line field 9");
}

// After a line count of 0 the estimating program goes on with fields 13-53, while files written by
// earlier editors end the record there. The next field tells them apart: a record starts with a
// domain code, a content block with "$N"; field 13 is a label.
bool Record_Goes_On(Field_Stream& in) {
    if (in.At_End()) return false;
    const Field_Stream::Position saved = in.Save();
    std::string_view next = in.View("look-ahead");
    in.Restore(saved);
    return !(Tag_Is(next, 'K') || Tag_Is(next, 'N'));
}

// Fields 13-17 into `target`.
template <class Target>
void Read_Labels_13_17(Field_Stream& in, Target& target) {
    target.Label_13 = in.View("field 13");
    target.Sheet_Title = in.View("sheet title");
    target.Base_Qty = in.Double("base quantity");
    target.Value_16 = in.Double("field 16");
    target.Base_Unit = in.View("base unit");
}

void Read_Pairs(Field_Stream& in, Correction_Pairs& pairs, int first, int last) {
    for (int k = first; k <= last; ++k) {
        pairs.Labels[static_cast<std::size_t>(k)].assign(in.View("correction label"));
        pairs.Rates[static_cast<std::size_t>(k)] = in.Double("correction rate");
    }
}

bool Tag_Is_Content(std::string_view tag) {
    return tag.starts_with("$N");
}

}  // namespace

bool List_Budget::Charge(std::size_t bytes) {
    used_ += bytes;
    if (used_ > Fixed + 64 * decoded_size_ && exact_) {
        // Past the budget of the bytes: the decoded length decides.
        decoded_size_ = exact_();
        exact_ = nullptr;
    }
    return used_ <= Fixed + 64 * decoded_size_;
}

Result_File_Grammar::Result_File_Grammar(const Reader_Dialect& dialect, bool keep_cut_short,
                                         Read_State& state)
    : dialect_(dialect), keep_cut_short_(keep_cut_short), state_(state) {
    fresh_.reserve(8);
}

void Result_File_Grammar::Skip_Header(Field_Stream& in) {
    for (int i = 0; i < Header_Fields; ++i) in.Skip("header");
}

void Result_File_Grammar::Read_Header(Field_Stream& in) {
    for (int i = 1; i <= Header_Blocks; ++i) {
        std::string tag = in.String("header tag");
        if (tag == "$HEAD10") {
            Statement_Head_Block& head = state_.statement_head;
            head.Job_Name_10 = in.String("job name");
            head.Location = in.String("location");
            head.Summary = in.String("summary");
            head.Period_From = Date_Text(in.String("period start"));
            head.Period_To = Date_Text(in.String("period end"));
            head.Submit_To = in.String("submitted to");
            head.Issue_Date = Date_Text(in.String("date"));
            in.Skip("header value 8");
            in.Skip("header value 9");
            const int line = in.Line();
            std::string adjust = in.String("adjustment");
            if (dialect_.read_adjust_amount) head.Adjust_Amount = Adjust_Amount(adjust, line);
        } else {
            Header_Domain_Block& block = state_.head_blocks[static_cast<std::size_t>(i)];
            block.Title = in.String("header title");
            block.Amount_Text = in.String("header amount");
            block.Labour_Subtotal_Flag = in.Integer("labour subtotal flag");
            block.Ref_Text_Flag = in.Integer("reference flag");
            for (int k = 0; k < 5; ++k) in.Skip("header value");
            block.Decimals_Option = in.Integer("decimals option");
        }
    }
}

// The counting passes. Each goes through the tags after the header, the letter of a tag in either case, and
// reads the number after each tag it looks at; a field that no rule names is passed over.

namespace {

// The number after the tag `tag`: after a tag the programs write, a number as its place holds it; after a
// text that only begins like one, whatever the field after it holds, as list input reads it.
template <class Stream>
std::int16_t Number_After(Stream& in, std::string_view tag, const char* what) {
    return Written_Tag(tag) ? in.Integer(what) : in.Counted_Integer(what);
}

}  // namespace

template <class Stream>
Estimate_Table& Result_File_Grammar::Table(std::int32_t t, Stream& in) {
    if (t < 0 || static_cast<std::size_t>(t) >= state_.tables.size())
        in.Fail("table number", "no such table");
    return state_.tables[static_cast<std::size_t>(t)];
}
template <class Stream>
Estimate_Row& Result_File_Grammar::Row(Estimate_Table& table, std::int32_t r, Stream& in) {
    if (r < 0 || r > table.Row_Count || static_cast<std::size_t>(r) >= table.Rows.size())
        in.Fail("row number", "no such row");
    return table.Rows[static_cast<std::size_t>(r)];
}

// Pass 1: the number of table records and the highest table number. The header is passed over as in
// the other passes: a heading text the estimator typed, such as one beginning "$K", is no table record.
template <class Stream>
void Result_File_Grammar::Count_Tables(Stream& in, List_Budget& budget) {
    std::int32_t records = 0;
    std::int16_t highest = 0;
    for (in.Skip_To_Tag(); !in.At_End(); in.Skip_To_Tag()) {
        std::string_view field = in.View("field");
        if (!Tag_Is(field, 'K')) continue;
        ++records;
        std::int16_t t = Number_After(in, field, "table number");
        if (t > highest) highest = t;
    }
    if (!budget.Charge(static_cast<std::size_t>(highest + 1) * sizeof(Estimate_Table)))
        in.Fail("counts", Too_Many_Lists);
    state_.tables.assign(static_cast<std::size_t>(highest) + 1, Estimate_Table{});
    state_.progress_scale = 2 * records;
}

// Pass 2: the highest row number of each table.
template <class Stream>
void Result_File_Grammar::Count_Rows(Stream& in, List_Budget& budget) {
    std::int32_t t = 0;
    for (in.Skip_To_Tag(); !in.At_End(); in.Skip_To_Tag()) {
        std::string_view field = in.View("field");
        if (Tag_Is(field, 'K')) {
            t = Number_After(in, field, "table number");
        } else if (Tag_Is(field, 'M')) {
            std::int16_t r = Number_After(in, field, "row number");
            Estimate_Table& table = Table(t, in);
            if (r > table.Row_Count) table.Row_Count = r;
        }
    }
    for (std::size_t t_index = 1; t_index < state_.tables.size(); ++t_index) {
        Estimate_Table& table = state_.tables[t_index];
        if (!budget.Charge(static_cast<std::size_t>(table.Row_Count + 1) * sizeof(Estimate_Row)))
            in.Fail("counts", Too_Many_Lists);
        table.Rows.assign(static_cast<std::size_t>(table.Row_Count) + 1, Estimate_Row{});
        table.Breakdown_Row_Index.assign(1, 0);
        table.Breakdown_Item_Index.assign(1, 0);
    }
}

// Pass 3: the highest item number of each row and the rows with a lump item.
template <class Stream>
void Result_File_Grammar::Count_Items(Stream& in, List_Budget& budget) {
    std::int32_t t = 0, r = 0;
    std::string row_code;
    for (in.Skip_To_Tag(); !in.At_End(); in.Skip_To_Tag()) {
        std::string_view field = in.View("field");
        if (Tag_Is(field, 'K')) {
            t = Number_After(in, field, "table number");
        } else if (Tag_Is(field, 'M')) {
            row_code = field;
            if (field == Own_Row_Code) Table(t, in).Table_Item.Type_Code = Own_Row_Code;
            r = Number_After(in, field, "row number");
        } else if (Tag_Is(field, 'T')) {
            std::int16_t n = Number_After(in, field, "item number");
            Estimate_Table& table = Table(t, in);
            if (row_code == Own_Row_Code && field == Lump_Code) {
                table.Table_Item.Lines.assign(1, Estimate_Line{});
            } else if (row_code == Own_Row_Code) {
                Estimate_Row& first = Row(table, 1, in);
                if (n > first.Item_Count) first.Item_Count = n;
            } else if (field == Lump_Code) {
                Row(table, r, in).Base_Item_Count = r;
            } else {
                Estimate_Row& row = Row(table, r, in);
                if (n > row.Item_Count) row.Item_Count = n;
            }
        }
    }
    for (std::size_t t_index = 1; t_index < state_.tables.size(); ++t_index) {
        Estimate_Table& table = state_.tables[t_index];
        for (std::int32_t row_no = 1; row_no <= table.Row_Count; ++row_no) {
            Estimate_Row& row = table.Rows[static_cast<std::size_t>(row_no)];
            row.Items.Reset(row.Item_Count);
            row.Base_Items.Reset(row.Base_Item_Count);
            if (static_cast<std::int64_t>(table.Breakdown_Row_Index.size()) - 1 < row.Item_Count) {
                if (!budget.Charge(2 * sizeof(std::int32_t) * static_cast<std::size_t>(row.Item_Count + 1)))
                    in.Fail("counts", Too_Many_Lists);
                table.Breakdown_Row_Index.assign(static_cast<std::size_t>(row.Item_Count) + 1, 0);
                table.Breakdown_Item_Index.assign(static_cast<std::size_t>(row.Item_Count) + 1, 0);
            }
        }
    }
}

template void Result_File_Grammar::Count_Tables(Field_Stream&, List_Budget&);
template void Result_File_Grammar::Count_Rows(Field_Stream&, List_Budget&);
template void Result_File_Grammar::Count_Items(Field_Stream&, List_Budget&);
template void Result_File_Grammar::Count_Tables(Tag_Replay&, List_Budget&);
template void Result_File_Grammar::Count_Rows(Tag_Replay&, List_Budget&);
template void Result_File_Grammar::Count_Items(Tag_Replay&, List_Budget&);

bool Result_File_Grammar::Note_Tags(const Field_Tokens& tokens, std::size_t first, std::size_t last,
                                    std::vector<Noted_Tag>& tags, std::size_t* end) {
    try {
        tags.reserve(std::min(last, tokens.Tag_Count()) - first);
        Field_Stream in(tokens);
        if (first == 0)
            Skip_Header(in);
        else
            in.Restore({tokens.Tag_Begin(first), first, std::nullopt, 0});
        for (in.Skip_To_Tag(); !in.At_End(); in.Skip_To_Tag()) {
            if (in.Tag_Cursor() >= last) break;
            const std::string_view field = in.View("field");
            const char letter = Tag_Is(field, 'K')   ? 'K'
                                : Tag_Is(field, 'M') ? 'M'
                                : Tag_Is(field, 'T') ? 'T'
                                                     : 0;
            if (!letter) continue;
            // The pass that reads no number after the tag looks at the next field as a tag.
            if (in.At_End() || in.At_Noted_Tag()) return false;
            const std::int16_t number = Number_After(in, field, "number");
            if (in.Listing()) return false;
            tags.push_back({letter, field == (letter == 'M' ? Own_Row_Code : Lump_Code), number});
        }
        if (end) *end = in.Tag_Cursor();
        return true;
    } catch (const Read_Failure&) {
        return false;
    }
}

// The item at `n`. One the file makes is made without the one empty line and expense line an item
// starts with, for its record gives it its own mostly: it is noted to have them given at the end of
// the record where the record has not (Give_Lines).
Estimate_Item& Result_File_Grammar::Item(Index_List<Estimate_Item>& list, std::int32_t n, Field_Stream& in) {
    if (!list.In_Range(n)) in.Fail("item number", "no such item");
    fresh_.reserve(fresh_.size() + 1);
    bool made = false;
    Estimate_Item& item = target_->Item(list, n, made);
    if (made) fresh_.push_back(&item);
    return item;
}

// The item of the row and item numbers carried over from the record before.
Estimate_Item& Result_File_Grammar::Current_Item(Estimate_Table& table, Field_Stream& in) {
    return Item(Row(table, r_, in).Items, n_, in);
}

// The items made without their first lines in the record just read get them now where the record
// gave them none.
void Result_File_Grammar::Give_Lines() {
    for (Estimate_Item* item : fresh_) {
        if (item->Lines.empty()) item->Lines.resize(1);
        if (item->TT_Lines.empty()) item->TT_Lines.resize(1);
    }
    fresh_.clear();
}

void Result_File_Grammar::Read_Record(Field_Stream& in, Record_Target& target) {
    target_ = &target;
    fresh_.clear();
    try {
        Read_Record_Fields(in);
    } catch (...) {
        // A file cut short keeps what was read: its items are whole.
        Give_Lines();
        throw;
    }
    Give_Lines();
}

// One record: fields 1-3, then by field 4 and the table's counts a table item, a comment, an item of the
// table's own row, a row without items, or a lump, breakdown or ordinary item with the content block after
// it.
void Result_File_Grammar::Read_Record_Fields(Field_Stream& in) {
    target_->Record_Begins(in.Offset());
    std::string code = in.String("domain code");
    // Every record begins with its table's "$K" tag, which the counting passes sized the tables by:
    // a record that begins otherwise is not one they counted, and a statement read on from it would
    // be written back as a file that no longer reads.
    if (!Tag_Is(code, 'K')) in.Fail("domain code", "no table tag");
    std::int32_t t = in.Integer("table number");
    Estimate_Table& table = Table(t, in);
    const Record_Target::Texts table_texts = target_->Table_Texts(table);
    table_texts.code = code;
    table_texts.no = t;
    table_texts.name = in.View("domain name");
    if (table.Row_Count == 0) {
        target_->Whole_Table_Record();
        if (table.Table_Item.Type_Code == Own_Row_Code) {
            Read_Table_Item(in, table.Table_Item);
        } else {
            Ends_Before_Its_Item(in, "row code");
            Scratch_Table_Reset(state_.tables[0], state_.work_path);
        }
        return;
    }
    std::string row_code = in.String("row code");
    if (Starts_With(row_code, "$C")) {
        target_->Whole_Table_Record();
        Read_Comment(in, table, row_code);
        for (int k = 0; k < dialect_.content_blocks_after_comment; ++k) {
            Estimate_Item* current = nullptr;
            if (dialect_.comment_fields_to_current_item) current = &Current_Item(table, in);
            if (current)
                Content_Block(in, current->Content_Count, *current);
            else
                Content_Block(in, table.Comment.Content_Count, table.Comment);
        }
        return;
    }
    r_ = in.Integer("row number");
    if (row_code == Own_Row_Code && r_ == 0) {
        r_ = 1;
        in.Skip("row name");
        Estimate_Row& row = Row(table, r_, in);
        std::string type_code = in.String("item code");
        n_ = in.Integer("item number");
        Estimate_Item& item = Item(row.Items, n_, in);
        item.Type_Code = type_code;
        item.Block_Mode = n_;
        item.Has_Breakdown = 1;
        Read_Ordinary_Body(in, item, true);
        Content_Block(in, item.Content_Count, item);
        return;
    }
    Estimate_Row& row = Row(table, r_, in);
    const Record_Target::Texts row_texts = target_->Row_Texts(row);
    row_texts.code = row_code;
    row_texts.no = r_;
    row_texts.name = in.View("row name");
    if (row.Item_Count == 0 && row.Base_Item_Count == 0) {
        Ends_Before_Its_Item(in, "item code");
        // Such a record empties the row's lists, which other stretches may be filling.
        target_->Whole_Table_Record();
        row.Items.Reset(0);
        row.Base_Items.Reset(0);
        return;
    }
    std::string type_code = in.String("item code");
    n_ = in.Integer("item number");
    Estimate_Item& item = Item(row.Items, n_, in);
    item.Type_Code = type_code;
    if (type_code == Lump_Code) {
        Read_Lump(in, row);
    } else if (dialect_.breakdown_records && type_code.compare(0, 3, "$TT") == 0) {
        item.Block_Mode = n_;
        Read_Breakdown(in, item);
    } else {
        item.Block_Mode = n_;
        Read_Ordinary_Body(in, item, false);
    }
    Content_Block(in, item.Content_Count, item);
}

// Neither the calculation nor the editor writes a record without an item: one that the file ends with
// was cut before its item. Where a file cut short is not kept, that is a read failure.
void Result_File_Grammar::Ends_Before_Its_Item(Field_Stream& in, const char* what) const {
    if (!keep_cut_short_ && in.At_End()) in.Fail(what, Ends_Inside_Record);
}

void Result_File_Grammar::Corr15_Test(const Correction_Pairs& pairs, std::int32_t flag) {
    if (dialect_.price_lines && flag == 1 && !pairs.Labels[15].empty()) target_->Corr15_Found();
}

// Fields 9-53 of an ordinary item (and of an item of the table's own row).
void Result_File_Grammar::Read_Ordinary_Body(Field_Stream& in, Estimate_Item& item, bool corr15_test) {
    item.Line_Flag = in.Long("line flag");
    in.Skip("field 10");
    item.Line_Count = in.Count("line count", Line_Fields);
    item.Lines.assign(static_cast<std::size_t>(item.Line_Count) + 1, Estimate_Line{});
    for (std::int32_t j = 1; j <= item.Line_Count; ++j)
        Read_Line(in, item.Lines[static_cast<std::size_t>(j)]);
    if (item.Line_Count == 0 && !Record_Goes_On(in)) return;
    Read_Fields_13_53(in, item, corr15_test);
}

void Result_File_Grammar::Read_Fields_13_53(Field_Stream& in, Estimate_Item& item, bool corr15_test) {
    Read_Labels_13_17(in, item);
    Correction_Pairs& pairs = Fresh_Pairs();
    Read_Pairs(in, pairs, 1, 5);
    if (item.Line_Flag == 1) Read_Pairs(in, pairs, 6, 15);
    if (corr15_test) Corr15_Test(pairs, item.Line_Flag);
    Comment_Sort(item, pairs, item.Line_Flag == 1);
    item.Value_48 = in.Double("field 48");
    if (item.Line_Flag == 1) {
        item.Text_49 = in.View("field 49");
        item.Value_50 = in.Double("field 50");
    }
    item.Value_51 = in.Double("field 51");
    in.Skip("field 52");
    item.Ref_Text = in.View("reference text");
}

// The lump item of row r: its parts go where the model keeps them (Base_Items(r), Items(n),
// Base_Items(n)). Its fields 13-53 are an ordinary item's (Read_Fields_13_53) parted among those places,
// with its labels kept in place unless the dialect sorts them: kept apart on purpose.
void Result_File_Grammar::Read_Lump(Field_Stream& in, Estimate_Row& row) {
    const std::int32_t r = r_, n = n_;
    Estimate_Item& base_r = Item(row.Base_Items, r, in);
    Estimate_Item& head = Item(row.Items, n, in);
    Estimate_Item& base_n = Item(row.Base_Items, n, in);
    base_r.Block_Mode = n;
    head.Line_Flag = in.Long("line flag");
    in.Skip("field 10");
    base_r.Line_Count = in.Count("line count", Line_Fields);
    base_r.Lines.assign(static_cast<std::size_t>(base_r.Line_Count) + 1, Estimate_Line{});
    for (std::int32_t j = 1; j <= base_r.Line_Count; ++j) {
        Estimate_Line& line = base_r.Lines[static_cast<std::size_t>(j)];
        Read_Line(in, line);
        if (dialect_.price_lines) {
            line.Unit_Price = common::Closing_Line_Price(line.Unit_Price);
            line.Amount = common::Closing_Line_Amount(line.Unit, line.Qty, line.Unit_Price);
            if (!std::isfinite(line.Amount)) in.Fail("line amount", "overflow");
        }
    }
    if (base_r.Line_Count == 0) {
        head.Lines.assign(1, Estimate_Line{});
        base_n.Lines.assign(1, Estimate_Line{});
        if (!Record_Goes_On(in)) return;
    }
    Read_Labels_13_17(in, base_n);
    Correction_Pairs& pairs = Fresh_Pairs();
    Read_Pairs(in, pairs, 1, 5);
    for (std::size_t k = 1; k <= 5; ++k) base_n.Set_Correction(k, pairs.Labels[k], pairs.Rates[k]);
    if (head.Line_Flag == 1) {
        Read_Pairs(in, pairs, 6, 15);
        for (std::size_t k = 6; k <= 15; ++k) head.Set_Correction(k, pairs.Labels[k], pairs.Rates[k]);
    }
    Corr15_Test(pairs, head.Line_Flag);
    if (dialect_.sort_lump_labels) Comment_Sort(head, Own_Pairs(head), head.Line_Flag == 1);
    base_n.Value_48 = in.Double("field 48");
    if (head.Line_Flag == 1) {
        head.Text_49 = in.String("field 49");
        head.Value_50 = in.Double("field 50");
    }
    base_n.Value_51 = in.Double("field 51");
    in.Skip("field 52");
    head.Ref_Text = in.String("reference text");
}

// A breakdown item: heads, breakdown rows, expense lines, then fields 13-53 with the amounts.
void Result_File_Grammar::Read_Breakdown(Field_Stream& in, Estimate_Item& item) {
    double breakdown_amount = 0;  // the item's amount, worked out before field 51 is read
    item.Line_Flag = in.Long("line flag");
    in.Skip("field 10");
    item.Head_Count = in.Long("head count");
    if (item.Head_Count == 0) item.Head_Count = 1;
    if (item.Head_Count < 0 || item.Head_Count > 10) in.Fail("head count", "more than 10 heads");
    item.Heads.Reserve(static_cast<std::size_t>(item.Head_Count));
    for (std::int32_t k = 1; k <= item.Head_Count; ++k)
        item.Heads.Set_Name(static_cast<std::size_t>(k), in.View("head name"));
    in.Skip("head count");
    for (std::int32_t k = 1; k <= item.Head_Count; ++k)
        item.Heads.Set_Value(static_cast<std::size_t>(k), in.Double("head value"));
    item.Breakdown_Count = in.Count("breakdown row count", Breakdown_Row_Fields);
    item.Line_Count = item.Breakdown_Count;
    if (item.Breakdown_Count > 0) {
        item.Breakdown_Rows.assign(static_cast<std::size_t>(item.Breakdown_Count) + 1, Breakdown_Row{});
        item.Lines.assign(static_cast<std::size_t>(item.Breakdown_Count) + 1, Estimate_Line{});
        for (std::int32_t b = 1; b <= item.Breakdown_Count; ++b) {
            Breakdown_Row& row = item.Breakdown_Rows[static_cast<std::size_t>(b)];
            row.Code = in.View("breakdown code");
            row.Name = in.View("breakdown name");
            for (int k = 1; k <= 10; ++k)
                row.Values[static_cast<std::size_t>(k)] = in.Double("breakdown value");
            item.Lines[static_cast<std::size_t>(b)].Name = row.Code;
        }
    }
    item.TT_Line_Count = in.Count("line count", Line_Fields);
    item.TT_Lines.assign(static_cast<std::size_t>(item.TT_Line_Count) + 1, Estimate_Line{});
    for (std::int32_t j = 1; j <= item.TT_Line_Count; ++j) {
        Estimate_Line& line = item.TT_Lines[static_cast<std::size_t>(j)];
        Read_Line(in, line);
        if (dialect_.price_lines) {
            line.Amount = common::Breakdown_Line_Amount(line.Qty, line.Unit_Price);
            item.Lines_Amount += line.Amount;
        }
    }
    if (item.Breakdown_Count == 0) {
        // Without breakdown rows the item has its own lines to show and price: counting it by its
        // breakdown rows alone would leave it out of the statement and its total.
        item.Line_Count = item.TT_Line_Count;
        if (item.TT_Line_Count == 0) item.Lines.assign(1, Estimate_Line{});
    }

    Read_Labels_13_17(in, item);
    Correction_Pairs& pairs = Fresh_Pairs();
    Read_Pairs(in, pairs, 1, 5);
    if (item.Line_Flag == 1) Read_Pairs(in, pairs, 6, 15);
    Corr15_Test(pairs, item.Line_Flag);
    Comment_Sort(item, pairs, item.Line_Flag == 1);
    if (dialect_.price_lines) {
        for (std::int32_t b = 1; b <= item.Breakdown_Count; ++b) {
            Breakdown_Row& row = item.Breakdown_Rows[static_cast<std::size_t>(b)];
            row.Drawing_Amount = common::Floor_Yen(Breakdown_Row_Costs(item, row).Drawing);
            item.Drawing_Amount += row.Drawing_Amount;
        }
    }
    item.Value_48 = in.Double("field 48");
    if (dialect_.price_lines) {
        if (item.Base_Qty == 0) in.Fail("base quantity", "division by zero");
        const common::Breakdown_Price priced = Breakdown_Item_Amount(item, [&](std::size_t b, double labour) {
            item.Breakdown_Rows[b].Labour_Amount = labour;
            item.Labour_Amount += labour;
        });
        item.Direct_Amount = priced.Direct;
        item.Rated_Amount = priced.Rated;
        item.Unit_Amount = priced.Unit;
        if (!std::isfinite(item.Unit_Amount)) in.Fail("breakdown amount", "overflow");
        breakdown_amount = priced.Amount;
    }
    if (item.Line_Flag == 1) {
        item.Text_49 = in.View("field 49");
        item.Value_50 = in.Double("field 50");
    }
    item.Value_51 = in.Double("field 51");
    if (dialect_.price_lines) {
        item.Value_51 = breakdown_amount;
        if (!std::isfinite(item.Value_51)) in.Fail("field 51", "overflow");
    }
    in.Skip("field 52");
    item.Ref_Text = in.View("reference text");
}

// The record of a table without rows: exactly one line, whatever its count says.

void Result_File_Grammar::Read_Table_Item(Field_Stream& in, Estimate_Item& item) {
    for (int k = 4; k <= 8; ++k) in.Skip("table record field");
    item.Line_Flag = in.Long("line flag");
    in.Skip("field 10");
    in.Skip("line count");
    if (item.Lines.empty()) item.Lines.resize(1);
    Read_Line(in, item.Lines[0]);
    Read_Fields_13_53(in, item, false);
}

// A comment record: fields 4-53 with 23 cells a line, into the table's comment (or, in a dialect that says
// so, its own fields into the item last read).
void Result_File_Grammar::Read_Comment(Field_Stream& in, Estimate_Table& table, const std::string& code) {
    Comment_Item& comment = table.Comment;
    comment.Type_Code = code;
    comment.Value_5 = in.Long("comment field 5");
    comment.Text_6 = in.String("comment field 6");
    comment.Text_7 = in.String("comment field 7");
    in.Skip("comment field 8");
    const std::int32_t flag = in.Long("line flag");
    Estimate_Item* current = nullptr;
    if (dialect_.comment_fields_to_current_item) {
        current = &Current_Item(table, in);
        current->Line_Flag = flag;
    } else {
        comment.Line_Flag = flag;
    }
    in.Skip("field 10");
    comment.Line_Count = in.Count("comment line count", Comment_Line_Fields);
    comment.Comment_Lines.assign(static_cast<std::size_t>(comment.Line_Count) + 1, Comment_Line{});
    for (std::int32_t j = 1; j <= comment.Line_Count; ++j) {
        Comment_Line& line = comment.Comment_Lines[static_cast<std::size_t>(j)];
        for (std::size_t k = 1; k < line.Cells_1.size(); ++k) line.Cells_1[k] = in.String("comment cell");
        for (std::size_t k = 1; k < line.Cells_2.size(); ++k) line.Cells_2[k] = in.String("comment cell");
        for (std::size_t k = 1; k < line.Cells_3.size(); ++k) line.Cells_3[k] = in.String("comment cell");
        for (std::size_t k = 1; k < line.Cells_4.size(); ++k) line.Cells_4[k] = in.String("comment cell");
        for (std::size_t k = 1; k < line.Cells_5.size(); ++k) line.Cells_5[k] = in.String("comment cell");
    }
    Read_Labels_13_17(in, comment);
    Correction_Pairs& pairs = Fresh_Pairs();
    Read_Pairs(in, pairs, 1, 5);
    for (std::size_t k = 1; k <= 5; ++k) comment.Set_Correction(k, pairs.Labels[k], pairs.Rates[k]);
    if (flag == 1) {
        Read_Pairs(in, pairs, 6, 15);
        Corr15_Test(pairs, flag);
        Item_Texts& target = current ? static_cast<Item_Texts&>(*current) : comment;
        for (std::size_t k = 6; k <= 15; ++k) target.Set_Correction(k, pairs.Labels[k], pairs.Rates[k]);
    }
    if (current) {
        Comment_Sort(*current, Own_Pairs(*current), current->Line_Flag == 1);
    }
    comment.Value_48 = in.Double("field 48");
    if (flag == 1) {
        std::string text_49 = in.String("field 49");
        double value_50 = in.Double("field 50");
        Estimate_Item* target_item = current;
        if (target_item) {
            target_item->Text_49 = text_49;
            target_item->Value_50 = value_50;
        } else {
            comment.Text_49 = text_49;
            comment.Value_50 = value_50;
        }
    }
    comment.Value_51 = in.Double("field 51");
    in.Skip("field 52");
    std::string ref_text = in.String("reference text");
    if (current)
        current->Ref_Text = ref_text;
    else
        comment.Ref_Text = ref_text;
}

// A content block after a record: "$N...", a count of at most 10, and that many lines. Any other
// field belongs to the next record and is read again.
void Result_File_Grammar::Content_Block(Field_Stream& in, std::int16_t& count, Item_Texts& content) {
    if (in.At_End()) return;
    const Field_Stream::Position saved = in.Save();
    std::string_view tag = in.View("content tag");
    if (!Tag_Is_Content(tag)) {
        in.Restore(saved);
        return;
    }
    count = in.Integer("content count");
    if (count < 0 || count > 10) in.Fail("content count", "more than 10 content lines");
    content.Reserve_Places(0, 0, static_cast<std::size_t>(count));
    for (std::size_t j = 1; j <= static_cast<std::size_t>(count); ++j)
        content.Set_Content(j, in.String("content line"));
    // The joined lines are made at their full length at once, not grown line by line.
    std::size_t length = content.Content(0).size();
    for (std::size_t j = 1; j <= static_cast<std::size_t>(count); ++j)
        length += content.Content(j).size() + 1;
    std::string joined;
    joined.reserve(length);
    joined = content.Content(0);
    for (std::size_t j = 1; j <= static_cast<std::size_t>(count); ++j) {
        joined += content.Content(j);
        joined += ' ';
    }
    content.Set_Content(0, std::move(joined));
}

// The correction pairs of the record being read, empty: one set of texts serves every record.
Correction_Pairs& Result_File_Grammar::Fresh_Pairs() {
    for (std::string& label : pairs_.Labels) label.clear();
    pairs_.Rates.fill(0);
    return pairs_;
}

template <class Item>
void Comment_Sort(Item& item, const Correction_Pairs& pairs, bool with_6_to_15) {
    static const std::string prefix = Comment_Prefix;
    Item_Texts& texts = item;
    // The last places the sort fills, so that each list is allocated once.
    std::size_t corr = 1, note = 1, last_corr = 0, last_note = 0;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(Pair_Count) && (k <= 5 || with_6_to_15); ++k) {
        const std::string& label = pairs.Labels[k];
        if (label.compare(0, prefix.size(), prefix) == 0) {
            if (label.size() > prefix.size() || pairs.Rates[k] != 0) last_note = note;
            ++note;
        } else {
            if (!label.empty() || pairs.Rates[k] != 0) last_corr = corr;
            ++corr;
        }
    }
    texts.Reserve_Places(last_corr, last_note, 0);
    corr = 1;
    note = 1;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(Pair_Count); ++k) {
        const bool present = k <= 5 || with_6_to_15;
        const std::string& label = present ? pairs.Labels[k] : Text_Places::Empty_Text();
        const double rate = present ? pairs.Rates[k] : 0.0;
        if (label.compare(0, prefix.size(), prefix) == 0) {
            texts.Set_Comment(note, label.substr(prefix.size()), rate);
            ++note;
        } else {
            texts.Set_Correction(corr, label, rate);
            ++corr;
        }
    }
    texts.Clear_Corrections_From(corr);
    texts.Clear_Comments_From(note);
}

template <class Item>
Correction_Pairs Compose_Pairs(const Item& item) {
    Correction_Pairs pairs;
    std::size_t last_correction = 0, last_comment = 0;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(Pair_Count); ++k) {
        if (!item.Corr_Labels(k).empty() || item.Corr_Rates(k) != 0) last_correction = k;
        if (!item.Comment_Labels(k).empty() || item.Comment_Rates(k) != 0) last_comment = k;
    }
    std::size_t place = 1;
    for (std::size_t k = 1; k <= last_correction && place <= static_cast<std::size_t>(Pair_Count);
         ++k, ++place) {
        pairs.Labels[place] = item.Corr_Labels(k);
        pairs.Rates[place] = item.Corr_Rates(k);
    }
    for (std::size_t k = 1; k <= last_comment && place <= static_cast<std::size_t>(Pair_Count);
         ++k, ++place) {
        pairs.Labels[place] = Comment_Prefix + item.Comment_Labels(k);
        pairs.Rates[place] = item.Comment_Rates(k);
    }
    return pairs;
}

template void Comment_Sort<Estimate_Item>(Estimate_Item&, const Correction_Pairs&, bool);
template void Comment_Sort<Comment_Item>(Comment_Item&, const Correction_Pairs&, bool);
template Correction_Pairs Compose_Pairs<Estimate_Item>(const Estimate_Item&);
template Correction_Pairs Compose_Pairs<Comment_Item>(const Comment_Item&);

}  // namespace editor
