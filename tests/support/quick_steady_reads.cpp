// Linked into every test program (valkaro_add_test): the price masters and labour tables its tests read were
// written or copied by the tests a moment before, with nobody writing them meanwhile, so they need stand
// still only a moment (Quick_Steady_Reads); a test that times how long a file must stand still, or lets
// another program write it meanwhile, sets times of its own (Steady_Read_Times_Scope).
#include "support/steady_reads.h"

namespace {

const bool quick_reads = [] {
    test_support::Program_Steady_Read_Times() = test_support::Quick_Steady_Reads;
    common::Set_Steady_Read_Times(test_support::Quick_Steady_Reads);
    return true;
}();

}  // namespace
