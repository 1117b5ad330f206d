#include "editor/model/estimate_writer.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "common/code_page.h"
#include "common/file_replace.h"
#include "common/file_report.h"
#include "common/numbers.h"
#include "common/seq_file.h"
#include "common/worker_threads.h"
#include "editor/model/result_file_grammar.h"

namespace editor {

namespace {

// One record of the file after the header.
struct Record {
    enum class Kind : std::uint8_t { Own_Row_Item, Lump_Item, Breakdown_Item, Ordinary_Item, Table, Comment };
    Kind kind;
    std::int32_t r = 0, n = 0;  // the row and the item number of an item's record
    Estimate_Table* table;
    Estimate_Row* row = nullptr;
    Estimate_Item* item = nullptr;  // the item written (the table's own item for Kind::Table)
};

// Runs `visit` on each record of the model after the header, in file order. Which kind an item's record is
// follows from the item alone.
template <class Visit>
void For_Each_Record(Estimate_Model& model, Visit visit) {
    for (std::size_t t = 1; t < model.Estimate_Tables.size(); ++t) {
        Estimate_Table& table = model.Estimate_Tables[t];
        if (table.Row_Count == 0) {
            if (table.Table_Item.Type_Code == Own_Row_Code)
                visit(Record{Record::Kind::Table, 0, 0, &table, nullptr, &table.Table_Item});
            continue;
        }
        for (std::int32_t r = 1; r <= table.Row_Count && static_cast<std::size_t>(r) < table.Rows.size();
             ++r) {
            Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
            if (row.Item_Count == 0 && row.Base_Item_Count == 0) continue;
            // The items in use, in the order of their numbers up to the row's count: item numbers run on
            // through a domain, so most numbers of a row hold no item.
            for (auto& [n, item] : row.Items) {
                if (n > row.Item_Count) break;
                Record::Kind kind = Record::Kind::Ordinary_Item;
                if (item.Has_Breakdown == 1)
                    kind = Record::Kind::Own_Row_Item;
                else if (item.Type_Code == Lump_Code)
                    kind = Record::Kind::Lump_Item;
                else if (item.Type_Code.compare(0, 3, "$TT") == 0)
                    kind = Record::Kind::Breakdown_Item;
                visit(Record{kind, r, n, &table, &row, &item});
            }
        }
        if (Starts_With(table.Comment.Type_Code, "$C"))
            visit(Record{Record::Kind::Comment, 0, 0, &table, nullptr, nullptr});
    }
}

// The breakdown rows a breakdown item's record holds: its count within the rows it has.
std::int32_t Breakdown_Rows_Written(const Estimate_Item& item) {
    const std::int32_t rows = std::clamp<std::int32_t>(
        item.Breakdown_Count, 0, static_cast<std::int32_t>(item.Breakdown_Rows.size()) - 1);
    return std::max<std::int32_t>(rows, 0);
}

// The text of the header and the records, from a model it leaves as it is: what writing a record changes in
// its item is Adjust_Record's, after the record's text.
class Record_Text {
  public:
    explicit Record_Text(common::Quoted_Writer& out) : out_(out) {}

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

    void Write(const Record& record) {
        switch (record.kind) {
            case Record::Kind::Own_Row_Item:
                Own_Row_Item(*record.table, *record.row, *record.item);
                break;
            case Record::Kind::Lump_Item:
                Lump_Item(*record.table, *record.row, record.r, record.n, *record.item);
                break;
            case Record::Kind::Breakdown_Item:
                Breakdown_Item(*record.table, *record.row, *record.item);
                break;
            case Record::Kind::Ordinary_Item:
                Ordinary_Item(*record.table, *record.row, *record.item);
                break;
            case Record::Kind::Table:
                Table_Record(*record.table, *record.item);
                break;
            case Record::Kind::Comment:
                Comment_Record(*record.table);
                break;
        }
    }

    // Head_Count is written as it stands (within 0..10), its heads as at least one; the breakdown rows as
    // many as the item holds.
    void Breakdown_Item(const Estimate_Table& table, const Estimate_Row& row, const Estimate_Item& item) {
        Fields_1_6(table, row);
        S(item.Type_Code);
        L(item.Block_Mode);
        L(item.Line_Flag);
        Filler();
        const std::int32_t written_heads = std::clamp<std::int32_t>(item.Head_Count, 0, 10);
        L(written_heads);
        const std::int32_t heads = written_heads == 0 ? 1 : written_heads;
        for (std::int32_t k = 1; k <= heads; ++k)
            out_.Unquoted_Field(item.Heads.Names(static_cast<std::size_t>(k)));
        out_.End_Line();
        L(heads);
        for (std::int32_t k = 1; k <= heads; ++k)
            out_.Unquoted_Number(item.Heads.Values(static_cast<std::size_t>(k)));
        out_.End_Line();
        const std::int32_t breakdowns = Breakdown_Rows_Written(item);
        L(breakdowns);
        for (std::int32_t b = 1; b <= breakdowns; ++b) {
            const Breakdown_Row& breakdown = item.Breakdown_Rows[static_cast<std::size_t>(b)];
            out_.Unquoted_Field(breakdown.Code);
            out_.Unquoted_Field(breakdown.Name);
            for (int k = 1; k <= 10; ++k) out_.Unquoted_Number(breakdown.Values[static_cast<std::size_t>(k)]);
            out_.End_Line();
        }
        Lines(item.TT_Line_Count, item.TT_Lines);
        Fields_13_53(item);
        if (breakdowns > 0 || item.Content_Count > 0) Content(item.Content_Count, item);
    }

  private:
    void S(std::string_view text) { out_.String_Line(text); }
    void L(std::int64_t value) { out_.Integer_Line(value); }
    void D(double value) { out_.Double_Line(value); }
    void Filler() { out_.String_Line("0"); }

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

    // Fields 13-53 of an ordinary, breakdown or own-row item, its pairs as they stand before the comment
    // sort that follows them.
    void Fields_13_53(const Estimate_Item& item) {
        Fields_13_17(item);
        const Correction_Pairs pairs = Compose_Pairs(item);
        const bool flag = item.Line_Flag == 1;
        Pairs(pairs, 1, 5);
        if (flag) Pairs(pairs, 6, 15);
        Fields_48_53(item, flag);
    }

    // Fields 48-53: 49 and 50 only on an item with its line flag set.
    template <class Item>
    void Fields_48_53(const Item& item, bool flag) {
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
    void Ordinary_Item(const Estimate_Table& table, const Estimate_Row& row, const Estimate_Item& item) {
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
    void Own_Row_Item(const Estimate_Table& table, const Estimate_Row& row, const Estimate_Item& item) {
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

    // The lump item's fields come from the row's base items r and n; pairs 6-15 are its own.
    void Lump_Item(const Estimate_Table& table, const Estimate_Row& row, std::int32_t r, std::int32_t n,
                   const Estimate_Item& head) {
        const Estimate_Item& base_r = row.Base_Items[r];
        const Estimate_Item& base_n = row.Base_Items[n];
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

    // The table's own record; an item without its one line writes an empty line.
    void Table_Record(const Estimate_Table& table, const Estimate_Item& item) {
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
        Line(item.Lines.empty() ? Estimate_Line{} : item.Lines[0]);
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
        Fields_48_53(comment, flag);
        if (comment.Content_Count > 0) Content(comment.Content_Count, comment);
    }

    common::Quoted_Writer& out_;
};

// What writing a record changes in its item, so that the model holds what the file reads back as: a
// breakdown item's Head_Count of 0 becomes 1 (within 0..10), its Breakdown_Count and Line_Count follow its
// breakdown rows and its lines take their codes as names; an item's correction labels that begin with
// コメント move to its comments; a lump item without the line flag drops its pairs 6-15; the table's own
// item gets its one line.
void Adjust_Record(const Record& record) {
    if (record.kind == Record::Kind::Comment) return;
    Estimate_Item& item = *record.item;
    switch (record.kind) {
        case Record::Kind::Lump_Item:
            if (item.Line_Flag != 1) item.Clear_Corrections_From(6);
            return;
        case Record::Kind::Ordinary_Item:
        case Record::Kind::Own_Row_Item:
            if (item.Line_Count == 0 && item.Type_Code.empty()) return;
            break;
        case Record::Kind::Breakdown_Item: {
            item.Head_Count = std::clamp<std::int32_t>(item.Head_Count, 0, 10);
            if (item.Head_Count == 0) item.Head_Count = 1;
            item.Breakdown_Count = Breakdown_Rows_Written(item);
            item.Line_Count = item.Breakdown_Count;
            if (item.Lines.size() < static_cast<std::size_t>(item.Breakdown_Count) + 1)
                item.Lines.resize(static_cast<std::size_t>(item.Breakdown_Count) + 1);
            for (std::int32_t b = 1; b <= item.Breakdown_Count; ++b)
                item.Lines[static_cast<std::size_t>(b)].Name =
                    item.Breakdown_Rows[static_cast<std::size_t>(b)].Code;
            if (item.Breakdown_Count == 0) item.Line_Count = item.TT_Line_Count;
            break;
        }
        case Record::Kind::Table:
            if (item.Lines.empty()) item.Lines.resize(1);
            break;
        case Record::Kind::Comment:
            return;
    }
    Comment_Sort(item, Compose_Pairs(item), item.Line_Flag == 1);
}

Write_Report Report_Of(const common::Write_Result& result, const std::filesystem::path& path, bool clean) {
    Write_Report report{result.ok, result.message, result.version, result.notice};
    // As the file functions tell it of a text written whole.
    if (result.ok && !clean) common::Add_Notice(report.notice, common::Replaced_Characters_Notice(path));
    return report;
}

}  // namespace

std::string Estimate_File_Text(Estimate_Model& model) {
    common::Quoted_Writer out;
    Record_Text text(out);
    text.Header(model);
    For_Each_Record(model, [&](const Record& record) {
        text.Write(record);
        Adjust_Record(record);
    });
    return out.Take_Text();
}

void Write_Breakdown_Item(common::Quoted_Writer& out, const Estimate_Table& table, const Estimate_Row& row,
                          Estimate_Item& item) {
    Record_Text(out).Breakdown_Item(table, row, item);
    Adjust_Record({Record::Kind::Breakdown_Item, 0, 0, nullptr, nullptr, &item});
}

// The file's last steps, on a worker thread when one can be had: the flush to the disk and the rename.
struct Estimate_File_Writing::Finishing {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::unique_ptr<common::File_Replacement> file;
    common::Write_Result result;

    void Commit() {
        common::Write_Result committed = file->Commit();
        std::lock_guard lock(mutex);
        result = std::move(committed);
        done = true;
        ended.notify_all();
    }
};

// The records a piece of the text written side by side holds (Estimate_File_Writing): about half a
// megabyte of a statement's text. A statement of fewer than two pieces is written in one go.
constexpr std::size_t Records_Per_Piece = 1024;
// The most threads the pieces are made on, this one among them.
constexpr std::size_t Max_Piece_Threads = 4;

Estimate_File_Writing::Estimate_File_Writing(const std::filesystem::path& path, Estimate_Model& model)
    : path_(path), finishing_(std::make_shared<Finishing>()) {
    finishing_->file = std::make_unique<common::File_Replacement>(path);
    common::File_Replacement& file = *finishing_->file;
    // The text goes to the file a piece of about a megabyte at a time: a large statement is never held
    // whole beside the model, and each piece is encoded while it is still in the cache.
    constexpr std::size_t Piece_Bytes = 1u << 20;
    common::Quoted_Writer out;
    auto append = [&] {
        std::string piece = out.Take_Text();
        clean_ = common::Utf8_To_Cp932_Lossy_In_Place(piece) && clean_;
        file.Append(piece);
    };
    Record_Text text(out);
    text.Header(model);
    std::vector<Record> records;
    For_Each_Record(model, [&](const Record& record) { records.push_back(record); });
    const std::size_t helpers = std::min(Max_Piece_Threads, common::Worker_Thread_Count() + 1) - 1;
    if (records.size() < 2 * Records_Per_Piece || helpers == 0) {
        for (const Record& record : records) {
            text.Write(record);
            Adjust_Record(record);
            if (out.Text().size() >= Piece_Bytes) append();
        }
        append();
    } else {
        // A large statement's records are written in pieces side by side, each piece's text encoded on the
        // thread that made it, and the pieces go to the file in order, each as soon as those before it have
        // gone: whichever thread finds the next piece due made appends it. A record's text and what writing it
        // changes concern its own item alone (a lump item's record reads the row's base items, which no
        // record changes), so the pieces are what the writing in one go makes.
        append();
        struct Piece {
            std::string text;
            bool made = false;
            bool clean = true;
        };
        std::vector<Piece> pieces((records.size() + Records_Per_Piece - 1) / Records_Per_Piece);
        std::mutex order;
        std::size_t due = 0;  // the next piece to go to the file
        bool failed = false;
        auto make = [&](std::size_t k) noexcept {
            Piece made;
            try {
                common::Quoted_Writer piece_out;
                Record_Text piece_text(piece_out);
                const std::size_t from = k * Records_Per_Piece;
                const std::size_t to = std::min(from + Records_Per_Piece, records.size());
                for (std::size_t at = from; at < to; ++at) {
                    piece_text.Write(records[at]);
                    Adjust_Record(records[at]);
                }
                made.text = piece_out.Take_Text();
                made.clean = common::Utf8_To_Cp932_Lossy_In_Place(made.text);
                made.made = true;
            } catch (const std::bad_alloc&) {
            }
            std::lock_guard<std::mutex> lock(order);
            if (!made.made) failed = true;
            if (failed) return;
            pieces[k] = std::move(made);
            try {
                for (; due < pieces.size() && pieces[due].made; ++due) {
                    clean_ = pieces[due].clean && clean_;
                    file.Append(pieces[due].text);
                    std::string().swap(pieces[due].text);
                }
            } catch (const std::bad_alloc&) {
                failed = true;  // the file's own message could not be made
            }
        };
        common::Run_Parts(pieces.size(), helpers, make);
        if (failed) throw std::bad_alloc();
    }
    if (common::Run_On_Worker([finishing = finishing_] { finishing->Commit(); })) committing_ = true;
}

Estimate_File_Writing::~Estimate_File_Writing() {
    if (finishing_) Finish();
}

Write_Report Estimate_File_Writing::Finish() {
    if (!committing_) {
        finishing_->Commit();
    } else {
        std::unique_lock lock(finishing_->mutex);
        finishing_->ended.wait(lock, [this] { return finishing_->done; });
    }
    const Write_Report report = Report_Of(finishing_->result, path_, clean_);
    finishing_.reset();
    return report;
}

Write_Report Estimate_File_Write(const std::filesystem::path& path, Estimate_Model& model) {
    return Estimate_File_Writing(path, model).Finish();
}

}  // namespace editor
