// The design labour tables of the shipped sample: one readable list of our own figures
// (sample_tables.txt beside this file) that the build turns into table files of the sample table folder.
//
// The list, UTF-8, one item a line; blank lines and lines starting with "#" are skipped:
//   [SEKED-10.bug] 道路予備設計（Ａ）   a table: its file and, optionally, its item text
//   page 設-2-10                        its page text
//   base 1                              its base quantity (1 when not given)
//   expense 2                           its computer-usage percentage
//   length 0.3 60                       its bridge-length coefficients (office/field flags 1 and 2)
//   設計計画 0.5 1 1 0.5                a crew row: its name and the figures of the grades in order
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/global_block.h"

namespace valkaro::sekkei {

struct Sample_Table {
    std::string file;
    Labour_Table_Buffer_Record table;
};

struct Sample_List {
    bool ok = false;
    std::vector<Sample_Table> tables;
    std::string message;  // the line that could not be read, and why
};

Sample_List Parse_Sample_Tables(std::string_view text);

struct Sample_Write_Result {
    bool ok = false;
    int tables = 0;  // tables written
    std::string message;
};

// Reads the list at `list` and writes each of its tables into `folder` (which it makes), in the design
// tables' layout. A file of the folder whose name differs from a table's only in letter case is removed
// first, so that the folder keeps one file of each name on a file system that ignores case.
Sample_Write_Result Write_Sample_Tables(const std::filesystem::path& list,
                                        const std::filesystem::path& folder);

}  // namespace valkaro::sekkei
