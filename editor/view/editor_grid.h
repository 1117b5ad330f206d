// What the two grid editors of nimboEdit show, without a window: a grid of cell texts with their
// alignment and tool tips, the hidden key of each line, and the closing steps every redraw of an editor
// ends with (the data folder's result file written, read back and recalculated, the totals under the grid).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/view/editor_data.h"

namespace editor {

enum class Cell_Align { Left, Centre, Right };

struct Edit_Cell {
    std::string text;
    Cell_Align align = Cell_Align::Left;
    std::string tip;
    bool operator==(const Edit_Cell&) const = default;
};

// A grid of `columns` columns; the last column holds the line's key. It starts with `lines` lines and
// grows to hold every line written, so no line of a large table is left unseen.
class Edit_Grid {
  public:
    Edit_Grid(int lines, int columns);
    int Lines() const { return static_cast<int>(cells_.size()); }
    int Columns() const { return columns_; }
    int Key_Column() const { return columns_ - 1; }

    void Set(int line, int column, std::string text, Cell_Align align);
    void Set_Tip(int line, int column, std::string tip);
    const Edit_Cell& Cell(int line, int column) const;
    const std::string& Text(int line, int column) const { return Cell(line, column).text; }
    const std::string& Key(int line) const { return Text(line, Key_Column()); }

    // The line the drawing left current.
    int Current_Line = 0;

  private:
    int columns_;
    std::vector<std::vector<Edit_Cell>> cells_;
};

// The parts of a line key ("Tanka=名前=1=2=3"): empty for an empty key.
std::vector<std::string> Key_Parts(std::string_view key);
// A key part read as a number and taken to the nearest whole number (0 when it is none).
std::int32_t Key_Number(const std::vector<std::string>& parts, std::size_t index);

// The three amount boxes under an editor grid: the grand total, its consumption tax and both together.
struct Edit_Totals {
    std::string txtGKin, txtGZei, txtGKei;
    bool operator==(const Edit_Totals&) const = default;
};
Edit_Totals Edit_Totals_Of(double grand_total);

// The end of every editor redraw: Data_Path becomes the data folder's result file, the model is written
// there, read back and recalculated. A write that fails keeps the model as it is (the old file is not read
// back); a read-back the reader refuses keeps the model as written. Either is told in `message`.
struct Edit_Closing {
    bool ok = true;
    std::string message;  // in Japanese, naming the file
    Edit_Totals totals;
    std::string notice;  // of the write, which went through: who can no longer write the file
};
// `recalc` is the recalculation the window shows (the main window's); none: the session's own.
Edit_Closing Edit_View_Close(Editor_Session& session, const std::function<Recalc_Report()>& recalc = {});

// Where the current cell goes after a key in the floating box has taken its text back: Enter and Tab go
// one column right and, from the column left of the key column, to column 0 of the next line; Up and
// Down one line, never into the fixed lines nor past the last line.
enum class Cell_Key { Enter, Tab, Up, Down };
struct Cell_Place {
    int line = 0, column = 0;
    bool operator==(const Cell_Place&) const = default;
};
Cell_Place Cell_After_Key(Cell_Key key, Cell_Place current, int lines, int columns, int fixed_lines = 2);

// Where the current cell stands in a grid of `lines` lines and `columns` columns: any line, the heading lines
// included (a click on any line makes it current), and any column but the hidden key column. A redraw keeps
// the cell where it stood; one that left fewer lines keeps it on the last.
Cell_Place Cell_Within(Cell_Place place, int lines, int columns);

// What the floating box opens with: a typed character (code above 32, or a double-byte one) alone, any
// other key (Enter, space, Escape, Backspace, F2, an input-method key) the cell's text.
std::string Cell_Edit_Open_Text(const std::string& cell_text, const std::string& typed);

// The item Current_Table, Current_Row, Current_Item of the model, or none when the selection names no item.
Estimate_Item* Current_Item_Of(Estimate_Model& model);

// The answers of the editors' commands.
inline constexpr const char* Not_Editable_Text = "編集項目ではありません。";
inline constexpr const char* Not_Editable_Title = "編集確認";
inline constexpr const char* Delete_Title = "データの削除確認";

// Said after the reason a typed value was refused for.
inline constexpr const char* Not_Kept_Text = "入力した内容は保存されません。";

struct Edit_Outcome {
    bool changed = false;  // the model changed: redraw
    bool redraw = false;   // the window redraws (also when nothing changed)
    std::string message;   // told to the user with `title`, OK button only
    std::string title;
    std::string value;  // the value typed, as a refusal names it: 数量「10」
};

// An edit of the statement made by `edit` and taken as the redraw's closing steps will take it: on a copy,
// written in the result file's form, read back and recalculated. When that succeeds the statement becomes
// the copy, so that what is drawn next follows amounts worked out again from the edit. When it fails (an
// amount too large to hold, a value the file cannot carry back), a statement that could be recalculated
// refuses the edit where it was typed: it keeps its values, and the outcome says why, naming the value typed
// and giving the recalculation's reason. A statement whose last recalculation failed takes the edit as it is
// (it may be one step of mending it).
Edit_Outcome Edit_Checked(Editor_Session& session, const std::function<Edit_Outcome(Estimate_Model&)>& edit);

}  // namespace editor
