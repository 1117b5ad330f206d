// Cell dumps of whole builds (formula, value, number format, alignment, comment of every cell written on
// 計算書 and the cover) against the reviewed files: the surveying sample and a hand-made design-work file,
// each in layouts 1 and 2, and a hand-made detail-type file in the new layout. The same builds, saved and
// recalculated by LibreOffice where it is installed, show the values our cells hold, and its print of a
// portrait cover shows the outline whole.
#include "support/golden.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/cp932_file.h"
#include "excel_output/output_commands.h"
#include "excel_output/workbook_build_12.h"
#include "excel_output/workbook_build_3.h"
#include "platform/workbook/xlsx.h"
#include "support/rate_template.h"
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

std::string Decimal_Text(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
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

// The fields 13-53 of a record with line flag 1: title, base quantity, the item's quantity, base unit, the
// fifteen pairs, Value_48, fields 49 and 50, and the reference text.
std::string Detail_Tail(const std::string& title, double base_qty, double v16, const std::string& unit,
                        const std::vector<std::string>& pairs, double v48, const std::string& t49, double v50) {
    std::string text = "見出し," + title + "," + Decimal_Text(base_qty) + "," + Decimal_Text(v16) + "," + unit;
    for (std::size_t k = 0; k < 15; ++k) text += k < pairs.size() ? "," + pairs[k] : std::string(",,0");
    return text + "," + Decimal_Text(v48) + "," + t49 + "," + Decimal_Text(v50) + ",0,0,0\r\n";
}

// A "$TT" record: heads "name:value", breakdown rows "code,name,v1..v10", lines "name,spec,qty,unit,price".
std::string Detail_Record(int t, const std::string& domain, int r, const std::string& row_name, const std::string& code,
                          int n, const std::vector<std::string>& heads, const std::vector<std::string>& rows,
                          const std::vector<std::string>& lines, const std::string& tail) {
    std::string text = "$K00" + std::to_string(t) + "," + std::to_string(t) + "," + domain + ",$M00" +
                       std::to_string(r) + "," + std::to_string(r) + "," + row_name + "," + code + "," +
                       std::to_string(n) + ",1,0," + std::to_string(heads.size());
    std::string values;
    for (const std::string& head : heads) {
        const std::size_t colon = head.find(':');
        text += "," + head.substr(0, colon);
        values += "," + head.substr(colon + 1);
    }
    text += "," + std::to_string(heads.size()) + values + "\r\n" + std::to_string(rows.size()) + "\r\n";
    for (const std::string& row : rows) text += row + "\r\n";
    text += std::to_string(lines.size()) + "\r\n";
    for (const std::string& line : lines) text += line + ",0,,0,0\r\n";
    return text + tail;
}

// An ordinary or lump record with line flag 1.
std::string Plain_Record(int t, const std::string& domain, int r, const std::string& row_name, const std::string& code,
                         int n, const std::vector<std::string>& lines, const std::string& tail) {
    std::string text = "$K00" + std::to_string(t) + "," + std::to_string(t) + "," + domain + ",$M00" +
                       std::to_string(r) + "," + std::to_string(r) + "," + row_name + "," + code + "," +
                       std::to_string(n) + ",1,0," + std::to_string(lines.size()) + "\r\n";
    for (const std::string& line : lines) text += line + ",0,備考,0,0\r\n";
    return text + tail;
}

// Survey table 1 with a long "$TT" item (a two-page table) and a lump row; design table 2 with "$TT" items
// of categories 2 and 4 that feed two 直接人件費 lines, a "$TT999" 単価表, an ordinary item of two groups
// (the items of a table are numbered through it, as their tables are); the statement turns a page.
std::string Detail_Work_File() {
    std::string text = "$HEAD1,○○設計業務,0,1,1,0,0,0,0,0,0\r\n";
    for (int n = 2; n <= 9; ++n) text += "$HEAD" + std::to_string(n) + ",,0,0,0,0,0,0,0,0,0\r\n";
    text += "$HEAD10,○○設計業務,○○市地内,橋梁設計,2024/04/01,2024/09/30,○○市長,2024/03/15,0,0,0\r\n";
    const std::vector<std::string> heads = {"主任技師:50000", "技師A:40000", "技師B:30000"};
    std::vector<std::string> long_lines;
    for (int k = 1; k <= 12; ++k)
        long_lines.push_back("材料" + std::to_string(k) + ",材料" + std::to_string(k) + "  規格,2,個," +
                             std::to_string(1000 * k));
    text += Detail_Record(1, "測量業務", 1, "基準点測量", "$TT001", 1, heads,
                          {"R01,打合せ,1,0.5,0,0,0,0,0,0,0,0", "R02,観測,0,2,3.25,0,0,0,0,0,0,0"}, long_lines,
                          Detail_Tail("基準点測量", 1, 4, "点", {"地形補正,1.1"}, 1.05, "", 0));
    text += Plain_Record(1, "測量業務", 2, "諸経費", "$T000", 0, {"機械経費,,1,式,0", "材料費,,10,％,2000"},
                         Detail_Tail("", 1, 1, "式", {}, 0, "", 0));
    const std::vector<std::string> eight = {"主任技師:50000", "技師A:40000", "技師B:30000", "技師C:25000",
                                            "技術員:20000",   "助手:15000",  "補助:12000",  "製図工:10000"};
    text += Detail_Record(2, "設計業務", 1, "詳細設計", "$TT001", 1, eight,
                          {"S01,設計計画,1,1,1,1,1,1,1,2,0,0", "S02,設計図,0.5,0,0,0,0,0,0,4,0,0"}, {},
                          Detail_Tail("詳細設計", 1, 1, "式",
                                      {"難易度,1.2", ",0", ",0", ",0", ",0", ",0", ",0", ",0", ",0", ",0",
                                       ",0", ",0", ",0", ",0", "労務費 製図工×1.0式,1"},
                                      1.2, "区分", 25));
    text += Detail_Record(2, "設計業務", 2, "概略設計", "$TT002", 2, heads, {"G01,検討,2,1,0,0,0,0,0,0,0,0"},
                          {"複写,複写  A1,3,枚,500"},
                          Detail_Tail("概略設計", 2, 1.125, "式", {"コメント成果品は電子納品とする,0"}, 1, "区分", 35));
    text += Detail_Record(2, "設計業務", 3, "単価", "$TT999", 3, heads, {"U01,計算,0.25,0,0,0,0,0,0,0,0,0"}, {},
                          Detail_Tail("単価計算", 1, 1, "式", {}, 1, "", 0));
    text += Plain_Record(2, "設計業務", 4, "資料", "$T004", 4, {"a,a  1,1,式,0", "a,a  2,2,部,300", "b,b  1,4,時間,250"},
                         Detail_Tail("資料作成", 1, 1, "式", {}, 0, "", 0));
    text += Plain_Record(2, "設計業務", 5, "人件費", "$T000", 0,
                         {"直接人件費,,1,式,0", "x,,1,人,0", "y,,25,人,0", "技術経費,,10,％,0"},
                         Detail_Tail("", 1, 1, "式", {}, 0, "", 0));
    text += Plain_Record(2, "設計業務", 6, "人件費２", "$T000", 0,
                         {"直接人件費,,1,式,0", "x,,1,人,0", "y,,35,人,0", "諸経費,,10,％,0"},
                         Detail_Tail("", 1, 1, "式", {}, 0, "", 0));
    return text;
}

TEST(BrevakGolden, NewLayoutFromADetailFile) {
    test_support::Temp_Folder folder;
    fs::copy_file(fs::path(VALKARO_PROGRAM_DIR) / "brevak.org", folder.Path() / "brevak.org");
    ASSERT_TRUE(common::Write_Cp932_File(folder.Path() / "detail_work.dat", Detail_Work_File()).ok);
    editor_excel::Excel_Context ctx;
    ctx.program_folder = folder.Path();
    brevak::Brevak_State state;
    state.Result_Path = (folder.Path() / "detail_work.dat").string();
    state.Excel_Layout = 3;
    const brevak::Build_12_Result built = brevak::Workbook_Build_3(ctx, state);
    ASSERT_EQ(built.outcome, brevak::Build_Outcome::Built) << built.read.detail;
    test_support::Expect_Golden(Dump(ctx.Statement()), Fixtures / "excel_output" / "detail_work_3.txt");
}

// A program folder with the shipped template and both hand-made result files, and brevak's build of a layout
// from it: layouts 1 and 2 from the design-work file, the new layout from the detail-type one.
struct Layouts_Folder : test_support::Temp_Folder {
    Layouts_Folder() {
        fs::copy_file(fs::path(VALKARO_PROGRAM_DIR) / "brevak.org", Path() / "brevak.org");
        EXPECT_TRUE(common::Write_Cp932_File(Path() / "design_work.dat", Design_Work_File()).ok);
        EXPECT_TRUE(common::Write_Cp932_File(Path() / "detail_work.dat", Detail_Work_File()).ok);
    }
    brevak::Build_12_Result Build(editor_excel::Excel_Context& ctx, int layout) {
        ctx.program_folder = Path();
        brevak::Brevak_State state;
        state.Result_Path = (Path() / (layout == 3 ? "detail_work.dat" : "design_work.dat")).string();
        state.Excel_Layout = layout;
        return layout == 3 ? brevak::Workbook_Build_3(ctx, state) : brevak::Workbook_Build_12(ctx, state);
    }
};

// A user's template of the 5 % days ("brevak.go") gives brevak's workbooks at the rate in force, in every
// layout: the tax row of the new layout's statement and the note of the tax on each cover.
TEST(BrevakGolden, ATemplateOfTheFivePercentDaysIsBuiltAtTheRateInForce) {
    Layouts_Folder folder;
    workbook::Read_Result older = workbook::Read_Xlsx_File(folder.Path() / "brevak.org");
    ASSERT_TRUE(older.ok());
    ASSERT_TRUE(older.book->Find_Sheet("新積算書横")->Set_Formula(23, 10, "=SUM(J22)*0.05").ok);
    for (const char* cover : {"表書", "表書横", "新表書横"}) {
        workbook::Sheet* sheet = older.book->Find_Sheet(cover);
        const auto note = sheet->Find("（消費税は");
        ASSERT_TRUE(note) << cover;
        ASSERT_TRUE(sheet->Set_Text(note->row, note->col, "（消費税は5％）").ok);
    }
    ASSERT_TRUE(workbook::Write_Xlsx_File(*older.book, folder.Path() / "brevak.go").ok);
    for (int layout : {1, 2, 3}) {
        SCOPED_TRACE(layout);
        editor_excel::Excel_Context ctx;
        const brevak::Build_12_Result built = folder.Build(ctx, layout);
        ASSERT_EQ(built.outcome, brevak::Build_Outcome::Built) << built.read.detail;
        // Layout 3 puts its cover above the statement, whose tax row is then 25 rows lower.
        workbook::Sheet& cover = layout == 3 ? ctx.Statement() : *ctx.book->Find_Sheet(layout == 1 ? "表書" : "表書横");
        const auto note = cover.Find("（消費税は");
        ASSERT_TRUE(note);
        EXPECT_EQ(cover.Get_Formula(note->row, note->col), "（消費税は10％）");
        if (layout == 3) {
            EXPECT_EQ(ctx.Statement().Get_Formula(48, 10), "=SUM(J47)*0.1");
        }
    }
}

// A "brevak.go" of the 5 % days, made from the shipped source with that rate: nothing brevak writes from it,
// in any layout, carries 5 % on any sheet: not the workbook it builds, not "brevak.xls" that 終了 writes with
// every sheet of the template (those the layout does not use too), not the copy 保存 writes; and the tax it
// computes is 10 % of the amount before tax.
TEST(BrevakGolden, NothingWrittenFromATemplateOfTheFivePercentDaysCarriesFivePercent) {
    Layouts_Folder folder;
    test_support::Write_Template_At_Rate(folder.Path() / "brevak.go", 5);
    const auto places_in = [](const fs::path& file) {
        workbook::Read_Result read = workbook::Read_Xlsx_File(file);
        EXPECT_TRUE(read.ok()) << read.message;
        return read.ok() ? test_support::Places_Of_Rate(*read.book, 5) : std::vector<std::string>{"unread"};
    };
    for (int layout : {1, 2, 3}) {
        SCOPED_TRACE(layout);
        editor_excel::Excel_Context ctx;
        const brevak::Build_12_Result built = folder.Build(ctx, layout);
        ASSERT_EQ(built.outcome, brevak::Build_Outcome::Built) << built.read.detail;
        EXPECT_EQ(test_support::Places_Of_Rate(*ctx.book, 5), std::vector<std::string>{});

        if (layout == 3) {  // the cover above the statement: its tax row 25 rows lower
            workbook::Sheet& statement = ctx.Statement();
            const double before_tax = statement.Get_Value(47, 10).number;
            EXPECT_GT(before_tax, 0);
            EXPECT_DOUBLE_EQ(statement.Get_Value(48, 10).number, before_tax * 0.1);
        } else {
            workbook::Sheet& cover = *ctx.book->Find_Sheet(layout == 1 ? "表書" : "表書横");
            const auto tax = cover.Find("=ROUND(計算書!B10");
            ASSERT_TRUE(tax);
            const double before_tax = ctx.Statement().Get_Value(10, 2).number;
            EXPECT_GT(before_tax, 0);
            EXPECT_EQ(cover.Get_Value(tax->row, tax->col).number, std::round(before_tax * 0.1));
        }

        const fs::path saved = folder.Path() / ("job" + std::to_string(layout) + ".xlsx");
        ASSERT_TRUE(brevak::Copy_Save(*ctx.book, saved).ok);
        EXPECT_EQ(places_in(saved), std::vector<std::string>{});
        // 終了 after 保存 finds Excel gone; the full save is a build's of its own.
        ASSERT_EQ(folder.Build(ctx, layout).outcome, brevak::Build_Outcome::Built);
        ASSERT_TRUE(brevak::End_Save(*ctx.book, folder.Path()).ok);
        workbook::Read_Result full = workbook::Read_Xlsx_File(folder.Path() / "brevak.xls");
        ASSERT_TRUE(full.ok()) << full.message;
        EXPECT_NE(full.book->Find_Sheet("積算書Ｃ"), nullptr);
        EXPECT_EQ(test_support::Places_Of_Rate(*full.book, 5), std::vector<std::string>{});
    }
}

// The program's full path on PATH, or empty.
fs::path On_Path(const char* program) {
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const fs::path candidate = fs::path(rest.substr(0, colon)) / program;
        if (fs::exists(candidate)) return candidate;
        rest = colon == std::string::npos ? std::string() : rest.substr(colon + 1);
    }
    return {};
}

// The cells of a CSV file (comma, double quotes, UTF-8) by 1-based row and column.
std::vector<std::vector<std::string>> Csv_Cells(const std::string& text) {
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char ch = text[k];
        if (quoted) {
            if (ch == '"' && k + 1 < text.size() && text[k + 1] == '"') {
                field += '"';
                ++k;
            } else if (ch == '"') {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == ',') {
            rows.back().push_back(field);
            field.clear();
        } else if (ch == '\n' || ch == '\r') {
            if (ch == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
            rows.back().push_back(field);
            field.clear();
            rows.emplace_back();
        } else {
            field += ch;
        }
    }
    return rows;
}

// Every formula of 計算書 in layouts 1, 2 and 3, recalculated by LibreOffice from the saved workbook, shows
// the value our evaluation gave it.
TEST(BrevakLibreOffice, RecalculatedValuesMatchOurs) {
    const fs::path soffice = On_Path("soffice");
    if (soffice.empty()) GTEST_SKIP() << "soffice is not installed";
    test_support::Temp_Folder folder;
    fs::copy_file(fs::path(VALKARO_PROGRAM_DIR) / "brevak.org", folder.Path() / "brevak.org");
    ASSERT_TRUE(common::Write_Cp932_File(folder.Path() / "design_work.dat", Design_Work_File()).ok);
    ASSERT_TRUE(common::Write_Cp932_File(folder.Path() / "detail_work.dat", Detail_Work_File()).ok);
    struct Case {
        fs::path file;
        int layout;
        const char* name;
    };
    const Case cases[] = {{Fixtures / "domain_soku_calc" / "sample_summary.dat", 1, "sample_1"},
                          {folder.Path() / "design_work.dat", 2, "design_work_2"},
                          {folder.Path() / "detail_work.dat", 3, "detail_work_3"}};
    struct Built {
        std::string name;
        std::unique_ptr<workbook::Workbook> book;
    };
    std::vector<Built> built;
    std::string files;
    for (const Case& c : cases) {
        editor_excel::Excel_Context ctx;
        ctx.program_folder = folder.Path();
        brevak::Brevak_State state;
        state.Result_Path = c.file.string();
        state.Excel_Layout = c.layout;
        const brevak::Build_12_Result result = brevak::Layout_Build(ctx, state);
        ASSERT_EQ(result.outcome, brevak::Build_Outcome::Built) << c.name;
        // 計算書 alone, as the saved copy keeps it (the cover refers to it, not the other way round).
        for (const std::string& sheet : ctx.book->Sheet_Names()) {
            if (sheet != "計算書") {
                ASSERT_TRUE(ctx.book->Delete_Sheet(sheet).ok) << sheet;
            }
        }
        const fs::path saved = folder.Path() / (std::string(c.name) + ".xlsx");
        ASSERT_TRUE(workbook::Write_Xlsx_File(*ctx.book, saved).ok) << c.name;
        files += " '" + saved.string() + "'";
        built.push_back({c.name, std::move(ctx.book)});
    }
    // A profile of its own that recalculates every Office Open XML file on load, rather than showing the
    // values the file carries.
    const fs::path profile = folder.Path() / "profile";
    fs::create_directories(profile / "user");
    test_support::Write_Bytes(
        profile / "user" / "registrymodifications.xcu",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
        "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\"><prop oor:name=\"OOXMLRecalcMode\" "
        "oor:op=\"fuse\"><value>0</value></prop></item>\n"
        "</oor:items>\n");
    const fs::path out = folder.Path() / "csv";
    fs::create_directories(out);
    const std::string command = "timeout 100 '" + soffice.string() + "' -env:UserInstallation=file://" +
                                profile.string() +
                                " --headless --norestore --convert-to "
                                "'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false' "
                                "--outdir '" + out.string() + "'" + files + " > '" + (folder.Path() / "log").string() +
                                "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << test_support::Read_Bytes(folder.Path() / "log");
    for (Built& b : built) {
        const std::vector<std::vector<std::string>> csv =
            Csv_Cells(test_support::Read_Bytes(out / (b.name + ".csv")));
        workbook::Sheet& sheet = *b.book->Find_Sheet("計算書");
        int compared = 0;
        for (const auto& [row, cells] : sheet.Rows())
            for (const auto& [col, cell] : cells.cells) {
                if (!cell.Has_Formula()) continue;
                const std::size_t r = static_cast<std::size_t>(row - 1), c = static_cast<std::size_t>(col - 1);
                const std::string theirs = r < csv.size() && c < csv[r].size() ? csv[r][c] : std::string();
                const workbook::Value ours = sheet.Get_Value(row, col);
                const std::string where = b.name + " " + std::string(1, static_cast<char>('A' + col - 1)) +
                                          std::to_string(row) + " " + cell.formula;
                ++compared;
                if (ours.kind == workbook::Value::Kind::Number) {
                    char* end = nullptr;
                    const double value = std::strtod(theirs.c_str(), &end);
                    EXPECT_TRUE(end && *end == '\0' && !theirs.empty()) << where << " shows \"" << theirs << "\"";
                    EXPECT_LE(std::fabs(value - ours.number), 1e-9 * std::max(1.0, std::fabs(ours.number)))
                        << where << " " << theirs << " vs " << ours.number;
                } else {
                    EXPECT_EQ(theirs, ours.kind == workbook::Value::Kind::Text ? ours.text : std::string()) << where;
                }
            }
        EXPECT_GT(compared, 40) << b.name;
    }
}

// The covers of layouts 1 and 2 as 保存 keeps them, opened by LibreOffice: the period and the issue date in
// the Japanese era, since the format names its locale (a format without it shows "CE784年13月22日" there).
TEST(BrevakLibreOffice, CoverDatesShowTheEra) {
    const fs::path soffice = On_Path("soffice");
    if (soffice.empty()) GTEST_SKIP() << "soffice is not installed";
    test_support::Temp_Folder folder;
    fs::copy_file(fs::path(VALKARO_PROGRAM_DIR) / "brevak.org", folder.Path() / "brevak.org");
    ASSERT_TRUE(common::Write_Cp932_File(folder.Path() / "design_work.dat", Design_Work_File()).ok);
    std::string files;
    for (int layout : {1, 2}) {
        editor_excel::Excel_Context ctx;
        ctx.program_folder = folder.Path();
        brevak::Brevak_State state;
        state.Result_Path = (folder.Path() / "design_work.dat").string();
        state.Excel_Layout = layout;
        ASSERT_EQ(brevak::Workbook_Build_12(ctx, state).outcome, brevak::Build_Outcome::Built) << layout;
        brevak::Preview_Sheets(*ctx.book, layout);
        const fs::path saved = folder.Path() / ("cover_" + std::to_string(layout) + ".xlsx");
        ASSERT_TRUE(brevak::Copy_Save(*ctx.book, saved).ok) << layout;
        files += " '" + saved.string() + "'";
    }
    const fs::path out = folder.Path() / "csv";
    fs::create_directories(out);
    const std::string command =
        "timeout 100 '" + soffice.string() + "' -env:UserInstallation=file://" +
        (folder.Path() / "profile").string() +
        " --headless --norestore --convert-to "
        "'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1' "
        "--outdir '" +
        out.string() + "'" + files + " > '" + (folder.Path() / "log").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << test_support::Read_Bytes(folder.Path() / "log");
    for (int layout : {1, 2}) {
        const std::vector<std::vector<std::string>> cover =
            Csv_Cells(test_support::Read_Bytes(out / ("cover_" + std::to_string(layout) + "-鑑.csv")));
        auto shown = [&](std::size_t row) {
            return row <= cover.size() && cover[row - 1].size() >= 3 ? cover[row - 1][2] : std::string();
        };
        // ★工期１ in C16, ★工期２ in C17, ★日付 in C23.
        EXPECT_EQ(shown(16), "令和6年4月1日") << layout;
        EXPECT_EQ(shown(17), "令和6年9月30日") << layout;
        EXPECT_EQ(shown(23), "令和6年3月15日") << layout;
    }
}

// The cover of layout 1 as 保存 keeps it, printed by LibreOffice: the soil-investigation sample's outline,
// longer than its line on the portrait cover, is there whole, since the line shrinks it to fit (a text that
// does not fit is cut where the line ends, 「…解析（市場単価と標準歩掛」).
TEST(BrevakLibreOffice, ThePortraitCoverPrintsTheOutlineWhole) {
    const fs::path soffice = On_Path("soffice"), pdftotext = On_Path("pdftotext");
    if (soffice.empty() || pdftotext.empty()) GTEST_SKIP() << "soffice or pdftotext is not installed";
    test_support::Temp_Folder folder;
    fs::copy_file(fs::path(VALKARO_PROGRAM_DIR) / "brevak.org", folder.Path() / "brevak.org");
    editor_excel::Excel_Context ctx;
    ctx.program_folder = folder.Path();
    brevak::Brevak_State state;
    state.Result_Path = (Fixtures / "domain_dositu_calc" / "sample_summary.dat").string();
    state.Excel_Layout = 1;
    ASSERT_EQ(brevak::Workbook_Build_12(ctx, state).outcome, brevak::Build_Outcome::Built);
    brevak::Preview_Sheets(*ctx.book, 1);
    const fs::path saved = folder.Path() / "cover.xlsx";
    ASSERT_TRUE(brevak::Copy_Save(*ctx.book, saved).ok);
    const std::string outline = "ボーリング・原位置試験・室内試験・解析（市場単価と標準歩掛）";
    ASSERT_EQ(ctx.book->Find_Sheet("鑑")->Get_Value(19, 3).text, outline);
    const std::string log = " > '" + (folder.Path() / "log").string() + "' 2>&1";
    const std::string convert = "timeout 100 '" + soffice.string() + "' -env:UserInstallation=file://" +
                                (folder.Path() / "profile").string() +
                                " --headless --norestore --convert-to pdf --outdir '" +
                                folder.Path().string() + "' '" + saved.string() + "'" + log;
    ASSERT_EQ(std::system(convert.c_str()), 0) << test_support::Read_Bytes(folder.Path() / "log");
    const std::string text_of = "'" + pdftotext.string() + "' '" + (folder.Path() / "cover.pdf").string() +
                                "' '" + (folder.Path() / "cover.txt").string() + "'" + log;
    ASSERT_EQ(std::system(text_of.c_str()), 0) << test_support::Read_Bytes(folder.Path() / "log");
    const std::string cover = test_support::Read_Bytes(folder.Path() / "cover.txt");
    EXPECT_NE(cover.find(outline), std::string::npos) << cover;
}

}  // namespace
