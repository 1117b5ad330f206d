// The result-file reader and writer: hand-written files of the estimating program and of the editor,
// read -> write -> read round trips, the editor's written form, and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/code_page.h"
#include "common/cp932_file.h"
#include "common/file_report.h"
#include "common/numbers.h"
#include "common/regular_file.h"
#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_writer.h"
#include "support/temp_folder.h"

namespace {

using namespace editor;

const std::filesystem::path Fixtures = std::filesystem::path(VALKARO_FIXTURES_DIR) / "editor_model";

Estimate_Model Read_Fixture(const char* name) {
    Estimate_Model model;
    Read_Report report = Estimate_File_Read(Fixtures / name, model);
    EXPECT_TRUE(report.ok) << name << ": " << report.detail;
    return model;
}

int Line_Count(const std::string& text) {
    int lines = 0;
    for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ++lines;
    return lines;
}

TEST(EstimateFileRead, HeaderOfTheEstimatingProgram) {
    Estimate_Model model = Read_Fixture("calc_program.dat");
    EXPECT_EQ(model.Head_Blocks[1].Title, "測量テスト業務");
    EXPECT_EQ(common::Val(model.Head_Blocks[1].Amount_Text), 0);
    EXPECT_EQ(model.Head_Blocks[1].Labour_Subtotal_Flag, 1);
    EXPECT_EQ(model.Head_Blocks[1].Ref_Text_Flag, 1);
    EXPECT_EQ(model.Head_Blocks[2].Title, "設計テスト業務");
    EXPECT_EQ(model.Head_Blocks[10], Header_Domain_Block{});
    EXPECT_EQ(model.Statement_Head.Job_Name_10, "測量テスト業務");
    EXPECT_EQ(model.Statement_Head.Location, "東京都千代田区");
    EXPECT_EQ(model.Statement_Head.Period_From, "2024/04/01");
    EXPECT_EQ(model.Statement_Head.Period_To, "");  // 0: no date was entered
    EXPECT_EQ(model.Statement_Head.Submit_To, "発注者①");
    EXPECT_EQ(model.Statement_Head.Issue_Date, "2024/03/15");
    EXPECT_EQ(model.Statement_Head.Adjust_Amount, 0);
    EXPECT_EQ(model.Progress_Scale, 2 * 5);
}

TEST(EstimateFileRead, TablesRowsAndItemsOfTheEstimatingProgram) {
    Estimate_Model model = Read_Fixture("calc_program.dat");
    ASSERT_EQ(model.Estimate_Tables.size(), 4u);  // highest table 3; table 2 has no records
    EXPECT_EQ(model.Estimate_Tables[2].Row_Count, 0);
    EXPECT_EQ(model.Estimate_Tables[2].Rows.size(), 1u);
    const Estimate_Table& survey = model.Estimate_Tables[1];
    EXPECT_EQ(survey.Domain_Code, "$K001");
    EXPECT_EQ(survey.Domain_Name, "測量業務");
    ASSERT_EQ(survey.Row_Count, 3);
    EXPECT_EQ(survey.Breakdown_Row_Index.size(), 4u);  // the largest item count among the rows is 3

    const Estimate_Row& row1 = survey.Rows[1];
    EXPECT_EQ(row1.Row_Code, "$M001");
    EXPECT_EQ(row1.Row_Name, "基準点測量");
    EXPECT_EQ(row1.Item_Count, 2);
    const Estimate_Item& item1 = row1.Items[1];
    EXPECT_EQ(item1.Type_Code, "$T001");
    ASSERT_EQ(item1.Line_Count, 2);
    EXPECT_EQ(item1.Lines[1].Name, "測量作業");
    EXPECT_TRUE(item1.Lines[1].Spec.View().starts_with("４級基準点"));
    EXPECT_EQ(item1.Lines[1].Qty, 2);
    EXPECT_EQ(item1.Lines[1].Amount, 100000);
    EXPECT_EQ(item1.Value_51, 120000);
    // Content block: count, lines, and element 0 joined with a blank after each line.
    EXPECT_EQ(item1.Content_Count, 2);
    EXPECT_EQ(item1.Content(1), "条件Ａ");
    EXPECT_EQ(item1.Content(0), "条件Ａ 条件Ｂ ");
    // Comment sort: the コメント label moves out with its rate; the others close up with theirs.
    EXPECT_EQ(item1.Corr_Labels(1), "地形補正");
    EXPECT_DOUBLE_EQ(item1.Corr_Rates(1), 1.1);
    EXPECT_EQ(item1.Corr_Labels(2), "市街地補正");
    EXPECT_DOUBLE_EQ(item1.Corr_Rates(2), 1.05);
    EXPECT_EQ(item1.Corr_Labels(12), "作業量補正");
    EXPECT_DOUBLE_EQ(item1.Corr_Rates(12), 0.9);
    EXPECT_EQ(item1.Corr_Labels(15), "");
    EXPECT_EQ(item1.Comment_Labels(1), "山間地");
    EXPECT_DOUBLE_EQ(item1.Comment_Rates(1), 0.2);
}

TEST(EstimateFileRead, BreakdownItemWithDraftsmanColumn) {
    Estimate_Model model = Read_Fixture("calc_program.dat");
    const Estimate_Item& item = model.Estimate_Tables[1].Rows[1].Items[2];
    EXPECT_EQ(item.Type_Code, "$TT002");
    EXPECT_EQ(item.Head_Count, 8);
    EXPECT_EQ(item.Heads.Names(8), "製図工");
    EXPECT_EQ(item.Heads.Values(8), 30000);
    ASSERT_EQ(item.Breakdown_Count, 2);
    EXPECT_EQ(item.Line_Count, 2);
    EXPECT_EQ(item.Lines[1].Name, "直接人件費");
    // Not split off: the draftsman's cost counts as labour as well.
    EXPECT_EQ(item.Breakdown_Rows[1].Labour_Amount, 60000 + 100000 + 15000);
    EXPECT_EQ(item.Breakdown_Rows[1].Drawing_Amount, 15000);
    EXPECT_EQ(item.Breakdown_Rows[2].Labour_Amount, 50000 + 60000);
    EXPECT_EQ(item.Labour_Amount, 285000);
    EXPECT_EQ(item.Drawing_Amount, 75000);
    ASSERT_EQ(item.TT_Line_Count, 1);
    EXPECT_EQ(item.TT_Lines[1].Amount, 301);  // 100.4 x 3 down to the yen
    EXPECT_EQ(item.Lines_Amount, 301);
    EXPECT_EQ(item.Direct_Amount, 285301);
    EXPECT_EQ(item.Unit_Amount, 285301);
    EXPECT_EQ(item.Value_51, 570602);
    EXPECT_EQ(item.Content_Count, 0);
    EXPECT_EQ(model.Corr15_Flag, "OFF");
}

TEST(EstimateFileRead, LumpItemIsStoredInThreePlaces) {
    Estimate_Model model = Read_Fixture("calc_program.dat");
    const Estimate_Row& row = model.Estimate_Tables[1].Rows[2];
    EXPECT_EQ(row.Item_Count, 0);
    EXPECT_EQ(row.Base_Item_Count, 2);
    EXPECT_EQ(row.Items[0].Type_Code, "$T000");
    const Estimate_Item& lines = row.Base_Items[2];
    ASSERT_EQ(lines.Line_Count, 2);
    EXPECT_EQ(lines.Lines[1].Unit_Price, 15000);  // priced down to the yen
    EXPECT_EQ(lines.Lines[1].Amount, 15000);
    EXPECT_EQ(lines.Lines[2].Unit_Price, 1234);  // ％ line: 1,234.9 at 50 % gives 1,234 and 617
    EXPECT_EQ(lines.Lines[2].Amount, 617);
    EXPECT_EQ(row.Base_Items[0].Sheet_Title, "諸経費等");
    EXPECT_EQ(row.Base_Items[0].Value_51, 15617);
    // Labels of a lump item stay where they are, コメント ones too.
    EXPECT_EQ(row.Items[0].Corr_Labels(7), "コメント据置");
}

TEST(EstimateFileRead, EntryWithoutLinesReadsFields13To53) {
    Estimate_Model model = Read_Fixture("calc_program.dat");
    const Estimate_Item& item = model.Estimate_Tables[1].Rows[3].Items[3];
    EXPECT_EQ(item.Line_Count, 0);
    EXPECT_EQ(item.Label_13, "打合せ協議");
    EXPECT_EQ(item.Base_Unit, "式");
    // The record after it (table 3) is read in full.
    const Estimate_Item& next = model.Estimate_Tables[3].Rows[1].Items[1];
    EXPECT_EQ(next.Lines[1].Name, "機械ボーリング");
    EXPECT_EQ(next.Lines[1].Remark, "備考～");
    EXPECT_EQ(next.Lines[1].Qty, 10.5);
}

TEST(EstimateFileRead, EditorFormsOwnRowCommentAndTableRecord) {
    Estimate_Model model = Read_Fixture("editor_forms.dat");
    EXPECT_EQ(model.Statement_Head.Adjust_Amount, 1234);
    const Estimate_Table& survey = model.Estimate_Tables[1];
    ASSERT_EQ(survey.Row_Count, 1);
    const Estimate_Item& own = survey.Rows[1].Items[2];
    EXPECT_EQ(own.Type_Code, "$T002");
    EXPECT_EQ(own.Has_Breakdown, 1);
    EXPECT_EQ(own.Lines[1].Amount, 500);
    EXPECT_EQ(survey.Comment.Type_Code, "$C01");
    EXPECT_EQ(survey.Comment.Value_5, 5);
    ASSERT_EQ(survey.Comment.Line_Count, 1);
    EXPECT_EQ(survey.Comment.Comment_Lines[1].Cells_1[1], "セル1");
    EXPECT_EQ(survey.Comment.Comment_Lines[1].Cells_4[14], "セル21");
    EXPECT_EQ(survey.Comment.Comment_Lines[1].Cells_5[2], "セル23");
    EXPECT_EQ(survey.Comment.Corr_Labels(15), "製図補正");
    EXPECT_EQ(survey.Comment.Ref_Text, "参考");
    EXPECT_EQ(model.Corr15_Flag, "ON");  // the comment record carries a 15th label

    const Estimate_Table& design = model.Estimate_Tables[2];
    EXPECT_EQ(design.Row_Count, 0);
    EXPECT_EQ(design.Table_Item.Type_Code, "$M000");
    EXPECT_EQ(design.Table_Item.Lines[0].Name, "設計一式");
    EXPECT_EQ(design.Table_Item.Value_51, 300000);
}

// The model as the file carries it: computed and display fields are set afresh by each reading.
void Expect_Same_Statement(const Estimate_Model& a, const Estimate_Model& b) {
    ASSERT_EQ(a.Estimate_Tables.size(), b.Estimate_Tables.size());
    for (std::size_t t = 1; t < a.Estimate_Tables.size(); ++t)
        EXPECT_TRUE(a.Estimate_Tables[t] == b.Estimate_Tables[t]) << "table " << t;
    for (std::size_t i = 1; i <= 9; ++i) EXPECT_EQ(a.Head_Blocks[i], b.Head_Blocks[i]) << "block " << i;
    EXPECT_EQ(a.Statement_Head, b.Statement_Head);
    EXPECT_EQ(a.Corr15_Flag, b.Corr15_Flag);
}

// Two readings of one file: the same outcome, the same place named, the same statement and progress scale.
void Expect_Same_Reading(const Read_Report& expected, const Estimate_Model& expected_model,
                         const Read_Report& read, const Estimate_Model& model) {
    EXPECT_EQ(read.ok, expected.ok);
    EXPECT_EQ(read.detail, expected.detail);
    EXPECT_EQ(read.ends_early, expected.ends_early);
    EXPECT_EQ(read.cut_short, expected.cut_short);
    Expect_Same_Statement(expected_model, model);
    EXPECT_EQ(model.Progress_Scale, expected_model.Progress_Scale);
}

TEST(EstimateFileWrite, ReadWriteReadGivesTheSameModel) {
    for (const char* name : {"calc_program.dat", "editor_forms.dat"}) {
        Estimate_Model first = Read_Fixture(name);
        const std::string text = Estimate_File_Text(first);
        Estimate_Model second;
        Read_Report report = Estimate_Text_Read(text, "round.dat", second);
        ASSERT_TRUE(report.ok) << name << ": " << report.detail;
        Expect_Same_Statement(first, second);
        // Written again, the file is the same text.
        EXPECT_EQ(Estimate_File_Text(second), text) << name;
    }
}

TEST(EstimateFileWrite, EditorFormOfOneLineAndTheHeader) {
    Estimate_Model editor_file = Read_Fixture("editor_forms.dat");
    const std::string written = Estimate_File_Text(editor_file);
    EXPECT_EQ(written.rfind("\"$HEAD1\"\r\n\"測量\"\r\n\"0\"\r\n0\r\n0\r\n\"0\"\r\n", 0), 0u);
    EXPECT_NE(written.find("\r\n\"作業\",\"\",1,\"式\",1000,1000,\"\",\"0\",\"0\"\r\n"), std::string::npos);
    EXPECT_NE(written.find("\r\n\"提出先\"\r\n\"\"\r\n\"0\"\r\n\"0\"\r\n1234\r\n"), std::string::npos);

    Estimate_Model model = Read_Fixture("calc_program.dat");
    const std::string text = Estimate_File_Text(model);
    EXPECT_NE(text.find(",10.5,\"ｍ\",12000,126000,\"備考～\",\"0\",\"0\"\r\n"), std::string::npos);
    // Heads and breakdown rows go unquoted, numbers plain.
    EXPECT_NE(text.find("\r\n技師長,技師Ａ,技師Ｂ,技師Ｃ,技術員,助手,補助員,製図工\r\n8\r\n"
                        "60000,50000,45000,40000,35000,25000,20000,30000\r\n2\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("\r\n直接人件費,計画準備,1,2,0,0,0,0,0,0.5,0,0\r\n"), std::string::npos);
    // The comment label goes back as a pair of its own, after the corrections.
    EXPECT_NE(text.find("\"コメント山間地\"\r\n0.2\r\n"), std::string::npos);
    // The content blocks of an ordinary item and of a breakdown item are written back.
    EXPECT_NE(text.find("\"$NAIYOU\"\r\n2\r\n\"条件Ａ\"\r\n\"条件Ｂ\"\r\n"), std::string::npos);
}

TEST(EstimateFileWrite, ModelWithoutTablesIsTheHeaderAlone) {
    Estimate_Model model;
    const std::string text = Estimate_File_Text(model);
    EXPECT_EQ(Line_Count(text), 110);
    EXPECT_EQ(text.substr(text.size() - 13), "\"0\"\r\n\"0\"\r\n0\r\n");
}

TEST(EstimateFileWrite, WritingSetsWhatTheFileWillReadBackAs) {
    Estimate_Model model;
    model.Estimate_Tables.resize(2);
    Estimate_Table& table = model.Estimate_Tables[1];
    table.Domain_Code = "$K001";
    table.Domain_No = 1;
    table.Row_Count = 1;
    table.Rows.resize(2);
    Estimate_Row& row = table.Rows[1];
    row.Row_Code = "$M001";
    row.Row_No = 1;
    row.Item_Count = 1;
    row.Items.Reset(1);
    Estimate_Item& item = row.Items[1];
    item.Type_Code = "$TT001";
    item.Block_Mode = 1;
    item.Line_Flag = 1;
    item.Head_Count = 0;
    item.Base_Qty = 1;
    item.Set_Correction(1, "コメント入力", 1.5);
    item.Set_Correction(2, "補正", 0.8);
    const std::string text = Estimate_File_Text(model);
    EXPECT_EQ(item.Head_Count, 1);
    EXPECT_EQ(item.Comment_Labels(1), "入力");
    EXPECT_EQ(item.Comment_Rates(1), 1.5);
    EXPECT_EQ(item.Corr_Labels(1), "補正");
    EXPECT_EQ(item.Corr_Rates(1), 0.8);
    Estimate_Model back;
    ASSERT_TRUE(Estimate_Text_Read(text, "x.dat", back).ok);
    EXPECT_TRUE(back.Estimate_Tables[1].Rows[1].Items[1] == item);
}

TEST(EstimateFileWrite, TextsThatCarrySeparatorsReadBackAsWritten) {
    Estimate_Model model = Read_Fixture("calc_program.dat");
    Estimate_Item& item = model.Estimate_Tables[1].Rows[1].Items[2];
    item.Heads.Set_Name(1, "技師,長");
    item.Breakdown_Rows[1].Name = "計画\"準備\"";
    model.Estimate_Tables[1].Rows[1].Items[1].Lines[1].Remark = "引用\"符\",あり";
    const std::string text = Estimate_File_Text(model);
    Estimate_Model back;
    ASSERT_TRUE(Estimate_Text_Read(text, "x.dat", back).ok);
    const Estimate_Item& read = back.Estimate_Tables[1].Rows[1].Items[2];
    EXPECT_EQ(read.Heads.Names(1), "技師,長");
    EXPECT_EQ(read.Heads.Names(8), "製図工");
    EXPECT_EQ(read.Breakdown_Rows[1].Values[8], 0.5);
    EXPECT_EQ(back.Estimate_Tables[1].Rows[1].Items[1].Lines[1].Remark, "引用＂符＂,あり");
}

// Heading texts are the estimator's own: one that begins like a tag ("$K", "$M", "$T") is written and
// read back as a text and counts as no table, even when the text after it is a number.
TEST(EstimateFileWrite, HeadingTextsThatLookLikeTagsReadBackAsWritten) {
    for (const std::string fixture : {"", "calc_program.dat"}) {
        for (const char* typed : {"$K/", "$K001", "$M1", "$T12"}) {
            SCOPED_TRACE(fixture + " " + typed);
            Estimate_Model model = fixture.empty() ? Estimate_Model{} : Read_Fixture(fixture.c_str());
            const std::size_t tables = model.Estimate_Tables.size();
            for (Header_Domain_Block& block : model.Head_Blocks) {
                block.Title = typed;
                block.Amount_Text = "20000";  // read as a table number, it would call for 20,000 tables
            }
            const std::string text = Estimate_File_Text(model);
            Estimate_Model back;
            const Read_Report report = Estimate_Text_Read(text, "x.dat", back);
            ASSERT_TRUE(report.ok) << report.detail;
            EXPECT_EQ(back.Head_Blocks[1].Title, typed);
            EXPECT_EQ(back.Head_Blocks[1].Amount_Text, "20000");
            EXPECT_EQ(back.Estimate_Tables.size(), tables);
        }
    }
}

TEST(EstimateFileWrite, FileIsWrittenAndReadBack) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "editor_model_write_test";
    std::filesystem::create_directories(folder);
    Estimate_Model model = Read_Fixture("calc_program.dat");
    ASSERT_TRUE(Estimate_File_Write(folder / "orsen_calc.dat", model).ok);
    Estimate_Model back;
    ASSERT_TRUE(Estimate_File_Read(folder / "orsen_calc.dat", back).ok);
    Expect_Same_Statement(model, back);
    // A folder that does not exist is reported, not taken for success.
    EXPECT_FALSE(Estimate_File_Write(folder / "missing" / "orsen_calc.dat", model).ok);
    std::filesystem::remove_all(folder);
}

struct Bad_File {
    const char* what;
    std::string text;
};

std::string Header_Text() {
    std::string text;
    for (int n = 1; n <= 9; ++n)
        text += "$HEAD" + std::to_string(n) + "\r\n\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
    text += "$HEAD10\r\n\r\n\r\n\r\n0\r\n0\r\n\r\n\r\n0\r\n0\r\n0\r\n";
    return text;
}

TEST(EstimateFileRead, DamagedFilesAreReportedAndLeaveTheModelAlone) {
    const std::string item_head = "$K001\r\n1\r\n測量業務\r\n$M001\r\n1\r\n行\r\n";
    const Bad_File cases[] = {
        {"header cut short", "$HEAD1\r\n題\r\n0\r\n"},
        {"record cut short", Header_Text() + item_head + "$T001\r\n1\r\n1\r\n0\r\n2\r\n"},
        {"table number beyond 16 bits", Header_Text() + "$K001\r\n70000\r\n"},
        {"negative table number", Header_Text() + "$K001\r\n-1\r\n名\r\n$M001\r\n1\r\n"},
        {"eleven content lines", Header_Text() + item_head +
                                     "$T001\r\n1\r\n0\r\n0\r\n0\r\nA\r\nB\r\n1\r\n1\r\nU\r\n" +
                                     std::string(5 * 2, '\n') + "1\r\n0\r\n0\r\n0\r\n$NAIYOU\r\n11\r\n"},
        {"breakdown with base quantity 0",
         Header_Text() + item_head +
             "$TT001\r\n1\r\n0\r\n0\r\n1\r\n技師\r\n1\r\n100\r\n0\r\n0\r\nA\r\nB\r\n0\r\n1\r\nU\r\n" +
             std::string(5 * 2, '\n') + "1\r\n0\r\n0\r\n0\r\n"},
        {"eleven heads", Header_Text() + item_head + "$TT001\r\n1\r\n0\r\n0\r\n11\r\n"},
        {"a line count beyond the file",
         Header_Text() + item_head + "$T001\r\n1\r\n1\r\n0\r\n2000000000\r\n"},
        {"lump item above the row number",
         Header_Text() + "$K001\r\n1\r\n測量業務\r\n$M001\r\n1\r\n行\r\n$T000\r\n5\r\n"},
        {"a row count that calls for too much memory",
         Header_Text() + "$K001\r\n1\r\n$M001\r\n32000\r\n$K002\r\n2\r\n$M001\r\n32000\r\n$K003\r\n3\r\n$"
                         "M001\r\n32000\r\n"
                         "$K004\r\n4\r\n$M001\r\n32000\r\n$K005\r\n5\r\n$M001\r\n32000\r\n$K006\r\n6\r\n$"
                         "M001\r\n32000\r\n"},
        {"a record that begins with no table tag",  // whole otherwise: it would be written back unreadable
         [] {
             std::string text = common::Read_Cp932_File(Fixtures / "calc_program.dat").text;
             text.replace(text.find("$K001", text.find("$K001") + 1), 5, "$TK/");
             return text;
         }()},
        {"adjustment that is no number",
         [] {
             std::string text = Header_Text();
             text.replace(text.rfind("0\r\n"), 1, "abc");
             return text;
         }()},
    };
    for (const Bad_File& bad : cases) {
        Estimate_Model model = Read_Fixture("editor_forms.dat");
        const Estimate_Model before = model;
        Read_Report report = Estimate_Text_Read(bad.text, "C:/w/data/orsen_calc.dat", model);
        EXPECT_FALSE(report.ok) << bad.what;
        EXPECT_EQ(report.message, "C:/w/data/orsen_calc.datにエラーがありました。終了します。") << bad.what;
        EXPECT_EQ(report.title, "入力データチェック") << bad.what;
        Expect_Same_Statement(before, model);
    }
}

// Files as they come to harm on disk: each is refused with the reader's message and a reason, and the
// statement in memory stays as it was.
TEST(EstimateFileRead, HostileFilesAreRefusedAndLeaveTheModelAlone) {
    const std::string whole = test_support::Read_Bytes(
        std::filesystem::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc" / "sample_detail.dat");
    const std::size_t middle = whole.size() / 2;
    const std::size_t line_end = whole.find("\r\n", middle) + 2;
    const std::size_t in_value = whole.find("\r\n$T", middle) + 4;
    test_support::Temp_Folder folder;
    struct Case {
        const char* what;
        std::function<std::filesystem::path()> make;
        const char* reason;  // a part of the detail the user is shown
    };
    const Case cases[] = {
        {"cut inside a value", [&] { return folder.Write("value.dat", whole.substr(0, in_value)); },
         "途中で切れています"},
        {"cut inside the first table's name",
         [&] {
             const std::size_t name = whole.find("$K001\r\n");
             const std::size_t cut = whole.find("\r\n", name + 7) + 2 + 4;  // two characters of the name
             return folder.Write("name.dat", whole.substr(0, cut));
         },
         "途中で切れています"},
        {"cut at a line end", [&] { return folder.Write("line.dat", whole.substr(0, line_end)); }, "line"},
        {"a byte that is not CP932",
         [&] {
             return folder.Write("byte.dat", whole.substr(0, middle) + "\x81\x20" + whole.substr(middle));
         },
         "バイト目"},
        {"junk", [&] { return folder.Write("junk.dat", std::string(5000, '\x7f') + "\r\n$K001\r\nx"); },
         "途中で切れています"},
        {"junk with line ends",
         [&] { return folder.Write("junk2.dat", std::string(5000, '\x7f') + "\r\n$K001\r\nx\r\n"); }, "line"},
        {"a folder",
         [&] {
             std::filesystem::create_directories(folder / "folder.dat");
             return folder / "folder.dat";
         },
         "フォルダ"},
        {"larger than any statement",
         [&] {
             const std::filesystem::path p = folder.Write("large.dat", whole);
             std::filesystem::resize_file(p, std::uintmax_t{300} << 20);  // sparse: no disk is used
             return p;
         },
         "大きすぎます"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Estimate_Model model = Read_Fixture("editor_forms.dat");
        const Estimate_Model before = model;
        const std::filesystem::path path = c.make();
        const Read_Report report = Estimate_File_Read(path, model);
        EXPECT_FALSE(report.ok);
        EXPECT_EQ(report.message, path.string() + "にエラーがありました。終了します。");
        EXPECT_NE(report.detail.find(c.reason), std::string::npos) << report.detail;
        Expect_Same_Statement(before, model);
    }
}

// A field the layout reads as a number holds a number, an empty field counting as 0: text there is refused,
// from the text as from the file's bytes, and the message names the line, the field and what stands there.
// The estimating program's file with one of its lines replaced: the adjustment (line 110), the first
// table number (112), a lump line's quantity (122), an item's label (124) and quantity (127), a breakdown
// row (184) and a breakdown item's base quantity (190). A text that begins like a tag is still a text: the
// field after it is no number the layout asks for.
TEST(EstimateFileRead, TextInANumberFieldIsRefusedNamingTheLineAndTheField) {
    const common::Read_Result file = common::Read_Cp932_File(Fixtures / "calc_program.dat");
    ASSERT_TRUE(file.ok);
    const auto base_qty = [](const Estimate_Model& m) { return m.Estimate_Tables[1].Rows[1].Items[2].Base_Qty; };
    const auto quantity = [](const Estimate_Model& m) { return m.Estimate_Tables[1].Rows[1].Items[1].Value_16; };
    struct Case {
        int line;
        const char* text;
        const char* told;  // the reason the user is shown, or none when the file reads
        std::function<double(const Estimate_Model&)> read = nullptr;
        double value = 0;
    };
    const Case cases[] = {
        {190, "abc", "190 行目：数値の欄に文字があります（基準数量「abc」）"},
        {190, "2x", "190 行目：数値の欄に文字があります（基準数量「2x」）"},
        {190, "-", "190 行目：数値の欄に文字があります（基準数量「-」）"},
        {190, ".", "190 行目：数値の欄に文字があります（基準数量「.」）"},
        {190, "inf", "190 行目：数値の欄に文字があります（基準数量「inf」）"},
        {190, "１", "190 行目：数値の欄に文字があります（基準数量「１」）"},
        {190, "1e400", "190 行目：数値が範囲外です（基準数量「1e400」）"},
        // A number ends at a blank: the text after it is the next field, the item's quantity.
        {190, "2 x", "190 行目：数値の欄に文字があります（数量「x」）"},
        {190, " 2 ", nullptr, base_qty, 2},
        {190, "1e3", nullptr, base_qty, 1000},
        {190, "+.5", nullptr, base_qty, 0.5},
        {127, "", nullptr, quantity, 0},
        {127, "-0", nullptr, quantity, 0},
        {127, "3.", nullptr, quantity, 3},
        {124, "$T作業費", nullptr, quantity, 2},
        {184, "直接人件費,計画準備, 1 ,2x, 0 , 0 , 0 , 0 , 0 , .5 , 0 , 0 ",
         "184 行目：数値の欄に文字があります（内訳の人工「2x」）"},
        {122, "測量作業,４級基準点  ,2個,点, 50000 , 100000 ,, 1 , 0 ",
         "122 行目：数値の欄に文字があります（明細の数量「2個」）"},
        {112, "abc", "112 行目：数値の欄に文字があります（表の番号「abc」）"},
        {110, "abc", "110 行目：数値ではありません（調整額「abc」）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + " [" + c.text + "]");
        std::string text = file.text;
        std::size_t at = 0;
        for (int line = 1; line < c.line; ++line) at = text.find("\r\n", at) + 2;
        text.replace(at, text.find("\r\n", at) - at, c.text);
        for (const bool as_bytes : {false, true}) {
            SCOPED_TRACE(as_bytes ? "bytes" : "text");
            Estimate_Model model = Read_Fixture("editor_forms.dat");
            const Estimate_Model before = model;
            const Read_Report report =
                as_bytes ? Estimate_Bytes_Read(common::Utf8_To_Cp932(text).text, "w/orsen_calc.dat", model)
                         : Estimate_Text_Read(text, "w/orsen_calc.dat", model);
            if (!c.told) {
                ASSERT_TRUE(report.ok) << report.detail;
                EXPECT_EQ(c.read(model), c.value);
                continue;
            }
            EXPECT_FALSE(report.ok);
            EXPECT_EQ(report.message, "w/orsen_calc.datにエラーがありました。終了します。");
            EXPECT_EQ(common::Read_Detail_Text(report.detail), c.told) << report.detail;
            Expect_Same_Statement(before, model);
        }
    }
}

TEST(EstimateFileRead, PathsAndEmptyFiles) {
    // Header only: no tables, header loaded.
    Estimate_Model model;
    model.Grand_Total = 99;
    ASSERT_TRUE(Estimate_Text_Read(Header_Text(), "a.dat", model).ok);
    EXPECT_EQ(model.Estimate_Tables.size(), 1u);
    EXPECT_EQ(model.Grand_Total, 0);
    // The records are read whatever the file's name: the same statement as from "orsen_calc.dat".
    ASSERT_TRUE(common::Read_Cp932_File(Fixtures / "calc_program.dat").ok);
    const std::string text = common::Read_Cp932_File(Fixtures / "calc_program.dat").text;
    Estimate_Model dat;
    ASSERT_TRUE(Estimate_Text_Read(text, "orsen_calc.dat", dat).ok);
    ASSERT_EQ(dat.Estimate_Tables[1].Rows[1].Row_Name, "基準点測量");
    for (const char* name : {"orsen_calc.tmp", "copy.txt", "result", "x.DAT", "/w/data"}) {
        SCOPED_TRACE(name);
        Estimate_Model other;
        ASSERT_TRUE(Estimate_Text_Read(text, name, other).ok);
        EXPECT_EQ(Estimate_File_Text(other), Estimate_File_Text(dat));
        EXPECT_EQ(other.Estimate_Tables[1].Rows[1].Row_Name, "基準点測量");
    }
    // A missing file.
    Estimate_Model missing;
    EXPECT_FALSE(Estimate_File_Read(Fixtures / "no_such.dat", missing).ok);
}

TEST(EstimateFileRead, OlderEditorFilesEndAZeroLineEntryAtItsCount) {
    const std::string text =
        Header_Text() +
        "\"$K001\",1,\"測量業務\"\r\n\"$M001\"\r\n1\r\n\"行\"\r\n\"$T001\"\r\n1\r\n1\r\n\"0\"\r\n0\r\n"
        "\"$K001\"\r\n1\r\n\"測量業務\"\r\n\"$M002\"\r\n2\r\n\"行2\"\r\n\"$T002\"\r\n2\r\n0\r\n\"0\"\r\n1\r\n"
        "\"名\",\"\",1,\"式\",10,10,\"\",\"0\",\"0\"\r\n\"\"\r\n\"\"\r\n1\r\n1\r\n\"式\"\r\n" +
        std::string(5 * 2, '\n') + "1\r\n10\r\n\"0\"\r\n\"\"\r\n";
    Estimate_Model model;
    Read_Report report = Estimate_Text_Read(text, "a.dat", model);
    ASSERT_TRUE(report.ok) << report.detail;
    EXPECT_EQ(model.Estimate_Tables[1].Rows[1].Items[1].Line_Count, 0);
    EXPECT_EQ(model.Estimate_Tables[1].Rows[2].Items[2].Value_51, 10);
}

}  // namespace

namespace {

TEST(EstimateFileRead, SwitchesOfTheOtherReaders) {
    std::string text = common::Read_Cp932_File(Fixtures / "editor_forms.dat").text;
    // The comment record's own fields go to the item last read in its table; nothing is priced.
    Reader_Settings switches;
    switches.dialect.comment_fields_to_current_item = true;
    switches.dialect.content_blocks_after_comment = 2;
    switches.dialect.price_lines = false;
    switches.dialect.read_adjust_amount = false;
    Estimate_Model model;
    Read_Report report = Estimate_Text_Read(text, "a.dat", model, switches);
    ASSERT_TRUE(report.ok) << report.detail;
    const Estimate_Table& survey = model.Estimate_Tables[1];
    const Estimate_Item& current = survey.Rows[1].Items[2];
    EXPECT_EQ(current.Ref_Text, "参考");
    EXPECT_EQ(current.Corr_Labels(15), "製図補正");
    EXPECT_EQ(survey.Comment.Ref_Text, "");
    EXPECT_EQ(survey.Comment.Comment_Lines[1].Cells_2[1], "セル4");
    EXPECT_EQ(model.Corr15_Flag, "OFF");
    EXPECT_EQ(model.Statement_Head.Adjust_Amount, 0);

    // "$TT" items read as ordinary ones: a file without field 11 reads whole.
    const std::string plain = [] {
        std::string header;
        for (int n = 1; n <= 9; ++n)
            header += "$HEAD" + std::to_string(n) + "\r\n\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
        header += "$HEAD10\r\n\r\n\r\n\r\n0\r\n0\r\n\r\n\r\n0\r\n0\r\n0\r\n";
        return header + "$K001\r\n1\r\n測量業務\r\n$M001\r\n1\r\n行\r\n$TT001\r\n1\r\n0\r\n0\r\n1\r\n" +
               "名,, 2 ,式, 100 , 200 ,, 1 , 0 \r\nA\r\nB\r\n1\r\n1\r\n式\r\n" + std::string(10, '\n') +
               "1\r\n200\r\n0\r\n0\r\n";
    }();
    Reader_Settings old_layout;
    old_layout.dialect.breakdown_records = false;
    old_layout.dialect.price_lines = false;
    Estimate_Model old_model;
    report = Estimate_Text_Read(plain, "a.dat", old_model, old_layout);
    ASSERT_TRUE(report.ok) << report.detail;
    EXPECT_EQ(old_model.Estimate_Tables[1].Rows[1].Items[1].Lines[1].Amount, 200);
    EXPECT_EQ(old_model.Estimate_Tables[1].Rows[1].Items[1].Value_51, 200);
}

}  // namespace

namespace {

// The pair the calculation splits the draftsman off by keeps his cost out of labour; any other 15th
// correction (a soil item's sundries) leaves it in, as no line of the statement carries him elsewhere.
TEST(EstimateFileRead, OnlyTheSplitPairKeepsTheDraftsmanOutOfLabour) {
    struct Case {
        const char* label;
        double row_labour, labour;
    };
    const Case cases[] = {
        {"労務費 製図工×2.0式", 160000, 210000},
        {"雑　品　直接人件費× 2％を計上する", 175000, 285000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Estimate_Model model = Read_Fixture("calc_program.dat");
        Estimate_Item& item = model.Estimate_Tables[1].Rows[1].Items[2];
        item.Set_Correction(15, c.label, 1.1);
        Estimate_Model back;
        ASSERT_TRUE(Estimate_Text_Read(Estimate_File_Text(model), "x.dat", back).ok);
        const Estimate_Item& read = back.Estimate_Tables[1].Rows[1].Items[2];
        EXPECT_EQ(read.Breakdown_Rows[1].Labour_Amount, c.row_labour);
        EXPECT_EQ(read.Breakdown_Rows[1].Drawing_Amount, 15000);
        EXPECT_EQ(read.Labour_Amount, c.labour);
        EXPECT_EQ(read.Value_51, 2 * (c.labour + 301));
        EXPECT_EQ(back.Corr15_Flag, "ON");
    }
}

}  // namespace

namespace {

// The whole written file of the editor's forms, against a reviewed golden file (CP932 bytes).
TEST(EstimateFileWrite, WholeFileAgainstGolden) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "editor_model_golden_test";
    std::filesystem::create_directories(folder);
    Estimate_Model model = Read_Fixture("editor_forms.dat");
    ASSERT_TRUE(Estimate_File_Write(folder / "written.dat", model).ok);
    const common::Read_Result written = common::Read_File_Bytes(folder / "written.dat");
    const common::Read_Result golden = common::Read_File_Bytes(Fixtures / "editor_forms_written.dat");
    ASSERT_TRUE(written.ok && golden.ok);
    EXPECT_EQ(written.text, golden.text);
    std::filesystem::remove_all(folder);
}

// A result file the editor wrote, opened and saved again without a change, is the same file byte for byte.
TEST(EstimateFileWrite, OpenAndSaveOfAnEditorFileKeepsEveryByte) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "editor_model_resave_test";
    std::filesystem::create_directories(folder);
    Estimate_Model model;
    const Read_Report report = Estimate_File_Read(Fixtures / "editor_forms_written.dat", model);
    ASSERT_TRUE(report.ok) << report.detail;
    ASSERT_TRUE(Estimate_File_Write(folder / "saved.dat", model).ok);
    const common::Read_Result saved = common::Read_File_Bytes(folder / "saved.dat");
    const common::Read_Result opened = common::Read_File_Bytes(Fixtures / "editor_forms_written.dat");
    ASSERT_TRUE(saved.ok && opened.ok);
    EXPECT_EQ(saved.text, opened.text);
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

// The surveying sample calculated by the estimating program, in both breakdown types, reads in the editor
// and writes back to a file that reads the same.
TEST(EstimateFileRead, ResultsOfTheSurveyingSampleReadAndWriteBack) {
    const std::filesystem::path calc_fixtures = std::filesystem::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc";
    for (const char* name : {"sample_summary.dat", "sample_detail.dat"}) {
        SCOPED_TRACE(name);
        Estimate_Model model;
        Read_Report report = Estimate_File_Read(calc_fixtures / name, model);
        ASSERT_TRUE(report.ok) << report.detail;
        ASSERT_GE(model.Estimate_Tables.size(), 2u);
        EXPECT_EQ(model.Estimate_Tables[1].Domain_Code, "$K001");
        EXPECT_GT(model.Estimate_Tables[1].Row_Count, 5);
        const std::string written = Estimate_File_Text(model);
        Estimate_Model again;
        ASSERT_TRUE(Estimate_Text_Read(written, "again.dat", again).ok);
        EXPECT_EQ(Estimate_File_Text(again), written);
    }
}

// A tag is found wherever list input finds it: after blanks at the start of its line, or inside double
// quotes; a "$" inside a text or a quoted text is no tag. Each form reads as the file written plainly.
TEST(EstimateFileRead, TagsAfterBlanksOrInQuotesReadAsPlainOnes) {
    const common::Read_Result file = common::Read_Cp932_File(std::filesystem::path(VALKARO_FIXTURES_DIR) /
                                                             "domain_soku_calc" / "sample_detail.dat");
    ASSERT_TRUE(file.ok);
    Estimate_Model plain;
    ASSERT_TRUE(Estimate_Text_Read(file.text, "plain.dat", plain).ok);
    // Each line that starts with "$" rewritten by `form`.
    auto rewrite = [&](const std::function<std::string(const std::string&)>& form) {
        std::string out;
        std::size_t at = 0;
        while (at < file.text.size()) {
            std::size_t end = file.text.find("\r\n", at);
            end = end == std::string::npos ? file.text.size() : end + 2;
            const std::string line = file.text.substr(at, end - at);
            out += line.starts_with("$") ? form(line) : line;
            at = end;
        }
        return out;
    };
    const std::string forms[] = {
        rewrite([](const std::string& line) { return "  \t" + line; }),
        rewrite([](const std::string& line) { return "\"" + line.substr(0, line.size() - 2) + "\"\r\n"; }),
        rewrite([](const std::string& line) { return " \"" + line.substr(0, line.size() - 2) + "\" \r\n"; }),
    };
    for (const std::string& text : forms) {
        Estimate_Model read;
        const Read_Report report = Estimate_Text_Read(text, "forms.dat", read);
        ASSERT_TRUE(report.ok) << report.detail;
        Expect_Same_Statement(plain, read);
    }
    // Texts that hold "$K" where no field begins add no table.
    std::string texts = file.text;
    for (const char* from : {"都市近郊", "基準点測量"}) {
        const std::size_t at = texts.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        texts.replace(at, std::string(from).size(), "\"a,$K009\"");
    }
    Estimate_Model with_texts;
    ASSERT_TRUE(Estimate_Text_Read(texts, "texts.dat", with_texts).ok);
    EXPECT_EQ(with_texts.Estimate_Tables.size(), plain.Estimate_Tables.size());
}

}  // namespace

namespace {

// An item numbered 1000 is written by the calculation with the code "$TT100" (its number cut to three
// digits); the editor reads it as any other item.
TEST(EstimateFileRead, AnItemNumberedAThousandReads) {
    const common::Read_Result file = common::Read_Cp932_File(Fixtures / "calc_program.dat");
    ASSERT_TRUE(file.ok);
    std::string text = file.text;
    const std::size_t at = text.find("$TT002\r\n 2 \r\n");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string("$TT002\r\n 2 \r\n").size(), "$TT100\r\n 1000 \r\n");
    Estimate_Model model;
    const Read_Report report = Estimate_Text_Read(text, "orsen_calc.dat", model);
    ASSERT_TRUE(report.ok) << report.message << " " << report.detail;
    EXPECT_EQ(model.Estimate_Tables[1].Rows[1].Item_Count, 1000);
}

// Each counting pass reads the number after the tags it looks at, and no other: where a tag stands in the
// place of a pass's number, the pass that reads no number there counts it as a tag of its own, and the pass
// that reads the number there finds text where a number belongs. An item number written as "$K001" is
// refused naming its line and field, from the text as from the bytes.
TEST(EstimateFileRead, ATagInTheNumberPlaceOfAnotherIsRefusedWhereItStands) {
    const common::Read_Result file = common::Read_Cp932_File(Fixtures / "calc_program.dat");
    ASSERT_TRUE(file.ok);
    std::string text = file.text;
    const std::size_t at = text.find("$TT002\r\n 2 \r\n");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string("$TT002\r\n 2 \r\n").size(), "$TT002\r\n$K001\r\n");
    for (const bool as_bytes : {false, true}) {
        SCOPED_TRACE(as_bytes ? "bytes" : "text");
        Estimate_Model model;
        const Read_Report report =
            as_bytes ? Estimate_Bytes_Read(common::Utf8_To_Cp932(text).text, "orsen_calc.dat", model)
                     : Estimate_Text_Read(text, "orsen_calc.dat", model);
        EXPECT_FALSE(report.ok);
        EXPECT_EQ(report.detail, "line 176, item number: text where a number belongs: \"$K001\"");
        EXPECT_EQ(model.Estimate_Tables.size(), 1u);
    }
}

}  // namespace

namespace {

// The reader parses the file's CP932 bytes and decodes only its texts: whatever the bytes, it reads them as
// the decoding of the whole file reads (the same statement, or the same failure and the same line), also
// where a count is checked against what is left of the file, a number read ends at a blank and the reading
// goes on with list input, or the bytes of a large file are given back as they are passed.
TEST(EstimateFileRead, TheFilesBytesReadAsTheirDecodedText) {
    const std::filesystem::path soku = std::filesystem::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc";
    const std::string sample = test_support::Read_Bytes(soku / "sample_detail.dat");
    auto cp932 = [](const std::string& utf8) { return common::Utf8_To_Cp932(utf8).text; };
    // The sample with its records written `times` times over (a later record fills its item again).
    auto repeated = [&](int times) {
        const std::size_t records = sample.find("$K001");
        std::string text = sample;
        for (int k = 1; k < times; ++k) text += sample.substr(records);
        return text;
    };
    const std::string item_head = cp932(Header_Text() + "$K001\r\n1\r\n測量業務\r\n$M001\r\n1\r\n行\r\n");
    std::string kanji_line;
    for (int k = 0; k < 300; ++k) kanji_line += "漢";
    const std::string large = repeated(60);  // above the megabyte the reader gives back at a time
    const std::size_t late = large.find("\r\n", large.size() - 5000) + 2;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"the estimating program's file", test_support::Read_Bytes(Fixtures / "calc_program.dat")},
        {"the editor's file", test_support::Read_Bytes(Fixtures / "editor_forms.dat")},
        {"the surveying sample", sample},
        {"a large statement", large},
        {"a large statement cut at a line end", large.substr(0, late)},
        {"a large statement cut inside a value", large.substr(0, late - 3)},
        // 80 lines of 9 fields pass the 602 bytes left but not the 902 bytes of their decoded text.
        {"a line count past the bytes left, not past the text",
         item_head + "$T001\r\n1\r\n1\r\n0\r\n80\r\n" + cp932(kanji_line) + "\r\n"},
        {"a line count past the text",
         item_head + "$T001\r\n1\r\n1\r\n0\r\n120\r\n" + cp932(kanji_line) + "\r\n"},
        {"a number with a blank inside, then texts",
         [&] {
             std::string text = sample;
             const std::size_t at = text.find("\r\n 10 \r\n");
             text.replace(at, 8, "\r\n 1 0 \r\n");
             return text;
         }()},
        {"a byte that is not CP932", sample.substr(0, 30000) + "\x81\x20" + sample.substr(30000)},
        {"a lead byte at the end", sample + "\x82"},
        // Found only once the memory of the bytes before it could have been given back.
        {"a large statement with a byte that is not CP932 near its end",
         large.substr(0, late) + "\x81\x20" + large.substr(late)},
    };
    test_support::Temp_Folder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const common::Convert_Result decoded = common::Cp932_To_Utf8(c.bytes);
        Reader_Settings brevak;
        brevak.keep_cut_short = true;
        for (const Reader_Settings& switches : {Reader_Settings{}, brevak}) {
            Estimate_Model from_bytes, from_text, from_file;
            from_file.Statement_Head.Location = from_text.Statement_Head.Location = "before";
            from_bytes.Statement_Head.Location = "before";
            const Read_Report bytes = Estimate_Bytes_Read(c.bytes, "w/orsen_calc.dat", from_bytes, switches);
            const std::filesystem::path path = folder.Write("orsen_calc.dat", c.bytes);
            Reader_Settings giving_back = switches;
            giving_back.give_back_from = 0;
            const Read_Report file = Estimate_File_Read(path, from_file, giving_back);
            if (!decoded.ok) {
                // Refused as the whole file's decoding refuses it.
                const common::Read_Result whole = common::Read_Cp932_File(path);
                ASSERT_FALSE(whole.ok);
                EXPECT_FALSE(file.ok);
                EXPECT_EQ(file.detail, whole.message);
                EXPECT_FALSE(bytes.ok);
                EXPECT_NE(bytes.detail.find("バイト目"), std::string::npos) << bytes.detail;
                EXPECT_EQ(from_bytes.Statement_Head.Location, "before");
                continue;
            }
            const Read_Report text =
                Estimate_Text_Read(decoded.text, "w/orsen_calc.dat", from_text, switches);
            Expect_Same_Reading(text, from_text, bytes, from_bytes);
            Expect_Same_Reading(text, from_text, file, from_file);
        }
    }
}

}  // namespace

namespace {

// A statement of a few megabytes has its records read in stretches side by side, from its bytes or from a
// file whose memory is given back as the stretches pass it. Whatever the records hold, the statement and the
// report are those of a reading in one go: a stretch that meets an item an earlier one made, a record that
// writes to its whole table or empties its row, a file that ends inside its last record. Of the texts every
// record gives its table, the last record's count.
TEST(EstimateFileRead, AStatementReadInStretchesReadsAsInOneGo) {
    Estimate_Model sample;
    ASSERT_TRUE(
        Estimate_File_Read(
            std::filesystem::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc" / "sample_detail.dat", sample)
            .ok);
    // The sample's plain rows copied as further rows of their table, as a large statement grows.
    Estimate_Table& table = sample.Estimate_Tables[1];
    std::vector<Estimate_Row> plain;
    for (std::int32_t r = 1; r <= table.Row_Count; ++r) {
        const Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
        bool own = false;
        for (const auto& [n, item] : row.Items) own = own || item.Has_Breakdown == 1;
        if (!own && row.Base_Item_Count == 0 && row.Item_Count > 0) plain.push_back(row);
    }
    ASSERT_FALSE(plain.empty());
    while (Estimate_File_Text(sample).size() < (std::size_t{5} << 20))
        for (int copy = 0; copy < 10; ++copy)
            for (const Estimate_Row& row : plain) {
                table.Rows.push_back(row);
                table.Row_Count += 1;
                table.Rows.back().Row_No = table.Row_Count;
            }
    const std::string large = Estimate_File_Text(sample);
    const std::string tag = "\"$K001\"\r\n";
    const std::size_t first = large.find(tag), second = large.find(tag, first + 1), last = large.rfind(tag);
    ASSERT_NE(second, std::string::npos);
    const std::string name = "\r\n\"" + table.Domain_Name + "\"\r\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"rows copied", large},
        {"the last record names its table anew", large.substr(0, last) +
                                                     [&] {
                                                         std::string record = large.substr(last);
                                                         record.replace(record.find(name), name.size(),
                                                                        "\r\n別の業務名\r\n");
                                                         return record;
                                                     }()},
        {"the first record again at the end", large + large.substr(first, second - first)},
        {"a table without rows at the end", large + "$K002\r\n2\r\n設計業務\r\n"},
        {"an empty row at the end", large + "$K001\r\n1\r\n測量業務\r\n$M099\r\n" +
                                        std::to_string(table.Row_Count + 1) + "\r\n空き\r\n"},
        {"a record cut short at the end", large + "$K001\r\n1\r\n測量業務\r\n$M001\r\n1\r\n"},
        {"a damaged record in the middle",
         [&] {
             std::string text = large;
             const std::size_t at = text.find("\r\n", text.size() / 2);
             const std::size_t record = text.find(tag, at);
             text.insert(record,
                         "$K001\r\n1\r\n測量業務\r\n$M001\r\n1\r\n名\r\n$T001\r\n1\r\n1\r\n0\r\n-4\r\n");
             return text;
         }()},
    };
    test_support::Temp_Folder folder;
    Reader_Settings brevak;
    brevak.keep_cut_short = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = common::Utf8_To_Cp932(c.text).text;
        const std::filesystem::path path = folder.Write("orsen_calc.dat", bytes);
        for (const Reader_Settings& switches : {Reader_Settings{}, brevak}) {
            Reader_Settings one_go = switches, giving_back = switches;
            one_go.stretch_from = std::numeric_limits<std::size_t>::max();
            giving_back.give_back_from = 0;
            Estimate_Model whole;
            const Read_Report together = Estimate_Bytes_Read(bytes, path.string(), whole, one_go);
            Estimate_Model from_bytes, from_file;
            const Read_Report bytes_read = Estimate_Bytes_Read(bytes, path.string(), from_bytes, switches);
            const Read_Report file_read = Estimate_File_Read(path, from_file, giving_back);
            Expect_Same_Reading(together, whole, bytes_read, from_bytes);
            Expect_Same_Reading(together, whole, file_read, from_file);
        }
    }
}

}  // namespace
