// A "syoki.ini" edited by hand to hold a value the initial-settings form never writes is read by every
// engine as the form shows it: "１）代価表出力タイプ" and "１０）代価表集計タイプ" at 2 show no choice and
// read as their lists' first, "歩掛数値タイプ" and "集計タイプ"; a check box at 2 shows ticked and reads as
// on; the choice of option 15 at −1 shows "歩掛項目番号". Every shipped sample calculated from such a file
// writes, byte for byte, the result the form's own value writes, in both statement types.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/cp932_file.h"
#include "common/regular_file.h"
#include "estimator/project/syoki.h"
#include "support/program_folder_calc.h"
#include "support/temp_folder.h"

namespace {
namespace settings_reading {

namespace fs = std::filesystem;

using Values = std::vector<std::pair<int, int>>;  // option, value

// The result file of the shipped sample `project` calculated in the breakdown type `type` from a
// "syoki.ini" that holds `values` besides what the shipped one holds.
std::string Result_With_Settings(const std::string& project, int type, const Values& values) {
    test_support::Temp_Folder temp;
    test_support::Copy_Built_Program_Folder(temp.Path());
    const fs::path data = temp.Path() / "data";
    {
        auto g = std::make_unique<valkaro::Global_Block>();
        valkaro::Syoki_Read(*g, data);
        for (const auto& [option, value] : values)
            g->Initial_Settings.Option(option) = static_cast<std::int16_t>(value);
        EXPECT_TRUE(valkaro::Syoki_Write(*g, data).ok);
    }
    test_support::Calculate_Sample(temp.Path(), project, type, false, {});
    const common::Read_Result read = common::Read_Cp932_File(data / "orsen_calc.dat");
    EXPECT_TRUE(read.ok) << read.message;
    return read.text;
}

struct Reading {
    const char* id;
    Values typed;  // in "syoki.ini"
    Values shown;  // what the settings form shows for it
};
const Reading Readings[] = {
    {"OutputType2", {{1, 2}}, {{1, 0}}},
    {"OutputType2WithStandardFigures", {{1, 2}, {13, 1}}, {{1, 0}, {13, 1}}},
    {"CheckBoxes2",
     {{6, 2}, {12, 2}, {13, 2}, {14, 2}, {16, 2}, {17, 2}},
     {{6, 1}, {12, 1}, {13, 1}, {14, 1}, {16, 1}, {17, 1}}},
    {"ReferenceMinus1", {{15, -1}}, {{15, 2}}},
};

void PrintTo(const Reading& r, std::ostream* out) {
    *out << r.id;
}

class Settings_Reading : public ::testing::TestWithParam<Reading> {};

TEST_P(Settings_Reading, AValueTypedIntoSyokiIniReadsAsTheSettingsFormShowsIt) {
    const Reading& r = GetParam();
    for (const std::string& project : test_support::Shipped_Sample_Projects()) {
        for (const int type : {0, 1}) {
            SCOPED_TRACE(project + (type ? " 明細タイプ" : " 集計タイプ"));
            EXPECT_TRUE(Result_With_Settings(project, type, r.typed) ==
                        Result_With_Settings(project, type, r.shown));
        }
    }
}

// "１０）代価表集計タイプ" at 2 shows no choice and reads as "集計タイプ": the engines write the summary
// statement, not the detail one the copy of the setting gave them when it was anything but 0.
TEST(Settings_Reading_Type, ABreakdownTypeOf2ReadsAsTheSummaryType) {
    for (const std::string& project : test_support::Shipped_Sample_Projects()) {
        SCOPED_TRACE(project);
        EXPECT_TRUE(Result_With_Settings(project, 2, {}) == Result_With_Settings(project, 0, {}));
    }
}

INSTANTIATE_TEST_SUITE_P(ListCheckBoxesAndReference, Settings_Reading, ::testing::ValuesIn(Readings),
                         [](const ::testing::TestParamInfo<Reading>& info) {
                             return std::string(info.param.id);
                         });

}  // namespace settings_reading
}  // namespace
