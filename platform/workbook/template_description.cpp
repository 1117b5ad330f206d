// Workbook templates from their readable description: the line scanner, the property lists and one handler
// per keyword.
#include "platform/workbook/template_description.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>

#include "common/regular_file.h"
#include "platform/workbook/number_format.h"
#include "platform/workbook/paper.h"

namespace workbook {

namespace {

// Ranges larger than this are refused on a "format" or "cell" line, so a slip cannot make millions of cells.
constexpr long long Max_Range_Cells = 200'000;

// One word of a line, with the outer quotes gone and doubled quotes reduced to one. Because the
// quotes are lost from text, quoted has to remember them: it tells the text "=A1" from the formula
// =A1 and stops a quoted word from passing as a keyword or number.
struct Token {
    std::string text;
    bool quoted = false;
    // Cell_Line needs this to cut a formula out of the raw line, blanks included.
    std::size_t offset = 0;  // byte offset of the token in its line
};

// Thrown by the handlers and turned into the result message by the build loop.
struct Line_Error {
    std::string reason;
    // Empty when no particular word is to blame; the message then ends after the reason.
    std::string token;
};

// Copies the token, since the view often points into tokens or strings that are destroyed while
// the exception unwinds. Being noreturn, it lets callers dereference an optional right after
// testing it.
[[noreturn]] void Fail(std::string reason, std::string_view token) {
    throw Line_Error{std::move(reason), std::string(token)};
}

bool Blank(char ch) {
    return ch == ' ' || ch == '\t';
}

// Splits at spaces and tabs. A quote has meaning only as the first character of a token, so a"b
// stays one unquoted word, while "say ""hi""" becomes the quoted text say "hi". An empty "" still
// yields a token, with empty text.
std::vector<Token> Scan(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && Blank(line[i])) ++i;
        if (i >= line.size()) break;
        Token token;
        token.offset = i;
        if (line[i] == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '"') {
                    // The doubled quote must be tested before the closing one, or the first of the
                    // pair would end the token.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        token.text += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                token.text += line[i++];
            }
            if (!closed) Fail("閉じる \" がありません", line.substr(token.offset));
            // Without this, "a"b would quietly become two tokens.
            if (i < line.size() && !Blank(line[i]))
                Fail("\"...\" の後に空白がありません", line.substr(token.offset));
        } else {
            while (i < line.size() && !Blank(line[i])) token.text += line[i++];
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// Byte offset of the first invalid UTF-8 sequence, or npos.
std::size_t Bad_Utf8_At(std::string_view text) {
    // The lead byte fixes the length of a sequence, and each following byte must have the form
    // 10xxxxxx. For E3 81 82 the lead gives 3 and both others match, so i moves on by 3. The
    // offset returned is that of the lead byte, even when a later byte is the bad one.
    std::size_t i = 0;
    while (i < text.size()) {
        auto ch = static_cast<unsigned char>(text[i]);
        std::size_t length = ch < 0x80           ? 1
                             : (ch >> 5) == 0x6  ? 2
                             : (ch >> 4) == 0xE  ? 3
                             : (ch >> 3) == 0x1E ? 4
                                                 : 0;
        // A length of 0 means the byte cannot start a sequence. The size test must come before the
        // loop below, which would otherwise read past the end of a sequence cut short.
        if (length == 0 || i + length > text.size()) return i;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return i;
        i += length;
    }
    return std::string_view::npos;
}

// Reads an unquoted token as a number between low and high, both included. The callers rely on it
// to throw, so a returned value is finite and in range.
double Number(const Token& token, double low, double high) {
    double value = 0;
    const char* end = token.text.data() + token.text.size();
    auto result = std::from_chars(token.text.data(), end, value);
    // The whole token has to be consumed: for 12pt the parse stops at p and is refused. The finite
    // test matters because from_chars also accepts inf and nan, and a nan would slip through both
    // range comparisons below.
    if (token.quoted || token.text.empty() || result.ec != std::errc() || result.ptr != end ||
        !std::isfinite(value))
        Fail("数値ではありません", token.text);
    if (value < low || value > high) {
        char bounds[64];
        std::snprintf(bounds, sizeof bounds, " (%g から %g まで)", low, high);
        Fail(std::string("数値が範囲外です") + bounds, token.text);
    }
    return value;
}

// Goes through Number, so 5.0 and 1e2 count as whole while 2.5 does not. The range check has
// already happened by the time of the cast, so the value fits an int.
int Whole_Number(const Token& token, int low, int high) {
    double value = Number(token, low, high);
    if (value != std::floor(value)) Fail("整数ではありません", token.text);
    return static_cast<int>(value);
}

// A quoted token is refused before parsing, even if its text would make a valid range.
Range Range_Arg(const Token& token) {
    auto range = token.quoted ? std::nullopt : Parse_Range(token.text);
    if (!range) Fail("セル範囲ではありません", token.text);
    return *range;
}

Cell_Pos Cell_Arg(const Token& token) {
    auto ref = token.quoted ? std::nullopt : Parse_Cell_Ref(token.text);
    if (!ref) Fail("セル番地ではありません", token.text);
    return Cell_Pos{ref->row, ref->col};
}

// "5" or "5:24".
std::pair<int, int> Rows_Arg(const Token& token) {
    // Without a colon, substr(0, npos) is the whole text and b repeats a, so 5 gives {5, 5}; 5:24
    // gives {5, 24}. In 5: the second half is empty, which Number refuses. Both halves inherit
    // quoted, so a quoted token fails as well.
    std::size_t colon = token.text.find(':');
    Token a{token.text.substr(0, colon), token.quoted, 0};
    Token b{colon == std::string::npos ? a.text : token.text.substr(colon + 1), token.quoted, 0};
    int first = Whole_Number(a, 1, Max_Row), last = Whole_Number(b, 1, Max_Row);
    if (last < first) Fail("行の範囲が逆です", token.text);
    return {first, last};
}

// "B" or "B:D".
std::pair<int, int> Columns_Arg(const Token& token) {
    std::size_t colon = token.text.find(':');
    // Testing quoted here is enough for both ends, since a missing first already fails the check
    // below.
    auto first = token.quoted ? std::nullopt : Column_Number(token.text.substr(0, colon));
    auto last = colon == std::string::npos ? first : Column_Number(token.text.substr(colon + 1));
    if (!first || !last) Fail("列ではありません", token.text);
    if (*last < *first) Fail("列の範囲が逆です", token.text);
    return {*first, *last};
}

// ---- cell properties ----

enum class Prop_Kind : std::uint8_t {
    Font_Name,
    Size,
    Bold,
    Italic,
    Underline,
    Plain,
    Align,
    V_Align_,
    Wrap,
    Shrink,
    Format,
    Border,
    Fill
};
// The order must match Side_Names, because the index found there is cast to this type. Outline and
// Inside depend on where a cell lies in its range; the others do not.
enum class Sides : std::uint8_t { Left, Right, Top, Bottom, All, Outline, Inside };

// One parsed property, not yet tied to a cell. The kind decides which fields count: text for font
// name and number format, number for the size, choice for alignment, border line and fill colour,
// and sides for borders.
struct Prop {
    Prop_Kind kind;
    std::string text;
    double number = 0;
    int choice = 0;  // alignment, border line
    Sides sides = Sides::All;
};
using Props = std::vector<Prop>;

// Returns the index of the token in names, which callers cast to an enum, so each table must
// follow the order of its enum. For align center the index is 2, which is H_Align::Center.
template <std::size_t N>
int Choice(const std::string_view (&names)[N], const Token& token, const char* what) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == token.text && !token.quoted) return static_cast<int>(i);
    Fail(std::string(what) + "の指定ではありません", token.text);
}

// In the order of H_Align, V_Align and Border_Line.
constexpr std::string_view H_Names[] = {
    "general", "left", "center", "right", "fill", "justify", "center-continuous", "distributed"};
constexpr std::string_view V_Names[] = {"bottom", "top", "center", "justify", "distributed"};
constexpr std::string_view Line_Names[] = {"none",   "thin",  "medium", "dashed",
                                           "dotted", "thick", "double", "hair"};
constexpr std::string_view Side_Names[] = {"left", "right", "top", "bottom", "all", "outline", "inside"};
// These catch a value added at the end of an enum without a name, or a name without a value. They
// compare sizes only, so a changed order would still compile and give wrong styles.
static_assert(std::size(H_Names) == static_cast<std::size_t>(H_Align::Distributed) + 1);
static_assert(std::size(V_Names) == static_cast<std::size_t>(V_Align::Distributed) + 1);
static_assert(std::size(Line_Names) == static_cast<std::size_t>(Border_Line::Hair) + 1);
static_assert(std::size(Side_Names) == static_cast<std::size_t>(Sides::Inside) + 1);

// Changes just the fields the property speaks of and leaves the rest of s alone. Properties
// applied one after another therefore build up, and the later one wins where two touch the same
// field. The range and position are used only for outline and inside borders.
void Apply(Style& s, const Prop& p, const Range& range, int row, int col) {
    switch (p.kind) {
        case Prop_Kind::Font_Name:
            s.font.name = p.text;
            break;
        case Prop_Kind::Size:
            s.font.size = p.number;
            break;
        case Prop_Kind::Bold:
            s.font.bold = true;
            break;
        case Prop_Kind::Italic:
            s.font.italic = true;
            break;
        case Prop_Kind::Underline:
            s.font.underline = true;
            break;
        case Prop_Kind::Plain:
            // Clears the three flags but keeps font name and size. Order matters: plain bold ends
            // up bold, bold plain does not.
            s.font.bold = s.font.italic = s.font.underline = false;
            break;
        case Prop_Kind::Align:
            s.h_align = static_cast<H_Align>(p.choice);
            break;
        case Prop_Kind::V_Align_:
            s.v_align = static_cast<V_Align>(p.choice);
            break;
        case Prop_Kind::Wrap:
            s.wrap = true;
            break;
        case Prop_Kind::Shrink:
            s.shrink_to_fit = true;
            break;
        case Prop_Kind::Format:
            s.number_format = p.text;
            break;
        case Prop_Kind::Fill:
            s.fill_rgb = static_cast<std::uint32_t>(p.choice);
            break;
        case Prop_Kind::Border: {
            auto line = static_cast<Border_Line>(p.choice);
            bool left = false, right = false, top = false, bottom = false;
            switch (p.sides) {
                case Sides::Left:
                    left = true;
                    break;
                case Sides::Right:
                    right = true;
                    break;
                case Sides::Top:
                    top = true;
                    break;
                case Sides::Bottom:
                    bottom = true;
                    break;
                case Sides::All:
                    left = right = top = bottom = true;
                    break;
                case Sides::Outline:
                    // In B2:D4, cell B2 gets left and top, C2 gets top, and C3 gets nothing. In a
                    // range of one cell all four sides are set.
                    left = col == range.first_col;
                    right = col == range.last_col;
                    top = row == range.first_row;
                    bottom = row == range.last_row;
                    break;
                case Sides::Inside:
                    // The complement of outline: in B2:D4, cell B2 gets right and bottom, and C3
                    // gets all four. An inner edge is thus set from both of the cells that share
                    // it.
                    left = col > range.first_col;
                    right = col < range.last_col;
                    top = row > range.first_row;
                    bottom = row < range.last_row;
                    break;
            }
            // Sides not chosen keep their line, so an outline property followed by an inside one
            // gives a complete grid with two kinds of line.
            if (left) s.left = line;
            if (right) s.right = line;
            if (top) s.top = line;
            if (bottom) s.bottom = line;
            break;
        }
    }
}

// ---- the build ----

class Builder {
  public:
    // Line is called for the description lines in order and fills book_; Finish then hands the
    // book over. Between calls the current sheet, the named styles and the name of the active
    // sheet are remembered, so the order of the lines matters.
    explicit Builder(const Description_Values& values)
        : book_(std::make_unique<Workbook>()), values_(values) {}

    // Needs at least one token, because t[0] is read unchecked; the build loop skips blank lines
    // for this reason. The line must be the very text that t was scanned from, since token offsets
    // point into it.
    void Line(const std::vector<Token>& t, std::string_view line) {
        const std::string& key = t[0].text;
        if (t[0].quoted) Fail("行の初めにはキーワードを書きます", key);
        if (key == "style") return Style_Line(t);
        if (key == "sheet") return Sheet_Line(t);
        // Style and sheet lines are handled above because they may come before any sheet. From
        // here on a sheet is required, so even an unknown keyword ahead of the first sheet is
        // reported as misplaced.
        Sheet& sheet = Current(key);
        if (key == "active") {
            Arguments(t, 1, 1);
            // Only the name is kept here; Finish does the activating. If several lines say active,
            // the last one counts.
            active_ = sheet.Name();
        } else if (key == "default-row-height") {
            Arguments(t, 2, 2);
            sheet.Set_Default_Row_Height(Number(t[1], 1, 409.5));
        } else if (key == "default-column-width") {
            Arguments(t, 2, 2);
            sheet.Set_Default_Column_Width(Number(t[1], 0.5, 255));
        } else if (key == "column") {
            Column_Line(sheet, t);
        } else if (key == "row") {
            Row_Line(sheet, t);
        } else if (key == "cell") {
            Cell_Line(sheet, t, line);
        } else if (key == "format") {
            Arguments(t, 3, SIZE_MAX);
            Range range = Range_Arg(t[1]);
            Check_Size(range, t[1]);
            Props props = Parse_Props(t, 2, true);
            for (int r = range.first_row; r <= range.last_row; ++r)
                for (int c = range.first_col; c <= range.last_col; ++c) {
                    // Starts from the style the cell has now, so several format lines over the
                    // same cells add up. Styles are set cell by cell because outline and inside
                    // borders differ within the range.
                    Style style = sheet.Style_Of(r, c);
                    for (const Prop& p : props) Apply(style, p, range, r, c);
                    Check(sheet.Set_Style(Range{r, c, r, c}, style), t[1]);
                }
        } else if (key == "merge") {
            Arguments(t, 2, 3);
            const Range range = Range_Arg(t[1]);
            if (t.size() == 2) {
                Check(sheet.Merge(range), t[1]);
            } else {
                // With rows, each row of the range becomes its own merge: B2:D4 gives B2:D2, B3:D3
                // and B4:D4. The size limit applies to this form, which loops over the range, and
                // not to the single merge above.
                if (t[2].quoted || t[2].text != "rows") Fail("余分な引数があります", t[2].text);
                Check_Size(range, t[1]);
                for (int r = range.first_row; r <= range.last_row; ++r)
                    Check(sheet.Merge(Range{r, range.first_col, r, range.last_col}), t[1]);
            }
        } else if (key == "comment") {
            Arguments(t, 3, 3);
            Cell_Pos at = Cell_Arg(t[1]);
            if (!t[2].quoted) Fail("コメントは \"...\" で書きます", t[2].text);
            Check(sheet.Add_Comment(at.row, at.col, t[2].text), t[1]);
        } else if (key == "page") {
            Page_Line(sheet, t);
        } else {
            Fail("知らないキーワードです", key);
        }
    }

    // To be called once, after the last line: it moves book_ out, and sheet_ would then point into
    // a book the Builder no longer owns.
    std::unique_ptr<Workbook> Finish() {
        if (book_->Sheet_Count() == 0) Fail("シートがひとつもありません", "");
        if (!active_.empty()) book_->Activate(active_);
        return std::move(book_);
    }

  private:
    // The counts include the keyword in t[0], so 2, 2 means exactly one argument. Too few blames
    // the last token present, too many the first surplus one, t[high].
    static void Arguments(const std::vector<Token>& t, std::size_t low, std::size_t high) {
        if (t.size() < low) Fail("引数が足りません", t.back().text);
        if (t.size() > high) Fail("余分な引数があります", t[high].text);
    }

    static void Check(const Status& status, const Token& token) {
        if (!status.ok) Fail(status.message, token.text);
    }

    static void Check_Size(const Range& range, const Token& token) {
        // Widened before multiplying, because a full .xlsx sheet of 1,048,576 rows by 16,384
        // columns has 17,179,869,184 cells, too many for a 32-bit int.
        if (static_cast<long long>(range.Rows()) * range.Columns() > Max_Range_Cells)
            Fail("範囲が大きすぎます", token.text);
    }

    Sheet& Current(const std::string& key) {
        if (!sheet_) Fail("sheet の行より前には書けません", key);
        return *sheet_;
    }

    // Properties from t[from] to the end; `ranged` allows the sides of a range (outline, inside).
    Props Parse_Props(const std::vector<Token>& t, std::size_t from, bool ranged) const {
        Props props;
        std::size_t i = from;
        // Captures i by reference, so argument(1) is always the word after the property being
        // read. A missing argument is reported under the property's own name.
        auto argument = [&](std::size_t k) -> const Token& {
            if (i + k >= t.size()) Fail("引数が足りません", t[i].text);
            return t[i + k];
        };
        while (i < t.size()) {
            const Token& word = t[i];
            if (word.quoted) Fail("書式の指定ではありません", word.text);
            const std::string& w = word.text;
            // Bold is just a starting value; each branch that reaches push_back sets the kind. The
            // variable used counts the tokens taken, the property word included.
            Prop p{Prop_Kind::Bold, {}, 0, 0, Sides::All};
            std::size_t used = 1;
            if (w == "style") {
                auto named = styles_.find(argument(1).text);
                if (named == styles_.end()) Fail("定義されていないスタイルです", t[i + 1].text);
                // A named style is copied in at this point, so what follows it on the line
                // overrides it: in style head size 9 the size is 9 whatever head says. Stored
                // lists are already expanded, so no recursion is needed. The continue skips
                // push_back, as p was never filled.
                props.insert(props.end(), named->second.begin(), named->second.end());
                i += 2;
                continue;
            } else if (w == "font") {
                p.kind = Prop_Kind::Font_Name;
                p.text = argument(1).text;
                if (p.text.empty()) Fail("フォント名が空です", w);
                used = 2;
            } else if (w == "size") {
                p.kind = Prop_Kind::Size;
                p.number = Number(argument(1), 1, 409);
                used = 2;
            } else if (w == "bold") {
                p.kind = Prop_Kind::Bold;
            } else if (w == "italic") {
                p.kind = Prop_Kind::Italic;
            } else if (w == "underline") {
                p.kind = Prop_Kind::Underline;
            } else if (w == "plain") {
                p.kind = Prop_Kind::Plain;
            } else if (w == "align") {
                p.kind = Prop_Kind::Align;
                p.choice = Choice(H_Names, argument(1), "横位置");
                used = 2;
            } else if (w == "valign") {
                p.kind = Prop_Kind::V_Align_;
                p.choice = Choice(V_Names, argument(1), "縦位置");
                used = 2;
            } else if (w == "wrap") {
                p.kind = Prop_Kind::Wrap;
            } else if (w == "shrink") {
                p.kind = Prop_Kind::Shrink;
            } else if (w == "format") {
                p.kind = Prop_Kind::Format;
                p.text = argument(1).text;
                // An empty format string is taken as the default format, unlike an empty font
                // name, which is an error.
                if (p.text.empty()) p.text = "General";
                used = 2;
            } else if (w == "era-date") {
                p.kind = Prop_Kind::Format;
                p.text = Era_Date_Format;
            } else if (w == "border") {
                p.kind = Prop_Kind::Border;
                p.sides = static_cast<Sides>(Choice(Side_Names, argument(1), "罫線の辺"));
                // Style and column lines pass ranged as false. As style lines refuse these sides,
                // a named style cannot smuggle them into a column or a range either.
                if (!ranged && (p.sides == Sides::Outline || p.sides == Sides::Inside))
                    Fail("outline と inside は format の行でだけ使えます", t[i + 1].text);
                p.choice = Choice(Line_Names, argument(2), "罫線の種類");
                used = 3;
            } else if (w == "fill") {
                p.kind = Prop_Kind::Fill;
                const Token& colour = argument(1);
                if (colour.text == "none") {
                    // No_Fill has all 32 bits set and becomes -1 as an int; Apply casts it back to
                    // the same bits.
                    p.choice = static_cast<int>(Style::No_Fill);
                } else {
                    unsigned value = 0;
                    const char* end = colour.text.data() + colour.text.size();
                    auto r = std::from_chars(colour.text.data(), end, value, 16);
                    // The length test refuses short forms such as FFF, which from_chars would
                    // accept. FFCC00 gives 16763904. Six digits reach at most 0xFFFFFF, so a
                    // colour fits an int and can never equal No_Fill.
                    if (colour.text.size() != 6 || r.ec != std::errc() || r.ptr != end)
                        Fail("色は RRGGBB の16進6桁で書きます", colour.text);
                    p.choice = static_cast<int>(value);
                }
                used = 2;
            } else {
                Fail("書式の指定ではありません", w);
            }
            props.push_back(std::move(p));
            i += used;
        }
        return props;
    }

    void Style_Line(const std::vector<Token>& t) {
        Arguments(t, 3, SIZE_MAX);
        if (t[1].text.empty()) Fail("スタイル名が空です", "style");
        // Parsed before the name is stored, so a style cannot refer to itself and can use only
        // styles defined on earlier lines.
        Props props = Parse_Props(t, 2, false);
        if (!styles_.emplace(t[1].text, std::move(props)).second)
            Fail("同じ名前のスタイルがあります", t[1].text);
    }

    void Sheet_Line(const std::vector<Token>& t) {
        Arguments(t, 2, 2);
        // Add_Sheet receives the address of sheet_, which is how the lines that follow come to
        // write to the new sheet.
        Check(book_->Add_Sheet(t[1].text, &sheet_), t[1]);
    }

    void Column_Line(Sheet& sheet, const std::vector<Token>& t) {
        Arguments(t, 3, SIZE_MAX);
        auto [first, last] = Columns_Arg(t[1]);
        std::size_t i = 2;
        // Optional, so that width 0 is told apart from no width given.
        std::optional<double> width;
        bool hidden = false;
        while (i < t.size()) {
            if (t[i].text == "width" && !t[i].quoted) {
                if (i + 1 >= t.size()) Fail("引数が足りません", t[i].text);
                width = Number(t[i + 1], 0, 255);
                i += 2;
            } else if (t[i].text == "hidden" && !t[i].quoted) {
                hidden = true;
                ++i;
            } else {
                // The first other word starts the format properties, so width and hidden must come
                // before them, as in column B:D width 12 hidden bold. After that point Parse_Props
                // refuses both words.
                break;
            }
        }
        Props props = Parse_Props(t, i, false);
        // The row is a dummy. Apply looks at range and position only for outline and inside, and
        // those were refused by the call above.
        Range whole{1, first, 1, last};
        for (int c = first; c <= last; ++c) {
            if (width) Check(sheet.Set_Column_Width(c, *width), t[1]);
            if (hidden) Check(sheet.Set_Column_Hidden(c, true), t[1]);
            // A line with just width or hidden must leave the styles of the column and its cells
            // as they are.
            if (props.empty()) continue;
            auto column = sheet.Columns().find(c);
            // A column without a record of its own starts from style index 0.
            Style style = book_->Style_At(column == sheet.Columns().end() ? 0 : column->second.style);
            for (const Prop& p : props) Apply(style, p, whole, 1, c);
            Check(sheet.Set_Column_Style(c, style), t[1]);
            // Cells already written in the column take the properties too, as formatting a column does.
            std::vector<int> rows;
            // The row numbers are collected first because Set_Style works on the same sheet whose
            // rows are being walked here. Only rows that already hold a cell in this column are
            // taken.
            for (const auto& [row, data] : sheet.Rows())
                if (data.cells.count(c)) rows.push_back(row);
            for (int row : rows) {
                Style cell_style = sheet.Style_Of(row, c);
                for (const Prop& p : props) Apply(cell_style, p, whole, 1, c);
                Check(sheet.Set_Style(Range{row, c, row, c}, cell_style), t[1]);
            }
        }
    }

    void Row_Line(Sheet& sheet, const std::vector<Token>& t) {
        // Five is the longest form: row, the rows, height, its value and hidden.
        Arguments(t, 3, 5);
        auto [first, last] = Rows_Arg(t[1]);
        std::size_t i = 2;
        while (i < t.size()) {
            if (t[i].text == "height" && !t[i].quoted) {
                if (i + 1 >= t.size()) Fail("引数が足りません", t[i].text);
                double height = Number(t[i + 1], 0, 409.5);
                for (int r = first; r <= last; ++r) Check(sheet.Set_Row_Height(r, height), t[1]);
                i += 2;
            } else if (t[i].text == "hidden" && !t[i].quoted) {
                for (int r = first; r <= last; ++r) Check(sheet.Set_Row_Hidden(r, true), t[1]);
                ++i;
            } else {
                Fail("行の指定ではありません", t[i].text);
            }
        }
    }

    void Cell_Line(Sheet& sheet, const std::vector<Token>& t, std::string_view line) {
        Arguments(t, 3, SIZE_MAX);
        Range range = Range_Arg(t[1]);
        Check_Size(range, t[1]);
        const Token& value = t[2];
        // An unquoted value starting with = is a formula; "=A1" in quotes is stored as text.
        if (!value.quoted && value.text.starts_with('=')) {
            // Scan has split the formula at its blanks, so it is taken from the raw line instead:
            // for =A1 + B1 the token holds only =A1. Everything to the end of the line belongs to
            // it, which is why surplus tokens are not refused before this point.
            std::string_view written = line.substr(value.offset);
            while (!written.empty() && Blank(written.back())) written.remove_suffix(1);
            // Expanded before any rewriting, so that Rewrite_Formula sees a formula without
            // ${NAME} in it.
            const std::string expanded = Expand(written);
            const std::string_view formula = expanded;
            for (int r = range.first_row; r <= range.last_row; ++r)
                for (int c = range.first_col; c <= range.last_col; ++c) {
                    int dr = r - range.first_row, dc = c - range.first_col;
                    // The first cell takes the formula as written; the others take a copy with its
                    // references passed through Shift_For_Copy. For cell C2:C4 =A2*B2, cell C4 has
                    // dr = 2 and dc = 0.
                    std::string text = dr == 0 && dc == 0
                                           ? std::string(formula)
                                           : Rewrite_Formula(formula, [&](const Reference& ref) {
                                                 return Shift_For_Copy(ref, dr, dc);
                                             });
                    Status status = sheet.Set_Formula(r, c, text);
                    // Names the whole expanded formula, since t[2] may hold only its first piece.
                    if (!status.ok) Fail(status.message, formula);
                }
            return;
        }
        // A number or text is a single token, so the strict count can be applied now that formulas
        // are out of the way.
        Arguments(t, 3, 3);
        for (int r = range.first_row; r <= range.last_row; ++r)
            for (int c = range.first_col; c <= range.last_col; ++c)
                Check(value.quoted ? sheet.Set_Text(r, c, Expand(value.text))
                                   : sheet.Set_Number(r, c, Number(value, -1e300, 1e300)),
                      value);
    }

    void Page_Line(Sheet& sheet, const std::vector<Token>& t) {
        Arguments(t, 3, SIZE_MAX);
        Page_Setup& page = sheet.Page();
        const std::string& what = t[1].text;
        if (what == "orientation") {
            Arguments(t, 3, 3);
            constexpr std::string_view names[] = {"portrait", "landscape"};
            // The index is cast straight to Orientation, so the names must stay in the order of
            // that enum.
            page.orientation = static_cast<Orientation>(Choice(names, t[2], "用紙の向き"));
        } else if (what == "paper") {
            Arguments(t, 3, 3);
            auto paper = Paper_Of_Name(t[2].text);
            // Names are tried first, and an unquoted token that starts with a digit is then read
            // as a paper code. The cast is needed because isdigit is undefined for negative char
            // values.
            if (!paper && !t[2].quoted && !t[2].text.empty() &&
                std::isdigit(static_cast<unsigned char>(t[2].text[0])))
                paper = Paper_Of_Code(Whole_Number(t[2], 1, 118));
            if (!paper) Fail("用紙の名前ではありません", t[2].text);
            page.paper_size = paper->code;
        } else if (what == "scale") {
            Arguments(t, 3, 3);
            page.scale = Whole_Number(t[2], 10, 400);
        } else if (what == "fit") {
            Arguments(t, 4, 4);
            page.fit_width = Whole_Number(t[2], 0, 32767);
            page.fit_height = Whole_Number(t[3], 0, 32767);
        } else if (what == "margins") {
            // Page and margins plus name and value pairs make an even count: page margins left 2cm
            // top 1 has six tokens.
            if (t.size() % 2 != 0) Fail("余白は名前と値の組で書きます", t.back().text);
            for (std::size_t i = 2; i + 1 < t.size(); i += 2) {
                // A copy, so that the cm suffix can be cut off while the original token stays
                // whole.
                Token number = t[i + 1];
                double factor = 1;
                if (number.text.ends_with("cm")) {
                    number.text.resize(number.text.size() - 2);
                    factor = 1 / 2.54;
                }
                // The limit of 49 inches is converted to the unit written, giving 124.46 for cm,
                // so the range in an error message fits what the user typed. An entry of 2.54cm is
                // stored as 1 inch.
                double inches = Number(number, 0, 49 / factor) * factor;
                const std::string& side = t[i].text;
                if (side == "left")
                    page.margin_left = inches;
                else if (side == "right")
                    page.margin_right = inches;
                else if (side == "top")
                    page.margin_top = inches;
                else if (side == "bottom")
                    page.margin_bottom = inches;
                else if (side == "header")
                    page.margin_header = inches;
                else if (side == "footer")
                    page.margin_footer = inches;
                else
                    Fail("余白の名前ではありません", side);
            }
        } else if (what == "center") {
            Arguments(t, 3, 3);
            constexpr std::string_view names[] = {"horizontal", "vertical", "both"};
            int which = Choice(names, t[2], "中央揃え");
            // Index 0 is horizontal, 1 vertical and 2 both, so each flag is off only for the other
            // direction. Both flags are written, so a later center line replaces an earlier one.
            page.center_horizontally = which != 1;
            page.center_vertically = which != 0;
        } else if (what == "print-area") {
            Arguments(t, 3, 3);
            page.print_area = Range_Arg(t[2]);
        } else if (what == "breaks") {
            // Rows are added to those already there, so several breaks lines add up.
            for (std::size_t i = 2; i < t.size(); ++i) page.row_breaks.insert(Whole_Number(t[i], 1, Max_Row));
        } else if (what == "header" || what == "footer") {
            Arguments(t, 3, 3);
            if (!t[2].quoted) Fail("ヘッダーとフッターは \"...\" で書きます", t[2].text);
            (what == "header" ? page.header : page.footer) = t[2].text;
        } else {
            Fail("ページ設定の項目ではありません", what);
        }
    }

    // `text` with each ${NAME} replaced by the value the build gives NAME.
    std::string Expand(std::string_view text) const {
        // Works in one pass from left to right. In a${X}b the opening is at 1 and the closing at
        // 4, the name is X, and the search resumes at 5. An inserted value is not searched again,
        // so a ${ inside it stays as it is. A lone $, as in $A$1, is left alone.
        std::string out;
        std::size_t at = 0;
        while (true) {
            const std::size_t open = text.find("${", at);
            if (open == std::string_view::npos) break;
            const std::size_t close = text.find('}', open + 2);
            if (close == std::string_view::npos) Fail("閉じる } がありません", text.substr(open));
            const std::string_view name = text.substr(open + 2, close - open - 2);
            const auto value = values_.find(name);
            if (value == values_.end())
                Fail("値の与えられていない名前です", text.substr(open, close - open + 1));
            out.append(text.substr(at, open - at));
            out += value->second;
            at = close + 1;
        }
        out.append(text.substr(at));
        return out;
    }

    std::unique_ptr<Workbook> book_;
    // Held by reference, so the caller's values must outlive the Builder.
    const Description_Values& values_;
    // Points into book_ and owns nothing; null until the first sheet line.
    Sheet* sheet_ = nullptr;
    std::map<std::string, Props> styles_;
    std::string active_;
};

}  // namespace

// All sources go through one Builder, so styles and the current sheet carry over from one source
// to the next, and their order matters. The first Line_Error ends the build with a null book and a
// message; other exceptions pass through to the caller.
Description_Result Build_From_Description(const std::vector<Description_Source>& sources,
                                          const Description_Values& values) {
    Builder builder(values);
    // Tracks the place for error messages. This first value matters when there are no sources at
    // all; after a source is done it falls back to the bare name, so an error from Finish shows no
    // line number.
    std::string where = sources.empty() ? std::string("(なし)") : sources.back().name;
    try {
        for (const auto& source : sources) {
            std::string_view text = source.text;
            // A byte order mark left in place would stick to the first keyword and make it
            // unknown.
            if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
            int number = 0;
            std::size_t start = 0;
            while (start < text.size()) {
                std::size_t end = text.find('\n', start);
                std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
                start = end == std::string_view::npos ? text.size() : end + 1;
                // Counted before any line is skipped, so blank and comment lines keep the numbers
                // in step with an editor.
                ++number;
                where = source.name + ":" + std::to_string(number);
                if (line.ends_with('\r')) line.remove_suffix(1);
                // Comes before the comment test, so invalid bytes in a comment are refused too.
                // The position shown counts from 1.
                if (std::size_t bad = Bad_Utf8_At(line); bad != std::string_view::npos)
                    Fail("UTF-8 の文字ではありません (" + std::to_string(bad + 1) + " バイト目)", "");
                std::size_t first = line.find_first_not_of(" \t");
                // A # starts a comment only as the first non-blank character; further on it is
                // part of a token, as in the number format #,##0.
                if (first == std::string_view::npos || line[first] == '#') continue;
                std::vector<Token> tokens = Scan(line);
                builder.Line(tokens, line);
            }
            where = source.name;
        }
        // Finish can fail as well, so it has to stay inside the try.
        return Description_Result{builder.Finish(), {}};
    } catch (const Line_Error& error) {
        std::string message = where + ": " + error.reason;
        if (!error.token.empty()) message += ": 「" + error.token + "」";
        return Description_Result{nullptr, message};
    }
}

Description_Result Build_From_Description_Files(const std::vector<std::filesystem::path>& files,
                                                const Description_Values& values) {
    std::vector<Description_Source> sources;
    // All files are read before any is parsed, so an unreadable last file is reported ahead of a
    // mistake in the first. The sources own the text that the line views refer to during the
    // build.
    for (const auto& file : files) {
        common::Read_Result read = common::Read_File_Bytes(file);
        if (!read.ok) return Description_Result{nullptr, file.string() + ": " + read.message};
        sources.push_back({file.string(), std::move(read.text)});
    }
    return Build_From_Description(sources, values);
}

}  // namespace workbook
