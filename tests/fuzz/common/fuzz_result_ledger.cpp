// Feeds arbitrary bytes to the reader of what Valkaro knows of the data folder's result, and checks that what
// it reads is written back to a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/result_ledger.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const auto ledger = common::Result_Ledger_From_Text(in);
    if (ledger && common::Result_Ledger_From_Text(common::Result_Ledger_Text(*ledger)) != ledger)
        std::abort();
    return 0;
}
