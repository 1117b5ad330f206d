// The decision on the data folder's result, walked through every state the files can be in: the result
// (as the calculation wrote it, written back unchanged by nimboEdit, edited, another project's, none), the
// stamp beside it (the open project's, another project's, a stale one of the open project's, cut, none,
// another user's), the project file (as read, its entries changed since, replaced since the stamp, written by
// an earlier version, never saved) and the copy beside it (the same result, an older one, another project's,
// none). Each state is made on disk as the programs make it; the answer for opening the project (menu and
// toolbar) and for its calculation is checked against what the estimator must get, and against the rules that
// hold in every state: nothing saved nowhere goes without a question, a question's default loses nothing, a
// project never takes another's result, and a plain day asks nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "common/cp932_file.h"
#include "common/file_replace.h"
#include "common/file_version.h"
#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_writer.h"
#include "estimator/project/global_block.h"
#include "estimator/project/project_file.h"
#include "estimator/result_owner/result_owner.h"
#include "support/other_user.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace owner = valkaro::result_owner;

enum class Result { As_Calculated, Written_Back, Edited, Another_Projects, Missing };
enum class Stamp { Own, Another_Projects, Stale, Cut, Missing, Another_Users };
enum class Project { As_Read, Changed_Since, Replaced, Earlier_Version, Never_Saved };
enum class Copy { Same, Different, Another_Projects, Missing };

const char* Name(Result r) {
    const char* names[] = {"as calculated", "written back unchanged", "edited", "another project's",
                           "missing"};
    return names[static_cast<int>(r)];
}
const char* Name(Stamp s) {
    const char* names[] = {"own", "another project's", "stale", "cut", "missing", "another user's"};
    return names[static_cast<int>(s)];
}
const char* Name(Project p) {
    const char* names[] = {"as read", "changed since", "replaced", "of an earlier version", "never saved"};
    return names[static_cast<int>(p)];
}
const char* Name(Copy c) {
    const char* names[] = {"the same", "different", "another project's", "missing"};
    return names[static_cast<int>(c)];
}

std::string Fixture(const char* name) {
    return test_support::Read_Bytes(fs::path(VALKARO_FIXTURES_DIR) / name);
}

// The statement `bytes` with `adjustment` typed into 調整額, as nimboEdit writes it.
std::string Adjusted(const fs::path& at, const std::string& bytes, std::int64_t adjustment) {
    test_support::Write_Bytes(at, bytes);
    editor::Estimate_Model model;
    EXPECT_TRUE(editor::Estimate_File_Read(at, model).ok);
    model.Statement_Head.Adjust_Amount = adjustment;
    EXPECT_TRUE(editor::Estimate_File_Write(at, model).ok);
    return test_support::Read_Bytes(at);
}

// The statements the states are made of: the open project's as the calculation wrote it, as nimboEdit
// writes it back, adjusted, and an older one of its; another project's (another job, another domain).
struct Statements {
    test_support::Temp_Folder scratch;
    std::string calculated = Fixture("domain_soku_calc/agri_sample_summary.dat");
    std::string written_back;
    std::string edited = Adjusted(scratch / "e.dat", calculated, 345679);
    std::string older = Adjusted(scratch / "o.dat", calculated, 1000);
    std::string another = Fixture("domain_gesui_calc/sample_summary.dat");
    Statements() {
        written_back = *owner::Result_Content(calculated, scratch.Path()).Written_Back();
        EXPECT_NE(written_back, calculated);
    }
};

// One state of the files, made in a program folder of its own, and the open project as the window has it.
struct State {
    test_support::Temp_Folder t;
    fs::path data = t / "data", result = data / "orsen_calc.dat", project_file = data / "P.ork",
             other_file = data / "Q.ork";
    std::unique_ptr<valkaro::Global_Block> g = std::make_unique<valkaro::Global_Block>();
    owner::Open_Project project;

    State(const Statements& st, Result r, Stamp s, Project p, Copy c, bool same_run) {
        fs::create_directories(data);
        g->Project_Header.Job_Name = "サンプル農林測量業務";
        g->Work_Item_Flags[101] = 1;
        const std::string run_key = owner::New_Project_Key();
        const bool saved = p != Project::Never_Saved;
        if (saved) g->Project_Path = project_file.string();
        // What its file notes of the copy: this version's notes the copy it was saved with.
        const std::string copy_bytes = c == Copy::Same               ? (r == Result::Missing            ? st.calculated
                                                                        : r == Result::Another_Projects ? st.another
                                                                                                        : Bytes_Of(st, r))
                                       : c == Copy::Different        ? st.older
                                       : c == Copy::Another_Projects ? st.another
                                                                     : std::string();
        if (p != Project::Earlier_Version && saved)
            owner::Set_Copy_Note(*g, c == Copy::Missing            ? owner::No_Copy_Note()
                                     : c == Copy::Another_Projects ? owner::Copy_Note_For(st.older)
                                                                   : owner::Copy_Note_For(copy_bytes));
        if (saved) {
            EXPECT_TRUE(common::Write_Cp932_File(project_file, valkaro::Project_Text(*g)).ok);
        }
        const owner::File_Seen read = saved ? owner::See_File(project_file) : owner::File_Seen{};
        owner::Open_Project calculating =
            owner::Project_Of(*g, read, p == Project::Changed_Since, run_key, true);
        // The stamp, as the command that put its result there wrote it.
        test_support::Write_Bytes(other_file, "Q\r\n");
        owner::Open_Project other;
        other.file = other_file;
        other.as_read = owner::See_File(other_file);
        other.key = owner::New_Project_Key();
        const auto put = [&](const std::string& bytes, const owner::Open_Project& by) {
            const common::File_Version version = common::Replace_File_Whole(result, bytes).version;
            owner::Note_Put(result, t.Path(), by, owner::Put::Calculated, version);
        };
        switch (s) {
            case Stamp::Own:
            case Stamp::Cut:
            case Stamp::Another_Users:
                put(st.calculated, calculating);
                break;
            case Stamp::Stale: {
                owner::Open_Project earlier = calculating;
                earlier.key = owner::New_Project_Key();  // of a run before
                put(st.older, earlier);
                break;
            }
            case Stamp::Another_Projects:
                put(st.another, other);
                break;
            case Stamp::Missing:
                break;
        }
        const fs::path stamp = owner::Result_Stamp_File(result);
        if (s == Stamp::Cut) {
            const std::string text = test_support::Read_Bytes(stamp);
            test_support::Write_Bytes(stamp, text.substr(0, text.size() / 2));
        }
        if (s == Stamp::Another_Users) {
            EXPECT_EQ(::chown(stamp.c_str(), test_support::Nobody, test_support::Nobody), 0);
        }
        // The result there now.
        fs::remove(result);
        if (r != Result::Missing) test_support::Write_Bytes(result, Bytes_Of(st, r));
        // The project's file, replaced since by another program: other entries.
        if (p == Project::Replaced) {
            g->Project_Header.Work_Summary = "ほかのプログラムが書いた内容";
            EXPECT_TRUE(common::Write_Cp932_File(project_file, valkaro::Project_Text(*g)).ok);
        }
        // The copy beside it: under the job name in the data folder for a project never saved.
        if (c != Copy::Missing)
            test_support::Write_Bytes(
                saved ? owner::Result_Copy_Name(project_file) : data / "サンプル農林測量業務.dat",
                copy_bytes);
        // The window: in the same run, the project that calculated; else the project just read, with a mark
        // of its own.
        if (same_run) {
            project = calculating;
        } else {
            project = owner::Project_Of(*g, saved ? owner::See_File(project_file) : owner::File_Seen{}, false,
                                        owner::New_Project_Key(), false);
        }
        project.data_folder = data;
    }
    static std::string Bytes_Of(const Statements& st, Result r) {
        switch (r) {
            case Result::As_Calculated:
                return st.calculated;
            case Result::Written_Back:
                return st.written_back;
            case Result::Edited:
                return st.edited;
            case Result::Another_Projects:
                return st.another;
            case Result::Missing:
                break;
        }
        return {};
    }
    owner::Facts Facts() const { return owner::Read_Facts(result, t.Path(), project); }
};

// What the estimator must get, in the words of the answer.
enum class Asked { Nothing, Keep_Own, Keep_Other, Over_Own };
struct Expected {
    owner::Step step;
    Asked asked = Asked::Nothing;
    bool told = false;
    bool operator==(const Expected&) const = default;
};
Expected Got(const owner::Answer& a) {
    Expected e{a.step, Asked::Nothing, !a.told.empty()};
    if (a.question) {
        e.asked = !a.question->own_result                  ? Asked::Keep_Other
                  : a.question->no == owner::Step::Hand_On ? Asked::Over_Own
                                                           : Asked::Keep_Own;
    }
    return e;
}
std::ostream& operator<<(std::ostream& out, const Expected& e) {
    return out << "step " << static_cast<int>(e.step) << ", asked " << static_cast<int>(e.asked)
               << (e.told ? ", told" : "");
}

// Whose the result is, in the words, from the state alone.
struct Whose {
    bool own = false;      // the open project's
    bool edited = false;   // an edit saved nowhere but in a copy that holds it
    bool held = false;     // its own copy holds it
    bool at_risk = false;  // may be work saved nowhere: asked before anything goes over it
};
Whose Whose_Of(Result r, Stamp s, Project p, Copy c, bool same_run) {
    Whose w;
    if (r == Result::Missing) return w;
    const bool names_p = s == Stamp::Own || s == Stamp::Stale;
    const bool of_p = r != Result::Another_Projects;  // the open project's heading
    // The stamp's record of the result as its command put it there.
    const bool unedited = (s == Stamp::Own && (r == Result::As_Calculated || r == Result::Written_Back)) ||
                          (s == Stamp::Another_Projects && r == Result::Another_Projects);
    const bool edit_of_stamped = names_p && of_p && !unedited;
    // The stamp names the project's file as the window read it, holding the entries calculated (replaced on
    // disk since the window read it, the entries the window holds are still those), or (in the same run) the
    // project that put it there.
    const bool file_holds = names_p && (p == Project::As_Read || p == Project::Earlier_Version ||
                                        (p == Project::Replaced && same_run));
    const bool by_this_run = s == Stamp::Own && same_run;
    const bool copy_its = c == Copy::Same || c == Copy::Different;
    w.held = copy_its && c == Copy::Same;
    w.own = (unedited || edit_of_stamped) && names_p && (file_holds || by_this_run);
    w.edited = edit_of_stamped;
    w.at_risk = !w.held && !unedited;
    return w;
}

using Step = owner::Step;

Expected Expected_Open(Result r, Stamp s, Project p, Copy c) {
    const Whose w = Whose_Of(r, s, p, c, false);
    const bool copy_its = c == Copy::Same || c == Copy::Different;
    const bool copy_not_its = c == Copy::Another_Projects;
    if (w.own) {
        if (w.held) return {Step::Take_Back};
        if (copy_its) return {Step::Ask, Asked::Keep_Own};
        return {Step::Take_Back, Asked::Nothing, copy_not_its};
    }
    if (r != Result::Missing && w.at_risk) {
        if (copy_its) return {Step::Ask, Asked::Keep_Other};
        return {Step::Leave, Asked::Nothing, copy_not_its};
    }
    if (copy_its) return {Step::Put_Copy_Back};
    return {Step::Leave, Asked::Nothing, copy_not_its};
}

Expected Expected_Calculate(Result r, Stamp s, Project p, Copy c) {
    const Whose w = Whose_Of(r, s, p, c, true);
    if (w.own) return w.edited && !w.held ? Expected{Step::Ask, Asked::Over_Own} : Expected{Step::Go_On};
    if (r != Result::Missing && w.at_risk) return {Step::Ask, Asked::Keep_Other};
    return {Step::Go_On};
}

// A state that cannot come about: a project opened is one read from its file, and a copy holds the result
// it was saved with only when that result was the project's own.
bool Can_Occur(Result r, Stamp s, Project p, Copy c, bool opening) {
    if (opening && p == Project::Never_Saved) return false;
    if (opening && p == Project::Changed_Since && s != Stamp::Own) return false;
    if (c == Copy::Same && r == Result::Another_Projects) return false;
    (void)s;
    return true;
}

TEST(ResultDecision, EveryStateOfTheFilesGetsTheAnswerThatLosesNothing) {
    const bool other_user = test_support::Other_User_Available();
    const Statements st;
    int walked = 0;
    for (const Result r : {Result::As_Calculated, Result::Written_Back, Result::Edited,
                           Result::Another_Projects, Result::Missing})
        for (const Stamp s : {Stamp::Own, Stamp::Another_Projects, Stamp::Stale, Stamp::Cut, Stamp::Missing,
                              Stamp::Another_Users})
            for (const Project p : {Project::As_Read, Project::Changed_Since, Project::Replaced,
                                    Project::Earlier_Version, Project::Never_Saved})
                for (const Copy c : {Copy::Same, Copy::Different, Copy::Another_Projects, Copy::Missing}) {
                    if (s == Stamp::Another_Users && !other_user) continue;
                    SCOPED_TRACE(std::string("result ") + Name(r) + ", stamp " + Name(s) + ", project " +
                                 Name(p) + ", copy " + Name(c));
                    if (Can_Occur(r, s, p, c, true)) {
                        const State opened(st, r, s, p, c, false);
                        const owner::Facts f = opened.Facts();
                        const owner::Answer open = owner::Decide(f, owner::Command::Open);
                        EXPECT_EQ(Got(open), Expected_Open(r, s, p, c));
                        // The toolbar's 開く asks nothing and puts no copy back.
                        const owner::Answer toolbar = owner::Decide(f, owner::Command::Open_Toolbar);
                        EXPECT_FALSE(toolbar.question);
                        const bool taken_back = open.step == Step::Take_Back ||
                                                (open.question && open.question->yes == Step::Take_Back);
                        EXPECT_EQ(toolbar.step, taken_back ? Step::Take_Back : Step::Leave);
                        // Never another project's result taken back.
                        if (r == Result::Another_Projects) {
                            EXPECT_NE(open.step, Step::Take_Back);
                        }
                        ++walked;
                    }
                    if (Can_Occur(r, s, p, c, false)) {
                        const State running(st, r, s, p, c, true);
                        const owner::Answer calc = owner::Decide(running.Facts(), owner::Command::Calculate);
                        EXPECT_EQ(Got(calc), Expected_Calculate(r, s, p, c));
                        ++walked;
                    }
                }
    EXPECT_GT(walked, 500);
}

// The rules that hold whatever the state: a question's default (Return) never puts anything over what it asks
// about, and a plain day (the project's own result, as calculated or looked at, with the copy beside it that
// holds it) asks nothing and lets nothing go.
TEST(ResultDecision, ADefaultLosesNothingAndAPlainDayAsksNothing) {
    const Statements st;
    for (const Result r : {Result::As_Calculated, Result::Written_Back, Result::Edited})
        for (const Copy c : {Copy::Same, Copy::Different})
            for (const Stamp s : {Stamp::Own, Stamp::Stale, Stamp::Cut, Stamp::Missing}) {
                SCOPED_TRACE(std::string("result ") + Name(r) + ", stamp " + Name(s) + ", copy " + Name(c));
                const State opened(st, r, s, Project::As_Read, c, false);
                const owner::Facts f = opened.Facts();
                for (const owner::Command command :
                     {owner::Command::Open, owner::Command::Calculate, owner::Command::Show_Earlier,
                      owner::Command::Edit_Open}) {
                    const owner::Answer a = owner::Decide(f, command, opened.data / "x.dat");
                    if (!a.question) continue;
                    const Step by_default = a.question->default_answer == common::Default_Answer::Accept
                                                ? a.question->yes
                                                : a.question->no;
                    EXPECT_NE(by_default, Step::Put_Copy_Back);
                    EXPECT_NE(by_default, Step::Go_On);
                }
                if (s == Stamp::Own && r != Result::Edited && c == Copy::Same) {
                    for (const owner::Command command :
                         {owner::Command::Open, owner::Command::Calculate, owner::Command::Show_Earlier})
                        EXPECT_FALSE(owner::Decide(f, command).question);
                    EXPECT_FALSE(owner::Own_Result_Unsaved(f));
                }
            }
}

}  // namespace
