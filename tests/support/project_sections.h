// The sections of a project-file text that the project-file tests of the domains compare with their golden
// files.
#pragma once

#include <string>
#include <vector>

namespace test_support {

// The sections of a project-file text whose tags begin with one of `prefixes`, as they stand in the text.
inline std::string Project_Sections(const std::string& text, const std::vector<std::string>& prefixes) {
    std::string sections;
    bool in = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end + 1 - pos);
        if (line.rfind("$", 0) == 0) {
            in = false;
            for (const std::string& prefix : prefixes) in = in || line.rfind(prefix, 0) == 0;
        }
        if (in) sections += line;
        pos = end + 1;
    }
    return sections;
}

}  // namespace test_support
