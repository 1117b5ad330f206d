// The travel-cost calculator window on the shipped sample: the days of the surveying-only run, the saved
// record winning over them, 計算 handing the total to the conditions record, キャンセル clearing it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string_view>

#include "common/file_io.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "estimator/app/core/generators.h"
#include "estimator/calc/calc_run.h"
#include "estimator/domains/norin_soku/forms/norin_soku_forms.h"
#include "estimator/domains/soku/forms/data_soku_ryohi.h"
#include "estimator/domains/soku/forms/soku_forms.h"
#include "estimator/project/project_file.h"
#include "estimator/project/syoki.h"
#include "estimator/tables/labour_table_file.h"
#include "support/dialog_answers.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

using namespace valkaro;
namespace fs = std::filesystem;

namespace {

class Ryohi_Window_Test : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::App();
        test_support::Copy_Shipped_Program_Folder(folder.Path());
        // The surveying-only run takes in the agricultural surveying generator too, as in the program.
        soku::Register_Soku_Forms();
        norin_soku::Register_Norin_Soku_Forms();
        g = std::make_unique<Global_Block>();
        ASSERT_TRUE(test_support::Open_Shipped_Sample(*g, folder.Path()));
    }
    test_support::Temp_Folder folder;
    std::unique_ptr<Global_Block> g;
};

// The warnings shown, as texts.
std::vector<std::string> Warnings(const test_support::Answers& answers) {
    std::vector<std::string> texts;
    for (const QString& w : answers.warnings) texts.push_back(w.toStdString());
    return texts;
}

// Writes -1 over every figure of the four travel classes in the field rows (GAINAI not 0) of the program
// folder's tables whose names begin with `prefix`; a table without such a figure stays as it was.
void Field_Crews_Below_Zero(const fs::path& roro, std::string_view prefix) {
    for (const auto& entry : fs::directory_iterator(roro)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const tables::Table_Format& format =
            name == tables::Light_Van_Table ? tables::Agri_Survey_Format : tables::Short_15_Format;
        Labour_Table_Buffer_Record t;
        ASSERT_TRUE(tables::Buka_Read(entry.path(), format, t).ok) << name;
        bool changed = false;
        for (std::size_t r = 1; r < t.Office_Field_Flags.size(); ++r) {
            if (t.Office_Field_Flags[r] == 0) continue;
            for (std::size_t c = 1; c <= 4; ++c) {
                if (t.Crew_Counts[r][c] == 0) continue;
                t.Crew_Counts[r][c] = -1;
                changed = true;
            }
        }
        if (changed) {
            ASSERT_TRUE(tables::Buka_Write(entry.path(), format, t).ok) << name;
        }
    }
}

// Writes `written` in place of the first figure of `section` (the first crew figure of "BUKAKARI", the first
// of "HIMOKU", the base of "KIJYUN") in every table whose name begins with `prefix`: an empty `written` leaves
// the field blank.
void Figure_Written(const fs::path& roro, std::string_view prefix, std::string_view section,
                    std::string_view written) {
    for (const auto& entry : fs::directory_iterator(roro)) {
        if (entry.path().filename().string().rfind(prefix, 0) != 0) continue;
        common::Read_Result read = common::Read_Cp932_File(entry.path());
        ASSERT_TRUE(read.ok) << entry.path();
        std::string& text = read.text;
        std::size_t at = text.find(std::string(section) + "\r\n");
        if (at == std::string::npos) continue;
        at += section.size() + 2;
        // A crew row's figures follow its name and a comma.
        if (section == "BUKAKARI") at = text.find(',', at) + 1;
        const std::size_t begin = text.find_first_not_of(' ', at);
        const std::size_t end = text.find_first_of(" ,\r", begin);
        // Blank: a figure among others ends at a comma of its own, so those after it keep their places; the
        // base, alone on its line, is an empty line.
        const std::string blank = section == "KIJYUN" ? "" : ",";
        text.replace(at, end - at, written.empty() ? blank : " " + std::string(written));
        ASSERT_TRUE(common::Write_Cp932_File(entry.path(), text).ok) << entry.path();
    }
}

TEST_F(Ryohi_Window_Test, DaysFromTheRunAndTheSavedRecord) {
    soku::Data_soku_ryohi fresh(*g);  // no project open: the run's days stand
    EXPECT_GT(fresh.Text5(2)->text().toDouble(), 0);
    EXPECT_EQ(fresh.Text1(1)->text(), "2095");
    EXPECT_TRUE(fresh.Option1(1)->isChecked());
    g->Project_State = 2;
    soku::Data_soku_ryohi opened(*g);
    EXPECT_EQ(opened.Text5(2)->text(), "12");  // saved days win
    EXPECT_EQ(opened.Text2()->text(), "1800");
}

TEST_F(Ryohi_Window_Test, ComputeHandsTheTotalOnAndCancelClearsIt) {
    g->Project_State = 2;
    g->Travel_Form_Switch = 1;
    auto* form = new soku::Data_soku_ryohi(*g);
    form->Command1_Click();
    const double total = form->Label6(4)->text().toDouble();
    EXPECT_GT(total, 0);
    EXPECT_DOUBLE_EQ(g->JYOKEN.D1[2], total);
    EXPECT_EQ(g->JYOKEN.D1[1], 1);
    EXPECT_DOUBLE_EQ(g->Travel_Amount[1] + g->Travel_Amount[2] + g->Travel_Amount[3] + g->Travel_Amount[4],
                     total);
    form->Command2_Click(1);
    EXPECT_EQ(g->JYOKEN.D1[2], 0);
    EXPECT_EQ(g->JYOKEN.D1[1], 0);
}

TEST_F(Ryohi_Window_Test, EnterInADayBoxFillsItsHolidays) {
    soku::Data_soku_ryohi form(*g);
    form.Text5(4)->setText("11");
    QTest::keyClick(form.Text5(4), Qt::Key_Return);
    EXPECT_EQ(form.Text5(5)->text(), "4");
    form.Option1(0)->setChecked(true);
    EXPECT_EQ(form.Text1(3)->text(), "10380");
}

// The classes the travel prices are looked up in the labour master as the calculation looks up its own, on
// any project: on the magnetic sample, whose estimate prices none of them, a master that lacks one (S004
// written S0X4) is told as the form opens, naming the master and the class, and 計算 computes nothing, hands
// nothing to the conditions record and leaves "$SOKU_RYOHI" as it was. With the intact master three days of
// 測量技師補 cost 33,600 + 1,619 × 2 + 7,428 × 3 = 59,122. A master that is not there is told as such, not as
// lacking the classes, and the rates are typed: the empty day rate counts 0.
TEST_F(Ryohi_Window_Test, AClassTheMasterLacksIsRefusedThoughTheEstimatePricesNone) {
    struct Case {
        const char* code;  // S004's code in the master; none: no master
        std::string told;  // the warning at load; empty: none
        bool refused;      // 計算 tells it again and computes nothing
        const char* total;
    };
    const fs::path master = folder.Path() / "data" / "TANKA17.tnk";
    const std::string shipped = test_support::Read_Bytes(master);
    const Case cases[] = {
        {"S004", "", false, "59122"},
        {"S0X4",
         "単価読込エラーです。\n" + master.string() +
             ": 単価CODE S004 の行がありません（計算で使う職種の単価が読めません）。\n"
             "単価が正しく読めないため、旅費は計算できません。",
         true, ""},
        {nullptr, "単価読込エラーです。\n" + master.string() + ": ファイルがありません。", false, "25522"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code ? c.code : "no master");
        if (c.code) {
            std::string bytes = shipped;
            bytes.replace(bytes.find("S004"), 4, c.code);
            test_support::Write_Bytes(master, bytes);
        } else {
            fs::remove(master);
        }
        g = std::make_unique<Global_Block>();
        ASSERT_TRUE(test_support::Open_Shipped_Sample(*g, folder.Path(), "サンプル磁気探査.ork"));
        g->Project_State = 2;
        g->Travel_Form_Switch = 1;
        const SOKU_RYOHI_Record record = g->SOKU_RYOHI;
        const Survey_Conditions_Record conditions = g->JYOKEN;
        test_support::Answers answers;
        auto* form = new soku::Data_soku_ryohi(*g, answers);
        const auto warnings = [&] { return Warnings(answers); };
        std::vector<std::string> told;
        if (!c.told.empty()) told.push_back(c.told);
        EXPECT_EQ(warnings(), told);
        form->Text5(4)->setText("3");
        form->Command1_Click();
        if (c.refused) told.push_back(c.told);
        EXPECT_EQ(warnings(), told);
        EXPECT_EQ(form->Label3(4)->text().toStdString(), c.total);
        if (c.refused) {
            EXPECT_EQ(form->Label6(4)->text(), "");
            for (int k = 0; k <= 6; ++k) EXPECT_EQ(g->Travel_Amount[k], 0) << k;
            const SOKU_RYOHI_Record& r = g->SOKU_RYOHI;
            EXPECT_TRUE(r.I1 == record.I1 && r.D1 == record.D1 && r.D2 == record.D2 && r.D3 == record.D3 &&
                        r.D4 == record.D4 && r.S1 == record.S1);
            EXPECT_EQ(g->JYOKEN.D1, conditions.D1);
        } else {
            EXPECT_EQ(form->Text1(10)->text(), c.code ? "33600" : "");
            EXPECT_EQ(g->JYOKEN.D1[2], common::Val(c.total));
            EXPECT_EQ(g->JYOKEN.D1[1], 1);
        }
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace

namespace {

// The travel counts the field days of the labour tables as the calculation reads them: a table the
// calculation does not price from (a field crew figure below 0, or a table removed) leaves the days of its
// items out, so the form tells, as the window opens, each such table as the calculation lists it, and while
// there is one 計算 tells it again and computes nothing, and ＯＫ tells it and stores nothing (the form stays
// open); キャンセル still clears the conditions form's travel and closes. With the tables intact the samples'
// travel is as it always was.
TEST_F(Ryohi_Window_Test, DaysATableDidNotGiveAreToldAndNothingIsComputedOrStoredFromThem) {
    enum class Tables { Intact, Field_Crews_Below_Zero, Removed, Figure_Written };
    struct Case {
        const char* project;
        const char* prefix;  // of the tables the case changes
        Tables tables;
        int target;    // Travel_Form_Switch: 1 the surveying conditions form, 0 the agricultural one
        double total;  // the travel 計算 hands on; 0: refused
        const char* section = "";  // Figure_Written: the first figure of this section written as `written`
        const char* written = "";
    };
    const Case cases[] = {
        {"サンプル測量.ork", "SOKU", Tables::Intact, 1, 1287125},
        {"サンプル農林測量.ork", "NORIN_SOKU", Tables::Intact, 0, 1293610},
        {"サンプル測量.ork", "SOKU", Tables::Field_Crews_Below_Zero, 1, 0},
        {"サンプル農林測量.ork", "NORIN_SOKU", Tables::Field_Crews_Below_Zero, 0, 0},
        {"サンプル測量.ork", "SOKU", Tables::Removed, 1, 0},
        {"サンプル測量.ork", "SOKU", Tables::Figure_Written, 1, 0, "BUKAKARI", ""},
        {"サンプル測量.ork", "SOKU", Tables::Figure_Written, 1, 0, "BUKAKARI", "1.2.3"},
        {"サンプル測量.ork", "SOKU", Tables::Figure_Written, 1, 0, "BUKAKARI", "１"},
        {"サンプル測量.ork", "SOKU", Tables::Figure_Written, 1, 0, "BUKAKARI", "abc"},
        {"サンプル測量.ork", "SOKU", Tables::Figure_Written, 1, 0, "HIMOKU", ""},
        {"サンプル測量.ork", "SOKU", Tables::Figure_Written, 1, 0, "HIMOKU", "-1"},
        {"サンプル測量.ork", "SOKU", Tables::Figure_Written, 1, 0, "KIJYUN", ""},
        {"サンプル農林測量.ork", "NORIN_SOKU", Tables::Figure_Written, 0, 0, "KIJYUN", "1.2.3"},
        {"サンプル農林測量.ork", "NORIN_SOKU", Tables::Figure_Written, 0, 0, "BUKAKARI", "－１"},
    };
    const fs::path roro = folder.Path() / "roro17";
    for (const Case& c : cases) {
        constexpr const char* Table_States[] = {"intact", "field crews -1", "removed", "written"};
        SCOPED_TRACE(std::string(c.project) + " " + c.prefix + ": " +
                     Table_States[static_cast<int>(c.tables)] + " " + c.section + "「" + c.written + "」");
        fs::remove_all(roro);
        fs::copy(fs::path(VALKARO_SOURCE_DIR) / "data" / "roro17", roro, fs::copy_options::recursive);
        if (c.tables == Tables::Field_Crews_Below_Zero) Field_Crews_Below_Zero(roro, c.prefix);
        if (c.tables == Tables::Figure_Written) {
            ASSERT_NO_FATAL_FAILURE(Figure_Written(roro, c.prefix, c.section, c.written));
        }
        if (c.tables == Tables::Removed) {
            for (const auto& entry : fs::directory_iterator(roro)) {
                const std::string name = entry.path().filename().string();
                if (name.size() > 6 && name.rfind(c.prefix, 0) == 0 && name[5] == '-')
                    fs::remove(entry.path());
            }
        }
        // What the calculation says of the same tables.
        Global_Block calculated;
        ASSERT_TRUE(test_support::Open_Shipped_Sample(calculated, folder.Path(), c.project));
        const calc::Calc_Run_Result run = calc::Calc_Run(calculated, app::Valkaro_Generators());
        ASSERT_TRUE(run.result_written);
        ASSERT_EQ(run.missing_tables.empty(), c.total > 0);
        for (const std::string& table : run.missing_tables) {
            EXPECT_NE(table.find((roro / c.prefix).string()), std::string::npos) << table;
            if (c.tables == Tables::Figure_Written) {
                EXPECT_NE(table.find(c.section), std::string::npos) << table;
            }
            if (c.tables == Tables::Field_Crews_Below_Zero) {
                EXPECT_NE(table.find("」の「-1」は 0 より小さい値です）"), std::string::npos) << table;
            }
            if (c.tables == Tables::Removed) {  // told with why, as a table that cannot be opened is
                const std::string path = table.substr(0, table.find("（"));
                EXPECT_EQ(table, path + "（" + path + " がありません。）");
            }
        }

        g = std::make_unique<Global_Block>();
        ASSERT_TRUE(test_support::Open_Shipped_Sample(*g, folder.Path(), c.project));
        g->Project_State = 2;
        g->Travel_Form_Switch = c.target;
        const SOKU_RYOHI_Record record = g->SOKU_RYOHI;
        const Survey_Conditions_Record conditions = g->JYOKEN;
        test_support::Answers answers;
        QPointer<soku::Data_soku_ryohi> form = new soku::Data_soku_ryohi(*g, answers);
        form->show();
        const auto warnings = [&] { return Warnings(answers); };
        std::vector<std::string> told;
        if (!run.missing_tables.empty()) {
            std::string text = "次の歩掛ファイルが読めなかったため、その項目の外業日数は数えられていません。";
            for (const std::string& table : run.missing_tables) text += "\n" + table;
            told.push_back(text + "\n外業日数がそろわないため、旅費は計算できません。");
        }
        EXPECT_EQ(warnings(), told);
        form->Command1_Click();
        if (c.total > 0) {
            EXPECT_EQ(g->JYOKEN.D1[2], c.total);
            EXPECT_EQ(g->JYOKEN.D1[1], 1);
            EXPECT_EQ(warnings(), told);
            form->Command2_Click(0);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(form.isNull());
            EXPECT_EQ(g->SOKU_RYOHI.D4[1] + g->SOKU_RYOHI.D4[2] + g->SOKU_RYOHI.D4[3] + g->SOKU_RYOHI.D4[4],
                      c.total);
            continue;
        }
        told.push_back(told.front());
        EXPECT_EQ(warnings(), told);
        EXPECT_EQ(form->Label3(4)->text(), "");
        EXPECT_EQ(form->Label6(4)->text(), "");
        EXPECT_EQ(g->JYOKEN.D1, conditions.D1);
        form->Command2_Click(0);
        told.push_back(told.front());
        EXPECT_EQ(warnings(), told);
        const SOKU_RYOHI_Record& r = g->SOKU_RYOHI;
        EXPECT_TRUE(r.I1 == record.I1 && r.D1 == record.D1 && r.D2 == record.D2 && r.D3 == record.D3 &&
                    r.D4 == record.D4 && r.S1 == record.S1);
        EXPECT_EQ(g->JYOKEN.D1, conditions.D1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(form.isNull());
        if (form.isNull()) continue;
        form->Command2_Click(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
        EXPECT_EQ(g->JYOKEN.D1[2], 0);
        EXPECT_EQ(g->JYOKEN.D1[1], 0);
    }
}

}  // namespace
