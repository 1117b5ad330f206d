// Bringing the shipped template "brevak.org" up to its current form: the two free-layout cover sheets
// after their models, and the adjustment and tax rows of the landscape statement sheet of layout 3.
#pragma once

#include <filesystem>
#include <string>

#include "platform/workbook/workbook.h"
#include "tools/check/check_report.h"

namespace check {

// Adds the free-layout sheets that are missing; true when one was added. Fails (the book may then be
// half changed and must be dropped) when a model sheet is missing.
workbook::Status Add_Free_Sheets(workbook::Workbook& book, bool& added);
// Whether the statement sheet already holds "改め計"; fails when the sheet is missing.
workbook::Status Has_Adjustment_Rows(const workbook::Workbook& book, bool& present);
// Writes the adjustment and tax block onto the statement sheet.
workbook::Status Add_Adjustment_Rows(workbook::Workbook& book);

// Upgrades the template at `path` in place and appends its sections to `report`. The file is written
// whole or not at all; a file that cannot be read, a missing sheet or a failed write leaves it as it was
// and adds a section that says why (of a file that is not there to be read, common::Check_Readable_File's
// reason: missing, a folder, a pipe or a device, links that loop, no permission). Gives what the user is told
// beside the report of a write that went through but could not keep who may write the file (who can no
// longer write it); empty otherwise.
std::string Format_Upgrade(const std::filesystem::path& path, Report& report);

}  // namespace check
