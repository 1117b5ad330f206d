// The result file "orsen_calc.dat" as the programs read it: its header, its records and their fields in the
// order the file gives them, over a Field_Stream (field_scanner). Three counting passes size every list from
// the tags; the filling pass reads the header and each record into the lists. nimboEdit and brevak's two
// layouts read one grammar in three dialects (Reader_Dialect), whose members name each rule they part on.
// Where the records go (the statement itself, or a stretch of them read apart) is the driver's
// (stretch_reader).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/model/estimate_model.h"

namespace editor {

class Field_Stream;
class Field_Tokens;

// What the three programs' readings of the result file differ in; the rest of the grammar is one for all.
struct Reader_Dialect {
    // An item whose code begins with "$TT" is a breakdown item: field 11 carries its labour-class heads and
    // breakdown rows, and its own lines follow. Otherwise it is read as an ordinary item.
    bool breakdown_records = true;
    // Content blocks ("$N...") looked for after a comment record.
    int content_blocks_after_comment = 1;
    // A comment record's line flag, pairs 6-15 and fields 49, 50 and 53 go to the item last read in the same
    // table (its row and item numbers carried over from the record before) instead of to the table's
    // comment record, and that item's labels are sorted again.
    bool comment_fields_to_current_item = false;
    // Lump and expense lines are priced, a breakdown item's amounts worked out (its field 51 replaced by
    // them) and a 15th correction label sets Corr15_Flag, as the editor recalculates; otherwise the amounts
    // stay as the file gives them.
    bool price_lines = true;
    // A lump item's labels go through the comment sort too (its element Items(n)).
    bool sort_lump_labels = false;
    // The tenth value of "$HEAD10" is the adjustment amount; otherwise it is dropped.
    bool read_adjust_amount = true;
};

// nimboEdit's reading.
inline constexpr Reader_Dialect Editor_Dialect{};
// brevak's reading for layouts 1 and 2: "$TT" items as ordinary ones, two content blocks after a comment
// record into the item last read, nothing priced, no adjustment amount.
inline constexpr Reader_Dialect Brevak_Dialect{
    .breakdown_records = false,
    .content_blocks_after_comment = 2,
    .comment_fields_to_current_item = true,
    .price_lines = false,
    .sort_lump_labels = true,
    .read_adjust_amount = false,
};
// brevak's reading for the new layout: that of layouts 1 and 2, with "$TT" items read with their heads
// (a count of 0 read as 1, above 10 an error), breakdown rows and own lines.
inline constexpr Reader_Dialect Brevak_TT_Dialect = [] {
    Reader_Dialect dialect = Brevak_Dialect;
    dialect.breakdown_records = true;
    return dialect;
}();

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

// Everything one reading produces; moved into the model only when the whole file was read.
struct Read_State {
    std::vector<Estimate_Table> tables;
    std::array<Header_Domain_Block, 11> head_blocks{};
    Statement_Head_Block statement_head;
    std::string corr15_flag = "OFF";
    std::int32_t progress_scale = 0;
    std::string work_path;  // for the scratch reset
    bool filling = false;   // the counting passes are done and every list is sized
};

// The lists a file may make the reader allocate before it fills them, beyond what the records themselves
// bring: far above any statement, low enough that a damaged count cannot exhaust memory. The budget grows
// with the text's length decoded; where that is known only as the length of its bytes (never longer),
// `exact` is asked for it once that budget is passed.
class List_Budget {
  public:
    explicit List_Budget(std::size_t decoded_size, std::function<std::size_t()> exact = {})
        : decoded_size_(decoded_size), exact_(std::move(exact)) {}
    // Counts `bytes` more; false once the lists counted pass the budget.
    bool Charge(std::size_t bytes);
    // Nothing counted yet: the counting passes begin again.
    void Reset() { used_ = 0; }

  private:
    static constexpr std::size_t Fixed = 16u << 20;
    std::size_t used_ = 0;
    std::size_t decoded_size_;
    std::function<std::size_t()> exact_;
};

// A tag that the counting passes read a number after ("$K", "$M" and "$T" in either case), with that number
// and what the passes compare the tag with.
struct Noted_Tag {
    char letter;  // 'K', 'M' or 'T'
    bool exact;   // the tag is "$M000" (an M) or "$T000" (a T)
    std::int16_t number;
};

// The counting passes over the tags found by one pass through the file, instead of three. It takes the
// place of a Field_Stream in them: each tag reads as a text that compares as the tag does ("$K", "$M000",
// "$M", ...) and the number after it as it was read. It is used only where a pass through Field_Stream would
// read the same: where it would have to say why it stops, the passes are made again through the file.
class Tag_Replay {
  public:
    struct Gives_Up {};

    explicit Tag_Replay(const std::vector<Noted_Tag>& tags) : tags_(tags) {}
    void Rewind() { next_ = 0; }
    bool At_End() const { return next_ >= tags_.size(); }
    void Skip_To_Tag() {}
    std::string_view View(const char*) {
        const Noted_Tag& tag = tags_[next_++];
        switch (tag.letter) {
            case 'K':
                return "$K";
            case 'M':
                return tag.exact ? Own_Row_Code : "$M";
            default:
                return tag.exact ? Lump_Code : "$T";
        }
    }
    std::int16_t Integer(const char*) { return tags_[next_ - 1].number; }
    std::int16_t Counted_Integer(const char*) { return tags_[next_ - 1].number; }
    [[noreturn]] void Fail(const char*, const char*) const { throw Gives_Up{}; }

  private:
    const std::vector<Noted_Tag>& tags_;
    std::size_t next_ = 0;
};

// Where the filling pass puts what a record gives: the statement itself, or a stretch of records read apart
// from it (stretch_reader).
class Record_Target {
  public:
    virtual ~Record_Target() = default;
    // A record begins at `offset` of the text.
    virtual void Record_Begins(std::size_t offset) = 0;
    // The record writes to what its whole table holds (its comment, its one item, an empty row's lists).
    virtual void Whole_Table_Record() = 0;
    // Item `n` of `list` (within its range): the one made before, or one made now without the one empty line
    // and expense line an item starts with, for its record mostly gives it its own (`made` is then set).
    virtual Estimate_Item& Item(Index_List<Estimate_Item>& list, std::int32_t n, bool& made) = 0;
    // Where the code, number and name a record gives its table, or its row, go (the last record's count).
    struct Texts {
        std::string& code;
        std::int32_t& no;
        std::string& name;
    };
    virtual Texts Table_Texts(Estimate_Table& table) = 0;
    virtual Texts Row_Texts(Estimate_Row& row) = 0;
    // A 15th correction label that turns Corr15_Flag on.
    virtual void Corr15_Found() = 0;
};

// The grammar of the result file in one dialect, reading into `state`.
class Result_File_Grammar {
  public:
    // With `keep_cut_short`, a record that ends before its item at the end of the file is no error (the
    // reading keeps what came before).
    Result_File_Grammar(const Reader_Dialect& dialect, bool keep_cut_short, Read_State& state);

    // The header: ten blocks of a tag and ten values.
    static void Skip_Header(Field_Stream& in);
    void Read_Header(Field_Stream& in);

    // The counting passes, after the header: the tables, the rows of each table, the items of each row.
    // `Stream` is a Field_Stream, or a Tag_Replay of the tags one pass through the file noted (Note_Tags).
    template <class Stream>
    void Count_Tables(Stream& in, List_Budget& budget);
    template <class Stream>
    void Count_Rows(Stream& in, List_Budget& budget);
    template <class Stream>
    void Count_Items(Stream& in, List_Budget& budget);
    // The tags the counting passes read a number after, with that number, from the noted field `first` of
    // `tokens` on (the header passed first when it is 0) up to the first noted field the pass comes to at
    // `last` or after, whose place among them goes to `end`; false where the passes must go through the
    // file themselves (a number read that goes on with list input, a tag where its number is due, a failure).
    static bool Note_Tags(const Field_Tokens& tokens, std::size_t first, std::size_t last,
                          std::vector<Noted_Tag>& tags, std::size_t* end);

    // One record of the filling pass into `target`; the row and item numbers carry over to the next record.
    void Read_Record(Field_Stream& in, Record_Target& target);

  private:
    template <class Stream>
    Estimate_Table& Table(std::int32_t t, Stream& in);
    template <class Stream>
    Estimate_Row& Row(Estimate_Table& table, std::int32_t r, Stream& in);
    Estimate_Item& Item(Index_List<Estimate_Item>& list, std::int32_t n, Field_Stream& in);
    Estimate_Item& Current_Item(Estimate_Table& table, Field_Stream& in);
    void Give_Lines();

    void Read_Record_Fields(Field_Stream& in);
    void Ends_Before_Its_Item(Field_Stream& in, const char* what) const;
    void Read_Ordinary_Body(Field_Stream& in, Estimate_Item& item, bool corr15_test);
    void Read_Fields_13_53(Field_Stream& in, Estimate_Item& item, bool corr15_test);
    void Read_Lump(Field_Stream& in, Estimate_Row& row);
    void Read_Breakdown(Field_Stream& in, Estimate_Item& item);
    void Read_Table_Item(Field_Stream& in, Estimate_Item& item);
    void Read_Comment(Field_Stream& in, Estimate_Table& table, const std::string& code);
    void Content_Block(Field_Stream& in, std::int16_t& count, Item_Texts& content);
    void Corr15_Test(const Correction_Pairs& pairs, std::int32_t flag);
    Correction_Pairs& Fresh_Pairs();

    const Reader_Dialect& dialect_;
    const bool keep_cut_short_;
    Read_State& state_;
    Record_Target* target_ = nullptr;    // that of the record being read
    std::int32_t r_ = 0, n_ = 0;         // the row and item numbers carried from record to record
    Correction_Pairs pairs_;             // one set of texts serves every record
    std::vector<Estimate_Item*> fresh_;  // items made in the record being read (Item)
};

}  // namespace editor
