// Recalculation: every formula evaluated after the formulas it depends on, found with an explicit stack so
// that a long chain of cells cannot exhaust the call stack; a formula met again while it is being
// evaluated closes a cycle and reads as #CYCLE!.
#include "platform/workbook/evaluate.h"
#include "platform/workbook/workbook.h"

namespace workbook {

namespace {

struct Cell_At {
    Sheet* sheet;
    Cell* cell;
};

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
        const auto& rows = s->Rows();
        for (auto r = rows.lower_bound(range.first_row); r != rows.end() && r->first <= range.last_row; ++r) {
            const auto& cells = r->second.cells;
            for (auto c = cells.lower_bound(range.first_col); c != cells.end() && c->first <= range.last_col;
                 ++c) {
                const Cell& cell = c->second;
                if (cell.Has_Formula() && cell.calc_active)
                    visit(Value::Of_Error(Error_Code::Cycle));
                else if (!cell.value.Is_Empty())
                    visit(cell.value);
            }
        }
    }

  private:
    Workbook& book_;
    Sheet* holder_ = nullptr;
};

// The parsed form of a cell's formula, parsed on first need; null when the text does not parse.
const Formula* Parsed(Cell& cell) {
    if (!cell.parsed && !cell.parse_failed) {
        auto result = Parse_Formula(cell.formula);
        if (auto* formula = std::get_if<Formula>(&result))
            cell.parsed = std::make_shared<const Formula>(std::move(*formula));
        else
            cell.parse_failed = true;
    }
    return cell.parsed.get();
}

// Formula cells that `formula` reads, held by `holder` (a range contributes the formula cells inside it).
void Collect_Precedents(Workbook& book, Sheet* holder, const Formula& formula, std::vector<Cell_At>& out) {
    for (const Node& node : formula.nodes) {
        if (node.kind != Node::Kind::Ref) continue;
        Sheet* sheet = node.ref.has_sheet ? book.Find_Sheet(node.ref.sheet) : holder;
        if (!sheet) continue;
        int r1 = std::min(node.ref.first.row, node.ref.last.row),
            r2 = std::max(node.ref.first.row, node.ref.last.row);
        int c1 = std::min(node.ref.first.col, node.ref.last.col),
            c2 = std::max(node.ref.first.col, node.ref.last.col);
        const auto& rows = sheet->Rows();
        for (auto r = rows.lower_bound(r1); r != rows.end() && r->first <= r2; ++r) {
            const auto& cells = r->second.cells;
            for (auto c = cells.lower_bound(c1); c != cells.end() && c->first <= c2; ++c)
                if (c->second.Has_Formula()) out.push_back({sheet, const_cast<Cell*>(&c->second)});
        }
    }
}

}  // namespace

void Workbook::Ensure_Calculated() {
    if (calc_dirty_) Recalculate();
}

void Workbook::Recalculate() {
    ++calc_generation_;
    const std::uint32_t generation = calc_generation_;
    Book_Cells source(*this);
    struct Frame {
        Cell_At at;
        std::vector<Cell_At> precedents;
        std::size_t next = 0;
        bool collected = false;
    };
    std::vector<Frame> stack;
    auto done = [&](const Cell* cell) { return cell->calc_generation == generation && !cell->calc_active; };

    for (auto& sheet : sheets_) {
        for (auto& [row, data] : sheet->rows_) {
            for (auto& [col, root] : data.cells) {
                if (!root.Has_Formula() || done(&root)) continue;
                root.calc_generation = generation;
                root.calc_active = true;
                stack.push_back(Frame{{sheet.get(), &root}, {}, 0, false});
                while (!stack.empty()) {
                    Frame& frame = stack.back();
                    const Formula* formula = Parsed(*frame.at.cell);
                    if (!frame.collected) {
                        if (formula) Collect_Precedents(*this, frame.at.sheet, *formula, frame.precedents);
                        frame.collected = true;
                    }
                    bool descended = false;
                    while (frame.next < frame.precedents.size()) {
                        Cell_At next = frame.precedents[frame.next++];
                        if (next.cell->calc_generation == generation)
                            continue;  // done, or on the stack (a cycle)
                        next.cell->calc_generation = generation;
                        next.cell->calc_active = true;
                        stack.push_back(Frame{next, {}, 0, false});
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
        }
    }
    calc_dirty_ = false;
}

}  // namespace workbook
