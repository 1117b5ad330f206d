// A program folder of its own for each test (data folder, table folders), a Global_Block on the heap and
// helpers to write fixture tables and read the result file back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/code_page.h"
#include "common/file_io.h"
#include "common/paths.h"
#include "estimator/project/global_block.h"
#include "estimator/tables/labour_table_file.h"

namespace calc_test {

namespace fs = std::filesystem;

class Program_Folder_Test : public ::testing::Test {
  protected:
    void SetUp() override {
        static int count = 0;
        folder = fs::temp_directory_path() /
                 ("calc_test_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        common::Set_Program_Folder(folder);
        g = std::make_unique<valkaro::Global_Block>();
        g->Round_Digits_Setting = 100;
        g->Initial_Settings.Option(2) = 17;
        g->Initial_Settings.Option(3) = 17;
        g->Initial_Settings.Option(17) = 1;
    }
    void TearDown() override { fs::remove_all(folder); }

    // Writes a text file (UTF-8 in, CP932 on disk) below the program folder.
    void Write(const fs::path& relative, const std::string& utf8) {
        fs::create_directories((folder / relative).parent_path());
        ASSERT_TRUE(common::Write_Cp932_File(folder / relative, utf8).ok) << relative;
    }
    void Write_Table(const std::string& subfolder, const std::string& name,
                     const valkaro::Labour_Table_Buffer_Record& t,
                     const valkaro::tables::Table_Format& format) {
        Write(fs::path(subfolder) / name, valkaro::tables::Compose_Labour_Table(t, format));
    }
    std::string Result_Text() {
        const common::Read_Result r = common::Read_Cp932_File(folder / "data" / "orsen_calc.dat");
        EXPECT_TRUE(r.ok) << r.message;
        return r.text;
    }
    void Set_Price(int row, const std::string& code, int price) {
        g->Unit_Price_Table.Code[row] = code;
        g->Unit_Price_Table.Price_1[row] = price;
    }

    fs::path folder;
    std::unique_ptr<valkaro::Global_Block> g;
};

}  // namespace calc_test
