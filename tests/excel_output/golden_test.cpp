// Cell dumps of whole builds (formula, value, number format, alignment, comment of every cell written on
// 計算書 and the cover) against the reviewed files: the surveying sample and a hand-made design-work file,
// each in layouts 1 and 2.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "excel_output/workbook_build_12.h"
#include "support/golden.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path Fixtures = fs::path(VALKARO_FIXTURES_DIR);

std::string Cell_Value_Text(const workbook::Value& value) {
    char buffer[64];
    switch (value.kind) {
        case workbook::Value::Kind::Number:
            std::snprintf(buffer, sizeof buffer, "%.15g", value.number);
            return buffer;
        case workbook::Value::Kind::Text:
            return "\"" + value.text + "\"";
        case workbook::Value::Kind::Boolean:
            return value.number != 0 ? "TRUE" : "FALSE";
        case workbook::Value::Kind::Error:
            return "#ERROR";
        default:
            return "";
    }
}

std::string Dump(workbook::Sheet& sheet) {
    std::string text = "[" + sheet.Name() + "]\n";
    const std::optional<workbook::Range> used = sheet.Used_Range();
    if (!used) return text;
    for (int row = used->first_row; row <= used->last_row; ++row)
        for (int col = used->first_col; col <= used->last_col; ++col) {
            const workbook::Cell* cell = sheet.Find_Cell(row, col);
            if (!cell || (cell->formula.empty() && cell->value.Is_Empty() && sheet.Comment(row, col).empty()))
                continue;
            const workbook::Style& style = sheet.Style_Of(row, col);
            text += std::string(1, static_cast<char>('A' + col - 1)) + std::to_string(row) + "\t" + cell->formula +
                    "\t" + Cell_Value_Text(sheet.Get_Value(row, col)) + "\t" + style.number_format + "\t" +
                    std::to_string(static_cast<int>(style.h_align)) + "\t" + sheet.Comment(row, col) + "\n";
        }
    return text;
}

// Survey table 1 with a lump row and an item row; design table 2 with its labour links.
std::string Design_Work_File() {
    std::string text = "$HEAD1,○○設計業務,0,1,1,0,0,0,0,0,0\r\n";
    for (int n = 2; n <= 9; ++n) text += "$HEAD" + std::to_string(n) + ",,0,0,0,0,0,0,0,0,0\r\n";
    text += "$HEAD10,○○設計業務,○○市地内,橋梁設計,2024/04/01,2024/09/30,○○市長,2024/03/15,0,0,0\r\n";
    auto tail = [](int flag, const std::string& unit, const std::string& pairs, double v16, double v50) {
        std::string t = "\r\n見出し,表題,1," + std::to_string(v16) + "," + unit + pairs;
        t += ",0";
        if (flag == 1) t += ",," + std::to_string(v50);
        return t + ",0,0,p.5\r\n";
    };
    const std::string five = ",,0,,0,,0,,0,,0";
    const std::string fifteen = five + five + five;
    text += "$K001,1,測量業務,$M001,1,基準点測量,$T001,1,1,0,2\r\n"
            "技師,,2,人,30000,0,,0,0\r\n技術員,,3,人,20000,0,,0,0" +
            tail(1, "点", ",地形補正,1.1" + std::string(",,0,,0,,0,,0") + five + five, 4, 0);
    text += "$K001,1,測量業務,$M002,2,諸経費,$T000,0,1,0,2\r\n"
            "機械経費,,1,式,0,5000,,0,0\r\n材料費,,10,％,2000,0,,0,0" + tail(1, "式", fifteen, 1, 0);
    text += "$K002,2,設計業務,$M001,1,詳細設計,$T001,1,1,0,1\r\n"
            "主任技師,,1,人,50000,0,,0,0" + tail(1, "式", fifteen, 1, 20);
    text += "$K002,2,設計業務,$M002,2,直接経費,$T000,0,1,0,2\r\n"
            "直接経費,,1,式,0,8000,,0,0\r\n諸経費,,10,％,0,0,,0,0" + tail(1, "式", fifteen, 1, 0);
    text += "$K002,2,設計業務,$M003,3,人件費,$T000,0,1,0,4\r\n"
            "直接人件費,,1,式,0,0,,0,0\r\nx,,1,人,0,0,,0,0\r\ny,,20,人,0,0,,0,0\r\n技術経費,,10,％,0,0,,0,0" +
            tail(1, "式", fifteen, 1, 0);
    return text;
}

TEST(BrevakGolden, WholeBuildsInBothLayouts) {
    test_support::Temp_Folder folder;
    fs::copy_file(fs::path(VALKARO_PROGRAM_DIR) / "brevak.org", folder.Path() / "brevak.org");
    ASSERT_TRUE(common::Write_Cp932_File(folder.Path() / "design_work.dat", Design_Work_File()).ok);
    struct Case {
        fs::path file;
        const char* name;
    };
    const Case cases[] = {{Fixtures / "domain_soku_calc" / "sample_summary.dat", "sample"},
                          {folder.Path() / "design_work.dat", "design_work"}};
    for (const Case& c : cases) {
        for (int layout : {1, 2}) {
            editor_excel::Excel_Context ctx;
            ctx.program_folder = folder.Path();
            brevak::Brevak_State state;
            state.Result_Path = c.file.string();
            state.Excel_Layout = layout;
            const brevak::Build_12_Result built = brevak::Workbook_Build_12(ctx, state);
            ASSERT_EQ(built.outcome, brevak::Build_Outcome::Built) << c.name << layout << built.read.detail;
            const std::string dump =
                Dump(*ctx.book->Find_Sheet(layout == 1 ? "表書" : "表書横")) + Dump(ctx.Statement());
            test_support::Expect_Golden(dump, Fixtures / "excel_output" /
                                                  (std::string(c.name) + "_" + std::to_string(layout) + ".txt"));
        }
    }
}

}  // namespace
