// The travel-cost calculator window on the shipped sample: the days of the surveying-only run, the saved
// record winning over them, 計算 handing the total to the conditions record, キャンセル clearing it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "common/paths.h"
#include "estimator/domains/norin_soku/forms/norin_soku_forms.h"
#include "estimator/domains/soku/forms/data_soku_ryohi.h"
#include "estimator/domains/soku/forms/soku_forms.h"
#include "estimator/project/project_file.h"
#include "estimator/project/syoki.h"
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
