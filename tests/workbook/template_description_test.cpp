// Template descriptions: the example template built by the build step reads back with its cells, formats
// and page setup; the build step's file equals the in-process build; errors name file, line and token.
#include "platform/workbook/template_description.h"

#include <gtest/gtest.h>

#include "common/regular_file.h"
#include "platform/workbook/xlsx.h"

namespace workbook {
namespace {

const std::string Example = std::string(VALKARO_FIXTURES_DIR) + "/workbook/example_template.txt";

class Built_Template : public ::testing::Test {
  protected:
    void SetUp() override {
        Read_Result read = Read_Xlsx_File(EXAMPLE_TEMPLATE_XLSX);
        ASSERT_TRUE(read.ok()) << read.message;
        book = std::move(read.book);
        sheet = book->Find_Sheet("新積算書横");
        ASSERT_NE(sheet, nullptr);
    }
    std::unique_ptr<Workbook> book;
    Sheet* sheet = nullptr;
};

TEST_F(Built_Template, SheetsCellsAndComputedValues) {
    EXPECT_EQ(book->Sheet_Names(), (std::vector<std::string>{"新積算書横", "新内訳横"}));
    EXPECT_EQ(book->Active_Sheet()->Name(), "新内訳横");
    struct Case {
        const char* cell;
        const char* formula;  // what the Formula slot reads
        Value value;
    };
    const Case cases[] = {
        {"B2", "業　務　積　算　書", Value::Of_Text("業　務　積　算　書")},
        {"J14", "100", Value::Of_Number(100)},
        {"J15", "100", Value::Of_Number(100)},
        {"J20", "=SUM(J14:J19)", Value::Of_Number(1434.5)},
        {"J22", "=SUM(J20-J21)", Value::Of_Number(1434.5)},
        {"J23", "=ROUNDDOWN(SUM(J22)*0.05,0)", Value::Of_Number(71)},
        {"J24", "=SUM(J22:J23)", Value::Of_Number(1505.5)},
        {"B10", "=J22", Value::Of_Number(1434.5)},
    };
    for (const auto& c : cases) {
        auto at = *Parse_Cell_Ref(c.cell);
        EXPECT_EQ(sheet->Get_Formula(at.row, at.col), c.formula) << c.cell;
        EXPECT_EQ(sheet->Get_Value(at.row, at.col), c.value) << c.cell;
    }
    EXPECT_EQ(sheet->Comment(23, 10), "税率は作成時のもの");
    EXPECT_EQ(sheet->Merges(), (std::vector<Range>{Range{2, 2, 2, 10}}));

    // A formula filled over a range moves its relative references only.
    Sheet* block = book->Find_Sheet("新内訳横");
    EXPECT_EQ(block->Get_Formula(3, 1), "=A2+1");
    EXPECT_EQ(block->Get_Value(3, 1), Value::Of_Number(9));
    EXPECT_EQ(block->Get_Formula(1, 4), "=$A1*2");
    EXPECT_EQ(block->Get_Value(1, 4), Value::Of_Number(14));
}

TEST_F(Built_Template, FormatsBordersAndColumns) {
    const Style& title = sheet->Style_Of(2, 5);
    EXPECT_EQ(title.font, (Font{"ＭＳ 明朝", 14, true, false, false}));
    EXPECT_EQ(title.h_align, H_Align::Center);
    EXPECT_EQ(title.v_align, V_Align::Center);
    EXPECT_EQ(title.bottom, Border_Line::Double);
    EXPECT_EQ(title.top, Border_Line::None);

    // Column J's named style reaches the cells written in it; later lines lay over it.
    const Style& total = sheet->Style_Of(20, 10);
    EXPECT_EQ(total.number_format, "###,##0 ");
    EXPECT_EQ(total.h_align, H_Align::Right);
    EXPECT_EQ(total.font.size, 10.5);
    EXPECT_EQ(sheet->Style_Of(10, 2).number_format, "\\\\#,##0;");
    EXPECT_EQ(sheet->Style_Of(10, 2).h_align, H_Align::Left);
    EXPECT_EQ(sheet->Style_Of(21, 2).h_align, H_Align::Center);
    // An unwritten cell of the column shows the column format.
    EXPECT_EQ(sheet->Style_Of(40, 10).number_format, "###,##0 ");

    // Outline medium, inside thin: corner cells get the frame on their outer sides only.
    struct Edge {
        int row, col;
        Border_Line left, right, top, bottom;
    };
    using B = Border_Line;
    const Edge edges[] = {
        {14, 2, B::Medium, B::Thin, B::Medium, B::Thin},
        {24, 10, B::Thin, B::Medium, B::Thin, B::Medium},
        {18, 5, B::Thin, B::Thin, B::Thin, B::Thin},
    };
    for (const auto& e : edges) {
        const Style& s = sheet->Style_Of(e.row, e.col);
        EXPECT_EQ(s.left, e.left) << Cell_Name(e.row, e.col);
        EXPECT_EQ(s.right, e.right) << Cell_Name(e.row, e.col);
        EXPECT_EQ(s.top, e.top) << Cell_Name(e.row, e.col);
        EXPECT_EQ(s.bottom, e.bottom) << Cell_Name(e.row, e.col);
    }

    EXPECT_EQ(sheet->Column_Width(1), 2.5);
    EXPECT_EQ(sheet->Column_Width(5), 9.5);
    EXPECT_EQ(sheet->Column_Width(10), 14);
    EXPECT_EQ(sheet->Row_Height(1), 27);
    EXPECT_EQ(sheet->Row_Height(24), 20.25);
    EXPECT_EQ(sheet->Row_Height(30), 18);
}

TEST_F(Built_Template, PageSetup) {
    const Page_Setup& page = sheet->Page();
    EXPECT_EQ(page.orientation, Orientation::Landscape);
    EXPECT_EQ(page.paper_size, 12);  // B4 as a Japanese spreadsheet names it (JIS)
    EXPECT_EQ(page.scale, 85);
    EXPECT_NEAR(page.margin_left, 1.9 / 2.54, 1e-12);
    EXPECT_EQ(page.margin_top, 0.75);
    EXPECT_TRUE(page.center_horizontally);
    EXPECT_FALSE(page.center_vertically);
    EXPECT_EQ(page.print_area, (Range{1, 1, 25, 11}));
    EXPECT_EQ(page.row_breaks, std::set<int>{25});
    EXPECT_EQ(page.footer, "&C- &P -");
    EXPECT_EQ(page.header, "");
    const Page_Setup& block = book->Find_Sheet("新内訳横")->Page();
    EXPECT_EQ(block.paper_size, 34);  // B5 (ISO)
    EXPECT_EQ(block.fit_width, 1);
    EXPECT_EQ(block.fit_height, 0);
}

// The file of the build step is the file this layer writes for the description, byte for byte.
TEST(Template_Description, BuildStepWritesWhatTheLayerBuilds) {
    Description_Result built = Build_From_Description_Files({Example});
    ASSERT_TRUE(built.ok()) << built.message;
    std::string bytes;
    ASSERT_TRUE(Write_Xlsx_Bytes(*built.book, bytes).ok);
    common::Read_Result file = common::Read_File_Bytes(EXAMPLE_TEMPLATE_XLSX);
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(file.text, bytes);
}

TEST(Template_Description, LineEndsByteOrderMarkQuotesAndSeveralSources) {
    Description_Result built = Build_From_Description(
        {{"a.txt",
          "\xEF\xBB\xBFstyle 枠 border all thin\r\nsheet S\r\n  # note\r\n\r\ncell A1 \"say "
          "\"\"hi\"\"\"\r\n"},
         {"b.txt", "format A1 style 枠\ncell B1 \"\"\nsheet \"T 2\"\ncell A1 =S!A1&\" x\"  \n"}});
    ASSERT_TRUE(built.ok()) << built.message;
    Sheet* s = built.book->Find_Sheet("S");
    EXPECT_EQ(s->Get_Value(1, 1), Value::Of_Text("say \"hi\""));
    EXPECT_EQ(s->Style_Of(1, 1).left, Border_Line::Thin);
    EXPECT_TRUE(s->Get_Value(1, 2).Is_Empty());
    Sheet* t = built.book->Find_Sheet("T 2");
    EXPECT_EQ(t->Get_Formula(1, 1), "=S!A1&\" x\"");
    EXPECT_EQ(t->Get_Value(1, 1), Value::Of_Text("say \"hi\" x"));
    EXPECT_EQ(built.book->Active_Sheet()->Name(), "S");
}

// "merge RANGE rows" merges each row of the range on its own, as the lines of a page whose name spans
// several columns; a word other than rows after the range is refused.
TEST(Template_Description, MergeRowsMergesEachRowOnItsOwn) {
    Description_Result built =
        Build_From_Description({{"t.txt", "sheet S\nmerge B5:D7 rows\nmerge F1:G2\n"}});
    ASSERT_TRUE(built.ok()) << built.message;
    EXPECT_EQ(
        built.book->Find_Sheet("S")->Merges(),
        (std::vector<Range>{Range{5, 2, 5, 4}, Range{6, 2, 6, 4}, Range{7, 2, 7, 4}, Range{1, 6, 2, 7}}));
    EXPECT_EQ(Build_From_Description({{"t.txt", "sheet S\nmerge B5:D7 \"rows\"\n"}}).message,
              "t.txt:2: 余分な引数があります: 「rows」");
}

// ${NAME} in a text or a formula is the value the build gives NAME, in every cell of a range filled with it;
// a formula filled over a range moves its references after the value is in. Other texts keep their "$".
TEST(Template_Description, NamedValuesAreWhatTheBuildGives) {
    const Description_Values values{{"RATE", "0.1"}, {"PERCENT", "10"}};
    Description_Result built = Build_From_Description(
        {{"t.txt",
          "sheet S\ncell J23:J24 =SUM(J22)*${RATE}\ncell F24 \"（消費税は${PERCENT}％）\"\n"
          "cell A1 \"$A$1 ${PERCENT}${PERCENT}\"\n"}},
        values);
    ASSERT_TRUE(built.ok()) << built.message;
    const Sheet* s = built.book->Find_Sheet("S");
    EXPECT_EQ(s->Get_Formula(23, 10), "=SUM(J22)*0.1");
    EXPECT_EQ(s->Get_Formula(24, 10), "=SUM(J23)*0.1");
    EXPECT_EQ(s->Get_Formula(24, 6), "（消費税は10％）");
    EXPECT_EQ(s->Get_Formula(1, 1), "$A$1 1010");
}

struct Error_Case {
    const char* text;
    const char* message;  // the whole message of a one-source build named "t.txt"
};

TEST(Template_Description, ErrorsNameFileLineAndToken) {
    const Error_Case cases[] = {
        {"sheet S\ncelll B5 1\n", "t.txt:2: 知らないキーワードです: 「celll」"},
        {"cell B5 1\n", "t.txt:1: sheet の行より前には書けません: 「cell」"},
        {"sheet S\ncell B0 1\n", "t.txt:2: セル範囲ではありません: 「B0」"},
        {"sheet S\ncell B5 abc\n", "t.txt:2: 数値ではありません: 「abc」"},
        {"sheet S\ncell B5 \"abc\n", "t.txt:2: 閉じる \" がありません: 「\"abc」"},
        {"sheet S\nformat B5 style 無い\n", "t.txt:2: 定義されていないスタイルです: 「無い」"},
        {"sheet S\nformat B5 bold size\n", "t.txt:2: 引数が足りません: 「size」"},
        {"sheet S\nformat B5 border all thick2\n", "t.txt:2: 罫線の種類の指定ではありません: 「thick2」"},
        {"style x border outline thin\n",
         "t.txt:1: outline と inside は format の行でだけ使えます: 「outline」"},
        {"sheet S\nformat A1 fill 12345G\n", "t.txt:2: 色は RRGGBB の16進6桁で書きます: 「12345G」"},
        {"sheet S\npage paper B6\n", "t.txt:2: 用紙の名前ではありません: 「B6」"},
        {"sheet S\npage scale 5\n", "t.txt:2: 数値が範囲外です (10 から 400 まで): 「5」"},
        {"sheet S\npage orientation sideways\n", "t.txt:2: 用紙の向きの指定ではありません: 「sideways」"},
        {"sheet S\nrow 5:3 height 12\n", "t.txt:2: 行の範囲が逆です: 「5:3」"},
        {"sheet S\ncolumn B:A width 3\n", "t.txt:2: 列の範囲が逆です: 「B:A」"},
        {"sheet S\nmerge A1\ncomment A1 note\n", "t.txt:3: コメントは \"...\" で書きます: 「note」"},
        {"sheet S\ncell A1:Z99999 1\n", "t.txt:2: 範囲が大きすぎます: 「A1:Z99999」"},
        {"sheet S\nsheet s\n", "t.txt:2: 同じ名前のシートがあります: s: 「s」"},
        {"sheet S\nactive x\n", "t.txt:2: 余分な引数があります: 「x」"},
        {"# nothing\n", "t.txt: シートがひとつもありません"},
        {"sheet S\ncell A1 \"\xE6\x97\"\n", "t.txt:2: UTF-8 の文字ではありません (10 バイト目)"},
        {"sheet S\ncell J23 =SUM(J22)*${RATE}\n", "t.txt:2: 値の与えられていない名前です: 「${RATE}」"},
        {"sheet S\ncell A1 \"${RATE\"\n", "t.txt:2: 閉じる } がありません: 「${RATE」"},
    };
    for (const auto& c : cases) {
        Description_Result built = Build_From_Description({{"t.txt", c.text}});
        EXPECT_FALSE(built.ok()) << c.text;
        EXPECT_EQ(built.message, c.message) << c.text;
    }
    // A formula that does not parse is reported with the parser's reason and the formula.
    Description_Result bad = Build_From_Description({{"t.txt", "sheet S\ncell J20 =SUM(J14:J19\n"}});
    ASSERT_FALSE(bad.ok());
    EXPECT_TRUE(bad.message.starts_with("t.txt:2: ")) << bad.message;
    EXPECT_TRUE(bad.message.ends_with("「=SUM(J14:J19」")) << bad.message;
    // The second source's errors name the second file and its own line numbers.
    Description_Result second =
        Build_From_Description({{"a.txt", "sheet S\n"}, {"b.txt", "\nmerge A1:B2 x\n"}});
    EXPECT_EQ(second.message, "b.txt:2: 余分な引数があります: 「x」");
    Description_Result missing = Build_From_Description_Files({"/nonexistent/none.txt"});
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.message.starts_with("/nonexistent/none.txt: ")) << missing.message;
}

}  // namespace
}  // namespace workbook
