// Formula scanner, parser and reference rewriting.
#include "platform/workbook/formula.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace workbook {

namespace {

// ---- tables -------------------------------------------------------------------------------------------

struct Op_Info {
    Binary_Op op;
    std::string_view text;
    int precedence;  // higher binds tighter; all are left-associative
};
// Two-character operators stand before their one-character prefixes so the scanner finds them first.
constexpr Op_Info Binary_Ops[] = {
    {Binary_Op::Eq, "=", 1},  {Binary_Op::Ne, "<>", 1}, {Binary_Op::Le, "<=", 1},    {Binary_Op::Ge, ">=", 1},
    {Binary_Op::Lt, "<", 1},  {Binary_Op::Gt, ">", 1},  {Binary_Op::Concat, "&", 2}, {Binary_Op::Add, "+", 3},
    {Binary_Op::Sub, "-", 3}, {Binary_Op::Mul, "*", 4}, {Binary_Op::Div, "/", 4},    {Binary_Op::Pow, "^", 5},
};
// Expression finds an operator's row by using the Binary_Op value as the index into Binary_Ops. A
// row out of place would give an operator another one's precedence, so the order is checked at
// compile time.
constexpr bool Ops_In_Order() {
    for (std::size_t i = 0; i < std::size(Binary_Ops); ++i)
        if (static_cast<std::size_t>(Binary_Ops[i].op) != i) return false;
    return true;
}
static_assert(Ops_In_Order(), "Binary_Ops must follow the order of Binary_Op");

struct Function_Info {
    Function_Id id;
    std::string_view name;
    // Both bounds are inclusive: ROUND takes exactly two arguments, SUM from 1 to 255. Call
    // compares its count with them once the closing bracket is read.
    int min_args, max_args;
};
constexpr Function_Info Functions[] = {
    {Function_Id::Round, "ROUND", 2, 2},
    {Function_Id::Rounddown, "ROUNDDOWN", 2, 2},
    {Function_Id::Roundup, "ROUNDUP", 2, 2},
    {Function_Id::Sum, "SUM", 1, 255},
};
// A new function needs its row at the index of its Function_Id and in byte order of the names, or
// the build stops. A prefix sorts before the longer name, so ROUND stands before ROUNDDOWN.
constexpr bool Functions_In_Order() {
    for (std::size_t i = 0; i < std::size(Functions); ++i) {
        if (static_cast<std::size_t>(Functions[i].id) != i) return false;
        if (i > 0 && !(Functions[i - 1].name < Functions[i].name)) return false;
    }
    return true;
}
static_assert(Functions_In_Order(), "Functions must be sorted by name and follow Function_Id");

// Changes a to z and nothing else, whatever the locale, so the bytes of a UTF-8 character pass
// through unharmed.
std::string Upper_Ascii(std::string_view text) {
    std::string out(text);
    for (char& ch : out)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return out;
}

// The case of the written name does not matter: "RoundDown" is compared as "ROUNDDOWN". The result
// points into the constant table, so it stays valid; null means that no such function is known.
const Function_Info* Find_Function(std::string_view name) {
    std::string upper = Upper_Ascii(name);
    for (const auto& f : Functions)
        if (f.name == upper) return &f;
    return nullptr;
}

// ---- scanner ------------------------------------------------------------------------------------------

enum class Tok : std::uint8_t { Constant, Ref, Function, Op, Open, Close, Comma, Percent, End };

// The kind tells which of the later fields has a meaning: constant for Constant, ref for Ref, op
// for Op, name for Function. The others keep their defaults, since Next_Token resets the whole
// token before it reads.
struct Token {
    Tok kind = Tok::End;
    std::size_t pos = 0, len = 0;  // bytes of the formula text
    Value constant;
    Reference ref;
    Binary_Op op = Binary_Op::Add;
    std::string name;  // function name as written
};

bool Is_Word_Start(unsigned char ch) {
    // Every byte from 0x80 up counts as a letter, so a Japanese sheet name scans as one word
    // without decoding its UTF-8. A full-width blank is therefore part of a word and is not
    // skipped as a blank.
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_' || ch == '$' || ch >= 0x80;
}
bool Is_Word_Char(unsigned char ch) {
    return Is_Word_Start(ch) || (ch >= '0' && ch <= '9') || ch == '.';
}
bool Is_Digit(char ch) {
    return ch >= '0' && ch <= '9';
}

// Letters then digits, with optional "$": shaped like a cell reference (I0 and XFE1 are, and are refused).
bool Looks_Like_Cell(std::string_view word) {
    // The walk goes optional "$", letters, optional "$", digits, and must end exactly at the end
    // of the word. "$AB$12" passes; "AB" fails for want of digits and "A1B" for the letter after
    // them. Neither the column nor the row is checked against the size of a sheet.
    std::size_t i = 0;
    if (i < word.size() && word[i] == '$') ++i;
    std::size_t letters = i;
    while (i < word.size() && ((word[i] >= 'A' && word[i] <= 'Z') || (word[i] >= 'a' && word[i] <= 'z'))) ++i;
    if (i == letters) return false;
    if (i < word.size() && word[i] == '$') ++i;
    std::size_t digits = i;
    while (i < word.size() && Is_Digit(word[i])) ++i;
    return i > digits && i == word.size();
}

class Scanner {
  public:
    // The scanner keeps a view, so the text must outlive it. Token positions are offsets in the
    // whole text, not distances from the place given to Start.
    explicit Scanner(std::string_view text) : text_(text) {}

    // Callers start just after the leading "=". From offset 0 that sign would be read as the
    // comparison operator Eq.
    void Start(std::size_t at) { pos_ = at; }
    // The next token (End at the end of the text); false, with `error` set, where the text holds none.
    bool Next_Token(Token& token, std::optional<Parse_Error>& error) {
        Skip_Blanks();
        // A fresh token already has the kind End, so at the end of the text just its position is
        // left to set. The reset also lets a caller move values out of a token and pass the same
        // object in again.
        token = Token{};
        if (pos_ >= text_.size()) {
            token.pos = text_.size();
            return true;
        }
        return Next(token, error);
    }

  private:
    void Skip_Blanks() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n'))
            ++pos_;
    }

    // Returns false so that a scanning method can report an error and leave in one statement. A
    // length that runs past the end of the text is cut by substr.
    bool Fail(std::optional<Parse_Error>& error, Parse_Error_Code code, std::size_t at, std::size_t len) {
        error = Parse_Error{code, at, std::string(text_.substr(at, len))};
        return false;
    }

    bool Next(Token& token, std::optional<Parse_Error>& error) {
        token.pos = pos_;
        char ch = text_[pos_];
        // Digits are tested before words because a word may contain them but not start with one. A
        // point starts a number when a digit follows, so ".5" is a number. A sign is not part of a
        // number: "-5" scans as an operator and a constant.
        if (Is_Digit(ch) || (ch == '.' && pos_ + 1 < text_.size() && Is_Digit(text_[pos_ + 1])))
            return Number(token);
        if (ch == '"') return String(token, error);
        if (ch == '#') return Error_Literal(token, error);
        if (ch == '\'') return Quoted_Sheet(token, error);
        if (Is_Word_Start(static_cast<unsigned char>(ch))) return Word(token, error);
        switch (ch) {
            case '(':
                return Single(token, Tok::Open);
            case ')':
                return Single(token, Tok::Close);
            case ',':
                return Single(token, Tok::Comma);
            case '%':
                return Single(token, Tok::Percent);
            default:
                break;
        }
        for (const auto& op : Binary_Ops) {
            if (text_.substr(pos_, op.text.size()) == op.text) {
                token.kind = Tok::Op;
                token.op = op.op;
                token.len = op.text.size();
                pos_ += token.len;
                return true;
            }
        }
        std::size_t len = 1;
        while (pos_ + len < text_.size() && (static_cast<unsigned char>(text_[pos_ + len]) & 0xC0) == 0x80)
            ++len;
        return Fail(error, Parse_Error_Code::Bad_Character, pos_, len);
    }

    bool Single(Token& token, Tok kind) {
        token.kind = kind;
        token.len = 1;
        ++pos_;
        return true;
    }

    bool Number(Token& token) {
        std::size_t end = pos_;
        while (end < text_.size() && Is_Digit(text_[end])) ++end;
        if (end < text_.size() && text_[end] == '.') {
            ++end;
            while (end < text_.size() && Is_Digit(text_[end])) ++end;
        }
        // The exponent belongs to the number when at least one digit follows its optional sign.
        // "1.5E-3" is taken whole; in "2E+A1" the number ends after the 2 and scanning goes on at
        // the E.
        if (end < text_.size() && (text_[end] == 'E' || text_[end] == 'e')) {
            std::size_t exp = end + 1;
            if (exp < text_.size() && (text_[exp] == '+' || text_[exp] == '-')) ++exp;
            if (exp < text_.size() && Is_Digit(text_[exp])) {
                end = exp;
                while (end < text_.size() && Is_Digit(text_[end])) ++end;
            }
        }
        // strtod needs a terminated string and a view into the formula has no terminator, so the
        // digits are copied first.
        std::string digits(text_.substr(pos_, end - pos_));
        token.kind = Tok::Constant;
        token.constant = Value::Of_Number(std::strtod(digits.c_str(), nullptr));
        token.len = end - pos_;
        pos_ = end;
        return true;
    }

    bool String(Token& token, std::optional<Parse_Error>& error) {
        std::string content;
        std::size_t i = pos_ + 1;
        while (true) {
            if (i >= text_.size())
                return Fail(error, Parse_Error_Code::Unterminated_String, pos_, text_.size() - pos_);
            if (text_[i] == '"') {
                // A doubled quote stands for one quote inside the text: "a""b" in a formula gives
                // the five-byte token content a"b with its outer quotes dropped, while the token's
                // length still counts every byte as written.
                if (i + 1 < text_.size() && text_[i + 1] == '"') {
                    content += '"';
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            content += text_[i++];
        }
        token.kind = Tok::Constant;
        token.constant = Value::Of_Text(std::move(content));
        token.len = i - pos_;
        pos_ = i;
        return true;
    }

    bool Error_Literal(Token& token, std::optional<Parse_Error>& error) {
        for (auto code : {Error_Code::Null, Error_Code::Div0, Error_Code::Value, Error_Code::Ref,
                          Error_Code::Name, Error_Code::Num, Error_Code::NA}) {
            auto text = Error_Text(code);
            if (text_.substr(pos_, text.size()) == text) {
                token.kind = Tok::Constant;
                token.constant = Value::Of_Error(code);
                token.len = text.size();
                pos_ += token.len;
                return true;
            }
        }
        return Fail(error, Parse_Error_Code::Bad_Character, pos_, 1);
    }

    std::string_view Read_Word() {
        std::size_t start = pos_;
        while (pos_ < text_.size() && Is_Word_Char(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        return text_.substr(start, pos_ - start);
    }

    // After a sheet prefix or at a word that is a cell: the cell, and ":" with a second cell for a range.
    bool Cell_Or_Range(Token& token, std::string_view first_word, std::size_t first_at,
                       std::optional<Parse_Error>& error) {
        // On entry pos_ stands just behind first_word, and token.pos at the start of the whole
        // reference, sheet prefix included. Both callers, Word and Quoted_Sheet, must keep to
        // this, as the token's length is taken from the two.
        auto first = Parse_Cell_Ref(first_word);
        if (!first) return Fail(error, Parse_Error_Code::Bad_Reference, first_at, first_word.size());
        token.kind = Tok::Ref;
        token.ref.first = token.ref.last = *first;
        // The colon must touch both cells. In "A1 :B2" the reference ends at A1 and the colon is
        // then a character no token starts with; in "A1: B2" the second word is empty and the
        // reference is refused.
        if (pos_ < text_.size() && text_[pos_] == ':') {
            ++pos_;
            std::size_t second_at = pos_;
            auto second_word = Read_Word();
            auto second = Parse_Cell_Ref(second_word);
            if (!second)
                return Fail(error, Parse_Error_Code::Bad_Reference, second_at, second_word.size() + 1);
            // The corners stay in the order written, so "J19:J14" keeps row 19 in first. Code that
            // needs the upper row has to compare the two, as Shift_For_Delete does.
            token.ref.last = *second;
            token.ref.is_range = true;
        }
        token.len = pos_ - token.pos;
        return true;
    }

    bool Quoted_Sheet(Token& token, std::optional<Parse_Error>& error) {
        std::string sheet;
        std::size_t i = pos_ + 1;
        while (true) {
            if (i >= text_.size())
                return Fail(error, Parse_Error_Code::Unterminated_String, pos_, text_.size() - pos_);
            if (text_[i] == '\'') {
                if (i + 1 < text_.size() && text_[i + 1] == '\'') {
                    sheet += '\'';
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            sheet += text_[i++];
        }
        // A quoted name has a meaning just as a sheet prefix, so "!" must follow the closing quote
        // at once. The cell after it is read as for an unquoted sheet.
        if (i >= text_.size() || text_[i] != '!')
            return Fail(error, Parse_Error_Code::Bad_Reference, pos_, i - pos_);
        pos_ = i + 1;
        token.ref.has_sheet = true;
        token.ref.sheet = std::move(sheet);
        std::size_t cell_at = pos_;
        auto word = Read_Word();
        return Cell_Or_Range(token, word, cell_at, error);
    }

    bool Word(Token& token, std::optional<Parse_Error>& error) {
        std::size_t start = pos_;
        auto word = Read_Word();
        // The sheet test comes before the cell test, so that in "A1!B2" the word A1 is taken as a
        // sheet name.
        if (pos_ < text_.size() && text_[pos_] == '!') {
            ++pos_;
            token.ref.has_sheet = true;
            token.ref.sheet = std::string(word);
            std::size_t cell_at = pos_;
            auto cell = Read_Word();
            return Cell_Or_Range(token, cell, cell_at, error);
        }
        // The bracket must touch the name and is left for the next token. Testing it before the
        // cell reading makes "AB1(" a function name, which the parser then refuses as
        // Unknown_Function, and "TRUE(" likewise rather than a constant.
        if (pos_ < text_.size() && text_[pos_] == '(') {
            token.kind = Tok::Function;
            token.name = std::string(word);
            token.len = word.size();
            return true;
        }
        if (Parse_Cell_Ref(word)) return Cell_Or_Range(token, word, start, error);
        std::string upper = Upper_Ascii(word);
        if (upper == "TRUE" || upper == "FALSE") {
            token.kind = Tok::Constant;
            token.constant = Value::Of_Boolean(upper == "TRUE");
            token.len = word.size();
            return true;
        }
        // Both outcomes refuse the word; its shape chooses the message. "XFE1" is reported as a
        // bad reference, "rate" as an unknown name.
        return Fail(error,
                    Looks_Like_Cell(word) ? Parse_Error_Code::Bad_Reference : Parse_Error_Code::Unknown_Name,
                    start, word.size());
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// ---- parser -------------------------------------------------------------------------------------------

constexpr int Max_Depth = 100;

// The tokens of a formula one at a time, with one token of look-ahead, so that no list of them is kept.
// Where the text holds no token the tokens end (End) and the scan error is kept: it outranks any parse
// error, as a text that does not scan is refused for that whatever its grammar.
class Token_Stream {
  public:
    Token_Stream(std::string_view text, std::size_t start) : scanner_(text) {
        scanner_.Start(start);
        Advance();
    }
    const Token& Peek() const { return current_; }
    // The token taken stays readable until the next Take.
    const Token& Take() {
        // At the end the stream stays put, so the parser may take End repeatedly. It also keeps
        // the scanner from being asked again after a failed scan, which leaves the first scan
        // error in place.
        if (current_.kind == Tok::End) return current_;
        // The swap hands the current token over without copying its strings, and its storage for
        // the next one is reused. A reference from Peek shows the following token once Take has
        // run, so callers must read what they need from it first.
        std::swap(taken_, current_);
        Advance();
        return taken_;
    }
    // After a parse error: the rest of the text scanned, for a scan error that outranks it.
    void Scan_Rest() {
        while (current_.kind != Tok::End) Advance();
    }
    const std::optional<Parse_Error>& Scan_Error() const { return scan_error_; }
    // The last row any reference scanned so far reaches.
    std::int32_t Reach() const { return reach_; }

  private:
    void Advance() {
        if (!scanner_.Next_Token(current_, scan_error_)) {
            // The parser sees a plain end here and may report an error of its own at position 0.
            // Run returns the scan error ahead of that one, so the false position does not reach
            // the caller.
            current_ = Token{};
            return;
        }
        // Rows are gathered while scanning, so a check without a tree gets them too. Both corners
        // count, since either may be the lower: "=SUM(J14:J19)+A3" gives 19.
        if (current_.kind == Tok::Ref)
            reach_ = std::max({reach_, current_.ref.first.row, current_.ref.last.row});
    }

    Scanner scanner_;
    Token current_, taken_;
    std::optional<Parse_Error> scan_error_;
    std::int32_t reach_ = 0;
};

// The grammar, once: with `Build` it makes the node tree, without it only checks the text (a check makes
// no node and so allocates nothing for one).
template <bool Build>
class Parser {
  public:
    Parser(std::string_view text, Token_Stream& tokens) : text_(text), tokens_(tokens) {
        // About one node for every three characters of a statement's formulas: the tree is made in one block.
        if constexpr (Build) formula_.nodes.reserve(text.size() / 3 + 1);
    }

    // formula := '=' expression End
    // The error, or nothing when the text is a formula (its tree then in `Tree`).
    std::optional<Parse_Error> Run() {
        // Expression stops at the first token it cannot use, so a formula is whole only if that
        // token is End. "=1 2" parses the 1 and fails at the 2.
        int root = Expression(0);
        if (!error_ && Peek().kind != Tok::End) Fail(Parse_Error_Code::Unexpected_Token, Peek());
        // A parse error leaves the rest of the text unread. In "=1 2 ?" the grammar fails at the
        // 2, but scanning on finds the "?" and Bad_Character is what the caller gets.
        if (error_) tokens_.Scan_Rest();
        if (tokens_.Scan_Error()) return tokens_.Scan_Error();
        if (error_) return error_;
        formula_.root = root;
        return std::nullopt;
    }
    Formula& Tree() { return formula_; }

  private:
    const Token& Peek() const { return tokens_.Peek(); }
    const Token& Take() { return tokens_.Take(); }

    int Fail(Parse_Error_Code code, const Token& at) {
        // An End token has no text to quote, so its error carries an empty token. Its position is
        // the size of the text, which substr still accepts.
        return Fail(code, at.pos, at.kind == Tok::End ? 0 : at.len);
    }
    int Fail(Parse_Error_Code code, std::size_t pos, std::size_t len) {
        // The first error is the one kept, as later ones may merely follow from it. The returned
        // -1 is no node index; callers look at error_ before they use a result.
        if (!error_) error_ = Parse_Error{code, pos, std::string(text_.substr(pos, len))};
        return -1;
    }

    int Add(Node node) {
        if constexpr (!Build) {
            // In a check the index is a dummy: no node refers to it.
            return 0;
        } else {
            // Operands are added before the node that uses them, so a child's index is lower than
            // its parent's and the root is the last node. "=1+2*3" gives 1, 2, 3, the product
            // {1,2} at index 3 and the sum {0,3} at index 4. Indexes stay right when the vector
            // grows or the tree is moved, where pointers would not.
            formula_.nodes.push_back(std::move(node));
            return static_cast<int>(formula_.nodes.size()) - 1;
        }
    }

    // expression := unary { binary-op unary }, binary operators by the precedence of the operator table
    int Expression(int min_precedence) {
        // Each running Expression and each sign in Unary counts one level, which bounds the
        // recursion. The formula itself is level 1, so 99 nested brackets reach the limit of 100
        // and one more is refused. The early error returns leave depth_ raised, which does not
        // matter since an error ends the parse.
        if (++depth_ > Max_Depth) return Fail(Parse_Error_Code::Too_Deep, Peek());
        int left = Unary();
        while (!error_ && Peek().kind == Tok::Op) {
            const auto& info = Binary_Ops[static_cast<std::size_t>(Peek().op)];
            // An operator that binds more loosely is left for the caller's loop. In "=2*3+1" the
            // right side of "*" is read with minimum 5, sees "+" at 3 and returns just the 3.
            if (info.precedence < min_precedence) break;
            Take();
            // One level higher for the right side makes equal operators group to the left: in
            // "=8-3-2" the right side of the first "-" is read with minimum 4 and stops at the
            // second, giving (8-3)-2. The same holds for "^".
            int right = Expression(info.precedence + 1);
            if (error_) break;
            if constexpr (Build) {
                Node node;
                node.kind = Node::Kind::Binary;
                node.op = info.op;
                node.children = {left, right};
                left = Add(std::move(node));
            }
        }
        --depth_;
        return left;
    }

    // unary := ('+' | '-') unary | postfix
    int Unary() {
        const Token& token = Peek();
        if (token.kind == Tok::Op && (token.op == Binary_Op::Add || token.op == Binary_Op::Sub)) {
            // The sign is read before Take because token refers to the stream's current token,
            // which Take replaces.
            bool negate = token.op == Binary_Op::Sub;
            Take();
            if (++depth_ > Max_Depth) return Fail(Parse_Error_Code::Too_Deep, Peek());
            int operand = Unary();
            --depth_;
            // A plus sign changes nothing and makes no node. A minus binds tighter than any binary
            // operator, as its operand comes from Unary and not Expression: "=-2^2" is the square
            // of -2.
            if (error_ || !negate) return operand;
            Node node;
            if constexpr (Build) {
                node.kind = Node::Kind::Negate;
                node.children = {operand};
            }
            return Add(std::move(node));
        }
        return Postfix();
    }

    // postfix := primary { '%' }
    int Postfix() {
        int operand = Primary();
        // Percent signs bind tighter than a sign in front, so "=-50%" negates 50%. Repeated ones
        // nest: "50%%" is a Percent node over a Percent node.
        while (!error_ && Peek().kind == Tok::Percent) {
            Take();
            Node node;
            if constexpr (Build) {
                node.kind = Node::Kind::Percent;
                node.children = {operand};
            }
            operand = Add(std::move(node));
        }
        return operand;
    }

    // primary := constant | reference | function '(' [expression {',' expression}] ')' | '(' expression ')'
    int Primary() {
        // The token is taken before it is judged, so the Unexpected_Token error below names that
        // token and not the one after it. Take keeps it readable until the next Take, long enough
        // to copy its constant or reference.
        const Token& token = Take();
        switch (token.kind) {
            case Tok::Constant: {
                Node node;
                if constexpr (Build) {
                    node.kind = Node::Kind::Constant;
                    node.constant = token.constant;
                }
                return Add(std::move(node));
            }
            case Tok::Ref: {
                Node node;
                if constexpr (Build) {
                    node.kind = Node::Kind::Ref;
                    node.ref = token.ref;
                }
                return Add(std::move(node));
            }
            case Tok::Open: {
                int inner = Expression(0);
                if (error_) return -1;
                if (Peek().kind != Tok::Close) return Fail(Parse_Error_Code::Missing_Close, Peek());
                Take();
                // Brackets leave no node of their own; the shape of the tree carries the grouping.
                return inner;
            }
            case Tok::Function:
                return Call(token);
            default:
                return Fail(Parse_Error_Code::Unexpected_Token, token);
        }
    }

    int Call(const Token& name_token) {
        const Function_Info* info = Find_Function(name_token.name);
        if (!info) return Fail(Parse_Error_Code::Unknown_Function, name_token);
        // The name's token is gone once the next is taken: its place is kept for the argument check.
        const std::size_t name_pos = name_token.pos, name_len = name_token.len;
        // Needs no test: the scanner makes a Function token just where "(" follows the word
        // directly, so the next token is that bracket.
        Take();  // "("
        Node node;
        int count = 0;
        if constexpr (Build) {
            node.kind = Node::Kind::Call;
            node.function = info->id;
        }
        // An empty list is let through with a count of 0, so that "=SUM()" is refused for its
        // argument count. After a comma an expression is required, so "=SUM(1,)" fails at the
        // bracket as an unexpected token.
        if (Peek().kind != Tok::Close) {
            while (true) {
                int arg = Expression(0);
                if (error_) return -1;
                if constexpr (Build) node.children.push_back(arg);
                ++count;
                if (Peek().kind == Tok::Comma) {
                    Take();
                    continue;
                }
                break;
            }
        }
        if (Peek().kind != Tok::Close) return Fail(Parse_Error_Code::Missing_Close, Peek());
        Take();
        // The count is checked after the closing bracket, so a missing bracket is reported first.
        // The error points at the function name, not at an argument.
        if (count < info->min_args || count > info->max_args)
            return Fail(Parse_Error_Code::Wrong_Argument_Count, name_pos, name_len);
        return Add(std::move(node));
    }

    std::string_view text_;
    Token_Stream& tokens_;
    int depth_ = 0;
    Formula formula_;
    std::optional<Parse_Error> error_;
};

// Blanks before the "=" are allowed, tabs and line breaks are not. For a text of blanks alone the
// result is the size of the text, so callers test the bound before they look at the character.
std::size_t Formula_Start(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    return i;
}

bool Needs_Quotes(std::string_view sheet) {
    if (sheet.empty()) return true;
    // Without quotes a leading digit would be scanned as the start of a number.
    if (Is_Digit(sheet[0])) return true;
    for (unsigned char ch : sheet)
        if (ch < 0x80 &&
            !((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || Is_Digit(ch) || ch == '_' || ch == '.'))
            return true;
    // A name with the shape of a cell, such as "A1" or "XFE1", is quoted although all its
    // characters are plain.
    return Looks_Like_Cell(sheet);
}

}  // namespace

std::string Parse_Error_Message(const Parse_Error& error, std::string_view formula) {
    static constexpr std::string_view reasons[] = {
        "数式ではありません",
        "使えない文字があります",
        "文字列が閉じていません",
        "セル参照が正しくありません",
        "名前が定義されていません",
        "関数名が正しくありません",
        "関数の引数の数が正しくありません",
        "数式が正しくありません",
        "括弧が閉じていません",
        "数式の入れ子が深すぎます",
    };
    // The reasons are looked up by error code, so they must follow the order of Parse_Error_Code.
    // The assertion catches a missing text, not two that are swapped.
    static_assert(std::size(reasons) == static_cast<std::size_t>(Parse_Error_Code::Too_Deep) + 1);
    std::string message(reasons[static_cast<std::size_t>(error.code)]);
    // Offsets count from zero and the message from one: an error at offset 4 is shown as 5. The
    // quoted token is left out when it is empty, as for an error at the end of the text.
    message += ": " + std::string(formula) + " (位置 " + std::to_string(error.position + 1);
    if (!error.token.empty()) message += "、「" + error.token + "」";
    message += ")";
    return message;
}

std::variant<Formula, Parse_Error> Parse_Formula(std::string_view text) {
    std::size_t start = Formula_Start(text);
    if (start >= text.size() || text[start] != '=')
        return Parse_Error{Parse_Error_Code::Not_A_Formula, 0, std::string(text.substr(0, 1))};
    Token_Stream tokens(text, start + 1);
    Parser<true> parser(text, tokens);
    if (auto error = parser.Run()) return *error;
    // The tree is moved out, since the parser ends here; node links are indexes and survive the
    // move.
    return std::move(parser.Tree());
}

Formula_Check Check_Formula_Reach(std::string_view text) {
    std::size_t start = Formula_Start(text);
    if (start >= text.size() || text[start] != '=')
        return {Parse_Error{Parse_Error_Code::Not_A_Formula, 0, std::string(text.substr(0, 1))}, 0};
    Token_Stream tokens(text, start + 1);
    Parser<false> parser(text, tokens);
    if (auto error = parser.Run()) return {std::move(error), 0};
    // A parse that succeeds has read up to End, so the reach covers all references of the formula.
    // With an error it is given as 0 instead of a partial value.
    return {std::nullopt, tokens.Reach()};
}

std::optional<Parse_Error> Check_Formula(std::string_view text) {
    return Check_Formula_Reach(text).error;
}

std::string Sheet_Prefix(std::string_view sheet) {
    if (!Needs_Quotes(sheet)) return std::string(sheet) + "!";
    std::string quoted = "'";
    for (char ch : sheet) {
        // Doubling the quotes inside the name is what Quoted_Sheet undoes when it reads: A'B is
        // written 'A''B'!.
        if (ch == '\'') quoted += '\'';
        quoted += ch;
    }
    return quoted + "'!";
}

std::string Reference_Text(const Reference& ref) {
    std::string text;
    // The flag decides, not an empty name. For a range the sheet is written once, before the first
    // cell, which is the form Cell_Or_Range reads.
    if (ref.has_sheet) text = Sheet_Prefix(ref.sheet);
    text += Cell_Ref_Text(ref.first);
    if (ref.is_range) text += ":" + Cell_Ref_Text(ref.last);
    return text;
}

std::string Rewrite_Formula(std::string_view text, const Ref_Rewriter& rewriter) {
    std::size_t start = Formula_Start(text);
    if (start >= text.size() || text[start] != '=') return std::string(text);
    Scanner scanner(text);
    scanner.Start(start + 1);
    std::optional<Parse_Error> error;
    std::string out;
    // Offset up to which the text is already in out. With A5 moved to A7, "=round(A5,0)" is built
    // from "=", "ROUND", "(", "A7" and the tail ",0)", with copied going 0, 6, 9. Starting at 0
    // carries the leading blanks and the "=" along.
    std::size_t copied = 0;
    for (Token token; scanner.Next_Token(token, error);) {
        if (token.kind == Tok::End) break;
        if (token.kind == Tok::Ref) {
            out.append(text.substr(copied, token.pos - copied));
            Ref_Rewrite result = rewriter(token.ref);
            // A reference is written anew from its parts even if the rewriter left it alone, so
            // quotes a sheet name does not need disappear. A lost one is replaced whole, sheet
            // prefix included.
            out += result.lost ? "#REF!" : Reference_Text(result.ref);
            copied = token.pos + token.len;
        } else if (token.kind == Tok::Function) {
            out.append(text.substr(copied, token.pos - copied));
            out += Upper_Ascii(token.name);
            copied = token.pos + token.len;
        }
    }
    // The part rewritten before the error is dropped, so a text is changed entirely or not at all.
    // Just scanning is required, not the grammar: "=SUM(A1" without its bracket is still
    // rewritten.
    if (error) return std::string(text);
    out.append(text.substr(copied));
    return out;
}

namespace {
// The kind of each token the scanner reads, by Tok.
constexpr Formula_Token::Kind Token_Kinds[] = {Formula_Token::Kind::Constant, Formula_Token::Kind::Ref,
                                               Formula_Token::Kind::Function, Formula_Token::Kind::Operator,
                                               Formula_Token::Kind::Open,     Formula_Token::Kind::Close,
                                               Formula_Token::Kind::Comma,    Formula_Token::Kind::Percent};
// End is the last value of Tok, so its number equals the count of the kinds before it.
// Scan_Formula returns at End before the lookup, which keeps the index inside the table.
static_assert(std::size(Token_Kinds) == static_cast<std::size_t>(Tok::End),
              "one kind for each token but End");
}  // namespace

std::optional<std::vector<Formula_Token>> Scan_Formula(std::string_view text) {
    std::size_t start = Formula_Start(text);
    if (start >= text.size() || text[start] != '=') return std::nullopt;
    Scanner scanner(text);
    scanner.Start(start + 1);
    std::optional<Parse_Error> error;
    std::vector<Formula_Token> tokens;
    for (Token token; scanner.Next_Token(token, error);) {
        if (token.kind == Tok::End) return tokens;
        // The name of a function is not carried over; a reader takes it from the text by pos and
        // len. The values can be moved out because Next_Token resets the token before the next
        // read.
        tokens.push_back({Token_Kinds[static_cast<std::size_t>(token.kind)], token.pos, token.len,
                          std::move(token.constant), token.op, std::move(token.ref)});
    }
    return std::nullopt;
}

namespace {
// Moves one row of a reference for an insertion; false when it leaves the sheet.
bool Insert_Row(int& row, int at, int count) {
    // The row at the insertion point moves too. With 2 rows inserted at 10, J5:J10 becomes J5:J12,
    // while J5:J9, which ends just above, stays as it is.
    if (row >= at) row += count;
    return row <= Max_Row;
}
}  // namespace

Ref_Rewrite Shift_For_Insert(const Reference& ref, bool points_at_target, int at, int count) {
    Ref_Rewrite result{false, ref};
    if (!points_at_target) return result;
    // Both corners are moved, also for a single cell, so that last stays equal to first. One
    // corner beyond the last row loses the whole reference.
    if (!Insert_Row(result.ref.first.row, at, count)) result.lost = true;
    if (!Insert_Row(result.ref.last.row, at, count)) result.lost = true;
    return result;
}

Ref_Rewrite Shift_For_Delete(const Reference& ref, bool points_at_target, int first, int last) {
    Ref_Rewrite result{false, ref};
    if (!points_at_target) return result;
    int count = last - first + 1;
    // The corners are told apart by row, so a range written from the bottom up shrinks correctly
    // and keeps its written order. The names are bound to the result's own corners, and changes
    // through them land there.
    Cell_Ref& top = ref.first.row <= ref.last.row ? result.ref.first : result.ref.last;
    Cell_Ref& bottom = ref.first.row <= ref.last.row ? result.ref.last : result.ref.first;
    int a = top.row, b = bottom.row;
    // Past this test at most one corner lies in the deleted rows: if the upper one does, the lower
    // is below them, and the other way round. This keeps the shrunken range from turning over. A
    // single cell in the deleted rows is lost here.
    if (a >= first && b <= last) {
        result.lost = true;
        return result;
    }
    // A deleted upper corner goes to the first row that moves up, a deleted lower one to the last
    // row before the gap. With rows 5 to 7 deleted, J6:J10 becomes J5:J7, J3:J6 becomes J3:J4, and
    // J3:J10 becomes J3:J7.
    top.row = a < first ? a : (a > last ? a - count : first);
    bottom.row = b < first ? b : (b > last ? b - count : first - 1);
    return result;
}

Ref_Rewrite Shift_For_Copy(const Reference& ref, int rows, int cols) {
    Ref_Rewrite result{false, ref};
    for (Cell_Ref* cell : {&result.ref.first, &result.ref.last}) {
        // Row and column are fixed separately: "$H60" copied by 2 rows and 3 columns becomes
        // "$H62". Offsets may be negative; B3 copied by -3 rows lands on row 0 and is lost. The
        // sheet of the reference plays no part.
        if (!cell->abs_row) cell->row += rows;
        if (!cell->abs_col) cell->col += cols;
        if (cell->row < 1 || cell->row > Max_Row || cell->col < 1 || cell->col > Max_Column)
            result.lost = true;
    }
    return result;
}

}  // namespace workbook
