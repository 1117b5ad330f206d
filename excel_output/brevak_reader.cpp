#include "excel_output/brevak_reader.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include "common/entry_amount.h"
#include "common/numbers.h"
#include "editor/model/item_amount.h"
#include "editor/model/overhead_rate.h"

namespace brevak {

namespace {

// A statement read whole is refused when an amount it prints cannot be held: no workbook is built from it.
editor::Read_Report Checked(editor::Read_Report report, const std::string& path,
                            const editor::Estimate_Model& model) {
    if (!report.ok) return report;
    std::string refusal = Amount_Refusal(model);
    return refusal.empty() ? report : editor::Read_Error_Report(path, std::move(refusal));
}

// A reading afresh in `dialect`: the model's Work_Path becomes `path`, which the scratch table's reset looks at.
editor::Read_Report File_Read(const std::string& path, editor::Estimate_Model& model,
                              const editor::Reader_Dialect& dialect, const common::File_Version* handed) {
    model = editor::Estimate_Model{};
    model.Work_Path = path;
    return Checked(editor::Estimate_File_Read(path, model, {.dialect = dialect, .handed = handed}), path,
                   model);
}

editor::Read_Report Text_Read(std::string_view text, const std::string& path, editor::Estimate_Model& model,
                              const editor::Reader_Dialect& dialect) {
    model = editor::Estimate_Model{};
    model.Work_Path = path;
    return Checked(editor::Estimate_Text_Read(text, path, model, {.dialect = dialect}), path, model);
}

// The amount an item adds to its row, or nothing when an amount its block prints cannot be held. A
// breakdown item ("$TT", read with its heads) is priced from its heads, breakdown rows and own lines, as
// nimboEdit prices it; any other from its lines.
std::optional<double> Item_Amount(const editor::Estimate_Item& item) {
    if (item.Head_Count == 0) {
        const common::Item_Price price = editor::Ordinary_Item_Price(item);
        if (!common::Amounts_Held(price)) return std::nullopt;
        return price.Amount;
    }
    const common::Breakdown_Price priced = editor::Breakdown_Item_Amount(item);
    if (!common::Amounts_Held(priced)) return std::nullopt;
    return priced.Amount;
}

// What a row's closing block adds, each line as the statement prints it ("式" and "$％" lines at the amount
// the file gives them, the others at their quantity times their printed unit price), or nothing when one of
// its lines cannot be held.
std::optional<double> Closing_Amount(const editor::Estimate_Row& row) {
    double amount = 0;
    for (const auto& [o, base] : row.Base_Items) {
        if (o < 1 || o > row.Base_Item_Count) continue;
        const auto lines = static_cast<std::size_t>(std::max(base.Line_Count, 0));
        for (std::size_t j = 1; j <= lines && j < base.Lines.size(); ++j) {
            const editor::Estimate_Line& line = base.Lines[j];
            if (!common::Amount_Held(line.Unit_Price) || !common::Amount_Held(line.Amount))
                return std::nullopt;
            if (!common::Closing_Line_Counts(line.Unit, line.Qty)) continue;
            const double counted = line.Unit == "式" || line.Unit == "$％"
                                       ? line.Amount
                                       : common::Closing_Line_Amount(line.Unit, line.Qty, line.Unit_Price);
            if (!common::Amount_Held(counted)) return std::nullopt;
            amount += counted;
        }
    }
    return amount;
}

std::string Beyond(const std::string& what) {
    return what + "が" + common::Format_Comma_0(static_cast<double>(common::Max_Amount)) + "円を超えています";
}

}  // namespace

std::string Amount_Refusal(const editor::Estimate_Model& model) {
    double grand = 0;
    for (std::size_t t = 1; t < model.Estimate_Tables.size(); ++t) {
        const editor::Estimate_Table& table = model.Estimate_Tables[t];
        if (table.Row_Count == 0) continue;  // a table without rows prints no amount of its own
        double total = 0;
        for (std::size_t r = 1; r <= static_cast<std::size_t>(table.Row_Count) && r < table.Rows.size();
             ++r) {
            const editor::Estimate_Row& row = table.Rows[r];
            if (row.Item_Count == 0) {
                const std::optional<double> closing = Closing_Amount(row);
                if (!closing) return Beyond(table.Domain_Name + " " + row.Row_Name + "の金額");
                total += *closing;
                continue;
            }
            for (const auto& [o, item] : row.Items) {
                if (o < 1 || o > row.Item_Count || item.Has_Breakdown == 1 || item.Line_Count <= 0) continue;
                const std::optional<double> amount = Item_Amount(item);
                if (!amount)
                    return Beyond(table.Domain_Name + " " + row.Row_Name + "「" +
                                  std::string(item.Sheet_Title) + "」の金額");
                // A unit-price table prints its block and adds nothing to the statement.
                if (item.Type_Code != "$T999" && item.Type_Code != "$TT999") total += *amount;
            }
        }
        if (t == 1) {
            const editor::Overhead_Result overhead =
                editor::Survey_Overhead(common::Val(model.Head_Blocks[1].Amount_Text), total);
            if (overhead.ok) total += overhead.amount;
        }
        if (!common::Amount_Held(total)) return Beyond(table.Domain_Name + "の表の金額");
        grand += total;
    }
    if (!common::Amount_Held(grand)) return Beyond("合計金額");
    return {};
}

editor::Read_Report Estimate_File_Read_TT(const std::string& path, editor::Estimate_Model& model,
                                          const common::File_Version* handed) {
    return File_Read(path, model, editor::Brevak_TT_Dialect, handed);
}

editor::Read_Report Estimate_Text_Read_TT(std::string_view text, const std::string& path,
                                          editor::Estimate_Model& model) {
    return Text_Read(text, path, model, editor::Brevak_TT_Dialect);
}

editor::Read_Report Estimate_File_Read_Old(const std::string& path, editor::Estimate_Model& model,
                                           const common::File_Version* handed) {
    return File_Read(path, model, editor::Brevak_Dialect, handed);
}

editor::Read_Report Estimate_Text_Read_Old(std::string_view text, const std::string& path,
                                           editor::Estimate_Model& model) {
    return Text_Read(text, path, model, editor::Brevak_Dialect);
}

void Scratch_Table_Clear(editor::Estimate_Model& model, std::string_view result_path) {
    if (model.Estimate_Tables.empty()) model.Estimate_Tables.resize(1);
    editor::Estimate_Table& table = model.Estimate_Tables[0];
    if (result_path.ends_with("dat"))
        editor::Scratch_Table_Reset(table, result_path);
    else
        table = editor::Estimate_Table{};
}

}  // namespace brevak
