// The work-item tree as data: its 100 nodes in the order the tree window adds them, the 111 slots that pair
// a node key with an in-use flag (Work_Item_Keys, Work_Item_Flag_Index), and the root each slot marks.
// Also the older agricultural tree, whose slot tables are its own.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace valkaro::app {

struct Tree_Node {
    std::string_view key;
    std::string_view caption;
    std::string_view parent;  // empty for a root
};

struct Tree_Slot {
    int slot = 0;  // 1 to 200
    std::string_view key;
    int flag_index = 0;  // element of Work_Item_Flags the slot reads
};

std::span<const Tree_Node> Work_Item_Tree_Nodes();  // 100 nodes
std::span<const Tree_Slot> Work_Item_Slots();       // 111 slots in slot order
inline constexpr int Tree_Node_Count = 100;
inline constexpr int Tree_Slot_Count = 111;
inline constexpr int Slot_Table_Size = 200;

// The root key whose mark slot `slot` (1 to 200) sets.
std::string_view Slot_Root(int slot);

// The slot tables as Global_Block holds them: element i is slot i (1 to 200), element 0 unused.
struct Slot_Tables {
    std::span<std::string> keys;         // 201 elements
    std::span<std::int16_t> flag_index;  // 201 elements
};
// Stores every slot of the tree (the three without a node included); other slots keep an empty key and 0.
void Fill_Slot_Tables(const Slot_Tables& tables);

// The older agricultural tree: its 21 nodes and its own slots 1 to 74 (those of the main tree, slot 8 naming
// "as3"); only slots up to 80 are marked by its button.
std::span<const Tree_Node> Older_Agri_Tree_Nodes();
void Fill_Older_Agri_Slot_Tables(const Slot_Tables& tables);

}  // namespace valkaro::app
