// The settings and start-up files over arbitrary bytes: "syoki.ini", "gaiyou.ini", "Drive.ini", "page.ini"
// and "orsensettei.ini" each hold the input, in a folder of their own, and are read as the start reads them.
// What could not be read is told, naming the file; a file that was not read whole is never written over.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "estimator/app/core/startup_files.h"
#include "estimator/project/syoki.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "fuzz_settings-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const fs::path& folder = Folder();
    for (const char* name : {"syoki.ini", "gaiyou.ini", "Drive.ini", "page.ini", "orsensettei.ini"})
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << bytes;
    auto g = std::make_unique<valkaro::Global_Block>();
    const valkaro::Syoki_Read_Result read = valkaro::Syoki_Read(*g, folder);
    if (!read.read_whole && (read.rewritten || Read(folder / "syoki.ini") != bytes)) std::abort();
    if (!read.read_whole && read.message.find("syoki.ini") == std::string::npos) std::abort();
    (void)valkaro::app::Read_Drive_Paths(folder);
    (void)valkaro::app::Read_Page_Prefix(folder);
    (void)valkaro::app::Read_Product_Settings(folder);
    return 0;
}
