// The check marks of the work-item tree from the in-use flags: the marking pass that Tree_Check_Set and the
// tree window's expand button apply, written against a small view of the tree so it runs without widgets.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace valkaro::app {

// A tree whose nodes are visited in the order they were added and found by key.
class Check_Tree {
  public:
    virtual ~Check_Tree() = default;
    virtual int Node_Count() const = 0;
    virtual std::string Node_Key(int index) const = 0;
    virtual std::string Node_Parent_Key(int index) const = 0;  // empty for a root
    // Sets the check mark of the node with this key; a key without a node is passed over.
    virtual void Set_Checked(std::string_view key, bool checked) = 0;
    // Expands the node with this key (the expand pass expands every node in use).
    virtual void Expand(std::string_view /*key*/) {}
};

struct Mark_Rules {
    int last_slot = 200;         // slots 1..last_slot are looked at
    bool uncheck_unused = true;  // a node whose slot flag is 0 is unchecked
    bool mark_root = true;       // a node in use also checks the root Slot_Root gives for its slot
    bool expand_used = false;    // a node in use is expanded
};

// For every node in collection order and every slot (ascending) whose key equals the node's key: when the
// slot's flag is 1 or more, check the node, its parent and (by the rules) its slot's root; otherwise uncheck
// the node only. `keys` and `flag_index` are 1-based slot tables, `flags` the in-use flags from element 0.
void Mark_Tree(Check_Tree& tree, std::span<const std::string> keys, std::span<const std::int16_t> flag_index,
               std::span<const std::int16_t> flags, const Mark_Rules& rules = {});

}  // namespace valkaro::app
