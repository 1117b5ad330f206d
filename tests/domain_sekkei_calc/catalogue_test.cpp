// Every labour table the design generators can name from the forms' choices is a table of the design
// catalogue, the list the table editor offers: the section tables are walked whole.
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

#include "estimator/domains/sekkei/bukake_sekkei_main.h"
#include "estimator/domains/sekkei/sekkei_sections.h"
#include "estimator/domains/sekkei/sekkei_work_rows.h"
#include "estimator/tables/catalogues.h"

using namespace valkaro;
using namespace valkaro::sekkei;

namespace {

// Walks the catalogue by index through its three levels and asks File_Name for each combination.
// The result is a set, so a table listed under several headings counts once.
std::set<std::string> Catalogue_Files() {
    std::set<std::string> files;
    const tables::Catalogue& c = tables::Sekkei_Catalogue;
    for (int w = 0; w < static_cast<int>(c.work_types.size()); ++w) {
        for (int k = 0; k < static_cast<int>(c.Kinds(w).size()); ++k) {
            for (int n = 0; n < static_cast<int>(c.Contents(w, k).size()); ++n)
                files.insert(c.File_Name(w, k, n));
        }
    }
    return files;
}

// Collects table names through overloads that end in the string one: a span is taken item by item,
// and an item gives its table member. Names shared by several sections collapse into one, so the
// size checked at the end counts distinct tables.
class Named_Tables {
  public:
    // The name is copied into a string of its own, so the set does not depend on how long the
    // viewed text lives.
    void Add(std::string_view file) { names.insert(std::string(file)); }
    void Add(const Section_Item& item) { Add(item.table); }
    void Add(std::span<const Section_Item> items) {
        for (const Section_Item& s : items) Add(s);
    }
    std::set<std::string> names;
};

TEST(Sekkei_Tables, EveryTableTheGeneratorsNameIsInTheCatalogue) {
    Named_Tables t;
    for (const Road_Item& item : Road_Items) t.Add(item.base);
    for (const Section_Table& s :
         {Intersection_Section, Rest_Facility_Section, Footway_Section, Other_Road_Section, Slope_Section,
          Foundation_Section, Rockfall_Section, Avalanche_Section, Bridge_Preliminary_Section,
          Bridge_Detailed_Section, Abutment_Section}) {
        t.Add(s.items);
    }
    t.Add(Slope_Surveys);
    t.Add(Avalanche_Surveys);
    for (const Rockfall_Extra& e : Rockfall_Extras) t.Add(e.item);
    for (const Section_Item& meetings :
         {Footway_Meetings, Bridge_Preliminary_Meetings, Bridge_Detailed_Meetings})
        t.Add(meetings);
    // The two bounds differ because the lists do: type 17 is the last with a table when the flag
    // is false, type 16 when it is true. One step further returns an empty name, which would then
    // be looked up in the catalogue like a table.
    for (int type = 0; type < 18; ++type) t.Add(Superstructure_Table(false, type));
    for (int type = 0; type < 17; ++type) t.Add(Superstructure_Table(true, type));
    for (int item = 1; item <= 5; ++item) t.Add(Mon_Table(item));
    t.Add(Mon_Survey_Table);
    // Items count from 1 while Wall_Items is indexed from 0, so item 1 reads Wall_Items[0];
    // Wall_Survey_Table takes the item number unshifted.
    for (int item = 1; item <= 9; ++item) {
        t.Add(Wall_Table(Wall_Items[static_cast<std::size_t>(item - 1)].file_digit));
        t.Add(Wall_Survey_Table(item));
    }
    for (const Section_Table& s :
         {Pier_Section, Erection_Section, Overpass_Section, Crossing_Section, Tunnel_Section,
          Utility_Preliminary_Section, Utility_Detailed_Section, Shield_Section, Duct_Preliminary_Section,
          Duct_Detailed_Section, Retaining_Work_Section, Temporary_Bridge_Section, Revetment_Section,
          Sluice_Section, Pump_Station_Section, Sabo_Dam_Section, Driftwood_Section, Channel_Section}) {
        t.Add(s.items);
    }
    for (int type = 0; type < 3; ++type) {
        t.Add(Pile_Table(true, type));
        t.Add(Pile_Table(false, type));
        t.Add(Sluice_Table(type));
    }
    for (int type = 0; type < 2; ++type) t.Add(Tunnel_Portal_Table(type));
    for (int grade = 0; grade < 4; ++grade) t.Add(Tunnel_Emergency_Table(grade));
    t.Add(Revetment_Table(true));
    t.Add(Revetment_Table(false));
    const std::set<std::string> catalogue = Catalogue_Files();
    for (const std::string& name : t.names) EXPECT_TRUE(catalogue.count(name)) << name;
    // The loop above would also pass on an empty set; this bound makes sure the walk really
    // gathered names.
    EXPECT_GT(t.names.size(), 200u);
}

// Types outside the form's lists (nothing chosen, and the steel list's last entry) have no table.
TEST(Sekkei_Tables, UnlistedBridgeTypesHaveNone) {
    // The digit 6 or 7 follows the flag and the type number is appended without padding, so type
    // 17 gives 617 and type 16 gives 716.
    EXPECT_EQ(Superstructure_Table(false, 17), "SEKEK-617.bug");
    EXPECT_EQ(Superstructure_Table(true, 16), "SEKEK-716.bug");
    EXPECT_EQ(Superstructure_Table(true, 17), "");
    EXPECT_EQ(Superstructure_Table(false, 18), "");
    EXPECT_EQ(Superstructure_Table(false, -1), "");
}

}  // namespace
