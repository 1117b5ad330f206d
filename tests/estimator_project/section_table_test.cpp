// The project-file section table against the format: tags in file order with their value counts, the
// paired sections, and the older layouts filling the leading elements of their current record.
#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "estimator/project/project_sections.h"

namespace valkaro {
namespace {

// One expected row of the section table. The tag views string literals, so a row owns nothing and
// the whole array can be constexpr.
struct Tag_Values {
    std::string_view tag;
    int values;
};

// The sections in file order with the number of lines of each body.
constexpr Tag_Values File_Order[] = {
    {"$HEAD", 2},
    {"$HEAD1", 20},
    {"$HEAD2", 69},
    {"$JYOKEN", 16},
    {"$JYOKEN+SOKU", 10},
    {"$SOKU_KIJYUN-1", 77},
    {"$SOKU_SUIJYUN", 121},
    {"$SOKU_HEIBAN", 21},
    {"$SOKU_ROSEN", 37},
    {"$SOKU_ROSEN1", 37},
    {"$SOKU_ROSEN2", 37},
    {"$SOKU_KASEN", 29},
    {"$SOKU_YOUCHI", 60},
    {"$SOKU_KOKYOU", 15},
    {"$SOKU_YOUCHI_KAGOSHIMA", 15},
    {"$SOKU_YOUCHI_MIYAGI", 15},
    {"$SOKU_SINSAN", 25},
    {"$SOKU_RYOHI", 135},
    {"$SEKI_JYOKEN-1", 24},
    {"$SEKI_DOU", 85},
    {"$SEKI_DOU-1", 162},
    {"$SEKI_KOSA-1", 29},
    {"$SEKI_HODO", 9},
    {"$SEKI_SONO", 11},
    {"$SEKI_MON_3", 255},
    {"$SEKI_YOU2", 275},
    {"$SEKI_NORI", 24},
    {"$SEKI_KISO", 18},
    {"$SEKI_KYODAI1", 44},
    {"$SEKI_KYAKU", 48},
    {"$SEKI_YOBIKYODAI1", 22},
    {"$SEKI_KYODO", 48},
    {"$SEKI_DENKYO", 32},
    {"$SEKI_ZOUSEI", 90},
    {"$SEKI_KASETU", 28},
    {"$SEKI_HOJYOU", 120},
    {"$SEKI_KASEN", 19},
    {"$SEKI_SABOU", 32},
    {"$SEKI_KJYOUBU", 96},
    {"$SEKI_KASEKOU", 30},
    {"$SEKI_YOUSUIKEI", 65},
    {"$SEKI_HOKYOU", 60},
    {"$SEKI_KAISUIRO", 70},
    {"$SEKI_TIKA", 60},
    {"$SEKI_RAKU1", 40},
    {"$SEKI_KYUKEI", 30},
    {"$SEKI_TONNERU", 35},
    {"$SEKI_HIMON", 26},
    {"$SEKI_HAISUI", 26},
    {"$SEKI_RYUBOKU", 35},
    {"$SEKI_RYURO", 35},
    {"$DOSI_JYOKEN-2", 31},
    {"$DOSI_BOLING2", 115},
    {"$DOSI_ASIETC1", 30},
    {"$DOSI_SIKEN1", 45},
    {"$DOSI_NANJYAKU", 40},
    {"$DOSI_SUBERI-1", 60},
    {"$DOSI_SIJYOU1-1", 185},
    {"$DOSI_SIJYOU2", 65},
    {"$DOSI_DANSEIHA", 40},
    {"$DOSI_RYOHI", 160},
    {"$GESUI_JYOKEN-1", 23},
    {"$GESUI_KIHON", 25},
    {"$GESUI_SYOSAI1", 125},
    {"$GESUI_JITUSI", 20},
    {"$KOEN_JYOKEN-1", 23},
    {"$KOEN_INPUT1", 42},
    {"$CHTAB_CHK", 80},
    {"$NSOKU_KIJYUN-1", 77},
    {"$NSOKU_SUIJYUN", 121},
    {"$NSOKU_HEIBAN", 21},
    {"$NSOKU_ROSEN", 37},
    {"$NSOKU_ROSEN1", 37},
    {"$NSOKU_ROSEN2", 37},
    {"$NSOKU_YOUCHI", 67},
    {"$NSOKU_YOUCHI1", 37},
    {"$NSOKU_KOKYOU", 20},
    {"$NSEKI_DOU", 85},
    {"$NSEKI_KANGAI-1", 105},
    {"$NSEKI_HAISUIRO1", 100},
    {"$NSEKI_PIPROSEN1", 70},
    {"$NSEKI_KANGAI11", 155},
    {"$NSEKI_KANGAI21", 95},
    {"$NSEKI_EINOU", 60},
    {"$NSEKI_EINOU1", 60},
    {"$NSEKI_HOJYOU", 190},
    {"$NSEKI_HOJYOU1-2", 150},
    {"$NSEKI_KAISUIRO", 85},
    {"$NSEKI_TONNERU", 100},
    {"$NSEKI_PIP", 100},
    {"$NSEKI_YOUROSEN", 100},
    {"$NSEKI_HAIROSEN", 100},
    {"$JIKI_JYOKEN", 24},
    {"$JIKI_SUIHEI", 35},
    {"$JIKI_ENTYOKU", 35},
    {"$JIKI_SUIHEI_KO", 35},
    {"$JIKI_SUIHEI_OK", 35},
    {"$HOSYOU_JYOKEN", 24},
    {"$HOSYOU_TATE", 35},
    {"$SUIDO_JYOKEN", 22},
    {"$SUIDO_KAISAKU2", 670},
    {"$SUIDO_SUISIN", 55},
    {"$SUIDO_SHILD", 55},
    {"$SUIDO_HAISUI", 55},
    {"$SUIDO_HAISUI_RC", 55},
    {"$SUIDO_HAISUI_PC", 55},
    {"$SUIDO_HAISUI_KO", 55},
    {"$SUIDO_PUMP_KI", 55},
    {"$SUIDO_PUMP_SY", 55},
    {"$GENBA_JYOKEN", 24},
    {"$GENBA", 40},
};

// Walks the expected rows and the real table by the same index, so a section that is swapped,
// missing or inserted shows up as a tag mismatch at its position. The loop demands Current at
// every index it visits, which means older layouts can only come after these rows.
TEST(SectionTable, CurrentSectionsInFileOrderWithTheirValueCounts) {
    const auto sections = Project_Sections();
    // Pins the length of the expected list itself; a row deleted here would otherwise just shorten
    // the loop. Adding a current section means updating this number and the total below.
    ASSERT_EQ(std::size(File_Order), 111u);
    int total = 0;
    for (std::size_t i = 0; i < std::size(File_Order); ++i) {
        SCOPED_TRACE(File_Order[i].tag);
        // Must stay fatal and ahead of the indexing: if the real table is too short, the test ends
        // here instead of reading past its end.
        ASSERT_LT(i, sections.size());
        EXPECT_EQ(sections[i].kind, Section_Kind::Current);
        EXPECT_EQ(sections[i].tag, File_Order[i].tag);
        EXPECT_EQ(sections[i].body.Value_Count(), File_Order[i].values);
        // Sums what the real sections report, not the expected column: 2, then 22, then 91 after
        // the three $HEAD rows.
        total += sections[i].body.Value_Count();
    }
    // Catches an edit made alike in both places. Changing $GENBA from 40 to 41 here and in the
    // section would pass the loop, but the total would become 7262.
    EXPECT_EQ(total, 7261);
    int older = 0;
    for (const Section& s : sections) older += s.kind == Section_Kind::Older ? 1 : 0;
    EXPECT_EQ(older, 27);
}

// The address of element 1 of each run, so that two sections can be compared array by array.
std::vector<std::pair<void*, int>> Arrays_Of(const Section& s, Global_Block& g) {
    std::vector<std::pair<void*, int>> out;
    for (const Run& r : s.body.Runs()) out.emplace_back(r.first(g), r.count);
    return out;
}

// Every array the shorter section stores, the longer one stores too, with at least as many elements.
void Expect_Prefix(std::string_view shorter_tag, std::string_view longer_tag) {
    SCOPED_TRACE(std::string(shorter_tag) + " within " + std::string(longer_tag));
    // Both sections resolve their runs against this one block, which is what makes equal addresses
    // mean the same array. Only addresses are compared here, so the block's contents play no part.
    static Global_Block g;
    const Section* shorter = Find_Project_Section(shorter_tag);
    const Section* longer = Find_Project_Section(longer_tag);
    // A fatal failure returns from this helper only, before the null pointer is dereferenced; the
    // calling test goes on to its next pair.
    ASSERT_NE(shorter, nullptr);
    ASSERT_NE(longer, nullptr);
    const auto longer_arrays = Arrays_Of(*longer, g);
    for (const auto& [first, count] : Arrays_Of(*shorter, g)) {
        bool found = false;
        for (const auto& [l_first, l_count] : longer_arrays) {
            if (l_first == first) {
                found = true;
                // The search does not stop at a match, so if several runs start at this address,
                // each of them must be long enough.
                EXPECT_LE(count, l_count);
            }
        }
        EXPECT_TRUE(found) << "an array of the shorter section is missing from the longer one";
    }
}

// Each call is independent, and the trace set in the helper names the pair that failed.
TEST(SectionTable, PairedSectionsShareTheirRecord) {
    Expect_Prefix("$SEKI_DOU", "$SEKI_DOU-1");
    Expect_Prefix("$SEKI_DENKYO", "$SEKI_ZOUSEI");
    Expect_Prefix("$SEKI_KASETU", "$SEKI_HOJYOU");
    Expect_Prefix("$SEKI_SABOU", "$NSEKI_EINOU");
    Expect_Prefix("$SEKI_KASEKOU", "$SEKI_YOUSUIKEI");
    Expect_Prefix("$SEKI_HOKYOU", "$SEKI_KAISUIRO");
}

// Covers the near misses one at a time: wrong case, a trailing blank, and a missing dollar sign
// must each give null, not the closest section.
TEST(SectionTable, LookupIsExactAndCaseSensitive) {
    EXPECT_NE(Find_Project_Section("$SOKU_ROSEN"), nullptr);
    EXPECT_EQ(Find_Project_Section("$soku_rosen"), nullptr);
    EXPECT_EQ(Find_Project_Section("$SOKU_ROSEN "), nullptr);
    EXPECT_EQ(Find_Project_Section("SOKU_ROSEN"), nullptr);
    // $DOSI_BOLING is a leading part of the current tag $DOSI_BOLING2, so getting an Older section
    // back shows that the lookup did not settle for the longer tag. The null check is fatal
    // because the next line dereferences the result.
    ASSERT_NE(Find_Project_Section("$DOSI_BOLING"), nullptr);
    EXPECT_EQ(Find_Project_Section("$DOSI_BOLING")->kind, Section_Kind::Older);
}

}  // namespace
}  // namespace valkaro
