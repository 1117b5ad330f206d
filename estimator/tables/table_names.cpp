#include "estimator/tables/table_names.h"

#include <cmath>
#include <cstdlib>

#include "common/paths.h"
#include "estimator/tables/table_run_cache.h"

namespace valkaro::tables {
namespace {

bool Same_Name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

}  // namespace

const Domain_Info& Domain_Of(Table_Domain domain) {
    for (const Domain_Info& info : Domains)
        if (info.domain == domain) return info;
    return Domains[0];  // every enumerator has a row; checked by the tests
}

char Work_Type_Letter(Table_Domain domain, int work_type) {
    std::string_view letters = Domain_Of(domain).letters;
    if (work_type < 0 || static_cast<std::size_t>(work_type) >= letters.size()) return '\0';
    return letters[static_cast<std::size_t>(work_type)];
}

std::string Table_Number(int kind, int content, bool two_digit_kind) {
    if (kind < 0 || content < 0) return "";
    std::string kind_text = std::to_string(kind);
    if (!(two_digit_kind && content < 10)) kind_text = kind_text.substr(0, 1);
    return kind_text + std::to_string(content);
}

std::string Table_File_Name(Table_Domain domain, int work_type, int kind, int content) {
    const Domain_Info& info = Domain_Of(domain);
    char letter = Work_Type_Letter(domain, work_type);
    std::string number = Table_Number(kind, content, info.two_digit_kind);
    if (letter == '\0' || number.empty()) return "";
    return std::string(info.prefix) + letter + "-" + number + ".bug";
}

bool Uses_Agri_Survey_Layout(std::string_view file_name, int agri_edition) {
    return Same_Name(file_name, Light_Van_Table) || agri_edition <= 16;
}

std::string Edition_Suffix(int edition) {
    std::string digits = std::to_string(std::abs(edition));
    return digits.substr(0, 2);
}

std::string Table_Set_Suffix(int position, int edition) {
    if (position == 0) return Edition_Suffix(edition);
    if (position >= 1 && position <= 3) return std::to_string(position);
    return "";
}

std::string Engine_Table_Suffix(double choice, int edition) {
    // The engines name the folder by the whole edition number: edition 123 is "roro123", never "roro12".
    if (choice == 0) return std::to_string(std::abs(edition));
    if (choice == 1) return "1";
    if (choice == 2) return "2";
    return "3";
}

namespace {

// common::Resolve_In through the run's look-ups.
std::filesystem::path Resolve_Table_Path(const std::filesystem::path& folder, std::string_view name) {
    std::filesystem::path wanted = folder / std::filesystem::path(std::string(name));
    if (auto found = Find_Table_Path(wanted)) return *found;
    return wanted;
}

}  // namespace

std::filesystem::path Table_Folder(const std::filesystem::path& program_folder, std::string_view suffix) {
    return Resolve_Table_Path(program_folder, "roro" + std::string(suffix));
}

std::filesystem::path Table_File_Path(const std::filesystem::path& program_folder, std::string_view suffix,
                                      std::string_view file_name) {
    if (!Table_Run_Active()) return Resolve_Table_Path(Table_Folder(program_folder, suffix), file_name);
    // Within a run every item asks again for the few tables there are: the answer is remembered whole.
    thread_local std::string key;  // built in place: no new string for every item
    key.assign(program_folder.native());
    key += '\n';
    key += suffix;
    key += '\n';
    key += file_name;
    if (const std::filesystem::path* known = Remembered_Path(key)) return *known;
    std::filesystem::path path = Resolve_Table_Path(Table_Folder(program_folder, suffix), file_name);
    Remember_Path(key, path);
    return path;
}

std::string_view Unit_Text(int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= Unit_List.size()) return "";
    return Unit_List[static_cast<std::size_t>(position)];
}

}  // namespace valkaro::tables
