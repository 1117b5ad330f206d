// The start-up files, the caption, the editor's presence and the result copy beside a project.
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
#include "support/edited_result.h"
#include "support/other_user.h"
#include "support/temp_folder.h"

using namespace valkaro::app;
namespace fs = std::filesystem;

namespace {

// A save of the project over its own file: its copy as Put_Result_Copy leaves it by the plan.
Copy_Outcome Save_Copy(const fs::path& data, const fs::path& project, const valkaro::Global_Block& g,
                       const fs::path& notes) {
    return Put_Result_Copy(Plan_Result_Copy(data, project, g, notes, {}, true), project);
}

}  // namespace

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

TEST(StartupFiles, ResultCopyTravelsWithTheProject) {
    EXPECT_EQ(Result_Copy_Name("/p/bridge.ork"), fs::path("/p/bridge.dat"));
    EXPECT_EQ(Result_Copy_Name("/p/bridge"), fs::path("/p/bridge.dat"));
    EXPECT_EQ(With_Project_Extension("/p/bridge"), fs::path("/p/bridge.ork"));
    EXPECT_EQ(With_Project_Extension("/p/bridge.ORK"), fs::path("/p/bridge.ORK"));
    // A project named as its own result copy would be overwritten by it.
    EXPECT_TRUE(Result_Copy_Clash("/p/工事A.dat"));
    EXPECT_TRUE(Result_Copy_Clash("/p/工事A.DAT"));
    EXPECT_FALSE(Result_Copy_Clash("/p/工事A.ork"));
    EXPECT_FALSE(Result_Copy_Clash("/p/工事A.dat.ork"));

    test_support::Temp_Folder t;
    const fs::path data = t.Path() / "data";
    fs::create_directories(data);
    fs::create_directories(t.Path() / "p");
    common::Set_Program_Folder(t.Path());
    const auto g = std::make_unique<valkaro::Global_Block>();
    const auto bring_back = [&](const char* project) {
        g->Project_Path = (t.Path() / project).string();
        return Bring_Result_Back(*g);
    };
    // Nothing to copy either way.
    const auto save = [&](const fs::path& project) {
        g->Project_Result_Version = common::Version_Of(data / "orsen_calc.dat");
        return Save_Copy(data, project, *g, {});
    };
    EXPECT_FALSE(save(t.Path() / "p/a.ork").copied);
    EXPECT_TRUE(save(t.Path() / "p/a.ork").message.empty());
    EXPECT_FALSE(bring_back("p/a.ork").copied);
    EXPECT_TRUE(bring_back("p/a.ork").message.empty());

    // The project's own result (its run's, say) is copied beside it.
    t.Write("data/orsen_calc.dat", "result 1");
    EXPECT_TRUE(save(t.Path() / "p/a.ork").copied);
    EXPECT_EQ(t.Read("p/a.dat"), "result 1");
    t.Write("data/orsen_calc.dat", "result 2");
    EXPECT_TRUE(save(t.Path() / "p/a.ork").copied);  // replaced without asking
    EXPECT_EQ(t.Read("p/a.dat"), "result 2");

    t.Write("p/b.DAT", "old result of b");
    EXPECT_TRUE(bring_back("p/b.ork").copied);
    EXPECT_EQ(t.Read("data/orsen_calc.dat"), "old result of b");
    // It is the project's result now.
    EXPECT_EQ(g->Project_Result_Version, common::Version_Of(data / "orsen_calc.dat"));

    const auto failed = save(t.Path() / "missing_folder/c.ork");
    EXPECT_FALSE(failed.copied);
    EXPECT_FALSE(failed.message.empty());
}

// A save copies the data folder's result beside the project while it is the project's own: the version its
// run wrote, or what nimboEdit wrote over that, once or over and over, by its notes. The result of another
// project calculated last, another user's result in a shared data folder, or one put there after this
// project's run, and what nimboEdit wrote over those, is not copied: the project's copy from before stays,
// and the save says so and why (it used to copy the other result, which opening the project then took back
// as its own, and later to leave nimboEdit's edits behind without a word). A project with no result of its
// own in this session saves silently.
TEST(StartupFiles, OnlyTheProjectsOwnResultIsSavedBesideIt) {
    test_support::Temp_Folder t;
    ::chmod(t.Path().c_str(), 0755);
    const fs::path data = t.Path() / "data", notes = t.Path() / "notes";
    fs::create_directories(data);
    fs::create_directories(t.Path() / "p");
    const fs::path result = data / "orsen_calc.dat";
    const auto edited = [&](const char* statement) {
        ASSERT_NO_FATAL_FAILURE(test_support::Edit_As_NimboEdit(result, notes, statement));
    };
    const auto replaced = [&](const char* statement) {
        ASSERT_TRUE(common::Replace_File_Whole(result, statement).ok);
    };
    const std::string left_because =
        result.string() + " は、この業務を計算した（または前回の計算結果を戻した）あとで";
    const std::string left =
        "に置き換えられたため、この業務の計算結果としてコピーしませんでした。計算結果のコピー " +
        (t.Path() / "p/a.dat").string() + " は前のままです。";
    const std::string another_result =
        "ほかの計算結果（ほかの業務の計算や、Ｅｄｉｔで開いたファイルとその編集など）";
    struct Case {
        const char* name;
        bool own;                    // the project has a result of its own in this session
        std::function<void()> then;  // what happens to the result file after
        const char* beside;          // the copy beside the project afterwards
        std::string told;            // the notice
    };
    const Case cases[] = {
        {"no result of its own", false, [] {}, "a's earlier result", ""},
        {"its own", true, [] {}, "a's result", ""},
        {"its own, written over by nimboEdit", true, [&] { edited("a's edited result"); },
         "a's edited result", ""},
        {"its own, written over by nimboEdit again and again", true,
         [&] {
             edited("a's edited result");
             edited("a's result edited again");
             edited("a's result edited a third time");
         },
         "a's result edited a third time", ""},
        {"another project's put there since", true, [&] { replaced("b's result"); }, "a's earlier result",
         left_because + another_result + left},
        {"another project's, written over by nimboEdit", true,
         [&] {
             replaced("b's result");
             edited("b's edited result");
         },
         "a's earlier result", left_because + another_result + left},
        {"its own, written over where it stands by another program", true,
         [&] { t.Write("data/orsen_calc.dat", "b's result, longer"); }, "a's earlier result",
         left_because + another_result + left},
        {"no result of its own, another's edited", false,
         [&] {
             replaced("b's result");
             edited("b's edited result");
         },
         "a's earlier result", ""},
    };
    const auto g = std::make_unique<valkaro::Global_Block>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(notes);
        t.Write("p/a.dat", "a's earlier result");
        replaced("a's result");
        g->Project_Result_Version = c.own ? common::Version_Of(result) : common::File_Version{};
        c.then();
        const Copy_Outcome out = Save_Copy(data, t.Path() / "p/a.ork", *g, notes);
        EXPECT_EQ(out.copied, c.told.empty() && c.own);
        EXPECT_EQ(out.message, "");
        EXPECT_EQ(out.notice, c.told);
        EXPECT_EQ(t.Read("p/a.dat"), c.beside);
    }
    // Another user's file put in its place in a data folder every user writes: whose it is is said.
    if (!test_support::Other_User_Available()) return;
    test_support::Share_Folder(data);
    fs::remove(notes);
    t.Write("p/a.dat", "a's earlier result");
    replaced("a's result");
    g->Project_Result_Version = common::Version_Of(result);
    const std::string others = (data / "other.dat").string(), at = result.string();
    ASSERT_EQ(test_support::As_Other_User([&] {
                  test_support::Write_Bytes(others, "nobody's result");
                  return ::rename(others.c_str(), at.c_str()) == 0 ? 0 : 1;
              }),
              0);
    const Copy_Outcome out = Save_Copy(data, t.Path() / "p/a.ork", *g, notes);
    EXPECT_FALSE(out.copied);
    EXPECT_EQ(out.notice, left_because + "ユーザー nobody のファイル" + left);
    EXPECT_EQ(t.Read("p/a.dat"), "a's earlier result");
}

// A result copy goes with the project it was saved with. A save that writes no copy of its own (the project
// has no result of its own in this session) keeps the copy beside the file only when it saves the project
// over its own file and the copy is the one that file was saved with, or the file notes none (an earlier
// version's): the project file then notes that copy. Any other copy there (the one of the project whose file
// the save replaces, or one put there by hand) is set aside beside it under a name of its own, never over a
// file, and the save says so; the project notes that it has no copy, so that the copy is not taken back as
// its result. A project with its own result writes it there and notes it. (A project saved over another's
// file left the other's copy beside it, and opening it took that as its own result.)
TEST(StartupFiles, ACopyStaysBesideTheProjectItWasSavedWithAlone) {
    test_support::Temp_Folder t;
    const fs::path data = t.Path() / "data", project = t.Path() / "p/a.ork", copy = t.Path() / "p/a.dat";
    fs::create_directories(data);
    fs::create_directories(t.Path() / "p");
    const fs::path result = data / "orsen_calc.dat";
    const fs::path aside = t.Path() / "p/a（以前の計算結果）.dat",
                   aside2 = t.Path() / "p/a（以前の計算結果2）.dat";
    const std::string saved = "a's result, saved with it", other = "b's result";
    using Action = Result_Copy_Plan::Action;
    using Kind = valkaro::Result_Copy_Note::Kind;
    struct Case {
        const char* name;
        bool own_file;
        Kind noted;          // the note the project holds (of `saved`, where it notes a copy)
        const char* beside;  // the copy beside the file before the save; none when null
        bool own_result;     // the project's own result ("a's new result") in the data folder
        bool aside_taken;    // a file stands at the first name a copy is set aside to
        Action action;
        const char* after;      // the copy beside the file after; none when null
        const char* set_aside;  // what the copy set aside holds, at the first name free; none when null
        Kind notes;             // what the project file notes
    };
    const Case cases[] = {
        {"over its own file, the copy it was saved with", true, Kind::Copy, saved.c_str(), false, false,
         Action::Keep, saved.c_str(), nullptr, Kind::Copy},
        {"over its own file of an earlier version", true, Kind::Unnoted, other.c_str(), false, false,
         Action::Keep, other.c_str(), nullptr, Kind::Copy},
        {"over its own file, another copy put there", true, Kind::Copy, other.c_str(), false, false,
         Action::Set_Aside, nullptr, other.c_str(), Kind::No_Copy},
        {"over its own file saved without a copy, a copy put there", true, Kind::No_Copy, other.c_str(),
         false, false, Action::Set_Aside, nullptr, other.c_str(), Kind::No_Copy},
        {"over another project's file with its copy", false, Kind::Unnoted, other.c_str(), false, false,
         Action::Set_Aside, nullptr, other.c_str(), Kind::No_Copy},
        {"over another project's file, the first name taken", false, Kind::Copy, other.c_str(), false, true,
         Action::Set_Aside, nullptr, other.c_str(), Kind::No_Copy},
        {"over another project's file, its own result written", false, Kind::Unnoted, other.c_str(), true,
         false, Action::Write, "a's new result", nullptr, Kind::Copy},
        {"no copy there", true, Kind::Unnoted, nullptr, false, false, Action::None, nullptr, nullptr,
         Kind::No_Copy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& f : {copy, aside, aside2}) fs::remove(f);
        if (c.beside) t.Write("p/a.dat", c.beside);
        if (c.aside_taken) test_support::Write_Bytes(aside, "somebody's file");
        const auto g = std::make_unique<valkaro::Global_Block>();
        valkaro::Set_Copy_Note(*g, c.noted == Kind::Copy      ? valkaro::Copy_Note_For(saved)
                                   : c.noted == Kind::No_Copy ? valkaro::No_Copy_Note()
                                                              : valkaro::Result_Copy_Note{});
        g->Project_Result_Version = c.own_result
                                        ? common::Replace_File_Whole(result, "a's new result").version
                                        : common::File_Version{};
        const Result_Copy_Plan plan = Plan_Result_Copy(data, project, *g, {}, {}, c.own_file);
        EXPECT_EQ(plan.action, c.action);
        EXPECT_EQ(plan.note.kind, c.notes);
        const Copy_Outcome out = Put_Result_Copy(plan, project);
        EXPECT_EQ(out.message, "");
        EXPECT_EQ(fs::exists(copy), c.after != nullptr);
        if (c.after) {
            EXPECT_EQ(t.Read("p/a.dat"), c.after);
            // What the project notes is the copy beside it.
            EXPECT_TRUE(valkaro::Is_Saved_Copy(plan.note, c.after));
        }
        const fs::path put = c.aside_taken ? aside2 : aside;
        EXPECT_EQ(fs::exists(put), c.set_aside != nullptr);
        if (c.set_aside) {
            EXPECT_EQ(test_support::Read_Bytes(put), c.set_aside);
            EXPECT_EQ(out.notice, "計算結果のコピー " + copy.string() + " は、業務データ " +
                                      project.string() +
                                      " といっしょに保存されたものではありません（上書きした業務データや、"
                                      "ほかの業務のコピーなど）。名前を " +
                                      put.string() + " に変えて残しました（Ｅｄｉｔで開くで開けます）。");
        } else {
            EXPECT_EQ(out.notice, "");
        }
        if (c.aside_taken) {
            EXPECT_EQ(test_support::Read_Bytes(aside), "somebody's file");
        }
    }
}

// Root's project in a folder every user writes, and beside it a result copy of its name: one save writes
// both files, so the copy is taken back only when it has the project file's owner. Another user's file, a
// link another user put there (to a statement of this user's), or this user's link to another user's file,
// is left where it stands: the data folder's result stays, and the message names the file and whose it is.
// A project of the other user's own takes back its copy; so does this user's own.
TEST(StartupFiles, AResultCopyIsTakenBackOnlyWithTheProjectFilesOwner) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    test_support::Temp_Folder t;
    ::chmod(t.Path().c_str(), 0755);
    const fs::path data = t.Path() / "data", shared = t.Path() / "shared";
    fs::create_directories(data);
    fs::create_directories(shared);
    test_support::Share_Folder(shared);
    common::Set_Program_Folder(t.Path());
    t.Write("shared/other.dat", "root's statement of another project");
    const std::string project = (shared / "projQ.ork").string(), copy = (shared / "projQ.dat").string();
    const std::string forged = (shared / "forged.dat").string(), other = (shared / "other.dat").string();
    const std::string not_root = "のものではないため、この業務の前回の計算結果として取り込みませんでした。";
    const std::string owners = "業務データ " + project + " の所有者（root）" + not_root;
    const auto write = [](const std::string& file, const char* text) {
        return [=] {
            test_support::Write_Bytes(file, text);
            return 0;
        };
    };
    struct Case {
        const char* what;
        std::function<int()> plant;  // run as the other user
        std::function<void()> own;   // run as this user
        bool project_of_other;       // the project file is the other user's
        std::string told;            // empty when the copy is taken back
    };
    const Case cases[] = {
        {"another user's file",
         write(copy, "forged"),
         {},
         false,
         copy + " はユーザー nobody のファイルで、" + owners},
        {"another user's link to this user's statement",
         [&] { return ::symlink(other.c_str(), copy.c_str()); },
         {},
         false,
         copy + " はユーザー nobody が作ったリンクで、" + owners},
        {"this user's link to another user's file", write(forged, "forged"),
         [&] { ASSERT_EQ(::symlink(forged.c_str(), copy.c_str()), 0); }, false,
         copy + "（リンク先 " + forged + "）はユーザー nobody のファイルで、" + owners},
        {"the other user's project with its copy",
         [&] { return write(project, "")() + write(copy, "nobody's")(); },
         {},
         true,
         ""},
        {"this user's copy", {}, [&] { write(copy, "root's")(); }, false, ""},
    };
    const auto g = std::make_unique<valkaro::Global_Block>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& file : {project, copy, forged}) ::unlink(file.c_str());
        if (!c.project_of_other) test_support::Write_Bytes(project, "");
        if (c.plant) {
            ASSERT_EQ(test_support::As_Other_User(c.plant), 0);
        }
        if (c.own) {
            ASSERT_NO_FATAL_FAILURE(c.own());
        }
        t.Write("data/orsen_calc.dat", "current result");
        g->Project_Path = project;
        g->Project_Result_Version = {};
        const std::string beside = test_support::Read_Bytes(copy);
        const Copy_Outcome back = Bring_Result_Back(*g);
        EXPECT_EQ(back.copied, c.told.empty());
        EXPECT_EQ(back.message, c.told);
        EXPECT_EQ(t.Read("data/orsen_calc.dat"), c.told.empty() ? beside : "current result");
        EXPECT_EQ(g->Project_Result_Version.exists, c.told.empty());
    }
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
