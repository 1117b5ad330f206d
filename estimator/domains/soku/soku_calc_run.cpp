// The surveying-only calculation run.
#include "estimator/domains/soku/soku_calc_run.h"

#include <utility>

#include "common/numbers.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/calc_run.h"
#include "estimator/calc/item_counter.h"
#include "estimator/domains/soku/bukake_soku_main.h"
#include "estimator/domains/soku/soku_ryohi_calc.h"

namespace valkaro::soku {

Soku_Calc_Run_Result Soku_Calc_Run(Global_Block& g, const calc::Generator_Table& generators) {
    Soku_Calc_Run_Result result;
    // Its tables give their days by the calculation's reading of them, or are noted as the calculation notes
    // them: a figure the calculation would not price from counts no day here either.
    const calc::Calc_Run_Scope run_scope;
    calc::Run_State_Reset(g);
    // The prices the calculation would stop at are the travel's too: its day rates would be 0, or what a
    // damaged row holds.
    calc::Run_Prices prices = calc::Load_Run_Prices(g);
    if (!prices.damage.empty()) {
        result.price_damage = std::move(prices.damage);
        return result;
    }
    if (common::Val(g.JYOKEN.Table_Set_Choice()) == 0 && g.Initial_Settings.Option(2) < 0)
        g.Initial_Settings.Option(2) = 0;
    g.Breakdown_Type_Copy = g.Initial_Settings.Detail_Type() ? 1 : 0;
    calc::Item_Number(g) = 1;
    calc::Row_Number(g) = 1;
    // The entries go to a buffer that is dropped at the end: only the days are wanted here.
    const Result_Output_Record kept = std::exchange(g.Result_Output, Result_Output_Record{1, {}});
    calc::Calc_Head_Write(g);
    try {
        for (calc::Generator slot : {calc::Generator::Soku, calc::Generator::Norin_Soku}) {
            if (const calc::Generator_Function& f = generators.Get(slot)) f(g);
        }
    } catch (...) {
        g.Result_Output = kept;
        throw;
    }
    g.Result_Output = kept;
    result.missing_tables = g.Calc_Run_Notes.Missing_Tables;
    // An item whose table a list left unchosen chose and that is not there gives no days either: the travel
    // stops at it as at a table missing, named by its list.
    const auto& unread = g.Calc_Run_Notes.Unchosen_Unread;
    result.missing_tables.insert(result.missing_tables.end(), unread.begin(), unread.end());
    // A class the master does not hold priced the days of the items at 0, or would leave the travel of its
    // crew without a day rate: the travel is not computed, on a project whose items price none of the
    // travel's classes as on any other.
    Ryohi_Day_Rates(g);
    result.price_damage = calc::Missing_Classes_Damage(g);
    return result;
}

}  // namespace valkaro::soku
