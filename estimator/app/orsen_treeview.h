// Orsen_treeview: the work-item tree window docked at the left of the main window, with the button that
// expands the tree with its check marks or collapses it again.
#pragma once

#include <QWidget>
#include <functional>

#include "estimator/app/core/tree_marks.h"
#include "estimator/project/global_block.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace valkaro::app {

class Orsen_treeview : public QWidget, public Check_Tree {
    Q_OBJECT
  public:
    Orsen_treeview(Global_Block& g, QWidget* parent = nullptr);
    // The unload step: the data-entry forms open at the left edge again.
    ~Orsen_treeview() override { g_.Form_Left = 0; }

    // Check_Tree over TreeView1.
    int Node_Count() const override;
    std::string Node_Key(int index) const override;
    std::string Node_Parent_Key(int index) const override;
    void Set_Checked(std::string_view key, bool checked) override;
    void Expand(std::string_view key) override;

    QTreeWidgetItem* Node(std::string_view key) const;
    bool Is_Checked(std::string_view key) const;
    void Command1_Click();
    void Clear_Marks();
    QPushButton* Command1() const { return command1_; }
    // The button's height in pixels; the button and the tree control fitted to the window's size.
    int Button_Height() const;
    void Fit_Controls();
    QTreeWidget* TreeView1() const { return tree_; }

    // Called with the clicked node's key.
    std::function<void(const std::string&)> on_node_click;

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    Global_Block& g_;
    QPushButton* command1_;
    QTreeWidget* tree_;
    int tree_expanded_ = 0;
    std::vector<QTreeWidgetItem*> nodes_;
};

}  // namespace valkaro::app
