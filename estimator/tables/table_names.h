// Where the labour tables lie and what they are called: the table domains with their prefixes, file
// letters and layouts, the table-folder rule ("roro" + edition, "roro1" to "roro3"), the file-name rule and
// the unit list that material and machine rows encode.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace valkaro::tables {

// The three layouts of a table file.
enum class Table_Layout {
    Short,        // ver, BUKAKARI, HIMOKU, KIJYUN, GAINAI, BUKAPAGE
    Full,         // ver, BUKAKARI, ROUMUHI, ZAIRYOU, KIKAI, KIJYUN, ZATUHIN, SAGYOURYOU, BUKAPAGE
    Agri_Survey,  // ver, BUKAKARI, ZAIRYOU, KIKAI, KIJYUN, ZATUHIN, SAGYOURYOU, flags (agricultural
                  // surveying)
};

// How one kind of table file is laid out and which version its writer puts in it.
struct Table_Format {
    Table_Layout layout = Table_Layout::Short;
    // Crew rows of a short-layout file; 18 for the design family, whose files of version 0 hold 15.
    int crew_rows = 15;
    // The version the writer writes: 2, except the agricultural soil tables (full layout, 1) and the
    // agricultural-surveying layout (1).
    int version = 2;

    // Crew rows that a file of this version holds.
    int Crew_Rows_Of(double file_version) const {
        return layout == Table_Layout::Short && crew_rows == 18 && file_version == 0 ? 15 : crew_rows;
    }
};

inline constexpr Table_Format Short_15_Format{Table_Layout::Short, 15, 2};
inline constexpr Table_Format Short_18_Format{Table_Layout::Short, 18, 2};
inline constexpr Table_Format Full_Format{Table_Layout::Full, 15, 2};
inline constexpr Table_Format Full_V1_Format{Table_Layout::Full, 15, 1};
inline constexpr Table_Format Agri_Survey_Format{Table_Layout::Agri_Survey, 15, 1};

// The table domains, each with its own file prefix.
enum class Table_Domain {
    Soku,          // surveying
    Sekkei,        // design
    Dositu,        // soil investigation
    Gesui,         // sewerage
    Koen,          // parks
    Jiki,          // magnetic exploration
    Hosyou,        // compensation
    Suido,         // water supply
    Norin_Sekkei,  // agricultural design
    Norin_Dositu,  // agricultural soil investigation
    Norin_Soku,    // agricultural surveying
};

struct Domain_Info {
    Table_Domain domain;
    std::string_view prefix;
    // File letter of each work-type position of the domain's editor, position 0 first.
    std::string_view letters;
    Table_Format format;
    // Design names keep both digits of a kind position of 10 or more when the content position is below 10.
    bool two_digit_kind;
};

inline constexpr std::array<Domain_Info, 11> Domains = {{
    {Table_Domain::Soku, "SOKU", "KSHRYUAB", Short_15_Format, false},
    {Table_Domain::Sekkei, "SEKE", "DCSHTIUKABEFGLM", Short_18_Format, true},
    {Table_Domain::Dositu, "DOSI", "BSGAKTUNJLM", Full_Format, false},
    {Table_Domain::Gesui, "GESUI", "ABCDEF", Short_15_Format, false},
    {Table_Domain::Koen, "KOEN", "ABCDEF", Short_15_Format, false},
    {Table_Domain::Jiki, "JIKI", "ABCDEF", Full_Format, false},
    {Table_Domain::Hosyou, "HOSYO", "ABCDE", Short_18_Format, false},
    {Table_Domain::Suido, "SUIDO", "ABCEFGHIJKLMNOP", Short_15_Format, false},
    {Table_Domain::Norin_Sekkei, "NORIN_SEKE", "ABCDEFGHIJKLMNOPQRSTUVW", Short_18_Format, false},
    {Table_Domain::Norin_Dositu, "NORIN_DOSI", "ABCDEFGHI", Full_V1_Format, false},
    {Table_Domain::Norin_Soku, "NORIN_SOKU", "ABCDEFGHI", Short_15_Format, false},
}};

const Domain_Info& Domain_Of(Table_Domain domain);

// The file letter of a work-type position; '\0' when the position names no work type.
char Work_Type_Letter(Table_Domain domain, int work_type);

// The table number behind "-": the kind's first digit (both digits in the design names when the content
// is below 10) and the content in decimal (one digit below 10, two from 10 on). "" for a negative position.
std::string Table_Number(int kind, int content, bool two_digit_kind);

// prefix + letter + "-" + number + ".bug"; "" when the work type has no letter or a position is negative.
std::string Table_File_Name(Table_Domain domain, int work_type, int kind, int content);

// The light-van table, read in the agricultural-surveying layout at every edition.
inline constexpr std::string_view Light_Van_Table = "NORIN_SOKUF-00.bug";

// Whether an agricultural surveying table is in the agricultural-surveying layout: the light-van table
// always, the others up to agricultural edition 16; from 17 on they are in the short layout.
bool Uses_Agri_Survey_Layout(std::string_view file_name, int agri_edition);

// The edition as a folder suffix: its decimal digits without sign, at most the first two.
std::string Edition_Suffix(int edition);

// Folder suffix from an editor's table-set list: position 0 ("基本") gives the edition, 1 to 3 give
// "1" to "3". Any other position gives "" (the folder "roro" itself, as before any choice).
std::string Table_Set_Suffix(int position, int edition);

// Folder suffix from a domain's table-set choice as the engines read it: 0 the edition's decimal digits
// without sign, all of them, 1 "1", 2 "2", any other value "3".
std::string Engine_Table_Suffix(double choice, int edition);

// The table folder "roro" + suffix under the program folder, found without regard to letter case; the
// path as given when it does not exist.
std::filesystem::path Table_Folder(const std::filesystem::path& program_folder, std::string_view suffix);

// Full path of a table file, folder and file found without regard to letter case.
std::filesystem::path Table_File_Path(const std::filesystem::path& program_folder, std::string_view suffix,
                                      std::string_view file_name);
// The same without a copy of the path: within a run the reference names the run's copy and holds as
// Table_Read_Path's does; outside a run the path is worked out into `scratch` and names that.
const std::filesystem::path& Table_File_Path(const std::filesystem::path& program_folder,
                                             std::string_view suffix, std::string_view file_name,
                                             std::filesystem::path& scratch);

// The path an engine hands to Buka_Read: Table_Folder(program_folder, suffix) / file_name, the file's name
// as given (Buka_Read finds it without regard to letter case). Within a run the path is worked out once
// and the run keeps it: the reference names the run's copy and holds until the run ends or forgets what
// it has read (Forget_Table_Reads). Outside a run it is worked out afresh into `scratch` and names that.
const std::filesystem::path& Table_Read_Path(const std::filesystem::path& program_folder,
                                             std::string_view suffix, std::string_view file_name,
                                             std::filesystem::path& scratch);

// The unit list: position 0 to 17 as the material and machine rows and the material prices store it.
inline constexpr std::array<std::string_view, 18> Unit_List = {
    "人", "ｍ", "個", "本", "箱", "式", "㍑", "日", "㎏", "組", "m3", "m2", "試料", "箇所", "枚", "時", "t", "巻",
};
// The units the general editors offer: the list without "巻".
inline constexpr int General_Editor_Units = 17;
// The units the agricultural soil editor offers: the first twelve, "人" to "m2".
inline constexpr int Agri_Soil_Units = 12;

// The unit text of a position; "" outside the list.
std::string_view Unit_Text(int position);

}  // namespace valkaro::tables
