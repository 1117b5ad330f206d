// The insert dialogs and the register command offscreen on the surveying sample: the menu entries that open
// them, the summary-row dialog's two states, a blank and a registered insert ending in the breakdown editor,
// the breakdown dialog's labour row, the two prompts of the register command, Cancel anywhere, and pictures.
#include "editor/ui/dlg_insert.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include "editor/model/daika_file.h"
#include "editor/model/estimate_reader.h"
#include "editor/ui/price_sheet_editor.h"
#include "editor/ui/row_editor.h"
#include "editor_session.h"
#include "pictures.h"
#include "support/window_checks.h"

using namespace editor_session;

namespace {

// The summary-row editor of table 1, and the visible breakdown editor once one is open.
struct Editors {
    // Declared before the editor pointer and destroyed after the destructor's body has run, so
    // both editors are closed while the session and its model still stand.
    Session session;
    editor::ui::frmEditU* u = nullptr;
    Editors() {
        // The summary-row editor works on the model's current table, so the table is chosen before
        // the window is made.
        session.s->model.Current_Table = 1;
        u = new editor::ui::frmEditU(*session.w);
        u->show();
        QApplication::processEvents();
    }
    // Closes from the inside out: the breakdown editor, if a test left one open, goes first
    // because it was opened from the summary-row editor. The events handled after each OK let one
    // window finish closing before the next step.
    ~Editors() {
        if (editor::ui::frmEditD* d = Breakdown()) d->OK_Click();
        QApplication::processEvents();
        if (u) u->OK_Click();
        QApplication::processEvents();
    }
    // Looks the editor up among the top-level windows, because the insert dialog opens it itself
    // and hands no pointer to the test. Hidden editors are passed over; the result is null when
    // none is visible, so callers assert it before use.
    editor::ui::frmEditD* Breakdown() const {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<editor::ui::frmEditD*>(top); d && d->isVisible()) return d;
        return nullptr;
    }
    // The breakdown editor on item 1 of row 1.
    editor::ui::frmEditD* Open_Breakdown() {
        editor::Estimate_Model& m = session.s->model;
        // Row and item are set before the editor is made, since it takes no position of its own
        // and opens on the model's current one.
        m.Current_Row = 1;
        m.Current_Item = 1;
        (new editor::ui::frmEditD(*session.w, u))->show();
        QApplication::processEvents();
        return Breakdown();
    }
    editor::Estimate_Model& Model() const { return session.s->model; }
    // The registered breakdowns lie in the session's own folder, a different file from the
    // estimate's data file. Registering therefore leaves Data_Bytes() as it was.
    fs::path Registered() const { return session.folder / editor::Daika_File_Name; }
};

// A separator is given as "-", so a comparison also checks where the groups of a menu begin and
// end.
QStringList Menu_Texts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* a : menu->actions()) texts << (a->isSeparator() ? "-" : a->text());
    return texts;
}

// The texts keep their "&" shortcut marks, which is why the expected ones read "OK(&O)" and not
// "OK".
QStringList Bar_Texts(QMenuBar* bar) {
    QStringList texts;
    for (const QAction* a : bar->actions()) texts << a->text();
    return texts;
}

// How a menu entry opened its modal dialog: not at all, inside the entry's own event, or after it returned.
enum class Opened { Never, At_Once, After_The_Event };

// The modal dialog a menu entry opens, answered by `answer` once it is shown (within five seconds).
template <class Dialog>
Opened Opened_By(QAction* entry, const std::function<void(Dialog&)>& answer) {
    // The timer has to run before the entry is triggered. A dialog opened inside the entry's event
    // holds trigger() until it is closed, and only a timer served by the dialog's own event loop
    // can reach it there.
    bool seen = false, returned = false;
    Opened how = Opened::Never;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            // Stopped before the answer is given, so a later tick that still finds the dialog
            // active cannot answer it a second time.
            poll.stop();
            seen = true;
            // While trigger() has not come back, `returned` is still false and the dialog counts
            // as At_Once. If the entry only queued the opening, trigger() has returned and the
            // loop below is what brings the dialog up.
            how = returned ? Opened::After_The_Event : Opened::At_Once;
            // The answer has to close the dialog; otherwise its modal loop goes on and this
            // function does not return.
            answer(*d);
        }
    });
    poll.start();
    entry->trigger();
    returned = true;
    // The wait matters only for a dialog that opens late. With At_Once `seen` is already true and
    // the loop is skipped; when nothing opens, it ends after 5000 ms and the result stays Never.
    QElapsedTimer clock;
    clock.start();
    while (!seen && clock.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    poll.stop();
    return how;
}

TEST(InsertDialogs, MenuEntriesOpenThem) {
    Editors e;
    EXPECT_EQ(Menu_Texts(e.u->mnuEdit), (QStringList{"行罫線", "金額表示", "-", "データの追加", "-", "↑移動",
                                                     "↓移動", "-", "行の削除"}));
    // The data file's bytes are kept from before the dialog, so the comparison after Cancel
    // catches any write, even one that leaves the model equal.
    const std::string before = e.session.Data_Bytes();
    // The summary-row editor's entry opens the dialog after the menu's event has returned.
    EXPECT_EQ(Opened_By<editor::ui::dlgInsertU>(e.u->Menu("mnuEditRowInsert"),
                                                [](editor::ui::dlgInsertU& d) {
                                                    EXPECT_EQ(d.windowTitle(), "データ追加設定");
                                                    d.CancelButton_Click();
                                                }),
              Opened::After_The_Event);
    EXPECT_EQ(e.session.Data_Bytes(), before);

    editor::ui::frmEditD* d = e.Open_Breakdown();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Menu_Texts(d->mnuEdit), (QStringList{"行罫線", "金額表示", "-", "データの追加", "-", "↑移動",
                                                   "↓移動", "-", "行の削除"}));
    EXPECT_FALSE(d->Menu("mnuEditKin")->isEnabled());
    const QStringList bar = Bar_Texts(d->menuBar());
    // Guards the index below: mid(size - 2) takes the last two entries, and a bar of three or more
    // shows that other menus stand before them.
    ASSERT_GE(bar.size(), 3);
    EXPECT_EQ(bar.mid(bar.size() - 2), (QStringList{"代価登録(&D)", "OK(&O)"}));
    EXPECT_EQ(Menu_Texts(d->Menu("mnuDai")->menu()), QStringList{"保存(&O)"});
    // A copy, not a reference: a reference would show the changed item on both sides of the
    // comparison after Cancel.
    const editor::Estimate_Item item = e.Model().Estimate_Tables[1].Rows[1].Items[1];
    // The breakdown editor's opens it at once.
    EXPECT_EQ(Opened_By<editor::ui::dlgInsertD>(d->Menu("mnuEditRowInsert"),
                                                [](editor::ui::dlgInsertD& i) {
                                                    EXPECT_EQ(i.windowTitle(), "データ追加設定");
                                                    i.CancelButton_Click();
                                                }),
              Opened::At_Once);
    EXPECT_EQ(e.Model().Estimate_Tables[1].Rows[1].Items[1], item);
}

TEST(InsertDialogs, SummaryDialogOpensInTheChoiceState) {
    Editors e;
    // The dialog is built but not shown here. Its children are therefore asked isHidden(), which
    // tells whether they were hidden on purpose; isVisible() would be false for all of them.
    editor::ui::dlgInsertU d(*e.session.w, *e.u);
    EXPECT_TRUE(d.Option1[0]->isChecked());
    EXPECT_EQ(d.Option1[0]->text(), "集計項目（代価有）");
    EXPECT_FALSE(d.Option1[1]->isEnabled());
    EXPECT_FALSE(d.Option1[2]->isEnabled());
    EXPECT_EQ(d.Frame1->title(), "タイプ");
    EXPECT_EQ(d.Check2->text(), "登録代価表");
    EXPECT_TRUE(d.Check1->isHidden());  // the sample has no 直接人件費 lump line
    EXPECT_TRUE(d.Text1->isHidden());
    EXPECT_EQ(d.Text1->text(), "新規内容");
    EXPECT_EQ(d.OKButton->text(), "OK");
    EXPECT_EQ(d.CancelButton->text(), "ｷｬﾝｾﾙ");
    EXPECT_EQ(d.MSFlexGrid1->item(0, 0)->text(), "新規内容");
    EXPECT_EQ(d.MSFlexGrid1->currentRow(), 0);
    EXPECT_GE(d.MSFlexGrid1->rowCount(), 51);
    // Column 1 is hidden from the estimator and carries the key of the line. For row 1 of table 1
    // that is "Meisai=", the row's name and "=1=1".
    EXPECT_TRUE(d.MSFlexGrid1->isColumnHidden(1));
    const editor::Estimate_Row& row = e.Model().Estimate_Tables[1].Rows[1];
    EXPECT_EQ(d.MSFlexGrid1->item(1, 0)->text().toStdString(), row.Row_Name);
    EXPECT_EQ(d.MSFlexGrid1->item(1, 1)->text().toStdString(), "Meisai=" + row.Row_Name + "=1=1");
    // Choosing a line carries its name into the text box, which held "新規内容" until then.
    d.List_Click(1);
    EXPECT_EQ(d.Text1->text().toStdString(), row.Row_Name);
}

TEST(InsertDialogs, BlankItemOpensTheBreakdownEditorAndCancelChangesNothing) {
    Editors e;
    const std::string before = e.session.Data_Bytes();
    // A copy of every table, to compare the whole model and not just the row that was clicked.
    const auto tables = e.Model().Estimate_Tables;
    {
        editor::ui::dlgInsertU d(*e.session.w, *e.u);
        // A row is chosen first, so Cancel is tried on a dialog that already holds a choice.
        d.List_Click(1);
        d.CancelButton_Click();
    }
    EXPECT_EQ(e.Model().Estimate_Tables, tables);
    EXPECT_EQ(e.session.Data_Bytes(), before);

    // Asked before the insert, because the new item takes this number and the next call would see
    // the model with that item in it.
    const std::int32_t n = editor::New_Item_No(e.Model());
    const std::int32_t rows = e.Model().Estimate_Tables[1].Row_Count;
    editor::ui::dlgInsertU d(*e.session.w, *e.u);
    d.OKButton_Click();
    QApplication::processEvents();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(e.Model().Estimate_Tables[1].Row_Count, rows + 1);
    EXPECT_EQ(e.Model().Current_Row, rows + 1);
    EXPECT_EQ(e.Model().Current_Item, n);
    editor::ui::frmEditD* breakdown = e.Breakdown();
    ASSERT_NE(breakdown, nullptr);
    // The summary-row editor stays hidden while the breakdown editor it gave way to is open.
    EXPECT_FALSE(e.u->isVisible());
    EXPECT_EQ(breakdown->Text2[0]->text(), "新規内容");
    // In the data folder's file with its new row, and in the summary grid redrawn behind.
    editor::Estimate_Model file;
    // Read into a fresh model, so the new row is proved to be in the file and not just in memory.
    ASSERT_TRUE(editor::Estimate_File_Read(e.session.data_file, file).ok);
    EXPECT_EQ(file.Estimate_Tables[1].Rows[static_cast<std::size_t>(rows + 1)].Row_Name, "新規内容");
    // A line's key ends in table, row and item. For a table of 4 rows and new item 12 the ending
    // looked for is "=1=5=12"; the whole grid is searched because the line's place is not fixed.
    bool drawn = false;
    for (int l = 0; l < e.u->Grid().Lines(); ++l)
        if (e.u->Grid().Key(l).ends_with("=1=" + std::to_string(rows + 1) + "=" + std::to_string(n)))
            drawn = true;
    EXPECT_TRUE(drawn);
}

TEST(InsertDialogs, RegisteredBreakdownChosenFromItsList) {
    Editors e;
    // One breakdown registered from the sample's item 1 of row 1.
    e.Model().Current_Row = 1;
    // Register_Breakdown is given no position, so the current row and item tell it which breakdown
    // to store.
    e.Model().Current_Item = 1;
    ASSERT_EQ(editor::Register_Breakdown(e.Registered(), e.Model(), "登録した代価").status,
              editor::Daika_Register_Status::Written);
    const std::string before = e.session.Data_Bytes();
    const std::int32_t n = editor::New_Item_No(e.Model());

    editor::ui::dlgInsertU d(*e.session.w, *e.u);
    d.List_Click(1);
    d.Check2->setChecked(true);
    // With the box ticked, the first OK inserts nothing. It swaps the dialog over to the
    // registered breakdowns and keeps row 1 as the target for the second OK.
    d.OKButton_Click();
    EXPECT_TRUE(d.In_Registered_List());
    EXPECT_EQ(d.OKButton->text(), "代価選択");
    EXPECT_TRUE(d.Frame1->isHidden());
    EXPECT_TRUE(d.Check2->isHidden());
    EXPECT_EQ(d.MSFlexGrid1->item(0, 0)->text(), "登録した代価");
    // The hidden column now holds the number of the breakdown in the registered file, in place of
    // a row's key.
    EXPECT_EQ(d.MSFlexGrid1->item(0, 1)->text(), "1");
    EXPECT_EQ(e.session.Data_Bytes(), before);

    // A line without a breakdown does nothing; the registered one goes into row 1 chosen at the first OK.
    d.List_Click(3);
    d.OKButton_Click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(e.session.Data_Bytes(), before);
    d.List_Click(0);
    d.OKButton_Click();
    QApplication::processEvents();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(e.Model().Current_Row, 1);
    // Both references are taken after the insert, since adding an item can move the others in
    // memory. The new item stands under n, the number asked for before the dialog opened.
    const editor::Estimate_Item& added = e.Model().Estimate_Tables[1].Rows[1].Items[n];
    const editor::Estimate_Item& source = e.Model().Estimate_Tables[1].Rows[1].Items[1];
    EXPECT_EQ(added.Sheet_Title, source.Sheet_Title);
    EXPECT_EQ(added.Breakdown_Count, source.Breakdown_Count);
    EXPECT_EQ(added.Unit_Amount, source.Unit_Amount);
    EXPECT_NE(e.Breakdown(), nullptr);
}

TEST(InsertDialogs, BreakdownDialogAddsALabourRow) {
    Editors e;
    editor::ui::frmEditD* breakdown = e.Open_Breakdown();
    ASSERT_NE(breakdown, nullptr);
    // Kept as a number, so that it still tells the old count after the row has been added.
    const std::int32_t rows = e.Model().Estimate_Tables[1].Rows[1].Items[1].Breakdown_Count;
    editor::ui::dlgInsertD d(*e.session.w, *breakdown);
    EXPECT_FALSE(d.Option1[0]->isChecked());
    EXPECT_FALSE(d.Option1[1]->isChecked());
    EXPECT_FALSE(d.Option1[2]->isEnabled());
    EXPECT_EQ(d.Label1->text(), "内 容 ：");
    // Nothing chosen: nothing happens and the dialog stays.
    d.OKButton_Click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(e.Model().Estimate_Tables[1].Rows[1].Items[1].Breakdown_Count, rows);

    d.Option1[0]->click();
    d.Text1->setText("追加作業");
    d.OKButton_Click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const editor::Estimate_Item& item = e.Model().Estimate_Tables[1].Rows[1].Items[1];
    EXPECT_EQ(item.Breakdown_Count, rows + 1);
    // Breakdown rows are counted from 1, so the added one stands at the old count plus one: after
    // 7 rows it is row 8.
    EXPECT_EQ(item.Breakdown_Rows[static_cast<std::size_t>(rows + 1)].Name, "追加作業");
    // The editor behind the dialog must be redrawn as well, not just the model changed.
    bool shown = false;
    for (int l = 0; l < breakdown->Grid().Lines(); ++l)
        if (breakdown->Grid().Text(l, 0) == "追加作業") shown = true;
    EXPECT_TRUE(shown);
}

TEST(RegisterBreakdown, PromptsAndCancelAtEither) {
    // One run of the command: the answers queued for its two prompts, whether the file is to
    // change, and the name then listed. For the name prompt, nullopt is Cancel while an empty
    // string is OK with nothing typed, which still registers, under "新規代価001".
    struct Case {
        const char* what;
        std::deque<bool> ok_cancel;
        std::deque<std::optional<QString>> inputs;
        bool written;
        const char* name;
    };
    const Case cases[] = {
        {"Cancel at the question", {false}, {}, false, ""},
        {"Cancel at the name", {true}, {std::nullopt}, false, ""},
        {"a name", {true}, {QString("橋梁")}, true, "橋梁"},
        {"an empty name", {true}, {QString()}, true, "新規代価001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New editors and a new session for each case, so a breakdown registered in one is not
        // there to shift the numbers of the next.
        Editors e;
        editor::ui::frmEditD* d = e.Open_Breakdown();
        ASSERT_NE(d, nullptr);
        const std::string shipped =
            test_support::Read_Bytes(fs::path(VALKARO_SOURCE_DIR) / "data" / editor::Daika_File_Name);
        // Starting from the shipped file gives Cancel exact bytes to be measured against.
        test_support::Write_Bytes(e.Registered(), shipped);
        e.session.answers.ok_cancel = c.ok_cancel;
        e.session.answers.inputs = c.inputs;
        d->Menu("mnuDaiOUT")->trigger();
        EXPECT_EQ(e.session.answers.asked.front(), "代価を保存しますか。");
        // The name is asked for only after the question was agreed to, so the second prompt and
        // its default are checked in those cases alone.
        if (c.ok_cancel.front()) {
            ASSERT_EQ(e.session.answers.asked.size(), 2u);
            EXPECT_EQ(e.session.answers.asked[1], "代価名称を入力して下さい。");
            EXPECT_EQ(e.session.answers.input_defaults.back(), "新規代価");
        }
        // Compares two truths: the file equals the shipped one exactly when the case expects no
        // writing.
        EXPECT_EQ(test_support::Read_Bytes(e.Registered()) == shipped, !c.written);
        if (c.written) {
            const editor::Daika_List list = editor::Breakdown_List(e.Registered());
            // The list holds this one entry with number 1, so the shipped file contributes no
            // entries of its own.
            EXPECT_EQ(list.entries, (std::vector<editor::Daika_Entry>{{c.name, 1}}));
        }
        EXPECT_TRUE(e.session.answers.warnings.empty());
    }
}

TEST(RegisterBreakdown, FileCutShortIsWrittenOverOnlyWhenAgreed) {
    Editors e;
    editor::ui::frmEditD* d = e.Open_Breakdown();
    ASSERT_NE(d, nullptr);
    e.session.answers.ok_cancel = {true, true};
    e.session.answers.inputs = {QString("一"), QString("二")};
    d->Register_Click();
    d->Register_Click();
    const std::string whole = test_support::Read_Bytes(e.Registered());
    // Cuts inside the second block: the marker is 9 bytes long, so at most 21 bytes after it
    // survive. The first block, "一", stays whole.
    const std::string cut = whole.substr(0, whole.find("$TITLE002") + 30);
    test_support::Write_Bytes(e.Registered(), cut);

    e.session.answers.ok_cancel = {true};
    e.session.answers.inputs = {QString("三")};
    // Answers the additional question that a cut file raises. With No, the file keeps its cut
    // bytes, although the first question was agreed to and a name was given.
    e.session.answers.yes_no = {false};
    d->Register_Click();
    EXPECT_TRUE(e.session.answers.asked.back().contains("途中で切れています"));
    EXPECT_EQ(test_support::Read_Bytes(e.Registered()), cut);

    e.session.answers.ok_cancel = {true};
    e.session.answers.inputs = {QString("三")};
    e.session.answers.yes_no = {true};
    d->Register_Click();
    // With Yes, the whole block "一" is kept, the broken "二" is dropped, and "三" takes over its
    // number 2.
    EXPECT_EQ(editor::Breakdown_List(e.Registered()).entries,
              (std::vector<editor::Daika_Entry>{{"一", 1}, {"三", 2}}));

    // The insert dialog lists the whole blocks of a file cut short and says so.
    test_support::Write_Bytes(e.Registered(), cut);
    editor::ui::dlgInsertU u(*e.session.w, *e.u);
    u.Check2->setChecked(true);
    u.OKButton_Click();
    EXPECT_EQ(u.MSFlexGrid1->item(0, 0)->text(), "一");
    // A null cell, not an empty text: the broken second block gets no line at all.
    EXPECT_EQ(u.MSFlexGrid1->item(1, 0), nullptr);
    ASSERT_FALSE(e.session.answers.messages.empty());
    EXPECT_TRUE(e.session.answers.messages.back().contains("途中で切れています"));
    u.CancelButton_Click();
}

TEST(InsertDialogs, Pictures) {
    Editors e;
    // A lump line 直接人件費 in row 1 shows "直接人件費に含む".
    editor::Estimate_Row& row = e.Model().Estimate_Tables[1].Rows[1];
    // The lump line is put together by hand, as the sample has none. Base_Items is numbered from
    // 1, so Resize(1) is enough for [1]; Lines also has an element 0, so it needs a size of 2 to
    // reach [1].
    row.Base_Item_Count = 1;
    row.Base_Items.Resize(1);
    row.Base_Items[1].Line_Count = 1;
    row.Base_Items[1].Lines.resize(2);
    row.Base_Items[1].Lines[1].Name = editor::Direct_Labour_Name;
    e.Model().Current_Row = 1;
    e.Model().Current_Item = 1;
    ASSERT_EQ(editor::Register_Breakdown(e.Registered(), e.Model(), "基準点測量（登録）").status,
              editor::Daika_Register_Status::Written);
    editor::ui::dlgInsertU u(*e.session.w, *e.u);
    u.show();
    // The box that stays hidden on the plain sample appears now that a lump line exists.
    EXPECT_FALSE(u.Check1->isHidden());
    EXPECT_EQ(u.Insert_Position, 1);
    QStringList faults = window_checks::All_Faults(&u);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    Save(&u, "nimboedit_insert_rows.png");
    u.List_Click(1);
    EXPECT_TRUE(u.Check1->isHidden());
    u.List_Click(0);
    u.Check2->setChecked(true);
    u.OKButton_Click();
    faults = window_checks::All_Faults(&u);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    Save(&u, "nimboedit_insert_registered.png");
    u.CancelButton_Click();

    editor::ui::frmEditD* breakdown = e.Open_Breakdown();
    ASSERT_NE(breakdown, nullptr);
    editor::ui::dlgInsertD d(*e.session.w, *breakdown);
    d.show();
    faults = window_checks::All_Faults(&d);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    Save(&d, "nimboedit_insert_breakdown.png");
    d.CancelButton_Click();
}

}  // namespace
