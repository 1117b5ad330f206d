// Sequential-file values, the one place that knows how the programs' text files are taken apart and put
// together: list input (the reader of every format), the estimating program's one-value-a-line and
// comma-joined forms, and the editor's quoted form. Texts here are UTF-8; files are CP932 (cp932_file.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/numbers.h"

namespace common {

// List input over a decoded text: fields in order whatever the line breaks.
// - Blanks (and tabs) around an unquoted field are not part of it.
// - A field ends at a comma or a line end (CR LF, CR or LF), which is consumed.
// - A field that begins with a double quote runs to the next double quote; what follows it up to the next
//   comma or line end is dropped.
// - A number field also ends at a blank; the blanks and the one comma or line end after it are consumed.
//   A text where a number is due reads as 0 (its leading number when it starts with one, as Val reads it).
// Every Read_ returns nothing at the end of the input and then changes nothing.
class List_Reader {
public:
    explicit List_Reader(std::string_view text) : text_(text) {}

    // What a typed read did: Ok (the member was assigned), Bad (a field was taken but its text does not fit
    // the member: an Integer out of range, a text that is no date; the member keeps its value), End (no
    // field left; nothing was consumed or assigned).
    enum class Field_Status { Ok, Bad, End };

    bool At_End() const;
    std::optional<std::string> Read_String();
    // The same field as a view into the text being read (valid while that text is).
    std::optional<std::string_view> Read_String_View();
    // A number field; a text that is not a number gives 0 (its leading number when it starts with one,
    // as Val reads it).
    std::optional<double> Read_Number();

    // Typed reads into a member, assigning only when the field fits (Field_Status above). A number field fits
    // as Fit_Number says: an empty one is 0; a text that is no number, or one beyond the member's type, is
    // Bad. Integer and Long round as the original assigned them (banker's rounding); Single rounds to float.
    Field_Status Read_Into(std::string& member);
    Field_Status Read_Into(std::int16_t& member);
    Field_Status Read_Into(std::int32_t& member);
    Field_Status Read_Into(float& member);
    Field_Status Read_Into(double& member);
    // A Date field: "yyyy/mm/dd" with an optional time of day, or a time of day alone (the zero date with
    // that time). A text that names no date is Bad.
    Field_Status Read_Date_Into(double& member);
    // Takes one field and drops it (a placeholder line, a surplus value).
    bool Skip_Field() { return Read_String_View().has_value(); }

    // 1-based line of the next field, for messages that name where a file went wrong.
    int Line() const;
    std::size_t Offset() const { return pos_; }
    // The text of the next number field as a number read takes it (without the blanks around it).
    std::optional<std::string_view> Read_Number_Token();

private:
    std::optional<std::string_view> Quoted_Field();
    void Skip_Blanks();
    void Skip_To_Delimiter();
    bool Take_Line_End();
    std::string_view text_;
    std::size_t pos_ = 0;
};

// The types a number of a file is read into.
enum class Number_Type { Integer, Long, Single, Double };

// Why a value is not what its place in a file holds.
enum class Value_Fault_Kind {
    Not_A_Number,     // a text where a number is due
    Not_Finite,       // a number too large for any number the programs hold (1e400)
    Out_Of_Range,     // a number beyond its type (40000 for an Integer), or beyond its place's range
    Not_Whole,        // a number with a fraction where a whole number is due (2026.7 for an Integer)
    Not_A_Date,       // a text that names no date where a date is due
    Line_Too_Many,    // something after the last value the file holds
    Too_Few_Values,   // a line of fewer values than its place holds: the values after it shift
    Too_Many_Values,  // a line of more values than its place holds
    Value_In_Blank,   // a value on a line written empty: a line inserted above moved it there
};

// The values a place of a file holds where they are fewer than its type's (a year: 0, none, to 9999).
struct Value_Range {
    double low = 0;
    double high = 0;
};

// Whether a field's text (without the blanks around it) is one that a numeric read takes as a number: a
// sign, digits with at most one point, and an exponent (E or D), with nothing else.
bool Is_Number_Text(std::string_view text);
// Whether such a text is beyond every double ("1e400"): Val reads it as 0.
bool Beyond_Double(std::string_view text);

// How the text of a number field fits a member of `type`: its value (rounded as the member takes it), or
// why it does not fit. An empty field is 0, as list input reads it; a number is a sign, digits with at most
// one point, and an exponent (E or D), with nothing else.
struct Number_Fit {
    bool ok = false;
    double value = 0;
    bool whole = true;  // the value needed no rounding to fit (a fraction in a whole number's field did)
    Value_Fault_Kind fault = Value_Fault_Kind::Not_A_Number;
};
Number_Fit Fit_Number(std::string_view text, Number_Type type);

// One value that did not fit, where it stands in the file.
struct Value_Fault {
    int line = 0;  // 1-based line of the field
    Value_Fault_Kind kind = Value_Fault_Kind::Not_A_Number;
    std::string text;  // the field as it stands (cut short when long)
    Number_Type type = Number_Type::Double;
    int values = 0;  // the values a line holds (Too_Few_Values, Too_Many_Values)
    // The place's own range (Out_Of_Range of a place narrower than its type).
    std::optional<Value_Range> range;
};

// List input that tells what does not fit: the one reader of the values of a file whose places have types.
// A value that is not what its place holds (not a number, not finite, beyond its type or its place's range,
// a fraction where a whole number is due, no date) leaves its member as it was and is noted with the line it
// stands on; so is a line after the last value, a value where the file holds none, and a line that holds
// another number of values than its place. Reading goes on after a fault, each value in its place.
class Value_Reader {
  public:
    using Status = List_Reader::Field_Status;
    explicit Value_Reader(std::string_view text) : in_(text), text_(text) {}

    Status Read(std::string& member);
    // An Integer or Long takes a whole number: list input would round "2026.7" to 2027 unseen.
    Status Read(std::int16_t& member) { return Read_Number_Into(member, Number_Type::Integer); }
    // An Integer whose place holds fewer values than the type (a year).
    Status Read(std::int16_t& member, Value_Range range) {
        return Read_Number_Into(member, Number_Type::Integer, range);
    }
    Status Read(std::int32_t& member) { return Read_Number_Into(member, Number_Type::Long); }
    Status Read(float& member) { return Read_Number_Into(member, Number_Type::Single); }
    Status Read(double& member) { return Read_Number_Into(member, Number_Type::Double); }
    // A Date field: as List_Reader::Read_Date_Into; an empty field is no fault and leaves the member.
    Status Read_Date(double& member);
    // Takes one field whatever it holds (a placeholder, a value not kept). False at the end of the text.
    bool Skip();
    // Notes a field that stands where the file holds none (read by the caller from `offset`, where its
    // line is) as a line too many; a blank field is none.
    void Note_Surplus(std::size_t offset, std::string_view text);

    // The values of one line: Begin_Line before its first value, End_Line after its last. A line whose
    // values ran on into the next line, or that holds more after them, is noted.
    void Begin_Line();
    void End_Line(int values);
    // Takes the rest of the current line, whatever it holds, and its line end. False at the end of the text.
    bool Skip_Line();
    // The same for a line the file's writer leaves without values: each value on it (blanks and a quoted
    // empty text are none) came from another line, moved by a line inserted, and is noted.
    bool Skip_Blank_Line();
    // Notes a line too many when anything but blanks and line ends is left. True when nothing is.
    bool Expect_End();
    // Whether a fault puts values in other places than theirs: a line too many, a value where the file holds
    // none, or a line of another number of values than its place holds.
    bool Any_Shift() const;

    bool At_End() const { return in_.At_End(); }
    // The faults in file order; past the first 64 only their number is kept (More_Faults).
    const std::vector<Value_Fault>& Faults() const { return faults_; }
    std::size_t More_Faults() const { return more_; }
    bool Any_Fault() const { return !faults_.empty(); }
    // Value_Faults_Text of this reader's faults.
    std::string Faults_Text(std::string_view file_name) const;
    List_Reader& List() { return in_; }
    // The 1-based line that `offset` of the text stands on, counted as a fault's line is (onwards from the
    // last line counted: offsets asked in file order cost one pass over the text in all).
    int Line_Of(std::size_t offset) { return Line_At(offset); }

  private:
    template <class T>
    Status Read_Number_Into(T& member, Number_Type type, std::optional<Value_Range> range = std::nullopt);
    bool Skip_Rest_Of_Line(bool blank);
    void Note(std::size_t offset, Value_Fault_Kind kind, std::string_view text,
              Number_Type type = Number_Type::Double, int values = 0,
              std::optional<Value_Range> range = std::nullopt);
    int Line_At(std::size_t offset);
    std::size_t Field_Start() const;

    List_Reader in_;
    std::string_view text_;
    std::vector<Value_Fault> faults_;
    std::size_t line_start_ = 0;  // of Begin_Line
    // Lines are counted onwards from the last fault (most come in file order; one before it counts anew).
    std::size_t counted_to_ = 0;
    int counted_lines_ = 1;
    std::size_t more_ = 0;
};

// A value's text as a message shows it: a long text by its beginning, at most `bytes` bytes of its UTF-8
// cut at a character's start, with "…" after it.
std::string Shown_Value_Text(std::string_view text, std::size_t bytes = 24);

// What the faults say, one line each for the first few, naming the file: "syoki.ini の 49 行目：「40000」は
// 整数（-32,768～32,767）の範囲を超えています。"; `more` faults not kept are counted with the rest not shown.
// Empty when there is none.
std::string Value_Faults_Text(std::string_view file_name, const std::vector<Value_Fault>& faults,
                              std::size_t more = 0);

// Text that goes into a file without quotes always reads back through list input as it was: a text that
// holds "," is written inside double quotes (list input strips them), line breaks become a blank and a
// double quote becomes "＂" (an opening quote would make list input run on to the next quote, over the
// following values). A text already enclosed in double quotes is one field and stays as it is.
std::string Unquoted_Field_Text(std::string_view text);
// The same text appended to `out`.
void Append_Unquoted_Field_Text(std::string& out, std::string_view text);
// The most bytes that form takes for a text of `size` bytes (every byte a double quote, in quotes), and
// the same text put at `out`, which has that room; returns the end.
constexpr std::size_t Unquoted_Field_Room(std::size_t size) { return 3 * size + 2; }
char* Put_Unquoted_Field_Text(char* out, std::string_view text);

// The estimating program's writer (Print #): one value a line, or comma-joined rows, CR LF after each line.
// Numbers are framed as Number_Text says (" 17 ", " .5 "); texts go through Unquoted_Field_Text.
class Seq_Writer {
  public:
    Seq_Writer() = default;
    // Goes on writing after `text` (a file built in one buffer by several writers in turn).
    explicit Seq_Writer(std::string text) : text_(std::move(text)) {}

    void String(std::string_view text) {
        Field_Text(text);
        End_Line();
    }
    void Integer(std::int64_t value) {  // Integer and Long
        Staged_To(Put_Integer_Text(Room(Number_Text_Room), value));
        End_Line();
    }
    void Single(float value);
    void Double(double value) {
        Staged_To(Put_Number_Text(Room(Number_Text_Room), value));
        End_Line();
    }
    void Date(double date_value);  // yyyy/mm/dd, the time only when it is not midnight
    void Empty_Line() { End_Line(); }
    // One line of comma-joined values, each already in its file form (see Row_Field helpers below).
    void Row(const std::vector<std::string>& fields);
    // The same line built value by value, without a list of texts: each Row_ call adds one value (a comma
    // before every value but the first) in the form String, Integer and Double write it; End_Row ends the
    // line. Finish a row before writing anything else.
    void Row_String(std::string_view text) {
        Row_Separator();
        Field_Text(text);
    }
    void Row_Integer(std::int64_t value) {
        Row_Separator();
        Staged_To(Put_Integer_Text(Room(Number_Text_Room), value));
    }
    void Row_Double(double value) {
        Row_Separator();
        Staged_To(Put_Number_Text(Room(Number_Text_Room), value));
    }
    void End_Row() {
        End_Line();
        row_open_ = false;
    }
    // Appends a line exactly as given (the caller has made it safe).
    void Raw_Line(std::string_view line);
    // Appends bytes exactly as given, without a line end (text already in its file form).
    void Raw(std::string_view text);

    const std::string& Text() const;
    // Moves the text out; the writer is left empty.
    std::string Take_Text();
    int Line_Count() const;

  private:
    // Values are put into a stage inside the writer, with no check but one for room per value, and the
    // stage goes onto the text in one piece when it is full or the text is asked for.
    static constexpr std::size_t Stage_Size = 2048;
    // Where `room` bytes can be put (the stage emptied first when they do not fit), or null when a stage
    // cannot hold them: then the value goes straight onto the text, the stage emptied before.
    char* Room(std::size_t room) {
        if (Stage_Size - staged_ < room) {
            Flush();
            if (room > Stage_Size) return nullptr;
        }
        return stage_ + staged_;
    }
    void Staged_To(const char* end) { staged_ = static_cast<std::size_t>(end - stage_); }
    void Flush() const {
        text_.append(stage_, staged_);
        staged_ = 0;
    }
    void Row_Separator() {
        if (row_open_) {
            char* p = Room(1);
            *p = ',';
            Staged_To(p + 1);
        }
        row_open_ = true;
    }
    void Field_Text(std::string_view text);
    void End_Line() {
        char* p = Room(2);
        p[0] = '\r';
        p[1] = '\n';
        Staged_To(p + 2);
    }
    mutable std::string text_;
    mutable char stage_[Stage_Size];
    mutable std::size_t staged_ = 0;
    bool row_open_ = false;
};

// The editor's writer (Write #): texts in double quotes, numbers plain (Plain_Number_Text), values of one
// line joined by ",", CR LF after each line. A double quote inside a text cannot be read back, so it is
// written as the full-width "＂".
class Quoted_Writer {
public:
    void String(std::string_view text);
    void Integer(std::int64_t value);
    void Double(double value);
    void Empty_Value();  // nothing between two commas
    // Ends the current line. Values written before it are joined by ",".
    void End_Line();
    // Shorthand: one value and the end of the line.
    void String_Line(std::string_view text) { String(text); End_Line(); }
    void Integer_Line(std::int64_t value) { Integer(value); End_Line(); }
    void Double_Line(double value) { Double(value); End_Line(); }
    // A line of values joined by "," without quotes (texts through Unquoted_Field_Text).
    void Unquoted_Row(const std::vector<std::string>& fields);
    // The same line a value at a time, without a list of texts: a text as Unquoted_Row writes it, or a
    // number in plain decimal text; End_Line ends the line.
    void Unquoted_Field(std::string_view text);
    void Unquoted_Number(double value);

    const std::string& Text() const { return text_; }
    // Moves the text out; the writer is left empty.
    std::string Take_Text() {
        std::string text = std::move(text_);
        text_.clear();
        line_open_ = false;
        return text;
    }

private:
    void Separator();
    std::string text_;
    bool line_open_ = false;
};

// The quoted form of one text value: "..." with any inner double quote replaced by "＂".
std::string Quoted_Text(std::string_view text);

}  // namespace common
