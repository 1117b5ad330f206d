// Feeds arbitrary text to the reader of the job name a result file's heading holds, which the question before
// an adjustment is written over names: whatever the text, it returns (a name of one line, within the text)
// and never reads past it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "estimator/result_owner/result_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const std::string name = valkaro::result_owner::Result_Job_Name_Of(in);
    if (name.size() > in.size() || name.find_first_of("\r\n") != std::string::npos) std::abort();
    return 0;
}
