// Formulas: the token scanner, the parser into a small expression tree, and the rewriting of the
// references inside a formula text (row insert and delete, copy by an offset, sheet rename and delete).
// A formula text is kept as it was written; only its references and function names are rewritten.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/workbook/cell_ref.h"
#include "platform/workbook/value.h"

namespace workbook {

// Binary operators, in the order of the operator table in formula.cpp.
enum class Binary_Op : std::uint8_t { Eq, Ne, Le, Ge, Lt, Gt, Concat, Add, Sub, Mul, Div, Pow };
// Functions, in the (alphabetical) order of the function table in formula.cpp.
enum class Function_Id : std::uint8_t { Round, Rounddown, Roundup, Sum };

// Why a formula text could not be parsed.
enum class Parse_Error_Code : std::uint8_t {
    Not_A_Formula,        // does not start with "="
    Bad_Character,        // a character no token starts with
    Unterminated_String,  // a "..." without its closing quote
    Bad_Reference,        // a sheet name without a cell, or a name that looks like a cell but is not one
    Unknown_Name,         // a word that is neither a reference, a function nor TRUE/FALSE
    Unknown_Function,
    Wrong_Argument_Count,
    Unexpected_Token,  // a token where the grammar allows none of its kind
    Missing_Close,     // "(" without ")"
    Too_Deep,          // nesting deeper than the parser allows
};

// A parse failure: its code, the byte offset in the formula text and the token found there.
struct Parse_Error {
    Parse_Error_Code code;
    std::size_t position = 0;
    std::string token;
};

// Readable message for a parse failure (Japanese, as the programs show it).
std::string Parse_Error_Message(const Parse_Error& error, std::string_view formula);

// A reference as written: an optional sheet name, one cell or two corners.
struct Reference {
    bool has_sheet = false;
    std::string sheet;
    Cell_Ref first, last;  // last == first for one cell
    bool is_range = false;
};

// One node of the expression tree; children are indexes into Formula::nodes.
struct Node {
    enum class Kind : std::uint8_t { Constant, Ref, Negate, Percent, Binary, Call };
    Kind kind = Kind::Constant;
    Value constant;  // Constant
    Reference ref;   // Ref
    Binary_Op op = Binary_Op::Add;
    Function_Id function = Function_Id::Sum;
    std::vector<int> children;
};

// A parsed formula: parse once, evaluate many times.
struct Formula {
    std::vector<Node> nodes;
    int root = -1;
};

// Parses a formula text that starts with "=" ("=SUM(J20-J21)", "=RoundDown($H60*I60/100 ,0)").
std::variant<Formula, Parse_Error> Parse_Formula(std::string_view text);

// Checks a text for a formula and returns the error, or nothing when it parses.
std::optional<Parse_Error> Check_Formula(std::string_view text);

// What a check of a formula text finds: the error Parse_Formula would give, or, for a formula, the last row
// any of its references reaches (0 without references). The check builds no tree.
struct Formula_Check {
    std::optional<Parse_Error> error;
    std::int32_t reach = 0;
};
Formula_Check Check_Formula_Reach(std::string_view text);

// What a rewrite makes of one reference: the reference itself (possibly changed), or "#REF!".
struct Ref_Rewrite {
    bool lost = false;  // the reference points at cells that no longer exist
    Reference ref;
};
using Ref_Rewriter = std::function<Ref_Rewrite(const Reference&)>;

// Rewrites every reference of a formula text through `rewriter` and writes function names in capitals;
// everything else (blanks included) stays as written. A text that does not scan is returned unchanged.
std::string Rewrite_Formula(std::string_view text, const Ref_Rewriter& rewriter);

// One token of a formula text as the scanner reads it; blanks between tokens are none. A reader that looks
// for a figure written into formulas (a rate) finds it with the operators beside it.
struct Formula_Token {
    enum class Kind : std::uint8_t { Constant, Ref, Function, Operator, Open, Close, Comma, Percent };
    Kind kind = Kind::Constant;
    std::size_t pos = 0, len = 0;  // bytes of the formula text
    Value constant;  // Constant: a number, a text (its quotes are in pos/len), TRUE/FALSE, an error
    Binary_Op op = Binary_Op::Add;  // Operator
    Reference ref;                  // Ref
};
// The tokens of a formula text after its "="; nothing for a text that is no formula or does not scan.
std::optional<std::vector<Formula_Token>> Scan_Formula(std::string_view text);

// Reference text: "計算書!J40", "'計算書 (2)'!$B$5", "J14:J19".
std::string Reference_Text(const Reference& ref);
// A sheet name as a formula writes it, quoted when it needs quotes.
std::string Sheet_Prefix(std::string_view sheet);

// The rewriters the sheet operations use. `own_sheet` is the sheet that holds the formula, `target` the
// sheet whose rows change.
// Rows inserted: `count` rows at `at` (one-based); references at or below move down, ranges that span the
// insertion grow.
Ref_Rewrite Shift_For_Insert(const Reference& ref, bool points_at_target, int at, int count);
// Rows first..last deleted: references below move up, ranges lose the deleted rows, a reference whose
// cells are all deleted is lost.
Ref_Rewrite Shift_For_Delete(const Reference& ref, bool points_at_target, int first, int last);
// A formula copied by (rows, cols): relative parts move, absolute ones stay; beyond the sheet is lost.
Ref_Rewrite Shift_For_Copy(const Reference& ref, int rows, int cols);

}  // namespace workbook
