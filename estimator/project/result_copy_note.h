// The note a project file keeps of the result copy it was saved with (the ".dat" beside it), so that a copy
// another project left there is never taken as this one's result. It stands in the last header text of
// "$HEAD1" (Project_Header.Header_Texts[10]), which nothing else fills and every reader of the file carries:
// the file keeps its sections and its layout, and reads as before wherever it is read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/digest.h"
#include "estimator/project/global_block.h"

namespace valkaro {

struct Result_Copy_Note {
    enum class Kind {
        Unnoted,  // a file of an earlier version, a shipped sample, a project never saved: the copy beside it
                  // is taken as it always was
        No_Copy,  // saved without a copy of its own: a copy beside it is another's
        Copy,     // saved with the copy of these bytes
    };
    Kind kind = Kind::Unnoted;
    std::uint64_t size = 0;
    common::Digest digest{};
    bool operator==(const Result_Copy_Note&) const = default;
};

// The note the project holds; a text there that is no note of ours reads as none (Unnoted).
Result_Copy_Note Copy_Note_Of(const Global_Block& g);
void Set_Copy_Note(Global_Block& g, const Result_Copy_Note& note);
// The note of a copy of these bytes.
Result_Copy_Note Copy_Note_For(std::string_view copy_bytes);
inline Result_Copy_Note No_Copy_Note() {
    return {Result_Copy_Note::Kind::No_Copy, 0, {}};
}
// Whether a copy of these bytes is the one the project was saved with: always for an unnoted project.
bool Is_Saved_Copy(const Result_Copy_Note& note, std::string_view copy_bytes);

}  // namespace valkaro
