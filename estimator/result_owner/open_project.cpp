#include "estimator/result_owner/open_project.h"

#include <array>
#include <charconv>
#include <random>
#include <utility>
#include <vector>

#include "common/paths.h"
#include "estimator/project/project_file.h"

namespace valkaro::result_owner {

namespace {

// "RESULTCOPY:NONE", or "RESULTCOPY:" + the copy's size in bytes + ":" + its SHA-256, then, where the save knew
// them, ":ENTRIES=" + the digest of the entries it was calculated from and ":EDITED" or ":CALCULATED": ASCII, with no
// comma, quote or blank, so that it reads back as written in any sequential file. A note of the form before
// (size and digest alone) reads with the entries and the edit unknown.
constexpr std::string_view Prefix = "RESULTCOPY:";
constexpr std::string_view None = "NONE";
constexpr std::string_view Entries_Mark = "ENTRIES=";
constexpr std::string_view Edited = "EDITED";
constexpr std::string_view Calculated = "CALCULATED";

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
    // The fields between the colons, in their order.
    std::vector<std::string_view> fields;
    for (std::size_t colon; (colon = text.find(':')) != std::string_view::npos; text.remove_prefix(colon + 1))
        fields.push_back(text.substr(0, colon));
    fields.push_back(text);
    if (fields.size() < 2 || fields[0].empty()) return {};
    Result_Copy_Note note;
    const std::string_view size = fields[0];
    const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), note.size);
    if (error != std::errc() || end != size.data() + size.size()) return {};
    const auto digest = common::Digest_From_Text(fields[1]);
    if (!digest) return {};
    note.digest = *digest;
    std::size_t next = 2;
    if (next < fields.size() && fields[next].starts_with(Entries_Mark)) {
        note.entries = common::Digest_From_Text(fields[next].substr(Entries_Mark.size()));
        if (!note.entries) return {};
        ++next;
    }
    if (next < fields.size() && (fields[next] == Edited || fields[next] == Calculated)) {
        note.edited = fields[next] == Edited ? Edit_Known::Yes : Edit_Known::No;
        ++next;
    }
    if (next != fields.size()) return {};
    note.kind = Result_Copy_Note::Kind::Copy;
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
        case Result_Copy_Note::Kind::Copy: {
            std::string text =
                std::string(Prefix) + std::to_string(note.size) + ":" + common::Digest_Text(note.digest);
            if (note.entries) text += ":" + std::string(Entries_Mark) + common::Digest_Text(*note.entries);
            if (note.edited != Edit_Known::Unknown)
                text += ":" + std::string(note.edited == Edit_Known::Yes ? Edited : Calculated);
            Note_Text(g) = std::move(text);
            break;
        }
    }
}

Result_Copy_Note Copy_Note_For(std::string_view copy_bytes, std::optional<common::Digest> entries,
                               Edit_Known edited) {
    return {Result_Copy_Note::Kind::Copy, copy_bytes.size(), common::Digest_Of(copy_bytes), entries, edited};
}

bool Notes_Copy(const Result_Copy_Note& note, std::string_view bytes) {
    return note.kind == Result_Copy_Note::Kind::Copy && note.size == bytes.size() &&
           note.digest == common::Digest_Of(bytes);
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

common::Digest Entries_Digest(Global_Block& g) {
    // The in-use flags are worked out from the entries (Work_Flag_Set), or read as a file of whatever version
    // wrote them: they are no entries of their own.
    std::string note = std::exchange(Note_Text(g), std::string());
    const auto flags = g.Work_Item_Flags;
    g.Work_Item_Flags.fill(0);
    const common::Digest digest = common::Digest_Of(Project_Text(g));
    g.Work_Item_Flags = flags;
    Note_Text(g) = std::move(note);
    return digest;
}

void Project_Record::Started(const File_Seen& file) {
    before_ = std::move(now_);
    now_ = State{};
    now_.file = file;
}

void Project_Record::Read_Failed() {
    now_ = before_;
}

Open_Project Project_Of(const Global_Block& g, const Project_Record& record, bool entries_changed,
                        const std::optional<common::Digest>& entries) {
    Open_Project p;
    if (!g.Project_Path.empty()) p.file = Project_File_Path(g);
    p.as_read = record.File();
    p.entries_changed = entries_changed;
    p.entries = entries;
    p.key = record.Key();
    p.had_result = record.Had_Result();
    p.note = Copy_Note_Of(g);
    p.heading = Project_Heading(g);
    p.job_name = g.Project_Header.Job_Name;
    p.data_folder = common::Data_Folder();
    return p;
}

}  // namespace valkaro::result_owner
