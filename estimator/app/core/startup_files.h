// The small files the main window reads at start and when a project is opened or closed: "Drive.ini",
// "page.ini", the display name of "orsensettei.ini"; the caption built from them; and the places of the
// programs and files the window names (editor, material prices, the result copy beside a project).
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/result_ledger.h"
#include "estimator/calc/calc_commands.h"
#include "estimator/project/global_block.h"
#include "estimator/project/result_copy_note.h"

namespace valkaro::app {

inline constexpr std::string_view Product_Title = "Quillon";
inline constexpr std::string_view Editor_Program = "nimboEdit";
inline constexpr std::string_view Output_Program = "brevak";
inline constexpr std::string_view Result_File_Name = "orsen_calc.dat";

// Each start-up file, when it is there but cannot be read whole (a folder, a pipe, empty, not CP932, a loop
// of links, a value that does not fit its place, a line too many), says so in `problem`: Japanese, naming the
// file and the line, and what the program starts on instead. A missing file is no problem.

// The three values of "Drive.ini"; a missing file or value gives empty texts.
struct Drive_Settings {
    std::array<std::string, 3> paths;
    std::string problem;
};
Drive_Settings Read_Drive_Paths(const std::filesystem::path& data_folder);

// Creates "page.ini" holding `page_prefix` as one line when no file of that name exists in any letter
// case; an existing file is not touched. False when the file could not be created.
bool Ensure_Page_File(const std::filesystem::path& data_folder, std::string_view page_prefix);
// The first value of "page.ini"; empty when missing.
struct Page_Settings {
    std::string prefix;
    std::string problem;
};
Page_Settings Read_Page_Prefix(const std::filesystem::path& data_folder);

// "orsensettei.ini": a number (the about box's font flag) and the display name.
struct Product_Settings {
    int flag = 0;
    std::string display_name;
    std::string problem;
};
Product_Settings Read_Product_Settings(const std::filesystem::path& data_folder);

// "Quillon   [" + display name + "] " + drive prefix + project path.
std::string Main_Caption(std::string_view display_name, std::string_view drive_prefix,
                         std::string_view project_path);

// The material-price file of a price year: data folder + "ZAITANKA" + the first two characters of the
// year's digits + ".ztn".
std::filesystem::path Material_Price_File(const std::filesystem::path& data_folder, int material_year);

// The editor counts as present when the program folder holds a file stored exactly as "nimboEdit".
bool Editor_Present(const std::filesystem::path& program_folder);

// The result copy beside a project file (calc::Result_Copy_Name).
using calc::Result_Copy_Name;

// Whether a project file of this name would be the file its own result copy is written to (a name ending in
// ".dat", in any letter case).
bool Result_Copy_Clash(const std::filesystem::path& project_path);

// A project name chosen without an extension gets ".ork".
std::filesystem::path With_Project_Extension(const std::filesystem::path& chosen);

// What the save dialog proposes: the project's file; else, when the job name is to be proposed and is not
// empty, the job name with ".ork" in the data folder; else the data folder itself, with no name.
std::filesystem::path Proposed_Project_File(const std::string& project_path, const std::string& job_name,
                                            bool propose_job_name, const std::filesystem::path& data_folder);

// A chosen name with nothing before its first dot (".ork", typed without a job name) would make a hidden
// project file and a hidden result copy; such a name is refused.
bool Hidden_Project_Name(const std::filesystem::path& chosen);

// Copies the data folder's result file beside the project, replacing an older copy (Put_Result_Copy), or
// the copy beside the project back (Bring_Result_Back). The message is empty when there was no file to copy
// (not an error) or when it was copied.
struct Copy_Outcome {
    bool copied = false;
    std::string message;  // why a copy that was due failed, or was not made
    // Why the copy beside the project was left as it was, or who can no longer write the file the copy was
    // put in place of (Write_Result): no failure.
    std::string notice;
};
// Puts the result copy beside the open project (Result_Copy_Name of its file) back into the data folder's
// result file when it exists and is the project's (calc::Take_Earlier_Result: it has the project file's
// owner and is the copy the project was saved with); one that is there and is left says why.
Copy_Outcome Bring_Result_Back(Global_Block& g);
// The questions before the result copy beside a project (`copy`) is put back over `result`, the result file
// that still holds the project's own result, which differs from the copy (はい keeps it): edited in nimboEdit,
// or not edited (the copy is what differs). Neither says the project was closed: it may have been killed.
std::string Newer_Own_Result_Question(const std::filesystem::path& result, const std::filesystem::path& copy);
std::string Own_Result_As_Left_Question(const std::filesystem::path& result,
                                        const std::filesystem::path& copy);
// The question before the copy goes over the project's own result where the project put it there by Ｅｄｉｔ
// で開く of its copy, and nimboEdit adjusted it since.
std::string Edited_Opened_Result_Question(const std::filesystem::path& result,
                                          const std::filesystem::path& copy);
// The project file an adjustment belongs to, as it stands now.
enum class Owner_Project {
    Unknown,  // whose it is cannot be told (or it is no project's: a file opened with Ｅｄｉｔで開く)
    Stands,   // that project still, where the stamp names it
    Saved_Over,  // another project saved there since
    Gone,        // nothing there any more
    Entries_Unsaved,  // calculated from entries of that project that were never saved
};
// The question before `coming` (empty: the calculation's own result) is put over `result`, an adjustment
// nimboEdit saved there that is saved nowhere else (`unsaved`): it names whose result it is and the job name
// its heading holds (`job_name`), and says how to keep it for good: open that project and save, where that
// project stands (`owner_project`), which then takes it back; else copy the file under a name of its own.
// Where the stamp tells nothing of the result, it says that whether it was edited or saved cannot be told,
// not that it was edited. はい keeps it; `kept` says what is not done then.
std::string Unsaved_Result_Question(const std::filesystem::path& result,
                                    const common::Unsaved_Result& unsaved, std::string_view job_name,
                                    const std::filesystem::path& coming, std::string_view kept,
                                    Owner_Project owner_project);
// What a save puts beside the project (`project_path`) as its result copy, worked out before the project file
// is written, since the file notes it (Result_Copy_Note), and put there by Put_Result_Copy once it is.
//
// The data folder's result is copied only while it is the project's own (calc::Project_Result_Now, by the
// notes of nimboEdit's results in `notes_file`): the one its run wrote or its earlier result put back, or
// what nimboEdit wrote over that. A result that replaced its own since is not copied, and the notice says so
// and why; with no `notes_file`, where no folder of the user's own can be had for the notes
// (`no_notes_folder` says why), a result of this user's in place of the project's since may be nimboEdit's
// edit of it or another, which cannot be told, and the notice says that, and why.
//
// Where nothing is copied, the copy beside the file stays only when the project is saved over its own file
// (`own_project_file`: the one it was read from or last saved to, with what it held then) and that copy is
// the one the file was saved with; the project then notes it again. Any other copy there (of the project
// whose file this save replaces, or one whose project file is gone) is no result of this project: it is set
// aside under a name of its own beside it, "<name>（以前の計算結果）.dat", and the notice says so; the
// project notes that it has no copy.
struct Result_Copy_Plan {
    enum class Action {
        None,       // no copy beside the project, and none is written
        Write,      // the project's own result (`bytes`) goes beside it
        Keep,       // the copy beside it is the project's and stays
        Set_Aside,  // the copy beside it is not the project's
    };
    Action action = Action::None;
    std::filesystem::path copy;  // the copy's path (as found, in any letter case)
    std::string bytes;
    Result_Copy_Note note;        // what the project file notes
    std::string why_not;          // why the data folder's result is not copied (a notice)
    std::string no_notes_folder;  // with it: why nimboEdit could note nothing
    std::string message;          // why the project's own result could not be read (a failure)
};
Result_Copy_Plan Plan_Result_Copy(const std::filesystem::path& data_folder,
                                  const std::filesystem::path& project_path, const Global_Block& g,
                                  const std::filesystem::path& notes_file, std::string_view no_notes_folder,
                                  bool own_project_file);
// Carries the plan out once the project file is written. A copy set aside is renamed, never over a file; one
// that cannot be renamed stays and is said so (the project file notes none, so it is not taken back).
Copy_Outcome Put_Result_Copy(const Result_Copy_Plan& plan, const std::filesystem::path& project_path);

// The two-digit years 13 to 50 for which a file exists, in ascending order:
std::vector<int> Labour_Price_Years(const std::filesystem::path& data_folder);    // "tanka" + dd + ".tnk"
std::vector<int> Material_Price_Years(const std::filesystem::path& data_folder);  // "zaitanka" + dd + ".ztn"
// General editions: "sekea-00.bug" in "roro" + dd, found without regard to letter case. The design table
// "SEKEA-00.bug" of the edition's folder is that file (on the original platform the two names were one), so
// the folder needs no marker of its own, and none is shipped: beside the table it would be a second file
// that a file system ignoring case cannot hold.
std::vector<int> General_Edition_Years(const std::filesystem::path& program_folder);
// Agricultural editions: "norin_sekea-00.bug" up to 16, "norin_flg" from 17.
std::vector<int> Agri_Edition_Years(const std::filesystem::path& program_folder);

}  // namespace valkaro::app
