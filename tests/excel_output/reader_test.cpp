// brevak's command line and its reading of the result file: hand-made CP932 files of the estimating
// program, each case one small file that shows one record rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp932_file.h"
#include "excel_output/brevak_reader.h"
#include "excel_output/brevak_state.h"
#include "support/temp_folder.h"

namespace {

using namespace brevak;

// Model texts are std::string or a short text type that converts to a view.
template <class Text>
std::string S(const Text& text) {
    return std::string(std::string_view(text));
}

std::string Header() {
    std::string text;
    for (int n = 1; n <= 9; ++n)
        text += "$HEAD" + std::to_string(n) + ",,0,0,0,0,0,0,0,0,0\r\n";
    text += "$HEAD10,工事名,場所,概要,0,0,提出先,2024/03/15,0,0,123\r\n";
    return text;
}

struct Pair {
    std::string label;
    std::string rate;
};

// An ordinary record of the estimating program (fields 1-53), its lines "name,spec,qty,unit,price".
std::string Record(int t, const std::string& row_code, int r, const std::string& item_code, int n,
                   const std::vector<std::string>& lines, int flag = 0, const std::vector<Pair>& pairs = {}) {
    std::string text = "$K00" + std::to_string(t) + "," + std::to_string(t) + ",業務" + std::to_string(t) +
                       "," + row_code + "," + std::to_string(r) + ",行" + std::to_string(r) + "," +
                       item_code + "," + std::to_string(n) + "," + std::to_string(flag) + ",0," +
                       std::to_string(lines.size()) + "\r\n";
    for (const std::string& line : lines) text += line + ",,備考,0,0\r\n";
    text += "見出し,表題,1,2,式";
    const int count = flag == 1 ? 15 : 5;
    for (int k = 0; k < count; ++k) {
        const Pair pair = k < static_cast<int>(pairs.size()) ? pairs[static_cast<std::size_t>(k)] : Pair{"", "0"};
        text += "," + pair.label + "," + pair.rate;
    }
    text += ",1.5";
    if (flag == 1) text += ",四九,50";
    text += ",51,0,参照\r\n";
    return text;
}

editor::Estimate_Model Read_Ok(const std::string& text, const std::string& path = "/w/data/orsen_calc.dat") {
    editor::Estimate_Model model;
    editor::Read_Report report = Estimate_Text_Read_Old(text, path, model);
    EXPECT_TRUE(report.ok) << report.detail;
    EXPECT_FALSE(report.cut_short) << report.detail;
    return model;
}

TEST(BrevakCommandLine, PathIsAllButTheLastTwoCharacters) {
    struct Case {
        std::vector<std::string> args;
        std::string path;
        int layout;
    };
    const Case cases[] = {
        {{"/app/data/orsen_calc.dat", "2"}, "/app/data/orsen_calc.dat", 2},
        {{"/my", "folder/orsen_calc.dat", "1"}, "/my folder/orsen_calc.dat", 1},  // blanks need no quotes
        {{"/a.dat", "4"}, "/a.dat", 4},
        {{"/a.dat", "x"}, "/a.dat", 0},  // no digit: nothing is built
        {{" 2"}, "", 2},                 // two characters: an empty path
        {{"2"}, "", 0},
        {{}, "", 0},
    };
    for (const Case& c : cases) {
        const std::string line = Command_Line_Get(c.args);
        const Command_Line split = Command_Line_Split(line);
        EXPECT_EQ(split.Result_Path, c.path) << line;
        EXPECT_EQ(split.Excel_Layout, c.layout) << line;
    }
}

TEST(BrevakReader, TablesAndProgressScale) {
    editor::Estimate_Model model = Read_Ok(Header() + Record(1, "$M001", 1, "$T001", 1, {"a,,1,式,100"}) +
                                          Record(1, "$M001", 2, "$T001", 1, {"b,,1,式,100"}) +
                                          Record(3, "$M001", 1, "$T001", 1, {"c,,1,式,100"}));
    ASSERT_EQ(model.Estimate_Tables.size(), 4u);
    EXPECT_EQ(model.Progress_Scale, 6);
    EXPECT_EQ(model.Estimate_Tables[2].Row_Count, 0);
    EXPECT_EQ(S(model.Estimate_Tables[1].Rows[2].Items[1].Lines[1].Name), "b");
    EXPECT_EQ(S(model.Estimate_Tables[3].Domain_Name), "業務3");
    // "$HEAD10": its tenth value is dropped, a 0 for a date is no date.
    EXPECT_EQ(S(model.Statement_Head.Job_Name_10), "工事名");
    EXPECT_EQ(S(model.Statement_Head.Period_From), "");
    EXPECT_EQ(S(model.Statement_Head.Issue_Date), "2024/03/15");
    EXPECT_EQ(model.Statement_Head.Adjust_Amount, 0);
}

TEST(BrevakReader, ContentLabelsLumpAndZeroLineEntries) {
    // A content block after a record.
    editor::Estimate_Model model = Read_Ok(Header() + Record(1, "$M001", 1, "$T001", 1, {"a,,1,式,100"}) +
                                          "$NAIYOU,2,first,second\r\n");
    const editor::Estimate_Item& item = model.Estimate_Tables[1].Rows[1].Items[1];
    EXPECT_EQ(item.Content_Count, 2);
    EXPECT_EQ(S(item.Content(1)), "first");
    EXPECT_EQ(S(item.Content(0)), "first second ");

    // Labels A, "コメント" X, B: each rate moves with its label.
    model = Read_Ok(Header() + Record(1, "$M001", 1, "$T001", 1, {"a,,1,式,100"}, 1,
                                      {{"A", "1.1"}, {"コメントX", "0"}, {"B", "1.2"}}));
    const editor::Estimate_Item& labelled = model.Estimate_Tables[1].Rows[1].Items[1];
    EXPECT_EQ(S(labelled.Corr_Labels(1)), "A");
    EXPECT_EQ(labelled.Corr_Rates(1), 1.1);
    EXPECT_EQ(S(labelled.Corr_Labels(2)), "B");
    EXPECT_EQ(labelled.Corr_Rates(2), 1.2);
    EXPECT_EQ(S(labelled.Corr_Labels(3)), "");
    EXPECT_EQ(S(labelled.Comment_Labels(1)), "X");
    EXPECT_EQ(S(labelled.Text_49), "四九");

    // A "$T000" item numbered 0 in row 3: its lines in Base_Items(3), its fields 13-17 in Base_Items(0).
    model = Read_Ok(Header() + Record(1, "$M001", 1, "$T001", 1, {"a,,1,式,100"}) +
                    Record(1, "$M001", 2, "$T001", 1, {"b,,1,式,100"}) +
                    Record(1, "$M001", 3, "$T000", 0, {"一括,,1,式,500", "諸経費,,1,式,50"}));
    const editor::Estimate_Row& row = model.Estimate_Tables[1].Rows[3];
    ASSERT_EQ(row.Base_Items.Upper(), 3);
    EXPECT_EQ(row.Base_Items[3].Line_Count, 2);
    EXPECT_EQ(S(row.Base_Items[3].Lines[2].Name), "諸経費");
    EXPECT_EQ(S(row.Base_Items[0].Label_13), "見出し");
    EXPECT_EQ(row.Base_Items[0].Value_48, 1.5);

    // An entry of no lines goes on with fields 13-53; the next record reads whole.
    model = Read_Ok(Header() + Record(1, "$M001", 1, "$T001", 1, {}) +
                    Record(1, "$M001", 2, "$T001", 1, {"b,,2,式,100"}));
    EXPECT_EQ(model.Estimate_Tables[1].Rows[1].Items[1].Line_Count, 0);
    EXPECT_EQ(S(model.Estimate_Tables[1].Rows[1].Items[1].Label_13), "見出し");
    EXPECT_EQ(model.Estimate_Tables[1].Rows[2].Items[1].Lines[1].Qty, 2);
}

TEST(BrevakReader, CommentRecordFillsTheItemLastReadAndTakesTwoContentBlocks) {
    std::string comment = "$K001,1,業務1,$C001,5,六,七,0,1,0,0\r\n見出し,表題,1,2,式";
    for (int k = 1; k <= 15; ++k) comment += k == 7 ? ",コメント注,0" : (k == 6 ? ",補正,1.3" : ",,0");
    comment += ",1.5,四九,50,51,0,参照C\r\n$NAIYOU,1,one\r\n$NAIYOU,1,two\r\n";
    editor::Estimate_Model model =
        Read_Ok(Header() + Record(1, "$M001", 1, "$T001", 1, {"a,,1,式,100"}) + comment +
                Record(1, "$M001", 2, "$T001", 1, {"b,,1,式,100"}));
    const editor::Estimate_Item& item = model.Estimate_Tables[1].Rows[1].Items[1];
    EXPECT_EQ(S(item.Ref_Text), "参照C");
    EXPECT_EQ(item.Line_Flag, 1);
    // Labels 1-5 of the item stay (empty), 6-15 are the comment's, the note closes up.
    EXPECT_EQ(S(item.Corr_Labels(6)), "補正");
    EXPECT_EQ(item.Corr_Rates(6), 1.3);
    EXPECT_EQ(S(item.Corr_Labels(7)), "");
    EXPECT_EQ(S(item.Comment_Labels(1)), "注");
    EXPECT_EQ(S(item.Content(0)), "one two ");
    EXPECT_EQ(S(model.Estimate_Tables[1].Comment.Text_6), "六");
    EXPECT_EQ(S(model.Estimate_Tables[1].Rows[2].Items[1].Lines[1].Name), "b");
}

TEST(BrevakReader, PathsDamagedAndCutShortFiles) {
    const std::string two = Header() + Record(1, "$M001", 1, "$T001", 1, {"a,,1,式,100"}) +
                            Record(1, "$M001", 2, "$T001", 1, {"b,,1,式,100"});
    // A file is read for its records whatever its name: a workbook is never built from its header alone.
    for (const char* name : {"/w/ORSEN_CALC.DAT", "/w/orsen_calc.dat", "/w/copy.txt", "/w/result"}) {
        editor::Estimate_Model model = Read_Ok(two, name);
        ASSERT_EQ(model.Estimate_Tables.size(), 2u) << name;
        EXPECT_EQ(model.Estimate_Tables[1].Row_Count, 2) << name;
        EXPECT_EQ(S(model.Estimate_Tables[1].Rows[1].Items[1].Type_Code), "$T001") << name;
        EXPECT_EQ(S(model.Estimate_Tables[1].Rows[2].Items[1].Lines[1].Name), "b") << name;
    }

    struct Bad {
        const char* what;
        std::string text;
    };
    const Bad bad[] = {
        {"text for a number", Header() + "$K001,1,業務1,$M001,x,行\r\n"},
        {"item beyond its row", Header() + "$K001,1,業務1,$M001,1,行,$T001,1,0,0,0\r\n$T009\r\n"},
        {"content count over 10", Header() + Record(1, "$M001", 1, "$T001", 1, {"a,,1,式,1"}) + "$N,11\r\n"},
        {"row number beyond 16 bits", Header() + "$K001,1,業務1,$M001,40000,行\r\n"},
        {"header cut short", "$HEAD1,,0\r\n"},
    };
    for (const Bad& b : bad) {
        editor::Estimate_Model damaged;
        editor::Read_Report report = Estimate_Text_Read_Old(b.text, "/w/orsen_calc.dat", damaged);
        EXPECT_FALSE(report.ok) << b.what;
        EXPECT_EQ(report.message, "/w/orsen_calc.datにエラーがありました。終了します。") << b.what;
        EXPECT_EQ(report.title, "入力データチェック") << b.what;
    }

    // Cut inside the second record, at a line end or inside a value: a read error, nothing of it kept.
    for (const std::size_t cut_at : {two.rfind("\r\n", two.size() - 3) + 2, two.size() - 20}) {
        editor::Estimate_Model partial;
        editor::Read_Report report =
            Estimate_Text_Read_Old(two.substr(0, cut_at), "/w/orsen_calc.dat", partial);
        EXPECT_FALSE(report.ok) << cut_at;
        EXPECT_EQ(report.message, "/w/orsen_calc.datにエラーがありました。終了します。");
        EXPECT_EQ(report.title, "入力データチェック");
    }
}

TEST(BrevakReader, CP932FileAndScratchTable) {
    test_support::Temp_Folder folder;
    const auto path = folder.Path() / "orsen_calc.dat";
    ASSERT_TRUE(common::Write_Cp932_File(path, Header() + Record(1, "$M001", 1, "$T001", 1, {"測量,,1,式,100"})).ok);
    editor::Estimate_Model model;
    ASSERT_TRUE(Estimate_File_Read_Old(path.string(), model).ok);
    EXPECT_EQ(S(model.Estimate_Tables[1].Rows[1].Items[1].Lines[1].Name), "測量");
    EXPECT_EQ(model.Work_Path, path.string());

    editor::Estimate_Model missing;
    editor::Read_Report report = Estimate_File_Read_Old("", missing);  // a command line of two characters
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.message, "にエラーがありました。終了します。");

    model.Estimate_Tables[0].Row_Count = 4;
    model.Estimate_Tables[0].Domain_Name = "x";
    Scratch_Table_Clear(model, "/w/orsen_calc.dat");
    EXPECT_EQ(model.Estimate_Tables[0].Row_Count, 0);
    EXPECT_EQ(model.Estimate_Tables[0].Rows.size(), 1u);
    EXPECT_EQ(S(model.Estimate_Tables[0].Domain_Name), "x");
    Scratch_Table_Clear(model, "/w/orsen_calc.DAT");
    EXPECT_EQ(S(model.Estimate_Tables[0].Domain_Name), "");
}

}  // namespace

namespace {

// The surveying sample's result file as the estimating program writes it for layouts 1 and 2 reads whole;
// its breakdown form (heads and breakdown rows after "$TT", layout 3's) is a read error here.
TEST(BrevakReader, SurveyingSampleReadsWhole) {
    const auto folder = std::filesystem::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc";
    editor::Estimate_Model detail;
    EXPECT_FALSE(brevak::Estimate_File_Read_Old((folder / "sample_detail.dat").string(), detail).ok);
    const auto path = folder / "sample_summary.dat";
    editor::Estimate_Model model;
    editor::Read_Report report = brevak::Estimate_File_Read_Old(path.string(), model);
    ASSERT_TRUE(report.ok) << report.detail;
    EXPECT_FALSE(report.cut_short) << report.detail;
    ASSERT_GE(model.Estimate_Tables.size(), 2u);
    EXPECT_GT(model.Progress_Scale, 0);
    EXPECT_GT(model.Estimate_Tables[1].Row_Count, 0);
}

}  // namespace
