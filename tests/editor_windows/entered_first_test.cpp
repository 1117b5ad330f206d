// What the estimator typed into a box of nimboEdit whose entry takes effect on Enter, and did not enter:
// every way a window writes the statement, hands it on or closes enters it first, as Enter would; a text the
// box refuses is told, the way stops there, and the window stays open with the statement and its file as they
// were. Offscreen on the surveying sample: the main window's 調整額, and the floating box and the heading of
// the two grid editors.
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <optional>

#include "editor/model/estimate_reader.h"
#include "editor/ui/dlg_kper.h"
#include "editor/ui/dlg_setb.h"
#include "editor/ui/price_sheet_editor.h"
#include "editor/ui/row_editor.h"
#include "editor/view/main_view.h"
#include "editor_session.h"
#include "grid_editors.h"
#include "support/boxes_answered.h"
#include "support/typed_dates.h"
#include "support/typed_into_boxes.h"

using namespace editor_session;
using editor::ui::frmMain;

// A namespace of its own: the folder's tests are built as one unit.
namespace entered_first {

editor::Estimate_Model File_Model(const fs::path& path) {
    editor::Estimate_Model model;
    EXPECT_TRUE(editor::Estimate_File_Read(path, model).ok);
    return model;
}

// Every modal dialog a command opens is cancelled as soon as it is up, and counted.
class Dialogs_Cancelled {
  public:
    Dialogs_Cancelled() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++opened_;
                dialog->reject();
            }
        });
        timer_.start(5);
    }
    int Opened() const { return opened_; }

  private:
    QTimer timer_;
    int opened_ = 0;
};

// 調整額 typed: the amount it is entered as, or none when it is refused.
struct Typed_Adjustment {
    const char* text;
    std::optional<std::int64_t> entered;
};
const Typed_Adjustment Adjustments[] = {{"500", 500}, {"abc", std::nullopt}};

QString Adjustment_Refusal(const char* typed) {
    return QString::fromStdString(editor::Adjustment_Refusal_Text(typed));
}

// The main window's 調整額 typed and not entered, with 提出先 typed after it (which takes effect as typed),
// then each way the window writes the statement or closes: the adjustment is in the file the way writes, or,
// refused, nothing is written and the window stays on the box; told once, the same way then goes on with the
// adjustment in force.
TEST(EnteredFirst, TheAdjustmentTypedIsEnteredByEveryWayTheMainWindowWritesOrCloses) {
    struct Way {
        const char* what;
        std::function<void(Session&)> take;
        bool closes;
    };
    const Way ways[] = {
        {"ファイル > 終了", [](Session& e) { e.w->Run_Menu("mnuFileExit"); }, true},
        {"the window's close", [](Session& e) { e.w->close(); }, true},
        {"Valkaro's close request", [](Session& e) { e.w->Close_Request(); }, true},
        {"上書保存", [](Session& e) { e.w->Run_Menu("mnuFileSave"); }, false},
        {"名前を付けて保存",
         [](Session& e) {
             e.answers.files = {QString::fromStdString(e.data_file.string())};
             e.answers.ok_cancel = {true};  // over the file that stands there
             e.w->Run_Menu("mnuFileSaveN");
         },
         false},
    };
    for (const Way& way : ways) {
        for (const Typed_Adjustment& typed : Adjustments) {
            SCOPED_TRACE(std::string(way.what) + " 「" + typed.text + "」");
            Session e;
            ASSERT_TRUE(e.loaded);
            int closed = 0;
            QObject::connect(e.w.get(), &frmMain::Closed, [&closed] { ++closed; });
            const std::string bytes = e.Data_Bytes();
            const std::int64_t before = e.s->model.Statement_Head.Adjust_Amount;
            ASSERT_NE(before, 500);
            test_support::Type_Over(e.w->txtMkin, typed.text);
            test_support::Type_Over(e.w->txtGTei, "国土交通省");
            e.w->txtGTei->setFocus();
            way.take(e);
            QApplication::processEvents();
            if (typed.entered) {
                EXPECT_TRUE(e.answers.warnings.empty());
                const editor::Estimate_Model file = File_Model(e.data_file);
                EXPECT_EQ(file.Statement_Head.Adjust_Amount, *typed.entered);
                EXPECT_EQ(file.Statement_Head.Submit_To, "国土交通省");
                EXPECT_EQ(closed, way.closes ? 1 : 0);
                EXPECT_EQ(e.w->isVisible(), !way.closes);
                EXPECT_EQ(e.w->txtAKin->text().toStdString(),
                          editor::Amount_Box_Text(static_cast<double>(e.s->model.Grand_Total - 500)));
                continue;
            }
            ASSERT_EQ(e.answers.warnings.size(), 1u);
            EXPECT_EQ(e.answers.warnings[0], Adjustment_Refusal(typed.text));
            EXPECT_EQ(e.answers.titles.back(), "調整額");
            EXPECT_TRUE(e.answers.asked.empty());
            EXPECT_EQ(e.Data_Bytes(), bytes);
            EXPECT_EQ(closed, 0);
            EXPECT_TRUE(e.w->isVisible());
            EXPECT_EQ(e.w->focusWidget(), e.w->txtMkin);
            EXPECT_EQ(e.w->txtMkin->text().toStdString(),
                      editor::Amount_Box_Text(static_cast<double>(before)));
            EXPECT_EQ(e.s->model.Statement_Head.Adjust_Amount, before);

            way.take(e);
            QApplication::processEvents();
            EXPECT_EQ(e.answers.warnings.size(), 1u);
            const editor::Estimate_Model file = File_Model(e.data_file);
            EXPECT_EQ(file.Statement_Head.Adjust_Amount, before);
            EXPECT_EQ(file.Statement_Head.Submit_To, "国土交通省");
            EXPECT_EQ(closed, way.closes ? 1 : 0);
        }
    }
}

// The same before the main window hands the statement to another window: an editor, the workbook, the
// quantity percentage, the output settings (whose recalculation shows the adjustment in force).
TEST(EnteredFirst, TheAdjustmentTypedIsEnteredBeforeTheStatementGoesToAnotherWindow) {
    struct Way {
        const char* what;
        std::function<void(Session&)> take;
        const char* plugged;  // the window plugged in that opens, or none (a dialog of the window's own)
    };
    const Way ways[] = {
        {"a table's node", [](Session& e) { e.w->Node_Click("r1"); }, "row"},
        {"an item's node", [](Session& e) { e.w->Node_Click("child1-1-1"); }, "breakdown"},
        {"a line of the summary grid", [](Session& e) { e.w->Grid_DblClick(1, 0); }, "row"},
        {"ﾌﾟﾚﾋﾞｭｰ / 印刷", [](Session& e) { e.w->Run_Menu("mnuFilePrint"); }, "launcher"},
        {"EXCEL変換", [](Session& e) { e.w->Run_Menu("mnuFileEXCEL"); }, "launcher"},
        {"数量調整", [](Session& e) { e.w->Run_Menu("mnuTKin"); }, "percentage"},
        {"出力設定", [](Session& e) { e.w->Run_Menu("mnuPSet"); }, nullptr},
    };
    for (const Way& way : ways) {
        for (const Typed_Adjustment& typed : Adjustments) {
            SCOPED_TRACE(std::string(way.what) + " 「" + typed.text + "」");
            Session e;
            ASSERT_TRUE(e.loaded);
            const std::int64_t before = e.s->model.Statement_Head.Adjust_Amount;
            test_support::Type_Over(e.w->txtMkin, typed.text);
            Dialogs_Cancelled dialogs;
            way.take(e);
            QApplication::processEvents();
            const int opened = static_cast<int>(e.plugged.size()) + dialogs.Opened();
            if (typed.entered) {
                EXPECT_TRUE(e.answers.warnings.empty());
                EXPECT_EQ(e.s->model.Statement_Head.Adjust_Amount, *typed.entered);
                EXPECT_EQ(e.w->txtMkin->text().toStdString(), editor::Amount_Box_Text(500));
                EXPECT_EQ(opened, 1);
                if (way.plugged && !e.plugged.empty()) {
                    EXPECT_EQ(e.plugged[0].rfind(way.plugged, 0), 0u);
                }
                continue;
            }
            ASSERT_EQ(e.answers.warnings.size(), 1u);
            EXPECT_EQ(e.answers.warnings[0], Adjustment_Refusal(typed.text));
            EXPECT_EQ(opened, 0);
            EXPECT_EQ(e.s->model.Statement_Head.Adjust_Amount, before);
        }
    }
}

// The grid editors of the sample's table 1, the table's notice of its closing lines (told at its first edit)
// not among the messages counted.
struct Editors : Editor_Pair {
    explicit Editors(bool breakdown) : Editor_Pair(breakdown) { session.s->Closing_Told.push_back(1); }
    // The item the breakdown editor edits.
    static const editor::Estimate_Item& Item(const editor::Estimate_Model& model) {
        return model.Estimate_Tables[1].Rows[1].Items[1];
    }
};

// The text typed into the cell (line, column) of the editor's grid, its box left open.
void Type_In_Cell(editor::ui::Grid_Editor* w, int line, int column, const char* text) {
    w->MSFlexGrid1->setCurrentCell(line, column);
    w->MSFlexGrid1->setFocus();
    Key(w->MSFlexGrid1, Qt::Key_F2);
    ASSERT_TRUE(w->Text1->isVisible());
    w->Text1->setText(QString::fromUtf8(text));
}

// A box of a grid editor, what is typed into it without Enter, and where the statement holds it once it
// is taken.
struct Editor_Box {
    const char* what;
    bool breakdown;  // the breakdown editor's, else the summary-row editor's
    std::function<void(Editors&, const char*)> type;
    const char* taken;  // a text the box takes
    // The statement holds the taken text (wherever a command moved the line it is on).
    std::function<bool(const editor::Estimate_Model&)> holds;
    const char* refusal;  // the message "abc" is refused with
};
const std::vector<Editor_Box>& Editor_Boxes() {
    static const std::vector<Editor_Box> boxes = {
        {"summary-row editor, 数量", false,
         [](Editors& e, const char* text) {
             int line = 0;
             while (e.u->Grid().Key(line).rfind("Tanka=", 0) != 0) ++line;
             Type_In_Cell(e.u, line, 4, text);
         },
         "5",
         [](const editor::Estimate_Model& m) {
             for (const auto& [n, item] : m.Estimate_Tables[1].Rows[1].Items)
                 if (n >= 1 && item.Value_16 == 5) return true;
             return false;
         },
         "数量「abc」は数値ではありません。入力した内容は保存されません。"},
        {"breakdown editor, man-days", true,
         [](Editors& e, const char* text) { Type_In_Cell(e.d, 2, 3, text); }, "7",
         [](const editor::Estimate_Model& m) {
             for (const editor::Breakdown_Row& row : m.Estimate_Tables[1].Rows[1].Items[1].Breakdown_Rows)
                 if (row.Values[3] == 7) return true;
             return false;
         },
         nullptr},
        {"breakdown editor, 基準数量", true,
         [](Editors& e, const char* text) {
             test_support::Type_Over(e.d->Text2[1], QString::fromUtf8(text));
         },
         "2",
         [](const editor::Estimate_Model& m) { return m.Estimate_Tables[1].Rows[1].Items[1].Base_Qty == 2; },
         "基準数量「abc」は数値ではありません。元の値のままです。"},
    };
    return boxes;
}

// The message a typed text is refused with where the box names it by its class's heading.
bool Refused_As(const QString& told, const Editor_Box& box) {
    if (box.refusal) return told == QString::fromUtf8(box.refusal);
    return told.endsWith("「abc」は数値ではありません。入力した内容は保存されません。");
}

// Each box of the grid editors typed and not entered, then the editor's "OK" (its button and its menu) or
// Valkaro's close request: the text is in the statement and its file and the window goes; refused, it is
// told, nothing is written and the window stays.
TEST(EnteredFirst, WhatAGridEditorHoldsIsTakenByItsOkAndByTheCloseRequest) {
    struct Way {
        const char* what;
        std::function<void(Editors&)> take;
        bool program_ends;
    };
    const Way ways[] = {
        {"OK", [](Editors& e) { e.Window()->OKButton->click(); }, false},
        {"OK(&O)", [](Editors& e) { e.Window()->Menu("mnuOK")->trigger(); }, false},
        {"Valkaro's close request", [](Editors& e) { e.session.w->Close_Request(); }, true},
    };
    for (const Editor_Box& box : Editor_Boxes()) {
        for (const Way& way : ways) {
            for (const bool takes : {true, false}) {
                const char* typed = takes ? box.taken : "abc";
                SCOPED_TRACE(std::string(box.what) + ", " + way.what + " 「" + typed + "」");
                Editors e(box.breakdown);
                int closed = 0;
                QObject::connect(e.session.w.get(), &frmMain::Closed, [&closed] { ++closed; });
                const editor::Estimate_Model before = e.session.s->model;
                ASSERT_FALSE(box.holds(before));
                const std::string bytes = e.session.Data_Bytes();
                box.type(e, typed);
                const QPointer<editor::ui::Grid_Editor> window = e.Window();
                const std::size_t told = e.session.answers.messages.size();
                way.take(e);
                QApplication::processEvents();
                if (takes) {
                    EXPECT_EQ(e.session.answers.messages.size(), told);
                    EXPECT_TRUE(box.holds(e.session.s->model));
                    EXPECT_TRUE(box.holds(File_Model(e.session.data_file)));
                    EXPECT_EQ(closed, way.program_ends ? 1 : 0);
                    if (!way.program_ends) {
                        EXPECT_TRUE(!window || !window->isVisible());
                    }
                    continue;
                }
                EXPECT_EQ(e.session.answers.messages.size(), told + 1);
                if (e.session.answers.messages.size() != told + 1) continue;
                EXPECT_TRUE(Refused_As(e.session.answers.messages.back(), box))
                    << e.session.answers.messages.back().toStdString();
                EXPECT_FALSE(box.holds(e.session.s->model));
                EXPECT_EQ(e.Item(e.session.s->model).Breakdown_Rows, e.Item(before).Breakdown_Rows);
                EXPECT_EQ(e.Item(e.session.s->model).Value_16, e.Item(before).Value_16);
                EXPECT_EQ(e.Item(e.session.s->model).Base_Qty, e.Item(before).Base_Qty);
                EXPECT_EQ(e.session.Data_Bytes(), bytes);
                EXPECT_EQ(closed, 0);
                EXPECT_TRUE(window && window->isVisible());
            }
        }
    }
}

// Every other command of a grid editor writes the statement (its redraw) or hands it to a dialog: what the
// box holds is taken first, and a refusal stops the command before it asks or opens anything. The questions
// are answered No (Cancel), the dialogs cancelled.
TEST(EnteredFirst, EveryCommandOfAGridEditorTakesWhatItsBoxHoldsFirst) {
    struct Command {
        const char* what;
        std::function<void(Editors&)> run;
        bool breakdown_only;
    };
    const Command commands[] = {
        {"↑移動", [](Editors& e) { e.Window()->Menu("mnuEditRowUp")->trigger(); }, false},
        {"↓移動", [](Editors& e) { e.Window()->Menu("mnuEditRowDown")->trigger(); }, false},
        {"行の削除", [](Editors& e) { e.Window()->Menu("mnuEditRowDelete")->trigger(); }, false},
        {"データの追加", [](Editors& e) { e.Window()->Menu("mnuEditRowInsert")->trigger(); }, false},
        {"数量調整", [](Editors& e) { e.Window()->Menu("mnuTKin")->trigger(); }, false},
        {"単価変更", [](Editors& e) { e.Window()->Menu("mnuBu")->trigger(); }, true},
        {"代価登録", [](Editors& e) { e.Window()->Menu("mnuDaiOUT")->trigger(); }, true},
    };
    for (const Editor_Box& box : Editor_Boxes()) {
        for (const Command& command : commands) {
            if (command.breakdown_only && !box.breakdown) continue;
            for (const bool takes : {true, false}) {
                const char* typed = takes ? box.taken : "abc";
                SCOPED_TRACE(std::string(box.what) + ", " + command.what + " 「" + typed + "」");
                Editors e(box.breakdown);
                box.type(e, typed);
                const std::size_t told = e.session.answers.messages.size();
                Dialogs_Cancelled dialogs;
                command.run(e);
                QApplication::processEvents();
                const std::size_t asked =
                    e.session.answers.asked.size() + static_cast<std::size_t>(dialogs.Opened());
                if (takes) {
                    EXPECT_EQ(e.session.answers.warnings.size(), 0u);
                    EXPECT_TRUE(box.holds(e.session.s->model));
                    continue;
                }
                EXPECT_EQ(e.session.answers.messages.size(), told + 1);
                if (e.session.answers.messages.size() != told + 1) continue;
                EXPECT_TRUE(Refused_As(e.session.answers.messages.back(), box))
                    << e.session.answers.messages.back().toStdString();
                EXPECT_EQ(asked, 0u);
                EXPECT_FALSE(box.holds(e.session.s->model));
            }
        }
    }
}

// Enter in a heading box of the breakdown editor goes on to the next box, which takes the heading as leaving
// the box does; a base quantity that is not a number is refused there.
TEST(EnteredFirst, EnterInAHeadingBoxTakesTheHeading) {
    for (const auto& [typed, refused] : {std::pair{"2", false}, std::pair{"abc", true}}) {
        SCOPED_TRACE(typed);
        Editors e(true);
        const double before = e.Item(e.session.s->model).Base_Qty;
        e.d->activateWindow();
        QApplication::processEvents();
        // From the grid, not from the title's box, whose leaving would take the heading first.
        e.d->MSFlexGrid1->setFocus();
        e.d->Text2[1]->setFocus();
        test_support::Type_Over(e.d->Text2[1], QString::fromUtf8(typed));
        ASSERT_TRUE(e.d->Text2[1]->hasFocus());
        const std::size_t told = e.session.answers.messages.size();
        Key(e.d->Text2[1], Qt::Key_Return);
        EXPECT_FALSE(e.d->Text2[1]->hasFocus());
        EXPECT_EQ(e.session.answers.messages.size(), told + (refused ? 1 : 0));
        EXPECT_EQ(e.Item(e.session.s->model).Base_Qty, refused ? before : 2);
        EXPECT_EQ(e.Item(File_Model(e.session.data_file)).Base_Qty, refused ? before : 2);
    }
}

// Valkaro's close request while a dialog of the breakdown editor is open with something typed into it. 単価変更
// has no way out but its "OK": a price typed into it (not entered) goes into the statement as its "OK" takes
// it, and the statement written as nimboEdit closes holds it; a price it refuses is told and nimboEdit stays,
// the dialog open and the file as it was. 数量調整 has a キャンセル beside its OK: nimboEdit stays, the
// dialog open with what was typed, and nothing is written.
TEST(EnteredFirst, TheCloseRequestTakesWhatTheClassPricesDialogHoldsAndLeavesADialogToChooseOpen) {
    struct Case {
        const char* what;
        const char* menu;
        const char* typed;
        bool closes;
    };
    const Case cases[] = {
        {"単価変更, a price", "mnuBu", "1,250.5", true},
        {"単価変更, a refused price", "mnuBu", "12a", false},
        {"数量調整, a percentage", "mnuTKin", "50", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editors e(true);
        int closed = 0;
        QObject::connect(e.session.w.get(), &frmMain::Closed, [&closed] { ++closed; });
        const double price = e.Item(e.session.s->model).Heads.Values(1);
        const std::string bytes = e.session.Data_Bytes();
        e.session.answers.ok_cancel = {true};  // 「単価編集しますか。」
        std::optional<bool> answered;
        bool still_open = false;
        std::string written;  // the file, and the model's price, as the request left them
        double model_price = 0;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_TRUE(dialog);
            if (auto* classes = qobject_cast<editor::ui::dlgSetB*>(dialog)) {
                // The first price current: the first key opens the box, the others go on in it.
                const QString typed = QString::fromUtf8(c.typed);
                test_support::Type_Keys(classes->MSFlexGrid1, typed.left(1));
                test_support::Type_Keys(classes->Text1, typed.mid(1));
            } else if (auto* percentage = qobject_cast<editor::ui::dlgKPer*>(dialog)) {
                percentage->txtPer->selectAll();
                test_support::Type_Keys(percentage->txtPer, QString::fromUtf8(c.typed));
            }
            answered = e.session.w->Close_Request();
            still_open = dialog->isVisible();
            written = e.session.Data_Bytes();
            model_price = e.Item(e.session.s->model).Heads.Values(1);
            if (!still_open) return;
            // Left as it was: OK with the price it had, or キャンセル.
            if (auto* classes = qobject_cast<editor::ui::dlgSetB*>(dialog)) {
                classes->MSFlexGrid1->item(1, 1)->setText(QString::number(price));
                classes->OK_Click();
            } else {
                qobject_cast<QDialog*>(dialog)->reject();
            }
        });
        e.d->Menu(c.menu)->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(answered);
        EXPECT_EQ(*answered, c.closes);
        EXPECT_EQ(closed, c.closes ? 1 : 0);
        EXPECT_EQ(still_open, !c.closes);
        if (c.closes) {
            EXPECT_EQ(e.Item(e.session.s->model).Heads.Values(1), 1250.5);
            EXPECT_EQ(e.Item(File_Model(e.session.data_file)).Heads.Values(1), 1250.5);
            continue;
        }
        EXPECT_EQ(written, bytes);
        EXPECT_EQ(model_price, price);
    }
}

}  // namespace entered_first
