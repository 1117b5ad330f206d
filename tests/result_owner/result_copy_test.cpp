// The result copy beside a project: its name, what a save puts there (the project's own result alone), what
// stays there (the copy the project was saved with alone), and what opening takes back (only a copy of the
// project file's owner).
#include "estimator/result_owner/result_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "common/paths.h"
#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_writer.h"
#include "estimator/result_owner/result_owner.h"
#include "support/other_user.h"
#include "support/open_project.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace owner = valkaro::result_owner;

// A program folder with a project open in it, as a window has it.
struct Open_Project_Folder {
    test_support::Temp_Folder t;
    fs::path data = t / "data", result = data / "orsen_calc.dat";
    std::unique_ptr<valkaro::Global_Block> g = std::make_unique<valkaro::Global_Block>();
    std::string key = owner::New_Project_Key();
    bool had_result = false;
    Open_Project_Folder() {
        fs::create_directories(data);
        fs::create_directories(t / "p");
        common::Set_Program_Folder(t.Path());
    }
    owner::Open_Project Project(const fs::path& file) {
        g->Project_Path = file.string();
        const owner::File_Seen seen = fs::exists(file) ? owner::See_File(file) : owner::File_Seen{};
        return test_support::Open_Project_Of(*g, seen, false, key, had_result);
    }
    owner::Facts Facts(const fs::path& file) { return owner::Read_Facts(result, t.Path(), Project(file)); }
    // The project's calculation put `bytes` there.
    void Calculated(const fs::path& file, std::string_view bytes) {
        test_support::Note_Calculated(result, t.Path(), Project(file),
                                      common::Replace_File_Whole(result, bytes).version);
        had_result = true;
    }
    // A save over the project's own file, by the plan.
    owner::Copy_Outcome Save(const fs::path& file) {
        return owner::Put_Result_Copy(owner::Plan_Copy(Facts(file), file, true), file);
    }
};

TEST(ResultCopy, TheCopyTravelsWithTheProject) {
    EXPECT_EQ(owner::Result_Copy_Name("/p/bridge.ork"), fs::path("/p/bridge.dat"));
    EXPECT_EQ(owner::Result_Copy_Name("/p/bridge"), fs::path("/p/bridge.dat"));
    // A project named as its own result copy would be overwritten by it.
    EXPECT_TRUE(owner::Result_Copy_Clash("/p/工事A.dat"));
    EXPECT_TRUE(owner::Result_Copy_Clash("/p/工事A.DAT"));
    EXPECT_FALSE(owner::Result_Copy_Clash("/p/工事A.ork"));
    EXPECT_FALSE(owner::Result_Copy_Clash("/p/工事A.dat.ork"));

    Open_Project_Folder f;
    const fs::path a = f.t / "p/a.ork";
    // Nothing to copy either way.
    EXPECT_FALSE(f.Save(a).copied);
    EXPECT_TRUE(f.Save(a).message.empty());
    EXPECT_EQ(owner::Decide(f.Facts(f.t / "p/b.ork"), owner::Command::Open).step, owner::Step::Leave);

    // The project's own result (its run's, say) is copied beside it, an older copy replaced without asking.
    f.Calculated(a, "result 1");
    EXPECT_TRUE(f.Save(a).copied);
    EXPECT_EQ(f.t.Read("p/a.dat"), "result 1");
    f.Calculated(a, "result 2");
    EXPECT_TRUE(f.Save(a).copied);
    EXPECT_EQ(f.t.Read("p/a.dat"), "result 2");

    // Opening b brings its copy back, found in any letter case; it is b's own result then.
    f.t.Write("p/b.DAT", "old result of b");
    f.key = owner::New_Project_Key();
    const fs::path b = f.t / "p/b.ork";
    const owner::Facts opened = f.Facts(b);
    ASSERT_EQ(owner::Decide(opened, owner::Command::Open).step, owner::Step::Put_Copy_Back);
    EXPECT_TRUE(owner::Put_Copy_Back(opened).ok);
    EXPECT_EQ(f.t.Read("data/orsen_calc.dat"), "old result of b");
    EXPECT_EQ(owner::Standing_Of(f.Facts(b)), owner::Standing::Own_Calculated);
    EXPECT_TRUE(f.Facts(b).copy_holds);

    const owner::Copy_Outcome failed = f.Save(f.t / "missing_folder/c.ork");
    EXPECT_FALSE(failed.copied);
    EXPECT_FALSE(failed.message.empty());
}

// A save copies the data folder's result beside the project while it is the project's own: what its run
// wrote, or what nimboEdit wrote over that, once or over and over. The result of another project calculated
// last, one put there after this project's run by another program, another user's result in a shared data
// folder, and what nimboEdit wrote over those, is not copied: the project's copy from before stays, and the
// save says so and why. A project with no result of its own in this run saves silently.
TEST(ResultCopy, OnlyTheProjectsOwnResultIsSavedBesideIt) {
    Open_Project_Folder f;
    ::chmod(f.t.Path().c_str(), 0755);
    const fs::path a = f.t / "p/a.ork";
    f.t.Write("p/a.ork", "a");
    const std::string statement = test_support::Read_Bytes(fs::path(VALKARO_FIXTURES_DIR) /
                                                           "domain_soku_calc" / "agri_sample_summary.dat");
    const std::string others =
        test_support::Read_Bytes(fs::path(VALKARO_FIXTURES_DIR) / "domain_gesui_calc" / "sample_summary.dat");
    const auto edited = [&](std::int64_t amount) {
        editor::Estimate_Model model;
        ASSERT_TRUE(editor::Estimate_File_Read(f.result, model).ok);
        model.Statement_Head.Adjust_Amount = amount;
        ASSERT_TRUE(editor::Estimate_File_Write(f.result, model).ok);
    };
    // Another project's calculation, in another run.
    const auto another_put = [&] {
        owner::Open_Project b;
        b.key = owner::New_Project_Key();
        test_support::Note_Calculated(f.result, f.t.Path(), b,
                                      common::Replace_File_Whole(f.result, others).version);
    };
    const std::string left_because =
        f.result.string() + " は、この業務を計算した（または前回の計算結果を戻した）あとで";
    const std::string left =
        "に置き換えられたため、この業務の計算結果としてコピーしませんでした。計算結果のコピー " +
        (f.t.Path() / "p/a.dat").string() + " は前のままです。";
    const std::string another_result =
        "ほかの計算結果（ほかの業務の計算や、Ｅｄｉｔで開いたファイルとその編集など）";
    struct Case {
        const char* name;
        bool own;                    // the project has a result of its own in this run
        std::function<void()> then;  // what happens to the result file after
        bool beside_is_result;       // the copy beside the project afterwards is the result there
        std::string told;            // the notice
    };
    const Case cases[] = {
        {"no result of its own", false, [&] { another_put(); }, false, ""},
        {"its own", true, [] {}, true, ""},
        {"its own, written over by nimboEdit", true, [&] { edited(100000); }, true, ""},
        {"its own, written over by nimboEdit again and again", true,
         [&] {
             edited(100000);
             edited(200000);
             edited(300000);
         },
         true, ""},
        {"another project's put there since", true, [&] { another_put(); }, false,
         left_because + another_result + left},
        {"another project's, written over by nimboEdit", true,
         [&] {
             another_put();
             edited(100000);
         },
         false, left_because + another_result + left},
        {"its own, written over where it stands by another program", true,
         [&] { f.t.Write("data/orsen_calc.dat", "b's result, longer"); }, false,
         left_because + another_result + left},
        {"no result of its own, another's edited", false,
         [&] {
             another_put();
             edited(100000);
         },
         false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.t.Write("p/a.dat", "a's earlier result");
        f.key = owner::New_Project_Key();
        f.had_result = false;
        if (c.own) f.Calculated(a, statement);
        c.then();
        const std::string there = f.t.Read("data/orsen_calc.dat");
        const owner::Copy_Outcome out = f.Save(a);
        EXPECT_EQ(out.copied, c.beside_is_result);
        EXPECT_EQ(out.message, "");
        EXPECT_EQ(out.notice, c.told);
        EXPECT_EQ(f.t.Read("p/a.dat"), c.beside_is_result ? there : "a's earlier result");
    }
    // Another user's file put in its place in a data folder every user writes: whose it is is said.
    if (!test_support::Other_User_Available()) return;
    test_support::Share_Folder(f.data);
    f.t.Write("p/a.dat", "a's earlier result");
    f.Calculated(a, statement);
    const std::string other = (f.data / "other.dat").string(), at = f.result.string();
    ASSERT_EQ(test_support::As_Other_User([&] {
                  test_support::Write_Bytes(other, "nobody's result");
                  return ::rename(other.c_str(), at.c_str()) == 0 ? 0 : 1;
              }),
              0);
    const owner::Copy_Outcome out = f.Save(a);
    EXPECT_FALSE(out.copied);
    EXPECT_EQ(out.notice, left_because + "ユーザー nobody のファイル" + left);
    EXPECT_EQ(f.t.Read("p/a.dat"), "a's earlier result");
}

// A result copy goes with the project it was saved with. A save that writes no copy of its own (the project
// has no result of its own in this run) keeps the copy beside the file only when it saves the project over
// its own file and the copy is the one that file was saved with, or the file notes none (an earlier
// version's) and the copy is not plainly another project's: the project file then notes that copy. Any other
// copy there (the one of the project whose file the save replaces, one put there by hand, another project's
// result beside a file of an earlier version) is set aside beside it under a name of its own, never over a
// file, and the save says so; the project notes that it has no copy, so that the copy is not taken back as
// its result. A project with its own result writes it there and notes it, the other copy set aside first as
// well, never written over. (A project saved over another's
// file left the other's copy beside it, and opening it took that as its own result; a file of an earlier
// version put over a project's took that project's copy as its own.)
TEST(ResultCopy, ACopyStaysBesideTheProjectItWasSavedWithAlone) {
    Open_Project_Folder f;
    const fs::path project = f.t / "p/a.ork", copy = f.t / "p/a.dat";
    const fs::path aside = f.t / "p/a（以前の計算結果）.dat", aside2 = f.t / "p/a（以前の計算結果2）.dat";
    const std::string saved = "a's result, saved with it", other = "b's result";
    const std::string another_projects =
        test_support::Read_Bytes(fs::path(VALKARO_FIXTURES_DIR) / "domain_gesui_calc" / "sample_summary.dat");
    using Action = owner::Copy_Plan::Action;
    using Kind = owner::Result_Copy_Note::Kind;
    struct Case {
        const char* name;
        bool own_file;
        Kind noted;                 // the note the project holds (of `saved`, where it notes a copy)
        const std::string* beside;  // the copy beside the file before the save; none when null
        bool own_result;            // the project's own result ("a's new result") in the data folder
        bool aside_taken;           // a file stands at the first name a copy is set aside to
        Action action;
        const char* after;  // the copy beside the file after; none when null
        bool set_aside;     // the copy beside was set aside, at the first name free
        Kind notes;         // what the project file notes
    };
    const Case cases[] = {
        {"over its own file, the copy it was saved with", true, Kind::Copy, &saved, false, false,
         Action::Keep, saved.c_str(), false, Kind::Copy},
        {"over its own file of an earlier version", true, Kind::Unnoted, &other, false, false, Action::Keep,
         other.c_str(), false, Kind::Copy},
        {"over its own file of an earlier version, another project's result beside it", true, Kind::Unnoted,
         &another_projects, false, false, Action::Set_Aside, nullptr, true, Kind::No_Copy},
        {"over its own file, another copy put there", true, Kind::Copy, &other, false, false,
         Action::Set_Aside, nullptr, true, Kind::No_Copy},
        {"over its own file saved without a copy, a copy put there", true, Kind::No_Copy, &other, false,
         false, Action::Set_Aside, nullptr, true, Kind::No_Copy},
        {"over another project's file with its copy", false, Kind::Unnoted, &other, false, false,
         Action::Set_Aside, nullptr, true, Kind::No_Copy},
        {"over another project's file, the first name taken", false, Kind::Copy, &other, false, true,
         Action::Set_Aside, nullptr, true, Kind::No_Copy},
        {"over another project's file, its own result written", false, Kind::Unnoted, &other, true, false,
         Action::Write, "a's new result", true, Kind::Copy},
        {"no copy there", true, Kind::Unnoted, nullptr, false, false, Action::None, nullptr, false,
         Kind::No_Copy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& file : {copy, aside, aside2}) fs::remove(file);
        fs::remove(f.result);
        if (c.beside) test_support::Write_Bytes(copy, *c.beside);
        if (c.aside_taken) test_support::Write_Bytes(aside, "somebody's file");
        f.g = std::make_unique<valkaro::Global_Block>();
        owner::Set_Copy_Note(*f.g, c.noted == Kind::Copy      ? owner::Copy_Note_For(saved)
                                   : c.noted == Kind::No_Copy ? owner::No_Copy_Note()
                                                              : owner::Result_Copy_Note{});
        f.key = owner::New_Project_Key();
        f.had_result = false;
        if (c.own_result) f.Calculated(project, "a's new result");
        const owner::Copy_Plan plan = owner::Plan_Copy(f.Facts(project), project, c.own_file);
        EXPECT_EQ(plan.action, c.action);
        EXPECT_EQ(plan.note.kind, c.notes);
        const std::string before = c.beside ? *c.beside : std::string();
        const owner::Copy_Outcome out = owner::Put_Result_Copy(plan, project);
        EXPECT_EQ(out.message, "");
        EXPECT_EQ(fs::exists(copy), c.after != nullptr);
        if (c.after) {
            EXPECT_EQ(f.t.Read("p/a.dat"), c.after);
            // What the project notes is the copy beside it.
            EXPECT_TRUE(owner::Notes_Copy(plan.note, c.after));
        }
        const fs::path put = c.aside_taken ? aside2 : aside;
        EXPECT_EQ(fs::exists(put), c.set_aside);
        if (c.set_aside) {
            EXPECT_EQ(test_support::Read_Bytes(put), before);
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
TEST(ResultCopy, ACopyIsTakenBackOnlyWithTheProjectFilesOwner) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    Open_Project_Folder f;
    ::chmod(f.t.Path().c_str(), 0755);
    const fs::path shared = f.t / "shared";
    fs::create_directories(shared);
    test_support::Share_Folder(shared);
    f.t.Write("shared/other.dat", "root's statement of another project");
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
        f.t.Write("data/orsen_calc.dat", "current result");
        f.key = owner::New_Project_Key();
        const std::string beside = test_support::Read_Bytes(copy);
        const owner::Facts facts = f.Facts(project);
        EXPECT_EQ(facts.copy.message, c.told);
        const owner::Result_Put back = owner::Put_Copy_Back(facts);
        EXPECT_EQ(back.ok, c.told.empty());
        EXPECT_EQ(back.message, c.told);
        EXPECT_EQ(f.t.Read("data/orsen_calc.dat"), c.told.empty() ? beside : "current result");
        EXPECT_EQ(owner::Is_Own(owner::Standing_Of(f.Facts(project))), c.told.empty());
    }
}

// Names that differ in letter case alone are different files here: p.dat beside p.ork is p.ork's copy, never
// P.ork's, so a save of P neither sets it aside nor writes over it, and opening P does not take it; a copy in
// another case with no project of its case beside it is still the one copy of P, found as on the original
// platform.
TEST(ResultCopy, ACopyOfAnotherLetterCaseIsThatProjectsWhereItStands) {
    Open_Project_Folder f;
    const fs::path upper = f.t / "p/P.ork", lower = f.t / "p/p.ork";
    f.t.Write("p/P.ork", "P");
    f.t.Write("p/p.ork", "p");
    f.t.Write("p/p.dat", "p's result");
    EXPECT_FALSE(owner::Copy_Beside(upper));
    EXPECT_EQ(owner::Copy_Beside(lower), f.t / "p/p.dat");
    // Without a result of its own, P's save leaves p's copy where it is.
    const owner::Copy_Plan nothing = owner::Plan_Copy(f.Facts(upper), upper, true);
    EXPECT_EQ(nothing.action, owner::Copy_Plan::Action::None);
    EXPECT_EQ(owner::Put_Result_Copy(nothing, upper).notice, "");
    EXPECT_EQ(f.t.Read("p/p.dat"), "p's result");
    EXPECT_EQ(owner::Decide(f.Facts(upper), owner::Command::Open).step, owner::Step::Leave);
    // With it, P's own copy is written under its own name, p's left.
    f.Calculated(upper, "P's result");
    const owner::Copy_Outcome saved = owner::Put_Result_Copy(owner::Plan_Copy(f.Facts(upper), upper, true), upper);
    EXPECT_TRUE(saved.copied);
    EXPECT_EQ(saved.notice, "");
    EXPECT_EQ(f.t.Read("p/P.dat"), "P's result");
    EXPECT_EQ(f.t.Read("p/p.dat"), "p's result");
    // p.ork gone, p.dat is P's copy again, as the original platform found it.
    fs::remove(lower);
    fs::remove(f.t / "p/P.dat");
    EXPECT_EQ(owner::Copy_Beside(upper), f.t / "p/p.dat");
    EXPECT_EQ(owner::Project_Beside(f.t / "p/p.dat"), upper);
}

// The note a project file keeps of its copy reads back as written, with what the save knew of the copy (the
// entries it was calculated from, whether it holds an edit) or without; a note of the form before, size and
// digest alone, reads with both unknown; a text that is no note reads as none.
TEST(ResultCopy, TheNoteOfTheCopyReadsBackAsWritten) {
    auto g = std::make_unique<valkaro::Global_Block>();
    const common::Digest entries = common::Digest_Of("entries");
    using Edit = owner::Edit_Known;
    for (const owner::Result_Copy_Note& note :
         {owner::No_Copy_Note(), owner::Copy_Note_For("copy"), owner::Copy_Note_For("copy", entries),
          owner::Copy_Note_For("copy", {}, Edit::Yes), owner::Copy_Note_For("copy", entries, Edit::No)}) {
        owner::Set_Copy_Note(*g, note);
        SCOPED_TRACE(g->Project_Header.Header_Texts[10]);
        EXPECT_EQ(owner::Copy_Note_Of(*g), note);
        EXPECT_EQ(owner::Notes_Copy(owner::Copy_Note_Of(*g), "copy"), note.kind == owner::Result_Copy_Note::Kind::Copy);
    }
    g->Project_Header.Header_Texts[10] = "RESULTCOPY:4:" + common::Digest_Text(common::Digest_Of("copy"));
    EXPECT_EQ(owner::Copy_Note_Of(*g), owner::Copy_Note_For("copy"));
    for (const std::string& text :
         {std::string("RESULTCOPY:4"), "RESULTCOPY:4:" + common::Digest_Text(entries) + ":EDITED:E",
          "RESULTCOPY:4:" + common::Digest_Text(entries) + ":MAYBE", std::string("業務")}) {
        g->Project_Header.Header_Texts[10] = text;
        EXPECT_EQ(owner::Copy_Note_Of(*g).kind, owner::Result_Copy_Note::Kind::Unnoted) << text;
    }
}

}  // namespace
