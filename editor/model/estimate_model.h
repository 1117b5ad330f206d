// The estimate editor's whole statement in memory: one table per domain of the result file, with its
// summary rows, items, lines, labour-class heads and breakdown rows, and the header blocks. The reader
// fills it, the recalculation computes its totals, the writer puts it back into the file.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/entry_amount.h"
#include "editor/model/index_list.h"

namespace editor {

// Texts compared by the reader, the writer and the recalculation.
inline constexpr const char* Lump_Code = "$T000";          // the lump item of a row
inline constexpr const char* Own_Row_Code = "$M000";       // the table's own row
inline constexpr const char* Comment_Prefix = "コメント";  // a correction label that is a comment

// Number of correction pairs a record carries (pairs 1..5 always, 6..15 with the line flag).
inline constexpr int Pair_Count = 15;

// A text of a line or a breakdown row in 16 bytes: up to 15 bytes (five Japanese characters) are kept
// inside it, a longer text on the heap. A statement holds hundreds of thousands of such texts, mostly
// short, so this halves what a std::string would take. Read it as a std::string_view (`View()`, or where
// a view is due); it compares with texts and is assigned from them.
class Short_Text {
  public:
    Short_Text() noexcept { Set_Inline_Size(0); }
    Short_Text(std::string_view text) { Assign(text); }
    Short_Text(const std::string& text) : Short_Text(std::string_view(text)) {}
    Short_Text(const char* text) : Short_Text(std::string_view(text)) {}
    Short_Text(const Short_Text& other) : Short_Text(other.View()) {}
    Short_Text(Short_Text&& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.Set_Inline_Size(0);
    }
    Short_Text& operator=(Short_Text other) noexcept {
        Swap(other);
        return *this;
    }
    ~Short_Text() { Release(); }

    std::string_view View() const noexcept {
        if (On_Heap()) return {Heap_Data(), Heap_Size()};
        return {bytes_, Inline_Capacity - static_cast<std::size_t>(bytes_[Tag])};
    }
    operator std::string_view() const noexcept { return View(); }
    std::string Str() const { return std::string(View()); }
    const char* data() const noexcept { return On_Heap() ? Heap_Data() : bytes_; }
    const char* c_str() const noexcept { return data(); }  // always followed by a NUL
    std::size_t size() const noexcept { return View().size(); }
    bool empty() const noexcept { return size() == 0; }
    void clear() noexcept {
        Release();
        Set_Inline_Size(0);
    }

    friend bool operator==(const Short_Text& a, const Short_Text& b) noexcept { return a.View() == b.View(); }
    friend bool operator==(const Short_Text& a, std::string_view b) noexcept { return a.View() == b; }
    friend bool operator==(const Short_Text& a, const std::string& b) noexcept { return a.View() == b; }
    friend bool operator==(const Short_Text& a, const char* b) noexcept { return a.View() == b; }
    friend std::ostream& operator<<(std::ostream& out, const Short_Text& text) { return out << text.View(); }

  private:
    static constexpr std::size_t Inline_Capacity = 15;
    static constexpr std::size_t Tag = 15;    // Inline_Capacity - size, or Heap_Tag
    static constexpr char Heap_Tag = '\x7f';  // the heap: a pointer in bytes 0-7, the size in 8-14

    bool On_Heap() const noexcept { return bytes_[Tag] == Heap_Tag; }
    const char* Heap_Data() const noexcept {
        const char* data;
        std::memcpy(&data, bytes_, sizeof data);
        return data;
    }
    std::size_t Heap_Size() const noexcept {
        std::uint64_t size = 0;
        std::memcpy(&size, bytes_ + 8, 7);
        return static_cast<std::size_t>(size);
    }
    // The size byte doubles as the NUL after a text of 15 bytes.
    void Set_Inline_Size(std::size_t size) noexcept {
        bytes_[size] = '\0';
        bytes_[Tag] = static_cast<char>(Inline_Capacity - size);
    }
    void Assign(std::string_view text) {
        if (text.size() <= Inline_Capacity) {
            if (!text.empty()) std::memcpy(bytes_, text.data(), text.size());
            Set_Inline_Size(text.size());
            return;
        }
        char* data = new char[text.size() + 1];
        std::memcpy(data, text.data(), text.size());
        data[text.size()] = '\0';
        const std::uint64_t size = text.size();
        std::memcpy(bytes_, &data, sizeof data);
        std::memcpy(bytes_ + 8, &size, 7);
        bytes_[Tag] = Heap_Tag;
    }
    void Release() noexcept {
        if (On_Heap()) delete[] Heap_Data();
    }
    void Swap(Short_Text& other) noexcept {
        char held[sizeof bytes_];
        std::memcpy(held, bytes_, sizeof bytes_);
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        std::memcpy(other.bytes_, held, sizeof bytes_);
    }

    char bytes_[16];
};
static_assert(sizeof(Short_Text) == 16);

// One line of an item (the in-memory result-file line; the file's fields 8 and 9 are not kept).
struct Estimate_Line {
    Short_Text Name;
    Short_Text Spec;
    double Qty = 0;
    Short_Text Unit;
    double Unit_Price = 0;
    double Amount = 0;
    Short_Text Remark;
    bool operator==(const Estimate_Line&) const = default;
};

// Texts of places 1, 2, ... stored only up to the last place that holds something: most items use a few
// of their places, so an item does not carry a fixed string for every place it could use. Reading a place
// past the end gives "" (and 0).
class Text_Places {
  public:
    const std::string& operator()(std::size_t place) const {
        return place < texts_.size() ? texts_[place] : Empty_Text();
    }
    void Set(std::size_t place, std::string text);
    // Empties every place from `place` on.
    void Clear_From(std::size_t place);
    // Room for places 0 .. places - 1 without a new allocation.
    void Reserve(std::size_t places) { texts_.reserve(places); }
    // The highest place in use (0 when none).
    std::size_t Last() const { return texts_.empty() ? 0 : texts_.size() - 1; }
    bool operator==(const Text_Places&) const = default;
    // Asks the processor for the list, ahead of freeing it.
    void Prefetch_List() const {
        if (!texts_.empty()) __builtin_prefetch(texts_.data());
    }

    static const std::string& Empty_Text();

  private:
    std::vector<std::string> texts_;  // index = place; never ends in an empty text
};

// A label and a rate per place (the correction pairs and the comments of an item), stored up to the last
// place in use.
class Label_Places {
  public:
    const std::string& Label(std::size_t place) const {
        return place < places_.size() ? places_[place].label : Text_Places::Empty_Text();
    }
    double Rate(std::size_t place) const { return place < places_.size() ? places_[place].rate : 0.0; }
    void Set(std::size_t place, std::string label, double rate);
    void Set_Label(std::size_t place, std::string label) { Set(place, std::move(label), Rate(place)); }
    void Set_Rate(std::size_t place, double rate) { Set(place, std::string(Label(place)), rate); }
    void Clear_From(std::size_t place);
    void Reserve(std::size_t places) { places_.reserve(places); }
    std::size_t Last() const { return places_.empty() ? 0 : places_.size() - 1; }
    bool operator==(const Label_Places&) const = default;
    // Asks the processor for the list, ahead of freeing it.
    void Prefetch_List() const {
        const char* at = reinterpret_cast<const char*>(places_.data());
        const char* end = reinterpret_cast<const char*>(places_.data() + places_.size());
        for (; at < end; at += 64) __builtin_prefetch(at);
    }

  private:
    struct Entry {
        std::string label;
        double rate = 0;
        bool operator==(const Entry&) const = default;
    };
    void Trim();
    std::vector<Entry> places_;  // index = place; never ends in an empty entry
};

// The labour-class heads of a breakdown item: the name and the unit price of each class, 1..Head_Count,
// read as Heads.Names(k) and Heads.Values(k).
class Item_Heads {
  public:
    const Short_Text& Names(std::size_t k) const { return k < heads_.size() ? heads_[k].name : Empty_Name(); }
    double Values(std::size_t k) const { return k < values_ ? heads_[k].value : 0.0; }
    void Set_Name(std::size_t k, std::string_view name);
    void Set_Value(std::size_t k, double value);
    // Room for heads 1 .. count without a new allocation.
    void Reserve(std::size_t count) { heads_.reserve(count + 1); }
    bool operator==(const Item_Heads&) const = default;
    // Asks the processor for the list of heads, ahead of freeing it.
    void Prefetch_List() const {
        const char* at = reinterpret_cast<const char*>(heads_.data());
        const char* end = reinterpret_cast<const char*>(heads_.data() + heads_.size());
        for (; at < end; at += 64) __builtin_prefetch(at);
    }

  private:
    // A head's name and value side by side: a statement holds tens of thousands of breakdown items, and one
    // list each is half the allocations of two.
    struct Head {
        Short_Text name;
        double value = 0;
        bool operator==(const Head&) const = default;
    };
    static const Short_Text& Empty_Name();
    std::vector<Head> heads_;  // index = k; never ends in a head without a name past `values_`
    // The values of places 0 .. values_ - 1 count (the last of them is not 0); those after read 0.
    std::size_t values_ = 0;
};

// The correction pairs, the comments and the content lines of an item or a table's comment record, read by
// the names the statement gives them: Corr_Labels(k) and Corr_Rates(k), Comment_Labels(k) and
// Comment_Rates(k) for k = 1..20, Content(j) for j = 0..10 (0 holds the lines joined, each followed by a
// blank). The places are written through the Set_ functions.
class Item_Texts {
  public:
    const std::string& Corr_Labels(std::size_t k) const { return corrections_.Label(k); }
    double Corr_Rates(std::size_t k) const { return corrections_.Rate(k); }
    void Set_Corr_Label(std::size_t k, std::string label) { corrections_.Set_Label(k, std::move(label)); }
    void Set_Corr_Rate(std::size_t k, double rate) { corrections_.Set_Rate(k, rate); }
    void Set_Correction(std::size_t k, std::string label, double rate) {
        corrections_.Set(k, std::move(label), rate);
    }
    // Empties the correction pairs from place k on.
    void Clear_Corrections_From(std::size_t k) { corrections_.Clear_From(k); }

    const std::string& Comment_Labels(std::size_t k) const { return comments_.Label(k); }
    double Comment_Rates(std::size_t k) const { return comments_.Rate(k); }
    void Set_Comment(std::size_t k, std::string label, double rate) { comments_.Set(k, std::move(label), rate); }
    void Clear_Comments_From(std::size_t k) { comments_.Clear_From(k); }
    // Room for places 1 .. the given last ones of the corrections, the comments and the content lines, so
    // that a reader filling them place by place allocates each list once.
    void Reserve_Places(std::size_t corrections, std::size_t comments, std::size_t content) {
        if (corrections) corrections_.Reserve(corrections + 1);
        if (comments) comments_.Reserve(comments + 1);
        if (content) content_.Reserve(content + 1);
    }

    const std::string& Content(std::size_t j) const { return content_(j); }
    void Set_Content(std::size_t j, std::string line) { content_.Set(j, std::move(line)); }

    bool operator==(const Item_Texts&) const = default;

    // Asks the processor for the lists of places, ahead of freeing them.
    void Prefetch_Lists() const {
        corrections_.Prefetch_List();
        comments_.Prefetch_List();
        content_.Prefetch_List();
    }

  private:
    Label_Places corrections_;
    Label_Places comments_;
    Text_Places content_;
};

// One breakdown row (作業): a quantity per labour class; the two amounts (the other classes' labour and the
// draftsman's, common::Draftsman_Column) are computed, never stored.
struct Breakdown_Row {
    Short_Text Code;
    Short_Text Name;
    std::array<double, 11> Values{};
    double Labour_Amount = 0;
    double Drawing_Amount = 0;
    bool operator==(const Breakdown_Row&) const = default;
};

// One priced entry of the result file. Numbers and the texts every entry has are plain members; the
// places that most entries leave empty (the labour-class heads, correction pairs, comments and content
// lines) are read through Heads.Names(k), Heads.Values(k), Corr_Labels(k), Corr_Rates(k), Comment_Labels(k),
// Comment_Rates(k) and Content(j), and written through their Set_ functions (Item_Texts, Item_Heads).
struct Estimate_Item : Item_Texts {
    Estimate_Item() = default;
    // An item made without the one empty line and expense line every item starts with, for a reader that
    // makes each item's lists itself and gives one of each to an item its record leaves without, before
    // anything else sees the item: a statement read makes a hundred thousand lists, most of them otherwise
    // twice.
    struct Without_Lines {};
    explicit Estimate_Item(Without_Lines) : Lines(), TT_Lines() {}

    // The fields the recalculation reads and sets for every item come first, together: a statement of a
    // hundred thousand lines does not fit the processor's caches, and an item whose fields lie far apart
    // costs a memory access for each of them.
    std::string Type_Code;
    std::int32_t Has_Breakdown = 0;
    std::int32_t Line_Count = 0;
    std::vector<Estimate_Line> Lines = std::vector<Estimate_Line>(1);
    double Base_Qty = 0;
    double Value_16 = 0;
    double Value_48 = 0;
    double Value_51 = 0;
    double Unit_Amount = 0;  // per Base_Qty units: the statement's unit price (set by the recalculation for
                             // an ordinary item, by the reader for a breakdown item)
    double Item_Amount = 0;  // the item's amount on the statement, set by the recalculation (item_amount.h)
    std::int32_t Out_Page = 0;
    std::int32_t Out_Line = 0;
    std::int32_t Block_Mode = 0;
    Item_Heads Heads;
    std::int32_t Head_Count = 0;
    std::int32_t Breakdown_Count = 0;
    std::vector<Breakdown_Row> Breakdown_Rows;  // (0 To Breakdown_Count) when the count is above 0
    double Labour_Amount = 0;
    double Drawing_Amount = 0;
    std::vector<Estimate_Line> TT_Lines = std::vector<Estimate_Line>(1);
    std::int32_t TT_Line_Count = 0;
    // Correction labels that began with コメント are kept without those characters as comments, from 1;
    // each keeps the rate its pair carried in the file so that it can be written back as the pair it came
    // from (Comment_Labels, Comment_Rates).
    double Lines_Amount = 0;
    Short_Text Label_13;
    Short_Text Sheet_Title;
    Short_Text Base_Unit;
    double Direct_Amount = 0;
    double Rated_Amount = 0;
    Short_Text Text_49;
    double Value_50 = 0;
    Short_Text Ref_Text;
    std::int32_t Line_Flag = 0;
    std::int16_t Content_Count = 0;
    bool operator==(const Estimate_Item&) const = default;
};

// Asks the processor for the lists an item holds (lines, breakdown rows, heads, places), ahead of a walk
// that frees them: freeing a large statement waits on memory far more than on the heap's own work.
inline void Prefetch_Parts(const Estimate_Item& item) {
    const auto ask = [](const auto& list) {
        const char* at = reinterpret_cast<const char*>(list.data());
        const char* end = reinterpret_cast<const char*>(list.data() + list.size());
        for (; at < end; at += 64) __builtin_prefetch(at);
    };
    ask(item.Lines);
    ask(item.TT_Lines);
    ask(item.Breakdown_Rows);
    item.Heads.Prefetch_List();
    item.Prefetch_Lists();
}

// One line of a comment table: 3 + 2 + 2 + 14 + 2 text cells, each list used from 1.
struct Comment_Line {
    std::array<std::string, 4> Cells_1{};
    std::array<std::string, 3> Cells_2{};
    std::array<std::string, 3> Cells_3{};
    std::array<std::string, 15> Cells_4{};
    std::array<std::string, 3> Cells_5{};
    bool operator==(const Comment_Line&) const = default;
};

// The content of a table's "$C" record. Ref_Text, Content_Count and Content keep the record's field 53
// and the content block after it, so that a comment table is written back whole.
struct Comment_Item : Item_Texts {
    std::string Type_Code;
    std::int32_t Value_5 = 0;
    std::string Text_6;
    std::string Text_7;
    std::int32_t Line_Count = 0;
    std::vector<Comment_Line> Comment_Lines = std::vector<Comment_Line>(1);
    std::string Label_13;
    std::string Sheet_Title;
    double Base_Qty = 0;
    double Value_16 = 0;
    std::string Base_Unit;
    double Value_48 = 0;
    double Value_51 = 0;
    std::string Text_49;
    double Value_50 = 0;
    std::int32_t Line_Flag = 0;
    std::string Ref_Text;
    std::int16_t Content_Count = 0;
    bool operator==(const Comment_Item&) const = default;
};

// One summary row (工種 line) of a table.
struct Estimate_Row {
    std::string Row_Code;
    std::int32_t Row_No = 0;
    std::string Row_Name;
    std::int32_t Item_Count = 0;
    Index_List<Estimate_Item> Items;  // (0 To Item_Count), item number = index
    std::int32_t Base_Item_Count = 0;
    Index_List<Estimate_Item> Base_Items;  // (0 To Base_Item_Count): parts of the row's lump item
    std::int32_t Out_Line = 0;
    double Row_Amount = 0;
    bool operator==(const Estimate_Row&) const = default;
};

// One table of the statement, one per domain.
struct Estimate_Table {
    std::string Domain_Code;
    std::int32_t Domain_No = 0;
    std::string Domain_Name;
    std::int32_t Row_Count = 0;
    std::vector<Estimate_Row> Rows = std::vector<Estimate_Row>(1);  // (0 To Row_Count)
    std::vector<std::int32_t> Breakdown_Row_Index = std::vector<std::int32_t>(1);
    std::vector<std::int32_t> Breakdown_Item_Index = std::vector<std::int32_t>(1);
    Comment_Item Comment;
    Estimate_Item Table_Item;
    double Total_1 = 0, Total_2 = 0, Total_3 = 0, Total_4 = 0, Total_5 = 0;
    std::int64_t Total_Flag = 0;  // the table's amount in whole yen
    bool operator==(const Estimate_Table&) const = default;
};

// One domain header block "$HEAD1".."$HEAD9".
struct Header_Domain_Block {
    std::string Amount_Text;
    std::string Title;
    double Overhead_Rate = 0;
    std::int16_t Decimals_Option = 0;
    std::int16_t Labour_Subtotal_Flag = 0;
    std::int16_t Ref_Text_Flag = 0;
    bool operator==(const Header_Domain_Block&) const = default;
};

// The project block "$HEAD10".
struct Statement_Head_Block {
    std::string Job_Name_10;
    std::string Location;
    std::string Summary;
    std::string Period_From;
    std::string Period_To;
    std::string Submit_To;
    std::string Issue_Date;
    std::int64_t Adjust_Amount = 0;
    bool operator==(const Statement_Head_Block&) const = default;
};

// A term of a sum the recalculation evaluates: its sign ('+' or '-') and its amount.
struct Sum_Term {
    double value = 0;
    char sign = '+';
};
// A sum the recalculation evaluated, with its terms.
struct Recalc_Sum {
    std::vector<Sum_Term> terms;
    double value = 0;
};

// The editor's statement and the module values that go with it. One instance per editor, passed by
// reference to the reader, the writer, the recalculation and the windows.
struct Estimate_Model {
    std::vector<Estimate_Table> Estimate_Tables = std::vector<Estimate_Table>(1);  // (0 To highest)
    std::array<Header_Domain_Block, 11> Head_Blocks{};
    Statement_Head_Block Statement_Head;
    std::string Corr15_Flag = "OFF";
    std::int32_t Progress_Scale = 0;  // twice the number of table records of the last file read
    std::string Work_Path;
    // Totals of the last recalculation (whole yen, in 64 bits: a statement may pass 2,147,483,647 yen).
    std::int64_t Grand_Total = 0;
    std::int64_t Adjustment = 0;
    std::int64_t Net_Total = 0;
    // False when the last recalculation failed part-way: the totals above and those of the tables
    // are not to be shown or printed.
    bool Totals_Valid = false;
    // The selection shared by the editor windows; reading a file leaves it alone.
    std::int32_t Current_Table = 0;
    std::int32_t Current_Row = 0;
    std::int32_t Current_Item = 0;
    // The sums of the last recalculation in the order it evaluated them (estimate_recalc.cpp): part of no
    // statement, only what spares the next recalculation evaluating a sum whose terms have not changed.
    std::vector<Recalc_Sum> Recalc_Sums;
};

// Clears the scratch table Estimate_Tables(0): with a working path ending in "dat" only its row and
// index lists are emptied, otherwise the whole record is cleared.
void Scratch_Table_Reset(Estimate_Model& model);
// The same on a table, for the working path `work_path`.
void Scratch_Table_Reset(Estimate_Table& table, std::string_view work_path);

// The first `count` characters of a UTF-8 text compared with a prefix (tags, コメント).
bool Starts_With(const std::string& text, const char* prefix);

}  // namespace editor
