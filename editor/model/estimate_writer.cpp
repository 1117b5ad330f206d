#include "editor/model/estimate_writer.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "common/file_io.h"
#include "common/numbers.h"
#include "common/seq_file.h"
#include "editor/model/estimate_reader.h"

namespace editor {

namespace {

class Record_Writer {
  public:
    explicit Record_Writer(common::Quoted_Writer& out) : out_(out) {}
    // Called after each whole record (the text then ends at a line end), for a caller that takes the text
    // away in pieces.
    std::function<void()> after_record;

    void Write(Estimate_Model& model) {
        Header(model);
        for (std::size_t t = 1; t < model.Estimate_Tables.size(); ++t) Table(model.Estimate_Tables[t]);
    }

    void Breakdown_Item(const Estimate_Table& table, const Estimate_Row& row, Estimate_Item& item) {
        Fields_1_6(table, row);
        S(item.Type_Code);
        L(item.Block_Mode);
        L(item.Line_Flag);
        Filler();
        item.Head_Count = std::clamp<std::int32_t>(item.Head_Count, 0, 10);
        L(item.Head_Count);
        if (item.Head_Count == 0) item.Head_Count = 1;
        for (std::int32_t k = 1; k <= item.Head_Count; ++k)
            out_.Unquoted_Field(item.Heads.Names(static_cast<std::size_t>(k)));
        out_.End_Line();
        L(item.Head_Count);
        for (std::int32_t k = 1; k <= item.Head_Count; ++k)
            out_.Unquoted_Number(item.Heads.Values(static_cast<std::size_t>(k)));
        out_.End_Line();
        const std::int32_t rows = std::clamp<std::int32_t>(
            item.Breakdown_Count, 0, static_cast<std::int32_t>(item.Breakdown_Rows.size()) - 1);
        item.Breakdown_Count = std::max<std::int32_t>(rows, 0);
        L(item.Breakdown_Count);
        item.Line_Count = item.Breakdown_Count;
        if (item.Lines.size() < static_cast<std::size_t>(item.Breakdown_Count) + 1)
            item.Lines.resize(static_cast<std::size_t>(item.Breakdown_Count) + 1);
        for (std::int32_t b = 1; b <= item.Breakdown_Count; ++b) {
            const Breakdown_Row& breakdown = item.Breakdown_Rows[static_cast<std::size_t>(b)];
            out_.Unquoted_Field(breakdown.Code);
            out_.Unquoted_Field(breakdown.Name);
            for (int k = 1; k <= 10; ++k) out_.Unquoted_Number(breakdown.Values[static_cast<std::size_t>(k)]);
            out_.End_Line();
            item.Lines[static_cast<std::size_t>(b)].Name = breakdown.Code;
        }
        Lines(item.TT_Line_Count, item.TT_Lines);
        if (item.Breakdown_Count == 0) item.Line_Count = item.TT_Line_Count;
        Fields_13_53(item);
        if (item.Breakdown_Count > 0 || item.Content_Count > 0) Content(item.Content_Count, item);
    }

  private:
    void S(std::string_view text) { out_.String_Line(text); }
    void L(std::int64_t value) { out_.Integer_Line(value); }
    void D(double value) { out_.Double_Line(value); }
    void Filler() { out_.String_Line("0"); }

    void Header(const Estimate_Model& model) {
        for (int n = 1; n <= 10; ++n) {
            S("$HEAD" + std::to_string(n));
            if (n < 10) {
                const Header_Domain_Block& block = model.Head_Blocks[static_cast<std::size_t>(n)];
                S(block.Title);
                S(block.Amount_Text);
                L(block.Labour_Subtotal_Flag);
                L(block.Ref_Text_Flag);
                for (int k = 0; k < 5; ++k) Filler();
                L(block.Decimals_Option);
            } else {
                const Statement_Head_Block& head = model.Statement_Head;
                S(head.Job_Name_10);
                S(head.Location);
                S(head.Summary);
                S(head.Period_From);
                S(head.Period_To);
                S(head.Submit_To);
                S(head.Issue_Date);
                Filler();
                Filler();
                L(head.Adjust_Amount);
            }
        }
    }

    void Table(Estimate_Table& table) {
        if (table.Row_Count == 0) {
            if (table.Table_Item.Type_Code == Own_Row_Code) Table_Record(table);
            return;
        }
        for (std::int32_t r = 1; r <= table.Row_Count && static_cast<std::size_t>(r) < table.Rows.size();
             ++r) {
            Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
            if (row.Item_Count == 0 && row.Base_Item_Count == 0) continue;
            for (std::int32_t n = 0; n <= row.Item_Count; ++n) {
                Estimate_Item* item = row.Items.Find(n);
                if (!item) continue;
                if (item->Has_Breakdown == 1)
                    Own_Row_Item(table, row, *item);
                else if (item->Type_Code == Lump_Code)
                    Lump_Item(table, row, r, n);
                else if (item->Type_Code.compare(0, 3, "$TT") == 0)
                    Breakdown_Item(table, row, *item);
                else
                    Ordinary_Item(table, row, *item);
                if (after_record) after_record();
            }
        }
        if (Starts_With(table.Comment.Type_Code, "$C")) Comment_Record(table);
    }

    void Fields_1_6(const Estimate_Table& table, const Estimate_Row& row) {
        S(table.Domain_Code);
        L(table.Domain_No);
        S(table.Domain_Name);
        S(row.Row_Code);
        L(row.Row_No);
        S(row.Row_Name);
    }

    void Line(const Estimate_Line& line) {
        out_.String(line.Name);
        out_.String(line.Spec);
        out_.Double(line.Qty);
        out_.String(line.Unit);
        out_.Double(line.Unit_Price);
        out_.Double(line.Amount);
        out_.String(line.Remark);
        out_.String("0");
        out_.String("0");
        out_.End_Line();
    }

    // Field 12: the count and as many lines as the item holds.
    void Lines(std::int32_t count, const std::vector<Estimate_Line>& lines) {
        const std::int32_t written =
            std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(lines.size()) - 1);
        L(written);
        for (std::int32_t j = 1; j <= written; ++j) Line(lines[static_cast<std::size_t>(j)]);
    }

    void Pairs(const Correction_Pairs& pairs, int first, int last) {
        for (int k = first; k <= last; ++k) {
            S(pairs.Labels[static_cast<std::size_t>(k)]);
            D(pairs.Rates[static_cast<std::size_t>(k)]);
        }
    }

    template <class Item>
    void Fields_13_17(const Item& item) {
        S(item.Label_13);
        S(item.Sheet_Title);
        D(item.Base_Qty);
        D(item.Value_16);
        S(item.Base_Unit);
    }

    void Content(std::int16_t count, const Item_Texts& content) {
        const int written = std::clamp<int>(count, 0, 10);
        S("$NAIYOU");
        L(written);
        for (int j = 1; j <= written; ++j) S(content.Content(static_cast<std::size_t>(j)));
    }

    // Fields 13-53 of an ordinary, breakdown or own-row item, then the in-memory comment sort.
    void Fields_13_53(Estimate_Item& item) {
        Fields_13_17(item);
        const Correction_Pairs pairs = Compose_Pairs(item);
        const bool flag = item.Line_Flag == 1;
        Pairs(pairs, 1, 5);
        if (flag) Pairs(pairs, 6, 15);
        Comment_Sort(item, pairs, flag);
        D(item.Value_48);
        if (flag) {
            S(item.Text_49);
            D(item.Value_50);
        }
        D(item.Value_51);
        Filler();
        S(item.Ref_Text);
    }

    // An entry without lines is still written, with fields 13-53, as the estimating program writes
    // it; only a place that holds no entry at all (no item code) is passed over.
    void Ordinary_Item(const Estimate_Table& table, const Estimate_Row& row, Estimate_Item& item) {
        if (item.Line_Count == 0 && item.Type_Code.empty()) return;
        Fields_1_6(table, row);
        S(item.Type_Code);
        L(item.Block_Mode);
        L(item.Line_Flag);
        Filler();
        Lines(item.Line_Count, item.Lines);
        Fields_13_53(item);
        if (item.Content_Count > 0) Content(item.Content_Count, item);
    }

    // An item the reader filed under row 1 from the table's own row goes back as such a record, so
    // that it stays out of the row's amount when read again.
    void Own_Row_Item(const Estimate_Table& table, const Estimate_Row& row, Estimate_Item& item) {
        if (item.Line_Count == 0 && item.Type_Code.empty()) return;
        S(table.Domain_Code);
        L(table.Domain_No);
        S(table.Domain_Name);
        S(Own_Row_Code);
        L(0);
        S(row.Row_Name);
        S(item.Type_Code);
        L(item.Block_Mode);
        L(item.Line_Flag);
        Filler();
        Lines(item.Line_Count, item.Lines);
        Fields_13_53(item);
        if (item.Content_Count > 0) Content(item.Content_Count, item);
    }

    void Lump_Item(const Estimate_Table& table, Estimate_Row& row, std::int32_t r, std::int32_t n) {
        Estimate_Item& head = row.Items[n];
        const Estimate_Item& base_r = std::as_const(row.Base_Items)[r];
        const Estimate_Item& base_n = std::as_const(row.Base_Items)[n];
        const bool flag = head.Line_Flag == 1;
        Fields_1_6(table, row);
        S(head.Type_Code);
        L(base_r.Block_Mode);
        L(head.Line_Flag);
        Filler();
        // Fields 13-53 follow even after a count of 0, as the estimating program writes them.
        Lines(base_r.Line_Count, base_r.Lines);
        Fields_13_17(base_n);
        for (std::size_t k = 1; k <= 5; ++k) {
            S(base_n.Corr_Labels(k));
            D(base_n.Corr_Rates(k));
        }
        if (flag) {
            for (std::size_t k = 6; k <= 15; ++k) {
                S(head.Corr_Labels(k));
                D(head.Corr_Rates(k));
            }
        } else {
            head.Clear_Corrections_From(6);
        }
        D(base_n.Value_48);
        if (flag) {
            S(head.Text_49);
            D(head.Value_50);
        }
        D(base_n.Value_51);
        Filler();
        S(head.Ref_Text);
        if (head.Content_Count > 0) Content(head.Content_Count, head);
    }

    void Table_Record(Estimate_Table& table) {
        Estimate_Item& item = table.Table_Item;
        S(table.Domain_Code);
        L(table.Domain_No);
        S(table.Domain_Name);
        S(item.Type_Code);
        Filler();
        Filler();
        S(Lump_Code);
        Filler();
        L(item.Line_Flag);
        Filler();
        Filler();
        if (item.Lines.empty()) item.Lines.resize(1);
        Line(item.Lines[0]);
        Fields_13_53(item);
    }

    // A comment table's record, after the table's rows, with its own flag, pairs and texts.
    void Comment_Record(const Estimate_Table& table) {
        const Comment_Item& comment = table.Comment;
        const bool flag = comment.Line_Flag == 1;
        S(table.Domain_Code);
        L(table.Domain_No);
        S(table.Domain_Name);
        S(comment.Type_Code);
        L(comment.Value_5);
        S(comment.Text_6);
        S(comment.Text_7);
        Filler();
        L(comment.Line_Flag);
        Filler();
        const std::int32_t count = std::clamp<std::int32_t>(
            comment.Line_Count, 0, static_cast<std::int32_t>(comment.Comment_Lines.size()) - 1);
        L(count);
        for (std::int32_t j = 1; j <= count; ++j) {
            const Comment_Line& line = comment.Comment_Lines[static_cast<std::size_t>(j)];
            auto cells = [&](const auto& list) {
                for (std::size_t k = 1; k < list.size(); ++k) out_.String(list[k]);
            };
            cells(line.Cells_1);
            cells(line.Cells_2);
            cells(line.Cells_3);
            cells(line.Cells_4);
            cells(line.Cells_5);
            out_.End_Line();
        }
        Fields_13_17(comment);
        for (std::size_t k = 1; k <= (flag ? 15u : 5u); ++k) {
            S(comment.Corr_Labels(k));
            D(comment.Corr_Rates(k));
        }
        D(comment.Value_48);
        if (flag) {
            S(comment.Text_49);
            D(comment.Value_50);
        }
        D(comment.Value_51);
        Filler();
        S(comment.Ref_Text);
        if (comment.Content_Count > 0) Content(comment.Content_Count, comment);
    }

    common::Quoted_Writer& out_;
};

}  // namespace

std::string Estimate_File_Text(Estimate_Model& model) {
    common::Quoted_Writer out;
    Record_Writer(out).Write(model);
    return out.Take_Text();
}

void Write_Breakdown_Item(common::Quoted_Writer& out, const Estimate_Table& table, const Estimate_Row& row,
                          Estimate_Item& item) {
    Record_Writer(out).Breakdown_Item(table, row, item);
}

Write_Report Estimate_File_Write(const std::filesystem::path& path, Estimate_Model& model) {
    // The text goes to the file a piece of about a megabyte at a time: a large statement is never held
    // whole beside the model, and each piece is encoded while it is still in the cache.
    constexpr std::size_t Piece_Bytes = 1u << 20;
    common::Cp932_File_Replacement file(path);
    common::Quoted_Writer out;
    Record_Writer writer(out);
    writer.after_record = [&] {
        if (out.Text().size() < Piece_Bytes) return;
        std::string piece = out.Take_Text();
        file.Append(piece);
    };
    writer.Write(model);
    std::string rest = out.Take_Text();
    file.Append(rest);
    common::Write_Result result = file.Commit();
    return {result.ok, result.message};
}

}  // namespace editor
