// The shipped agricultural sample's waterworks rows through the form and its correction dialogs: every kind
// has a confirmed row in use, each shows as stored, and each row confirmed again in its dialog and the form
// closed leave the sample byte for byte as shipped; the text reads back to itself.
#include <QCheckBox>
#include <QPushButton>
#include <string>

#include "estimator/project/project_file.h"
#include "support/golden.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"
#include "waterworks_test_support.h"

using namespace valkaro;
using namespace valkaro::norin_sekkei;
using waterworks_test::Form_Of;
using waterworks_test::Make_Dialog;
using waterworks_test::Opened;
namespace fs = std::filesystem;

namespace {

constexpr const char* Agri_Sample = "サンプル農林測量.ork";

std::string Name(std::string_view array, int index) {
    return std::string(array) + "(" + std::to_string(index) + ")";
}

bool Confirmed_In_Use(const Global_Block& g, Waterworks_Kind kind, int row) {
    const Waterworks_Kind_Spec& k = Waterworks_Kind_Of(kind);
    return Waterworks_Row_Flags(g, kind)[static_cast<std::size_t>(row + 1)] == 1 &&
           Waterworks_Row(g, kind, row)[static_cast<std::size_t>(k.mark_element)] == 1;
}

}  // namespace

TEST(WaterworksSample, ShippedRowsConfirmedAgainThroughTheFormAndDialogsKeepEveryByte) {
    waterworks_test::The_App();
    test_support::Temp_Folder t;
    test_support::Copy_Shipped_Program_Folder(t.Path());
    Global_Block g;
    ASSERT_TRUE(test_support::Open_Shipped_Sample(g, t.Path(), Agri_Sample));
    g.Project_State = 2;
    int confirmed = 0;
    {
        Opened o(g, "Data_norin_sekkei_suiro");
        for (const Waterworks_Kind_Spec& k : Waterworks_Kinds()) {
            int kind_rows = 0;
            for (int r = 0; r < k.rows; ++r) {
                if (!Confirmed_In_Use(g, k.kind, r)) continue;
                ++kind_rows;
                EXPECT_EQ(o.Shown(Name("Check1", k.first_control + r).c_str()), "1");
                EXPECT_EQ(o.Shown(Name(k.button_array, r).c_str()), "入力済");
                const double length =
                    Waterworks_Row(g, k.kind, r)[static_cast<std::size_t>(k.length_element)];
                EXPECT_EQ(o.Text(Name("Text1", k.first_control + r).c_str())->text().toDouble(), length);
                Form_Of(o)->Correction_Button(k.kind, r)->click();
                auto d = Make_Dialog(g, k.kind);
                d->Command1(0)->click();
            }
            EXPECT_GE(kind_rows, 1) << k.section;
            confirmed += kind_rows;
        }
        o.Close();
    }
    EXPECT_GE(confirmed, 7);
    const std::string text = Project_Text(g);
    test_support::Expect_Golden(text, fs::path(VALKARO_SOURCE_DIR) / "data" / "data" / Agri_Sample);

    Global_Block again;
    ASSERT_TRUE(Project_Read_Text(again, text, nullptr).ok());
    EXPECT_EQ(Project_Text(again), text);
}
