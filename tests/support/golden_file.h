// Whole outputs against reviewed golden files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/file_io.h"

namespace test_support {

// Compares `text` with the golden file (CP932 on disk); with VALKARO_UPDATE_GOLDEN=1 in the environment it
// writes the file instead, for review.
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
