// Price files: the labour unit-price file ("TANKA" + year + ".tnk") and the material-price file
// ("ZAITANKA" + year + ".ztn"), read into and written from the two price tables of Global_Block.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/global_block.h"
#include "estimator/tables/table_run_cache.h"

namespace valkaro::calc {

inline constexpr int Labour_Row_Limit = 50;
inline constexpr int Material_Row_Limit = 300;

// Layouts of the material file, named by its first value.
enum class Material_Layout { Eight_Fields, Ten_Fields, Eleven_Fields, None };
Material_Layout Material_Layout_Of(double first_value);

// A row whose code is no code (Price_Code): its number (1-based) and why, in the words of a message ("空白が
// 入っています", "全角文字「Ｓ」が入っています", "空です").
struct Unread_Code {
    int row = 0;
    std::string why;
};

// Outcome of a read: the rows loaded and whether the file could be read at all.
struct Price_Read_Result {
    bool missing = false;   // no such file, or it could not be opened, read whole or decoded
    bool complete = false;  // every counted row was read whole
    int rows = 0;
    std::vector<int> bad_rows;  // rows kept with only what could be read of them (1-based)
    std::vector<Unread_Code> unread_codes;  // of those, the rows whose code is no code, in order
    // Rows after the last one the count holds (not blank lines): not read, and not complete; a save of the
    // master asks before it leaves them out.
    int surplus_rows = 0;
    std::string message;  // what went wrong, naming the file
    // Why the file does not read as a master, naming the file: it could not be read (or did not stand still
    // to be read), it is empty, it does not begin with its count (or a layout), its count is 0 or less or is
    // not the number of its rows (it ends before its counted rows or inside its last one, with no line end
    // after it, or rows stand after them), a row cannot be read whole (a price that is not a number, is below
    // 0 or is beyond what an amount holds, a code that is no code), labour rows of one code hold different
    // prices, or it holds more rows than the table. Empty when every counted row was read whole and none
    // stands after them, and for an absent file.
    std::string damage;
};

struct Price_Write_Result {
    bool ok = false;
    std::string message;
    std::string notice;  // of a save that went through: who can no longer write the master (Write_Result)
};

// Whether a price-master row's code (trimmed) is a code: letters and digits (as "S004", "K210"), nothing
// else, as every code of the shipped masters is. A row of another code (a control character or a NUL in it,
// a blank, a full-width character, none at all) is no row a look-up is meant to find: it does not read, in
// the labour master as in the material master.
bool Price_Code(std::string_view code);

// The year digits of a price-year setting: its decimal digits without sign, at most the first two.
std::string Price_Year_Digits(int year);
std::filesystem::path Labour_Price_Path(int year);    // data folder / "TANKA" + digits + ".tnk"
std::filesystem::path Material_Price_Path(int year);  // data folder / "ZAITANKA" + digits + ".ztn"

// Readers over a decoded text, one row a line after the count. Rows above the count read are cleared;
// codes are trimmed and cut to six characters; at most 50 labour and 300 material rows are taken, whatever
// the count says. A row that cannot be read whole (a field missing, a number that is none, a price that is
// not a number, is below 0 or is beyond common::Max_Amount, in either file) is kept with what could be read
// of it (a labour price that is not a number is 0; a price below 0 and a material price's text are kept as
// written) and named in `bad_rows` and the message, so that a save does not drop it; a file with fewer lines
// than its count, or whose last row read has no line end after it (every writer ends each row with one), is
// read as far as it goes and said to be cut short; rows after the count are not read and are named, with the
// line of the first, in `surplus_rows` and the message. A count of 0 (or less) reads no row and is damage.
// A row whose code is no code (Price_Code) does not read, in either file. Labour rows of one code at
// different prices (Repeated_Labour_Codes) are damage too, naming the rows: the engines would price the
// class from one of them or the other.
// A DOS end-of-file mark (0x1A) after the last line is the file's end, not a row; one elsewhere is damage.
Price_Read_Result Parse_Tanka(std::string_view text, Unit_Price_Table_Record& table, std::int16_t& count);
Price_Read_Result Parse_Zaitanka(std::string_view text, Material_Price_Table_Record& table,
                                 std::int16_t& count);

// The file texts (UTF-8, CR LF) in the print-zone form. The material file is written in the ten-field
// layout, or in the eleven-field layout when a row carries a daily quantity, so that it survives a save.
std::string Compose_Tanka(const Unit_Price_Table_Record& table, int count);
std::string Compose_Zaitanka(const Material_Price_Table_Record& table, int count);

// One row of the print-zone form: every element after the first (fields and the commas between them)
// starts at the next 14-column zone. Widths count CP932 bytes, so a full-width character takes two.
std::string Print_Zone_Row(const std::vector<std::string>& fields);

// The four operations on the file named by Price_File_Name. The readers take the file's bytes only once it
// stood still (common::Read_File_Steady): a file another program rewrites meanwhile, even in pieces with
// pauses of a second between them, is read once it has been left alone longer than that, or said to be
// unreadable. The writers note the version they put in place (common::Note_Own_Version), which a read that
// follows takes at once.
Price_Read_Result Tanka_Read(Global_Block& g);
Price_Read_Result Zaitanka_Read(Global_Block& g);
Price_Write_Result Tanka_Write(Global_Block& g);
Price_Write_Result Zaitanka_Write(Global_Block& g);

// A grid cell's whole number: the number typed (common::Typed_Number: blanks around it, digits grouped by
// commas in threes), rounded half to even, within the 32-bit range. Nothing for an empty text or a
// non-number.
std::optional<std::int32_t> Whole_Number_Cell(std::string_view text);

// Notes a class code no row of the labour master holds (Calc_Run_Notes.Missing_Classes), once.
void Note_Missing_Class(const Global_Block& g, std::string_view code);

// Labour price 1 of the first loaded row whose code equals `code` (0 when none, which is noted by
// Note_Missing_Class, as by every look-up below). Every row a price file can hold is scanned: a code past
// row 30 is priced from its row, never at 0. The engines take the first row of a code or the last; a run
// prices from a master whose rows of one code hold the same prices, or not at all (Parse_Tanka), so either
// gives one price.
double Labour_Price(const Global_Block& g, std::string_view code);
// The same, from the last matching row (the detail heads of the engines).
double Labour_Price_Last(const Global_Block& g, std::string_view code);
// Both of the above in one scan of the rows: the first row's price and the last row's.
struct Labour_Price_Pair {
    double first = 0;
    double last = 0;
};
Labour_Price_Pair Labour_Prices(const Global_Block& g, std::string_view code);
// A few codes to find among the rows in one scan. Codes of one length from four to eight bytes (as every
// price file writes them) are compared as numbers: a row's code is read once, by its first and last four
// bytes, and matched against all of them. Other codes are compared as texts.
template <std::size_t N>
class Code_Set {
  public:
    explicit Code_Set(const std::array<std::string_view, N>& codes) : codes_(codes) {
        length_ = codes[0].size();
        for (std::string_view code : codes) words_usable_ = words_usable_ && code.size() == length_;
        words_usable_ = words_usable_ && length_ >= 4 && length_ <= 8;
        if (words_usable_)
            for (std::size_t i = 0; i < N; ++i) words_[i] = Word(codes[i].data(), length_);
    }
    // Calls found(i) for every code i equal to `row_code`, in order.
    template <class Found>
    void Match(std::string_view row_code, Found&& found) const {
        if (words_usable_) {
            if (row_code.size() != length_) return;
            const std::uint64_t word = Word(row_code.data(), length_);
            for (std::size_t i = 0; i < N; ++i)
                if (words_[i] == word) found(i);
            return;
        }
        for (std::size_t i = 0; i < N; ++i)
            if (row_code == codes_[i]) found(i);
    }

  private:
    // The first four bytes and the last four (overlapping when shorter than eight): for one length, two
    // texts give one number only when they are the same.
    static std::uint64_t Word(const char* text, std::size_t length) {
        std::uint32_t first, last;
        std::memcpy(&first, text, 4);
        std::memcpy(&last, text + length - 4, 4);
        return std::uint64_t{first} | std::uint64_t{last} << 32;
    }
    std::array<std::string_view, N> codes_;
    std::array<std::uint64_t, N> words_{};
    std::size_t length_ = 0;
    bool words_usable_ = N > 0;
};

// The same for several codes in one scan of the rows: element i is Labour_Prices(g, codes[i]).
template <std::size_t N>
std::array<Labour_Price_Pair, N> Labour_Prices_Of(const Global_Block& g,
                                                  const std::array<std::string_view, N>& codes) {
    std::array<Labour_Price_Pair, N> prices{};
    std::array<bool, N> found{};
    const Code_Set<N> set(codes);
    for (int r = 1; r <= Labour_Row_Limit; ++r) {
        set.Match(g.Unit_Price_Table.Code[r], [&](std::size_t i) {
            prices[i].last = g.Unit_Price_Table.Price_1[r];
            if (!found[i]) prices[i].first = prices[i].last;
            found[i] = true;
        });
    }
    for (std::size_t i = 0; i < N; ++i)
        if (!found[i]) Note_Missing_Class(g, codes[i]);
    return prices;
}
// The first matching row's price of several codes, Labour_Price(g, codes[i]) each; the scan ends once every
// code has been found.
template <std::size_t N>
std::array<double, N> Labour_Price_Firsts(const Global_Block& g,
                                          const std::array<std::string_view, N>& codes) {
    std::array<double, N> prices{};
    std::array<bool, N> found{};
    std::size_t left = N;
    const Code_Set<N> set(codes);
    for (int r = 1; r <= Labour_Row_Limit && left > 0; ++r) {
        set.Match(g.Unit_Price_Table.Code[r], [&](std::size_t i) {
            if (found[i]) return;
            prices[i] = g.Unit_Price_Table.Price_1[r];
            found[i] = true;
            --left;
        });
    }
    for (std::size_t i = 0; i < N && left > 0; ++i)
        if (!found[i]) Note_Missing_Class(g, codes[i]);
    return prices;
}
// The codes of an engine's grades (each with a `code`) in their order: what a run finds their labour
// price rows by.
template <class Grade, std::size_t N>
constexpr std::array<std::string_view, N> Grade_Codes(const std::array<Grade, N>& grades) {
    std::array<std::string_view, N> codes{};
    for (std::size_t k = 0; k < N; ++k) codes[k] = grades[k].code;
    return codes;
}
// The labour prices of a fixed list of codes (an engine's grades), their rows found once per run: the run
// loads the codes before it prices its first item and keeps them until it ends (a price may change
// meanwhile, a code never does). Outside a run the rows are looked for at every call. Keep one per thread
// (thread_local), as a run computes on one.
template <std::size_t N>
class Run_Labour_Prices {
  public:
    explicit Run_Labour_Prices(const std::array<std::string_view, N>& codes) : names_(codes), codes_(codes) {}
    // Labour_Price(g, codes[i]): the price of the code's first row, 0 where no row has it (noted).
    double Price(const Global_Block& g, std::size_t i) { return Price_At(g, i, Rows(g).first[i]); }
    // The price of the code's last row, 0 where no row has it (noted).
    double Last_Price(const Global_Block& g, std::size_t i) { return Price_At(g, i, Rows(g).last[i]); }

  private:
    struct Found {
        std::array<int, N> first{}, last{};
    };
    const Found& Rows(const Global_Block& g) {
        const std::uint64_t run = tables::Table_Run_Generation();
        if (run == 0 || run != run_ || table_ != &g.Unit_Price_Table) Find(g, run);
        return rows_;
    }
    void Find(const Global_Block& g, std::uint64_t run) {
        rows_ = {};
        for (int r = 1; r <= Labour_Row_Limit; ++r) {
            codes_.Match(g.Unit_Price_Table.Code[r], [&](std::size_t i) {
                if (rows_.first[i] == 0) rows_.first[i] = r;
                rows_.last[i] = r;
            });
        }
        run_ = run;
        table_ = &g.Unit_Price_Table;
    }
    double Price_At(const Global_Block& g, std::size_t i, int row) const {
        if (row != 0) return g.Unit_Price_Table.Price_1[row];
        Note_Missing_Class(g, names_[i]);
        return 0;
    }

    std::array<std::string_view, N> names_;
    Code_Set<N> codes_;
    std::uint64_t run_ = 0;
    const Unit_Price_Table_Record* table_ = nullptr;
    Found rows_;
};
// Labour rows of one code (Price_Code: rows whose code is no code are the read's to name). The engines find
// a class by its code, some from its first row and some from its last, so rows of one code at different
// prices would price one class at two prices in one estimate: such a master does not read (Parse_Tanka). Rows
// at the same prices price the class alike, whichever is looked up, and are only told.
struct Repeated_Labour_Code {
    std::vector<int> rows;     // every row of the code, in order (two or more, 1-based)
    bool same_prices = false;  // each holds the first one's three prices
};
std::vector<Repeated_Labour_Code> Repeated_Labour_Codes(const Unit_Price_Table_Record& table, int count);
// The warning that names them (the file, each code and its rows, by their row numbers and names): codes at
// different prices, which no calculation prices from, and codes at the same prices. Empty when rows 1 to
// `count` repeat no code.
std::string Repeated_Labour_Codes_Message(const Unit_Price_Table_Record& table, int count,
                                          std::string_view file);
// What the labour master tells once it has saved `typed` (rows 1 to `count` as its grid held them, the codes
// as typed) into `file`, judged on the rows a run reads back from that file (Compose_Tanka read by
// Parse_Tanka), so that the master and the run keep one rule: the rows whose code a run does not read (each
// by its number and name, the code as typed and why), the rows it does not read for a price below 0 (each
// with its prices), then the codes given twice as the run names them
// (Repeated_Labour_Codes_Message), codes being trimmed and cut to six characters (" S004" is "S004").
// Empty when there is nothing to tell.
std::string Saved_Labour_Rows_Message(const Unit_Price_Table_Record& typed, int count,
                                       std::string_view file);

// Row of the first loaded material with this code, any of the 300 rows; 0 when none.
int Material_Row(const Global_Block& g, std::string_view code);

// A material row that a price look-up cannot tell from an earlier row of the same code, so that its price is
// never taken: a look-up finds the code's first row, and only where that row has a diameter does it look
// for the row of the diameter wanted. Two rows of one code are told apart only when both have a diameter and
// the two differ. Rows without a code are never looked up and never counted.
struct Repeated_Material_Row {
    int first = 0;  // the row the look-up finds (1-based)
    int row = 0;    // the later row it hides
};
std::vector<Repeated_Material_Row> Repeated_Material_Rows(const Material_Price_Table_Record& table,
                                                          int count);
// The warning that names them (the file, each code and both rows, by their row numbers and names); empty
// when rows 1 to `count` hold none.
std::string Repeated_Material_Rows_Message(const Material_Price_Table_Record& table, int count,
                                           std::string_view file);

}  // namespace valkaro::calc
