// The consumption tax rate of a template brought to the one in force.
#include "editor/excel/template_rate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "common/consumption_tax.h"
#include "common/numbers.h"
#include "editor/excel/template_sheet_list.h"
#include "editor/model/editor_utils.h"
#include "platform/workbook/formula.h"

namespace editor_excel {

namespace {

using Kind = workbook::Formula_Token::Kind;

// The words by which a text names the tax.
constexpr std::string_view Tax_Words[] = {"消費税", "税率", "税込"};

constexpr std::string_view Full_Blank = "　";
constexpr std::string_view Full_Percent = "％";
constexpr std::string_view Full_Point = "．";
constexpr std::string_view Full_Digit_Lead = "\xEF\xBC";  // ０ to ９ are EF BC 90 to EF BC 99

// A rate a template may have been made at: a whole percent from 1 to 25, other than the one in force.
bool Other_Rate(double percent) {
    const double whole = std::round(percent);
    return std::fabs(percent - whole) < 1e-9 && whole >= 1 && whole <= 25 &&
           whole != common::Consumption_Tax_Percent;
}

bool Names_Tax(std::string_view text) {
    // Most texts hold none of the words' bytes at all: the cheap look first.
    if (text.find("\xE7\xA8\x8E") == std::string_view::npos) return false;  // 税
    const std::string plain = editor::Space_Strip(text);
    return std::any_of(std::begin(Tax_Words), std::end(Tax_Words),
                       [&](std::string_view word) { return plain.find(word) != std::string::npos; });
}

// The digit at `at` (half- or full-width) and its length in bytes; 0 for none.
std::size_t Digit_At(std::string_view text, std::size_t at, char* digit) {
    if (at >= text.size()) return 0;
    if (text[at] >= '0' && text[at] <= '9') {
        *digit = text[at];
        return 1;
    }
    if (text.substr(at, 2) == Full_Digit_Lead && at + 2 < text.size()) {
        const auto last = static_cast<unsigned char>(text[at + 2]);
        if (last >= 0x90 && last <= 0x99) {
            *digit = static_cast<char>('0' + (last - 0x90));
            return 3;
        }
    }
    return 0;
}

// A percentage written in a text: its figure (begin..end), the figure's value and whether its digits are
// full-width, and the end of its sign.
struct Percent_Text {
    std::size_t begin = 0, end = 0, sign_end = 0;
    double value = 0;
    bool full_width = false;
};

// The percentage whose figure begins at `at`, if one does.
std::optional<Percent_Text> Percent_At(std::string_view text, std::size_t at) {
    Percent_Text found;
    found.begin = at;
    std::string figure;
    char digit = 0;
    std::size_t i = at;
    std::size_t step = Digit_At(text, i, &digit);
    if (step == 0) return std::nullopt;
    found.full_width = step == 3;
    for (; step != 0; step = Digit_At(text, i, &digit)) {
        figure += digit;
        i += step;
    }
    const std::size_t point = i < text.size() && text[i] == '.'                 ? 1
                              : text.substr(i, Full_Point.size()) == Full_Point ? Full_Point.size()
                                                                                : 0;
    if (point != 0 && Digit_At(text, i + point, &digit) != 0) {
        figure += '.';
        for (i += point; (step = Digit_At(text, i, &digit)) != 0; i += step) figure += digit;
    }
    found.end = i;
    while (i < text.size() && (text[i] == ' ' || text.substr(i, Full_Blank.size()) == Full_Blank))
        i += text[i] == ' ' ? 1 : Full_Blank.size();
    if (i < text.size() && text[i] == '%') {
        found.sign_end = i + 1;
    } else if (text.substr(i, Full_Percent.size()) == Full_Percent) {
        found.sign_end = i + Full_Percent.size();
    } else {
        return std::nullopt;
    }
    found.value = std::strtod(figure.c_str(), nullptr);
    return found;
}

// The first percentage of a text: a figure not inside a longer one, followed by its sign.
std::optional<Percent_Text> First_Percent(std::string_view text) {
    bool after_figure = false;
    for (std::size_t i = 0; i < text.size();) {
        char digit = 0;
        const std::size_t step = Digit_At(text, i, &digit);
        if (step != 0 && !after_figure) {
            if (auto found = Percent_At(text, i)) return found;
        }
        after_figure = step != 0 || text[i] == '.' || text.substr(i, Full_Point.size()) == Full_Point;
        i += step != 0 ? step : 1;
    }
    return std::nullopt;
}

// The rate in force written as the figure `found` was: its digits in their width.
std::string Percent_Figure(const Percent_Text& found) {
    const std::string digits = common::Consumption_Tax_Percent_Text();
    if (!found.full_width) return digits;
    std::string wide;
    for (const char ch : digits) wide += std::string(Full_Digit_Lead) + static_cast<char>(0x90 + (ch - '0'));
    return wide;
}

// A text with its rate brought up, or nothing when it holds no other rate. In a tax place a percentage
// alone (blanks and brackets around it) is the rate too.
std::optional<std::string> Text_Brought_Up(std::string_view text, bool tax_place) {
    std::optional<Percent_Text> found;
    if (Names_Tax(text)) {
        found = First_Percent(text);
    } else if (tax_place) {
        std::size_t first = 0, last = text.size();
        constexpr std::string_view around[] = {" ", "　", "(", ")", "（", "）"};
        for (bool trimmed = true; trimmed;) {
            trimmed = false;
            for (std::string_view piece : around) {
                if (first < last && text.substr(first, piece.size()) == piece) {
                    first += piece.size();
                    trimmed = true;
                }
                if (last - first >= piece.size() && text.substr(last - piece.size(), piece.size()) == piece) {
                    last -= piece.size();
                    trimmed = true;
                }
            }
        }
        found = Percent_At(text, first);
        if (found && found->sign_end != last) found.reset();
    }
    if (!found || !Other_Rate(found->value)) return std::nullopt;
    std::string out(text.substr(0, found->begin));
    out += Percent_Figure(*found);
    out += text.substr(found->end);
    return out;
}

bool Is_Op(const std::vector<workbook::Formula_Token>& tokens, std::size_t i, workbook::Binary_Op op) {
    return i < tokens.size() && tokens[i].kind == Kind::Operator && tokens[i].op == op;
}

bool Is_Number(const std::vector<workbook::Formula_Token>& tokens, std::size_t i, double value) {
    return i < tokens.size() && tokens[i].kind == Kind::Constant && tokens[i].constant.Is_Number() &&
           tokens[i].constant.number == value;
}

// Whether the figure at `i` is multiplied: "*" beside it, brackets passed over.
bool Multiplied(const std::vector<workbook::Formula_Token>& tokens, std::size_t i) {
    std::size_t before = i;
    while (before > 0 && tokens[before - 1].kind == Kind::Open) --before;
    if (before > 0 && Is_Op(tokens, before - 1, workbook::Binary_Op::Mul)) return true;
    std::size_t after = i + 1;
    while (after < tokens.size() && tokens[after].kind == Kind::Close) ++after;
    return Is_Op(tokens, after, workbook::Binary_Op::Mul);
}

// What the figure at `i` of a formula in a tax place becomes, or nothing when it is no other rate.
std::optional<std::string> Figure_Brought_Up(const std::vector<workbook::Formula_Token>& tokens,
                                             std::size_t i) {
    using workbook::Binary_Op;
    const double figure = tokens[i].constant.number;
    // In percent: "5%", "5/100", "/100*5".
    const bool percent = (i + 1 < tokens.size() && tokens[i + 1].kind == Kind::Percent) ||
                         (Is_Op(tokens, i + 1, Binary_Op::Div) && Is_Number(tokens, i + 2, 100)) ||
                         (i >= 3 && Is_Op(tokens, i - 1, Binary_Op::Mul) && Is_Number(tokens, i - 2, 100) &&
                          Is_Op(tokens, i - 3, Binary_Op::Div));
    if (percent) {
        if (!Other_Rate(figure)) return std::nullopt;
        return common::Consumption_Tax_Percent_Text();
    }
    if (!Multiplied(tokens, i)) return std::nullopt;
    if (figure > 0 && figure < 1 && Other_Rate(figure * 100))
        return common::Formula_Number_Text(common::Consumption_Tax_Rate);
    // The amount with its tax.
    if (figure > 1 && figure < 2 && Other_Rate((figure - 1) * 100))
        return common::Formula_Number_Text(1 + common::Consumption_Tax_Rate);
    return std::nullopt;
}

// A formula with its rates brought up, or nothing when it holds none: the figures of a tax place, and the
// texts in its quotes that name the tax.
std::optional<std::string> Formula_Brought_Up(std::string_view formula, bool tax_place) {
    const auto tokens = workbook::Scan_Formula(formula);
    if (!tokens) return std::nullopt;
    struct Piece {
        std::size_t pos, len;
        std::string text;
    };
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < tokens->size(); ++i) {
        const workbook::Formula_Token& token = (*tokens)[i];
        if (token.kind != Kind::Constant) continue;
        std::optional<std::string> text;
        if (token.constant.Is_Text())
            text = Text_Brought_Up(formula.substr(token.pos, token.len), false);
        else if (tax_place && token.constant.Is_Number())
            text = Figure_Brought_Up(*tokens, i);
        if (text) pieces.push_back({token.pos, token.len, std::move(*text)});
    }
    if (pieces.empty()) return std::nullopt;
    std::string out;
    std::size_t copied = 0;
    for (const Piece& piece : pieces) {
        out.append(formula.substr(copied, piece.pos - copied));
        out += piece.text;
        copied = piece.pos + piece.len;
    }
    out.append(formula.substr(copied));
    return out;
}

bool Is_Cover(std::string_view sheet) {
    return std::find(Cover_Sheets.begin(), Cover_Sheets.end(), sheet) != Cover_Sheets.end();
}

// The rows of a sheet that name the tax in a text of theirs.
std::vector<int> Tax_Rows(const workbook::Sheet& sheet) {
    std::vector<int> rows;
    for (const auto& [row, cells] : sheet.Rows())
        for (const auto& [col, cell] : cells.cells)
            if (!cell.Has_Formula() && cell.value.Is_Text() && Names_Tax(cell.value.text)) {
                rows.push_back(row);
                break;
            }
    return rows;
}

void Sheet_Brought_Up(workbook::Sheet& sheet, std::vector<Rate_Change>& changes) {
    const bool cover = Is_Cover(sheet.Name());
    const std::vector<int> tax_rows = Tax_Rows(sheet);
    // Written after the walk: a cell put in place may move the cells of the row being walked.
    struct Cell_Change {
        int row, col;
        workbook::Cell cell;  // as it is to be
        bool content;         // its formula, text or number changes
        std::optional<std::string> comment_before;
    };
    std::vector<Cell_Change> found;
    for (const auto& [row, cells] : sheet.Rows()) {
        const bool tax_row = std::binary_search(tax_rows.begin(), tax_rows.end(), row);
        const bool tax_place = cover || tax_row;
        for (const auto& [col, cell] : cells.cells) {
            std::optional<std::string> formula, text;
            const bool number = !cell.Has_Formula() && tax_row && cell.value.Is_Number() &&
                                cell.value.number > 0 && cell.value.number < 1 &&
                                Other_Rate(cell.value.number * 100);
            if (cell.Has_Formula())
                formula = Formula_Brought_Up(cell.formula, tax_place);
            else if (cell.value.Is_Text())
                text = Text_Brought_Up(cell.value.text, tax_place);
            std::optional<std::string> comment = Text_Brought_Up(cell.comment, false);
            if (!formula && !text && !number && !comment) continue;
            Cell_Change change{row, col, cell, formula || text || number, std::nullopt};
            if (formula) {
                change.cell.formula = std::move(*formula);
                change.cell.value = {};
            }
            if (text) change.cell.value = workbook::Value::Of_Text(std::move(*text));
            if (number) change.cell.value = workbook::Value::Of_Number(common::Consumption_Tax_Rate);
            if (comment) {
                change.comment_before = cell.comment;
                change.cell.comment = std::move(*comment);
            }
            found.push_back(std::move(change));
        }
    }
    for (Cell_Change& change : found) {
        const std::string before = sheet.Get_Formula(change.row, change.col);
        const std::string comment = change.cell.comment;
        // A cell that is there is on the sheet: the write cannot be refused.
        (void)sheet.Put_Cell(change.row, change.col, std::move(change.cell));
        if (change.content)
            changes.push_back({sheet.Name(), Rate_Change::Place::Cell, change.row, change.col, before,
                               sheet.Get_Formula(change.row, change.col)});
        if (change.comment_before)
            changes.push_back({sheet.Name(), Rate_Change::Place::Comment, change.row, change.col,
                               std::move(*change.comment_before), comment});
    }
    workbook::Page_Setup& page = sheet.Page();
    for (auto [text, place] : {std::pair{&page.header, Rate_Change::Place::Header},
                               std::pair{&page.footer, Rate_Change::Place::Footer}}) {
        if (auto brought = Text_Brought_Up(*text, false)) {
            changes.push_back({sheet.Name(), place, 0, 0, *text, *brought});
            *text = std::move(*brought);
        }
    }
}

}  // namespace

std::string Rate_Place_Text(const Rate_Change& change) {
    switch (change.place) {
        case Rate_Change::Place::Cell:
            return workbook::Cell_Name(change.row, change.col);
        case Rate_Change::Place::Comment:
            return workbook::Cell_Name(change.row, change.col) + "のコメント";
        case Rate_Change::Place::Header:
            return "ヘッダー";
        case Rate_Change::Place::Footer:
            return "フッター";
    }
    return {};
}

std::vector<Rate_Change> Tax_Rate_Bring_Up(workbook::Workbook& book) {
    std::vector<Rate_Change> changes;
    for (int i = 0; i < book.Sheet_Count(); ++i) Sheet_Brought_Up(*book.Sheet_At(i), changes);
    return changes;
}

Template_Read Read_Template(const std::filesystem::path& path, workbook::Sheet_Cells cells) {
    Template_Read result;
    result.read = workbook::Read_Xlsx_File(path, cells);
    if (!result.read.ok()) return result;
    // What is brought up as the file is read is told; a sheet made later, on use, is brought up untold.
    auto told = std::make_shared<std::vector<Rate_Change>*>(&result.changes);
    result.read.book->Each_Sheet_Made([told](workbook::Sheet& sheet) {
        std::vector<Rate_Change> untold;
        Sheet_Brought_Up(sheet, *told ? **told : untold);
    });
    *told = nullptr;
    return result;
}

}  // namespace editor_excel
