// The workbook builder's procedures, set-up and cover sheet, run on the shipped template in a folder of
// the test's own: the template copy, the progress texts, the page heading, the set-up by print options,
// the cover markers, the limits that end a build, and the saved copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/excel/block_operations.h"
#include "editor/excel/output_file.h"
#include "editor/excel/template_sheet_list.h"
#include "editor/excel/workbook_build.h"
#include "platform/workbook/number_format.h"
#include "platform/workbook/xlsx.h"
#include "support/other_user.h"
#include "support/rate_template.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace editor_excel;
using test_support::Read_Bytes;
using test_support::Temp_Folder;
using test_support::Write_Bytes;

// The template as delivered in the program folder. Tests read it or copy it into their own folder
// and make their changes there, so it can also serve as the reference for byte comparisons and
// marker positions.
const fs::path Shipped = fs::path(VALKARO_PROGRAM_DIR) / "brevak.org";

// Records what the build shows.
struct Recording_Window : Build_Window {
    // Labels, bar values and messages are kept in call order, so a test can look at the last one
    // with back() or compare the whole list to prove that nothing else was shown.
    std::vector<std::string> labels;
    std::vector<double> bars;
    std::vector<std::string> messages;  // "title|text"
    // The buttons start as visible, so a later false can only come from a call that hid them.
    bool buttons = true, visible = false, busy = false;
    void Buttons_Visible(bool v) override { buttons = v; }
    // The first argument is dropped and only the bar's value is kept.
    void Progress_Bar(bool, double value) override { bars.push_back(value); }
    void Label_Text(const std::string& text) override { labels.push_back(text); }
    void Busy(bool b) override { busy = b; }
    void Message(const std::string& text, const std::string& title, Message_Icon) override {
        messages.push_back(title + "|" + text);
    }
    void Form_Visible(bool v) override { visible = v; }
};

// Gives a cell's content as text: a formula with its "=", a constant such as "1200" as written,
// and "" for an empty cell. The parsed range is dereferenced unchecked, so the reference has to be
// a valid one such as "B10".
std::string Formula(workbook::Sheet& sheet, const char* cell) {
    auto range = workbook::Parse_Range(cell);
    return sheet.Get_Formula(range->first_row, range->first_col);
}

// The counterpart of Formula for results: for J46 holding a formula it gives the value worked out,
// not the formula's text. The reference has to be valid here too.
workbook::Value Value_Of(workbook::Sheet& sheet, const char* cell) {
    auto range = workbook::Parse_Range(cell);
    return sheet.Get_Value(range->first_row, range->first_col);
}

// A model with a title, an adjustment and the job header.
editor::Estimate_Model Model() {
    editor::Estimate_Model model;
    // Two entries make index 1 usable, which is the table the heading tests fill in later. No item
    // lines are added here, so a whole build from this model has a summary that adds up to 0.
    model.Estimate_Tables.resize(2);
    model.Head_Blocks[1].Title = "○○地区測量業務";
    // This amount can be followed through the workbook: it stands in J21 (J45 with the separate
    // sheet) and is subtracted before tax, so an empty summary gives -1200 and a tax of -120.
    model.Adjustment = 1200;
    model.Progress_Scale = 40;
    model.Statement_Head.Location = "○○市○○町地内";
    model.Statement_Head.Summary = "基準点測量一式";
    model.Statement_Head.Period_From = "2006/07/01";
    // Left empty on purpose for the cover: the marker for the end of the period has to become an
    // empty cell, not a date.
    model.Statement_Head.Period_To = "";
    model.Statement_Head.Submit_To = "○○市長";
    model.Statement_Head.Issue_Date = "2006/06/15";
    return model;
}

// ---------------------------------------------------------------- Template_Copy

TEST(Template_Copy, TheUsersTemplateWinsAndBothTemplatesStayAsTheyWere) {
    Temp_Folder folder;
    // The name is in capitals here and in lower or mixed case in other tests, so the user's
    // template has to be found whatever its case, even on a file system that tells the cases
    // apart.
    Write_Bytes(folder.Path() / "BREVAK.GO", "the user's");
    Write_Bytes(folder.Path() / "brevak.org", "shipped");
    // A copy already stands at the target, so the calls below also show that an existing
    // "brevak.xls" is overwritten.
    Write_Bytes(folder.Path() / "brevak.xls", "the last build's copy");
    Copy_Result copied = Template_Copy(folder.Path());
    ASSERT_TRUE(copied.ok) << copied.message;
    EXPECT_EQ(Read_Bytes(folder.Path() / "brevak.xls"), "the user's");
    EXPECT_EQ(Read_Bytes(folder.Path() / "BREVAK.GO"), "the user's");
    EXPECT_EQ(Read_Bytes(folder.Path() / "brevak.org"), "shipped");

    // With the user's template gone the same call falls back to the shipped one, and replaces the
    // copy made a moment ago.
    fs::remove(folder.Path() / "BREVAK.GO");
    ASSERT_TRUE(Template_Copy(folder.Path()).ok);
    EXPECT_EQ(Read_Bytes(folder.Path() / "brevak.xls"), "shipped");
}

TEST(Template_Copy, WithNeitherTemplateFailsNamingTheShippedOne) {
    Temp_Folder folder;
    Copy_Result copied = Template_Copy(folder.Path());
    EXPECT_FALSE(copied.ok);
    EXPECT_NE(copied.message.find("brevak.org"), std::string::npos) << copied.message;
    // A failed copy must not leave an empty or partial "brevak.xls" that a later step could open.
    EXPECT_FALSE(fs::exists(folder.Path() / "brevak.xls"));
}

// A template that is there but cannot be read (links that go round, a pipe, a folder) is told by the check
// every program makes, in its words, and never passed over for the shipped one; the last build's copy stays.
// A link to nothing is no template: "brevak.go" is then passed over, and no "brevak.org" is the missing
// template. The build of nimboEdit's workbook window says the same, not the library's words.
TEST(Template_Copy, ATemplateThatIsThereButCannotBeReadIsToldNotPassedOver) {
    using Plant = std::function<void(const fs::path&)>;
    // The link's target is its own file name, resolved in its own folder, so following it leads
    // back to itself until the system gives up with too many links.
    const Plant loop = [](const fs::path& p) { fs::create_symlink(p.filename(), p); };
    // ASSERT_EQ can stand here because the lambda returns nothing. When it fails it leaves only
    // the lambda, not the test.
    const Plant pipe = [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); };
    const Plant folder = [](const fs::path& p) { fs::create_directory(p); };
    const Plant dangling = [](const fs::path& p) { fs::create_symlink("nowhere", p); };
    // The expected texts begin with a space because the full message is the planted path followed
    // directly by this text.
    const std::string looping = " を開けません（リンクが多すぎるか循環しています）。";
    const std::string not_regular = " は通常のファイルではありません（パイプや装置など）。";
    struct Case {
        const char* name;  // where the plant stands
        Plant plant;
        std::string told;  // after the path; empty: the shipped template is copied, "-": none is there
    };
    // The two names differ in what a dangling link means: for "brevak.go" the shipped template
    // takes over, for "brevak.org" there is nothing left to fall back on. A loop or a pipe is an
    // error under either name.
    const Case cases[] = {
        {"brevak.go", loop, looping},
        {"BREVAK.GO", pipe, not_regular},
        {"brevak.go", folder, " はファイルではなくフォルダです。"},
        {"brevak.go", dangling, ""},
        {"brevak.org", loop, looping},
        {"brevak.org", pipe, not_regular},
        {"brevak.org", dangling, "-"},
    };
    for (const Case& c : cases) {
        Temp_Folder program;
        const fs::path planted = program.Path() / c.name;
        SCOPED_TRACE(planted.string());
        // The shipped template is written only when the plant stands at the user's name. For a
        // "brevak.org" case the plant needs that path itself, and a link or pipe cannot be created
        // where a file already exists.
        if (planted.extension() != ".org") Write_Bytes(program.Path() / "brevak.org", "shipped");
        Write_Bytes(program.Path() / "brevak.xls", "the last build's copy");
        c.plant(planted);
        // Finding and copying are called one after the other on the same folder, so their verdicts
        // and messages can be compared: the copy has to fail in exactly the words of the search.
        const Copy_Result found = Template_Find(program.Path());
        const Copy_Result copied = Template_Copy(program.Path());
        EXPECT_EQ(found.ok, c.told.empty());
        EXPECT_EQ(copied.ok, c.told.empty());
        // The missing flag separates "no template at all" from "a template that cannot be read".
        // It is set only in the "-" case, though the unreadable ones fail as well.
        EXPECT_EQ(found.missing, c.told == "-");
        if (c.told.empty()) {
            EXPECT_EQ(found.source, program.Path() / "brevak.org");
            EXPECT_EQ(Read_Bytes(program.Path() / "brevak.xls"), "shipped");
            continue;
        }
        // Every failing case, the missing template included, leaves the previous working copy
        // untouched.
        EXPECT_EQ(Read_Bytes(program.Path() / "brevak.xls"), "the last build's copy");
        if (c.told == "-") continue;
        EXPECT_EQ(found.message, planted.string() + c.told);
        EXPECT_EQ(copied.message, found.message);
        // The same folder then goes through a whole build with a window of its own. Comparing the
        // complete list shows that exactly one message appears, titled with the window's caption
        // and carrying the search's text unchanged.
        Recording_Window window;
        Excel_Context ctx;
        ctx.window = &window;
        ctx.program_folder = program.Path();
        editor::Estimate_Model model = Model();
        EXPECT_FALSE(Workbook_Build(ctx, model, editor::Output_Settings{}, {}));
        EXPECT_EQ(window.messages, std::vector<std::string>{"計算書作成|" + found.message});
    }

    // A "brevak.go" this user may not read (another user's, as the tests run as root).
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    // Root can read a file whatever its mode, so the refusal has to be seen by a second user. The
    // folder is opened to 0755 so that this user can reach it, which leaves the 0600 mode of
    // "brevak.go" as the one thing denied.
    Temp_Folder program;
    ::chmod(program.Path().c_str(), 0755);
    Write_Bytes(program.Path() / "brevak.org", "shipped");
    Write_Bytes(program.Path() / "brevak.go", "the user's");
    ::chmod((program.Path() / "brevak.go").c_str(), 0600);
    const std::string user_template = (program.Path() / "brevak.go").string();
    // The check runs as the other user and hands its verdict back as a number, 0 for a match. Both
    // the failure and the exact message have to agree, although a readable "brevak.org" stands
    // beside the file.
    EXPECT_EQ(test_support::As_Other_User([&] {
                  const Copy_Result found = Template_Find(program.Path());
                  return !found.ok && found.message ==
                                          user_template + " を開けません（アクセスが許可されていません）。"
                             ? 0
                             : 1;
              }),
              0);
}

// ---------------------------------------------------------------- failures of a build

struct Build_Setup {
    // The parts of one build. They are kept apart from the gtest fixture so that a table-driven
    // test can make a fresh set for each case. After Prepare the context points at this object's
    // own window, so the object must stay where it is and must not be copied.
    Temp_Folder folder;
    Recording_Window window;
    Excel_Context ctx;
    editor::Estimate_Model model = Model();
    editor::Output_Settings settings;
    void Prepare() {
        // The shipped template is copied in as "brevak.org", so that a test may alter or remove
        // it. copy_file refuses an existing target, so Prepare can run only once for a folder.
        fs::copy_file(Shipped, folder.Path() / "brevak.org");
        ctx.window = &window;
        ctx.program_folder = folder.Path();
        // Cover type 2 takes its cover from 新表書横, which is why Marker_Cell looks for the marker
        // positions on that sheet.
        settings.Opt_Cover_Type = 2;
        settings.Opt_Print_Adjust = 1;
        settings.Opt_Print_Tax = 1;
    }
    // The template copy opened as the build opens it, for the set-up steps alone.
    Workbook_Builder Opened() {
        // Reads "brevak.org" directly, without the template copy, so no "brevak.xls" appears. The
        // book is moved into the context before the builder is made on that context; Set_Up is
        // left to the caller. A read error is thrown because gtest's ASSERT macros cannot be used
        // in a function that returns a value.
        workbook::Read_Result read = workbook::Read_Xlsx_File(folder.Path() / "brevak.org");
        if (!read.ok()) throw std::runtime_error(read.message);
        ctx.book = std::move(read.book);
        return Workbook_Builder(ctx, model, settings);
    }
};

struct Build_Fixture : ::testing::Test, Build_Setup {
    void SetUp() override { Prepare(); }
};

TEST_F(Build_Fixture, MissingCopyEndsWithTheMissingFileMessageTitledWithTheCaption) {
    // This copier reports success but writes nothing. The build therefore gets past the copying
    // and fails when it opens "brevak.xls", which is the path that gives the fixed missing-file
    // text.
    auto copies_nothing = [](const fs::path&) { return Copy_Result{true, {}, {}, false, {}}; };
    EXPECT_FALSE(Workbook_Build(ctx, model, settings, {}, copies_nothing));
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0], "計算書作成|指定されたファイルがありません。");
    // A failed build gives up its book and ends the busy state, so the window can be used again
    // and no half-built workbook is left in the context.
    EXPECT_EQ(ctx.book, nullptr);
    EXPECT_FALSE(window.busy);
}

// The template copy goes over "brevak.xls": while another program has that open (its lock file beside it),
// only at the estimator's word. Cancel ends the build, saying why, and leaves the workbook as it was.
TEST_F(Build_Fixture, AWorkingCopyOpenElsewhereIsReplacedOnlyAtTheEstimatorsWord) {
    // Adds a scripted answer to the recording window: false stands for Cancel and true for
    // consent. The questions are kept as well, so the test can count them.
    struct Asking_Window : Recording_Window {
        bool answer = false;
        std::vector<std::string> asked;
        bool Ask(const std::string& text, const std::string&) override {
            asked.push_back(text);
            return answer;
        }
    } asking;
    ctx.window = &asking;
    Write_Bytes(folder.Path() / "brevak.xls", "open in the spreadsheet program");
    // No program really holds the workbook. The lock file, named after it between ".~lock." and
    // "#", is enough for it to count as open.
    Write_Bytes(folder.Path() / ".~lock.brevak.xls#", ",user,host;");
    EXPECT_FALSE(Workbook_Build(ctx, model, settings));
    ASSERT_EQ(asking.asked.size(), 1u);
    EXPECT_NE(asking.asked[0].find("ブック「brevak.xls」は、ほかのプログラムで開かれています。"),
              std::string::npos);
    ASSERT_EQ(asking.messages.size(), 1u);
    EXPECT_NE(asking.messages[0].find("ほかのプログラムで開かれているため、作成をやめました"),
              std::string::npos)
        << asking.messages[0];
    EXPECT_EQ(Read_Bytes(folder.Path() / "brevak.xls"), "open in the spreadsheet program");

    // The lock file is still there, so consent is the only thing that changes between the two
    // builds. The messages are cleared so that the first refusal is not printed as the reason if
    // this build fails.
    asking.answer = true;
    asking.messages.clear();
    EXPECT_TRUE(Workbook_Build(ctx, model, settings)) << (asking.messages.empty() ? "" : asking.messages[0]);
    // The working copy equals the shipped template byte for byte even after a complete build: the
    // built book lives in the context and is not written back to "brevak.xls".
    EXPECT_EQ(Read_Bytes(folder.Path() / "brevak.xls"), Read_Bytes(Shipped));
}

TEST_F(Build_Fixture, NeitherTemplateEndsWithTheCopysErrorText) {
    fs::remove(folder.Path() / "brevak.org");
    EXPECT_FALSE(Workbook_Build(ctx, model, settings));
    ASSERT_EQ(window.messages.size(), 1u);
    // rfind with position 0 can match only at the start, so a result of 0 means that the message
    // begins with the caption.
    EXPECT_EQ(window.messages[0].rfind("計算書作成|", 0), 0u);
    EXPECT_NE(window.messages[0].find("brevak.org"), std::string::npos) << window.messages[0];
    EXPECT_EQ(ctx.book, nullptr);
}

TEST_F(Build_Fixture, LimitsEndTheBuildNamingThem) {
    struct Case {
        const char* what;
        // Runs after Prepare, so it can change the model, the settings or the template file
        // already standing in the case's folder.
        std::function<void(Build_Setup&)> arrange;
        const char* named;
    };
    const Case cases[] = {
        {"a table index above 10",
         [](Build_Setup& f) {
             // Twelve entries make 11 the last valid index, the first one above the limit of 10.
             // The table is also given a row count, and the message has to name the table's
             // number.
             f.model.Estimate_Tables.resize(12);
             f.model.Estimate_Tables[11].Row_Count = 1;
         },
         "表の番号 11"},
        {"a cover type outside 0..4", [](Build_Setup& f) { f.settings.Opt_Cover_Type = 5; }, "鑑"},
        {"a template without the statement sheet",
         [](Build_Setup& f) {
             // The sheet is removed by reading the folder's template, deleting it there and
             // writing the file back, so the build meets an ordinary readable workbook that merely
             // lacks it.
             auto read = workbook::Read_Xlsx_File(f.folder.Path() / "brevak.org");
             read.book->Delete_Sheet("新積算書横");
             workbook::Write_Xlsx_File(*read.book, f.folder.Path() / "brevak.org");
         },
         "新積算書横"},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder, window and model. Otherwise a changed template or an
        // earlier message would carry over and spoil the count of exactly one.
        Build_Setup f;
        f.Prepare();
        c.arrange(f);
        EXPECT_FALSE(Workbook_Build(f.ctx, f.model, f.settings)) << c.what;
        ASSERT_EQ(f.window.messages.size(), 1u) << c.what;
        EXPECT_NE(f.window.messages[0].find(c.named), std::string::npos)
            << c.what << ": " << f.window.messages[0];
        EXPECT_EQ(f.ctx.book, nullptr) << c.what;
    }
    Excel_Context ctx;
    // The rows a workbook file holds, far past the 16-bit rows of the original.
    EXPECT_EQ(Sheet_Row(32768), 32768);
    // 1048576 is the last row of an xlsx sheet, so it is accepted and the next number is refused.
    // Rows count from 1, which makes 0 an error too.
    EXPECT_EQ(Sheet_Row(1048576), 1048576);
    EXPECT_THROW(Sheet_Row(1048577), Build_Error);
    EXPECT_THROW(Sheet_Row(0), Build_Error);
    // Called again inside a try because EXPECT_THROW discards the exception, and here its text
    // matters: it has to give the range and the offending row.
    try {
        Sheet_Row(1048577);
    } catch (const Build_Error& error) {
        EXPECT_EQ(std::string(error.what()), "行番号が 1 から 1048576 の範囲を超えています: 1048577");
    }
    Workbook_Builder frame = Opened();
    EXPECT_THROW(frame.Title_Row(11), Build_Error);
}

// ---------------------------------------------------------------- Progress_Show

TEST(Progress_Show, TextsAndBarByLevel) {
    // One call of Progress_Text: the level is 0 at the start, 1 while pages are counted and 2 at
    // the end. The bar's value before the call matters because some cases have to keep it.
    struct Case {
        int level, page_no, page_base, scale;
        double bar_before;
        const char* label;
        double bar;
    };
    // Page 5 at scale 40 moves the bar to 25. The page base only changes the number shown: 5 with
    // base 2 reads "Page 7" but leaves the bar at 25. At the same proportion page 30 would reach
    // 150, so it is held at 100. With scale 0 there is nothing to divide by and the bar keeps its
    // 10.
    const Case cases[] = {
        {0, 3, 0, 40, 60, "計算書作成中､しばらくお待ち下さい!", 0},
        {1, 5, 0, 40, 0, "計算書作成中【総括－明細－単価：Page 5】集計中", 25},
        {1, 5, 2, 40, 0, "計算書作成中【総括－明細－単価：Page 7】集計中", 25},
        {1, 30, 0, 40, 0, "計算書作成中【総括－明細－単価：Page 30】集計中", 100},  // capped
        {1, 5, 0, 40, 100, "計算書作成中【総括－明細－単価：Page 5】集計中", 100},  // stays at 100
        {1, 5, 0, 0, 10, "計算書作成中【総括－明細－単価：Page 5】集計中", 10},     // no item records
        {2, 9, 0, 40, 50, "計算完了【総括－明細－単価：Page 9】", 100},
    };
    for (const Case& c : cases) {
        Progress_View view =
            Progress_Text(Editor_Window_Texts(), c.level, c.page_no, c.page_base, c.scale, c.bar_before);
        EXPECT_EQ(view.label, c.label) << c.level << "/" << c.page_no;
        EXPECT_DOUBLE_EQ(view.bar, c.bar) << c.level << "/" << c.page_no;
    }
    // The other window's texts go through the same function: only the wording differs, the page
    // number is put in the same way.
    EXPECT_EQ(Progress_Text(Output_Window_Texts(), 1, 5, 0, 40, 0).label,
              "ＥＸＣＥＬデータ【総括－明細－単価：Page 5】集計中");
    EXPECT_EQ(Progress_Text(Output_Window_Texts(), 0, 5, 0, 40, 0).label,
              "ＥＸＣＥＬデータ作成中､しばらくお待ち下さい!");

    // Progress_Show takes the page number and scale from the context and passes the result to the
    // window. Level 0 also hides the buttons; level 1 gives the same 25 and label as the table
    // above.
    Recording_Window window;
    Excel_Context ctx;
    ctx.window = &window;
    ctx.Progress_Scale = 40;
    ctx.Page_No = 5;
    Progress_Show(ctx, 0);
    EXPECT_FALSE(window.buttons);
    Progress_Show(ctx, 1);
    EXPECT_EQ(window.bars.back(), 25);
    EXPECT_EQ(window.labels.back(), "計算書作成中【総括－明細－単価：Page 5】集計中");
}

// brevak's window reports under its own caption through the same procedures.
TEST(Build_Fail, MessagesByCodeUnderTheWindowsCaption) {
    struct Case {
        const Window_Texts* texts;
        int code;
        const char* message;  // "" = none
    };
    // Code 0 shows the text handed in, code 1 replaces it with the fixed missing-file text, and
    // code 2 says nothing. The caption comes from the context's texts, so the same code reads
    // differently under the two windows.
    const Case cases[] = {
        {&Editor_Window_Texts(), 0, "計算書作成|書けません"},
        {&Editor_Window_Texts(), 1, "計算書作成|指定されたファイルがありません。"},
        {&Output_Window_Texts(), 1, "ＥＸＣＥＬ出力|指定されたファイルがありません。"},
        {&Output_Window_Texts(), 2, ""},
    };
    for (const Case& c : cases) {
        Recording_Window window;
        Excel_Context ctx;
        ctx.window = &window;
        ctx.texts = c.texts;
        // A book and a busy window are set up first so that their clearing can be seen. It has to
        // happen for every code here, the silent one included.
        ctx.book = std::make_unique<workbook::Workbook>();
        window.busy = true;
        Excel_Error_Report(ctx, c.code, "書けません");
        EXPECT_EQ(window.messages.empty() ? "" : window.messages[0], c.message) << c.code;
        EXPECT_EQ(ctx.book, nullptr);
        EXPECT_FALSE(window.busy);
    }
}

// ---------------------------------------------------------------- set-up

// (Separate_Flag, Opt_Print_Adjust, Opt_Print_Tax, template with 改め計) → the summary rows of 計算書.
TEST_F(Build_Fixture, SetUpByPrintOptionsAndTemplate) {
    struct Case {
        const char* flag;
        int adjust, tax;
        bool current;  // the template holds 改め計
        // The amount before tax: J22 when the adjustment is printed, otherwise the subtotal in
        // J20. It stays so even when tax rows follow, because the cover takes B10 and adds the tax
        // itself.
        const char* b10;
        // The rows close up when something is not printed. With the adjustment the tax is on row
        // 23, worked from J22; without it the tax moves up to row 21, worked from J20, and the
        // total to row 22. Unused rows must end up empty, not keep the template's text.
        const char* rows[5][2];  // B and J of rows 20..24
        bool adjustment;         // J21 (J45 with "F") holds the adjustment amount
    };
    const Case cases[] = {
        {"",
         1,
         1,
         true,
         "=J22",
         {{"小　計", "=SUM(J14:J19)"},
          {"調整額", "1200"},
          {"改め計", "=SUM(J20-J21)"},
          {"消費税", "=SUM(J22)*0.1"},
          {"合　計", "=SUM(J22:J23)"}},
         true},
        {"",
         1,
         0,
         true,
         "=J22",
         {{"小　計", "=SUM(J14:J19)"}, {"調整額", "1200"}, {"改め計", "=SUM(J20-J21)"}, {"", ""}, {"", ""}},
         true},
        {"N",
         0,
         1,
         true,
         "=J20",
         {{"小　計", "=SUM(J14:J19)"},
          {"消費税", "=SUM(J20)*0.1"},
          {"合　計", "=SUM(J20:J21)"},
          {"", ""},
          {"", ""}},
         false},
        {"",
         0,
         0,
         true,
         "=J20",
         {{"小　計", "=SUM(J14:J19)"}, {"", ""}, {"", ""}, {"", ""}, {"", ""}},
         false},
        {"",
         0,
         1,
         false,
         "=J20",
         {{"小　計", "=SUM(J14:J19)"},
          {"消費税", "=SUM(J20)*0.1"},
          {"合　計", "=SUM(J20:J21)"},
          {"", ""},
          {"", ""}},
         false},
        {"",
         1,
         1,
         false,
         "=J22",
         {{"小　計", "=SUM(J14:J19)"},
          {"調整額", "1200"},
          {"改め計", "=SUM(J20-J21)"},
          {"消費税", "=SUM(J22)*0.1"},
          {"合　計", "=SUM(J22:J23)"}},
         true},
    };
    for (const Case& c : cases) {
        std::string what = std::string("flag '") + c.flag + "' adjust " + std::to_string(c.adjust) + " tax " +
                           std::to_string(c.tax) + (c.current ? "" : " (older template)");
        // Starting from a new context drops the previous case's book and page number, but also the
        // window and folder, so those two are set again before the template is opened.
        ctx = Excel_Context{};
        ctx.window = &window;
        ctx.program_folder = folder.Path();
        ctx.Separate_Flag = c.flag;
        settings.Opt_Print_Adjust = static_cast<std::int16_t>(c.adjust);
        settings.Opt_Print_Tax = static_cast<std::int16_t>(c.tax);
        Workbook_Builder builder = Opened();
        workbook::Sheet& source = ctx.Sheet_Named("新積算書横");
        // Emptying rows 20 to 24 over columns A to K stands in for an older template. The set-up
        // then has to write the rows itself, and the expected results match those for the current
        // template with the same options.
        if (!c.current) {  // an older template: no 改め計, nothing in rows 20-24
            source.Clear_Contents(workbook::Range{20, 1, 24, 11});
            ASSERT_FALSE(source.Find("改め計"));
        }
        ASSERT_NO_THROW(builder.Set_Up()) << what;
        workbook::Sheet& statement = ctx.Statement();
        // The built sheet stands directly after the template sheet it comes from, an order that
        // the saved file keeps as well.
        EXPECT_EQ(ctx.book->Sheet_Index("計算書"), ctx.book->Sheet_Index("新積算書横") + 1) << what;
        EXPECT_EQ(ctx.book->Find_Sheet("内訳書"), nullptr) << what;
        EXPECT_EQ(ctx.book->Active_Sheet(), &statement) << what;
        EXPECT_EQ(Formula(statement, "B10"), c.b10) << what;
        EXPECT_EQ(Formula(statement, "B5"), "○○地区測量業務") << what;
        for (int r = 0; r < 5; ++r) {
            // Columns 2 and 10 are B and J, the row's label and its amount.
            EXPECT_EQ(statement.Get_Formula(20 + r, 2), c.rows[r][0]) << what << " row " << 20 + r;
            EXPECT_EQ(statement.Get_Formula(20 + r, 10), c.rows[r][1]) << what << " row " << 20 + r;
        }
        // The first body page block: rows 26-50 from 新内訳横, its captions on row 29.
        EXPECT_EQ(Formula(statement, "A29"), "名　　称") << what;
        EXPECT_EQ(Formula(statement, "A4"), "") << what;
        // The body block starts on row 26, and the other positions follow from it: Head_Row is 26
        // + 2 = 28 and Body_Top 26 + 4 = 30. Of the 25 rows of a page, 20 are for lines.
        EXPECT_EQ(builder.Page_Stride, 25);
        EXPECT_EQ(builder.Page_Len, 25);
        EXPECT_EQ(builder.Block_Rows, 20);
        EXPECT_EQ(builder.Head_Row, 28);
        EXPECT_EQ(builder.Body_Top, 30);
        EXPECT_EQ(ctx.Page_No, 1);
    }
}

TEST_F(Build_Fixture, SetUpWithTheSeparateSheet) {
    // "F" switches to the separate sheets: the statement comes from 積算書Ｃ, a second sheet 内訳書 is
    // made from 内訳Ｃ, and the title moves from B5 to B8.
    ctx.Separate_Flag = "F";
    settings.Opt_Print_Adjust = 0;  // J45 gets the adjustment all the same
    settings.Opt_Print_Tax = 0;
    Workbook_Builder builder = Opened();
    builder.Set_Up();
    workbook::Sheet& statement = ctx.Statement();
    EXPECT_EQ(ctx.book->Sheet_Index("計算書"), ctx.book->Sheet_Index("積算書Ｃ") + 1);
    EXPECT_EQ(ctx.book->Sheet_Index("内訳書"), ctx.book->Sheet_Index("内訳Ｃ") + 1);
    EXPECT_EQ(Formula(statement, "B8"), "○○地区測量業務");
    EXPECT_EQ(Value_Of(statement, "J45").number, 1200);
    EXPECT_EQ(Formula(statement, "B10"), "=J46");
    // 新積算書横 is left as the template has it.
    EXPECT_EQ(Formula(ctx.Sheet_Named("新積算書横"), "B10"), "=J22");
    EXPECT_EQ(Formula(statement, "A54"), "名　　称");  // the 45-row block from 内訳縦Ｃ at row 51
    // The stride and the length differ in this form: pages are 50 rows apart, but the block put in
    // is 45 rows long. It starts on row 51, so Head_Row is 53 and Body_Top 55, the same offsets of
    // 2 and 4 as in the other form.
    EXPECT_EQ(builder.Page_Stride, 50);
    EXPECT_EQ(builder.Page_Len, 45);
    EXPECT_EQ(builder.Block_Rows, 40);
    EXPECT_EQ(builder.Head_Row, 53);
    EXPECT_EQ(builder.Body_Top, 55);
    EXPECT_FALSE(builder.Line_Fits() == false);
    // Row 41 is one past the 40 line rows of a block, so the next line no longer fits and a new
    // page is due.
    builder.Page_Row = 41;
    EXPECT_FALSE(builder.Line_Fits());
}

TEST_F(Build_Fixture, NewStatementPageKeepsTheFrameInvariant) {
    Workbook_Builder builder = Opened();
    builder.Set_Up();
    // Moves the frame on by one stride of 25: Head_Row from 28 to 53 and Body_Top from 30 to 55.
    // Page_Row goes back to 0, so lines are again counted from the top of the page.
    builder.New_Statement_Page(false);
    EXPECT_EQ(ctx.Page_No, 2);
    EXPECT_EQ(builder.Head_Row, 53);
    EXPECT_EQ(builder.Body_Top, 55);
    EXPECT_EQ(builder.Page_Row, 0);
    workbook::Sheet& statement = ctx.Statement();
    // The number printed is one less than Page_No, which is already 2 here: the statement's first
    // sheet is not counted as a page.
    EXPECT_EQ(Formula(statement, "K26"), "Page 1");
    EXPECT_EQ(Formula(statement, "A54"),
              "名　　称");  // a second block inserted at row 26 pushed the first down
}

// ---------------------------------------------------------------- Page_Heading_Put

TEST_F(Build_Fixture, PageHeadingOfAContinuedBlock) {
    Workbook_Builder builder = Opened();
    builder.Set_Up();
    model.Estimate_Tables[1].Row_Count = 1;
    // Row 1 is used, so the vector needs two entries; index 0 stays unused.
    model.Estimate_Tables[1].Rows.resize(2);
    auto& items = model.Estimate_Tables[1].Rows[1].Items;
    items.Resize(3);
    items[1].Type_Code = "$T001";
    items[2].Type_Code = "$T999";
    workbook::Sheet& statement = ctx.Statement();

    ctx.Page_No = 3;
    ctx.Unit_Sheet_No = 4;
    // The page starts on row 51 and its heading goes on the row below, 52. Page_No 3 prints as
    // "Page 2". This kind of item takes no number, so A52 stays empty.
    Page_Heading_Put(ctx, model, 51, 1, 1, 1, 27);
    EXPECT_EQ(Formula(statement, "K51"), "Page 2");
    EXPECT_EQ(Formula(statement, "F52"), "代　価　表");
    EXPECT_EQ(Formula(statement, "A52"), "");
    EXPECT_EQ(ctx.Unit_Sheet_No, 4);

    // The second call continues item 2 on the page from row 76, so its heading is on row 77. It
    // shows number 4 as it stands; a continued page must not use up a new one.
    ctx.Page_No = 4;
    Page_Heading_Put(ctx, model, 76, 1, 1, 2, 52);
    EXPECT_EQ(Formula(statement, "A77"), "単価表 4");  // the continued 単価表 keeps its number
    EXPECT_EQ(Formula(statement, "F77"), "単　価　表");
    EXPECT_EQ(Formula(statement, "A52"), "");  // the first page's heading row is left alone
    // Item 9 is beyond the three items made above and ends the build with an error, not with a
    // read past the list.
    EXPECT_THROW(Page_Heading_Put(ctx, model, 76, 1, 1, 9, 52), Build_Error);
}

TEST(Block_Procedures, TemplatesByLayoutFlagAndItemType) {
    Excel_Context ctx;
    struct Case {
        int layout;
        const char* flag;
        const char* type;
        const char *page, *block, *double_block, *cover;
    };
    // The flag matters only in layout 3 and only as a capital "F"; "f" gives the same sheets as an
    // empty flag. In layout 3 the item type $TT takes the 明細 sheets and other types the 代価 sheets,
    // which have no separate form. Layout 3 has no cover rows, hence the empty name.
    const Case cases[] = {
        {1, "", "$T0", "内訳", "代価", "代価Ｐ", "表書"},
        {2, "F", "$TT", "内訳横", "代価横", "代価Ｐ横", "表書横"},
        {3, "", "$TT", "新内訳横", "新明細横", "新明細Ｐ横", ""},
        {3, "", "$T9", "新内訳横", "新代価横", "新代価Ｐ横", ""},
        {3, "F", "$TT", "内訳縦Ｃ", "明細縦Ｃ", "明細Ｐ縦Ｃ", ""},
        {3, "F", "$T0", "内訳縦Ｃ", "新代価横", "新代価Ｐ横", ""},
        {3, "f", "$TT", "新内訳横", "新明細横", "新明細Ｐ横", ""},
    };
    for (const Case& c : cases) {
        ctx.Excel_Layout = c.layout;
        ctx.Separate_Flag = c.flag;
        ctx.Item_Type = c.type;
        EXPECT_EQ(Page_Block_Sheet(ctx), c.page);
        EXPECT_EQ(Breakdown_Sheet(ctx), c.block);
        EXPECT_EQ(Breakdown_P_Sheet(ctx), c.double_block);
        EXPECT_EQ(Cover_Rows_Sheet(ctx), c.cover);
    }
}

TEST_F(Build_Fixture, BlockInsertsDeletesAndThePriceFormat) {
    Workbook_Builder builder = Opened();
    builder.Set_Up();
    workbook::Sheet& statement = ctx.Statement();
    // A detail block after the first page, then the rows below it removed again.
    ctx.Item_Type = "$TT";
    // Rows 1 to 25 of the template go in at row 51. The captions are on the template's fourth row,
    // so they land on 51 + 3 = 54.
    Breakdown_Block_Insert(ctx, 1, 25, 51);
    EXPECT_EQ(Formula(statement, "A54"), "名　　称");
    EXPECT_EQ(Formula(statement, "B54"), "");  // the detail template: class names go in row 4 from B
    ctx.Item_Type = "$T0";
    Breakdown_P_Block_Insert(ctx, 1, 50, 76);
    // The double block is 50 rows from row 76, two pages of 25, so its captions are on 76 + 3 = 79
    // and on 79 + 25 = 104.
    EXPECT_EQ(Formula(statement, "J79"), "金　　額");
    EXPECT_EQ(Formula(statement, "J104"), "金　　額");  // the second page of the double block
    // Rows 51 to 125 are exactly the two inserted blocks, 25 + 50 rows, so afterwards the sheet
    // ends at the first body page again, on row 50 at the latest.
    Rows_Delete(ctx, 51, 125);
    EXPECT_EQ(Formula(statement, "A54"), "");
    EXPECT_LE(statement.Used_Range()->last_row, 50);
    // A block past the original's 16-bit rows goes in; one past the sheet's last row ends the build, naming
    // the row.
    Page_Block_Insert(ctx, 1, 25, 32760);
    EXPECT_EQ(Formula(statement, "K32760"), Formula(ctx.Sheet_Named(Page_Block_Sheet(ctx)), "K1"));
    // The last row is 32760 + 25 - 1 = 32784.
    EXPECT_EQ(statement.Used_Range()->last_row, 32784);
    Rows_Delete(ctx, 32760, 40000);
    EXPECT_EQ(statement.Used_Range()->last_row, 50);
    try {
        // The first row, 1048570, would still be on the sheet, but 25 rows from there end on
        // 1048594, past 1048576. The check has to look at the block's last row, and that is the
        // row the message names.
        Page_Block_Insert(ctx, 1, 25, 1048570);
        ADD_FAILURE() << "no failure";
    } catch (const Build_Error& error) {
        EXPECT_NE(std::string(error.what()).find("1048594"), std::string::npos) << error.what();
    }
    EXPECT_THROW(Rows_Delete(ctx, 26, 1048577), Build_Error);

    // Three decimals: the unit-price column of the breakdown template, and the blocks copied from it.
    Price_Format_Set(ctx, 0);
    EXPECT_NE(ctx.Sheet_Named("新代価横").Style_Of(5, 8).number_format, "###,##0.000 ");
    // The format is set on the template sheet, so it reaches only blocks inserted afterwards. Row
    // 5, column H of the template becomes row 51 + 4 = 55 on the statement, which is where the new
    // block is checked.
    Price_Format_Set(ctx, 1);
    EXPECT_EQ(ctx.Sheet_Named("新代価横").Style_Of(5, 8).number_format, "###,##0.000 ");
    Breakdown_Block_Insert(ctx, 1, 25, 51);
    EXPECT_EQ(statement.Style_Of(55, 8).number_format, "###,##0.000 ");

    // Layouts 1 and 2 check their cover rows; layout 3 has none.
    EXPECT_NO_THROW(Cover_Rows_Copy(ctx, 1, 25));
    ctx.Excel_Layout = 2;
    EXPECT_NO_THROW(Cover_Rows_Copy(ctx, 1, 25));
    // With layout 2 the cover rows come from 表書横. Once that sheet is gone, the same call that
    // passed a moment ago has to end the build.
    ctx.book->Delete_Sheet("表書横");
    EXPECT_THROW(Cover_Rows_Copy(ctx, 1, 25), Build_Error);
}

TEST(Block_Procedures, TermsResetLevels) {
    Excel_Context ctx;
    // Fills each field before every level, because the call under test clears some of them and the
    // next level must not find them empty already.
    auto fill = [&] {
        ctx.Sum_Terms = ctx.Kind_Terms = ctx.Total_Terms = "+J30";
        ctx.Column_Terms[3] = "+C31";
        ctx.Prev_Domain = "測量";
        ctx.Prev_Name_Set = 1;
    };
    struct Case {
        int level;
        bool sum, kind, total, column, prev;  // true: cleared
    };
    // The levels are not steps of one scale. Level 1 clears the totals but keeps the column terms,
    // level 3 does the reverse, level 2 leaves the kind terms alone, and a level outside 0 to 3,
    // here 4, clears nothing.
    const Case cases[] = {{0, true, true, false, false, false},
                          {1, true, true, true, false, false},
                          {2, true, false, false, false, true},
                          {3, true, true, false, true, true},
                          {4, false, false, false, false, false}};
    for (const Case& c : cases) {
        fill();
        Terms_Reset(ctx, c.level);
        EXPECT_EQ(ctx.Sum_Terms.empty(), c.sum) << c.level;
        EXPECT_EQ(ctx.Kind_Terms.empty(), c.kind) << c.level;
        EXPECT_EQ(ctx.Total_Terms.empty(), c.total) << c.level;
        EXPECT_EQ(ctx.Column_Terms[3].empty(), c.column) << c.level;
        // The previous name is not reset to an empty string but to "# ", together with its flag
        // going to 0. Both have to change for the reset to count.
        EXPECT_EQ(ctx.Prev_Domain == "# " && ctx.Prev_Name_Set == 0, c.prev) << c.level;
    }
}

TEST(Block_Procedures, ItemHasValuesLooksAtRatesZeroToFifteen) {
    editor::Estimate_Model model;
    model.Estimate_Tables.resize(2);
    model.Estimate_Tables[1].Rows.resize(2);
    auto& items = model.Estimate_Tables[1].Rows[1].Items;
    items.Resize(1);
    EXPECT_EQ(Item_Rates_Check(model, 1, 1, 1), "no");
    // Rate 16 lies just outside the range looked at, so a value there still gives "no". Rate 15 is
    // the last one inside and turns the answer to "ok".
    items[1].Set_Corr_Rate(16, 0.5);
    EXPECT_EQ(Item_Rates_Check(model, 1, 1, 1), "no");
    items[1].Set_Corr_Rate(15, 0.05);
    EXPECT_EQ(Item_Rates_Check(model, 1, 1, 1), "ok");
    // Only item 1 exists, so asking for item 2 is an error and not a "no".
    EXPECT_THROW(Item_Rates_Check(model, 1, 1, 2), Build_Error);
}

// ---------------------------------------------------------------- the whole build and the cover

TEST_F(Build_Fixture, BuildEndsWithTheCoverAndNoLeftoverRows) {
    ASSERT_TRUE(Workbook_Build(ctx, model, settings)) << (window.messages.empty() ? "" : window.messages[0]);
    EXPECT_TRUE(window.messages.empty());
    EXPECT_FALSE(window.visible);  // Build_Done hides the window
    EXPECT_EQ(window.labels.back(), "計算完了【総括－明細－単価：Page 1】");
    EXPECT_EQ(window.bars.back(), 100);
    // The sheet that the cover is made from does not remain beside it: after the build there is
    // only 鑑.
    EXPECT_EQ(ctx.book->Find_Sheet("新表書横"), nullptr);
    workbook::Sheet& cover = ctx.Sheet_Named("鑑");
    EXPECT_EQ(ctx.book->Active_Sheet(), &cover);
    EXPECT_EQ(ctx.book->Sheet_Index("鑑") + 1, ctx.book->Sheet_Index("フリータイプ横"));
    workbook::Sheet& statement = ctx.Statement();
    ASSERT_TRUE(statement.Used_Range());
    // The set-up puts a body block on rows 26 to 50. The model has no lines to fill it, so the
    // build has to take it out again and end the sheet, its print area and its page break at row
    // 25.
    EXPECT_LE(statement.Used_Range()->last_row, 25);
    EXPECT_EQ(statement.Page().print_area, (workbook::Range{1, 1, 25, 11}));
    EXPECT_EQ(statement.Page().row_breaks, (std::set<int>{25}));
    EXPECT_EQ(Output_Sheets(ctx), (std::vector<std::string>{"鑑", "計算書"}));
    EXPECT_EQ(fs::path(model.Work_Path), folder.Path() / "brevak.xls");
}

TEST_F(Build_Fixture, BuildUsesTheUsersTemplateAndChangesNeitherTemplate) {
    auto read = workbook::Read_Xlsx_File(folder.Path() / "brevak.org");
    // A changed heading marks the user's template, so the built sheet shows which of the two files
    // it came from.
    read.book->Find_Sheet("新積算書横")->Set_Text(2, 1, "業務費積算書");
    ASSERT_TRUE(workbook::Write_Xlsx_File(*read.book, folder.Path() / "Brevak.Go").ok);
    // Both files are read after the user's template is written and before the build, so any change
    // the build made to either would show.
    const std::string user = Read_Bytes(folder.Path() / "Brevak.Go");
    const std::string shipped = Read_Bytes(folder.Path() / "brevak.org");
    ASSERT_TRUE(Workbook_Build(ctx, model, settings));
    EXPECT_EQ(ctx.Statement().Get_Formula(2, 1), "業務費積算書");
    EXPECT_EQ(Read_Bytes(folder.Path() / "Brevak.Go"), user);
    EXPECT_EQ(Read_Bytes(folder.Path() / "brevak.org"), shipped);
    EXPECT_EQ(Read_Bytes(folder.Path() / "brevak.xls"), user);
}

// Cell of a cover by the marker the template held there.
workbook::Cell_Pos Marker_Cell(const char* marker) {
    // The built cover no longer has its markers, so their positions are looked up in the shipped
    // template. They hold for the built cover as long as it is made from 新表書横, that is with cover
    // type 2. A marker that is not found throws, with its own name as the text.
    auto read = workbook::Read_Xlsx_File(Shipped);
    auto at = read.book->Find_Sheet("新表書横")->Find(marker);
    if (!at) throw std::runtime_error(marker);
    return *at;
}

TEST_F(Build_Fixture, CoverMarkersTakeTheirFormulasTextsAndFormats) {
    ASSERT_TRUE(Workbook_Build(ctx, model, settings));
    workbook::Sheet& cover = ctx.Sheet_Named("鑑");
    // Set after the build to show that the cover holds live formulas. B10 becomes 1000000 - 1200 =
    // 998800, the tax is 10 % of that, 99880, and the total is 1098680.
    ctx.Statement().Set_Number(14, 10, 1000000);  // one summary line: B10 = J22 = 1000000 - 1200
    // A nullptr means that the column is not checked for this marker; "" is a real expectation, an
    // empty cell. Dates are checked by what they show: 2006 is the 18th year of the Heisei era, so
    // 2006/07/01 reads 平成18年7月1日.
    struct Case {
        const char* marker;
        const char* formula;
        const char* format;
        const char* shown;
    };
    const Case cases[] = {
        {"★業務名", "=計算書!B5", nullptr, "○○地区測量業務"},
        {"★金額", "=計算書!B10", "\\\\#,##0;", nullptr},
        {"★消費税", "=ROUND(計算書!B10 * 0.1,0)", "\\\\#,##0;", nullptr},
        {"★合計", "=計算書!B10 + ROUND(計算書!B10 * 0.1,0)", "\\\\#,##0;", nullptr},
        {"★位置", "○○市○○町地内", nullptr, "○○市○○町地内"},
        {"★業務概要", "基準点測量一式", nullptr, nullptr},
        {"★提出先", "○○市長", nullptr, nullptr},
        {"★工期１", nullptr, "[$-411]ggge年m月d日", "平成18年7月1日"},
        {"★工期２", "", "[$-411]ggge年m月d日", ""},
        {"★日付", nullptr, "[$-411]ggge年m月d日", "平成18年6月15日"},
    };
    for (const Case& c : cases) {
        workbook::Cell_Pos at = Marker_Cell(c.marker);
        if (c.formula) {
            EXPECT_EQ(cover.Get_Formula(at.row, at.col), c.formula) << c.marker;
        }
        if (c.format) {
            EXPECT_EQ(cover.Style_Of(at.row, at.col).number_format, c.format) << c.marker;
        }
        if (c.shown) {
            EXPECT_EQ(workbook::Format_Value(cover.Get_Value(at.row, at.col),
                                             cover.Style_Of(at.row, at.col).number_format),
                      c.shown)
                << c.marker;
        }
    }
    auto amount = Marker_Cell("★金額");
    auto tax = Marker_Cell("★消費税");
    auto total = Marker_Cell("★合計");
    EXPECT_EQ(cover.Get_Value(amount.row, amount.col).number, 998800);
    EXPECT_EQ(cover.Get_Value(tax.row, tax.col).number, 99880);
    EXPECT_EQ(cover.Get_Value(total.row, total.col).number, 1098680);
    // Searching for the star alone finds any marker left over, including ones not listed in the
    // table.
    EXPECT_FALSE(cover.Find("★"));
}

// A template of the days of another consumption tax rate (a user's "brevak.go" of those days) is built at the
// rate in force: the tax row of its statement sheet and the notes of its covers are brought up, a tax formula
// the estimator wrote in place of the rows' own too, the rest of it as they wrote it.
TEST_F(Build_Fixture, ATemplateOfAnotherRateIsBuiltAtTheRateInForce) {
    struct Case {
        const char* what;
        const char* flag;
        const char* sheet;  // the statement sheet of the template
        int row;            // its tax row
        const char* older;  // the template's formula there
        // Only the rate inside the formula may change. The estimator's ROUNDDOWN and its 0 digits
        // have to come through as written, with 0.05 turned into 0.1.
        const char* built;  // 計算書's at the same place
    };
    const Case cases[] = {
        {"the rows' own at 5 %", "", "新積算書横", 23, "=SUM(J22)*0.05", "=SUM(J22)*0.1"},
        {"the rows' own at 8 %", "", "新積算書横", 23, "=SUM(J22)*0.08", "=SUM(J22)*0.1"},
        {"the estimator's own", "", "新積算書横", 23, "=ROUNDDOWN(SUM(J22)*0.05,0)",
         "=ROUNDDOWN(SUM(J22)*0.1,0)"},
        {"the separate sheet's at 5 %", "F", "積算書Ｃ", 47, "=SUM(J46)*0.05", "=SUM(J46)*0.1"},
    };
    for (const Case& c : cases) {
        auto read = workbook::Read_Xlsx_File(Shipped);
        ASSERT_TRUE(read.ok());
        ASSERT_TRUE(read.book->Find_Sheet(c.sheet)->Set_Formula(c.row, 10, c.older).ok) << c.what;
        // The note is looked for on each cover sheet and rewritten only where it stands, so that
        // the covers and the statement of this template agree on the old rate.
        for (std::string_view name : Cover_Sheets) {
            workbook::Sheet* cover = read.book->Find_Sheet(name);
            if (const auto note = cover->Find("（消費税は"))
                cover->Set_Text(note->row, note->col, "（消費税は5％）");
        }
        ASSERT_TRUE(workbook::Write_Xlsx_File(*read.book, folder.Path() / "brevak.org").ok);
        ctx.Separate_Flag = c.flag;
        // Each cover type is built from the same changed template, and each of these three has to
        // carry the note at the new rate.
        for (const int type : {0, 1, 2}) {
            settings.Opt_Cover_Type = static_cast<std::int16_t>(type);
            ASSERT_TRUE(Workbook_Build(ctx, model, settings)) << c.what;
            EXPECT_EQ(ctx.Statement().Get_Formula(c.row, 10), c.built) << c.what;
            workbook::Sheet& cover = ctx.Sheet_Named("鑑");
            const auto note = cover.Find("（消費税は");
            ASSERT_TRUE(note) << c.what << " " << type;
            EXPECT_EQ(cover.Get_Formula(note->row, note->col), "（消費税は10％）") << c.what << " " << type;
        }
    }
}

// A "brevak.go" of the 5 % days, as the template was shipped then: nothing nimboEdit writes from it carries
// 5 % on any sheet, in either form of layout 3 and with every cover: not the workbook it builds (the sheets
// the build does not use included), not its template copy "brevak.xls", not the copy it saves; and the tax it
// computes is 10 %. A template at 10 % is copied byte for byte.
TEST_F(Build_Fixture, NothingWrittenFromATemplateOfTheFivePercentDaysCarriesFivePercent) {
    // The old template is written under the user's name, so it wins over the current "brevak.org"
    // in the same folder during the loop.
    test_support::Write_Template_At_Rate(folder.Path() / "brevak.go", 5);
    for (const char* flag : {"", "F"}) {
        for (const int type : {0, 1, 2, 3, 4}) {
            SCOPED_TRACE(std::string(flag) + " cover " + std::to_string(type));
            ctx.Separate_Flag = flag;
            settings.Opt_Cover_Type = static_cast<std::int16_t>(type);
            ASSERT_TRUE(Workbook_Build(ctx, model, settings))
                << (window.messages.empty() ? "" : window.messages[0]);
            EXPECT_EQ(test_support::Places_Of_Rate(*ctx.book, 5), std::vector<std::string>{});
            // The working copy is read from disk separately because the book in memory could be
            // right while the file still had the old rate.
            workbook::Read_Result copy = workbook::Read_Xlsx_File(folder.Path() / "brevak.xls");
            ASSERT_TRUE(copy.ok()) << copy.message;
            EXPECT_EQ(test_support::Places_Of_Rate(*copy.book, 5), std::vector<std::string>{});

            // The adjustment of 1,200 printed: the amount before tax is -1,200, its tax -120.
            workbook::Sheet& statement = ctx.Statement();
            // The tax row depends on the form: 47 with the separate sheet, 23 without. The row
            // above it holds the amount after the adjustment.
            const int tax_row = *flag ? 47 : 23;
            EXPECT_EQ(statement.Get_Value(tax_row - 1, 10).number, -1200);
            EXPECT_EQ(statement.Get_Value(tax_row, 10).number, -120);
            workbook::Sheet& cover = ctx.Sheet_Named("鑑");
            const auto tax = cover.Find("=ROUND(計算書!B10");
            ASSERT_TRUE(tax);
            EXPECT_EQ(cover.Get_Value(tax->row, tax->col).number, -120);

            // The name has no extension, so the file to read back is the one with ".xlsx" added.
            const fs::path chosen = folder.Path() / "見積";
            ASSERT_TRUE(Statement_Copy_Save(*ctx.book, chosen).ok);
            workbook::Read_Result saved = workbook::Read_Xlsx_File(chosen.string() + ".xlsx");
            ASSERT_TRUE(saved.ok()) << saved.message;
            EXPECT_EQ(test_support::Places_Of_Rate(*saved.book, 5), std::vector<std::string>{});
        }
    }
    // Without the old template the build falls back to the shipped one, which needs no change of
    // rate, so its copy has to be identical byte for byte.
    fs::remove(folder.Path() / "brevak.go");
    ASSERT_TRUE(Workbook_Build(ctx, model, settings));
    EXPECT_EQ(Read_Bytes(folder.Path() / "brevak.xls"), Read_Bytes(folder.Path() / "brevak.org"));
}

TEST_F(Build_Fixture, CoverWithTheSeparateSheetAndAMarkerTwice) {
    auto read = workbook::Read_Xlsx_File(folder.Path() / "brevak.org");
    // Puts a second amount marker in A2, above the one the sheet already has. Only the first one
    // found is replaced, so this one becomes the formula and the lower one keeps its text.
    read.book->Find_Sheet("フリータイプ縦")->Set_Text(2, 1, "★金額");
    ASSERT_TRUE(workbook::Write_Xlsx_File(*read.book, folder.Path() / "brevak.org").ok);
    ctx.Separate_Flag = "F";
    settings.Opt_Cover_Type = 3;
    ASSERT_TRUE(Workbook_Build(ctx, model, settings));
    workbook::Sheet& cover = ctx.Sheet_Named("鑑");
    EXPECT_EQ(ctx.book->Find_Sheet("フリータイプ縦"), nullptr);
    EXPECT_EQ(cover.Get_Formula(2, 1), "=計算書!B10");
    auto second = cover.Find("★金額");  // the later one is left as the template had it
    ASSERT_TRUE(second);
    EXPECT_GT(second->row, 2);
    // The title marker is gone from the built cover, so its place is read from the shipped sheet.
    // With the separate sheet the formula has to point at B8, not B5.
    auto read_back = workbook::Read_Xlsx_File(Shipped);
    auto title = read_back.book->Find_Sheet("フリータイプ縦")->Find("★業務名");
    ASSERT_TRUE(title);
    EXPECT_EQ(cover.Get_Formula(title->row, title->col), "=計算書!B8");
    // With the separate sheet 内訳書 is a third sheet to put out, between the cover and the
    // statement, and the statement's first sheet is 50 rows long, not 25.
    EXPECT_EQ(Output_Sheets(ctx), (std::vector<std::string>{"鑑", "内訳書", "計算書"}));
    EXPECT_EQ(ctx.Statement().Page().print_area, (workbook::Range{1, 1, 50, 11}));
}

// ---------------------------------------------------------------- the saved copy

TEST(Saved_Workbook, NameGetsXlsxOnlyWithoutAnExtension) {
    EXPECT_EQ(Saved_Workbook_Path("/tmp/見積"), fs::path("/tmp/見積.xlsx"));
    EXPECT_EQ(Saved_Workbook_Path("/tmp/見積.xls"), fs::path("/tmp/見積.xls"));
    EXPECT_EQ(Saved_Workbook_Path("/tmp/見積.xlsx"), fs::path("/tmp/見積.xlsx"));
    // The dot in the folder name must not be taken for an extension: only the last part of the
    // path counts. An extension that is given, such as ".xls", is kept.
    EXPECT_EQ(Saved_Workbook_Path("/tmp/a.b/見積"), fs::path("/tmp/a.b/見積.xlsx"));
}

TEST_F(Build_Fixture, SavedCopyKeepsTheThreeSheetsWithTheCoverActive) {
    for (const char* flag : {"F", ""}) {
        ctx.Separate_Flag = flag;
        ASSERT_TRUE(Workbook_Build(ctx, model, settings));
        // Another sheet is made active first, so finding the cover active in the saved file shows
        // that the saving sees to it.
        ctx.book->Activate("計算書");
        // The flag becomes part of the name, so the two rounds write different files and the
        // second cannot read back the first one's result.
        fs::path chosen = folder.Path() / (std::string("見積") + flag);
        workbook::Status saved = Statement_Copy_Save(*ctx.book, chosen);
        ASSERT_TRUE(saved.ok) << saved.message;
        auto read = workbook::Read_Xlsx_File(chosen.string() + ".xlsx");
        ASSERT_TRUE(read.ok()) << read.message;
        // The sheets keep the template's order: each copy right after its source, the covers last.
        std::vector<std::string> expected{"計算書", "鑑"};
        if (*flag) expected = {"計算書", "内訳書", "鑑"};
        auto names = read.book->Sheet_Names();
        EXPECT_EQ(names, expected) << flag;
        EXPECT_EQ(read.book->Active_Sheet()->Name(), "鑑");
        // The title is in B8 with the separate sheet and in B5 without it; finding it shows that
        // the statement's contents were saved, not only its name.
        EXPECT_EQ(read.book->Find_Sheet("計算書")->Get_Formula(*flag ? 8 : 5, 2), "○○地区測量業務");
    }
}

TEST_F(Build_Fixture, AFailedSaveSaysSoWithTheFileName) {
    ASSERT_TRUE(Workbook_Build(ctx, model, settings));
    // The folder does not exist. Saving has to report that under the full name with ".xlsx" added,
    // and must not create the folder to make the save succeed.
    workbook::Status saved = Statement_Copy_Save(*ctx.book, folder.Path() / "no-such-folder" / "見積");
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.message.find("見積.xlsx"), std::string::npos) << saved.message;
    EXPECT_NE(saved.message.find("保存できませんでした"), std::string::npos) << saved.message;
    EXPECT_FALSE(fs::exists(folder.Path() / "no-such-folder"));
}

}  // namespace
