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
#include "support/open_project.h"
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
            test_support::Open_Project_Of(*g, read, p == Project::Changed_Since, run_key, true);
        // Entries changed since the file was read are other entries than the file's.
        if (p == Project::Changed_Since) calculating.entries = common::Digest_Of("the entries as changed");
        // The stamp, as the command that put its result there wrote it.
        test_support::Write_Bytes(other_file, "Q\r\n");
        owner::Open_Project other;
        other.file = other_file;
        other.as_read = owner::See_File(other_file);
        other.key = owner::New_Project_Key();
        const auto put = [&](const std::string& bytes, const owner::Open_Project& by) {
            const common::File_Version version = common::Replace_File_Whole(result, bytes).version;
            test_support::Note_Calculated(result, t.Path(), by, version);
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
            project = test_support::Open_Project_Of(*g, saved ? owner::See_File(project_file) : owner::File_Seen{}, false,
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

// Whose the result is, in the estimator's words, from the state alone.
struct Whose {
    owner::Standing standing = owner::Standing::Nothing;
    bool own = false;      // the open project's
    bool held = false;     // its own copy holds it
    bool copy_its = false; // its own copy stands there (holding it or not)
    bool copy_not_its = false;
};
Whose Whose_Of(Result r, Stamp s, Project p, Copy c, bool same_run) {
    using owner::Standing;
    Whose w;
    w.copy_its = c == Copy::Same || c == Copy::Different;
    w.copy_not_its = c == Copy::Another_Projects;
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
    w.held = c == Copy::Same;
    // The project's file notes these very bytes as the copy it was saved with (its note says nothing of an
    // edit): its own, whatever the stamp says.
    const bool noted = c == Copy::Same && p != Project::Earlier_Version && p != Project::Never_Saved;
    const bool of_project = names_p && (file_holds || by_this_run);
    if (of_project && unedited)
        w.standing = Standing::Own_Calculated;
    else if (of_project && edit_of_stamped)
        w.standing = Standing::Own_Edited;
    else if (noted)
        w.standing = Standing::Own_Edited;
    else if (w.held || unedited)
        w.standing = Standing::Another;
    else
        w.standing = Standing::Cannot_Tell;
    w.own = owner::Is_Own(w.standing);
    return w;
}

using Step = owner::Step;

// ﾌｧｲﾙ→開く: the own result is taken back (asked first where its copy holds another), another's that may be
// saved nowhere is asked about before its copy goes over it, else the copy comes back.
Expected Expected_Open(const Whose& w) {
    if (w.own) {
        if (w.held) return {Step::Take_Back};
        if (w.copy_its) return {Step::Ask, Asked::Keep_Own};
        return {Step::Take_Back, Asked::Nothing, w.copy_not_its};
    }
    if (w.standing == owner::Standing::Cannot_Tell) {
        if (w.copy_its) return {Step::Ask, Asked::Keep_Other};
        return {Step::Leave, Asked::Nothing, w.copy_not_its};
    }
    if (w.copy_its) return {Step::Put_Copy_Back};
    return {Step::Leave, Asked::Nothing, w.copy_not_its};
}

// 計算表示: only an own adjustment saved nowhere, or what may be another's saved nowhere, is asked about.
Expected Expected_Calculate(const Whose& w) {
    if (w.own)
        return w.standing == owner::Standing::Own_Edited && !w.held ? Expected{Step::Ask, Asked::Over_Own}
                                                                    : Expected{Step::Go_On};
    if (w.standing == owner::Standing::Cannot_Tell) return {Step::Ask, Asked::Keep_Other};
    return {Step::Go_On};
}

// 計算表示 > いいえ: the own result is handed on as it stands; else the copy is put back as 開く puts it, and
// where none is to be put back the reason is told.
Expected Expected_Show_Earlier(const Whose& w) {
    if (w.own) return {Step::Hand_On};
    if (w.standing == owner::Standing::Cannot_Tell && w.copy_its) return {Step::Ask, Asked::Keep_Other};
    if (w.copy_its) return {Step::Put_Copy_Back};
    return {Step::Leave, Asked::Nothing, w.copy_not_its};
}

// Ｅｄｉｔで開く of another file: the own result not in its copy goes only as the project is let go, what may
// be another's saved nowhere only as asked.
Expected Expected_Edit_Open(const Whose& w) {
    if (w.own) return w.held ? Expected{Step::Go_On} : Expected{Step::Save_First};
    if (w.standing == owner::Standing::Cannot_Tell) return {Step::Ask, Asked::Keep_Other};
    return {Step::Go_On};
}

// A state that cannot come about: a project opened is one read from its file, and a copy holds the result
// it was saved with only when that result was the project's own.
bool Can_Occur(Result r, Stamp s, Project p, Copy c, bool opening) {
    if (opening && p == Project::Never_Saved) return false;
    if (opening && p == Project::Changed_Since && s != Stamp::Own) return false;
    if (c == Copy::Same && r == Result::Another_Projects) return false;
    return true;
}

// Every state, for every command: the standing the facts give, the answer of each command, and the rules that
// hold in every state: the toolbar's 開く asks nothing and puts no copy back, no project ever takes another's
// result back, and Ｅｄｉｔで開く of the result file itself goes on whatever stands there.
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
                        const Whose w = Whose_Of(r, s, p, c, false);
                        EXPECT_EQ(owner::Standing_Of(f), w.standing);
                        const owner::Answer open = owner::Decide(f, owner::Command::Open);
                        EXPECT_EQ(Got(open), Expected_Open(w));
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
                        EXPECT_EQ(Got(owner::Decide(f, owner::Command::Show_Earlier)), Expected_Show_Earlier(w));
                        const owner::Facts other_file =
                            owner::Read_Facts(opened.result, opened.t.Path(), opened.project, opened.data / "x.dat");
                        EXPECT_EQ(Got(owner::Decide(other_file, owner::Command::Edit_Open)), Expected_Edit_Open(w));
                        const owner::Facts itself =
                            owner::Read_Facts(opened.result, opened.t.Path(), opened.project, opened.result);
                        EXPECT_EQ(owner::Decide(itself, owner::Command::Edit_Open).step, Step::Go_On);
                        ++walked;
                    }
                    if (Can_Occur(r, s, p, c, false)) {
                        const State running(st, r, s, p, c, true);
                        const owner::Facts f = running.Facts();
                        const Whose w = Whose_Of(r, s, p, c, true);
                        EXPECT_EQ(owner::Standing_Of(f), w.standing);
                        EXPECT_EQ(Got(owner::Decide(f, owner::Command::Calculate)), Expected_Calculate(w));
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
                const owner::Facts f =
                    owner::Read_Facts(opened.result, opened.t.Path(), opened.project, opened.data / "x.dat");
                for (const owner::Command command :
                     {owner::Command::Open, owner::Command::Calculate, owner::Command::Show_Earlier,
                      owner::Command::Edit_Open}) {
                    const owner::Answer a = owner::Decide(f, command);
                    if (!a.question) continue;
                    const Step by_default = a.question->default_answer == common::Default_Answer::Accept
                                                ? a.question->yes
                                                : a.question->no;
                    EXPECT_NE(by_default, Step::Go_On);
                    // Return puts the copy back only over a result as calculated, which a calculation makes
                    // again, where the copy holds (or may hold) an adjustment it would give up.
                    if (by_default == Step::Put_Copy_Back) {
                        EXPECT_EQ(owner::Standing_Of(f), owner::Standing::Own_Calculated);
                        EXPECT_NE(f.copy_edit, valkaro::result_owner::Edit_Known::No);
                    }
                }
                for (const bool again : {false, true}) {
                    const owner::Calculation_Plan plan = owner::Plan_Calculation(f, again);
                    ASSERT_FALSE(plan.questions.empty());
                    // Return never calculates over an edit saved nowhere.
                    const owner::Calc_Question& q = plan.questions.front();
                    const owner::Calc_Next by_default =
                        q.default_answer == common::Default_Answer::Accept ? q.yes : q.no;
                    if (owner::Own_Result_Unsaved(f) && owner::Standing_Of(f) == owner::Standing::Own_Edited) {
                        EXPECT_NE(by_default, owner::Calc_Next::Calculate);
                    }
                }
                if (s == Stamp::Own && r != Result::Edited && c == Copy::Same) {
                    for (const owner::Command command :
                         {owner::Command::Open, owner::Command::Calculate, owner::Command::Show_Earlier})
                        EXPECT_FALSE(owner::Decide(f, command).question);
                    EXPECT_FALSE(owner::Own_Result_Unsaved(f));
                }
            }
}

// 計算表示's questions in their order, and where each answer goes, for the open project's own result (as
// calculated and held by its copy, held with an edit, edited and saved nowhere) with its entries the same
// or changed since it was calculated, and for another's that cannot be told: the question to calculate again
// says that the entries changed, and calculates by default where nothing edited would go; where an edit would,
// it names both and keeps it by default; an adjustment saved nowhere is asked about in its place; another's is
// asked about after it; without the question to calculate again, the start question.
TEST(ResultDecision, CalculatingAsksWhatTheEntriesAndTheEditTell) {
    const Statements st;
    using Next = owner::Calc_Next;
    using Edit = valkaro::result_owner::Edit_Known;
    const auto accept = common::Default_Answer::Accept, decline = common::Default_Answer::Decline;
    const std::string again = "再度計算を行います、前回の計算結果は上書されます";
    struct Case {
        const char* name;
        Result result;
        Stamp stamp;
        Copy copy;
        owner::Entries_Since entries;
        Edit edit;  // what the facts say the result holds
        bool again_asked;
        std::vector<owner::Calc_Question> asked;
    };
    const owner::Calc_Question start{"計算を開始します。", true, accept, Next::Calculate, Next::Stop};
    const Case cases[] = {
        {"as calculated, the same entries", Result::As_Calculated, Stamp::Own, Copy::Same,
         owner::Entries_Since::Same, Edit::No, true,
         {{again, false, decline, Next::Calculate, Next::Show_Earlier}}},
        {"as calculated, entries changed", Result::As_Calculated, Stamp::Own, Copy::Same,
         owner::Entries_Since::Changed, Edit::No, true,
         {{owner::Again_Question(true, Edit::No), false, accept, Next::Calculate, Next::Show_Earlier}}},
        {"held with an edit, the same entries", Result::As_Calculated, Stamp::Own, Copy::Same,
         owner::Entries_Since::Same, Edit::Yes, true,
         {{owner::Again_Question(false, Edit::Yes), false, decline, Next::Calculate, Next::Show_Earlier}}},
        {"held with an edit, entries changed", Result::As_Calculated, Stamp::Own, Copy::Same,
         owner::Entries_Since::Changed, Edit::Yes, true,
         {{owner::Again_Question(true, Edit::Yes), false, decline, Next::Calculate, Next::Show_Earlier}}},
        {"entries changed, not asked again", Result::As_Calculated, Stamp::Own, Copy::Same,
         owner::Entries_Since::Changed, Edit::No, false, {start}},
        {"edited, saved nowhere, entries changed", Result::Edited, Stamp::Own, Copy::Different,
         owner::Entries_Since::Changed, Edit::Yes, true, {}},
        {"another's that cannot be told", Result::Edited, Stamp::Missing, Copy::Different,
         owner::Entries_Since::Unknown, Edit::Unknown, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const State running(st, c.result, c.stamp, Project::As_Read, c.copy, true);
        owner::Facts f = running.Facts();
        f.entries = c.entries;
        f.holds_edit = c.edit;
        std::vector<owner::Calc_Question> asked = c.asked;
        if (c.result == Result::Edited && c.stamp == Stamp::Own) {
            asked = {{owner::Own_Adjustment_Question(f.result_file, f.project.job_name, true), false, decline,
                      Next::Calculate, Next::Hand_On}};
        } else if (c.stamp == Stamp::Missing) {
            const owner::Answer keep = owner::Decide(f, owner::Command::Calculate);
            ASSERT_TRUE(keep.question);
            asked = {{again, false, decline, Next::Next_Question, Next::Show_Earlier},
                     {keep.question->text, false, accept, Next::Stop, Next::Calculate}};
        }
        EXPECT_EQ(owner::Plan_Calculation(f, c.again_asked).questions, asked);
    }
}

}  // namespace
