// The project file: what a save writes, what a read takes back, the older layouts, damaged files and the
// mended faults (whole-or-nothing save, separators in texts, files that are no project).
#include "estimator/project/project_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/code_page.h"
#include "common/numbers.h"
#include "estimator/project/project_clear.h"
#include "estimator/project/project_sections.h"
#include "support/file_size_limit.h"
#include "support/other_user.h"
#include "test_support.h"

namespace valkaro {
namespace {

using test::Day;
using test::Fill_Distinct;
using test::Fixture;
using test::Lines_Of;
using test::Reset_Block;
using test_support::Read_Bytes;
using Temp_Dir = test_support::Temp_Folder;

const Work_Flag_Recompute No_Flags = [](Global_Block&) {};

std::string Minimal_Head() {
    return "$HEAD\r\n 1 \r\n 0 \r\n";
}

TEST(ProjectWrite, ResetProjectGivesAll111SectionsOn7372Lines) {
    auto g = Reset_Block();
    const std::string text = Project_Text(*g);
    ASSERT_TRUE(text.ends_with("\r\n"));
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    const auto lines = Lines_Of(text);
    ASSERT_EQ(lines.size(), 7372u);
    // The tag lines stand where the body lengths put them, in the order of the section table.
    std::size_t line = 0;
    int sections = 0;
    for (const Section& s : Project_Sections()) {
        if (s.kind != Section_Kind::Current) continue;
        ASSERT_EQ(lines[line], s.tag);
        line += 1 + s.body.Value_Count();
        ++sections;
    }
    EXPECT_EQ(sections, 111);
    EXPECT_EQ(line, lines.size());
    // A fresh program saves "$HEAD" with 1 and 0; a reset "$SEKI_TIKA" carries its neutral factors.
    EXPECT_EQ(lines[0], "$HEAD");
    EXPECT_EQ(lines[1], " 1 ");
    EXPECT_EQ(lines[2], " 0 ");
    EXPECT_EQ(lines.back(), " 0 ");
}

TEST(ProjectWrite, ValueForms) {
    auto g = Reset_Block();
    g->Project_Header.Project_Kind = -1;
    g->Project_Header.Job_Name = "";
    g->JYOKEN.D1[1] = 1.0 / 3.0;
    g->JYOKEN.D1[2] = 0.5;
    g->Contract_Record.Contract_Date_1 = Day(2021, 3, 9);
    g->Contract_Record.Contract_Date_2 = 0;
    const auto lines = Lines_Of(Project_Text(*g));
    // "$HEAD" 1-2, "$HEAD1" at line 3 (index 3), its kind next.
    EXPECT_EQ(lines[4], "-1 ");
    EXPECT_EQ(lines[5], "");
    const std::size_t head2 = 3 + 1 + 20;
    ASSERT_EQ(lines[head2], "$HEAD2");
    EXPECT_EQ(lines[head2 + 3], "2021/03/09");
    EXPECT_EQ(lines[head2 + 4], "0:00:00");
    const std::size_t jyoken = head2 + 1 + 69;
    ASSERT_EQ(lines[jyoken], "$JYOKEN");
    EXPECT_EQ(lines[jyoken + 1], " .333333333333333 ");
    EXPECT_EQ(lines[jyoken + 2], " .5 ");
}

TEST(ProjectWrite, PairedSectionsRepeatTheLeadingValues) {
    auto g = Reset_Block();
    Fill_Distinct(*g);
    const auto lines = Lines_Of(Project_Text(*g));
    auto find = [&](const std::string& tag) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == tag) return i;
        return lines.size();
    };
    // "$SEKI_DOU" stores Integers 1-8 and Doubles 1-77; "$SEKI_DOU-1" the same, then 77 more.
    const std::size_t a = find("$SEKI_DOU"), b = find("$SEKI_DOU-1");
    for (std::size_t i = 1; i <= 85; ++i) EXPECT_EQ(lines[a + i], lines[b + i]) << i;
    // "$SEKI_DENKYO" (14, 18) inside "$SEKI_ZOUSEI" (45, 45).
    const std::size_t c = find("$SEKI_DENKYO"), d = find("$SEKI_ZOUSEI");
    for (std::size_t i = 1; i <= 14; ++i) EXPECT_EQ(lines[c + i], lines[d + i]) << i;
    for (std::size_t i = 1; i <= 18; ++i) EXPECT_EQ(lines[c + 14 + i], lines[d + 45 + i]) << i;
}

TEST(ProjectRoundTrip, WriteReadWriteIsByteIdentical) {
    auto first = Reset_Block();
    Fill_Distinct(*first);
    const std::string text = Project_Text(*first);

    auto second = Reset_Block();
    int hook_calls = 0;
    const auto result = Project_Read_Text(*second, text, [&](Global_Block&) { ++hook_calls; });
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(hook_calls, 1);
    EXPECT_EQ(Project_Text(*second), text);

    // Every stored member holds what was written: Doubles to 15 digits, the rest exactly.
    for (const Section& s : Project_Sections()) {
        if (s.kind != Section_Kind::Current || s.tag == "$HEAD") continue;
        for (const valkaro::Run& r : s.body.Runs()) {
            for (int i = 0; i < r.count; ++i) {
                SCOPED_TRACE(std::string(s.tag) + " element " + std::to_string(i + 1));
                switch (r.type) {
                    case Value_Type::Integer:
                        EXPECT_EQ(static_cast<std::int16_t*>(r.first(*first))[i],
                                  static_cast<std::int16_t*>(r.first(*second))[i]);
                        break;
                    case Value_Type::Long:
                        EXPECT_EQ(static_cast<std::int32_t*>(r.first(*first))[i],
                                  static_cast<std::int32_t*>(r.first(*second))[i]);
                        break;
                    case Value_Type::Single:
                        EXPECT_EQ(static_cast<float*>(r.first(*first))[i],
                                  static_cast<float*>(r.first(*second))[i]);
                        break;
                    case Value_Type::Double:
                    case Value_Type::Date: {
                        const double a = static_cast<double*>(r.first(*first))[i];
                        const double b = static_cast<double*>(r.first(*second))[i];
                        EXPECT_NEAR(a, b, std::fabs(a) * 1e-14);
                        break;
                    }
                    case Value_Type::String:
                        EXPECT_EQ(static_cast<std::string*>(r.first(*first))[i],
                                  static_cast<std::string*>(r.first(*second))[i]);
                        break;
                }
            }
        }
    }
}

TEST(ProjectRoundTrip, ResetProjectReadsBackUnchanged) {
    auto first = Reset_Block();
    const std::string text = Project_Text(*first);
    auto second = std::make_unique<Global_Block>();
    second->Contract_Record.Contract_Date_1 = Day(2001, 2, 3);
    ASSERT_TRUE(Project_Read_Text(*second, text, No_Flags).ok());
    EXPECT_EQ(second->Contract_Record.Contract_Date_1, 0);  // "no date" comes back as no date
    EXPECT_EQ(second->JYOKEN.Table_Set_Choice(), "0");
    EXPECT_EQ(Project_Text(*second), text);
}

TEST(ProjectRoundTrip, WaterSupplyTitleTakesTheSurveyingTitleOfTheFile) {
    auto first = Reset_Block();
    first->JYOKEN.Job_Title = "配水管布設";
    first->SUIDO_JYOKEN.Job_Title = "not stored";
    const std::string text = Project_Text(*first);
    EXPECT_EQ(text.find("not stored"), std::string::npos);
    auto second = Reset_Block();
    second->SUIDO_JYOKEN.Job_Title = "the project opened before";
    ASSERT_TRUE(Project_Read_Text(*second, text, No_Flags).ok());
    EXPECT_EQ(second->SUIDO_JYOKEN.Job_Title, "配水管布設");
}

TEST(ProjectRoundTrip, ThroughTheFileInCp932) {
    Temp_Dir dir;
    auto first = Reset_Block();
    Fill_Distinct(*first);
    first->Project_Path = (dir / "案件①.ork").string();
    const auto written = Project_Write(*first);
    ASSERT_TRUE(written.ok) << written.message;
    const std::string bytes = Read_Bytes(first->Project_Path);
    EXPECT_TRUE(common::Cp932_To_Utf8(bytes).ok);
    EXPECT_NE(bytes.find("\x87\x40"), std::string::npos);  // ① in CP932

    auto second = Reset_Block();
    second->Project_Path = first->Project_Path;
    ASSERT_TRUE(Project_Read(*second, No_Flags).ok());
    second->Project_Path = (dir / "again.ork").string();
    ASSERT_TRUE(Project_Write(*second).ok);
    EXPECT_EQ(Read_Bytes(second->Project_Path), bytes);
}

TEST(ProjectRoundTrip, VersionCarriesTheSecondValueOfTheLastFileRead) {
    auto g = Reset_Block();
    auto result = Project_Read_Text(*g, "$HEAD\r\n 7 \r\n 2 \r\n", No_Flags);
    ASSERT_TRUE(result.ok());
    const auto lines = Lines_Of(Project_Text(*g));
    EXPECT_EQ(lines[1], " 1 ");
    EXPECT_EQ(lines[2], " 2 ");
}

// Texts with the reader's separators are written so that the file reads back as written.
TEST(ProjectRoundTrip, SeparatorsInTexts) {
    struct Case {
        std::string stored, read_back;
    };
    const Case cases[] = {
        {"大橋,小橋", "大橋,小橋"},
        {"一行目\r\n二行目", "一行目 二行目"},
        {"a\nb,c", "a b,c"},
        {"\"123,456×2.5％\"", "123,456×2.5％"},  // one quoted field, written as it is
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        auto g = Reset_Block();
        g->Project_Header.Job_Name = c.stored;
        g->Project_Header.Work_Summary = "後続";
        g->Project_Header.Start_Year = 2024;
        auto h = Reset_Block();
        h->Project_Header.Start_Year = 0;
        ASSERT_TRUE(Project_Read_Text(*h, Project_Text(*g), No_Flags).ok());
        EXPECT_EQ(h->Project_Header.Job_Name, c.read_back);
        EXPECT_EQ(h->Project_Header.Work_Summary, "後続");  // the following values are not shifted
        EXPECT_EQ(h->Project_Header.Start_Year, 2024);
    }
}

struct Target {
    Value_Type type;
    void* first;
    int count;
};
Target T(std::int16_t* a, int n) {
    return {Value_Type::Integer, a, n};
}
Target T(float* a, int n) {
    return {Value_Type::Single, a, n};
}
Target T(double* a, int n) {
    return {Value_Type::Double, a, n};
}
Target T(std::string* a, int n) {
    return {Value_Type::String, a, n};
}
template <class E, std::size_t N>
Target T(std::array<E, N>& a, int n) {
    return T(&a[1], n);
}
Target T(std::string& single) {
    return T(&single, 1);
}

struct Older_Case {
    const char* tag;
    std::function<std::vector<Target>(Global_Block&)> runs;
};

// Each older layout and the arrays of its current record that it fills, in file order.
const std::vector<Older_Case>& Older_Cases() {
    static const std::vector<Older_Case> cases = {
        {"$SOKU_KIJYUN",
         [](Global_Block& g) {
             return std::vector{T(g.SOKU_KIJYUN_1.I1, 5), T(g.SOKU_KIJYUN_1.D1, 62)};
         }},
        {"$SEKI_JYOKEN",
         [](Global_Block& g) {
             auto& r = g.SEKI_JYOKEN_1;
             return std::vector{T(r.D1, 5), T(r.Job_Title), T(r.S1, 4), T(r.D2, 10)};
         }},
        {"$SEKI_KOSA",
         [](Global_Block& g) {
             return std::vector{T(g.SEKI_KOSA_1.I1, 7), T(g.SEKI_KOSA_1.D1, 12)};
         }},
        {"$SEKI_MON",
         [](Global_Block& g) {
             return std::vector{T(g.SEKI_MON_3.I1, 5), T(g.SEKI_MON_3.F1, 30)};
         }},
        {"$SEKI_MON_1",
         [](Global_Block& g) {
             auto& r = g.SEKI_MON_3;
             return std::vector{T(r.I1, 5), T(r.F1, 30), T(r.F2, 80), T(r.F3, 80), T(r.F4, 10), T(r.F5, 10)};
         }},
        {"$SEKI_MON_2",
         [](Global_Block& g) {
             auto& r = g.SEKI_MON_3;
             return std::vector{T(r.I1, 5),  T(r.F1, 30), T(r.F2, 80), T(r.F3, 80),
                                T(r.F4, 10), T(r.F5, 10), T(r.F6, 15), T(r.F7, 15)};
         }},
        {"$SEKI_YOU",
         [](Global_Block& g) {
             return std::vector{T(g.SEKI_YOU2.I1, 7), T(g.SEKI_YOU2.D1, 45)};
         }},
        {"$SEKI_YOU1",
         [](Global_Block& g) {
             return std::vector{T(g.SEKI_YOU2.I1, 15), T(g.SEKI_YOU2.D1, 65)};
         }},
        {"$SEKI_KYODAI",
         [](Global_Block& g) {
             return std::vector{T(g.SEKI_KYODAI1.I1, 9), T(g.SEKI_KYODAI1.D1, 29)};
         }},
        {"$SEKI_RAKU",
         [](Global_Block& g) {
             return std::vector{T(g.SEKI_RAKU1.I1, 10), T(g.SEKI_RAKU1.D1, 20)};
         }},
        {"$DOSI_JYOKEN",
         [](Global_Block& g) {
             auto& r = g.DOSI_JYOKEN_2;
             return std::vector{T(r.D1, 4), T(r.Job_Title), T(r.S1, 4), T(r.D2, 10)};
         }},
        {"$DOSI_JYOKEN-1",
         [](Global_Block& g) {
             auto& r = g.DOSI_JYOKEN_2;
             return std::vector{T(r.D1, 4), T(r.Job_Title), T(r.S1, 4), T(r.D2, 10), T(r.S2, 4)};
         }},
        {"$DOSI_BOLING",
         [](Global_Block& g) {
             return std::vector{T(g.DOSI_BOLING2.I1, 12), T(g.DOSI_BOLING2.D1, 65)};
         }},
        {"$DOSI_BOLING1",
         [](Global_Block& g) {
             return std::vector{T(g.DOSI_BOLING2.I1, 15), T(g.DOSI_BOLING2.D1, 65)};
         }},
        {"$DOSI_ASIETC",
         [](Global_Block& g) {
             return std::vector{T(g.DOSI_ASIETC1.I1, 14), T(g.DOSI_ASIETC1.D1, 15)};
         }},
        {"$DOSI_SIKEN",
         [](Global_Block& g) {
             return std::vector{T(g.DOSI_SIKEN1.I1, 14), T(g.DOSI_SIKEN1.D1, 18)};
         }},
        {"$DOSI_SUBERI",
         [](Global_Block& g) {
             return std::vector{T(g.DOSI_SUBERI_1.I1, 25), T(g.DOSI_SUBERI_1.D1, 30)};
         }},
        {"$DOSI_SIJYOU1",
         [](Global_Block& g) {
             auto& r = g.DOSI_SIJYOU1_1;
             return std::vector{T(r.I1, 20), T(r.D1, 50), T(r.D2, 50), T(r.D3, 10), T(r.D4, 30), T(r.D5, 20)};
         }},
        {"$GESUI_JYOKEN",
         [](Global_Block& g) {
             auto& r = g.GESUI_JYOKEN_1;
             return std::vector{T(r.D1, 4), T(r.Job_Title), T(r.S1, 4), T(r.D2, 10)};
         }},
        {"$GESUI_SYOSAI",
         [](Global_Block& g) {
             return std::vector{T(g.GESUI_SYOSAI1.I1, 5), T(g.GESUI_SYOSAI1.D1, 60)};
         }},
        {"$KOEN_JYOKEN",
         [](Global_Block& g) {
             auto& r = g.KOEN_JYOKEN_1;
             return std::vector{T(r.D1, 4), T(r.Job_Title), T(r.S1, 4), T(r.D2, 10)};
         }},
        {"$NSOKU_KIJYUN",
         [](Global_Block& g) {
             return std::vector{T(g.NSOKU_KIJYUN_1.I1, 5), T(g.NSOKU_KIJYUN_1.D1, 62)};
         }},
        {"$NSEKI_KANGAI",
         [](Global_Block& g) {
             return std::vector{T(g.NSEKI_KANGAI_1.I1, 35), T(g.NSEKI_KANGAI_1.D1, 35)};
         }},
        {"$NSEKI_KANGAI1",
         [](Global_Block& g) {
             return std::vector{T(g.NSEKI_KANGAI11.I1, 55), T(g.NSEKI_KANGAI11.D1, 50)};
         }},
        {"$NSEKI_KANGAI2",
         [](Global_Block& g) {
             return std::vector{T(g.NSEKI_KANGAI21.I1, 35), T(g.NSEKI_KANGAI21.D1, 30)};
         }},
        {"$NSEKI_HOJYOU1-1",
         [](Global_Block& g) {
             auto& r = g.NSEKI_HOJYOU1_2;
             return std::vector{T(r.I1, 40), T(r.D1, 40), T(r.D2, 40)};
         }},
        {"$SUIDO_KAISAKU",
         [](Global_Block& g) {
             auto& r = g.SUIDO_KAISAKU2;
             return std::vector{T(r.I1, 10), T(r.F1, 25), T(r.F2, 25), T(r.F3, 25),
                                T(r.D1, 25), T(r.D4, 25), T(r.D5, 25)};
         }},
    };
    return cases;
}

// The fixtures number run r, element k: Integers r*100+k, Singles r*100+k+.5, Doubles r*1000+k+.25,
// texts "旧r-k"; a "$GENBA" section follows the body.
void Apply_Pattern(const std::vector<Target>& runs) {
    for (std::size_t r0 = 0; r0 < runs.size(); ++r0) {
        const int r = static_cast<int>(r0) + 1;
        const Target& t = runs[r0];
        for (int k = 1; k <= t.count; ++k) {
            switch (t.type) {
                case Value_Type::Integer:
                    static_cast<std::int16_t*>(t.first)[k - 1] = r * 100 + k;
                    break;
                case Value_Type::Single:
                    static_cast<float*>(t.first)[k - 1] = r * 100 + k + 0.5f;
                    break;
                case Value_Type::Double:
                    static_cast<double*>(t.first)[k - 1] = r * 1000 + k + 0.25;
                    break;
                case Value_Type::String:
                    static_cast<std::string*>(t.first)[k - 1] =
                        "旧" + std::to_string(r) + "-" + std::to_string(k);
                    break;
                default:
                    break;
            }
        }
    }
}

TEST(ProjectRead, OlderTagsFillTheLeadingElementsOfTheirRecord) {
    ASSERT_EQ(Older_Cases().size(), 27u);
    for (const Older_Case& c : Older_Cases()) {
        SCOPED_TRACE(c.tag);
        // Start from a block whose every stored element holds something, so untouched ones show.
        auto g = Reset_Block();
        Fill_Distinct(*g);
        auto expected = std::make_unique<Global_Block>(*g);
        Apply_Pattern(c.runs(*expected));
        for (int i = 1; i <= 15; ++i) expected->GENBA.I1[i] = 7;
        for (int i = 1; i <= 25; ++i) expected->GENBA.D1[i] = 8;
        expected->Project_Header.Project_Kind = 0;
        expected->Project_Version = {0, 1, 0};

        g->Project_Path = Fixture("older/" + std::string(c.tag + 1) + ".ork").string();
        const auto result = Project_Read(*g, No_Flags);
        ASSERT_TRUE(result.ok()) << result.message;
        EXPECT_EQ(Project_Text(*g), Project_Text(*expected));
    }
}

TEST(ProjectRead, OlderAndCurrentTagInOneFileLaterWins) {
    auto g = Reset_Block();
    std::string text = Minimal_Head() + "$DOSI_BOLING1\r\n";
    for (int i = 1; i <= 80; ++i) text += " 1 \r\n";
    text += "$DOSI_BOLING2\r\n";
    for (int i = 1; i <= 115; ++i) text += " 2 \r\n";
    ASSERT_TRUE(Project_Read_Text(*g, text, No_Flags).ok());
    EXPECT_EQ(g->DOSI_BOLING2.I1[15], 2);
    EXPECT_EQ(g->DOSI_BOLING2.D1[65], 2);
    EXPECT_EQ(g->DOSI_BOLING2.D1[100], 2);
}

TEST(ProjectRead, LowerCaseTagIsSkippedWithItsBody) {
    auto g = Reset_Block();
    std::string text = Minimal_Head() + "$soku_rosen\r\n";
    for (int i = 1; i <= 37; ++i) text += " 5 \r\n";
    text += "$SOKU_KASEN\r\n";
    for (int i = 1; i <= 29; ++i) text += " 9 \r\n";
    ASSERT_TRUE(Project_Read_Text(*g, text, No_Flags).ok());
    for (int i = 1; i <= 15; ++i) EXPECT_EQ(g->SOKU_ROSEN.I1[i], 0);
    for (int i = 1; i <= 22; ++i) EXPECT_EQ(g->SOKU_ROSEN.D1[i], 0);
    EXPECT_EQ(g->SOKU_KASEN.I1[1], 9);
    EXPECT_EQ(g->SOKU_KASEN.D1[18], 9);
}

TEST(ProjectRead, FileEndingInsideABodyLeavesTheRestReset) {
    auto g = Reset_Block();
    std::string text = Minimal_Head() + "$SEKI_TIKA\r\n";
    for (int i = 1; i <= 25; ++i) text += " 3 \r\n";  // 20 Integers and the first 5 Doubles
    int hook_calls = 0;
    ASSERT_TRUE(Project_Read_Text(*g, text, [&](Global_Block&) { ++hook_calls; }).ok());
    EXPECT_EQ(hook_calls, 1);
    EXPECT_EQ(g->SEKI_TIKA.I1[20], 3);
    EXPECT_EQ(g->SEKI_TIKA.D1[5], 3);
    EXPECT_EQ(g->SEKI_TIKA.D1[6], 0);
    EXPECT_EQ(g->SEKI_TIKA.D1[10], 1);  // the reset's neutral factor stays
    EXPECT_EQ(g->SEKI_TIKA.D1[40], 0);
}

TEST(ProjectRead, ShortBodyEndsAtTheNextTagAndThatSectionIsRead) {
    auto g = Reset_Block();
    // "$SEKI_HODO" needs 9 values; it gets 5 and ends at the tag "$SEKI_SONO", whose section is read whole.
    // (short_section_test.cpp has more of this.)
    std::string text = Minimal_Head() + "$SEKI_HODO\r\n 1 \r\n 1 \r\n 4 \r\n 4 \r\n 4 \r\n$SEKI_SONO\r\n";
    for (int i = 1; i <= 11; ++i) text += " 6 \r\n";
    text += "$SEKI_NORI\r\n 1 \r\n";
    const auto result = Project_Read_Text(*g, text, No_Flags);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.short_sections, std::vector<std::string>{"$SEKI_HODO"});
    EXPECT_EQ(g->SEKI_HODO.D1[3], 4);
    EXPECT_EQ(g->SEKI_HODO.D1[4], 0);  // not in the file: keeps its reset value
    EXPECT_EQ(g->SEKI_SONO.I1[1], 6);
    EXPECT_EQ(g->SEKI_SONO.D1[8], 6);
    EXPECT_EQ(g->SEKI_NORI.I1[1], 1);
}

TEST(ProjectRead, SectionsInAnotherOrderOrMissing) {
    auto g = Reset_Block();
    g->SOKU_HEIBAN.I1[1] = 42;  // no "$SOKU_HEIBAN" in the file: keeps its value
    g->Project_Header.Project_Kind = 3;
    g->Project_Header.Job_Name = "前の業務";
    std::string text = "$SOKU_KOKYOU\r\n";
    for (int i = 1; i <= 15; ++i) text += " 2 \r\n";
    text += Minimal_Head();
    text += "$SOKU_KOKYOU\r\n";
    for (int i = 1; i <= 15; ++i) text += "-3 \r\n";  // repeated: the later one wins
    ASSERT_TRUE(Project_Read_Text(*g, text, No_Flags).ok());
    EXPECT_EQ(g->SOKU_KOKYOU.I1[1], -3);
    EXPECT_EQ(g->SOKU_KOKYOU.D1[10], -3);
    EXPECT_EQ(g->SOKU_HEIBAN.I1[1], 42);
    EXPECT_EQ(g->Project_Header.Project_Kind, 0);  // no "$HEAD1": the kind is 0, the rest stays
    EXPECT_EQ(g->Project_Header.Job_Name, "前の業務");
}

TEST(ProjectRead, FieldsThatDoNotFitTheirMember) {
    auto g = Reset_Block();
    g->Contract_Record.Contract_Date_1 = Day(2020, 1, 2);
    g->JYOKEN.D1[2] = 5;
    std::string text = Minimal_Head() + "$HEAD1\r\n 99999 \r\n";  // out of the Integer range
    for (int i = 2; i <= 20; ++i) text += "abc\r\n";
    text += "$JYOKEN\r\n12m\r\n";
    const std::string head2 = "$HEAD2\r\n番号\r\n 1 \r\n2月30日\r\n";
    const std::int16_t start_year = g->Project_Header.Start_Year;
    const Project_Read_Result read = Project_Read_Text(*g, text + head2, No_Flags);
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read.damaged());                 // each value that does not fit is told with its line
    EXPECT_EQ(read.bad_values.front().line, 5);  // 99999 for the kind
    EXPECT_EQ(g->Project_Header.Project_Kind, 0);
    EXPECT_EQ(g->Project_Header.Start_Year, start_year);  // a text where a number is due keeps the member
    EXPECT_EQ(g->JYOKEN.D1[1], 0);                        // so does a number with text after it
    EXPECT_EQ(g->JYOKEN.D1[2], 5);  // "$JYOKEN" ends at the tag "$HEAD2": the rest is kept
    // "$HEAD2" is read.
    EXPECT_EQ(g->Contract_Record.Job_Number, "番号");
    EXPECT_EQ(g->Contract_Record.Contract_Method, 1);
    EXPECT_EQ(g->Contract_Record.Contract_Date_1, Day(2020, 1, 2));  // no such date: kept
}

// A year of the project's period that names none (below 0, beyond four digits) and a whole number given
// with a fraction are told with their line and keep the member's value; an empty value is 0, as list input
// reads it, and is no fault.
TEST(ProjectRead, PeriodYearsThatNameNoYearAreTold) {
    struct Case {
        const char* start_year;
        const char* told;  // nothing when the value is read
        std::int16_t read;
    };
    const std::int16_t reset = Reset_Block()->Project_Header.Start_Year;
    const Case cases[] = {
        {"-5", "p.ork の 9 行目：「-5」は 0～9,999 の範囲を超えています。", reset},
        {"10000", "p.ork の 9 行目：「10000」は 0～9,999 の範囲を超えています。", reset},
        {"2026.7", "p.ork の 9 行目：「2026.7」は整数ではありません。", reset},
        {"", nullptr, 0},
        {" 2027 ", nullptr, 2027},
        {"9999", nullptr, 9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start_year);
        auto g = Reset_Block();
        std::string text = Minimal_Head() + "$HEAD1\r\n 0 \r\n業務\r\n概要\r\n場所\r\n" + c.start_year +
                           "\r\n 2027 \r\n 4 \r\n 3 \r\n 1 \r\n 31 \r\n";
        for (int i = 1; i <= 10; ++i) text += "\r\n";
        const Project_Read_Result read = Project_Read_Text(*g, text, No_Flags, "p.ork");
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(g->Project_Header.Start_Year, c.read);
        EXPECT_EQ(g->Project_Header.End_Year, 2027);
        EXPECT_EQ(read.bad_values.size(), c.told ? 1u : 0u) << read.message;
        if (c.told) {
            EXPECT_NE(read.message.find(c.told), std::string::npos) << read.message;
        }
    }
}

TEST(ProjectRead, WhatIsNoProjectChangesNothing) {
    const std::string not_projects[] = {
        "",
        "\r\n\r\n",
        "$HEAD1\r\n業務\r\n 0 \r\n",  // the head of a result file
        "$soku_rosen\r\n 1 \r\n",
        "$HEAD2\r\n番号\r\n$HEAD1\r\n業務\r\n",  // short bodies of the header blocks only
        // The header of a result file: blocks "$HEAD1" to "$HEAD10", shorter than the project's.
        "$HEAD1\r\n業務\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n"
        "$HEAD2\r\n設計\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n"
        "$HEAD3\r\n 0 \r\n$HEAD10\r\n業務\r\n位置\r\n",
    };
    for (const std::string& text : not_projects) {
        SCOPED_TRACE(text);
        auto g = Reset_Block();
        Fill_Distinct(*g);
        const std::string before = Project_Text(*g);
        const std::int16_t kind = g->Project_Header.Project_Kind;
        bool hook_ran = false;
        const auto result = Project_Read_Text(
            *g, text, [&](Global_Block&) { hook_ran = true; }, "x.ork");
        EXPECT_EQ(result.status, Project_Read_Status::Not_A_Project);
        EXPECT_NE(result.message.find("x.ork"), std::string::npos);
        EXPECT_FALSE(hook_ran);
        EXPECT_EQ(g->Project_Header.Project_Kind, kind);
        EXPECT_EQ(Project_Text(*g), before);
    }
}

// A project file cut short anywhere is read as far as it goes and said to be cut; the whole file is not.
// Cut points: inside a value, at a line end inside a body, at a line end between two sections, and just
// after "$HEAD".
TEST(ProjectRead, AFileCutShortIsReadAsFarAsItGoesAndSaysSo) {
    auto g = Reset_Block();
    Fill_Distinct(*g);
    const std::string whole = Project_Text(*g);
    const std::size_t rosen = whole.find("$SOKU_ROSEN\r\n");
    ASSERT_NE(rosen, std::string::npos);
    struct Case {
        const char* name;
        std::size_t length;
    };
    const Case cases[] = {
        {"inside a value", whole.size() - 3},
        {"at a line end inside the last body", whole.rfind("\r\n", whole.size() - 3) + 2},
        {"between two sections", rosen},
        {"just after $HEAD", std::string("$HEAD\r\n").size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = Reset_Block();
        const auto result = Project_Read_Text(*h, whole.substr(0, c.length), No_Flags, "cut.ork");
        ASSERT_TRUE(result.ok());
        EXPECT_TRUE(result.cut_short);
        EXPECT_NE(result.message.find("cut.ork は途中で切れています"), std::string::npos) << result.message;
    }
    // What stands before the cut is read: the header before "$SOKU_ROSEN".
    auto h = Reset_Block();
    ASSERT_TRUE(Project_Read_Text(*h, whole.substr(0, rosen), No_Flags).ok());
    EXPECT_EQ(h->Project_Header.Job_Name, g->Project_Header.Job_Name);

    auto full = Reset_Block();
    const auto result = Project_Read_Text(*full, whole, No_Flags, "whole.ork");
    EXPECT_FALSE(result.cut_short);
    EXPECT_TRUE(result.message.empty());
}

// A section whose tag the file gives again is told on reading, once for each tag, with the lines its sections
// begin on; the last one stands, as before, and a save writes that one alone. Two tags of one record (every
// written file has them) and an older tag with its current one are no repetition.
TEST(ProjectRead, ASectionGivenTwiceIsToldOnceWithItsLinesAndTheLastStands) {
    const std::string told_last =
        "\nどれも最後のものの値を使いました。このまま保存すると、それより前のものはなくなります。";
    auto head1 = [](const std::string& job_name) {
        std::string text = "$HEAD1\r\n 0 \r\n" + job_name + "\r\n";
        for (int i = 3; i <= 20; ++i) text += " 0 \r\n";
        return text;
    };
    {  // a second job name: lines 4 and 25
        auto g = Reset_Block();
        const auto read = Project_Read_Text(
            *g, Minimal_Head() + head1("一つ目の業務") + head1("二つ目の業務"), No_Flags, "p.ork");
        ASSERT_TRUE(read.ok());
        EXPECT_TRUE(read.damaged());
        ASSERT_EQ(read.repeated_sections.size(), 1u);
        EXPECT_EQ(read.repeated_sections[0].tag, "$HEAD1");
        EXPECT_EQ(read.repeated_sections[0].count, 2u);
        EXPECT_EQ(read.repeated_sections[0].lines, (std::vector<int>{4, 25}));
        EXPECT_EQ(read.message, "p.ork の「$HEAD1」は 2 か所にあります（4 行目、25 行目）。" + told_last);
        EXPECT_EQ(g->Project_Header.Job_Name, "二つ目の業務");
    }
    {  // 4,546 times over 100,000 lines: told once, by its first lines and its last
        const Section* section = nullptr;
        for (const Section& s : Project_Sections())
            if (!section && s.kind == Section_Kind::Current && s.body.Value_Count() == 21) section = &s;
        ASSERT_NE(section, nullptr);
        std::string text = Minimal_Head();
        for (int copy = 1; copy <= 4546; ++copy) {
            text += std::string(section->tag) + "\r\n";
            for (int i = 1; i <= 21; ++i) text += " " + std::to_string(copy % 7) + " \r\n";
        }
        ASSERT_EQ(Lines_Of(text).size(), 100015u);
        auto g = Reset_Block();
        const auto read = Project_Read_Text(*g, text, No_Flags, "p.ork");
        ASSERT_EQ(read.repeated_sections.size(), 1u);
        EXPECT_EQ(read.repeated_sections[0].count, 4546u);
        EXPECT_EQ(read.repeated_sections[0].lines, (std::vector<int>{4, 26, 48, 99994}));
        EXPECT_EQ(read.message, "p.ork の「" + std::string(section->tag) +
                                    "」は 4546 か所にあります（4 行目、26 行目、48 行目、…、99994 行目）。" +
                                    told_last);
    }
    {  // a whole project given twice: ten tags named, the rest counted, and the second project stands
        auto first = Reset_Block();
        auto second = Reset_Block();
        Fill_Distinct(*second);
        const std::string second_text = Project_Text(*second);
        auto g = Reset_Block();
        const auto read = Project_Read_Text(*g, Project_Text(*first) + second_text, No_Flags, "p.ork");
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.repeated_sections.size(), static_cast<std::size_t>(Current_Section_Count));
        EXPECT_EQ(read.repeated_sections[0].tag, "$HEAD");
        EXPECT_NE(read.message.find("ほか 101 項目も 2 か所以上にあります。" + told_last), std::string::npos)
            << read.message;
        EXPECT_EQ(std::count(read.message.begin(), read.message.end(), '\n'), 11);
        EXPECT_EQ(Project_Text(*g), second_text);
    }
    {  // a written file (two tags of one record) and an older tag with its current one
        auto written = Reset_Block();
        Fill_Distinct(*written);
        std::string older = Minimal_Head() + "$DOSI_BOLING1\r\n";
        for (int i = 1; i <= 80; ++i) older += " 1 \r\n";
        older += "$DOSI_BOLING2\r\n";
        for (int i = 1; i <= 115; ++i) older += " 2 \r\n";
        for (const std::string& text : {Project_Text(*written), older}) {
            auto g = Reset_Block();
            const auto read = Project_Read_Text(*g, text, No_Flags, "p.ork");
            EXPECT_TRUE(read.repeated_sections.empty());
            EXPECT_FALSE(read.damaged()) << read.message;
        }
    }
}

// Sections come in any order and none is required: a file of sections without "$HEAD" is read.
TEST(ProjectRead, SectionsWithoutTheHeadAreRead) {
    auto g = Reset_Block();
    const auto result = Project_Read_Text(*g, "$SOKU_HEIBAN\r\n 42 \r\n", No_Flags, "x.ork");
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(g->SOKU_HEIBAN.I1[1], 42);
}

// A second program is refused a project file while the first holds it and told why, also one of another
// user; once the first lets go it may take it. A save with the lock keeps the file held. A file that cannot
// be locked is not to be opened either, and the message says why.
TEST(ProjectLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    Temp_Dir dir;
    ::chmod(dir.Path().c_str(), 0755);
    const std::filesystem::path project = dir.Path() / "工事A.ork";
    auto g = Reset_Block();
    g->Project_Path = project.string();
    Project_Lock::Outcome first = Project_Lock::Take(project);
    ASSERT_EQ(first.state, Project_Lock::State::Taken);
    ASSERT_TRUE(Project_Write(*g, *first.lock).ok);
    const Project_Lock::Outcome second = Project_Lock::Take(project);
    EXPECT_EQ(second.state, Project_Lock::State::Held);
    EXPECT_NE(second.message.find("工事A.ork"), std::string::npos);
    EXPECT_NE(second.message.find("使用中"), std::string::npos);
    const std::string name = project.string();
    auto State_For_Other_User = [&] {
        return test_support::As_Other_User([&] { return static_cast<int>(Project_Lock::Take(name).state); });
    };
    if (test_support::Other_User_Available()) {
        EXPECT_EQ(State_For_Other_User(), static_cast<int>(Project_Lock::State::Held));
    }
    EXPECT_EQ(Project_Lock::Take(dir.Path() / "工事B.ork").state, Project_Lock::State::Taken);
    first.lock.reset();
    EXPECT_EQ(Project_Lock::Take(project).state, Project_Lock::State::Taken);
    if (!test_support::Other_User_Available()) return;
    // Free for the other user, who may only read it and so takes nothing.
    EXPECT_EQ(State_For_Other_User(), static_cast<int>(Project_Lock::State::Read_Only));
    // The other user may not read the file: no lock, and the reason told.
    ::chmod(project.c_str(), 0600);
    EXPECT_EQ(test_support::As_Other_User([&] {
                  const Project_Lock::Outcome o = Project_Lock::Take(name);
                  return o.state == Project_Lock::State::Unavailable &&
                                 o.message.find(name) != std::string::npos &&
                                 o.message.find("ロックをかけられません（アクセスが許可されていません）") !=
                                     std::string::npos
                             ? 0
                             : 1;
              }),
              0);
}

// A user who may only read a project (nobody, the owner's file 0644 in a folder every user may write) keeps
// no writer out (real processes). The reader opens it holding nothing, told that it is saved only under
// another name; the owner then takes it and saves with the lock as usual (refused "使用中" while a reader had
// it open). While a writer holds it a reader is still refused it; two readers keep each other out of
// nothing; a writer is still refused while another writer holds it.
TEST(ProjectLock, AUserWhoMayOnlyReadKeepsNoWriterOut) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    Temp_Dir dir;
    test_support::Share_Folder(dir.Path());
    const std::filesystem::path project = dir / "工事A.ork";
    auto g = Reset_Block();
    Fill_Distinct(*g);
    g->Project_Path = project.string();
    ASSERT_TRUE(Project_Write(*g).ok);
    ::chmod(project.c_str(), 0644);
    const std::string name = project.string();
    const std::string told = name + " は読み取り専用のため、上書きできません。別の名前で保存してください。";
    constexpr int Taken = static_cast<int>(Project_Lock::State::Taken);
    constexpr int Held = static_cast<int>(Project_Lock::State::Held);
    constexpr int Read_Only = static_cast<int>(Project_Lock::State::Read_Only);
    // A Valkaro of nobody's with the project open: the state of its lock (9: a reader not told so, or one
    // that cannot read the file). The child's own copy of `kept` holds what it took while it runs.
    Project_Lock::Outcome kept;
    const auto Open_As_Nobody = [&] {
        kept = Project_Lock::Take(name);
        if (kept.state != Project_Lock::State::Read_Only) return static_cast<int>(kept.state);
        auto read = Reset_Block();
        read->Project_Path = name;
        return kept.message == told && !kept.lock && Project_Read(*read, No_Flags).ok() ? Read_Only : 9;
    };
    {
        test_support::Running_Child reader(Open_As_Nobody, true);
        EXPECT_EQ(reader.Told(), Read_Only);
        Project_Lock::Outcome owner = Project_Lock::Take(project);
        ASSERT_EQ(owner.state, Project_Lock::State::Taken) << owner.message;
        g->Project_Header.Job_Name = "所有者が保存";
        ASSERT_TRUE(Project_Write(*g, *owner.lock).ok);
        const test_support::Running_Child refused(Open_As_Nobody, true);
        EXPECT_EQ(refused.Told(), Held);
    }
    {
        const test_support::Running_Child first(Open_As_Nobody, true);
        const test_support::Running_Child second(Open_As_Nobody, true);
        EXPECT_EQ(first.Told(), Read_Only);
        EXPECT_EQ(second.Told(), Read_Only);
        EXPECT_EQ(Project_Lock::Take(project).state, Project_Lock::State::Taken);
    }
    // Writable for nobody too: a writer, who keeps the owner and a second writer out.
    ::chmod(project.c_str(), 0666);
    const test_support::Running_Child writer(Open_As_Nobody, true);
    ASSERT_EQ(writer.Told(), Taken);
    EXPECT_EQ(Project_Lock::Take(project).state, Project_Lock::State::Held);
    const test_support::Running_Child second(Open_As_Nobody, true);
    EXPECT_EQ(second.Told(), Held);
}

// A project in a folder its user may pass through and write but not list (another user's folder, mode
// 0733, where the user's save can still put a new file in place): the folder cannot be locked, and the
// file's own lock stands alone (refused before as a file that cannot be locked). nobody opens nobody's
// project there; a second program, nobody's or root's, is refused it by its name and through a link from
// another folder while it is open, and takes it once it is let go.
TEST(ProjectLock, InAFolderThatCannotBeListedTheFilesOwnLockStandsAlone) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    Temp_Dir dir;
    ::chmod(dir.Path().c_str(), 0755);
    const std::filesystem::path folder = dir / "unlisted";
    std::filesystem::create_directory(folder);
    ::chmod(folder.c_str(), 0733);
    const std::filesystem::path project = folder / "工事N.ork";
    auto g = Reset_Block();
    g->Project_Path = project.string();
    ASSERT_TRUE(Project_Write(*g).ok);
    ASSERT_EQ(::chown(project.c_str(), test_support::Nobody, test_support::Nobody), 0);
    ::chmod(project.c_str(), 0644);
    const std::filesystem::path link = dir / "link.ork";
    std::filesystem::create_symlink(project, link);
    const std::string name = project.string();
    // 0 taken, 1 held, 2 unavailable (with the file named and the reason told), 9 anything else.
    Project_Lock::Outcome kept;
    const auto Open = [&](const std::string& path) {
        kept = Project_Lock::Take(path);
        switch (kept.state) {
            case Project_Lock::State::Taken:
                return 0;
            case Project_Lock::State::Held:
                return 1;
            case Project_Lock::State::Unavailable:
                return kept.message.starts_with(path) ? 2 : 9;
            case Project_Lock::State::Read_Only:
                break;
        }
        return 9;
    };
    {
        const test_support::Running_Child opened([&] { return Open(name); }, true);
        ASSERT_EQ(opened.Told(), 0);
        for (const std::string& path : {name, link.string()}) {
            SCOPED_TRACE(path);
            for (const bool other_user : {true, false})
                EXPECT_EQ(test_support::In_Child([&] { return Open(path); }, other_user), 1) << other_user;
        }
    }
    EXPECT_EQ(test_support::As_Other_User([&] { return Open(name); }), 0);
}

// Project files as they come to harm on disk. Each gives its message naming the file; a file that is
// refused leaves the open project as it was, one cut short is read as far as it goes and says so.
TEST(ProjectRead, HostileFilesOnDisk) {
    Temp_Dir dir;
    auto source = Reset_Block();
    Fill_Distinct(*source);
    const std::string whole = common::Utf8_To_Cp932_Lossy(Project_Text(*source)).text;
    const std::size_t middle = whole.find("\r\n", whole.size() / 2);
    struct Case {
        const char* what;
        std::function<std::filesystem::path()> make;
        Project_Read_Status status;
        bool cut;
        const char* message;
    };
    const Case cases[] = {
        {"cut at a value", [&] { return dir.Write("value.ork", whole.substr(0, middle - 1)); },
         Project_Read_Status::Read, true, "途中で切れています"},
        {"cut at a line end", [&] { return dir.Write("line.ork", whole.substr(0, middle + 2)); },
         Project_Read_Status::Read, true, "途中で切れています"},
        {"a byte that is not CP932",
         [&] { return dir.Write("byte.ork", whole.substr(0, middle) + "\x81\x20" + whole.substr(middle)); },
         Project_Read_Status::Cannot_Open, false, "Shift-JIS"},
        {"junk", [&] { return dir.Write("junk.ork", std::string(5000, 'x') + "\r\n"); },
         Project_Read_Status::Not_A_Project, false, "プロジェクトファイルではありません"},
        {"a folder",
         [&] {
             std::filesystem::create_directories(dir / "folder.ork");
             return dir / "folder.ork";
         },
         Project_Read_Status::Cannot_Open, false, "フォルダです"},
        {"larger than any project",
         [&] {
             const std::filesystem::path p = dir.Write("large.ork", whole);
             std::filesystem::resize_file(p, std::uintmax_t{300} << 20);  // sparse: no disk is used
             return p;
         },
         Project_Read_Status::Cannot_Open, false, "大きすぎます"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = Reset_Block();
        const std::string before = Project_Text(*g);
        g->Project_Path = c.make().string();
        const auto result = Project_Read(*g, No_Flags);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.cut_short, c.cut);
        EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
        EXPECT_NE(result.message.find(std::filesystem::path(g->Project_Path).filename().string()),
                  std::string::npos)
            << result.message;
        if (c.status != Project_Read_Status::Read)
            EXPECT_EQ(Project_Text(*g), before);
        else
            EXPECT_EQ(g->Project_Header.Job_Name, source->Project_Header.Job_Name);
    }
}

TEST(ProjectRead, FileThatCannotBeReadChangesNothing) {
    Temp_Dir dir;
    test_support::Write_Bytes(dir / "bad.ork", "$HEAD\r\n\x82\r\n");  // a lead byte with no trail byte
    for (const std::string name : {"missing.ork", "bad.ork"}) {
        SCOPED_TRACE(name);
        auto g = Reset_Block();
        Fill_Distinct(*g);
        const std::string before = Project_Text(*g);
        g->Project_Path = (dir / name).string();
        bool hook_ran = false;
        const auto result = Project_Read(*g, [&](Global_Block&) { hook_ran = true; });
        EXPECT_EQ(result.status, Project_Read_Status::Cannot_Open);
        EXPECT_NE(result.message.find(name), std::string::npos);
        EXPECT_FALSE(hook_ran);
        EXPECT_EQ(Project_Text(*g), before);
    }
}

TEST(ProjectWrite, FailedSaveReportsAndLeavesTheOldFile) {
    Temp_Dir dir;
    auto g = Reset_Block();
    Fill_Distinct(*g);

    // A folder that is a regular file: nothing can be created in it.
    test_support::Write_Bytes(dir / "plain", "x");
    g->Project_Path = (dir / "plain" / "p.ork").string();
    auto result = Project_Write(*g);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("p.ork"), std::string::npos);

    // An existing project and a write that fails half-way (the file-size limit stands in for a full
    // disk): the save fails and the old file stays byte for byte.
    const std::filesystem::path old_file = dir / "old.ork";
    const std::string old_bytes = "$HEAD\r\n 1 \r\n 5 \r\n";
    test_support::Write_Bytes(old_file, old_bytes);
    g->Project_Path = old_file.string();
    {
        const test_support::File_Size_Limit limit(1024);
        ASSERT_TRUE(limit.Set());
        result = Project_Write(*g);
    }
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("old.ork"), std::string::npos);
    EXPECT_EQ(Read_Bytes(old_file), old_bytes);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 2u);  // no temporary file left behind
}

// A project only its owner may write (mode 0644), in a folder every user may write without the sticky bit:
// another user (a real one, "nobody") opens it, changes it and saves. The save is refused with the
// read-only message; the file stays the owner's, byte for byte, and no temporary file is left. A project
// every user may write is saved by the other user as before.
TEST(ProjectWrite, AnotherUsersProjectInASharedFolderIsNotSavedOver) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    Temp_Dir dir;
    test_support::Share_Folder(dir.Path());
    auto owner = Reset_Block();
    Fill_Distinct(*owner);
    for (const mode_t mode : {0644, 0666}) {
        SCOPED_TRACE(mode);
        const std::filesystem::path project = dir / ("工事" + std::to_string(mode) + ".ork");
        owner->Project_Path = project.string();
        ASSERT_TRUE(Project_Write(*owner).ok);
        ::chmod(project.c_str(), mode);
        const std::string before = Read_Bytes(project);
        // 0 saved, 1 refused with the read-only message naming the file, 2 anything else.
        const int saved = test_support::As_Other_User([&] {
            auto g = Reset_Block();
            g->Project_Path = project.string();
            if (!Project_Read(*g, No_Flags).ok()) return 2;
            g->Project_Header.Job_Name = "ほかのユーザー";
            const common::Write_Result written = Project_Write(*g);
            if (written.ok) return 0;
            return written.message.find(project.filename().string()) != std::string::npos &&
                           written.message.find("読み取り専用のため、書き込めません") != std::string::npos
                       ? 1
                       : 2;
        });
        struct stat now {};
        ASSERT_EQ(::stat(project.c_str(), &now), 0);
        if (mode == 0644) {
            EXPECT_EQ(saved, 1);
            EXPECT_TRUE(Read_Bytes(project) == before) << "saved over";
            EXPECT_EQ(now.st_uid, ::geteuid());
        } else {
            EXPECT_EQ(saved, 0);
            EXPECT_TRUE(Read_Bytes(project) != before) << "not saved";
        }
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 2u);
}

TEST(ProjectWrite, DrivePrefixGoesBeforeThePath) {
    Temp_Dir dir;
    auto g = Reset_Block();
    g->Drive_Prefix = dir.Path().string();
    g->Project_Path = "/p.ork";
    ASSERT_TRUE(Project_Write(*g).ok);
    EXPECT_TRUE(std::filesystem::exists(dir / "p.ork"));
}

}  // namespace
}  // namespace valkaro
