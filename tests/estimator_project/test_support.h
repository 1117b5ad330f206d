// Helpers of the project-data tests: their fixtures, and a block with a distinct non-zero value in every
// element the project file stores.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "estimator/project/global_block.h"
#include "support/temp_folder.h"

namespace valkaro::test {

std::filesystem::path Fixture(const std::string& name);  // under tests/fixtures/estimator_project

// Gives every stored element a different non-zero value: negative and fractional numbers, a Double with
// more digits than the file keeps, dates, texts with characters CP932 holds only in its extensions.
void Fill_Distinct(Global_Block& g);

// A day number for a calendar date.
double Day(int year, int month, int day);

// A block as a new project has it (Project_Clear on 2024-05-17).
std::unique_ptr<Global_Block> Reset_Block();

// The lines of a text, without their CR LF; a last line without one is a line too.
std::vector<std::string> Lines_Of(const std::string& text);

}  // namespace valkaro::test
