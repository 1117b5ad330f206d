// The shared libraries each program names, read from its file: a program loads at its start every library
// it names, with the libraries those name, so none names one it does not call before its first window. Qt's
// network library (which brings Kerberos and proxy libraries) stays out of every program, the close request
// going over a plain local socket, and pugixml is linked in.
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The DT_NEEDED names of a 64-bit ELF file, or an empty list when it is none.
std::vector<std::string> Needed_Libraries(const fs::path& program) {
    const std::string bytes = test_support::Read_Bytes(program);
    std::vector<std::string> names;
    Elf64_Ehdr header;
    if (bytes.size() < sizeof header) return names;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        return names;
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::size_t at = header.e_phoff + i * sizeof(Elf64_Phdr);
        if (at + sizeof(Elf64_Phdr) > bytes.size()) return names;
        std::memcpy(&segments[i], bytes.data() + at, sizeof(Elf64_Phdr));
    }
    // The string table is named by its address in memory: the loaded segment that holds it gives its place.
    auto file_offset = [&](Elf64_Addr address) -> std::size_t {
        for (const Elf64_Phdr& s : segments)
            if (s.p_type == PT_LOAD && address >= s.p_vaddr && address < s.p_vaddr + s.p_filesz)
                return s.p_offset + (address - s.p_vaddr);
        return bytes.size();
    };
    for (const Elf64_Phdr& s : segments) {
        if (s.p_type != PT_DYNAMIC) continue;
        std::vector<Elf64_Xword> needed;
        std::size_t strings = bytes.size();
        for (std::size_t at = s.p_offset; at + sizeof(Elf64_Dyn) <= s.p_offset + s.p_filesz;
             at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry;
            std::memcpy(&entry, bytes.data() + at, sizeof entry);
            if (entry.d_tag == DT_NULL) break;
            if (entry.d_tag == DT_NEEDED) needed.push_back(entry.d_un.d_val);
            if (entry.d_tag == DT_STRTAB) strings = file_offset(entry.d_un.d_ptr);
        }
        for (Elf64_Xword name : needed)
            if (strings + name < bytes.size()) names.emplace_back(bytes.c_str() + strings + name);
    }
    return names;
}

TEST(ProgramLibraries, NoProgramLoadsALibraryItDoesNotCallAtItsStart) {
    for (const char* program : {"Valkaro", "nimboEdit", "brevak", "nimboCheck", "setup"}) {
        SCOPED_TRACE(program);
        const std::vector<std::string> names = Needed_Libraries(fs::path(VALKARO_PROGRAM_DIR) / program);
        ASSERT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& n) {
            return n.rfind("libQt6Widgets.so", 0) == 0;
        })) << "the dynamic section was not read";
        for (const std::string& name : names) {
            EXPECT_EQ(name.rfind("libQt6Network.so", 0), std::string::npos) << name;
            EXPECT_EQ(name.rfind("libpugixml.so", 0), std::string::npos) << name;
        }
    }
}

}  // namespace
