// The main window's calculation command, output command and open-result command, and the hand-off that
// starts nimboEdit or brevak on the result file. The window supplies a Command_Host for the questions,
// the file dialog, closing the editor's window and starting programs; the commands themselves hold no
// state.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/default_answer.h"
#include "common/file_version.h"
#include "estimator/calc/calc_run.h"
#include "estimator/project/global_block.h"

namespace valkaro::calc {

inline constexpr const char* Editor_Program = "nimboEdit";
inline constexpr const char* Output_Program = "brevak";

// What became of an adjustment saved nowhere that stood in the data folder's result, before a command put
// another result there: none stood there (nothing was asked), or the estimator kept it or let it go.
enum class Adjustment_Answer { None_Standing, Kept, Let_Go };

class Command_Host {
  public:
    virtual ~Command_Host() = default;
    // The questions: true for はい or OK; Return gives `default_answer`.
    virtual bool Yes_No(const std::string& text, const std::string& title,
                        common::Default_Answer default_answer) = 0;
    virtual bool Ok_Cancel(const std::string& text, const std::string& title,
                           common::Default_Answer default_answer) = 0;
    virtual void Message(const std::string& text, const std::string& title) = 0;
    // The chosen file, or nothing when cancelled.
    virtual std::optional<std::filesystem::path> Open_File(const std::filesystem::path& folder,
                                                           const std::string& filter) = 0;
    // Asks the editor's window ("nimboedit", any letter case) of this user and program folder to close,
    // waits a tenth of a second and answers whether no such editor is left: only then may the result file
    // be written, for an editor that outlives the request would write its older statement over it.
    virtual bool Close_Editor() = 0;
    // Closes the open data-entry form so that its entries are stored.
    virtual void Form_Close() = 0;
    // Starts a program without waiting, `environment` ("NAME=value") added to this program's environment for
    // it alone; false when it could not be started.
    virtual bool Start_Program(const std::filesystem::path& program,
                               const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment) = 0;
    // What an opened project enables: the tree window, the calculation, output and data-entry menus, the
    // toolbar buttons 2 to 11.
    virtual void Enable_Project_Commands() = 0;
    // Sets the main window's caption from the display name read again from "orsensettei.ini".
    virtual void Show_Display_Name(const std::string& display_name) = 0;
    // The generators of the run.
    virtual const Generator_Table& Generators() = 0;
    // Where this user's notes of the results nimboEdit wrote in place of those it read are kept
    // (common/result_notes); empty where there are none.
    virtual std::filesystem::path Result_Notes_File() = 0;
    // Before another result is put over the data folder's result file (Ｅｄｉｔで開く): whether the project's
    // own result there may go. One not yet its copy beside the project (Project_Result_Unsaved) is an unsaved
    // change of the project, which the window asks to save first; false keeps it and ends the command. A host
    // with no project to keep lets it go.
    virtual bool Let_Own_Result_Go() { return true; }
    // Before a result file (`coming`: a project's copy, or one chosen with Ｅｄｉｔで開く; empty: the result
    // a calculation is about to write) is put over the data folder's result file: where that holds an
    // adjustment nimboEdit saved there that is saved nowhere and is not the open project's own, asks whether
    // to keep it, naming whose it is; `kept` says what the command then does not do. Kept, the command writes
    // nothing over it. A host that keeps no record of the file asks nothing.
    virtual Adjustment_Answer Ask_About_Adjustment(const std::filesystem::path& coming,
                                                   const std::string& kept) {
        (void)coming;
        (void)kept;
        return Adjustment_Answer::None_Standing;
    }
    // Whether the open project's own result (Project_Result_Now) holds an adjustment saved nowhere: what
    // nimboEdit wrote over the project's result, neither the copy beside the project nor any version saved
    // or put there by a command. A host that keeps no record of the file knows of none.
    virtual bool Own_Result_Adjusted() { return false; }
    // The data folder's result file has just been put in place by a command, in version `put`: the run's
    // result (`calculated`), the project's earlier one, or (`opened`) a file chosen with Ｅｄｉｔで開く. Those
    // bytes are no adjustment saved nowhere, and the result is the open project's (calculated from the
    // entries it holds now), or the file opened. A host that keeps no notes of the file does nothing.
    virtual void Note_Result_Put(const common::File_Version& put, const std::filesystem::path& opened,
                                 bool calculated) {
        (void)put;
        (void)opened;
        (void)calculated;
    }
};

// What the estimating program says while an editor of its result file still runs.
inline constexpr const char* Editor_Running_Message = "nimboEditを終了してください。";
inline constexpr const char* Editor_Running_Title = "nimboEdit";

// Asks the editor to close; when one is left, says so (Editor_Running_Message) and answers false: the
// command that writes the result file then writes nothing.
bool Editor_Gone(Command_Host& host);

// The result copy beside a project file: the project path with its extension replaced by ".dat" (a path
// without an extension gets ".dat" added). Saving writes it, opening takes it back, and the calculation looks
// for it as the project's earlier result: one name for all three.
std::filesystem::path Result_Copy_Name(const std::filesystem::path& project_path);

// The earlier result of the project: its result copy (Result_Copy_Name), or the data folder, the job name and
// ".dat" when no project path is set.
std::filesystem::path Earlier_Result_Path(const Global_Block& g);
// The earlier result there, found without regard to letter case; nothing when there is none, or when its
// name is no more than ".dat" (a project without a job name has no earlier result).
std::optional<std::filesystem::path> Find_Earlier_Result(const Global_Block& g);

// What the hand-off starts: the editor (no arguments) or the output program with the result path and
// the layout digit. A result of the detail type goes to the editor, or to layout 3 where no editor is
// installed; one of the summary type to layout 1 (portrait) or 2 (landscape paper). The type is the one the
// result file in the data folder holds; the setting decides only for a file that shows none.
struct Start_Plan {
    std::filesystem::path program;
    std::vector<std::string> arguments;
};
Start_Plan Plan_Program_Start(const Global_Block& g, const std::filesystem::path& program_folder);

// The data folder's result file as it stands for the open project. The project's own result is the version
// its run wrote or its earlier result put in place (Global_Block::Project_Result_Version), and what nimboEdit
// wrote over it since, once or over again, from a statement it read there (the version handed to it, or the
// file it opened while it was the project's): the notes in `notes_file` (common::Result_Written_From) lead
// from the one to the other. Anything else put there since is not: another project's run, another user's
// file, a result chosen with Ｅｄｉｔで開く, and what nimboEdit wrote from those.
struct Project_Result {
    enum class Standing {
        None,      // the project has no result of its own in this session
        Own,       // the file there, in `version`, is the project's own
        Replaced,  // another file stands there, or none
    };
    Standing standing = Standing::None;
    common::File_Version version;  // of the file there now
    // For Replaced: what stands there instead, in Japanese ("ユーザー … のファイル").
    std::string replaced_by;
};
Project_Result Project_Result_Now(const Global_Block& g, const std::filesystem::path& result_file,
                                  const std::filesystem::path& notes_file);

// Whether the project's own result (Project_Result_Now) is not yet the copy beside the project
// (Earlier_Result_Path): calculated, or written over by nimboEdit, since the project was last saved or its
// copy brought back, and other than that copy. It belongs to the project as its entries do, and is an
// unsaved change of it like them: what lets the project go (新規作成, 開く, 閉じる) asks first, and 計算表示
// > いいえ shows it rather than the older copy. A project with no result of its own in this session, or whose
// result another has replaced, has none; an own result that cannot be read counts as unsaved (only the
// estimator's answer lets it go).
bool Project_Result_Unsaved(const Global_Block& g, const std::filesystem::path& result_file,
                            const std::filesystem::path& notes_file);

// Program_Start: starts what Plan_Program_Start names; tells the user when it could not be started. A
// hand-off gives the program the version of the result it hands on (`handed`, in its environment as
// common::Handed_Version_Entry): the program then reads the result only while it is that file, since
// another run may put its own in place in the moment before the program opens it. Without it (the output
// command) the program reads whatever result stands there.
void Program_Start(Global_Block& g, Command_Host& host, const common::File_Version* handed = nullptr);

// The project's earlier result `copy` read as Take_Earlier_Result takes it: only when it has the owner of the
// project file (of this user, for a project not saved yet), as has each link on the way to it, and is a
// regular file read whole. `message` says why not (Japanese, naming the files).
struct Earlier_Result_Read {
    bool ok = false;
    std::string text;
    std::string message;
};
Earlier_Result_Read Read_Earlier_Result(const Global_Block& g, const std::filesystem::path& copy);

// The project's earlier result `copy` (its result copy beside the project file, Earlier_Result_Path) put in
// the data folder's result file, which then counts as the project's own (Project_Result_Version). One save
// writes both files, so a result copy is the project's only when it has the owner of the project file (of
// this user, for a project not saved yet), as has each link on the way to it: another user's file or link
// of that name, in a folder others may write, is left where it stands. `message` says why it was left, or
// why it could not be put in place (Japanese, naming the files).
struct Earlier_Result_Taken {
    bool ok = false;
    std::string message;
    std::string notice;  // of the result file put in place: who can no longer write it (Write_Result)
};
Earlier_Result_Taken Take_Earlier_Result(Global_Block& g, const std::filesystem::path& copy);

// The answer No to the question to calculate again: the project's newest own result handed on as it stands
// (calculated or edited since the copy beside the project was made, it is newer than that copy); only when
// the data folder holds none of the project's own, its earlier result put in place (Take_Earlier_Result) and
// handed on, or, when that is not the project's or cannot be put there, the reason told and nothing started.
void Hand_Off_Earlier_Result(Global_Block& g, Command_Host& host, const std::filesystem::path& earlier);

// The question a calculation asks in place of its start question where the open project's own result holds
// an adjustment saved nowhere (Command_Host::Own_Result_Adjusted): いいえ, Return's answer, hands it on as it
// stands, as いいえ to calculating again does; はい calculates over it.
std::string Own_Adjustment_Question(const Global_Block& g);

// Which calculation asks to calculate again where the project has an earlier result: the menu's in the
// detail type alone, the toolbar's in either type.
enum class Rerun_Question { Detail_Type, Either_Type };

// "計算表示": the questions, the run and the hand-off. One command asks one question: an adjustment saved
// nowhere in the data folder's result is asked about in place of 「計算を開始します。」 (the open project's
// own in place of the question to calculate again too, Own_Adjustment_Question), and another's, which the
// host asks about (Ask_About_Adjustment), after 再度計算 > はい; kept, nothing is calculated. A run
// stopped for price masters it could not read whole hands nothing off: the reason is told, and the last
// result stays without a program started on it. What is handed on is the project's own result as the command
// left it (Project_Result_Now): the one the run wrote, or the project's earlier one (as nimboEdit last wrote
// it) when the run could not write or was not asked for. A result another run put in its place meanwhile (two
// calculations in one program folder), or another project's standing where a run could not write, is not
// handed on: the command says so and starts nothing.
void Main_calc_Click(Global_Block& g, Command_Host& host, Rerun_Question rerun = Rerun_Question::Detail_Type);
// "出力": the hand-off on the current result.
void Excel_out_Click(Global_Block& g, Command_Host& host);
// "Ｅｄｉｔで開く": copies a chosen result file into place and hands it off, while it is the file copied. The
// project's own result not yet saved beside it goes only as the host lets it (Let_Own_Result_Go), and an
// adjustment of another's as the estimator says (Ask_About_Adjustment).
void Edit_open_Click(Global_Block& g, Command_Host& host);

}  // namespace valkaro::calc
