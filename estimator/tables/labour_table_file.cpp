#include "estimator/tables/labour_table_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "common/cp932_file.h"
#include "common/file_replace.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "common/seq_file.h"
#include "common/steady_read.h"
#include "estimator/tables/table_run_cache.h"

namespace valkaro::tables {
namespace {

// Where a field belongs, for the message of a file that ends before it: a section, and a row of it when
// the section has rows. The text is made only when a field is missing.
struct What {
    What(const char* s) : section(s) {}  // NOLINT: a section alone names its field
    What(std::string_view s) : section(s) {}  // NOLINT
    What(std::string_view s, std::size_t r, std::string_view n = {})
        : section(s), row(static_cast<int>(r)), name(n) {}
    std::string Text() const {
        std::string text =
            row ? std::string(section) + " " + std::to_string(row) + "行目" : std::string(section);
        if (!name.empty()) text += "「" + std::string(name) + "」";
        return text;
    }
    // Where a figure stands, before "の": the row ("BUKAKARI 1行目「伐開」"), or the section and a blank.
    std::string Place() const { return row ? Text() : std::string(section) + " "; }
    std::string_view section;
    int row = 0;
    std::string_view name;  // the row's own name, read before its figures
};

// The rule every figure that prices a line is held to, whether the layout writes it as a number or, as the
// quantity of a material or machine row, as a text the engines take the leading number of: a number as
// written, 0 or more. A blank would price as 0 (a base quantity of 0 is the item's own quantity), a text
// that is not a number as written ("1.2.3", "１", "abc") as its leading number or 0, and one below 0 would
// drop its line without a word, or price it (or the whole entry, over a base below 0) below 0.
// The unit position of a named row is held to a rule of its own: a whole number of the unit list as
// written, or -1 (none chosen). The engines print the unit its leading number names, some rounding it and
// some cutting it: a blank one printed the row with unit 0 ("人"), "1.5" with one unit in one engine and
// another in the next, and one beyond the list with none, each without a word.
enum class Figure_Fault { None, Blank, Not_A_Number, Too_Large, Below_Zero, Not_Whole, Not_A_Unit };

// The fault of a figure written as `written`, which reads as `fit` says.
Figure_Fault Fault_Of(std::string_view written, const common::Number_Fit& fit) {
    if (!fit.ok)
        return fit.fault == common::Value_Fault_Kind::Not_Finite ? Figure_Fault::Too_Large
                                                                 : Figure_Fault::Not_A_Number;
    if (written.find_first_not_of(" \t") == std::string_view::npos) return Figure_Fault::Blank;
    return fit.value < 0 ? Figure_Fault::Below_Zero : Figure_Fault::None;
}

// The fault of a unit position written as `written`.
Figure_Fault Unit_Fault_Of(std::string_view written) {
    const common::Number_Fit fit = common::Fit_Number(written, common::Number_Type::Integer);
    if (!fit.ok) {
        if (fit.fault == common::Value_Fault_Kind::Out_Of_Range) return Figure_Fault::Not_A_Unit;
        return Fault_Of(written, fit);
    }
    if (written.find_first_not_of(" \t") == std::string_view::npos) return Figure_Fault::Blank;
    if (!fit.whole) return Figure_Fault::Not_Whole;
    if (fit.value < -1 || fit.value >= static_cast<double>(Unit_List.size())) return Figure_Fault::Not_A_Unit;
    return Figure_Fault::None;
}

// Where `member` stands within `table`, in bytes from its start; Figures_As_Written names figures so.
Figure_Place Place_In(const Labour_Table_Buffer& table, const void* member) {
    return static_cast<Figure_Place>(static_cast<const char*>(member) -
                                     reinterpret_cast<const char*>(&table));
}

// A figure of `where`: `label` names it among the texts of its row ("数量"), `place` among the figures of its
// row or section (1 first; 0: its only one).
std::string Figure_Where(const What& where, std::string_view label, int place) {
    std::string text = where.Place() + "の";
    if (!label.empty()) return text + std::string(label);
    return text + (place > 0 ? " " + std::to_string(place) + " 番目の値" : "値");
}

// Why a figure of `where` (named as Figure_Where names it) prices no line: `shown` is the figure as written.
std::string Figure_Fault_Text(const What& where, std::string_view label, int place, std::string_view shown,
                              Figure_Fault fault) {
    if (fault == Figure_Fault::Blank) return Figure_Where(where, label, place) + "が空です";
    std::string text =
        where.Place() + "の" + std::string(label) + "「" + common::Shown_Value_Text(shown) + "」";
    switch (fault) {
        case Figure_Fault::Not_A_Number:
            return text + "は数値ではありません";
        case Figure_Fault::Too_Large:
            return text + "は数値として大きすぎます";
        case Figure_Fault::Not_Whole:
            return text + "は整数ではありません";
        case Figure_Fault::Not_A_Unit:
            return text + "は 0～" + std::to_string(Unit_List.size() - 1) + " の範囲を超えています";
        default:
            return text + "は 0 より小さい値です";
    }
}

// Takes the fields of one table in order and remembers the first one that was missing. It reads them
// from a text (noting each in a record when one is given), or replays a record of an earlier parse.
class Field_Source {
  public:
    explicit Field_Source(std::string_view text, Parse_Record* record = nullptr)
        : reader_(text), record_(record) {}
    explicit Field_Source(const Parse_Record& replay) : reader_(std::string_view()), replay_(&replay) {}

    bool Text(std::string& out, What what) {
        if (failed_) return false;
        if (replay_) {
            if (!Replay_Read()) return false;
            out = replay_->texts[text_at_++];
            return true;
        }
        auto value = reader_.Read_String_View();
        if (!value) return Fail(what);
        out.assign(*value);
        if (record_) {
            record_->texts.push_back(out);
            ++record_->reads;
        }
        return true;
    }
    // The figures of `table` that it does not hold as written, or that price no line, go to `figures` as
    // they are read (a replay notes none).
    void Note_Figures(const Labour_Table_Buffer& table, Figures_As_Written& figures) {
        table_ = &table;
        figures_ = &figures;
    }
    // A figure that does not read leaves `out` as it was and is noted; the read goes on with the next.
    // `place` is as for Priced_Number.
    bool Number(double& out, What what, int place = 0) { return Take_Number(out, what, false, place); }
    // A figure that prices a line, at `place` among the figures of its row or section (1 first; 0: its only
    // one): read as Number, and held to the rule besides; one that reads but is blank or below 0 is noted as
    // the figure that prices no line.
    bool Priced_Number(double& out, What what, int place = 0) { return Take_Number(out, what, true, place); }
    // A text of a row that prices a line (a quantity, a loss rate, named by `label`), held to the rule as
    // written; where `blank_is_none` a blank stands for none (a loss rate: no loss).
    void Priced_Text(const std::string& written, const What& what, std::string_view label,
                     bool blank_is_none) {
        if (replay_) return;
        const Figure_Fault fault =
            Fault_Of(written, common::Fit_Number(written, common::Number_Type::Double));
        if (fault == Figure_Fault::None || (blank_is_none && fault == Figure_Fault::Blank)) return;
        Note_Unpriced(what, label, 0, written, fault);
        Note_As_Written(&written, written, Figure_Where(what, label, 0));
    }
    // The unit position of a row that prices a line (Unit_Fault_Of).
    void Unit_Position(const std::string& written, const What& what) {
        if (replay_) return;
        const Figure_Fault fault = Unit_Fault_Of(written);
        if (fault == Figure_Fault::None) return;
        Note_Unpriced(what, "単位", 0, written, fault);
        Note_As_Written(&written, written, Figure_Where(what, "単位", 0));
    }
    // The first figure that prices a line and does not price it, in file order; empty when there is none.
    // A replay takes no note: only a parse that stopped or met a figure that does not read is replayed.
    const std::string& Unpriced() const { return unpriced_; }

    bool Skip(What what) {
        std::string scratch;
        return Text(scratch, what);
    }
    // A section's tag line. Its text is not compared (a misspelt tag reads the same), but a line where a
    // tag is due that is empty or a number means the fields are out of step with the layout (a blank line
    // before the first value, say): every later value would land in the wrong member, so the read stops
    // here and says where.
    bool Tag(std::string_view tag) {
        std::string field;
        if (!Text(field, tag)) return false;
        if (Could_Be_Tag(field)) return true;
        failed_ = true;
        message_ = replay_ ? replay_->parse_message
                           : "表の形が違います（" + std::to_string(Field_Line()) + "行目は「" +
                                 std::string(tag) + "」の見出しのはずですが、" +
                                 (field.empty() ? std::string("空です") : "値です") + "）";
        return false;
    }
    // Empty lines that close a file: a file that ends before them has lost nothing.
    void Skip_Trailing(int count) {
        if (replay_) return;
        for (int i = 0; i < count && !failed_ && !reader_.At_End(); ++i) reader_.Skip_Field();
    }
    bool Failed() const { return failed_; }
    // Whether the last figure taken read as a number.
    bool Last_Number_Read() const { return last_read_; }
    const std::string& Message() const { return message_; }
    // The figures that did not read: the first named with its line and row, the rest counted.
    bool Bad_Figures() const { return bad_figures_ > 0; }
    std::string Bad_Figures_Message() const {
        if (bad_figures_ <= 1) return first_bad_;
        return first_bad_ + "。ほか " + std::to_string(bad_figures_ - 1) + " か所も読めません";
    }

  private:
    bool Take_Number(double& out, What what, bool priced, int place) {
        if (failed_) return false;
        if (replay_) {
            if (!Replay_Read()) return false;
            // A figure that did not read is kept as NaN, which no number field gives: it assigns nothing.
            const double kept = replay_->numbers[number_at_++];
            last_read_ = !std::isnan(kept);
            if (last_read_) out = kept;
            return true;
        }
        const common::List_Reader before = reader_;
        auto token = reader_.Read_Number_Token();
        if (!token) return Fail(what);
        const common::Number_Fit fit = common::Fit_Number(*token, common::Number_Type::Double);
        last_read_ = fit.ok;
        if (fit.ok) {
            out = fit.value;
            if (priced) {
                const Figure_Fault fault = Fault_Of(*token, fit);
                if (fault != Figure_Fault::None) {
                    Note_Unpriced(what, "", place, common::Plain_Number_Text(fit.value), fault);
                    Note_As_Written(&out, *token, Figure_Where(what, "", place));
                }
            }
        } else {
            Note_Bad_Figure(before, what, *token,
                            fit.fault == common::Value_Fault_Kind::Not_Finite ? "は数値として大きすぎます"
                                                                              : "は数値ではありません");
            Note_As_Written(&out, *token, Figure_Where(what, "", place));
        }
        if (record_) {
            record_->numbers.push_back(fit.ok ? out : std::numeric_limits<double>::quiet_NaN());
            ++record_->reads;
        }
        return true;
    }
    void Note_Unpriced(const What& what, std::string_view label, int place, std::string_view shown,
                       Figure_Fault fault) {
        if (unpriced_.empty()) unpriced_ = Figure_Fault_Text(what, label, place, shown, fault);
    }
    // `member` is the figure's place in the table read into; a figure read elsewhere (the version) is no
    // figure of the table.
    void Note_As_Written(const void* member, std::string_view written, std::string where) {
        const std::less<const void*> before;
        if (!figures_ || before(member, table_) || !before(member, table_ + 1)) return;
        figures_->push_back({Place_In(*table_, member), std::string(written), std::move(where)});
    }

    // A tag begins with a letter (or a misspelling of one); a value line begins with a number.
    static bool Could_Be_Tag(const std::string& field) {
        return !field.empty() &&
               std::string_view("0123456789+-.").find(field.front()) == std::string_view::npos;
    }
    // The line of the field just taken.
    int Field_Line() {
        int line = reader_.Line();
        return line > 1 ? line - 1 : line;
    }
    // A field is only ever missing at the end of the text, so the line is that of the end.
    bool Fail(What what) {
        failed_ = true;
        int line = reader_.Line();
        message_ =
            "ファイルが途中で終わっています（" + std::to_string(line) + "行目、" + what.Text() + "）";
        return false;
    }
    // `at` is the reader as it stood before the field: the line it stands on is the field's.
    void Note_Bad_Figure(const common::List_Reader& at, What what, std::string_view text, const char* why) {
        if (bad_figures_++ > 0) return;
        first_bad_ = std::to_string(at.Line()) + "行目、" + what.Text() + "の「" +
                     common::Shown_Value_Text(text) + "」" + why;
    }
    // The replay stops where the recorded parse stopped, with its message.
    bool Replay_Read() {
        if (reads_ < replay_->reads) {
            ++reads_;
            return true;
        }
        failed_ = true;
        message_ = replay_->parse_message;
        return false;
    }
    common::List_Reader reader_;
    Parse_Record* record_ = nullptr;
    const Parse_Record* replay_ = nullptr;
    std::size_t reads_ = 0, text_at_ = 0, number_at_ = 0;
    bool failed_ = false;
    bool last_read_ = false;
    std::string message_;
    int bad_figures_ = 0;
    std::string first_bad_;
    std::string unpriced_;
    const Labour_Table_Buffer* table_ = nullptr;
    Figures_As_Written* figures_ = nullptr;
};

bool Read_Crew_Rows(Field_Source& in, int rows, Labour_Table_Buffer& t) {
    for (int r = 1; r <= rows; ++r) {
        auto row = static_cast<std::size_t>(r);
        if (!in.Text(t.Crew_Names[row], What("BUKAKARI", row))) return false;
        const What what("BUKAKARI", row, t.Crew_Names[row]);
        for (std::size_t c = 1; c <= 10; ++c)
            if (!in.Priced_Number(t.Crew_Counts[row][c], what, static_cast<int>(c))) return false;
    }
    return true;
}

bool Read_Labour_Cost_Rows(Field_Source& in, Labour_Table_Buffer& t) {
    for (std::size_t r = 1; r <= 5; ++r) {
        if (!in.Text(t.Labour_Cost_Names[r], What("ROUMUHI", r))) return false;
        const What what("ROUMUHI", r, t.Labour_Cost_Names[r]);
        for (std::size_t c = 1; c <= 10; ++c)
            if (!in.Priced_Number(t.Labour_Cost_Counts[r][c], what, static_cast<int>(c))) return false;
    }
    return true;
}

// Whether the fifth text of a material row, its loss rate, prices the row: in the full layout the soil
// engine takes the row's quantity at that percentage (a blank or 0: the quantity itself); the
// agricultural-surveying engines take no loss rate, nor does any engine the fifth text of a machine row.
enum class Loss_Rate { Prices, Carried };

// Code and five texts a row; the arrays count from 1 (element 0 is unused). The unit position, the
// quantity (and the loss rate, where it prices) of a row with a code or a name are held to their rules; a
// row of neither prices nothing, in any engine, and is read as it stands.
template <std::size_t N, std::size_t M>
bool Read_Item_Rows(Field_Source& in, std::string_view section, std::array<std::string, N>& codes,
                    std::array<Strings<5>, M>& fields, Loss_Rate loss_rate = Loss_Rate::Carried) {
    static_assert(N == M);
    for (std::size_t r = 1; r < N; ++r) {
        const What what(section, r);
        if (!in.Text(codes[r], what)) return false;
        for (std::size_t f = 1; f <= 5; ++f)
            if (!in.Text(fields[r][f], what)) return false;
        if (codes[r].empty() && fields[r][1].empty()) continue;
        const What named(section, r, fields[r][1]);
        in.Unit_Position(fields[r][3], named);
        in.Priced_Text(fields[r][4], named, "数量", false);
        if (loss_rate == Loss_Rate::Prices) in.Priced_Text(fields[r][5], named, "損率", true);
    }
    return true;
}

bool Read_Page_Block(Field_Source& in, Labour_Table_Buffer& t) {
    if (!in.Tag("BUKAPAGE") || !in.Text(t.Page_Text, "歩掛頁番号") || !in.Text(t.Item_Text, "歩掛項目番号"))
        return false;
    in.Skip_Trailing(3);
    return true;
}

bool Read_Short(Field_Source& in, const Table_Format& format, double version, Labour_Table_Buffer& t) {
    if (!in.Tag("BUKAKARI") || !Read_Crew_Rows(in, format.Crew_Rows_Of(version), t)) return false;
    if (!in.Tag("HIMOKU")) return false;
    for (std::size_t i = 1; i <= 10; ++i)
        if (!in.Priced_Number(t.Expense_Rates[i], "HIMOKU", static_cast<int>(i))) return false;
    if (!in.Tag("KIJYUN") || !in.Priced_Number(t.Base_Quantity, "KIJYUN")) return false;
    if (!in.Tag("GAINAI")) return false;
    for (std::size_t i = 1; i <= 15; ++i)
        if (!in.Number(t.Office_Field_Flags[i], "GAINAI", static_cast<int>(i))) return false;
    if (version >= 2) return Read_Page_Block(in, t);
    return true;
}

bool Read_Full(Field_Source& in, double version, Labour_Table_Buffer& t) {
    if (!in.Tag("BUKAKARI") || !Read_Crew_Rows(in, 15, t)) return false;
    if (!in.Tag("ROUMUHI") || !Read_Labour_Cost_Rows(in, t)) return false;
    if (!in.Tag("ZAIRYOU") ||
        !Read_Item_Rows(in, "ZAIRYOU", t.Material_Codes, t.Material_Fields, Loss_Rate::Prices))
        return false;
    if (!in.Tag("KIKAI") || !Read_Item_Rows(in, "KIKAI", t.Machine_Codes, t.Machine_Fields)) return false;
    if (!in.Tag("KIJYUN") || !in.Priced_Number(t.Base_Quantity, "KIJYUN")) return false;
    if (!in.Tag("ZATUHIN") || !in.Priced_Number(t.Sundries_Rate, "ZATUHIN")) return false;
    // The daily output prices nothing; the second value is the rate of the materials line.
    if (!in.Tag("SAGYOURYOU") || !in.Number(t.Daily_Output, "SAGYOURYOU", 1)) return false;
    if (version >= 1) {
        if (!in.Priced_Number(t.Material_Rate, "SAGYOURYOU", 2)) return false;
        if (version < 2) {
            in.Skip_Trailing(4);
            return true;
        }
        for (int i = 0; i < 4; ++i)
            if (!in.Skip("SAGYOURYOU")) return false;
        return Read_Page_Block(in, t);
    }
    return true;
}

bool Read_Agri_Survey(Field_Source& in, double version, Labour_Table_Buffer& t) {
    if (!in.Tag("BUKAKARI") || !Read_Crew_Rows(in, 15, t)) return false;
    if (!in.Tag("ZAIRYOU") || !Read_Item_Rows(in, "ZAIRYOU", t.Material_Codes, t.Material_Fields))
        return false;
    if (!in.Tag("KIKAI") || !Read_Item_Rows(in, "KIKAI", t.Machine_Codes, t.Machine_Fields)) return false;
    if (!in.Tag("KIJYUN") || !in.Priced_Number(t.Base_Quantity, "KIJYUN")) return false;
    if (!in.Tag("ZATUHIN") || !in.Priced_Number(t.Sundries_Rate, "ZATUHIN")) return false;
    // Of the work amounts only the second prices a line, the sundry equipment's rate.
    if (!in.Tag("SAGYOURYOU") || !in.Number(t.Daily_Output, "SAGYOURYOU", 1)) return false;
    if (version == 1) {
        if (!in.Priced_Number(t.Material_Rate, "SAGYOURYOU", 2) ||
            !in.Number(t.Work_Amount_3, "SAGYOURYOU", 3) || !in.Number(t.Work_Amount_4, "SAGYOURYOU", 4) ||
            !in.Skip("SAGYOURYOU") || !in.Skip("SAGYOURYOU"))
            return false;
    }
    for (std::size_t i = 1; i <= 15; ++i)
        if (!in.Number(t.Office_Field_Flags[i], "内外業", static_cast<int>(i))) return false;
    return true;
}

// A text field of a table: a text that holds "," goes inside double quotes, which list input strips, so
// it reads back as it was typed; any other text as Unquoted_Field_Text makes it safe.
std::string Field_Text(std::string_view text) {
    if (text.find(',') == std::string_view::npos) return common::Unquoted_Field_Text(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"' &&
        text.substr(1, text.size() - 2).find('"') == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += "＂";
        else if (c == '\r' || c == '\n') quoted += ' ';
        else quoted += c;
    }
    return quoted + "\"";
}

// Writes the number figures of one table: each in the form Number_Text gives it, or, for a figure the table
// holds otherwise than as written, as the file wrote it, framed so that list input reads the same text
// back. Such a text never holds a blank, a comma or a line end unless it was read inside double quotes,
// which it goes back into; a blank one, or one in quotes, ends at a comma of its own.
class Figure_Writer {
  public:
    Figure_Writer(const Labour_Table_Buffer& table, const Figures_As_Written& as_written)
        : table_(table), as_written_(as_written) {}

    // A figure on a line of its own.
    void Single(common::Seq_Writer& out, const double& figure) const {
        if (const Written_Figure* written = Written(figure))
            out.Raw_Line(Text(written->text));
        else
            out.Double(figure);
    }
    // The figures `first` to `last` of `values` on one line, each framed by blanks (by commas between them
    // where a figure as written needs them), or with `commas` always joined by commas.
    std::string Line(const double* values, std::size_t first, std::size_t last, bool commas = false) const {
        std::string line;
        for (std::size_t i = first; i <= last; ++i) {
            const Written_Figure* written = Written(values[i]);
            if (commas && i > first) line += ',';
            if (!written) {
                line += common::Number_Text(values[i]);
                continue;
            }
            // A blank figure is read only where a comma ends the figure before it, or the line starts.
            const bool blank = written->text.empty();
            if (!commas && blank && i > first && line.back() != ',') line += ',';
            line += Text(written->text);
            if (!commas && (blank || Quoted(written->text)) && i < last) line += ',';
        }
        return line;
    }

  private:
    const Written_Figure* Written(const double& figure) const {
        return as_written_.empty() ? nullptr : Find_Figure(as_written_, Place_Of(table_, figure));
    }
    static bool Quoted(std::string_view text) {
        return text.find_first_of(" \t,\r\n") != std::string_view::npos;
    }
    // As Number_Text frames a number: a blank before (the sign stands in its place) and after.
    static std::string Text(const std::string& text) {
        if (text.empty()) return text;
        if (Quoted(text)) return "\"" + text + "\"";
        return (text.front() == '-' ? text : " " + text) + " ";
    }

    const Labour_Table_Buffer& table_;
    const Figures_As_Written& as_written_;
};

void Write_Crew_Rows(common::Seq_Writer& out, const Labour_Table_Buffer& t, const Figure_Writer& figures,
                     int rows) {
    for (std::size_t r = 1; r <= static_cast<std::size_t>(rows); ++r)
        out.Raw_Line(Field_Text(t.Crew_Names[r]) + "," + figures.Line(t.Crew_Counts[r].data(), 1, 10));
}

template <std::size_t N, std::size_t M>
void Write_Item_Rows(common::Seq_Writer& out, const std::array<std::string, N>& codes,
                     const std::array<Strings<5>, M>& fields) {
    static_assert(N == M);
    for (std::size_t r = 1; r < N; ++r) {
        std::vector<std::string> row{Field_Text(codes[r])};
        for (std::size_t f = 1; f <= 5; ++f) row.push_back(Field_Text(fields[r][f]));
        out.Row(row);
    }
}

void Write_Page_Block(common::Seq_Writer& out, const Labour_Table_Buffer& t) {
    out.String("BUKAPAGE");
    out.Raw_Line(Field_Text(t.Page_Text));
    out.Raw_Line(Field_Text(t.Item_Text));
    for (int i = 0; i < 3; ++i) out.Empty_Line();
}

// The blocks the full and the agricultural-surveying layouts share, from the materials to the first
// SAGYOURYOU value.
void Write_Materials_To_Daily_Output(common::Seq_Writer& out, const Labour_Table_Buffer& t,
                                     const Figure_Writer& figures) {
    out.String("ZAIRYOU");
    Write_Item_Rows(out, t.Material_Codes, t.Material_Fields);
    out.String("KIKAI");
    Write_Item_Rows(out, t.Machine_Codes, t.Machine_Fields);
    out.String("KIJYUN");
    figures.Single(out, t.Base_Quantity);
    out.String("ZATUHIN");
    figures.Single(out, t.Sundries_Rate);
    out.String("SAGYOURYOU");
    figures.Single(out, t.Daily_Output);
}

}  // namespace

namespace {

Table_Read_Result Parse_Fields(Field_Source& in, const Table_Format& format, Labour_Table_Buffer& table) {
    Table_Read_Result result;
    in.Note_Figures(table, result.as_written);
    double version = 0;
    // A version that does not read leaves unknown which blocks the file holds: its table is not whole.
    bool version_read = false;
    if (in.Tag("ver") && in.Number(version, "版数")) {
        version_read = in.Last_Number_Read();
        result.version = version;
        switch (format.layout) {
            case Table_Layout::Short:
                Read_Short(in, format, version, table);
                break;
            case Table_Layout::Full:
                Read_Full(in, version, table);
                break;
            case Table_Layout::Agri_Survey:
                Read_Agri_Survey(in, version, table);
                break;
        }
    }
    // A file that ends early says so; one read whole says which figure did not read, or else which prices
    // no line.
    result.bad_figures = !in.Failed() && in.Bad_Figures();
    result.ok = !in.Failed() && !result.bad_figures;
    result.cut_short = in.Failed();
    result.whole = version_read && !in.Failed();
    if (result.ok) result.unpriced = in.Unpriced();
    result.message = result.bad_figures ? in.Bad_Figures_Message() : in.Message();
    return result;
}

// What decides how a file's fields are taken: the layout and the crew rows of a short file.
int Layout_Key(const Table_Format& format) {
    return static_cast<int>(format.layout) * 100 + format.crew_rows;
}

// The members a whole parse of `format` at `version` assigns, as Read_Short, Read_Full and Read_Agri_Survey
// take them, copied from the table such a parse filled. Nothing else is touched: what the layout does not
// hold stays as the caller had it, as after the parse itself.
void Copy_Crew_Rows(const Labour_Table_Buffer& from, int rows, Labour_Table_Buffer& to) {
    for (std::size_t r = 1; r <= static_cast<std::size_t>(rows); ++r) {
        to.Crew_Names[r] = from.Crew_Names[r];
        std::copy(from.Crew_Counts[r].begin() + 1, from.Crew_Counts[r].end(), to.Crew_Counts[r].begin() + 1);
    }
}

template <std::size_t N, std::size_t M>
void Copy_Item_Rows(const std::array<std::string, N>& from_codes, const std::array<Strings<5>, M>& from_fields,
                    std::array<std::string, N>& codes, std::array<Strings<5>, M>& fields) {
    for (std::size_t r = 1; r < N; ++r) {
        codes[r] = from_codes[r];
        for (std::size_t f = 1; f <= 5; ++f) fields[r][f] = from_fields[r][f];
    }
}

template <std::size_t N>
void Copy_From_1(const std::array<double, N>& from, std::array<double, N>& to) {
    std::copy(from.begin() + 1, from.end(), to.begin() + 1);
}

void Copy_Parsed(const Table_Format& format, double version, const Labour_Table_Buffer& from,
                 Labour_Table_Buffer& to) {
    auto materials_to_daily_output = [&] {
        Copy_Item_Rows(from.Material_Codes, from.Material_Fields, to.Material_Codes, to.Material_Fields);
        Copy_Item_Rows(from.Machine_Codes, from.Machine_Fields, to.Machine_Codes, to.Machine_Fields);
        to.Base_Quantity = from.Base_Quantity;
        to.Sundries_Rate = from.Sundries_Rate;
        to.Daily_Output = from.Daily_Output;
    };
    auto page = [&] {
        to.Page_Text = from.Page_Text;
        to.Item_Text = from.Item_Text;
    };
    switch (format.layout) {
        case Table_Layout::Short:
            Copy_Crew_Rows(from, format.Crew_Rows_Of(version), to);
            Copy_From_1(from.Expense_Rates, to.Expense_Rates);
            to.Base_Quantity = from.Base_Quantity;
            Copy_From_1(from.Office_Field_Flags, to.Office_Field_Flags);
            if (version >= 2) page();
            break;
        case Table_Layout::Full:
            Copy_Crew_Rows(from, 15, to);
            for (std::size_t r = 1; r <= 5; ++r) {
                to.Labour_Cost_Names[r] = from.Labour_Cost_Names[r];
                Copy_From_1(from.Labour_Cost_Counts[r], to.Labour_Cost_Counts[r]);
            }
            materials_to_daily_output();
            if (version >= 1) to.Material_Rate = from.Material_Rate;
            if (version >= 2) page();
            break;
        case Table_Layout::Agri_Survey:
            Copy_Crew_Rows(from, 15, to);
            materials_to_daily_output();
            if (version == 1) {
                to.Material_Rate = from.Material_Rate;
                to.Work_Amount_3 = from.Work_Amount_3;
                to.Work_Amount_4 = from.Work_Amount_4;
            }
            Copy_From_1(from.Office_Field_Flags, to.Office_Field_Flags);
            break;
    }
}

// Reads the file once for the rest of the run, and parses it unless a run before parsed the same bytes.
// A file left as it was since a run read it is not read again. The parse fills a new table: what it holds
// beside the layout's members is a new table's, whoever asked first.
std::shared_ptr<const Parse_Record> Record_Parse(const std::filesystem::path& found, const std::string& key,
                                                 int layout, const Table_Format& format) {
    const Stamp_Look look = Run_Look_At_File(found);
    if (look.regular && look.settled) {
        if (auto kept = Parse_Of_Stamp(key, layout, look.stamp)) return kept;
    }
    auto record = std::make_shared<Parse_Record>();
    // One version of the table, whole: one another program is writing over in pieces is read once it has
    // stood still, or not at all.
    common::Steady_Read_Result bytes = common::Read_File_Steady(found);
    if (!bytes.ok) {
        record->file_message = bytes.message;
        record->file_changing = bytes.changed;
        return record;
    }
    const std::optional<File_Stamp> stamp = Stamp_For_Read(look, bytes);
    if (auto kept = Parse_Of_Bytes(key, layout, bytes.bytes, stamp)) return kept;
    common::Read_Result file = common::Decode_Cp932_Bytes(found, bytes.bytes);
    if (!file.ok) {
        record->file_message = file.message;
        return record;
    }
    auto table = std::make_shared<Labour_Table_Buffer>();
    Field_Source in(file.text);
    Table_Read_Result parsed = Parse_Fields(in, format, *table);
    record->parsed_ok = parsed.ok;
    record->version = parsed.version;
    record->parse_message = parsed.message;
    if (parsed.ok) {
        // A table with a figure that prices no line is kept without its figures: nothing is priced from it.
        if (parsed.unpriced.empty())
            record->filled = std::move(table);
        else
            record->unpriced = std::move(parsed.unpriced);
    } else {
        // A file that stops early is kept field by field, so that a later read assigns what this one did
        // and stops where it stopped; a whole one is copied from the table it filled.
        Labour_Table_Buffer scratch;
        Field_Source recording(file.text, record.get());
        Parse_Fields(recording, format, scratch);
    }
    Keep_Parse_Of_Bytes(key, layout, std::move(bytes.bytes), stamp, record);
    return record;
}

}  // namespace

Figure_Place Place_Of(const Labour_Table_Buffer& table, const double& figure) {
    return Place_In(table, &figure);
}

Figure_Place Place_Of(const Labour_Table_Buffer& table, const std::string& figure) {
    return Place_In(table, &figure);
}

const Written_Figure* Find_Figure(const Figures_As_Written& figures, Figure_Place place) {
    for (const Written_Figure& figure : figures)
        if (figure.place == place) return &figure;
    return nullptr;
}

std::string Figure_Name(const Labour_Table_Buffer& t, const Table_Format& format, Figure_Place place) {
    const auto at = [&](const auto& member) { return Place_In(t, &member) == place; };
    const auto in_rows = [&](std::string_view section, const auto& counts, const auto& names,
                             std::string& name) {
        for (std::size_t r = 1; r < counts.size(); ++r)
            for (std::size_t c = 1; c < counts[r].size(); ++c)
                if (at(counts[r][c])) {
                    name = Figure_Where(What(section, r, names[r]), "", static_cast<int>(c));
                    return true;
                }
        return false;
    };
    const auto in_list = [&](std::string_view section, const auto& figures, std::string& name) {
        for (std::size_t i = 1; i < figures.size(); ++i)
            if (at(figures[i])) {
                name = Figure_Where(section, "", static_cast<int>(i));
                return true;
            }
        return false;
    };
    const auto in_items = [&](std::string_view section, const auto& fields, std::string& name) {
        constexpr std::array<const char*, 3> labels = {"単位", "数量", "損率"};
        for (std::size_t r = 1; r < fields.size(); ++r)
            for (std::size_t f = 3; f <= 5; ++f)
                if (at(fields[r][f])) {
                    name = Figure_Where(What(section, r, fields[r][1]), labels[f - 3], 0);
                    return true;
                }
        return false;
    };
    std::string name;
    if (in_rows("BUKAKARI", t.Crew_Counts, t.Crew_Names, name) ||
        in_rows("ROUMUHI", t.Labour_Cost_Counts, t.Labour_Cost_Names, name) ||
        in_list("HIMOKU", t.Expense_Rates, name) ||
        in_list(format.layout == Table_Layout::Agri_Survey ? "内外業" : "GAINAI", t.Office_Field_Flags,
                name) ||
        in_items("ZAIRYOU", t.Material_Fields, name) || in_items("KIKAI", t.Machine_Fields, name))
        return name;
    if (at(t.Base_Quantity)) return Figure_Where("KIJYUN", "", 0);
    if (at(t.Sundries_Rate)) return Figure_Where("ZATUHIN", "", 0);
    const std::array<const double*, 4> work = {&t.Daily_Output, &t.Material_Rate, &t.Work_Amount_3,
                                               &t.Work_Amount_4};
    for (std::size_t i = 0; i < work.size(); ++i)
        if (at(*work[i])) return Figure_Where("SAGYOURYOU", "", static_cast<int>(i + 1));
    return {};
}

Table_Read_Result Parse_Labour_Table(std::string_view text, const Table_Format& format,
                                     Labour_Table_Buffer& table) {
    Field_Source in(text);
    return Parse_Fields(in, format, table);
}

std::string Compose_Labour_Table(const Labour_Table_Buffer& t, const Table_Format& format,
                                 const Figures_As_Written& as_written) {
    const Figure_Writer figures(t, as_written);
    common::Seq_Writer out;
    out.String("ver");
    out.Double(format.version);
    out.String("BUKAKARI");
    switch (format.layout) {
        case Table_Layout::Short:
            Write_Crew_Rows(out, t, figures, format.Crew_Rows_Of(format.version));
            out.String("HIMOKU");
            out.Raw_Line(figures.Line(t.Expense_Rates.data(), 1, 10));
            out.String("KIJYUN");
            figures.Single(out, t.Base_Quantity);
            out.String("GAINAI");
            out.Raw_Line(figures.Line(t.Office_Field_Flags.data(), 1, 15));
            if (format.version >= 2) Write_Page_Block(out, t);
            break;
        case Table_Layout::Full:
            Write_Crew_Rows(out, t, figures, 15);
            out.String("ROUMUHI");
            for (std::size_t r = 1; r <= 5; ++r)
                out.Raw_Line(Field_Text(t.Labour_Cost_Names[r]) + "," +
                             figures.Line(t.Labour_Cost_Counts[r].data(), 1, 10));
            Write_Materials_To_Daily_Output(out, t, figures);
            if (format.version >= 1) {
                figures.Single(out, t.Material_Rate);
                for (int i = 0; i < 4; ++i) out.Empty_Line();
            }
            if (format.version >= 2) Write_Page_Block(out, t);
            break;
        case Table_Layout::Agri_Survey: {
            Write_Crew_Rows(out, t, figures, 15);
            Write_Materials_To_Daily_Output(out, t, figures);
            if (format.version == 1) {
                figures.Single(out, t.Material_Rate);
                figures.Single(out, t.Work_Amount_3);
                figures.Single(out, t.Work_Amount_4);
                out.Empty_Line();
                out.Empty_Line();
            }
            out.Raw_Line(figures.Line(t.Office_Field_Flags.data(), 1, 15, true));
            break;
        }
    }
    return out.Text();
}

namespace {

// A file that is not there. Its reason reads as that of a file that could not be opened: the path, and
// what stands in the way.
Table_Read_Result Missing_Table(const std::filesystem::path& path) {
    Table_Read_Result result;
    result.missing = true;
    result.reason = path.string() + " がありません。";
    result.message = "歩掛ファイル " + result.reason;
    return result;
}

// A file that could not be read (`why` names it), or that kept changing while it was watched.
Table_Read_Result File_Not_Read(const std::filesystem::path& path, const std::string& why, bool changing) {
    Table_Read_Result result;
    result.changing = changing;
    result.message = "歩掛ファイル " + path.string() + " が読めません（" + why + "）。";
    result.reason = changing ? "書き換えが続いていたため読めませんでした" : why;
    return result;
}

// A parse's outcome as a read's: a table not read whole, or read whole with a figure that prices no line,
// is not read, and the messages say why, naming the file.
void Parse_Outcome(const std::filesystem::path& path, Table_Read_Result& result) {
    if (result.ok && !result.unpriced.empty()) {
        result.ok = false;
        result.message = result.unpriced;
    }
    if (result.ok) return;
    result.reason = result.message;
    result.message = "歩掛ファイル " + path.string() + " が読めません（" + result.message + "）。";
}

// The outcome of a read within a run from the file's record, the table filled already (`parsed` is the
// parse's own outcome). The file's name goes into a message only when there is one to give.
Table_Read_Result Run_Outcome(const std::filesystem::path& path, const Parse_Record* record,
                              Table_Read_Result parsed) {
    if (!record) return Missing_Table(path);
    if (!record->file_message.empty())
        return File_Not_Read(path, record->file_message, record->file_changing);
    Table_Read_Result result = std::move(parsed);
    Parse_Outcome(path, result);
    return result;
}

// Fills the table from a record the run has kept: the same members get the same values, and a file that
// stops early stops at the same field with the same message. A table with a figure that prices no line
// fills nothing.
Table_Read_Result Replay(const Parse_Record& record, const Table_Format& format, Labour_Table_Buffer& table) {
    if (!record.file_message.empty()) return {};
    if (record.filled || !record.unpriced.empty()) {
        if (record.filled) Copy_Parsed(format, record.version, *record.filled, table);
        Table_Read_Result result;
        result.ok = true;
        result.whole = true;
        result.version = record.version;
        result.unpriced = record.unpriced;
        return result;
    }
    Field_Source in(record);
    Table_Read_Result result = Parse_Fields(in, format, table);
    // A replay takes the figures as the parse left them: one that did not read is told as the parse told it.
    if (result.ok) {
        result.ok = false;
        result.bad_figures = true;
        result.message = record.parse_message;
    }
    return result;
}

// Within a run, the record of the file asked for as `path` in `format`'s layout: the first read of a file
// is recorded and every later one finds it; a path asked for again is not resolved again. Null when the
// file is missing.
const Parse_Record* Run_Record(const std::filesystem::path& path, const Table_Format& format) {
    const int layout = Layout_Key(format);
    if (const Asked_Read* asked = Find_Asked_Read(path.native(), layout)) return asked->record.get();
    // The run's own answer and record, not copies: a table asked for the first time in the run is the
    // common case, and its path is long.
    const std::optional<std::filesystem::path>& found = *Run_Table_Path(path);
    if (!found) {
        Keep_Asked_Read(path.native(), layout, Asked_Read{});
        return nullptr;
    }
    const std::string& key = found->native();
    std::shared_ptr<const Parse_Record>& record = *Run_Parse_Slot(key, layout);  // filled: another path to it
    if (!record) record = Record_Parse(*found, key, layout, format);
    Keep_Asked_Read(path.native(), layout, Asked_Read{record});
    return record.get();
}

}  // namespace

const Labour_Table_Buffer* Run_Table(const std::filesystem::path& path, const Table_Format& format,
                                     Table_Read_Result& result) {
    if (!Table_Run_Active()) return nullptr;
    const Parse_Record* record = Run_Record(path, format);
    if (!record || !record->filled) return nullptr;
    result = Table_Read_Result{};
    result.ok = true;
    result.whole = true;
    result.version = record->version;
    return record->filled.get();
}

Table_Read_Result Buka_Read(const std::filesystem::path& path, const Table_Format& format,
                            Labour_Table_Buffer& table) {
    if (Table_Run_Active()) {
        const Parse_Record* record = Run_Record(path, format);
        return Run_Outcome(path, record, record ? Replay(*record, format, table) : Table_Read_Result{});
    }
    auto found = Find_Table_Path(path);
    if (!found) return Missing_Table(path);
    // Read as in a run: one version of the table, whole.
    const common::Steady_Read_Result bytes = common::Read_File_Steady(*found);
    if (!bytes.ok) return File_Not_Read(path, bytes.message, bytes.changed);
    const common::Read_Result file = common::Decode_Cp932_Bytes(*found, bytes.bytes);
    if (!file.ok) return File_Not_Read(path, file.message, false);
    Table_Read_Result result = Parse_Labour_Table(file.text, format, table);
    Parse_Outcome(path, result);
    return result;
}

Table_Write_Result Buka_Write(const std::filesystem::path& path, const Table_Format& format,
                              const Labour_Table_Buffer& table, const Figures_As_Written& as_written) {
    Forget_Table_Reads();
    common::Write_Result written =
        common::Write_Cp932_File(path, Compose_Labour_Table(table, format, as_written));
    // The table an editor saved is read at once by the calculation that follows: it was put in place whole.
    if (written.ok) common::Note_Own_Version(path, written.version);
    Table_Write_Result result;
    result.ok = written.ok;
    result.notice = written.notice;
    if (!written.ok)
        result.message = "歩掛ファイル " + path.string() + " を書き込めません（" + written.message + "）。";
    return result;
}

}  // namespace valkaro::tables
