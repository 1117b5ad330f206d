// The travel-cost calculator window on the shipped sample: the days of the surveying-only run, the saved
// record winning over them, 計算 handing the total to the conditions record, キャンセル clearing it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "common/paths.h"
#include "estimator/domains/soku/forms/data_soku_ryohi.h"
#include "estimator/domains/soku/forms/soku_forms.h"
#include "estimator/project/project_file.h"
#include "estimator/project/syoki.h"

using namespace valkaro;
namespace fs = std::filesystem;

namespace {

struct App_Environment : ::testing::Environment {
    static inline QApplication* app = nullptr;
    void TearDown() override {
        delete app;
        app = nullptr;
    }
};
const auto* const app_environment = ::testing::AddGlobalTestEnvironment(new App_Environment);

class Ryohi_Window_Test : public ::testing::Test {
  protected:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "domain_soku_calc_forms_tests";
        static char* argv[] = {name, nullptr};
        if (!App_Environment::app) App_Environment::app = new QApplication(argc, argv);
        folder = fs::temp_directory_path() / ("soku_ryohi_form_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path shipped = fs::path(VALKARO_SOURCE_DIR) / "data";
        fs::copy(shipped / "data", folder / "data", fs::copy_options::recursive);
        fs::copy(shipped / "roro17", folder / "roro17", fs::copy_options::recursive);
        common::Set_Program_Folder(folder);
        soku::Register_Soku_Forms();
        g = std::make_unique<Global_Block>();
        Syoki_Read(*g);
        g->Project_Path = (folder / "data" / "サンプル測量.ork").string();
        ASSERT_TRUE(Project_Read(*g, {}).ok());
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
    std::unique_ptr<Global_Block> g;
};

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

}  // namespace
