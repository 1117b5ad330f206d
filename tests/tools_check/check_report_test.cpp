// nimboCheck's report from fixture program folders, the name table of the operating systems, and the
// version stamp read from program files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "common/cp932_file.h"
#include "support/temp_folder.h"
#include "tools/check/check_report.h"
#include "tools/check/version_stamp.h"
#include "tools_check/check_fixture.h"

namespace {

using check::Os_Version;

// Every byte string goes through the in-memory reader and through a file, and both must give the
// same version. Malformed or missing stamps give an empty string, not an error.
TEST(Version_Stamp, ReadFromBytesAndFiles) {
    struct Case {
        std::string bytes;
        std::string version;
    } cases[] = {
        {check_test::Stamped_Program("1.2.3.4"), "1.2.3.4"},
        {check_test::Stamped_Program("65535.0.10.7"), "65535.0.10.7"},
        {check_test::Stamped_Program("65536.0.0.0"), ""},  // beyond a version number
        {check_test::Stamped_Program("1.2.3"), ""},
        {check_test::Stamped_Program("1.2.3.4.5"), ""},
        {check_test::Stamped_Program("1..3.4"), ""},
        {check_test::Stamped_Program("1.2.038488.4"), ""},  // six digits are no version number
        {std::string(check::Version_Marker) + "4444.20.038488.8", ""},  // nor where the bytes end
        {std::string(check::Version_Marker), ""},
        {"no stamp at all", ""},
        // The marker also stands in the reader's own text; the first well-formed stamp counts.
        {std::string(check::Version_Marker) + "x" + check_test::Stamped_Program("2.0.0.1"), "2.0.0.1"},
    };
    // One folder serves the whole test: the files "program" and "large" are written anew under the
    // same name for each case.
    test_support::Temp_Folder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 40));
        EXPECT_EQ(check::Version_In_Bytes(c.bytes), c.version);
        EXPECT_EQ(check::File_Version(folder.Write("program", c.bytes)), c.version);
    }
    // A stamp across the boundary of the pieces a large file is read in.
    for (std::size_t before : {(1u << 20) - 10, (1u << 20) - 25, (1u << 20) + 3}) {
        // The sizes place the marker's first byte 10 or 25 bytes before the 1 MiB mark, or 3 bytes
        // after it. With 10, at most ten bytes of the stamp come before the mark and the rest
        // follows, so a search that looked at each piece alone would lose it.
        std::string bytes(before, 'z');
        bytes += std::string(check::Version_Marker) + "12.34.56.78";
        bytes.push_back('\0');
        EXPECT_EQ(check::File_Version(folder.Write("large", bytes)), "12.34.56.78") << before;
    }
    // A path that cannot be read as a file gives the same empty string as a file without a stamp.
    EXPECT_EQ(check::File_Version(folder / "missing"), "");
    EXPECT_EQ(check::File_Version(folder.Path()), "");  // a folder
}

TEST(Os_Name, NameTableOfTheVersionRecords) {
    struct Case {
        Os_Version first;
        std::optional<Os_Version> extended;
        std::optional<std::string> section;
    };
    // Builds the expected section, with the service text in full-width brackets on its own line;
    // an empty service still leaves the brackets.
    auto os = [](std::string name, std::string service) {
        return "【 PC 】\n\n　 OS ： " + name + "\n　　　　　（" + service + "）";
    };
    // The build number can decide the name: 4.10 with 2222 is Windows 98 SE, with 1998 plain
    // Windows 98. Blanks around the service are dropped, so " A " is shown as "A". In the 5.0 and
    // 5.1 rows the service text comes from the extended record, and for 5.1 its last value picks
    // the edition: 512 gives Home, 256 Professional.
    const Case cases[] = {
        {{4, 0, 950, 1, " C "}, {}, os("Windows 95 OSR2", "C")},
        {{4, 0, 950, 1, "B"}, {}, os("Windows 95", "B")},
        {{4, 0, 1381, 2, "Service Pack 6\0junk"}, {}, os("Windows NT 4.0", "Service Pack 6")},
        {{4, 0, 1381, 2, "C"}, {}, os("Windows 95 OSR2", "C")},  // the service text is tested first
        {{4, 10, 2222, 1, " A "}, {}, os("Windows 98 SE", "A")},
        {{4, 10, 1998, 1, ""}, {}, os("Windows 98", "")},
        {{4, 90, 3000, 1, ""}, {}, os("Windows Me", "")},
        {{3, 51, 1057, 2, "Service Pack 5"}, {}, os("Windows NT 3.51", "Service Pack 5")},
        {{5, 0, 2195, 2, ""}, Os_Version{5, 0, 2195, 2, "Service Pack 4"}, os("Windows 2000", "Service Pack 4")},
        {{5, 1, 2600, 2, ""}, Os_Version{5, 1, 2600, 2, "Service Pack 2", 512}, os("Windows XP Home Edition", "Service Pack 2")},
        {{5, 1, 2600, 2, ""}, Os_Version{5, 1, 2600, 2, "", 256}, os("Windows XP Professional Edition", "")},
        {{5, 1, 2600, 2, ""}, std::nullopt, std::nullopt},  // the extended query failed
        {{6, 0, 6000, 2, "x"}, {}, std::string("Windows ??")},
        {{10, 0, 19045, 2, ""}, {}, std::string("Windows ??")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first.major) + "." + std::to_string(c.first.minor) + " " + c.first.service);
        // Both sides are optionals, so an expected nullopt matches only a missing section, not an
        // empty text.
        EXPECT_EQ(check::Os_Section_From_Version(c.first, c.extended), c.section);
    }
    EXPECT_EQ(check::Os_Section_From_Version(std::nullopt, std::nullopt), std::nullopt);
}

TEST(Os_Name, ReleaseFilesAndPackageList) {
    // PRETTY_NAME wins although NAME stands before it, and the quotes are removed.
    EXPECT_EQ(check::Os_Release_Name("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
              "Debian GNU/Linux 12 (bookworm)");
    // Without PRETTY_NAME the plain NAME is taken; it needs no quotes, and a carriage return at
    // the line's end is not part of it.
    EXPECT_EQ(check::Os_Release_Name("NAME=Fedora\r\n"), "Fedora");
    EXPECT_EQ(check::Os_Release_Name(""), "");
    const std::string status =
        "Package: libreoffice-core\nStatus: install ok installed\nVersion: 4:7.4.7-1+deb12u8\n\n"
        "Package: libreoffice-calc\nStatus: deinstall ok config-files\nVersion: 4:7.0.4-4\n\n"
        "Package: gnumeric\nStatus: install ok not-installed\nVersion: 1.12.55-1\n";
    // Only the first package is installed, so 7.0.4 and 1.12.55 are passed over. From
    // "4:7.4.7-1+deb12u8" the part up to the colon and the part from the hyphen on are cut,
    // leaving "7.4.7".
    EXPECT_EQ(check::Spreadsheet_Version_From_Status(status), "7.4.7");
    // A tilde ends the version too: "1:24.2.0~rc1-1" becomes "24.2.0".
    EXPECT_EQ(check::Spreadsheet_Version_From_Status("Package: libreoffice-calc\nStatus: install ok installed\n"
                                                     "Version: 1:24.2.0~rc1-1\n"),
              "24.2.0");
    EXPECT_EQ(check::Spreadsheet_Version_From_Status("Package: zip\nStatus: install ok installed\nVersion: 3.0\n"), "");
    EXPECT_EQ(check::Excel_Section(""), "　 EXCEL ： Ver. ****");
}

// A program folder with the stand-in programs, the settings and a template; the machine's files replaced.
struct Program_Folder {
    // The paths in `sources` point into this folder, so the two are kept together and a test must
    // hold the object while it uses them.
    test_support::Temp_Folder folder;
    check::Check_Sources sources;
    // For `settei`, nullptr means no settings file and "" an empty one; the report words these two
    // cases differently.
    Program_Folder(const char* settei, bool with_editor, std::vector<std::string> sheets, bool with_rows,
                   const char* package_status = "") {
        folder.Write("Valkaro", check_test::Stamped_Program("1.2.3.4"));
        if (with_editor) folder.Write("nimboEdit", check_test::Stamped_Program("1.2.3.5"));
        // Made even when no settings file is written, because some tests put something else at
        // that name later.
        std::filesystem::create_directories(folder / "data");
        if (settei) common::Write_Cp932_File(folder / "data" / "orsensettei.ini", settei);
        check_test::Write_Template(folder / "brevak.org", sheets, with_rows);
        folder.Write("os-release", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
        folder.Write("status", package_status);
        // The last value is the system's release text, which the report shows in brackets under
        // the OS name.
        sources = {folder.Path(), folder / "os-release", folder / "status", "6.1.0-test"};
    }
};

TEST(Check_Report, WholeReportFromFixtureFolders) {
    const std::string versions = "【 System 】\n\n　 Valkaro ： Ver. 1.2.3.4\n　 nimboEdit ： Ver. 1.2.3.5";
    const std::string pc = "【 PC 】\n\n　 OS ： Debian GNU/Linux 12 (bookworm)\n　　　　　（6.1.0-test）";
    const std::string current = "　 brevak.org ： 出力書式ファイルは最新の状態です。";
    {
        // The settings file's second line holds the display name; its quotes are not part of the
        // result.
        Program_Folder p("1\r\n\"ABC\"\r\n", true, check_test::Current_Sheets, true,
                         "Package: libreoffice-calc\nStatus: install ok installed\nVersion: 4:7.4.7-1\n");
        std::string shown;
        // The callback is handed the version lines, the same text the result carries in
        // `version_lines`, without the System heading.
        check::Check_Result r = check::Check_Report(p.sources, [&shown](const std::string& lines) { shown = lines; });
        EXPECT_EQ(r.display_name, "ABC");
        EXPECT_EQ(shown, r.version_lines);
        EXPECT_EQ(r.version_lines, "　 Valkaro ： Ver. 1.2.3.4\n　 nimboEdit ： Ver. 1.2.3.5");
        EXPECT_EQ(r.report, versions + "\n\n" + current + "\n\n" + pc + "\n\n　 EXCEL ： Ver. 7.4.7");
    }
    {  // no editor, an empty settings file, an old template, no spreadsheet application
        // The old sheet list lacks both フリータイプ sheets and the template has no "改め計" row, so two
        // separate notices are expected, sheets first. The missing editor keeps its line, with
        // nothing after "Ver.".
        Program_Folder p("", false, check_test::Old_Sheets, false);
        check::Check_Result r = check::Check_Report(p.sources);
        EXPECT_EQ(r.display_name, "");
        // The message quotes the full path, which depends on the temporary folder, so the expected
        // text is put together at run time.
        const std::string settei = "　 orsensettei.ini ： \n　 製品設定ファイル「" +
                                   (p.folder / "data" / "orsensettei.ini").string() + "」の内容が足りません。";
        EXPECT_EQ(r.report,
                  "【 System 】\n\n　 Valkaro ： Ver. 1.2.3.4\n　 nimboEdit ： Ver. \n\n" + settei +
                      "\n\n　 brevak.org ： \n　 出力書式ファイルに\n　 ［フリータイプ縦］と\n　 ［フリータイプ横］を追加しました。"
                      "\n\n　 brevak.org ： \n　 出力書式ファイルの\n　 ［新積算書横］に\n　 調整金額計算式を追加しました。\n\n" +
                      pc + "\n\n　 EXCEL ： Ver. ****");
    }
    {  // no settings file at all: named missing, the report goes on
        Program_Folder p(nullptr, true, check_test::Current_Sheets, true);
        check::Check_Result r = check::Check_Report(p.sources);
        EXPECT_NE(r.report.find("」がありません。"), std::string::npos);
        EXPECT_EQ(r.report.substr(0, versions.size()), versions);
        // Sections are parted by one blank line; three line breaks in a row would show that an
        // empty section had been joined in.
        EXPECT_EQ(r.report.find("\n\n\n"), std::string::npos);
    }
    // What stands at the settings file's name and is no file to read is told by its reason, as every program
    // tells it of a file it reads, not as missing; nothing waits on a pipe there.
    struct Plant {
        const char* name;
        // Returns nothing because ASSERT_EQ can only be used in a void function; when it fails, it
        // leaves just this function and the loop goes on.
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    const Plant plants[] = {
        {"フォルダ", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); },
         "はファイルではなくフォルダです"},
        {"パイプ", [](const std::filesystem::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); },
         "は通常のファイルではありません（パイプや装置など）"},
        {"循環するリンク",
         [](const std::filesystem::path& at) {
             // A relative link target is resolved from the link's own folder, so the bare file
             // name is enough. The two links name each other, and following either never reaches a
             // file.
             std::filesystem::create_symlink(at.filename().string() + ".2", at);
             std::filesystem::create_symlink(at.filename(), at.string() + ".2");
         },
         "（リンクが多すぎるか循環しています）"},
    };
    for (const Plant& plant : plants) {
        SCOPED_TRACE(plant.name);
        // No settings file is written here, so the name is free for the plant.
        Program_Folder p(nullptr, true, check_test::Current_Sheets, true);
        const std::filesystem::path settei = p.folder / "data" / "orsensettei.ini";
        plant.make(settei);
        check::Check_Result r = check::Check_Report(p.sources);
        // The path follows the heading directly, without the 「 」 that the messages for a missing
        // or too short file put around it.
        EXPECT_NE(r.report.find("　 orsensettei.ini ： \n　 " + settei.string()), std::string::npos) << r.report;
        EXPECT_NE(r.report.find(plant.reason), std::string::npos) << r.report;
        EXPECT_EQ(r.report.find("」がありません。"), std::string::npos) << r.report;
        EXPECT_EQ(r.report.substr(0, versions.size()), versions);
    }
}

}  // namespace
