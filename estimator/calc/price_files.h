// Price files: the labour unit-price file ("TANKA" + year + ".tnk") and the material-price file
// ("ZAITANKA" + year + ".ztn"), read into and written from the two price tables of Global_Block.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/global_block.h"

namespace valkaro::calc {

inline constexpr int Labour_Row_Limit = 50;
inline constexpr int Material_Row_Limit = 300;

// Layouts of the material file, named by its first value.
enum class Material_Layout { Eight_Fields, Ten_Fields, Eleven_Fields, None };
Material_Layout Material_Layout_Of(double first_value);

// Outcome of a read: the rows loaded and whether the file could be read at all.
struct Price_Read_Result {
    bool missing = false;   // no such file, or it could not be opened or decoded
    bool complete = false;  // every counted row was read whole
    int rows = 0;
    std::vector<int> bad_rows;  // rows kept with only what could be read of them (1-based)
    std::string message;  // what went wrong, naming the file
};

struct Price_Write_Result {
    bool ok = false;
    std::string message;
};

// The year digits of a price-year setting: its decimal digits without sign, at most the first two.
std::string Price_Year_Digits(int year);
std::filesystem::path Labour_Price_Path(int year);    // data folder / "TANKA" + digits + ".tnk"
std::filesystem::path Material_Price_Path(int year);  // data folder / "ZAITANKA" + digits + ".ztn"

// Readers over a decoded text, one row a line after the count. Rows above the count read are cleared;
// codes are trimmed and cut to six characters; at most 50 labour and 300 material rows are taken, whatever
// the count says. A row that cannot be read whole (a field missing, a number that is none) is kept with
// what could be read of it and named in `bad_rows` and the message, so that a save does not drop it; a
// file with fewer lines than its count is read as far as it goes and said to be cut short.
Price_Read_Result Parse_Tanka(std::string_view text, Unit_Price_Table_Record& table, std::int16_t& count);
Price_Read_Result Parse_Zaitanka(std::string_view text, Material_Price_Table_Record& table,
                                 std::int16_t& count);

// The file texts (UTF-8, CR LF) in the print-zone form. The material file is written in the ten-field
// layout, or in the eleven-field layout when a row carries a daily quantity, so that it survives a save.
std::string Compose_Tanka(const Unit_Price_Table_Record& table, int count);
std::string Compose_Zaitanka(const Material_Price_Table_Record& table, int count);

// One row of the print-zone form: every element after the first (fields and the commas between them)
// starts at the next 14-column zone. Widths count CP932 bytes, so a full-width character takes two.
std::string Print_Zone_Row(const std::vector<std::string>& fields);

// The four operations on the file named by Price_File_Name.
Price_Read_Result Tanka_Read(Global_Block& g);
Price_Read_Result Zaitanka_Read(Global_Block& g);
Price_Write_Result Tanka_Write(Global_Block& g);
Price_Write_Result Zaitanka_Write(Global_Block& g);

// A grid cell's whole number: the text as a decimal number (blanks around it and digit-group commas
// allowed), rounded half to even, within the 32-bit range. Nothing for an empty text or a non-number.
std::optional<std::int32_t> Whole_Number_Cell(std::string_view text);

// Labour price 1 of the first loaded row whose code equals `code` (0 when none). Every row a price file can
// hold is scanned: a code past row 30 is priced from its row, never at 0.
double Labour_Price(const Global_Block& g, std::string_view code);
// The same, from the last matching row (the detail heads of the engines).
double Labour_Price_Last(const Global_Block& g, std::string_view code);
// Both of the above in one scan of the rows: the first row's price and the last row's.
struct Labour_Price_Pair {
    double first = 0;
    double last = 0;
};
Labour_Price_Pair Labour_Prices(const Global_Block& g, std::string_view code);
// The first characters of a few codes: a row whose code begins otherwise (or is empty when none of them
// is) can hold none of them, and is passed over without comparing it with each.
class Code_Starts {
  public:
    template <std::size_t N>
    explicit Code_Starts(const std::array<std::string_view, N>& codes) {
        for (std::string_view code : codes) {
            if (code.empty()) {
                empty_ = true;
            } else {
                first_[static_cast<unsigned char>(code.front())] = true;
            }
        }
    }
    bool May_Match(std::string_view row_code) const {
        return row_code.empty() ? empty_ : first_[static_cast<unsigned char>(row_code.front())];
    }

  private:
    std::array<bool, 256> first_{};
    bool empty_ = false;
};

// The same for several codes in one scan of the rows: element i is Labour_Prices(g, codes[i]).
template <std::size_t N>
std::array<Labour_Price_Pair, N> Labour_Prices_Of(const Global_Block& g,
                                                  const std::array<std::string_view, N>& codes) {
    std::array<Labour_Price_Pair, N> prices{};
    std::array<bool, N> found{};
    const Code_Starts starts(codes);
    for (int r = 1; r <= Labour_Row_Limit; ++r) {
        const std::string& row_code = g.Unit_Price_Table.Code[r];
        if (!starts.May_Match(row_code)) continue;
        for (std::size_t i = 0; i < N; ++i) {
            // Codes of one length differ mostly in their last character: it is looked at first.
            const std::string_view code = codes[i];
            if (row_code.size() != code.size() || (!code.empty() && row_code.back() != code.back()) ||
                row_code != code)
                continue;
            prices[i].last = g.Unit_Price_Table.Price_1[r];
            if (!found[i]) prices[i].first = prices[i].last;
            found[i] = true;
        }
    }
    return prices;
}
// The first matching row's price of several codes, Labour_Price(g, codes[i]) each; the scan ends once every
// code has been found.
template <std::size_t N>
std::array<double, N> Labour_Price_Firsts(const Global_Block& g,
                                          const std::array<std::string_view, N>& codes) {
    std::array<double, N> prices{};
    std::array<bool, N> found{};
    std::size_t left = N;
    const Code_Starts starts(codes);
    for (int r = 1; r <= Labour_Row_Limit && left > 0; ++r) {
        const std::string& row_code = g.Unit_Price_Table.Code[r];
        if (!starts.May_Match(row_code)) continue;
        for (std::size_t i = 0; i < N; ++i) {
            const std::string_view code = codes[i];
            if (found[i] || row_code.size() != code.size()) continue;
            if ((!code.empty() && row_code.back() != code.back()) || row_code != code) continue;
            prices[i] = g.Unit_Price_Table.Price_1[r];
            found[i] = true;
            --left;
        }
    }
    return prices;
}
// Row of the first loaded material with this code, any of the 300 rows; 0 when none.
int Material_Row(const Global_Block& g, std::string_view code);

}  // namespace valkaro::calc
