/*
 * Holds the grid the editor windows draw and carries an edit from the typed key to the saved
 * statement. A typed value goes through Edit_Checked, which tries it on a copy and replaces the
 * session's model only when the copy survives being written, read back and recalculated. A redraw
 * then ends in Edit_View_Close, which does the same round trip through the real result file and
 * returns the totals. The small functions between them read line keys and keep the current cell
 * inside the visible columns.
 */
#include "editor/view/editor_grid.h"

#include <algorithm>
#include <cmath>

#include "common/consumption_tax.h"
#include "common/file_report.h"
#include "common/numbers.h"
#include "editor/model/editor_utils.h"
#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_writer.h"
#include "editor/view/main_view.h"
#include "editor/view/result_file.h"

namespace editor {

Edit_Grid::Edit_Grid(int lines, int columns)
    : columns_(columns), cells_(static_cast<std::size_t>(lines), std::vector<Edit_Cell>(columns)) {}

void Edit_Grid::Set(int line, int column, std::string text, Cell_Align align) {
    if (line < 0 || column < 0 || column >= columns_) return;
    if (line >= Lines()) cells_.resize(static_cast<std::size_t>(line) + 1, std::vector<Edit_Cell>(columns_));
    Edit_Cell& cell = cells_[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)];
    cell.text = std::move(text);
    cell.align = align;
    Current_Line = line;
}

void Edit_Grid::Set_Tip(int line, int column, std::string tip) {
    if (line < 0 || column < 0 || column >= columns_) return;
    if (line >= Lines()) cells_.resize(static_cast<std::size_t>(line) + 1, std::vector<Edit_Cell>(columns_));
    cells_[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)].tip = std::move(tip);
}

const Edit_Cell& Edit_Grid::Cell(int line, int column) const {
    // A place outside the grid reads as one shared blank cell, so callers need no bounds check of
    // their own.
    static const Edit_Cell empty;
    if (line < 0 || line >= Lines() || column < 0 || column >= columns_) return empty;
    return cells_[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)];
}

std::vector<std::string> Key_Parts(std::string_view key) {
    if (key.empty()) return {};
    auto parts = Split_Text(key, "=");
    return parts ? *parts : std::vector<std::string>{};
}

std::int32_t Key_Number(const std::vector<std::string>& parts, std::size_t index) {
    if (index >= parts.size()) return 0;
    // Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives
    // 4.
    const double value = std::nearbyint(common::Val(parts[index]));
    // Written as a negated range test so that NaN also ends as 0; casting a value outside the
    // range would be undefined.
    if (!(value > -2147483648.0 && value < 2147483648.0)) return 0;
    return static_cast<std::int32_t>(value);
}

Edit_Totals Edit_Totals_Of(double grand_total) {
    const double tax = common::Consumption_Tax(grand_total);
    return {Amount_Box_Text(grand_total), Amount_Box_Text(tax), Amount_Box_Text(tax + grand_total)};
}

Edit_Closing Edit_View_Close(Editor_Session& session, const std::function<Recalc_Report()>& recalc) {
    Edit_Closing closing;
    const std::filesystem::path path = session.Data_File();
    session.Data_Path = path.string();
    // Without a Replace_Changed_File handler the answer counts as no, and the other program's file
    // stays.
    if (session.Known_Versions.Changed_Since_Known(path) &&
        !(session.Replace_Changed_File && session.Replace_Changed_File(path))) {
        // Another program's statement is there now: it stays, and the edits stay in the editor.
        closing.ok = false;
        closing.message = Changed_File_Kept_Text(path);
    } else if (const Write_Report written = Estimate_File_Write(path, session.model); !written.ok) {
        closing.ok = false;
        closing.message = Write_Failure_Text(path, written);
    } else {
        // The version just written becomes the known one; otherwise the next redraw would take the
        // editor's own write for another program's.
        session.Known_Versions.Note(path, written.version);
        closing.notice = written.notice;
        // The reader leaves the model as it was when it refuses the file.
        const Read_Report read = Estimate_File_Read(path, session.model);
        if (!read.ok) {
            closing.ok = false;
            closing.message = read.message + "\n" + common::Read_Detail_Text(read.detail);
        }
    }
    // Runs even after a failed write or read, because the totals below come from the model in
    // memory. Its message is used only when no earlier failure has left one, and it does not clear
    // ok.
    const Recalc_Report report = recalc ? recalc() : session.Recalc();
    if (!report.ok && closing.message.empty()) closing.message = report.message;
    closing.totals = Edit_Totals_Of(session.model.Grand_Total);
    return closing;
}

Cell_Place Cell_After_Key(Cell_Key key, Cell_Place current, int lines, int columns, int fixed_lines) {
    Cell_Place next = current;
    switch (key) {
        case Cell_Key::Enter:
        case Cell_Key::Tab:
            // Column columns - 2 is the last one before the key column. With 6 columns, Enter in
            // column 4 goes to column 0 of the next line and in column 2 to column 3; in column 4
            // of the last line the cell stays.
            if (current.column == columns - 2 && current.line < lines - 1) {
                next = {current.line + 1, 0};
            } else if (current.column < columns - 2) {
                next.column = current.column + 1;
            }
            break;
        case Cell_Key::Up:
            if (current.line > fixed_lines) next.line = current.line - 1;
            break;
        case Cell_Key::Down:
            if (current.line < lines - 1) next.line = current.line + 1;
            break;
    }
    return next;
}

Cell_Place Cell_Within(Cell_Place place, int lines, int columns) {
    return {std::clamp(place.line, 0, std::max(lines - 1, 0)),
            std::clamp(place.column, 0, std::max(columns - 2, 0))};
}

std::string Cell_Edit_Open_Text(const std::string& cell_text, const std::string& typed) {
    if (typed.empty()) return cell_text;
    // Plain char may be signed, which would make the bytes of a Japanese character negative and
    // fail the test for codes above 32.
    const unsigned char first = static_cast<unsigned char>(typed[0]);
    if (first > 32 && first != 127) return typed;
    return cell_text;
}

Estimate_Item* Current_Item_Of(Estimate_Model& model) {
    const std::int32_t t = model.Current_Table, R = model.Current_Row, I = model.Current_Item;
    // Tables, rows and items count from 1, so a selection of 0 names nothing. The sign is tested
    // before the cast, which would turn a negative number into a huge index.
    if (t < 1 || static_cast<std::size_t>(t) >= model.Estimate_Tables.size()) return nullptr;
    Estimate_Table& table = model.Estimate_Tables[static_cast<std::size_t>(t)];
    if (R < 1 || static_cast<std::size_t>(R) >= table.Rows.size()) return nullptr;
    Estimate_Row& row = table.Rows[static_cast<std::size_t>(R)];
    return I >= 1 && I <= row.Item_Count ? row.Items.Find(I) : nullptr;
}

// `edit` may run twice, first on the copy and then on the session's model, so it must work only on
// the model it is handed.
Edit_Outcome Edit_Checked(Editor_Session& session, const std::function<Edit_Outcome(Estimate_Model&)>& edit) {
    Estimate_Model trial = session.model;
    Edit_Outcome outcome = edit(trial);
    // Whatever becomes of the edit, the selection the command set stays, as it does when the edit is taken.
    session.model.Current_Table = trial.Current_Table;
    session.model.Current_Row = trial.Current_Row;
    session.model.Current_Item = trial.Current_Item;
    if (!outcome.changed) return outcome;
    std::string reason;
    // The text is read back into the copy itself, so what is recalculated and kept is what the
    // file can carry.
    const Read_Report read =
        Estimate_Text_Read(Estimate_File_Text(trial), session.Data_File().string(), trial);
    if (!read.ok) {
        reason = "結果ファイルに保存できません：" + common::Read_Detail_Text(read.detail);
    } else if (const Recalc_Report report = session.Recalc(trial); !report.ok) {
        reason = report.message;
    }
    if (reason.empty()) {
        session.model = std::move(trial);
        return outcome;
    }
    // A statement that could not be recalculated before takes the edit as it is: it may be one step of
    // mending it.
    if (!session.model.Totals_Valid) return edit(session.model);
    Edit_Outcome refused;
    refused.redraw = true;
    // A typed value 数量「10」 gives "数量「10」では", then the reason and the closing sentence; without a
    // value the text starts at the reason.
    refused.message = (outcome.value.empty() ? "" : outcome.value + "では") + reason + "。" + Not_Kept_Text;
    refused.title = Not_Editable_Title;
    refused.value = outcome.value;
    return refused;
}

}  // namespace editor
