// nimboEdit's main window offscreen on a fixture folder: the load steps, the view, the totals and the
// adjustment box, the file commands through answered dialogs, the commands that start other programs, and
// the tree and grid handing the selection to the windows plugged in.
#include <unistd.h>

#include <QAction>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <future>
#include <optional>
#include <utility>

#include "common/cp932_file.h"
#include "common/file_replace.h"
#include "common/file_version.h"
#include "common/regular_file.h"
#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_writer.h"
#include "editor/ui/form_kit.h"
#include "editor/view/main_view.h"
#include "editor/view/result_file.h"
#include "editor_session.h"
#include "support/file_size_limit.h"
#include "support/other_user.h"
#include "support/return_on_boxes.h"
#include "support/typed_dates.h"
#include "support/typed_numbers.h"

using namespace editor_session;

namespace {

std::string Written_Form(const fs::path& file) {
    editor::Estimate_Model model;
    EXPECT_TRUE(editor::Estimate_File_Read(file, model).ok) << file;
    return editor::Estimate_File_Text(model);
}

std::string Cp932_Text(const fs::path& file) {
    const common::Read_Result r = common::Read_Cp932_File(file);
    EXPECT_TRUE(r.ok) << r.message;
    return r.text;
}

// The tree's nodes as the view shows them: key, the key of the node above and text, walked in order.
std::vector<editor::Tree_Node> Tree_Nodes(const QTreeView* tree) {
    const QAbstractItemModel* model = tree->model();
    std::vector<editor::Tree_Node> nodes;
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int i = 0; i < model->rowCount(parent); ++i) {
            const QModelIndex node = model->index(i, 0, parent);
            nodes.push_back({node.data(Qt::UserRole).toString().toStdString(),
                             parent.data(Qt::UserRole).toString().toStdString(),
                             node.data().toString().toStdString()});
            walk(node);
        }
    };
    walk({});
    return nodes;
}

QModelIndex Tree_Index(const QTreeView* tree, const QString& key) {
    const QModelIndexList found = tree->model()->match(tree->model()->index(0, 0), Qt::UserRole, key, 1,
                                                       Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? QModelIndex() : found.first();
}

void Click(QWidget* w, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// The nodes under the tree's root.
int Root_Children(const QTreeView* tree) {
    return tree->model()->rowCount(tree->model()->index(0, 0));
}

void Press(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Writing into the data folder fails while it lives: the folder is made read-only, and for a user that may
// write anyway the size of a file written is limited so that the writer's temporary file cannot be filled.
class Unwritable {
  public:
    explicit Unwritable(const fs::path& folder) : folder_(folder) {
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
        if (::geteuid() == 0) limit_.emplace(1024);
    }
    ~Unwritable() {
        limit_.reset();
        fs::permissions(folder_, fs::perms::owner_all);
    }

  private:
    fs::path folder_;
    std::optional<test_support::File_Size_Limit> limit_;
};

TEST(FrmMain, StartReadsTheDataFolderAndWritesTheSnapshot) {
    Session e;
    ASSERT_TRUE(e.loaded);
    EXPECT_EQ(e.w->windowTitle().toStdString(), "ABC Edit " + e.data_file.string());
    EXPECT_EQ(e.s->Data_Path, e.data_file.string());
    // The snapshot is the writer's output of the model as read, before any recalculation.
    EXPECT_EQ(Cp932_Text(e.folder / "data" / "orsen_calc.tmp"), Written_Form(e.data_file));
    // The data folder's file itself is not touched by the start.
    EXPECT_EQ(e.Data_Bytes(), test_support::Read_Bytes(Sample_Detail));
    EXPECT_TRUE(e.answers.messages.empty());
    EXPECT_EQ(e.w->Frame1->title(), "積　算　書");
    EXPECT_FALSE(e.w->cmdEnd->isVisible());
    EXPECT_FALSE(e.w->cmdEdit->isVisible());
    EXPECT_FALSE(e.w->Menu("mnuHP")->isVisible());
    EXPECT_EQ(e.w->dtpGDay->toolTip(), "出力は和暦です");
}

// The data folder's file replaced after the window was made and before its load step is read as the load
// step finds it.
TEST(FrmMain, StartReadsTheResultFileAsTheLoadStepFindsIt) {
    Session e;
    ASSERT_TRUE(e.loaded);
    editor::Editor_Session next;
    next.Program_Folder = e.folder;
    editor::ui::frmMain again(next, e.answers);
    test_support::Write_Bytes(e.data_file, test_support::Read_Bytes(Sample_Summary));
    ASSERT_TRUE(again.Form_Load());
    EXPECT_EQ(Cp932_Text(e.folder / "data" / "orsen_calc.tmp"), Written_Form(Sample_Summary));
    EXPECT_FALSE(next.Known_Versions.Changed_Since_Known(e.data_file));
}

// The statement the program reads before its window is made serves the load step while the file is the
// version it was read from; a file replaced since is read again.
TEST(FrmMain, StatementReadBeforeTheWindowServesWhileTheFileIsUnchanged) {
    Session e;
    ASSERT_TRUE(e.loaded);
    const std::pair<const char*, fs::path> cases[] = {{"unchanged", Sample_Detail}, {"replaced", Sample_Summary}};
    for (const auto& [name, found] : cases) {
        test_support::Write_Bytes(e.data_file, test_support::Read_Bytes(Sample_Detail));
        editor::Editor_Session next;
        next.Program_Folder = e.folder;
        std::future<editor::ui::Early_Statement> early = editor::ui::Read_Early(next.Data_File());
        ASSERT_TRUE(early.valid());
        early.wait();
        if (found != Sample_Detail) test_support::Write_Bytes(e.data_file, test_support::Read_Bytes(found));
        editor::ui::frmMain again(next, e.answers, {}, nullptr, std::move(early));
        ASSERT_TRUE(again.Form_Load()) << name;
        EXPECT_EQ(Cp932_Text(e.folder / "data" / "orsen_calc.tmp"), Written_Form(found)) << name;
        EXPECT_FALSE(next.Known_Versions.Changed_Since_Known(e.data_file)) << name;
        editor::Estimate_Model read;
        ASSERT_TRUE(editor::Estimate_File_Read(found, read).ok);
        EXPECT_EQ(next.model.Head_Blocks[1].Title, read.Head_Blocks[1].Title) << name;
        std::size_t nodes = 0;
        editor::Visit_Tree(read, [&nodes](const editor::Tree_Place&, const editor::Tree_Text&) { ++nodes; });
        EXPECT_EQ(Tree_Nodes(again.TreeView1).size(), nodes) << name;
    }
    EXPECT_TRUE(e.answers.warnings.empty());
}

// Started by hand, the editor takes the statement's version from the file it read the statement from: the
// version its note for Valkaro goes on from, and whose replacement a save asks about. Another run's result
// put in place just before the bytes are read (by the load step itself, or before the window, the first file
// put back after that read) leaves the statement shown with the version of its own file, never another's.
TEST(FrmMain, TheStatementShownHasTheVersionOfTheFileItWasReadFrom) {
    Session e;
    ASSERT_TRUE(e.loaded);
    const fs::path aside = e.folder / "data" / "aside.dat";
    struct Hook_Cleared {
        ~Hook_Cleared() { editor::Set_Statement_Read_Hook({}); }
    } cleared;
    for (const bool before_the_window : {false, true}) {
        SCOPED_TRACE(before_the_window ? "read before the window" : "read by the load step");
        ASSERT_TRUE(common::Replace_File_Whole(e.data_file, test_support::Read_Bytes(Sample_Detail)).ok);
        // Once: the detail statement is put aside and another run's summary statement takes its name.
        bool replaced = false;
        editor::Set_Statement_Read_Hook([&](const fs::path& path) {
            if (std::exchange(replaced, true)) return;
            fs::rename(path, aside);
            test_support::Write_Bytes(path, test_support::Read_Bytes(Sample_Summary));
        });
        editor::Editor_Session next;
        next.Program_Folder = e.folder;
        std::future<editor::ui::Early_Statement> early;
        if (before_the_window) {
            early = editor::ui::Read_Early(next.Data_File());
            early.wait();
            fs::rename(aside, e.data_file);  // the same file as before, its version with it
        } else {
            // A statement read before of no file: the load step reads the file itself.
            early = std::async(std::launch::deferred, [] { return editor::ui::Early_Statement{}; });
        }
        editor::ui::frmMain again(next, e.answers, {}, nullptr, std::move(early));
        ASSERT_TRUE(again.Form_Load());
        ASSERT_TRUE(replaced);
        const fs::path shown = before_the_window ? Sample_Detail : Sample_Summary;
        EXPECT_EQ(Cp932_Text(e.folder / "data" / "orsen_calc.tmp"), Written_Form(shown));
        EXPECT_FALSE(next.Known_Versions.Changed_Since_Known(e.data_file));
        editor::Set_Statement_Read_Hook({});
    }
    EXPECT_TRUE(e.answers.warnings.empty());
}

// Started by a calculation that handed on the data folder's result: the statement is shown only from the
// file of the version handed on. Replaced before the statement is read, or after it was read before the
// window and before the load step, the file is not shown: the load step says so in the calculation's words
// and fails, and nothing is written (no snapshot). Left as handed on, it is shown as always.
TEST(FrmMain, OnlyTheResultACalculationHandedOnIsShown) {
    Session e;
    ASSERT_TRUE(e.loaded);
    const fs::path snapshot = e.folder / "data" / "orsen_calc.tmp";
    const auto replace = [&] {
        ASSERT_TRUE(common::Replace_File_Whole(e.data_file, test_support::Read_Bytes(Sample_Summary)).ok);
    };
    for (const char* when : {"never", "before the read", "after the read"}) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(common::Replace_File_Whole(e.data_file, test_support::Read_Bytes(Sample_Detail)).ok);
        fs::remove(snapshot);
        e.answers.warnings.clear();
        editor::Editor_Session next;
        next.Program_Folder = e.folder;
        next.Handed_Result = common::Version_Of(e.data_file);
        if (std::string(when) == "before the read") replace();
        std::future<editor::ui::Early_Statement> early =
            editor::ui::Read_Early(next.Data_File(), next.Handed_Result);
        early.wait();
        if (std::string(when) == "after the read") replace();
        editor::ui::frmMain again(next, e.answers, {}, nullptr, std::move(early));
        const bool shown = std::string(when) == "never";
        EXPECT_EQ(again.Form_Load(), shown);
        EXPECT_EQ(fs::exists(snapshot), shown);
        EXPECT_FALSE(next.Handed_Result);
        if (shown) {
            EXPECT_TRUE(e.answers.warnings.empty());
            EXPECT_EQ(Cp932_Text(snapshot), Written_Form(Sample_Detail));
        } else {
            ASSERT_EQ(e.answers.warnings, std::vector<QString>{QString::fromStdString(
                                              common::Handed_File_Replaced_Message(e.data_file))});
            EXPECT_EQ(e.answers.titles.back(), "入力データチェック");
            EXPECT_EQ(e.Data_Bytes(), test_support::Read_Bytes(Sample_Summary));
        }
    }
}

// Another user put a link at the snapshot's name in a shared data folder, into this user's private folder:
// starting the editor writes nothing through it and says why.
TEST(FrmMain, ASnapshotLinkAnotherUserPutThereIsNotWrittenThrough) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    Session e;
    ASSERT_TRUE(e.loaded);
    const fs::path secret = test_support::Shared_Data_Beside_A_Secret(e.folder);
    const fs::path snapshot = e.folder / "data" / "orsen_calc.tmp";
    fs::remove(snapshot);
    const std::string target = secret.string(), link = snapshot.string();
    ASSERT_EQ(test_support::As_Other_User([&] { return ::symlink(target.c_str(), link.c_str()); }), 0);
    editor::Editor_Session next;
    next.Program_Folder = e.folder;
    Answers answers;
    editor::ui::frmMain again(next, answers);
    ASSERT_TRUE(again.Form_Load());
    ASSERT_EQ(answers.warnings.size(), 1u);
    EXPECT_TRUE(answers.warnings[0].startsWith(QString::fromStdString(link)));
    EXPECT_TRUE(answers.warnings[0].contains("ほかのユーザーが作ったリンク"))
        << answers.warnings[0].toStdString();
    EXPECT_EQ(test_support::Read_Bytes(secret), "private");
    EXPECT_TRUE(fs::is_symlink(snapshot));
}

// The tree and the recalculation of the load step go on while the snapshot's file goes to the disk: a
// snapshot that cannot be written is told once, and the window shows the whole statement recalculated, as
// one loaded with its snapshot written.
TEST(FrmMain, SnapshotThatCannotBeWrittenIsToldAndTheStatementShown) {
    Session e;
    ASSERT_TRUE(e.loaded);
    const std::vector<editor::Tree_Node> nodes = Tree_Nodes(e.w->TreeView1);
    const fs::path snapshot = e.folder / "data" / "orsen_calc.tmp";
    const std::string written = test_support::Read_Bytes(snapshot);
    editor::Editor_Session next;
    next.Program_Folder = e.folder;
    Answers answers;
    editor::ui::frmMain again(next, answers);
    {
        Unwritable guard(e.folder / "data");
        ASSERT_TRUE(again.Form_Load());
    }
    ASSERT_EQ(answers.warnings.size(), 1u);
    EXPECT_TRUE(answers.warnings[0].startsWith(
        QString::fromStdString(snapshot.string() + " に書き込めませんでした。")))
        << answers.warnings[0].toStdString();
    EXPECT_EQ(test_support::Read_Bytes(snapshot), written);
    EXPECT_EQ(Tree_Nodes(again.TreeView1), nodes);
    const QModelIndex root = again.TreeView1->model()->index(0, 0);
    ASSERT_TRUE(root.isValid());
    EXPECT_TRUE(again.TreeView1->isExpanded(root));
    EXPECT_TRUE(again.TreeView1->isExpanded(again.TreeView1->model()->index(0, 0, root)));
    for (QLineEdit* box : {e.w->txtGKin, e.w->txtAKin, e.w->txtGZei, e.w->txtGKei}) {
        const QLineEdit* same = again.findChild<QLineEdit*>(box->objectName());
        ASSERT_TRUE(same);
        EXPECT_EQ(same->text(), box->text()) << box->objectName().toStdString();
    }
    EXPECT_EQ(again.MSFlexGrid1->currentRow(), e.w->MSFlexGrid1->currentRow());
}

TEST(FrmMain, MenuBarInOrderWithItsHiddenItemsKept) {
    Session e;
    ASSERT_TRUE(e.loaded);
    QStringList bar;
    for (QAction* a : e.w->menuBar()->actions()) bar << a->text();
    EXPECT_EQ(bar, (QStringList{"ﾌｧｲﾙ(&F)", "EXCEL変換(&E)", "設定(&S)", "数量調整(&K)", "ﾍﾙﾌﾟ(&H)"}));
    auto items = [&](const char* menu) {
        QStringList shown;
        for (QAction* a : e.w->Menu(menu)->menu()->actions())
            if (a->isVisible()) shown << (a->isSeparator() ? "-" : a->text());
        return shown;
    };
    EXPECT_EQ(items("mnuFile"), (QStringList{"読込表示(&O)", "上書保存(&S)", "名前を付けて保存(&A)", "-",
                                             "ﾌﾟﾚﾋﾞｭｰ / 印刷(&P)", "-", "終了(&X)"}));
    EXPECT_EQ(items("mnuSet"), (QStringList{"出力設定(&P)", "鑑編集(&E)"}));
    EXPECT_EQ(items("mnuHelp"), (QStringList{"ｼｽﾃﾑﾁｪｯｸ(&C)", "-", "ﾊﾞｰｼﾞｮﾝ情報(&A)"}));
    // The hidden support item is kept and opens the installed README.
    ASSERT_TRUE(e.w->Menu("mnuHP"));
    EXPECT_EQ(e.w->Menu("mnuHP")->text(), "ｻﾎﾟｰﾄHP(&H)");
    e.w->Run_Menu("mnuHP");
    EXPECT_EQ(e.answers.opened, (std::vector<fs::path>{e.folder / "README.md"}));
}

TEST(FrmMain, FileCommandsAndAdjustmentBoxFollowTheSettings) {
    struct Case {
        std::int16_t file_menu, round_mode;
        bool commands, adjustment_box;
    };
    for (const Case c : {Case{1, 0, true, true}, Case{0, 0, false, true}, Case{1, 2, true, false}}) {
        SCOPED_TRACE(c.file_menu * 10 + c.round_mode);
        editor::Output_Settings o = Session::Default_Settings();
        o.Opt_File_Menu = c.file_menu;
        o.Opt_Round_Mode = c.round_mode;
        Session e(o);
        ASSERT_TRUE(e.loaded);
        for (const char* name : {"mnuFileOpen", "mnuFileSave", "mnuFileSaveN", "mnu0"})
            EXPECT_EQ(e.w->Menu(name)->isVisible(), c.commands) << name;
        for (const char* name : {"mnuFilePrint", "mnuFileExit", "mnuFileEXCEL", "mnuTKin", "mnuHelpAbout"})
            EXPECT_TRUE(e.w->Menu(name)->isVisible()) << name;
        EXPECT_EQ(e.w->txtMkin->isEnabled(), c.adjustment_box);
    }
}

TEST(FrmMain, ViewShowsTheModelsTreeGridAndTotals) {
    Session e;
    ASSERT_TRUE(e.loaded);
    editor::Estimate_Model copy = e.s->model;
    const editor::Main_View view = editor::Build_Main_View(copy);
    EXPECT_EQ(Tree_Nodes(e.w->TreeView1), view.nodes);
    ASSERT_FALSE(view.grid_lines.empty());
    for (std::size_t i = 0; i < view.grid_lines.size(); ++i)
        for (int c = 0; c < editor::Grid_Columns; ++c)
            EXPECT_EQ(e.w->MSFlexGrid1->item(static_cast<int>(i) + 1, c)->text().toStdString(),
                      view.grid_lines[i][static_cast<std::size_t>(c)]);
    EXPECT_EQ(e.w->MSFlexGrid1->item(0, 0)->text(), "工　種");
    EXPECT_TRUE(e.w->MSFlexGrid1->isColumnHidden(4));
    EXPECT_TRUE(e.s->model.Totals_Valid);
    EXPECT_EQ(e.w->txtGKin->text().toStdString(), editor::Amount_Box_Text(e.s->model.Grand_Total));
    EXPECT_EQ(e.w->txtGName->text().toStdString(), e.s->model.Head_Blocks[1].Title);
}

TEST(FrmMain, AdjustmentTypedWithItsDisplayAndTab) {
    Session e;
    ASSERT_TRUE(e.loaded);
    const std::int32_t grand = e.s->model.Grand_Total;
    e.w->txtMkin->setText("¥1,000");
    Press(e.w->txtMkin, Qt::Key_Tab);
    EXPECT_EQ(e.s->model.Statement_Head.Adjust_Amount, 1000);
    EXPECT_EQ(e.s->model.Net_Total, grand - 1000);
    EXPECT_EQ(e.w->txtMkin->text(), "¥1,000");
    EXPECT_EQ(e.w->txtAKin->text().toStdString(), editor::Amount_Box_Text(grand - 1000));
    // Tab through the box again keeps the adjustment.
    Press(e.w->txtMkin, Qt::Key_Tab);
    EXPECT_EQ(e.s->model.Statement_Head.Adjust_Amount, 1000);
    e.w->txtMkin->setText("2500.5");
    Press(e.w->txtMkin, Qt::Key_Return);
    EXPECT_EQ(e.s->model.Statement_Head.Adjust_Amount, 2500);
}

// What the estimator types into the adjustment box and enters: the amount it shows is in force; a text that
// is not a number, or an amount too large, is refused with a message, and the adjustment in force stays and
// shows in the box again.
TEST(FrmMain, AdjustmentBoxKeepsAmountsAndRefusesTheRest) {
    Session e;
    ASSERT_TRUE(e.loaded);
    for (const test_support::Typed_Text& t : test_support::Typed_Texts()) {
        SCOPED_TRACE(std::string("「") + t.text + "」");
        e.w->txtMkin->setText("¥1,000");
        Press(e.w->txtMkin, Qt::Key_Return);
        ASSERT_EQ(e.s->model.Statement_Head.Adjust_Amount, 1000);
        const std::size_t told = e.answers.messages.size();
        e.w->txtMkin->setText(t.text);
        Press(e.w->txtMkin, Qt::Key_Return);
        if (t.number && *t.number < 1e15) {
            EXPECT_EQ(e.answers.messages.size(), told);
            EXPECT_EQ(e.s->model.Statement_Head.Adjust_Amount, static_cast<std::int64_t>(*t.number));
        } else {
            ASSERT_EQ(e.answers.messages.size(), told + 1);
            EXPECT_EQ(e.answers.messages.back(),
                      t.number ? QString("調整額が大きすぎます。")
                               : QString("調整額「") + t.text + "」は数値ではありません。入力した内容は保存されません。");
            EXPECT_EQ(e.answers.titles.back(), "調整額");
            EXPECT_EQ(e.s->model.Statement_Head.Adjust_Amount, 1000);
            EXPECT_EQ(e.w->txtMkin->text(), "¥1,000");
        }
    }
}

TEST(FrmMain, RoundModeDerivesTheAdjustmentFromTheGrandTotal) {
    editor::Output_Settings o = Session::Default_Settings();
    o.Opt_Round_Mode = 3;
    Session e(o);
    ASSERT_TRUE(e.loaded);
    EXPECT_FALSE(e.w->txtMkin->isEnabled());
    const std::int32_t grand = e.s->model.Grand_Total;
    ASSERT_GT(grand, 10000);
    EXPECT_EQ(e.w->txtMkin->text().toStdString(), editor::Amount_Box_Text(grand % 10000));
    EXPECT_EQ(e.s->model.Net_Total, grand - grand % 10000);
}

// A result file of one soil-investigation entry priced `amount`, in the editor's form.
std::string One_Entry_File(double amount) {
    editor::Estimate_Model model;
    model.Estimate_Tables.resize(4);
    editor::Estimate_Table& table = model.Estimate_Tables[3];
    table.Domain_Code = "$K003";
    table.Domain_No = 3;
    table.Domain_Name = "地質業務";
    table.Row_Count = 1;
    table.Rows.resize(2);
    editor::Estimate_Row& row = table.Rows[1];
    row.Row_Code = "$M001";
    row.Row_No = 1;
    row.Row_Name = "ボーリング";
    row.Item_Count = 1;
    row.Items.Resize(1);
    editor::Estimate_Item& item = row.Items[1];
    item.Type_Code = "$T001";
    item.Block_Mode = 1;
    item.Line_Count = 1;
    item.Lines.resize(2);
    item.Lines[1] = editor::Estimate_Line{"ボーリング", "", 1, "式", amount, amount, ""};
    item.Sheet_Title = "ボーリング";
    item.Base_Qty = 1;
    item.Value_16 = 1;
    item.Value_51 = amount;
    test_support::Temp_Folder temp;
    EXPECT_TRUE(editor::Estimate_File_Write(temp / "one.dat", model).ok);
    return temp.Read("one.dat");
}

TEST(FrmMain, RoundModeThreeOnAMillionTwoHundredThousand) {
    editor::Output_Settings o = Session::Default_Settings();
    o.Opt_Round_Mode = 3;
    Session e(o, One_Entry_File(1234567));
    ASSERT_TRUE(e.loaded);
    EXPECT_FALSE(e.w->txtMkin->isEnabled());
    EXPECT_EQ(e.w->txtGKin->text(), "¥1,234,567");
    EXPECT_EQ(e.w->txtMkin->text(), "¥4,567");
    EXPECT_EQ(e.w->txtAKin->text(), "¥1,230,000");
    EXPECT_EQ(e.w->MSFlexGrid1->item(1, 3)->text(), "1234567");
    EXPECT_EQ(e.w->MSFlexGrid1->item(1, 4)->text(), "RKousyu=3");
}

TEST(FrmMain, HeaderEditsGoIntoTheModel) {
    Session e;
    ASSERT_TRUE(e.loaded);
    e.w->txtGName->setText("新しい業務");
    e.w->txtGIti->setText("大阪府");
    e.w->txtGGai->setText("概要");
    e.w->txtGTei->setText("提出先");
    e.w->dtpGKo[0]->Set_Date_Text("2024/04/01");
    e.w->dtpGKo[1]->Set_Date_Text("2025/03/31");
    e.w->dtpGDay->Set_Date_Text("2024/05/10");
    const editor::Estimate_Model& m = e.s->model;
    EXPECT_EQ(m.Head_Blocks[1].Title, "新しい業務");
    EXPECT_EQ(m.Statement_Head.Location, "大阪府");
    EXPECT_EQ(m.Statement_Head.Summary, "概要");
    EXPECT_EQ(m.Statement_Head.Submit_To, "提出先");
    EXPECT_EQ(m.Statement_Head.Period_From, "2024/04/01");
    EXPECT_EQ(m.Statement_Head.Period_To, "2025/03/31");
    EXPECT_EQ(m.Statement_Head.Issue_Date, "2024/05/10");
    e.w->dtpGDay->Clear_Date();
    EXPECT_EQ(m.Statement_Head.Issue_Date, "");
    EXPECT_EQ(e.w->dtpGDay->text().trimmed(), "");
}

// A way nimboEdit writes its statement while the focus is still in a header date typed into: ファイル >
// 上書保存, ファイル > 終了, the window's close box and the close Valkaro asks for. `write` is true when the
// window closed (for the save: when nothing was refused).
struct Header_Write {
    const char* name;
    std::function<bool(Session&)> write;
};

const std::vector<Header_Write>& Every_Header_Write() {
    static const std::vector<Header_Write> ways = {
        {"上書保存",
         [](Session& e) {
             e.w->Menu("mnuFileSave")->trigger();
             return e.answers.warnings.empty();
         }},
        {"終了",
         [](Session& e) {
             e.w->Menu("mnuFileExit")->trigger();
             return !e.w->isVisible();
         }},
        {"the close box", [](Session& e) { return e.w->close(); }},
        {"the close request", [](Session& e) { return e.w->Close_Request(); }},
    };
    return ways;
}

// The dates typed, never entered by Enter or by leaving the picker, are what each way writes.
TEST(FrmMain, HeaderDatesTypedAndNotYetEnteredAreWhatTheStatementIsWrittenWith) {
    for (const Header_Write& how : Every_Header_Write()) {
        SCOPED_TRACE(how.name);
        Session e;
        ASSERT_TRUE(e.loaded);
        test_support::Type_Keys(e.w->dtpGKo[0], "2027/03/31");
        test_support::Type_Keys(e.w->dtpGKo[1], "20280331");
        test_support::Type_By_Input_Method(e.w->dtpGDay, "２０２７／０５／０１");
        EXPECT_TRUE(how.write(e));
        editor::Estimate_Model written;
        ASSERT_TRUE(editor::Estimate_File_Read(e.data_file, written).ok);
        EXPECT_EQ(written.Statement_Head.Period_From, "2027/03/31");
        EXPECT_EQ(written.Statement_Head.Period_To, "2028/03/31");
        EXPECT_EQ(written.Statement_Head.Issue_Date, "2027/05/01");
        EXPECT_TRUE(e.answers.warnings.empty());
    }
}

// A typed text that is no date is refused, named, before anything is written: the file stays as it was and
// the window stays open on the picker, which shows the date it held.
TEST(FrmMain, AHeaderDateThatIsNoDateStopsEveryWriteAndTheWindowStaysOpen) {
    for (const Header_Write& how : Every_Header_Write()) {
        SCOPED_TRACE(how.name);
        Session e;
        ASSERT_TRUE(e.loaded);
        const std::string held = e.w->dtpGDay->Date_Text();
        const std::string bytes = e.Data_Bytes();
        test_support::Type_Keys(e.w->dtpGDay, "2027/03/1731");
        EXPECT_FALSE(how.write(e));
        ASSERT_EQ(e.answers.warnings.size(), 1u);
        EXPECT_EQ(e.answers.warnings[0], valkaro::platform::Not_A_Date_Text("2027/03/1731"));
        EXPECT_EQ(e.answers.titles.back(), "日付");
        EXPECT_EQ(e.Data_Bytes(), bytes);
        EXPECT_TRUE(e.w->isVisible());
        EXPECT_EQ(e.w->dtpGDay->Date_Text(), held);
        EXPECT_EQ(e.s->model.Statement_Head.Issue_Date, held);
    }
}

// A header text typed with a character the statement file cannot hold (an en dash, a superscript two, a
// character outside the code page's kanji) is written with "?" in its place, and every way nimboEdit writes the
// statement tells it, naming the file, once the write is done; a text of the code page's own characters is
// written as typed and nothing is told.
TEST(FrmMain, EveryWriteOfTheStatementTellsACharacterTheFileCannotHold) {
    struct Typed {
        QString summary, name;
        std::string summary_written, name_written;
        bool told;
    };
    const Typed typed[] = {
        {"A\u2013B間 面積m\u00B2", "髙橋\U00020BB7野", "A?B間 面積m?", "髙橋?野", true},
        {"①Ⅰ㍑～－", "髙橋吉野", "①Ⅰ㍑～－", "髙橋吉野", false},
    };
    struct Write_Way {
        const char* name;
        std::function<fs::path(Session&)> write;  // the file written
    };
    const Write_Way ways[] = {
        {"名前を付けて保存",
         [](Session& e) {
             const fs::path elsewhere = e.folder / "elsewhere.dat";
             e.answers.files.push_back(QString::fromStdString(elsewhere.string()));
             e.w->Menu("mnuFileSaveN")->trigger();
             return elsewhere;
         }},
    };
    std::vector<Write_Way> every(std::begin(ways), std::end(ways));
    for (const Header_Write& how : Every_Header_Write())
        every.push_back({how.name, [&how](Session& e) {
                             EXPECT_TRUE(how.write(e));
                             return e.data_file;
                         }});
    for (const Write_Way& way : every)
        for (const Typed& t : typed) {
            SCOPED_TRACE(std::string(way.name) + " 「" + t.summary.toStdString() + "」");
            Session e;
            ASSERT_TRUE(e.loaded);
            for (const auto& [box, text] : {std::pair{e.w->txtGGai, t.summary}, std::pair{e.w->txtGName, t.name}}) {
                box->setFocus();
                QKeyEvent select_all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, "a");
                QCoreApplication::sendEvent(box, &select_all);
                test_support::Type_By_Input_Method(box, text);
            }
            const fs::path written = way.write(e);
            const QString told = QString::fromStdString(
                written.string() + ": Shift-JIS で表せない文字を \"?\" として書きました。");
            EXPECT_EQ(std::count(e.answers.messages.begin(), e.answers.messages.end(), told), t.told ? 1 : 0);
            EXPECT_TRUE(e.answers.warnings.empty());
            editor::Estimate_Model back;
            ASSERT_TRUE(editor::Estimate_File_Read(written, back).ok);
            EXPECT_EQ(back.Statement_Head.Summary, t.summary_written);
            EXPECT_EQ(back.Head_Blocks[1].Title, t.name_written);
        }
}

TEST(FrmMain, OpenElsewhereThenCloseWritesThatStatementIntoTheDataFolder) {
    Session e;
    ASSERT_TRUE(e.loaded);
    test_support::Temp_Folder other;
    const fs::path elsewhere = other.Write("other.dat", test_support::Read_Bytes(Sample_Summary));
    e.answers.files.push_back(QString::fromStdString(elsewhere.string()));
    e.w->Menu("mnuFileOpen")->trigger();
    EXPECT_EQ(e.answers.folders.at(0).toStdString(), (e.folder / "data").string());
    EXPECT_EQ(e.answers.last_filters, (QStringList{"ABC出力データ (*.dat *.DAT)", "*.* (*)"}));
    EXPECT_EQ(e.w->windowTitle().toStdString(), "ABC Edit " + elsewhere.string());
    EXPECT_EQ(e.s->Data_Path, elsewhere.string());
    // Read where it lies: no snapshot of it, the data folder untouched so far.
    EXPECT_EQ(e.Data_Bytes(), test_support::Read_Bytes(Sample_Detail));
    EXPECT_TRUE(e.w->close());
    EXPECT_EQ(Written_Form(e.data_file), Written_Form(elsewhere));
    EXPECT_EQ(test_support::Read_Bytes(elsewhere), test_support::Read_Bytes(Sample_Summary));
}

// A detail-type statement's travel costs are a "$TT" item with lines and no breakdown rows: the same file
// shows the same totals whether it is loaded at start-up (which writes its snapshot first) or opened.
TEST(FrmMain, OpeningAFileShowsTheTotalsOfTheStartUpLoad) {
    Session e;
    ASSERT_TRUE(e.loaded);
    const std::int32_t at_start = e.s->model.Grand_Total;
    const editor::Estimate_Row& travel = e.s->model.Estimate_Tables[1].Rows[12];
    ASSERT_EQ(travel.Row_Name, "旅費交通費");
    EXPECT_EQ(travel.Row_Amount, 845979);
    test_support::Temp_Folder other;
    const fs::path same = other.Write("same.dat", test_support::Read_Bytes(Sample_Detail));
    e.answers.files.push_back(QString::fromStdString(same.string()));
    e.w->Menu("mnuFileOpen")->trigger();
    ASSERT_EQ(e.s->Data_Path, same.string());
    EXPECT_EQ(e.s->model.Estimate_Tables[1].Rows[12].Row_Amount, 845979);
    EXPECT_EQ(e.s->model.Grand_Total, at_start);
    EXPECT_EQ(e.w->txtGKin->text().toStdString(), editor::Amount_Box_Text(at_start));
}

// A result file chosen under another name is read for its records like "orsen_calc.dat", and "上書保存"
// writes the whole statement back over it, never its header alone.
TEST(FrmMain, AResultFileUnderAnyNameOpensWholeAndIsSavedWhole) {
    Session e;
    ASSERT_TRUE(e.loaded);
    const std::string whole = editor::Estimate_File_Text(e.s->model);
    const std::int64_t at_start = e.s->model.Grand_Total;
    for (const char* name : {"copy.txt", "result", "x.DAT"}) {
        SCOPED_TRACE(name);
        test_support::Temp_Folder other;
        const fs::path copy = other.Write(name, test_support::Read_Bytes(Sample_Detail));
        e.answers.files.push_back(QString::fromStdString(copy.string()));
        e.w->Menu("mnuFileOpen")->trigger();
        ASSERT_EQ(e.s->Data_Path, copy.string());
        EXPECT_EQ(e.s->model.Grand_Total, at_start);
        EXPECT_EQ(editor::Estimate_File_Text(e.s->model), whole);
        e.w->Menu("mnuFileSave")->trigger();
        EXPECT_EQ(Cp932_Text(copy), whole);
    }
    EXPECT_TRUE(e.answers.warnings.empty());
}

TEST(FrmMain, SaveAsCancelledWritesNothingAndAnExistingFileIsAskedFor) {
    Session e;
    ASSERT_TRUE(e.loaded);
    test_support::Temp_Folder other;
    const fs::path existing = other.Write("kept.dat", "old");
    // Cancelled: nothing written, Data_Path kept.
    e.w->Menu("mnuFileSaveN")->trigger();
    EXPECT_EQ(e.answers.proposals.at(0).toStdString(), e.data_file.string());
    EXPECT_EQ(std::distance(fs::directory_iterator(other.Path()), fs::directory_iterator()), 1);
    // An existing file: the question; Cancel leaves it.
    e.answers.files.push_back(QString::fromStdString(existing.string()));
    e.answers.ok_cancel.push_back(false);
    e.w->Menu("mnuFileSaveN")->trigger();
    EXPECT_EQ(e.answers.asked.at(0), "データを上書きします。");
    EXPECT_EQ(other.Read("kept.dat"), "old");
    EXPECT_EQ(e.s->Data_Path, e.data_file.string());
    // OK writes it; Data_Path and the caption follow.
    e.answers.files.push_back(QString::fromStdString(existing.string()));
    e.answers.ok_cancel.push_back(true);
    e.w->Menu("mnuFileSaveN")->trigger();
    EXPECT_EQ(Cp932_Text(existing), editor::Estimate_File_Text(e.s->model));
    EXPECT_EQ(e.s->Data_Path, existing.string());
    EXPECT_EQ(e.w->windowTitle().toStdString(), "ABC Edit " + existing.string());
    // A new name is written without a question.
    const fs::path fresh = other.Path() / "new.dat";
    e.answers.files.push_back(QString::fromStdString(fresh.string()));
    e.w->Menu("mnuFileSaveN")->trigger();
    EXPECT_EQ(e.answers.asked.size(), 2u);
    EXPECT_TRUE(fs::exists(fresh));
    // "上書保存" writes to Data_Path.
    fs::remove(fresh);
    e.s->Data_Path = fresh.string();
    e.w->Menu("mnuFileSave")->trigger();
    EXPECT_TRUE(fs::exists(fresh));
}

// Links that go round at the name chosen to save as: the save is refused with that reason (not that nothing
// is there), the links stay as they were, and the statement stays the one of its file.
TEST(FrmMain, SaveAsOntoLinksThatGoRoundIsToldByThatReason) {
    Session e;
    ASSERT_TRUE(e.loaded);
    test_support::Temp_Folder other;
    fs::create_symlink("b.dat", other / "a.dat");
    fs::create_symlink("a.dat", other / "b.dat");
    const fs::path chosen = other / "a.dat";
    e.answers.files.push_back(QString::fromStdString(chosen.string()));
    e.w->Menu("mnuFileSaveN")->trigger();
    ASSERT_EQ(e.answers.warnings.size(), 1u);
    EXPECT_EQ(e.answers.warnings[0].toStdString(),
              chosen.string() + " に書き込めませんでした。\n" + chosen.string() +
                  " を書き込めませんでした（リンクが多すぎるか循環しています）。");
    EXPECT_EQ(fs::read_symlink(other / "a.dat"), "b.dat");
    EXPECT_EQ(fs::read_symlink(other / "b.dat"), "a.dat");
    EXPECT_EQ(e.s->Data_Path, e.data_file.string());
}

TEST(FrmMain, UnwritableFolderIsToldAndTheOldFileStaysWhole) {
    Session e;
    ASSERT_TRUE(e.loaded);
    const std::string before = e.Data_Bytes();
    {
        Unwritable guard(e.folder / "data");
        e.w->Menu("mnuFileSave")->trigger();
    }
    ASSERT_EQ(e.answers.warnings.size(), 1u);
    EXPECT_TRUE(e.answers.warnings[0].startsWith(
        QString::fromStdString(e.data_file.string() + " に書き込めませんでした。")))
        << e.answers.warnings[0].toStdString();
    EXPECT_EQ(e.Data_Bytes(), before);
    // Closing: the failure, then the choice; staying keeps the window open.
    {
        Unwritable guard(e.folder / "data");
        e.answers.yes_no.push_back(false);
        EXPECT_FALSE(e.w->close());
        EXPECT_TRUE(e.w->isVisible());
        e.answers.yes_no.push_back(true);
        EXPECT_TRUE(e.w->close());
    }
    EXPECT_EQ(e.answers.warnings.size(), 3u);
    EXPECT_EQ(e.Data_Bytes(), before);
}

TEST(FrmMain, FileTheReaderRefusesKeepsTheStatement) {
    Session e;
    ASSERT_TRUE(e.loaded);
    test_support::Temp_Folder other;
    const fs::path bad = other.Write("bad.dat", "$HEAD1\r\n");
    const QString title = e.w->windowTitle();
    const std::string job = e.s->model.Head_Blocks[1].Title;
    e.w->txtGGai->setText("未保存の概要");
    e.answers.files.push_back(QString::fromStdString(bad.string()));
    e.w->Menu("mnuFileOpen")->trigger();
    ASSERT_EQ(e.answers.warnings.size(), 1u);
    EXPECT_TRUE(
        e.answers.warnings[0].startsWith(QString::fromStdString(bad.string() + "にエラーがありました。")));
    EXPECT_EQ(e.answers.titles.at(0), "入力データチェック");
    EXPECT_EQ(e.w->windowTitle(), title);
    EXPECT_EQ(e.s->Data_Path, e.data_file.string());
    EXPECT_EQ(e.s->model.Head_Blocks[1].Title, job);
    EXPECT_EQ(e.s->model.Statement_Head.Summary, "未保存の概要");
    EXPECT_GT(Root_Children(e.w->TreeView1), 0);
}

TEST(FrmMain, BadFileAtStartEndsWithTheReadersMessage) {
    Session e(Session::Default_Settings(), "$HEAD1\r\n");
    EXPECT_FALSE(e.loaded);
    ASSERT_EQ(e.answers.warnings.size(), 1u);
    EXPECT_TRUE(e.answers.warnings[0].startsWith(
        QString::fromStdString(e.data_file.string() + "にエラーがありました。終了します。")));
}

TEST(FrmMain, FileCutShortIsShownAsFarAsReadAndClosingAsksFirst) {
    const std::string whole = test_support::Read_Bytes(Sample_Detail);
    const std::string cut = whole.substr(0, whole.size() / 2);
    Session e(Session::Default_Settings(), cut);
    ASSERT_TRUE(e.loaded);
    ASSERT_EQ(e.answers.messages.size(), 1u);
    EXPECT_NE(e.answers.messages[0].indexOf(QString::fromStdString(e.data_file.string())), -1);
    EXPECT_GT(Root_Children(e.w->TreeView1), 0);
    // Declined: the window closes and the file stays as it was.
    e.answers.ok_cancel.push_back(false);
    EXPECT_TRUE(e.w->close());
    ASSERT_EQ(e.answers.asked.size(), 1u);
    EXPECT_NE(e.answers.asked[0].indexOf("途中で切れていた"), -1);
    EXPECT_EQ(e.Data_Bytes(), cut);
}

TEST(FrmMain, DataFileCutShortStaysGuardedWhenAnotherStatementIsOpened) {
    const std::string whole = test_support::Read_Bytes(Sample_Detail);
    const std::string cut = whole.substr(0, whole.size() / 2);
    Session e(Session::Default_Settings(), cut);
    ASSERT_TRUE(e.loaded);
    test_support::Temp_Folder other;
    const fs::path elsewhere = other.Write("other.dat", test_support::Read_Bytes(Sample_Summary));
    e.answers.files.push_back(QString::fromStdString(elsewhere.string()));
    e.w->Menu("mnuFileOpen")->trigger();
    ASSERT_EQ(e.s->Data_Path, elsewhere.string());
    e.answers.ok_cancel.push_back(false);
    EXPECT_TRUE(e.w->close());
    EXPECT_EQ(e.answers.asked.size(), 1u);
    EXPECT_EQ(e.Data_Bytes(), cut);
}

TEST(FrmMain, FileCutShortIsWrittenOverWhenTheEstimatorSaysSo) {
    const std::string whole = test_support::Read_Bytes(Sample_Detail);
    Session e(Session::Default_Settings(), whole.substr(0, whole.size() / 2));
    ASSERT_TRUE(e.loaded);
    e.answers.ok_cancel.push_back(true);
    e.w->Menu("mnuFileSave")->trigger();
    EXPECT_EQ(Cp932_Text(e.data_file), editor::Estimate_File_Text(e.s->model));
    // Asked once: the file now holds the whole statement shown.
    EXPECT_TRUE(e.w->close());
    EXPECT_EQ(e.answers.asked.size(), 1u);
}

// Return on the questions whose OK writes the statement over a file, asked in the program's own boxes: a
// file that stands at the name chosen to save as (another estimate), and the file that was cut short (what
// it holds past the cut). It answers キャンセル, and the file stays as it was.
TEST(FrmMain, ReturnKeepsTheFileASaveWouldWriteOver) {
    const std::string whole = test_support::Read_Bytes(Sample_Detail);
    const std::string cut = whole.substr(0, whole.size() / 2);
    test_support::Temp_Folder other;
    const fs::path existing = other.Path() / "kept.dat";
    struct Case {
        const char* what;
        std::string result_bytes;  // the data folder's result the editor opens
        const char* command;
        std::function<fs::path(Session&)> file;  // what OK would write over
        std::function<QString(const fs::path& file)> question;
    };
    const Case cases[] = {
        {"save as, onto another estimate", whole, "mnuFileSaveN",
         [&](Session& e) {
             other.Write("kept.dat", "another estimate");
             e.answers.files.push_back(QString::fromStdString(existing.string()));
             return existing;
         },
         [](const fs::path&) { return QString("データを上書きします。"); }},
        {"save, over the file that was cut short", cut, "mnuFileSave", [](Session& e) { return e.data_file; },
         [](const fs::path& file) {
             return QString::fromStdString(
                 file.string() +
                 " は途中で切れていたファイルです。読み込めたところまでの内容で上書きします。");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session e(Session::Default_Settings(), c.result_bytes);
        ASSERT_TRUE(e.loaded);
        const fs::path file = c.file(e);
        const std::string before = test_support::Read_Bytes(file);
        e.answers.questions_in_boxes = &editor::ui::Standard_Editor_Dialogs();
        {
            test_support::Return_On_Boxes boxes;
            e.w->Menu(c.command)->trigger();
            using Box = test_support::Return_On_Boxes::Box;
            EXPECT_EQ(boxes.Shown(), (std::vector<Box>{{c.question(file), QMessageBox::Cancel}}));
        }
        e.answers.questions_in_boxes = nullptr;
        EXPECT_EQ(test_support::Read_Bytes(file), before);
        EXPECT_EQ(e.s->Data_Path, e.data_file.string());
    }
}

TEST(FrmMain, TreeAndGridHandTheSelectionToThePluggedWindows) {
    Session e;
    ASSERT_TRUE(e.loaded);
    e.w->Node_Click("t");
    e.w->Node_Click("child1-2");
    EXPECT_TRUE(e.plugged.empty());
    e.w->Node_Click("r1");
    e.w->Node_Click("child1-3-7");
    EXPECT_EQ(e.plugged, (std::vector<std::string>{"row 1-0-0", "breakdown 1-3-7"}));
    e.plugged.clear();
    e.w->Grid_DblClick(1, 2);
    EXPECT_EQ(e.plugged, (std::vector<std::string>{"row 1-3-7"}));
    EXPECT_EQ(e.w->Saved_Grid_Row, 1);
    EXPECT_EQ(e.w->Saved_Grid_Col, 2);
    e.w->Grid_DblClick(9, 0);
    EXPECT_EQ(e.plugged.size(), 1u);
    EXPECT_EQ(e.answers.messages.back(), "編集項目ではありません。");
    EXPECT_EQ(e.answers.titles.back(), "編集確認");
    e.w->Menu("mnuTKin")->trigger();
    EXPECT_EQ(e.s->KPer_Scope, 2);
    e.w->Menu("mnuFileEXCEL")->trigger();
    EXPECT_EQ(e.s->Output_Mode, 1);
    e.w->Menu("mnuFilePrint")->trigger();
    EXPECT_EQ(e.s->Output_Mode, 0);
    e.w->Menu("mnuHelpAbout")->trigger();
    EXPECT_EQ(e.plugged.size(), 5u);
}

// A node clicked in the tree opens what its key names, wherever the node stands in the tree.
TEST(FrmMain, TreeNodesClickedOpenTheWindowsTheirKeysName) {
    Session e;
    ASSERT_TRUE(e.loaded);
    // The last item node of the tree, far below what the tree shows at first.
    std::string item;
    for (const editor::Tree_Node& node : Tree_Nodes(e.w->TreeView1))
        if (std::count(node.key.begin(), node.key.end(), '-') == 2) item = node.key;
    ASSERT_FALSE(item.empty());
    const struct {
        std::string key;
        std::vector<std::string> opened;
    } cases[] = {{"t", {}}, {"child1-2", {}}, {"r1", {"row 1-0-0"}}, {item, {"breakdown " + item.substr(5)}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        e.plugged.clear();
        const QModelIndex node = Tree_Index(e.w->TreeView1, QString::fromStdString(c.key));
        ASSERT_TRUE(node.isValid());
        e.w->TreeView1->scrollTo(node);
        Click(e.w->TreeView1->viewport(), e.w->TreeView1->visualRect(node).center());
        EXPECT_EQ(e.plugged, c.opened);
    }
}

TEST(FrmMain, CoverWorkbookAndCheckToolAreOpenedOrTheirLackIsTold) {
    Session e;
    ASSERT_TRUE(e.loaded);
    e.w->Menu("mnuESet")->trigger();
    e.w->Menu("mnuHelpCheck")->trigger();
    EXPECT_TRUE(e.answers.opened.empty());
    EXPECT_TRUE(e.answers.started.empty());
    ASSERT_EQ(e.answers.warnings.size(), 2u);
    EXPECT_TRUE(e.answers.warnings[0].endsWith("鑑編集.xls がありません。"));
    EXPECT_TRUE(e.answers.warnings[1].endsWith("nimboCheck がありません。"));
    e.temp.Write("鑑編集.xls", "workbook");
    e.temp.Write("nimbocheck", "program");  // found without regard to letter case
    e.w->Menu("mnuESet")->trigger();
    e.w->Menu("mnuHelpCheck")->trigger();
    EXPECT_EQ(e.answers.opened, (std::vector<fs::path>{e.folder / "鑑編集.xls"}));
    EXPECT_EQ(e.answers.started, (std::vector<fs::path>{e.folder / "nimbocheck"}));
    e.answers.open_works = e.answers.start_works = false;
    e.w->Menu("mnuESet")->trigger();
    e.w->Menu("mnuHelpCheck")->trigger();
    EXPECT_TRUE(e.answers.warnings[2].endsWith("を開くアプリケーションがありません。"));
    EXPECT_TRUE(e.answers.warnings[3].endsWith("を起動できませんでした。"));
}

TEST(FrmMain, ActivationSelectsTheSavedCellToTheLastColumn) {
    Session e;
    ASSERT_TRUE(e.loaded);
    e.w->Grid_DblClick(1, 2);
    e.w->MSFlexGrid1->setCurrentCell(5, 0);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(e.w.get(), &activate);
    EXPECT_EQ(e.w->MSFlexGrid1->currentRow(), 1);
    EXPECT_EQ(e.w->MSFlexGrid1->currentColumn(), 2);
    const QList<QTableWidgetSelectionRange> ranges = e.w->MSFlexGrid1->selectedRanges();
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges[0].leftColumn(), 2);
    EXPECT_EQ(ranges[0].rightColumn(), 4);
    EXPECT_EQ(ranges[0].topRow(), 1);
}

TEST(FrmMain, RecalculationThatFailsShowsItsMessageAndEmptyTotals) {
    Session e;
    ASSERT_TRUE(e.loaded);
    ASSERT_FALSE(e.w->txtGKin->text().isEmpty());
    editor::Recalc_Report failed;
    failed.ok = false;
    failed.message = "再計算できませんでした：合計金額";
    e.w->Show_Recalc(failed);
    ASSERT_EQ(e.answers.warnings.size(), 1u);
    EXPECT_EQ(e.answers.warnings[0], "再計算できませんでした：合計金額");
    for (QLineEdit* box : {e.w->txtGKin, e.w->txtMkin, e.w->txtAKin, e.w->txtGZei, e.w->txtGKei})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    // The next recalculation shows the totals again, and its grid line is current.
    const editor::Recalc_Report again = e.w->Recalc();
    EXPECT_TRUE(again.ok);
    EXPECT_EQ(e.w->txtGKei->text().toStdString(), again.txtGKei);
    EXPECT_EQ(e.w->MSFlexGrid1->currentRow(), again.Grid_Line);
}

}  // namespace
