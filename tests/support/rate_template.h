// A template of the days of another consumption tax rate, made as the shipped one is made, from its readable
// source (data/templates) with another rate given for the one the build takes from the code; and the places
// of a workbook where a rate still stands, in each form a template writes it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "platform/workbook/template_description.h"
#include "platform/workbook/xlsx.h"

namespace test_support {

// The sources of "brevak.org"; of the cover workbooks alone with `covers_only`.
inline std::vector<std::filesystem::path> Template_Sources(bool covers_only = false) {
    const std::filesystem::path folder = std::filesystem::path(VALKARO_SOURCE_DIR) / "data" / "templates";
    if (covers_only) return {folder / "styles.txt", folder / "covers.txt"};
    return {folder / "styles.txt", folder / "brevak_sheets.txt", folder / "covers.txt"};
}

// The template built from its source at `percent` (5: a "brevak.org" of the 5 % days).
inline std::unique_ptr<workbook::Workbook> Template_At_Rate(int percent, bool covers_only = false) {
    const workbook::Description_Values values{{"TAX_RATE", common::Formula_Number_Text(percent / 100.0)},
                                              {"TAX_PERCENT", std::to_string(percent)}};
    workbook::Description_Result built =
        workbook::Build_From_Description_Files(Template_Sources(covers_only), values);
    EXPECT_TRUE(built.ok()) << built.message;
    return std::move(built.book);
}

// The same written to `path` ("brevak.go", "brevak.org").
inline void Write_Template_At_Rate(const std::filesystem::path& path, int percent) {
    auto book = Template_At_Rate(percent);
    ASSERT_TRUE(book);
    ASSERT_TRUE(workbook::Write_Xlsx_File(*book, path).ok) << path;
}

// Every place of every sheet where `percent` stands as a rate, "sheet!cell: content": a formula that
// multiplies by it (0.05, 5%, 5/100, /100*5, 1.05), a text or comment that writes it as a percentage (half-
// or full-width), a number cell that holds it on a row that names a tax (an estimate's own figures of that
// size, a correction rate, stand elsewhere), a page header or footer.
inline std::vector<std::string> Places_Of_Rate(workbook::Workbook& book, int percent) {
    const std::string n = std::to_string(percent);
    std::string wide;  // the figure in full-width digits
    for (const char ch : n) wide += std::string("\xEF\xBC") + static_cast<char>(0x90 + (ch - '0'));
    const std::string fraction = common::Formula_Number_Text(percent / 100.0).substr(1);  // ".05"
    const std::string with_tax = common::Formula_Number_Text(1 + percent / 100.0);        // "1.05"
    const std::string edge = "(^|[^0-9.])";
    const std::regex formula_rate(edge + "(0?\\" + fraction + "|" + n + " *%|" + n + " */ *100|" +
                                  std::regex_replace(with_tax, std::regex("\\."), "\\.") +
                                  ")([^0-9]|$)|/ *100 *\\* *" + n + "([^0-9.]|$)");
    const std::regex text_rate(edge + "(" + n + "|" + wide + ")( |　)*(%|％)");
    std::vector<std::string> places;
    for (int i = 0; i < book.Sheet_Count(); ++i) {
        workbook::Sheet& sheet = *book.Sheet_At(i);
        const auto place = [&](const std::string& where, const std::string& what) {
            places.push_back(sheet.Name() + "!" + where + ": " + what);
        };
        for (const auto& [row, cells] : sheet.Rows()) {
            const bool names_tax = std::any_of(cells.cells.begin(), cells.cells.end(), [](const auto& entry) {
                return entry.second.value.Is_Text() &&
                       entry.second.value.text.find("税") != std::string::npos;
            });
            for (const auto& [col, cell] : cells.cells) {
                const std::string at = workbook::Cell_Name(row, col);
                if (cell.Has_Formula() ? std::regex_search(cell.formula, formula_rate) ||
                                             std::regex_search(cell.formula, text_rate)
                    : cell.value.Is_Text()
                        ? std::regex_search(cell.value.text, text_rate)
                        : names_tax && cell.value.Is_Number() && cell.value.number == percent / 100.0)
                    place(at, sheet.Get_Formula(row, col));
                if (std::regex_search(cell.comment, text_rate)) place(at + " comment", cell.comment);
            }
        }
        for (const std::string* text : {&sheet.Page().header, &sheet.Page().footer})
            if (std::regex_search(*text, text_rate)) place("page", *text);
    }
    return places;
}

}  // namespace test_support
