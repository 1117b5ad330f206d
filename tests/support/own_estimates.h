// Estimates of our own made from the shipped samples, as an estimator would type them into a sample's forms,
// for the tests that follow an estimate from the calculation through nimboEdit and brevak.
#pragma once

#include "estimator/domains/sekkei/sekkei_sections.h"
#include "estimator/project/global_block.h"

namespace test_support {

// The soil sample made a new project of two work items: machine boring in clay, 12.5 m at 3 places, and
// thin-wall sampling of 2 samples; the sample's conditions stay.
inline void Soil_Boring_And_Sampling(valkaro::Global_Block& g) {
    g.DOSI_BOLING2 = {};
    g.DOSI_ASIETC1 = {};
    g.DOSI_SIKEN1 = {};
    g.DOSI_NANJYAKU = {};
    g.DOSI_SUBERI_1 = {};
    g.DOSI_SIJYOU1_1 = {};
    g.DOSI_SIJYOU2 = {};
    g.DOSI_DANSEIHA = {};
    g.DOSI_RYOHI = {};
    auto& b = g.DOSI_BOLING2;
    b.I1[1] = 1;  // machine boring
    b.D1[4] = 12.5;
    b.D1[5] = 3;
    b.I1[2] = 1;  // thin-wall sampling
    b.D1[26] = 2;
}

// Every road design length of the sample times `by` (both lines of each item).
inline void Scale_Road_Lengths(valkaro::Global_Block& g, double by) {
    for (const valkaro::sekkei::Road_Item& item : valkaro::sekkei::Road_Items) {
        g.SEKI_DOU_1.D1[item.base.qty] *= by;
        g.SEKI_DOU_1.D2[item.base.qty] *= by;
    }
}

}  // namespace test_support
