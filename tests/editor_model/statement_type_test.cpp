// The statement type a result file shows by its own item codes, in the form Valkaro writes (a value a line)
// and the one nimboEdit writes (quoted fields), and for the shipped soil sample calculated in either type.
#include "editor/model/statement_type.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using editor::Statement_Type;
namespace fs = std::filesystem;

TEST(StatementType, ToldByTheItemCodes) {
    const std::string record = "$K003\r\n 3 \r\n地質業務\r\n$M001\r\n 1 \r\n機械ボーリング\r\n";
    const std::pair<std::string, Statement_Type> cases[] = {
        {record + "$T001\r\n 1 \r\n 1 \r\n", Statement_Type::Summary},
        {record + "$TT001\r\n 1 \r\n 1 \r\n", Statement_Type::Detail},
        {record + "$T999\r\n", Statement_Type::Summary},
        {record + "$TT999\r\n", Statement_Type::Detail},
        {record + "$T000\r\n 0 \r\n", Statement_Type::Unshown},  // lump sums alone: either type
        {"", Statement_Type::Unshown},
        {"\"$K003\",3,\"地質業務\",\"$M001\",1,\"ROW\",\"$T002\",2,1,0\r\n", Statement_Type::Summary},
        {"\"$K003\",3,\"地質業務\",\"$M001\",1,\"ROW\", \"$TT002\",2,1,0\r\n", Statement_Type::Detail},
        // A summary item before a breakdown item (one nimboEdit inserted) makes a detail statement.
        {record + "$T001\r\n 1 \r\n" + record + "$TT002\r\n 2 \r\n", Statement_Type::Detail},
        // Texts that hold the letters inside a field, or a code of another length, are no item codes.
        {record + "$T000\r\n 0 \r\n 1 \r\n単価$TT001,  ,  1 ,式\r\n", Statement_Type::Unshown},
        {record + "$T0012\r\n", Statement_Type::Unshown},
        {record + "$T01\r\n", Statement_Type::Unshown},
    };
    for (const auto& [text, type] : cases) EXPECT_EQ(editor::Statement_Type_Of(text), type) << text;
}

TEST(StatementType, OfTheShippedSampleInEitherType) {
    const fs::path soil = fs::path(VALKARO_FIXTURES_DIR) / "domain_dositu_calc";
    EXPECT_EQ(editor::Statement_Type_Of_File(soil / "sample_summary.dat"), Statement_Type::Summary);
    EXPECT_EQ(editor::Statement_Type_Of_File(soil / "sample_detail.dat"), Statement_Type::Detail);
    EXPECT_EQ(editor::Statement_Type_Of_File(soil / "no_such.dat"), Statement_Type::Unshown);
    EXPECT_EQ(editor::Statement_Type_Of_File(soil), Statement_Type::Unshown);  // a folder
}

}  // namespace
