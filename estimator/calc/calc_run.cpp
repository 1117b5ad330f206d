// The calculation driver.
#include "estimator/calc/calc_run.h"

#include <fcntl.h>
#include <unistd.h>

#include "estimator/result_owner/stamp_writer.h"
#include "common/file_replace.h"
#include "common/regular_file.h"
#include "common/tape_file_stream.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/price_files.h"

namespace valkaro::calc {

Run_Prices Load_Run_Prices(Global_Block& g) {
    Run_Prices prices;
    Initial_Settings_Record& s = g.Initial_Settings;
    auto note = [&](const Price_Read_Result& r) {
        if (!r.damage.empty()) {
            prices.damage.push_back(r.damage);
        } else if (r.missing) {
            prices.damage.push_back(r.message);  // a master that is not there prices every entry at 0
        }
    };
    g.Price_File_Name = Labour_Price_Path(s.Option(4)).string();
    note(Tanka_Read(g));
    for (int r = 1; r <= g.Price_Counts.Labour_Count; ++r) {
        if (s.Option(8) == 1) {
            g.Unit_Price_Table.Price_1[r] = g.Unit_Price_Table.Price_2[r];
        } else if (s.Option(8) == 2) {
            g.Unit_Price_Table.Price_1[r] = g.Unit_Price_Table.Price_3[r];
        }
    }
    g.Price_File_Name = Material_Price_Path(s.Option(5)).string();
    note(Zaitanka_Read(g));
    for (int r = 1; r <= g.Price_Counts.Material_Count; ++r) {
        if (s.Option(9) == 1) {
            g.Material_Price_Table.Price_1[r] = g.Material_Price_Table.Price_2[r];
        } else if (s.Option(9) == 2) {
            g.Material_Price_Table.Price_1[r] = g.Material_Price_Table.Price_3[r];
        }
    }
    return prices;
}

namespace {

std::string Listed_Message(std::string_view heading, const std::vector<std::string>& lines,
                           std::string_view consequence) {
    std::string text(heading);
    for (const std::string& line : lines) text += "\n" + line;
    if (!consequence.empty()) text += "\n" + std::string(consequence);
    return text;
}

}  // namespace

std::string Price_Damage_Message(const std::vector<std::string>& damage, std::string_view consequence) {
    return Listed_Message("単価読込エラーです。", damage, consequence);
}

std::string Missing_Tables_Message(const std::vector<std::string>& tables, std::string_view heading,
                                   std::string_view consequence,
                                   const std::map<std::string, std::vector<std::string>>& items) {
    std::vector<std::string> lines;
    for (const std::string& table : tables) {
        lines.push_back(table);
        if (const auto left_out = items.find(table); left_out != items.end())
            for (const std::string& item : left_out->second) lines.push_back("　・" + item);
    }
    return Listed_Message(heading, lines, consequence);
}

std::string Rows_Without_Work_Message(const std::vector<std::string>& rows) {
    if (rows.empty()) return {};
    return Listed_Message("次の行は数量が入力されていますが、作業項目がないため計算されていません。", rows,
                          {});
}

std::string Headings_Without_Items_Message(const std::vector<std::string>& headings) {
    if (headings.empty()) return {};
    return Listed_Message(
        "次の項目はチェックされ数量が入力されていますが、計算する項目が選ばれていないため"
        "計算されていません。",
        headings, {});
}

std::vector<std::string> Missing_Classes_Damage(const Global_Block& g) {
    if (g.Calc_Run_Notes.Missing_Classes.empty()) return {};
    std::string codes;
    for (const std::string& code : g.Calc_Run_Notes.Missing_Classes)
        codes += (codes.empty() ? "" : "、") + code;
    return {Labour_Price_Path(g.Initial_Settings.Option(4)).string() + ": 単価CODE " + codes +
            " の行がありません（計算で使う職種の単価が読めません）。"};
}

void Run_State_Reset(Global_Block& g) {
    g.Field_Days_Office.assign(11, 0.0);
    g.Field_Days.assign(11, 0.0);
    g.Calc_Run_Notes = {};
    // The light van's day cost of an earlier run must not price this run's vans before it is worked out.
    g.Van_Day_Cost = 0;
    g.Van_Day_Cost_Notes = {};
}

Calc_Run_Result Calc_Run(Global_Block& g, const Generator_Table& generators,
                         const std::function<void(const std::string&)>& report) {
    Calc_Run_Result result;
    const Calc_Run_Scope run_scope;
    Run_State_Reset(g);
    Run_Prices prices = Load_Run_Prices(g);
    // Prices missing or read in part (a count that is not the number of rows among them) would price the
    // entries they lack at 0 and put that statement in place of the last good one: the run ends here, before
    // the result file is opened, and the command says why. Every master that is not read whole is damage.
    if (!prices.damage.empty()) {
        result.price_damage = std::move(prices.damage);
        return result;
    }
    result.repeated_labour_codes =
        Repeated_Labour_Codes_Message(g.Unit_Price_Table, g.Price_Counts.Labour_Count,
                                      Labour_Price_Path(g.Initial_Settings.Option(4)).string());
    if (!result.repeated_labour_codes.empty() && report) report(result.repeated_labour_codes);
    result.repeated_material_rows = Repeated_Material_Rows_Message(
        g.Material_Price_Table, g.Price_Counts.Material_Count, g.Price_File_Name);
    if (!result.repeated_material_rows.empty() && report) report(result.repeated_material_rows);
    g.Breakdown_Type_Copy = g.Initial_Settings.Detail_Type() ? 1 : 0;
    g.Item_Counter[1] = 1;
    g.Item_Counter[2] = 1;
    g.Item_Written_Mark = std::int16_t{0};
    g.Agri_Set_Flag = 0;
    // The file must be writable before anything is computed; opening it to append leaves it as it is. A link
    // the result may not be written through is refused here as the writing would refuse it.
    {
        const common::Open_Result opened = Open_Result_File(O_APPEND);
        if (opened.fd < 0) {
            g.Calc_Run_Notes.Result_Write_Failed = 1;
            result.result_write_message = opened.message;
            return result;
        }
        ::close(opened.fd);
    }
    // The entries go to a temporary file as they are computed, their text made on worker threads; it is
    // put in place of the old result only at the end. Where no temporary file can be made, Finish says why
    // and the old result stays.
    common::Tape_File_Stream stream(Result_File_Path());
    g.Result_Output.Stream = &stream;
    // However the run ends, the block is not left pointing at a stream that is gone.
    struct Stream_Reset {
        Result_Output_Record& output;
        ~Stream_Reset() { output.Stream = nullptr; }
    } const stream_reset{g.Result_Output};
    Calc_Head_Write(g);
    for (const Generator_Info& info : Generator_Order) {
        const Generator_Function& f = generators.Get(info.slot);
        if (!f) continue;
        if (info.agri_set) g.Agri_Set_Flag = 1;
        try {
            f(g);
        } catch (const std::exception& e) {
            // A generator that fails ends the run here; the entries written so far are kept.
            result.generator_failure = std::string(info.name) + ": " + e.what();
            g.Agri_Set_Flag = 0;
            break;
        }
        if (info.agri_set) g.Agri_Set_Flag = 0;
    }
    // A class the master does not hold priced its lines at 0: that statement does not replace the last one
    // (the stream, not finished, leaves the file as it was).
    result.price_damage = Missing_Classes_Damage(g);
    if (!result.price_damage.empty()) return result;
    // The stamp of the result there tells nothing of the one put in its place until it is written anew; one
    // that cannot be marked over a stamp that tells of the result there stops the run, which would pass the
    // new result for that one.
    const result_owner::Put_Gate gate = result_owner::Before_Result_Put(Result_File_Path());
    if (!gate.go) {
        g.Calc_Run_Notes.Result_Write_Failed = 1;
        result.result_write_message = gate.told;
        return result;
    }
    result.stamp_notice = gate.told;
    const common::Write_Result w = stream.Finish();
    if (!w.ok) {
        g.Calc_Run_Notes.Result_Write_Failed = 1;
        result.result_write_message = w.message;
        return result;
    }
    result.result_written = true;
    result.result_notice = w.notice;
    // What is handed on is this file, as written: a result another run puts there since is not this one.
    result.result_version = w.version;
    result.missing_tables = g.Calc_Run_Notes.Missing_Tables;
    result.missing_table_items = g.Calc_Run_Notes.Missing_Table_Items;
    result.rows_without_work = g.Calc_Run_Notes.Rows_Without_Work;
    result.headings_without_items = g.Calc_Run_Notes.Headings_Without_Items;
    result.unpriced_entries = g.Calc_Run_Notes.Unpriced_Entries;
    result.unpriced_codes = g.Calc_Run_Notes.Unpriced_Codes;
    result.unchosen_lists = g.Calc_Run_Notes.Unchosen_Lists;
    result.factors_priced_as_one = g.Calc_Run_Notes.Factors_Priced_As_One;
    result.entry_write_failed = g.Calc_Run_Notes.Result_Write_Failed != 0;
    return result;
}

}  // namespace valkaro::calc
