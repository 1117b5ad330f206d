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

// The design's technical expenses posted by rank (ランク別計上): the conditions' check, and initial-settings
// option 12 (the computer use and draughtsman amounts as lump lines), without which the calculation folds the
// ranks into one overhead block.
inline void Rank_Posting(valkaro::Global_Block& g) {
    g.SEKI_JYOKEN_1.D2[6] = 1;
    g.Initial_Settings.Option(12) = 1;
}

// The surveying sample's design made a new one of road design and intersection design, with an extra item
// of direct personnel cost: a design of few items, which 内訳書 takes.
inline void Road_Design(valkaro::Global_Block& g) {
    g.SEKI_HODO = {};
    g.SEKI_SONO = {};
    g.SEKI_MON_3 = {};
    g.SEKI_YOU2 = {};
    g.SEKI_NORI = {};
    g.SEKI_KISO = {};
    g.SEKI_KYODAI1 = {};
    g.SEKI_KYAKU = {};
    g.SEKI_YOBIKYODAI1 = {};
    g.SEKI_KYODO = {};
    g.SEKI_DENKYO = {};
    g.SEKI_KASETU = {};
    g.SEKI_KASEN = {};
    g.SEKI_SABOU = {};
    g.SEKI_KJYOUBU = {};
    g.SEKI_KASEKOU = {};
    g.SEKI_HOKYOU = {};
    g.SEKI_TIKA = {};
    g.SEKI_RAKU1 = {};
    g.SEKI_KYUKEI = {};
    g.SEKI_TONNERU = {};
    g.SEKI_HIMON = {};
    g.SEKI_HAISUI = {};
    g.SEKI_RYUBOKU = {};
    g.SEKI_RYURO = {};
    g.SEKI_JYOKEN_1.S1[1] = "打合せ補助";
    g.SEKI_JYOKEN_1.S1[2] = "250,000";
}

// That design with the technical expenses posted by rank: the preliminary road designs rate 40 %, the
// intersection design 30 %, the detailed road designs, the extra item and the meetings 20 %.
inline void Ranked_Road_Design(valkaro::Global_Block& g) {
    Road_Design(g);
    Rank_Posting(g);
}

// That ranked design with the intersection design at a quantity that prices to 0 yen (0.0000001 places): the
// calculation closes no block of 30 %, while the intersection item keeps its technical-expense rate of 30 %.
inline void Ranked_Road_Design_Without_Its_Middle_Rank(valkaro::Global_Block& g) {
    Ranked_Road_Design(g);
    g.SEKI_KOSA_1.D1[1] = 0.0000001;
}

// The surveying sample made a design of its own: its surveying conditions and work left out, its design of 58
// items in 33 rows kept, which the item counter then numbers from 1.
inline void Design_Only(valkaro::Global_Block& g) {
    g.JYOKEN = {};
    g.SOKU_KIJYUN_1 = {};
    g.SOKU_SUIJYUN = {};
    g.SOKU_HEIBAN = {};
    g.SOKU_ROSEN = {};
    g.SOKU_ROSEN1 = {};
    g.SOKU_ROSEN2 = {};
    g.SOKU_KASEN = {};
    g.SOKU_YOUCHI = {};
    g.SOKU_KOKYOU = {};
    g.SOKU_YOUCHI_KAGOSHIMA = {};
    g.SOKU_YOUCHI_MIYAGI = {};
    g.SOKU_SINSAN = {};
    g.SOKU_RYOHI = {};
}

}  // namespace test_support
