// nimboCalc, the editor's expression calculator: numbers, variables, twenty one-argument functions,
// arithmetic, shift, comparison and logical operators and an assignment, with a small cache of parsed
// expressions keyed on the normalised text. Bad input never throws: it leaves a message in
// ErrorMessage and, as a rule, a result of 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

class nimboCalc {
  public:
    nimboCalc();

    // Number of the variable (compared in lower case); an unknown name is added with the value 0.
    std::int32_t GetVariableID(std::string_view VName);
    double Variable(std::string_view VName);
    void Variable(std::string_view VName, double VValue);

    // Evaluates one expression. ErrorMessage is cleared first.
    double Calculation(std::string_view buf);
    // Evaluates the expressions separated by ":" in turn; the result is that of the last one.
    double MCalculation(std::string_view buf);

    const std::string& ErrorMessage() const { return error_message_; }
    std::int32_t CacheSize() const { return cache_size_; }
    // Takes effect at the next insertion; 0 turns caching off.
    void CacheSize(std::int32_t CSize) { cache_size_ = CSize; }
    // Number of expressions held in the cache, and their normalised texts, oldest first.
    std::size_t Cache_Count() const { return cache_.size(); }
    std::vector<std::string> Cache_Keys() const;

    // Token kinds of the parser.
    enum class Token_Kind : std::int8_t {
        None = -1,
        Number = 0,
        Function = 1,
        Operator = 2,
        Name = 3,
        Open = 4,
        Close = 5,
        Unary_Minus = 6,
    };
    struct Calc_Token {
        double Token_Value = 0;
        std::int32_t Token_Ref = 0;          // function 1..20, operator position 1..25, or variable number
        std::int32_t Token_Text_Index = -1;  // a name kept for the unknown-function message
        Token_Kind Kind = Token_Kind::None;
    };
    // A parsed expression in postfix order, with the names that its messages may need.
    struct Token_List {
        std::vector<Calc_Token> Token_Items;
        std::vector<std::string> Token_Texts;
    };

  private:
    struct Raw_Token {
        Token_Kind Kind;
        std::uint32_t Start;
        std::uint32_t Length;
        std::int32_t Ref = 0;
    };
    struct Cache_Entry {
        std::string Key;
        std::uint64_t Tail = 0;  // Tail_Word(Key)
        Token_List Queue;
        bool Constant = false;  // no variables: Value and Message are the evaluation's
        double Value = 0;
        std::string Message;
    };

    const std::string& Normalise(std::string_view buf);
    bool Tokenize(const std::string& key);
    bool Classify_Names(const std::string& key);
    bool To_Postfix(const std::string& key, Token_List& queue);
    double Evaluate_Queue(const Token_List& queue);
    void Cache_Add(const std::string& key, Token_List&& queue, double result);
    const Cache_Entry* Cache_Find(std::string_view key) const;
    static std::uint64_t Tail_Word(std::string_view text);
    double Cache_Hit(const Cache_Entry& entry);
    double Apply_Operator(std::int32_t position, double a, double b);
    double Apply_Function(std::int32_t number, double x);

    std::string error_message_;
    std::vector<std::string> variable_names_;  // index = variable number - 1
    std::vector<double> variable_values_;
    std::vector<Cache_Entry> cache_;  // oldest first
    std::int32_t cache_size_ = 10;

    // Reused working storage, so that a call allocates only when an expression is new.
    std::string key_;
    Token_List spare_queue_;
    std::vector<Raw_Token> tokens_;
    struct Stack_Entry {
        double value;
        std::int32_t variable;  // 0 for a number
    };
    std::vector<Stack_Entry> values_;
    std::vector<std::int32_t> operators_;
    bool hard_failure_ = false;  // the last function or operator failed in the numeric run-time
};

}  // namespace editor
