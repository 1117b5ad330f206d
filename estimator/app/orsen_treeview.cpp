#include "estimator/app/orsen_treeview.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidget>
#include <algorithm>

#include "estimator/app/core/tree_layout.h"
#include "estimator/app/core/work_item_tree.h"
#include "estimator/app/twips.h"
#include "platform/desktop/desktop.h"

namespace valkaro::app {

namespace {
constexpr int Key_Role = Qt::UserRole;
constexpr int Parent_Role = Qt::UserRole + 1;
}  // namespace

Orsen_treeview::Orsen_treeview(Global_Block& g, QWidget* parent) : QWidget(parent), g_(g) {
    setObjectName("Orsen_treeview");
    setWindowTitle("データ入力");
    QFont f("IPAPGothic");
    f.setPointSizeF(8.25);
    setFont(f);
    // Placed by hand, as designed: the button strip above the tree (Fit_Controls).
    command1_ = new QPushButton("open", this);
    command1_->setObjectName("Command1");
    tree_ = new QTreeWidget(this);
    tree_->setObjectName("TreeView1");
    tree_->setHeaderHidden(true);
    platform::Show_Whole_Captions(*tree_);
    tree_->setIndentation(12);  // narrow steps, so more of each caption shows before the tree scrolls
    QFont tf("IPAGothic");
    tf.setPointSizeF(8.25);
    tree_->setFont(tf);
    command1_->raise();
    resize(Px(Tree_Window_Width), Px(7800));

    std::map<std::string_view, QTreeWidgetItem*> by_key;
    for (const Tree_Node& n : Work_Item_Tree_Nodes()) {
        QTreeWidgetItem* parent_item = nullptr;
        if (!n.parent.empty()) {
            auto it = by_key.find(n.parent);
            if (it == by_key.end()) continue;  // a node whose parent is missing is not added
            parent_item = it->second;
        }
        auto* item = parent_item ? new QTreeWidgetItem(parent_item) : new QTreeWidgetItem(tree_);
        item->setText(0, QString::fromUtf8(n.caption.data(), static_cast<int>(n.caption.size())));
        item->setData(0, Key_Role, QString::fromUtf8(n.key.data(), static_cast<int>(n.key.size())));
        item->setData(0, Parent_Role, QString::fromUtf8(n.parent.data(), static_cast<int>(n.parent.size())));
        item->setCheckState(0, Qt::Unchecked);
        by_key[n.key] = item;
        nodes_.push_back(item);
    }
    // The slot tables are stored at every load of the window.
    app::Fill_Slot_Tables(Slot_Tables{g_.Work_Item_Keys, g_.Work_Item_Flag_Index});

    connect(command1_, &QPushButton::clicked, this, &Orsen_treeview::Command1_Click);
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        if (on_node_click) on_node_click(item->data(0, Key_Role).toString().toStdString());
    });
}

int Orsen_treeview::Button_Height() const {
    return Px(165) + 6;  // the design height, and room for the caption at this font
}

void Orsen_treeview::Fit_Controls() {
    // The tree control is 100 twips shorter than the window and as wide; the button 10 twips narrower than
    // the tree. The tree starts below the button, so it is held inside the window.
    const int button = Button_Height();
    const int tree_width = width();
    command1_->setGeometry(0, 0, std::max(0, Px(Tree_Button_Width(Twips(tree_width)))), button);
    const int tree_height = std::min(Px(Tree_Control_Height(Twips(height()))), height() - button);
    tree_->setGeometry(0, button, tree_width, std::max(0, tree_height));
}

void Orsen_treeview::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Fit_Controls();
}

int Orsen_treeview::Node_Count() const {
    return static_cast<int>(nodes_.size());
}
std::string Orsen_treeview::Node_Key(int i) const {
    return nodes_[i]->data(0, Key_Role).toString().toStdString();
}
std::string Orsen_treeview::Node_Parent_Key(int i) const {
    return nodes_[i]->data(0, Parent_Role).toString().toStdString();
}

QTreeWidgetItem* Orsen_treeview::Node(std::string_view key) const {
    const QString k = QString::fromUtf8(key.data(), static_cast<int>(key.size()));
    for (auto* n : nodes_)
        if (n->data(0, Key_Role).toString() == k) return n;
    return nullptr;
}

bool Orsen_treeview::Is_Checked(std::string_view key) const {
    auto* n = Node(key);
    return n && n->checkState(0) == Qt::Checked;
}

void Orsen_treeview::Set_Checked(std::string_view key, bool checked) {
    if (auto* n = Node(key)) n->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void Orsen_treeview::Expand(std::string_view key) {
    if (auto* n = Node(key)) n->setExpanded(true);
}

void Orsen_treeview::Clear_Marks() {
    for (auto* n : nodes_) n->setCheckState(0, Qt::Unchecked);
}

void Orsen_treeview::Command1_Click() {
    resize(Px(Tree_Window_Width), height());
    if (tree_expanded_ == 0) {
        for (auto* n : nodes_) n->setExpanded(true);
        Mark_Tree(*this, g_.Work_Item_Keys, g_.Work_Item_Flag_Index, g_.Work_Item_Flags,
                  {.expand_used = true});
        tree_expanded_ = 1;
        command1_->setText("close");
    } else {
        for (auto* n : nodes_) n->setExpanded(false);
        tree_expanded_ = 0;
        command1_->setText("open");
    }
}

}  // namespace valkaro::app
