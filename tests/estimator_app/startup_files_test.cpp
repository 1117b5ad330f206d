// The start-up files, the caption, the editor's presence and the names a project is saved under.
#include "estimator/app/core/startup_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "common/file_replace.h"
#include "common/file_version.h"
#include "common/paths.h"
#include "support/other_user.h"
#include "support/temp_folder.h"

using namespace valkaro::app;
namespace fs = std::filesystem;

TEST(StartupFiles, PageFileIsCreatedAsOneEmptyLineOnlyWhenMissing) {
    test_support::Temp_Folder t;
    EXPECT_TRUE(Ensure_Page_File(t.Path(), ""));
    EXPECT_EQ(t.Read("page.ini"), "\r\n");
    EXPECT_EQ(Read_Page_Prefix(t.Path()).prefix, "");

    test_support::Temp_Folder u;
    u.Write("PAGE.INI", "P-\r\n");
    EXPECT_TRUE(Ensure_Page_File(u.Path(), ""));
    EXPECT_FALSE(fs::exists(u.Path() / "page.ini"));
    EXPECT_EQ(u.Read("PAGE.INI"), "P-\r\n");
    EXPECT_EQ(Read_Page_Prefix(u.Path()).prefix, "P-");

    EXPECT_FALSE(Ensure_Page_File(t.Path() / "no_such_folder", ""));
}

TEST(StartupFiles, DisplayNameAndCaption) {
    test_support::Temp_Folder t;
    t.Write("orsensettei.ini", " 1 \r\nABC\r\n");
    const Product_Settings s = Read_Product_Settings(t.Path());
    EXPECT_EQ(s.flag, 1);
    EXPECT_EQ(s.display_name, "ABC");
    EXPECT_EQ(Main_Caption(s.display_name, "", ""), "Quillon   [ABC] ");
    EXPECT_EQ(Main_Caption("ABC", "", "/p/x.ork"), "Quillon   [ABC] /p/x.ork");
    // A missing file leaves the name empty.
    EXPECT_EQ(Main_Caption(Read_Product_Settings(t.Path() / "none").display_name, "", ""), "Quillon   [] ");
    // A CP932 name ("測量") comes through.
    t.Write("orsensettei.ini", " 2 \r\n\x91\xaa\x97\xca\r\n");
    EXPECT_EQ(Read_Product_Settings(t.Path()).display_name, "測量");
    EXPECT_EQ(Read_Product_Settings(t.Path()).flag, 2);
}

TEST(StartupFiles, DrivePathsInFileOrder) {
    test_support::Temp_Folder t;
    t.Write("Drive.ini", "c:\\db\\bid.mdb\r\nd:\\Valkaro.mdb\r\ne:\\backup\\\r\n\r\n\r\n\r\n\r\n");
    const auto p = Read_Drive_Paths(t.Path()).paths;
    EXPECT_EQ(p[0], "c:\\db\\bid.mdb");
    EXPECT_EQ(p[1], "d:\\Valkaro.mdb");
    EXPECT_EQ(p[2], "e:\\backup\\");
    const auto none = Read_Drive_Paths(t.Path() / "none").paths;
    EXPECT_TRUE(none[0].empty() && none[1].empty() && none[2].empty());
}

// A start-up file that is there but cannot be read whole is told once, naming the file and the line, and
// the program starts on the defaults of what it could not give; a missing file is no problem.
TEST(StartupFiles, WhatCannotBeReadIsToldAndDefaultsStay) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;  // makes the file "<name>" in the folder
        const char* told;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "フォルダ"},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, ""},
        {"empty", [](const fs::path& p) { std::ofstream(p.string()); }, "は空です"},
        {"not CP932", [](const fs::path& p) { std::ofstream(p.string(), std::ios::binary) << "\x82\r\n"; },
         "Shift-JIS"},
        {"a loop of links",
         [](const fs::path& p) {
             fs::create_symlink(p.filename().string() + ".2", p);
             fs::create_symlink(p.filename(), p.string() + ".2");
         },
         "リンク"},
    };
    for (const char* name : {"Drive.ini", "page.ini", "orsensettei.ini"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + ": " + c.what);
            test_support::Temp_Folder t;
            c.make(t.Path() / name);
            std::string told;
            if (std::string(name) == "Drive.ini") {
                const Drive_Settings d = Read_Drive_Paths(t.Path());
                EXPECT_TRUE(d.paths[0].empty());
                told = d.problem;
            } else if (std::string(name) == "page.ini") {
                const Page_Settings p = Read_Page_Prefix(t.Path());
                EXPECT_TRUE(p.prefix.empty());
                told = p.problem;
            } else {
                const Product_Settings s = Read_Product_Settings(t.Path());
                EXPECT_TRUE(s.display_name.empty());
                told = s.problem;
            }
            EXPECT_NE(told.find(name), std::string::npos) << told;
            EXPECT_NE(told.find(c.told), std::string::npos) << told;
            EXPECT_NE(told.find("初期値で起動します"), std::string::npos) << told;
        }
    }
    // A value that does not fit its place, and a line too many, are named with their lines.
    test_support::Temp_Folder t;
    t.Write("orsensettei.ini", "abc\r\nName\r\n");
    const Product_Settings s = Read_Product_Settings(t.Path());
    EXPECT_EQ(s.display_name, "Name");
    EXPECT_NE(s.problem.find("orsensettei.ini の 1 行目：「abc」は数値ではありません。"), std::string::npos)
        << s.problem;
    t.Write("page.ini", "P-\r\nQ-\r\n");
    const Page_Settings p = Read_Page_Prefix(t.Path());
    EXPECT_EQ(p.prefix, "");
    EXPECT_NE(p.problem.find("page.ini の 2 行目：余分な行があります（「Q-」）。"), std::string::npos)
        << p.problem;
    // Missing files are no problem.
    EXPECT_TRUE(Read_Drive_Paths(t.Path() / "none").problem.empty());
    EXPECT_TRUE(Read_Product_Settings(t.Path() / "none").problem.empty());
}

TEST(StartupFiles, MaterialPriceFileOfTheYear) {
    EXPECT_EQ(Material_Price_File("/d", 17).filename(), "ZAITANKA17.ztn");
    EXPECT_EQ(Material_Price_File("/d", 5).filename(), "ZAITANKA5.ztn");
    EXPECT_EQ(Material_Price_File("/d", 123).filename(), "ZAITANKA12.ztn");
}

TEST(StartupFiles, EditorPresentOnlyUnderItsExactName) {
    test_support::Temp_Folder t;
    EXPECT_FALSE(Editor_Present(t.Path()));
    t.Write("nimboedit", "x");
    EXPECT_FALSE(Editor_Present(t.Path()));
    fs::rename(t.Path() / "nimboedit", t.Path() / "nimboEdit");
    EXPECT_TRUE(Editor_Present(t.Path()));
}

TEST(StartupFiles, AProjectNameWithoutAnExtensionGetsOrk) {
    EXPECT_EQ(With_Project_Extension("/p/bridge"), fs::path("/p/bridge.ork"));
    EXPECT_EQ(With_Project_Extension("/p/bridge.ORK"), fs::path("/p/bridge.ORK"));
}

TEST(StartupFiles, TheSaveDialogsProposalAndRefusedNames) {
    const fs::path data = "/prog/data";
    struct Case {
        const char* project_path;
        const char* job_name;
        bool propose_job_name;
        fs::path proposed;
    };
    const Case cases[] = {
        {"/p/bridge.ork", "Bridge", true, "/p/bridge.ork"},
        {"", "Bridge", true, "/prog/data/Bridge.ork"},
        {"", "", true, "/prog/data/"},  // no job name: the folder and no name
        {"", "Bridge", false, "/prog/data/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Proposed_Project_File(c.project_path, c.job_name, c.propose_job_name, data), c.proposed)
            << c.project_path << "|" << c.job_name;
    for (const char* hidden : {"/d/.ork", "/d/.ORK", "/d/.ork.ork", "/d/"})
        EXPECT_TRUE(Hidden_Project_Name(hidden));
    for (const char* named : {"/d/a.ork", "/d/a", "/d/a.b.ork"}) EXPECT_FALSE(Hidden_Project_Name(named));
}

TEST(StartupFiles, YearListsFromTheFilesPresent) {
    test_support::Temp_Folder t;
    const fs::path data = t.Path() / "data";
    t.Write("data/TANKA13.tnk", "");
    t.Write("data/tanka17.TNK", "");
    t.Write("data/tanka51.tnk", "");
    t.Write("data/zaitanka20.ztn", "");
    t.Write("roro15/sekea-00.bug", "");
    t.Write("roro16/SEKEA-00.BUG", "");
    t.Write("roro16/norin_sekea-00.bug", "");
    t.Write("roro17/sekea-00.bug", "");
    t.Write("roro17/norin_sekea-00.bug", "");  // does not count from 17 on
    t.Write("roro18/norin_flg", "");
    t.Write("roro12/sekea-00.bug", "");
    EXPECT_EQ(Labour_Price_Years(data), (std::vector<int>{13, 17}));
    EXPECT_EQ(Material_Price_Years(data), (std::vector<int>{20}));
    EXPECT_EQ(General_Edition_Years(t.Path()), (std::vector<int>{15, 16, 17}));
    EXPECT_EQ(Agri_Edition_Years(t.Path()), (std::vector<int>{16, 18}));
}

namespace {

// The shipped table folder carries the marker files the settings form looks for, so its general and
// agricultural edition lists offer 17. The general one is the design table that the build writes beside the
// shipped tables, so the built program folder is the one to look at.
TEST(StartupFiles, TheShippedTablesOfferEdition17) {
    const fs::path shipped = fs::path(VALKARO_PROGRAM_DIR);
    EXPECT_EQ(General_Edition_Years(shipped), std::vector<int>{17});
    EXPECT_EQ(Agri_Edition_Years(shipped), std::vector<int>{17});
}

}  // namespace
