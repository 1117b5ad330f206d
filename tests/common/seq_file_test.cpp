#include "common/seq_file.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/seq_tape.h"

namespace {
using common::List_Reader;
using Status = List_Reader::Field_Status;

std::vector<std::string> All_Strings(std::string_view text) {
    List_Reader reader(text);
    std::vector<std::string> fields;
    while (auto f = reader.Read_String()) fields.push_back(*f);
    return fields;
}

TEST(ListInput, StringFields) {
    struct Case {
        const char* text;
        std::vector<std::string> fields;
    };
    const std::vector<Case> cases = {
        {"a,b\r\n", {"a", "b"}},
        {"\"a,b\"\r\nc\r\n", {"a,b", "c"}},
        {"\r\n\r\nx\r\n", {"", "", "x"}},
        {"  lead\r\n", {"lead"}},
        {"trail  \r\n", {"trail"}},
        {" 0 \r\n\" kept \"\r\n", {"0", " kept "}},
        {"\"q\"junk,next\r\n", {"q", "next"}},
        {"lf\nonly\ncr\ronly", {"lf", "only", "cr", "only"}},
        {"\"open quote\r\nruns on", {"open quote\r\nruns on"}},
        {"", {}},
        {"last", {"last"}},
        {"a,,b", {"a", "", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(All_Strings(c.text), c.fields) << c.text;
}

TEST(ListInput, NumberFieldsEndAtABlank) {
    List_Reader reader(" 17 \r\n-1 \r\n .5 \r\n1 500\r\n12m\r\nabc\r\n\r\n\"3.5\"\r\n 2 , 3\r\n");
    std::vector<double> values;
    while (auto v = reader.Read_Number()) values.push_back(*v);
    const std::vector<double> expected = {17, -1, 0.5, 1, 500, 12, 0, 0, 3.5, 2, 3};
    EXPECT_EQ(values, expected);
}

TEST(ListInput, NumberThenStringKeepsTheFieldsInStep) {
    List_Reader reader(" 5 \r\ntext\r\n 6 \r\n");
    double n = 0;
    std::string s;
    EXPECT_EQ(reader.Read_Into(n), Status::Ok);
    EXPECT_EQ(reader.Read_Into(s), Status::Ok);
    EXPECT_EQ(s, "text");
    EXPECT_EQ(reader.Read_Into(n), Status::Ok);
    EXPECT_EQ(n, 6);
    EXPECT_EQ(reader.Read_Into(n), Status::End);
    EXPECT_EQ(n, 6);
}

TEST(ListInput, TypedReadsKeepTheMemberWhenTheFieldDoesNotFit) {
    List_Reader reader("40000\r\n2.5\r\n3.5\r\n1e40\r\nnot a date\r\n2024/02/29\r\n2023/02/29\r\n0:00:00\r\n");
    std::int16_t i = 7;
    EXPECT_EQ(reader.Read_Into(i), Status::Bad);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(reader.Read_Into(i), Status::Ok);
    EXPECT_EQ(i, 2);
    std::int32_t l = 0;
    EXPECT_EQ(reader.Read_Into(l), Status::Ok);
    EXPECT_EQ(l, 4);
    float f = 1;
    EXPECT_EQ(reader.Read_Into(f), Status::Bad);
    EXPECT_EQ(f, 1);
    double d = 9;
    EXPECT_EQ(reader.Read_Date_Into(d), Status::Bad);
    EXPECT_EQ(d, 9);
    EXPECT_EQ(reader.Read_Date_Into(d), Status::Ok);
    EXPECT_EQ(d, 45351);
    EXPECT_EQ(reader.Read_Date_Into(d), Status::Bad);
    EXPECT_EQ(reader.Read_Date_Into(d), Status::Ok);
    EXPECT_EQ(d, 0);
    EXPECT_TRUE(reader.At_End());
}

TEST(ListInput, LineNumbersForMessages) {
    List_Reader reader("a\r\nb\r\nc");
    EXPECT_EQ(reader.Line(), 1);
    reader.Skip_Field();
    reader.Skip_Field();
    EXPECT_EQ(reader.Line(), 3);
}

TEST(Writers, UnquotedTextReadsBackWhole) {
    struct Case {
        const char* text;
        const char* written;
        const char* read_back;
    };
    const Case cases[] = {
        {"a,b", "\"a,b\"", "a,b"},
        {"( 40,900 × 1 + 1,200 × 2 )", "\"( 40,900 × 1 + 1,200 × 2 )\"", "( 40,900 × 1 + 1,200 × 2 )"},
        {"line\r\nbreak\nand\rmore", "line break and more", "line break and more"},
        {"\"123,456×2.5％\"", "\"123,456×2.5％\"", "123,456×2.5％"},
        {"say \"hi\"", "say ＂hi＂", "say ＂hi＂"},
        {"\"open", "＂open", "＂open"},
        {"x,\"y\"\r\nz", "\"x,＂y＂ z\"", "x,＂y＂ z"},
        {"\"a\r\nb\"", "＂a b＂", "＂a b＂"},
        {"plain", "plain", "plain"},
        {"", "", ""},
        // Long texts are looked at eight bytes at a time: a separator in any place of a word or of the
        // tail after the last whole word.
        {"設計業務委託料の直接人件費", "設計業務委託料の直接人件費", "設計業務委託料の直接人件費"},
        {"0123456789abcde,", "\"0123456789abcde,\"", "0123456789abcde,"},
        {"0123456,89abcdef", "\"0123456,89abcdef\"", "0123456,89abcdef"},
        {"01234567\n89", "01234567 89", "01234567 89"},
        {"0123456\"xyz0123", "0123456＂xyz0123", "0123456＂xyz0123"},
        {"測量業務\r諸経費です", "測量業務 諸経費です", "測量業務 諸経費です"},
        {"0123456789abcdefghijklmnopq,r", "\"0123456789abcdefghijklmnopq,r\"", "0123456789abcdefghijklmnopq,r"},
    };
    for (const Case& c : cases) {
        const std::string written = common::Unquoted_Field_Text(c.text);
        EXPECT_EQ(written, c.written) << c.text;
        EXPECT_EQ(All_Strings(written + "\r\nnext\r\n"), (std::vector<std::string>{c.read_back, "next"}))
            << c.text;
        // What was read back is written again as the same bytes: open and save change nothing.
        EXPECT_EQ(common::Unquoted_Field_Text(c.read_back), written) << c.text;
    }
}

TEST(Writers, ASeparatorAnywhereInATextOfAnyLengthIsSeen) {
    // Texts are looked at eight bytes at a time, the last eight over bytes already seen: a comma, quote or
    // line break at any place of a text of any length must change its file form, and a text without one
    // must stay as it is.
    for (std::size_t size = 1; size <= 20; ++size) {
        const std::string plain(size, 'a');
        EXPECT_EQ(common::Unquoted_Field_Text(plain), plain);
        for (std::size_t at = 0; at < size; ++at) {
            for (char c : {',', '"', '\r', '\n'}) {
                std::string text = plain;
                text[at] = c;
                EXPECT_NE(common::Unquoted_Field_Text(text), text) << size << " " << at << " " << int(c);
            }
        }
    }
}

TEST(ListInput, ALoneSignAfterALineEndReadsAsZero) {
    // "\r+" once read one byte past the end of the text; the bytes stand alone on the heap, with no
    // terminator after them, so AddressSanitizer sees such a read.
    const std::vector<char> bytes = {'\r', '+'};
    List_Reader reader(std::string_view(bytes.data(), bytes.size()));
    EXPECT_EQ(reader.Read_Number(), 0);
    EXPECT_EQ(reader.Read_Number(), 0);
    EXPECT_FALSE(reader.Read_Number().has_value());
}

TEST(Writers, SeqWriterTextReadsBackAsWritten) {
    common::Seq_Writer w;
    w.String("工事,名");
    w.Integer(-1);
    w.Double(0.5);
    w.Single(2.5f);
    w.String("");
    w.String("\"a,b\"");
    w.Date(45351);
    w.Row({" 1 ", "x", " 2.5 "});
    EXPECT_EQ(w.Text(),
              "\"工事,名\"\r\n-1 \r\n .5 \r\n 2.5 \r\n\r\n\"a,b\"\r\n2024/02/29\r\n 1 ,x, 2.5 \r\n");
    EXPECT_EQ(w.Line_Count(), 8);
    List_Reader r(w.Text());
    EXPECT_EQ(r.Read_String(), "工事,名");
    EXPECT_EQ(r.Read_Number(), -1);
    EXPECT_EQ(r.Read_Number(), 0.5);
    EXPECT_EQ(r.Read_Number(), 2.5);
    EXPECT_EQ(r.Read_String(), "");
    EXPECT_EQ(r.Read_String(), "a,b");
    double d = 0;
    EXPECT_EQ(r.Read_Date_Into(d), Status::Ok);
    EXPECT_EQ(d, 45351);
    EXPECT_EQ(r.Read_Number(), 1);
    EXPECT_EQ(r.Read_String(), "x");
    EXPECT_EQ(r.Read_Number(), 2.5);
    EXPECT_TRUE(r.At_End());
}

TEST(Writers, RowBuiltValueByValueIsTheRowOfFileForms) {
    common::Seq_Writer listed;
    listed.Row({common::Unquoted_Field_Text("名,称"), common::Number_Text(0.5), common::Integer_Text(-3),
                common::Unquoted_Field_Text("\"a,b\"")});
    listed.Row({common::Number_Text(17)});
    common::Seq_Writer built;
    built.Row_String("名,称");
    built.Row_Double(0.5);
    built.Row_Integer(-3);
    built.Row_String("\"a,b\"");
    built.End_Row();
    built.Row_Double(17);
    built.End_Row();
    EXPECT_EQ(built.Text(), listed.Text());
    EXPECT_EQ(built.Text(), "\"名,称\", .5 ,-3 ,\"a,b\"\r\n 17 \r\n");
}

TEST(Writers, SeqWriterGoesOnAfterAText) {
    common::Seq_Writer w(std::string("head\r\n"));
    w.Integer(1);
    w.Row_String("x");
    w.End_Row();
    EXPECT_EQ(w.Take_Text(), "head\r\n 1 \r\nx\r\n");
    EXPECT_EQ(w.Text(), "");
    // The row state does not outlive the text taken: the next row starts without a comma.
    w.Row_String("y");
    w.End_Row();
    EXPECT_EQ(w.Text(), "y\r\n");

    std::string out = "a";
    common::Append_Unquoted_Field_Text(out, "b,c\r\nd");
    common::Append_Unquoted_Field_Text(out, "\"e,f\"");
    EXPECT_EQ(out, "a\"b,c d\"\"e,f\"");
}

namespace {

const std::string Long_Text = std::string(3000, 'x') + "測量" + std::string(3000, ',');
const std::string Mixed_Texts[] = {"",        "km",         "直接人件費", "主任技師　",  "264,968×3.0％",
                                   "a\"b",    "改\r\n行",    "\"a,b\"",     "絵文字😀です", Long_Text,
                                   "技　師　補  ", std::string(45, 'y') + "測", "標準歩掛= 0.6"};
constexpr double Mixed_Numbers[] = {0, -0.5, 0.58, 47800, 1e15, -1234567.125, 1e-5};

// Writes the same values through a writer: texts of every kind (plain, with the four bytes the file form
// changes, beyond ASCII, longer than the writer stages at once) and numbers, each several times over so
// that the writer fills and empties its stage at every kind of value.
template <class Writer>
void Write_Mixed_Values(Writer& w) {
    for (int round = 0; round < 40; ++round) {
        for (const std::string& t : Mixed_Texts) {
            w.String(t);
            w.Row_String(t);
            w.Row_Double(Mixed_Numbers[static_cast<std::size_t>(round) % std::size(Mixed_Numbers)]);
            w.Row_Integer(-round);
            w.End_Row();
        }
        for (double d : Mixed_Numbers) w.Double(d);
        w.Integer(round);
        w.Raw("生の行,1\r\n");
    }
}

}  // namespace

TEST(Writers, SeqWriterStagesValuesAsTheyAreAppendedOneByOne) {
    // The writer puts values into a stage of its own; what it gives back must be what appending each
    // value's file form to a text gives, wherever the stage was emptied.
    common::Seq_Writer w;
    Write_Mixed_Values(w);
    std::string expected;
    for (int round = 0; round < 40; ++round) {
        for (const std::string& t : Mixed_Texts) {
            const std::string form = common::Unquoted_Field_Text(t);
            const double number = Mixed_Numbers[static_cast<std::size_t>(round) % std::size(Mixed_Numbers)];
            expected += form + "\r\n" + form + "," + common::Number_Text(number) + "," +
                        common::Integer_Text(-round) + "\r\n";
        }
        for (double d : Mixed_Numbers) expected += common::Number_Text(d) + "\r\n";
        expected += common::Integer_Text(round) + "\r\n生の行,1\r\n";
    }
    EXPECT_TRUE(w.Text() == expected);
    EXPECT_EQ(w.Line_Count(), 40 * (13 * 2 + 7 + 2));
    // A copy goes on from where the original stood, and the original is unchanged by it.
    common::Seq_Writer copy = w;
    copy.Integer(7);
    EXPECT_TRUE(copy.Text() == expected + " 7 \r\n");
    EXPECT_TRUE(w.Take_Text() == expected);
}

TEST(Writers, ATapeReplayedWritesWhatTheWriterWouldHave) {
    common::Seq_Writer direct;
    Write_Mixed_Values(direct);
    common::Seq_Tape tape;
    Write_Mixed_Values(tape);
    // Replayed after text already written, and twice over: a replay adds and changes nothing on the tape.
    common::Seq_Writer replayed(std::string("head\r\n"));
    tape.Replay(replayed);
    tape.Replay(replayed);
    EXPECT_TRUE(replayed.Text() == "head\r\n" + direct.Text() + direct.Text());
    // Replayed a stretch at a time, each cut where a call ended, in order: the same text again.
    const std::size_t first_end = tape.Size();
    Write_Mixed_Values(tape);
    const std::size_t second_end = tape.Size();
    common::Seq_Writer stretches;
    tape.Replay(stretches, 0, first_end);
    tape.Replay(stretches, first_end, first_end);
    tape.Replay(stretches, first_end, second_end);
    EXPECT_TRUE(stretches.Text() == direct.Text() + direct.Text());
    // Cleared, it records afresh on the storage it has.
    tape.Clear();
    EXPECT_TRUE(tape.Empty());
    tape.Row_String("a,b");
    tape.Row_Double(0.5);
    // A text given in parts is one field: the quoting rule looks at the whole of it.
    using common::Joined_Text;
    tape.Row(Joined_Text{"測量", "  ", "a,b"}, Joined_Text{"", "  ", ""}, Joined_Text{"1234567", "  ", "改\n行"});
    common::Seq_Writer again;
    tape.Replay(again);
    EXPECT_EQ(again.Text(), "\"a,b\", .5 ,\"測量  a,b\",  ,1234567  改 行\r\n");
}

// Several values given in one call are those calls one by one, each by its type, on a tape and on a writer.
template <class Writer>
void Write_Grouped_Values(Writer& w) {
    const std::string text = "直接人件費";
    const std::int16_t flag = 1;
    common::Values(w, text, std::int16_t{-3}, 2.5, std::string_view("a,b"), 17LL);
    common::Row(w, text, common::Joined_Text{"規格", "  ", "x,y"}, 0.25, "人", 47800.0, flag, -1);
    common::Row(w, 1e20, std::string(20, 'x'), "");
    common::Values(w, common::Joined_Text{"改\r\n", "", "行"}, std::numeric_limits<double>::infinity());
    // Pairs of a text and a number, runs of an empty text and zero among them, one longer than a run holds.
    std::vector<std::string> texts(300);
    std::vector<double> numbers(300, 0.0);
    texts[1] = "地形";
    numbers[2] = 0.15;
    numbers[3] = -0.0;
    texts[4] = "1+.15 =";
    numbers[4] = 1.15;
    numbers[299] = std::numeric_limits<double>::quiet_NaN();
    common::Text_Number_Pairs(w, texts.data(), numbers.data(), texts.size());
    common::Text_Number_Pairs(w, texts.data(), numbers.data(), 1);
}

TEST(Writers, GroupedValuesAreTheCallsOneByOne) {
    common::Seq_Writer direct;
    direct.String("直接人件費");
    direct.Integer(-3);
    direct.Double(2.5);
    direct.String("a,b");
    direct.Integer(17);
    direct.Row_String("直接人件費");
    direct.Row_String("規格  x,y");
    direct.Row_Double(0.25);
    direct.Row_String("人");
    direct.Row_Double(47800);
    direct.Row_Integer(1);
    direct.Row_Integer(-1);
    direct.End_Row();
    direct.Row_Double(1e20);
    direct.Row_String(std::string(20, 'x'));
    direct.Row_String("");
    direct.End_Row();
    direct.String("改\r\n行");
    direct.Double(std::numeric_limits<double>::infinity());
    for (int i = 0; i < 300; ++i) {
        direct.String(i == 1 ? "地形" : i == 4 ? "1+.15 =" : "");
        direct.Double(i == 2     ? 0.15
                      : i == 4   ? 1.15
                      : i == 299 ? std::numeric_limits<double>::quiet_NaN()
                                 : 0.0);
    }
    direct.String("");
    direct.Double(0);
    common::Seq_Writer grouped;
    Write_Grouped_Values(grouped);
    EXPECT_EQ(grouped.Text(), direct.Text());
    common::Seq_Tape tape;
    Write_Grouped_Values(tape);
    common::Seq_Writer replayed;
    tape.Replay(replayed);
    EXPECT_EQ(replayed.Text(), direct.Text());
}

// The tape keeps short texts, small integers and whole numbers in fewer bytes than others: values on
// either side of each of those bounds, alone and as row fields, replay as the writer writes them.
TEST(Writers, ATapeKeepsValuesOnEitherSideOfItsShortForms) {
    const std::string texts[] = {"",
                                 std::string(255, 'a'),
                                 std::string(256, 'b'),
                                 std::string(85, 'x') + "測",
                                 std::string(86, 'y') + "測",
                                 std::string(300, ',')};
    const std::int64_t integers[] = {0,
                                     -1,
                                     32767,
                                     32768,
                                     -32768,
                                     -32769,
                                     1LL << 40,
                                     std::numeric_limits<std::int64_t>::min(),
                                     std::numeric_limits<std::int64_t>::max()};
    const double numbers[] = {0.0,
                              -0.0,
                              1.0,
                              -1.0,
                              2147483647.0,
                              2147483648.0,
                              -2147483648.0,
                              -2147483649.0,
                              2147483646.5,
                              0.5,
                              1e15,
                              -999999999999999.0,
                              4294967296.0,
                              5e-324,
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    common::Seq_Writer direct;
    common::Seq_Tape tape;
    for (const std::string& t : texts) {
        direct.String(t), tape.String(t);
        direct.Row_String(t), tape.Row_String(t);
        direct.End_Row(), tape.End_Row();
        direct.Raw(t), tape.Raw(t);
    }
    for (std::int64_t v : integers) {
        direct.Integer(v), tape.Integer(v);
        direct.Row_Integer(v), tape.Row_Integer(v);
        direct.End_Row(), tape.End_Row();
    }
    for (double v : numbers) {
        direct.Double(v), tape.Double(v);
        direct.Row_Double(v), tape.Row_Double(v);
        direct.End_Row(), tape.End_Row();
    }
    common::Seq_Writer replayed;
    tape.Replay(replayed);
    EXPECT_EQ(replayed.Text(), direct.Text());
}

TEST(Writers, QuotedWriterJoinsALine) {
    common::Quoted_Writer w;
    w.String("名称");
    w.Double(0.5);
    w.Integer(-3);
    w.String("a\"b");
    w.Empty_Value();
    w.End_Line();
    w.String_Line("");
    w.Unquoted_Row({"x,y", "2"});
    EXPECT_EQ(w.Text(), "\"名称\",0.5,-3,\"a＂b\",\r\n\"\"\r\n\"x,y\",2\r\n");
    List_Reader r(w.Text());
    EXPECT_EQ(r.Read_String(), "名称");
    EXPECT_EQ(r.Read_Number(), 0.5);
    EXPECT_EQ(r.Read_Number(), -3);
    EXPECT_EQ(r.Read_String(), "a＂b");
    EXPECT_EQ(r.Read_String(), "");
    EXPECT_EQ(r.Read_String(), "");
    EXPECT_EQ(r.Read_String(), "x,y");
}

// A row of unquoted values built value by value is the row Unquoted_Row writes from the same values, and
// the text taken out leaves the writer empty for the next.
TEST(Writers, QuotedWriterRowValueByValueAndTakenText) {
    common::Quoted_Writer listed, one_by_one;
    listed.String("open");
    listed.Unquoted_Row({"x,y", "名\"称", "", "0.5", "-1E-05"});
    one_by_one.String("open");
    one_by_one.End_Line();
    one_by_one.Unquoted_Field("x,y");
    one_by_one.Unquoted_Field("名\"称");
    one_by_one.Unquoted_Field("");
    one_by_one.Unquoted_Number(0.5);
    one_by_one.Unquoted_Number(-0.00001);
    one_by_one.End_Line();
    EXPECT_EQ(one_by_one.Text(), listed.Text());
    const std::string taken = one_by_one.Take_Text();
    EXPECT_EQ(taken, listed.Text());
    EXPECT_EQ(one_by_one.Text(), "");
    one_by_one.Integer(7);
    one_by_one.End_Line();
    EXPECT_EQ(one_by_one.Text(), "7\r\n");
}

}  // namespace

namespace {

// One value a line, read into the places of `types`; the faults, as "line:kind".
std::vector<std::string> Faults_Of(std::string_view text, const std::vector<common::Number_Type>& types) {
    common::Value_Reader reader(text);
    for (common::Number_Type type : types) {
        switch (type) {
            case common::Number_Type::Integer: {
                std::int16_t v = 7;
                if (reader.Read(v) == Status::Bad) {
                    EXPECT_EQ(v, 7);
                }
                break;
            }
            case common::Number_Type::Long: {
                std::int32_t v = 7;
                if (reader.Read(v) == Status::Bad) {
                    EXPECT_EQ(v, 7);
                }
                break;
            }
            case common::Number_Type::Single: {
                float v = 7;
                if (reader.Read(v) == Status::Bad) {
                    EXPECT_EQ(v, 7);
                }
                break;
            }
            case common::Number_Type::Double: {
                double v = 7;
                if (reader.Read(v) == Status::Bad) {
                    EXPECT_EQ(v, 7);
                }
                break;
            }
        }
    }
    reader.Expect_End();
    std::vector<std::string> faults;
    for (const common::Value_Fault& f : reader.Faults())
        faults.push_back(std::to_string(f.line) + ":" + std::to_string(static_cast<int>(f.kind)));
    return faults;
}

}  // namespace

// A value that is not what its place holds is noted with the line it stands on (not the next one), and the
// member keeps its value; so is a line after the last value.
TEST(ValueReader, AValueThatDoesNotFitItsPlaceIsNotedWithItsLine) {
    using T = common::Number_Type;
    using K = common::Value_Fault_Kind;
    auto fault = [](int line, K kind) {
        return std::to_string(line) + ":" + std::to_string(static_cast<int>(kind));
    };
    const std::string nines(1000000, '9');
    struct Case {
        std::string text;
        std::vector<T> types;
        std::vector<std::string> faults;
    };
    const std::vector<Case> cases = {
        {" 17 \r\n-1 \r\n .5 \r\n\r\n", {T::Integer, T::Long, T::Double, T::Double}, {}},
        {"abc\r\n", {T::Integer}, {fault(1, K::Not_A_Number)}},
        {" 1 \r\n 2 \r\n40000\r\n", {T::Integer, T::Integer, T::Integer}, {fault(3, K::Out_Of_Range)}},
        {"1E+308\r\n", {T::Integer}, {fault(1, K::Out_Of_Range)}},
        {"1e400\r\n", {T::Double}, {fault(1, K::Not_Finite)}},
        {"-1D400\r\n", {T::Double}, {fault(1, K::Not_Finite)}},
        {nines + "\r\n", {T::Double}, {fault(1, K::Not_Finite)}},
        {"1e39\r\n", {T::Single}, {fault(1, K::Out_Of_Range)}},
        {"3000000000\r\n", {T::Long}, {fault(1, K::Out_Of_Range)}},
        {"12m\r\n+\r\n1e-400\r\n",
         {T::Double, T::Double, T::Double},
         {fault(1, K::Not_A_Number), fault(2, K::Not_A_Number)}},
        // A whole number's place takes no fraction, which list input would round unseen; a point with
        // nothing after it, or an exponent that makes the number whole, is whole.
        {"2026.7\r\n-0.5\r\n 2.5 \r\n2027.0\r\n1.5E1\r\n2.5\r\n",
         {T::Integer, T::Integer, T::Long, T::Integer, T::Integer, T::Single},
         {fault(1, K::Not_Whole), fault(2, K::Not_Whole), fault(3, K::Not_Whole)}},
        {" 1 \r\n 2 \r\n", {T::Integer}, {fault(2, K::Line_Too_Many)}},
        {" 1 \r\n\r\n  \r\nextra\r\n", {T::Integer}, {fault(4, K::Line_Too_Many)}},
    };
    for (const Case& c : cases) EXPECT_EQ(Faults_Of(c.text, c.types), c.faults) << c.text.substr(0, 40);
}

TEST(ValueReader, LinesOfAnotherNumberOfValuesAndTheMessage) {
    auto line_faults = [](std::string_view text) {
        common::Value_Reader reader(text);
        std::vector<common::Value_Fault_Kind> kinds;
        for (int line = 0; line < 2; ++line) {
            reader.Begin_Line();
            for (int k = 0; k < 3; ++k) reader.Skip();
            reader.End_Line(3);
        }
        for (const common::Value_Fault& f : reader.Faults()) kinds.push_back(f.kind);
        return kinds;
    };
    using K = common::Value_Fault_Kind;
    EXPECT_EQ(line_faults("1,2,3\r\n4,5,6\r\n"), std::vector<K>{});
    EXPECT_EQ(line_faults("1,2,3\r\n4,5,6"), std::vector<K>{});
    EXPECT_EQ(line_faults("1,2\r\n3,4,5\r\n6\r\n"), (std::vector<K>{K::Too_Few_Values, K::Too_Few_Values}));
    EXPECT_EQ(line_faults("1,2,3,4\r\n5,6,7\r\n"), (std::vector<K>{K::Too_Many_Values, K::Too_Few_Values}));

    common::Value_Reader reader("x\r\n40000\r\n");
    std::int16_t v = 0;
    reader.Read(v);
    reader.Read(v);
    EXPECT_EQ(reader.Faults_Text("syoki.ini"),
              "syoki.ini の 1 行目：「x」は数値ではありません。\n"
              "syoki.ini の 2 行目：「40000」は整数（-32,768～32,767）の範囲を超えています。");
}

// List input's typed reads take the same rule: a text where a number is due does not fit.
TEST(ListInput, TypedNumberReadsRefuseWhatIsNoNumber) {
    List_Reader reader("abc\r\n1e400\r\n\r\n 3 \r\n");
    double d = 9;
    EXPECT_EQ(reader.Read_Into(d), Status::Bad);
    EXPECT_EQ(reader.Read_Into(d), Status::Bad);
    EXPECT_EQ(d, 9);
    EXPECT_EQ(reader.Read_Into(d), Status::Ok);  // an empty field is 0
    EXPECT_EQ(d, 0);
    EXPECT_EQ(reader.Read_Into(d), Status::Ok);
    EXPECT_EQ(d, 3);
}
