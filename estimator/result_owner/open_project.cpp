#include "estimator/result_owner/open_project.h"

#include <array>
#include <charconv>
#include <random>

#include "common/paths.h"
#include "estimator/project/project_file.h"

namespace valkaro::result_owner {

namespace {

// "RESULTCOPY:NONE", or "RESULTCOPY:" + the copy's size in bytes + ":" + its SHA-256: ASCII, with no comma,
// quote or blank, so that it reads back as written in any sequential file.
constexpr std::string_view Prefix = "RESULTCOPY:";
constexpr std::string_view None = "NONE";

std::string& Note_Text(Global_Block& g) {
    return g.Project_Header.Header_Texts[10];
}

// The conditions item of each domain, in use with any of its work items, and the domain its generator writes
// the entries under.
struct Domain_Flag {
    int flag;
    std::string_view domain;
};
constexpr std::array Domain_Flags = {
    Domain_Flag{1, "$K001"},   Domain_Flag{21, "$K002"},  Domain_Flag{41, "$K003"},
    Domain_Flag{61, "$K004"},  Domain_Flag{71, "$K005"},  Domain_Flag{101, "$K001"},
    Domain_Flag{121, "$K002"}, Domain_Flag{151, "$K006"}, Domain_Flag{161, "$K007"},
    Domain_Flag{181, "$K008"}, Domain_Flag{191, "$K008"},
};

}  // namespace

Result_Copy_Note Copy_Note_Of(const Global_Block& g) {
    std::string_view text = g.Project_Header.Header_Texts[10];
    if (!text.starts_with(Prefix)) return {};
    text.remove_prefix(Prefix.size());
    if (text == None) return No_Copy_Note();
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    Result_Copy_Note note;
    const std::string_view size = text.substr(0, colon);
    const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), note.size);
    if (error != std::errc() || end != size.data() + size.size()) return {};
    const auto digest = common::Digest_From_Text(text.substr(colon + 1));
    if (!digest) return {};
    note.kind = Result_Copy_Note::Kind::Copy;
    note.digest = *digest;
    return note;
}

void Set_Copy_Note(Global_Block& g, const Result_Copy_Note& note) {
    switch (note.kind) {
        case Result_Copy_Note::Kind::Unnoted:
            Note_Text(g).clear();
            break;
        case Result_Copy_Note::Kind::No_Copy:
            Note_Text(g) = std::string(Prefix) + std::string(None);
            break;
        case Result_Copy_Note::Kind::Copy:
            Note_Text(g) =
                std::string(Prefix) + std::to_string(note.size) + ":" + common::Digest_Text(note.digest);
            break;
    }
}

Result_Copy_Note Copy_Note_For(std::string_view copy_bytes) {
    return {Result_Copy_Note::Kind::Copy, copy_bytes.size(), common::Digest_Of(copy_bytes)};
}

Result_Heading Project_Heading(const Global_Block& g) {
    std::vector<std::string> domains;
    for (const Domain_Flag& d : Domain_Flags)
        if (g.Work_Item_Flags[static_cast<std::size_t>(d.flag)] == 1) domains.emplace_back(d.domain);
    return Heading_Of(g.Project_Header.Job_Name, std::move(domains));
}

std::string New_Project_Key() {
    static std::random_device source;
    constexpr char Digits[] = "0123456789abcdef";
    std::string key;
    for (int i = 0; i < 8; ++i) {
        const unsigned word = source();
        for (int shift = 0; shift < 32; shift += 8) {
            const unsigned byte = (word >> shift) & 0xffu;
            key += Digits[byte >> 4];
            key += Digits[byte & 0xfu];
        }
    }
    return key;
}

Open_Project Project_Of(const Global_Block& g, const File_Seen& as_read, bool entries_changed,
                        std::string key, bool had_result) {
    Open_Project p;
    if (!g.Project_Path.empty()) p.file = Project_File_Path(g);
    p.as_read = as_read;
    p.entries_changed = entries_changed;
    p.key = std::move(key);
    p.had_result = had_result;
    p.note = Copy_Note_Of(g);
    p.heading = Project_Heading(g);
    p.job_name = g.Project_Header.Job_Name;
    p.data_folder = common::Data_Folder();
    return p;
}

}  // namespace valkaro::result_owner
