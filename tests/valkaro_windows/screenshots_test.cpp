// Pictures of the main window at 1024×768, kept beside the tests for a person to look at (they are not
// compared with anything): the sample project's tree opened out, the travel-cost calculator and the labour
// price master.
#include <QPushButton>
#include <QTreeWidget>

#include "estimator/app/orsen_treeview.h"
#include "estimator/calc/forms/price_grid_form.h"
#include "estimator/calc/forms/tanka_main.h"
#include "estimator/domains/soku/forms/data_soku_ryohi.h"
#include "valkaro_session.h"

using namespace valkaro_session;

namespace {

void Save(QWidget* w, const char* name) {
    QApplication::processEvents();
    const fs::path out = fs::path(VALKARO_PROGRAM_DIR).parent_path() / "tests" / name;
    EXPECT_TRUE(w->grab().save(QString::fromStdString(out.string()))) << out;
}

}  // namespace

TEST(ValkaroScreenshots, SampleTreeTravelCalculatorAndPriceMaster) {
    Session s;
    s.Open_Sample();
    s.w->Tree()->Command1()->click();  // the tree opened out, with the sample's work items checked
    Save(s.w.get(), "valkaro_sample_tree.png");

    s.w->Run_Menu_Item("Data_so_jyoken");
    auto* conditions = s.w->Loaded_Form("Data_soku_jyoken");
    ASSERT_TRUE(conditions);
    conditions->findChild<QPushButton*>("Command2")->click();
    auto* travel = s.w->findChild<valkaro::soku::Data_soku_ryohi*>();
    ASSERT_TRUE(travel);
    Save(s.w.get(), "valkaro_travel_calculator.png");
    Save(travel, "valkaro_travel_calculator_whole.png");
    travel->Command2_Click(1);
    QApplication::processEvents();

    s.answers.files.push_back(QString::fromStdString((s.Data() / "TANKA17.tnk").string()));
    s.w->Run_Menu_Item("Tanka_open");
    ASSERT_TRUE(valkaro::calc::Find_Price_Form<valkaro::calc::tanka_main>(*s.w->Mdi()));
    Save(s.w.get(), "valkaro_labour_price_master.png");
}
