// Helpers of the project-data tests: a temporary folder, whole-file bytes, and a block with a distinct
// non-zero value in every element the project file stores.
#pragma once

#include <filesystem>
#include <string>

#include "estimator/project/global_block.h"

namespace valkaro::test {

// A fresh folder under the system's temporary folder, removed with its content at the end of the scope.
class Temp_Dir {
  public:
    Temp_Dir();
    ~Temp_Dir();
    Temp_Dir(const Temp_Dir&) = delete;
    Temp_Dir& operator=(const Temp_Dir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

std::string Read_Bytes(const std::filesystem::path& path);
void Write_Bytes(const std::filesystem::path& path, const std::string& bytes);
std::filesystem::path Fixture(const std::string& name);  // under tests/fixtures/estimator_project

// Gives every stored element a different non-zero value: negative and fractional numbers, a Double with
// more digits than the file keeps, dates, texts with characters CP932 holds only in its extensions.
void Fill_Distinct(Global_Block& g);

// A day number for a calendar date.
double Day(int year, int month, int day);

}  // namespace valkaro::test
