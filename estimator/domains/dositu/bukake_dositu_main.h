// bukake_dositu_main: Dositu_Generate, the soil-investigation estimate generator ("$K003"). It walks the soil
// records in 36 sections of two phases: the general survey (market-unit-price and standard items, travel,
// extra items, closed by 諸経費 on the soil running sum) and the analysis work (closed by 材料費 and by
// 諸経費 on the direct personnel cost). Each item is handed to one soil writer; the writers are reached
// through Dositu_Writers so that the sections can be checked against a recording set.
#pragma once

#include "estimator/calc/calc_run.h"
#include "estimator/project/global_block.h"

namespace valkaro::dositu {

class Dositu_Writers {
  public:
    virtual ~Dositu_Writers() = default;
    virtual void Dositu_Buka_Calc(Global_Block& g) = 0;
    virtual void Dositu_Sijyou_Write(Global_Block& g) = 0;
    virtual void Dositu_Sijyou_Unpan_Write(Global_Block& g) = 0;
    virtual void Dositu_Siken_Write(Global_Block& g) = 0;
    virtual void Dositu_Lump_Write(Global_Block& g) = 0;
    virtual void Dositu_Ryohi_Write(Global_Block& g) = 0;
    virtual void Dositu_Soku_Buka_Calc(Global_Block& g) = 0;
    virtual void Dositu_Insatu_Write(Global_Block& g) = 0;
    virtual void Dositu_Insatu2_Write(Global_Block& g) = 0;
    virtual void Dositu_Sekoukanri_Write(Global_Block& g) = 0;
    virtual void Dositu_Syokeihi_Write(Global_Block& g) = 0;
    virtual void Dositu_Zairyou_Write(Global_Block& g) = 0;
    virtual void Dositu_Kaiseki_Keihi_Write(Global_Block& g) = 0;
};

// The writers of the calculation: the labour tables of the soil table set and the loaded prices.
class Dositu_Table_Writers : public Dositu_Writers {
  public:
    void Dositu_Buka_Calc(Global_Block& g) override;
    void Dositu_Sijyou_Write(Global_Block& g) override;
    void Dositu_Sijyou_Unpan_Write(Global_Block& g) override;
    void Dositu_Siken_Write(Global_Block& g) override;
    void Dositu_Lump_Write(Global_Block& g) override;
    void Dositu_Ryohi_Write(Global_Block& g) override;
    void Dositu_Soku_Buka_Calc(Global_Block& g) override;
    void Dositu_Insatu_Write(Global_Block& g) override;
    void Dositu_Insatu2_Write(Global_Block& g) override;
    void Dositu_Sekoukanri_Write(Global_Block& g) override;
    void Dositu_Syokeihi_Write(Global_Block& g) override;
    void Dositu_Zairyou_Write(Global_Block& g) override;
    void Dositu_Kaiseki_Keihi_Write(Global_Block& g) override;
};

void Dositu_Generate(Global_Block& g, Dositu_Writers& writers);
void Dositu_Generate(Global_Block& g);

// Puts Dositu_Generate into its slot of the calculation's generator table.
void Register_Dositu_Generator(calc::Generator_Table& table);

}  // namespace valkaro::dositu
