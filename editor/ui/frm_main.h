// frmMain: nimboEdit's main window and the start of the program. Loading it reads the settings and the
// result file, writes the snapshot, recalculates and draws the statement header, the table tree and the
// summary grid; its menus hold the file commands, the output settings and the other windows; closing it
// (or Valkaro's close request, or the end of the user's session) writes the statement into the data folder's
// result file.
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>

#include "editor/ui/editor_dialogs.h"
#include "editor/ui/registration.h"
#include "editor/view/editor_data.h"
#include "editor/view/main_view.h"
#include "editor/view/result_file.h"
#include "platform/desktop/date_picker.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeView;

namespace editor::ui {

using valkaro::platform::Date_Picker;
class Table_Tree_Model;

// The data folder's result file read and parsed on a thread of its own, begun before the program builds its
// window: a large statement takes longer to read than all the rest of the start. The statement goes into a
// model of the thread's own, which the load step takes over while the file is still the version read.
struct Early_Statement {
    std::filesystem::path path;
    common::File_Version version;  // of the file the bytes were read from (Statement_Bytes::version)
    std::optional<common::File_Version> handed;  // the only version it was to read (Read_Early's `handed`)
    Statement_Read read;
    Estimate_Model model;
};
// An empty future when no thread can be had: the load step then reads the file itself. Given `handed` (the
// version a calculation handed on, Editor_Session::Handed_Result), only the file of that version is read.
std::future<Early_Statement> Read_Early(std::filesystem::path path,
                                        std::optional<common::File_Version> handed = std::nullopt);

class frmMain : public QMainWindow {
    Q_OBJECT
  public:
    // The name Valkaro's editor check asks to close (any letter case).
    static constexpr const char* Close_Request_Title = "nimboEdit";

    // `early` is the result file's reading begun before the window (Read_Early); without it the window
    // begins it itself.
    frmMain(Editor_Session& session, Editor_Dialogs& dialogs, Editor_Windows windows = {},
            QWidget* parent = nullptr, std::future<Early_Statement> early = {});
    ~frmMain() override;

    // The load step, in the window's order. False when the result file could not be read: the reader's
    // message has been shown and the program ends.
    bool Form_Load();

    // The view: an empty summary grid with its headings; header, tree and grid from the model; the
    // recalculation, then Init_View, then every node opened.
    void Grid_Reset();
    void Init_View();
    void FileOpen_View();
    // Estimate_Recalc with the round mode in force, then its report shown (Show_Recalc).
    Recalc_Report Recalc();
    // What every recalculation shows: the five amount boxes and the grid's current line; a report that is not
    // ok shows its message and empty boxes.
    void Show_Recalc(const Recalc_Report& report);
    // The file commands shown and the adjustment box enabled as the output settings say.
    void Apply_Output_Settings();
    // The notice an edit left for the estimator (closing lines that keep the calculation's figures), shown
    // over `window` once the window has drawn the edit.
    void Tell_Closing_Notice(QWidget* window);

    // The menu commands.
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveN_Click();
    void mnuPSet_Click();
    void mnuESet_Click();
    void mnuHelpCheck_Click();
    void mnuHP_Click();
    void Run_Menu(std::string_view name);
    // The quantity percentage applied to the whole estimate, then the view drawn again (dlg_kper.cpp).
    void KPer_Calc(double percentage);

    // A tree node clicked (its key) and a grid line double-clicked.
    void Node_Click(const QString& key);
    void Grid_DblClick(int line, int column);
    // The adjustment box left (Enter, Tab, a click or any other move of the focus away from it). False when
    // its text was refused: that was told, and the box shows the adjustment in force again.
    bool Adjustment_Entered();
    // The header dates typed and not yet taken are taken (Settle_Date_Boxes), and an adjustment typed into
    // its box and not yet entered is entered as Enter enters it, before the window writes the statement,
    // hands it on (to an editor, a workbook, a dialog) or closes. False when a text was refused: the command
    // stops there and the window stays on the box.
    bool Enter_Typed();

    // Valkaro's close request: the 単価変更 dialog, when open, takes what was typed into it as its "OK"
    // does, and another dialog holding a typed text keeps the editor open; what was typed into the editor
    // windows and not yet entered is entered (a text one of them refuses keeps the editor open), then every
    // other window of the editor closes, then this one as closing it does. True when the main window closed.
    // The program listens for the request under Close_Request_Title.
    bool Close_Request();
    // The user's session ends (SIGTERM, SIGHUP) and nothing is under way (Session_Ending): what was typed into
    // the editor windows and not yet entered is entered as their closing enters it, and a text one of them
    // refuses is told and left out, as nobody may be there to type it again: what was entered before is
    // written all the same. Then every other window closes, and this one as closing it does. True when the
    // main window closed.
    bool Session_End();

    Editor_Session& Session() { return session_; }
    Editor_Dialogs& Dialogs() { return dialogs_; }
    QAction* Menu(std::string_view name) const;

    // Controls, by the names the window gives them.
    // The table tree: one node a table, row and item; the key of a node is its Qt::UserRole data.
    QTreeView* TreeView1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QTableWidget* MSFlexGrid1 = nullptr;
    QLineEdit *txtGName = nullptr, *txtGIti = nullptr, *txtGGai = nullptr, *txtGTei = nullptr;
    QLineEdit *txtGKin = nullptr, *txtMkin = nullptr, *txtAKin = nullptr, *txtGZei = nullptr,
              *txtGKei = nullptr;
    std::array<Date_Picker*, 2> dtpGKo{};
    Date_Picker* dtpGDay = nullptr;
    QPushButton* cmdEnd = nullptr;   // "終了", never shown
    QPushButton* cmdEdit = nullptr;  // "内訳書編集", never shown

    int Saved_Grid_Row = 1;
    int Saved_Grid_Col = 0;

  signals:
    // The window closed for good (its statement written, or the estimator chose to close without it).
    void Closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Cancelled: the estimator chose to keep the file another program changed, and not to save the edits
    // elsewhere either: a closing window stays open.
    enum class Write_Outcome { Written, Declined, Cancelled, Failed };
    void Build_Controls();
    void Build_Menus();
    void Connect_Header_Edits();
    void Show_Header(const Header_Texts& header);
    void Show_Tree();
    void Show_Grid(const std::vector<Grid_Cells>& lines);
    void Set_Caption();
    // The grid's current cell, with the selection from it to the last column.
    void Select_Line_From(int line, int column);
    QStringList File_Filters() const;
    QString Data_Folder_Text() const;
    // Reads a result file into the session (with the cut-short notice). False when the reader refused it:
    // its message has been shown and the session is as it was. The bytes of the data folder's file read
    // while the window was built are taken when the file is still the one they were read from. Given
    // `handed`, only the file of that version is read.
    bool Read_Into_Session(const std::filesystem::path& path,
                           const std::optional<common::File_Version>& handed = std::nullopt);
    // Writes the statement to `path` through the writer: asks before writing over a file that another
    // program changed since this editor read or wrote it (the edits may go to another file instead), over a
    // file read cut short or (`confirm_replace`) over any existing file; a failure is shown with the file
    // and the reason. `meanwhile` runs once the text is made, while the file goes to the disk, and before
    // a failure is shown; it is not run when nothing is written.
    Write_Outcome Write_Statement(const std::filesystem::path& path, bool confirm_replace = false,
                                  const std::function<void()>& meanwhile = {});
    // Asks for a file name and writes the statement there; the caption then names it.
    Write_Outcome Save_Elsewhere();
    // The closing write; false when the estimator chose to stay.
    bool Write_On_Close();
    // Every other window of the editor closed (the grid editors keep to their "OK"), then this one.
    bool Close_With_Windows();
    // The focus left the adjustment box for `reason`: what was typed there is entered, as Tab enters it, so
    // that the totals beside it follow at once. A menu over the box or another window coming up leaves it
    // for the command to enter. A refused text keeps the window on the box: the click that took the focus
    // away goes no further.
    void Adjustment_Left(Qt::FocusReason reason);

    Editor_Session& session_;
    Editor_Dialogs& dialogs_;
    Editor_Windows windows_;
    std::map<std::string, QAction*, std::less<>> menus_;
    Table_Tree_Model* tree_model_ = nullptr;
    // The data folder's result file as it was found when the program started, read beside the building of
    // the controls.
    std::future<Early_Statement> early_;
    bool filling_ = false;  // the view is being drawn: the header's change handlers leave the model alone
    bool closed_ = false;
};

}  // namespace editor::ui
