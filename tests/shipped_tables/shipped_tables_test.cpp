// The labour tables a program folder ships with: no two of its files are one file where letter case is
// ignored (a USB stick, a Windows share), neither among what the source ships and the build writes nor in the
// built program folder; the general edition's marker "sekea-00.bug" is the utility-tunnel design table
// "SEKEA-00.bug", which the edition lists and the design engine both find in every folder layout that holds
// it; the build's list writer leaves one file of each of its names; and a run prices from every table shipped
// or written by the build.
#include "support/shipped_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/cp932_file.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "estimator/app/core/startup_files.h"
#include "estimator/domains/sekkei/sekkei_sample_tables.h"
#include "estimator/tables/labour_table_file.h"
#include "estimator/tables/table_run_cache.h"
#include "support/temp_folder.h"

using namespace valkaro;
namespace fs = std::filesystem;

namespace {

const fs::path Source = VALKARO_SOURCE_DIR;
const fs::path Program = VALKARO_PROGRAM_DIR;

std::string Folded(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return name;
}

// Each name that equals an earlier one but for letter case, beside that one.
std::vector<std::string> Case_Clashes(const std::vector<std::string>& names) {
    std::map<std::string, std::string> seen;
    std::vector<std::string> clashes;
    for (const std::string& name : names) {
        auto [first, fresh] = seen.emplace(Folded(name), name);
        if (!fresh) clashes.push_back(first->second + " | " + name);
    }
    return clashes;
}

std::vector<std::string> Names_In(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    return names;
}

std::vector<std::string> Listed(const fs::path& list) {
    const sekkei::Sample_List parsed = sekkei::Parse_Sample_Tables(common::Read_File_Bytes(list).text);
    EXPECT_TRUE(parsed.ok) << list << ": " << parsed.message;
    std::vector<std::string> names;
    for (const sekkei::Sample_Table& t : parsed.tables) names.push_back(t.file);
    return names;
}

const fs::path Design_List = Source / "estimator/domains/sekkei/sample_tables.txt";
const fs::path Agri_List = Source / "estimator/domains/norin_sekkei/sample_tables.txt";

bool Offers_17(const std::vector<int>& years) {
    return std::find(years.begin(), years.end(), 17) != years.end();
}

// The utility-tunnel preliminary design table as the design engine reads it from `program` (its first crew
// row's name; empty when it cannot be read).
std::string Design_Table_Row_1(const fs::path& program) {
    fs::path scratch;
    tables::Labour_Table_Buffer t;
    const tables::Table_Read_Result read = tables::Buka_Read(
        tables::Table_Read_Path(program, "17", "SEKEA-00.bug", scratch), tables::Short_18_Format, t);
    return read.ok ? t.Crew_Names[1] : "";
}

}  // namespace

TEST(Shipped_Tables, NoTwoFileNamesDifferOnlyInLetterCase) {
    // What the source ships into roro17 and what the build's lists write beside it.
    std::vector<std::string> shipped = Names_In(Source / "data/roro17");
    for (const fs::path& list : {Design_List, Agri_List})
        for (const std::string& name : Listed(list)) shipped.push_back(name);
    EXPECT_EQ(Case_Clashes(shipped), std::vector<std::string>{});
    // The built program folder as it stands.
    ASSERT_TRUE(fs::is_directory(Program / "roro17"));
    EXPECT_EQ(Case_Clashes(Names_In(Program / "roro17")), std::vector<std::string>{});
}

TEST(Shipped_Tables, TheEditionMarkerIsTheDesignTableInEveryLayout) {
    // The built program folder: the file the edition lists find is the design table itself.
    const auto marker = common::Find_Existing(Program / "roro17" / "sekea-00.bug");
    ASSERT_TRUE(marker.has_value());
    EXPECT_EQ(marker->filename(), "SEKEA-00.bug");
    EXPECT_TRUE(Offers_17(app::General_Edition_Years(Program)));
    EXPECT_EQ(Design_Table_Row_1(Program), "設計計画");

    tables::Labour_Table_Buffer design, empty;
    design.Crew_Names[1] = "設計計画";
    const std::string design_text = tables::Compose_Labour_Table(design, tables::Short_18_Format);
    const std::string empty_text = tables::Compose_Labour_Table(empty, tables::Short_18_Format);
    const struct {
        const char* layout;
        std::vector<std::pair<const char*, const std::string*>> files;  // in roro17
        bool edition;
        const char* row_1;  // of the design table the engine reads
    } layouts[] = {
        {"the table only", {{"SEKEA-00.bug", &design_text}}, true, "設計計画"},
        {"the table named in lower case", {{"sekea-00.bug", &design_text}}, true, "設計計画"},
        {"an older folder with a marker of its own",
         {{"sekea-00.bug", &empty_text}, {"SEKEA-00.bug", &design_text}},
         true,
         "設計計画"},
        {"neither", {}, false, ""},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.layout);
        test_support::Temp_Folder folder;
        fs::create_directories(folder / "roro17");
        for (const auto& [name, text] : l.files)
            ASSERT_TRUE(common::Write_Cp932_File(folder / "roro17" / name, *text).ok);
        EXPECT_EQ(Offers_17(app::General_Edition_Years(folder.Path())), l.edition);
        EXPECT_EQ(Design_Table_Row_1(folder.Path()), l.row_1);
    }
}

TEST(Shipped_Tables, TheListWriterLeavesOneFileOfEachOfItsNames) {
    // A table folder an older build filled: its marker, and a table that the list does not name.
    test_support::Temp_Folder folder;
    folder.Write("roro17/sekea-00.bug", "marker");
    folder.Write("roro17/seked-99.bug", "kept");
    const sekkei::Sample_Write_Result w = sekkei::Write_Sample_Tables(Design_List, folder / "roro17");
    ASSERT_TRUE(w.ok) << w.message;
    EXPECT_EQ(Case_Clashes(Names_In(folder / "roro17")), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(folder / "roro17" / "sekea-00.bug"));
    EXPECT_EQ(folder.Read("roro17/seked-99.bug"), "kept");
    EXPECT_EQ(Design_Table_Row_1(folder.Path()), "設計計画");
}

// Every table the source ships and every one the build writes beside them (the design samples of both design
// domains) is one a run prices from, and one the table editors take as read: it reads whole, and every
// figure that prices a line is a number as written, 0 or more (a blank loss rate, "no loss", included).
TEST(Shipped_Tables, ARunPricesFromEveryTable) {
    int read = 0;
    for (const fs::path& folder : {Source / "data/roro17", Program / "roro17"}) {
        tables::Table_Run_Scope run;
        for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            if (e.path().extension() != ".bug") continue;
            SCOPED_TRACE(name);
            const auto format = test_support::Shipped_Table_Format(name);
            ASSERT_TRUE(format.has_value());
            tables::Labour_Table_Buffer t;
            const tables::Table_Read_Result r = tables::Buka_Read(e.path(), *format, t);
            EXPECT_TRUE(r.ok) << r.message;
            tables::Table_Read_Result shared;
            EXPECT_NE(tables::Run_Table(e.path(), *format, shared), nullptr);
            ++read;
        }
    }
    // Outside a run, as the table editors read them.
    for (const fs::directory_entry& e : fs::directory_iterator(Program / "roro17")) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() != ".bug") continue;
        tables::Labour_Table_Buffer t;
        const tables::Table_Read_Result r =
            tables::Buka_Read(e.path(), *test_support::Shipped_Table_Format(name), t);
        EXPECT_TRUE(r.ok) << r.message;
    }
    EXPECT_GT(read, 1000);
}
