// Recalculation: every formula evaluated after the formulas it depends on, found with an explicit stack so
// that a long chain of cells cannot exhaust the call stack; a formula met again while it is being
// evaluated closes a cycle and reads as #CYCLE!.
#include <memory>
#include <unordered_map>

#include "platform/workbook/evaluate.h"
#include "platform/workbook/workbook.h"

namespace workbook {

namespace {

struct Cell_At {
    Sheet* sheet;
    Cell* cell;
};

// Calls `visit` for every written cell of rows r1..r2 and columns c1..c2, row by row.
template <class Visit>
void Each_Cell(const Sheet& sheet, int r1, int c1, int r2, int c2, Visit visit) {
    const auto& rows = sheet.Rows();
    for (auto r = rows.lower_bound(r1); r != rows.end() && r->first <= r2; ++r) {
        const auto& cells = r->second.cells;
        for (auto c = cells.lower_bound(c1); c != cells.end() && c->first <= c2; ++c) visit(c->second);
    }
}

class Book_Cells : public Cell_Source {
  public:
    explicit Book_Cells(Workbook& book) : book_(book) {}
    void Set_Holder(Sheet* holder) { holder_ = holder; }

    Sheet* Resolve(const std::string* sheet) const { return sheet ? book_.Find_Sheet(*sheet) : holder_; }

    bool Has_Sheet(const std::string* sheet) const override { return Resolve(sheet) != nullptr; }

    Value Cell_Value(const std::string* sheet, int row, int col) const override {
        Sheet* s = Resolve(sheet);
        if (!s) return Value::Of_Error(Error_Code::Ref);
        const Cell* cell = s->Find_Cell(row, col);
        if (!cell) return Value{};
        if (cell->Has_Formula() && cell->calc_active) return Value::Of_Error(Error_Code::Cycle);
        return cell->value;
    }

    void For_Each_Value(const std::string* sheet, const Range& range,
                        const std::function<void(const Value&)>& visit) const override {
        Sheet* s = Resolve(sheet);
        if (!s) return;
        Each_Cell(*s, range.first_row, range.first_col, range.last_row, range.last_col, [&](const Cell& cell) {
            if (cell.Has_Formula() && cell.calc_active)
                visit(Value::Of_Error(Error_Code::Cycle));
            else if (!cell.value.Is_Empty())
                visit(cell.value);
        });
    }

    // Every formula of a range is computed before a formula that reads the range, so a range's total is
    // the same each time it is read in one recalculation: it is taken once. A total that met a formula
    // still being computed (a cycle) is not kept.
    Range_Total Sum_Range(const std::string* sheet, const Range& range) const override {
        Sheet* s = Resolve(sheet);
        if (!s) return {};
        const Range_Key key{s, range.first_row, range.first_col, range.last_row, range.last_col};
        auto known = totals_.find(key);
        if (known != totals_.end()) return known->second;
        Range_Total result;
        bool in_cycle = false;
        Each_Cell(*s, range.first_row, range.first_col, range.last_row, range.last_col, [&](const Cell& cell) {
            if (cell.Has_Formula() && cell.calc_active) {
                in_cycle = true;
                if (!result.error) result.error = Error_Code::Cycle;
            } else if (cell.value.Is_Error()) {
                if (!result.error) result.error = cell.value.error;
            } else if (cell.value.Is_Number()) {
                result.total += cell.value.number;
            }
        });
        if (!in_cycle) totals_.emplace(key, result);
        return result;
    }

    // The formula cells of a range of a sheet, found once per recalculation.
    const std::vector<Cell*>& Formula_Cells(Sheet* sheet, int r1, int c1, int r2, int c2) {
        const Range_Key key{sheet, r1, c1, r2, c2};
        auto known = formula_cells_.find(key);
        if (known != formula_cells_.end()) return known->second;
        std::vector<Cell*>& found = formula_cells_[key];
        Each_Cell(*sheet, r1, c1, r2, c2, [&](const Cell& cell) {
            if (cell.Has_Formula()) found.push_back(const_cast<Cell*>(&cell));
        });
        return found;
    }

  private:
    struct Range_Key {
        Sheet* sheet;
        int r1, c1, r2, c2;
        bool operator==(const Range_Key&) const = default;
    };
    struct Range_Key_Hash {
        std::size_t operator()(const Range_Key& k) const noexcept {
            std::size_t h = std::hash<const void*>()(k.sheet);
            for (int v : {k.r1, k.c1, k.r2, k.c2}) h = h * 1000003u ^ std::hash<int>()(v);
            return h;
        }
    };
    Workbook& book_;
    Sheet* holder_ = nullptr;
    mutable std::unordered_map<Range_Key, Range_Total, Range_Key_Hash> totals_;
    std::unordered_map<Range_Key, std::vector<Cell*>, Range_Key_Hash> formula_cells_;
};

// The parsed form of a cell's formula; null when the text does not parse.
std::unique_ptr<const Formula> Parse_Cell(const Cell& cell) {
    auto result = Parse_Formula(cell.formula);
    if (auto* formula = std::get_if<Formula>(&result)) return std::make_unique<const Formula>(std::move(*formula));
    return nullptr;
}

// Formula cells that `formula` reads, held by `holder` (a range contributes the formula cells inside it).
void Collect_Precedents(Workbook& book, Book_Cells& source, Sheet* holder, const Formula& formula,
                        std::vector<Cell_At>& out) {
    for (const Node& node : formula.nodes) {
        if (node.kind != Node::Kind::Ref) continue;
        Sheet* sheet = node.ref.has_sheet ? book.Find_Sheet(node.ref.sheet) : holder;
        if (!sheet) continue;
        int r1 = std::min(node.ref.first.row, node.ref.last.row),
            r2 = std::max(node.ref.first.row, node.ref.last.row);
        int c1 = std::min(node.ref.first.col, node.ref.last.col),
            c2 = std::max(node.ref.first.col, node.ref.last.col);
        if (r1 == r2 && c1 == c2) {
            const Cell* cell = sheet->Find_Cell(r1, c1);
            if (cell && cell->Has_Formula()) out.push_back({sheet, const_cast<Cell*>(cell)});
            continue;
        }
        for (Cell* cell : source.Formula_Cells(sheet, r1, c1, r2, c2)) out.push_back({sheet, cell});
    }
}

}  // namespace

namespace {

// Computes `root`, a formula cell of `sheet`, after every formula it depends on that this calculation
// (`generation`) has not computed yet.
void Compute(Workbook& book, Book_Cells& source, std::uint32_t generation, Sheet* sheet, Cell& root) {
    // A formula on the way: its parsed form lives as long as the frame, so no cell keeps one.
    struct Frame {
        Cell_At at;
        std::vector<Cell_At> precedents;
        std::size_t next = 0;
        bool collected = false;
        std::unique_ptr<const Formula> formula;
    };
    std::vector<Frame> stack;
    root.calc_generation = generation;
    root.calc_active = true;
    stack.push_back(Frame{{sheet, &root}, {}, 0, false, nullptr});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (!frame.collected) {
            frame.formula = Parse_Cell(*frame.at.cell);
            if (frame.formula) Collect_Precedents(book, source, frame.at.sheet, *frame.formula, frame.precedents);
            frame.collected = true;
        }
        const Formula* formula = frame.formula.get();
        bool descended = false;
        while (frame.next < frame.precedents.size()) {
            Cell_At next = frame.precedents[frame.next++];
            if (next.cell->calc_generation == generation) continue;  // done, or on the stack (a cycle)
            next.cell->calc_generation = generation;
            next.cell->calc_active = true;
            stack.push_back(Frame{next, {}, 0, false, nullptr});
            descended = true;
            break;
        }
        if (descended) continue;
        Cell* cell = frame.at.cell;
        source.Set_Holder(frame.at.sheet);
        cell->value = formula ? Evaluate(*formula, source) : Value::Of_Error(Error_Code::Name);
        cell->calc_active = false;
        stack.pop_back();
    }
}

}  // namespace

void Workbook::Ensure_Calculated() {
    if (calc_dirty_) Recalculate();
}

void Workbook::Recalculate() {
    ++calc_generation_;
    const std::uint32_t generation = calc_generation_;
    for (auto& sheet : sheets_) Filled(sheet.get());
    Book_Cells source(*this);
    for (auto& sheet : sheets_)
        for (auto& [row, data] : sheet->rows_)
            for (auto& [col, root] : data.cells)
                if (root.Has_Formula() && root.calc_generation != generation) Compute(*this, source, generation, sheet.get(), root);
    calc_dirty_ = changed_since_generation_ = false;
}

Value Workbook::Computed_Value(Sheet& sheet, int row, int col) {
    Cell* cell = sheet.Mutable_Cell(row, col);
    if (!cell) return Value{};
    if (calc_dirty_ && cell->Has_Formula()) {
        // Only what this cell depends on; the rest waits for the next read. Nothing changed since this
        // generation began: what it computed holds, and the next read computes only what it has not.
        if (changed_since_generation_) {
            ++calc_generation_;
            changed_since_generation_ = false;
        }
        if (cell->calc_generation != calc_generation_) {
            Book_Cells source(*this);
            Compute(*this, source, calc_generation_, &sheet, *cell);
        }
    }
    return cell->value;
}

}  // namespace workbook
