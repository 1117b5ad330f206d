// A program folder of its own for each test (data folder, table folder "roro17"), a Global_Block on the
// heap, surveying unit prices, and helpers to write fixture tables and read the result file back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/file_io.h"
#include "common/paths.h"
#include "estimator/project/global_block.h"
#include "estimator/tables/labour_table_file.h"

namespace soku_test {

namespace fs = std::filesystem;

// Gives a calculation test its own disk folder and a freshly filled Global_Block. SetUp makes the
// folder, points the program at it and fills g before the test body runs. A test may then write
// tables with Write_Table, and Result_Text reads the calculation's output from the same folder.
// TearDown deletes the folder with everything in it.
class Program_Folder_Test : public ::testing::Test {
  protected:
    void SetUp() override {
        static int count = 0;
        // The process id separates test programs running side by side, the counter the tests
        // within one, as in soku_calc_test_4242_1.
        folder = fs::temp_directory_path() /
                 ("soku_calc_test_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        common::Set_Program_Folder(folder);
        g = std::make_unique<valkaro::Global_Block>();
        g->Round_Digits_Setting = 100;
        g->Initial_Settings.Option(2) = 17;
        g->Initial_Settings.Option(3) = 17;
        g->Initial_Settings.Option(17) = 1;
        g->JYOKEN.Table_Set_Choice() = "0";
        g->Field_Days.assign(11, 0.0);
        const char* codes[] = {"S002", "S003", "S004", "S005", "S006", "S007"};
        const int prices[] = {40000, 30000, 25000, 20000, 15000, 18000};
        for (int i = 0; i < 6; ++i) {
            // Slots count from 1: S002 at 40000 goes into slot 1, S007 at 18000 into slot 6.
            g->Unit_Price_Table.Code[i + 1] = codes[i];
            g->Unit_Price_Table.Price_1[i + 1] = prices[i];
        }
    }
    void TearDown() override { fs::remove_all(folder); }

    void Write_Table(const std::string& name, const valkaro::Labour_Table_Buffer_Record& t) {
        const fs::path path = folder / "roro17" / name;
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(common::Write_Cp932_File(
                        path, valkaro::tables::Compose_Labour_Table(t, valkaro::tables::Short_15_Format))
                        .ok);
    }
    std::string Result_Text() {
        const common::Read_Result r = common::Read_Cp932_File(folder / "data" / "orsen_calc.dat");
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(r.ok) << r.message;
        return r.text;
    }

    fs::path folder;
    std::unique_ptr<valkaro::Global_Block> g;
};

}  // namespace soku_test
