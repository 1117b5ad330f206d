// orsen_norin_treeview: the older, smaller tree of the agricultural surveying and design work items. Nothing
// in the program shows it; when loaded it works like the work-item tree with its own nodes, its own slot
// tables (so the main tree's slots stay as they are) and its own table of forms for a node click.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "estimator/app/core/tree_layout.h"
#include "estimator/app/core/tree_marks.h"
#include "estimator/project/global_block.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace valkaro::app {

class orsen_norin_treeview : public QWidget, public Check_Tree {
    Q_OBJECT
  public:
    struct Host {
        std::function<Tree_Layout_Input()> layout;  // the main window's size, toolbar and button heights
        std::function<bool()> tree_shown;           // the check mark of main_tree_hyoji
        std::function<void(const std::string&)> node_click;
    };
    orsen_norin_treeview(Global_Block& g, Host host, QWidget* parent = nullptr);
    ~orsen_norin_treeview() override { g_.Form_Left = 0; }

    int Node_Count() const override;
    std::string Node_Key(int index) const override;
    std::string Node_Parent_Key(int index) const override;
    void Set_Checked(std::string_view key, bool checked) override;
    void Expand(std::string_view key) override;

    QTreeWidgetItem* Node(std::string_view key) const;
    bool Is_Checked(std::string_view key) const;
    void Command1_Click();
    // The resize step, run by the frame when the window's size changes.
    void Resize_Step();
    QPushButton* Command1() const { return command1_; }
    QTreeWidget* TreeView1() const { return tree_; }
    const std::array<std::string, 201>& Slot_Keys() const { return keys_; }

  private:
    int Button_Height() const;
    void Fit_Controls();
    Global_Block& g_;
    Host host_;
    QPushButton* command1_;
    QTreeWidget* tree_;
    int Tree_Open_State = 0;
    std::vector<QTreeWidgetItem*> nodes_;
    std::array<std::string, 201> keys_{};
    std::array<std::int16_t, 201> flag_index_{};
};

}  // namespace valkaro::app
