#include "common/seq_file.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "common/dates.h"
#include "common/numbers.h"

namespace common {
namespace {

bool Is_Blank(char c) { return c == ' ' || c == '\t'; }
bool Is_Line_End(char c) { return c == '\r' || c == '\n'; }

}  // namespace

bool List_Reader::At_End() const { return pos_ >= text_.size(); }

void List_Reader::Skip_Blanks() {
    while (pos_ < text_.size() && Is_Blank(text_[pos_])) ++pos_;
}

bool List_Reader::Take_Line_End() {
    if (pos_ >= text_.size() || !Is_Line_End(text_[pos_])) return false;
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    return true;
}

// After a quoted field or a number: drops what stands before the next comma or line end, and that one
// delimiter.
void List_Reader::Skip_To_Delimiter() {
    while (pos_ < text_.size() && text_[pos_] != ',' && !Is_Line_End(text_[pos_])) ++pos_;
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    else Take_Line_End();
}

// At an opening double quote: the text up to the next one (or the end), then up to the delimiter dropped.
std::optional<std::string_view> List_Reader::Quoted_Field() {
    std::size_t close = text_.find('"', pos_ + 1);
    std::size_t end = close == std::string_view::npos ? text_.size() : close;
    std::string_view value = text_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = close == std::string_view::npos ? text_.size() : close + 1;
    Skip_To_Delimiter();
    return value;
}

std::optional<std::string_view> List_Reader::Read_String_View() {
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

std::optional<std::string_view> List_Reader::Read_Number_Token() {
    if (At_End()) return std::nullopt;
    Skip_Blanks();
    if (pos_ < text_.size() && text_[pos_] == '"') return Quoted_Field();
    std::size_t start = pos_;
    while (pos_ < text_.size() && !Is_Blank(text_[pos_]) && text_[pos_] != ',' && !Is_Line_End(text_[pos_]))
        ++pos_;
    std::string_view token = text_.substr(start, pos_ - start);
    Skip_Blanks();
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    else Take_Line_End();
    return token;
}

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

List_Reader::Field_Status List_Reader::Read_Into(std::int16_t& member) {
    auto value = Read_Number();
    if (!value) return Field_Status::End;
    double r = Round_Half_Even(*value);
    if (r < -32768 || r > 32767) return Field_Status::Bad;
    member = static_cast<std::int16_t>(r);
    return Field_Status::Ok;
}

List_Reader::Field_Status List_Reader::Read_Into(std::int32_t& member) {
    auto value = Read_Number();
    if (!value) return Field_Status::End;
    double r = Round_Half_Even(*value);
    if (r < -2147483648.0 || r > 2147483647.0) return Field_Status::Bad;
    member = static_cast<std::int32_t>(r);
    return Field_Status::Ok;
}

List_Reader::Field_Status List_Reader::Read_Into(float& member) {
    auto value = Read_Number();
    if (!value) return Field_Status::End;
    if (std::fabs(*value) > std::numeric_limits<float>::max()) return Field_Status::Bad;
    member = static_cast<float>(*value);
    return Field_Status::Ok;
}

List_Reader::Field_Status List_Reader::Read_Into(double& member) {
    auto value = Read_Number();
    if (!value) return Field_Status::End;
    member = *value;
    return Field_Status::Ok;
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

namespace {

// True when one of the eight bytes of `word` is '"', CR, LF or ','.
bool Special_Word(std::uint64_t word) {
    constexpr std::uint64_t Ones = 0x0101010101010101ULL;
    constexpr std::uint64_t Highs = 0x8080808080808080ULL;
    auto has_byte = [word](unsigned char c) {
        const std::uint64_t v = word ^ (Ones * c);
        return ((v - Ones) & ~v & Highs) != 0;
    };
    return has_byte('"') || has_byte('\r') || has_byte('\n') || has_byte(',');
}

std::uint64_t Word_At(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// True when the text holds none of '"', CR, LF and ',': eight bytes at a time, as most texts are long and
// plain (a byte of a multi-byte character never equals one of them).
bool Plain_Field_Text(std::string_view text) {
    const char* const p = text.data();
    const std::size_t size = text.size();
    if (size < 8) {
        for (std::size_t i = 0; i < size; ++i)
            if (p[i] == '"' || p[i] == '\r' || p[i] == '\n' || p[i] == ',') return false;
        return true;
    }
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
        std::memcpy(out, text.data(), text.size());
        return out + text.size();
    }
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
    if (comma) *out++ = '"';
    std::memcpy(out, text.data(), clean);
    out += clean;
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
    if (char* p = Room(Unquoted_Field_Room(text.size()))) {
        Staged_To(Put_Unquoted_Field_Text(p, text));
    } else {
        Append_Unquoted_Field_Text(text_, text);
    }
}

void Seq_Writer::Single(float value) { Raw_Line(Single_Number_Text(value)); }

void Seq_Writer::Date(double date_value) { Raw_Line(Date_File_Text(date_value)); }

void Seq_Writer::Row(const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) Raw(",");
        Raw(fields[i]);
    }
    End_Line();
}

const std::string& Seq_Writer::Text() const {
    Flush();
    return text_;
}

std::string Seq_Writer::Take_Text() {
    Flush();
    std::string text = std::move(text_);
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

int Seq_Writer::Line_Count() const {
    Flush();
    int n = 0;
    for (char c : text_)
        if (c == '\n') ++n;
    return n;
}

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
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    text_.append(digits, written.ptr);
}

void Quoted_Writer::Double(double value) {
    Separator();
    text_ += Plain_Number_Text(value);
}

void Quoted_Writer::Empty_Value() { Separator(); }

void Quoted_Writer::End_Line() {
    text_ += "\r\n";
    line_open_ = false;
}

void Quoted_Writer::Unquoted_Row(const std::vector<std::string>& fields) {
    if (line_open_) End_Line();
    for (const std::string& field : fields) Unquoted_Field(field);
    End_Line();
}

void Quoted_Writer::Unquoted_Field(std::string_view text) {
    Separator();
    Append_Unquoted_Field_Text(text_, text);
}

void Quoted_Writer::Unquoted_Number(double value) {
    Separator();
    text_ += Plain_Number_Text(value);
}

}  // namespace common
