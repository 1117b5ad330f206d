// Any bytes as a program file: the stamp reader answers "" or four numbers of at most 65535 joined by
// ".", and the same whether it reads the bytes whole or as a file in pieces.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "tools/check/version_stamp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string version = check::Version_In_Bytes(bytes);
    if (!version.empty()) {
        int parts = 0;
        std::size_t at = 0;
        while (at <= version.size()) {
            std::size_t end = version.find('.', at);
            if (end == std::string::npos) end = version.size();
            const std::string number = version.substr(at, end - at);
            if (number.empty() || number.size() > 5 || std::stol(number) > 65535) __builtin_trap();
            ++parts;
            at = end + 1;
        }
        if (parts != 4) __builtin_trap();
    }
    static const std::string path = "/tmp/fuzz_version_stamp." + std::to_string(::getpid());
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    if (check::File_Version(path) != version) __builtin_trap();
    return 0;
}
