// Lines a statement shows: every item's lines and breakdown rows, the size the benchmarks scale by.
#pragma once

#include <cstddef>

#include "editor/model/estimate_model.h"

namespace test_support {

inline std::size_t Statement_Lines(const editor::Estimate_Model& model) {
    std::size_t lines = 0;
    for (const editor::Estimate_Table& table : model.Estimate_Tables)
        for (const editor::Estimate_Row& row : table.Rows) {
            for (const auto& [n, item] : row.Items)
                lines += static_cast<std::size_t>(item.Line_Count + item.TT_Line_Count);
            for (const auto& [n, item] : row.Base_Items) lines += static_cast<std::size_t>(item.Line_Count);
        }
    return lines;
}

}  // namespace test_support
