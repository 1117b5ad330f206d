// The passes that write the statement itself into 計算書: the statement pass (each table's title line, row
// headings, item reference lines, base-item lines with their formulas, subtotals and closing lines, the
// summary block, and the design-work table on 内訳書 when it goes on a separate sheet) and the closing
// pass (table totals on the title lines, table 1's overhead line, the links to 内訳書).
#pragma once

#include "editor/excel/workbook_build.h"

namespace editor_excel {

// Texts the passes write and test against.
inline constexpr const char* Separate_Mark = "別紙　内訳書";
inline constexpr const char* Ranked_Separate_Refusal =
    "設計業務の諸経費がランク別に分かれているため、内訳書に載せられません。出力設定の「設計業務の内訳を別紙にする」を"
    "外して出力してください。";

// The statement pass (runs on 計算書, the active sheet, right after the set-up).
void Statement_Pass(Workbook_Builder& builder);
// The closing pass (after the breakdown pass).
void Closing_Pass(Workbook_Builder& builder);

// The passes of nimboEdit's build that this code owns: the statement and closing passes; the breakdown
// pass is `breakdown`, when given.
Build_Passes Statement_Passes(std::function<void(Workbook_Builder&)> breakdown = {});

// Last row of the summary block on 新積算書横: rows 20-24 hold 小計 to 合計.
inline constexpr int Summary_Last_Row = 19;

}  // namespace editor_excel
