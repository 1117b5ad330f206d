// The result-file writers: header, entries, correction text and the clearing after each entry.
#include "estimator/calc/calc_result_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "common/code_page.h"
#include "common/cp932_file.h"
#include "common/dates.h"
#include "common/entry_amount.h"
#include "common/file_replace.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "common/seq_file.h"
#include "common/seq_tape.h"
#include "common/tape_file_stream.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/entry_check.h"

namespace valkaro::calc {

namespace {

int Clamp_Count(int count, int limit) {
    return std::clamp(count, 0, limit);
}

// "yyyy/mm/dd" of the project period, or nothing when the year is 0. Months and days out of range roll
// over as the date function of the original did.
std::string Period_Text(int year, int month, int day) {
    if (year == 0) return {};
    int y = year, m = month;
    if (m < 1 || m > 12) {
        int months = y * 12 + (m - 1);
        y = months / 12;
        m = months % 12 + 1;
    }
    if (y >= 100 && y <= 9999 && common::Is_Valid_Date(y, m, 1)) {
        const double serial = common::Date_Serial(y, m, 1) + (day - 1);
        const common::Ymd d = common::Date_Parts(serial);
        y = d.year, m = d.month, day = d.day;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", y, m, day);
    return text;
}

void Period_Value(common::Seq_Writer& w, int year, int month, int day) {
    const std::string text = Period_Text(year, month, day);
    if (text.empty()) {
        w.Integer(0);
    } else {
        w.String(text);
    }
}

}  // namespace

namespace {

bool Append_To_Result(Global_Block& g, std::string_view utf8, bool truncate) {
    if (common::Tape_File_Stream* stream = g.Result_Output.Stream) {
        // The run's file starts empty: the header, the one text written truncating, is the first on it.
        stream->Tape().Raw(utf8);
        return true;
    }
    if (g.Result_Output.Buffering != 0) {
        if (truncate) g.Result_Output.Text.clear();
        g.Result_Output.Text += utf8;
        return true;
    }
    // Without a run's stream or a buffer the text goes to the file where it stands (Open_Result_File).
    const common::Convert_Result bytes = common::Utf8_To_Cp932_Lossy(utf8);
    const common::Open_Result out = Open_Result_File(truncate ? O_TRUNC : O_APPEND);
    bool written = out.fd >= 0 && common::Write_All(out.fd, bytes.text);
    if (out.fd >= 0 && ::close(out.fd) != 0) written = false;
    if (!written) {
        g.Calc_Run_Notes.Result_Write_Failed = 1;
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path Result_File_Path() {
    return common::Data_Folder() / Result_File_Name;
}

common::Open_Result Open_Result_File(int flags) {
    const std::filesystem::path path = Result_File_Path();
    const common::Replace_Target target = common::Replace_Target_Of(path);
    if (!target.ok) {
        common::Open_Result refused;
        refused.message = target.message;
        return refused;
    }
    // A pipe another user put at the name is refused, not waited on for a reader.
    common::Open_Result opened =
        common::Open_Regular_File(target.path, O_WRONLY | O_CREAT | O_NOFOLLOW | flags);
    if (opened.fd < 0 && opened.error != 0)
        opened.message = path.string() + " を書き込めません（" + common::Error_Reason(opened.error) + "）。";
    return opened;
}

std::string Compose_Calc_Head(const Global_Block& g) {
    const Initial_Settings_Record& s = g.Initial_Settings;
    common::Seq_Writer w;
    // "$HEAD1": surveying.
    w.String("$HEAD1");
    w.String(g.JYOKEN.Job_Title);
    if (g.JYOKEN.D1[4] == 1.0) {
        w.Double(g.JYOKEN.D1[5]);
    } else {
        w.Integer(0);
    }
    w.Integer(s.Labour_Subtotal() ? 1 : 0);
    w.Integer(s.Reference_Shown() != Initial_Settings_Record::Reference::None ? 1 : 0);
    for (int i = 5; i <= 9; ++i) w.Integer(0);
    w.Integer(s.Option(7));
    // "$HEAD2": design; the desired price only when its check box is on, as for surveying.
    w.String("$HEAD2");
    w.String(g.SEKI_JYOKEN_1.Job_Title);
    if (g.SEKI_JYOKEN_1.D1[4] == 1.0) {
        w.Double(g.SEKI_JYOKEN_1.D1[5]);
    } else {
        w.Integer(0);
    }
    for (int i = 3; i <= 10; ++i) w.Integer(0);
    for (int block = 3; block <= 9; ++block) {
        w.String("$HEAD" + std::to_string(block));
        for (int i = 1; i <= 10; ++i) w.Integer(0);
    }
    const Project_Header_Record& h = g.Project_Header;
    w.String("$HEAD10");
    w.String(h.Job_Name);
    w.String(h.Job_Location);
    w.String(h.Work_Summary);
    Period_Value(w, h.Start_Year, h.Start_Month, h.Start_Day);
    Period_Value(w, h.End_Year, h.End_Month, h.End_Day);
    w.String(h.Header_Texts[1]);
    w.String(h.Header_Texts[2]);
    w.Integer(0);
    w.Integer(0);
    w.Integer(0);
    return w.Text();
}

namespace {

// The correction label made from rates 1 to 13 (`rates` points at rate 1), joined as a product or as a
// sum; empty when there is none. Pairs 14 and 15 never enter it.
std::string Make_Correction_Label(bool multiply, const double* rates) {
    std::string text;
    if (multiply) {
        for (int k = 1; k <= 13; ++k) {
            const double rate = rates[k - 1];
            if (rate == 0) continue;
            if (k == 1) {
                text += common::Format_0_0_Opt(rate);
            } else {
                text += "×" + common::Format_0_0_Opt(rate);
            }
        }
        if (text.find("×") == std::string::npos) text.clear();
    } else {
        text = "1";
        for (int k = 1; k <= 13; ++k) {
            const double rate = rates[k - 1];
            if (rate > 0) {
                text += "+" + common::Format_0_0_Opt(rate);
            } else if (rate < 0) {
                text += common::Format_0_0_Opt(rate);
            }
        }
    }
    if (text == "1") text.clear();
    if (!text.empty()) {
        for (std::size_t at; (at = text.find("+-")) != std::string::npos;) text.replace(at, 2, "-");
        text += " =";
    }
    return text;
}

// The entries of a run mostly carry the same rates, so the label made last is kept with the rates (by their
// bits) and the joining it was made from, one per thread.
const std::string& Correction_Label(bool multiply, const double* rates) {
    struct Made {
        bool valid = false;
        bool multiply = false;
        double rates[13] = {};
        std::string label;
    };
    thread_local Made made;
    if (!made.valid || made.multiply != multiply || std::memcmp(made.rates, rates, sizeof made.rates) != 0) {
        made.label = Make_Correction_Label(multiply, rates);
        std::memcpy(made.rates, rates, sizeof made.rates);
        made.multiply = multiply;
        made.valid = true;
    }
    return made.label;
}

}  // namespace

void Prepare_Calc_Item(Global_Block& g) {
    Calc_Item_Record& c = g.Calc_Item;
    if (!g.Initial_Settings.Correction_Formula()) g.Correction_Text = "1";
    if (g.Correction_Text.empty()) {
        const std::string& text = Correction_Label(g.Multiply_Corrections != 0, &c.Corr_Rates[1]);
        if (!text.empty()) {
            for (int k = 2; k <= 13; ++k) {
                if (c.Corr_Labels[k].empty()) {
                    c.Corr_Labels[k] = text;
                    c.Corr_Rates[k] = c.Value_48;
                    break;
                }
            }
        }
    }
    for (int k = 1; k <= 12; ++k) {
        if (c.Corr_Rates[k] == 0) c.Corr_Labels[k].clear();
    }
    c.Line_Flag = 1;
}

namespace {

// The entry written after what `w` holds: Compose_Calc_Item's text. `w` is a Seq_Writer, or the tape of the
// run's file, which records the same calls.
template <class Writer>
void Write_Calc_Item(Global_Block& g, Writer& w) {
    using common::Row;
    using common::Values;
    Calc_Item_Record& c = g.Calc_Item;
    Line_Block_Record& b = g.Line_Block;
    const Initial_Settings_Record& s = g.Initial_Settings;
    const bool detail = g.Breakdown_Type_Copy != 0;
    Values(w, c.Domain_Code, c.Domain_No, c.Domain_Name, c.Row_Code, c.Row_No, c.Row_Name);
    if (detail && c.Block_Mode > 0) {
        // Each "T" doubled where the code stands, keeping its storage.
        for (std::size_t at = c.Type_Code.find('T'); at != std::string::npos;
             at = c.Type_Code.find('T', at + 2))
            c.Type_Code.insert(at, 1, 'T');
    }
    Values(w, c.Type_Code, c.Block_Mode, c.Line_Flag, c.Spare_10);
    // Every doubled code carries its heads and breakdown rows, the 999th item's too: the readers take a
    // "$TT" record's breakdown by its code, whatever its number.
    if (detail && c.Block_Mode > 0) {
        const int heads = Clamp_Count(b.Head_Count, Max_Heads);
        w.Integer(heads);
        for (int h = 1; h <= heads; ++h) w.Row_String(b.Head_Names[h]);
        w.End_Row();
        w.Integer(heads);
        for (int h = 1; h <= heads; ++h) w.Row_Double(b.Head_Values[h]);
        w.End_Row();
        const int rows = Clamp_Count(b.Breakdown_Count, Max_Lines);
        w.Integer(rows);
        const auto& v = b.Breakdown_Values;
        for (int r = 1; r <= rows; ++r) {
            Row(w, b.Breakdown_Codes[r], b.Breakdown_Names[r], v[1][r], v[2][r], v[3][r], v[4][r], v[5][r],
                v[6][r], v[7][r], v[8][r], v[9][r], v[10][r]);
        }
    }
    const int lines = Clamp_Count(b.Line_Count, Max_Lines);
    w.Integer(lines);
    for (int i = 1; i <= lines; ++i) {
        // The two spec texts (規格) are one field: the quoting rule looks at the whole of it.
        Row(w, b.Name[i], common::Joined_Text{b.Spec[i], "  ", b.Spec_2[i]}, b.Qty[i], b.Unit[i],
            b.Unit_Price[i], b.Amount[i], b.Remark[i], c.Line_Flag, c.Spare_10);
        b.Spec_2[i].clear();
    }
    // The closing values of every entry; most of its fifteen correction pairs are an empty label and a
    // zero rate, which the tape keeps by the run.
    Values(w, c.Label_13, c.Sheet_Title, c.Base_Qty, c.Value_16, c.Base_Unit);
    common::Text_Number_Pairs(w, &c.Corr_Labels[1], &c.Corr_Rates[1], 15);
    Values(w, c.Value_48, c.Text_49, c.Value_50, b.Value_51, b.Spare_52);
    if (s.Reference_Shown() != Initial_Settings_Record::Reference::None) {
        w.String(b.Ref_Text);
    } else {
        w.Integer(0);
    }
    if (s.Condition_Text()) {
        const int count = Clamp_Count(b.Content_Count, Max_Content);
        w.String("$NAIYOU");
        w.Integer(count);
        for (int i = 1; i <= count; ++i) w.String(b.Content[i]);
    }
}

}  // namespace

namespace {

// What the statement prints for the entry Calc_Item and Line_Block hold: its amount, and whether the
// statement can hold every amount it prints for the entry (lines, block totals, per-unit amount, the
// entry's amount).
struct Entry_Statement {
    double amount = 0;
    bool held = true;
};

Entry_Statement Statement_Of(const Global_Block& g) {
    const Calc_Item_Record& c = g.Calc_Item;
    const Line_Block_Record& b = g.Line_Block;
    // A unit-price table prints its block but adds nothing to the statement's totals.
    const bool totalled = c.Type_Code != "$T999" && c.Type_Code != "$TT999";
    const int lines = Clamp_Count(b.Line_Count, Max_Lines);
    // Written with its heads and breakdown rows, as a "$TT" item (Write_Calc_Item).
    if (g.Breakdown_Type_Copy != 0 && c.Block_Mode > 0) {
        double direct = 0;
        for (int i = 1; i <= lines; ++i) direct += common::Breakdown_Line_Amount(b.Qty[i], b.Unit_Price[i]);
        const int heads = Clamp_Count(b.Head_Count, Max_Heads);
        const int rows = Clamp_Count(b.Breakdown_Count, Max_Lines);
        const bool draftsman_counted =
            !common::Draftsman_Split_Off([&](int k) -> const std::string& { return c.Corr_Labels[k]; });
        const auto price = [&](int k) { return k <= heads ? b.Head_Values[k] : 0.0; };
        for (int r = 1; r <= rows; ++r)
            direct += common::Breakdown_Row_Labour([&](int k) { return b.Breakdown_Values[k][r]; }, price,
                                                   draftsman_counted);
        const common::Breakdown_Price priced =
            common::Breakdown_Item_Price(direct, c.Base_Qty, c.Value_16, c.Value_48);
        return {totalled ? priced.Amount : 0, common::Amounts_Held(priced)};
    }
    if (c.Type_Code == "$T000") {
        // The row's closing block.
        Entry_Statement closing;
        for (int i = 1; i <= lines; ++i) {
            // The base figures of an overhead block print as they stand, counted or not.
            closing.held =
                closing.held && common::Amount_Held(b.Unit_Price[i]) && common::Amount_Held(b.Amount[i]);
            if (!common::Closing_Line_Counts(b.Unit[i], b.Qty[i])) continue;
            const double amount = common::Closing_Line_Amount(b.Unit[i], b.Qty[i], b.Unit_Price[i]);
            closing.held = closing.held && common::Amount_Held(amount);
            closing.amount += amount;
        }
        closing.held = closing.held && common::Amount_Held(closing.amount);
        return closing;
    }
    const common::Item_Price priced = common::Ordinary_Item_Price(
        lines,
        [&](int i) {
            return common::Statement_Line{b.Name[i], b.Unit[i], b.Qty[i], b.Unit_Price[i], b.Amount[i]};
        },
        c.Base_Qty, c.Value_16, c.Value_48);
    return {totalled ? priced.Amount : 0, common::Amounts_Held(priced)};
}

// The check of an entry once it is priced, before it is written: a quantity the statement holds can still
// make an amount it cannot (999,999,999,999 places of a boring). An entry the statement cannot hold is named
// for the end of the run and its per-entry members are cleared as a write clears them. Returns whether the
// entry may be written.
bool Entry_Amount_Priced(Global_Block& g, const Entry_Statement& entry) {
    if (entry.held) return true;
    Note_Unpriced_Entry(g, Entry_Name(g.Calc_Item) + ": 金額が" + common::Format_Comma_0(Max_Quantity) +
                               "円を超えるため計上していません");
    Clear_Calc_Item(g);
    return false;
}

}  // namespace

double Entry_Amount(const Global_Block& g) {
    const Entry_Statement entry = Statement_Of(g);
    return entry.held ? entry.amount : 0;
}

std::string Compose_Calc_Item(Global_Block& g) {
    common::Seq_Writer w;
    Write_Calc_Item(g, w);
    return w.Take_Text();
}

void Clear_Calc_Item(Global_Block& g) {
    Calc_Item_Record& c = g.Calc_Item;
    for (int k = 1; k <= 15; ++k) {
        c.Corr_Labels[k].clear();
        c.Corr_Rates[k] = 0;
    }
    c.Text_49.clear();
    c.Value_50 = 0;
    g.Line_Block.Breakdown_Count = 0;
    g.Line_Block.Ref_Text.clear();
    g.Line_Block.Content_Count = 0;
    g.Correction_Text.clear();
    c.Unchosen_Lists.clear();
}

bool Calc_Head_Write(Global_Block& g) {
    return Append_To_Result(g, Compose_Calc_Head(g), true);
}

Item_Written Calc_Item_Write(Global_Block& g) {
    const Entry_Statement entry = Statement_Of(g);
    if (!Entry_Amount_Priced(g, entry)) return {};
    Prepare_Calc_Item(g);
    bool ok = true;
    if (common::Tape_File_Stream* stream = g.Result_Output.Stream) {
        // The entry is recorded as its values; worker threads make and write its text while the run goes on.
        Write_Calc_Item(g, stream->Tape());
        stream->Piece_Done();
    } else if (g.Result_Output.Buffering != 0) {
        // The entry goes straight onto the end of the run's buffer.
        common::Seq_Writer w(std::move(g.Result_Output.Text));
        Write_Calc_Item(g, w);
        g.Result_Output.Text = w.Take_Text();
    } else {
        ok = Append_To_Result(g, Compose_Calc_Item(g), false);
    }
    if (ok) {
        g.Item_Written_Mark = std::int16_t{1};
        Note_Written_Entry_Lists(g);
    }
    Clear_Calc_Item(g);
    return {ok, entry.amount};
}

Item_Written Closing_Item_Write(Global_Block& g) {
    g.Calc_Item.Value_16 = g.Calc_Item.Base_Qty;
    return Calc_Item_Write(g);
}

}  // namespace valkaro::calc
