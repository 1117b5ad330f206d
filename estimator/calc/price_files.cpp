// Reading and writing the labour and material price files.
#include "estimator/calc/price_files.h"

#include <algorithm>
#include <functional>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/code_page.h"
#include "common/cp932_file.h"
#include "common/entry_amount.h"
#include "common/file_replace.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "common/seq_file.h"
#include "common/steady_read.h"
#include "estimator/calc/engine_support.h"
#include "estimator/tables/table_run_cache.h"

namespace valkaro::calc {

namespace {

constexpr int Zone_Width = 14;

std::string_view Trimmed_View(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string Trimmed(std::string_view text) {
    return std::string(Trimmed_View(text));
}

std::string Code_Of(std::string_view text) {
    return common::Left_Chars(Trimmed(text), 6);
}

void Clear_Labour_Row(Unit_Price_Table_Record& t, int r) {
    t.Code[r].clear();
    t.Name[r].clear();
    t.Price_1[r] = t.Price_2[r] = t.Price_3[r] = 0;
}

void Clear_Material_Row(Material_Price_Table_Record& t, int r) {
    for (auto* column : {&t.Code, &t.Name, &t.Spec, &t.Price_1, &t.Price_2, &t.Price_3, &t.Page_1, &t.Page_2,
                         &t.Daily_Qty}) {
        (*column)[r].clear();
    }
    t.Diameter[r] = t.Unit[r] = 0;
}

// Finds the file `name` names (`found_path`), and looks at it (`look`): false when it is missing, which
// `result` then says.
bool Find_File(const std::string& name, Price_Read_Result& result, std::filesystem::path& found_path,
               tables::Stamp_Look& look) {
    std::filesystem::path path = name;
    // The name as written is common::Find_Existing's first answer: the look at it tells whether it is there.
    look = name.empty() ? tables::Stamp_Look{} : tables::Look_At_File(path);
    std::optional<std::filesystem::path> found;
    if (look.regular) {
        found = std::move(path);
    } else {
        found = common::Find_Existing(path);
        if (found) look = tables::Look_At_File(*found);
    }
    if (name.empty() || !found) {
        result.missing = true;
        result.message = name + ": ファイルがありません。";
        return false;
    }
    found_path = std::move(*found);
    return true;
}

// Reads the file found, as bytes that stood whole while they were read: nothing when it is unreadable (or
// kept changing), which `result` then says.
std::optional<common::Steady_Read_Result> Read_File(Price_Read_Result& result,
                                                    const std::filesystem::path& found) {
    common::Steady_Read_Result read = common::Read_File_Steady(found);
    if (!read.ok) {
        result.missing = true;
        // The reason names the file itself.
        result.message = result.damage = std::move(read.message);
        return std::nullopt;
    }
    return read;
}

// The bytes of a price file decoded as Read_Cp932_File decodes them; nothing when they are not CP932, which
// `result` then says.
std::optional<std::string> Decode(const std::filesystem::path& found, std::string_view bytes,
                                  Price_Read_Result& result) {
    common::Read_Result decoded = common::Decode_Cp932_Bytes(found, bytes);
    result.missing = !decoded.ok;
    if (!decoded.ok) {
        // The reason names the file itself.
        result.message = result.damage = std::move(decoded.message);
        return std::nullopt;
    }
    return std::move(decoded.text);
}

// The last parse of a price file, by the file's bytes: both files seldom change between runs, and the parse
// of the same bytes always fills the rows alike. What the parse assigns (the rows 1 to the limit, the count,
// its outcome) is copied from it while the bytes are the same; a file left as it was since it was read
// (its settled stamp, tables::Look_At_File) is not read again.
template <class Table>
struct Kept_Parse {
    bool valid = false;
    std::string bytes;
    std::filesystem::path path;               // where the bytes were read
    std::optional<tables::File_Stamp> stamp;  // settled, looked at before they were read
    std::unique_ptr<Table> table = std::make_unique<Table>();
    std::int16_t count = 0;
    Price_Read_Result result;
};

Price_Write_Result Write_File(const std::string& name, const std::string& text) {
    Price_Write_Result result;
    if (name.empty()) {
        result.message = "単価ファイルの名前がありません。";
        return result;
    }
    const common::Write_Result w = common::Write_Cp932_File(name, text);
    // The master a window saved is read at once by the calculation that follows: it was put in place whole.
    if (w.ok) common::Note_Own_Version(name, w.version);
    result.ok = w.ok;
    result.message = w.message;
    result.notice = w.notice;
    return result;
}

}  // namespace

Material_Layout Material_Layout_Of(double v) {
    if (v < 10000) return Material_Layout::Eight_Fields;
    if (v < 20000) return Material_Layout::Ten_Fields;
    if (v < 30000) return Material_Layout::Eleven_Fields;
    return Material_Layout::None;
}

namespace {

bool Code_Character(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Why `code` is no code (Price_Code), by its first character that a code does not hold; empty when it is one.
std::string Price_Code_Fault(std::string_view code) {
    if (code.empty()) return "空です";
    const auto bad = std::find_if_not(code.begin(), code.end(), Code_Character);
    if (bad == code.end()) return {};
    const auto lead = static_cast<unsigned char>(*bad);
    if (lead == ' ' || lead == '\t') return "空白が入っています";
    if (lead < 0x20 || lead == 0x7F) return "制御文字が入っています";
    // Every character before it is a letter or a digit: the byte begins a character of its own.
    const std::size_t bytes = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    const std::string character(code.substr(static_cast<std::size_t>(bad - code.begin()), bytes));
    return (common::Cp932_Length(character) == 2 ? "全角文字「" : "英数字以外の文字「") + character +
           "」が入っています";
}

}  // namespace

bool Price_Code(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), Code_Character);
}

std::string Price_Year_Digits(int year) {
    std::string digits = std::to_string(year < 0 ? -static_cast<long>(year) : static_cast<long>(year));
    return digits.substr(0, 2);
}

std::filesystem::path Labour_Price_Path(int year) {
    return common::Data_Folder() / ("TANKA" + Price_Year_Digits(year) + ".tnk");
}

std::filesystem::path Material_Price_Path(int year) {
    return common::Data_Folder() / ("ZAITANKA" + Price_Year_Digits(year) + ".ztn");
}

namespace {

// The rows of a price file after its first value: one row a line, its fields taken by list input.
class Row_Lines {
  public:
    Row_Lines(std::string_view text, std::size_t offset) : text_(text), pos_(offset) {}
    // The next line without its line end; nothing when the text has no line left.
    std::optional<std::string_view> Next() {
        if (pos_ >= text_.size()) return std::nullopt;
        std::size_t end = pos_;
        while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') ++end;
        const std::string_view line = text_.substr(pos_, end - pos_);
        pos_ = end;
        ended_ = pos_ < text_.size();
        if (pos_ < text_.size() && text_[pos_] == '\r') {
            ++pos_;
            if (pos_ < text_.size() && text_[pos_] == '\n') {
                ++pos_;
            } else {
                // A CR that ends the text is a CR LF cut in two.
                ended_ = pos_ < text_.size();
            }
        } else if (pos_ < text_.size()) {
            ++pos_;
        }
        return line;
    }
    // Whether the line Next gave last ended with its line end. Every writer ends each row with one: a row
    // without it is the end of a file cut short, and its last value may be cut too ("4970" of "49700").
    bool Ended() const { return ended_; }

  private:
    std::string_view text_;
    std::size_t pos_;
    bool ended_ = true;
};

// Every field of one row line, unquoted and trimmed.
// The fields of a row into `fields`, whose texts are reused from row to row (a price file has hundreds).
void Row_Fields(std::string_view line, std::vector<std::string>& fields) {
    std::size_t n = 0;
    auto add = [&](std::string_view text) {
        if (n < fields.size()) {
            fields[n].assign(text);
        } else {
            fields.emplace_back(text);
        }
        ++n;
    };
    common::List_Reader in(line);
    while (auto field = in.Read_String_View()) add(Trimmed_View(*field));
    // A line that ends in a comma has one empty field more than list input gives back.
    if (!line.empty() && line.back() == ',') add({});
    fields.resize(n);
}

// A whole number field: a decimal number and nothing else, within the 32-bit range.
bool Long_Field(const std::vector<std::string>& fields, std::size_t i, std::int32_t& out) {
    if (i >= fields.size()) return false;
    const std::string& text = fields[i];
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno != 0 || !std::isfinite(value)) return false;
    for (char ch : text) {
        if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' || ch == '+' ||
              ch == 'E' || ch == 'e'))
            return false;
    }
    const double rounded = common::Round_Half_Even(value);
    if (rounded < -2147483648.0 || rounded > 2147483647.0) return false;
    out = static_cast<std::int32_t>(rounded);
    return true;
}

// Whether a row may hold `price`: 0 or more, and an amount the statement can hold. A line is priced at its
// quantity times its unit price, and the unit price is itself a figure of the statement: the result file
// carries it as number text of 15 significant digits and the statement totals in 64 bits, both up to
// common::Max_Amount yen. A price beyond that cannot stand on any line, not even for one unit, so its row
// does not read; what a quantity makes of a price within it is the entry's to hold, which the run checks as
// it writes each entry (and names the entry it leaves out).
bool Price_Held(double price) {
    return price >= 0 && price <= static_cast<double>(common::Max_Amount);
}

// A price: a whole number (Long_Field) that Price_Held holds. Otherwise its row does not read.
bool Price_Field(const std::vector<std::string>& fields, std::size_t i, std::int32_t& out) {
    return Long_Field(fields, i, out) && Price_Held(out);
}

// True when every one is: the arguments are all worked out first, so each Long_Field assigns its member.
template <class... Results>
bool All_Of(Results... results) {
    return (results && ...);
}

const std::string& Field(const std::vector<std::string>& fields, std::size_t i) {
    static const std::string none;
    return i < fields.size() ? fields[i] : none;
}

// A material price field, its text put in `out` as written: true when it is a price, a number as the
// engines price it (Price_Text_Number) that Price_Held holds. Otherwise its row does not read.
bool Material_Price_Field(const std::vector<std::string>& fields, std::size_t i, std::string& out) {
    out = Field(fields, i);
    const std::optional<double> price = Price_Text_Number(out);
    return price && Price_Held(*price);
}

// Whether a material price field holds a number beyond what an amount holds, which the message names.
bool Beyond_Amount(const std::vector<std::string>& fields, std::size_t i) {
    const std::optional<double> price = Price_Text_Number(Field(fields, i));
    return price && *price > static_cast<double>(common::Max_Amount);
}

// What a read puts in the table for a row that cannot be read whole, as the masters say it: the labour table
// holds numbers (a price below 0 as it is written), the material table the texts of its prices (a price that
// is not a number is shown as written, and its master refuses to save it).
constexpr std::string_view Labour_Filled = "（読めた値だけを入れ、読めない値は 0 または空にしました）";
constexpr std::string_view Material_Filled =
    "（読めない径と単位は 0 にし、ほかの値は書かれたとおりに入れました）";

// Rows named in a message: "行 2、5 ほか 3 行" (ten at most by number).
std::string Rows_Named(const std::vector<int>& rows) {
    std::string text = "行 ";
    const std::size_t shown = std::min<std::size_t>(rows.size(), 10);
    for (std::size_t i = 0; i < shown; ++i) text += (i ? "、" : "") + std::to_string(rows[i]);
    if (rows.size() > shown) text += " ほか " + std::to_string(rows.size() - shown) + " 行";
    return text;
}

// Notes row `r` when its code field (as read) is no code (Price_Code); true when it is a code.
bool Code_Read(Price_Read_Result& result, int r, std::string_view field) {
    if (Price_Code(field)) return true;
    result.unread_codes.push_back({r, Price_Code_Fault(field)});
    return false;
}

// Names the rows whose code is no code (Price_Code) in what `result` says, in either master.
void Tell_Code_Rows(Price_Read_Result& result) {
    if (result.unread_codes.empty()) return;
    std::vector<int> code_rows;
    for (const Unread_Code& code : result.unread_codes) code_rows.push_back(code.row);
    const std::string why = Rows_Named(code_rows) + " の単価CODEは英数字だけの単価CODEではありません。";
    result.message += why;
    result.damage += why;
}

// The message of a read that took `rows` of `wanted` rows, some of which could not be read whole (those of
// `beyond` for a price beyond what an amount holds), the last of them without its line end when `unended`;
// `filled`, when given, says what was put in the table for them (the masters keep the rows so, where a
// calculation stops).
std::string Rows_Message(int rows, int wanted, int limit, const std::vector<int>& bad_rows,
                         const std::vector<int>& beyond, bool unended, std::string_view filled = {}) {
    std::string message;
    if (!bad_rows.empty()) message = Rows_Named(bad_rows) + " が読めません" + std::string(filled) + "。";
    if (!beyond.empty()) {
        message += Rows_Named(beyond) + " の単価は、金額として扱える " +
                   common::Format_Comma_0(static_cast<double>(common::Max_Amount)) + " 円を超えています。";
    }
    if (rows < limit) {
        message += "ファイルが途中で切れています（" + std::to_string(wanted) + " 行のうち " +
                   std::to_string(rows) + " 行を読みました）。";
    } else if (unended) {
        message +=
            "ファイルが途中で切れています（行 " + std::to_string(rows) + " の終わりに改行がありません）。";
    } else if (wanted > limit) {
        message += std::to_string(limit) + " 行を超える分は読みません。";
    }
    return message;
}

// The first value of a price file (its row count, with the layout in the material file): a number, or
// nothing when the text is empty or does not begin with one (junk reads as no table, and says so).
struct Count_Field {
    std::optional<double> value;
    bool junk = false;
    std::size_t offset = 0;  // where the rows begin
};

Count_Field Read_Count(std::string_view text) {
    Count_Field count;
    common::List_Reader in(text);
    const auto field = in.Read_String();
    count.offset = in.Offset();
    if (!field) return count;
    std::int32_t whole = 0;
    if (!Long_Field({Trimmed(*field)}, 0, whole)) {
        count.junk = true;
        return count;
    }
    count.value = common::Val(*field);
    return count;
}

const char* const Junk_Message = "先頭の値が行数ではありません。単価ファイルではないか、壊れています。";

// Rows standing after the last row the count holds: their number and the line of the first (1-based).
struct Surplus_Rows {
    int rows = 0;
    int first_line = 0;
};

// Looks past the rows read (`lines` stands after them; `rows_start` is where the rows began) for rows the
// count does not hold: every line that is not blank.
Surplus_Rows Rows_Past_Count(std::string_view text, std::size_t rows_start, int rows_read, Row_Lines lines) {
    Surplus_Rows surplus;
    int line = 1 + rows_read;
    for (std::size_t i = 0; i < rows_start && i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
    while (const auto next = lines.Next()) {
        ++line;
        if (Trimmed_View(*next).empty()) continue;
        if (surplus.rows == 0) surplus.first_line = line - 1;
        ++surplus.rows;
    }
    return surplus;
}

// The notice of rows past the count: they are not read, and a save of the master would leave them out.
std::string Surplus_Message(const Surplus_Rows& surplus, int count) {
    return std::to_string(surplus.first_line) + " 行目から後の " + std::to_string(surplus.rows) +
           " 行は、先頭の行数（" + std::to_string(count) +
           " 行）を超えているため読みません。単価マスターで保存すると、これらの行はなくなります。";
}

// Why a master with rows past its count does not read whole: its count (`count_words`, as Finish_Read has
// it) is not the number of its rows, so which rows it meant to price is not known.
std::string Surplus_Damage(const Surplus_Rows& surplus, int rows_read, const std::string& count_words) {
    return count_words + "ですが、その後に単価の行が " + std::to_string(rows_read + surplus.rows) +
           " 行あります（" + std::to_string(surplus.first_line) + " 行目から後の " +
           std::to_string(surplus.rows) + " 行が行数を超えています）。";
}

// How far a read of the rows went.
struct Rows_Taken {
    int rows = 0;        // rows read, whole or not
    int wanted = 0;      // rows the count holds
    int limit = 0;       // of those, the rows the table takes
    int table_rows = 0;  // the rows the table has
};

// The rest of `result` once the rows are read (`lines` stands after them): the rows read, rows past the
// count, whether every counted row was read whole, and what went wrong; `filled` says what the table holds
// for a row that cannot be read whole, `beyond` which of those hold a price beyond what an amount holds.
// `no_layout` says why a first value names no layout the rows could be read in (empty when it names one);
// `count_words` says what the first value counts ("先頭の行数が 6 ", "先頭の値が 10006（6 行）"). A count of
// 0 or less, or one that is not the number of rows the file holds, does not read: the rows the count leaves
// out or lacks would be priced 0.
void Finish_Read(Price_Read_Result& result, std::string_view text, const Count_Field& count_field,
                 const Rows_Taken& taken, Row_Lines lines, std::string_view filled,
                 const std::vector<int>& beyond, const std::string& no_layout,
                 const std::string& count_words) {
    const auto& [rows, wanted, limit, table_rows] = taken;
    const bool first = count_field.value.has_value() && no_layout.empty();
    // A row read last without its line end is the end of a file cut short (told once the rows it holds are).
    const bool unended = rows > 0 && !lines.Ended();
    result.rows = rows;
    const Surplus_Rows surplus = rows == limit && first && wanted <= table_rows
                                     ? Rows_Past_Count(text, count_field.offset, rows, lines)
                                     : Surplus_Rows{};
    result.surplus_rows = surplus.rows;
    result.complete =
        rows == wanted && wanted > 0 && first && result.bad_rows.empty() && !unended && surplus.rows == 0;
    if (count_field.junk) {
        result.message = result.damage = Junk_Message;
    } else if (!count_field.value) {
        result.message = result.damage = "単価ファイルが空です。";
    } else if (!no_layout.empty()) {
        result.message = result.damage = no_layout;
    } else if (wanted == 0 && surplus.rows == 0) {
        result.message = result.damage = count_words + "で、単価の行がありません。";
    } else {
        result.message = Rows_Message(rows, wanted, limit, result.bad_rows, beyond, unended, filled);
        result.damage = Rows_Message(rows, wanted, limit, result.bad_rows, beyond, unended);
        if (surplus.rows > 0) {
            result.message += Surplus_Message(surplus, wanted);
            result.damage += Surplus_Damage(surplus, rows, count_words);
        }
    }
}

// The text of a price file without the DOS end-of-file mark (0x1A) that some editors close a file with,
// after its last line (and at most a line end after the mark): the mark is the file's end, not a row, and
// what stands before it is read as a file that ends there. A mark anywhere else is a byte of its line.
std::string_view Before_End_Mark(std::string_view text) {
    std::string_view marked = text;
    if (marked.ends_with("\r\n"))
        marked.remove_suffix(2);
    else if (marked.ends_with('\n'))
        marked.remove_suffix(1);
    if (!marked.ends_with('\x1A')) return text;
    marked.remove_suffix(1);
    return marked;
}

}  // namespace

Price_Read_Result Parse_Tanka(std::string_view text, Unit_Price_Table_Record& table, std::int16_t& count) {
    text = Before_End_Mark(text);
    Price_Read_Result result;
    const Count_Field count_field = Read_Count(text);
    const auto& first = count_field.value;
    const double n = first ? *first : 0;
    const int wanted = n > 0 ? static_cast<int>(std::min<double>(std::floor(n), 32767)) : 0;
    const int limit = std::min(wanted, Labour_Row_Limit);
    Row_Lines lines(text, count_field.offset);
    std::vector<std::string> fields;
    int rows = 0;
    for (int r = 1; r <= limit; ++r) {
        const auto line = lines.Next();
        if (!line) break;
        // A row that cannot be read whole is kept with what it holds, so that a save keeps it too.
        Row_Fields(*line, fields);
        std::int32_t p1 = 0, p2 = 0, p3 = 0;
        const bool code = Code_Read(result, r, Field(fields, 0));
        const bool whole =
            fields.size() == 5 && code &&
            All_Of(Price_Field(fields, 2, p1), Price_Field(fields, 3, p2), Price_Field(fields, 4, p3));
        if (!whole) {
            // A price below 0 is kept as it is written, so that the master shows it.
            if (!Long_Field(fields, 2, p1)) p1 = 0;
            if (!Long_Field(fields, 3, p2)) p2 = 0;
            if (!Long_Field(fields, 4, p3)) p3 = 0;
            result.bad_rows.push_back(r);
        }
        table.Code[r] = Code_Of(Field(fields, 0));
        table.Name[r] = Field(fields, 1);
        table.Price_1[r] = p1;
        table.Price_2[r] = p2;
        table.Price_3[r] = p3;
        rows = r;
    }
    for (int r = rows + 1; r <= Labour_Row_Limit; ++r) Clear_Labour_Row(table, r);
    count = static_cast<std::int16_t>(rows);
    // A labour price is a 32-bit number, never beyond what an amount holds.
    Finish_Read(result, text, count_field, {rows, wanted, limit, Labour_Row_Limit}, lines, Labour_Filled, {},
                {}, "先頭の行数が " + common::Plain_Number_Text(n) + " ");
    Tell_Code_Rows(result);
    // The engines would price such a class from one row or the other, each as it looks it up.
    for (const Repeated_Labour_Code& repeated : Repeated_Labour_Codes(table, count)) {
        if (repeated.same_prices) continue;
        const std::string why = Rows_Named(repeated.rows) + " は同じ単価CODE " +
                                table.Code[repeated.rows[0]] +
                                " で、単価が異なります（どの行の単価で計算するか決まりません）。";
        result.message += why;
        result.damage += why;
        result.complete = false;
    }
    return result;
}

Price_Read_Result Parse_Zaitanka(std::string_view text, Material_Price_Table_Record& table,
                                 std::int16_t& count) {
    text = Before_End_Mark(text);
    Price_Read_Result result;
    const Count_Field count_field = Read_Count(text);
    const auto& first = count_field.value;
    const double v = first ? std::floor(*first) : 0;
    const Material_Layout layout = Material_Layout_Of(v);
    double n = 0;
    std::size_t field_count = 8;
    switch (layout) {
        case Material_Layout::Eight_Fields:
            n = v;
            break;
        case Material_Layout::Ten_Fields:
            n = v - 10000;
            field_count = 10;
            break;
        case Material_Layout::Eleven_Fields:
            n = v - 20000;
            field_count = 11;
            break;
        case Material_Layout::None:
            n = 0;
            break;
    }
    const int wanted = n > 0 ? static_cast<int>(n) : 0;
    const int limit = std::min(wanted, Material_Row_Limit);
    Row_Lines lines(text, count_field.offset);
    std::vector<std::string> fields;
    std::vector<int> beyond;
    int rows = 0;
    for (int r = 1; r <= limit; ++r) {
        const auto line = lines.Next();
        if (!line) break;
        Row_Fields(*line, fields);
        std::int32_t diameter = 0, unit = 0;
        const bool code = Code_Read(result, r, Field(fields, 0));
        const bool prices = All_Of(Material_Price_Field(fields, 5, table.Price_1[r]),
                                   Material_Price_Field(fields, 6, table.Price_2[r]),
                                   Material_Price_Field(fields, 7, table.Price_3[r]));
        const bool whole = fields.size() == field_count && prices && code &&
                           All_Of(Long_Field(fields, 3, diameter), Long_Field(fields, 4, unit));
        if (!whole) {
            if (!Long_Field(fields, 3, diameter)) diameter = 0;
            if (!Long_Field(fields, 4, unit)) unit = 0;
            result.bad_rows.push_back(r);
            if (Beyond_Amount(fields, 5) || Beyond_Amount(fields, 6) || Beyond_Amount(fields, 7))
                beyond.push_back(r);
        }
        table.Code[r] = Code_Of(Field(fields, 0));
        table.Name[r] = Field(fields, 1);
        table.Spec[r] = Field(fields, 2);
        table.Diameter[r] = diameter;
        table.Unit[r] = unit;
        table.Page_1[r] = field_count >= 10 ? Field(fields, 8) : std::string();
        table.Page_2[r] = field_count >= 10 ? Field(fields, 9) : std::string();
        table.Daily_Qty[r] = field_count >= 11 ? Field(fields, 10) : std::string();
        rows = r;
    }
    for (int r = rows + 1; r <= Material_Row_Limit; ++r) Clear_Material_Row(table, r);
    count = static_cast<std::int16_t>(rows);
    Finish_Read(
        result, text, count_field, {rows, wanted, limit, Material_Row_Limit}, lines, Material_Filled, beyond,
        layout == Material_Layout::None ? "先頭の値 " + common::Plain_Number_Text(v) + " は読めない形式です。"
                                        : std::string(),
        "先頭の値が " + common::Plain_Number_Text(v) + "（" + std::to_string(wanted) + " 行）");
    Tell_Code_Rows(result);
    return result;
}

std::string Print_Zone_Row(const std::vector<std::string>& fields) {
    std::string line;
    std::size_t column = 0;  // bytes written so far on the line (CP932 widths)
    bool first = true;
    auto put = [&](const std::string& element) {
        if (!first) {
            const std::size_t next_zone = (column / Zone_Width + 1) * Zone_Width;
            line.append(next_zone - column, ' ');
            column = next_zone;
        }
        first = false;
        line += element;
        column += common::Cp932_Length(element);
    };
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) put(",");
        put(fields[i]);
    }
    return line;
}

std::string Compose_Tanka(const Unit_Price_Table_Record& t, int count) {
    count = std::clamp(count, 0, Labour_Row_Limit);
    common::Seq_Writer w;
    w.Integer(count);
    for (int r = 1; r <= count; ++r) {
        w.Raw_Line(Print_Zone_Row({common::Unquoted_Field_Text(t.Code[r]),
                                   common::Unquoted_Field_Text(t.Name[r]), common::Integer_Text(t.Price_1[r]),
                                   common::Integer_Text(t.Price_2[r]), common::Integer_Text(t.Price_3[r])}));
    }
    return w.Text();
}

std::string Compose_Zaitanka(const Material_Price_Table_Record& t, int count) {
    count = std::clamp(count, 0, Material_Row_Limit);
    bool daily = false;
    for (int r = 1; r <= count; ++r) daily = daily || !Trimmed(t.Daily_Qty[r]).empty();
    common::Seq_Writer w;
    w.Integer(count + (daily ? 20000 : 10000));
    for (int r = 1; r <= count; ++r) {
        std::vector<std::string> row{
            common::Unquoted_Field_Text(t.Code[r]),    common::Unquoted_Field_Text(t.Name[r]),
            common::Unquoted_Field_Text(t.Spec[r]),    common::Integer_Text(t.Diameter[r]),
            common::Integer_Text(t.Unit[r]),           common::Unquoted_Field_Text(t.Price_1[r]),
            common::Unquoted_Field_Text(t.Price_2[r]), common::Unquoted_Field_Text(t.Price_3[r]),
            common::Unquoted_Field_Text(t.Page_1[r]),  common::Unquoted_Field_Text(t.Page_2[r])};
        if (daily) row.push_back(common::Unquoted_Field_Text(t.Daily_Qty[r]));
        w.Raw_Line(Print_Zone_Row(row));
    }
    return w.Text();
}

namespace {

void Copy_Rows(const Unit_Price_Table_Record& from, Unit_Price_Table_Record& to) {
    for (int r = 1; r <= Labour_Row_Limit; ++r) {
        to.Code[r] = from.Code[r];
        to.Name[r] = from.Name[r];
        to.Price_1[r] = from.Price_1[r];
        to.Price_2[r] = from.Price_2[r];
        to.Price_3[r] = from.Price_3[r];
    }
}

// Column by column: each column's texts lie side by side, and a run mostly finds them as the last run
// left them, so a text is only compared.
void Copy_Rows(const Material_Price_Table_Record& from, Material_Price_Table_Record& to) {
    for (auto column : {&Material_Price_Table_Record::Code, &Material_Price_Table_Record::Name,
                        &Material_Price_Table_Record::Spec, &Material_Price_Table_Record::Price_1,
                        &Material_Price_Table_Record::Price_2, &Material_Price_Table_Record::Price_3,
                        &Material_Price_Table_Record::Page_1, &Material_Price_Table_Record::Page_2,
                        &Material_Price_Table_Record::Daily_Qty}) {
        const auto& texts = from.*column;
        auto& into = to.*column;
        for (int r = 1; r <= Material_Row_Limit; ++r)
            if (into[r] != texts[r]) into[r] = texts[r];
    }
    for (auto column : {&Material_Price_Table_Record::Diameter, &Material_Price_Table_Record::Unit})
        std::copy_n((from.*column).begin() + 1, Material_Row_Limit, (to.*column).begin() + 1);
}

// Reads the price file Price_File_Name names into `table` and `count` with `parse`, or from the parse of the
// same bytes kept in `kept`.
template <class Table, class Parse>
Price_Read_Result Price_Read(Global_Block& g, Table& table, std::int16_t& count, Kept_Parse<Table>& kept,
                             Parse parse) {
    Price_Read_Result result;
    std::filesystem::path found;
    tables::Stamp_Look look;
    std::optional<common::Steady_Read_Result> read;
    std::optional<std::string> text;
    if (Find_File(g.Price_File_Name, result, found, look)) {
        const bool unchanged =
            kept.valid && look.regular && look.settled && kept.stamp == look.stamp && kept.path == found;
        if (!unchanged) read = Read_File(result, found);
        if (read && !(kept.valid && kept.bytes == read->bytes)) text = Decode(found, read->bytes, result);
    }
    if (result.missing) {
        std::int16_t none = 0;
        parse("", table, none);
        count = 0;
        return result;
    }
    if (text) {
        kept.valid = false;
        kept.result = parse(*text, *kept.table, kept.count);
        kept.bytes = std::move(read->bytes);
        kept.valid = true;
    }
    if (read) {
        kept.path = found;
        kept.stamp = tables::Stamp_For_Read(look, *read);
    }
    Copy_Rows(*kept.table, table);
    count = kept.count;
    result = kept.result;
    if (!result.message.empty()) result.message = g.Price_File_Name + ": " + result.message;
    if (!result.damage.empty()) result.damage = g.Price_File_Name + ": " + result.damage;
    return result;
}

}  // namespace

Price_Read_Result Tanka_Read(Global_Block& g) {
    thread_local Kept_Parse<Unit_Price_Table_Record> kept;
    return Price_Read(g, g.Unit_Price_Table, g.Price_Counts.Labour_Count, kept, Parse_Tanka);
}

Price_Read_Result Zaitanka_Read(Global_Block& g) {
    thread_local Kept_Parse<Material_Price_Table_Record> kept;
    return Price_Read(g, g.Material_Price_Table, g.Price_Counts.Material_Count, kept, Parse_Zaitanka);
}

Price_Write_Result Tanka_Write(Global_Block& g) {
    return Write_File(g.Price_File_Name, Compose_Tanka(g.Unit_Price_Table, g.Price_Counts.Labour_Count));
}

Price_Write_Result Zaitanka_Write(Global_Block& g) {
    return Write_File(g.Price_File_Name,
                      Compose_Zaitanka(g.Material_Price_Table, g.Price_Counts.Material_Count));
}

std::optional<std::int32_t> Whole_Number_Cell(std::string_view text) {
    const std::optional<double> value = common::Typed_Number(text);
    if (!value) return std::nullopt;
    const double rounded = common::Round_Half_Even(*value);
    if (rounded < -2147483648.0 || rounded > 2147483647.0) return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

namespace {

// A row's code is `code`. Codes of one length differ mostly in their last character: it is looked at
// before the whole code is compared.
bool Same_Code(const std::string& row_code, std::string_view code) {
    return row_code.size() == code.size() &&
           (code.empty() || (row_code.back() == code.back() && row_code.compare(0, code.size(), code) == 0));
}

}  // namespace

void Note_Missing_Class(const Global_Block& g, std::string_view code) {
    if (code.empty()) return;  // asks for no class
    std::vector<std::string>& list = g.Calc_Run_Notes.Missing_Classes;
    if (std::find(list.begin(), list.end(), code) == list.end()) list.emplace_back(code);
}

double Labour_Price(const Global_Block& g, std::string_view code) {
    for (int r = 1; r <= Labour_Row_Limit; ++r) {
        if (Same_Code(g.Unit_Price_Table.Code[r], code)) return g.Unit_Price_Table.Price_1[r];
    }
    Note_Missing_Class(g, code);
    return 0;
}

double Labour_Price_Last(const Global_Block& g, std::string_view code) {
    double price = 0;
    bool found = false;
    for (int r = 1; r <= Labour_Row_Limit; ++r) {
        if (!Same_Code(g.Unit_Price_Table.Code[r], code)) continue;
        price = g.Unit_Price_Table.Price_1[r];
        found = true;
    }
    if (!found) Note_Missing_Class(g, code);
    return price;
}

Labour_Price_Pair Labour_Prices(const Global_Block& g, std::string_view code) {
    Labour_Price_Pair prices;
    bool found = false;
    for (int r = 1; r <= Labour_Row_Limit; ++r) {
        if (!Same_Code(g.Unit_Price_Table.Code[r], code)) continue;
        prices.last = g.Unit_Price_Table.Price_1[r];
        if (!found) prices.first = prices.last;
        found = true;
    }
    if (!found) Note_Missing_Class(g, code);
    return prices;
}

int Material_Row(const Global_Block& g, std::string_view code) {
    for (int r = 1; r <= Material_Row_Limit; ++r) {
        if (Same_Code(g.Material_Price_Table.Code[r], code)) return r;
    }
    return 0;
}

std::vector<Repeated_Labour_Code> Repeated_Labour_Codes(const Unit_Price_Table_Record& t, int count) {
    count = std::clamp(count, 0, Labour_Row_Limit);
    std::vector<Repeated_Labour_Code> repeated;
    std::array<bool, Labour_Row_Limit + 1> taken{};
    for (int r = 1; r <= count; ++r) {
        if (taken[r] || !Price_Code(t.Code[r])) continue;
        Repeated_Labour_Code code{{r}, true};
        for (int later = r + 1; later <= count; ++later) {
            if (t.Code[later] != t.Code[r]) continue;
            taken[later] = true;
            code.rows.push_back(later);
            code.same_prices = code.same_prices && t.Price_1[later] == t.Price_1[r] &&
                               t.Price_2[later] == t.Price_2[r] && t.Price_3[later] == t.Price_3[r];
        }
        if (code.rows.size() > 1) repeated.push_back(std::move(code));
    }
    return repeated;
}

namespace {

// The codes given twice, under their headings, each on a line of its own; empty when none is.
std::string Repeated_Labour_Codes_Text(const Unit_Price_Table_Record& t, int count) {
    const std::vector<Repeated_Labour_Code> repeated = Repeated_Labour_Codes(t, count);
    if (repeated.empty()) return {};
    // The codes at the same prices or at different ones, under their heading; ten at most by name.
    const auto codes = [&](bool same_prices, std::string_view heading) {
        constexpr int Shown = 10;
        std::string text;
        int told = 0, left = 0;
        for (const Repeated_Labour_Code& code : repeated) {
            if (code.same_prices != same_prices) continue;
            if (told == Shown) {
                ++left;
                continue;
            }
            text += "\n" + t.Code[code.rows[0]] + ": ";
            for (std::size_t i = 0; i < code.rows.size(); ++i)
                text +=
                    (i ? "、" : "") + std::to_string(code.rows[i]) + " 行目「" + t.Name[code.rows[i]] + "」";
            ++told;
        }
        if (left > 0) text += "\nほか " + std::to_string(left) + " 件";
        return text.empty() ? text : "\n" + std::string(heading) + text;
    };
    return codes(false,
                 "単価CODEが同じで単価の異なる行があります。どの行の単価で計算するか決まらないため、"
                 "この単価ファイルでは計算できません。") +
           codes(true, "単価CODEが同じ行があります（単価も同じため、どの行でも同じ単価で計算します）。");
}

}  // namespace

std::string Repeated_Labour_Codes_Message(const Unit_Price_Table_Record& t, int count,
                                          std::string_view file) {
    const std::string repeated = Repeated_Labour_Codes_Text(t, count);
    return repeated.empty() ? repeated : std::string(file) + repeated;
}

std::string Saved_Labour_Rows_Message(const Unit_Price_Table_Record& typed, int count,
                                      std::string_view file) {
    count = std::clamp(count, 0, Labour_Row_Limit);
    // What a run reads: the texts as the writer put them in the file (a code in quotes is read without them,
    // a line break as a blank), each field trimmed and the code cut to six characters.
    const auto read = std::make_unique<Unit_Price_Table_Record>();
    std::int16_t read_count = 0;
    const Price_Read_Result result = Parse_Tanka(Compose_Tanka(typed, count), *read, read_count);
    std::string text;
    // Rows under a heading, ten at most by name.
    const auto rows = [&](const char* heading, const std::vector<int>& listed,
                          const std::function<std::string(std::size_t)>& line) {
        if (listed.empty()) return;
        text += "\n" + std::string(heading);
        constexpr std::size_t Shown = 10;
        for (std::size_t i = 0; i < std::min(listed.size(), Shown); ++i)
            text += "\n" + std::to_string(listed[i]) + " 行目「" + typed.Name[listed[i]] + "」の" + line(i);
        if (listed.size() > Shown) text += "\nほか " + std::to_string(listed.size() - Shown) + " 行";
    };
    std::vector<int> code_rows;
    for (const Unread_Code& code : result.unread_codes) code_rows.push_back(code.row);
    rows("単価CODEが英数字だけでない行があります。計算ではこの単価ファイルを読めないため、計算できません。",
         code_rows, [&](std::size_t i) {
             return "単価CODE「" + common::Shown_Value_Text(typed.Code[code_rows[i]]) +
                    "」: " + result.unread_codes[i].why;
         });
    // A price below 0, which the grid takes as a number, is a row a run does not read either.
    std::vector<int> below;
    for (const int r : result.bad_rows)
        if (std::min({typed.Price_1[r], typed.Price_2[r], typed.Price_3[r]}) < 0 &&
            std::find(code_rows.begin(), code_rows.end(), r) == code_rows.end())
            below.push_back(r);
    rows("単価が 0 より小さい行があります。計算ではこの単価ファイルを読めないため、計算できません。", below,
         [&](std::size_t i) {
             const int r = below[i];
             return "単価: " + common::Plain_Number_Text(typed.Price_1[r]) + "、" +
                    common::Plain_Number_Text(typed.Price_2[r]) + "、" +
                    common::Plain_Number_Text(typed.Price_3[r]);
         });
    text += Repeated_Labour_Codes_Text(*read, read_count);
    return text.empty() ? text : std::string(file) + text;
}

std::vector<Repeated_Material_Row> Repeated_Material_Rows(const Material_Price_Table_Record& t, int count) {
    count = std::clamp(count, 0, Material_Row_Limit);
    // Every run checks the whole master, so the earlier rows are found by their code, not by a scan of all.
    std::unordered_map<std::string_view, std::vector<int>> earlier;
    std::vector<Repeated_Material_Row> repeated;
    for (int r = 1; r <= count; ++r) {
        if (t.Code[r].empty()) continue;
        std::vector<int>& same_code = earlier[t.Code[r]];
        for (const int first : same_code) {
            const bool told_apart =
                t.Diameter[first] != 0 && t.Diameter[r] != 0 && t.Diameter[first] != t.Diameter[r];
            if (!told_apart) {
                repeated.push_back({first, r});
                break;
            }
        }
        same_code.push_back(r);
    }
    return repeated;
}

std::string Repeated_Material_Rows_Message(const Material_Price_Table_Record& t, int count,
                                           std::string_view file) {
    const std::vector<Repeated_Material_Row> repeated = Repeated_Material_Rows(t, count);
    if (repeated.empty()) return {};
    const auto row_text = [&](int r) {
        std::string text = std::to_string(r) + " 行目「" + t.Name[r];
        if (!t.Spec[r].empty()) text += " " + t.Spec[r];
        text += "」";
        if (t.Diameter[r] != 0) text += "（径 " + std::to_string(t.Diameter[r]) + "）";
        return text;
    };
    std::string message = std::string(file) +
                          "\n単価CODEが同じで区別できない行があります。後の行の単価は使われません"
                          "（同じ単価CODEの行は、どちらにも径があって径が異なるときだけ区別されます）。";
    constexpr std::size_t Shown = 10;
    for (std::size_t i = 0; i < std::min(repeated.size(), Shown); ++i) {
        const Repeated_Material_Row& r = repeated[i];
        message += "\n" + t.Code[r.row] + ": " + row_text(r.first) + "、" + row_text(r.row);
    }
    if (repeated.size() > Shown) message += "\nほか " + std::to_string(repeated.size() - Shown) + " 行";
    return message;
}

}  // namespace valkaro::calc
