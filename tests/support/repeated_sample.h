// The shipped surveying sample repeated in one calculation run, as a project many times its size: each
// repetition prices the same sections at labour prices 1.3 % above the one before, so that amounts and
// their texts vary as they do in real use, and its entries are numbered on after those of the repetition
// before (the generator numbers each run from 1), codes as the generator forms them ("$T100" for 1000,
// "$T0999" for 999). The numbers are given to each entry before it is priced, so the run's own text is never
// rewritten.
// Needs the surveying and agricultural-surveying libraries.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "estimator/calc/calc_run.h"
#include "estimator/calc/item_counter.h"
#include "estimator/domains/norin_soku/bukake_norin_soku_main.h"
#include "estimator/domains/soku/bukake_soku_main.h"

namespace test_support {

// The labour-table engine, numbering each entry `offset` on from the number the generator gave it.
class Offset_Soku_Engine : public valkaro::soku::Soku_Table_Engine {
  public:
    void Buka_Calc(valkaro::Global_Block& g) override {
        Number(g);
        Soku_Table_Engine::Buka_Calc(g);
    }
    void Buka_Calc2(valkaro::Global_Block& g) override {
        Number(g);
        Soku_Table_Engine::Buka_Calc2(g);
    }
    int offset = 0;
    int highest = 0;  // the highest number the generator gave since `highest` was last set to 0

  private:
    void Number(valkaro::Global_Block& g) {
        valkaro::Calc_Item_Record& c = g.Calc_Item;
        if (c.Block_Mode <= 0 || c.Type_Code == "$T000") return;
        highest = std::max<int>(highest, c.Block_Mode);
        const int number = c.Block_Mode + offset;
        valkaro::calc::Assign_Counter_Code(c.Type_Code, "$T", number);
        c.Block_Mode = static_cast<std::int16_t>(number);
    }
};

inline valkaro::calc::Generator_Table Repeated_Sample_Generators(int times) {
    valkaro::calc::Generator_Table table;
    valkaro::norin_soku::Register_Norin_Soku_Generator(table);
    table.Set(valkaro::calc::Generator::Soku, [times](valkaro::Global_Block& g) {
        const auto prices = g.Unit_Price_Table.Price_1;
        Offset_Soku_Engine engine;
        for (int k = 0; k < times; ++k) {
            for (std::size_t r = 0; r < prices.size(); ++r)
                g.Unit_Price_Table.Price_1[r] =
                    static_cast<std::int32_t>(std::llround(prices[r] * (1 + 0.013 * k)));
            engine.highest = 0;
            valkaro::soku::Soku_Generate(g, engine);
            engine.offset += engine.highest;
        }
        g.Unit_Price_Table.Price_1 = prices;
    });
    return table;
}

}  // namespace test_support
