/*
 * Builds a tree of work items with check boxes from a node table and switches it between a narrow
 * closed and a wide open state. The constructor fills the widget, nodes_ and the slot tables, and
 * clicks on an item go out to the host as its key. Opening hands this object to Mark_Tree as a
 * Check_Tree, with the slot tables and the work-item flags, so the marks are set through the
 * key-based methods below. Sizes pass between pixels for Qt and twips for the layout functions and
 * g_.Form_Left.
 */
#include "estimator/app/orsen_norin_treeview.h"

#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <map>

#include "estimator/app/core/work_item_tree.h"
#include "estimator/app/twips.h"
#include "platform/desktop/desktop.h"

namespace valkaro::app {

namespace {
constexpr int Key_Role = Qt::UserRole;
constexpr int Parent_Role = Qt::UserRole + 1;
constexpr int Older_Tree_Last_Slot = 80;
// In twips, so both go through Px before they reach resize.
constexpr double Open_Width = 2200, Closed_Width = 1900;

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}
}  // namespace

orsen_norin_treeview::orsen_norin_treeview(Global_Block& g, Host host, QWidget* parent)
    : QWidget(parent), g_(g), host_(std::move(host)) {
    setObjectName("orsen_norin_treeview");
    setWindowTitle("Form1");
    command1_ = new QPushButton("open", this);
    command1_->setObjectName("Command1");
    tree_ = new QTreeWidget(this);
    tree_->setObjectName("TreeView1");
    tree_->setHeaderHidden(true);
    platform::Show_Whole_Captions(*tree_);
    QFont f("IPAPGothic");
    f.setPointSizeF(8.25);
    tree_->setFont(f);
    // The tree was created after the button and would otherwise lie above it where the two
    // overlap.
    command1_->raise();

    // Finds parents while the table is read once from top to bottom: a parent has to come before
    // its children, and a node whose parent key is not yet known is left out.
    std::map<std::string_view, QTreeWidgetItem*> by_key;
    for (const Tree_Node& n : Older_Agri_Tree_Nodes()) {
        QTreeWidgetItem* parent_item = nullptr;
        if (!n.parent.empty()) {
            auto it = by_key.find(n.parent);
            if (it == by_key.end()) continue;
            parent_item = it->second;
        }
        auto* item = parent_item ? new QTreeWidgetItem(parent_item) : new QTreeWidgetItem(tree_);
        item->setText(0, Q(n.caption));
        item->setData(0, Key_Role, Q(n.key));
        item->setData(0, Parent_Role, Q(n.parent));
        // Setting a state, even Unchecked, is what gives the item its check box.
        item->setCheckState(0, Qt::Unchecked);
        by_key[n.key] = item;
        nodes_.push_back(item);
    }
    // The load step's place: height from the main window, as at each resize.
    const Tree_Layout_Input in = host_.layout ? host_.layout() : Tree_Layout_Input{};
    // The size has to be set before Fit_Controls, which works from the window's current width and
    // height.
    resize(Px(Closed_Width), Px(Usable_Tree_Height(Tree_Resize_Height(in), Twips(Button_Height()))));
    Fit_Controls();
    // Its own slot tables: those of the main tree up to slot 74, slot 8 naming "as3".
    Fill_Older_Agri_Slot_Tables(Slot_Tables{keys_, flag_index_});

    connect(command1_, &QPushButton::clicked, this, &orsen_norin_treeview::Command1_Click);
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        if (host_.node_click) host_.node_click(item->data(0, Key_Role).toString().toStdString());
    });
}

int orsen_norin_treeview::Button_Height() const {
    return Px(165) + 6;
}

// Puts the button across the top and the tree under it. The tree's height is cut to what remains
// below the button and never goes below 0: 10 pixels of window under a 17-pixel button leave -7,
// taken as 0.
void orsen_norin_treeview::Fit_Controls() {
    const int button = Button_Height();
    command1_->setGeometry(0, 0, std::max(0, Px(Tree_Button_Width(Twips(width())))), button);
    tree_->setGeometry(0, button, width(),
                       std::max(0, std::min(Px(Tree_Control_Height(Twips(height()))), height() - button)));
}

// With the tree hidden, or no host function to ask, Form_Left becomes 0 and the size stays as it
// is. Otherwise only the height follows the main window; the width is kept, so an open tree stays
// wide, and is published in twips as Form_Left.
void orsen_norin_treeview::Resize_Step() {
    if (!host_.tree_shown || !host_.tree_shown()) {
        g_.Form_Left = 0;
        return;
    }
    const Tree_Layout_Input in = host_.layout ? host_.layout() : Tree_Layout_Input{};
    resize(width(), Px(Usable_Tree_Height(Tree_Resize_Height(in), Twips(Button_Height()))));
    Fit_Controls();
    g_.Form_Left = Twips(width());
    if (auto* frame = parentWidget()) frame->move(0, 0);
}

int orsen_norin_treeview::Node_Count() const {
    return static_cast<int>(nodes_.size());
}
// The index is not checked: it must lie from 0 to Node_Count() - 1, in the order of the node
// table.
std::string orsen_norin_treeview::Node_Key(int i) const {
    return nodes_[i]->data(0, Key_Role).toString().toStdString();
}
std::string orsen_norin_treeview::Node_Parent_Key(int i) const {
    return nodes_[i]->data(0, Parent_Role).toString().toStdString();
}
// Searches in table order and gives the first match, or null for an unknown key; the callers below
// then do nothing or answer false.
QTreeWidgetItem* orsen_norin_treeview::Node(std::string_view key) const {
    const QString k = Q(key);
    for (auto* n : nodes_)
        if (n->data(0, Key_Role).toString() == k) return n;
    return nullptr;
}
bool orsen_norin_treeview::Is_Checked(std::string_view key) const {
    auto* n = Node(key);
    return n && n->checkState(0) == Qt::Checked;
}
void orsen_norin_treeview::Set_Checked(std::string_view key, bool checked) {
    if (auto* n = Node(key)) n->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}
void orsen_norin_treeview::Expand(std::string_view key) {
    if (auto* n = Node(key)) n->setExpanded(true);
}

// The work-item flags are read only on opening; closing folds the nodes and leaves their check
// marks.
void orsen_norin_treeview::Command1_Click() {
    if (Tree_Open_State == 0) {
        resize(Px(Open_Width), height());
        for (auto* n : nodes_) n->setExpanded(true);
        // Slots up to 80 only; nothing is unchecked and no root is marked.
        Mark_Tree(*this, keys_, flag_index_, g_.Work_Item_Flags,
                  {.last_slot = Older_Tree_Last_Slot, .uncheck_unused = false, .mark_root = false});
        Tree_Open_State = 1;
        command1_->setText("close");
    } else {
        for (auto* n : nodes_) n->setExpanded(false);
        Tree_Open_State = 0;
        command1_->setText("open");
        resize(Px(Closed_Width), height());
    }
    Fit_Controls();
    if (auto* frame = parentWidget()) frame->move(0, 0);
}

}  // namespace valkaro::app
