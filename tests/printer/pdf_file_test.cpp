// A print to a PDF file chosen in a folder others may write, in a process of its own (pdf_print_program):
// the file is written as every file of the programs is saved, whole or not at all, so that what another
// user put at its name neither hangs the print nor gets written, and a print that fails part way leaves
// the old file as it was. Each case for Valkaro's page printer and for the workbook's sheets.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/other_user.h"
#include "support/run_until.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const char* const Kinds[] = {"page", "sheets"};

test_support::Run_Ended Print(const std::string& kind, const fs::path& file,
                              const std::vector<std::string>& more = {}) {
    std::vector<std::string> command{PDF_PRINT_PROGRAM, kind, file.string()};
    command.insert(command.end(), more.begin(), more.end());
    return test_support::Run_Until(command, std::chrono::seconds(60));
}

// The names in `folder`: a print leaves no file of its own behind.
std::set<std::string> Names_In(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// The bytes of `file`, cut short: a document written over it would fill the report.
std::string Held(const fs::path& file) {
    const std::string bytes = test_support::Read_Bytes(file);
    return bytes.size() > 40 ? bytes.substr(0, 40) + "..." : bytes;
}

bool Whole_Pdf(const std::string& bytes) {
    const std::size_t end = bytes.find_last_not_of("\r\n");
    return bytes.starts_with("%PDF-") && end != std::string::npos && end >= 4 &&
           bytes.compare(end - 4, 5, "%%EOF") == 0;
}

// A pipe at the name with nobody at its other end would hold the print for ever: it is refused at once.
TEST(Pdf_File, PipeAtTheNameIsRefusedWithoutWaiting) {
    for (const char* kind : Kinds) {
        SCOPED_TRACE(kind);
        test_support::Temp_Folder folder;
        const fs::path pipe = folder / "計算書.pdf";
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
        const test_support::Run_Ended ended = Print(kind, pipe);
        EXPECT_TRUE(ended.in_time) << "still waiting after a minute:\n" << ended.output;
        EXPECT_EQ(ended.code, 1) << ended.output;
        EXPECT_NE(ended.output.find(pipe.string() + " は通常のファイルではありません（パイプや装置など）。"),
                  std::string::npos)
            << ended.output;
        struct stat still {};
        EXPECT_TRUE(::lstat(pipe.c_str(), &still) == 0 && S_ISFIFO(still.st_mode));
        EXPECT_EQ(Names_In(folder.Path()), std::set<std::string>{"計算書.pdf"});
    }
}

// A link another user put at the name in a shared folder could point at any file of this user's.
TEST(Pdf_File, LinkOfAnotherUserIsRefused) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "no second user: the tests do not run as root";
    for (const char* kind : Kinds) {
        SCOPED_TRACE(kind);
        test_support::Temp_Folder shared;
        test_support::Share_Folder(shared.Path());
        test_support::Temp_Folder own;
        const fs::path mine = own.Write("見積.ork", "this user's project");
        const fs::path link = shared / "計算書.pdf";
        ASSERT_EQ(
            test_support::As_Other_User([&] { return ::symlink(mine.c_str(), link.c_str()) == 0 ? 0 : 1; }),
            0);
        const test_support::Run_Ended ended = Print(kind, link);
        EXPECT_TRUE(ended.in_time) << ended.output;
        EXPECT_EQ(ended.code, 1) << ended.output;
        EXPECT_NE(ended.output.find(link.string() + " は、ほかのユーザーが作ったリンクです"),
                  std::string::npos)
            << ended.output;
        EXPECT_EQ(Held(mine), "this user's project");
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(Names_In(shared.Path()), std::set<std::string>{"計算書.pdf"});
    }
}

// A file the user could not write itself is not replaced through the folder's permission: its own file
// without a write bit, and another user's file in a folder every user may write.
TEST(Pdf_File, FileTheUserMayNotWriteIsRefused) {
    struct Case {
        const char* what;
        mode_t mode;
        bool by_other_user;
    };
    const Case cases[] = {{"no write permission", 0444, false}, {"another user's file", 0644, true}};
    for (const char* kind : Kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + ", " + c.what);
            if (c.by_other_user && !test_support::Other_User_Available()) {
                std::printf("skipped (%s): no second user, the tests do not run as root\n", c.what);
                continue;
            }
            test_support::Temp_Folder folder;
            test_support::Share_Folder(folder.Path());
            const fs::path file = folder.Write("計算書.pdf", "the old print");
            ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
            const test_support::Run_Ended ended =
                Print(kind, file,
                      c.by_other_user ? std::vector<std::string>{"other-user"} : std::vector<std::string>{});
            EXPECT_TRUE(ended.in_time) << ended.output;
            EXPECT_EQ(ended.code, 1) << ended.output;
            EXPECT_NE(ended.output.find(file.string() + " は読み取り専用のため、書き込めません。"),
                      std::string::npos)
                << ended.output;
            EXPECT_EQ(Held(file), "the old print");
            struct stat now {};
            ASSERT_EQ(::stat(file.c_str(), &now), 0);
            EXPECT_EQ(now.st_uid, ::geteuid());
            EXPECT_EQ(now.st_mode & 07777, c.mode);
            EXPECT_EQ(Names_In(folder.Path()), std::set<std::string>{"計算書.pdf"});
        }
    }
}

// A print that fails part way (the disk fills) leaves the old file as it was; the next print writes the
// document whole, over the old file and at a new name.
TEST(Pdf_File, FailedPrintLeavesTheOldFileAndAPrintWritesTheDocumentWhole) {
    constexpr int Limit = 4096;
    for (const char* kind : Kinds) {
        SCOPED_TRACE(kind);
        test_support::Temp_Folder folder;
        const fs::path file = folder.Write("計算書.pdf", "the old print");
        const test_support::Run_Ended failed = Print(kind, file, {"limit=" + std::to_string(Limit)});
        EXPECT_TRUE(failed.in_time) << failed.output;
        EXPECT_EQ(failed.code, 1) << failed.output;
        EXPECT_NE(failed.output.find(file.string()), std::string::npos) << failed.output;
        EXPECT_EQ(Held(file), "the old print");
        EXPECT_EQ(Names_In(folder.Path()), std::set<std::string>{"計算書.pdf"});

        for (const fs::path& written : {file, folder / "新しい.pdf"}) {
            const test_support::Run_Ended printed = Print(kind, written);
            EXPECT_TRUE(printed.in_time) << printed.output;
            EXPECT_EQ(printed.code, 0) << printed.output;
            const std::string bytes = test_support::Read_Bytes(written);
            EXPECT_TRUE(Whole_Pdf(bytes)) << written << ": " << bytes.substr(0, 16) << " ... "
                                          << bytes.substr(bytes.size() > 16 ? bytes.size() - 16 : 0);
            EXPECT_GT(bytes.size(), static_cast<std::size_t>(Limit));  // the limit did cut the first print
        }
        EXPECT_EQ(Names_In(folder.Path()), (std::set<std::string>{"計算書.pdf", "新しい.pdf"}));
    }
}

}  // namespace
