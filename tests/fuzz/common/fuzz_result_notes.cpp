// Feeds arbitrary bytes to the reader of the notes of nimboEdit's results and to the reader of a version's
// text (which a hand-off's environment holds too), and checks that what they read is written back to a text
// that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "common/file_version.h"
#include "common/result_notes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::vector<common::Result_Note> notes = common::Result_Notes_From_Text(in);
    if (common::Result_Notes_From_Text(common::Result_Notes_Text(notes)) != notes) std::abort();
    if (const auto version = common::Version_From_Text(in)) {
        if (!version->exists || common::Version_From_Text(common::Version_Text(*version)) != version)
            std::abort();
    }
    return 0;
}
