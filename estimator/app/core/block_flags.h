// The frame's tables and flags on Global_Block: the records Work_Flag_Set reads, found by their section tag,
// and the slot tables the tree window stores.
#pragma once

#include <string_view>

#include "estimator/app/core/work_flags.h"
#include "estimator/project/global_block.h"

namespace valkaro::app {

// The records of a block as Work_Flag_Set reads them.
class Block_Records : public Flag_Records {
  public:
    explicit Block_Records(const Global_Block& g) : g_(g) {}
    std::optional<double> Element(std::string_view tag, Record_Array array, int element) const override;

  private:
    const Global_Block& g_;
};

// Work_Flag_Set on the block's Work_Item_Flags.
void Work_Flag_Set(Global_Block& g);
// Stores the tree's slots into Work_Item_Keys and Work_Item_Flag_Index.
void Fill_Slot_Tables(Global_Block& g);

}  // namespace valkaro::app
