// Whole-file outputs compared with reviewed golden files: VALKARO_UPDATE_GOLDEN=1 writes the golden file
// instead, for review.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/file_io.h"

namespace test_support {

// Compares `text` (UTF-8) with the CP932 golden file.
inline void Expect_Golden(const std::string& text, const std::filesystem::path& golden) {
    if (std::getenv("VALKARO_UPDATE_GOLDEN")) {
        ASSERT_TRUE(common::Write_Cp932_File(golden, text).ok) << golden;
        return;
    }
    const common::Read_Result expected = common::Read_Cp932_File(golden);
    ASSERT_TRUE(expected.ok) << golden;
    EXPECT_EQ(text, expected.text) << golden;
}

}  // namespace test_support
