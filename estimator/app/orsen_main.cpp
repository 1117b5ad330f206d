#include "estimator/app/orsen_main.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidgetItem>
#include <QUrl>
#include <string_view>
#include <utility>

#include "common/file_replace.h"
#include "common/file_version.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "estimator/app/core/block_flags.h"
#include "estimator/app/core/data_form_table.h"
#include "estimator/app/core/generators.h"
#include "estimator/app/core/main_menu.h"
#include "estimator/app/core/startup_files.h"
#include "estimator/app/core/toolbar.h"
#include "estimator/app/core/tree_layout.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/orsen_new.h"
#include "estimator/app/orsen_norin_treeview.h"
#include "estimator/app/orsen_treeview.h"
#include "estimator/app/twips.h"
#include "estimator/app/valkaro_windows.h"
#include "estimator/calc/calc_commands.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/forms/price_master_commands.h"
#include "estimator/calc/forms/read_wait_notice.h"
#include "estimator/calc/price_files.h"
#include "estimator/project/project_clear.h"
#include "estimator/project/project_file.h"
#include "estimator/project/syoki.h"
#include "estimator/result_owner/result_owner.h"
#include "estimator/tables/forms/labour_table_editor.h"
#include "platform/desktop/area_window.h"
#include "platform/desktop/date_picker.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/number_box.h"
#include "platform/process/process.h"

namespace valkaro::app {

namespace {

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

const QString Project_Filter = "Valkaroデータ (*.ork *.Ork *.ORK)";

// "名前 (*.dat)|*.dat|" as the dialogs take it: the description with its pattern.
QString Dialog_Filter(const std::string& filter) {
    const QString f = QString::fromStdString(filter);
    return f.left(f.indexOf('|'));
}

// Role under which a tree node keeps the colour code it was last given.
constexpr int Colour_Code_Role = Qt::UserRole + 7;

QColor Colour_Of(std::uint32_t code) {
    // Active border grey for the marked path, the window colour otherwise.
    return code == Tree_Marked_Colour_Code ? QColor(0xD4, 0xD0, 0xC8) : QColor(Qt::white);
}

// The protocol's view of the main window.
class Main_Window_Frame : public Data_Form_Frame {
  public:
    explicit Main_Window_Frame(orsen_main* m) : m_(m) {}
    double Main_Width() const override { return Twips(m_->width()); }
    double Tree_Width() const override { return Tree_Window() ? Twips(Tree_Window()->width()) : 0; }
    double Tree_Height() const override {
        return Tree_Window() ? Twips(Tree_Window()->height()) : Twips(m_->Mdi()->viewport()->height());
    }
    void Show_Tree_At_Origin() override {
        if (QWidget* t = Tree_Window()) {
            t->show();
            t->move(0, 0);
        }
    }
    void Mark_Node(std::string_view key, bool marked) override {
        if (!m_->Tree()) return;
        if (QTreeWidgetItem* n = m_->Tree()->Node(key)) {
            const std::uint32_t code = marked ? Tree_Marked_Colour_Code : Tree_Unmarked_Colour_Code;
            n->setBackground(0, Colour_Of(code));
            n->setData(0, Colour_Code_Role, static_cast<qulonglong>(code));
        }
    }
    void Work_Flag_And_Tree_Check_Set() override { m_->Flags_And_Marks(); }
    void Show_Form(std::string_view form) override { m_->Show_Form(form); }
    void Show_Window(std::string_view name) override { m_->Show_Window(name); }

  private:
    QWidget* Tree_Window() const {
        if (!m_->Tree()) return nullptr;
        return m_->Tree()->parentWidget() ? m_->Tree()->parentWidget() : m_->Tree();
    }
    orsen_main* m_;
};

}  // namespace

// What the calculation, output and open-result commands need of the main window.
class orsen_main::Calc_Host : public calc::Command_Host {
  public:
    explicit Calc_Host(orsen_main& w) : w_(w) {}
    bool Yes_No(const std::string& text, const std::string& title, common::Default_Answer answer) override {
        return w_.dialogs_.Yes_No(&w_, QString::fromStdString(text), QString::fromStdString(title), answer);
    }
    bool Ok_Cancel(const std::string& text, const std::string& title,
                   common::Default_Answer answer) override {
        return w_.dialogs_.Ok_Cancel(&w_, QString::fromStdString(text), QString::fromStdString(title),
                                     answer);
    }
    // Every message of the calculation commands reports something that failed.
    void Message(const std::string& text, const std::string& title) override {
        w_.dialogs_.Warning(&w_, QString::fromStdString(text), QString::fromStdString(title));
    }
    std::optional<std::filesystem::path> Open_File(const std::filesystem::path& folder,
                                                   const std::string& filter) override {
        w_.dialog_folder_ = QString::fromStdString(folder.string());
        auto f = w_.dialogs_.Open_File(&w_, w_.dialog_folder_, Dialog_Filter(filter));
        if (!f) return std::nullopt;
        return std::filesystem::path(f->toStdString());
    }
    bool Close_Editor() override { return w_.Editor_Closed(0.1f); }
    void Form_Close() override { w_.nav_.Form_Close(); }
    std::vector<std::string> Unwritten_Tables() override { return tables::Unwritten_Tables(*w_.mdi_); }
    bool Start_Program(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment) override {
        QStringList args, added;
        for (const std::string& a : arguments) args << QString::fromStdString(a);
        for (const std::string& e : environment) added << QString::fromStdString(e);
        return w_.start_program_(program, args, added);
    }
    void Enable_Project_Commands() override { w_.Enable_Project_Menus(); }
    void Show_Display_Name(const std::string& display_name) override {
        w_.setWindowTitle(QString::fromStdString(Main_Caption(display_name, "", "")));
    }
    const calc::Generator_Table& Generators() override { return Valkaro_Generators(); }
    result_owner::Open_Project Result_Project(const Global_Block&) override { return w_.Result_Project(); }
    void Project_Result_Put() override { w_.project_.Result_Put(); }
    bool Let_Own_Result_Go() override {
        // The entries stay open; only the result would go.
        return w_.Let_Project_Go(w_.Result_Unsaved(), "データを保存していないため、開きません。", true) !=
               Let_Go::Kept;
    }

  private:
    orsen_main& w_;
};

orsen_main::orsen_main(Global_Block& g, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      g_(g),
      dialogs_(dialogs),
      mdi_(new QMdiArea(this)),
      nav_(*this, g.Current_Form_Code, [this] { Flags_And_Marks(); }) {
    setObjectName("orsen_main");
    data_frame_ = std::make_unique<Main_Window_Frame>(this);
    setCentralWidget(mdi_);
    platform::Prepare_Area(*mdi_);
    resize(Px(15360), Px(11520));
    probe_.close_request = [] { return platform::Window_Close("nimboedit", common::Program_Folder()); };
    probe_.wait = [](float s) { platform::Wait_Sec(s); };
    probe_.running = [] { return platform::Program_Running("nimboedit", common::Program_Folder()); };
    open_document_ = [](const QString& file) { return QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };
    start_program_ = [](const std::filesystem::path& program, const QStringList& args,
                        const QStringList& environment) {
        return platform::Program_Start(program, args, environment);
    };
    calc_host_ = std::make_unique<Calc_Host>(*this);
    read_wait_ = std::make_unique<calc::Read_Wait_Scope>(this);
    price_dialogs_ = std::make_unique<Price_Dialogs_Adapter>(dialogs_);
    app_active_ = [] { return QApplication::applicationState() == Qt::ApplicationActive; };
    Build_Menus();
    Build_Toolbar();
    Load_Step();
    Note_Unchanged();
    // What the start could not read is told once the window is up (a box before it would have no parent).
    if (!startup_warnings_.empty()) {
        QTimer::singleShot(0, this, [this] {
            std::string text;
            for (const std::string& warning : startup_warnings_)
                text += (text.empty() ? "" : "\n\n") + warning;
            dialogs_.Warning(this, QString::fromStdString(text), "初期設定データ");
        });
    }
    timer1_ = new QTimer(this);
    timer1_->setInterval(100);
    connect(timer1_, &QTimer::timeout, this, &orsen_main::Key_Tick);
    timer1_->start();
    qApp->installEventFilter(this);
}

orsen_main::~orsen_main() {
    qApp->removeEventFilter(this);
}

// ---------------------------------------------------------------------------------------------------------
// Menus and toolbar from their tables.

void orsen_main::Build_Menus() {
    std::map<std::string_view, QMenu*> menus;
    for (const Menu_Item& m : Main_Menu_Items()) {
        QMenu* parent = m.parent.empty() ? nullptr : menus[m.parent];
        QAction* a = nullptr;
        if (m.action == Menu_Action::Submenu) {
            QMenu* menu = parent ? parent->addMenu(Q(m.caption)) : menuBar()->addMenu(Q(m.caption));
            menu->setObjectName(Q(m.name));
            menus[m.name] = menu;
            a = menu->menuAction();
        } else if (m.action == Menu_Action::Separator) {
            a = parent->addSeparator();
        } else {
            a = parent ? parent->addAction(Q(m.caption)) : menuBar()->addAction(Q(m.caption));
            const std::string name(m.name);
            connect(a, &QAction::triggered, this, [this, name] { Run_Menu_Item(name); });
        }
        a->setObjectName(Q(m.name));
        if (m.start == Menu_Start::Hidden) a->setVisible(false);
        if (m.action == Menu_Action::Tree_Toggle) a->setCheckable(true);
        actions_[std::string(m.name)] = a;
    }
}

void orsen_main::Build_Toolbar() {
    auto* bar = addToolBar("Toolbar1");
    toolbar1_ = bar;
    bar->setObjectName("Toolbar1");
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const Toolbar_Entry& e : Toolbar_Entries()) {
        QAction* a = nullptr;
        if (e.action == Toolbar_Action::Separator) {
            a = bar->addSeparator();
        } else {
            a = bar->addAction(Q(e.key));
            a->setToolTip(Q(e.key));
            const std::string key(e.key);
            connect(a, &QAction::triggered, this, [this, key] { Run_Toolbar(key); });
        }
        a->setObjectName(QString("Toolbar1_%1").arg(e.index));
        buttons_[std::to_string(e.index)] = a;
        if (!e.key.empty()) buttons_[std::string(e.key)] = a;
    }
}

QAction* orsen_main::Menu_Action_Of(std::string_view name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QAction* orsen_main::Toolbar_Button(std::string_view key) const {
    auto it = buttons_.find(key);
    return it == buttons_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------------------------------------------------
// Start-up.

void orsen_main::Load_Step() {
    const auto data = common::Data_Folder();
    g_.Field_Days.assign(11, 0.0);
    const Drive_Settings drive = Read_Drive_Paths(data);
    for (int i = 0; i < 3; ++i) g_.Drive_Paths[i + 1] = drive.paths[i];
    Ensure_Page_File(data, g_.Page_Prefix);
    const Page_Settings page = Read_Page_Prefix(data);
    g_.Page_Prefix = page.prefix;
    const Product_Settings product = Set_Caption("");
    // What a start-up file could not give is told once, with the start: the caption's file is read again at
    // each open and close of a project without a word.
    for (const std::string* problem : {&drive.problem, &page.problem, &product.problem})
        if (!problem->empty()) startup_warnings_.push_back(*problem);
    Menu_Action_Of("Main_db")->setVisible(false);
    for (double* rate : g_.Technical_Expense_Rates()) *rate = 20;
    const Syoki_Read_Result settings = Syoki_Read(g_, data);
    if (!settings.message.empty()) startup_warnings_.push_back(settings.message);
    if (!settings.outline_message.empty()) startup_warnings_.push_back(settings.outline_message);
    g_.Price_File_Name =
        (g_.Drive_Prefix + Material_Price_File(data, g_.Initial_Settings.Material_Year_Setting()).string());
    calc::Zaitanka_Read(g_);  // a missing or short file leaves what could be read; the start goes on
    g_.Form_Left = 0;
    Menu_Action_Of("main_tree_hyoji")->setChecked(true);
    // The tree measures the first text: it waits for the font configuration the program began to read at its
    // first line, if it did, rather than read it a second time.
    platform::Wait_For_Font_Config();
    Show_Tree();
    tree_window_->setEnabled(false);
    for (std::string_view m : Project_Menus()) Menu_Action_Of(m)->setEnabled(false);
    for (int i = 2; i <= 11; ++i) buttons_[std::to_string(i)]->setEnabled(false);
    Menu_Action_Of("Edit_open")
        ->setVisible(g_.Initial_Settings.Detail_Type() && Editor_Present(common::Program_Folder()));
    g_.Project_State = 2;
}

Product_Settings orsen_main::Set_Caption(const std::string& path) {
    Product_Settings s = Read_Product_Settings(common::Data_Folder());
    setWindowTitle(QString::fromStdString(Main_Caption(s.display_name, g_.Drive_Prefix, path)));
    return s;
}

Tree_Layout_Input orsen_main::Tree_Layout() const {
    Tree_Layout_Input in;
    in.main_width = Twips(width());
    in.main_height = Twips(height());
    in.toolbar_height = Twips(toolbar1_->height());
    in.button_height = tree_ ? Twips(tree_->Button_Height()) : 0;
    return in;
}

void orsen_main::Show_Tree() {
    if (!tree_) {
        tree_ = new Orsen_treeview(g_);
        tree_->on_node_click = [this](const std::string& key) {
            if (Entries_Taken()) nav_.Node_Click(key);
        };
        // A click on a node takes the focus before it opens a form: what was typed is left for the click
        // to take, or to stop at.
        platform::Takes_Typed_Texts(tree_->TreeView1());
        tree_window_ = platform::Add_To_Area(*mdi_, tree_, Qt::SubWindow | Qt::FramelessWindowHint);
        // The tree window's load step sizes it from the main window; its resize step follows when shown.
        const Tree_Layout_Input in = Tree_Layout();
        tree_window_->resize(Px(Tree_Window_Width),
                             Px(Usable_Tree_Height(Tree_Load_Height(in), in.button_height)));
    }
    tree_window_->show();
    Tree_Resize_Step();
}

void orsen_main::Place_Tree() {
    if (!tree_window_ || isMinimized() || !Menu_Action_Of("main_tree_hyoji")->isChecked()) return;
    // The main window's own step gives the tree its height below the toolbar; the change of size runs the
    // tree window's resize step, which has the last word.
    const Tree_Layout_Input in = Tree_Layout();
    tree_window_->resize(tree_window_->width(),
                         Px(Usable_Tree_Height(Main_Resize_Tree_Height(in), in.button_height)));
    Tree_Resize_Step();
}

void orsen_main::Tree_Resize_Step() {
    if (!tree_window_) return;
    if (!Menu_Action_Of("main_tree_hyoji")->isChecked()) {
        g_.Form_Left = 0;
        return;
    }
    const Tree_Layout_Input in = Tree_Layout();
    tree_window_->setGeometry(0, 0, tree_window_->width(),
                              Px(Usable_Tree_Height(Tree_Resize_Height(in), in.button_height)));
    tree_->Fit_Controls();
    g_.Form_Left = Twips(tree_window_->width());
}

void orsen_main::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Place_Tree();
    if (older_tree_) older_tree_->Resize_Step();
}

// ---------------------------------------------------------------------------------------------------------
// Forms.

Data_Entry_Form* orsen_main::Loaded_Form(std::string_view form) const {
    auto it = forms_.find(form);
    return it == forms_.end() ? nullptr : it->second.data();
}

void orsen_main::Unload_Form(std::string_view form) {
    Data_Entry_Form* f = Loaded_Form(form);
    if (!f) return;
    QWidget* frame = platform::Area_Frame(f) ? static_cast<QWidget*>(platform::Area_Frame(f)) : f;
    // The form's close stores its entries; a form that refused a text typed stays, with what it shows.
    if (!frame->close()) return;
    delete frame;
    forms_.erase(std::string(form));
}

bool orsen_main::Entries_Taken() {
    for (const auto& [name, form] : forms_)
        if (form && !form->Is_Unloaded() && !platform::Settle_Number_Boxes(form)) return false;
    return !new_form_ || platform::Settle_Date_Boxes(new_form_);
}

void orsen_main::Show_Form(std::string_view form) {
    if (Data_Entry_Form* f = Loaded_Form(form)) {
        if (!f->Is_Unloaded()) {
            platform::Area_Frame(f)->raise();
            return;
        }
        // A form that shows itself again (its next button) has unloaded and waits to be deleted: a new
        // instance comes, loaded from the record.
        forms_.erase(std::string(form));
    }
    auto factory = Data_Form_Factories().find(form);
    if (factory == Data_Form_Factories().end()) return;
    Data_Entry_Form* f = factory->second(g_);
    f->setObjectName(Q(form));
    // The design forms have neither border nor title bar.
    QMdiSubWindow* w = f->Form_Spec().borderless
                           ? platform::Add_To_Area(*mdi_, f, Qt::SubWindow | Qt::FramelessWindowHint)
                           : platform::Add_To_Area(*mdi_, f);
    // Its close box stores it: what was typed is left for the close to take, or to stop at.
    platform::Takes_Typed_Texts(w);
    forms_[std::string(form)] = f;
    f->Load_Step();
    w->move(Px(g_.Form_Left), 0);
    w->show();
}

QWidget* orsen_main::Show_Window(std::string_view name) {
    if (auto area = Area_Windows().find(name); area != Area_Windows().end()) {
        const QList<QMdiSubWindow*> before = mdi_->subWindowList();
        QMdiSubWindow* sub = area->second(*mdi_, g_);
        if (!sub) return nullptr;
        // A window opened now goes beside the tree (Form_Left is in twips); an open one keeps its place.
        if (!before.contains(sub)) sub->move(Px(g_.Form_Left), 0);
        return sub->widget();
    }
    if (auto it = windows_.find(name); it != windows_.end() && it->second) {
        QWidget* w = it->second;
        if (QMdiSubWindow* sub = platform::Area_Frame(w)) sub->raise();
        w->raise();
        if (w->isWindow()) w->activateWindow();
        return w;
    }
    auto factory = Window_Factories().find(name);
    if (factory == Window_Factories().end()) return nullptr;
    QWidget* w = factory->second(g_);
    w->setObjectName(Q(name));
    w->setAttribute(Qt::WA_DeleteOnClose);
    windows_[std::string(name)] = w;
    if (w->property(Top_Level_Property).toBool()) {
        // Its own window where the platform puts new ones, going with the main window when it closes.
        w->setParent(this, w->windowFlags() | Qt::Window);
        w->show();
        return w;
    }
    QMdiSubWindow* sub = platform::Add_To_Area(*mdi_, w);
    // A window with a place of its own (in twips) goes there; the others beside the tree.
    const QVariant own = w->property(Own_Place_Property);
    if (own.isValid()) {
        const QPoint p = own.toPoint();
        sub->move(Px(p.x()), Px(p.y()));
    } else {
        sub->move(Px(g_.Form_Left), 0);
    }
    sub->show();
    return w;
}

orsen_new* orsen_main::New_Form() const {
    return new_form_.data();
}

void orsen_main::Tree_Check_Set() {
    if (!Menu_Action_Of("main_tree_hyoji")->isChecked() || !tree_) return;
    tree_window_->resize(Px(Tree_Window_Width), tree_window_->height());
    Mark_Tree(*tree_, g_.Work_Item_Keys, g_.Work_Item_Flag_Index, g_.Work_Item_Flags);
}

void orsen_main::Flags_And_Marks() {
    app::Work_Flag_Set(g_);
    Tree_Check_Set();
}

void orsen_main::Enable_Project_Menus() {
    Enable_Project_Commands(Project_Menus());
}

void orsen_main::Enable_Project_Commands(std::span<const std::string_view> menus) {
    project_exists_ = true;
    if (tree_window_) tree_window_->setEnabled(true);
    for (std::string_view m : menus) Menu_Action_Of(m)->setEnabled(true);
    for (int i = 2; i <= 11; ++i) buttons_[std::to_string(i)]->setEnabled(true);
}

void orsen_main::Tree_Toggle() {
    // The menu action flips its own mark when chosen; whether the window is there decides.
    QAction* item = Menu_Action_Of("main_tree_hyoji");
    if (tree_) {
        g_.Form_Left = Twips(tree_window_->width()) + 50;
        item->setChecked(false);
        tree_window_->close();
        delete tree_window_;  // the window's unload step sets Form_Left to 0
    } else {
        item->setChecked(true);
        Show_Tree();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Commands.

void orsen_main::Run_Menu_Item(std::string_view name) {
    const Menu_Item* m = Find_Menu_Item(name);
    if (!m) return;
    switch (m->action) {
        case Menu_Action::Data_Form:
            if (!Entries_Taken()) return;
            nav_.Form_Close();
            Show_Form(m->target);
            break;
        case Menu_Action::Window_After_Close:
            if (!Entries_Taken()) return;
            nav_.Form_Close();
            Show_Window(m->target);
            break;
        case Menu_Action::Window:
            Show_Window(m->target);
            break;
        case Menu_Action::Agri_Survey_Tables:
            Show_Window(Agri_Survey_Table_Editor(g_.Initial_Settings.Agri_Edition_Setting()));
            break;
        case Menu_Action::Tree_Toggle:
            Tree_Toggle();
            break;
        case Menu_Action::Command: {
            using Command = void (*)(orsen_main&);
            static constexpr std::pair<std::string_view, Command> commands[] = {
                {"File_new", [](orsen_main& w) { w.File_new(); }},
                {"File_open", [](orsen_main& w) { w.File_open(); }},
                {"File_new_save", [](orsen_main& w) { w.File_new_save(); }},
                {"File_save", [](orsen_main& w) { w.File_save(); }},
                {"FIle_prp", [](orsen_main& w) { w.FIle_prp(); }},
                {"file_end", [](orsen_main& w) { w.file_end(); }},
                {"File_close", [](orsen_main& w) { w.File_close(); }},
                {"File_print", [](orsen_main& w) { w.File_print(); }},
                {"Main_syoki_omote", [](orsen_main& w) { w.Cover_Workbook_Open(); }},
                {"Main_calc",
                 [](orsen_main& w) {
                     if (w.Entries_Taken()) calc::Main_calc_Click(w.g_, *w.calc_host_);
                 }},
                {"Excel_out", [](orsen_main& w) { calc::Excel_out_Click(w.g_, *w.calc_host_); }},
                {"Edit_open", [](orsen_main& w) { calc::Edit_open_Click(w.g_, *w.calc_host_); }},
            };
            for (const auto& [command, run] : commands) {
                if (command == name) {
                    run(*this);
                    return;
                }
            }
            Price_Command(name);  // the price masters' commands
            break;
        }
        default:
            break;
    }
}

// The input-data sheet's print form, for an open project; its item is hidden, so only tests reach it. A
// figure refused stops it, as it stops the save: the sheet would print the figure the box kept.
void orsen_main::File_print() {
    if (!Entries_Taken()) return;
    if (g_.Project_State == 2)
        Show_Window("Print_main");
    else
        dialogs_.Message(this, "データを読込んで下さい。", "Valkaro");
}

void orsen_main::Run_Toolbar(std::string_view key) {
    switch (Toolbar_Action_Of(key)) {
        case Toolbar_Action::Open_Project:
            Toolbar_Open();
            break;
        case Toolbar_Action::Show_First_Form:
            // The open form is closed first, as the menu's form items close it: none stays on screen beside
            // the one shown that the next save or calculation would not store.
            if (!Entries_Taken()) return;
            nav_.Form_Close();
            Show_Form("Data_soku_kijyun");
            break;
        case Toolbar_Action::Calc_Display:
            Toolbar_Calc();
            break;
        case Toolbar_Action::Survey_Tables:
            Show_Window("Data_buka_soku");
            break;
        case Toolbar_Action::About:
            Show_Window("Help_main");
            break;
        case Toolbar_Action::Previous:
            if (Entries_Taken()) nav_.Form_Prev();
            break;
        case Toolbar_Action::Next:
            if (Entries_Taken()) nav_.Form_Next();
            break;
        case Toolbar_Action::Close_Form:
            if (Entries_Taken()) nav_.Form_Close();
            break;
        default:
            break;
    }
}

bool orsen_main::Editor_Closed(float wait_seconds) {
    // Only an editor that took the request is given time to end; with none listening, nothing is waited
    // for, and the walk of the process list still finds one that does not listen.
    if (probe_.close_request()) {
        probe_.wait(wait_seconds);
        constexpr float step = 0.05f;
        for (float waited = 0; waited < Editor_End_Wait && probe_.running(); waited += step)
            probe_.wait(step);
    }
    return !probe_.running();
}

bool orsen_main::Editor_Check(float wait_seconds) {
    g_.Editor_Running = Editor_Closed(wait_seconds) ? 0 : 1;
    if (g_.Editor_Running == 1) {
        dialogs_.Message(this, "nimboEditを終了してください。", "nimboEdit");
        return false;
    }
    return true;
}

void orsen_main::File_new() {
    if (!Entries_Taken() || !Editor_Check(0.2f)) return;
    const Let_Go how = Let_Project_Go(Unsaved_Changes(), "データを保存していないため、新規作成しません。");
    if (how == Let_Go::Kept) return;
    nav_.Form_Close_Only();
    Close_Header_Form();
    Project_Going(how);
    Project_Clear(g_, [this] {
        if (Menu_Action_Of("main_tree_hyoji")->isChecked() && tree_) tree_->Clear_Marks();
    });
    // The first save of the new project asks for a name, so the caption names no file either.
    g_.Project_Path.clear();
    project_.Started({});
    project_lock_.reset();  // the project file that was open is free for others again
    Set_Caption(g_.Project_Path);
    Tree_Check_Set();
    for (double* rate : g_.Technical_Expense_Rates()) *rate = 20;
    g_.Project_State = 1;
    Show_Header_Form();
    g_.Project_State = 2;
    Note_Unchanged();
}

void orsen_main::Close_Header_Form() {
    // It stores its fields as it closes: into the project they belong to, before that one is reset. One that
    // refused a date typed stays.
    if (new_form_ && !platform::Close_With_Frame(new_form_)) return;
    new_form_ = nullptr;  // gone once the events have run; closing it twice would store it twice
}

void orsen_main::Show_Header_Form() {
    Close_Header_Form();
    new_form_ = new orsen_new(g_, [this] { Enable_Project_Menus(); });
    QMdiSubWindow* w = platform::Add_To_Area(*mdi_, new_form_);
    platform::Takes_Typed_Texts(w);
    w->move(Px(g_.Form_Left), 0);
    w->show();
}

void orsen_main::File_open() {
    if (!Entries_Taken() || !Editor_Check(0.2f)) return;
    auto chosen = dialogs_.Open_File(
        this, dialog_folder_ = QString::fromStdString(common::Data_Folder().string()), Project_Filter);
    if (!chosen) return;  // cancelled: the open project stays as it was
    if (!Read_Chosen_Project(*chosen)) return;
    // The design and sewerage menus and the site-work menu wait for the header form's OK.
    Enable_Project_Commands(Open_Enabled_Menus());
    Tree_Check_Set();
    Set_Caption(g_.Project_Path);
    Settle_Result(result_owner::Command::Open);
    Show_Header_Form();
    Note_Unchanged();
}

bool orsen_main::Lock_Project(const std::filesystem::path& path, const QString& title,
                              std::unique_ptr<Project_Lock>& taken, std::string* read_only) {
    if (project_lock_ && project_lock_->Holds(path)) return true;
    // The path this program holds, with another file moved there since: the lock goes over to that file.
    Project_Lock::Outcome outcome = project_lock_ && project_lock_->Holds_Path(path)
                                        ? project_lock_->Take_File_Again()
                                        : Project_Lock::Take(path);
    if (outcome.state == Project_Lock::State::Read_Only && read_only) {
        *read_only = outcome.message;
        return true;
    }
    if (outcome.state != Project_Lock::State::Taken) {
        dialogs_.Warning(this, QString::fromStdString(outcome.message), title);
        return false;
    }
    taken = std::move(outcome.lock);
    return true;
}

// Closes the open form, resets the project and reads the chosen file over it. A file that is not a project
// file is refused, and said so, before anything of the open project goes; false then.
bool orsen_main::Read_Chosen_Project(const QString& path) {
    const Let_Go how = Let_Project_Go(Unsaved_Changes(), "データを保存していないため、開きません。");
    if (how == Let_Go::Kept) return false;
    // A project another running Valkaro has open is left to it: nothing here changes.
    std::unique_ptr<Project_Lock> taken;
    // The project's file once the path is the project's (Project_File_Path).
    const std::filesystem::path file = g_.Drive_Prefix + path.toStdString();
    std::string read_only;
    if (!Lock_Project(file, "データ読込", taken, &read_only)) return false;
    // A file that is not a project is refused before anything of the open project goes: its forms, its
    // travel-cost forms and correction dialogs stay as they were, with what they hold.
    const auto read_into = [&](Global_Block& block) {
        block.Project_State = 2;
        block.Project_Path = path.toStdString();
        return Project_Read(block, [](Global_Block& b) { app::Work_Flag_Set(b); });
    };
    {
        auto trial = std::make_unique<Global_Block>(g_);
        Project_Clear(*trial, {});
        if (const Project_Read_Result tried = read_into(*trial); !tried.ok()) {
            dialogs_.Warning(this, QString::fromStdString(tried.message), "データ読込");
            return false;
        }
    }
    nav_.Form_Close_Only();
    Close_Header_Form();
    Project_Going(how);
    auto keep = std::make_unique<Global_Block>(g_);
    Project_Clear(g_, [this] {
        if (Menu_Action_Of("main_tree_hyoji")->isChecked() && tree_) tree_->Clear_Marks();
    });
    // The version before the reading: a file changed while it is read counts as changed since.
    project_.Started(result_owner::See_File(file));
    const common::File_Version version = project_.File().identity.version;
    const Project_Read_Result r = read_into(g_);
    if (!r.ok()) {
        g_ = *keep;
        // The project that was open stays, and its mark with it.
        project_.Read_Failed();
        Tree_Check_Set();
        dialogs_.Warning(this, QString::fromStdString(r.message), "データ読込");
        return false;
    }
    // A project this user may only read is held by nobody: the one that was open is let go all the same.
    if (taken || !read_only.empty()) project_lock_ = std::move(taken);
    project_versions_.Note(file, version);
    // The entries just read are the file's: what the result rule asks next sees them unchanged.
    Note_Unchanged();
    if (r.damaged()) dialogs_.Warning(this, QString::fromStdString(r.message), "データ読込");
    if (!read_only.empty()) dialogs_.Message(this, QString::fromStdString(read_only), "データ読込");
    return true;
}

void orsen_main::Toolbar_Open() {
    // The toolbar's open: the start folder the dialog last had; the open form is closed and the project
    // reset only once a file has been chosen. After the read the marks, the caption, the result copy and the
    // header form are left as they are. The editor is closed first, as the menu's open closes it: one still
    // open could write the project's result after the question whether to save it.
    if (!Entries_Taken() || !Editor_Check(0.2f)) return;
    g_.Project_State = 2;
    auto chosen = dialogs_.Open_File(this, dialog_folder_, Project_Filter);
    if (!chosen) return;
    if (!Read_Chosen_Project(*chosen)) return;
    Settle_Result(result_owner::Command::Open_Toolbar);
    Enable_Project_Commands(Open_Enabled_Menus());
    Menu_Action_Of("Data_gen_m")->setEnabled(true);
    Note_Unchanged();
}

void orsen_main::Price_Command(std::string_view name) {
    Price_Dialogs_Adapter& d = *price_dialogs_;
    if (name == "Tanka_open")
        calc::Tanka_open_Click(*mdi_, g_, d);
    else if (name == "Tanka_save")
        calc::Tanka_save_Click(*mdi_);
    else if (name == "tanka_mod")
        calc::tanka_mod_Click(*mdi_, g_, d);
    else if (name == "tanka_print")
        calc::tanka_print_Click(this, g_, d);
    else if (name == "zaitanka_open")
        calc::zaitanka_open_Click(*mdi_, g_, d);
    else if (name == "zaitanka_save")
        calc::zaitanka_save_Click(*mdi_);
    else if (name == "zaitanka_mod")
        calc::zaitanka_mod_Click(*mdi_, d);
    else if (name == "zaitanka_print")
        calc::zaitanka_print_Click(this, g_, d);
}

void orsen_main::Buka_File_Dialog() {
    dialogs_.Open_File(this, dialog_folder_, "歩掛ファイル (*.buk)");
}

void orsen_main::Show_Survey_Conditions() {
    if (!Entries_Taken()) return;
    nav_.Form_Close();
    Show_Form("Data_soku_jyoken");
}

void orsen_main::Write_Initial_Settings() {
    const common::Write_Result w = Syoki_Write(g_, common::Data_Folder());
    if (!w.ok)
        dialogs_.Warning(this, QString::fromStdString(w.message), "初期設定データ");
    else if (!w.notice.empty())
        dialogs_.Message(this, QString::fromStdString(w.notice), "初期設定データ");
}

void orsen_main::Key_Message(int key_code, int shift) {
    if (key_code == 112 && shift == 6) dialogs_.Message(this, "[Ctrl]-[Alt]-[F1]が押されました", "3Button");
}

void orsen_main::Toolbar_Calc() {
    // As the menu's command, but the question to calculate again comes whenever an earlier result exists,
    // whatever the breakdown type.
    if (Entries_Taken()) calc::Main_calc_Click(g_, *calc_host_, calc::Rerun_Question::Either_Type);
}

void orsen_main::Cover_Workbook_Open() {
    // The cover workbook lies in the program folder; the spreadsheet application shows it and the program
    // does not wait for it.
    const auto found = common::Find_Existing(common::Program_Folder() / "表書編集.xls");
    if (!found || !open_document_(QString::fromStdString(found->string())))
        dialogs_.Warning(this, "表書編集.xls を開けません。", "表書編集");
}

orsen_norin_treeview* orsen_main::Show_Older_Agri_Tree() {
    if (older_tree_) return older_tree_;
    orsen_norin_treeview::Host host;
    host.layout = [this] { return Tree_Layout(); };
    host.tree_shown = [this] { return Menu_Action_Of("main_tree_hyoji")->isChecked(); };
    host.node_click = [this](const std::string& key) {
        if (Entries_Taken()) nav_.Older_Tree_Node_Click(key);
    };
    older_tree_ = new orsen_norin_treeview(g_, std::move(host));
    QMdiSubWindow* sub = platform::Add_To_Area(*mdi_, older_tree_, Qt::SubWindow | Qt::FramelessWindowHint);
    sub->move(0, 0);
    sub->show();
    older_tree_->Resize_Step();
    return older_tree_;
}

orsen_main::Save_Outcome orsen_main::Save_Project(float editor_wait, bool propose_job_name) {
    if (!Entries_Taken() || !Editor_Check(editor_wait)) return Save_Outcome::Refused;
    nav_.Form_Close();
    // The header form stores as it closes; what it shows now is saved too.
    if (new_form_) new_form_->Save_Data();
    const QString proposed =
        QString::fromStdString(Proposed_Project_File(g_.Project_Path, g_.Project_Header.Job_Name,
                                                     propose_job_name, common::Data_Folder())
                                   .string());
    // The question before a file is replaced asks about the file the save writes; Return goes ahead over the
    // project's own file, as it was read or last saved here, and keeps any other.
    Dialogs::Save_Target written;
    written.file_of = [](const QString& name) {
        return QString::fromStdString(With_Project_Extension(name.toStdString()).string());
    };
    written.own_file = [this](const QString& file) {
        return !project_.File().path.empty() &&
               result_owner::Same_File_Seen(project_.File(),
                                            result_owner::See_File(g_.Drive_Prefix + file.toStdString()));
    };
    std::optional<QString> chosen;
    // A name the result copy would take (".dat") is refused: the copy would overwrite the project.
    while ((chosen = dialogs_.Save_File(this, proposed, Project_Filter, written))) {
        const std::filesystem::path name = chosen->toStdString();
        if (Hidden_Project_Name(name))
            dialogs_.Warning(this, "ファイル名を入力してください。", "データ保存");
        else if (result_owner::Result_Copy_Clash(With_Project_Extension(name)))
            dialogs_.Warning(this,
                             "拡張子が「.dat」の名前では保存できません（計算結果のコピーが同じ名前になり、"
                             "データを上書きしてしまいます）。別の名前を入力してください。",
                             "データ保存");
        else
            break;
    }
    if (!chosen) return Save_Outcome::Cancelled;
    const std::filesystem::path target = With_Project_Extension(chosen->toStdString());
    std::unique_ptr<Project_Lock> taken;
    const std::filesystem::path file = g_.Drive_Prefix + target.string();
    if (!Lock_Project(file, "データ保存", taken)) return Save_Outcome::Failed;
    // Another program's project there now (written over, or replaced while this one held the file it
    // replaced) is not saved over unasked; answered no, it stays and so do the entries here.
    if (project_versions_.Changed_Since_Known(file) &&
        !dialogs_.Yes_No(this, QString::fromStdString(Project_Changed_Question(file)), "データ保存",
                         Dialogs::Default_Answer::Decline))
        return Save_Outcome::Declined;
    // What goes beside the project is worked out first: the project file notes it. A copy there stays the
    // project's only when the project is saved over its own file, as it was read or last saved here.
    const bool own_file = result_owner::Same_File_Seen(project_.File(), result_owner::See_File(file));
    const result_owner::Facts before = Result_Facts();
    const result_owner::Copy_Plan copy_plan = result_owner::Plan_Copy(before, file, own_file);
    const std::string previous = g_.Project_Path;
    g_.Project_Path = target.string();
    const common::Write_Result w = result_owner::Write_Noting_Copy(
        g_, copy_plan, [&] { return Project_Write(g_, taken ? *taken : *project_lock_); });
    if (!w.ok) {
        g_.Project_Path = previous;
        dialogs_.Warning(this, QString::fromStdString(w.message), "データ保存");
        return Save_Outcome::Failed;
    }
    if (taken) project_lock_ = std::move(taken);
    project_versions_.Note(file, w.version);
    project_.Saved(result_owner::Seen_As_Written(file, w.version));
    // The result there is this project's as its file now holds it, whatever becomes of the copy; and the file
    // notes it, so that a save stopped before its copy leaves it the project's to take back.
    if (result_owner::Is_Own(result_owner::Standing_Of(before)))
        result_owner::Note(calc::Result_File_Path(), common::Program_Folder(),
                           result_owner::Saved_Event(Result_Project(), project_.File()));
    // Settings that could not be read at start are not written over with their defaults unasked.
    common::Write_Result s{true, {}, {}, {}};
    if (!g_.Syoki_Unread_Values || dialogs_.Yes_No(this, QString::fromUtf8(Syoki_Overwrite_Question),
                                                   "データ保存", Dialogs::Default_Answer::Decline)) {
        s = Syoki_Write(g_, common::Data_Folder());
        if (s.ok) g_.Syoki_Unread_Values = false;
    }
    const result_owner::Copy_Outcome c = result_owner::Put_Result_Copy(copy_plan, file);
    // What was saved and is no failure: a character the code page cannot hold written as "?", somebody who
    // could write a file the save replaced cannot any more, or the result there is not the project's since it
    // was calculated (the copy beside it stays, and why).
    std::string notice;
    for (const std::string& said :
         {w.message, w.notice, s.ok ? s.message : std::string(), s.notice, c.notice})
        if (!said.empty()) notice += (notice.empty() ? "" : "\n") + said;
    if (!s.ok || !c.message.empty()) {
        const std::string copy_failed = file.string() + " は保存しましたが、計算結果のコピー " +
                                        result_owner::Result_Copy_Name(file).string() +
                                        " を保存できませんでした。\n";
        dialogs_.Warning(this, QString::fromStdString(s.ok ? copy_failed + c.message : s.message),
                         "データ保存");
        if (!notice.empty()) dialogs_.Message(this, QString::fromStdString(notice), "データ保存");
        return Save_Outcome::Failed;
    }
    if (!notice.empty()) dialogs_.Message(this, QString::fromStdString(notice), "データ保存");
    project_exists_ = true;
    Note_Unchanged();
    return Save_Outcome::Saved;
}

orsen_main::Shown_Entries orsen_main::Entries_Shown() {
    // The forms store into the project and it is put back after: a form's キャンセル still stores nothing.
    const auto kept = std::make_unique<Global_Block>(g_);
    for (const auto& [name, form] : forms_)
        if (form && !form->Is_Unloaded()) form->Store();
    if (new_form_) platform::Settle_Date_Boxes(new_form_);
    if (new_form_) new_form_->Save_Data();
    app::Work_Flag_Set(g_);
    Shown_Entries shown{Project_Text(g_), result_owner::Entries_Digest(g_)};
    g_ = *kept;
    return shown;
}

result_owner::Open_Project orsen_main::Result_Project() {
    const Shown_Entries shown = Entries_Shown();
    return result_owner::Project_Of(g_, project_, shown.text != unchanged_text_, shown.digest);
}

result_owner::Facts orsen_main::Result_Facts() {
    return result_owner::Read_Facts(calc::Result_File_Path(), common::Program_Folder(), Result_Project());
}

bool orsen_main::Result_Unsaved() {
    return result_owner::Own_Result_Unsaved(Result_Facts());
}

bool orsen_main::Told_Unless_Saved(Save_Outcome outcome, const QString& not_saved) {
    // A refusal and a failure have said why already.
    if (outcome == Save_Outcome::Cancelled || outcome == Save_Outcome::Declined)
        dialogs_.Message(this, not_saved, "データ保存");
    return outcome == Save_Outcome::Saved;
}

namespace {

// The question before unsaved work would go, naming what is unsaved.
QString Unsaved_Question(bool entries, bool result) {
    const char* what = entries && result ? "入力データと計算結果が保存されていません。\n"
                       : entries         ? "入力データが保存されていません。\n"
                                         : "計算結果が保存されていません。\n";
    return QString::fromUtf8(what) + "データを上書保存します。";
}

}  // namespace

orsen_main::Let_Go orsen_main::Let_Project_Go(bool ask, const QString& not_saved, bool result_only) {
    if (!ask) return Let_Go::Going;
    // What is unsaved as the question comes; nothing, and there is nothing to ask about.
    const bool entries = !result_only && Project_Text_Shown() != unchanged_text_;
    const bool result = Result_Unsaved();
    if (!entries && !result) return Let_Go::Going;
    switch (dialogs_.Save_Discard_Cancel(this, Unsaved_Question(entries, result), "データ保存")) {
        case Dialogs::Save_Choice::Discard:
            return Let_Go::Discarded;
        case Dialogs::Save_Choice::Cancel:
            return Let_Go::Kept;
        case Dialogs::Save_Choice::Save:
            break;
    }
    return Told_Unless_Saved(Save_Project(0.3f, false), not_saved) ? Let_Go::Going : Let_Go::Kept;
}

void orsen_main::Project_Going(Let_Go how) {
    Close_Project_Windows();
    // Left as the project's own, it may yet be edited (nimboEdit started by hand on it) while another project
    // is open, or after Valkaro has ended: the stamp beside it says whose it is, so that opening this project
    // again does not put the older copy over it unasked; given up by 変更を破棄, the stamp says so.
    result_owner::Note_Let_Go(Result_Facts(), how == Let_Go::Discarded);
}

void orsen_main::Close_Project_Windows() {
    // Wherever they stand: in the area, or beside the main window as windows of their own.
    std::vector<QPointer<QWidget>> going;
    for (QWidget* w : findChildren<QWidget*>())
        if (w->property(Project_Window_Property).toBool()) going.emplace_back(w);
    for (const QPointer<QWidget>& w : going) {
        if (!w) continue;
        // Closed as by their close box, which stores nothing, and gone at once: none of their buttons is
        // left for the next project.
        const QPointer<QMdiSubWindow> frame = platform::Area_Frame(w);
        platform::Close_With_Frame(w);
        delete frame.data();
        delete w.data();
    }
}

void orsen_main::Settle_Result(result_owner::Command command) {
    const result_owner::Facts facts = Result_Facts();
    const result_owner::Answer answer = result_owner::Decide(facts, command);
    result_owner::Step step = answer.step;
    if (answer.question)
        step = dialogs_.Yes_No(this, QString::fromStdString(answer.question->text), "データ読込",
                               answer.question->default_answer)
                   ? answer.question->yes
                   : answer.question->no;
    // Another user's file beside the project is no result of it: it is left, and the user is told why.
    if (!answer.told.empty()) dialogs_.Warning(this, QString::fromStdString(answer.told), "データ読込");
    switch (step) {
        case result_owner::Step::Take_Back:
            result_owner::Note(calc::Result_File_Path(), common::Program_Folder(),
                               result_owner::Taken_Back_Event(facts.project));
            project_.Result_Put();
            break;
        case result_owner::Step::Put_Copy_Back: {
            const result_owner::Result_Put put = result_owner::Put_Copy_Back(facts);
            if (!put.ok) {
                dialogs_.Warning(this, QString::fromStdString(put.message), "データ読込");
                break;
            }
            project_.Result_Put();
            if (!put.notice.empty()) dialogs_.Message(this, QString::fromStdString(put.notice), "データ読込");
            break;
        }
        default:
            break;
    }
}

void orsen_main::FIle_prp() {
    if (!new_form_) Show_Header_Form();
    new_form_->setWindowTitle("プロパティ");
    platform::Area_Frame(new_form_)->raise();
}

void orsen_main::file_end() {
    if (!Editor_Check(0.2f)) return;
    close();
}

void orsen_main::File_close() {
    // An editor still open may yet write the project's result: it is closed first, as for new and open, so
    // that what is asked about is the result as it will stay.
    if (!Entries_Taken() || !Editor_Check(0.2f)) return;
    const Let_Go how = Let_Project_Go(Unsaved_Changes(), "データを保存していないため、閉じません。");
    if (how == Let_Go::Kept) return;
    Project_Going(how);
    // The file stays proposed to 上書保存, but what a save puts there is another project now.
    project_.Started({});
    Project_Clear(g_, {});
    Set_Caption("");
    nav_.Form_Close();
    Project_Clear(g_, {});
    Note_Unchanged();
}

void orsen_main::closeEvent(QCloseEvent* e) {
    if (!Entries_Taken()) {
        e->ignore();
        return;
    }
    // A price master asks about its grid as its close box does; the price typed into it and not entered is
    // in the grid it saves, and a text it refuses keeps it and the program open. A labour-table editor asks,
    // as its close box does, about what was typed into it and not written.
    if (!calc::Close_Price_Masters(*mdi_) || !tables::Close_Labour_Table_Editors(*mdi_)) {
        e->ignore();
        return;
    }
    // The open data-entry form stores its entries as the child windows go.
    nav_.Form_Close_Only();
    if (!Editor_Check(0.3f)) {
        e->ignore();
        Show_Tree();
        return;
    }
    // Asked about only when something is unsaved: a project closed, or opened and left as it was, is not.
    const Let_Go how = Let_Project_Go(Unsaved_Changes(), "データを保存していないため、終了しません。");
    if (how == Let_Go::Kept) {
        e->ignore();
        return;
    }
    result_owner::Note_Let_Go(Result_Facts(), how == Let_Go::Discarded);
    e->accept();
}

// ---------------------------------------------------------------------------------------------------------
// Key stepping.

bool Uses_Paging_Keys(const QWidget* focus) {
    // The box inside an editable combo or a spin box has the focus for its owner.
    for (const QWidget* w = focus; w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)) return true;
    }
    return focus &&
           (qobject_cast<const QAbstractItemView*>(focus) || qobject_cast<const QTextEdit*>(focus) ||
            qobject_cast<const QPlainTextEdit*>(focus) || qobject_cast<const QAbstractSlider*>(focus));
}

bool orsen_main::eventFilter(QObject* watched, QEvent* e) {
    if (watched == mdi_->viewport() && e->type() == QEvent::Resize) Place_Tree();
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const int key = k->key();
        if (key == Qt::Key_Up || key == Qt::Key_PageUp || key == Qt::Key_Down || key == Qt::Key_PageDown) {
            if (!Uses_Paging_Keys(QApplication::focusWidget()) && !k->isAutoRepeat()) {
                if (e->type() == QEvent::KeyPress) {
                    held_keys_.insert(key);
                    pressed_direction_ = (key == Qt::Key_Up || key == Qt::Key_PageUp) ? -1
                                         : pressed_direction_                         ? pressed_direction_
                                                                                      : 1;
                } else {
                    held_keys_.erase(key);
                }
            }
        }
    } else if (e->type() == QEvent::ApplicationDeactivate) {
        held_keys_.clear();
        pressed_direction_ = 0;
    }
    return QMainWindow::eventFilter(watched, e);
}

void orsen_main::Key_Tick() {
    // Keys typed in a modal dialog are the dialog's: the form under it stays open.
    if (!app_active_() || QApplication::activeModalWidget()) {
        held_keys_.clear();
        pressed_direction_ = 0;
        return;
    }
    const bool up =
        held_keys_.count(Qt::Key_Up) || held_keys_.count(Qt::Key_PageUp) || pressed_direction_ < 0;
    const bool down =
        held_keys_.count(Qt::Key_Down) || held_keys_.count(Qt::Key_PageDown) || pressed_direction_ > 0;
    pressed_direction_ = 0;
    if ((up || down) && !Entries_Taken()) return;
    if (up)
        nav_.Form_Prev();
    else if (down)
        nav_.Form_Next();
}

}  // namespace valkaro::app
