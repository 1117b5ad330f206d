// The shipped agricultural sample's waterworks rows are what the form and its correction dialogs store: the
// sample with its seven waterworks records cleared, the rows entered and confirmed through them, is the
// shipped file again, and reads back to the same text. VALKARO_UPDATE_GOLDEN=1 writes the shipped file.
#include <QCheckBox>
#include <QPushButton>
#include <string>
#include <vector>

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

using K = Waterworks_Kind;

constexpr const char* Agri_Sample = "サンプル農林測量.ork";

struct Sample_Row {
    K kind;
    int row;
    int flow;
    const char* length;
    const char* portals;  // the tunnel's
    int design;
    std::vector<int> untick;  // task boxes the estimator clears
    std::vector<int> tick;    // option boxes the estimator ticks
};

// Rows of every kind, every flow class and design kind among them.
const std::vector<Sample_Row>& Sample_Rows() {
    static const std::vector<Sample_Row> rows = {
        {K::Open_Channel, 0, 0, "1.5", nullptr, 0, {}, {}},
        {K::Open_Channel, 1, 1, "0.8", nullptr, 2, {9}, {0, 1}},
        {K::Tunnel, 0, 0, "800", "2", 1, {}, {}},
        {K::Tunnel, 2, 2, "1250", "3", 2, {17}, {0}},
        {K::Drainage_Channel, 0, 0, "2", nullptr, 0, {}, {0}},
        {K::Drainage_Channel, 1, 1, "1.5", nullptr, 2, {8}, {}},
        {K::Pipeline, 0, 0, "3.2", nullptr, 0, {}, {}},
        {K::Pipeline, 1, 1, "1.1", nullptr, 2, {}, {0}},
        {K::Irrigation_Route, 0, 0, "1.24", nullptr, 1, {}, {}},
        {K::Irrigation_Route, 1, 2, "2.6", nullptr, 2, {0, 1}, {1, 2}},
        {K::Drainage_Route, 0, 1, "4", nullptr, 1, {}, {2}},
        {K::Pipeline_Route, 0, 0, "6", nullptr, 0, {}, {0}},
    };
    return rows;
}

std::string Name(std::string_view array, int index) {
    return std::string(array) + "(" + std::to_string(index) + ")";
}

void Clear_Waterworks(Global_Block& g) {
    for (const Waterworks_Kind_Spec& k : Waterworks_Kinds()) {
        Waterworks_Row_Flags(g, k.kind) = {};
        for (int r = 0; r < Waterworks_Arrays(k.kind); ++r)
            for (double& v : Waterworks_Row(g, k.kind, r)) v = 0;
    }
}

void Enter_Sample_Rows(Global_Block& g) {
    Opened o(g, "Data_norin_sekkei_suiro");
    for (const Sample_Row& s : Sample_Rows()) {
        const Waterworks_Kind_Spec& k = Waterworks_Kind_Of(s.kind);
        const int i = k.first_control + s.row;
        o.Set(Name("Check1", i).c_str(), "1");
        o.Set(Name(k.flow_list, s.row).c_str(), QString::number(s.flow));
        o.Set(Name("Text1", i).c_str(), QString::fromUtf8(s.length));
        if (s.portals) o.Set(Name("Text2", s.row).c_str(), QString::fromUtf8(s.portals));
        o.Set(Name("Combo1", i).c_str(), QString::number(s.design));
        Form_Of(o)->Correction_Button(s.kind, s.row)->click();
        auto d = Make_Dialog(g, s.kind);
        for (int t : s.untick) d->Task_Box(t)->setChecked(false);
        for (int t : s.tick) d->Option_Box(t)->setChecked(true);
        d->Command1(0)->click();
        EXPECT_EQ(Form_Of(o)->Correction_Button(s.kind, s.row)->text(), "入力済");
    }
    o.Close();
}

}  // namespace

TEST(WaterworksSample, RowsEnteredThroughTheFormAndDialogsAreTheShippedSample) {
    waterworks_test::The_App();
    test_support::Temp_Folder t;
    test_support::Copy_Shipped_Program_Folder(t.Path());
    Global_Block g;
    ASSERT_TRUE(test_support::Open_Shipped_Sample(g, t.Path(), Agri_Sample));
    g.Project_State = 2;
    Clear_Waterworks(g);
    Enter_Sample_Rows(g);
    const std::string text = Project_Text(g);
    test_support::Expect_Golden(text, fs::path(VALKARO_SOURCE_DIR) / "data" / "data" / Agri_Sample);

    // Saved, reopened and shown again: the same rows, the same text.
    Global_Block again;
    ASSERT_TRUE(Project_Read_Text(again, text, nullptr).ok());
    again.Project_State = 2;
    {
        Opened o(again, "Data_norin_sekkei_suiro");
        for (const Sample_Row& s : Sample_Rows()) {
            const Waterworks_Kind_Spec& k = Waterworks_Kind_Of(s.kind);
            EXPECT_EQ(o.Shown(Name(k.button_array, s.row).c_str()), "入力済");
            EXPECT_EQ(o.Shown(Name("Text1", k.first_control + s.row).c_str()), QString::fromUtf8(s.length));
        }
        o.Close();
    }
    EXPECT_EQ(Project_Text(again), text);
}
