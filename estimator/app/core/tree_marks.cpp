/*
 * Sets the tree's check marks by matching each node's key against the slot table and reading that
 * slot's flag.
 */
#include "estimator/app/core/tree_marks.h"

#include <algorithm>

#include "estimator/app/core/work_item_tree.h"

namespace valkaro::app {

void Mark_Tree(Check_Tree& tree, std::span<const std::string> keys, std::span<const std::int16_t> flag_index,
               std::span<const std::int16_t> flags, const Mark_Rules& rules) {
    const int count = tree.Node_Count();
    // The limit is cut to the last valid index of both tables, so with an empty table or a
    // negative `last_slot` the loop from slot 1 never runs.
    std::size_t last = static_cast<std::size_t>(std::max(rules.last_slot, 0));
    if (keys.size() <= last) last = keys.empty() ? 0 : keys.size() - 1;
    if (flag_index.size() <= last) last = flag_index.empty() ? 0 : flag_index.size() - 1;
    for (int n = 0; n < count; ++n) {
        const std::string key = tree.Node_Key(n);
        const std::string parent = tree.Node_Parent_Key(n);
        for (std::size_t i = 1; i <= last; ++i) {
            if (keys[i] != key) continue;
            const int f = flag_index[i];
            const bool used = f >= 0 && static_cast<std::size_t>(f) < flags.size() && flags[f] > 0;
            if (used) {
                tree.Set_Checked(key, true);
                if (rules.expand_used) tree.Expand(key);
                if (!parent.empty()) tree.Set_Checked(parent, true);
                if (rules.mark_root) tree.Set_Checked(Slot_Root(static_cast<int>(i)), true);
            } else if (rules.uncheck_unused) {
                // A later slot with the same key can undo an earlier check; a child in use, when
                // visited after its parent, sets the parent's mark again.
                tree.Set_Checked(key, false);
            }
        }
    }
}

}  // namespace valkaro::app
