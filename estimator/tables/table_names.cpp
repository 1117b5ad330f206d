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

std::filesystem::path Resolve_Table_Folder(const std::filesystem::path& program_folder,
                                           std::string_view suffix) {
    std::string name = "roro";
    name += suffix;
    return Resolve_Table_Path(program_folder, name);
}

// The key under which the run remembers one answer: what was asked (`kind`), the program folder, the suffix
// and the file name. The parts are joined by NUL, which no path and no name holds, so two different
// questions never share a key. Built in place: no new string for every item.
const std::string& Run_Key(char kind, const std::filesystem::path& program_folder, std::string_view suffix,
                           std::string_view file_name) {
    thread_local std::string key;
    key.assign(1, kind);
    key += program_folder.native();
    key += '\0';
    key += suffix;
    key += '\0';
    key += file_name;
    return key;
}

}  // namespace

std::filesystem::path Table_Folder(const std::filesystem::path& program_folder, std::string_view suffix) {
    if (!Table_Run_Active()) return Resolve_Table_Folder(program_folder, suffix);
    // Within a run every item asks again for the same folder: the answer is remembered whole, so the path
    // is neither joined nor split again.
    if (const std::filesystem::path* known = Remembered_Path(Run_Key('F', program_folder, suffix, {})))
        return *known;
    std::filesystem::path folder = Resolve_Table_Folder(program_folder, suffix);
    Remember_Path(Run_Key('F', program_folder, suffix, {}), folder);
    return folder;
}

std::filesystem::path Table_File_Path(const std::filesystem::path& program_folder, std::string_view suffix,
                                      std::string_view file_name) {
    std::filesystem::path scratch;
    const std::filesystem::path& path = Table_File_Path(program_folder, suffix, file_name, scratch);
    if (&path == &scratch) return scratch;
    return path;
}

const std::filesystem::path& Table_File_Path(const std::filesystem::path& program_folder,
                                             std::string_view suffix, std::string_view file_name,
                                             std::filesystem::path& scratch) {
    if (!Table_Run_Active()) {
        scratch = Resolve_Table_Path(Table_Folder(program_folder, suffix), file_name);
        return scratch;
    }
    // Within a run every item asks again for the few tables there are: the answer is remembered whole.
    if (const std::filesystem::path* known = Remembered_Path(Run_Key('P', program_folder, suffix, file_name)))
        return *known;
    scratch = Resolve_Table_Path(Table_Folder(program_folder, suffix), file_name);
    // The key is built again: Table_Folder builds its own in the same buffer.
    const std::string& key = Run_Key('P', program_folder, suffix, file_name);
    Remember_Path(key, scratch);
    if (const std::filesystem::path* kept = Remembered_Path(key)) return *kept;
    return scratch;
}

const std::filesystem::path& Table_Read_Path(const std::filesystem::path& program_folder,
                                             std::string_view suffix, std::string_view file_name,
                                             std::filesystem::path& scratch) {
    if (!Table_Run_Active()) {
        scratch = Table_Folder(program_folder, suffix) / std::filesystem::path(std::string(file_name));
        return scratch;
    }
    if (const std::filesystem::path* known = Remembered_Path(Run_Key('R', program_folder, suffix, file_name)))
        return *known;
    scratch = Table_Folder(program_folder, suffix) / std::filesystem::path(std::string(file_name));
    // The key is built again (Table_Folder builds its own in the same buffer); the run's own copy is what
    // this and every later item is handed.
    const std::string& key = Run_Key('R', program_folder, suffix, file_name);
    Remember_Path(key, scratch);
    if (const std::filesystem::path* kept = Remembered_Path(key)) return *kept;
    return scratch;
}

std::string_view Unit_Text(int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= Unit_List.size()) return "";
    return Unit_List[static_cast<std::size_t>(position)];
}

}  // namespace valkaro::tables
