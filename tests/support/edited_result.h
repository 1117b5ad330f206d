// A result file written over as nimboEdit writes its statement over the result it read: read, the adjustment
// typed into 調整額, written back in nimboEdit's own form and replaced whole; or replaced with bytes of
// another program's.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "common/file_replace.h"
#include "common/file_version.h"
#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_writer.h"

namespace test_support {

// nimboEdit's edit of the result: `adjustment` typed into 調整額.
inline void Adjust_As_NimboEdit(const std::filesystem::path& result, std::int64_t adjustment) {
    editor::Estimate_Model model;
    const editor::Read_Report read = editor::Estimate_File_Read(result, model);
    ASSERT_TRUE(read.ok) << read.message;
    model.Statement_Head.Adjust_Amount = adjustment;
    const editor::Write_Report written = editor::Estimate_File_Write(result, model);
    ASSERT_TRUE(written.ok);
}

// Bytes another program put over the result.
inline void Replace_Result(const std::filesystem::path& result, std::string_view bytes) {
    const common::Write_Result written = common::Replace_File_Whole(result, bytes);
    ASSERT_TRUE(written.ok) << written.message;
}

}  // namespace test_support
