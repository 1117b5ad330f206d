// The marks the work-item tree shows after a job entered through one form, as the form tests of the
// domains check the in-use marks of their work items.
#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/app/core/block_flags.h"
#include "estimator/app/core/tree_marks.h"
#include "estimator/app/core/work_item_tree.h"
#include "support/data_form_test.h"

namespace test_support {

// The tree's checked nodes, from the flags.
class Checked_Tree : public valkaro::app::Check_Tree {
  public:
    Checked_Tree() : nodes_(valkaro::app::Work_Item_Tree_Nodes()) {}
    int Node_Count() const override { return static_cast<int>(nodes_.size()); }
    std::string Node_Key(int i) const override {
        return std::string(nodes_[static_cast<std::size_t>(i)].key);
    }
    std::string Node_Parent_Key(int i) const override {
        return std::string(nodes_[static_cast<std::size_t>(i)].parent);
    }
    void Set_Checked(std::string_view key, bool on) override {
        if (on)
            checked.insert(std::string(key));
        else
            checked.erase(std::string(key));
    }
    std::set<std::string> checked;

  private:
    std::span<const valkaro::app::Tree_Node> nodes_;
};

// The form closed (its next step) on a fresh block after `edits`, then the nodes the tree checks.
template <void (*Register)()>
std::set<std::string> Marks_After(const char* form, const std::vector<Edit>& edits) {
    valkaro::Global_Block g;
    g.Project_State = 2;
    valkaro::app::Fill_Slot_Tables(g);
    {
        Opened_Form<Register> o(g, form);
        for (const Edit& e : edits) o.Set(e.control, e.value);
        o.Close();
    }
    valkaro::app::Work_Flag_Set(g);
    Checked_Tree tree;
    valkaro::app::Mark_Tree(tree, {g.Work_Item_Keys.data(), g.Work_Item_Keys.size()},
                            {g.Work_Item_Flag_Index.data(), g.Work_Item_Flag_Index.size()},
                            {g.Work_Item_Flags.data(), g.Work_Item_Flags.size()});
    return tree.checked;
}

}  // namespace test_support
