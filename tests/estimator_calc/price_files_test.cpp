// Price files: every layout of the material file, counts that disagree with the rows, stale rows after a
// shorter file, padded codes, the print-zone writer, round trips and the grid's whole-number cells.
#include "estimator/calc/price_files.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "common/code_page.h"
#include "estimator/calc/calc_run.h"
#include "estimator/tables/table_run_cache.h"
#include "support/program_folder_test.h"

using namespace valkaro;
using namespace valkaro::calc;

namespace {

namespace fs = std::filesystem;

class Price_File_Test : public test_support::Program_Folder_Test {};

// `text` read as a labour master or, not `labour`, a material master; `count` takes the rows it read.
Price_Read_Result Parse_Price_Text(bool labour, const std::string& text, std::int16_t& count) {
    if (labour) {
        Unit_Price_Table_Record t;
        return Parse_Tanka(text, t, count);
    }
    auto m = std::make_unique<Material_Price_Table_Record>();
    return Parse_Zaitanka(text, *m, count);
}

TEST_F(Price_File_Test, LabourCountDecidesTheRows) {
    struct Case {
        const char* text;
        int rows;
    };
    const Case cases[] = {
        {"3\r\nC001,技師長,100,200,300\r\nC002,主任技師,90,190,290\r\n", 2},  // short file
        {"1\r\nC001,技師長,100,200,300\r\nC002,主任技師,90,190,290\r\n", 1},  // more rows than counted
        {"-2\r\nC001,技師長,100,200,300\r\n", 0},
        {"0\r\n", 0},
        {"", 0},
        {"2\r\nC001,技師長,100,200\r\n", 1},  // a partly read row is kept (and named), the file is cut
    };
    for (const Case& c : cases) {
        Unit_Price_Table_Record t;
        std::int16_t count = 99;
        Parse_Tanka(c.text, t, count);
        EXPECT_EQ(count, c.rows) << c.text;
    }
}

TEST_F(Price_File_Test, ShorterFileLeavesNoStaleRowsAndCodesAreTrimmed) {
    g->Price_File_Name = (folder / "data" / "TANKA17.tnk").string();
    Write("data/TANKA17.tnk", "2\r\nC001    ,技師長  ,1,2,3\r\n  C0020001,主任技師,4,5,6\r\n");
    EXPECT_EQ(Tanka_Read(*g).rows, 2);
    EXPECT_EQ(g->Unit_Price_Table.Code[1], "C001");
    EXPECT_EQ(g->Unit_Price_Table.Name[1], "技師長");
    EXPECT_EQ(g->Unit_Price_Table.Code[2], "C00200");  // cut to six characters
    Write("data/TANKA17.tnk", "1\r\nC009,製図工,7,8,9\r\n");
    EXPECT_EQ(Tanka_Read(*g).rows, 1);
    EXPECT_EQ(g->Unit_Price_Table.Code[2], "");
    EXPECT_EQ(g->Unit_Price_Table.Price_1[2], 0);
    EXPECT_EQ(Labour_Price(*g, "C00200"), 0);
}

// A price file left as it was since it was read is not read again, and its rows are put back as read: its
// settled stamp stands for its bytes. One put in its place anew, or written over in place with another
// size, is read afresh.
TEST_F(Price_File_Test, AFileLeftAsItWasIsNotReadAgain) {
    struct Settled_At_Once {
        Settled_At_Once() { tables::Set_Settle_Time(0); }
        ~Settled_At_Once() { tables::Set_Settle_Time(2'000'000'000); }
    } const settled;
    const fs::path path = folder / "data" / "TANKA17.tnk";
    g->Price_File_Name = path.string();
    const int watch = ::inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ::inotify_add_watch(watch, (folder / "data").c_str(), IN_OPEN);
    auto opens = [watch] {
        int n = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got; ++n) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        return n;
    };
    struct Step {
        const char* change;
        std::function<void()> make;
        int opens;
        std::int32_t price;
    };
    const Step steps[] = {
        {"first read", [&] { Write("data/TANKA17.tnk", "1\r\nC001,技師長,100,200,300\r\n"); }, 1, 100},
        {"unchanged", [] {}, 0, 100},
        {"put in place anew",
         [&] { Write("data/TANKA17.tnk", "1\r\nC001,技師長,150,200,300\r\n"); }, 1, 150},
        {"unchanged again", [] {}, 0, 150},
        {"written over in place", [&] { test_support::Write_Bytes(path, "1\r\nC001,A,1250,200,300\r\n"); }, 1,
         1250},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        opens();
        g->Unit_Price_Table.Price_1[1] = 7;  // a run's column choice, put back by the next read
        const Price_Read_Result r = Tanka_Read(*g);
        EXPECT_EQ(r.rows, 1);
        EXPECT_EQ(g->Unit_Price_Table.Price_1[1], step.price);
        EXPECT_EQ(opens(), step.opens);
    }
    ::close(watch);
}

TEST_F(Price_File_Test, MissingFileLoadsNothingAndSaysSo) {
    g->Price_File_Name = (folder / "data" / "TANKA99.tnk").string();
    g->Unit_Price_Table.Code[1] = "C001";
    const Price_Read_Result r = Tanka_Read(*g);
    EXPECT_TRUE(r.missing);
    EXPECT_EQ(g->Price_Counts.Labour_Count, 0);
    EXPECT_EQ(g->Unit_Price_Table.Code[1], "");
}

// A labour file of 21 rows and a material file of 15 with one row each that cannot be read: every row is
// kept, the bad one is named, and a save writes as many rows as were read.
TEST_F(Price_File_Test, AnUnreadableRowIsKeptAndNamed) {
    std::string labour = "21\r\n";
    for (int i = 1; i <= 21; ++i)
        labour += i == 12 ? "C012,技師,abc,2,3\r\n" : "C" + std::to_string(100 + i) + ",n,1,2,3\r\n";
    Unit_Price_Table_Record t;
    std::int16_t count = 0;
    Price_Read_Result r = Parse_Tanka(labour, t, count);
    EXPECT_EQ(count, 21);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.bad_rows, std::vector<int>{12});
    EXPECT_NE(r.message.find("行 12 が読めません"), std::string::npos) << r.message;
    EXPECT_EQ(t.Code[12], "C012");
    EXPECT_EQ(t.Price_1[12], 0);
    EXPECT_EQ(t.Price_2[12], 2);
    EXPECT_EQ(t.Code[21], "C121");
    Unit_Price_Table_Record back;
    EXPECT_EQ(Parse_Tanka(Compose_Tanka(t, count), back, count).rows, 21);
    EXPECT_EQ(count, 21);

    std::string material = "10015\r\n";
    for (int i = 1; i <= 15; ++i)
        material += i == 8 ? "M008,名,規格,0\r\n" : "M" + std::to_string(100 + i) + ",n,s,0,2,1,2,3,p,q\r\n";
    auto m = std::make_unique<Material_Price_Table_Record>();
    r = Parse_Zaitanka(material, *m, count);
    EXPECT_EQ(count, 15);
    EXPECT_EQ(r.bad_rows, std::vector<int>{8});
    EXPECT_EQ(m->Spec[8], "規格");
    EXPECT_EQ(m->Code[15], "M115");
    // Row 8 has no prices: it is written as it was read, and still does not read whole.
    auto mb = std::make_unique<Material_Price_Table_Record>();
    EXPECT_EQ(Parse_Zaitanka(Compose_Zaitanka(*m, count), *mb, count).bad_rows, std::vector<int>{8});
    EXPECT_EQ(count, 15);
}

// Hostile price files: each is read as far as it goes and said to be so; none reads as a whole table.
TEST_F(Price_File_Test, HostileFilesAreReadAsFarAsTheyGoAndNamed) {
    struct Case {
        const char* name;
        std::string text;
        int rows;
        const char* message;
    };
    const Case cases[] = {
        {"cut at a line end", "3\r\nC001,a,1,2,3\r\nC002,b,1,2,3\r\n", 2,
         "途中で切れています（3 行のうち 2 行"},
        {"cut after the last comma", "2\r\nC001,a,1,2,3\r\nC002,b,1,2,", 2,
         "行 2 が読めません（読めた値だけを入れ、読めない値は 0 または空にしました）。"
         "ファイルが途中で切れています（行 2 の終わりに改行がありません）。"},
        // "30" of "300": every writer ends each row with CR LF, so a last row without it is cut.
        {"cut inside a value", "2\r\nC001,a,1,2,3\r\nC002,b,1,2,30", 2,
         "ファイルが途中で切れています（行 2 の終わりに改行がありません）。"},
        {"cut between CR and LF", "2\r\nC001,a,1,2,3\r\nC002,b,1,2,300 \r", 2,
         "行 2 の終わりに改行がありません"},
        {"whole, its line ends LF alone", "2\nC001,a,1,2,3\nC002,b,1,2,300\n", 2, ""},
        {"junk", "これは単価ファイルではありません\r\nx,y\r\n", 0, "行数ではありません"},
        {"empty", "", 0, "空です"},
        {"price out of range", "1\r\nC001,a,99999999999,2,3\r\n", 1, "行 1 が読めません"},
        {"too many fields", "1\r\nC001,a,1,2,3,4\r\n", 1, "行 1 が読めません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unit_Price_Table_Record t;
        std::int16_t count = 0;
        const Price_Read_Result r = Parse_Tanka(c.text, t, count);
        EXPECT_EQ(count, c.rows);
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
        if (*c.message)
            EXPECT_FALSE(r.complete);
        else
            EXPECT_TRUE(r.complete) << r.message;
    }
}

// A price that is not a number, is below 0 or is beyond what an amount holds (999,999,999,999,999 yen) is no
// price, in either file: its row does not read, and is named. The table keeps it as written for the master to
// show (a labour price that is not a whole number is 0 there). A number the engines price from ("147.5" for a
// material, the largest amount itself) reads.
TEST_F(Price_File_Test, APriceThatIsNotANumberOrIsBelowZeroDoesNotRead) {
    struct Case {
        const char* what;
        bool labour;
        std::string row;
        const char* kept;  // the row's three prices in the table; nothing: the row reads
        const char* damage = "行 2 が読めません。";
    };
    const Case cases[] = {
        {"labour below 0", true, "C002,主任技師,-47800,48700,49700", "-47800,48700,49700"},
        {"labour third below 0", true, "C002,主任技師,47800,48700,-1", "47800,48700,-1"},
        {"labour not a number", true, "C002,主任技師,47800,4S700,49700", "47800,0,49700"},
        {"labour 0", true, "C002,主任技師,0,0,0", nullptr},
        {"material not a number", false, "Z002,軽油,,0,6,abc,150,153,,", "abc,150,153"},
        {"material third not a number", false, "Z002,軽油,,0,6,147,150,1S3,,", "147,150,1S3"},
        {"material empty", false, "Z002,軽油,,0,6,147,,153,,", "147,,153"},
        {"material below 0", false, "Z002,軽油,,0,6,147,-150,153,,", "147,-150,153"},
        {"material with decimals", false, "Z002,軽油,,0,6,147.5,150,153,,", nullptr},
        {"material at the largest amount", false, "Z002,軽油,,0,6,999999999999999,150,153,,", nullptr},
        {"material beyond the largest amount", false, "Z002,軽油,,0,6,1e308,150,153,,", "1e308,150,153",
         "行 2 が読めません。行 2 の単価は、金額として扱える 999,999,999,999,999 円を超えています。"},
        {"material second beyond the largest amount", false, "Z002,軽油,,0,6,147,1000000000000000,153,,",
         "147,1000000000000000,153",
         "行 2 が読めません。行 2 の単価は、金額として扱える 999,999,999,999,999 円を超えています。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::int16_t count = 0;
        Price_Read_Result r;
        std::string kept;
        if (c.labour) {
            Unit_Price_Table_Record t;
            r = Parse_Tanka("2\r\nC001,技師長,100,200,300\r\n" + c.row + "\r\n", t, count);
            kept = std::to_string(t.Price_1[2]) + "," + std::to_string(t.Price_2[2]) + "," +
                   std::to_string(t.Price_3[2]);
        } else {
            auto m = std::make_unique<Material_Price_Table_Record>();
            r = Parse_Zaitanka("10002\r\nZ001,ガソリン,,0,6,168,171,175,,\r\n" + c.row + "\r\n", *m, count);
            kept = m->Price_1[2] + "," + m->Price_2[2] + "," + m->Price_3[2];
        }
        EXPECT_EQ(count, 2);
        EXPECT_EQ(r.complete, !c.kept) << r.message;
        if (!c.kept) {
            EXPECT_TRUE(r.damage.empty()) << r.damage;
            continue;
        }
        EXPECT_EQ(r.bad_rows, std::vector<int>{2});
        EXPECT_EQ(r.damage, c.damage);
        EXPECT_EQ(kept, c.kept);
    }
}

// A row whose code is no code (a NUL or another control character in it, a blank inside it, a full-width
// letter, none at all) is found by no look-up: in either master it is a row that does not read, named as
// one, and kept as written so that the master shows it. A code of letters and digits reads, whatever its
// length, as every code of the shipped masters does.
TEST_F(Price_File_Test, ARowWhoseCodeIsNoCodeDoesNotReadInEitherMaster) {
    const std::pair<std::string, bool> cases[] = {
        {std::string("S0\0"
                     "4",
                     4),
         false},
        {"S0\x01"
         "4",
         false},
        {"S0\x7f"
         "4",
         false},
        {"S0 4", false},
        {"S0\t4", false},
        {"Ｓ００４", false},
        {"", false},
        {"S004", true},
        {"s0X4", true},
        {"C1", true},
    };
    for (const bool labour : {true, false}) {
        for (const auto& [code, reads] : cases) {
            SCOPED_TRACE(code + (labour ? " labour" : " material"));
            std::int16_t count = 0;
            Price_Read_Result r;
            std::string kept_code, kept_price;
            if (labour) {
                Unit_Price_Table_Record t;
                r = Parse_Tanka("2\r\nC001,技師長,100,200,300\r\n" + code + ",測量技師補,33600,0,0\r\n", t,
                                count);
                kept_code = t.Code[2];
                kept_price = std::to_string(t.Price_1[2]);
            } else {
                auto m = std::make_unique<Material_Price_Table_Record>();
                r = Parse_Zaitanka("10002\r\nK113,ライトバン,1500cc,0,7,6200,6300,6450,,\r\n" + code +
                                       ",刈払機,,0,7,33600,1530,1560,,\r\n",
                                   *m, count);
                kept_code = m->Code[2];
                kept_price = m->Price_1[2];
            }
            EXPECT_EQ(count, 2);
            EXPECT_EQ(r.complete, reads) << r.message;
            EXPECT_EQ(kept_code, common::Left_Chars(code, 6));
            EXPECT_EQ(kept_price, "33600");
            if (reads) {
                EXPECT_TRUE(r.damage.empty()) << r.damage;
                continue;
            }
            EXPECT_EQ(r.bad_rows, std::vector<int>{2});
            EXPECT_EQ(r.damage, "行 2 が読めません。行 2 の単価CODEは英数字だけの単価CODEではありません。");
        }
    }
}

// Labour rows of one code: at different prices (any of the three) the engines would price the class from one
// row or the other, as each looks it up, so the master does not read and the rows are named with the code;
// at the same prices every look-up prices the class alike, and the read goes on (the rows are only told, by
// Repeated_Labour_Codes_Message). Codes that differ in case are two codes; codes cut to their first six
// characters are the one code the look-ups see.
TEST_F(Price_File_Test, ALabourCodeGivenTwiceAtDifferentPricesDoesNotRead) {
    struct Case {
        const char* what;
        std::string rows;    // after "C001,技師長,100,200,300" as row 1
        const char* damage;  // empty: the master reads
        std::vector<Repeated_Labour_Code> repeated;
    };
    const Case cases[] = {
        {"a later row at another first price",
         "S004,測量技師補,33600,0,0\r\nS004,測量技師補,99907,0,0",
         "行 2、3 は同じ単価CODE S004 で、単価が異なります（どの行の単価で計算するか決まりません）。",
         {{{2, 3}, false}}},
        {"a later row at another third price",
         "S004,測量技師補,33600,0,0\r\nS004,測量助手,33600,0,1",
         "行 2、3 は同じ単価CODE S004 で、単価が異なります（どの行の単価で計算するか決まりません）。",
         {{{2, 3}, false}}},
        {"three rows, the third at another price",
         "S004,a,33600,0,0\r\nS004,b,33600,0,0\r\nC002,主任技師,90,190,290\r\nS004,c,1,0,0",
         "行 2、3、5 は同じ単価CODE S004 で、単価が異なります（どの行の単価で計算するか決まりません）。",
         {{{2, 3, 5}, false}}},
        {"two codes twice",
         "C001,技師長,100,200,301\r\nS004,a,1,0,0\r\nS004,b,2,0,0",
         "行 1、2 は同じ単価CODE C001 で、単価が異なります（どの行の単価で計算するか決まりません）。"
         "行 3、4 は同じ単価CODE S004 で、単価が異なります（どの行の単価で計算するか決まりません）。",
         {{{1, 2}, false}, {{3, 4}, false}}},
        {"cut to the same six characters",
         "ABCDEF1,a,1,0,0\r\nABCDEF2,b,2,0,0",
         "行 2、3 は同じ単価CODE ABCDEF で、単価が異なります（どの行の単価で計算するか決まりません）。",
         {{{2, 3}, false}}},
        {"the same prices", "S004,測量技師補,33600,0,0\r\nS004,別名,33600,0,0", "", {{{2, 3}, true}}},
        {"another case", "S004,測量技師補,33600,0,0\r\ns004,測量技師補,99907,0,0", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = "C001,技師長,100,200,300\r\n" + c.rows + "\r\n";
        const int rows = 2 + static_cast<int>(std::count(c.rows.begin(), c.rows.end(), '\n'));
        Unit_Price_Table_Record t;
        std::int16_t count = 0;
        const Price_Read_Result r = Parse_Tanka(std::to_string(rows) + "\r\n" + text, t, count);
        EXPECT_EQ(count, rows);
        EXPECT_EQ(r.damage, c.damage);
        EXPECT_EQ(r.complete, std::string_view(c.damage).empty()) << r.message;
        EXPECT_TRUE(r.bad_rows.empty());
        const std::vector<Repeated_Labour_Code> repeated = Repeated_Labour_Codes(t, count);
        ASSERT_EQ(repeated.size(), c.repeated.size());
        for (std::size_t i = 0; i < repeated.size(); ++i) {
            EXPECT_EQ(repeated[i].rows, c.repeated[i].rows);
            EXPECT_EQ(repeated[i].same_prices, c.repeated[i].same_prices);
        }
    }
}

// What the run reports and the labour master says after a save: the file, each code with its rows by number
// and name, those at different prices (no calculation prices from them) apart from those at the same prices.
TEST_F(Price_File_Test, LabourCodesGivenTwiceAreNamedWithTheirRows) {
    Unit_Price_Table_Record t;
    std::int16_t count = 0;
    Parse_Tanka(
        "5\r\nC001,技師長,100,200,300\r\nS004,測量技師補,33600,0,0\r\nC001,技師長,100,200,300\r\n"
        "S004,測量助手,99907,0,0\r\nC002,主任技師,90,190,290\r\n",
        t, count);
    EXPECT_EQ(
        Repeated_Labour_Codes_Message(t, count, "TANKA17.tnk"),
        "TANKA17.tnk\n単価CODEが同じで単価の異なる行があります。どの行の単価で計算するか決まらないため、"
        "この単価ファイルでは計算できません。\nS004: 2 行目「測量技師補」、4 行目「測量助手」\n"
        "単価CODEが同じ行があります（単価も同じため、どの行でも同じ単価で計算します）。\n"
        "C001: 1 行目「技師長」、3 行目「技師長」");
    EXPECT_EQ(Repeated_Labour_Codes_Message(t, 2, "TANKA17.tnk"), "");
}

// Price files that cannot be read at all: a folder, an oversized file, a byte that is not CP932. Each is
// named once with its reason, and nothing of it is loaded.
TEST_F(Price_File_Test, UnreadableFilesOnDiskAreNamed) {
    const fs::path path = folder / "data" / "TANKA17.tnk";
    g->Price_File_Name = path.string();
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder", [&] { fs::create_directories(path); }, "フォルダです"},
        {"larger than any price file",
         [&] {
             test_support::Write_Bytes(path, "1\r\nC001,a,1,2,3\r\n");
             fs::resize_file(path, std::uintmax_t{300} << 20);  // sparse: no disk is used
         },
         "大きすぎます"},
        {"a byte that is not CP932", [&] { test_support::Write_Bytes(path, "1\r\nC001,\x81\x20,1,2,3\r\n"); },
         "Shift-JIS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path);
        c.make();
        g->Unit_Price_Table.Code[1] = "OLD";
        const Price_Read_Result r = Tanka_Read(*g);
        EXPECT_TRUE(r.missing);
        EXPECT_NE(r.message.find("TANKA17.tnk"), std::string::npos) << r.message;
        EXPECT_EQ(r.message.find("TANKA17.tnk"), r.message.rfind("TANKA17.tnk")) << "named once: " << r.message;
        EXPECT_NE(r.message.find(c.reason), std::string::npos) << r.message;
        EXPECT_EQ(r.damage, r.message);
        EXPECT_EQ(g->Price_Counts.Labour_Count, 0);
    }
}

// A calculation on a labour file cut short tells the user which file it read only in part.
TEST_F(Price_File_Test, ARunNamesAPartlyReadPriceFile) {
    Write("data/TANKA17.tnk", "21\r\nC001,a,1,2,3\r\n");
    Write("data/ZAITANKA17.ztn", "10001\r\nM001,n,s,0,2,1,2,3,p,q\r\n");
    g->Initial_Settings.Option(4) = 17;
    g->Initial_Settings.Option(5) = 17;
    const Run_Prices prices = Load_Run_Prices(*g);
    EXPECT_EQ(prices.damage,
              std::vector<std::string>{(folder / "data" / "TANKA17.tnk").string() +
                                       ": ファイルが途中で切れています（21 行のうち 1 行を読みました）。"});
}

// Rows after those the count holds are not read, and the read says so, with the line of the first and how
// many there are: a save of the master would leave them out. Blank lines after the rows are none. A count
// that is not the number of rows, or of 0 (or below), does not read: the damage that stops a calculation
// says what the count is and how many rows the file holds.
TEST_F(Price_File_Test, RowsPastTheCountAreNamed) {
    struct Case {
        bool labour;
        const char* text;
        int rows, surplus;
        const char* told;
        const char* damage;  // "" for none
    };
    const Case cases[] = {
        {true, "1\r\nC001,技師長,100,200,300\r\nC002,主任技師,90,190,290\r\n", 1, 1, "3 行目から後の 1 行は",
         "先頭の行数が 1 ですが、その後に単価の行が 2 行あります（3 行目から後の 1 "
         "行が行数を超えています）。"},
        {true, "1\r\nC001,技師長,100,200,300\r\n\r\n  \r\n", 1, 0, "", ""},
        {true, " 0 \r\n", 0, 0, "", "先頭の行数が 0 で、単価の行がありません。"},
        {true, " 0 \r\nC001,技師長,100,200,300\r\n", 0, 1, "2 行目から後の 1 行は",
         "先頭の行数が 0 ですが、その後に単価の行が 1 行あります（2 行目から後の 1 "
         "行が行数を超えています）。"},
        {true, "-2\r\n", 0, 0, "", "先頭の行数が -2 で、単価の行がありません。"},
        {false, "10001\r\nM1,n,s,0,2,1,2,3,p,q\r\n\r\nM2,n,s,0,2,1,2,3,p,q\r\nM3,n,s,0,2,1,2,3,p,q\r\n", 1, 2,
         "4 行目から後の 2 行は",
         "先頭の値が 10001（1 行）ですが、その後に単価の行が 3 行あります（4 行目から後の 2 "
         "行が行数を超えています）。"},
        {false, "10001\r\nM1,n,s,0,2,1,2,3,p,q\r\n", 1, 0, "", ""},
        {false, " 10000 \r\n", 0, 0, "", "先頭の値が 10000（0 行）で、単価の行がありません。"},
        {false, " 0 \r\n", 0, 0, "", "先頭の値が 0（0 行）で、単価の行がありません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::int16_t count = 0;
        const Price_Read_Result read = Parse_Price_Text(c.labour, c.text, count);
        EXPECT_EQ(count, c.rows);
        EXPECT_EQ(read.surplus_rows, c.surplus);
        EXPECT_EQ(read.complete, !*c.damage);
        EXPECT_EQ(read.damage, c.damage);
        if (c.surplus > 0) {
            EXPECT_NE(read.message.find(c.told), std::string::npos) << read.message;
            EXPECT_NE(read.message.find("保存すると、これらの行はなくなります"), std::string::npos)
                << read.message;
        }
    }
}

// A DOS end-of-file mark (0x1A) that an editor closed the file with after its last line, with or without a
// line end after it, is the file's end, not a row past the count: the file reads whole. What stands before
// it is read as a file that ends there (a last row without its line end is cut); a mark anywhere else, a
// second one among them, is damage as any byte there would be.
TEST_F(Price_File_Test, AnEndOfFileMarkAfterTheLastLineEndsTheFile) {
    struct Case {
        const char* name;
        bool labour;
        std::string text;
        int rows;
        const char* damage;  // what it says, "" for none
    };
    const std::string labour = "2\r\nC001,a,1,2,3\r\nC002,b,1,2,300";
    const std::string material = "10001\r\nM1,n,s,0,2,1,2,3,p,q";
    const Case cases[] = {
        {"after the last line end", true, labour + "\r\n\x1A", 2, ""},
        {"with a line end after it", true, labour + "\r\n\x1A\r\n", 2, ""},
        {"in a material file", false, material + "\r\n\x1A", 1, ""},
        {"right after the last row", true, labour + "\x1A", 2,
         "ファイルが途中で切れています（行 2 の終わりに改行がありません）。"},
        {"two of them", true, labour + "\r\n\x1A\x1A", 2,
         "その後に単価の行が 3 行あります（4 行目から後の 1 行が行数を超えています）。"},
        {"between the rows", true, "2\r\nC001,a,1,2,3\r\n\x1A\r\nC002,b,1,2,300\r\n", 2,
         "行 2 が読めません。"},
        {"inside a price", true, "2\r\nC001,a,1,2,3\x1A\r\nC002,b,1,2,300\r\n", 2, "行 1 が読めません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::int16_t count = 0;
        const Price_Read_Result read = Parse_Price_Text(c.labour, c.text, count);
        EXPECT_EQ(count, c.rows);
        EXPECT_EQ(read.complete, !*c.damage);
        if (*c.damage)
            EXPECT_NE(read.damage.find(c.damage), std::string::npos) << read.damage;
        else
            EXPECT_EQ(read.damage, "");
    }
}

TEST_F(Price_File_Test, ReadersStopAtTheTableLimits) {
    std::string labour = "60\r\n", material = "10400\r\n";
    for (int i = 1; i <= 60; ++i) labour += "C" + std::to_string(i) + ",n,1,2,3\r\n";
    for (int i = 1; i <= 400; ++i) material += "M" + std::to_string(i) + ",n,s,0,2,1,2,3,p,q\r\n";
    Unit_Price_Table_Record t;
    std::int16_t count = 0;
    Parse_Tanka(labour, t, count);
    EXPECT_EQ(count, 50);
    auto m = std::make_unique<Material_Price_Table_Record>();
    Parse_Zaitanka(material, *m, count);
    EXPECT_EQ(count, 300);
    EXPECT_EQ(m->Code[300], "M300");
}

TEST_F(Price_File_Test, MaterialLayoutsByFirstValue) {
    struct Case {
        std::string text;
        int rows;
        const char* page_1;
        const char* daily;
    };
    const Case cases[] = {
        {"10002\r\nK113,ライトバン,1500cc,0,7,8000,8500,9000,p1,p2\r\nZ001,ガソリン,,0,6,170,175,180,,\r\n",
         2, "p1", ""},
        {"20001\r\nT031,ボーリング,φ66,66,1,12000,0,0,101,202,15.5\r\n", 1, "101", "15.5"},
        {"5\r\n" + std::string(5 * 1, ' ') +
             "A,a,,0,1,1,1,1\r\nB,b,,0,1,1,1,1\r\nC,c,,0,1,1,1,1\r\nD,d,,0,1,1,1,1\r\nE,e,,0,1,1,1,1\r\n",
         5, "", ""},
        {"30001\r\nA,a,,0,1,1,1,1,x,y\r\n", 0, "", ""},
    };
    for (const Case& c : cases) {
        auto m = std::make_unique<Material_Price_Table_Record>();
        m->Page_1[1] = "stale";
        std::int16_t count = 0;
        Parse_Zaitanka(c.text, *m, count);
        EXPECT_EQ(count, c.rows) << c.text;
        EXPECT_EQ(m->Page_1[1], c.page_1) << c.text;
        EXPECT_EQ(m->Daily_Qty[1], c.daily) << c.text;
    }
}

TEST_F(Price_File_Test, PrintZonesStartEveryFourteenColumns) {
    EXPECT_EQ(Print_Zone_Row({"C001", "技師長", " 100 "}),
              "C001          ,             技師長        ,              100 ");
    // A field of exactly fourteen columns is followed by a whole zone.
    EXPECT_EQ(Print_Zone_Row({"ABCDEFGHIJKLMN", "x"}).find(','), 28u);
    EXPECT_EQ(Print_Zone_Row({"only"}), "only");
}

TEST_F(Price_File_Test, LabourFileRoundTrips) {
    g->Price_File_Name = (folder / "data" / "TANKA17.tnk").string();
    g->Price_Counts.Labour_Count = 3;
    const char* codes[] = {"", "C001", "C00201", "S002"};
    for (int r = 1; r <= 3; ++r) {
        g->Unit_Price_Table.Code[r] = codes[r];
        g->Unit_Price_Table.Name[r] = "名前" + std::to_string(r);
        g->Unit_Price_Table.Price_1[r] = 10000 * r;
        g->Unit_Price_Table.Price_2[r] = r - 1;
        g->Unit_Price_Table.Price_3[r] = 2147483647;
    }
    ASSERT_TRUE(Tanka_Write(*g).ok);
    auto back = std::make_unique<Global_Block>();
    back->Price_File_Name = g->Price_File_Name;
    EXPECT_TRUE(Tanka_Read(*back).complete);
    EXPECT_EQ(back->Price_Counts.Labour_Count, 3);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(back->Unit_Price_Table.Code[r], g->Unit_Price_Table.Code[r]);
        EXPECT_EQ(back->Unit_Price_Table.Name[r], g->Unit_Price_Table.Name[r]);
        EXPECT_EQ(back->Unit_Price_Table.Price_1[r], g->Unit_Price_Table.Price_1[r]);
        EXPECT_EQ(back->Unit_Price_Table.Price_2[r], g->Unit_Price_Table.Price_2[r]);
        EXPECT_EQ(back->Unit_Price_Table.Price_3[r], g->Unit_Price_Table.Price_3[r]);
    }
}

TEST_F(Price_File_Test, MaterialFileKeepsDailyQuantitiesAndPages) {
    g->Price_File_Name = (folder / "data" / "ZAITANKA17.ztn").string();
    Write("data/ZAITANKA17.ztn",
          "20002\r\nT031,ボーリング,φ66,66,1,12000,0,0,101,202,15.5\r\n"
          "K113,ライトバン,1500cc,0,7,8000,8500,9000,p1,p2,\r\n");
    EXPECT_TRUE(Zaitanka_Read(*g).complete);
    ASSERT_TRUE(Zaitanka_Write(*g).ok);
    const common::Read_Result written = common::Read_Cp932_File(g->Price_File_Name);
    EXPECT_EQ(written.text.substr(0, 9), " 20002 \r\n");
    auto back = std::make_unique<Global_Block>();
    back->Price_File_Name = g->Price_File_Name;
    Zaitanka_Read(*back);
    EXPECT_EQ(back->Material_Price_Table.Daily_Qty[1], "15.5");
    EXPECT_EQ(back->Material_Price_Table.Page_1[2], "p1");  // pages of a "K" row are kept
    EXPECT_EQ(back->Material_Price_Table.Spec[1], "φ66");
    // Without daily quantities the ten-field layout is written.
    g->Material_Price_Table.Daily_Qty[1].clear();
    ASSERT_TRUE(Zaitanka_Write(*g).ok);
    EXPECT_EQ(common::Read_Cp932_File(g->Price_File_Name).text.substr(0, 9), " 10002 \r\n");
}

TEST_F(Price_File_Test, EmptyTablesWriteTheCountLineAlone) {
    g->Price_File_Name = (folder / "data" / "x.tnk").string();
    ASSERT_TRUE(Tanka_Write(*g).ok);
    EXPECT_EQ(common::Read_Cp932_File(g->Price_File_Name).text, " 0 \r\n");
    g->Price_File_Name = (folder / "data" / "x.ztn").string();
    ASSERT_TRUE(Zaitanka_Write(*g).ok);
    EXPECT_EQ(common::Read_Cp932_File(g->Price_File_Name).text, " 10000 \r\n");
}

TEST_F(Price_File_Test, WholeNumberCells) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {{"1,500", 1500},
                          {" 12.5 ", 12},
                          {"13.5", 14},
                          {"1,500.4", 1500},
                          {"-7", -7},
                          {"", std::nullopt},
                          {"abc", std::nullopt},
                          {"巻", std::nullopt},
                          {"1e3", 1000},
                          {"1,2", std::nullopt},
                          {"12,34", std::nullopt},
                          {"1x", std::nullopt},
                          {"3000000000", std::nullopt},
                          {"2147483647", 2147483647},
                          {"１，５００", 1500},
                          {"－７", -7},
                          {"１，２", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(Whole_Number_Cell(c.text), c.value) << c.text;
}

TEST_F(Price_File_Test, YearDigitsNameTheFiles) {
    EXPECT_EQ(Labour_Price_Path(16).filename(), "TANKA16.tnk");
    EXPECT_EQ(Labour_Price_Path(7).filename(), "TANKA7.tnk");
    EXPECT_EQ(Labour_Price_Path(123).filename(), "TANKA12.tnk");
    EXPECT_EQ(Material_Price_Path(9).filename(), "ZAITANKA9.ztn");
}

}  // namespace

namespace {

// The shipped sample price files load whole, carry the codes the engines look up, and are exactly what the
// writers would write for them.
TEST(Sample_Price_Files, LoadWholeWithTheEngineCodes) {
    const std::filesystem::path data = std::filesystem::path(VALKARO_SOURCE_DIR) / "data" / "data";
    auto g = std::make_unique<Global_Block>();
    g->Price_File_Name = (data / "TANKA17.tnk").string();
    EXPECT_TRUE(Tanka_Read(*g).complete);
    for (const char* code : {"C001", "C002", "C003", "C004", "C005", "C006", "C007", "C008", "C009", "C010",
                             "S002", "S003", "S004", "S005", "S006", "S007"}) {
        EXPECT_GT(Labour_Price(*g, code), 0) << code;
    }
    EXPECT_EQ(common::Read_Cp932_File(g->Price_File_Name).text,
              Compose_Tanka(g->Unit_Price_Table, g->Price_Counts.Labour_Count));
    g->Price_File_Name = (data / "ZAITANKA17.ztn").string();
    EXPECT_TRUE(Zaitanka_Read(*g).complete);
    for (const char* code : {"K113", "K114", "Z001"}) EXPECT_GT(Material_Row(*g, code), 0) << code;
    // Every row can be priced: none repeats a code where the look-up cannot tell the rows apart.
    EXPECT_EQ(Repeated_Material_Rows_Message(g->Material_Price_Table, g->Price_Counts.Material_Count,
                                             g->Price_File_Name),
              "");
    EXPECT_EQ(common::Read_Cp932_File(g->Price_File_Name).text,
              Compose_Zaitanka(g->Material_Price_Table, g->Price_Counts.Material_Count));
}

}  // namespace

namespace {

// The engines' look-ups scan every row a price file can hold: a class on row 31 or a material on row 201
// is priced from its row, never at 0.
TEST(Price_Lookup, RowsPastTheOldScanLimitsAreFound) {
    auto g = std::make_unique<Global_Block>();
    g->Unit_Price_Table.Code[31] = "C031";
    g->Unit_Price_Table.Price_1[31] = 31000;
    g->Unit_Price_Table.Code[50] = "C031";
    g->Unit_Price_Table.Price_1[50] = 50000;
    g->Material_Price_Table.Code[201] = "Z201";
    g->Material_Price_Table.Code[300] = "Z300";
    EXPECT_EQ(Labour_Price(*g, "C031"), 31000);
    EXPECT_EQ(Labour_Price_Last(*g, "C031"), 50000);
    EXPECT_EQ(Material_Row(*g, "Z201"), 201);
    EXPECT_EQ(Material_Row(*g, "Z300"), 300);
    EXPECT_EQ(Material_Row(*g, "Z999"), 0);
}

// A code is found only in a row that holds it whole: rows alike in the last character, the length or the
// rest are passed over; an empty code finds the first empty row; the first and the last row of a code.
TEST(Price_Lookup, ACodeIsFoundOnlyInARowThatHoldsItWhole) {
    auto g = std::make_unique<Global_Block>();
    const char* rows[] = {"Z113", "K113", "K1130", "113", "K114", "", "K113", "Ｋ113"};
    // The rows past those given all hold "-".
    for (int r = 1; r <= 300; ++r) {
        const char* code = r <= static_cast<int>(std::size(rows)) ? rows[r - 1] : "-";
        g->Material_Price_Table.Code[r] = code;
        if (r > 50) continue;
        g->Unit_Price_Table.Code[r] = code;
        g->Unit_Price_Table.Price_1[r] = 1000 * r;
    }
    struct Case {
        const char* code;
        int first, last;  // rows, 0 for none
    };
    const Case cases[] = {{"K113", 2, 7}, {"Z113", 1, 1},  {"113", 4, 4},  {"K1130", 3, 3},
                          {"K114", 5, 5}, {"", 6, 6},      {"3", 0, 0},    {"X113", 0, 0},
                          {"K11", 0, 0},  {"Ｋ113", 8, 8}, {"k113", 0, 0}, {"-", 9, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Material_Row(*g, c.code), c.first);
        EXPECT_EQ(Labour_Price(*g, c.code), 1000 * c.first);
        EXPECT_EQ(Labour_Price_Last(*g, c.code), 1000 * c.last);
    }
}

// Several codes looked up in one scan price each as its own look-up does: the first and the last matching
// row, codes of one length compared as numbers (also where they differ only inside, or a row's code is
// longer or shorter), codes of mixed lengths and empty ones compared as texts.
TEST(Price_Lookup, SeveralCodesInOneScanPriceAsEachAlone) {
    auto g = std::make_unique<Global_Block>();
    const char* rows[] = {"", "S002", "S0020", "C002", "S003", "S00212", "S00222", "S002", "SS002", "S02",
                          "S0021299", "S0022299", "S00212999", "", "S007", "Ｓ２", "S003"};
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        g->Unit_Price_Table.Code[static_cast<int>(r) + 1] = rows[r];
        g->Unit_Price_Table.Price_1[static_cast<int>(r) + 1] = static_cast<std::int32_t>(1000 * (r + 1));
    }
    auto check = [&](const auto& codes) {
        const auto pairs = Labour_Prices_Of(*g, codes);
        const auto firsts = Labour_Price_Firsts(*g, codes);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            SCOPED_TRACE(std::string(codes[i]));
            EXPECT_EQ(pairs[i].first, Labour_Price(*g, codes[i]));
            EXPECT_EQ(pairs[i].last, Labour_Price_Last(*g, codes[i]));
            EXPECT_EQ(firsts[i], Labour_Price(*g, codes[i]));
        }
    };
    check(std::array<std::string_view, 6>{"S002", "S003", "S004", "S007", "S002", "C002"});
    check(std::array<std::string_view, 3>{"S00212", "S00222", "S00232"});
    check(std::array<std::string_view, 3>{"S0021299", "S0022299", "S0020000"});
    check(std::array<std::string_view, 2>{"S00212999", "S00222999"});
    check(std::array<std::string_view, 4>{"S02", "S002", "", "Ｓ２"});
    EXPECT_EQ(Labour_Price_Firsts(*g, std::array<std::string_view, 2>{"S002", "S003"})[1], 5000);
    EXPECT_EQ(Labour_Prices_Of(*g, std::array<std::string_view, 1>{"S003"})[0].last, 17000);
}

// A later row of a code is hidden from the look-up unless both rows have a diameter and the two differ; the
// warning names the file, the code and both rows.
TEST(Price_Lookup, RowsTheLookUpCannotTellApartAreNamed) {
    struct Case {
        std::vector<std::pair<const char*, int>> rows;  // code and diameter of rows 1, 2 ...
        std::vector<std::pair<int, int>> repeated;      // the row found and the row it hides
    };
    const Case cases[] = {
        {{{"T031", 66}, {"T032", 0}, {"T031", 0}}, {{1, 3}}},  // found by its code alone: the other never
        {{{"T031", 0}, {"T031", 66}}, {{1, 2}}},
        {{{"K201", 0}, {"K201", 0}}, {{1, 2}}},
        {{{"Z003", 46}, {"Z003", 46}}, {{1, 2}}},          // the same code and diameter
        {{{"Z003", 46}, {"Z003", 56}, {"Z003", 66}}, {}},  // told apart by the diameter
        {{{"Z003", 46}, {"Z003", 56}, {"Z003", 46}, {"Z003", 0}}, {{1, 3}, {1, 4}}},
        {{{"Z004", 46}, {"Z003", 46}, {"", 0}, {"", 0}}, {}},  // other codes; rows without a code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.front().first + std::to_string(c.rows.size()));
        Material_Price_Table_Record t;
        const int count = static_cast<int>(c.rows.size());
        for (int r = 1; r <= count; ++r) {
            t.Code[r] = c.rows[static_cast<std::size_t>(r - 1)].first;
            t.Diameter[r] = c.rows[static_cast<std::size_t>(r - 1)].second;
        }
        std::vector<std::pair<int, int>> found;
        for (const Repeated_Material_Row& r : Repeated_Material_Rows(t, count))
            found.emplace_back(r.first, r.row);
        EXPECT_EQ(found, c.repeated);
        EXPECT_EQ(Repeated_Material_Rows_Message(t, count, "ZAITANKA17.ztn").empty(), c.repeated.empty());
    }

    Material_Price_Table_Record t;
    std::int16_t count = 0;
    ASSERT_TRUE(Parse_Zaitanka("10003\r\nT031,ボーリング,φ66,66,1,14800,0,0,412,388\r\n"
                               "T030,地質調査市場単価,,0,5,10000,0,0,430,330\r\n"
                               "T031,地質調査市場単価,,0,5,10200,0,0,431,331\r\n",
                               t, count)
                    .complete);
    EXPECT_EQ(Repeated_Material_Rows_Message(t, count, "/p/data/ZAITANKA17.ztn"),
              "/p/data/ZAITANKA17.ztn\n単価CODEが同じで区別できない行があります。後の行の単価は使われません"
              "（同じ単価CODEの行は、どちらにも径があって径が異なるときだけ区別されます）。\n"
              "T031: 1 行目「ボーリング φ66」（径 66）、3 行目「地質調査市場単価」");
}

}  // namespace
