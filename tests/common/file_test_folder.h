// The fixture of the file layer's tests: a fresh folder of the test's own, with whole files put there and
// read back as their bytes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/regular_file.h"
#include "support/temp_folder.h"

namespace file_layer_tests {

class Temp_Folder : public ::testing::Test {
  protected:
    void Put(const std::filesystem::path& p, const std::string& bytes) {
        test_support::Write_Bytes(p, bytes);
    }
    std::string Get(const std::filesystem::path& p) { return common::Read_File_Bytes(p).text; }
    test_support::Temp_Folder temp;
    const std::filesystem::path& dir = temp.Path();
};

}  // namespace file_layer_tests
