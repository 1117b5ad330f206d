/*
 * Reads and writes comma-separated text a field at a time. List_Reader moves one position through
 * the text, a read taking a field with the comma or line end after it, and Fit_Number turns a
 * field's text into a number of a given type. Value_Reader works on top of it, refusing what does
 * not fit, checking how many values a line held and keeping the faults with their lines, which
 * Value_Faults_Text puts into words. Seq_Writer and Quoted_Writer build such text, replacing
 * double quotes inside a text so that it reads back as one field. Seq_Writer flushes what it has
 * staged before its text is looked at or taken.
 */
#include "common/seq_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "common/dates.h"
#include "common/numbers.h"

namespace common {
namespace {

// Line ends are left out, so that skipping blanks stays on the line.
bool Is_Blank(char c) { return c == ' ' || c == '\t'; }
bool Is_Line_End(char c) { return c == '\r' || c == '\n'; }

}  // namespace

// A text that ends in a line end is at its end once that is taken, so no empty field follows the
// last line.
bool List_Reader::At_End() const { return pos_ >= text_.size(); }

void List_Reader::Skip_Blanks() {
    while (pos_ < text_.size() && Is_Blank(text_[pos_])) ++pos_;
}

bool List_Reader::Take_Line_End() {
    if (pos_ >= text_.size() || !Is_Line_End(text_[pos_])) return false;
    // CR LF is taken as one line end; otherwise the LF left behind would read as an empty field.
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    return true;
}

// After a quoted field or a number: drops what stands before the next comma or line end, and that one
// delimiter.
void List_Reader::Skip_To_Delimiter() {
    while (pos_ < text_.size() && text_[pos_] != ',' && !Is_Line_End(text_[pos_])) ++pos_;
    // One comma only: in "1,,2" the second is left, and the next read gives an empty field.
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    else Take_Line_End();
}

// At an opening double quote: the text up to the next one (or the end), then up to the delimiter dropped.
std::optional<std::string_view> List_Reader::Quoted_Field() {
    // In "\"ab\",5" from 0 the closing quote is at 3, the value is the 2 characters between, and
    // the reader ends at 5, past the comma. With no closing quote the value runs to the end of the
    // text, over line ends. The value is a view into the text, not a copy.
    std::size_t close = text_.find('"', pos_ + 1);
    std::size_t end = close == std::string_view::npos ? text_.size() : close;
    std::string_view value = text_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = close == std::string_view::npos ? text_.size() : close + 1;
    Skip_To_Delimiter();
    return value;
}

std::optional<std::string_view> List_Reader::Read_String_View() {
    // Tested before the blanks are skipped: nothing is returned only at the very end, while blanks
    // left at the end still read as one empty field.
    if (At_End()) return std::nullopt;
    Skip_Blanks();
    if (pos_ < text_.size() && text_[pos_] == '"') return Quoted_Field();
    std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && !Is_Line_End(text_[pos_])) ++pos_;
    // Blanks around an unquoted value are not part of it: " 0 " written by a number reads as "0".
    std::size_t end = pos_;
    while (end > start && Is_Blank(text_[end - 1])) --end;
    const std::string_view value = text_.substr(start, end - start);
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    else Take_Line_End();
    return value;
}

std::optional<std::string> List_Reader::Read_String() {
    if (auto value = Read_String_View()) return std::string(*value);
    return std::nullopt;
}

// Unlike a string, an unquoted number ends at a blank too: "1 2,3" gives 1, 2 and 3, where
// Read_String_View would give "1 2" and "3".
std::optional<std::string_view> List_Reader::Read_Number_Token() {
    if (At_End()) return std::nullopt;
    Skip_Blanks();
    if (pos_ < text_.size() && text_[pos_] == '"') return Quoted_Field();
    std::size_t start = pos_;
    while (pos_ < text_.size() && !Is_Blank(text_[pos_]) && text_[pos_] != ',' && !Is_Line_End(text_[pos_]))
        ++pos_;
    std::string_view token = text_.substr(start, pos_ - start);
    // The comma after the blanks belongs to this number; left there, "1 ,2" would give an empty
    // field between the two.
    Skip_Blanks();
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    else Take_Line_End();
    return token;
}

// Takes an optional sign, digits with at most one point, and an optional exponent after E or D.
// ".5", "5." and "1D3" pass; ".", "1E" and text with blanks do not, as a digit is needed in the
// number and again in the exponent.
bool Is_Number_Text(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
    }
    if (!digits) return false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (i == start) return false;
    }
    return i == text.size();
}

bool Beyond_Double(std::string_view text) {
    // Fewer than 300 characters without an exponent stay below 1E300, within a double's reach of
    // about 1.8E308, so the conversion can be spared.
    if (text.size() < 300 && text.find_first_of("EeDd") == std::string_view::npos) return false;
    // strtod needs a text that ends in a zero byte and knows no D exponent: "1D400" is tried as
    // "1e400", which gives infinity.
    std::string clean(text);
    for (char& c : clean)
        if (c == 'D' || c == 'd') c = 'e';
    return std::isinf(std::strtod(clean.c_str(), nullptr));
}

namespace {

std::string_view Without_Blanks(std::string_view text) {
    while (!text.empty() && Is_Blank(text.back())) text.remove_suffix(1);
    while (!text.empty() && Is_Blank(text.front())) text.remove_prefix(1);
    return text;
}

}  // namespace

Number_Fit Fit_Number(std::string_view text, Number_Type type) {
    Number_Fit fit;
    text = Without_Blanks(text);
    // An empty field is ok and keeps the value a new Number_Fit starts with.
    if (text.empty()) {
        fit.ok = true;
        return fit;
    }
    if (!Is_Number_Text(text)) return fit;
    if (Beyond_Double(text)) {
        fit.fault = Value_Fault_Kind::Not_Finite;
        return fit;
    }
    const double value = Val(text);
    // Set ahead for the early returns below. It stays set when the number fits, so `ok` has to be
    // looked at before `fault`.
    fit.fault = Value_Fault_Kind::Out_Of_Range;
    switch (type) {
        case Number_Type::Integer: {
            // Rounded first, then held against the range: 32767.4 becomes 32767 and fits, with
            // `whole` false to tell that a fraction was dropped.
            const double r = Round_Half_Even(value);
            if (r < -32768 || r > 32767) return fit;
            fit.value = r;
            fit.whole = r == value;
            break;
        }
        case Number_Type::Long: {
            const double r = Round_Half_Even(value);
            if (r < -2147483648.0 || r > 2147483647.0) return fit;
            fit.value = r;
            fit.whole = r == value;
            break;
        }
        case Number_Type::Single:
            // Only the size is checked; the value stays a double here, and the caller's cast to
            // float rounds it.
            if (std::fabs(value) > std::numeric_limits<float>::max()) return fit;
            fit.value = value;
            break;
        case Number_Type::Double:
            fit.value = value;
            break;
    }
    fit.ok = true;
    return fit;
}

// Gives whatever Val makes of the token, with no check; the numeric Read_Into overloads go through
// Fit_Number instead.
std::optional<double> List_Reader::Read_Number() {
    auto token = Read_Number_Token();
    if (!token) return std::nullopt;
    return Val(*token);
}

List_Reader::Field_Status List_Reader::Read_Into(std::string& member) {
    auto value = Read_String();
    if (!value) return Field_Status::End;
    member = std::move(*value);
    return Field_Status::Ok;
}

namespace {

template <class T>
List_Reader::Field_Status Read_Fitting(List_Reader& reader, T& member, Number_Type type) {
    // The field is taken even when it turns out Bad, so the next read goes on behind it; `member`
    // keeps its value on End and Bad. `whole` is not looked at: a fraction read into an integer is
    // taken rounded, where Value_Reader refuses it.
    const std::optional<std::string_view> token = reader.Read_Number_Token();
    if (!token) return List_Reader::Field_Status::End;
    const Number_Fit fit = Fit_Number(*token, type);
    if (!fit.ok) return List_Reader::Field_Status::Bad;
    member = static_cast<T>(fit.value);
    return List_Reader::Field_Status::Ok;
}

}  // namespace

List_Reader::Field_Status List_Reader::Read_Into(std::int16_t& member) {
    return Read_Fitting(*this, member, Number_Type::Integer);
}

List_Reader::Field_Status List_Reader::Read_Into(std::int32_t& member) {
    return Read_Fitting(*this, member, Number_Type::Long);
}

List_Reader::Field_Status List_Reader::Read_Into(float& member) {
    return Read_Fitting(*this, member, Number_Type::Single);
}

List_Reader::Field_Status List_Reader::Read_Into(double& member) {
    return Read_Fitting(*this, member, Number_Type::Double);
}

List_Reader::Field_Status List_Reader::Read_Date_Into(double& member) {
    auto text = Read_String();
    if (!text) return Field_Status::End;
    auto date = Parse_Date(*text);
    if (!date) return Field_Status::Bad;
    member = *date;
    return Field_Status::Ok;
}

int List_Reader::Line() const {
    int line = 1;
    for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) {
        if (text_[i] == '\n') ++line;
        else if (text_[i] == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n')) ++line;
    }
    return line;
}

// Where the next field begins, found without moving the reader.
std::size_t Value_Reader::Field_Start() const {
    std::size_t at = in_.Offset();
    while (at < text_.size() && Is_Blank(text_[at])) ++at;
    return at;
}

int Value_Reader::Line_At(std::size_t offset) {
    // The count goes on from the last offset asked for, so offsets that rise cost one pass over
    // the text in all. An earlier offset, such as End_Line's line start after a fault further on,
    // starts it again.
    if (offset < counted_to_) {
        counted_to_ = 0;
        counted_lines_ = 1;
    }
    for (std::size_t i = counted_to_; i < offset && i < text_.size(); ++i) {
        if (text_[i] == '\n')
            ++counted_lines_;
        else if (text_[i] == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n'))
            ++counted_lines_;
    }
    counted_to_ = std::max(counted_to_, std::min(offset, text_.size()));
    return counted_lines_;
}

void Value_Reader::Note(std::size_t offset, Value_Fault_Kind kind, std::string_view text, Number_Type type,
                        int values, std::optional<Value_Range> range) {
    // A file of nothing but faults says what its first ones are; the rest are counted.
    constexpr std::size_t Kept = 64;
    constexpr std::size_t Shown_Bytes = 24;
    Value_Fault fault;
    fault.line = Line_At(offset);
    fault.kind = kind;
    fault.type = type;
    fault.values = values;
    fault.range = range;
    if (faults_.size() >= Kept) {
        ++more_;
        return;
    }
    fault.text = Shown_Value_Text(text, Shown_Bytes);
    faults_.push_back(std::move(fault));
}

std::string Shown_Value_Text(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return std::string(text);
    // text[cut] is the first byte left out. While it is a UTF-8 continuation byte (10xxxxxx) the
    // cut moves back, so no character is split. With a limit of 24 and "a" before three-byte
    // characters, it goes from 24 to 22: "a" and seven characters. The "…" comes on top of the
    // limit.
    std::size_t cut = bytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "…";
}

Value_Reader::Status Value_Reader::Read(std::string& member) {
    return in_.Read_Into(member);
}

template <class T>
Value_Reader::Status Value_Reader::Read_Number_Into(T& member, Number_Type type,
                                                    std::optional<Value_Range> range) {
    // Taken before the read, which may pass the line end and would put a fault on the next line.
    const std::size_t start = Field_Start();
    const std::optional<std::string_view> token = in_.Read_Number_Token();
    if (!token) return Status::End;
    const std::string_view text = Without_Blanks(*token);
    const Number_Fit fit = Fit_Number(text, type);
    if (!fit.ok) {
        Note(start, fit.fault, text, type);
        return Status::Bad;
    }
    // Fit_Number rounds a whole number's field as list input assigned it; the file's writer never writes a
    // fraction there.
    if (!fit.whole) {
        Note(start, Value_Fault_Kind::Not_Whole, text, type);
        return Status::Bad;
    }
    // Both bounds are allowed values. An empty field is held against them too, with the value
    // Fit_Number gave it.
    if (range && (fit.value < range->low || fit.value > range->high)) {
        Note(start, Value_Fault_Kind::Out_Of_Range, text, type, 0, range);
        return Status::Bad;
    }
    member = static_cast<T>(fit.value);
    return Status::Ok;
}

// The template's body stands in this file, so other files can link only to the types instantiated
// here; a further type needs its own line.
template Value_Reader::Status Value_Reader::Read_Number_Into(std::int16_t&, Number_Type,
                                                             std::optional<Value_Range>);
template Value_Reader::Status Value_Reader::Read_Number_Into(std::int32_t&, Number_Type,
                                                             std::optional<Value_Range>);
template Value_Reader::Status Value_Reader::Read_Number_Into(float&, Number_Type, std::optional<Value_Range>);
template Value_Reader::Status Value_Reader::Read_Number_Into(double&, Number_Type,
                                                             std::optional<Value_Range>);

Value_Reader::Status Value_Reader::Read_Date(double& member) {
    const std::size_t start = Field_Start();
    const std::optional<std::string_view> text = in_.Read_String_View();
    if (!text) return Status::End;
    // An empty date is no fault and leaves `member` as it was, so the caller's earlier value
    // stands.
    if (Without_Blanks(*text).empty()) return Status::Ok;
    const std::optional<double> date = Parse_Date(*text);
    if (!date) {
        Note(start, Value_Fault_Kind::Not_A_Date, *text);
        return Status::Bad;
    }
    member = *date;
    return Status::Ok;
}

bool Value_Reader::Skip() {
    return in_.Skip_Field();
}

void Value_Reader::Note_Surplus(std::size_t offset, std::string_view text) {
    // Blanks alone are not surplus.
    text = Without_Blanks(text);
    if (!text.empty()) Note(offset, Value_Fault_Kind::Line_Too_Many, text);
}

void Value_Reader::Begin_Line() {
    // Has to come before the first value of the line is read: End_Line looks at the text from here
    // to where the reader then stands.
    line_start_ = in_.Offset();
}

// Called after the line's values are read; `values` only goes into the fault's wording. For three
// values, "1,2" followed by a line "3,4" has taken the 3 from the next line, so a line end lies
// inside the stretch: too few. "1,2,3,4" stops behind the third comma with no line end taken: too
// many.
void Value_Reader::End_Line(int values) {
    const std::size_t at = std::min(in_.Offset(), text_.size());
    // The line end that ended the last value is the line's own.
    std::size_t end = at;
    if (end > line_start_ && text_[end - 1] == '\n') --end;
    if (end > line_start_ && text_[end - 1] == '\r') --end;
    // The last line may lack its line end, so the end of the text serves as one.
    const bool ended = end < at || at >= text_.size();
    for (std::size_t i = line_start_; i < end; ++i) {
        if (Is_Line_End(text_[i])) {
            Note(line_start_, Value_Fault_Kind::Too_Few_Values, {}, Number_Type::Double, values);
            return;
        }
    }
    if (!ended) Note(line_start_, Value_Fault_Kind::Too_Many_Values, {}, Number_Type::Double, values);
}

bool Value_Reader::Skip_Rest_Of_Line(bool blank) {
    if (in_.At_End()) return false;
    while (!in_.At_End()) {
        const std::size_t at = in_.Offset();
        const std::size_t start = Field_Start();
        // Goes field by field, so a comma or line end inside double quotes does not count as the
        // line's own.
        const std::optional<std::string_view> field = in_.Read_String_View();
        if (blank && field && !Without_Blanks(*field).empty())
            Note(start, Value_Fault_Kind::Value_In_Blank, Without_Blanks(*field));
        // A field that ended at a line end ends the line too.
        if (Is_Line_End(text_[std::min(in_.Offset(), text_.size()) - 1]) && in_.Offset() > at) break;
    }
    return true;
}

bool Value_Reader::Skip_Line() {
    return Skip_Rest_Of_Line(false);
}

// True means that a line was there, not that it was blank; a value found in it is noted as a
// fault, and reading goes on.
bool Value_Reader::Skip_Blank_Line() {
    return Skip_Rest_Of_Line(true);
}

// These kinds tell of lines or values out of step, which puts the values after them in doubt,
// unlike a single field that does not read.
bool Value_Reader::Any_Shift() const {
    for (const Value_Fault& f : faults_)
        if (f.kind == Value_Fault_Kind::Line_Too_Many || f.kind == Value_Fault_Kind::Too_Few_Values ||
            f.kind == Value_Fault_Kind::Too_Many_Values || f.kind == Value_Fault_Kind::Value_In_Blank)
            return true;
    return false;
}

// Blanks and empty lines may follow the last value. Only the first line with something on it is
// noted, and the reader does not move.
bool Value_Reader::Expect_End() {
    std::size_t at = in_.Offset();
    while (at < text_.size() && (Is_Blank(text_[at]) || Is_Line_End(text_[at]))) ++at;
    if (at >= text_.size()) return true;
    std::size_t end = at;
    while (end < text_.size() && !Is_Line_End(text_[end])) ++end;
    Note(at, Value_Fault_Kind::Line_Too_Many, Without_Blanks(text_.substr(at, end - at)));
    return false;
}

namespace {

std::string Fault_Text(const Value_Fault& f) {
    const std::string quoted = "「" + f.text + "」";
    switch (f.kind) {
        case Value_Fault_Kind::Not_A_Number:
            return quoted + "は数値ではありません";
        case Value_Fault_Kind::Not_Finite:
            return quoted + "は数値として大きすぎます";
        case Value_Fault_Kind::Out_Of_Range:
            // A range the caller gave is named with its own bounds; without one, the bounds are
            // those of the integer type.
            if (f.range)
                return quoted + "は " + Format_Comma_0(f.range->low) + "～" + Format_Comma_0(f.range->high) +
                       " の範囲を超えています";
            switch (f.type) {
                case Number_Type::Integer:
                    return quoted + "は整数（-32,768～32,767）の範囲を超えています";
                case Number_Type::Long:
                    return quoted + "は整数（-2,147,483,648～2,147,483,647）の範囲を超えています";
                case Number_Type::Single:
                case Number_Type::Double:
                    break;
            }
            return quoted + "は数値の範囲を超えています";
        case Value_Fault_Kind::Not_Whole:
            return quoted + "は整数ではありません";
        case Value_Fault_Kind::Not_A_Date:
            return quoted + "は日付ではありません";
        case Value_Fault_Kind::Line_Too_Many:
            return "余分な行があります（" + quoted + "）";
        case Value_Fault_Kind::Too_Few_Values:
            return "値が " + std::to_string(f.values) + " 個に足りません（次の行の値がずれて読まれます）";
        case Value_Fault_Kind::Too_Many_Values:
            return "値が " + std::to_string(f.values) + " 個より多くあります";
        case Value_Fault_Kind::Value_In_Blank:
            return quoted + "は値を書かない行にあります（上に行が増えて、値がずれています）";
    }
    return quoted;
}

}  // namespace

std::string Value_Reader::Faults_Text(std::string_view file_name) const {
    return Value_Faults_Text(file_name, faults_, more_);
}

std::string Value_Faults_Text(std::string_view file_name, const std::vector<Value_Fault>& faults,
                              std::size_t more) {
    constexpr std::size_t Shown = 10;
    std::string text;
    for (std::size_t i = 0; i < faults.size() && i < Shown; ++i) {
        if (i) text += "\n";
        text += std::string(file_name) + " の " + std::to_string(faults[i].line) + " 行目：" +
                Fault_Text(faults[i]) + "。";
    }
    // The faults kept but not shown, and those only counted: 64 kept and 5 more leave 59 after the
    // ten shown. At zero no closing line is added.
    const std::size_t rest = faults.size() > Shown ? faults.size() - Shown + more : more;
    if (rest > 0) text += "\nほか " + std::to_string(rest) + " か所。";
    return text;
}

namespace {

// True when one of the eight bytes of `word` is '"', CR, LF or ','.
bool Special_Word(std::uint64_t word) {
    constexpr std::uint64_t Ones = 0x0101010101010101ULL;
    constexpr std::uint64_t Highs = 0x8080808080808080ULL;
    auto has_byte = [word](unsigned char c) {
        // A byte equal to `c` becomes zero, and only a zero byte brings out a high bit in the next
        // line. For a comma, 00 less 1 gives FF, whose high bit stays; for '-', 2D against 2C
        // gives 01, which becomes 00. A borrow into the next byte needs a zero byte below it, so
        // it cannot make a false find.
        const std::uint64_t v = word ^ (Ones * c);
        return ((v - Ones) & ~v & Highs) != 0;
    };
    return has_byte('"') || has_byte('\r') || has_byte('\n') || has_byte(',');
}

std::uint64_t Word_At(const char* p) {
    std::uint64_t word;
    // Copied rather than read through a cast pointer, as `p` need not be aligned; eight bytes must
    // be readable there. Byte order does not matter, since the test treats the bytes alike.
    std::memcpy(&word, p, sizeof word);
    return word;
}

// True when the text holds none of '"', CR, LF and ',': eight bytes at a time, as most texts are long and
// plain (a byte of a multi-byte character never equals one of them).
bool Plain_Field_Text(std::string_view text) {
    const char* const p = text.data();
    const std::size_t size = text.size();
    // Too short for a word: the overlapping look at the last eight bytes would begin before the
    // text.
    if (size < 8) {
        for (std::size_t i = 0; i < size; ++i)
            if (p[i] == '"' || p[i] == '\r' || p[i] == '\n' || p[i] == ',') return false;
        return true;
    }
    // For 20 bytes the words at 0 and 8 are tested here, and the last one at 12 covers the rest.
    for (std::size_t i = 0; i + 8 <= size; i += 8)
        if (Special_Word(Word_At(p + i))) return false;
    // The last eight bytes, over some already looked at.
    return !Special_Word(Word_At(p + size - 8));
}

// The unquoted form of a text that is not plain (Plain_Field_Text is false), put at `out`.
char* Put_Unplain_Field_Text(char* out, std::string_view text) {
    // A text the programs built inside double quotes is one field already.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"' &&
        text.substr(1, text.size() - 2).find_first_of("\"\r\n") == std::string_view::npos) {
        // Copied as it is; going on would replace its outer quotes and wrap it in a second pair
        // where it holds a comma.
        std::memcpy(out, text.data(), text.size());
        return out + text.size();
    }
    // Finds the stretch that needs no replacing, which is copied in one piece below. A comma does
    // not end it, as commas stay and only call for quotes around the whole.
    std::size_t clean = 0;
    bool comma = false;
    while (clean < text.size()) {
        const char c = text[clean];
        if (c == '"' || c == '\r' || c == '\n') break;
        if (c == ',') comma = true;
        ++clean;
    }
    // A text that holds a comma goes inside double quotes, so list input reads it back whole.
    if (!comma) comma = text.find(',', clean) != std::string_view::npos;
    // The opening quote goes out before any text, so the comma had to be looked for to the end
    // first: a"b,c becomes "a＂b,c".
    if (comma) *out++ = '"';
    std::memcpy(out, text.data(), clean);
    out += clean;
    // Line breaks become blanks, one for a CR LF pair, to keep the field on its line, and a double
    // quote becomes the full-width one, since a plain one would end the field when read. That sign
    // is three bytes in UTF-8, so `out` needs room for three times the text and two quotes;
    // nothing here checks it.
    for (std::size_t i = clean; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            std::memcpy(out, "＂", 3);
            out += 3;
        } else if (c == '\r') {
            *out++ = ' ';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            *out++ = ' ';
        } else {
            *out++ = c;
        }
    }
    if (comma) *out++ = '"';
    return out;
}

}  // namespace

char* Put_Unquoted_Field_Text(char* out, std::string_view text) {
    // Most texts hold no separator at all: they go in as one piece. Those of eight to sixteen bytes (a name
    // of a few characters) are looked at and copied as their first and last eight bytes.
    const std::size_t size = text.size();
    if (size >= 8 && size <= 16) {
        const std::uint64_t first = Word_At(text.data()), last = Word_At(text.data() + size - 8);
        if (Special_Word(first) || Special_Word(last)) return Put_Unplain_Field_Text(out, text);
        // The two pieces may overlap: for 11 bytes they cover 0 to 7 and 3 to 10, and the shared
        // bytes are written twice alike.
        std::memcpy(out, &first, 8);
        std::memcpy(out + size - 8, &last, 8);
        return out + size;
    }
    if (Plain_Field_Text(text)) {
        std::memcpy(out, text.data(), text.size());
        return out + text.size();
    }
    return Put_Unplain_Field_Text(out, text);
}

void Append_Unquoted_Field_Text(std::string& out, std::string_view text) {
    if (Plain_Field_Text(text)) {
        out += text;
        return;
    }
    const std::size_t at = out.size();
    // Grown to the most the text can need, then cut to the end really written. `text` must not lie
    // inside `out`, as growing may move the bytes it points to.
    out.resize(at + Unquoted_Field_Room(text.size()));
    char* const end = Put_Unplain_Field_Text(out.data() + at, text);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string Unquoted_Field_Text(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    Append_Unquoted_Field_Text(out, text);
    return out;
}

// Commas and line breaks stay as they are, since Quoted_Field reads up to the next double quote
// whatever lies between.
std::string Quoted_Text(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += "＂";
        else out += c;
    }
    out += '"';
    return out;
}

void Seq_Writer::Field_Text(std::string_view text) {
    // The final length is known only once the text is written, so room for the longest form is
    // asked for and Staged_To gets the real end. Where Room gives none, the text goes straight
    // into text_.
    if (char* p = Room(Unquoted_Field_Room(text.size()))) {
        Staged_To(Put_Unquoted_Field_Text(p, text));
    } else {
        Append_Unquoted_Field_Text(text_, text);
    }
}

void Seq_Writer::Single(float value) { Raw_Line(Single_Number_Text(value)); }

void Seq_Writer::Date(double date_value) { Raw_Line(Date_File_Text(date_value)); }

// Fields go out as they are: one holding a comma or line break has to be made into field text
// before, for instance by Unquoted_Field_Text.
void Seq_Writer::Row(const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) Raw(",");
        Raw(fields[i]);
    }
    End_Line();
}

const std::string& Seq_Writer::Text() const {
    // Without this, bytes still staged would be missing from the text.
    Flush();
    return text_;
}

std::string Seq_Writer::Take_Text() {
    Flush();
    std::string text = std::move(text_);
    // A string moved from holds unspecified content, so it is emptied before the writer goes on
    // with a new text.
    text_.clear();
    row_open_ = false;
    return text;
}

void Seq_Writer::Raw(std::string_view text) {
    if (char* p = Room(text.size())) {
        std::memcpy(p, text.data(), text.size());
        Staged_To(p + text.size());
    } else {
        text_ += text;
    }
}

void Seq_Writer::Raw_Line(std::string_view line) {
    Raw(line);
    End_Line();
}

// Counts LF alone, so a lone CR, a line end to List_Reader, adds nothing here.
int Seq_Writer::Line_Count() const {
    Flush();
    int n = 0;
    for (char c : text_)
        if (c == '\n') ++n;
    return n;
}

// The methods that write a field call this first: the first field of a line gets no comma, and
// End_Line makes the next field a first one again.
void Quoted_Writer::Separator() {
    if (line_open_) text_ += ',';
    line_open_ = true;
}

void Quoted_Writer::String(std::string_view text) {
    Separator();
    text_ += '"';
    // Runs without a double quote go in whole; the writer is fed a whole statement a field at a time.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t quote = text.find('"', at);
        if (quote == std::string_view::npos) {
            text_.append(text.data() + at, text.size() - at);
            break;
        }
        text_.append(text.data() + at, quote - at);
        text_ += "＂";
        at = quote + 1;
    }
    text_ += '"';
}

void Quoted_Writer::Integer(std::int64_t value) {
    Separator();
    // The longest 64-bit value takes 20 characters with its sign. to_chars writes no closing zero,
    // so the end comes from `written.ptr`.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    text_.append(digits, written.ptr);
}

void Quoted_Writer::Double(double value) {
    Separator();
    text_ += Plain_Number_Text(value);
}

// Writes no more than the comma that may be due: an empty value and then the integer 5 give ",5".
void Quoted_Writer::Empty_Value() { Separator(); }

void Quoted_Writer::End_Line() {
    text_ += "\r\n";
    line_open_ = false;
}

void Quoted_Writer::Unquoted_Row(const std::vector<std::string>& fields) {
    // A line still open is ended first, so that the row does not join its fields; no fields at all
    // give an empty line.
    if (line_open_) End_Line();
    for (const std::string& field : fields) Unquoted_Field(field);
    End_Line();
}

// Quotes appear only where the text holds a comma or came already inside them, unlike String,
// which puts them around any text.
void Quoted_Writer::Unquoted_Field(std::string_view text) {
    Separator();
    Append_Unquoted_Field_Text(text_, text);
}

void Quoted_Writer::Unquoted_Number(double value) {
    Separator();
    text_ += Plain_Number_Text(value);
}

}  // namespace common
