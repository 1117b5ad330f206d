/*
 * Turns the note of a result copy into one header text of the project block and back, and tests a
 * copy's bytes against a note. Set_Copy_Note writes the text that Copy_Note_Of parses, so the two
 * must change together. Copy_Note_For builds the note that Is_Saved_Copy compares with.
 */
#include "estimator/project/result_copy_note.h"

#include <charconv>

namespace valkaro {

namespace {

// "RESULTCOPY:NONE", or "RESULTCOPY:" + the copy's size in bytes + ":" + its SHA-256: ASCII, with no comma,
// quote or blank, so that it reads back as written in any sequential file.
constexpr std::string_view Prefix = "RESULTCOPY:";
constexpr std::string_view None = "NONE";

std::string& Note_Text(Global_Block& g) {
    return g.Project_Header.Header_Texts[10];
}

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
    // The whole part before the colon must be digits that fit 64 bits: "12x" stops at the x and is
    // refused, as is an overflow. A fresh note is returned because note.size may already be set.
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
            // An empty text lacks the prefix, so Copy_Note_Of reads it back as Unnoted.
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

bool Is_Saved_Copy(const Result_Copy_Note& note, std::string_view copy_bytes) {
    switch (note.kind) {
        case Result_Copy_Note::Kind::Unnoted:
            return true;
        case Result_Copy_Note::Kind::No_Copy:
            return false;
        case Result_Copy_Note::Kind::Copy:
            // Kind, size and digest must all match; the bytes are hashed even when the sizes
            // already differ.
            return note == Copy_Note_For(copy_bytes);
    }
    return false;
}

}  // namespace valkaro
