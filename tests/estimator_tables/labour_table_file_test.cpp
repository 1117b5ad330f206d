// The table-file layouts: byte-exact round trips of hand-made CP932 tables at every version, the version
// rules, misspelt tags, damaged files, and the look-up of folders and files.
#include "estimator/tables/labour_table_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>

#include "common/code_page.h"
#include "common/cp932_file.h"
#include "common/regular_file.h"
#include "common/steady_read.h"
#include "common/worker_threads.h"
#include "estimator/tables/table_run_cache.h"
#include "support/steady_reads.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace valkaro::tables;

namespace {

fs::path Fixture(const std::string& name) {
    return fs::path(VALKARO_FIXTURES_DIR) / "estimator_tables" / name;
}

std::string Fixture_Bytes(const std::string& name) {
    common::Read_Result r = common::Read_File_Bytes(Fixture(name));
    EXPECT_TRUE(r.ok) << name;
    return r.text;
}

std::string Text(const std::string& name) {
    common::Convert_Result r = common::Cp932_To_Utf8(Fixture_Bytes(name));
    EXPECT_TRUE(r.ok) << name;
    return r.text;
}

std::string Cp932(const std::string& utf8) {
    common::Convert_Result r = common::Utf8_To_Cp932(utf8);
    EXPECT_TRUE(r.ok);
    return r.text;
}

// The fixture with every figure that prices a line made one a run prices from: the sign of a figure below 0
// goes and its blank keeps the layout ("-" is no second byte of a CP932 character, and one inside a text,
// "Ⅰ-2", stays), and the machine row's quantity left blank becomes 0. The fixtures hold crew figures and
// quantities below 0, and that blank, to try the number forms; a calculation run prices no table with
// such a figure.
std::string Bytes(const std::string& name) {
    std::string bytes = Fixture_Bytes(name);
    for (std::size_t i = 1; i + 1 < bytes.size(); ++i)
        if (bytes[i] == '-' && (bytes[i - 1] == ' ' || bytes[i - 1] == ',') && bytes[i + 1] >= '0' &&
            bytes[i + 1] <= '9')
            bytes[i] = ' ';
    const std::string blank = Cp932("K200,ボーリングマシン,,7,,");
    if (const std::size_t at = bytes.find(blank); at != std::string::npos)
        bytes.replace(at, blank.size(), Cp932("K200,ボーリングマシン,,7,0,"));
    return bytes;
}

using test_support::Temp_Folder;

struct Round_Trip_Case {
    const char* file;
    Table_Format format;
    double version;
};

}  // namespace

TEST(Labour_Table_File, EveryLayoutAndVersionRoundTripsByteForByte) {
    const Round_Trip_Case cases[] = {
        {"short15_v0.bug", {Table_Layout::Short, 15, 0}, 0},
        {"short15_v1.bug", {Table_Layout::Short, 15, 1}, 1},
        {"short15_v2.bug", Short_15_Format, 2},
        {"short18_v0.bug", {Table_Layout::Short, 18, 0}, 0},
        {"short18_v1.bug", {Table_Layout::Short, 18, 1}, 1},
        {"short18_v2.bug", Short_18_Format, 2},
        {"full_v0.bug", {Table_Layout::Full, 15, 0}, 0},
        {"full_v1.bug", Full_V1_Format, 1},
        {"full_v2.bug", Full_Format, 2},
        {"agri_v0.bug", {Table_Layout::Agri_Survey, 15, 0}, 0},
        {"agri_v1.bug", Agri_Survey_Format, 1},
    };
    for (const Round_Trip_Case& c : cases) {
        SCOPED_TRACE(c.file);
        Labour_Table_Buffer table;
        Table_Read_Result read = Parse_Labour_Table(Text(c.file), c.format, table);
        ASSERT_TRUE(read.ok) << read.message;
        EXPECT_EQ(read.version, c.version);
        EXPECT_EQ(Cp932(Compose_Labour_Table(table, c.format)), Fixture_Bytes(c.file));
    }
}

namespace {

// Every member of a table set to a value no file holds, element 0 of every list included.
Labour_Table_Buffer Sentinel_Filled() {
    Labour_Table_Buffer t;
    auto texts = [](auto& list) {
        for (std::string& s : list) s = "sentinel text longer than a short string";
    };
    auto numbers = [](auto& list) {
        for (double& d : list) d = -7.25;
    };
    texts(t.Crew_Names);
    for (auto& row : t.Crew_Counts) numbers(row);
    numbers(t.Expense_Rates);
    numbers(t.Office_Field_Flags);
    texts(t.Labour_Cost_Names);
    for (auto& row : t.Labour_Cost_Counts) numbers(row);
    texts(t.Material_Codes);
    for (auto& row : t.Material_Fields) texts(row);
    texts(t.Machine_Codes);
    for (auto& row : t.Machine_Fields) texts(row);
    t.Base_Quantity = t.Sundries_Rate = t.Daily_Output = t.Material_Rate = -7.25;
    t.Work_Amount_3 = t.Work_Amount_4 = -7.25;
    t.Page_Text = t.Item_Text = "sentinel";
    return t;
}

}  // namespace

TEST(Labour_Table_File, EveryReadOfAWholeTableInARunAssignsWhatItsParseAssigns) {
    // The first read of a file in a run parses it; the later ones copy what that parse assigned. Both must
    // leave every member exactly as a plain parse into the same table does, in every layout and version
    // (and a short table read with the rows of another).
    struct Case {
        const char* file;
        Table_Format format;
    };
    const Case cases[] = {
        {"short15_v0.bug", {Table_Layout::Short, 15, 0}}, {"short15_v1.bug", {Table_Layout::Short, 15, 1}},
        {"short15_v2.bug", Short_15_Format},               {"short18_v0.bug", {Table_Layout::Short, 18, 0}},
        {"short18_v1.bug", {Table_Layout::Short, 18, 1}}, {"short18_v2.bug", Short_18_Format},
        {"short15_v2.bug", Short_18_Format},               {"full_v0.bug", {Table_Layout::Full, 15, 0}},
        {"full_v1.bug", Full_V1_Format},                   {"full_v2.bug", Full_Format},
        {"agri_v0.bug", {Table_Layout::Agri_Survey, 15, 0}}, {"agri_v1.bug", Agri_Survey_Format},
    };
    Temp_Folder program;
    Table_Run_Scope run;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = Bytes(c.file);
        const std::string text = common::Cp932_To_Utf8(bytes).text;
        Labour_Table_Buffer plain = Sentinel_Filled();
        const Table_Read_Result parsed = Parse_Labour_Table(text, c.format, plain);
        const fs::path path = program.Write("roro17/T" + std::to_string(n++) + ".bug", bytes);
        for (int read = 1; read <= 3; ++read) {
            SCOPED_TRACE(read);
            Labour_Table_Buffer t = Sentinel_Filled();
            const Table_Read_Result r = Buka_Read(path, c.format, t);
            EXPECT_EQ(r.ok, parsed.ok);
            EXPECT_EQ(r.version, parsed.version);
            EXPECT_TRUE(t == plain);
        }
        // The run's shared table is a new table after the read, though the first read above went into one
        // filled with other values; asked for first, under another name, it is the same.
        Labour_Table_Buffer fresh;
        const Table_Read_Result whole = Parse_Labour_Table(text, c.format, fresh);
        const fs::path other = program.Write("roro17/T" + std::to_string(n++) + ".bug", bytes);
        for (const fs::path& asked : {path, other}) {
            Table_Read_Result r;
            const Labour_Table_Buffer* shared = Run_Table(asked, c.format, r);
            ASSERT_EQ(shared != nullptr, whole.ok);
            if (shared) {
                EXPECT_TRUE(*shared == fresh);
                EXPECT_TRUE(r.ok);
                EXPECT_EQ(r.version, whole.version);
            }
        }
    }
}

// A crew figure below 0 reads as a number but prices no line, which the engines would drop without a word:
// a run does not price from the table and says why, naming the row; the table editors read it as written,
// and say the same.
TEST(Labour_Table_File, ARunTellsACrewFigureBelowZeroAndPricesNothingFromIt) {
    Temp_Folder program;
    const fs::path path = program.Write("roro17/T.bug", Fixture_Bytes("short15_v2.bug"));
    Labour_Table_Buffer outside;
    const Table_Read_Result editor = Buka_Read(path, Short_15_Format, outside);
    EXPECT_FALSE(editor.ok);
    EXPECT_EQ(editor.unpriced, "BUKAKARI 1行目「主任技師（①）」の「-2」は 0 より小さい値です");
    EXPECT_EQ(outside.Crew_Counts[1][6], -2);
    Table_Run_Scope run;
    Table_Read_Result shared_read;
    EXPECT_EQ(Run_Table(path, Short_15_Format, shared_read), nullptr);
    Labour_Table_Buffer t = Sentinel_Filled();
    const Table_Read_Result r = Buka_Read(path, Short_15_Format, t);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, "BUKAKARI 1行目「主任技師（①）」の「-2」は 0 より小さい値です");
    EXPECT_TRUE(t == Sentinel_Filled());
}

namespace {

// What every reader makes of the table `text` in `format`, written as `name` in roro17, whose figure that
// prices a line does not price it for `reason` (empty: the table is priced from). The parse reads it whole
// and as written, and names that figure; a read outside a run, as the table editors read, holds the table as
// written and is not ok, for that reason; a run prices nothing of it, assigns nothing of it, and says the
// same.
void Expect_Every_Reader_Holds_The_Rule(Temp_Folder& program, const std::string& name,
                                        const std::string& text, const Table_Format& format,
                                        const std::string& reason) {
    Labour_Table_Buffer parsed;
    const Table_Read_Result parse = Parse_Labour_Table(text, format, parsed);
    ASSERT_TRUE(parse.ok) << parse.message;
    EXPECT_EQ(parse.unpriced, reason);
    const fs::path path = program.Write("roro17/" + name, Cp932(text));
    Labour_Table_Buffer outside;
    const Table_Read_Result editor = Buka_Read(path, format, outside);
    EXPECT_EQ(editor.ok, reason.empty());
    EXPECT_EQ(editor.unpriced, reason);
    EXPECT_EQ(editor.reason, reason);
    EXPECT_TRUE(outside == parsed);  // every figure as written
    Labour_Table_Buffer priced = Sentinel_Filled();
    if (reason.empty()) Parse_Labour_Table(text, format, priced);
    Table_Run_Scope run;
    for (int read = 0; read < 2; ++read) {
        Labour_Table_Buffer in_run = Sentinel_Filled();
        const Table_Read_Result r = Buka_Read(path, format, in_run);
        EXPECT_EQ(r.ok, reason.empty());
        EXPECT_EQ(r.reason, reason);
        if (!reason.empty()) {
            EXPECT_EQ(r.message, "歩掛ファイル " + path.string() + " が読めません（" + reason + "）。");
        }
        EXPECT_TRUE(in_run == priced);
        Table_Read_Result shared;
        EXPECT_EQ(Run_Table(path, format, shared) != nullptr, reason.empty());
    }
}

}  // namespace

// Every figure that counts what a base quantity takes and that an engine multiplies into a line's amount is
// held to the rule, in every layout: the person-days of the crew and labour-cost rows, the quantity of a
// material or machine row (a text; a row without a name is named by its number); and so is every figure a
// line is priced by, an expense rate, the base quantity (below 0 it would price the whole entry below 0),
// the sundries rate, the materials or sundry-equipment rate and, in the full layout, a material's loss rate
// (the soil engine takes the quantity at it). A flag, a work amount nothing is priced by, a unit position
// (-1: none chosen), the loss rate of the agricultural-surveying layout (no engine takes it), the sixth text
// of a machine row, or any figure of a row of neither code nor name (which no engine prices) is no such
// figure: every reader takes a table with one of them below 0 as read. (An expense rate below 0 used to drop
// its line without a word, a loss rate below 0 priced the material at its whole quantity, and the table
// editors took every such table as read.)
TEST(Labour_Table_File, ARunHoldsEveryFigureThatPricesALineToTheRuleAndNoOther) {
    using Change = std::function<void(Labour_Table_Buffer&)>;
    struct Case {
        const char* file;
        Table_Format format;
        Change change;
        const char* reason;  // empty: the table is priced from
    };
    const Case cases[] = {
        {"full_v2.bug", Full_Format, [](auto& t) { t.Labour_Cost_Counts[1][10] = -8; },
         "ROUMUHI 1行目「地質調査員」の「-8」は 0 より小さい値です"},
        {"full_v2.bug", Full_Format, [](auto& t) { t.Labour_Cost_Counts[5][1] = -.5; },
         "ROUMUHI 5行目の「-0.5」は 0 より小さい値です"},
        {"full_v2.bug", Full_Format, [](auto& t) { t.Material_Fields[2][4] = "-1"; },
         "ZAIRYOU 2行目「コア箱」の数量「-1」は 0 より小さい値です"},
        {"full_v2.bug", Full_Format,
         [](auto& t) {
             t.Machine_Fields[2][1].clear();
             t.Machine_Fields[2][4] = "-.5";
         },
         "KIKAI 2行目の数量「-.5」は 0 より小さい値です"},
        {"agri_v1.bug", Agri_Survey_Format, [](auto& t) { t.Crew_Counts[7][10] = -9; },
         "BUKAKARI 7行目の「-9」は 0 より小さい値です"},
        {"agri_v1.bug", Agri_Survey_Format, [](auto& t) { t.Material_Fields[1][4] = "-12.5"; },
         "ZAIRYOU 1行目「軽油」の数量「-12.5」は 0 より小さい値です"},
        {"agri_v1.bug", Agri_Survey_Format, [](auto& t) { t.Machine_Fields[1][4] = "-1"; },
         "KIKAI 1行目「ライトバン」の数量「-1」は 0 より小さい値です"},
        {"full_v2.bug", Full_Format, [](auto& t) { t.Material_Fields[1][3] = t.Machine_Fields[1][3] = "-1"; },
         ""},
        {"full_v2.bug", Full_Format, [](auto& t) { t.Material_Fields[1][5] = "-3"; },
         "ZAIRYOU 1行目「軽油」の損率「-3」は 0 より小さい値です"},
        {"full_v2.bug", Full_Format, [](auto& t) { t.Machine_Fields[1][5] = "-3"; }, ""},
        {"agri_v1.bug", Agri_Survey_Format, [](auto& t) { t.Material_Fields[1][5] = "-3"; }, ""},
        {"full_v2.bug", Full_Format,
         [](auto& t) { t.Material_Fields[3][4] = t.Machine_Fields[4][4] = "-.5"; }, ""},
        {"full_v2.bug", Full_Format, [](auto& t) { t.Base_Quantity = t.Sundries_Rate = -1; },
         "KIJYUN の「-1」は 0 より小さい値です"},
        {"full_v2.bug", Full_Format, [](auto& t) { t.Sundries_Rate = t.Material_Rate = -.5; },
         "ZATUHIN の「-0.5」は 0 より小さい値です"},
        {"full_v2.bug", Full_Format, [](auto& t) { t.Material_Rate = -15; },
         "SAGYOURYOU の「-15」は 0 より小さい値です"},
        {"full_v2.bug", Full_Format, [](auto& t) { t.Daily_Output = -1; }, ""},
        {"agri_v1.bug", Agri_Survey_Format, [](auto& t) { t.Material_Rate = -2; },
         "SAGYOURYOU の「-2」は 0 より小さい値です"},
        {"agri_v1.bug", Agri_Survey_Format,
         [](auto& t) { t.Daily_Output = t.Work_Amount_3 = t.Work_Amount_4 = t.Office_Field_Flags[2] = -1; },
         ""},
        {"short15_v2.bug", Short_15_Format, [](auto& t) { t.Expense_Rates[10] = -3; },
         "HIMOKU の「-3」は 0 より小さい値です"},
        {"short15_v2.bug", Short_15_Format, [](auto& t) { t.Base_Quantity = -100; },
         "KIJYUN の「-100」は 0 より小さい値です"},
        {"short15_v2.bug", Short_15_Format, [](auto& t) { t.Office_Field_Flags[1] = -1; }, ""},
    };
    Temp_Folder program;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Labour_Table_Buffer table;
        ASSERT_TRUE(Parse_Labour_Table(common::Cp932_To_Utf8(Bytes(c.file)).text, c.format, table).ok);
        c.change(table);
        Expect_Every_Reader_Holds_The_Rule(program, "T" + std::to_string(n++) + ".bug",
                                           Compose_Labour_Table(table, c.format), c.format, c.reason);
    }
}

// A figure that prices a line is a number as written, whether the layout writes it as a number or, as a
// material's or a machine's quantity and a material's loss rate, as a text the engines take the leading
// number of: blank (a loss rate excepted: no loss), a text that is not a number as written ("abc", "1.2.3",
// full-width digits) or one beyond every number is named by every reader, as one below 0 is, and nothing is
// priced from its table. (A blank figure read as 0, a base quantity of 0 being the item's own quantity; a
// quantity that was not a number was priced as its leading number, "1.2.3" as 1.2, or dropped its line.)
// A row of neither code nor name prices nothing: its blank quantity is none. The unit position of a row
// with a code or a name is a whole number of the unit list as written, "-1" none chosen, in both layouts
// that hold one (the short layout has none): the engines printed a blank one as unit 0 ("人"), "1.5" as one
// unit or another by engine, and one beyond the list as none, each without a word.
TEST(Labour_Table_File, AFigureThatPricesALineIsANumberAsWrittenToEveryReader) {
    struct Case {
        const char* file;
        Table_Format format;
        const char *from, *to;
        const char* reason;  // empty: the table is priced from
    };
    const Case cases[] = {
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,12.5,", "軽油,１０㍑缶,6,abc,",
         "ZAIRYOU 1行目「軽油」の数量「abc」は数値ではありません"},
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,12.5,", "軽油,１０㍑缶,6,,",
         "ZAIRYOU 1行目「軽油」の数量が空です"},
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,12.5,", "軽油,１０㍑缶,6,  ,",
         "ZAIRYOU 1行目「軽油」の数量が空です"},
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,12.5,", "軽油,１０㍑缶,6,1.2.3,",
         "ZAIRYOU 1行目「軽油」の数量「1.2.3」は数値ではありません"},
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,12.5,", "軽油,１０㍑缶,6,１２,",
         "ZAIRYOU 1行目「軽油」の数量「１２」は数値ではありません"},
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,12.5,", "軽油,１０㍑缶,6,－１,",
         "ZAIRYOU 1行目「軽油」の数量「－１」は数値ではありません"},
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,12.5,", "軽油,１０㍑缶,6,1e400,",
         "ZAIRYOU 1行目「軽油」の数量「1e400」は数値として大きすぎます"},
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,12.5,", "軽油,１０㍑缶,6, 12.5 ,", ""},
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,12.5,3", "軽油,１０㍑缶,6,12.5,3%",
         "ZAIRYOU 1行目「軽油」の損率「3%」は数値ではありません"},
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,12.5,3", "軽油,１０㍑缶,6,12.5,", ""},
        {"full_v2.bug", Full_Format, "ライトバン,１．５ｔ,7,.5,", "ライトバン,１．５ｔ,7,.5.,",
         "KIKAI 1行目「ライトバン」の数量「.5.」は数値ではありません"},
        {"full_v2.bug", Full_Format, "ライトバン,１．５ｔ,7,.5,x", "ライトバン,１．５ｔ,7,.5,", ""},
        {"full_v2.bug", Full_Format, "\r\n,,, 1,,\r\n0,0", "\r\nZ009,,, 1,,\r\n0,0",
         "ZAIRYOU 3行目の数量が空です"},
        {"full_v2.bug", Full_Format, "\r\n,,, 1,,\r\n0,0", "\r\n,,, 1,abc,x\r\n0,0", ""},
        {"full_v2.bug", Full_Format, "地質調査員, 1  .5 ", "地質調査員, 1 ,, ",
         "ROUMUHI 1行目「地質調査員」の 2 番目の値が空です"},
        {"full_v2.bug", Full_Format, "KIJYUN\r\n 1 ", "KIJYUN\r\n ", "KIJYUN の値が空です"},
        {"full_v2.bug", Full_Format, "ZATUHIN\r\n 5 ", "ZATUHIN\r\n", "ZATUHIN の値が空です"},
        {"full_v2.bug", Full_Format, "\r\n 2.5 \r\n 15 ", "\r\n 2.5 \r\n ",
         "SAGYOURYOU の 2 番目の値が空です"},
        {"full_v2.bug", Full_Format, "\r\n 2.5 \r\n 15 ", "\r\n \r\n 15 ", ""},
        {"short15_v2.bug", Short_15_Format, "主任技師（①）, 1.5 ", "主任技師（①）,, ",
         "BUKAKARI 1行目「主任技師（①）」の 1 番目の値が空です"},
        {"short15_v2.bug", Short_15_Format, "HIMOKU\r\n 10  2.5 ", "HIMOKU\r\n 10 ,, ",
         "HIMOKU の 2 番目の値が空です"},
        {"short15_v2.bug", Short_15_Format, "KIJYUN\r\n 100 ", "KIJYUN\r\n", "KIJYUN の値が空です"},
        {"short15_v2.bug", Short_15_Format, "GAINAI\r\n 1  0 ", "GAINAI\r\n 1 ,, ", ""},
        {"agri_v1.bug", Agri_Survey_Format, "ライトバン,１．５ｔ,7,.5,", "ライトバン,１．５ｔ,7,,",
         "KIKAI 1行目「ライトバン」の数量が空です"},
        {"agri_v1.bug", Agri_Survey_Format, "軽油,１０㍑缶,6,12.5,3", "軽油,１０㍑缶,6,12.5,abc", ""},
        {"agri_v1.bug", Agri_Survey_Format, "\r\n 1 \r\n 2.5 ", "\r\n 1 \r\n ",
         "SAGYOURYOU の 2 番目の値が空です"},
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,", "軽油,１０㍑缶,,", "ZAIRYOU 1行目「軽油」の単位が空です"},
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,", "軽油,１０㍑缶,  ,", "ZAIRYOU 1行目「軽油」の単位が空です"},
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,", "軽油,１０㍑缶,1.5,",
         "ZAIRYOU 1行目「軽油」の単位「1.5」は整数ではありません"},
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,", "軽油,１０㍑缶,abc,",
         "ZAIRYOU 1行目「軽油」の単位「abc」は数値ではありません"},
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,", "軽油,１０㍑缶,６,",
         "ZAIRYOU 1行目「軽油」の単位「６」は数値ではありません"},
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,", "軽油,１０㍑缶,6.0.1,",
         "ZAIRYOU 1行目「軽油」の単位「6.0.1」は数値ではありません"},
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,", "軽油,１０㍑缶,-2,",
         "ZAIRYOU 1行目「軽油」の単位「-2」は 0～17 の範囲を超えています"},
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,", "軽油,１０㍑缶,18,",
         "ZAIRYOU 1行目「軽油」の単位「18」は 0～17 の範囲を超えています"},
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,", "軽油,１０㍑缶,40000,",
         "ZAIRYOU 1行目「軽油」の単位「40000」は 0～17 の範囲を超えています"},
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,", "軽油,１０㍑缶,1e400,",
         "ZAIRYOU 1行目「軽油」の単位「1e400」は数値として大きすぎます"},
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,", "軽油,１０㍑缶,17,", ""},
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,", "軽油,１０㍑缶,0,", ""},
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,", "軽油,１０㍑缶, 6 ,", ""},
        {"full_v2.bug", Full_Format, "軽油,１０㍑缶,6,12.5,", "軽油,１０㍑缶,x,abc,",
         "ZAIRYOU 1行目「軽油」の単位「x」は数値ではありません"},
        {"full_v2.bug", Full_Format, "ライトバン,１．５ｔ,7,", "ライトバン,１．５ｔ,,",
         "KIKAI 1行目「ライトバン」の単位が空です"},
        {"full_v2.bug", Full_Format, "\r\n,,, 1,,\r\n0,0", "\r\nZ009,,,,1,\r\n0,0", "ZAIRYOU 3行目の単位が空です"},
        {"full_v2.bug", Full_Format, "\r\n,,, 1,,\r\n0,0", "\r\n,,,abc,,\r\n0,0", ""},
        {"agri_v1.bug", Agri_Survey_Format, "軽油,１０㍑缶,6,", "軽油,１０㍑缶,2.5,",
         "ZAIRYOU 1行目「軽油」の単位「2.5」は整数ではありません"},
        {"agri_v1.bug", Agri_Survey_Format, "ボーリングマシン,,7,", "ボーリングマシン,,,",
         "KIKAI 2行目「ボーリングマシン」の単位が空です"},
    };
    Temp_Folder program;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = common::Cp932_To_Utf8(Bytes(c.file)).text;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string_view(c.from).size(), c.to);
        Expect_Every_Reader_Holds_The_Rule(program, "F" + std::to_string(n++) + ".bug", text, c.format,
                                           c.reason);
    }
    // A row of neither code nor name, as the shipped tables write one, prices nothing and stays as it is:
    // priced from, and written back as it stood.
    std::string text = common::Cp932_To_Utf8(Bytes("full_v2.bug")).text;
    const std::string row = "\r\n,,, 1,,\r\n0,0";
    text.replace(text.find(row), row.size(), "\r\n,,,,,\r\n0,0");
    Expect_Every_Reader_Holds_The_Rule(program, "empty_row.bug", text, Full_Format, "");
    Labour_Table_Buffer t;
    ASSERT_TRUE(Parse_Labour_Table(text, Full_Format, t).ok);
    EXPECT_NE(Compose_Labour_Table(t, Full_Format).find("\r\n,,,,,\r\n0,0"), std::string::npos);
}

TEST(Labour_Table_File, FieldsLandInTheirPlaces) {
    Labour_Table_Buffer s;
    ASSERT_TRUE(Parse_Labour_Table(Text("short15_v2.bug"), Short_15_Format, s).ok);
    EXPECT_EQ(s.Crew_Names[1], "主任技師（①）");
    EXPECT_EQ(s.Crew_Names[5], "普通作業員 5\\6");
    EXPECT_EQ(s.Crew_Counts[1][2], 0.25);
    EXPECT_EQ(s.Crew_Counts[2][1], 0.25);
    EXPECT_EQ(s.Crew_Counts[7][10], 9);  // numbers under an empty name are kept
    EXPECT_EQ(s.Expense_Rates[2], 2.5);
    EXPECT_EQ(s.Expense_Rates[10], 3);
    EXPECT_EQ(s.Base_Quantity, 100);
    EXPECT_EQ(s.Office_Field_Flags[3], -1);
    EXPECT_EQ(s.Office_Field_Flags[15], 1);
    EXPECT_EQ(s.Page_Text, "P-12～13");
    EXPECT_EQ(s.Item_Text, "第3章 Ⅰ-2");

    Labour_Table_Buffer f;
    ASSERT_TRUE(Parse_Labour_Table(Text("full_v2.bug"), Full_Format, f).ok);
    EXPECT_EQ(f.Labour_Cost_Names[1], "地質調査員");
    EXPECT_EQ(f.Labour_Cost_Counts[1][10], 8);
    EXPECT_EQ(f.Material_Codes[1], "Z001");
    EXPECT_EQ(f.Material_Fields[1][2], "１０㍑缶");
    EXPECT_EQ(f.Material_Fields[1][3], "6");
    EXPECT_EQ(f.Material_Fields[2][4], "-1");
    EXPECT_EQ(f.Material_Fields[3][3], "-1");
    EXPECT_EQ(f.Machine_Codes[1], "K113");
    EXPECT_EQ(f.Machine_Fields[1][5], "x");
    EXPECT_EQ(f.Base_Quantity, 1);
    EXPECT_EQ(f.Sundries_Rate, 5);
    EXPECT_EQ(f.Daily_Output, 2.5);
    EXPECT_EQ(f.Material_Rate, 15);
    EXPECT_EQ(f.Page_Text, "P-12～13");

    Labour_Table_Buffer a;
    ASSERT_TRUE(Parse_Labour_Table(Text("agri_v1.bug"), Agri_Survey_Format, a).ok);
    EXPECT_EQ(a.Base_Quantity, 10000);
    EXPECT_EQ(a.Sundries_Rate, 3);
    EXPECT_EQ(a.Daily_Output, 1);
    EXPECT_EQ(a.Material_Rate, 2.5);
    EXPECT_EQ(a.Work_Amount_3, 0);
    EXPECT_EQ(a.Work_Amount_4, 4);
    EXPECT_EQ(a.Office_Field_Flags[1], 1);
    EXPECT_EQ(a.Office_Field_Flags[3], -1);
    EXPECT_EQ(a.Office_Field_Flags[15], 1);
    EXPECT_EQ(a.Machine_Codes[1], "K113");
}

TEST(Labour_Table_File, OlderVersionsLeaveTheirMissingBlocksAlone) {
    // A design-family table of version 0 has 15 rows and no page block; saved, it is version 2 with 18
    // rows and the page block.
    Labour_Table_Buffer design;
    design.Crew_Names[16] = "前の表";
    design.Item_Text = "前の項目";
    Table_Read_Result read = Parse_Labour_Table(Text("short18_v0.bug"), Short_18_Format, design);
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_EQ(design.Crew_Names[16], "前の表");
    EXPECT_EQ(design.Item_Text, "前の項目");
    EXPECT_EQ(design.Expense_Rates[1], 10);  // HIMOKU follows row 15

    Labour_Table_Buffer fresh;
    ASSERT_TRUE(Parse_Labour_Table(Text("short18_v0.bug"), Short_18_Format, fresh).ok);
    EXPECT_EQ(Cp932(Compose_Labour_Table(fresh, Short_18_Format)), Fixture_Bytes("short18_v0_saved.bug"));

    // A full-layout table of version 0 ends after the daily output.
    Labour_Table_Buffer full;
    full.Material_Rate = 42;
    full.Page_Text = "前頁";
    ASSERT_TRUE(Parse_Labour_Table(Text("full_v0.bug"), Full_Format, full).ok);
    EXPECT_EQ(full.Daily_Output, 2.5);
    EXPECT_EQ(full.Material_Rate, 42);
    EXPECT_EQ(full.Page_Text, "前頁");

    // An agricultural-surveying table of another version than 1 has only the first SAGYOURYOU value.
    Labour_Table_Buffer agri;
    agri.Material_Rate = 6;
    agri.Work_Amount_3 = 7;
    agri.Work_Amount_4 = 8;
    ASSERT_TRUE(Parse_Labour_Table(Text("agri_v0.bug"), Agri_Survey_Format, agri).ok);
    EXPECT_EQ(agri.Material_Rate, 6);
    EXPECT_EQ(agri.Work_Amount_4, 8);
    EXPECT_EQ(agri.Office_Field_Flags[2], 0);
}

TEST(Labour_Table_File, MisspeltTagsReadTheSame) {
    const struct {
        const char* file;
        Table_Format format;
        std::vector<std::pair<std::string, std::string>> tags;
    } cases[] = {
        {"short18_v2.bug",
         Short_18_Format,
         {{"ver\r\n", "VERSION\r\n"},
          {"BUKAKARI", "BUKAKAR"},
          {"HIMOKU", "himoku"},
          {"KIJYUN", "KIJUN"},
          {"GAINAI", "外内"},
          {"BUKAPAGE", "PAGE"}}},
        {"full_v2.bug",
         Full_Format,
         {{"ROUMUHI", "ROUMU"},
          {"ZAIRYOU", "ZAIRYO"},
          {"KIKAI", "KIKAl"},
          {"ZATUHIN", "ZATSUHIN"},
          {"SAGYOURYOU", "SAGYO"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string good = Text(c.file);
        std::string bad = good;
        for (const auto& [from, to] : c.tags) {
            auto at = bad.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            bad.replace(at, from.size(), to);
        }
        Labour_Table_Buffer a, b;
        ASSERT_TRUE(Parse_Labour_Table(good, c.format, a).ok);
        ASSERT_TRUE(Parse_Labour_Table(bad, c.format, b).ok);
        EXPECT_EQ(Compose_Labour_Table(a, c.format), Compose_Labour_Table(b, c.format));
    }
}

TEST(Labour_Table_File, ATextWithACommaIsWrittenSoItReadsBack) {
    Labour_Table_Buffer t;
    t.Crew_Names[1] = "測量,作業";
    t.Crew_Counts[1][1] = 1.5;
    t.Material_Fields[1][1] = "軽油,ガソリン";
    t.Page_Text = "P1,2";
    t.Base_Quantity = 3;
    std::string text = Compose_Labour_Table(t, Full_Format);
    Labour_Table_Buffer back;
    ASSERT_TRUE(Parse_Labour_Table(text, Full_Format, back).ok);
    EXPECT_EQ(back.Crew_Names[1], "測量,作業");
    EXPECT_EQ(back.Crew_Counts[1][1], 1.5);
    EXPECT_EQ(back.Material_Fields[1][1], "軽油,ガソリン");
    EXPECT_EQ(back.Material_Fields[1][2], "");
    EXPECT_EQ(back.Page_Text, "P1,2");
    EXPECT_EQ(back.Base_Quantity, 3);
}

TEST(Labour_Table_File, ADamagedFileStopsAndSaysWhere) {
    // Cut after every line: a file that ends before its last required field is reported with its line.
    const struct {
        const char* file;
        Table_Format format;
        int required_lines;  // lines up to the last field that must be there
    } cases[] = {
        {"short15_v2.bug", Short_15_Format, 27}, {"short18_v2.bug", Short_18_Format, 30},
        {"full_v2.bug", Full_Format, 60},        {"full_v1.bug", Full_V1_Format, 53},
        {"agri_v1.bug", Agri_Survey_Format, 52},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string text = Text(c.file);
        std::size_t at = 0;
        for (int lines = 0; lines <= c.required_lines + 4; ++lines) {
            Labour_Table_Buffer t;
            Table_Read_Result r = Parse_Labour_Table(text.substr(0, at), c.format, t);
            if (lines < c.required_lines) {
                EXPECT_FALSE(r.ok) << "cut after " << lines << " lines";
                EXPECT_NE(r.message.find(std::to_string(lines + 1) + "行目"), std::string::npos) << r.message;
            } else {
                EXPECT_TRUE(r.ok) << "cut after " << lines << " lines: " << r.message;
            }
            std::size_t next = text.find("\r\n", at);
            if (next == std::string::npos) break;
            at = next + 2;
        }
    }
}

// A figure that is not a number (a text, "nan", "inf", a full-width digit, one beyond every number) does
// not read as 0: the read names its line and row (the crew row by its name), reads every other figure, and
// leaves that one as the table had it. A file read so is not whole; in a run as outside one.
TEST(Labour_Table_File, AFigureThatIsNotANumberIsNamedAndTheOthersAreRead) {
    const std::string good = Text("short15_v2.bug");
    const struct {
        std::string from, to, message;
    } cases[] = {
        {"主任技師（①）, 1.5 ", "主任技師（①）, abc ",
         "4行目、BUKAKARI 1行目「主任技師（①）」の「abc」は数値ではありません"},
        {"技師Ⅰ, .25 ", "技師Ⅰ, nan ", "5行目、BUKAKARI 2行目「技師Ⅰ」の「nan」は数値ではありません"},
        {"\r\n 10  2.5 ", "\r\n 10  inf ", "20行目、HIMOKUの「inf」は数値ではありません"},
        {"KIJYUN\r\n 100 ", "KIJYUN\r\n １００ ", "22行目、KIJYUNの「１００」は数値ではありません"},
        {"GAINAI\r\n 1 ", "GAINAI\r\n 1e400 ", "24行目、GAINAIの「1e400」は数値として大きすぎます"},
        {"HIMOKU\r\n 10  2.5  0 ", "HIMOKU\r\n a  b  c ",
         "20行目、HIMOKUの「a」は数値ではありません。ほか 2 か所も読めません"},
    };
    Temp_Folder program;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = good;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        Labour_Table_Buffer t;
        t.Base_Quantity = -5;
        const Table_Read_Result r = Parse_Labour_Table(text, Short_15_Format, t);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.bad_figures);
        EXPECT_FALSE(r.cut_short);
        EXPECT_EQ(r.message, c.message);
        // The figures after it are read; the one that did not read is left as it was.
        EXPECT_EQ(t.Item_Text, "第3章 Ⅰ-2");
        EXPECT_EQ(t.Base_Quantity, c.from.rfind("KIJYUN", 0) == 0 ? -5 : 100);
        const fs::path path = program.Write("roro17/SOKUA-010.bug", common::Utf8_To_Cp932(text).text);
        for (const bool in_run : {false, true}) {
            SCOPED_TRACE(in_run ? "in a run" : "outside a run");
            std::optional<Table_Run_Scope> run;
            if (in_run) run.emplace();
            for (int read = 0; read < 2; ++read) {
                Labour_Table_Buffer u;
                const Table_Read_Result f = Buka_Read(path, Short_15_Format, u);
                EXPECT_FALSE(f.ok);
                EXPECT_TRUE(f.bad_figures);
                EXPECT_EQ(f.reason, c.message);
                EXPECT_EQ(f.message,
                          "歩掛ファイル " + path.string() + " が読めません（" + c.message + "）。");
                Table_Read_Result shared;
                EXPECT_EQ(Run_Table(path, Short_15_Format, shared), nullptr);
            }
        }
    }
}

// A figure a read could not take as one that prices (not a number as written, too large, blank, below 0),
// in a row of figures, on a line of its own, among the flags or in quotes, is noted with its place and its
// text as the file wrote it, and the writer puts that text back where it stood: the file written of the
// table read is the file read, byte for byte, and reads back to the same figures. (The writer used to put
// the number the table held there: 0 for a blank or "abc", 1.2 for "1.2.3".)
TEST(Labour_Table_File, AFigureNotReadIsWrittenBackAsTheFileWroteIt) {
    const struct {
        const char* table;  // shipped
        Table_Format format;
        std::string from, to;
        std::vector<std::pair<std::string, std::string>> noted;  // where each figure is, and its text
    } cases[] = {
        {"SOKUK-00.bug",
         Short_15_Format,
         "作業計画, .2  .3  0 ",
         "作業計画, .2 ,, 0 ",
         {{"BUKAKARI 1行目「作業計画」の 2 番目の値", ""}}},
        {"SOKUK-00.bug",
         Short_15_Format,
         "作業計画, .2  .3  0 ",
         "作業計画,,, 0 ",
         {{"BUKAKARI 1行目「作業計画」の 1 番目の値", ""}, {"BUKAKARI 1行目「作業計画」の 2 番目の値", ""}}},
        {"SOKUK-00.bug",
         Short_15_Format,
         "点検, .2  .1  0  0  0  0  0  0  0  0 \r\n",
         "点検, .2  .1  0  0  0  0  0  0  0 ,\r\n",
         {{"BUKAKARI 6行目「点検」の 10 番目の値", ""}}},
        {"SOKUK-00.bug",
         Short_15_Format,
         "HIMOKU\r\n 3  1.5 ",
         "HIMOKU\r\n, 1.5 ",
         {{"HIMOKU の 1 番目の値", ""}}},
        {"SOKUK-00.bug",
         Short_15_Format,
         "HIMOKU\r\n 3  1.5 ",
         "HIMOKU\r\n 3  １０ ",
         {{"HIMOKU の 2 番目の値", "１０"}}},
        {"SOKUK-00.bug",
         Short_15_Format,
         "作業計画, .2  .3  0 ",
         "作業計画, .2 \"1 2\", 0 ",
         {{"BUKAKARI 1行目「作業計画」の 2 番目の値", "1 2"}}},
        {"SOKUK-00.bug", Short_15_Format, "KIJYUN\r\n 10 ", "KIJYUN\r\n-1.50 ", {{"KIJYUN の値", "-1.50"}}},
        {"SOKUK-00.bug",
         Short_15_Format,
         "GAINAI\r\n 0  1 ",
         "GAINAI\r\n abc  1 ",
         {{"GAINAI の 1 番目の値", "abc"}}},
        {"DOSIB-00.bug",
         Full_Format,
         "ボーリング作業, .4 ",
         "ボーリング作業, 1e999 ",
         {{"ROUMUHI 1行目「ボーリング作業」の 1 番目の値", "1e999"}}},
        {"DOSIB-00.bug", Full_Format, "KIJYUN\r\n 10 \r\n", "KIJYUN\r\n\r\n", {{"KIJYUN の値", ""}}},
        {"DOSIB-00.bug", Full_Format, "ZATUHIN\r\n 5 ", "ZATUHIN\r\n 1.2.3 ", {{"ZATUHIN の値", "1.2.3"}}},
        {"DOSIB-00.bug",
         Full_Format,
         "SAGYOURYOU\r\n 0 ",
         "SAGYOURYOU\r\n abc ",
         {{"SAGYOURYOU の 1 番目の値", "abc"}}},
        {"DOSIB-00.bug",
         Full_Format,
         "Z003,メタルクラウン,,2,0.5,",
         "Z003,メタルクラウン,,2,abc,",
         {{"ZAIRYOU 1行目「メタルクラウン」の数量", "abc"}}},
        {"NORIN_SOKUF-00.bug",
         Agri_Survey_Format,
         "\r\n 0 , 0 , 0 ",
         "\r\n abc ,\"a b\", 0 ",
         {{"内外業 の 1 番目の値", "abc"}, {"内外業 の 2 番目の値", "a b"}}},
        {"NORIN_SOKUF-00.bug",
         Agri_Survey_Format,
         "ライトバン運転, 0  0 ",
         "ライトバン運転,, 0 ",
         {{"BUKAKARI 1行目「ライトバン運転」の 1 番目の値", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text =
            common::Read_Cp932_File(fs::path(VALKARO_SOURCE_DIR) / "data" / "roro17" / c.table).text;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        Labour_Table_Buffer t;
        const Table_Read_Result r = Parse_Labour_Table(text, c.format, t);
        EXPECT_FALSE(r.cut_short);
        std::vector<std::pair<std::string, std::string>> noted;
        for (const Written_Figure& f : r.as_written) noted.emplace_back(f.where, f.text);
        EXPECT_EQ(noted, c.noted);
        const std::string written = Compose_Labour_Table(t, c.format, r.as_written);
        EXPECT_EQ(written, text);
        Labour_Table_Buffer again;
        const Table_Read_Result back = Parse_Labour_Table(written, c.format, again);
        EXPECT_TRUE(again == t);
        EXPECT_EQ(back.as_written, r.as_written);
    }
}

// Fields out of step with the layout (a blank line before the first value, a row missing a value) are
// found at the next tag line, which then holds a value, and the read stops there and says where.
TEST(Labour_Table_File, FieldsOutOfStepStopTheReadAtTheNextTag) {
    const std::string good = Text("short15_v2.bug");
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"a blank line before the first value", "\r\n" + good, "1行目は「ver」の見出しのはずですが、空です"},
        {"a value missing in the last crew row",
         good.substr(0, good.find("\r\nHIMOKU") - 3) + good.substr(good.find("\r\nHIMOKU")),
         "「HIMOKU」の見出し"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Labour_Table_Buffer t;
        const Table_Read_Result r = Parse_Labour_Table(c.text, Short_15_Format, t);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    }
}

TEST(Labour_Table_File, RandomBytesNeverCrashOrHang) {
    std::mt19937 random(4);
    std::string base = Text("full_v2.bug");
    for (int round = 0; round < 400; ++round) {
        std::string text = base;
        int edits = 1 + static_cast<int>(random() % 20);
        for (int e = 0; e < edits; ++e) {
            std::size_t at = random() % text.size();
            const char pool[] = {',', '\r', '\n', '"', ' ', '-', '.', 'E', '9', '\0'};
            text[at] = pool[random() % sizeof(pool)];
        }
        for (Table_Format f :
             {Short_15_Format, Short_18_Format, Full_Format, Full_V1_Format, Agri_Survey_Format}) {
            Labour_Table_Buffer t;
            Parse_Labour_Table(text, f, t);
            (void)Compose_Labour_Table(t, f);
        }
    }
}

// Table files as they come to harm on disk: each read fails with a message that names the file and the
// reason, read as far as it went.
TEST(Labour_Table_File, HostileFilesOnDisk) {
    Temp_Folder folder;
    const std::string whole = common::Read_File_Bytes(Fixture("short15_v2.bug")).text;
    const std::size_t middle = whole.find("\r\n", whole.size() / 2);
    struct Case {
        const char* what;
        std::function<fs::path()> make;
        const char* reason;
    };
    const Case cases[] = {
        {"cut at a value", [&] { return folder.Write("value.bug", whole.substr(0, middle - 1)); },
         "途中で終わっています"},
        {"cut at a line end", [&] { return folder.Write("line.bug", whole.substr(0, middle + 2)); },
         "途中で終わっています"},
        {"a byte that is not CP932",
         [&] {
             return folder.Write("byte.bug", whole.substr(0, middle) + "\x81\x20" + whole.substr(middle));
         },
         "Shift-JIS"},
        {"junk", [&] { return folder.Write("junk.bug", "\r\n" + std::string(3000, '7') + "\r\n"); },
         "表の形が違います"},
        {"a folder",
         [&] {
             fs::create_directories(folder.Path() / "folder.bug");
             return folder.Path() / "folder.bug";
         },
         "フォルダです"},
        {"larger than any table",
         [&] {
             const fs::path p = folder.Write("large.bug", whole);
             fs::resize_file(p, std::uintmax_t{300} << 20);  // sparse: no disk is used
             return p;
         },
         "大きすぎます"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = c.make();
        Labour_Table_Buffer t;
        const Table_Read_Result r = Buka_Read(path, Short_15_Format, t);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.whole);
        EXPECT_NE(r.message.find(path.filename().string()), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(c.reason), std::string::npos) << r.message;
    }
}

// A table is read whole when every field of its layout was read at a version that reads: a figure that did
// not read, or prices no line, stands in it as written and the rest is the file. A file that stops early or
// is out of step with its layout (a base written "1,000"), or whose version does not read (which blocks it
// holds is not known), is not, whatever its fields held so far. Each figure is named as a read names it.
TEST(Labour_Table_File, WhatIsReadWholeAndHowAFigureIsNamed) {
    const std::string text = common::Cp932_To_Utf8(Bytes("full_v2.bug")).text;
    struct Case {
        const char *from, *to;
        bool whole;
    };
    const Case cases[] = {
        {"KIJYUN\r\n 1 ", "KIJYUN\r\n 1 ", true}, {"KIJYUN\r\n 1 ", "KIJYUN\r\n abc ", true},
        {"KIJYUN\r\n 1 ", "KIJYUN\r\n ", true},   {"KIJYUN\r\n 1 ", "KIJYUN\r\n 1,000 ", false},
        {"ver\r\n 2 ", "ver\r\n abc ", false},    {"BUKAPAGE", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string damaged = text;
        const std::size_t at = damaged.find(c.from);
        ASSERT_NE(at, std::string::npos);
        damaged =
            c.to[0] ? damaged.replace(at, std::string_view(c.from).size(), c.to) : damaged.substr(0, at);
        Labour_Table_Buffer t;
        const Table_Read_Result r = Parse_Labour_Table(damaged, Full_Format, t);
        EXPECT_EQ(r.whole, c.whole) << r.message;
    }
    Labour_Table_Buffer t;
    ASSERT_TRUE(Parse_Labour_Table(text, Full_Format, t).ok);
    EXPECT_EQ(Figure_Name(t, Full_Format, Place_Of(t, t.Base_Quantity)), "KIJYUN の値");
    EXPECT_EQ(Figure_Name(t, Full_Format, Place_Of(t, t.Labour_Cost_Counts[1][2])),
              "ROUMUHI 1行目「地質調査員」の 2 番目の値");
    EXPECT_EQ(Figure_Name(t, Full_Format, Place_Of(t, t.Crew_Counts[4][10])), "BUKAKARI 4行目の 10 番目の値");
    EXPECT_EQ(Figure_Name(t, Full_Format, Place_Of(t, t.Material_Fields[1][4])),
              "ZAIRYOU 1行目「" + t.Material_Fields[1][1] + "」の数量");
    EXPECT_EQ(Figure_Name(t, Full_Format, Place_Of(t, t.Material_Rate)), "SAGYOURYOU の 2 番目の値");
    EXPECT_EQ(Figure_Name(t, Agri_Survey_Format, Place_Of(t, t.Office_Field_Flags[4])),
              "内外業 の 4 番目の値");
    EXPECT_EQ(Figure_Name(t, Full_Format, Place_Of(t, t.Page_Text)), "");
}

TEST(Labour_Table_File, ReadsAndWritesFilesAndSaysWhatFailed) {
    Temp_Folder program;
    fs::create_directories(program.Path() / "ROro17");
    program.Write("ROro17/sokua-010.BUG", Bytes("short15_v2.bug"));

    fs::path path = Table_File_Path(program.Path(), "17", "SOKUA-010.bug");
    Labour_Table_Buffer t;
    Table_Read_Result read = Buka_Read(path, Short_15_Format, t);
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_EQ(t.Crew_Names[2], "技師Ⅰ");

    // Written back to the file found, whole.
    t.Crew_Names[2] = "技師Ⅱ";
    Table_Write_Result written = Buka_Write(path, Short_15_Format, t);
    ASSERT_TRUE(written.ok) << written.message;
    EXPECT_TRUE(fs::exists(program.Path() / "ROro17" / "sokua-010.BUG"));
    Labour_Table_Buffer back;
    ASSERT_TRUE(Buka_Read(path, Short_15_Format, back).ok);
    EXPECT_EQ(back.Crew_Names[2], "技師Ⅱ");

    // A table that is not there is told with why, as one that cannot be opened is: outside a run and in one.
    const fs::path absent = Table_File_Path(program.Path(), "2", "SOKUA-00.bug");
    for (const bool in_run : {false, true}) {
        std::optional<Table_Run_Scope> run;
        if (in_run) run.emplace();
        Table_Read_Result missing = Buka_Read(absent, Short_15_Format, t);
        EXPECT_FALSE(missing.ok);
        EXPECT_TRUE(missing.missing);
        EXPECT_EQ(missing.reason, absent.string() + " がありません。");
        EXPECT_EQ(missing.message, "歩掛ファイル " + absent.string() + " がありません。");
    }

    std::ofstream(program.Path() / "ROro17" / "bad.bug", std::ios::binary)
        << "ver\r\n 2 \r\nBUKAKARI\r\n\x81\r\n";
    Table_Read_Result bad = Buka_Read(program.Path() / "ROro17" / "bad.bug", Short_15_Format, t);
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(bad.missing);
    EXPECT_NE(bad.message.find("bad.bug"), std::string::npos);

    Table_Write_Result nowhere =
        Buka_Write(Table_File_Path(program.Path(), "", "SOKUA-00.bug"), Short_15_Format, t);
    EXPECT_FALSE(nowhere.ok);
    EXPECT_NE(nowhere.message.find("SOKUA-00.bug"), std::string::npos);
}

// Within a run a table file is parsed once: every later read of it (by any spelling of its path) gives
// what a read of the file gives, members left alone by a short file included, and a run that ends lets
// the next one see the file as it then is.
TEST(Labour_Table_File, ReadsInOneRunReplayTheFirstParseAndTheNextRunReadsAfresh) {
    Temp_Folder program;
    const fs::path whole = program.Write("roro17/SOKUA-010.bug", Bytes("short15_v2.bug"));
    const std::string text = Text("short15_v2.bug");
    const fs::path cut = program.Write("roro17/SOKUA-011.bug", Cp932(text.substr(0, text.size() / 2)));
    struct Case {
        fs::path path;
        Table_Format format;
    };
    const Case cases[] = {
        {whole, Short_15_Format},
        {program / "RORO17" / "sokua-010.BUG", Short_15_Format},
        {whole, Short_18_Format},  // the same file in another layout is a parse of its own
        {cut, Short_15_Format},
        {program / "roro17" / "SOKUA-099.bug", Short_15_Format},
    };
    auto prefilled = [] {
        Labour_Table_Buffer t;
        t.Crew_Names[15] = "before";
        t.Office_Field_Flags[15] = 7;
        t.Material_Codes[1] = "kept";
        return t;
    };
    std::vector<std::pair<Table_Read_Result, Labour_Table_Buffer>> plain;
    for (const Case& c : cases) {
        Labour_Table_Buffer t = prefilled();
        Table_Read_Result r = Buka_Read(c.path, c.format, t);
        plain.emplace_back(r, t);
    }
    EXPECT_TRUE(plain[0].first.ok);
    EXPECT_FALSE(plain[3].first.ok);
    EXPECT_TRUE(plain[4].first.missing);
    {
        Table_Run_Scope run;
        for (int round = 0; round < 3; ++round) {
            for (std::size_t i = 0; i < std::size(cases); ++i) {
                Labour_Table_Buffer t = prefilled();
                Table_Read_Result r = Buka_Read(cases[i].path, cases[i].format, t);
                SCOPED_TRACE(cases[i].path.string() + " round " + std::to_string(round));
                EXPECT_EQ(r.ok, plain[i].first.ok);
                EXPECT_EQ(r.missing, plain[i].first.missing);
                EXPECT_EQ(r.version, plain[i].first.version);
                EXPECT_EQ(r.message, plain[i].first.message);
                EXPECT_EQ(r.reason, plain[i].first.reason);
                EXPECT_TRUE(t.Crew_Names == plain[i].second.Crew_Names);
                EXPECT_TRUE(t.Crew_Counts == plain[i].second.Crew_Counts);
                EXPECT_TRUE(t.Office_Field_Flags == plain[i].second.Office_Field_Flags);
                EXPECT_EQ(t.Material_Codes[1], "kept");
                EXPECT_EQ(t.Page_Text, plain[i].second.Page_Text);
                // Only a whole table is shared; a missing or cut file is left to Buka_Read to say so.
                Table_Read_Result shared_result;
                const Labour_Table_Buffer* shared = Run_Table(cases[i].path, cases[i].format, shared_result);
                EXPECT_EQ(shared != nullptr, plain[i].first.ok);
                if (shared) {
                    EXPECT_TRUE(shared->Crew_Counts == plain[i].second.Crew_Counts);
                }
            }
            // A change made behind the run's back is not read again within it.
            if (round == 0) program.Write("roro17/SOKUA-010.bug", Bytes("short15_v2.bug") + "junk");
        }
        fs::remove(whole);
        Labour_Table_Buffer t;
        EXPECT_TRUE(Buka_Read(whole, Short_15_Format, t).ok);
    }
    Table_Read_Result outside;
    EXPECT_EQ(Run_Table(program.Write("roro17/SOKUA-012.bug", Bytes("short15_v2.bug")), Short_15_Format, outside),
              nullptr);  // whole, but no run is going on
    // The next run reads the file as it is now.
    Table_Run_Scope next;
    Labour_Table_Buffer t;
    Table_Read_Result gone = Buka_Read(whole, Short_15_Format, t);
    EXPECT_TRUE(gone.missing);
    EXPECT_EQ(Table_File_Path(program.Path(), "17", "sokua-011.bug"), cut);
}

// A table another program writes over where it stands is read as one version, in a run as outside one: the
// second piece of a write that lands while the read waits for the table to stand still (a writer's pause) is
// waited out, and the table read is the version written, never the first piece of one over the rest of the
// other; a table written again at every read is not read at all, and the read says why, naming it.
TEST(Labour_Table_File, ATableWrittenOverInPiecesIsReadOnlyAsOneVersion) {
    const test_support::Steady_Read_Times_Scope quick(test_support::Quick_Steady_Reads);
    Temp_Folder program;
    const std::string original = Bytes("short15_v2.bug");
    const fs::path path = program.Write("roro17/SOKUA-010.bug", original);
    // Another version of as many bytes: its first crew figure and its base quantity another.
    std::string other = original;
    other[other.find(", 1.5 ") + 2] = '2';
    const std::size_t base = other.find("KIJYUN\r\n") + 9;
    other[other.find_first_of("123456789", base)] = '7';
    const std::size_t half = original.size() / 2;
    ASSERT_LT(other.find(", 2.5 "), half);
    ASSERT_GT(base, half);
    const auto write_at = [&](std::size_t at, std::string_view bytes) {
        const int fd = ::open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at)),
                  static_cast<ssize_t>(bytes.size()));
        ::close(fd);
    };
    Labour_Table_Buffer whole_other;
    ASSERT_TRUE(Parse_Labour_Table(common::Cp932_To_Utf8(other).text, Short_15_Format, whole_other).ok);
    for (const bool in_run : {false, true}) {
        SCOPED_TRACE(in_run ? "in a run" : "outside a run");
        test_support::Write_Bytes(path, original);
        write_at(0, std::string_view(other).substr(0, half));
        int waits = 0;
        // The second piece lands as the first wait ends, so the read finds the file just changed however
        // long a loaded machine kept the wait (landing before the pause, a pause overslept let the file stand
        // still long enough to be taken without another wait).
        common::Set_Steady_Read_Waiter({[&](const fs::path&, std::int64_t ns) {
                                            const timespec pause{0, static_cast<long>(ns)};
                                            ::nanosleep(&pause, nullptr);
                                            if (++waits == 1)
                                                write_at(half, std::string_view(other).substr(half));
                                        },
                                        {}});
        std::optional<Table_Run_Scope> run;
        if (in_run) run.emplace();
        Labour_Table_Buffer t;
        const Table_Read_Result r = Buka_Read(path, Short_15_Format, t);
        common::Set_Steady_Read_Waiter({});
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_GE(waits, 2);
        EXPECT_EQ(t.Crew_Counts[1][1], 2.5);
        EXPECT_EQ(t.Base_Quantity, whole_other.Base_Quantity);
    }
    for (const bool in_run : {false, true}) {
        SCOPED_TRACE(in_run ? "written at every read, in a run" : "written at every read, outside a run");
        common::Set_Steady_Read_Hook([&](const fs::path& read) {
            if (read == path) test_support::Write_Bytes(path, test_support::Read_Bytes(path) + "\r\n");
        });
        std::optional<Table_Run_Scope> run;
        if (in_run) run.emplace();
        Labour_Table_Buffer t;
        const Table_Read_Result r = Buka_Read(path, Short_15_Format, t);
        common::Set_Steady_Read_Hook({});
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "歩掛ファイル " + path.string() + " が読めません（" + path.string() +
                                 " は書き換えが続いていて、1 秒待っても終わらなかったため、読めません。）。");
        // What a run's report says after the table's name.
        EXPECT_TRUE(r.changing);
        EXPECT_EQ(r.reason, "書き換えが続いていたため読めませんでした");
        if (in_run) {
            Table_Read_Result shared;
            EXPECT_FALSE(Run_Table(path, Short_15_Format, shared));
        }
    }
}

// Every run reads its tables again: a table changed between two runs, in the table editor or behind its
// back with the same size and time, is priced by its new values in each layout, and a table made unreadable
// says so as a read outside a run does.
TEST(Labour_Table_File, EachRunPricesATableAsItIsNow) {
    Temp_Folder program;
    const std::string original = Bytes("short15_v2.bug");
    const fs::path path = program.Write("roro17/SOKUA-010.bug", original);
    const fs::path asked = program.Path() / "RORO17" / "sokua-010.BUG";
    std::string same_size = original;
    const std::size_t at = same_size.find(", 1.5 ");
    ASSERT_NE(at, std::string::npos);
    same_size[at + 2] = '2';
    Labour_Table_Buffer by_editor;
    ASSERT_TRUE(Parse_Labour_Table(common::Cp932_To_Utf8(Bytes("short15_v2.bug")).text, Short_15_Format, by_editor).ok);
    by_editor.Crew_Counts[1][1] = 4;

    struct Step {
        const char* change;
        std::function<void()> make;
        double first_count;  // 0: the read fails
    };
    const Step steps[] = {
        {"as shipped", [] {}, 1.5},
        {"same size and time",
         [&] {
             const fs::file_time_type time = fs::last_write_time(path);
             test_support::Write_Bytes(path, same_size);
             fs::last_write_time(path, time);
         },
         2.5},
        {"table editor", [&] { ASSERT_TRUE(Buka_Write(path, Short_15_Format, by_editor).ok); }, 4},
        {"not CP932", [&] { test_support::Write_Bytes(path, original + "\x81"); }, 0},
        {"as shipped again", [&] { test_support::Write_Bytes(path, original); }, 1.5},
    };
    const Table_Format formats[] = {Short_15_Format, Short_18_Format};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        Labour_Table_Buffer plain[2];
        Table_Read_Result outside[2];
        for (int f = 0; f < 2; ++f) outside[f] = Buka_Read(asked, formats[f], plain[f]);
        EXPECT_EQ(outside[0].ok, step.first_count != 0);
        Table_Run_Scope run;
        for (int item = 0; item < 2; ++item) {
            for (int f = 0; f < 2; ++f) {
                Labour_Table_Buffer t;
                const Table_Read_Result r = Buka_Read(asked, formats[f], t);
                EXPECT_EQ(r.ok, outside[f].ok);
                EXPECT_EQ(r.message, outside[f].message);
                EXPECT_EQ(t.Crew_Counts[1][1], step.first_count);
                EXPECT_TRUE(t.Crew_Counts == plain[f].Crew_Counts);
                EXPECT_TRUE(t.Crew_Names == plain[f].Crew_Names);
                Table_Read_Result shared_result;
                const Labour_Table_Buffer* shared = Run_Table(asked, formats[f], shared_result);
                ASSERT_EQ(shared != nullptr, r.ok);
                if (shared) {
                    EXPECT_EQ(shared->Crew_Counts[1][1], step.first_count);
                }
            }
        }
    }
}

namespace {

// Files opened in one folder while the object lives, counted by inotify.
class Opens_In {
  public:
    explicit Opens_In(const fs::path& folder) : fd_(::inotify_init1(IN_NONBLOCK)) {
        if (fd_ >= 0) ::inotify_add_watch(fd_, folder.c_str(), IN_OPEN);
    }
    ~Opens_In() {
        if (fd_ >= 0) ::close(fd_);
    }
    Opens_In(const Opens_In&) = delete;
    Opens_In& operator=(const Opens_In&) = delete;
    // Files opened since the last call.
    int Taken() {
        int opens = 0;
        alignas(inotify_event) char buffer[16 * 1024];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                if (e->len > 0 && !(e->mask & IN_ISDIR)) ++opens;
            }
        }
        return opens;
    }

  private:
    int fd_;
};

// The settle time of the run's stamps for a test: files written by the test count as settled at once.
struct Settled_At_Once {
    Settled_At_Once() { Set_Settle_Time(0); }
    ~Settled_At_Once() { Set_Settle_Time(2'000'000'000); }
};

// The short 15-row table; the same written in place with one crew count wider (another size); and the
// table the table editor writes over it (one crew count changed).
struct Table_Variants {
    std::string original = Bytes("short15_v2.bug");
    std::string longer;
    Labour_Table_Buffer by_editor;
    Table_Variants() : longer(original) {
        const std::size_t at = longer.find(", 1.5 ");
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) longer.replace(at + 2, 3, "12.5");
        EXPECT_TRUE(Parse_Labour_Table(common::Cp932_To_Utf8(Bytes("short15_v2.bug")).text, Short_15_Format, by_editor).ok);
        by_editor.Crew_Counts[1][1] = 4;
    }
};

}  // namespace

// A table left as it was since a run read it is not read again, by any spelling of its path: the file's
// stamp stands for its bytes. A table written over by the table editor (another file put in its place) or
// in place with another size is read afresh and priced by its new values.
TEST(Labour_Table_File, ARunReadsAgainOnlyTheTablesThatChanged) {
    const Settled_At_Once settled;
    Temp_Folder program;
    const Table_Variants variants;
    const auto& [original, longer, by_editor] = variants;
    const fs::path path = program.Write("roro17/SOKUA-010.bug", original);
    const fs::path asked = program.Path() / "RORO17" / "sokua-010.BUG";
    Opens_In opens(path.parent_path());

    struct Step {
        const char* change;
        std::function<void()> make;
        int opens;           // of the table, in a run of two items
        double first_count;
    };
    const Step steps[] = {
        {"first run", [] {}, 1, 1.5},
        {"unchanged", [] {}, 0, 1.5},
        {"table editor", [&] { ASSERT_TRUE(Buka_Write(path, Short_15_Format, by_editor).ok); }, 1, 4},
        {"unchanged after the editor", [] {}, 0, 4},
        {"written in place, longer", [&] { test_support::Write_Bytes(path, longer); }, 1, 12.5},
        {"unchanged after the write", [] {}, 0, 12.5},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        opens.Taken();
        Table_Run_Scope run;
        for (const fs::path& item : {asked, path}) {
            Labour_Table_Buffer t;
            const Table_Read_Result r = Buka_Read(item, Short_15_Format, t);
            EXPECT_TRUE(r.ok) << r.message;
            EXPECT_EQ(t.Crew_Counts[1][1], step.first_count);
            Table_Read_Result shared_result;
            const Labour_Table_Buffer* shared = Run_Table(item, Short_15_Format, shared_result);
            ASSERT_NE(shared, nullptr);
            EXPECT_EQ(shared->Crew_Counts[1][1], step.first_count);
        }
        EXPECT_EQ(opens.Taken(), step.opens);
    }
}

// Where the tables are is taken from the run before while their folder is as it was, but a table found is
// still looked at in every run: a table missing in one run and added before the next is read by it, one
// written in place is priced by its new values, and one removed is missing again.
TEST(Labour_Table_File, ARunThatTakesWhereTheTablesAreStillReadsEachTableAsItIsNow) {
    const Settled_At_Once settled;
    Temp_Folder program;
    const Table_Variants variants;
    const std::string& original = variants.original;
    const std::string& longer = variants.longer;
    const fs::path path = program.Write("roro17/SOKUA-010.bug", original);
    const fs::path folder = path.parent_path();
    for (const fs::path& changed : {program.Path(), folder})
        fs::last_write_time(changed, fs::last_write_time(changed) - std::chrono::hours(1));

    struct Step {
        const char* change;
        std::function<void()> make;
        double counts[2];  // of SOKUA-010.bug and SOKUA-099.bug; 0: missing
    };
    const Step steps[] = {
        {"first run", [] {}, {1.5, 0}},
        {"unchanged", [] {}, {1.5, 0}},
        {"written in place, longer", [&] { test_support::Write_Bytes(path, longer); }, {12.5, 0}},
        {"unchanged after the write", [] {}, {12.5, 0}},
        {"a missing table added", [&] { program.Write("roro17/SOKUA-099.bug", original); }, {12.5, 1.5}},
        {"unchanged after the table was added", [] {}, {12.5, 1.5}},
        {"a table removed", [&] { fs::remove(path); }, {0, 1.5}},
        {"unchanged after the table was removed", [] {}, {0, 1.5}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        Table_Run_Scope run;
        for (int item = 0; item < 2; ++item) {
            for (int table = 0; table < 2; ++table) {
                const fs::path asked = folder / (table == 0 ? "SOKUA-010.bug" : "SOKUA-099.bug");
                Labour_Table_Buffer t;
                const Table_Read_Result r = Buka_Read(asked, Short_15_Format, t);
                EXPECT_EQ(r.ok, step.counts[table] != 0) << asked;
                EXPECT_EQ(r.missing, step.counts[table] == 0) << asked;
                if (r.ok) {
                    EXPECT_EQ(t.Crew_Counts[1][1], step.counts[table]) << asked;
                }
            }
        }
    }
}

// A run with many tables kept from the runs before takes its look at each of them as it begins: a table
// written in place before the run is priced by its new values, one written in place once the run has begun
// is priced by the run as it was and by the next run as it is, and one written through Buka_Write during
// the run is read afresh by its next item.
TEST(Labour_Table_File, ARunLooksAtItsKeptTablesAsItBegins) {
    const Settled_At_Once settled;
    Temp_Folder program;
    const Table_Variants variants;
    const auto& [original, longer, by_editor] = variants;
    std::vector<fs::path> tables;
    for (int i = 0; i < 40; ++i)
        tables.push_back(program.Write("roro17/SOKUA-" + std::to_string(100 + i) + ".bug", original));
    auto count = [&](int table) {
        Labour_Table_Buffer t;
        const Table_Read_Result r = Buka_Read(tables[table], Short_15_Format, t);
        EXPECT_TRUE(r.ok) << r.message;
        return t.Crew_Counts[1][1];
    };
    {
        Table_Run_Scope first;
        for (int table = 0; table < 40; ++table) EXPECT_EQ(count(table), 1.5);
    }
    test_support::Write_Bytes(tables[0], longer);
    {
        Table_Run_Scope run;
        common::Wait_For_Workers();
        test_support::Write_Bytes(tables[1], longer);
        EXPECT_EQ(count(0), 12.5);
        EXPECT_EQ(count(1), 1.5);
        ASSERT_TRUE(Buka_Write(tables[2], Short_15_Format, by_editor).ok);
        EXPECT_EQ(count(2), 4);
        EXPECT_EQ(count(3), 1.5);
    }
    Table_Run_Scope next;
    EXPECT_EQ(count(0), 12.5);
    EXPECT_EQ(count(1), 12.5);
    EXPECT_EQ(count(2), 4);
}
