// Work_Flag_Set: a table of record elements and the flags they set.
#include "estimator/app/core/work_flags.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>
#include <vector>

using namespace valkaro::app;

namespace {

// Every record exists and holds 0 except the elements set here.
class Fake_Records : public Flag_Records {
  public:
    // Keyed by record tag, array and element number, so equal element numbers in Integer_1 and
    // Integer_2 stay apart.
    std::map<std::tuple<std::string, Record_Array, int>, double> values;
    // An element not set reads as 0.0, not nullopt: the record is there and holds nothing. The
    // absent record is a different answer, tried in MissingRecordsCountAsUnused.
    std::optional<double> Element(std::string_view tag, Record_Array a, int e) const override {
        auto it = values.find({std::string(tag), a, e});
        return it == values.end() ? 0.0 : it->second;
    }
};

// Takes the flags by value, so the caller's table is unchanged and the default starts from all
// zeros. Index 0 is collected too, which lets a test see whether that element was touched.
std::set<int> Flags_After(const Fake_Records& r, std::array<std::int16_t, 201> flags = {}) {
    Work_Flag_Set(flags, r);
    std::set<int> on;
    for (int i = 0; i <= 200; ++i)
        if (flags[i]) on.insert(i);
    return on;
}

// One record element given a value, and the full set of flags expected from it; an empty set means
// the element must set nothing.
struct Case {
    const char* tag;
    Record_Array array;
    int element;
    double value;
    std::set<int> flags;
};

constexpr auto I1 = Record_Array::Integer_1;
constexpr auto I2 = Record_Array::Integer_2;
constexpr auto D1 = Record_Array::Double_1;

}  // namespace

TEST(WorkFlagSet, OneElementSetsItsItemAndConditionsFlag) {
    // An element that counts sets two flags, its group's and its own: "$SOKU_SUIJYUN" element 4 of
    // I1 gives 1 and 93. Only the value 1 counts, so 0.5, 2 and -1 set nothing. Several rows sit
    // on either side of a range's edge: in "$DOSI_ASIETC1" element 7 gives 47, 14 gives 48 and 15
    // gives nothing.
    const std::vector<Case> cases = {
        {"$SOKU_KIJYUN-1", I1, 2, 1, {1, 2}},
        {"$SOKU_KIJYUN-1", I1, 5, 1, {}},  // meetings, outside elements 1-4
        {"$SOKU_KIJYUN-1", I1, 2, 2, {}},  // a list index does not count
        {"$SOKU_KIJYUN-1", I1, 2, -1, {}},
        {"$SOKU_SUIJYUN", I1, 4, 1, {1, 93}},
        {"$SOKU_SUIJYUN", I2, 3, 1, {1, 94}},
        {"$SOKU_SUIJYUN", I2, 4, 1, {}},
        {"$SOKU_YOUCHI_KAGOSHIMA", I1, 3, 1, {1, 6}},
        {"$SOKU_YOUCHI_MIYAGI", I1, 1, 1, {}},
        {"$SEKI_HODO", I1, 1, 1, {21, 24}},
        {"$SEKI_KYUKEI", I1, 6, 1, {21, 24}},
        {"$SEKI_KASETU", I1, 56, 1, {21, 35}},
        {"$SEKI_KASEN", I1, 35, 1, {21, 36}},
        {"$SEKI_RAKU1", I1, 5, 1, {}},
        {"$DOSI_BOLING2", D1, 60, 1.0, {41, 42}},
        {"$DOSI_BOLING2", D1, 63, 1.0, {41, 42}},
        {"$DOSI_BOLING2", D1, 60, 0.5, {}},
        {"$DOSI_BOLING2", D1, 60, 2.0, {}},
        {"$DOSI_BOLING2", D1, 61, 1.0, {}},
        {"$DOSI_ASIETC1", I1, 7, 1, {41, 47}},
        {"$DOSI_ASIETC1", I1, 14, 1, {41, 48}},
        {"$DOSI_ASIETC1", I1, 15, 1, {}},
        {"$DOSI_SIKEN1", I2, 5, 1, {41, 49}},
        {"$DOSI_DANSEIHA", I1, 20, 1, {41, 50}},
        {"$GESUI_SYOSAI1", I1, 1, 1, {61, 64}},
        {"$KOEN_INPUT1", I1, 2, 1, {}},
        {"$NSOKU_KOKYOU", I1, 5, 1, {101, 111}},
        {"$NSEKI_DOU", I1, 2, 1, {}},
        {"$NSEKI_HAIROSEN", I1, 3, 1, {121, 130}},
        {"$NSEKI_HOJYOU1-2", I1, 33, 1, {121, 129}},
        {"$JIKI_SUIHEI_OK", I1, 15, 1, {151, 152}},
        {"$HOSYOU_TATE", I1, 11, 1, {}},
        {"$SUIDO_HAISUI_KO", I1, 1, 1, {181, 186}},
        {"$SUIDO_PUMP_SY", I1, 1, 1, {181, 187}},
        {"$GENBA", I1, 10, 1, {191, 192}},
    };
    for (const Case& c : cases) {
        // Fresh records for each case leave a single nonzero element, so the flags found can have
        // come from nowhere else.
        Fake_Records r;
        r.values[{c.tag, c.array, c.element}] = c.value;
        EXPECT_EQ(Flags_After(r), c.flags) << c.tag << " element " << c.element << " = " << c.value;
    }
}

TEST(WorkFlagSet, RecomputesWholeAndLeavesElementZero) {
    std::array<std::int16_t, 201> flags{};
    flags.fill(1);  // stale flags, e.g. read from "$CHTAB_CHK"
    Fake_Records r;
    r.values[{"$SEKI_DOU-1", I1, 8}] = 1;
    // Of the 201 stale ones only index 0 remains, since the set rewrites 1 to 200; 21 and 22 are
    // there because of the "$SEKI_DOU-1" element.
    EXPECT_EQ(Flags_After(r, flags), (std::set<int>{0, 21, 22}));
    // Starting from zeros, index 0 stays off, so it is left as found and not switched on.
    EXPECT_EQ(Flags_After(Fake_Records{}), std::set<int>{});
}

TEST(WorkFlagSet, FlagsOfGroupAndRootSlotsAreNeverSet) {
    Fake_Records all;
    // Sets to 1 every element the term table names, both ends of each range included, so whatever
    // flag the table can set comes on in one run.
    for (const auto& t : Work_Flag_Terms())
        for (int e = t.first; e <= t.last; ++e) all.values[{std::string(t.tag), t.array, e}] = 1;
    const std::set<int> on = Flags_After(all);
    for (int f : {3, 5, 20, 40, 45, 60, 70, 100, 103, 107, 120, 123, 127, 150, 160, 180, 190})
        EXPECT_FALSE(on.count(f)) << f;
    // Guards the loop above, which would also pass if nothing had been set at all.
    for (int f : {1, 2, 21, 41, 47, 61, 71, 101, 121, 151, 161, 181, 191, 192}) EXPECT_TRUE(on.count(f)) << f;
}

TEST(WorkFlagSet, MissingRecordsCountAsUnused) {
    // Answers nullopt to every lookup, so Work_Flag_Set must pass over a term without a value and
    // leave its flags at 0.
    class No_Records : public Flag_Records {
        std::optional<double> Element(std::string_view, Record_Array, int) const override {
            return std::nullopt;
        }
    };
    std::array<std::int16_t, 201> flags{};
    Work_Flag_Set(flags, No_Records{});
    for (int i = 0; i <= 200; ++i) EXPECT_EQ(flags[i], 0);
}
