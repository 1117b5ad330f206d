#include "editor/ui/frm_main.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <array>
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/file_report.h"
#include "common/paths.h"
#include "common/twips.h"
#include "editor/model/editor_settings.h"
#include "editor/ui/dlg_pset.h"
#include "editor/ui/dlg_setb.h"
#include "editor/ui/form_kit.h"
#include "editor/ui/grid_editor_parts.h"
#include "editor/view/editor_menu.h"
#include "editor/view/result_file.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/flex_grid_cells.h"

namespace editor::ui {

namespace fs = std::filesystem;

namespace {

// The window is Extra_Width twips wider than it was laid out for, as wide as a screen of 1024 pixels: the
// frame of the estimate's heading and the summary grid under it take the room, so that the amount boxes
// hold amounts of ten digits with their separators (the grid gives it to its 工種 column), and the grid
// editors, which take the window's place and size, show a breakdown's classes and amounts side by side.
constexpr int Extra_Width = 2355;
constexpr int Window_Width = 13005 + Extra_Width, Window_Height = 10170;
// The caption bar and border the window's outer size held besides its client area, in pixels.
constexpr int Frame_Width = 8, Frame_Height = 30;

const QColor Editable_Colour(254, 253, 224);

void Editable(QLineEdit* box) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, Editable_Colour);
    box->setPalette(p);
}

QLineEdit* Amount_Box(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setReadOnly(true);
    // A thin frame and no padding, so that the narrow boxes hold eight digits with their separators.
    box->setTextMargins(0, 0, 0, 0);
    box->setStyleSheet("QLineEdit { border: 1px solid palette(dark); padding: 0px; }");
    return box;
}

// Two paths name the same file (also when one of them does not exist yet and they are equal as written).
bool Same_File(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

// Keeps the mouse press on its way from reaching what was clicked: the press whose focus change refused what
// was typed into a box. It lasts until the events then waiting have been delivered.
class Press_Stopped : public QObject {
  public:
    explicit Press_Stopped(QObject* parent) : QObject(parent) {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { deleteLater(); });
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
               type == QEvent::MouseButtonRelease;
    }
};

}  // namespace

// The table tree's nodes behind the view. A large statement has thousands of nodes: they are held as places
// and texts in a few arrays, and the view asks for the rows it shows; an item object for each node cost more
// than all the rest of drawing the window. What a node shows is taken when the tree is drawn.
class Table_Tree_Model : public QAbstractItemModel {
  public:
    using QAbstractItemModel::QAbstractItemModel;

    void Fill(const Estimate_Model& model) {
        beginResetModel();
        Empty();
        // Slot 0 stands above the root; a node's slot is its place in the order the nodes come.
        nodes_.push_back({});
        Visit_Tree(model, [this](const Tree_Place& place, const Tree_Text& text) {
            Node node;
            node.place = place;
            node.parent = Parent_Slot(place);
            node.text_at = static_cast<std::uint32_t>(texts_.size());
            for (std::string_view piece : text) texts_.append(piece);
            node.text_size = static_cast<std::uint32_t>(texts_.size() - node.text_at);
            last_of_level_[static_cast<std::size_t>(place.level)] = static_cast<std::int32_t>(nodes_.size());
            nodes_.push_back(node);
        });
        // Each node's children one after another, in their order, by counting them first.
        first_child_.assign(nodes_.size() + 1, 0);
        for (std::size_t n = 1; n < nodes_.size(); ++n)
            ++first_child_[static_cast<std::size_t>(nodes_[n].parent) + 1];
        for (std::size_t n = 1; n < first_child_.size(); ++n) first_child_[n] += first_child_[n - 1];
        children_.resize(nodes_.size());
        std::vector<std::int32_t> filled(first_child_.begin(), first_child_.end() - 1);
        for (std::size_t n = 1; n < nodes_.size(); ++n) {
            const auto parent = static_cast<std::size_t>(nodes_[n].parent);
            nodes_[n].row = filled[parent] - first_child_[parent];
            children_[static_cast<std::size_t>(filled[parent]++)] = static_cast<std::int32_t>(n);
        }
        endResetModel();
    }

    void Clear() {
        beginResetModel();
        Empty();
        endResetModel();
    }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override {
        const std::int32_t slot = Slot(parent);
        if (column != 0 || row < 0 || row >= Child_Count(slot)) return {};
        const std::int32_t child =
            children_[static_cast<std::size_t>(first_child_[static_cast<std::size_t>(slot)] + row)];
        return createIndex(row, 0, static_cast<quintptr>(child));
    }
    QModelIndex parent(const QModelIndex& child) const override {
        if (!child.isValid()) return {};
        const Node& node = nodes_[static_cast<std::size_t>(child.internalId())];
        if (node.parent == 0) return {};
        return createIndex(nodes_[static_cast<std::size_t>(node.parent)].row, 0,
                           static_cast<quintptr>(node.parent));
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.column() > 0 ? 0 : Child_Count(Slot(parent));
    }
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    bool hasChildren(const QModelIndex& parent = {}) const override { return rowCount(parent) > 0; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const Node& node = nodes_[static_cast<std::size_t>(index.internalId())];
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return QString::fromUtf8(texts_.data() + node.text_at, static_cast<qsizetype>(node.text_size));
        if (role == Qt::UserRole) return QString::fromStdString(Tree_Key(node.place));
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

  private:
    struct Node {
        Tree_Place place;
        std::int32_t parent = 0;  // slot
        std::int32_t row = 0;     // among the parent's children
        std::uint32_t text_at = 0, text_size = 0;
    };

    void Empty() {
        nodes_.clear();
        children_.clear();
        first_child_.clear();
        texts_.clear();
        last_of_level_.fill(0);
    }
    // The nodes come each after the node above it, and the nodes below a table or row follow it before the
    // next one of its level: the node above is the last one of the level above.
    std::int32_t Parent_Slot(const Tree_Place& place) const {
        switch (place.level) {
            case Tree_Place::Level::Root:
                return 0;
            case Tree_Place::Level::Table:
                return last_of_level_[static_cast<std::size_t>(Tree_Place::Level::Root)];
            case Tree_Place::Level::Row:
                return last_of_level_[static_cast<std::size_t>(Tree_Place::Level::Table)];
            case Tree_Place::Level::Item:
                return last_of_level_[static_cast<std::size_t>(Tree_Place::Level::Row)];
        }
        return 0;
    }
    static std::int32_t Slot(const QModelIndex& index) {
        return index.isValid() ? static_cast<std::int32_t>(index.internalId()) : 0;
    }
    int Child_Count(std::int32_t slot) const {
        if (static_cast<std::size_t>(slot) + 1 >= first_child_.size()) return 0;
        return first_child_[static_cast<std::size_t>(slot) + 1] -
               first_child_[static_cast<std::size_t>(slot)];
    }

    std::vector<Node> nodes_;
    // The children of slot s are children_[first_child_[s]] up to children_[first_child_[s + 1]].
    std::vector<std::int32_t> first_child_;
    std::vector<std::int32_t> children_;
    std::string texts_;
    std::array<std::int32_t, 4> last_of_level_{};
};

std::future<Early_Statement> Read_Early(fs::path path, std::optional<common::File_Version> handed) {
    try {
        return std::async(std::launch::async, [path = std::move(path), handed] {
            Early_Statement early;
            early.path = path;
            early.handed = handed;
            {
                const Statement_Bytes bytes = Read_Statement_Bytes(path, handed ? &*handed : nullptr);
                early.version = bytes.version;
                early.read = Read_Statement(bytes, early.model);
            }  // the bytes go as soon as the statement is read from them
            return early;
        });
    } catch (const std::system_error&) {
        return {};
    }
}

frmMain::frmMain(Editor_Session& session, Editor_Dialogs& dialogs, Editor_Windows windows, QWidget* parent,
                 std::future<Early_Statement> early)
    : QMainWindow(parent), session_(session), dialogs_(dialogs), windows_(std::move(windows)),
      early_(std::move(early)) {
    setObjectName("frmMain");
    if (session_.Program_Folder.empty()) session_.Program_Folder = common::Program_Folder();
    // The load step begins with the data folder's result file: a large one takes a while to come from the
    // disk and to be read, and the controls are built meanwhile.
    if (!early_.valid()) early_ = Read_Early(session_.Data_File(), session_.Handed_Result);
    session_.Replace_Changed_File = [this](const fs::path& path) {
        return dialogs_.Yes_No(this, Q(Changed_File_Question_Text(path) + "\n上書きしますか？"), "上書き確認",
                               Editor_Dialogs::Default_Answer::Decline);
    };
    Build_Controls();
    Build_Menus();
    Connect_Header_Edits();
}

frmMain::~frmMain() = default;

void frmMain::Build_Controls() {
    auto* client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);
    const QFont font = Form_Font();

    TreeView1 = new QTreeView(client);
    TreeView1->setObjectName("TreeView1");
    tree_model_ = new Table_Tree_Model(TreeView1);
    TreeView1->setModel(tree_model_);
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(true);
    // Every node is one line of the same font: the view lays out a statement of thousands of nodes from
    // the first row's height instead of asking each node for its size.
    TreeView1->setUniformRowHeights(true);
    TreeView1->setFont(font);
    valkaro::platform::Show_Whole_Captions(*TreeView1);
    Place(TreeView1, 120, 120, 4815, 8370);
    connect(TreeView1, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { Node_Click(index.data(Qt::UserRole).toString()); });

    Frame1 = new QGroupBox("積　算　書", client);
    Frame1->setObjectName("Frame1");
    Frame1->setFont(font);
    Place(Frame1, 5160, 0, 7575 + Extra_Width, 4335);

    int label_no = 0;
    auto label = [&](const char* text, int left, int top, int width) {
        auto* l = new QLabel(text, Frame1);
        l->setObjectName(QString("Label%1").arg(++label_no));
        l->setFont(font);
        Place(l, left, top, width, 350);
        return l;
    };
    auto text_box = [&](const char* name, int top) {
        auto* box = new QLineEdit(Frame1);
        box->setObjectName(name);
        box->setFont(font);
        Editable(box);
        Place(box, 1560, top, 5800 + Extra_Width, 350);
        return box;
    };
    auto picker = [&](const char* name, int left, int top) {
        auto* p = new Date_Picker(Frame1);
        p->setObjectName(name);
        p->setToolTip("出力は和暦です");
        p->setFont(font);
        Place(p, left, top, 1575, 330);
        return p;
    };
    // The installed P Gothic draws "：" in the middle of its cell: the labels start far enough left that
    // their last character stands whole before the boxes.
    constexpr int Label_Left = 120;
    constexpr int Label_Width = 1560 - Label_Left;
    label("業　務　名　：", Label_Left, 435, Label_Width);
    txtGName = text_box("txtGName", 435);
    label("位　　　 置　：", Label_Left, 915, Label_Width);
    txtGIti = text_box("txtGIti", 915);
    label("工　　　 期　：", Label_Left, 1390, Label_Width);
    dtpGKo[0] = picker("dtpGKo(0)", 1560, 1390);
    label("～", 3240, 1390, 300);
    dtpGKo[1] = picker("dtpGKo(1)", 3600, 1390);
    label("業 務 概 要 ：", Label_Left, 1875, Label_Width);
    txtGGai = text_box("txtGGai", 1875);
    label("提　出　先  ：", Label_Left, 2355, Label_Width);
    txtGTei = text_box("txtGTei", 2355);

    label("金　　　 額　：", Label_Left, 2835, Label_Width);
    txtGKin = Amount_Box(Frame1, "txtGKin");
    Place(txtGKin, 1560, 2835, 1650, 350);
    auto* adjust_label = new Gap_Label("（調整額　　　　　　　　　） 改計", Frame1);
    adjust_label->setObjectName(QString("Label%1").arg(++label_no));
    // The adjustment and tax boxes hold nine digits with their separators, the totals beside them ten.
    Place(adjust_label, 3255, 2835, 2820, 350);
    txtMkin = Amount_Box(Frame1, "txtMkin");
    txtMkin->setReadOnly(false);
    txtMkin->setStyleSheet(
        "QLineEdit { border: 1px solid palette(dark); padding: 0px;"
        " background-color: rgb(254, 253, 224); }"
        " QLineEdit:disabled { background-color: palette(window); }");
    Place(txtMkin, 4050, 2835, 1350, 350);
    txtMkin->installEventFilter(this);
    txtAKin = Amount_Box(Frame1, "txtAKin");
    Place(txtAKin, 6090, 2835, 1650, 350);

    auto* tax_label = new Gap_Label("（消費税　　　　　　　　　） 合計", Frame1);
    tax_label->setObjectName(QString("Label%1").arg(++label_no));
    Place(tax_label, 3255, 3315, 2820, 350);
    txtGZei = Amount_Box(Frame1, "txtGZei");
    Place(txtGZei, 4050, 3315, 1350, 350);
    txtGKei = Amount_Box(Frame1, "txtGKei");
    Place(txtGKei, 6090, 3315, 1650, 350);

    label("日　　　 付　：", Label_Left, 3810, Label_Width);
    dtpGDay = picker("dtpGDay", 1560, 3810);
    for (QLineEdit* box : {txtGKin, txtMkin, txtAKin, txtGZei, txtGKei}) {
        box->setFont(font);
        box->raise();
    }
    // The installed P Gothic's digits are wider than those the boxes were sized for: the two narrow boxes
    // take them a pixel smaller.
    QFont narrow = font;
    narrow.setPixelSize(font.pixelSize() - 1);
    for (QLineEdit* box : {txtMkin, txtGZei}) {
        box->setFont(narrow);
        box->setTextMargins(-1, 0, -1, 0);
    }
    for (QLineEdit* box : {txtGKin, txtMkin, txtAKin, txtGZei, txtGKei}) Show_Texts_Whole(box);

    MSFlexGrid1 = new QTableWidget(client);
    valkaro::platform::Use_Flex_Grid_Cells(*MSFlexGrid1);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    MSFlexGrid1->setFont(font);
    MSFlexGrid1->horizontalHeader()->hide();
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->setFocusPolicy(Qt::StrongFocus);
    {
        // The selection stays highlighted when the grid has no focus.
        QPalette p = MSFlexGrid1->palette();
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   p.color(QPalette::Active, QPalette::HighlightedText));
        MSFlexGrid1->setPalette(p);
    }
    Place(MSFlexGrid1, 5160, 4560, 7575 + Extra_Width, 3975);
    connect(MSFlexGrid1, &QTableWidget::cellDoubleClicked, this, &frmMain::Grid_DblClick);

    cmdEnd = new QPushButton("終了", client);
    cmdEnd->setObjectName("cmdEnd");
    Place(cmdEnd, 10080 + Extra_Width, 8640, 1215, 375);
    cmdEnd->hide();
    cmdEdit = new QPushButton("内訳書編集", client);
    cmdEdit->setObjectName("cmdEdit");
    Place(cmdEdit, 11400 + Extra_Width, 8640, 1215, 375);
    cmdEdit->hide();
}

void frmMain::Build_Menus() {
    std::map<std::string_view, QMenu*> submenus;
    for (const Edit_Menu_Item& item : Edit_Menu_Items()) {
        QAction* action = nullptr;
        if (item.command == Menu_Command::Separator) {
            action = submenus.at(item.parent)->addSeparator();
        } else if (item.command == Menu_Command::Submenu) {
            QMenu* menu = menuBar()->addMenu(QString::fromUtf8(item.caption.data(), item.caption.size()));
            menu->setObjectName(QString::fromUtf8(item.name.data(), item.name.size()));
            submenus[item.name] = menu;
            action = menu->menuAction();
        } else {
            const QString caption = QString::fromUtf8(item.caption.data(), item.caption.size());
            action = item.parent.empty() ? menuBar()->addAction(caption)
                                         : submenus.at(item.parent)->addAction(caption);
            const std::string name(item.name);
            connect(action, &QAction::triggered, this, [this, name] { Run_Menu(name); });
        }
        action->setObjectName(QString::fromUtf8(item.name.data(), item.name.size()));
        action->setVisible(Menu_Item_Shown(item, session_.settings.Opt_File_Menu));
        menus_[std::string(item.name)] = action;
    }
}

QAction* frmMain::Menu(std::string_view name) const {
    auto found = menus_.find(name);
    return found == menus_.end() ? nullptr : found->second;
}

void frmMain::Connect_Header_Edits() {
    auto store = [this](QLineEdit* box, auto member) {
        Refuse_Quotes(box, dialogs_);
        connect(box, &QLineEdit::textChanged, this, [this, member](const QString& text) {
            if (!filling_) member(session_.model) = S(text);
        });
    };
    store(txtGName, [](Estimate_Model& m) -> std::string& { return m.Head_Blocks[1].Title; });
    store(txtGIti, [](Estimate_Model& m) -> std::string& { return m.Statement_Head.Location; });
    store(txtGGai, [](Estimate_Model& m) -> std::string& { return m.Statement_Head.Summary; });
    store(txtGTei, [](Estimate_Model& m) -> std::string& { return m.Statement_Head.Submit_To; });
    auto store_date = [this](Date_Picker* picker, const char* title, auto member) {
        picker->Set_Refusal([this, title](Date_Picker* refused, const QString& message) {
            dialogs_.Warning(refused, message, title);
        });
        connect(picker, &Date_Picker::Date_Changed, this, [this, picker, member] {
            if (!filling_) member(session_.model) = picker->Date_Text();
        });
    };
    store_date(dtpGKo[0], "工期",
               [](Estimate_Model& m) -> std::string& { return m.Statement_Head.Period_From; });
    store_date(dtpGKo[1], "工期",
               [](Estimate_Model& m) -> std::string& { return m.Statement_Head.Period_To; });
    store_date(dtpGDay, "日付",
               [](Estimate_Model& m) -> std::string& { return m.Statement_Head.Issue_Date; });
}

bool frmMain::Form_Load() {
    resize(common::Px(Window_Width) - Frame_Width, common::Px(Window_Height) - Frame_Height);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - common::Px(Window_Width)) / 2,
             area.y() + (area.height() - common::Px(Window_Height)) / 2);
    }
    const Settings_Report settei = Settei_Read(session_.Program_Folder, session_.settings);
    Grid_Reset();
    const fs::path data_file = session_.Data_File();
    session_.Data_Path = data_file.string();
    // The output settings are read with the statement at the start; afterwards the dialog keeps them.
    const Settings_Report pout = POut_Read(session_.Program_Folder, session_.settings);
    // What the settings files could not give is told once, before the statement: the editor goes on with
    // what it has for those values.
    std::string unread;
    for (const Settings_Report* report : {&settei, &pout})
        if (!report->ok) unread += (unread.empty() ? "" : "\n") + report->message;
    if (!unread.empty())
        dialogs_.Warning(this, Q(unread + "\n読めなかった設定は初期値のままにしました。"), "設定データ");
    // A statement handed on by a calculation is read from the file it handed on alone, this once.
    const std::optional<common::File_Version> handed = std::exchange(session_.Handed_Result, std::nullopt);
    if (!Read_Into_Session(data_file, handed)) return false;
    session_.Snapshot_Path = (session_.Program_Folder / "data" / Snapshot_File_Name).string();
    // The tree and the recalculation come after the snapshot's text, while its file goes to the disk; what
    // they show, and the order of any message, is as the snapshot written first and FileOpen_View after.
    std::optional<Recalc_Report> recalculated;
    auto tree_and_recalc = [&] {
        filling_ = true;
        Show_Tree();
        TreeView1->expandAll();
        filling_ = false;
        recalculated = session_.Recalc();
    };
    Write_Statement(session_.Snapshot_Path, false, tree_and_recalc);
    if (!recalculated) tree_and_recalc();
    Apply_Output_Settings();
    Set_Caption();
    Show_Recalc(*recalculated);
    filling_ = true;
    Show_Header(Build_Header(session_.model));
    Show_Grid(Build_Grid_Lines(session_.model));
    filling_ = false;
    Saved_Grid_Row = 1;
    Saved_Grid_Col = 0;
    if (std::exchange(session_.Handed_Not_Of_Entries, false))
        dialogs_.Message(this, Q(common::Handed_Not_Of_Entries_Notice), "計算結果");
    return true;
}

bool frmMain::Read_Into_Session(const fs::path& path, const std::optional<common::File_Version>& handed) {
    std::optional<Early_Statement> early;
    if (early_.valid()) early = early_.get();
    // The version is the one of the file the bytes were read from, looked at through the reading itself: a
    // file another program puts at the name before or after is not taken for it, and one written over where
    // it stands while it is read counts as changed. A statement read earlier serves while the file is the
    // version it was read from, read as this reading reads.
    common::File_Version version;
    Statement_Read read;
    if (early && early->path == path && early->handed == handed &&
        common::Version_Of(path) == early->version) {
        version = early->version;
        read = std::move(early->read);
        if (read.report.ok) {
            // Reading leaves the selection the editor windows share alone.
            Estimate_Model& model = early->model;
            model.Current_Table = session_.model.Current_Table;
            model.Current_Row = session_.model.Current_Row;
            model.Current_Item = session_.model.Current_Item;
            session_.model = std::move(model);
        }
    } else {
        early.reset();
        const Statement_Bytes bytes = Read_Statement_Bytes(path, handed ? &*handed : nullptr);
        version = bytes.version;
        read = Read_Statement(bytes, session_.model);
    }
    if (!read.report.ok) {
        std::string text = read.report.message;
        if (!read.report.detail.empty()) text += "\n" + common::Read_Detail_Text(read.report.detail);
        dialogs_.Warning(this, Q(text), Q(read.report.title));
        return false;
    }
    session_.Known_Versions.Note(path, version);
    session_.Statement_Opened();
    if (read.cut_short) session_.Cut_Short_Paths.push_back(path.string());
    if (read.cut_short) dialogs_.Message(this, Q(read.notice), "入力データチェック");
    return true;
}

void frmMain::Grid_Reset() {
    TreeView1->update();
    MSFlexGrid1->hide();
    MSFlexGrid1->clear();
    MSFlexGrid1->setRowCount(Grid_Lines);
    MSFlexGrid1->setColumnCount(Grid_Columns);
    for (int c = 0; c < Grid_Columns; ++c) {
        const Grid_Column& column = Grid_Columns_Table[static_cast<std::size_t>(c)];
        MSFlexGrid1->setColumnWidth(c, common::Px(column.width_twips + (c == 0 ? Extra_Width : 0)));
        MSFlexGrid1->setColumnHidden(c, column.width_twips == 0);
        auto* heading = new QTableWidgetItem(column.heading);
        heading->setTextAlignment(Qt::AlignCenter);
        heading->setFlags(Qt::ItemIsEnabled);
        heading->setBackground(palette().color(QPalette::Button));
        MSFlexGrid1->setItem(0, c, heading);
    }
    for (int r = 0; r < Grid_Lines; ++r) MSFlexGrid1->setRowHeight(r, common::Px(Grid_Line_Height_Twips));
    MSFlexGrid1->setCurrentCell(1, 0);
    MSFlexGrid1->show();
}

void frmMain::Show_Header(const Header_Texts& h) {
    txtGName->setText(Q(h.txtGName));
    txtGKin->setText(Q(h.txtGKin));
    txtMkin->setText(Q(h.txtMkin));
    txtAKin->setText(Q(h.txtAKin));
    txtGIti->setText(Q(h.txtGIti));
    txtGGai->setText(Q(h.txtGGai));
    txtGTei->setText(Q(h.txtGTei));
    dtpGKo[0]->Set_Date_Text(h.Period_From);
    dtpGKo[1]->Set_Date_Text(h.Period_To);
    dtpGDay->Set_Date_Text(h.Issue_Date);
    txtGZei->setText(Q(h.txtGZei));
    txtGKei->setText(Q(h.txtGKei));
}

void frmMain::Show_Tree() {
    tree_model_->Fill(session_.model);
}

void frmMain::Show_Grid(const std::vector<Grid_Cells>& lines) {
    if (static_cast<int>(lines.size()) + 1 > MSFlexGrid1->rowCount()) {
        const int old = MSFlexGrid1->rowCount();
        MSFlexGrid1->setRowCount(static_cast<int>(lines.size()) + 1);
        for (int r = old; r < MSFlexGrid1->rowCount(); ++r)
            MSFlexGrid1->setRowHeight(r, common::Px(Grid_Line_Height_Twips));
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (int c = 0; c < Grid_Columns; ++c) {
            auto* cell = new QTableWidgetItem(Q(lines[i][static_cast<std::size_t>(c)]));
            switch (Grid_Columns_Table[static_cast<std::size_t>(c)].align) {
                case Grid_Column::Align::Left:
                    cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                    break;
                case Grid_Column::Align::Centre:
                    cell->setTextAlignment(Qt::AlignCenter);
                    break;
                case Grid_Column::Align::Right:
                    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    break;
            }
            MSFlexGrid1->setItem(static_cast<int>(i) + 1, c, cell);
        }
    }
}

void frmMain::Init_View() {
    filling_ = true;
    Show_Header(Build_Header(session_.model));
    Show_Tree();
    Show_Grid(Build_Grid_Lines(session_.model));
    TreeView1->expandAll();
    filling_ = false;
    Tell_Closing_Notice(this);
}

void frmMain::Tell_Closing_Notice(QWidget* window) {
    const std::string notice = session_.Take_Closing_Notice();
    if (!notice.empty()) dialogs_.Message(window, Q(notice), Closing_Notice_Title);
}

void frmMain::FileOpen_View() {
    Recalc();
    Init_View();  // which leaves the tree expanded
}

Recalc_Report frmMain::Recalc() {
    Recalc_Report report = session_.Recalc();
    Show_Recalc(report);
    return report;
}

void frmMain::Show_Recalc(const Recalc_Report& report) {
    const Header_Texts h = Header_From_Report(session_.model, report);
    txtGKin->setText(Q(h.txtGKin));
    txtMkin->setText(Q(h.txtMkin));
    txtAKin->setText(Q(h.txtAKin));
    txtGZei->setText(Q(h.txtGZei));
    txtGKei->setText(Q(h.txtGKei));
    if (!report.ok) {
        dialogs_.Warning(this, Q(report.message), "再計算");
        return;
    }
    if (report.Grid_Line >= 1 && report.Grid_Line < MSFlexGrid1->rowCount())
        MSFlexGrid1->setCurrentCell(report.Grid_Line, std::max(0, MSFlexGrid1->currentColumn()));
}

void frmMain::Apply_Output_Settings() {
    for (const Edit_Menu_Item& item : Edit_Menu_Items())
        if (item.shown == Menu_Shown::File_Menu)
            menus_.at(std::string(item.name))
                ->setVisible(Menu_Item_Shown(item, session_.settings.Opt_File_Menu));
    txtMkin->setEnabled(session_.settings.Opt_Round_Mode == 0);
}

void frmMain::Set_Caption() {
    setWindowTitle(Q(session_.settings.Display_Name + " Edit " + session_.Data_Path));
}

QStringList frmMain::File_Filters() const {
    return {Q(session_.settings.Display_Name) + "出力データ (*.dat *.DAT)", "*.* (*)"};
}

QString frmMain::Data_Folder_Text() const {
    return Q(common::Resolve_In(session_.Program_Folder, "data").string());
}

void frmMain::Select_Line_From(int line, int column) {
    if (line < 0 || line >= MSFlexGrid1->rowCount() || column < 0 || column >= Grid_Columns) return;
    MSFlexGrid1->setCurrentCell(line, column);
    MSFlexGrid1->clearSelection();
    MSFlexGrid1->setRangeSelected(QTableWidgetSelectionRange(line, column, line, Grid_Columns - 1), true);
}

void frmMain::Run_Menu(std::string_view name) {
    const Edit_Menu_Item* found = nullptr;
    for (const Edit_Menu_Item& item : Edit_Menu_Items())
        if (item.name == name) found = &item;
    if (!found) return;
    auto call = [this](const std::function<void(frmMain&)>& window) {
        if (window) window(*this);
    };
    switch (found->command) {
        case Menu_Command::File_Open:
            mnuFileOpen_Click();
            break;
        case Menu_Command::File_Save:
            mnuFileSave_Click();
            break;
        case Menu_Command::File_Save_As:
            mnuFileSaveN_Click();
            break;
        case Menu_Command::Print_Preview:
            if (!Enter_Typed()) return;
            session_.Output_Mode = 0;
            call(windows_.Output_Launcher);
            break;
        case Menu_Command::File_Exit:
            close();
            break;
        case Menu_Command::Excel_Output:
            if (!Enter_Typed()) return;
            session_.Output_Mode = 1;
            call(windows_.Output_Launcher);
            break;
        case Menu_Command::Output_Settings:
            mnuPSet_Click();
            break;
        case Menu_Command::Cover_Workbook:
            mnuESet_Click();
            break;
        case Menu_Command::Quantity_Adjust:
            if (!Enter_Typed()) return;
            session_.KPer_Scope = 2;
            call(windows_.Quantity_Percentage);
            break;
        case Menu_Command::System_Check:
            mnuHelpCheck_Click();
            break;
        case Menu_Command::Support_Page:
            mnuHP_Click();
            break;
        case Menu_Command::About:
            call(windows_.About_Box);
            break;
        case Menu_Command::Submenu:
        case Menu_Command::Separator:
            break;
    }
}

void frmMain::mnuFileOpen_Click() {
    const std::optional<QString> chosen = dialogs_.Open_File(this, Data_Folder_Text(), File_Filters());
    if (!chosen) return;
    const fs::path path = chosen->toStdString();
    if (!Read_Into_Session(path)) return;  // the statement, Data_Path and caption stay as they were
    session_.Data_Path = path.string();
    tree_model_->Clear();
    Grid_Reset();
    Set_Caption();
    FileOpen_View();
    Select_Line_From(1, 0);
}

void frmMain::mnuFileSave_Click() {
    if (!Enter_Typed()) return;
    Write_Statement(session_.Data_Path);
}

void frmMain::mnuFileSaveN_Click() {
    if (!Enter_Typed()) return;
    Save_Elsewhere();
}

void frmMain::mnuPSet_Click() {
    // The recalculation after the dialog shows the adjustment in force.
    if (!Enter_Typed()) return;
    dlgPSet dialog(session_, dialogs_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    Apply_Output_Settings();
    Recalc();
}

void frmMain::mnuESet_Click() {
    const auto workbook = common::Find_Existing(session_.Program_Folder / Cover_Workbook_Name);
    if (!workbook) {
        dialogs_.Warning(
            this, Q((session_.Program_Folder / Cover_Workbook_Name).string() + " がありません。"), "鑑編集");
        return;
    }
    if (!dialogs_.Open_Document(*workbook))
        dialogs_.Warning(this, Q(workbook->string() + " を開くアプリケーションがありません。"), "鑑編集");
}

void frmMain::mnuHelpCheck_Click() {
    const auto program = common::Find_Existing(session_.Program_Folder / Check_Program_Name);
    if (!program) {
        dialogs_.Warning(this, Q((session_.Program_Folder / Check_Program_Name).string() + " がありません。"),
                         "ｼｽﾃﾑﾁｪｯｸ");
        return;
    }
    if (!dialogs_.Start_Program(*program))
        dialogs_.Warning(this, Q(program->string() + " を起動できませんでした。"), "ｼｽﾃﾑﾁｪｯｸ");
}

void frmMain::mnuHP_Click() {
    const fs::path readme = common::Resolve_In(session_.Program_Folder, "README.md");
    if (!dialogs_.Open_Document(readme))
        dialogs_.Warning(this, Q(readme.string() + " を開けませんでした。"), "ｻﾎﾟｰﾄHP");
}

void frmMain::Node_Click(const QString& key) {
    const Node_Target target = Node_Click_Target(S(key));
    Estimate_Model& model = session_.model;
    switch (target.kind) {
        case Node_Target::Kind::None:
            return;
        case Node_Target::Kind::Table:
            if (!Enter_Typed()) return;
            model.Current_Table = target.table;
            if (windows_.Row_Editor) windows_.Row_Editor(*this);
            return;
        case Node_Target::Kind::Item:
            if (!Enter_Typed()) return;
            model.Current_Table = target.table;
            model.Current_Row = target.row;
            model.Current_Item = target.item;
            if (windows_.Breakdown_Editor) windows_.Breakdown_Editor(*this);
            return;
    }
}

void frmMain::Grid_DblClick(int line, int column) {
    Saved_Grid_Row = line;
    Saved_Grid_Col = column;
    const QTableWidgetItem* key_cell = MSFlexGrid1->item(line, Grid_Key_Column);
    const std::optional<std::int32_t> table = key_cell ? Grid_Key_Table(S(key_cell->text())) : std::nullopt;
    const auto& tables = session_.model.Estimate_Tables;
    if (!table || *table < 1 || static_cast<std::size_t>(*table) >= tables.size() ||
        tables[static_cast<std::size_t>(*table)].Row_Count == 0) {
        dialogs_.Message(this, "編集項目ではありません。", "編集確認");
        return;
    }
    if (!Enter_Typed()) return;
    session_.model.Current_Table = *table;
    if (windows_.Row_Editor) windows_.Row_Editor(*this);
}

bool frmMain::Adjustment_Entered() {
    if (!txtMkin->isEnabled()) return true;
    const std::string typed = S(txtMkin->text());
    const std::optional<std::int64_t> amount = Adjustment_From_Text(typed);
    if (!amount) {
        // The adjustment in force stays, and the box shows it again.
        const auto in_force = static_cast<double>(session_.model.Statement_Head.Adjust_Amount);
        txtMkin->setText(Q(Amount_Box_Text(in_force)));
        dialogs_.Warning(this, Q(Adjustment_Refusal_Text(typed)), "調整額");
        txtMkin->setFocus();
        return false;
    }
    session_.model.Statement_Head.Adjust_Amount = *amount;
    Recalc();
    return true;
}

bool frmMain::Enter_Typed() {
    if (!valkaro::platform::Settle_Date_Boxes(this)) return false;
    // Every showing of the box (the view, a recalculation, a refusal) leaves it unmodified: a modified box
    // holds what the estimator typed since.
    if (!txtMkin->isModified()) return true;
    return Adjustment_Entered();
}

frmMain::Write_Outcome frmMain::Write_Statement(const fs::path& path, bool confirm_replace,
                                                const std::function<void()>& meanwhile) {
    if (session_.Known_Versions.Changed_Since_Known(path)) {
        // Another program put its statement there after this editor read it: it is not replaced unasked.
        const int chosen =
            dialogs_.Choose(this, Q(Changed_File_Question_Text(path) + "\n編集した内容をどうしますか？"),
                            "上書き確認", {"別名で保存", "上書き", "キャンセル"});
        if (chosen == 0) return Save_Elsewhere();
        if (chosen != 1) return Write_Outcome::Cancelled;
    }
    std::error_code ec;
    // The file chosen may be another estimate: Return keeps it.
    if (confirm_replace && fs::exists(path, ec) &&
        !dialogs_.Ok_Cancel(this, "データを上書きします。", "名前を付けて保存",
                            Editor_Dialogs::Default_Answer::Decline))
        return Write_Outcome::Declined;
    auto& cut = session_.Cut_Short_Paths;
    const auto cut_file =
        std::find_if(cut.begin(), cut.end(), [&](const std::string& p) { return Same_File(path, p); });
    const bool over_cut_file = cut_file != cut.end();
    // What the file holds beyond the place it was cut at goes with OK: Return keeps it.
    if (over_cut_file &&
        !dialogs_.Ok_Cancel(
            this,
            Q(path.string() + " は途中で切れていたファイルです。読み込めたところまでの内容で上書きします。"),
            "上書き確認", Editor_Dialogs::Default_Answer::Decline))
        return Write_Outcome::Declined;
    Estimate_File_Writing writing(path, session_.model);
    if (meanwhile) meanwhile();
    const Write_Report report = writing.Finish();
    if (!report.ok) {
        dialogs_.Warning(this, Q(Write_Failure_Text(path, report)), "保存エラー");
        return Write_Outcome::Failed;
    }
    session_.Known_Versions.Note(path, report.version);
    if (over_cut_file) cut.erase(cut_file);
    if (!report.notice.empty()) dialogs_.Message(this, Q(report.notice), "保存");
    return Write_Outcome::Written;
}

frmMain::Write_Outcome frmMain::Save_Elsewhere() {
    const std::optional<QString> chosen = dialogs_.Save_File(this, Q(session_.Data_Path), File_Filters());
    if (!chosen) return Write_Outcome::Cancelled;
    const fs::path path = chosen->toStdString();
    const Write_Outcome outcome = Write_Statement(path, true);
    if (outcome == Write_Outcome::Written) {
        session_.Data_Path = path.string();
        Set_Caption();
    }
    return outcome;
}

bool frmMain::Write_On_Close() {
    if (!Enter_Typed()) return false;
    const Write_Outcome outcome = Write_Statement(session_.Data_File());
    if (outcome == Write_Outcome::Cancelled) return false;
    if (outcome != Write_Outcome::Failed) return true;
    return dialogs_.Yes_No(this, "保存せずに終了しますか？\n（いいえを選ぶと編集を続けます）", "終了確認",
                           Editor_Dialogs::Default_Answer::Decline);
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        if (!Write_On_Close()) {
            event->ignore();
            return;
        }
        closed_ = true;
        emit Closed();
    }
    event->accept();
}

namespace {

// A dialog holding text the estimator typed into one of its boxes since it opened.
bool Holds_Typed_Text(const QDialog& dialog) {
    for (const QLineEdit* box : dialog.findChildren<QLineEdit*>())
        if (box->isVisible() && !box->isReadOnly() && box->isModified()) return true;
    return false;
}

}  // namespace

bool frmMain::Close_Request() {
    // A dialog open over the editor comes first. 単価変更 has no way out but its "OK": what was typed there is
    // bound to go in, so it goes in now as its "OK" takes it, and a refusal keeps it open and the editor
    // with it. Any other dialog holding a typed text has a キャンセル beside its OK: which of the two the
    // estimator meant is not known, and either taken in his stead could lose what he did, so the dialog
    // stays as it stands and the editor does not close.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(w);
        if (!dialog || !dialog->isVisible()) continue;
        if (auto* classes = qobject_cast<dlgSetB*>(dialog)) {
            classes->OK_Click();
            if (classes->isVisible()) return false;
        } else if (Holds_Typed_Text(*dialog)) {
            return false;
        }
    }
    // The grid editors close only by their "OK": what was typed into them goes into the statement the
    // closing writes, or a refusal keeps the editor open.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* editor = qobject_cast<Grid_Editor*>(w);
            editor && editor->isVisible() && !editor->Take_Typed())
            return false;
    return Close_With_Windows();
}

bool frmMain::Session_End() {
    // Each box settled on its own, as a refusal stops Enter_Typed at the first: a refused text is put back as
    // it stood before (the grid's box closed, the dates and 調整額 showing what is in force), so the closing
    // below finds nothing left to refuse.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* editor = qobject_cast<Grid_Editor*>(w); editor && editor->isVisible()) editor->Take_Typed();
    valkaro::platform::Settle_Date_Boxes(this);
    if (txtMkin->isModified()) Adjustment_Entered();
    return Close_With_Windows();
}

bool frmMain::Close_With_Windows() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible() || qobject_cast<QMenu*>(w)) continue;
        w->close();
    }
    close();
    return closed_;
}

bool frmMain::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Select_Line_From(Saved_Grid_Row, Saved_Grid_Col);
    return QMainWindow::event(event);
}

void frmMain::Adjustment_Left(Qt::FocusReason reason) {
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
    // Enter and Tab entered it already, and every showing of the box leaves it unmodified.
    if (!txtMkin->isModified()) return;
    if (!Adjustment_Entered()) new Press_Stopped(this);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtMkin && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // A refused text keeps the focus in the box: Tab goes nowhere.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab)
            if (!Adjustment_Entered()) return true;
    }
    if (watched == txtMkin && event->type() == QEvent::FocusOut)
        Adjustment_Left(static_cast<QFocusEvent*>(event)->reason());
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace editor::ui
