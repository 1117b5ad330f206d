// The remarks of the amounts a design item no longer carries under initial setting 12 ("電子計算機使用料・
// 労務費を代価表に合計しない"): the draughtsman's "労務費 製図工(d×price)…を計上する" and the computer use's
// "電子計算機使用料 (直接人件費×P％=C)…を計上する". Each writes out the product that is its amount: the days
// the item's line used and their price (the computer use: the direct personnel cost its lines show at the
// rate, in whole yen), the item's quantity against the table's base where the amount takes it, and the factor
// where the standard figures (setting 13) leave it to the amount. The surveying sample's design of 58 items
// and an estimate of our own whose road lengths and days have three decimals, calculated in the summary type
// with setting 12 alone and with settings 1, 7 and 13 beside it, and read as nimboEdit reads the result.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "statement_totals/read_and_build.h"
#include "support/own_estimates.h"
#include "support/program_folder_calc.h"
#include "support/temp_folder.h"

namespace {
namespace draftsman_remark {

namespace fs = std::filesystem;

// What a remark multiplies: (days × price) × quantity / base × factor, each part 1 where it is left out.
struct Product {
    double days = 0, price = 0, qty = 1, base = 1, factor = 1;
};

// The number at the front of `text` ("30,800", "2.75"), taken off it.
std::optional<double> Take_Number(std::string_view& text) {
    std::string digits;
    std::size_t at = 0;
    while (at < text.size() &&
           (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '.' || text[at] == ',')) {
        if (text[at] != ',') digits += text[at];
        ++at;
    }
    if (digits.empty()) return std::nullopt;
    text.remove_prefix(at);
    return std::stod(digits);
}

// `text` begins with `mark`, which is taken off it.
bool Take(std::string_view& text, std::string_view mark) {
    if (!text.starts_with(mark)) return false;
    text.remove_prefix(mark.size());
    return true;
}

// A unit after a figure ("m", "m3/s"), up to the next "÷", "×" or "を".
void Take_Unit(std::string_view& text) {
    while (!text.empty() && !text.starts_with("÷") && !text.starts_with("×") && !text.starts_with("を"))
        text.remove_prefix(1);
}

// The quantity, base and factor after the figure of a remark's block: "[×q unit[÷base unit]][×F]を計上する"
// (a quote after it allowed); false when the text is not of that form.
bool Read_Quantity_And_Factor(std::string_view text, Product& p) {
    bool quantity = false;
    while (Take(text, "×")) {
        const auto figure = Take_Number(text);
        if (!figure) return false;
        if (!quantity && !text.starts_with("×") && !text.starts_with("を")) {
            // A figure with its unit is the quantity, and may stand against the base.
            quantity = true;
            p.qty = *figure;
            Take_Unit(text);
            if (Take(text, "÷")) {
                const auto base = Take_Number(text);
                if (!base) return false;
                p.base = *base;
                Take_Unit(text);
            }
        } else {
            p.factor = *figure;
        }
    }
    if (!Take(text, "を計上する")) return false;
    Take(text, "\"");
    return text.empty();
}

// The product a draughtsman's remark writes out, or nothing when it is not of the form
// "労務費 製図工(d×price)[×q unit[÷base unit]][×F]を計上する" (quotes around it allowed).
std::optional<Product> Read_Remark(std::string_view text) {
    Take(text, "\"");
    Product p;
    if (!Take(text, "労務費 製図工(")) return std::nullopt;
    const auto days = Take_Number(text);
    if (!days || !Take(text, "×")) return std::nullopt;
    const auto price = Take_Number(text);
    if (!price || !Take(text, ")")) return std::nullopt;
    p.days = *days;
    p.price = *price;
    if (!Read_Quantity_And_Factor(text, p)) return std::nullopt;
    return p;
}

// The product the computer use's remark writes out, or nothing when it is not of the form
// "電子計算機使用料直接人件費× P％を計上する" or, with a quantity or a factor after it,
// "電子計算機使用料 (直接人件費× P％=C)[×q unit[÷base unit]][×F]を計上する": the rate stands in `days`, to be
// taken of the direct personnel cost the item's lines show, and the figure C it comes to in `price` (0 where
// the remark writes none).
std::optional<Product> Read_Computer_Remark(std::string_view text) {
    Product p;
    if (!Take(text, "電子計算機使用料")) return std::nullopt;
    const bool figure = Take(text, " (");
    if (!Take(text, "直接人件費×")) return std::nullopt;
    Take(text, " ");
    const auto rate = Take_Number(text);
    if (!rate || !Take(text, "％")) return std::nullopt;
    p.days = *rate;
    if (figure) {
        if (!Take(text, "=")) return std::nullopt;
        const auto written = Take_Number(text);
        if (!written || !Take(text, ")")) return std::nullopt;
        p.price = *written;
    }
    if (!Read_Quantity_And_Factor(text, p)) return std::nullopt;
    // A quantity or a factor multiplies the figure written out, and only one written out.
    if (!figure && (p.qty != p.base || p.factor != 1)) return std::nullopt;
    return p;
}

// The amount a product comes to: the draughtsman's line in whole yen, then for the quantity and the factor,
// rounded down as every amount of the calculation.
double Amount(const Product& p) {
    const double line = std::floor(p.days * p.price + 0.00001);
    return std::floor(line / p.base * p.qty * p.factor + 0.00001);
}

// The amount the computer use's product comes to, as a reader multiplies what the remark writes: the figure
// it writes (which is the rate of the direct personnel cost `labour` in whole yen) for the quantity and the
// factor, or the rate of the cost alone; nothing when the figure written is not that rate of the cost.
std::optional<double> Computer_Amount(const Product& p, double labour) {
    const double line = std::floor(labour * p.days / 100 + 0.00001);
    if (p.price == 0) return line;
    if (p.price != line) return std::nullopt;
    return std::floor(p.price / p.base * p.qty * p.factor + 0.00001);
}

struct Remarks {
    int count = 0;
    int wrong = 0;
    int computer_count = 0;
    int computer_wrong = 0;
};

// Every draughtsman remark of the statement `result` against the amount beside it.
Remarks Check_Remarks(const fs::path& result) {
    editor::Estimate_Model model;
    EXPECT_TRUE(statement_totals::Read_And_Recalculate(result, model));
    Remarks remarks;
    for (const editor::Estimate_Table& table : model.Estimate_Tables)
        for (const editor::Estimate_Row& row : table.Rows)
            for (const auto& [n, item] : row.Items)
                for (std::size_t k = 1; k <= 20; ++k) {
                    const std::string& label = item.Corr_Labels(k);
                    if (label.starts_with("電子計算機使用料")) {
                        ++remarks.computer_count;
                        double labour = 0;
                        for (std::size_t l = 1; l < item.Lines.size(); ++l)
                            if (item.Lines[l].Name == "直接人件費") labour += item.Lines[l].Amount;
                        const std::optional<Product> product = Read_Computer_Remark(label);
                        const double amount = item.Corr_Rates(k);
                        if (!product || Computer_Amount(*product, labour) != amount) {
                            ++remarks.computer_wrong;
                            ADD_FAILURE() << row.Row_Name << " " << std::string(item.Sheet_Title) << ": "
                                          << label << " of " << labour << " beside " << amount;
                        }
                        continue;
                    }
                    if (label.find("製図工(") == std::string::npos) continue;
                    ++remarks.count;
                    const std::optional<Product> product = Read_Remark(label);
                    const double amount = item.Corr_Rates(k);
                    if (!product || Amount(*product) != amount) {
                        ++remarks.wrong;
                        ADD_FAILURE() << row.Row_Name << " " << std::string(item.Sheet_Title) << ": " << label
                                      << " beside " << amount;
                    }
                }
    return remarks;
}

struct Case {
    const char* name;
    int actual;    // setting 1
    int standard;  // setting 13
    int decimals;  // setting 7: three decimals
};

using Change = std::function<void(valkaro::Global_Block&)>;

Remarks Calculate(const Case& c, const Change& estimate) {
    test_support::Temp_Folder temp;
    const fs::path result = test_support::Calculate_In_Program_Copy(
        temp.Path(), "サンプル測量.ork", 0, false, [&](valkaro::Global_Block& g) {
            if (estimate) estimate(g);
            g.Initial_Settings.Option(12) = 1;
            g.Initial_Settings.Option(1) = static_cast<std::int16_t>(c.actual);
            g.Initial_Settings.Option(13) = static_cast<std::int16_t>(c.standard);
            g.Initial_Settings.Option(7) = static_cast<std::int16_t>(c.decimals);
            g.Round_Digits_Setting = c.decimals ? 1000 : 100;
        });
    return Check_Remarks(result);
}

const Case Settings[] = {
    {"設定12", 0, 0, 0},    {"設定1・12", 1, 0, 0},    {"設定12・13", 0, 1, 0},    {"設定1・12・13", 1, 1, 0},
    {"設定7・12", 0, 0, 1}, {"設定1・7・12", 1, 0, 1}, {"設定7・12・13", 0, 1, 1},
};

// The surveying sample's 58 design items: with setting 12 alone 13 remarks wrote a product apart from their
// amount, with settings 1 and 12 38 (their days cover the item's quantity already).
TEST(Draftsman_Remark, EachRemarkOfTheSurveyingSampleWritesOutItsAmount) {
    for (const Case& c : Settings) {
        SCOPED_TRACE(c.name);
        const Remarks remarks = Calculate(c, {});
        EXPECT_EQ(remarks.count, 58);
        EXPECT_EQ(remarks.wrong, 0);
        EXPECT_GT(remarks.computer_count, 0);
        EXPECT_EQ(remarks.computer_wrong, 0);
    }
}

// An estimate of our own: the sample's design made road and intersection design, every road length times
// 1.2345 (lengths of three decimals: 1.2345 km, 123.45 m against the tables' base of 100 m), with the
// sample's conditions as correction factors.
TEST(Draftsman_Remark, EachRemarkOfARoadDesignOfOddLengthsWritesOutItsAmount) {
    const auto estimate = [](valkaro::Global_Block& g) {
        test_support::Road_Design(g);
        test_support::Scale_Road_Lengths(g, 1.2345);
    };
    for (const Case& c : Settings) {
        SCOPED_TRACE(c.name);
        const Remarks remarks = Calculate(c, estimate);
        EXPECT_GT(remarks.count, 0);
        EXPECT_EQ(remarks.wrong, 0);
        EXPECT_GT(remarks.computer_count, 0);
        EXPECT_EQ(remarks.computer_wrong, 0);
    }
}

// In the detail type the draughtsman's label writes the quantity his amount is for as the item has it, every
// digit: "労務費 製図工×123.45m" beside the amount for 123.45 m (it wrote "×123.45m" but "×1.23km" for
// 1.2345 km).
TEST(Draftsman_Remark, TheDetailTypesLabelWritesTheItemsQuantityWhole) {
    test_support::Temp_Folder temp;
    const fs::path result = test_support::Calculate_In_Program_Copy(
        temp.Path(), "サンプル測量.ork", 1, false, [](valkaro::Global_Block& g) {
            test_support::Road_Design(g);
            test_support::Scale_Road_Lengths(g, 1.2345);
            g.Initial_Settings.Option(12) = 1;
        });
    editor::Estimate_Model model;
    ASSERT_TRUE(statement_totals::Read_And_Recalculate(result, model));
    int labels = 0, fine_quantities = 0;
    for (const editor::Estimate_Table& table : model.Estimate_Tables)
        for (const editor::Estimate_Row& row : table.Rows)
            for (const auto& [n, item] : row.Items)
                for (std::size_t k = 1; k <= 20; ++k) {
                    std::string_view label = item.Corr_Labels(k);
                    if (!Take(label, "労務費 製図工×")) continue;
                    ++labels;
                    const std::optional<double> written = Take_Number(label);
                    ASSERT_TRUE(written) << item.Corr_Labels(k);
                    EXPECT_DOUBLE_EQ(*written, item.Value_16)
                        << row.Row_Name << " " << std::string(item.Sheet_Title) << ": "
                        << item.Corr_Labels(k);
                    if (std::round(item.Value_16 * 100) != item.Value_16 * 100) ++fine_quantities;
                }
    EXPECT_GT(labels, 0);
    EXPECT_GT(fine_quantities, 0);  // quantities "#0.0#" would round
}

}  // namespace draftsman_remark
}  // namespace
