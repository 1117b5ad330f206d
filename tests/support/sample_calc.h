// A shipped sample project calculated in a copy of the shipped program folder: the result compared with a
// golden file (written instead with VALKARO_UPDATE_GOLDEN=1, for review), and read back by the editor with
// every entry of a domain in an item of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "common/cp932_file.h"
#include "common/regular_file.h"
#include "editor/model/estimate_reader.h"
#include "estimator/calc/calc_run.h"
#include "estimator/project/project_file.h"
#include "estimator/project/syoki.h"
#include "support/golden.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"

namespace test_support {

struct Sample_Calc {
    Temp_Folder temp;
    const std::filesystem::path& folder = temp.Path();
    std::unique_ptr<valkaro::Global_Block> g = std::make_unique<valkaro::Global_Block>();
    valkaro::calc::Generator_Table generators;

    // Opens the shipped project `name` with every part of an entry shown: standard crews, reference texts,
    // correction texts.
    explicit Sample_Calc(const std::string& name) {
        Copy_Shipped_Program_Folder(folder);
        valkaro::Syoki_Read(*g);
        g->Project_Path = (folder / "data" / name).string();
        EXPECT_TRUE(valkaro::Project_Read(*g, {}).ok()) << name;
        g->Initial_Settings.Option(6) = 1;
        g->Initial_Settings.Option(15) = 1;
        g->Initial_Settings.Option(17) = 1;
    }
    // Takes every row of `code` out of the shipped material prices (a row a line, the count of rows plus
    // the layout's 10000 on the first).
    void Remove_Material(const std::string& code) {
        const std::filesystem::path file = folder / "data" / "ZAITANKA17.ztn";
        const common::Read_Result read = common::Read_Cp932_File(file);
        ASSERT_TRUE(read.ok);
        std::string rows;
        int first = 0, removed = 0;
        for (std::size_t at = 0; at < read.text.size();) {
            const std::size_t end = read.text.find("\r\n", at);
            const std::string line = read.text.substr(at, end - at);
            at = end == std::string::npos ? end : end + 2;
            if (first == 0)
                first = std::stoi(line);
            else if (line.rfind(code + " ", 0) == 0 || line.rfind(code + ",", 0) == 0)
                ++removed;
            else
                rows += line + "\r\n";
        }
        ASSERT_GT(removed, 0) << code;
        ASSERT_TRUE(
            common::Write_Cp932_File(file, " " + std::to_string(first - removed) + " \r\n" + rows).ok);
    }
    std::string Calculate() {
        const valkaro::calc::Calc_Run_Result r = valkaro::calc::Calc_Run(*g, generators);
        EXPECT_TRUE(r.result_written);
        EXPECT_TRUE(r.missing_tables.empty()) << r.missing_tables.front();
        EXPECT_TRUE(r.unpriced_entries.empty());
        EXPECT_TRUE(r.rows_without_work.empty()) << r.rows_without_work.front();
        EXPECT_TRUE(r.headings_without_items.empty()) << r.headings_without_items.front();
        const common::Read_Result text = common::Read_Cp932_File(folder / "data" / "orsen_calc.dat");
        EXPECT_TRUE(text.ok);
        return text.text;
    }
    static void Expect_Golden(const std::string& text, const std::filesystem::path& golden) {
        test_support::Expect_Golden(text, golden);
    }
    // Calculates twice in the breakdown type (0 summary, 1 detail): the same bytes, equal to `golden`, and
    // every entry of `domain_code` an item of the editor's model. Returns the result.
    std::string Expect_Result(int type, const std::filesystem::path& golden, const std::string& domain_code) {
        g->Initial_Settings.Option(10) = static_cast<std::int16_t>(type);
        const std::string first = Calculate();
        Expect_Golden(first, golden);
        EXPECT_EQ(Calculate(), first);
        editor::Estimate_Model model;
        const editor::Read_Report report =
            editor::Estimate_Text_Read(first, (folder / "data" / "orsen_calc.dat").string(), model);
        EXPECT_TRUE(report.ok) << report.detail;
        std::size_t entries = 0;
        const std::string tag = "\r\n" + domain_code + "\r\n";
        for (std::size_t at = first.find(tag); at != std::string::npos; at = first.find(tag, at + 1)) ++entries;
        std::size_t items = 0;
        for (const auto& t : model.Estimate_Tables) {
            if (t.Domain_Code != domain_code) continue;
            for (int r = 1; r <= t.Row_Count; ++r) items += t.Rows[static_cast<std::size_t>(r)].Items.Used_Count();
        }
        EXPECT_GT(entries, 5u);
        EXPECT_EQ(items, entries);
        return first;
    }
    // Writes `to` over the first `from` in a file of the copied program folder (a table, a price master).
    static void Replace_In(const std::filesystem::path& file, const std::string& from,
                           const std::string& to) {
        common::Read_Result read = common::Read_Cp932_File(file);
        ASSERT_TRUE(read.ok);
        const std::size_t at = read.text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        read.text.replace(at, from.size(), to);
        ASSERT_TRUE(common::Write_Cp932_File(file, read.text).ok);
    }
    // A figure of the copied table `table` (in roro17) written otherwise, `from` becoming `to`, and what the
    // run after it does: where the run before wrote the `left_out` line, it names the table with `reason` as
    // one it could not read, prices nothing from it (no `left_out` line) and calculates the other entries,
    // closing the estimate.
    struct Left_Out_Case {
        const char *table, *from, *to, *reason, *left_out;
    };
    void Expect_Table_Left_Out(const Left_Out_Case& c) {
        const std::filesystem::path path = folder / "roro17" / c.table;
        const std::filesystem::path result = folder / "data" / "orsen_calc.dat";
        ASSERT_TRUE(valkaro::calc::Calc_Run(*g, generators).missing_tables.empty());
        ASSERT_NE(common::Read_Cp932_File(result).text.find(c.left_out), std::string::npos) << c.left_out;
        Replace_In(path, c.from, c.to);
        const valkaro::calc::Calc_Run_Result r = valkaro::calc::Calc_Run(*g, generators);
        EXPECT_TRUE(r.result_written);
        EXPECT_EQ(r.missing_tables, std::vector<std::string>{path.string() + "（" + c.reason + "）"});
        const std::string text = common::Read_Cp932_File(result).text;
        EXPECT_EQ(text.find(c.left_out), std::string::npos) << c.left_out;
        EXPECT_NE(text.find("\r\n諸経費\r\n"), std::string::npos);
    }
};

// Each case on a sample of its own, made from `args`.
template <class Sample, class... Args>
void Expect_Tables_Left_Out(std::initializer_list<Sample_Calc::Left_Out_Case> cases, const Args&... args) {
    for (const Sample_Calc::Left_Out_Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Sample s(args...);
        s.Expect_Table_Left_Out(c);
    }
}

}  // namespace test_support
