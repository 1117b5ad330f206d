// The agricultural sample's waterworks rows entered as an estimator enters them: each confirmed row's tasks,
// options and mark cleared, then ticked again in the row's correction dialog opened from the form; the
// project saved, reopened and calculated with the sample tables gives the reviewed golden result files.
#include <QCheckBox>
#include <QPushButton>
#include <string>
#include <tuple>
#include <vector>

#include "agri_design_sample.h"
#include "domain_norin_sekkei_waterworks/waterworks_test_support.h"
#include "estimator/project/project_file.h"

using namespace valkaro;
using namespace valkaro::norin_sekkei;
using namespace agri_design_test;

namespace {

std::size_t U(int element) {
    return static_cast<std::size_t>(element);
}

// Every confirmed row in use cleared of what its dialog writes, then entered again through the dialog.
int Enter_Waterworks_Rows(Global_Block& g) {
    int entered = 0;
    waterworks_test::Opened o(g, "Data_norin_sekkei_suiro");
    for (const Waterworks_Kind_Spec& k : Waterworks_Kinds()) {
        for (int r = 0; r < k.rows; ++r) {
            std::span<double> row = Waterworks_Row(g, k.kind, r);
            if (Waterworks_Row_Flags(g, k.kind)[static_cast<std::size_t>(r + 1)] != 1 || row[U(k.mark_element)] != 1)
                continue;
            const std::vector<double> wanted(row.begin(), row.end());
            auto dialog = waterworks_test::Make_Dialog(g, k.kind);
            for (int i = 0; i < dialog->Task_Count(); ++i) row[U(Task_Element(k, i))] = 0;
            for (int i = 0; i < dialog->Option_Count(); ++i) row[U(k.first_option_element + i)] = 0;
            row[U(k.mark_element)] = 0;
            dialog.reset();
            waterworks_test::Form_Of(o)->Correction_Button(k.kind, r)->click();
            dialog = waterworks_test::Make_Dialog(g, k.kind);
            for (int i = 0; i < dialog->Task_Count(); ++i)
                dialog->Task_Box(i)->setChecked(wanted[U(Task_Element(k, i))] != 0);
            for (int i = 0; i < dialog->Option_Count(); ++i)
                dialog->Option_Box(i)->setChecked(wanted[U(k.first_option_element + i)] != 0);
            dialog->Command1(0)->click();
            EXPECT_EQ(std::vector<double>(row.begin(), row.end()), wanted) << k.section << " row " << r + 1;
            ++entered;
        }
    }
    o.Close();
    return entered;
}

}  // namespace

TEST(Agri_Design_Entered, WaterworksRowsEnteredSavedReopenedAndCalculated) {
    waterworks_test::The_App();
    for (const auto& [type, name] :
         {std::tuple{0, "agri_design_summary.dat"}, std::tuple{1, "agri_design_detail.dat"}}) {
        SCOPED_TRACE(name);
        Agri_Design_Sample d(Agri_Sample);
        Global_Block& g = *d.s.g;
        g.Project_State = 2;
        EXPECT_GE(Enter_Waterworks_Rows(g), 7);
        const std::string saved = Project_Text(g);
        ASSERT_TRUE(Project_Read_Text(g, saved, nullptr).ok());
        g.Initial_Settings.Option(16) = 1;
        d.s.Expect_Result(type, Golden / name, "$K002");
    }
}
