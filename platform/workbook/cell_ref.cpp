// Cell and range addresses in A1 form.
#include "platform/workbook/cell_ref.h"

#include <algorithm>

namespace workbook {

std::string Column_Letters(int col) {
    if (col < 1 || col > Max_Column) return "";
    std::string letters;
    while (col > 0) {
        // Letters act as digits 1 to 26 with no zero, so one is taken off before each remainder
        // and division. For 52, 51 % 26 is 25 (Z) and 51 / 26 is 1, which then gives A, so the
        // result is "AZ".
        int rem = (col - 1) % 26;
        letters.insert(letters.begin(), static_cast<char>('A' + rem));
        col = (col - 1) / 26;
    }
    return letters;
}

std::optional<int> Column_Number(std::string_view letters) {
    // Four letters start at AAAA, column 18279, already beyond Max_Column; stopping here also
    // keeps `col` far from overflow.
    if (letters.empty() || letters.size() > 3) return std::nullopt;
    int col = 0;
    for (char ch : letters) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        if (ch < 'A' || ch > 'Z') return std::nullopt;
        col = col * 26 + (ch - 'A' + 1);
    }
    // Three letters can still be too far: XFD is 16384 and passes, XFE is 16385 and does not.
    if (col > Max_Column) return std::nullopt;
    return col;
}

std::optional<Cell_Ref> Parse_Cell_Ref(std::string_view text) {
    Cell_Ref ref;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '$') {
        ref.abs_col = true;
        ++i;
    }
    std::size_t letters_start = i;
    while (i < text.size() && ((text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= 'a' && text[i] <= 'z'))) ++i;
    // An empty run of letters is refused by Column_Number, so "5" and "$5" fail here.
    auto col = Column_Number(text.substr(letters_start, i - letters_start));
    if (!col) return std::nullopt;
    ref.col = *col;
    if (i < text.size() && text[i] == '$') {
        ref.abs_row = true;
        ++i;
    }
    std::size_t digits_start = i;
    long row = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        row = row * 10 + (text[i] - '0');
        // Tested after each digit, so a long run of digits is refused before `row` can overflow.
        if (row > Max_Row) return std::nullopt;
        ++i;
    }
    // Refuses "A", "A5x" and "A0"; leading zeros pass, so "A007" is row 7.
    if (i == digits_start || i != text.size() || row < 1) return std::nullopt;
    ref.row = static_cast<int>(row);
    return ref;
}

std::string Cell_Name(int row, int col) {
    return Column_Letters(col) + std::to_string(row);
}

std::string Cell_Ref_Text(const Cell_Ref& ref) {
    std::string text;
    if (ref.abs_col) text += '$';
    text += Column_Letters(ref.col);
    if (ref.abs_row) text += '$';
    text += std::to_string(ref.row);
    return text;
}

std::optional<Range> Parse_Range(std::string_view text) {
    auto colon = text.find(':');
    // Without a colon, `colon` is npos and substr takes the whole text, so one cell becomes a
    // range of itself.
    auto a = Parse_Cell_Ref(text.substr(0, colon));
    if (!a) return std::nullopt;
    Cell_Ref b = *a;
    if (colon != std::string_view::npos) {
        auto second = Parse_Cell_Ref(text.substr(colon + 1));
        if (!second) return std::nullopt;
        b = *second;
    }
    // "J24:B23" becomes rows 23..24 and columns 2..10; the "$" markers are dropped, as Range has
    // no place for them.
    return Range{std::min(a->row, b.row), std::min(a->col, b.col), std::max(a->row, b.row),
                 std::max(a->col, b.col)};
}

std::string Range_Text(const Range& range) {
    std::string text = Cell_Name(range.first_row, range.first_col);
    if (range.first_row != range.last_row || range.first_col != range.last_col)
        text += ":" + Cell_Name(range.last_row, range.last_col);
    return text;
}

}  // namespace workbook
