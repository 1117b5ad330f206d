/*
 * Keeps pairs of file versions as text and answers questions from them. Note_Result_Written reads
 * the pairs, moves one on or adds one, and replaces the whole file. Result_Written_From,
 * Result_Written_By_Editor and Result_Written_Start read the file afresh when they need it, so no
 * state is shared between calls. The reads go through Read_Users_Own_File, which takes a file only
 * when its owner is the process's effective user.
 */
#include "common/result_notes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "common/regular_file.h"

namespace common {

namespace fs = std::filesystem;

namespace {

// Far above what Max_Result_Notes lines take.
constexpr std::uintmax_t Max_Notes_Bytes = 1u << 20;

struct Notes_Read {
    bool ok = false;
    std::vector<Result_Note> notes;
    std::string message;  // why they could not be read
};

// The notes kept in `notes_file`, none while there is no file.
Notes_Read Read_Notes(const fs::path& notes_file) {
    Notes_Read read;
    // Refused before any open, so that Note_Result_Written hands this message on and the queries
    // find no note.
    if (notes_file.empty()) {
        read.message = "計算結果の記録を置く、このユーザー専用のフォルダがありません。";
        return read;
    }
    const Own_File_Read file = Read_Users_Own_File(notes_file, Max_Notes_Bytes);
    // A file not made yet counts as read with no notes, or the first note could not be written.
    // Any other failure stays not ok.
    read.ok = file.ok || file.absent;
    read.message = file.message;
    if (file.ok) read.notes = Result_Notes_From_Text(file.text);
    return read;
}

}  // namespace

Own_File_Read Read_Users_Own_File(const fs::path& file, std::uintmax_t max_bytes) {
    Own_File_Read read;
    const Open_Result opened = Open_Regular_File(file, O_RDONLY);
    // Only ENOENT means absent; after another error both `ok` and `absent` stay false.
    if (opened.fd < 0) {
        read.absent = opened.error == ENOENT;
        read.message = opened.message;
        return read;
    }
    struct stat st {};
    // The owner is asked of the open descriptor, not of the path, so the file checked is the one
    // read even if the name is given to another file meanwhile.
    if (::fstat(opened.fd, &st) != 0 || st.st_uid != ::geteuid()) {
        ::close(opened.fd);
        read.message = file.string() + " はこのユーザーのファイルではないため、読みません。";
        return read;
    }
    Read_Result bytes = Read_Open_File(opened.fd, file, max_bytes);
    ::close(opened.fd);
    read.ok = bytes.ok;
    read.message = bytes.message;
    if (bytes.ok) read.text = std::move(bytes.text);
    return read;
}

std::vector<Result_Note> Result_Notes_From_Text(std::string_view text) {
    std::vector<Result_Note> notes;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a further '\n' the line is all that is left, and emptying `text` ends the loop;
        // a last line with no line end is read too.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos) continue;
        const std::optional<File_Version> first = Version_From_Text(line.substr(0, blank));
        const std::optional<File_Version> last = Version_From_Text(line.substr(blank + 1));
        if (first && last) notes.push_back({*first, *last});
    }
    return notes;
}

std::string Result_Notes_Text(const std::vector<Result_Note>& notes) {
    std::string text;
    for (const Result_Note& note : notes)
        text += Version_Text(note.first) + " " + Version_Text(note.last) + "\r\n";
    return text;
}

Write_Result Note_Result_Written(const fs::path& notes_file, const File_Version& read,
                                 const File_Version& written) {
    Notes_Read kept = Read_Notes(notes_file);
    // Nothing is written over notes that could not be read.
    if (!kept.ok) return {false, kept.message, {}, {}};
    std::vector<Result_Note>& notes = kept.notes;
    // The statement written again goes on from its note, which becomes the newest; a statement read from a
    // result nothing noted yet starts one of its own.
    const auto goes_on = std::stable_partition(notes.begin(), notes.end(),
                                               [&](const Result_Note& note) { return !(note.last == read); });
    // The partition has put the notes that end in `read` last, in their order. With A-B and C-D
    // kept, `read` B and `written` E, the notes become C-D, A-E.
    if (goes_on == notes.end()) {
        notes.push_back({read, written});
    } else {
        for (auto note = goes_on; note != notes.end(); ++note) note->last = written;
    }
    // The oldest stand in front: with 201 notes the first one goes.
    if (notes.size() > Max_Result_Notes)
        notes.erase(notes.begin(),
                    notes.begin() + static_cast<std::ptrdiff_t>(notes.size() - Max_Result_Notes));
    return Replace_File_Whole(notes_file, Result_Notes_Text(notes));
}

bool Result_Written_From(const fs::path& notes_file, const File_Version& first, const File_Version& now) {
    if (!first.exists || !now.exists) return false;
    // Needs no note, so it holds even where the notes cannot be read.
    if (now == first) return true;
    const Notes_Read kept = Read_Notes(notes_file);
    if (!kept.ok) return false;
    // Every version the statement of `first` was written in, note by note, whatever their order.
    std::vector<File_Version> reached{first};
    // Passes go on until one adds nothing. With the notes B-C, A-B, from A to C, the first pass
    // reaches B and the second finds C. A version is added once, so notes that lead in a circle
    // end too.
    for (bool more = true; more;) {
        more = false;
        for (const Result_Note& note : kept.notes) {
            const auto seen = [&](const File_Version& v) {
                return std::find(reached.begin(), reached.end(), v) != reached.end();
            };
            if (seen(note.first) && !seen(note.last)) {
                if (note.last == now) return true;
                reached.push_back(note.last);
                more = true;
            }
        }
    }
    return false;
}

bool Result_Written_By_Editor(const fs::path& notes_file, const File_Version& now) {
    if (!now.exists) return false;
    const Notes_Read kept = Read_Notes(notes_file);
    return kept.ok && std::any_of(kept.notes.begin(), kept.notes.end(),
                                  [&](const Result_Note& note) { return note.last == now; });
}

// Gives `now` back when the file does not exist, the notes do not read or none ends in it. The
// search runs from the back, where Note_Result_Written puts the note it last touched.
File_Version Result_Written_Start(const fs::path& notes_file, const File_Version& now) {
    if (!now.exists) return now;
    const Notes_Read kept = Read_Notes(notes_file);
    if (!kept.ok) return now;
    // The newest note that ends in it: a file of notes holds one for each statement.
    for (auto note = kept.notes.rbegin(); note != kept.notes.rend(); ++note)
        if (note->last == now) return note->first;
    return now;
}

}  // namespace common
