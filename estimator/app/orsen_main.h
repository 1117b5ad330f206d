// orsen_main: Valkaro's main window. Start-up, the menus and the toolbar built from their tables, the
// work-item tree docked at the left, the one open data-entry form, key stepping, the editor check and the
// File commands.
#pragma once

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "estimator/app/core/navigation.h"
#include "estimator/app/core/startup_files.h"
#include "estimator/app/core/tree_layout.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/app/orsen_treeview.h"
#include "estimator/calc/calc_commands.h"
#include "estimator/project/global_block.h"
#include "estimator/project/project_file.h"
#include "estimator/result_owner/result_owner.h"
#include "platform/process/process.h"

class QMdiArea;
class QAction;
class QMenu;
class QTimer;
class QToolBar;

namespace valkaro::calc {
class Read_Wait_Scope;
}

namespace valkaro::app {

class Dialogs;
class orsen_new;
class orsen_norin_treeview;
class Price_Dialogs_Adapter;

// Lists, combos, date pickers, spin boxes, grids, sliders and multi-line texts use Up, Down, PageUp and
// PageDown themselves; with one of them in the focus the keys do not step between the forms.
bool Uses_Paging_Keys(const QWidget* focus);

class orsen_main : public QMainWindow, public Form_Host, public Data_Form_Frame_Holder {
    Q_OBJECT
  public:
    orsen_main(Global_Block& g, Dialogs& dialogs, QWidget* parent = nullptr);
    ~orsen_main() override;

    // Menu items and toolbar buttons by their names and keys.
    QAction* Menu_Action_Of(std::string_view name) const;
    QAction* Toolbar_Button(std::string_view key) const;
    Orsen_treeview* Tree() const { return tree_; }
    QMdiArea* Mdi() const { return mdi_; }
    Navigator& Nav() { return nav_; }
    orsen_new* New_Form() const;
    bool Project_Exists() const { return project_exists_; }
    // What the start could not read (an unreadable "syoki.ini"), each shown in a warning once the window
    // is up.
    const std::vector<std::string>& Startup_Warnings() const { return startup_warnings_; }

    // The frame the data forms are placed and marked through.
    Data_Form_Frame* Data_Frame() override { return data_frame_.get(); }

    // Form_Host.
    void Unload_Form(std::string_view form) override;
    void Show_Form(std::string_view form) override;
    Data_Entry_Form* Loaded_Form(std::string_view form) const;

    // Shows a window of the window table (one instance, brought to the front when open).
    QWidget* Show_Window(std::string_view name);

    // Work_Flag_Set then Tree_Check_Set.
    void Flags_And_Marks();
    void Tree_Check_Set();

    // What the header form's OK button enables.
    void Enable_Project_Menus();

    // The commands of the menus and the toolbar.
    void Run_Menu_Item(std::string_view name);
    void Run_Toolbar(std::string_view key);
    void File_new();
    void File_open();
    // The toolbar's "開く".
    void Toolbar_Open();
    bool Read_Chosen_Project(const QString& path);
    // The commands of the price menus "人件費単価" and "材料費単価".
    void Price_Command(std::string_view name);
    // Procedures the main window has always carried that no menu, button or event calls: the table-file
    // open dialog (its choice is not used), the surveying conditions form after closing the open form, the
    // initial settings written out, and the message for Ctrl+Alt+F1 (key code 112, shift state 6).
    void Buka_File_Dialog();
    void Show_Survey_Conditions();
    void Write_Initial_Settings();
    void Key_Message(int key_code, int shift);
    // The toolbar's "計算表示".
    void Toolbar_Calc();
    // How another program is started (its arguments, and entries added to its environment); tests replace it.
    using Program_Starter =
        std::function<bool(const std::filesystem::path&, const QStringList&, const QStringList&)>;
    void Set_Program_Starter(Program_Starter start) { start_program_ = std::move(start); }
    // The hidden "表書編集": the cover workbook of the program folder in the spreadsheet application.
    void Cover_Workbook_Open();
    // The older agricultural tree, which no command shows.
    orsen_norin_treeview* Show_Older_Agri_Tree();
    // How a document is handed to the application that shows it; tests replace it.
    void Set_Document_Opener(std::function<bool(const QString&)> open) { open_document_ = std::move(open); }
    // Save under a name (save as) and save; true when the project and its result copy were written. A save
    // that writes nothing says so.
    bool File_new_save() { return Told_Unless_Saved(Save_Project(0.2f, true), Not_Saved_Message); }
    bool File_save() { return Told_Unless_Saved(Save_Project(0.3f, false), Not_Saved_Message); }
    static constexpr const char* Not_Saved_Message = "データを保存しませんでした。";
    void FIle_prp();
    void file_end();
    void File_close();
    void File_print();
    void Tree_Toggle();

    // The editor check: close request, wait while an editor is closing, process walk; false (after the
    // refusal) when the editor runs.
    bool Editor_Check(float wait_seconds);
    // Asks a running editor to close; one that took the request is given `wait_seconds` and then, while its
    // process is still ending (it writes its statement and lets go of its libraries after its window has
    // closed), up to Editor_End_Wait more. Whether no editor is left.
    bool Editor_Closed(float wait_seconds);
    static constexpr float Editor_End_Wait = 5.0f;
    // What the check does with the platform; tests replace it so that no real process takes part.
    // close_request is true when an editor took the request and is closing.
    struct Editor_Probe {
        std::function<bool()> close_request;
        std::function<void(float)> wait;
        std::function<bool()> running;
    };
    void Set_Editor_Probe(Editor_Probe probe) { probe_ = std::move(probe); }
    // Key stepping: one tick of the 100 ms timer. It steps only while Valkaro is the active application;
    // tests replace that check.
    void Key_Tick();
    void Set_Active_Check(std::function<bool()> active) { app_active_ = std::move(active); }

    // The open project as the rule of the data folder's result sees it (its entries as the windows show them
    // now), and what the files hold now for it.
    result_owner::Open_Project Result_Project();
    result_owner::Facts Result_Facts();

  protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void Build_Menus();
    void Build_Toolbar();
    void Load_Step();
    void Place_Tree();
    void Tree_Resize_Step();
    Tree_Layout_Input Tree_Layout() const;
    void Show_Tree();
    // The caption from "orsensettei.ini"; returns what that file gave (its problem is told only at start).
    Product_Settings Set_Caption(const std::string& path);
    // Shows the header form orsen_new in place of an open one.
    void Show_Header_Form();
    void Close_Header_Form();
    // What the windows on screen show is taken as every command that stores them or calculates begins (the
    // close box, the saves, the calculations, another form from the menu, the tree or the toolbar, the
    // toolbar's steps and the paging keys, 閉じる, 新規作成, 開く, 終了, printing): the number boxes of every
    // data-entry form and the header form's dates. False when one refused its text, told once: the command
    // goes no further, the window staying open on that box with nothing stored, written or calculated.
    bool Entries_Taken();
    // The tree window, these menus and the toolbar's buttons 2 to 11 enabled; the project counts as open.
    void Enable_Project_Commands(std::span<const std::string_view> menus);
    // Refused: the editor runs (and was named); Cancelled: the name dialog was closed; Declined: another
    // program changed the file since this one read or saved it, and the estimator chose to leave it so;
    // Failed: a file could not be written (and the reason was shown).
    enum class Save_Outcome { Saved, Refused, Cancelled, Declined, Failed };
    Save_Outcome Save_Project(float editor_wait, bool propose_job_name);
    // Whether the save was made; one that ended without a word of its own (the name dialog closed, the
    // question over a file answered no) is told as `not_saved`.
    bool Told_Unless_Saved(Save_Outcome outcome, const QString& not_saved);
    // The project file's text as it would be if the open data-entry form and the header form stored what
    // they show now, and the digest of those entries (result_owner::Entries_Digest); the project itself is
    // left as it is.
    struct Shown_Entries {
        std::string text;
        common::Digest digest{};
    };
    Shown_Entries Entries_Shown();
    std::string Project_Text_Shown() { return Entries_Shown().text; }
    // The project as last started, read or saved counts as unchanged from here on.
    void Note_Unchanged() { unchanged_text_ = Project_Text_Shown(); }
    // Entries changed since, or the project's own result not yet its copy beside it (calculated or edited in
    // nimboEdit since the last save or bring-back: result_owner::Own_Result_Unsaved).
    bool Unsaved_Changes() { return Project_Text_Shown() != unchanged_text_ || Result_Unsaved(); }
    bool Result_Unsaved();
    // Before the open project is let go (another opened, a new one, the program ended), when `ask` and
    // something is unsaved (the entries, the project's own result, or both, which the question names; only
    // the result where `result_only`): 保存 saves it (a save that does not happen keeps it), 変更を破棄 lets it
    // go, キャンセル keeps it. Kept ends the command; Discarded says the estimator gave up what was not saved.
    // `not_saved` tells why the command did not go on when the name dialog of the save was closed.
    enum class Let_Go { Kept, Going, Discarded };
    Let_Go Let_Project_Go(bool ask, const QString& not_saved, bool result_only = false);
    // The project is let go (opened over, new, closed): the windows that read or write it beside the
    // data-entry forms close, storing nothing (Project_Window_Property), and its own result in the data
    // folder is stamped as given up where the estimator discarded it (result_owner::Note_Let_Go).
    void Project_Going(Let_Go how);
    void Close_Project_Windows();
    // After the open project was read (by `command`, the menu's 開く or the toolbar's): what the rule says of
    // the data folder's result, carried out: taken back as the project's own, its copy put back, or left, as
    // the estimator answers the question it asks.
    void Settle_Result(result_owner::Command command);

    Global_Block& g_;
    Dialogs& dialogs_;
    QMdiArea* mdi_;
    QPointer<Orsen_treeview> tree_;
    QPointer<QMdiSubWindow> tree_window_;
    Navigator nav_;
    std::map<std::string, QAction*, std::less<>> actions_;
    std::map<std::string, QAction*, std::less<>> buttons_;
    std::map<std::string, QPointer<Data_Entry_Form>, std::less<>> forms_;
    std::map<std::string, QPointer<QWidget>, std::less<>> windows_;
    QPointer<orsen_new> new_form_;
    QTimer* timer1_;
    QToolBar* toolbar1_ = nullptr;
    std::set<int> held_keys_;
    bool key_pressed_since_ = false;
    int pressed_direction_ = 0;  // -1 up, +1 down: pressed and released since the last tick
    bool project_exists_ = false;
    Editor_Probe probe_;
    std::function<bool(const QString&)> open_document_;
    Program_Starter start_program_;
    std::function<bool()> app_active_;
    QString dialog_folder_;  // the open dialog's start folder, as the last command that set one left it
    class Calc_Host;
    std::unique_ptr<Price_Dialogs_Adapter> price_dialogs_;
    std::unique_ptr<Data_Form_Frame> data_frame_;
    std::unique_ptr<Calc_Host> calc_host_;
    // While the window lives, a price master or labour table read as it waits to stand still says so here.
    std::unique_ptr<calc::Read_Wait_Scope> read_wait_;
    QPointer<orsen_norin_treeview> older_tree_;
    // The lock of the project file this program has open or saved last; another running Valkaro is refused
    // that file while it is held.
    std::unique_ptr<Project_Lock> project_lock_;
    // The version of each project file this program read or saved, as it was then: a save over one that
    // another program has written over or replaced since asks first.
    common::Known_Versions project_versions_;
    std::vector<std::string> startup_warnings_;
    std::string unchanged_text_;  // Project_Text_Shown() when the project was last started, read or saved
    // The open project's file as it was read or last saved here (what it held, and where): a result let go
    // goes back to that very project alone, and a save over that file keeps the copy it was saved with; the
    // mark this run gives it, which the stamp of a result it puts there carries; and whether it put one there
    // or took one back since it was started.
    result_owner::Project_Record project_;
    // Takes the lock of `path` into `taken` unless this program holds it already; false (the user told) when
    // another program holds it or it cannot be taken. The caller keeps `taken` as the project's lock only
    // once that file is open or saved: the lock stays with the project that is open. A file this user may
    // only read is opened holding nothing, `read_only` given the words to tell once it is open; without
    // `read_only` (a save) it is refused as well.
    bool Lock_Project(const std::filesystem::path& path, const QString& title,
                      std::unique_ptr<Project_Lock>& taken, std::string* read_only = nullptr);
};

}  // namespace valkaro::app
