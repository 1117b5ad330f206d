// The template upgrade on small workbooks made here: sheets added after their models, the adjustment and
// tax rows, the sections it reports, and a template left whole when it cannot be upgraded.
#include "tools/check/format_upgrade.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/workbook/xlsx.h"
#include "support/rate_template.h"
#include "support/temp_folder.h"
#include "tools_check/check_fixture.h"

namespace {

using check_test::Current_Sheets;
using check_test::Old_Sheets;
using check_test::Write_Template;

const std::string Sheets_Added =
    "　 brevak.org ： \n　 出力書式ファイルに\n　 ［フリータイプ縦］と\n　 ［フリータイプ横］を追加しました。";
const std::string Rows_Added =
    "　 brevak.org ： \n　 出力書式ファイルの\n　 ［新積算書横］に\n　 調整金額計算式を追加しました。";
const std::string Current = "　 brevak.org ： 出力書式ファイルは最新の状態です。";

struct Upgrade_Case {
    const char* what;
    std::vector<std::string> sheets;
    bool with_rows;
    std::string sections;  // what the upgrade appends after a first section "X"
    std::vector<std::string> sheets_after;
};

TEST(Format_Upgrade, SheetsAndRowsAsTheTemplateLacksThem) {
    const std::vector<std::string> upgraded{"積算書", "新積算書横", "表書", "フリータイプ縦",
                                            "表書横", "新表書横", "フリータイプ横"};
    const Upgrade_Case cases[] = {
        {"current", Current_Sheets, true, "X\n\n" + Current, Current_Sheets},
        {"old", Old_Sheets, false, "X\n\n" + Sheets_Added + "\n\n" + Rows_Added, upgraded},
        {"landscape free sheet only missing",
         {"積算書", "新積算書横", "表書", "フリータイプ縦", "表書横", "新表書横"}, true,
         "X\n\n" + Sheets_Added + "\n\n" + Current, upgraded},
        {"rows only missing", Current_Sheets, false, "X\n\n" + Rows_Added, Current_Sheets},
        {"a name with a trailing blank does not count",
         {"積算書", "新積算書横", "表書", "フリータイプ縦 ", "表書横", "新表書横", "フリータイプ横"}, true,
         "X\n\n" + Sheets_Added + "\n\n" + Current,
         {"積算書", "新積算書横", "表書", "フリータイプ縦", "フリータイプ縦 ", "表書横", "新表書横", "フリータイプ横"}},
    };
    for (const Upgrade_Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::Temp_Folder folder;
        const auto path = folder.Path() / "brevak.org";
        Write_Template(path, c.sheets, c.with_rows);
        const std::string before = test_support::Read_Bytes(path);

        check::Report report{"X"};
        check::Format_Upgrade(path, report);
        EXPECT_EQ(report.text, c.sections);
        auto read = workbook::Read_Xlsx_File(path);
        ASSERT_TRUE(read.ok()) << read.message;
        EXPECT_EQ(read.book->Sheet_Names(), c.sheets_after);
        if (c.sheets == c.sheets_after && c.with_rows) {
            EXPECT_EQ(test_support::Read_Bytes(path), before);
        }

        // A second run finds everything and leaves the file byte for byte.
        const std::string upgraded_bytes = test_support::Read_Bytes(path);
        check::Report again;
        check::Format_Upgrade(path, again);
        EXPECT_EQ(again.text, Current);
        EXPECT_EQ(test_support::Read_Bytes(path), upgraded_bytes);
    }
}

// The section that tells a template brought to the rate in force, each place in two lines.
std::string Rate_Told(const std::vector<std::string>& places) {
    std::string told = "　 brevak.org ： \n　 出力書式ファイルの\n　 消費税率を10％に改めました。";
    for (const std::string& place : places) told += "\n　 " + place;
    return told;
}

// A template of the 5 % days is not up to date, whatever sheets and rows it holds: the upgrade brings up
// every place the rate stands, says where, what it held and what it holds, and computes the tax at 10 %; a
// second run finds it up to date and leaves it byte for byte. So for "brevak.org" as it was shipped then
// (built from the shipped source at 5 %), and for an older one that lacks the free covers and the rows too,
// whose copy of 表書 takes the note of 表書 with it. The template shipped now is up to date and left byte for
// byte.
TEST(Format_Upgrade, ATemplateOfAnotherRateIsToldAndBroughtUp) {
    const std::vector<std::string> shipped_then{
        "［新積算書横］J23：", "　=SUM(J22)*0.05 → =SUM(J22)*0.1",
        "［積算書Ｃ］J47：",   "　=SUM(J46)*0.05 → =SUM(J46)*0.1",
        "［表書］F24：",       "　（消費税は5％） → （消費税は10％）",
        "［表書横］I24：",     "　（消費税は5％） → （消費税は10％）",
        "［新表書横］I24：",   "　（消費税は5％） → （消費税は10％）"};
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        std::string sections;
    };
    const Case cases[] = {
        {"as shipped then", [](const auto& path) { test_support::Write_Template_At_Rate(path, 5); },
         "X\n\n" + Rate_Told(shipped_then)},
        {"older, at 8 %",
         [](const auto& path) {
             Write_Template(path, Old_Sheets, false);
             auto read = workbook::Read_Xlsx_File(path);
             read.book->Find_Sheet("表書")->Set_Text(24, 6, "（消費税は8％）");
             read.book->Find_Sheet("新積算書横")->Set_Text(25, 2, "消費税込");
             read.book->Find_Sheet("新積算書横")->Set_Formula(25, 10, "=J22*1.08");
             workbook::Write_Xlsx_File(*read.book, path);
         },
         "X\n\n" + Sheets_Added + "\n\n" + Rows_Added + "\n\n" +
             Rate_Told({"［新積算書横］J25：", "　=J22*1.08 → =J22*1.1", "［表書］F24：",
                        "　（消費税は8％） → （消費税は10％）", "［フリータイプ縦］F24：",
                        "　（消費税は8％） → （消費税は10％）"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::Temp_Folder folder;
        const auto path = folder.Path() / "brevak.org";
        c.make(path);
        check::Report report{"X"};
        check::Format_Upgrade(path, report);
        EXPECT_EQ(report.text, c.sections);

        auto read = workbook::Read_Xlsx_File(path);
        ASSERT_TRUE(read.ok()) << read.message;
        for (const int rate : {5, 8})
            EXPECT_EQ(test_support::Places_Of_Rate(*read.book, rate), std::vector<std::string>{});
        workbook::Sheet& statement = *read.book->Find_Sheet("新積算書横");
        ASSERT_TRUE(statement.Set_Number(14, 10, 98000).ok);
        const double before_tax = statement.Get_Value(22, 10).number;
        EXPECT_GE(before_tax, 98000);
        EXPECT_DOUBLE_EQ(statement.Get_Value(23, 10).number, before_tax * 0.1);

        const std::string upgraded = test_support::Read_Bytes(path);
        check::Report again;
        check::Format_Upgrade(path, again);
        EXPECT_EQ(again.text, Current);
        EXPECT_EQ(test_support::Read_Bytes(path), upgraded);
    }

    test_support::Temp_Folder folder;
    const auto path = folder.Path() / "brevak.org";
    std::filesystem::copy_file(std::filesystem::path(VALKARO_PROGRAM_DIR) / "brevak.org", path);
    const std::string shipped = test_support::Read_Bytes(path);
    check::Report report{"X"};
    check::Format_Upgrade(path, report);
    EXPECT_EQ(report.text, "X\n\n" + Current);
    EXPECT_EQ(test_support::Read_Bytes(path), shipped);
}

TEST(Format_Upgrade, AdjustmentBlockFormulasLabelsAndValues) {
    test_support::Temp_Folder folder;
    const auto path = folder.Path() / "brevak.org";
    Write_Template(path, Current_Sheets, false);
    check::Report report;
    check::Format_Upgrade(path, report);
    auto read = workbook::Read_Xlsx_File(path);
    ASSERT_TRUE(read.ok());
    workbook::Sheet& s = *read.book->Find_Sheet("新積算書横");
    EXPECT_EQ(s.Get_Formula(10, 2), "=J22");
    EXPECT_EQ(s.Get_Formula(20, 10), "=SUM(J14:J19)");
    EXPECT_EQ(s.Get_Formula(22, 10), "=SUM(J20-J21)");
    EXPECT_EQ(s.Get_Formula(23, 10), "=SUM(J22)*0.1");
    EXPECT_EQ(s.Get_Formula(24, 10), "=SUM(J22:J23)");
    const char* labels[] = {"小　計", "調整額", "改め計", "消費税", "合　計"};
    for (int row = 20; row <= 24; ++row) {
        EXPECT_EQ(s.Get_Formula(row, 2), labels[row - 20]);
        EXPECT_EQ(s.Style_Of(row, 2).h_align, workbook::H_Align::Center) << row;
    }
    // Row 23 repeated in row 24 before the labels and formulas were written.
    EXPECT_EQ(s.Get_Formula(24, 3), "行23");
    EXPECT_EQ(s.Get_Formula(24, 5), "7");
    // 1400+1500+...+1900 = 9900; less 100 = 9800; tax 980 (10 %); total 10780; B10 the amount before tax.
    EXPECT_EQ(s.Get_Value(20, 10).number, 9900);
    EXPECT_EQ(s.Get_Value(22, 10).number, 9800);
    EXPECT_EQ(s.Get_Value(23, 10).number, 980);
    EXPECT_EQ(s.Get_Value(24, 10).number, 10780);
    EXPECT_EQ(s.Get_Value(10, 2).number, 9800);
}

TEST(Format_Upgrade, TemplateThatCannotBeUpgradedIsLeftWhole) {
    test_support::Temp_Folder folder;
    const auto path = folder.Path() / "brevak.org";
    const char* head = "X\n\n　 brevak.org ： \n　 出力書式ファイル「";

    {  // missing
        check::Report report{"X"};
        check::Format_Upgrade(path, report);
        EXPECT_EQ(report.text.rfind(head, 0), 0u) << report.text;
        EXPECT_NE(report.text.find("ファイルがありません"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    {  // not a workbook
        test_support::Write_Bytes(path, "not a workbook");
        check::Report report{"X"};
        check::Format_Upgrade(path, report);
        EXPECT_NE(report.text.find("読み込めません"), std::string::npos) << report.text;
        EXPECT_EQ(test_support::Read_Bytes(path), "not a workbook");
    }
    {  // the model of a missing sheet is absent
        Write_Template(path, {"積算書", "新積算書横", "表書", "フリータイプ縦", "表書横"}, false);
        const std::string before = test_support::Read_Bytes(path);
        check::Report report{"X"};
        check::Format_Upgrade(path, report);
        EXPECT_NE(report.text.find("シート［新表書横］がありません"), std::string::npos) << report.text;
        EXPECT_EQ(test_support::Read_Bytes(path), before);
    }
    {  // read-only folder: the write fails, the old file stays
        Write_Template(path, Old_Sheets, false);
        const std::string before = test_support::Read_Bytes(path);
        // A user who may write anywhere is made an ordinary one first, in a child process of its own.
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            constexpr uid_t Nobody = 65534;
            if (::geteuid() == 0) {
                if (::chown(folder.Path().c_str(), Nobody, Nobody) != 0 || ::chown(path.c_str(), Nobody, Nobody) != 0 ||
                    ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
                    ::_exit(3);
            }
            ::chmod(folder.Path().c_str(), 0555);
            check::Report report{"X"};
            check::Format_Upgrade(path, report);
            ::chmod(folder.Path().c_str(), 0755);
            const bool told = report.text.find("書き込めません") != std::string::npos;
            const bool kept = test_support::Read_Bytes(path) == before;
            ::_exit(told && kept ? 0 : told ? 1 : 2);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the file changed; 2: the user was not told; 3: no ordinary user";
        EXPECT_EQ(test_support::Read_Bytes(path), before);
    }
}

}  // namespace
