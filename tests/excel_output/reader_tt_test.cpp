// The new layout's reading of the result file: "$TT" items with their labour-class heads, breakdown rows
// and own lines, each case one small hand-made file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "excel_output/brevak_reader.h"

namespace {

using namespace brevak;

template <class Text>
std::string S(const Text& text) {
    return std::string(std::string_view(text));
}

std::string Header() {
    std::string text;
    for (int n = 1; n <= 9; ++n) text += "$HEAD" + std::to_string(n) + ",,0,0,0,0,0,0,0,0,0\r\n";
    return text + "$HEAD10,工事名,場所,概要,0,0,提出先,2024/03/15,0,0,0\r\n";
}

// Fields 13-53 of a record with line flag 0.
std::string Tail() {
    return "見出し,表題,1,2,式,,0,,0,,0,,0,,0,1.5,51,0,参照\r\n";
}

// A "$TT" record: `heads` is the count as written followed by the names and values it is given; rows are
// "code,name,v1..v10"; lines "name,spec,qty,unit,price".
std::string TT_Record(int r, const std::string& code, const std::string& heads,
                      const std::vector<std::string>& rows, const std::vector<std::string>& lines) {
    std::string text = "$K001,1,設計業務,$M001," + std::to_string(r) + ",行," + code + ",1,0,0," + heads +
                       "\r\n" + std::to_string(rows.size()) + "\r\n";
    for (const std::string& row : rows) text += row + "\r\n";
    text += std::to_string(lines.size()) + "\r\n";
    for (const std::string& line : lines) text += line + ",0,備考,0,0\r\n";
    return text + Tail();
}

std::string Ordinary(int r, const std::string& code, const std::string& line, int n = 1) {
    return "$K001,1,設計業務,$M001," + std::to_string(r) + ",行," + code + "," + std::to_string(n) +
           ",0,0,1\r\n" + line + ",0,備考,0,0\r\n" + Tail();
}

const std::string Three_Heads = "3,主任技師,技師A,技師B,3,50000,40000,30000";
const std::string Row_A = "R01,打合せ,1,2,3,0,0,0,0,0,0,0";
const std::string Row_B = "R02,照査,0.5,0,1,0,0,0,0,0,0,9";
const std::vector<std::string> Three_Lines = {"旅費,旅費  往復,2,回,8000", "資料,資料  複写,1,式,5000",
                                              "計算,計算  電算,3,時間,1200"};

editor::Estimate_Model Read_Ok(const std::string& text) {
    editor::Estimate_Model model;
    const editor::Read_Report report = Estimate_Text_Read_TT(text, "/w/data/orsen_calc.dat", model);
    EXPECT_TRUE(report.ok) << report.detail;
    EXPECT_FALSE(report.cut_short) << report.detail;
    return model;
}

TEST(BrevakReaderTT, BreakdownFormByItsCounts) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<std::string> lines;
        int line_count;
        std::size_t lines_size;     // Lines 0 To n
        std::size_t tt_lines_size;  // TT_Lines 0 To n
    };
    const Case cases[] = {
        {"B 2 N 3", {Row_A, Row_B}, Three_Lines, 2, 3, 4},
        {"B 2 N 0", {Row_A, Row_B}, {}, 2, 3, 1},
        {"B 0 N 3", {}, Three_Lines, 3, 1, 4},
        {"B 0 N 0", {}, {}, 0, 1, 1},
    };
    for (const Case& c : cases) {
        // Each item is followed by an ordinary record that must read whole: the item went on with field 13.
        const editor::Estimate_Model model =
            Read_Ok(Header() + TT_Record(1, "$TT001", Three_Heads, c.rows, c.lines) +
                    Ordinary(2, "$T001", "次,,4,式,100"));
        const editor::Estimate_Item& item = model.Estimate_Tables[1].Rows[1].Items[1];
        EXPECT_EQ(item.Line_Count, c.line_count) << c.what;
        EXPECT_EQ(item.Lines.size(), c.lines_size) << c.what;
        EXPECT_EQ(item.TT_Lines.size(), c.tt_lines_size) << c.what;
        EXPECT_EQ(item.Head_Count, 3) << c.what;
        EXPECT_EQ(S(item.Heads.Names(2)), "技師A") << c.what;
        EXPECT_EQ(item.Heads.Values(3), 30000) << c.what;
        EXPECT_EQ(S(item.Label_13), "見出し") << c.what;
        EXPECT_EQ(item.Value_48, 1.5) << c.what;
        EXPECT_EQ(model.Estimate_Tables[1].Rows[2].Items[1].Lines[1].Qty, 4) << c.what;
        if (c.rows.size() == 2) {
            // Lines(k).Name holds the breakdown row's code; each row carries ten numbers.
            EXPECT_EQ(S(item.Lines[2].Name), "R02") << c.what;
            EXPECT_EQ(S(item.Breakdown_Rows[2].Name), "照査") << c.what;
            EXPECT_EQ(item.Breakdown_Rows[2].Values[10], 9) << c.what;
            EXPECT_EQ(item.Breakdown_Rows[1].Values[2], 2) << c.what;
        }
        if (c.lines.size() == 3) {
            EXPECT_EQ(S(item.TT_Lines[3].Spec), "計算  電算") << c.what;
            EXPECT_EQ(item.TT_Lines[1].Unit_Price, 8000) << c.what;
            EXPECT_EQ(S(item.TT_Lines[2].Remark), "備考") << c.what;
        }
    }
}

TEST(BrevakReaderTT, HeadCountsAndItemCodes) {
    // A heads count of 0 reads one name and one number.
    editor::Estimate_Model model =
        Read_Ok(Header() + TT_Record(1, "$TT001", "0,旅費交通費,0,12000", {}, {"旅費,旅費,1,式,12000"}));
    const editor::Estimate_Item& one = model.Estimate_Tables[1].Rows[1].Items[1];
    EXPECT_EQ(one.Head_Count, 1);
    EXPECT_EQ(S(one.Heads.Names(1)), "旅費交通費");
    EXPECT_EQ(one.Heads.Values(1), 12000);

    // "$TT999" is a breakdown item; "$T999" and "$％" are ordinary ones (a "$％" entry takes a place that a
    // "$T" code of its row opened: the counting pass sizes the rows by those alone).
    model = Read_Ok(Header() + TT_Record(1, "$TT999", Three_Heads, {Row_A}, {}) +
                    Ordinary(2, "$T999", "単,,1,式,100", 2) + Ordinary(2, "$％", "率,,5,％,100", 1));
    EXPECT_EQ(model.Estimate_Tables[1].Rows[1].Items[1].Breakdown_Count, 1);
    EXPECT_EQ(S(model.Estimate_Tables[1].Rows[2].Items[2].Lines[1].Name), "単");
    EXPECT_EQ(model.Estimate_Tables[1].Rows[2].Items[2].Head_Count, 0);
    EXPECT_EQ(S(model.Estimate_Tables[1].Rows[2].Items[1].Lines[1].Unit), "％");

    // Eleven heads: the read-error message.
    std::string eleven = "11";
    for (int k = 1; k <= 11; ++k) eleven += ",h" + std::to_string(k);
    eleven += ",11";
    for (int k = 1; k <= 11; ++k) eleven += ",1";
    editor::Estimate_Model bad;
    const editor::Read_Report report =
        Estimate_Text_Read_TT(Header() + TT_Record(1, "$TT001", eleven, {}, {}), "/w/orsen_calc.dat", bad);
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.message, "/w/orsen_calc.datにエラーがありました。終了します。");
    EXPECT_EQ(report.title, "入力データチェック");
}

TEST(BrevakReaderTT, ContentBlocksAndFilesCutShort) {
    // A content block after a "$TT" record is read as in layouts 1 and 2.
    editor::Estimate_Model model =
        Read_Ok(Header() + TT_Record(1, "$TT001", Three_Heads, {Row_A}, Three_Lines) +
                "$NAIYOU,2,first,second\r\n" + Ordinary(2, "$T001", "次,,4,式,100"));
    EXPECT_EQ(S(model.Estimate_Tables[1].Rows[1].Items[1].Content(0)), "first second ");
    EXPECT_EQ(model.Estimate_Tables[1].Rows[2].Items[1].Lines[1].Qty, 4);

    // Cut inside the second "$TT" record: a read error, no part of the estimate kept.
    const std::string whole = Header() + TT_Record(1, "$TT001", Three_Heads, {Row_A}, Three_Lines) +
                              TT_Record(2, "$TT002", Three_Heads, {Row_A, Row_B}, Three_Lines);
    editor::Estimate_Model partial;
    const editor::Read_Report report =
        Estimate_Text_Read_TT(whole.substr(0, whole.size() - 60), "/w/orsen_calc.dat", partial);
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.message, "/w/orsen_calc.datにエラーがありました。終了します。");
}

// The surveying sample's detail file (heads and breakdown rows after "$TT", a per-class travel entry with a
// heads count of 0) reads whole.
TEST(BrevakReaderTT, SurveyingDetailSampleReadsWhole) {
    const auto path = std::filesystem::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc" / "sample_detail.dat";
    editor::Estimate_Model model;
    const editor::Read_Report report = Estimate_File_Read_TT(path.string(), model);
    ASSERT_TRUE(report.ok) << report.detail;
    EXPECT_FALSE(report.cut_short);
    int breakdown_items = 0;
    for (const editor::Estimate_Table& table : model.Estimate_Tables)
        for (const editor::Estimate_Row& row : table.Rows)
            for (int i = 0; i <= row.Items.Upper(); ++i)
                if (row.Items.Find(i) && row.Items[i].Type_Code.starts_with("$TT")) ++breakdown_items;
    EXPECT_GT(breakdown_items, 0);
}

// brevak refuses a statement by the amounts nimboEdit prints for it. A breakdown item counts its draftsman's
// cost as labour unless it carries the pair that splits him off, whatever its place once the コメント labels
// are sorted out of the pairs: here it is the 15th pair and a comment comes before it, so the draftsman's
// 2,000,000,000,000,000 yen stay out and the item is 300 yen. A closing line counted by
// quantity and unit price prints their product, not the amount the file gives it: 2 日 at 600,000,000,000,000
// yen are beyond what a statement holds, however small the file says they come to.
TEST(BrevakReaderTT, AmountsAreTestedAsNimboEditPrintsThem) {
    std::string pairs = ",コメント打合せ記録,0";
    for (int k = 2; k <= 14; ++k) pairs += ",,0";
    pairs += ",労務費 製図工×1.0式,0";
    const std::string draftsman_apart =
        std::string(
            "$K002,2,設計業務,$M001,1,行,$TT001,1,1,0,8,技師,技師補,助手,作業員,操作員,補助員,技術員,"
            "製図工,") +
        "8,100,0,0,0,0,0,0,2000000000000000\r\n1\r\nR01,作図,1,0,0,0,0,0,0,1,0,0\r\n0\r\n" +
        "見出し,表題,1,2,式" + pairs + ",1.5,,0,51,0,参照\r\n";
    std::string empty_pairs;
    for (int k = 1; k <= 15; ++k) empty_pairs += ",,0";
    const std::string day_line =
        "$K001,1,測量業務,$M001,1,測量,$T000,0,1,0,1\r\n日当,,2,日,600000000000000,1200,,0,"
        "0\r\n見出し,表題,1,1,式" +
        empty_pairs + ",0,,0,0,0,\r\n";

    editor::Estimate_Model edited;
    const editor::Read_Report read =
        editor::Estimate_Text_Read(Header() + draftsman_apart, "/w/orsen_calc.dat", edited);
    ASSERT_TRUE(read.ok) << read.detail;
    EXPECT_EQ(edited.Estimate_Tables[2].Rows[1].Items[1].Value_51, 300);
    editor::Estimate_Model model;
    const editor::Read_Report breakdown =
        Estimate_Text_Read_TT(Header() + draftsman_apart, "/w/orsen_calc.dat", model);
    EXPECT_TRUE(breakdown.ok) << breakdown.detail;

    for (const bool tt : {false, true}) {
        SCOPED_TRACE(tt ? "new layout" : "layouts 1 and 2");
        const editor::Read_Report closing =
            tt ? Estimate_Text_Read_TT(Header() + day_line, "/w/orsen_calc.dat", model)
               : Estimate_Text_Read_Old(Header() + day_line, "/w/orsen_calc.dat", model);
        EXPECT_FALSE(closing.ok);
        EXPECT_EQ(closing.detail, "測量業務 測量の金額が999,999,999,999,999円を超えています");
    }
}

}  // namespace
