// The registered breakdowns file: a breakdown registered into the shipped file against a reviewed golden
// file, listed and loaded back with its amounts worked out again, the block numbers and default names, files
// that are missing, cut short or damaged, and the refusals that leave the file as it was.
#include "editor/model/daika_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/code_page.h"
#include "editor/model/estimate_reader.h"
#include "support/golden.h"
#include "support/temp_folder.h"

namespace {

using namespace editor;
namespace fs = std::filesystem;

const fs::path Fixtures = fs::path(VALKARO_FIXTURES_DIR) / "editor_model";
// Lies in the source tree, so the tests read it in place and register into a copy in a temporary
// folder.
const fs::path Shipped = fs::path(VALKARO_SOURCE_DIR) / "data" / Daika_File_Name;

// A statement with one table, one row and the breakdown item 3 selected: no head count but one class
// "製図工", two breakdown rows, two expense lines whose stored amounts are wrong, the line flag, a
// correction and a comment, and the content lines a and b.
Estimate_Model Breakdown_Model() {
    Estimate_Model model;
    // Tables, rows, items, breakdown rows and expense lines are used from index 1, so a vector is
    // one longer than its count: two slots for one table, three for two breakdown rows.
    model.Estimate_Tables.resize(2);
    Estimate_Table& table = model.Estimate_Tables[1];
    table.Domain_Code = "$K002";
    table.Domain_No = 1;
    table.Domain_Name = "設計業務";
    table.Row_Count = 1;
    table.Rows.resize(2);
    Estimate_Row& row = table.Rows[1];
    row.Row_Code = "$M001";
    row.Row_No = 1;
    row.Row_Name = "詳細設計";
    row.Item_Count = 3;
    row.Items.Reset(3);
    Estimate_Item& item = row.Items[3];
    item.Type_Code = "$TT003";
    item.Block_Mode = 3;
    item.Line_Flag = 1;
    // Disagrees with the class named in column 1. Registering sets it to 1, which the first test
    // checks on the model and on the loaded item.
    item.Head_Count = 0;
    item.Heads.Set_Name(1, "製図工");
    item.Heads.Set_Value(1, 20000);
    item.Breakdown_Count = 2;
    item.Breakdown_Rows.resize(3);
    item.Breakdown_Rows[1].Code = "A1";
    item.Breakdown_Rows[1].Name = "図面作成";
    item.Breakdown_Rows[1].Values[1] = 0.5;
    item.Breakdown_Rows[2].Code = "A2";
    item.Breakdown_Rows[2].Name = "照査";
    item.Breakdown_Rows[2].Values[1] = 1.25;
    // Does not match the two breakdown rows either; after registering it is 2, with one line for
    // each breakdown row.
    item.Line_Count = 7;
    item.TT_Line_Count = 2;
    item.TT_Lines.resize(3);
    item.TT_Lines[1] = {"", "電子計算機", 2, "時間", 1500.5, 999, "備考"};
    item.TT_Lines[2] = {"", "消耗品", 3, "式", 100, 1, ""};
    item.Label_13 = "新規内容";
    item.Sheet_Title = "橋梁設計";
    // Loading divides by Base_Qty and multiplies by Value_16. As neither is 1, a step left out or
    // swapped changes the expected amounts.
    item.Base_Qty = 2;
    item.Value_16 = 3;
    item.Base_Unit = "橋";
    item.Set_Correction(1, "補正A", 1.5);
    item.Set_Comment(1, "注記", 0);
    item.Value_48 = 1.1;
    item.Text_49 = "四十九";
    item.Value_50 = 50;
    // Differs from the 63195 that loading works out, so a value merely copied from the block would
    // show.
    item.Value_51 = 1;
    item.Ref_Text = "参照";
    item.Content_Count = 2;
    item.Set_Content(1, "a");
    item.Set_Content(2, "b");
    // Register_Breakdown is given no item: it writes the one these three indexes select, so they
    // must lead to item 3.
    model.Current_Table = 1;
    model.Current_Row = 1;
    model.Current_Item = 3;
    return model;
}

// Passes on the converted text without looking at the outcome, so the argument must hold only
// characters that CP932 has.
std::string Cp932(const std::string& utf8) {
    return common::Utf8_To_Cp932(utf8).text;
}

// A file of `blocks` blocks: the placeholder, then registrations named "登録n".
fs::path File_Of(const test_support::Temp_Folder& folder, int blocks) {
    // The file does not exist yet. The first registration creates it with the placeholder as block
    // 0, so `blocks` - 1 registrations give `blocks` blocks. With `blocks` 1 the loop does not run
    // and no file is made.
    const fs::path file = folder / Daika_File_Name;
    Estimate_Model model = Breakdown_Model();
    for (int b = 1; b < blocks; ++b)
        EXPECT_EQ(Register_Breakdown(file, model, "登録" + std::to_string(b)).status,
                  Daika_Register_Status::Written);
    return file;
}

// Follows one breakdown through the whole path: registered, compared as text, listed, then loaded
// into an empty item. The loaded amounts are checked against hand-worked numbers, not against the
// model.
TEST(DaikaFile, RegisteredIntoTheShippedFileListedAndLoadedBack) {
    test_support::Temp_Folder folder;
    const fs::path file = folder.Write(Daika_File_Name, test_support::Read_Bytes(Shipped));
    Estimate_Model model = Breakdown_Model();
    const Daika_Register_Result result = Register_Breakdown(file, model, "橋梁詳細");
    ASSERT_EQ(result.status, Daika_Register_Status::Written) << result.message;
    // The placeholder holds number 0, so the first registration gets 1.
    EXPECT_EQ(result.Block_No, 1);
    test_support::Expect_Golden(common::Read_Cp932_File(file).text, Fixtures / "daika_registered.roro");

    // The written item is adjusted in memory as the result-file writer adjusts it.
    const Estimate_Item& written = model.Estimate_Tables[1].Rows[1].Items[3];
    // The model held 0 heads and 7 lines before the registration. A line's name is taken from the
    // code of its breakdown row, here "A2", not from the row's name.
    EXPECT_EQ(written.Head_Count, 1);
    EXPECT_EQ(written.Line_Count, 2);
    EXPECT_EQ(written.Lines[2].Name, "A2");

    const Daika_List list = Breakdown_List(file);
    EXPECT_EQ(list.notice, "");
    // The placeholder is left out of the entries, yet it counts in the positions: the first entry
    // has position 1, the number Breakdown_Load takes.
    ASSERT_EQ(list.entries, (std::vector<Daika_Entry>{{"橋梁詳細", 1}}));

    // The block was registered from "$TT003" with mode 3. The target has a code and mode of its
    // own, which must survive the load: the contents are replaced, but the item keeps its
    // identity.
    Estimate_Item item;
    item.Type_Code = "$TT041";
    item.Block_Mode = 41;
    const Daika_Load_Result loaded = Breakdown_Load(file, 1, item);
    ASSERT_TRUE(loaded.ok) << loaded.message;
    EXPECT_EQ(item.Type_Code, "$TT041");
    EXPECT_EQ(item.Block_Mode, 41);
    EXPECT_EQ(item.Head_Count, 1);
    EXPECT_EQ(item.Heads.Names(1), "製図工");
    EXPECT_EQ(item.Breakdown_Count, 2);
    EXPECT_EQ(item.Line_Count, 2);
    EXPECT_EQ(item.Lines[1].Name, "A1");
    // The block keeps its classes in their columns: 製図工 heads class 1, not the draftsman's (class 8), so
    // its 0.5 and 1.25 days at 20000 are labour, which the direct amount takes.
    EXPECT_EQ(item.Breakdown_Rows[2].Labour_Amount, 25000);
    EXPECT_EQ(item.Breakdown_Rows[2].Drawing_Amount, 0);
    // Both rows together: 0.5 × 20000 = 10000 and 1.25 × 20000 = 25000.
    EXPECT_EQ(item.Labour_Amount, 35000);
    EXPECT_EQ(item.Drawing_Amount, 0);
    // Line amounts from unit price × quantity, rounded down, whatever the block holds.
    EXPECT_EQ(item.TT_Lines[1].Amount, 3001);
    // 3 × 100 = 300, where the model stored 1; the first line gives 2 × 1500.5 = 3001, where it
    // stored 999.
    EXPECT_EQ(item.TT_Lines[2].Amount, 300);
    EXPECT_EQ(item.Lines_Amount, 3301);
    EXPECT_EQ(item.Direct_Amount, 35000 + 3301);
    EXPECT_EQ(item.Rated_Amount, 42131);  // × 1.1, rounded down
    // 42131 / 2 = 21065.5 is rounded down before the multiplication, so Value_51 is 3 × 21065 =
    // 63195; rounding only at the end would give 63196.
    EXPECT_EQ(item.Unit_Amount, 21065);
    EXPECT_EQ(item.Value_51, 63195);
    EXPECT_EQ(item.Sheet_Title, "橋梁設計");
    EXPECT_EQ(item.Corr_Labels(1), "補正A");
    EXPECT_EQ(item.Comment_Labels(1), "注記");
    EXPECT_EQ(item.Text_49, "四十九");
    EXPECT_EQ(item.Ref_Text, "参照");
    EXPECT_EQ(item.Content_Count, 2);
    // Element 0 is the joined form of the content lines, with a blank after each one, the last
    // included.
    EXPECT_EQ(item.Content(0), "a b ");
    EXPECT_EQ(item.Content(2), "b");
}

// Ties the shipped file to Daika_Placeholder_Text byte for byte, so starting from it or from no
// file leads to the same first block. The empty notice shows that a placeholder alone counts as a
// whole file, not a damaged one.
TEST(DaikaFile, ShippedFileIsThePlaceholderBlock) {
    EXPECT_EQ(test_support::Read_Bytes(Shipped), Cp932(Daika_Placeholder_Text()));
    EXPECT_TRUE(Breakdown_List(Shipped).entries.empty());
    EXPECT_EQ(Breakdown_List(Shipped).notice, "");
}

// The new block's number equals the count of blocks already there, the placeholder included: four
// blocks are numbered 0 to 3, so the next is 4. An empty name becomes "新規代価" with that number in
// three digits; a given name is kept.
TEST(DaikaFile, BlockNumbersAndDefaultNames) {
    struct Case {
        const char* what;
        int blocks_before;  // 0: no file
        std::string name;
        const char* tag;
        std::string listed_name;
    };
    const Case cases[] = {
        {"no file: the placeholder first", 0, "", "\"$TITLE001\"", "新規代価001"},
        {"four blocks, empty name", 4, "", "\"$TITLE004\"", "新規代価004"},
        {"four blocks, a name", 4, "排水路", "\"$TITLE004\"", "排水路"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::Temp_Folder folder;
        // With 0 only the path is formed, so Register_Breakdown meets a missing file.
        const fs::path file = c.blocks_before ? File_Of(folder, c.blocks_before) : folder / Daika_File_Name;
        Estimate_Model model = Breakdown_Model();
        const Daika_Register_Result result = Register_Breakdown(file, model, c.name);
        ASSERT_EQ(result.status, Daika_Register_Status::Written) << result.message;
        const std::string text = common::Read_Cp932_File(file).text;
        // Block 0 with its empty name must stand first, also when the registration itself created
        // the file.
        EXPECT_TRUE(text.starts_with("\"$TITLE000\"\r\n\"\"\r\n"));
        // Tag and name are matched as neighbouring quoted lines, so a right name under a wrong
        // number does not pass.
        EXPECT_NE(text.find(std::string(c.tag) + "\r\n\"" + c.listed_name + "\"\r\n"), std::string::npos);
        const Daika_List list = Breakdown_List(file);
        ASSERT_FALSE(list.entries.empty());
        EXPECT_EQ(list.entries.back().Name, c.listed_name);
        EXPECT_EQ(list.entries.back().Position, result.Block_No);
        // Numbers start at 0 with the unlisted placeholder, so the count of entries equals the
        // last block's number.
        EXPECT_EQ(static_cast<int>(list.entries.size()), result.Block_No);
    }
}

// Each case spoils either the model or the file before registering, then expects the status, a
// part of the message and unchanged bytes.
TEST(DaikaFile, RefusalsLeaveTheFileAsItWas) {
    struct Case {
        const char* what;
        std::function<void(Estimate_Model&, const fs::path&)> arrange;
        Daika_Register_Status status;
        const char* message_part;
    };
    const Case cases[] = {
        {"a lump item",
         [](Estimate_Model& m, const fs::path&) {
             m.Estimate_Tables[1].Rows[1].Items[3].Type_Code = "$T000";
         },
         Daika_Register_Status::Not_Breakdown, "代価表ではない"},
        {"no item selected", [](Estimate_Model& m, const fs::path&) { m.Current_Item = 2; },
         Daika_Register_Status::Not_Breakdown, "代価表ではない"},
        {"a file cut short, not to be written over",
         [](Estimate_Model&, const fs::path& file) {
             // Keeps 30 bytes from the start of the third block's tag, so that block begins but
             // does not end, while the two blocks before it stay whole.
             const std::string bytes = test_support::Read_Bytes(file);
             test_support::Write_Bytes(file, bytes.substr(0, bytes.find("$TITLE002") + 30));
         },
         Daika_Register_Status::Damaged, "途中で切れています"},
        {"a read-only file",
         [](Estimate_Model&, const fs::path& file) {
             // Takes the write permission from owner, group and others; reading still works, so
             // the failure comes at the writing.
             fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                             fs::perm_options::remove);
         },
         Daika_Register_Status::Failed, "書き込めませんでした"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case, so a cut or read-only file does not reach the next one.
        test_support::Temp_Folder folder;
        const fs::path file = File_Of(folder, 3);
        Estimate_Model model = Breakdown_Model();
        c.arrange(model, file);
        // Read after `arrange`, because the file to be preserved is the one already cut or made
        // read-only.
        const std::string before = test_support::Read_Bytes(file);
        const Daika_Register_Result result = Register_Breakdown(file, model, "名前");
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.message.find(c.message_part), std::string::npos) << result.message;
        EXPECT_EQ(test_support::Read_Bytes(file), before);
    }
}

// The limit counts the placeholder: block 0 and blocks 1 to 999 make 1000, of which 999 are
// listed. One more is refused as Full, and the file keeps its bytes.
TEST(DaikaFile, ThousandBlocksAreTheMost) {
    test_support::Temp_Folder folder;
    Estimate_Model model = Breakdown_Model();
    Estimate_Item& item = model.Estimate_Tables[1].Rows[1].Items[3];
    std::string text = Daika_Placeholder_Text();
    // The blocks are joined in memory and written once, with no registration for each.
    for (int b = 1; b < Daika_Max_Blocks; ++b)
        text += Daika_Block_Text(b, "", model.Estimate_Tables[1], model.Estimate_Tables[1].Rows[1], item);
    const fs::path file = folder.Write(Daika_File_Name, Cp932(text));
    EXPECT_EQ(Breakdown_List(file).entries.size(), 999u);
    const Daika_Register_Result result = Register_Breakdown(file, model, "");
    EXPECT_EQ(result.status, Daika_Register_Status::Full);
    EXPECT_EQ(test_support::Read_Bytes(file), Cp932(text));
}

// The undamaged file holds the placeholder and two registrations, so 2 is the full listing. Damage
// costs the block it falls in and what follows; whole blocks before it stay listed, and a notice
// tells the user. Empty lines are no damage.
TEST(DaikaFile, FilesNotWholeListTheirWholeBlocks) {
    test_support::Temp_Folder folder;
    const fs::path file = File_Of(folder, 3);
    const std::string whole = common::Read_Cp932_File(file).text;
    struct Case {
        const char* what;
        std::string text;
        std::size_t listed;
        const char* notice_part;
    };
    // Offset of the opening quote of the last block's tag: the text before it is exactly the
    // placeholder and the first registration.
    const std::size_t third = whole.find("\"$TITLE002\"");
    const Case cases[] = {
        {"cut inside the third block", whole.substr(0, third + 40), 1, "は途中で切れています"},
        {"cut inside the placeholder", whole.substr(0, 50), 0, "は途中で切れています"},
        {"something else after the blocks", whole + "\"ゴミ\"\r\n", 2,
         "行目から先は登録代価として読めません"},
        {"a block with 11 heads",
         whole.substr(0, third) + "\"$TITLE002\"\r\n\"x\"\r\n\"\"\r\n1\r\n\"\"\r\n"
                                  "\"\"\r\n1\r\n\"\"\r\n\"$TT001\"\r\n1\r\n1\r\n\"0\"\r\n11\r\n",
         1, "読めません"},
        {"empty lines at the end", whole + "\r\n\r\n", 2, ""},
        {"empty lines between blocks", whole.substr(0, third) + "\r\n\r\n" + whole.substr(third), 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::Write_Bytes(file, Cp932(c.text));
        const Daika_List list = Breakdown_List(file);
        EXPECT_EQ(list.entries.size(), c.listed);
        // An empty `notice_part` demands that there be no notice at all; it can't be searched for,
        // since an empty text is found in every string.
        if (*c.notice_part)
            EXPECT_NE(list.notice.find(c.notice_part), std::string::npos) << list.notice;
        else
            EXPECT_EQ(list.notice, "");
    }

    // A registration after empty lines at the end is listed with the others.
    test_support::Write_Bytes(file, Cp932(whole + "\r\n\r\n"));
    Estimate_Model after_blanks = Breakdown_Model();
    ASSERT_EQ(Register_Breakdown(file, after_blanks, "後").status, Daika_Register_Status::Written);
    // The two earlier registrations and the new one: the empty lines between them neither hide a
    // block nor count as one.
    EXPECT_EQ(Breakdown_List(file).entries.size(), 3u);
    EXPECT_EQ(Breakdown_List(file).notice, "");

    // Written over only when the caller agrees: the whole blocks, then the new one with the next number.
    test_support::Write_Bytes(file, Cp932(whole.substr(0, third + 40)));
    Estimate_Model model = Breakdown_Model();
    // The last argument is the caller's consent. Without it a cut file is refused as Damaged, as
    // the refusals test shows.
    const Daika_Register_Result result = Register_Breakdown(file, model, "", true);
    ASSERT_EQ(result.status, Daika_Register_Status::Written) << result.message;
    // The cut block had number 2 and is dropped, leaving blocks 0 and 1, so its number is free for
    // the new one.
    EXPECT_EQ(result.Block_No, 2);
    const Daika_List list = Breakdown_List(file);
    EXPECT_EQ(list.notice, "");
    EXPECT_EQ(list.entries, (std::vector<Daika_Entry>{{"登録1", 1}, {"新規代価002", 2}}));
}

// Builds the file from block texts instead of registrations, which allows contents the selected
// item does not have. Loading is checked for separate drawing costs, for a block without breakdown
// rows and for positions that must be refused.
TEST(DaikaFile, LoadCases) {
    test_support::Temp_Folder folder;
    Estimate_Model model = Breakdown_Model();
    Estimate_Table& table = model.Estimate_Tables[1];
    Estimate_Item& source = table.Rows[1].Items[3];
    // Block 1: two classes, labour and drawing; block 2: no breakdown rows, no line flag; block 3: base
    // quantity 0.
    Estimate_Item two_classes = source;
    // Eight heads are needed to reach class 8, where 製図工 counts as drawing and not as labour.
    two_classes.Head_Count = 8;
    two_classes.Heads.Set_Name(1, "技師A");
    two_classes.Heads.Set_Value(1, 30000);
    two_classes.Heads.Set_Name(8, "製図工");
    two_classes.Heads.Set_Value(8, 20000);
    // Element 0 is unused: 0.5 days of class 1 at 30000 give 15000 labour, and 1 day of class 8 at
    // 20000 gives 20000 drawing.
    two_classes.Breakdown_Rows[1].Values = {0, 0.5, 0, 0, 0, 0, 0, 0, 1};
    two_classes.Breakdown_Rows[2].Values = {0, 0.01, 0};
    // A factor of 1 leaves the direct amount as it is, so 18601 goes straight into the division by
    // the base quantity.
    two_classes.Value_48 = 1;
    Estimate_Item lines_only = source;
    lines_only.Breakdown_Count = 0;
    lines_only.Line_Flag = 0;
    lines_only.Content_Count = 0;
    Estimate_Item no_base = source;
    // Loading divides by the base quantity, so this block can be written but must be refused when
    // loaded.
    no_base.Base_Qty = 0;
    std::string text = Daika_Placeholder_Text();
    text += Daika_Block_Text(1, "二職種", table, table.Rows[1], two_classes);
    text += Daika_Block_Text(2, "費目だけ", table, table.Rows[1], lines_only);
    text += Daika_Block_Text(3, "基準0", table, table.Rows[1], no_base);
    const fs::path file = folder.Write(Daika_File_Name, Cp932(text));

    Estimate_Item item;
    ASSERT_TRUE(Breakdown_Load(file, 1, item).ok);
    EXPECT_EQ(item.Breakdown_Rows[1].Labour_Amount, 15000);
    EXPECT_EQ(item.Breakdown_Rows[1].Drawing_Amount, 20000);
    EXPECT_EQ(item.Breakdown_Rows[2].Labour_Amount, 300);
    // 15000 + 0.01 × 30000 = 15300. The 20000 of drawing is in neither this sum nor the direct
    // amount below.
    EXPECT_EQ(item.Labour_Amount, 15300);
    EXPECT_EQ(item.Direct_Amount, 15300 + 3301);
    EXPECT_EQ(item.Unit_Amount, 9300);  // 18601 / 2 rounded down
    EXPECT_EQ(item.Value_51, 27900);

    // Without breakdown rows the block is still taken whole: its lines, labels and amounts.
    Estimate_Item plain;
    ASSERT_TRUE(Breakdown_Load(file, 2, plain).ok);
    EXPECT_EQ(plain.Breakdown_Count, 0);
    EXPECT_EQ(plain.TT_Line_Count, 2);
    EXPECT_EQ(plain.Line_Count, 2);
    EXPECT_EQ(plain.Line_Flag, 0);
    // The source's Text_49 does not come back from this block, though its factor 1.1 still enters
    // the amount below.
    EXPECT_EQ(plain.Text_49, "");
    EXPECT_EQ(plain.Base_Qty, 2);
    // Expense lines alone: 3301 × 1.1 gives 3631, halved and rounded down 1815.
    EXPECT_EQ(plain.Value_51, 3 * 1815);

    // In turn the placeholder, the block with base quantity 0, a position past the last block and
    // a negative one.
    for (int position : {0, 3, 4, -1}) {
        SCOPED_TRACE(position);
        Estimate_Item untouched;
        // A mark to show that a refused load leaves the caller's item alone, with nothing half
        // filled in.
        untouched.Sheet_Title = "新規内容";
        const Daika_Load_Result result = Breakdown_Load(file, position, untouched);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.message.empty());
        EXPECT_EQ(untouched.Sheet_Title, "新規内容");
        EXPECT_EQ(untouched.TT_Line_Count, 0);
    }
}

}  // namespace
