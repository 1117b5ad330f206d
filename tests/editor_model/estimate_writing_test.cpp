// The result file written a piece at a time, and in two steps: the bytes and the model's adjustments are
// those of the text written in one go, record after record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/code_page.h"
#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_writer.h"
#include "support/temp_folder.h"

namespace {

using namespace editor;
namespace fs = std::filesystem;

const fs::path Fixtures = fs::path(VALKARO_FIXTURES_DIR);

Estimate_Model Read_Fixture(const fs::path& file) {
    Estimate_Model model;
    const Read_Report report = Estimate_File_Read(Fixtures / file, model);
    EXPECT_TRUE(report.ok) << file << ": " << report.detail;
    return model;
}

// Every kind of record, and records that writing adjusts, over several pieces of the file: the tables of
// the editor's own forms (an own-row item, a comment table, a table's own record), of the estimating program
// (a lump item, a breakdown item) and of the surveying sample, sixty times after one another; a row of
// items numbered past those of a domain, with an item past the row's count that is not written; breakdown
// items without heads, correction labels that are comments, a lump item without the line flag holding pairs
// past 5.
Estimate_Model Large_Statement() {
    Estimate_Model model = Read_Fixture("editor_model/editor_forms.dat");
    std::vector<Estimate_Table> tables(model.Estimate_Tables.begin() + 1, model.Estimate_Tables.end());
    for (const char* file : {"editor_model/calc_program.dat", "domain_soku_calc/sample_detail.dat"}) {
        const Estimate_Model other = Read_Fixture(file);
        tables.insert(tables.end(), other.Estimate_Tables.begin() + 1, other.Estimate_Tables.end());
    }
    for (int copy = 0; copy < 60; ++copy)
        model.Estimate_Tables.insert(model.Estimate_Tables.end(), tables.begin(), tables.end());
    int turn = 0;
    for (Estimate_Table& table : model.Estimate_Tables)
        for (Estimate_Row& row : table.Rows)
            for (auto& [n, item] : row.Items) {
                ++turn;
                if (item.Type_Code.compare(0, 3, "$TT") == 0 && turn % 2 == 0) item.Head_Count = 0;
                if (item.Type_Code == Lump_Code) {
                    item.Line_Flag = 0;
                    item.Set_Correction(8, "据置", 0.5);
                } else if (turn % 3 == 0) {
                    item.Set_Correction(2, "コメント追記" + std::to_string(turn), 0.25);
                }
            }
    for (std::size_t t = 1; t < model.Estimate_Tables.size(); ++t) {
        Estimate_Table& table = model.Estimate_Tables[t];
        if (table.Row_Count == 0 || table.Rows.size() < 2 || table.Rows[1].Items.Used_Count() == 0) continue;
        Estimate_Row& row = table.Rows[1];
        const Estimate_Item first = row.Items.begin()->second;
        for (int k = 1; k <= 1500; ++k) row.Items[row.Item_Count + k] = first;
        row.Item_Count += 1500;
        Estimate_Item past = first;
        past.Sheet_Title = "書かれない";
        row.Items[row.Item_Count + 3] = past;
        break;
    }
    return model;
}

std::string Cp932(const std::string& text) {
    return common::Utf8_To_Cp932_Lossy(text).text;
}

TEST(EstimateFileWriting, TheFileIsTheTextWrittenInOneGo) {
    const Estimate_Model large = Large_Statement();
    Estimate_Model not_cp932 = large;
    not_cp932.Estimate_Tables.back().Domain_Name = "€";
    const struct {
        const char* what;
        Estimate_Model model;
        bool clean;
    } cases[] = {
        {"the estimating program's file", Read_Fixture("editor_model/calc_program.dat"), true},
        {"a large statement", large, true},
        {"a character Shift-JIS cannot hold in the last table", not_cp932, false},
    };
    test_support::Temp_Folder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Estimate_Model in_one_go = c.model, in_pieces = c.model;
        const std::string text = Estimate_File_Text(in_one_go);
        const fs::path path = folder / "orsen_calc.dat";
        const Write_Report report = Estimate_File_Write(path, in_pieces);
        ASSERT_TRUE(report.ok) << report.message;
        // A write that went through tells what it changed in its notice, which every window shows.
        EXPECT_TRUE(report.message.empty()) << report.message;
        EXPECT_EQ(report.notice.empty(), c.clean) << report.notice;
        if (!c.clean) {
            EXPECT_EQ(report.notice,
                      path.string() + ": Shift-JIS で表せない文字を \"?\" として書きました。");
        }
        EXPECT_TRUE(test_support::Read_Bytes(path) == Cp932(text));
        ASSERT_EQ(in_pieces.Estimate_Tables.size(), in_one_go.Estimate_Tables.size());
        for (std::size_t t = 1; t < in_one_go.Estimate_Tables.size(); ++t)
            ASSERT_TRUE(in_pieces.Estimate_Tables[t] == in_one_go.Estimate_Tables[t]) << "table " << t;
    }
    // Records enough for a text made in many pieces side by side, each piece's records written and
    // adjusted on a thread of its own.
    std::size_t records = 0;
    for (const Estimate_Table& table : large.Estimate_Tables)
        for (const Estimate_Row& row : table.Rows)
            for (const auto& [n, item] : row.Items) records += n <= row.Item_Count;
    EXPECT_GT(records, 4u * 1024);
    // The large statement's text holds what its adjustments and its rows call for.
    Estimate_Model adjusted = large;
    const std::string text = Estimate_File_Text(adjusted);
    EXPECT_EQ(text.find("書かれない"), std::string::npos);
    EXPECT_NE(text.find("\"コメント追記3\""), std::string::npos);
    int headless = 0;
    for (const Estimate_Table& table : large.Estimate_Tables)
        for (const Estimate_Row& row : table.Rows)
            for (const auto& [n, item] : row.Items)
                headless += item.Type_Code.compare(0, 3, "$TT") == 0 && item.Head_Count == 0;
    EXPECT_GT(headless, 30);
    for (const Estimate_Table& table : adjusted.Estimate_Tables)
        for (const Estimate_Row& row : table.Rows)
            for (const auto& [n, item] : row.Items) {
                if (item.Type_Code.compare(0, 3, "$TT") == 0 && n <= row.Item_Count) {
                    EXPECT_GE(item.Head_Count, 1);
                }
            }
}

// Once the writing is begun the model is the caller's again: the file holds the statement as it was then,
// finished or dropped, and a file that cannot be written is reported when the writing is finished.
TEST(EstimateFileWriting, TheModelMayChangeOnceTheWritingIsBegun) {
    test_support::Temp_Folder folder;
    for (const Estimate_Model& statement :
         {Read_Fixture("editor_model/calc_program.dat"), Large_Statement()}) {
        Estimate_Model copy = statement;
        const std::string expected = Cp932(Estimate_File_Text(copy));
        Estimate_Model finished = statement, dropped = statement, refused = statement;
        {
            Estimate_File_Writing writing(folder / "finished.dat", finished);
            EXPECT_TRUE(finished.Estimate_Tables == copy.Estimate_Tables);
            finished.Estimate_Tables.resize(1);
            finished.Head_Blocks[1].Title = "書き換え";
            const Write_Report report = writing.Finish();
            EXPECT_TRUE(report.ok) << report.message;
        }
        {
            Estimate_File_Writing writing(folder / "dropped.dat", dropped);
            dropped = Estimate_Model();
        }
        EXPECT_TRUE(test_support::Read_Bytes(folder / "finished.dat") == expected);
        EXPECT_TRUE(test_support::Read_Bytes(folder / "dropped.dat") == expected);
        Estimate_File_Writing writing(folder / "missing" / "refused.dat", refused);
        const Write_Report report = writing.Finish();
        EXPECT_FALSE(report.ok);
        EXPECT_NE(report.message.find((folder / "missing" / "refused.dat").string()), std::string::npos)
            << report.message;
        EXPECT_TRUE(refused.Estimate_Tables == copy.Estimate_Tables);
    }
}

}  // namespace
