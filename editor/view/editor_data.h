// What nimboEdit keeps while it runs: the statement, the output and product settings, the calculator, the
// paths of the result file shown and of the snapshot, and the values the windows hand each other. One
// instance per program, owned by the main window and passed by reference to every editor window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/file_version.h"
#include "editor/model/editor_settings.h"
#include "editor/model/estimate_model.h"
#include "editor/model/estimate_recalc.h"
#include "editor/model/nimbo_calc.h"

namespace editor {

struct Editor_Session {
    Estimate_Model model;      // Estimate_Tables, Head_Blocks, Statement_Head, totals, Current_*
    Output_Settings settings;  // Opt_*, Display_Name
    nimboCalc calc;
    std::filesystem::path Program_Folder;
    std::string Data_Path;         // the result file shown; "上書保存" writes here
    std::string Snapshot_Path;     // "orsen_calc.tmp" in the data folder
    std::int16_t KPer_Scope = 0;   // 2 before the quantity-percentage dialog is opened from the main window
    // "open" while the summary-row editor, shown again by the breakdown editor's "OK", is to redraw when it
    // is next activated; "close" once it has (empty at start).
    std::string Summary_Redraw_Flag;
    std::int16_t Output_Mode = 0;  // 1 "EXCEL変換", 0 "ﾌﾟﾚﾋﾞｭｰ / 印刷"
    // The files read cut short in this run and not yet written over: writing over one asks first.
    std::vector<std::string> Cut_Short_Paths;
    // The version of each file this editor last read or wrote there, by path. A file found in another
    // version before a write was put there by another program since (a new calculation, a copied result):
    // the editor does not write over it without asking.
    common::Known_Versions Known_Versions;
    // The version of the data folder's result file that the calculation which started this editor handed
    // on (common::Take_Handed_Version): the load step shows the statement only from that file, and says so
    // and ends when another stands there. Nothing when the editor was started otherwise, and once the load
    // step has read.
    std::optional<common::File_Version> Handed_Result;
    // Handed on with it: the result is of other entries than the project in Valkaro holds now, which the load
    // step says once the statement is shown (common::Take_Handed_Not_Of_Entries).
    bool Handed_Not_Of_Entries = false;
    // Asked before a redraw of an editor window writes over such a file: true to replace it. Unset, or
    // false, the file stays as the other program left it and the edits stay in the editor.
    std::function<bool(const std::filesystem::path&)> Replace_Changed_File;

    // Why the last recalculation of the statement failed ("再計算できませんでした：…"); empty after one
    // that did not.
    std::string Recalc_Message;

    // A closing line whose rule is not in the statement keeps the calculation's figure after an edit: once
    // an edit has changed the rows of a table that holds such lines, the estimator is told so, once per table
    // of the statement opened (Closing_Notice_Text). The notice waits here until a window shows it.
    std::string Closing_Notice;
    // The amounts of each table's rows other than those closing rows, as the last recalculation left them
    // (empty until the statement opened is first recalculated), and the tables told.
    std::vector<std::vector<double>> Closing_Rows_Seen;
    std::vector<std::int32_t> Closing_Told;
    // A statement read from a file is a new one: nothing seen or told of it yet.
    void Statement_Opened();
    // The notice waiting, emptied.
    std::string Take_Closing_Notice();

    // The data folder's result file, which closing always writes.
    std::filesystem::path Data_File() const;
    // Estimate_Recalc on the statement with the round mode in force; Work_Path is the data folder's file.
    // Recalc_Message follows its outcome.
    Recalc_Report Recalc();
    // The same recalculation on another statement (a copy being tried); Recalc_Message stays.
    Recalc_Report Recalc(Estimate_Model& other);
};

// The workbook commands ("ﾌﾟﾚﾋﾞｭｰ / 印刷", "EXCEL変換") build nothing from a statement whose last
// recalculation failed, whose totals are not the statement's: what they say instead, or nothing when they
// may build.
std::optional<std::string> Workbook_Refusal(const Editor_Session& session);

// What the estimator is told of a table whose closing lines keep figures of the calculation after an edit:
// those figures, what the edit did recompute, and what a calculation in Valkaro would do to the edit.
std::string Closing_Notice_Text(const Estimate_Table& table, const std::vector<std::string>& figures);
inline constexpr const char* Closing_Notice_Title = "編集確認";

// Another program (a new calculation, a copied result) replaced or wrote `path` after this editor read or
// wrote it. What the editor asks before it writes over it, and what it says when it kept it.
std::string Changed_File_Question_Text(const std::filesystem::path& path);
std::string Changed_File_Kept_Text(const std::filesystem::path& path);

}  // namespace editor
