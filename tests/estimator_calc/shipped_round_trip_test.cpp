// Every shipped file the estimating program reads and writes comes back byte for byte when it is opened
// and saved: the sample projects, each labour table and both price files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/cp932_file.h"
#include "common/regular_file.h"
#include "estimator/calc/price_files.h"
#include "estimator/project/global_block.h"
#include "estimator/project/project_file.h"
#include "estimator/tables/labour_table_file.h"
#include "estimator/tables/table_names.h"
#include "support/shipped_tables.h"

using namespace valkaro;

namespace {

namespace fs = std::filesystem;

// The shipped tree has a data folder of its own inside this one, hence the second "data" in the
// paths below.
const fs::path Shipped = fs::path(VALKARO_SOURCE_DIR) / "data";

// Gives the CP932 file as decoded text, which is what the tests compare. A failed read marks the
// test as failed but does not stop it here.
std::string Decoded(const fs::path& path) {
    const common::Read_Result r = common::Read_Cp932_File(path);
    EXPECT_TRUE(r.ok) << r.message;
    return r.text;
}

TEST(ShippedRoundTrip, SampleProjectsAreSavedAsTheyWereRead) {
    int projects = 0;
    for (const auto& entry : fs::directory_iterator(Shipped / "data")) {
        if (entry.path().extension() != ".ork") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string text = Decoded(entry.path());
        // A fresh block for each project, so no value of the file before can hide one that was not
        // read.
        auto g = std::make_unique<Global_Block>();
        ASSERT_TRUE(Project_Read_Text(*g, text, {}).ok());
        EXPECT_EQ(Project_Text(*g), text);
        ++projects;
    }
    // Without a lower limit, a folder holding no .ork file would pass with nothing compared.
    EXPECT_GE(projects, 7);
}

TEST(ShippedRoundTrip, TheTravelFormulaKeepsItsCommas) {
    const std::string text = Decoded(Shipped / "data" / "サンプル測量.ork");
    auto g = std::make_unique<Global_Block>();
    ASSERT_TRUE(Project_Read_Text(*g, text, {}).ok());
    const std::string saved = Project_Text(*g);
    // The comma inside the quoted text must stay an ASCII comma; the next check rules out the
    // Japanese 、 in its place.
    EXPECT_NE(saved.find("\"測量技師   =  ( 40,900 × 1 + "), std::string::npos);
    EXPECT_EQ(saved.find("40、900"), std::string::npos);
    // Reads the saved text rather than the file into a second block, so a comma that split the
    // quoted value on reading would show as a difference.
    auto h = std::make_unique<Global_Block>();
    ASSERT_TRUE(Project_Read_Text(*h, saved, {}).ok());
    EXPECT_EQ(Project_Text(*h), text);
}

TEST(ShippedRoundTrip, EveryLabourTableIsWrittenAsItWasRead) {
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(Shipped / "roro17")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".bug") continue;
        const auto format = test_support::Shipped_Table_Format(name);
        // A .bug file whose name has no known format is passed over, not failed; the count at the
        // end keeps this from skipping nearly all of them.
        if (!format) continue;
        SCOPED_TRACE(name);
        const std::string text = Decoded(entry.path());
        Labour_Table_Buffer_Record table;
        ASSERT_TRUE(tables::Parse_Labour_Table(text, *format, table).ok);
        EXPECT_EQ(tables::Compose_Labour_Table(table, *format), text);
        ++checked;
    }
    EXPECT_GT(checked, 300);
}

TEST(ShippedRoundTrip, BothPriceFilesAreWrittenAsTheyWereRead) {
    const std::string labour = Decoded(Shipped / "data" / "TANKA17.tnk");
    Unit_Price_Table_Record unit;
    std::int16_t count = 0;
    ASSERT_TRUE(calc::Parse_Tanka(labour, unit, count).complete);
    // Compose while count still holds the labour rows: the material parse below reuses the same
    // variable.
    EXPECT_EQ(calc::Compose_Tanka(unit, count), labour);

    const std::string material = Decoded(Shipped / "data" / "ZAITANKA17.ztn");
    Material_Price_Table_Record mat;
    ASSERT_TRUE(calc::Parse_Zaitanka(material, mat, count).complete);
    EXPECT_EQ(calc::Compose_Zaitanka(mat, count), material);
}

}  // namespace
