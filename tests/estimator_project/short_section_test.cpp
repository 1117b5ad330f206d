// A section whose body is shorter in the file than its layout (a line lost): the body ends at the next
// section's tag, the section is named in the result, and nothing of the next section is lost, neither on
// reading nor on saving what was read. Over every shipped sample project, and on small hand-made files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/cp932_file.h"
#include "common/regular_file.h"
#include "estimator/project/project_clear.h"
#include "estimator/project/project_file.h"
#include "estimator/project/project_sections.h"
#include "support/temp_folder.h"
#include "test_support.h"

namespace valkaro {
namespace {

namespace fs = std::filesystem;
using test::Day;
using test::Fixture;
using test::Lines_Of;
using test::Reset_Block;

const Work_Flag_Recompute No_Flags = [](Global_Block&) {};
const fs::path Samples = fs::path(VALKARO_SOURCE_DIR) / "data" / "data";

// The lines again, each ended by CR LF, without line `drop`.
std::string Text_Without(const std::vector<std::string>& lines, std::size_t drop) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == drop) continue;
        text += lines[i];
        text += "\r\n";
    }
    return text;
}

// The current sections in file order.
std::vector<const Section*> Current_Sections() {
    std::vector<const Section*> list;
    for (const Section& s : Project_Sections())
        if (s.kind == Section_Kind::Current) list.push_back(&s);
    return list;
}

// Each current section's body in a text the writer wrote, in file order.
std::vector<std::string> Bodies_Of(const std::string& written) {
    const std::vector<std::string> lines = Lines_Of(written);
    std::vector<std::string> bodies;
    std::size_t at = 0;
    for (const Section* s : Current_Sections()) {
        EXPECT_EQ(lines.at(at), s->tag);
        std::string body;
        for (int i = 1; i <= s->body.Value_Count(); ++i) body += lines.at(at + i) + "\n";
        bodies.push_back(std::move(body));
        at += 1 + s->body.Value_Count();
    }
    return bodies;
}

std::size_t Size_Of(Value_Type type) {
    switch (type) {
        case Value_Type::Integer:
            return sizeof(std::int16_t);
        case Value_Type::Long:
            return sizeof(std::int32_t);
        case Value_Type::Single:
            return sizeof(float);
        case Value_Type::Double:
        case Value_Type::Date:
            return sizeof(double);
        case Value_Type::String:
            return sizeof(std::string);
    }
    return 0;
}

// Whether two sections fill a member in common ("$SEKI_DOU" and "$SEKI_DOU-1", say): a section that shares
// members with the damaged one may change with it.
bool Share_Members(const Section& a, const Section& b, Global_Block& g) {
    for (const Run& ra : a.body.Runs()) {
        const auto a0 = reinterpret_cast<std::uintptr_t>(ra.first(g));
        const auto a1 = a0 + ra.count * Size_Of(ra.type);
        for (const Run& rb : b.body.Runs()) {
            const auto b0 = reinterpret_cast<std::uintptr_t>(rb.first(g));
            const auto b1 = b0 + rb.count * Size_Of(rb.type);
            if (a0 < b1 && b0 < a1) return true;
        }
    }
    return false;
}

struct Sample {
    std::string name;
    std::string text;
    std::vector<std::string> lines;
    std::vector<std::string> bodies;  // of the intact file, read and written
};

const std::vector<Sample>& Shipped_Samples() {
    static const std::vector<Sample> samples = [] {
        std::vector<Sample> list;
        for (const auto& entry : fs::directory_iterator(Samples)) {
            if (entry.path().extension() != ".ork") continue;
            const common::Read_Result file = common::Read_Cp932_File(entry.path());
            EXPECT_TRUE(file.ok) << file.message;
            auto g = Reset_Block();
            const Project_Read_Result read = Project_Read_Text(*g, file.text, No_Flags);
            EXPECT_TRUE(read.ok() && !read.damaged()) << read.message;
            list.push_back({entry.path().filename().string(), file.text, Lines_Of(file.text),
                            Bodies_Of(Project_Text(*g))});
        }
        std::sort(list.begin(), list.end(), [](const Sample& a, const Sample& b) { return a.name < b.name; });
        return list;
    }();
    return samples;
}

// Where in a section's body a line is lost.
enum class Lost { First, Middle, Last };

// Drops one line of section `index` of a sample (the first, a middle one or the last of its body), reads
// it, saves it, reads that again, and checks that the section is named and every section that shares no
// member with it comes back as from the intact file.
void Check_Lost_Line(const Sample& sample, std::size_t index, Lost where) {
    const std::vector<const Section*> sections = Current_Sections();
    const Section& damaged = *sections[index];
    const bool last_section = index + 1 == sections.size();
    std::size_t tag_line = 0;
    for (std::size_t i = 0; i < index; ++i) tag_line += 1 + sections[i]->body.Value_Count();
    ASSERT_EQ(sample.lines.at(tag_line), damaged.tag);
    const std::size_t count = damaged.body.Value_Count();
    const std::size_t drop = tag_line + (where == Lost::First    ? 1
                                         : where == Lost::Middle ? (count + 1) / 2
                                                                 : count);
    SCOPED_TRACE(sample.name + " " + std::string(damaged.tag) + " line " + std::to_string(drop + 1));

    auto read = Reset_Block();
    const Project_Read_Result first =
        Project_Read_Text(*read, Text_Without(sample.lines, drop), No_Flags, sample.name);
    ASSERT_TRUE(first.ok()) << first.message;
    EXPECT_TRUE(first.damaged());
    if (last_section) {
        // The last section runs to the end of the file: that is a file cut short.
        EXPECT_TRUE(first.cut_short);
        EXPECT_TRUE(first.short_sections.empty());
    } else {
        EXPECT_FALSE(first.cut_short) << first.message;
        EXPECT_EQ(first.short_sections, std::vector<std::string>{std::string(damaged.tag)});
        EXPECT_NE(first.message.find(sample.name + " の「" + std::string(damaged.tag) + "」は値が足りません"),
                  std::string::npos)
            << first.message;
    }

    // Saved and read again: a whole file now, with every other section as the intact file gives it.
    const std::string saved = Project_Text(*read);
    auto again = Reset_Block();
    const Project_Read_Result second = Project_Read_Text(*again, saved, No_Flags);
    ASSERT_TRUE(second.ok());
    EXPECT_FALSE(second.damaged()) << second.message;
    const std::vector<std::string> bodies = Bodies_Of(Project_Text(*again));
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (i == index || Share_Members(*sections[i], damaged, *again)) continue;
        EXPECT_EQ(bodies[i], sample.bodies[i]) << sections[i]->tag;
    }
}

TEST(ShortSection, EveryIntactSampleIsReadWholeAndSavedAsItWas) {
    ASSERT_EQ(Shipped_Samples().size(), 9u);
    for (const Sample& s : Shipped_Samples()) {
        SCOPED_TRACE(s.name);
        ASSERT_EQ(s.lines.size(), 7372u);  // every sample has the writer's layout
        auto g = Reset_Block();
        const Project_Read_Result r = Project_Read_Text(*g, s.text, No_Flags, s.name);
        EXPECT_TRUE(r.short_sections.empty());
        EXPECT_TRUE(r.message.empty()) << r.message;
        EXPECT_EQ(Project_Text(*g), s.text);  // byte for byte
    }
}

// The sewerage sample (the file): the first line of every section lost, each in turn.
TEST(ShortSection, EverySectionOfTheSewerageSampleLosingItsFirstLine) {
    const Sample* gesui = nullptr;
    for (const Sample& s : Shipped_Samples())
        if (s.name == "サンプル下水道.ork") gesui = &s;
    ASSERT_NE(gesui, nullptr);
    for (std::size_t i = 0; i < Current_Section_Count; ++i) Check_Lost_Line(*gesui, i, Lost::First);
}

// Every sample: the first, a middle or the last line lost, in a spread of sections that reaches from
// "$HEAD" to "$GENBA" and differs from sample to sample.
TEST(ShortSection, EverySampleLosingALineInASpreadOfSections) {
    const Lost kinds[] = {Lost::First, Lost::Middle, Lost::Last};
    std::size_t n = 0;
    for (const Sample& s : Shipped_Samples()) {
        for (std::size_t i = n % 7; i < Current_Section_Count; i += 7)
            Check_Lost_Line(s, i, kinds[(i / 7) % 3]);
        Check_Lost_Line(s, 0, Lost::Last);
        Check_Lost_Line(s, Current_Section_Count - 1, Lost::First);
        ++n;
    }
}

// The case, as a small file: "$GESUI_JYOKEN-1" without its first line. "$GESUI_KIHON" used to be
// swallowed by it and saved as 0; now it is read whole, saved as it was, and the short section is named.
TEST(ShortSection, SewerageConditionsWithoutTheirFirstLineLeaveTheBasicsWhole) {
    test_support::Temp_Folder dir;
    auto g = Reset_Block();
    g->GESUI_JYOKEN_1.S2[4] = "前の値";
    g->Project_Path = Fixture("short_section_gesui.ork").string();
    const Project_Read_Result read = Project_Read(*g, No_Flags);
    ASSERT_TRUE(read.ok()) << read.message;
    EXPECT_FALSE(read.cut_short);
    EXPECT_EQ(read.short_sections, std::vector<std::string>{"$GESUI_JYOKEN-1"});
    EXPECT_NE(read.message.find("short_section_gesui.ork の「$GESUI_JYOKEN-1」は値が足りません"),
              std::string::npos)
        << read.message;
    // The conditions: the values shifted up by one, the last member keeps its value.
    EXPECT_EQ(g->GESUI_JYOKEN_1.D1[1], 120000);
    EXPECT_EQ(g->GESUI_JYOKEN_1.Job_Title, "資料収集整理");
    EXPECT_EQ(g->GESUI_JYOKEN_1.S2[1], "80000");
    EXPECT_EQ(g->GESUI_JYOKEN_1.S2[4], "前の値");
    // The basics: as in the file.
    const std::int16_t ones[] = {1, 1, 1, 1, 1};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(g->GESUI_KIHON.I1[i], ones[i - 1]) << i;
    const double doubles[] = {25000, 1, 250, 0, 60, 2, 150, 3, 120, 40, 40, 30, 20, 20};
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(g->GESUI_KIHON.D1[i], doubles[i - 1]) << i;
    EXPECT_EQ(g->GENBA.I1[1], 7);  // the section after it too

    // Saved and opened again: the basics are still there.
    g->Project_Path = (dir / "saved.ork").string();
    ASSERT_TRUE(Project_Write(*g).ok);
    auto h = Reset_Block();
    h->Project_Path = g->Project_Path;
    const Project_Read_Result again = Project_Read(*h, No_Flags);
    ASSERT_TRUE(again.ok());
    EXPECT_FALSE(again.damaged()) << again.message;
    EXPECT_EQ(h->GESUI_KIHON.I1[5], 1);
    EXPECT_EQ(h->GESUI_KIHON.D1[1], 25000);
    EXPECT_EQ(h->GESUI_KIHON.D1[9], 120);
}

// "$SEKI_HODO" needs 9 values and has 5: it ends at "$SEKI_SONO", which is read whole, and so is the next.
TEST(ShortSection, ABodyEndsAtTheNextTagWhichIsReadWhole) {
    auto g = Reset_Block();
    g->SEKI_HODO.D1[4] = 77;
    std::string text = "$SEKI_HODO\r\n 1 \r\n 1 \r\n 4 \r\n 4 \r\n 4 \r\n$SEKI_SONO\r\n";
    for (int i = 1; i <= 11; ++i) text += " 6 \r\n";
    text += "$SEKI_NORI\r\n";
    for (int i = 1; i <= 24; ++i) text += " 1 \r\n";
    const Project_Read_Result r = Project_Read_Text(*g, text, No_Flags, "short.ork");
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.cut_short);
    EXPECT_EQ(r.short_sections, std::vector<std::string>{"$SEKI_HODO"});
    EXPECT_TRUE(r.damaged());
    EXPECT_EQ(g->SEKI_HODO.D1[3], 4);
    EXPECT_EQ(g->SEKI_HODO.D1[4], 77);  // not in the file: keeps its value
    EXPECT_EQ(g->SEKI_HODO.D1[7], 0);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(g->SEKI_SONO.I1[i], 6);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(g->SEKI_SONO.D1[i], 6);
    EXPECT_EQ(g->SEKI_NORI.D1[21], 1);
}

// What ends a body is what the reader takes for a tag between bodies: an older tag, a tag with blanks
// around it or in double quotes; not a tag in lower case, nor one with more on its line. A tag that comes
// where a number is due is no longer read as 0.
TEST(ShortSection, WhatEndsABody) {
    struct Case {
        const char* field;
        bool ends;
    };
    const Case cases[] = {
        {"$SOKU_KIJYUN", true},  {"  $SOKU_KIJYUN ", true}, {"\"$SOKU_KIJYUN\"", true},
        {"$soku_kijyun", false}, {"$SOKU_KIJYUN x", false}, {"$SOKU", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto g = Reset_Block();
        // "$SOKU_KOKYOU" (15 values) with 3, then the field, then 62+5 values for an older "$SOKU_KIJYUN".
        std::string text = "$SOKU_KOKYOU\r\n 2 \r\n 2 \r\n 2 \r\n" + std::string(c.field) + "\r\n";
        for (int i = 1; i <= 67; ++i) text += " 9 \r\n";
        const Project_Read_Result r = Project_Read_Text(*g, text, No_Flags);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(!r.short_sections.empty(), c.ends) << r.message;
        if (c.ends) {
            EXPECT_EQ(r.short_sections, std::vector<std::string>{"$SOKU_KOKYOU"});
            EXPECT_EQ(g->SOKU_KOKYOU.I1[4], 0);
            EXPECT_EQ(g->SOKU_KIJYUN_1.I1[1], 9);
            EXPECT_EQ(g->SOKU_KIJYUN_1.D1[62], 9);
            EXPECT_FALSE(r.cut_short);
        } else {
            EXPECT_EQ(g->SOKU_KOKYOU.I1[4], 0);  // the field read as a number
            EXPECT_EQ(g->SOKU_KOKYOU.D1[10], 9);
            EXPECT_NE(g->SOKU_KIJYUN_1.I1[1], 9);
        }
    }
}

// Several short sections are each named once, in file order; a long list names the first ten.
TEST(ShortSection, EveryShortSectionIsNamedOnce) {
    auto g = Reset_Block();
    const std::string text =
        "$SOKU_HEIBAN\r\n 1 \r\n$SOKU_KOKYOU\r\n 1 \r\n$SOKU_HEIBAN\r\n 2 \r\n$SOKU_SINSAN\r\n";
    Project_Read_Result r = Project_Read_Text(*g, text, No_Flags, "x.ork");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.short_sections, (std::vector<std::string>{"$SOKU_HEIBAN", "$SOKU_KOKYOU"}));
    EXPECT_TRUE(r.cut_short);  // "$SOKU_SINSAN" has no values at all before the end of the file
    EXPECT_NE(r.message.find("途中で切れています"), std::string::npos);
    EXPECT_NE(r.message.find("x.ork の「$SOKU_HEIBAN」「$SOKU_KOKYOU」は値が足りません"), std::string::npos)
        << r.message;
    EXPECT_EQ(g->SOKU_HEIBAN.I1[1], 2);  // repeated: the later one wins

    std::string many;
    const std::vector<const Section*> sections = Current_Sections();
    for (std::size_t i = 0; i < 13; ++i) many += std::string(sections[i]->tag) + "\r\n";
    r = Project_Read_Text(*g, many, No_Flags, "x.ork");
    ASSERT_EQ(r.short_sections.size(), 12u);
    EXPECT_NE(r.message.find("「" + std::string(sections[9]->tag) + "」ほか2項目は値が足りません"),
              std::string::npos)
        << r.message;
    EXPECT_EQ(r.message.find(std::string(sections[10]->tag)), std::string::npos);
}

// A text member whose value is exactly a tag is taken for that tag: its body ends there (the accepted
// cost of finding the next section after a lost line). The sections after it come back all the same.
TEST(ShortSection, ATextThatIsATagEndsItsBody) {
    auto g = Reset_Block();
    g->Project_Header.Job_Name = "$GENBA";
    g->Project_Header.Job_Location = "後続";
    g->GENBA.I1[1] = 5;
    g->SOKU_HEIBAN.I1[1] = 42;
    const std::string text = Project_Text(*g);
    auto h = Reset_Block();
    const Project_Read_Result r = Project_Read_Text(*h, text, No_Flags);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.short_sections.front(), "$HEAD1");
    EXPECT_EQ(h->Project_Header.Job_Name, "");
    EXPECT_EQ(h->Project_Header.Job_Location, "");
    EXPECT_EQ(h->SOKU_HEIBAN.I1[1], 42);
    EXPECT_EQ(h->GENBA.I1[1], 5);  // the real "$GENBA", later in the file, wins
}

}  // namespace
}  // namespace valkaro
