// The remarks that write out a product, against the amount the statement prints beside them: the expense
// lines' "5,272,320× 2％", and the amounts that initial setting 12 moves out of an item into a correction
// pair: the draughtsman's "労務費 製図工(d×price)…を計上する", the computer use's
// "電子計算機使用料 (直接人件費×P％=C)…を計上する" and the soil sundries' "雑　品 (…)…を計上する". Each
// writes every factor its amount takes, the item's quantity against the table's base and its correction
// factor, in both statement types and whatever settings 1, 7 and 13 show. Every shipped sample, and the
// surveying sample's design made an estimate of our own, calculated and read as nimboEdit reads the result;
// the remarks are multiplied out as a reader of the statement would, in the rounding the engines use.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/entry_amount.h"
#include "statement_totals/read_and_build.h"
#include "support/own_estimates.h"
#include "support/program_folder_calc.h"
#include "support/temp_folder.h"

namespace {
namespace remark_product {

namespace fs = std::filesystem;

// Where a figure a remark writes out lies: the product of figures in parentheses stands for a line amount in
// whole yen, which may lie below it ("(2.75×30,800)"); every other figure is what it says, so the product
// of the figures a remark writes comes to the amount beside it as the statement rounds it.
struct Span {
    double lo = 0, hi = 0;
};

Span Times(Span a, Span b) {
    return {a.lo * b.lo, a.hi * b.hi};
}
Span Over(Span a, Span b) {
    return {a.lo / b.hi, a.hi / b.lo};
}
Span Plus(Span a, Span b) {
    return {a.lo + b.lo, a.hi + b.hi};
}

// The figures a remark may name rather than write: the direct personnel cost and the draughtsman's amount
// of the item's table base, as the item's lines or breakdown rows show them.
struct Named_Figures {
    double personnel = 0;
    double draughtsman = 0;
};

Named_Figures Figures_Of(const editor::Estimate_Item& item) {
    Named_Figures named;
    for (std::size_t l = 1; l < item.Lines.size(); ++l) {
        const editor::Estimate_Line& line = item.Lines[l];
        if (line.Name != "直接人件費") continue;
        if (line.Spec == "製図工")
            named.draughtsman += line.Amount;
        else
            named.personnel += line.Amount;
    }
    for (int r = 1; r <= item.Breakdown_Count; ++r) {
        const editor::Breakdown_Row& row = item.Breakdown_Rows[static_cast<std::size_t>(r)];
        for (std::size_t c = 1; c <= 10; ++c) {
            const double cost = row.Values[c] * item.Heads.Values(c);
            if (c == static_cast<std::size_t>(common::Draftsman_Column))
                named.draughtsman += cost;
            else
                named.personnel += cost;
        }
    }
    return named;
}

// Reads the product a remark writes out:
//   remark   = ["\""] [name] sum ["を計上する"] ["\""]
//   sum      = product {"+" product}
//   product  = term {("×" | "÷") term}
//   term     = number ["％"] [unit] | "(" group ")" | named figure
//   group    = sum | words "×" number "％" "=" number        (the figure after "=" is what the words come to)
// A name ends where the first figure or "(" begins; a name that ends in "直接人件費" or "製図工" and is
// followed by "×" stands for that figure of the item.
class Product_Reader {
  public:
    Product_Reader(std::string_view text, const Named_Figures& named) : text_(text), named_(named) {}

    std::optional<Span> Read() {
        Take("\"");
        if (text_.ends_with("\"")) text_.remove_suffix(1);
        if (text_.ends_with("を計上する")) text_.remove_suffix(std::string_view("を計上する").size());
        std::optional<Span> first;
        const std::size_t start = text_.find_first_of("(0123456789");
        if (start == std::string_view::npos) return std::nullopt;
        const std::string_view name = text_.substr(0, start);
        const std::size_t times = name.find("×");
        if (times != std::string_view::npos) {
            // "電子計算機使用料直接人件費× 2％": the named figure at the rate.
            first = Named(name.substr(0, times));
            if (!first) return std::nullopt;
            text_.remove_prefix(times);
        } else {
            text_.remove_prefix(start);
        }
        std::optional<Span> value = first ? Rest_Of_Product(*first) : Sum();
        if (!value || !text_.empty()) return std::nullopt;
        return value;
    }

  private:
    std::string_view text_;
    const Named_Figures& named_;

    bool Take(std::string_view mark) {
        if (!text_.starts_with(mark)) return false;
        text_.remove_prefix(mark.size());
        return true;
    }
    void Blanks() {
        while (Take(" ") || Take("　")) {
        }
    }
    std::optional<Span> Named(std::string_view name) const {
        while (name.ends_with(" ")) name.remove_suffix(1);
        if (name.ends_with("直接人件費")) return Span{named_.personnel, named_.personnel};
        if (name.ends_with("製図工")) return Span{named_.draughtsman, named_.draughtsman};
        return std::nullopt;
    }
    std::optional<double> Number() {
        Blanks();
        std::string digits;
        std::size_t at = 0;
        while (at < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[at])) ||
                                     text_[at] == '.' || text_[at] == ',')) {
            if (text_[at] != ',') digits += text_[at];
            ++at;
        }
        if (digits.empty()) return std::nullopt;
        text_.remove_prefix(at);
        return std::stod(digits);
    }
    // A unit after a figure ("km", "m3/s", "ヶ所"), up to the next operator.
    void Unit() {
        while (!text_.empty() && !text_.starts_with("×") && !text_.starts_with("÷") &&
               !text_.starts_with("+") && !text_.starts_with(")") && !text_.starts_with("="))
            text_.remove_prefix(1);
    }
    std::optional<Span> Term() {
        Blanks();
        if (Take("(")) {
            const std::optional<Span> group = Group();
            if (!group || !Take(")")) return std::nullopt;
            return group;
        }
        const std::optional<double> figure = Number();
        if (!figure) return std::nullopt;
        double value = *figure;
        if (Take("％")) value /= 100;
        Unit();
        return Span{value, value};
    }
    std::optional<Span> Rest_Of_Product(Span value) {
        for (;;) {
            if (Take("×")) {
                const std::optional<Span> term = Term();
                if (!term) return std::nullopt;
                value = Times(value, *term);
            } else if (Take("÷")) {
                const std::optional<Span> term = Term();
                if (!term || !(term->lo > 0)) return std::nullopt;
                value = Over(value, *term);
            } else {
                return value;
            }
        }
    }
    std::optional<Span> Product() {
        const std::optional<Span> first = Term();
        if (!first) return std::nullopt;
        return Rest_Of_Product(*first);
    }
    std::optional<Span> Sum() {
        std::optional<Span> value = Product();
        while (value && Take("+")) {
            const std::optional<Span> next = Product();
            if (!next) return std::nullopt;
            value = Plus(*value, *next);
        }
        return value;
    }
    // A group in parentheses is the figure after "=" that what it names at its rate comes to (and must come
    // to), taken as it is written, or the line amount in whole yen the product of its figures makes.
    std::optional<Span> Group() {
        const std::size_t equals = text_.find("=");
        const std::size_t close = text_.find(")");
        if (equals != std::string_view::npos && equals < close) {
            const std::string_view words = text_.substr(0, equals);
            text_.remove_prefix(equals + 1);
            const std::optional<double> figure = Number();
            if (!figure) return std::nullopt;
            Product_Reader rate(words, named_);
            const std::optional<Span> named = rate.Read();
            if (!named || !Comes_To(*named, *figure)) return std::nullopt;
            return Span{*figure, *figure};
        }
        const std::optional<Span> product = Sum();
        if (!product) return std::nullopt;
        return Span{std::floor(product->lo + 0.00001), product->hi};
    }

  public:
    // Whether an amount in whole yen is what the figures `value` come to, rounded down as the engines round
    // an amount or to the nearest yen as the soil engine rounds its sundries.
    static bool Comes_To(Span value, double amount) {
        return amount > value.lo - 1 - 1e-6 && amount <= value.hi + 0.5 + 1e-6;
    }
};

// The product a remark writes out, or nothing when it does not read as one.
std::optional<Span> Product_Of(std::string_view remark, const Named_Figures& named) {
    return Product_Reader(remark, named).Read();
}

// The remarks of one kind: how many there were and how many did not come to the amount beside them.
struct Count {
    int remarks = 0;
    int wrong = 0;
};

struct Remarks {
    Count lines, computer, draughtsman, sundries;
    Count& Of(std::string_view label) {
        if (label.starts_with(common::Draftsman_Split_Label)) return draughtsman;
        if (label.starts_with("電子計算機使用料")) return computer;
        return sundries;
    }
    int Wrong() const { return lines.wrong + computer.wrong + draughtsman.wrong + sundries.wrong; }
    Remarks& operator+=(const Remarks& r) {
        for (auto [to, from] : {std::pair{&lines, &r.lines}, std::pair{&computer, &r.computer},
                                std::pair{&draughtsman, &r.draughtsman}, std::pair{&sundries, &r.sundries}}) {
            to->remarks += from->remarks;
            to->wrong += from->wrong;
        }
        return *this;
    }
};

// The pair of a label that notes an amount taken out of the item's lines.
bool Split_Off(std::string_view label) {
    return label.starts_with(common::Draftsman_Split_Label) || label.find("を計上する") != std::string::npos;
}

// Every product remark of the statement `result`, as nimboEdit reads and recalculates it, against the amount
// printed beside it: a lump line's amount (the remark of a line of days or litres works out its quantity), a
// correction pair's rate.
Remarks Check_Remarks(const fs::path& result) {
    editor::Estimate_Model model;
    EXPECT_TRUE(statement_totals::Read_And_Recalculate(result, model));
    Remarks remarks;
    for (const editor::Estimate_Table& table : model.Estimate_Tables)
        for (const editor::Estimate_Row& row : table.Rows)
            for (const auto& [n, item] : row.Items) {
                const Named_Figures named = Figures_Of(item);
                const auto where = [&] {
                    return table.Domain_Name + " " + row.Row_Name + " " + std::string(item.Sheet_Title) +
                           ": ";
                };
                for (const auto* lines : {&item.Lines, &item.TT_Lines})
                    for (std::size_t l = 1; l < lines->size(); ++l) {
                        const editor::Estimate_Line& line = (*lines)[l];
                        if (line.Unit != "式" || line.Remark.Str().find("×") == std::string::npos) continue;
                        ++remarks.lines.remarks;
                        const std::optional<Span> product = Product_Of(line.Remark.Str(), named);
                        if (!product || !Product_Reader::Comes_To(*product, line.Amount)) {
                            ++remarks.lines.wrong;
                            ADD_FAILURE() << where() << line.Remark.Str() << " beside " << line.Amount;
                        }
                    }
                for (std::size_t k = 1; k <= 20; ++k) {
                    const std::string& label = item.Corr_Labels(k);
                    const double amount = item.Corr_Rates(k);
                    if (amount == 0 || !Split_Off(label)) continue;
                    Count& count = remarks.Of(label);
                    ++count.remarks;
                    const std::optional<Span> product = Product_Of(label, named);
                    if (!product || !Product_Reader::Comes_To(*product, amount)) {
                        ++count.wrong;
                        ADD_FAILURE() << where() << label << " beside " << amount;
                    }
                }
            }
    return remarks;
}

using Change = std::function<void(valkaro::Global_Block&)>;

struct Settings {
    const char* name;
    int actual;    // setting 1
    int apart;     // setting 12
    int standard;  // setting 13
    int decimals;  // setting 7: three decimals
};

Change With(const Settings& s, const Change& estimate = {}) {
    return [s, estimate](valkaro::Global_Block& g) {
        if (estimate) estimate(g);
        g.Initial_Settings.Option(1) = static_cast<std::int16_t>(s.actual);
        g.Initial_Settings.Option(12) = static_cast<std::int16_t>(s.apart);
        g.Initial_Settings.Option(13) = static_cast<std::int16_t>(s.standard);
        g.Initial_Settings.Option(7) = static_cast<std::int16_t>(s.decimals);
        g.Round_Digits_Setting = s.decimals ? 1000 : 100;
    };
}

constexpr int Types[] = {0, 1};  // summary, detail
const char* Type_Name(int type) {
    return type ? "明細タイプ" : "集計タイプ";
}

// The remarks of `project` calculated in the program folder `folder` (a copy of the built one).
Remarks Calculate(const fs::path& folder, const std::string& project, int type, const Change& change) {
    test_support::Calculate_Sample(folder, project, type, false, change);
    return Check_Remarks(folder / "data" / "orsen_calc.dat");
}

const Settings Every_Settings[] = {
    {"設定なし", 0, 0, 0, 0},      {"設定1", 1, 0, 0, 0},  {"設定12", 0, 1, 0, 0},
    {"設定1・12", 1, 1, 0, 0},     {"設定13", 0, 0, 1, 0}, {"設定12・13", 0, 1, 1, 0},
    {"設定1・12・13", 1, 1, 1, 0},
};

// Every shipped sample in both types with the settings that change what a remark writes. While the detail
// type's remarks (and the soil sundries' under standard figures) left out the factor, and the detail type's
// draughtsman wrote his quantity alone, 244 of the 1,096 computer-use remarks, 420 of the 1,368 draughtsman's
// and 30 of the 72 sundries' came to another amount than the one beside them; while the sundries wrote the
// rate of the personnel cost in whole yen, which their amount scales unrounded, 5 of the 72 came a yen short
// ("(直接人件費× 2％=3,616)×1.2" beside 4,340, of 3,616.4).
TEST(Remark_Product, EveryRemarkOfTheShippedSamplesComesToTheAmountBesideIt) {
    Remarks all;
    for (const std::string& project : test_support::Shipped_Sample_Projects()) {
        test_support::Temp_Folder temp;
        test_support::Copy_Built_Program_Folder(temp.Path());
        for (const int type : Types)
            for (const Settings& s : Every_Settings) {
                SCOPED_TRACE(project + " " + Type_Name(type) + " " + s.name);
                all += Calculate(temp.Path(), project, type, With(s));
            }
    }
    EXPECT_GT(all.lines.remarks, 0);
    EXPECT_GT(all.computer.remarks, 0);
    EXPECT_GT(all.draughtsman.remarks, 0);
    EXPECT_GT(all.sundries.remarks, 0);
    EXPECT_EQ(all.lines.wrong, 0) << "of " << all.lines.remarks;
    EXPECT_EQ(all.computer.wrong, 0) << "of " << all.computer.remarks;
    EXPECT_EQ(all.draughtsman.wrong, 0) << "of " << all.draughtsman.remarks;
    EXPECT_EQ(all.sundries.wrong, 0) << "of " << all.sundries.remarks;
}

// The surveying sample's design with setting 12 and three decimals of days (setting 7) beside settings 1
// and 13; in the summary type each of its 58 design items writes its draughtsman's remark.
TEST(Remark_Product, EachRemarkOfTheSurveyingSampleWithThreeDecimalsComesToItsAmount) {
    const Settings settings[] = {
        {"設定12", 0, 1, 0, 0},        {"設定1・12", 1, 1, 0, 0}, {"設定12・13", 0, 1, 1, 0},
        {"設定1・12・13", 1, 1, 1, 0}, {"設定7・12", 0, 1, 0, 1}, {"設定1・7・12", 1, 1, 0, 1},
        {"設定7・12・13", 0, 1, 1, 1},
    };
    test_support::Temp_Folder temp;
    test_support::Copy_Built_Program_Folder(temp.Path());
    for (const int type : Types)
        for (const Settings& s : settings) {
            SCOPED_TRACE(std::string(Type_Name(type)) + " " + s.name);
            const Remarks remarks = Calculate(temp.Path(), "サンプル測量.ork", type, With(s));
            if (type == 0) {
                EXPECT_EQ(remarks.draughtsman.remarks, 58);
            }
            EXPECT_GT(remarks.computer.remarks, 0);
            EXPECT_EQ(remarks.Wrong(), 0);
        }
}

// An estimate of our own: the sample's design made road and intersection design, every road length times
// 1.2345 (lengths of three decimals: 1.2345 km, 123.45 m against the tables' base of 100 m), with the
// sample's conditions as correction factors.
TEST(Remark_Product, EachRemarkOfARoadDesignOfOddLengthsComesToItsAmount) {
    const Change estimate = [](valkaro::Global_Block& g) {
        test_support::Road_Design(g);
        test_support::Scale_Road_Lengths(g, 1.2345);
    };
    test_support::Temp_Folder temp;
    test_support::Copy_Built_Program_Folder(temp.Path());
    for (const int type : Types)
        for (const Settings& s : Every_Settings) {
            if (!s.apart) continue;
            SCOPED_TRACE(std::string(Type_Name(type)) + " " + s.name);
            const Remarks remarks = Calculate(temp.Path(), "サンプル測量.ork", type, With(s, estimate));
            EXPECT_GT(remarks.draughtsman.remarks, 0);
            EXPECT_GT(remarks.computer.remarks, 0);
            EXPECT_EQ(remarks.Wrong(), 0);
        }
}

// In the detail type the draughtsman's remark writes the quantity his amount is for as the item has it,
// every digit: "×123.45m÷100.0m" beside the amount for 123.45 m (it wrote "×1.23km" for 1.2345 km).
TEST(Remark_Product, TheDetailTypesDraughtsmanRemarkWritesTheItemsQuantityWhole) {
    test_support::Temp_Folder temp;
    const fs::path result = test_support::Calculate_In_Program_Copy(
        temp.Path(), "サンプル測量.ork", 1, false, [](valkaro::Global_Block& g) {
            test_support::Road_Design(g);
            test_support::Scale_Road_Lengths(g, 1.2345);
            g.Initial_Settings.Option(12) = 1;
        });
    editor::Estimate_Model model;
    ASSERT_TRUE(statement_totals::Read_And_Recalculate(result, model));
    int remarks = 0, fine_quantities = 0;
    for (const editor::Estimate_Table& table : model.Estimate_Tables)
        for (const editor::Estimate_Row& row : table.Rows)
            for (const auto& [n, item] : row.Items)
                for (std::size_t k = 1; k <= 20; ++k) {
                    const std::string& label = item.Corr_Labels(k);
                    if (!label.starts_with(common::Draftsman_Split_Label) || item.Value_16 == item.Base_Qty)
                        continue;
                    ++remarks;
                    const std::size_t times = label.find(")×");
                    ASSERT_NE(times, std::string::npos) << label;
                    const std::string quantity = label.substr(times + std::string_view(")×").size());
                    EXPECT_DOUBLE_EQ(std::stod(quantity), item.Value_16)
                        << row.Row_Name << " " << std::string(item.Sheet_Title) << ": " << label;
                    if (std::round(item.Value_16 * 100) != item.Value_16 * 100) ++fine_quantities;
                }
    EXPECT_GT(remarks, 0);
    EXPECT_GT(fine_quantities, 0);  // quantities "#0.0#" would round
}

}  // namespace remark_product
}  // namespace
