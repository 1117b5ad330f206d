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
    virtual void Buka_Calc(Global_Block& g) = 0;          // Dositu_Buka_Calc
    virtual void Market_Write(Global_Block& g) = 0;       // Dositu_Market_Write
    virtual void Transport_Write(Global_Block& g) = 0;    // Dositu_Transport_Write
    virtual void Market_Code_Write(Global_Block& g) = 0;  // Dositu_Market_Code_Write
    virtual void Lump_Write(Global_Block& g) = 0;         // Dositu_Lump_Write
    virtual void Ryohi_Write(Global_Block& g) = 0;        // Dositu_Ryohi_Write
    virtual void Soku_Buka_Calc(Global_Block& g) = 0;     // Dositu_Soku_Buka_Calc
    virtual void Print_Write(Global_Block& g) = 0;        // Dositu_Print_Write
    virtual void Print_Write2(Global_Block& g) = 0;       // Dositu_Print_Write2
    virtual void Sekou_Write(Global_Block& g) = 0;        // Dositu_Sekou_Write
    virtual void Keihi_Write(Global_Block& g) = 0;        // Dositu_Keihi_Write
    virtual void Material_Write(Global_Block& g) = 0;     // Dositu_Material_Write
    virtual void Total_Write(Global_Block& g) = 0;        // Dositu_Total_Write
};

// The writers of the calculation: the labour tables of the soil table set and the loaded prices.
class Dositu_Table_Writers : public Dositu_Writers {
  public:
    void Buka_Calc(Global_Block& g) override;
    void Market_Write(Global_Block& g) override;
    void Transport_Write(Global_Block& g) override;
    void Market_Code_Write(Global_Block& g) override;
    void Lump_Write(Global_Block& g) override;
    void Ryohi_Write(Global_Block& g) override;
    void Soku_Buka_Calc(Global_Block& g) override;
    void Print_Write(Global_Block& g) override;
    void Print_Write2(Global_Block& g) override;
    void Sekou_Write(Global_Block& g) override;
    void Keihi_Write(Global_Block& g) override;
    void Material_Write(Global_Block& g) override;
    void Total_Write(Global_Block& g) override;
};

void Dositu_Generate(Global_Block& g, Dositu_Writers& writers);
void Dositu_Generate(Global_Block& g);

// Puts Dositu_Generate into its slot of the calculation's generator table.
void Register_Dositu_Generator(calc::Generator_Table& table);

}  // namespace valkaro::dositu
