// Small procedures shared by the editor's reader, recalculation, windows and workbook builder: decimal
// rounding, splitting a key text, taking a path apart, removing blanks, and the resets of the scratch
// state that the numbering passes keep.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

// Int((value × 10^(digits+1) + adder) / 10) / 10^digits in decimal arithmetic: adder 0 cuts to `digits`
// decimals toward minus infinity, adder 5 rounds half up. The editor always passes 0 digits, adder 0.
double Round_Digits(double value, int digits, double adder);

// The pieces of `text` cut at every occurrence of the one-character `delimiter` (0-based; the delimiter
// dropped; k delimiters give k + 1 pieces). Nothing when the delimiter is empty; a delimiter of more
// than one character never matches, so the text comes back whole.
std::optional<std::vector<std::string>> Split_Text(std::string_view text, std::string_view delimiter);

// The folder part of a path with its trailing separator, the file part after the last separator, and
// a name without the part from its last period on. The separator is the backslash of the original's
// texts; the slash of this platform's paths counts as one too.
std::string Path_Dir(std::string_view path);
std::string Path_File(std::string_view path);
std::string Path_Strip_Ext(std::string_view name);

// The text without half-width (U+0020) and full-width (U+3000) blanks; other white space stays.
std::string Space_Strip(std::string_view text);

// True when the last three characters of a path are "dat" in either case: the scratch reset keeps table 0
// only for a working path of that kind.
bool Ends_In_Dat(std::string_view path);

// Marker of the numbering passes that no table or line name equals.
inline constexpr const char* No_Previous_Name = "# ";

// Scratch state of the views' numbering pass.
struct Edit_Scratch {
    std::string Row_Formula;
    std::string Total_Formula;
    std::string Design_Formula;
    std::string Previous_Name = No_Previous_Name;
    int First_Line = 0;
};

// Scratch state of the recalculation's numbering pass.
struct Calc_Scratch {
    std::string Row_Text;
    std::string Table_Text;
    std::string Previous_Name = No_Previous_Name;
    int First_Line = 0;
};

// Level 0 empties the row formula, 1 also the total formula, 2 and 3 reset the previous-name marker
// and the first-line mark and empty the row formula; any other level does nothing.
void Edit_State_Reset(Edit_Scratch& state, int level);
void Calc_State_Reset(Calc_Scratch& state, int level);
void Edit_Lists_Reset(Edit_Scratch& state);
void Calc_Lists_Reset(Calc_Scratch& state);

}  // namespace editor
