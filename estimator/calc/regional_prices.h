// The regional unit-price choice: the regions and prefectures, the source folder of a prefecture's price
// files under "単価データ", and the install step that copies them into the data folder and sets or clears
// the marker files "K_flg1.ini" and "M_flg1.ini".
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace valkaro::calc {

struct Region {
    std::string_view name;
    std::vector<std::string_view> prefectures;
};

// The seven regions in list order, each with its prefectures in list order.
const std::vector<Region>& Regions();

// The folder name of a prefecture: its text without the last character, "北海道" whole.
std::string Prefecture_Folder_Name(std::string_view prefecture);

// program folder / "単価データ" / region / prefecture folder (found without regard to letter case).
std::filesystem::path Prefecture_Source_Folder(const std::filesystem::path& program_folder,
                                               std::string_view region, std::string_view prefecture);

// The entries of the source folder whose names contain "TAN" in any letter case, in name order.
std::vector<std::string> Price_Entries(const std::filesystem::path& source_folder);

struct Install_Result {
    std::vector<std::string> copied;
    std::vector<std::string> failed;  // "name: why"
    std::vector<std::string> marker_failures;
    std::vector<std::string> notices;  // who can no longer write a file copied over theirs (Write_Result)
};

// Copies the entries into the data folder (each whole or not at all) and sets the marker files.
Install_Result Install_Prefecture_Prices(const std::filesystem::path& program_folder,
                                         const std::filesystem::path& source_folder,
                                         const std::vector<std::string>& entries,
                                         std::string_view prefecture);

}  // namespace valkaro::calc
