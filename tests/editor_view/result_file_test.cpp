// Reading a statement for the main window: whole files, files cut short (the whole entries before the cut
// kept, with a notice), damaged files refused, and the Japanese reasons of failed writes.
#include "editor/view/result_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/file_report.h"
#include "editor/model/estimate_writer.h"
#include "support/temp_folder.h"

namespace {

using namespace editor;
namespace fs = std::filesystem;

// The fixture folder is a macro set at build time, so the tests do not depend on the working
// directory.
const fs::path Sample = fs::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc" / "sample_detail.dat";

// Counts the used items of every row of every table. The tests take it as the measure of how much
// of a statement was read.
std::size_t Item_Total(const Estimate_Model& model) {
    std::size_t items = 0;
    for (const Estimate_Table& table : model.Estimate_Tables)
        for (const Estimate_Row& row : table.Rows) items += row.Items.Used_Count();
    return items;
}

// The count must exceed 5, so a read that reports success but leaves the model nearly empty still
// fails.
TEST(ReadStatement, WholeFileIsNotCutShort) {
    Estimate_Model model;
    const Statement_Read read = Read_Statement(Sample, model);
    ASSERT_TRUE(read.report.ok) << read.report.detail;
    EXPECT_FALSE(read.cut_short);
    EXPECT_TRUE(read.notice.empty());
    EXPECT_GT(Item_Total(model), 5u);
}

// The item count must lie strictly between none and the whole file's, so the sample needs items
// before the earliest cut and at least one lost by the latest.
TEST(ReadStatement, FileCutShortKeepsTheWholeEntriesBeforeTheCut) {
    test_support::Temp_Folder temp;
    const std::string bytes = test_support::Read_Bytes(Sample);
    Estimate_Model whole;
    ASSERT_TRUE(Read_Statement(Sample, whole).report.ok);
    // The cuts are byte offsets, not line ends, so one may fall inside a record. The last needs a
    // sample of more than 200 bytes, as the unsigned subtraction would wrap below that.
    for (std::size_t cut : {bytes.size() / 2, bytes.size() * 9 / 10, bytes.size() - 200}) {
        SCOPED_TRACE(cut);
        const fs::path path = temp.Write("cut.dat", bytes.substr(0, cut));
        Estimate_Model model;
        // A title left from earlier work, which a read that succeeds must replace even when the
        // file is cut short.
        model.Head_Blocks[1].Title = "前の業務";
        const Statement_Read read = Read_Statement(path, model);
        ASSERT_TRUE(read.report.ok) << read.report.detail;
        EXPECT_TRUE(read.cut_short);
        EXPECT_NE(read.notice.find(path.string()), std::string::npos) << read.notice;
        EXPECT_EQ(model.Head_Blocks[1].Title, whole.Head_Blocks[1].Title);
        EXPECT_GT(Item_Total(model), 0u);
        EXPECT_LT(Item_Total(model), Item_Total(whole));
        // What was read writes back and reads again as it is.
        const std::string written = Estimate_File_Text(model);
        // Comparing the two written texts covers whatever the writer puts out, without a
        // field-by-field comparison of the models.
        Estimate_Model again;
        ASSERT_TRUE(Estimate_Text_Read(written, "again.dat", again).ok);
        EXPECT_EQ(Estimate_File_Text(again), written);
    }
}

// The old title set in each model shows whether a refused read wrote its header into it.
TEST(ReadStatement, HeaderCutShortOrDamagedFilesAreRefusedAndLeaveTheModelAlone) {
    test_support::Temp_Folder temp;
    const std::string bytes = test_support::Read_Bytes(Sample);
    const std::string first_entry = "$K001";
    // The first entry marks where the header ends, so half this offset cuts inside the header,
    // before there is any whole entry to keep.
    const std::size_t entries = bytes.find(first_entry);
    ASSERT_NE(entries, std::string::npos);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // A table number no table has, in the middle of the file: damaged, not cut short.
    std::string bad_number = bytes;
    // Searching from one byte past the first entry finds a later one, so the reader has already
    // passed good entries when it meets the damage.
    const std::size_t second = bytes.find(first_entry + "\r\n 1 \r\n", entries + 1);
    ASSERT_NE(second, std::string::npos);
    // Skips the 5 characters of the entry code and its 2 line-end bytes, then puts "-1" over the 3
    // characters " 1 ". The line breaks stay, so only the number is wrong.
    bad_number.replace(second + first_entry.size() + 2, 3, "-1");
    const Case cases[] = {
        {"the header cut short", bytes.substr(0, entries / 2)},
        {"an empty file", ""},
        {"a bad table number in the middle", bad_number},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = temp.Write("bad.dat", c.bytes);
        Estimate_Model model;
        model.Head_Blocks[1].Title = "前の業務";
        const Statement_Read read = Read_Statement(path, model);
        EXPECT_FALSE(read.report.ok);
        EXPECT_FALSE(read.cut_short);
        EXPECT_EQ(read.report.message, path.string() + "にエラーがありました。終了します。");
        EXPECT_EQ(read.report.title, "入力データチェック");
        EXPECT_EQ(model.Head_Blocks[1].Title, "前の業務");
    }
    // A file that does not exist is a failure too, and must not be taken for one cut short.
    Estimate_Model model;
    const Statement_Read missing = Read_Statement(temp / "none.dat", model);
    EXPECT_FALSE(missing.report.ok);
    EXPECT_FALSE(missing.cut_short);
}

// The path is the same in each pair, so only the reason in brackets can select the Japanese words.
TEST(ReadStatement, FailedWritesAreToldInJapaneseWithTheFile) {
    const std::pair<const char*, const char*> reasons[] = {
        {"/x/orsen_calc.dat: cannot be written (Permission denied)",
         "書き込みまたは読み込みの権限がありません"},
        {"/x/orsen_calc.dat: cannot be written (No space left on device)", "ディスクの空きが足りません"},
        {"/x/orsen_calc.dat: cannot be written (File name too long)", "ファイル名が長すぎます"},
        {"/x/orsen_calc.dat: cannot be written (Read-only file system)", "読み取り専用の場所です"},
    };
    for (const auto& [system, words] : reasons) EXPECT_EQ(common::Japanese_Reason(system), words);
    // The system text names the path as well, yet the message shows it once, with the reason on a
    // line of its own.
    const std::string text = Write_Failure_Text("/x/orsen_calc.dat", {false, reasons[0].first, {}, {}});
    EXPECT_EQ(text, "/x/orsen_calc.dat に書き込めませんでした。\n書き込みまたは読み込みの権限がありません");
}

TEST(ReadStatement, ReasonsOfARefusedFileAreJapaneseWithTheLine) {
    const std::pair<const char*, const char*> details[] = {
        {"line 12, header: the file ends inside a record", "12 行目：ファイルが項目の途中で終わっています"},
        {"line 340, table number: no such table", "340 行目：表の番号が正しくありません"},
        {"line 7, line count: a count beyond the end of the file",
         "7 行目：件数がファイルの残りより多くなっています"},
        {"/x/a.dat: not a Shift-JIS text (bad byte at offset 9)", "Shift-JIS でない文字があります"},
        {"/x/a.dat はファイルではなくフォルダです", "/x/a.dat はファイルではなくフォルダです"},
    };
    for (const auto& [detail, words] : details) EXPECT_EQ(common::Read_Detail_Text(detail), words);
    // What the reader says of a real file is put into those words.
    test_support::Temp_Folder temp;
    Estimate_Model model;
    // The file ends right after its first header line, so it is refused, not kept as cut short.
    const Statement_Read read = Read_Statement(temp.Write("h.dat", "$HEAD1\r\n"), model);
    ASSERT_FALSE(read.report.ok);
    // Looks only for the line prefix, so the test does not depend on which line the reader names.
    EXPECT_NE(common::Read_Detail_Text(read.report.detail).find(" 行目："), std::string::npos) << read.report.detail;
}

}  // namespace
