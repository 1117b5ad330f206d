// nimboEdit's saved workbook as LibreOffice Calc lays it out, where it is installed: each shipped sample in
// either statement type, with the design on 内訳書, saved and converted to flat ODF and to PDF. Every column
// of each sheet's print area is as wide as the workbook's own pages make it, and every row as high, within
// 3 %, so that LibreOffice fits the sheets to the paper at the scale our preview and print use; and no text
// of its PDF is set under 6 pt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <ostream>
#include <regex>
#include <zlib.h>
#include <string>
#include <vector>

#include "editor/excel/output_file.h"
#include "editor/excel/workbook_build.h"
#include "platform/workbook/cell_ref.h"
#include "platform/workbook/print_measure.h"
#include "statement_totals/read_and_build.h"
#include "support/libre_office.h"
#include "support/program_folder_calc.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A length of the flat ODF file ("1.2188in", "0.45cm") in points; -1 for a unit it does not use.
double Points_Of(const std::string& length) {
    char* unit = nullptr;
    const double value = std::strtod(length.c_str(), &unit);
    const std::map<std::string, double> per_unit{{"in", 72}, {"cm", 72 / 2.54}, {"mm", 72 / 25.4}, {"pt", 1}};
    auto it = per_unit.find(unit);
    return it == per_unit.end() ? -1 : value * it->second;
}

// The widths of the columns (or heights of the rows) of one table of the file, in points, in order; a
// repeated run of more than `limit` (the empty rest of the sheet) is taken `limit` times.
std::vector<double> Table_Lengths(const pugi::xml_node& table, const char* element, const char* repeated,
                                  const std::map<std::string, double>& by_style, int limit) {
    std::vector<double> lengths;
    for (const pugi::xpath_node& found : table.select_nodes((std::string(".//") + element).c_str())) {
        const pugi::xml_node node = found.node();
        const auto style = by_style.find(node.attribute("table:style-name").as_string());
        const int times = std::min(limit, node.attribute(repeated).as_int(1));
        lengths.insert(lengths.end(), static_cast<std::size_t>(times),
                       style == by_style.end() ? -1 : style->second);
    }
    return lengths;
}

// The compressed content streams of a PDF inflated; empty when one does not inflate.
std::vector<std::string> Content_Streams(const std::string& pdf, bool& whole) {
    std::vector<std::string> streams;
    whole = true;
    for (std::size_t at = pdf.find("stream"); at != std::string::npos; at = pdf.find("stream", at + 6)) {
        if (at >= 3 && pdf.compare(at - 3, 3, "end") == 0) continue;
        std::size_t start = at + 6;
        if (start < pdf.size() && pdf[start] == '\r') ++start;
        if (start >= pdf.size() || pdf[start] != '\n') continue;
        ++start;
        const std::size_t end = pdf.find("endstream", start);
        if (end == std::string::npos) break;
        z_stream z{};
        if (inflateInit(&z) != Z_OK) break;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.data() + start));
        z.avail_in = static_cast<uInt>(end - start);
        std::string out;
        char buffer[65536];
        int status = Z_OK;
        while (status == Z_OK) {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            status = inflate(&z, Z_NO_FLUSH);
            out.append(buffer, sizeof buffer - z.avail_out);
        }
        inflateEnd(&z);
        if (status == Z_STREAM_END)
            streams.push_back(std::move(out));
        else if (out.find(" Tf") != std::string::npos)
            whole = false;  // a page's texts that did not inflate would go unmeasured
        at = end;
    }
    return streams;
}

// The sizes LibreOffice sets the texts of its PDF in, as they print ("stream 12: 5.10 pt" for each under
// `least`): each text's font size (" Tf") times the scale of the matrices ("cm") it is drawn within.
std::vector<std::string> Small_Texts(const fs::path& pdf, double least, int& texts, std::string& failure) {
    bool whole = true;
    const std::vector<std::string> streams = Content_Streams(test_support::Read_Bytes(pdf), whole);
    if (!whole) failure = "a content stream of " + pdf.string() + " does not inflate";
    static const std::regex step(
        R"((?:^|\s)(q|Q)(?=\s)|([-0-9.]+)\s+[-0-9.]+\s+[-0-9.]+\s+[-0-9.]+\s+[-0-9.]+\s+[-0-9.]+\s+cm\b|/\S+\s+([0-9.]+)\s+Tf\b)");
    std::vector<std::string> small;
    texts = 0;
    for (std::size_t n = 0; n < streams.size(); ++n) {
        double scale = 1;
        std::vector<double> saved;
        for (auto it = std::sregex_iterator(streams[n].begin(), streams[n].end(), step);
             it != std::sregex_iterator(); ++it) {
            const std::smatch& found = *it;
            if (found[1].matched) {
                if (found[1] == "q") {
                    saved.push_back(scale);
                } else if (!saved.empty()) {
                    scale = saved.back();
                    saved.pop_back();
                }
            } else if (found[2].matched) {
                scale *= std::abs(std::stod(found[2]));
            } else {
                ++texts;
                const double size = std::stod(found[3]) * scale;
                if (size < least) {
                    char text[64];
                    std::snprintf(text, sizeof text, "stream %zu: %.2f pt", n + 1, size);
                    small.push_back(text);
                }
            }
        }
    }
    return small;
}

// "計算書!C 39 pt, LibreOffice 47.25 pt" where LibreOffice's length is more than 3 % off ours; hidden ones (0
// in ours) are not laid out.
void Compare(const std::string& what, double ours, double theirs, std::vector<std::string>& off) {
    if (ours > 0 && std::abs(theirs / ours - 1) > 0.03)
        off.push_back(what + " " + std::to_string(ours) + " pt, LibreOffice " + std::to_string(theirs) +
                      " pt");
}

struct Sample_Case {
    std::string project;
    int type;
};

void PrintTo(const Sample_Case& sample, std::ostream* os) {
    *os << sample.project << (sample.type == 1 ? " 明細" : " 集計");
}

class Saved_Workbook_In_LibreOffice : public ::testing::TestWithParam<Sample_Case> {};

TEST_P(Saved_Workbook_In_LibreOffice, EveryColumnAndRowAsOurPagesLayThemOutAndNoTextUnder6Pt) {
    const char* office = test_support::Libre_Office();
    if (!office) GTEST_SKIP() << test_support::No_Libre_Office;
    test_support::Temp_Folder temp;
    editor::Estimate_Model model;
    const fs::path result = test_support::Calculate_In_Program_Copy(temp.Path(), GetParam().project,
                                                                    GetParam().type);
    ASSERT_TRUE(statement_totals::Read_And_Recalculate(result, model));
    statement_totals::Editor_Build built(temp.Path(), model, true);
    ASSERT_TRUE(built.built) << built.Told();
    workbook::Workbook& book = *built.ctx.book;
    const fs::path dir = temp.Path() / "lo";
    fs::create_directories(dir);
    ASSERT_TRUE(editor_excel::Statement_Copy_Save(book, dir / "sample").ok);
    const std::string log = " > '" + (dir / "log").string() + "' 2>&1";
    for (const char* format : {"fods", "pdf"}) {
        const std::string convert = "timeout 200 '" + std::string(office) +
                                    "' -env:UserInstallation=file://" + (dir / "profile").string() +
                                    " --headless --norestore --convert-to " + format + " --outdir '" +
                                    dir.string() + "' '" + (dir / "sample.xlsx").string() + "'" + log;
        ASSERT_EQ(std::system(convert.c_str()), 0) << test_support::Read_Bytes(dir / "log");
    }

    pugi::xml_document flat;
    ASSERT_TRUE(flat.load_file((dir / "sample.fods").c_str())) << "no flat ODF of the workbook";
    std::map<std::string, double> column_widths, row_heights;
    for (const pugi::xpath_node& found : flat.select_nodes("//style:style")) {
        const pugi::xml_node style = found.node();
        const std::string name = style.attribute("style:name").as_string();
        if (auto column = style.child("style:table-column-properties"))
            column_widths[name] = Points_Of(column.attribute("style:column-width").as_string());
        if (auto row = style.child("style:table-row-properties"))
            row_heights[name] = Points_Of(row.attribute("style:row-height").as_string());
    }
    std::vector<std::string> sheets, off;
    for (const pugi::xpath_node& found : flat.select_nodes("//table:table")) {
        const pugi::xml_node table = found.node();
        const std::string name = table.attribute("table:name").as_string();
        sheets.push_back(name);
        const workbook::Sheet* sheet = book.Find_Sheet(name);
        ASSERT_NE(sheet, nullptr) << name;
        const workbook::Range area = workbook::Print_Area_Of(*sheet);
        const std::vector<double> widths = Table_Lengths(
            table, "table:table-column", "table:number-columns-repeated", column_widths, area.last_col);
        const std::vector<double> heights =
            Table_Lengths(table, "table:table-row", "table:number-rows-repeated", row_heights, area.last_row);
        ASSERT_GE(widths.size(), static_cast<std::size_t>(area.last_col)) << name;
        ASSERT_GE(heights.size(), static_cast<std::size_t>(area.last_row)) << name;
        for (int col = area.first_col; col <= area.last_col; ++col)
            Compare(name + "!" + workbook::Column_Letters(col), sheet->Column_Points(col),
                    widths[static_cast<std::size_t>(col - 1)], off);
        for (int row = area.first_row; row <= area.last_row; ++row)
            Compare(name + "!" + std::to_string(row), workbook::Printed_Row_Height(*sheet, row),
                    heights[static_cast<std::size_t>(row - 1)], off);
    }
    std::vector<std::string> names = editor_excel::Output_Sheets(built.ctx);
    std::sort(names.begin(), names.end());
    std::sort(sheets.begin(), sheets.end());
    EXPECT_EQ(sheets, names);
    const std::size_t all = off.size();
    if (off.size() > 20) off.resize(20);
    EXPECT_EQ(off, std::vector<std::string>{}) << all << " in all";

    // LibreOffice sets a size in its own steps: a 6 pt text comes out between 5.99 and 6.01.
    std::string failure;
    int texts = 0;
    std::vector<std::string> small = Small_Texts(dir / "sample.pdf", 5.95, texts, failure);
    ASSERT_EQ(failure, "");
    EXPECT_GT(texts, 100) << "the PDF's texts were not found";
    const std::size_t small_count = small.size();
    if (small.size() > 20) small.resize(20);
    EXPECT_EQ(small, std::vector<std::string>{}) << small_count << " in all";
}

std::vector<Sample_Case> Sample_Cases() {
    std::vector<Sample_Case> cases;
    for (const std::string& project : test_support::Shipped_Sample_Projects())
        for (int type : {0, 1}) cases.push_back({project, type});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Shipped, Saved_Workbook_In_LibreOffice, ::testing::ValuesIn(Sample_Cases()),
                         [](const ::testing::TestParamInfo<Sample_Case>& info) {
                             return "sample_" + std::to_string(info.index / 2) +
                                    (info.param.type == 1 ? "_detail" : "_summary");
                         });

}  // namespace
