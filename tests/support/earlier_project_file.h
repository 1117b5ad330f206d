// A project file as an earlier version of Valkaro wrote it, or a shipped sample: with no note of the result
// copy it was saved with, so that the copy beside it is taken back as it always was.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace test_support {

// The bytes of a project file with the note of its result copy taken out: as the file was before a save
// noted it.
inline std::string Copy_Note_Taken_Out(std::string bytes) {
    const std::size_t note = bytes.find("RESULTCOPY:");
    if (note != std::string::npos) bytes.erase(note, bytes.find('\r', note) - note);
    return bytes;
}

inline void Without_Copy_Note(const std::filesystem::path& project) {
    const std::string bytes = Read_Bytes(project);
    ASSERT_NE(bytes.find("RESULTCOPY:"), std::string::npos) << project;
    Write_Bytes(project, Copy_Note_Taken_Out(bytes));
}

}  // namespace test_support
