#include "estimator/result_owner/stamp_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <memory>

#include "common/cp932_file.h"
#include "common/regular_file.h"
#include "common/user_names.h"
#include "estimator/project/project_file.h"
#include "estimator/result_owner/standing.h"

namespace valkaro::result_owner {

namespace fs = std::filesystem;

namespace {

// What a field of the stamp holds after an event.
enum class Field {
    Keep,   // as the stamp that stands has it
    Event,  // as the event says
    Read,   // as the result there, read at the event's version, holds it
    Clear,  // nothing
};

struct Rule {
    Event event;
    bool needs_telling;  // written only over a stamp that tells
    Field project, entries, key, forms, held_edit, given_up, opened;
    bool coming;  // marked for a result coming
};

// clang-format off
// The table of the stamp's writes: for each event, where each field of the stamp comes from. `forms` are the
// heading and the unedited forms of the result; `read` takes them (or the version given up) from the result
// as it stands at the event's version: where another stands there meanwhile, nothing is written (a mark of a
// result coming stays, and tells nothing).
//
//  event       needs telling  project  entries  key    forms  held edit  given up  opened  coming
//  Coming      no             keep     keep     keep   keep   keep       keep      keep    set
//  Calculated  no             event    event    event  read   event      clear     clear   clear
//  Copy_Back   no             event    event    event  read   event      clear     clear   clear
//  Opened      no             event    event    clear  read   event      clear     event   clear
//  Taken_Back  yes            keep     keep     event  keep   keep       keep      keep    clear
//  Saved       yes            event    keep     event  keep   keep       keep      keep    clear
//  Given_Up    yes            keep     keep     keep   keep   keep       read      keep    clear
//
// A command that puts a result there says whose it is and from what entries as the command knows it then
// (the calculation: the project file as it was read, holding the entries calculated, or none where those
// entries were saved in no file; a copy put back or opened: the note of the project file it was saved with).
// Taking it back and saving it carry that on for the same result: whose it is changes, and, with a save, the
// file that now holds it; what it was calculated from stays.
// clang-format on
constexpr std::array Rules = {
    // clang-format off
    Rule{Event::Coming,     false, Field::Keep,  Field::Keep,  Field::Keep,  Field::Keep, Field::Keep,  Field::Keep,  Field::Keep,  true},
    Rule{Event::Calculated, false, Field::Event, Field::Event, Field::Event, Field::Read, Field::Event, Field::Clear, Field::Clear, false},
    Rule{Event::Copy_Back,  false, Field::Event, Field::Event, Field::Event, Field::Read, Field::Event, Field::Clear, Field::Clear, false},
    Rule{Event::Opened,     false, Field::Event, Field::Event, Field::Clear, Field::Read, Field::Event, Field::Clear, Field::Event, false},
    Rule{Event::Taken_Back, true,  Field::Keep,  Field::Keep,  Field::Event, Field::Keep, Field::Keep,  Field::Keep,  Field::Keep,  false},
    Rule{Event::Saved,      true,  Field::Event, Field::Keep,  Field::Event, Field::Keep, Field::Keep,  Field::Keep,  Field::Keep,  false},
    Rule{Event::Given_Up,   true,  Field::Keep,  Field::Keep,  Field::Keep,  Field::Keep, Field::Keep,  Field::Read,  Field::Keep,  false},
    // clang-format on
};

const Rule& Rule_Of(Event event) {
    for (const Rule& rule : Rules)
        if (rule.event == event) return rule;
    return Rules.front();
}

// Applies `field` to one member: from the stamp that stood, the event, or cleared.
template <typename T>
void Apply(Field field, T& member, const T& from_event) {
    if (field == Field::Event) member = from_event;
    if (field == Field::Clear) member = T{};
}

// The result there read as the version a command put there: nothing where another stands there meanwhile.
std::optional<Result_Content> Content_At(const fs::path& result_file, const fs::path& program_folder,
                                         const common::File_Version& version) {
    common::Read_Result read = common::Read_File_Bytes(result_file, common::Default_Max_File_Bytes, &version);
    if (!read.ok) return std::nullopt;
    return Result_Content(std::move(read.text), program_folder);
}

}  // namespace

common::Write_Result Note(const fs::path& result_file, const fs::path& program_folder, const Stamp_Event& e) {
    const common::Write_Result nothing{true, {}, {}, {}};
    const Rule& rule = Rule_Of(e.event);
    const Stamp_Read standing = Read_Result_Stamp(result_file);
    if (rule.needs_telling && !standing.Tells()) return nothing;
    Result_Stamp stamp = standing.state == Stamp_Read::State::Read ? standing.stamp : Result_Stamp{};
    const Result_Stamp before = stamp;
    std::optional<Result_Content> content;
    if (rule.forms == Field::Read || rule.given_up == Field::Read) {
        content = Content_At(result_file, program_folder, e.version);
        if (!content) return nothing;
    }
    Apply(rule.project, stamp.project, e.project);
    Apply(rule.entries, stamp.entries, e.entries);
    Apply(rule.key, stamp.key, e.key);
    Apply(rule.held_edit, stamp.held_edit, e.held_edit);
    Apply(rule.opened, stamp.opened, e.opened);
    if (rule.forms == Field::Read) {
        stamp.heading = Heading_Digest(content->Heading());
        // nimboEdit opened on it and closed without a change writes the same statement back in its own form:
        // nothing of it is lost either.
        stamp.unedited = {content->Bytes_Digest()};
        if (content->Statement_Digest() != content->Bytes_Digest())
            stamp.unedited.push_back(content->Statement_Digest());
    }
    if (rule.given_up == Field::Read) stamp.given_up = Given_Up_Result{e.version, content->Bytes_Digest()};
    if (rule.given_up == Field::Clear) stamp.given_up.reset();
    stamp.coming = rule.coming;
    if (standing.state == Stamp_Read::State::Read && stamp == before) return nothing;
    return Write_Result_Stamp(result_file, stamp);
}

Stamp_Event Calculated_Event(const Open_Project& before, const std::optional<common::Digest>& entries_after,
                             const common::File_Version& version) {
    Stamp_Event e;
    e.event = Event::Calculated;
    e.version = version;
    // Entries read from a file and not changed since are that file's entries, whoever wrote it; entries
    // changed since were saved in no file: once they are gone, the project does not take the result back.
    if (!before.file.empty()) {
        if (!before.entries_changed && before.as_read.path == before.file.lexically_normal())
            e.project = before.as_read;
        else
            e.project.path = before.file.lexically_normal();
    }
    if (before.entries) e.entries.push_back(*before.entries);
    if (entries_after && (e.entries.empty() || e.entries.front() != *entries_after))
        e.entries.push_back(*entries_after);
    e.key = before.key;
    e.held_edit = Edit_Known::No;
    return e;
}

Stamp_Event Taken_Back_Event(const Open_Project& project) {
    Stamp_Event e;
    e.event = Event::Taken_Back;
    e.key = project.key;
    return e;
}

Stamp_Event Saved_Event(const Open_Project& project, const File_Seen& written) {
    Stamp_Event e;
    e.event = Event::Saved;
    e.project = written;
    e.key = project.key;
    return e;
}

common::Write_Result Note_Let_Go(const Facts& f, bool discarded) {
    if (!discarded || !Is_Own(Standing_Of(f)) || !f.content) return {true, {}, {}, {}};
    Stamp_Event e;
    e.event = Event::Given_Up;
    e.version = f.version;
    return Note(f.result_file, f.program_folder, e);
}

namespace {

// Why the stamp could not be written, and by whom it can: the reason the write gives, and where the file is
// another user's, whose it is and who this user is.
std::string Why_Not_Written(const fs::path& stamp, const std::string& reason) {
    std::string why = reason;
    struct stat st {};
    if (::lstat(stamp.c_str(), &st) == 0 && st.st_uid != ::geteuid())
        why += "\n" + stamp.string() + " はユーザー " + common::User_Name(st.st_uid) + " のファイルで、このユーザー（" +
               common::User_Name(::geteuid()) + "）は書き込めません。";
    return why;
}

}  // namespace

Put_Gate Before_Result_Put(const fs::path& result_file) {
    Put_Gate gate;
    const Stamp_Read standing = Read_Result_Stamp(result_file);
    const common::Write_Result w = Note(result_file, {}, Stamp_Event{});
    if (w.ok) return gate;
    const fs::path stamp = Result_Stamp_File(result_file);
    const std::string why = Why_Not_Written(stamp, w.message);
    if (standing.Tells()) {
        // The stamp that stands would pass the new result for the one it tells of.
        gate.go = false;
        gate.told = "計算結果の持ち主の記録 " + stamp.string() + " を書き込めないため、" + result_file.string() +
                    " を置き換えませんでした。\n" + why +
                    "\nこのファイルを書き込めるようにしてから、やり直してください。";
        return gate;
    }
    gate.told = "計算結果の持ち主の記録 " + stamp.string() + " を書き込めませんでした。\n" + why + "\n" +
                result_file.string() +
                " は、どの業務の計算結果か確かめられないものとして扱います（業務を開いても取り込まず、保存しても"
                "業務の計算結果のコピーにしません）。このファイルを書き込めるようにしてください。";
    return gate;
}

namespace {

// Puts `bytes` (or the file `from`, where `bytes` is none) over the result, after the gate.
Result_Put Put_Over_Result(const fs::path& result_file, const fs::path& from, const std::string* bytes) {
    Result_Put put;
    std::error_code ec;
    if (fs::equivalent(from, result_file, ec)) {
        put.ok = true;
        put.version = common::Version_Of(result_file);
        return put;
    }
    const Put_Gate gate = Before_Result_Put(result_file);
    if (!gate.go) {
        put.message = gate.told;
        return put;
    }
    const common::Write_Result w = bytes ? common::Replace_File_Whole(result_file, *bytes)
                                         : common::Copy_File_Whole(from, result_file);
    if (!w.ok) {
        put.message = w.message;
        return put;
    }
    put.ok = true;
    put.version = w.version;
    put.notice = w.notice;
    if (!gate.told.empty()) put.notice += (put.notice.empty() ? "" : "\n") + gate.told;
    return put;
}

void Stamped(Result_Put& put, const fs::path& result_file, const fs::path& program_folder, Stamp_Event e) {
    e.version = put.version;
    const common::Write_Result w = Note(result_file, program_folder, e);
    // A stamp the gate could write and this one could not: it stays marked, and tells nothing of the result.
    if (!w.ok && put.notice.find(Result_Stamp_File(result_file).string()) == std::string::npos)
        put.notice += (put.notice.empty() ? "" : "\n") + w.message;
}

}  // namespace

Result_Put Put_Copy_Back(const Facts& f) {
    if (f.copy.state != Copy_Read::State::Its_Own || !f.copy.content) return {false, f.copy.message, {}, {}};
    Result_Put put = Put_Over_Result(f.result_file, f.copy.path, &f.copy.content->Bytes());
    if (!put.ok) {
        put.message = "前回の計算結果をデータフォルダに戻せませんでした。\n" + put.message;
        return put;
    }
    Stamp_Event e;
    e.event = Event::Copy_Back;
    e.project = f.project.as_read;
    if (f.project.note.entries) e.entries = {*f.project.note.entries};
    e.key = f.project.key;
    e.held_edit = f.project.note.edited;
    Stamped(put, f.result_file, f.program_folder, e);
    return put;
}

namespace {

// The project whose copy `bytes` at `copy` is, as the project file beside it notes: the file, what its note
// says of the copy's entries and edit. None where no project file stands beside it, it cannot be read, or its
// note names another copy (an earlier version's file that notes none: where its job name is the copy's).
struct Copy_Owner {
    File_Seen project;
    std::vector<common::Digest> entries;
    Edit_Known edited = Edit_Known::Unknown;
};
std::optional<Copy_Owner> Owner_Of_Copy(const fs::path& copy, const Result_Content& content) {
    const auto project_file = Project_Beside(copy);
    if (!project_file) return std::nullopt;
    const common::Read_Result text = common::Read_Cp932_File(*project_file);
    if (!text.ok) return std::nullopt;
    auto g = std::make_unique<Global_Block>();
    if (!Project_Read_Text(*g, text.text, [](Global_Block&) {}).ok()) return std::nullopt;
    const Result_Copy_Note note = Copy_Note_Of(*g);
    const bool its = note.kind == Result_Copy_Note::Kind::Copy ? Notes_Copy(note, content.Bytes())
                     : note.kind == Result_Copy_Note::Kind::Unnoted
                         ? !Of_Another_Job(content, g->Project_Header.Job_Name)
                         : false;
    if (!its) return std::nullopt;
    Copy_Owner owner{See_File(*project_file), {}, note.edited};
    if (note.entries) owner.entries = {*note.entries};
    return owner;
}

}  // namespace

Result_Put Put_Chosen(const fs::path& result_file, const fs::path& program_folder, const fs::path& chosen) {
    std::error_code same;
    // The result file itself chosen is saved nowhere more than it was: its stamp stays.
    if (fs::equivalent(chosen, result_file, same)) return Put_Over_Result(result_file, chosen, nullptr);
    Result_Put put = Put_Over_Result(result_file, chosen, nullptr);
    if (!put.ok) {
        put.message = "計算結果をコピーできませんでした。\n" + chosen.string() + "\n" + put.message;
        return put;
    }
    Stamp_Event e;
    e.event = Event::Opened;
    e.opened = chosen;
    if (const auto content = Content_At(result_file, program_folder, put.version)) {
        if (const auto owner = Owner_Of_Copy(chosen, *content)) {
            e.project = owner->project;
            e.entries = owner->entries;
            e.held_edit = owner->edited;
        }
    }
    Stamped(put, result_file, program_folder, e);
    return put;
}

}  // namespace valkaro::result_owner
