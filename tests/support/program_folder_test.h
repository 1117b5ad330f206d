// A program folder of its own for each test (with its data folder), set as the program folder, a
// Global_Block on the heap, and helpers to write fixture files and tables and read the result file back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common/cp932_file.h"
#include "common/file_replace.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "common/steady_read.h"
#include "estimator/project/global_block.h"
#include "estimator/tables/labour_table_file.h"
#include "support/temp_folder.h"

namespace test_support {

class Program_Folder_Test : public ::testing::Test {
  protected:
    void SetUp() override {
        temp.emplace();
        folder = temp->Path();
        std::filesystem::create_directories(folder / "data");
        common::Set_Program_Folder(folder);
        g = std::make_unique<valkaro::Global_Block>();
        g->Round_Digits_Setting = 100;
        g->Initial_Settings.Option(2) = 17;
        g->Initial_Settings.Option(3) = 17;
        g->Initial_Settings.Option(17) = 1;
    }
    void TearDown() override { temp.reset(); }

    // Writes a text file (UTF-8 in, CP932 on disk) below the program folder, put in place whole by this
    // program, as its windows save a master or a table: a read that follows takes it at once.
    void Write(const std::filesystem::path& relative, const std::string& utf8) {
        std::filesystem::create_directories((folder / relative).parent_path());
        const common::Write_Result written = common::Write_Cp932_File(folder / relative, utf8);
        ASSERT_TRUE(written.ok) << relative;
        common::Note_Own_Version(folder / relative, written.version);
    }
    void Write_Table(const std::string& subfolder, const std::string& name,
                     const valkaro::Labour_Table_Buffer_Record& t,
                     const valkaro::tables::Table_Format& format) {
        Write(std::filesystem::path(subfolder) / name, valkaro::tables::Compose_Labour_Table(t, format));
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

    std::optional<Temp_Folder> temp;
    std::filesystem::path folder;
    std::unique_ptr<valkaro::Global_Block> g;
};

}  // namespace test_support
