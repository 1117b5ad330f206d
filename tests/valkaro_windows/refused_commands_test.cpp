// The main window's commands with a figure typed that a number box refuses, or a date typed that the header
// form refuses, the focus still in the box as the estimator leaves it for a menu, the toolbar, the tree or a
// close box: every command that would store the windows or calculate stops there. And a form the toolbar's
// データ入力 leaves is stored as the menu's form items store the form they close.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/regular_file.h"
#include "estimator/app/core/data_form_table.h"
#include "estimator/app/core/main_menu.h"
#include "estimator/app/core/toolbar.h"
#include "estimator/app/core/work_item_tree.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/project/project_file.h"
#include "platform/desktop/area_window.h"
#include "platform/desktop/date_picker.h"
#include "platform/desktop/number_box.h"
#include "support/typed_dates.h"
#include "support/typed_into_boxes.h"
#include "tree_clicks.h"
#include "valkaro_session.h"

using namespace valkaro_session;

namespace {

using valkaro::app::Data_Entry_Form;

// The whole text of the box replaced key by key (Ctrl+A, then each character), the focus staying in it.
void Type_Over_By_Keys(QWidget* box, const QString& text) {
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    test_support::Type_Keys(box, text);
}

// The number box of the form that shows `shown`.
QLineEdit* Box_Showing(QWidget* form, const QString& shown) {
    for (QLineEdit* box : form->findChildren<QLineEdit*>())
        if (valkaro::platform::Takes_Numbers(box) && box->text() == shown) return box;
    return nullptr;
}

// The close box of a window's frame pressed: the frame takes the press on its title bar, then closes.
void Close_By_Its_Box(QMdiSubWindow* frame) {
    ASSERT_TRUE(frame);
    QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier, QPoint(frame->width() / 2, 6));
    frame->close();
}

std::vector<std::string> Data_Forms_On_Screen(const Session& s) {
    std::vector<std::string> shown;
    for (QMdiSubWindow* frame : s.w->Mdi()->subWindowList())
        if (auto* form = qobject_cast<Data_Entry_Form*>(frame->widget()); form && !form->Is_Unloaded())
            shown.push_back(form->objectName().toStdString());
    return shown;
}

struct Command {
    std::string name;
    std::function<void(Session&)> run;
};

// The menu's commands that store what the windows show, write the project, calculate or print it; every
// other command of the menu is one of Other_Menu_Commands.
constexpr std::string_view Storing_Menu_Commands[] = {"File_new", "File_open",  "File_new_save", "File_save",
                                                      "file_end", "File_close", "File_print",    "Main_calc"};
// The header form shown, a result opened or handed on, the cover workbook, the price masters' own files.
constexpr std::string_view Other_Menu_Commands[] = {
    "Edit_open", "FIle_prp",    "Main_syoki_omote", "Excel_out",     "Tanka_open",   "Tanka_save",
    "tanka_mod", "tanka_print", "zaitanka_open",    "zaitanka_save", "zaitanka_mod", "zaitanka_print"};

template <std::size_t N>
bool Listed(const std::string_view (&list)[N], std::string_view name) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// Every command of the menu, the toolbar and the tree that stores or calculates, drawn from their tables.
std::vector<Command> Storing_Commands() {
    using valkaro::app::Menu_Action;
    using valkaro::app::Toolbar_Action;
    std::vector<Command> commands;
    for (const valkaro::app::Menu_Item& m : valkaro::app::Main_Menu_Items()) {
        const std::string name(m.name);
        const bool stores = m.action == Menu_Action::Data_Form ||
                            m.action == Menu_Action::Window_After_Close ||
                            (m.action == Menu_Action::Command && Listed(Storing_Menu_Commands, m.name));
        if (m.action == Menu_Action::Command) {
            EXPECT_TRUE(stores || Listed(Other_Menu_Commands, m.name)) << name << " is sorted nowhere";
        }
        if (stores) commands.push_back({"menu " + name, [name](Session& s) { s.w->Run_Menu_Item(name); }});
    }
    for (const valkaro::app::Toolbar_Entry& e : valkaro::app::Toolbar_Entries()) {
        switch (e.action) {
            case Toolbar_Action::Open_Project:
            case Toolbar_Action::Show_First_Form:
            case Toolbar_Action::Calc_Display:
            case Toolbar_Action::Previous:
            case Toolbar_Action::Next:
            case Toolbar_Action::Close_Form: {
                const std::string key(e.key);
                commands.push_back(
                    {"toolbar " + key, [key](Session& s) { s.w->Toolbar_Button(key)->trigger(); }});
                break;
            }
            default:
                break;
        }
    }
    // Every node of the tree that opens a form (the keys of the form table that stand in the tree).
    for (const valkaro::app::Data_Form_Entry& e : valkaro::app::Data_Form_Table()) {
        const std::string key(e.key);
        const auto nodes = valkaro::app::Work_Item_Tree_Nodes();
        if (std::none_of(nodes.begin(), nodes.end(), [&](const auto& n) { return n.key == e.key; })) continue;
        commands.push_back({"tree " + key, [key](Session& s) { Click_Tree_Node(*s.w, key); }});
    }
    commands.push_back({"the paging keys", [](Session& s) {
                            s.w->Set_Active_Check([] { return true; });
                            QWidget* focus = s.w->focusWidget();
                            QTest::keyClick(focus ? focus : s.w.get(), Qt::Key_PageDown);
                            s.w->Key_Tick();
                        }});
    commands.push_back({"the main window's close box", [](Session& s) { s.w->close(); }});
    return commands;
}

// What a command must leave as it was.
struct Untouched {
    std::string record;
    std::optional<std::string> project_file, result_file;
    std::string code;
    int frames = 0;

    static std::optional<std::string> Bytes(const fs::path& file) {
        const common::Read_Result r = common::Read_File_Bytes(file);
        return r.ok ? std::optional<std::string>(r.text) : std::nullopt;
    }
    Untouched(const Session& s, const fs::path& project)
        : record(valkaro::Project_Text(*s.g)),
          project_file(Bytes(project)),
          result_file(Bytes(s.Data() / "orsen_calc.dat")),
          code(s.g->Current_Form_Code),
          frames(s.Frames()) {}
    bool operator==(const Untouched&) const = default;
};

// A session with the project open and a window showing a box to type a refused text into.
struct Refusing {
    std::unique_ptr<Session> s;
    QPointer<QWidget> box;  // gone with its window where a command closed it
    QString kept;
    std::vector<QStringList> started;
};

void Prepare_Answers(Refusing& r) {
    Session& s = *r.s;
    s.answers.warnings.clear();
    s.answers.messages.clear();
    s.answers.asked.clear();
    s.answers.proposals.clear();
    s.answers.open_folders.clear();
    // Asked, the command would go on: calculate, save, start.
    s.answers.yes_no = {true, true, true};
    s.answers.ok_cancel = {true, true, true};
    s.answers.files = {QString::fromStdString((s.t.Path() / "written.ork").string())};
}

// Every storing command, tried in turn over a text the box refuses: `prepare` opens the window and gives
// the box, `typed` is the text, `told` the message. Each stops: told once, the window open on its box
// showing what it kept, no other form opened, nothing stored, written, calculated or started.
void Every_Command_Stops(const std::function<void(Refusing&)>& prepare, const QString& typed,
                         const QString& told, const std::vector<Command>& commands, const char* project) {
    Refusing r;
    auto fresh = [&] {
        r = Refusing{};
        r.s = std::make_unique<Session>();
        r.s->Open_Sample(project);
        r.s->w->Set_Program_Starter([&r](const fs::path& p, const QStringList& a, const QStringList&) {
            r.started.push_back(QStringList{QString::fromStdString(p.string())} + a);
            return true;
        });
        prepare(r);
    };
    fresh();
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(r.box);
        Session& s = *r.s;
        const Untouched before(s, s.Data() / project);
        Type_Over_By_Keys(r.box, typed);
        Prepare_Answers(r);
        c.run(s);
        QApplication::processEvents();
        const bool stopped = r.box && r.box->isVisible() && s.w->isVisible();
        EXPECT_TRUE(stopped) << "the window was closed";
        // Told once, and nothing said of a save.
        EXPECT_EQ(s.answers.warnings, std::vector<QString>{told});
        EXPECT_EQ(s.answers.messages, std::vector<QString>{told});
        EXPECT_TRUE(s.answers.asked.empty()) << s.answers.asked.front().toStdString();
        EXPECT_TRUE(s.answers.proposals.empty() && s.answers.open_folders.empty()) << "a file was asked for";
        EXPECT_TRUE(r.started.empty()) << "a program was started";
        if (stopped) {
            EXPECT_TRUE(Untouched(s, s.Data() / project) == before) << "stored, written or calculated";
            const QWidget* focus = r.box->window()->focusWidget();
            EXPECT_TRUE(focus == r.box || r.box->isAncestorOf(focus)) << "the box lost the focus";
            const auto* number_box = qobject_cast<QLineEdit*>(r.box);
            const QString shown = number_box
                                      ? number_box->text()
                                      : static_cast<valkaro::platform::Date_Picker*>(r.box.data())->text();
            EXPECT_EQ(shown, r.kept);
        } else {
            fresh();
        }
    }
}

// The data-entry form `form` opened by the menu's item `menu` on `project`, its number box `find` gives
// holding `kept`: every storing command, and the form's close box, stops at `typed`, told with `told`.
void Every_Command_Stops_In_Form(const char* menu, const char* form, QLineEdit* (*find)(Data_Entry_Form*),
                                 const QString& kept, const QString& typed, const QString& told,
                                 const char* project) {
    std::vector<Command> commands = Storing_Commands();
    commands.push_back({"the form's close box", [form](Session& s) {
                            Close_By_Its_Box(valkaro::platform::Area_Frame(s.w->Loaded_Form(form)));
                        }});
    Every_Command_Stops(
        [&](Refusing& r) {
            r.s->w->Run_Menu_Item(menu);
            QApplication::processEvents();
            Data_Entry_Form* shown = r.s->w->Loaded_Form(form);
            ASSERT_TRUE(shown);
            r.box = find(shown);
            ASSERT_TRUE(r.box);
            r.kept = kept;
        },
        typed, told, commands, project);
}

}  // namespace

// "１２３ａ" typed over 185000 in the surveying conditions form.
TEST(RefusedCommands, EveryCommandThatStoresOrCalculatesStopsAtAFigureTheOpenFormRefuses) {
    Every_Command_Stops_In_Form(
        "Data_so_jyoken", "Data_soku_jyoken", [](Data_Entry_Form* f) { return Box_Showing(f, "185000"); },
        "185000", "１２３ａ", test_support::Not_A_Number_Message("１２３ａ"), test_support::Sample_Project);
}

// "0" typed over a step's correction factor 1 in the farmland consolidation basic design form: a factor the
// estimate would price as no factor at all, its other factors dropped.
TEST(RefusedCommands, EveryCommandThatStoresOrCalculatesStopsAtAZeroCorrectionFactor) {
    Every_Command_Stops_In_Form(
        "Data_norin_se_hojyou", "Data_norin_sekkei_hojyou",
        [](Data_Entry_Form* f) { return f->findChild<QLineEdit*>("Text5(0)"); }, "1", "0",
        "「0」は補正に入力できません（補正 0 では計算できません）。補正しない場合は 1 を入力して下さい。",
        "サンプル農林測量.ork");
}

// A period's end typed that is no date, in the header form shown by プロパティ over the opened project.
TEST(RefusedCommands, EveryCommandThatStoresOrCalculatesStopsAtADateTheHeaderFormRefuses) {
    std::vector<Command> commands = Storing_Commands();
    commands.push_back({"the header form's close box", [](Session& s) {
                            Close_By_Its_Box(valkaro::platform::Area_Frame(s.w->New_Form()));
                        }});
    Every_Command_Stops(
        [](Refusing& r) {
            r.s->w->Run_Menu_Item("FIle_prp");
            QApplication::processEvents();
            ASSERT_TRUE(r.s->w->New_Form());
            valkaro::platform::Date_Picker* end = r.s->w->New_Form()->DTPicker(2);
            r.box = end;
            r.kept = end->text();
        },
        "2027/02/30", valkaro::platform::Not_A_Date_Text("2027/02/30"), commands,
        test_support::Sample_Project);
}

namespace {

// A figure typed into a form, which is then left by the toolbar's データ入力 or by the menu's 基準点測量,
// which shows the same form in its place.
struct Left_Form {
    const char* project;
    const char* form;
    const char* shown;  // the box's figure
    const char* typed;
    bool priced = true;  // the figure moves the calculation's result
};

struct Stored {
    std::string untyped;  // the record before anything was typed
    std::vector<std::string> on_screen;
    std::string record;  // as saved
    std::optional<std::string> result;
};

Stored Leave_Typed(const Left_Form& c, bool by_data_entry) {
    // What the save and the calculation take, wherever the session's folder is.
    Stored stored;
    Session s;
    s.Open_Sample(c.project);
    s.w->Set_Program_Starter([](const fs::path&, const QStringList&, const QStringList&) { return true; });
    s.w->Show_Form(c.form);
    QApplication::processEvents();
    Data_Entry_Form* form = s.w->Loaded_Form(c.form);
    EXPECT_TRUE(form);
    if (!form) return stored;
    QLineEdit* box = Box_Showing(form, c.shown);
    EXPECT_TRUE(box) << c.shown;
    if (!box) return stored;
    stored.untyped = valkaro::Project_Text(*s.g);
    Type_Over_By_Keys(box, c.typed);
    if (by_data_entry)
        s.w->Toolbar_Button("データ入力")->trigger();
    else
        s.w->Run_Menu_Item("data_so_kijyun");
    QApplication::processEvents();
    stored.on_screen = Data_Forms_On_Screen(s);
    s.answers.files = {QString::fromStdString((s.t.Path() / "saved.ork").string())};
    EXPECT_TRUE(s.w->File_save());
    stored.record = valkaro::Project_Text(*s.g);
    s.answers.yes_no = {true};
    s.answers.ok_cancel = {true};
    s.w->Toolbar_Button("計算表示")->trigger();
    QApplication::processEvents();
    const common::Read_Result result = common::Read_File_Bytes(s.Data() / "orsen_calc.dat");
    if (result.ok) stored.result = result.text;
    return stored;
}

}  // namespace

// The toolbar's データ入力 shows the control-point form in place of the open one, which it closes first,
// as the menu's form items do: what was typed there is saved and calculated as the menu leaves it.
TEST(RefusedCommands, TheToolbarsDataEntryStoresTheFormItLeavesAsTheMenuDoes) {
    const Left_Form cases[] = {
        {"サンプル水道.ork", "Data_suido_kaisaku", "950", "1200"},
        {"サンプル地質.ork", "Data_dositu_boling", "10", "12"},
        // The travel figure, which the sample prices from its travel calculator's amounts instead.
        {"サンプル測量.ork", "Data_soku_jyoken", "185000", "190000", false},
    };
    for (const Left_Form& c : cases) {
        SCOPED_TRACE(c.form);
        const Stored by_end = Leave_Typed(c, false);
        const Stored by_data_entry = Leave_Typed(c, true);
        const Stored untyped = Leave_Typed({c.project, c.form, c.shown, c.shown, c.priced}, true);
        EXPECT_EQ(by_end.on_screen, std::vector<std::string>{"Data_soku_kijyun"});
        EXPECT_EQ(by_data_entry.on_screen, std::vector<std::string>{"Data_soku_kijyun"});
        EXPECT_TRUE(by_end.record != by_end.untyped) << "the typed figure was never stored";
        EXPECT_TRUE(by_data_entry.record == by_end.record) << "saved without the typed figure";
        ASSERT_TRUE(by_end.result && by_data_entry.result);
        EXPECT_TRUE(*by_data_entry.result == *by_end.result) << "calculated without the typed figure";
        ASSERT_TRUE(untyped.result);
        if (c.priced) {
            EXPECT_TRUE(*untyped.result != *by_end.result) << "the typed figure prices nothing";
        }
    }
}
