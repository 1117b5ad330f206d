// The small files the main window reads at start and when a project is opened or closed: "Drive.ini",
// "page.ini", the display name of "orsensettei.ini"; the caption built from them; and the places of the
// programs and files the window names (editor, material prices).
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/global_block.h"

namespace valkaro::app {

inline constexpr std::string_view Product_Title = "Quillon";
inline constexpr std::string_view Editor_Program = "nimboEdit";
inline constexpr std::string_view Output_Program = "brevak";

// Each start-up file, when it is there but cannot be read whole (a folder, a pipe, empty, not CP932, a loop
// of links, a value that does not fit its place, a line too many), says so in `problem`: Japanese, naming the
// file and the line, and what the program starts on instead. A missing file is no problem.

// The three values of "Drive.ini"; a missing file or value gives empty texts.
struct Drive_Settings {
    std::array<std::string, 3> paths;
    std::string problem;
};
Drive_Settings Read_Drive_Paths(const std::filesystem::path& data_folder);

// Creates "page.ini" holding `page_prefix` as one line when no file of that name exists in any letter
// case; an existing file is not touched. False when the file could not be created.
bool Ensure_Page_File(const std::filesystem::path& data_folder, std::string_view page_prefix);
// The first value of "page.ini"; empty when missing.
struct Page_Settings {
    std::string prefix;
    std::string problem;
};
Page_Settings Read_Page_Prefix(const std::filesystem::path& data_folder);

// "orsensettei.ini": a number (the about box's font flag) and the display name.
struct Product_Settings {
    int flag = 0;
    std::string display_name;
    std::string problem;
};
Product_Settings Read_Product_Settings(const std::filesystem::path& data_folder);

// "Quillon   [" + display name + "] " + drive prefix + project path.
std::string Main_Caption(std::string_view display_name, std::string_view drive_prefix,
                         std::string_view project_path);

// The material-price file of a price year: data folder + "ZAITANKA" + the first two characters of the
// year's digits + ".ztn".
std::filesystem::path Material_Price_File(const std::filesystem::path& data_folder, int material_year);

// The editor counts as present when the program folder holds a file stored exactly as "nimboEdit".
bool Editor_Present(const std::filesystem::path& program_folder);

// A project name chosen without an extension gets ".ork".
std::filesystem::path With_Project_Extension(const std::filesystem::path& chosen);

// What the save dialog proposes: the project's file; else, when the job name is to be proposed and is not
// empty, the job name with ".ork" in the data folder; else the data folder itself, with no name.
std::filesystem::path Proposed_Project_File(const std::string& project_path, const std::string& job_name,
                                            bool propose_job_name, const std::filesystem::path& data_folder);

// A chosen name with nothing before its first dot (".ork", typed without a job name) would make a hidden
// project file and a hidden result copy; such a name is refused.
bool Hidden_Project_Name(const std::filesystem::path& chosen);

// The two-digit years 13 to 50 for which a file exists, in ascending order:
std::vector<int> Labour_Price_Years(const std::filesystem::path& data_folder);    // "tanka" + dd + ".tnk"
std::vector<int> Material_Price_Years(const std::filesystem::path& data_folder);  // "zaitanka" + dd + ".ztn"
// General editions: "sekea-00.bug" in "roro" + dd, found without regard to letter case. The design table
// "SEKEA-00.bug" of the edition's folder is that file (on the original platform the two names were one), so
// the folder needs no marker of its own, and none is shipped: beside the table it would be a second file
// that a file system ignoring case cannot hold.
std::vector<int> General_Edition_Years(const std::filesystem::path& program_folder);
// Agricultural editions: "norin_sekea-00.bug" up to 16, "norin_flg" from 17.
std::vector<int> Agri_Edition_Years(const std::filesystem::path& program_folder);

}  // namespace valkaro::app
