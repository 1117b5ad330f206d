// Formula evaluation: arithmetic with the spreadsheet's conversions, comparisons and the function table.
#include "platform/workbook/evaluate.h"

#include <cmath>
#include <cstdlib>

#include "common/numbers.h"

namespace workbook {

std::optional<double> Text_To_Number(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    text = text.substr(b, e - b);
    if (text.empty()) return std::nullopt;
    bool digit = false;
    // strtod alone would also take "inf", "nan" and hexadecimal such as "0x10", so only characters
    // of plain decimal numbers get past this loop. At least one digit is required as well.
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch >= '0' && ch <= '9')
            digit = true;
        else if (ch == '+' || ch == '-' || ch == '.' || ch == 'e' || ch == 'E')
            continue;
        else
            return std::nullopt;
    }
    if (!digit) return std::nullopt;
    // A string_view need not end in a null character, which strtod relies on to stop.
    std::string copy(text);
    char* end = nullptr;
    double value = std::strtod(copy.c_str(), &end);
    // The loop checks characters, not their order: "1-2" passes it, but strtod stops after the 1
    // and `end` falls short. "1e999" is read to its end but gives infinity, so it is refused too.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

namespace {

double Power_Of_Ten(int digits) {
    return std::pow(10.0, digits);
}

}  // namespace

double Round_Half_Away_Digits(double value, int digits) {
    if (digits > 15) digits = 15;
    if (digits >= 0) return common::Round_Half_Away(value, digits);
    // Negative digits round to the left of the decimal point: 1260 with -2 is divided by 100 to
    // 12.6, rounded to 13 and scaled back to 1300.
    double scale = Power_Of_Ten(-digits);
    return common::Round_Half_Away(value / scale, 0) * scale;
}

double Round_Down_Digits(double value, int digits) {
    // Call lets digits up to 400 through, and a scale of 10^400 would be infinite, turning the
    // final division into NaN.
    if (digits > 15) digits = 15;
    double v = common::Cut_15(value);
    if (digits >= 0) {
        double scale = Power_Of_Ten(digits);
        // Scaling can bring binary noise back even after the first cut: 1.15 * 100 comes out just
        // below 115, and trunc would then yield 1.14 for two digits. The second cut restores 115
        // first.
        return std::trunc(common::Cut_15(v * scale)) / scale;
    }
    double scale = Power_Of_Ten(-digits);
    return std::trunc(common::Cut_15(v / scale)) * scale;
}

double Round_Up_Digits(double value, int digits) {
    if (digits > 15) digits = 15;
    double v = common::Cut_15(value);
    // Moves away from zero on both sides: 1.2 becomes 2 and -1.2 becomes -2. Noise matters here
    // too: 1.1 * 100 is slightly above 110, and without the cut after scaling ceil would give 111.
    auto away = [](double x) { return x < 0 ? std::floor(x) : std::ceil(x); };
    if (digits >= 0) {
        double scale = Power_Of_Ten(digits);
        return away(common::Cut_15(v * scale)) / scale;
    }
    double scale = Power_Of_Ten(-digits);
    return away(common::Cut_15(v / scale)) * scale;
}

namespace {

// Number of an operand, or the error that stops the arithmetic.
struct Number_Or_Error {
    // Meaningful only while `error` is empty, so callers test `error` first.
    double number = 0;
    std::optional<Error_Code> error;
};

// Conversion for arithmetic: an empty cell counts as 0, a truth value as its stored number, and a
// text must read as a number in full or it gives #VALUE!. An error operand keeps its own code, so
// the original cause reaches the final result.
Number_Or_Error To_Number(const Value& v) {
    switch (v.kind) {
        case Value::Kind::Empty:
            return {0, std::nullopt};
        case Value::Kind::Number:
        case Value::Kind::Boolean:
            return {v.number, std::nullopt};
        case Value::Kind::Text: {
            auto n = Text_To_Number(v.text);
            if (!n) return {0, Error_Code::Value};
            return {*n, std::nullopt};
        }
        case Value::Kind::Error:
            return {0, v.error};
    }
    return {0, Error_Code::Value};
}

std::string To_Text(const Value& v) {
    switch (v.kind) {
        case Value::Kind::Number:
            return common::Plain_Number_Text(v.number);
        case Value::Kind::Boolean:
            return v.number != 0 ? "TRUE" : "FALSE";
        case Value::Kind::Text:
            return v.text;
        // An empty cell joins as "". Errors do not get this far, because Binary returns them
        // before it converts to text.
        default:
            return "";
    }
}

// Turns infinity and NaN into #NUM!, so an overflow or a power such as (-8)^0.5 does not end up as
// a number in a cell.
Value Finite(double v) {
    return std::isfinite(v) ? Value::Of_Number(v) : Value::Of_Error(Error_Code::Num);
}

// Order of the spreadsheet's comparison: numbers, then texts (ignoring letter case), then truth values.
int Compare(const Value& a, const Value& b) {
    // Empty cells share rank 0 with numbers. Errors would as well, but Binary returns them before
    // comparing.
    auto rank = [](const Value& v) {
        switch (v.kind) {
            case Value::Kind::Text:
                return 1;
            case Value::Kind::Boolean:
                return 2;
            default:
                return 0;
        }
    };
    int ra = rank(a), rb = rank(b);
    if (ra != rb) {
        // An empty cell compares as "" with a text and as FALSE with a truth value.
        if (a.Is_Empty() && rb == 1) return b.text.empty() ? 0 : -1;
        if (b.Is_Empty() && ra == 1) return a.text.empty() ? 0 : 1;
        // Across ranks the contents are not looked at: the number 100 is less than the text "5",
        // and the text is not converted.
        return ra < rb ? -1 : 1;
    }
    if (ra == 1) {
        // The operands are const, so copies are folded. Only a to z change; other bytes compare by
        // their value.
        std::string x = a.text, y = b.text;
        for (auto* s : {&x, &y})
            for (char& ch : *s)
                if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    double x = a.Is_Empty() ? 0 : a.number, y = b.Is_Empty() ? 0 : b.number;
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Walks the formula tree, whose nodes refer to their children by index into `nodes`. It keeps only
// references, so the formula and the cell source must outlive it; Evaluate creates one for a
// single call. Errors travel as ordinary values, and each operation checks its operands for them.
class Evaluator {
  public:
    Evaluator(const Formula& formula, const Cell_Source& cells) : f_(formula), cells_(cells) {}

    Value Eval(int index) {
        const Node& node = f_.nodes[static_cast<std::size_t>(index)];
        switch (node.kind) {
            case Node::Kind::Constant:
                return node.constant;
            case Node::Kind::Ref:
                return Reference_Value(node.ref);
            case Node::Kind::Negate: {
                auto n = To_Number(Eval(node.children[0]));
                if (n.error) return Value::Of_Error(*n.error);
                return Value::Of_Number(-n.number);
            }
            case Node::Kind::Percent: {
                auto n = To_Number(Eval(node.children[0]));
                if (n.error) return Value::Of_Error(*n.error);
                return Value::Of_Number(n.number / 100);
            }
            case Node::Kind::Binary:
                return Binary_Chain(index);
            case Node::Kind::Call:
                return Call(node);
        }
        return Value::Of_Error(Error_Code::Value);
    }

  private:
    const std::string* Sheet_Of(const Reference& ref) const { return ref.has_sheet ? &ref.sheet : nullptr; }

    Value Reference_Value(const Reference& ref) {
        if (!cells_.Has_Sheet(Sheet_Of(ref))) return Value::Of_Error(Error_Code::Ref);
        // As a single value, a range is accepted only when both corners are the same cell: B2:B2
        // reads B2, while B2:B3 gives #VALUE!. Sum handles its reference arguments itself and does
        // not come through here.
        if (ref.is_range && !(ref.first.row == ref.last.row && ref.first.col == ref.last.col))
            return Value::Of_Error(Error_Code::Value);
        return cells_.Cell_Value(Sheet_Of(ref), ref.first.row, ref.first.col);
    }

    // A run of left-associative operators ("+J5+J6+J7...") is walked along its left spine without
    // recursion, so a long sum of terms cannot exhaust the stack.
    Value Binary_Chain(int index) {
        std::vector<int> spine;
        int current = index;
        while (f_.nodes[static_cast<std::size_t>(current)].kind == Node::Kind::Binary) {
            spine.push_back(current);
            current = f_.nodes[static_cast<std::size_t>(current)].children[0];
        }
        Value result = Eval(current);
        // The spine was gathered from the outermost operator inwards, so it is applied in reverse.
        // For 10-4-3 the walk ends at 10, then gives 6, then 3. Right operands still go through
        // Eval, so nesting on that side does recurse.
        for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
            const Node& node = f_.nodes[static_cast<std::size_t>(*it)];
            result = Binary(node.op, result, Eval(node.children[1]));
        }
        return result;
    }

    Value Binary(Binary_Op op, const Value& a, const Value& b) {
        switch (op) {
            case Binary_Op::Concat:
                // When both operands are errors, the left one is the result; the comparisons and
                // the arithmetic below keep the same order.
                if (a.Is_Error()) return a;
                if (b.Is_Error()) return b;
                return Value::Of_Text(To_Text(a) + To_Text(b));
            case Binary_Op::Eq:
            case Binary_Op::Ne:
            case Binary_Op::Lt:
            case Binary_Op::Gt:
            case Binary_Op::Le:
            case Binary_Op::Ge: {
                if (a.Is_Error()) return a;
                if (b.Is_Error()) return b;
                // One three-way result serves all six operators. Errors had to leave before this,
                // since Compare has no place for them and would treat them as numbers.
                int c = Compare(a, b);
                bool r = op == Binary_Op::Eq   ? c == 0
                         : op == Binary_Op::Ne ? c != 0
                         : op == Binary_Op::Lt ? c < 0
                         : op == Binary_Op::Gt ? c > 0
                         : op == Binary_Op::Le ? c <= 0
                                               : c >= 0;
                return Value::Of_Boolean(r);
            }
            default:
                break;
        }
        auto x = To_Number(a);
        if (x.error) return Value::Of_Error(*x.error);
        auto y = To_Number(b);
        if (y.error) return Value::Of_Error(*y.error);
        switch (op) {
            case Binary_Op::Add:
                return Finite(x.number + y.number);
            case Binary_Op::Sub:
                return Finite(x.number - y.number);
            case Binary_Op::Mul:
                return Finite(x.number * y.number);
            case Binary_Op::Div:
                // Tested before dividing, because the quotient would be infinite or NaN and Finite
                // would report #NUM! instead of #DIV/0!.
                if (y.number == 0) return Value::Of_Error(Error_Code::Div0);
                return Finite(x.number / y.number);
            case Binary_Op::Pow:
                // std::pow(0, 0) returns 1, so this case needs its own test. Zero to a negative
                // power would be infinite and end as #NUM! without the next line.
                if (x.number == 0 && y.number == 0) return Value::Of_Error(Error_Code::Num);
                if (x.number == 0 && y.number < 0) return Value::Of_Error(Error_Code::Div0);
                return Finite(std::pow(x.number, y.number));
            default:
                return Value::Of_Error(Error_Code::Value);
        }
    }

    // Arguments are treated in two ways: a reference adds only the numbers in its cells, while a
    // constant or expression is converted by To_Number. So SUM("3") is 3, but a referred cell
    // holding the text "3" adds nothing. The first argument with an error ends the sum.
    Value Sum(const Node& node) {
        double total = 0;
        for (int child : node.children) {
            const Node& arg = f_.nodes[static_cast<std::size_t>(child)];
            if (arg.kind == Node::Kind::Ref) {
                // Cells reached through a reference count only when they hold numbers.
                if (!cells_.Has_Sheet(Sheet_Of(arg.ref))) return Value::Of_Error(Error_Code::Ref);
                // The corners keep the order written in the formula, while Range requires first <=
                // last on both axes; a reversed range would visit no cells.
                Range range{std::min(arg.ref.first.row, arg.ref.last.row),
                            std::min(arg.ref.first.col, arg.ref.last.col),
                            std::max(arg.ref.first.row, arg.ref.last.row),
                            std::max(arg.ref.first.col, arg.ref.last.col)};
                const Cell_Source::Range_Total part = cells_.Sum_Range(Sheet_Of(arg.ref), range);
                if (part.error) return Value::Of_Error(*part.error);
                total += part.total;
                continue;
            }
            auto n = To_Number(Eval(child));
            if (n.error) return Value::Of_Error(*n.error);
            total += n.number;
        }
        // One check at the end is enough: once the total is infinite or NaN, further additions
        // cannot make it finite again.
        return Finite(total);
    }

    Value Call(const Node& node) {
        if (node.function == Function_Id::Sum) return Sum(node);
        // Every function other than SUM is read as a value and a digit count, so its node must
        // have two children. The value is converted first, so its error wins over one in the
        // digits.
        auto x = To_Number(Eval(node.children[0]));
        if (x.error) return Value::Of_Error(*x.error);
        auto d = To_Number(Eval(node.children[1]));
        if (d.error) return Value::Of_Error(*d.error);
        // This limit must come before the cast, since converting a double outside the range of int
        // is undefined.
        if (std::fabs(d.number) > 400) return Value::Of_Error(Error_Code::Num);
        // Fractional digits are cut toward zero: 2.9 counts as 2 and -1.5 as -1.
        int digits = static_cast<int>(std::trunc(d.number));
        switch (node.function) {
            case Function_Id::Round:
                return Finite(Round_Half_Away_Digits(x.number, digits));
            case Function_Id::Rounddown:
                return Finite(Round_Down_Digits(x.number, digits));
            case Function_Id::Roundup:
                return Finite(Round_Up_Digits(x.number, digits));
            default:
                return Value::Of_Error(Error_Code::Value);
        }
    }

    const Formula& f_;
    const Cell_Source& cells_;
};

}  // namespace

// Only the first error met is kept, while the total goes on adding numbers, so a caller must look
// at `error` before using `total`, as Evaluator's Sum does.
Cell_Source::Range_Total Cell_Source::Sum_Range(const std::string* sheet, const Range& range) const {
    Range_Total result;
    For_Each_Value(sheet, range, [&](const Value& v) {
        if (v.Is_Error() && !result.error) result.error = v.error;
        if (v.Is_Number()) result.total += v.number;
    });
    return result;
}

Value Evaluate(const Formula& formula, const Cell_Source& cells) {
    // A negative root means there is no node to start from; Eval would cast it to a huge unsigned
    // index.
    if (formula.root < 0) return Value::Of_Error(Error_Code::Value);
    Value v = Evaluator(formula, cells).Eval(formula.root);
    // A formula that refers to an empty cell shows 0, as the spreadsheet does.
    if (v.Is_Empty()) return Value::Of_Number(0);
    return v;
}

}  // namespace workbook
