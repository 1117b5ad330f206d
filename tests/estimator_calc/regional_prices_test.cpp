// The regional price choice: folder names, the entries taken, the copies and the marker files.
#include "estimator/calc/regional_prices.h"

#include "support/program_folder_test.h"

using namespace valkaro::calc;

namespace {

namespace fs = std::filesystem;

class Regional_Test : public test_support::Program_Folder_Test {};

TEST_F(Regional_Test, FolderNamesDropTheLastCharacterExceptHokkaido) {
    EXPECT_EQ(Prefecture_Folder_Name("北海道"), "北海道");
    EXPECT_EQ(Prefecture_Folder_Name("東京都"), "東京");
    EXPECT_EQ(Prefecture_Folder_Name("京都府"), "京都");
    // The region name goes into the path unchanged and only the prefecture is shortened, so 東京都
    // under 関東・甲信越 ends in the folder 東京.
    EXPECT_EQ(Prefecture_Source_Folder(folder, "関東・甲信越", "東京都"),
              folder / "単価データ" / "関東・甲信越" / "東京");
    EXPECT_EQ(Regions().size(), 7u);
    EXPECT_EQ(Regions()[6].prefectures.size(), 8u);
}

TEST_F(Regional_Test, InstallsPriceFilesAndMarkers) {
    const fs::path source = folder / "単価データ" / "九州・沖縄" / "鹿児島";
    Write(source / "TANKA16.tnk", "1\r\n");
    Write(source / "ZAITANKA16.ztn", "10000\r\n");
    // A name in small letters has to be taken like the others, while readme.txt below has to be
    // left out.
    Write(source / "tanka17.tnk", "0\r\n");
    Write(source / "readme.txt", "x");
    Write("data/syoki.ini", "settings");
    // A marker left from an earlier choice, which installing for 鹿児島県 has to remove.
    Write("data/M_flg1.ini", "old");
    const auto entries = Price_Entries(source);
    // The order counts here too: capitals sort before small letters, so tanka17.tnk comes last.
    EXPECT_EQ(entries, (std::vector<std::string>{"TANKA16.tnk", "ZAITANKA16.ztn", "tanka17.tnk"}));
    Install_Result r = Install_Prefecture_Prices(folder, source, entries, "鹿児島県");
    EXPECT_EQ(r.copied.size(), 3u);
    EXPECT_TRUE(r.failed.empty());
    EXPECT_TRUE(fs::exists(folder / "data" / "K_flg1.ini"));
    EXPECT_FALSE(fs::exists(folder / "data" / "M_flg1.ini"));
    // A name with no file in the source is reported in failed, yet the markers still change over
    // from K_flg1.ini to M_flg1.ini.
    r = Install_Prefecture_Prices(folder, source, {"gone.tnk"}, "宮城県");
    EXPECT_TRUE(r.copied.empty());
    EXPECT_EQ(r.failed.size(), 1u);
    EXPECT_FALSE(fs::exists(folder / "data" / "K_flg1.ini"));
    EXPECT_TRUE(fs::exists(folder / "data" / "M_flg1.ini"));
    // With no entries and a third prefecture, the marker set by the call before still has to go.
    Install_Prefecture_Prices(folder, source, {}, "東京都");
    EXPECT_FALSE(fs::exists(folder / "data" / "M_flg1.ini"));
}

}  // namespace
