// What the compensation and site-work generator tests share: one engine call as recorded.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "estimator/calc/calc_result_file.h"
#include "estimator/project/global_block.h"

namespace recording {

struct Call {
    std::string engine, file, row_name, title, unit, type_code, row_code, label_13, text_49, correction_text;
    std::string pair_1, pair_15;
    double qty = 0, factor = 0, rate_1 = 0, value_50 = 0, rate_15 = 0;
    int variant = 0, mode = 0, item_no = 0;
};

// Records the call, then clears the entry as a write does and hands back `total` as the item's cost.
inline Call Record(valkaro::Global_Block& g, const std::string& engine, double total) {
    const valkaro::Calc_Item_Record& c = g.Calc_Item;
    Call call;
    call.engine = engine;
    call.file = g.Engine_Args.Table_File_Name;
    call.row_name = c.Row_Name;
    call.title = c.Sheet_Title;
    call.unit = c.Base_Unit;
    call.type_code = c.Type_Code;
    call.row_code = c.Row_Code;
    call.label_13 = c.Label_13;
    call.text_49 = c.Text_49;
    call.correction_text = g.Correction_Text;
    call.pair_1 = c.Corr_Labels[1];
    call.pair_15 = c.Corr_Labels[15];
    call.qty = c.Base_Qty;
    call.factor = c.Value_48;
    call.rate_1 = c.Corr_Rates[1];
    call.rate_15 = c.Corr_Rates[15];
    call.value_50 = c.Value_50;
    call.variant = g.Engine_Args.Engine_Mode;
    call.mode = g.Work_Mode_Flags.Sekou_Calc_Mode;
    call.item_no = c.Block_Mode;
    valkaro::calc::Clear_Calc_Item(g);
    g.Running_Totals.Item_Labour_Total = total;
    return call;
}

// The line rows of the entries in a result text, as written: nine fields ending with the line flag 1 and 0.
inline std::vector<std::string> Line_Rows(const std::string& text) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string row = text.substr(start, end - start);
        const auto commas = std::count(row.begin(), row.end(), ',');
        if (commas == 8 && row.size() >= 8 && row.compare(row.size() - 8, 8, ", 1 , 0 ") == 0) rows.push_back(row);
        start = end + 2;
    }
    return rows;
}

}  // namespace recording
