// Golden files: a whole output compared with the reviewed file beside the tests, or written in its place
// with VALKARO_UPDATE_GOLDEN=1 for review. The files are CP932, as the programs' own files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/cp932_file.h"
#include "common/regular_file.h"

namespace test_support {

inline void Expect_Golden(const std::string& text, const std::filesystem::path& golden) {
    if (std::getenv("VALKARO_UPDATE_GOLDEN")) {
        ASSERT_TRUE(common::Write_Cp932_File(golden, text).ok);
        return;
    }
    const common::Read_Result expected = common::Read_Cp932_File(golden);
    ASSERT_TRUE(expected.ok) << golden;
    EXPECT_EQ(text, expected.text) << golden;
}

}  // namespace test_support
