// The travel-cost calculator window on the shipped sample: the days of the surveying-only run, the saved
// record winning over them, 計算 handing the total to the conditions record, ＯＫ keeping it and キャンセル
// or the close box leaving the project as it stood when the form opened; and the prices and tables the
// calculation refuses, from which the form computes and stores nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "common/cp932_file.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "estimator/app/core/generators.h"
#include "estimator/calc/calc_run.h"
#include "estimator/domains/norin_soku/forms/norin_soku_forms.h"
#include "estimator/domains/soku/forms/data_soku_ryohi.h"
#include "estimator/domains/soku/forms/soku_forms.h"
#include "estimator/project/project_file.h"
#include "estimator/project/syoki.h"
#include "estimator/tables/labour_table_file.h"
#include "support/dialog_answers.h"
#include "support/other_user.h"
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
// of "HIMOKU", the base of "KIJYUN") in every table whose name begins with `prefix`: an empty `written`
// leaves the field blank.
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

// Opens the travel-cost form on `project` of the program folder `folder`, as the conditions form `target`
// opens it (Travel_Form_Switch: 1 the surveying one, 0 the agricultural one) with the project's record, and
// expects it to refuse: `told` as it opens; 計算 tells it again and computes and hands on nothing; ＯＫ tells
// it again and stores nothing, and the form stays open; キャンセル then closes it, the conditions' travel as
// it was.
void Expect_Told_And_Nothing_Computed_Or_Stored(const fs::path& folder, const char* project, int target,
                                                const std::string& told) {
    Global_Block g;
    ASSERT_TRUE(test_support::Open_Shipped_Sample(g, folder, project));
    g.Project_State = 2;
    g.Travel_Form_Switch = target;
    const SOKU_RYOHI_Record record = g.SOKU_RYOHI;
    const Survey_Conditions_Record conditions = g.JYOKEN;
    test_support::Answers answers;
    QPointer<soku::Data_soku_ryohi> form = new soku::Data_soku_ryohi(g, answers);
    // A form left open by a failed expectation goes before the block and the answers it holds.
    const struct Closed {
        QPointer<soku::Data_soku_ryohi>& form;
        ~Closed() { delete form.data(); }
    } closed{form};
    form->show();
    std::vector<std::string> expected{told};
    EXPECT_EQ(Warnings(answers), expected);
    form->Command1_Click();
    expected.push_back(told);
    EXPECT_EQ(Warnings(answers), expected);
    EXPECT_EQ(form->Label3(4)->text(), "");
    EXPECT_EQ(form->Label6(4)->text(), "");
    EXPECT_EQ(g.JYOKEN.D1, conditions.D1);
    form->Command2_Click(0);
    expected.push_back(told);
    EXPECT_EQ(Warnings(answers), expected);
    const SOKU_RYOHI_Record& r = g.SOKU_RYOHI;
    EXPECT_TRUE(r.I1 == record.I1 && r.D1 == record.D1 && r.D2 == record.D2 && r.D3 == record.D3 &&
                r.D4 == record.D4 && r.S1 == record.S1);
    EXPECT_EQ(g.JYOKEN.D1, conditions.D1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(form.isNull());
    form->Command2_Click(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(g.JYOKEN.D1, conditions.D1);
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

// With no conditions form open, 計算 hands its total to the conditions record, ticked, and only ＯＫ keeps
// it: キャンセル and the close box, after 計算 or without it, leave the whole project (the travel of 185,000
// the surveying sample holds, ticked, and "$SOKU_RYOHI" that 計算 stored) and the travel tables as they stood
// when the form opened; on both samples, for either conditions form. (キャンセル used to empty the travel and
// untick it, and the close box kept what 計算 had stored.)
TEST_F(Ryohi_Window_Test, OnlyOkHandsTheComputedTotalOn) {
    enum class Close { Ok, Cancel, Close_Box };
    struct Case {
        const char* project;
        int target;  // Travel_Form_Switch: 1 the surveying conditions form, 0 the agricultural one
        bool compute;
        Close close;
    };
    const Case cases[] = {
        {"サンプル測量.ork", 1, true, Close::Ok},
        {"サンプル測量.ork", 1, true, Close::Cancel},
        {"サンプル測量.ork", 1, false, Close::Cancel},
        {"サンプル測量.ork", 1, true, Close::Close_Box},
        {"サンプル測量.ork", 1, false, Close::Close_Box},
        {"サンプル農林測量.ork", 0, true, Close::Ok},
        {"サンプル農林測量.ork", 0, true, Close::Cancel},
        {"サンプル農林測量.ork", 0, false, Close::Cancel},
        {"サンプル農林測量.ork", 0, true, Close::Close_Box},
    };
    for (const Case& c : cases) {
        constexpr const char* Closes[] = {"ＯＫ", "キャンセル", "close box"};
        SCOPED_TRACE(std::string(c.project) + (c.compute ? " 計算, " : " ") +
                     Closes[static_cast<int>(c.close)]);
        g = std::make_unique<Global_Block>();
        ASSERT_TRUE(test_support::Open_Shipped_Sample(*g, folder.Path(), c.project));
        g->Project_State = 2;
        g->Travel_Form_Switch = c.target;
        const std::string opened = Project_Text(*g);
        const auto amounts = g->Travel_Amount;
        const auto texts = g->Travel_Text;
        QPointer<soku::Data_soku_ryohi> form = new soku::Data_soku_ryohi(*g);
        form->show();
        double total = 0;
        if (c.compute) {
            form->Command1_Click();
            total = common::Val(form->Label3(4)->text().toStdString()) +
                    common::Val(form->Label6(4)->text().toStdString());
            EXPECT_GT(total, 0);
            EXPECT_NE(total, 185000);
            EXPECT_EQ(g->JYOKEN.D1[2], total);
            EXPECT_EQ(g->JYOKEN.D1[1], 1);
            EXPECT_EQ(g->Travel_Amount[1] + g->Travel_Amount[2] + g->Travel_Amount[3] + g->Travel_Amount[4],
                      total);
        }
        if (c.close == Close::Close_Box)
            form->close();
        else
            form->Command2_Click(c.close == Close::Ok ? 0 : 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
        if (c.close == Close::Ok) {
            EXPECT_EQ(g->JYOKEN.D1[2], total);
            EXPECT_EQ(g->JYOKEN.D1[1], 1);
            const SOKU_RYOHI_Record& r = g->SOKU_RYOHI;
            EXPECT_EQ(r.D4[1] + r.D4[2] + r.D4[3] + r.D4[4], total);
            continue;
        }
        EXPECT_TRUE(Project_Text(*g) == opened) << "the project changed";
        EXPECT_EQ(g->Travel_Amount, amounts);
        EXPECT_EQ(g->Travel_Text, texts);
    }
    // The surveying sample's own travel, which the cases above keep.
    ASSERT_TRUE(test_support::Open_Shipped_Sample(*g, folder.Path()));
    EXPECT_EQ(g->JYOKEN.D1[2], 185000);
    EXPECT_EQ(g->JYOKEN.D1[1], 1);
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
// lacking the classes, and is refused as the calculation refuses it: no day rate of it counts 0.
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
        {nullptr,
         "単価読込エラーです。\n" + master.string() +
             ": ファイルがありません。\n単価が正しく読めないため、旅費は計算できません。",
         true, ""},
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
            EXPECT_EQ(form->Text1(10)->text(), "33600");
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
// open); キャンセル still closes it, the conditions' travel as it was. With the tables intact the samples'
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

        if (!run.missing_tables.empty()) {
            std::string told = "次の歩掛ファイルが読めなかったため、その項目の外業日数は数えられていません。";
            for (const std::string& table : run.missing_tables) told += "\n" + table;
            told += "\n外業日数がそろわないため、旅費は計算できません。";
            Expect_Told_And_Nothing_Computed_Or_Stored(folder.Path(), c.project, c.target, told);
            continue;
        }
        g = std::make_unique<Global_Block>();
        ASSERT_TRUE(test_support::Open_Shipped_Sample(*g, folder.Path(), c.project));
        g->Project_State = 2;
        g->Travel_Form_Switch = c.target;
        test_support::Answers answers;
        QPointer<soku::Data_soku_ryohi> form = new soku::Data_soku_ryohi(*g, answers);
        form->show();
        EXPECT_EQ(Warnings(answers), std::vector<std::string>{});
        form->Command1_Click();
        EXPECT_EQ(g->JYOKEN.D1[2], c.total);
        EXPECT_EQ(g->JYOKEN.D1[1], 1);
        EXPECT_EQ(Warnings(answers), std::vector<std::string>{});
        form->Command2_Click(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
        EXPECT_EQ(g->SOKU_RYOHI.D4[1] + g->SOKU_RYOHI.D4[2] + g->SOKU_RYOHI.D4[3] + g->SOKU_RYOHI.D4[4],
                  c.total);
    }
}

}  // namespace

namespace {

// What a price master is made for the calculation.
enum class Plant { Removed, Mode_000, Folder, Pipe, Link_To_Itself, Cut_In_Its_Last_Row, Written };
constexpr const char* Plant_Names[] = {
    "removed", "mode 000", "a folder", "a pipe", "a link to itself", "cut inside its last row", "written"};

struct Master_Case {
    const char* master;
    Plant plant;
    const char* reason;  // what the calculation's reason says of it
    // Written: the first `what` of the master written `by`.
    const char* what = "";
    const char* by = "";
};

// Puts what `c` says in place of `master`, which held `shipped`.
void Put_In_Place(const Master_Case& c, const fs::path& master, const std::string& shipped) {
    switch (c.plant) {
        case Plant::Mode_000:
            fs::permissions(master, fs::perms::none);
            return;
        case Plant::Cut_In_Its_Last_Row:
            test_support::Write_Bytes(master, shipped.substr(0, shipped.size() - 9));
            return;
        case Plant::Written: {
            std::string bytes = shipped;
            const std::size_t at = bytes.find(c.what);
            ASSERT_NE(at, std::string::npos) << c.what;
            test_support::Write_Bytes(master, bytes.replace(at, std::string_view(c.what).size(), c.by));
            return;
        }
        default:
            break;
    }
    fs::remove(master);
    if (c.plant == Plant::Folder) fs::create_directory(master);
    if (c.plant == Plant::Pipe) {
        ASSERT_EQ(::mkfifo(master.c_str(), 0600), 0);
    }
    if (c.plant == Plant::Link_To_Itself) fs::create_symlink(master.filename(), master);
}

}  // namespace

// The travel prices its crew from the price masters the calculation prices from, and takes them by the
// calculation's own rule: a labour or material master that is not there, cannot be read (no permission, a
// folder, a pipe, a link that leads back to itself), is not CP932, is cut short, counts more rows than it
// holds or has a row that does not read, stops the calculation with its reason, and the travel-cost form
// tells that very reason as it opens, again at 計算, which computes and hands on nothing, and again at ＯＫ,
// which stores nothing and leaves the form open; on the surveying and the agricultural surveying sample
// alike.
TEST_F(Ryohi_Window_Test, PricesTheCalculationRefusesAreToldAndNothingIsComputedOrStored) {
    const Master_Case cases[] = {
        {"TANKA17.tnk", Plant::Removed, "ファイルがありません。"},
        {"TANKA17.tnk", Plant::Mode_000, "を開けません（アクセスが許可されていません）。"},
        {"TANKA17.tnk", Plant::Folder, "はファイルではなくフォルダです。"},
        {"TANKA17.tnk", Plant::Pipe, "は通常のファイルではありません（パイプや装置など）。"},
        {"TANKA17.tnk", Plant::Link_To_Itself, "を開けません（リンクが多すぎるか循環しています）。"},
        {"TANKA17.tnk", Plant::Written, "は Shift-JIS のテキストではありません", "S004", "S\x80\x30\x34"},
        {"TANKA17.tnk", Plant::Cut_In_Its_Last_Row,
         "ファイルが途中で切れています（行 26 の終わりに改行がありません）。"},
        {"TANKA17.tnk", Plant::Written, "ファイルが途中で切れています（27 行のうち 26 行を読みました）。",
         " 26 ", " 27 "},
        {"TANKA17.tnk", Plant::Written, "行 14 が読めません。", "33600", "3x600"},  // S004's price
        {"ZAITANKA17.ztn", Plant::Removed, "ファイルがありません。"},
        {"ZAITANKA17.ztn", Plant::Pipe, "は通常のファイルではありません（パイプや装置など）。"},
        {"ZAITANKA17.ztn", Plant::Cut_In_Its_Last_Row,
         "ファイルが途中で切れています（行 177 の終わりに改行がありません）。"},
        {"ZAITANKA17.ztn", Plant::Written, "行 1 が読めません。", "6200", "6x00"},  // K113's price
    };
    struct Sample {
        const char* project;
        int target;  // Travel_Form_Switch
    };
    const Sample samples[] = {{"サンプル測量.ork", 1}, {"サンプル農林測量.ork", 0}};
    for (const Sample& sample : samples) {
        for (const Master_Case& c : cases) {
            SCOPED_TRACE(std::string(sample.project) + " " + c.master + ": " +
                         Plant_Names[static_cast<int>(c.plant)] + " " + c.what);
            std::optional<test_support::Read_By_Mode> by_mode;
            if (c.plant == Plant::Mode_000) by_mode.emplace();
            if (by_mode && !by_mode->Held()) continue;
            const fs::path master = folder.Path() / "data" / c.master;
            const std::string shipped = test_support::Read_Bytes(master);
            ASSERT_NO_FATAL_FAILURE(Put_In_Place(c, master, shipped));
            // What the calculation says of the same masters.
            Global_Block calculated;
            ASSERT_TRUE(test_support::Open_Shipped_Sample(calculated, folder.Path(), sample.project));
            const calc::Calc_Run_Result run = calc::Calc_Run(calculated, app::Valkaro_Generators());
            EXPECT_FALSE(run.result_written);
            ASSERT_EQ(run.price_damage.size(), 1u);
            EXPECT_EQ(run.price_damage[0].find(master.string()), 0u) << run.price_damage[0];
            EXPECT_NE(run.price_damage[0].find(c.reason), std::string::npos) << run.price_damage[0];
            Expect_Told_And_Nothing_Computed_Or_Stored(
                folder.Path(), sample.project, sample.target,
                "単価読込エラーです。\n" + run.price_damage[0] +
                    "\n単価が正しく読めないため、旅費は計算できません。");
            std::error_code ec;
            fs::permissions(master, fs::perms::owner_read | fs::perms::owner_write, ec);
            fs::remove_all(master);
            test_support::Write_Bytes(master, shipped);
        }
    }
}
