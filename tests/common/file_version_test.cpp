#include "common/file_version.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "common/file_replace.h"
#include "common/regular_file.h"
#include "file_test_folder.h"

namespace {
namespace fs = std::filesystem;
using namespace common;
using file_layer_tests::Temp_Folder;

// A version handed on to a program in its environment: the program takes it out of its environment (the
// programs it starts do not inherit it) and reads it back whole; a value no hand-off writes is a version no
// file has, and the reads refuse the file for it saying that the version handed on could not be read (not
// that the file was rewritten). Given a version, the reads take the file only in that version: another put
// at the name, even with the same bytes, one written over where it stands and one merely touched are refused
// with the calculation's words before a byte is read, by the read of bytes and the mapped read alike.
TEST_F(Temp_Folder, AFileHandedOnIsReadOnlyInTheVersionHandedOn) {
    const fs::path file = dir / "orsen_calc.dat";
    const std::string bytes = "$HEAD1\r\n";
    const Write_Result written = Replace_File_Whole(file, bytes);
    ASSERT_TRUE(written.ok);
    const std::string entry = Handed_Version_Entry(written.version);
    EXPECT_FALSE(Take_Handed_Version());
    const std::string variable = std::string(Handed_Version_Variable) + "=";
    ASSERT_EQ(entry.rfind(variable, 0), 0u);
    ASSERT_EQ(::setenv(Handed_Version_Variable, entry.substr(variable.size()).c_str(), 1), 0);
    EXPECT_EQ(Take_Handed_Version(), written.version);
    EXPECT_EQ(std::getenv(Handed_Version_Variable), nullptr);
    EXPECT_FALSE(Take_Handed_Version());
    const std::string unreadable = file.string() +
                                   " は、計算から渡された版の情報を読み取れませんでした。どの計算の結果か確か"
                                   "められないため、表示しません。";
    EXPECT_EQ(Handed_Version_Unreadable_Message(file), unreadable);
    for (const char* value :
         {"", "1:2:3", "1:2:3:4:5", "1:2:3:x", "x", ":::", "1:2:3:", " 1:2:3:4", "1:2:3:4 ", "+1:2:3:4",
          "-1:2:3:4", "18446744073709551616:2:3:4", "1:2:3:9223372036854775808", "１:2:3:4"}) {
        ASSERT_EQ(::setenv(Handed_Version_Variable, value, 1), 0);
        const std::optional<File_Version> taken = Take_Handed_Version();
        ASSERT_TRUE(taken) << value;
        EXPECT_FALSE(taken->exists) << value;
        const Read_Result read = Read_File_Bytes(file, Default_Max_File_Bytes, &*taken);
        const Mapped_Read_Result mapped = Read_File_Mapped(file, Default_Max_File_Bytes, &*taken);
        for (const auto& [replaced, message] :
             {std::pair(read.replaced, read.message), std::pair(mapped.replaced, mapped.message)}) {
            EXPECT_TRUE(replaced) << value;
            EXPECT_EQ(message, unreadable) << value;
        }
    }
    // A version's text is read back as it was, the greatest numbers and a time before 1970 included.
    for (const File_Version v : {written.version, File_Version{true, 18446744073709551615ull, 0, 0, -1},
                                 File_Version{true, 1, 2, 3, 9223372036854775807ll}})
        EXPECT_EQ(Version_From_Text(Version_Text(v)), v) << Version_Text(v);

    const std::string words = Handed_File_Replaced_Message(file);
    EXPECT_EQ(words,
              file.string() +
                  " は、書き込んだあとでほかの計算などに書き換えられました。ほかの業務の計算結果かもしれ"
                  "ないため、表示しません。");
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"unchanged", [] {}},
        {"another put in its place", [&] { ASSERT_TRUE(Replace_File_Whole(file, "$HEAD2\r\n").ok); }},
        {"the same bytes put in its place", [&] { ASSERT_TRUE(Replace_File_Whole(file, bytes).ok); }},
        {"written over where it stands", [&] { Put(file, "$HEAD1\r\n$HEAD2\r\n"); }},
        {"touched",
         [&] {
             const timespec times[2] = {{0, UTIME_OMIT}, {1, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Replace_File_Whole(file, bytes).ok);
        const File_Version handed = Version_Of(file);
        change();
        const bool same = std::string(name) == "unchanged";
        const Read_Result read = Read_File_Bytes(file, Default_Max_File_Bytes, &handed);
        Mapped_Read_Result mapped = Read_File_Mapped(file, Default_Max_File_Bytes, &handed);
        for (const auto& [ok, replaced, message] : {std::tuple(read.ok, read.replaced, read.message),
                                                    std::tuple(mapped.ok, mapped.replaced, mapped.message)}) {
            EXPECT_EQ(ok, same);
            EXPECT_EQ(replaced, !same);
            EXPECT_EQ(message, same ? "" : words);
        }
        EXPECT_EQ(read.text, same ? bytes : "");
        EXPECT_EQ(mapped.bytes.View(), read.text);
        EXPECT_TRUE(Read_File_Bytes(file).ok);  // without a version handed on, whatever stands there
    }
}

}  // namespace
