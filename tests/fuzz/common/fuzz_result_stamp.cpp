// Feeds arbitrary bytes to the reader of the stamp beside the data folder's result, and checks that what it
// reads is written back to a text that reads the same, and that what it says of any bytes holds no surprise.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/result_stamp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const auto stamp = common::Result_Stamp_From_Text(in);
    if (!stamp) return 0;
    const auto again = common::Result_Stamp_From_Text(common::Result_Stamp_Text(*stamp));
    // What cannot be written (a path with a line break, a given-up version that does not exist) is left out.
    if (!again || common::Result_Stamp_From_Text(common::Result_Stamp_Text(*again)) != again) std::abort();
    common::Stamp_Read read;
    read.state = common::Stamp_Read::State::Read;
    read.stamp = *stamp;
    const common::Stamp_Says says = common::What_Stamp_Says(read, {}, in);
    if (stamp->coming && says == common::Stamp_Says::Edited) std::abort();
    return 0;
}
