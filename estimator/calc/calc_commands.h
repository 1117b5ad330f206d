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
#include "estimator/result_owner/open_project.h"

namespace valkaro::calc {

inline constexpr const char* Editor_Program = "nimboEdit";
inline constexpr const char* Output_Program = "brevak";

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
    // The labour tables whose editors hold entries not yet written, each named with its window and file: a
    // run prices the tables as their files hold them, and says so. A host without such editors has none.
    virtual std::vector<std::string> Unwritten_Tables() { return {}; }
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
    // The open project `g` as the rule of the data folder's result sees it (result_owner::Open_Project),
    // taken as the command asks: its entries as they stand then, its file as it was read, the mark it has
    // in this run. A host that keeps none of these takes the project's file as it stands as the one read,
    // its entries as that file's, and one mark for whatever project it has.
    virtual result_owner::Open_Project Result_Project(const Global_Block& g);
    // A command put a result in the data folder for the open project (calculated, or its copy put back).
    virtual void Project_Result_Put() { record_.Result_Put(); }
    // Before another result is put over the data folder's result file (Ｅｄｉｔで開く): the project's own
    // result there, not yet its copy beside the project, is an unsaved change of the project, which the
    // window asks to save first; false keeps it and ends the command. A host with no project to keep lets it
    // go.
    virtual bool Let_Own_Result_Go() { return true; }

  private:
    result_owner::Project_Record record_;
};

// What the estimating program says while an editor of its result file still runs.
inline constexpr const char* Editor_Running_Message = "nimboEditを終了してください。";
inline constexpr const char* Editor_Running_Title = "nimboEdit";

// Asks the editor to close; when one is left, says so (Editor_Running_Message) and answers false: the
// command that writes the result file then writes nothing.
bool Editor_Gone(Command_Host& host);

// What the hand-off starts: the editor (no arguments) or the output program with the result path and
// the layout digit. A result of the detail type goes to the editor, or to layout 3 where no editor is
// installed; one of the summary type to layout 1 (portrait) or 2 (landscape paper). The type is the one the
// result file in the data folder holds; the setting decides only for a file that shows none.
struct Start_Plan {
    std::filesystem::path program;
    std::vector<std::string> arguments;
};
Start_Plan Plan_Program_Start(const Global_Block& g, const std::filesystem::path& program_folder);

// Program_Start: starts what Plan_Program_Start names; tells the user when it could not be started. A
// hand-off gives the program the version of the result it hands on (`handed`, in its environment as
// common::Handed_Version_Entry): the program then reads the result only while it is that file, since
// another run may put its own in place in the moment before the program opens it. Without it (the output
// command) the program reads whatever result stands there.
// `not_of_entries`: the result handed on is of other entries than the project holds now, which the program
// started says as it shows it (common::Handed_Not_Of_Entries_Entry).
void Program_Start(Global_Block& g, Command_Host& host, const common::File_Version* handed = nullptr,
                   bool not_of_entries = false);

// Which calculation asks to calculate again where the project has an earlier result: the menu's in the
// detail type alone, the toolbar's in either type.
enum class Rerun_Question { Detail_Type, Either_Type };

// "計算表示": the questions, the run and the hand-off, as the rule of the data folder's result plans them
// (result_owner::Plan_Calculation: which questions in which order, and where each answer goes) and says what
// is handed on after (Hand_On_Own, Hand_On_After_Run); this command only asks and carries out. A run stopped
// for price masters it could not read whole hands nothing off: the reason is told, and the last result stays
// without a program started on it. A result another run put in its place meanwhile (two calculations in one
// program folder), or another's standing where a run could not write, is not handed on: the command says so
// and starts nothing.
void Main_calc_Click(Global_Block& g, Command_Host& host, Rerun_Question rerun = Rerun_Question::Detail_Type);
// "出力": the hand-off on the current result.
void Excel_out_Click(Global_Block& g, Command_Host& host);
// "Ｅｄｉｔで開く": copies a chosen result file into place and hands it off, while it is the file copied. The
// project's own result not yet saved beside it goes only as the host lets it (Let_Own_Result_Go), and an
// adjustment of another's as the estimator says.
void Edit_open_Click(Global_Block& g, Command_Host& host);

}  // namespace valkaro::calc
