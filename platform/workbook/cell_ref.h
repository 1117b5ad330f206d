// Cell and range addresses in A1 form: column letters, "$" markers, parsing and printing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace workbook {

// Sheet limits of the Office Open XML format; rows and columns are one-based.
constexpr int Max_Row = 1048576;
constexpr int Max_Column = 16384;

// One cell position; row and column are one-based (A1 is row 1, column 1).
struct Cell_Pos {
    int row = 1;
    int col = 1;
    bool operator==(const Cell_Pos&) const = default;
};

// A rectangle of cells, corners included, one-based; first <= last on both axes.
struct Range {
    int first_row = 1, first_col = 1, last_row = 1, last_col = 1;
    bool operator==(const Range&) const = default;
    bool Contains(int row, int col) const {
        return row >= first_row && row <= last_row && col >= first_col && col <= last_col;
    }
    int Rows() const { return last_row - first_row + 1; }
    int Columns() const { return last_col - first_col + 1; }
};

// A cell reference as written in a formula: position plus whether row and column are absolute ("$").
struct Cell_Ref {
    int row = 1, col = 1;
    bool abs_row = false, abs_col = false;
    bool operator==(const Cell_Ref&) const = default;
};

// Column letters of a one-based column number (1 -> "A", 27 -> "AA"); "" outside 1..Max_Column.
std::string Column_Letters(int col);
// Column number of letters ("A" -> 1, "k" -> 11); nothing for other text or a column beyond Max_Column.
std::optional<int> Column_Number(std::string_view letters);

// Parses "B5", "$J$40", "j20"; nothing when the text is not exactly one reference within the sheet limits.
std::optional<Cell_Ref> Parse_Cell_Ref(std::string_view text);
// "B5" form of a position (no "$").
std::string Cell_Name(int row, int col);
// "$J$40" form with the markers of the reference.
std::string Cell_Ref_Text(const Cell_Ref& ref);

// Parses "A1", "B23:J24" (corners in any order, normalised); nothing on bad text.
std::optional<Range> Parse_Range(std::string_view text);
// "B23:J24", or "B5" for one cell.
std::string Range_Text(const Range& range);

}  // namespace workbook
