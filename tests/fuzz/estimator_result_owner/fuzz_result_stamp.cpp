// Feeds arbitrary bytes to the reader of the stamp beside the data folder's result, and checks that what it
// reads is written back to a text that reads the same, and that a stamp marked for a result coming tells
// nothing of any result.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "estimator/result_owner/result_stamp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace owner = valkaro::result_owner;
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const auto stamp = owner::Result_Stamp_From_Text(in);
    if (!stamp) return 0;
    const auto again = owner::Result_Stamp_From_Text(owner::Result_Stamp_Text(*stamp));
    // What cannot be written (a path with a line break, a given-up version that does not exist) is left out.
    if (!again || owner::Result_Stamp_From_Text(owner::Result_Stamp_Text(*again)) != again) std::abort();
    owner::Stamp_Read read;
    read.state = owner::Stamp_Read::State::Read;
    read.stamp = *stamp;
    if (stamp->coming && read.Tells()) std::abort();
    return 0;
}
