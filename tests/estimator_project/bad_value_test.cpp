// A value of a project file that is not what its place holds (no number, beyond an Integer, beyond every
// double, no date) is told on reading, with its line; its member keeps what it held, and the values around
// it are read. A line that belongs to no section is told and skipped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/cp932_file.h"
#include "common/regular_file.h"
#include "estimator/project/project_file.h"
#include "test_support.h"

namespace valkaro {
namespace {

using test::Lines_Of;
using test::Reset_Block;

const Work_Flag_Recompute No_Flags = [](Global_Block&) {};

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

TEST(ProjectBadValues, AValueThatDoesNotFitIsToldWithItsLineAndKeepsItsMember) {
    auto written = Reset_Block();
    written->Project_Header.Job_Name = "基準点測量";
    written->Project_Header.Start_Year = 2024;
    written->Project_Header.End_Year = 2025;
    const std::vector<std::string> lines = Lines_Of(Project_Text(*written));
    std::size_t head = 0;
    while (lines.at(head) != "$HEAD1") ++head;
    const std::size_t start_year = head + 5;  // kind, job name, summary, location, start year
    ASSERT_EQ(lines.at(start_year), " 2024 ");
    const std::string line_no = std::to_string(start_year + 1);
    struct Case {
        const char* text;
        const char* told;
    };
    const Case cases[] = {
        {"abc", "「abc」は数値ではありません。"},
        {"40000", "「40000」は整数（-32,768～32,767）の範囲を超えています。"},
        {"1e400", "「1e400」は数値として大きすぎます。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> damaged = lines;
        damaged[start_year] = c.text;
        auto g = Reset_Block();
        g->Project_Header.Start_Year = 1999;  // what it held before
        const Project_Read_Result read = Project_Read_Text(*g, Joined(damaged), No_Flags, "p.ork");
        ASSERT_TRUE(read.ok());
        EXPECT_TRUE(read.damaged());
        ASSERT_EQ(read.bad_values.size(), 1u);
        EXPECT_EQ(read.bad_values[0].line, static_cast<int>(start_year + 1));
        EXPECT_NE(read.message.find("p.ork の " + line_no + " 行目：" + c.told), std::string::npos)
            << read.message;
        EXPECT_EQ(g->Project_Header.Start_Year, 1999);
        EXPECT_EQ(g->Project_Header.End_Year, 2025);
        EXPECT_EQ(g->Project_Header.Job_Name, "基準点測量");
    }

    // A line between two sections that belongs to neither: told and skipped.
    std::vector<std::string> surplus = lines;
    surplus.insert(surplus.begin() + static_cast<long>(head), "stray");
    auto g = Reset_Block();
    const Project_Read_Result read = Project_Read_Text(*g, Joined(surplus), No_Flags, "p.ork");
    EXPECT_TRUE(read.damaged());
    EXPECT_NE(read.message.find("p.ork の " + std::to_string(head + 1) +
                                " 行目：余分な行があります（「stray」）。"),
              std::string::npos)
        << read.message;
    EXPECT_EQ(g->Project_Header.Start_Year, 2024);

    // The file as written reads whole.
    auto whole = Reset_Block();
    const Project_Read_Result clean = Project_Read_Text(*whole, Joined(lines), No_Flags, "p.ork");
    EXPECT_FALSE(clean.damaged()) << clean.message;
}

}  // namespace
}  // namespace valkaro

namespace valkaro {
namespace {

// Every shipped sample project holds values that fit their places: it reads whole.
TEST(ProjectBadValues, TheShippedSamplesReadWhole) {
    const std::filesystem::path samples = std::filesystem::path(VALKARO_SOURCE_DIR) / "data" / "data";
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(samples)) {
        if (entry.path().extension() != ".ork") continue;
        const common::Read_Result file = common::Read_Cp932_File(entry.path());
        ASSERT_TRUE(file.ok) << file.message;
        auto g = test::Reset_Block();
        const Project_Read_Result r = Project_Read_Text(*g, file.text, No_Flags, entry.path().filename().string());
        EXPECT_FALSE(r.damaged()) << r.message;
        ++read;
    }
    EXPECT_GE(read, 9);
}

}  // namespace
}  // namespace valkaro
