/*
 * Evaluates formula texts with variables, built-in functions and its own operator set. Calculation
 * drives the path: the text is looked up in the cache, normalised to a key, looked up again,
 * checked for brackets, cut into tokens, has its names settled as variables or functions, is put
 * into postfix order and is run on a value stack. The steps hand their work on through members
 * (key, tokens, operator stack, message), so they must run in that order and one object can serve
 * only one call at a time. Failures are told by error_message_; the number returned, often 0, does
 * not show them.
 */
#include "editor/model/nimbo_calc.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "common/numbers.h"

namespace editor {

namespace {

// Function n is the n-th blank-separated word; an abbreviation stands for the function at whose start
// its first occurrence lies.
constexpr std::string_view Function_List =
    "int fix sqr sin cos tan asin acos atan sinh cosh tanh asinh acosh atanh exp log ln abs sgn";
// Has to match the number of words in the list, since Make_Function_Starts writes one entry for
// each word into an array of this size. Apply_Function switches on the same numbers, so a word
// added anywhere but at the end renumbers those after it.
constexpr int Function_Count = 20;

// An operator is its 1-based position; blanks separate the precedence groups, tightest first.
constexpr std::string_view Operator_Text = "^ */ \\% +- #$ '~[]<> |& =";
// Places in Operator_Text counted from 1 with the blanks included; the assertion below ties all
// three to the text.
constexpr int Assign_Position = 25;
constexpr int Plus_Position = 9;
constexpr int Minus_Position = 10;

// Starts are counted from 1, hence the 2 added to the place of the blank before a word: the blank
// after "int" is at 3, so "fix" starts at 5. Entry 0 stays unused, which leaves a Ref of 0 free to
// mean an undefined function.
constexpr std::array<int, Function_Count + 1> Make_Function_Starts() {
    std::array<int, Function_Count + 1> starts{};
    starts[1] = 1;
    int n = 1;
    for (std::size_t p = 0; p < Function_List.size(); ++p)
        if (Function_List[p] == ' ') starts[++n] = static_cast<int>(p) + 2;
    return starts;
}
constexpr auto Function_Starts = Make_Function_Starts();
static_assert(Function_Starts[2] == 5 && Function_Starts[7] == 25 && Function_Starts[20] == 88,
              "function starts follow the function list");

// Each blank opens the next group, so "*" at place 3 is in group 1 and "=" at place 25 in group 7;
// the smaller number binds tighter. The blanks' own places keep 0, which is harmless because
// Tokenize takes no blank for an operator.
constexpr std::array<int, 26> Make_Operator_Groups() {
    std::array<int, 26> groups{};
    int group = 0;
    for (std::size_t p = 0; p < Operator_Text.size(); ++p) {
        if (Operator_Text[p] == ' ')
            ++group;
        else
            groups[p + 1] = group;
    }
    return groups;
}
constexpr auto Operator_Groups = Make_Operator_Groups();
static_assert(Operator_Text.size() == 25 && Operator_Text[Assign_Position - 1] == '=' &&
                  Operator_Text[Plus_Position - 1] == '+' && Operator_Text[Minus_Position - 1] == '-' &&
                  Operator_Groups[Assign_Position] == 7,
              "eight precedence groups, the assignment last");

// Descriptions of the numeric run-time's failures.
constexpr const char* Invalid_Argument = "プロシージャの呼び出し、または引数が不正です。";
constexpr const char* Overflow = "オーバーフローしました。";
constexpr const char* Division_By_Zero = "0 で除算しました。";

// These texts become the message as they stand, while the three descriptions above are wrapped by
// Operation_Error or Function_Error, which name the operator or function that failed.
constexpr const char* Message_Stack_Empty = "スタックの中身がありません";
constexpr const char* Message_Divide = "０で除算しました";
constexpr const char* Message_Queue = "正しくキューの解釈ができませんでした";
constexpr const char* Message_Paren = "括弧の付け方が正しくありません";
constexpr const char* Message_Assign = "代入式の形式が異常です";

// The last word has no blank behind it; find then gives npos, which makes substr run to the end of
// the list.
std::string Function_Name(int number) {
    if (number < 1 || number > Function_Count) return std::string();
    std::size_t start = static_cast<std::size_t>(Function_Starts[number] - 1);
    std::size_t end = Function_List.find(' ', start);
    return std::string(Function_List.substr(start, end == std::string_view::npos ? end : end - start));
}

// `op` is the one-character form, so a failing "<<" is reported as "#".
std::string Operation_Error(char op, const char* description) {
    return std::string("Operation Error 演算ライブラリの演算子 ") + op + " でエラー「" + description +
           "」を返しました";
}

std::string Function_Error(int number, const char* description) {
    return "Function Error 演算ライブラリの関数 " + Function_Name(number) + " でエラー「" + description +
           "」を返しました";
}

// Characters that the normalisation changes: blanks, capitals and those of two-character operators.
constexpr std::array<bool, 256> Make_Normalised_Away() {
    // Indexed through unsigned char, because the bytes of a UTF-8 character may be negative as
    // plain char and would index before the table.
    std::array<bool, 256> table{};
    for (int c = 'A'; c <= 'Z'; ++c) table[static_cast<std::size_t>(c)] = true;
    for (char c : std::string_view(" <>=!")) table[static_cast<unsigned char>(c)] = true;
    return table;
}
constexpr auto Normalised_Away = Make_Normalised_Away();

// True only means that something may change: a text with a single "<" takes the full path too and
// comes out as it was.
bool Needs_Full_Normalise(std::string_view text) {
    bool found = false;
    for (char c : text) found |= Normalised_Away[static_cast<unsigned char>(c)];
    return found;
}

// Works from left to right without rereading what it has put in: with "<<" to "#", "a<<<b" becomes
// "a#<b". `from` must not be empty, or the search would stay at one place for ever.
void Replace_All(std::string& text, std::string_view from, std::string_view to) {
    std::size_t p = text.find(from);
    if (p == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (p != std::string::npos) {
        out.append(text, start, p - start);
        out.append(to);
        start = p + from.size();
        p = text.find(from, start);
    }
    out.append(text, start, std::string::npos);
    text.swap(out);
}

// Length in bytes of the UTF-8 character that starts with `lead`.
std::size_t Char_Length(unsigned char lead) {
    // Used to show a whole character in the message about unreadable text. A byte that starts no
    // character counts as one byte.
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// Paren_Check: every ")" closes a "(" opened before it, and none is left open.
bool Paren_Check(std::string_view key) {
    // The depth is tested as it falls, so ")(" is refused although its brackets balance in number.
    int depth = 0;
    for (char c : key) {
        if (c == '(') ++depth;
        if (c == ')' && --depth < 0) return false;
    }
    return depth == 0;
}

// A point counts as a digit, so "1.2.3" is read as one token and is refused later, when To_Postfix
// converts it.
bool Is_Digit(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}
// Names hold no digits: "x1" is read as the name "x" followed by the number 1, which
// Classify_Names refuses. Capitals need no test, as the key is already in lower case.
bool Is_Name_Char(char c) {
    return c == '_' || (c >= 'a' && c <= 'z');
}

}  // namespace

// Both are ordinary variables: an expression may assign to them, and one that names them is
// evaluated afresh on every cache hit.
nimboCalc::nimboCalc() {
    Variable("pi", 3.1415926535);
    Variable("e", 2.718281828);
}

// Gives the 1-based place of the name, adding it with the value 0 when it is new. Cached queues
// hold these numbers, so the names must keep their places and the two lists must grow together; 0
// is left to mean "no variable".
std::int32_t nimboCalc::GetVariableID(std::string_view VName) {
    std::string name(VName);
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (std::size_t i = 0; i < variable_names_.size(); ++i)
        if (variable_names_[i] == name) return static_cast<std::int32_t>(i + 1);
    variable_names_.push_back(std::move(name));
    variable_values_.push_back(0);
    return static_cast<std::int32_t>(variable_names_.size());
}

// Asking for an unknown name is not a failure: it adds the variable and returns 0.
double nimboCalc::Variable(std::string_view VName) {
    return variable_values_[GetVariableID(VName) - 1];
}

void nimboCalc::Variable(std::string_view VName, double VValue) {
    variable_values_[GetVariableID(VName) - 1] = VValue;
}

// Normalisation: lower case, no blanks, and the two-character operators replaced by their one-character
// forms in a fixed order. The result is the cache key.
const std::string& nimboCalc::Normalise(std::string_view buf) {
    // A text with nothing to change is already its own key, so the copy is enough.
    key_.assign(buf);
    if (!Needs_Full_Normalise(buf)) return key_;
    std::string text;
    text.reserve(buf.size());
    for (char c : buf) {
        if (c == ' ') continue;
        text += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // Blanks are gone by now, so "a > = 1" has become "a>=1" and turns into "a]1". The order
    // decides texts that could be read in two ways: "a<>=b" becomes "a~=b" because "<>" is
    // replaced before ">=".
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> replacements{{
        {"<<", "#"},
        {">>", "$"},
        {"==", "'"},
        {"!=", "~"},
        {"<>", "~"},
        {"><", "~"},
        {"<=", "["},
        {"=<", "["},
        {">=", "]"},
        {"=>", "]"},
    }};
    for (const auto& [from, to] : replacements) Replace_All(text, from, to);
    key_.swap(text);
    return key_;
}

// expression := tokens read one character at a time; a character's class decides whether it extends
// the current token (numbers, names) or starts a new one (operators and parentheses stand alone).
bool nimboCalc::Tokenize(const std::string& key) {
    tokens_.clear();
    const std::size_t size = key.size();
    // The kind before it decides what a minus is: unary at the start of the text or right after
    // "(", binary anywhere else. A negative factor therefore needs brackets, as in 2*(-3).
    Token_Kind previous = Token_Kind::None;
    for (std::size_t i = 0; i < size;) {
        const char c = key[i];
        Token_Kind kind;
        std::size_t end = i + 1;
        if (Is_Digit(c)) {
            kind = Token_Kind::Number;
            while (end < size && Is_Digit(key[end])) ++end;
        } else if (Is_Name_Char(c)) {
            kind = Token_Kind::Name;
            while (end < size && Is_Name_Char(key[end])) ++end;
        } else if (c == '(') {
            kind = Token_Kind::Open;
        } else if (c == ')') {
            kind = Token_Kind::Close;
        } else if (c == '-') {
            // A minus after another unary minus is binary, so a unary minus never runs on.
            kind = (previous == Token_Kind::None || previous == Token_Kind::Open) ? Token_Kind::Unary_Minus
                                                                                  : Token_Kind::Operator;
        } else if (c != ' ' && Operator_Text.find(c) != std::string_view::npos) {
            kind = Token_Kind::Operator;
        } else {
            // The length is cut to what is left of the text, in case it ends in the middle of a
            // character.
            std::size_t length = std::min(Char_Length(static_cast<unsigned char>(c)), size - i);
            error_message_ = "解析不能な文字「 " + key.substr(i, length) + " 」が含まれています。";
            return false;
        }
        tokens_.push_back({kind, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(end - i)});
        previous = kind;
        i = end;
    }
    // An empty text goes on as one token that adds nothing to the queue, so Evaluate_Queue ends
    // with an empty stack and reports Message_Queue.
    if (tokens_.empty()) tokens_.push_back({Token_Kind::None, 0, 0});
    return true;
}

// A name is a variable before an operator or ")", a function before "("; before anything else it is
// neither. Functions are looked up in the function list, variables created when first named.
bool nimboCalc::Classify_Names(const std::string& key) {
    // The last token is not looked at, so a name that ends the text stays a variable. "1e5" fails
    // here, since the name "e" stands before a number: there is no exponent notation.
    for (std::size_t i = 0; i + 1 < tokens_.size(); ++i) {
        Raw_Token& token = tokens_[i];
        if (token.Kind != Token_Kind::Name) continue;
        const Token_Kind next = tokens_[i + 1].Kind;
        if (next == Token_Kind::Open) {
            token.Kind = Token_Kind::Function;
        } else if (next != Token_Kind::Operator && next != Token_Kind::Close &&
                   next != Token_Kind::Unary_Minus) {
            error_message_ = "変数か関数かが不明です－「 " + key.substr(token.Start, token.Length) + " 」";
            return false;
        }
    }
    // A second pass, so that a text refused above has not yet added any variable.
    for (Raw_Token& token : tokens_) {
        std::string_view text(key.data() + token.Start, token.Length);
        if (token.Kind == Token_Kind::Function) {
            token.Ref = 0;
            // The first place where the text occurs must be the start of a word. "s" is first
            // found at the start of "sqr" and means that function; "a" is first found inside
            // "tan", so its Ref stays 0 and evaluation reports it as undefined.
            std::size_t found = Function_List.find(text);
            if (found != std::string_view::npos)
                for (int n = 1; n <= Function_Count; ++n)
                    if (Function_Starts[n] == static_cast<int>(found) + 1) token.Ref = n;
        } else if (token.Kind == Token_Kind::Operator) {
            token.Ref = static_cast<std::int32_t>(Operator_Text.find(text[0])) + 1;
        } else if (token.Kind == Token_Kind::Name) {
            token.Ref = GetVariableID(text);
        }
    }
    return true;
}

// Shunting-yard: operands go to the queue, operators wait on a stack until an operator of the same or
// a looser group arrives (everything associates to the left).
bool nimboCalc::To_Postfix(const std::string& key, Token_List& queue) {
    // Holds indexes into tokens_, which must not change until the queue is built.
    operators_.clear();
    auto& out = queue.Token_Items;
    out.reserve(tokens_.size());
    auto move_to_queue = [&](std::int32_t index) {
        const Raw_Token& token = tokens_[static_cast<std::size_t>(index)];
        Calc_Token entry;
        entry.Kind = token.Kind;
        entry.Token_Ref = token.Ref;
        // The name is copied because the queue may be cached and outlive the key it was cut from.
        // An unknown function is no parse failure; the message comes when the queue is evaluated.
        if (token.Kind == Token_Kind::Function && token.Ref == 0) {
            entry.Token_Text_Index = static_cast<std::int32_t>(queue.Token_Texts.size());
            queue.Token_Texts.push_back(key.substr(token.Start, token.Length));
        }
        out.push_back(entry);
    };
    // Moves a waiting unary minus out right behind its operand, before any operator that follows,
    // so with x = 3 the text "-x^2" gives 9.
    auto unary_after_operand = [&] {
        if (!operators_.empty() &&
            tokens_[static_cast<std::size_t>(operators_.back())].Kind == Token_Kind::Unary_Minus) {
            move_to_queue(operators_.back());
            operators_.pop_back();
        }
    };
    bool negate_next = false;
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
        const Raw_Token& token = tokens_[i];
        switch (token.Kind) {
            case Token_Kind::Number: {
                const char* first = key.data() + token.Start;
                const char* last = first + token.Length;
                double value = 0;
                // The whole token has to be used up: "1.2.3" stops after "1.2" and is refused.
                auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
                if (ec != std::errc() || ptr != last) {
                    error_message_ = "数値として解釈できない文字列「 " + std::string(negate_next ? "-" : "") +
                                     key.substr(token.Start, token.Length) + " 」が含まれています。";
                    return false;
                }
                Calc_Token entry;
                entry.Kind = Token_Kind::Number;
                entry.Token_Value = negate_next ? -value : value;
                negate_next = false;
                out.push_back(entry);
                unary_after_operand();
                break;
            }
            case Token_Kind::Name:
                move_to_queue(static_cast<std::int32_t>(i));
                unary_after_operand();
                break;
            case Token_Kind::Function:
            case Token_Kind::Open:
                operators_.push_back(static_cast<std::int32_t>(i));
                break;
            case Token_Kind::Unary_Minus:
                // When more text follows the number, the sign goes into its value, so "-2^2" is
                // (-2)^2 = 4. In a plain "-2" the minus waits on the stack and is moved out behind
                // the number, with the same result.
                if (i + 2 < tokens_.size() && tokens_[i + 1].Kind == Token_Kind::Number)
                    negate_next = true;
                else
                    operators_.push_back(static_cast<std::int32_t>(i));
                break;
            case Token_Kind::Operator: {
                const int group = Operator_Groups[static_cast<std::size_t>(token.Ref)];
                // Operators that bind at least as tightly go out first. In "2+3*4" the "+" (group
                // 3) stays below "*" (group 1), giving 2 3 4 * +; in "8-3-2" the second minus
                // sends out the first, giving 8 3 - 2 - and so 3. A bracket on the stack ends the
                // search.
                while (!operators_.empty()) {
                    const Raw_Token& top = tokens_[static_cast<std::size_t>(operators_.back())];
                    if (top.Kind != Token_Kind::Operator ||
                        Operator_Groups[static_cast<std::size_t>(top.Ref)] > group)
                        break;
                    move_to_queue(operators_.back());
                    operators_.pop_back();
                }
                operators_.push_back(static_cast<std::int32_t>(i));
                break;
            }
            case Token_Kind::Close: {
                // Sends out what was opened inside the bracket and drops the "(" itself.
                // Paren_Check has already passed the text, so the matching "(" is on the stack.
                for (;;) {
                    if (operators_.empty()) {
                        error_message_ = Message_Stack_Empty;
                        return false;
                    }
                    std::int32_t top = operators_.back();
                    operators_.pop_back();
                    if (tokens_[static_cast<std::size_t>(top)].Kind == Token_Kind::Open) break;
                    move_to_queue(top);
                }
                // A function waits just below its "(", so it can follow its argument into the
                // queue now that the bracket is closed. The minus of "-(2+3)" is moved out in the
                // same way.
                if (!operators_.empty()) {
                    Token_Kind top = tokens_[static_cast<std::size_t>(operators_.back())].Kind;
                    if (top == Token_Kind::Function || top == Token_Kind::Unary_Minus) {
                        move_to_queue(operators_.back());
                        operators_.pop_back();
                    }
                }
                break;
            }
            case Token_Kind::None:
                break;
        }
    }
    // What still waits goes out from the top, which puts the tighter operators first. No "(" can
    // be among them, as the brackets balance.
    while (!operators_.empty()) {
        move_to_queue(operators_.back());
        operators_.pop_back();
    }
    return error_message_.empty();
}

// Runs the queue from left to right: 2 3 4 * + becomes 2 12 + and then 14. The queue itself is
// left unchanged, so a cached one can be run again and picks up the present values of its
// variables.
double nimboCalc::Evaluate_Queue(const Token_List& queue) {
    // The value stack never holds more entries than the queue has tokens.
    if (values_.size() < queue.Token_Items.size() + 1) values_.resize(queue.Token_Items.size() + 1);
    Stack_Entry* const stack = values_.data();
    std::size_t depth = 0;
    // A missing operand reads as 0 and evaluation goes on with the message set: "+5" returns 5
    // together with Message_Stack_Empty.
    auto take = [&]() -> Stack_Entry {
        if (depth == 0) {
            error_message_ = Message_Stack_Empty;
            return {0, 0};
        }
        Stack_Entry entry = stack[--depth];
        // The entry keeps its variable number next to the value, since an assignment needs to know
        // where to store.
        if (entry.variable != 0) entry.value = variable_values_[static_cast<std::size_t>(entry.variable - 1)];
        return entry;
    };
    for (const Calc_Token& token : queue.Token_Items) {
        switch (token.Kind) {
            case Token_Kind::Number:
                stack[depth++] = {token.Token_Value, 0};
                break;
            case Token_Kind::Name:
                stack[depth++] = {0, token.Token_Ref};
                break;
            case Token_Kind::Function: {
                const double x = take().value;
                // An undefined function ends the evaluation with 0, whatever is still to come in
                // the queue.
                if (token.Token_Ref == 0) {
                    error_message_ = "関数 " +
                                     queue.Token_Texts[static_cast<std::size_t>(token.Token_Text_Index)] +
                                     " は定義されていません";
                    return 0;
                }
                // Tells the two kinds of failure apart. A hard one ends the evaluation with 0; a
                // soft one only sets the message and counts as 0, so "1/0+5" still returns 5.
                hard_failure_ = false;
                const double result = Apply_Function(token.Token_Ref, x);
                if (hard_failure_) return 0;
                stack[depth++] = {result, 0};
                break;
            }
            case Token_Kind::Operator: {
                const Stack_Entry b = take();
                const Stack_Entry a = take();
                // An assignment ends the evaluation and returns 0, not the value stored: "x=2+3"
                // sets x to 5 and gives 0. The left side must be a bare variable; "2=3" or "-x=3"
                // ends with Message_Assign.
                if (token.Token_Ref == Assign_Position) {
                    if (a.variable == 0)
                        error_message_ = Message_Assign;
                    else
                        variable_values_[static_cast<std::size_t>(a.variable - 1)] = b.value;
                    return 0;
                }
                hard_failure_ = false;
                const double result = Apply_Operator(token.Token_Ref, a.value, b.value);
                if (hard_failure_) return 0;
                stack[depth++] = {result, 0};
                break;
            }
            case Token_Kind::Unary_Minus: {
                const double value = take().value;
                stack[depth++] = {-value, 0};
                break;
            }
            default:
                break;
        }
    }
    // A well-formed expression leaves exactly one value. "2(3)" leaves two, because no operator
    // joins them, and is reported as a queue that could not be read; that message replaces any
    // earlier one.
    if (depth == 1) {
        const Stack_Entry& entry = stack[0];
        return entry.variable != 0 ? variable_values_[static_cast<std::size_t>(entry.variable - 1)]
                                   : entry.value;
    }
    error_message_ = Message_Queue;
    return 0;
}

// Sums and differences are settled first, without the switch; only one that is not finite goes on
// to its case there, which reports the overflow.
double nimboCalc::Apply_Operator(std::int32_t position, double a, double b) {
    if (position == Plus_Position || position == Minus_Position) {
        const double sum = position == Plus_Position ? a + b : a - b;
        if (std::isfinite(sum)) return sum;
    }
    const char op = Operator_Text[static_cast<std::size_t>(position - 1)];
    auto fail = [&](const char* description) {
        error_message_ = Operation_Error(op, description);
        hard_failure_ = true;
        return 0.0;
    };
    auto checked = [&](double result) { return std::isfinite(result) ? result : fail(Overflow); };
    // Brings an operand of "\" or "%" to a whole number in the 32-bit range. The test is written
    // as a negation so that a NaN, which fails every comparison, is refused as well.
    auto whole = [&](double value, bool& ok) -> std::int64_t {
        const double rounded = common::Round_Half_Even(value);
        if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) {
            ok = false;
            return 0;
        }
        return static_cast<std::int64_t>(rounded);
    };
    switch (op) {
        case '^':
            // These are the powers without a real value: a negative base with a broken exponent,
            // and 0 with a negative one.
            if ((a < 0 && b != std::floor(b)) || (a == 0 && b < 0)) {
                return fail(Invalid_Argument);
            }
            return checked(std::pow(a, b));
        case '*':
            return checked(a * b);
        case '/':
            // A soft failure: the message is set but hard_failure_ is not, so the rest of the
            // queue is still worked out with 0 in this place.
            if (b == 0) {
                error_message_ = Message_Divide;
                return 0;
            }
            return checked(a / b);
        case '\\':
        case '%': {
            if (b == 0) {
                error_message_ = Message_Divide;
                return 0;
            }
            bool ok = true;
            const std::int64_t ia = whole(a, ok);
            const std::int64_t ib = whole(b, ok);
            if (!ok) {
                return fail(Overflow);
            }
            // A divisor such as 0.4 passes the test against 0 above and becomes 0 only by
            // rounding; this failure is a hard one.
            if (ib == 0) {
                return fail(Division_By_Zero);
            }
            // The remainder takes the sign of the left operand, so -7 % 2 gives -1.
            if (op == '%') return static_cast<double>(ia % ib);
            const std::int64_t quotient = ia / ib;
            if (quotient > 2147483647) {
                return fail(Overflow);
            }
            return static_cast<double>(quotient);
        }
        case '+':
            return checked(a + b);
        case '-':
            return checked(a - b);
        case '#':
        case '$': {
            // Shifts multiply or divide by a power of two and do not cut to whole numbers: 5<<2 is
            // 20 and 5>>1 is 2.5. A strongly negative b makes the power 0, which only the division
            // has to refuse.
            const double power = std::pow(2.0, b);
            if (!std::isfinite(power)) {
                return fail(Overflow);
            }
            if (op == '#') return checked(a * power);
            if (power == 0) {
                return fail(Division_By_Zero);
            }
            return checked(a / power);
        }
        case '\'':
            return a == b ? 1 : 0;
        case '~':
            return a != b ? 1 : 0;
        case '[':
            return a <= b ? 1 : 0;
        case ']':
            return a >= b ? 1 : 0;
        case '<':
            return a < b ? 1 : 0;
        case '>':
            return a > b ? 1 : 0;
        case '|':
            return (a != 0 || b != 0) ? 1 : 0;
        case '&':
            return (a != 0 && b != 0) ? 1 : 0;
        default:
            return 0;
    }
}

// `number` is the function's place in Function_List. Failures through `fail` end the whole
// evaluation; only the logarithms (17 and 18) have a soft one.
double nimboCalc::Apply_Function(std::int32_t number, double x) {
    auto fail = [&](const char* description) {
        error_message_ = Function_Error(number, description);
        hard_failure_ = true;
        return 0.0;
    };
    auto finite = [&](double result) { return std::isfinite(result) ? result : fail(Overflow); };
    // Both powers have to be finite, so a large x of either sign makes the hyperbolic functions
    // fail with an overflow.
    auto exp_pair = [&](double& plus, double& minus) {
        plus = std::exp(x);
        minus = std::exp(-x);
        return std::isfinite(plus) && std::isfinite(minus);
    };
    double plus = 0, minus = 0;
    switch (number) {
        case 1:
            // Rounds towards minus infinity, so int(-2.5) is -3.
            return std::floor(x);
        case 2:
            // Rounds to the nearest whole number with halves going up: fix(2.5) is 3 and fix(-2.5)
            // is -2.
            return std::floor(x + 0.5);
        case 3:
            return x < 0 ? fail(Invalid_Argument) : std::sqrt(x);
        case 4:
            return finite(std::sin(x));
        case 5:
            return finite(std::cos(x));
        case 6:
            return finite(std::tan(x));
        case 7:
        case 8: {
            // At 1 the root below would be 0 and the quotient undefined, so the two results, half
            // of pi and 0, are given directly.
            if (x == 1) return number == 7 ? 1.57079632675 : 0.0;
            const double d = 1 - x * x;
            if (d < 0) return fail(Invalid_Argument);
            const double root = std::sqrt(d);
            if (root == 0) return fail(Division_By_Zero);
            return number == 7 ? std::atan(x / root) : std::atan(-x / root) + 2 * std::atan(1.0);
        }
        case 9:
            return std::atan(x);
        case 10:
            return exp_pair(plus, minus) ? finite((plus - minus) / 2) : fail(Overflow);
        case 11:
            return exp_pair(plus, minus) ? finite((plus + minus) / 2) : fail(Overflow);
        case 12:
            return exp_pair(plus, minus) ? finite((plus - minus) / (minus + plus)) : fail(Overflow);
        case 13:
        case 14: {
            const double square = x * x;
            if (!std::isfinite(square)) return fail(Overflow);
            const double d = number == 13 ? square + 1 : square - 1;
            if (d < 0) return fail(Invalid_Argument);
            // For acosh the square alone does not show a negative x: -2 gives the root of 3 less
            // 2, about -0.27, and is refused here, while values between -1 and 1 already fail the
            // test on d.
            const double argument = std::sqrt(d) + x;
            if (!(argument > 0)) return fail(Invalid_Argument);
            return std::log(argument);
        }
        case 15: {
            if (x == 1) return 0;
            // For x = 0.5 this is 1.5 / 0.5 = 3 and the result ln(3) / 2, about 0.549. Beyond -1
            // or 1 the quotient is negative and is refused.
            const double quotient = (x + 1) / (1 - x);
            if (!(quotient > 0) || !std::isfinite(quotient)) return fail(Invalid_Argument);
            return std::log(quotient) / 2;
        }
        case 16:
            return finite(std::exp(x));
        case 17:
        case 18:
            // "log" is to base 10 and "ln" the natural logarithm. An argument that is not positive
            // sets the message and counts as 0 in the rest of the expression.
            if (x > 0) return number == 17 ? std::log(x) / std::log(10.0) : std::log(x);
            error_message_ = std::string(number == 17 ? "関数 Log" : "関数 Ln") + "における引数 " +
                             common::Plain_Number_Text(x) + " は正ではありません";
            return 0;
        case 19:
            return std::fabs(x);
        case 20:
            return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
        default:
            return 0;
    }
}

// The last eight bytes of a text (fewer for a short one): texts of one length mostly differ there, so
// comparing this word first passes most other entries over without comparing them whole.
std::uint64_t nimboCalc::Tail_Word(std::string_view text) {
    // Starts at 0 so that the bytes a short text leaves unfilled are the same each time; otherwise
    // equal texts could give different words.
    std::uint64_t word = 0;
    const std::size_t n = std::min<std::size_t>(8, text.size());
    std::memcpy(&word, text.data() + text.size() - n, n);
    return word;
}

void nimboCalc::Cache_Add(const std::string& key, Token_List&& queue, double result) {
    // A size of 0 or less turns the cache off and drops what it held.
    if (cache_size_ <= 0) {
        cache_.clear();
        return;
    }
    // The oldest entry goes first, whether or not it has been used since, as a hit does not move
    // an entry. The loop also brings the cache down when it holds more than the present size
    // allows.
    while (cache_.size() >= static_cast<std::size_t>(cache_size_)) {
        spare_queue_ = std::move(cache_.front().Queue);  // its storage serves the next parse
        cache_.erase(cache_.begin());
    }
    Cache_Entry entry{key, Tail_Word(key), std::move(queue), false, 0, std::string()};
    // A queue without variables always gives the same value and message: keep them, so that the text
    // met again is not evaluated again.
    entry.Constant = std::none_of(entry.Queue.Token_Items.begin(), entry.Queue.Token_Items.end(),
                                  [](const Calc_Token& token) { return token.Kind == Token_Kind::Name; });
    // error_message_ still has to be the one left by evaluating this very queue, so nothing may
    // come between that evaluation and this call.
    if (entry.Constant) {
        entry.Value = result;
        entry.Message = error_message_;
    }
    cache_.push_back(std::move(entry));
}

std::vector<std::string> nimboCalc::Cache_Keys() const {
    // The keys come out in the order they were added, oldest first.
    std::vector<std::string> keys;
    for (const Cache_Entry& entry : cache_) keys.push_back(entry.Key);
    return keys;
}

double nimboCalc::Cache_Hit(const Cache_Entry& entry) {
    // A queue that names a variable is run again, as its values may have changed; an assignment in
    // it is carried out again as well.
    if (!entry.Constant) return Evaluate_Queue(entry.Queue);
    error_message_ = entry.Message;
    return entry.Value;
}

// Searches from the newest entry back, testing length and tail word before the whole text. The
// pointer is good only until the cache next changes, so it has to be used at once.
const nimboCalc::Cache_Entry* nimboCalc::Cache_Find(std::string_view key) const {
    const std::uint64_t tail = Tail_Word(key);
    for (std::size_t i = cache_.size(); i-- > 0;) {
        const Cache_Entry& entry = cache_[i];
        if (entry.Key.size() == key.size() && entry.Tail == tail && entry.Key == key) return &entry;
    }
    return nullptr;
}

// Returns the value of one expression, with error_message_ empty when nothing failed. The message
// is cleared first because later steps only ever set it.
double nimboCalc::Calculation(std::string_view buf) {
    error_message_.clear();
    // A key is its own normal form, so a text equal to a key is that expression: it is looked up before it
    // is normalised or copied (the common case of sum texts met again).
    if (const Cache_Entry* entry = Cache_Find(buf)) return Cache_Hit(*entry);
    const std::string& key = Normalise(buf);
    // When normalising changed nothing, the first search has already missed this key and is not
    // repeated.
    if (key != buf)
        if (const Cache_Entry* entry = Cache_Find(key)) return Cache_Hit(*entry);

    if (!Paren_Check(key)) {
        error_message_ = Message_Paren;
        return 0;
    }
    // A text that cannot be parsed returns 0 without being cached, so it is parsed again the next
    // time it is met.
    if (!Tokenize(key) || !Classify_Names(key)) return 0;
    // Takes over the storage of the last queue pushed out of the cache. Its old tokens have to be
    // cleared, or they would run ahead of the new ones.
    Token_List queue = std::move(spare_queue_);
    queue.Token_Items.clear();
    queue.Token_Texts.clear();
    if (!To_Postfix(key, queue)) return 0;
    const double result = Evaluate_Queue(queue);
    // Expressions whose evaluation failed are kept too; without variables they give back the same
    // message on a hit.
    Cache_Add(key, std::move(queue), result);
    return result;
}

// Works through expressions separated by ":" and returns the value of the last one: "x=2:x*3"
// gives 6. Each part clears the message, so only the last part's failure can be seen afterwards. A
// ":" at the very end adds no empty part, so "1+2:" gives 3.
double nimboCalc::MCalculation(std::string_view buf) {
    double result = 0;
    std::size_t start = 0;
    for (std::size_t p = 0; p < buf.size(); ++p) {
        if (buf[p] != ':') continue;
        result = Calculation(buf.substr(start, p - start));
        start = p + 1;
    }
    if (start < buf.size()) result = Calculation(buf.substr(start));
    return result;
}

}  // namespace editor
