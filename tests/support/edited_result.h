// A result file written over as nimboEdit writes its statement over the result it read: replaced whole, and
// noted in the notes of nimboEdit's results, so that the project whose result it was still knows it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "common/file_replace.h"
#include "common/file_version.h"
#include "common/result_notes.h"

namespace test_support {

inline void Edit_As_NimboEdit(const std::filesystem::path& result, const std::filesystem::path& notes,
                              std::string_view statement) {
    const common::File_Version read = common::Version_Of(result);
    const common::Write_Result written = common::Replace_File_Whole(result, statement);
    ASSERT_TRUE(written.ok) << written.message;
    const common::Write_Result noted = common::Note_Result_Written(notes, read, written.version);
    ASSERT_TRUE(noted.ok) << noted.message;
}

}  // namespace test_support
