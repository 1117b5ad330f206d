// Bringing the shipped template "brevak.org" up to its current form: the two free-layout cover sheets
// after their models, the adjustment and tax rows of the landscape statement sheet of layout 3, and the
// consumption tax at the rate in force wherever another rate stands (editor_excel::Tax_Rate_Bring_Up).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "editor/excel/template_rate.h"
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

// The section that tells a template brought to the rate in force: each place, its sheet and cell, with what
// it held and holds now.
std::string Rate_Section(const std::vector<editor_excel::Rate_Change>& changes);

// Upgrades the template at `path` in place and appends its sections to `report`: the sheets added, the
// rows added or the line that it is up to date, and, for a template of another consumption tax rate (which
// is then not up to date), Rate_Section after a write of its own. The file is written
// whole or not at all; a file that cannot be read, a missing sheet or a failed write leaves it as it was
// and adds a section that says why (of a file that is not there to be read, common::Check_Readable_File's
// reason: missing, a folder, a pipe or a device, links that loop, no permission). Gives what the user is told
// beside the report of a write that went through but could not keep who may write the file (who can no
// longer write it); empty otherwise.
std::string Format_Upgrade(const std::filesystem::path& path, Report& report);

}  // namespace check
