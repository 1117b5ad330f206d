// Estimates of our own made from the shipped samples, as an estimator would type them into a sample's forms,
// for the tests that follow an estimate from the calculation through nimboEdit and brevak.
#pragma once

#include <string>

#include "estimator/domains/sekkei/sekkei_sections.h"
#include "estimator/project/global_block.h"

namespace test_support {

// The soil sample made a new project: no work item of its sections entered, no travel (its conditions stay).
// The estimates below enter their own.
inline void Soil_Items_Cleared(valkaro::Global_Block& g) {
    g.DOSI_BOLING2 = {};
    g.DOSI_ASIETC1 = {};
    g.DOSI_SIKEN1 = {};
    g.DOSI_NANJYAKU = {};
    g.DOSI_SUBERI_1 = {};
    g.DOSI_SIJYOU1_1 = {};
    g.DOSI_SIJYOU2 = {};
    g.DOSI_DANSEIHA = {};
    g.DOSI_RYOHI = {};
}

// The soil sample made a new project of two work items: machine boring in clay, 12.5 m at 3 places, and
// thin-wall sampling of 2 samples; the sample's conditions stay.
inline void Soil_Boring_And_Sampling(valkaro::Global_Block& g) {
    Soil_Items_Cleared(g);
    auto& b = g.DOSI_BOLING2;
    b.I1[1] = 1;  // machine boring
    b.D1[4] = 12.5;
    b.D1[5] = 3;
    b.I1[2] = 1;  // thin-wall sampling
    b.D1[26] = 2;
}

// The soil sample made a new project of one analysis item, the cross sections (断面図等の作成) of 3 borings
// (factor 0.67): its table prices 技師（Ｃ） 1 and 製図工 2 for the item, with sundries of 2 % on the
// personnel.
inline void Soil_Cross_Sections(valkaro::Global_Block& g) {
    Soil_Items_Cleared(g);
    g.DOSI_ASIETC1.I1[12] = 1;  // 3-3)断面図等の作成
    g.DOSI_ASIETC1.D1[11] = 3;  // borings
}

// The soil sample's travel made a commute by light van (連絡車運転): 21 days of field work and 3 meetings,
// the van 40 km a day at 30 km/h and 0.6 L an hour, 0.8 L of gasoline a day at 117 yen, running 2 hours a day
// at 179 yen and its standing day at 711 yen, its day price 1,162 yen.
inline void Soil_Van_Days(valkaro::Global_Block& g) {
    auto& c = g.DOSI_JYOKEN_2;
    c.D1[1] = 1;
    if (!(c.D1[2] > 0)) c.D1[2] = 1;
    auto& v = g.DOSI_RYOHI.F5;
    g.DOSI_RYOHI.I1[1] = 1;
    v[1] = 40, v[11] = 30, v[12] = 0.6f;
    v[2] = 21, v[4] = 3;
    v[5] = 1162;
    v[13] = 0.8f, v[14] = 117;
    v[15] = 2, v[16] = 179;
    v[17] = 1, v[18] = 711;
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

// The magnetic sample made a new project: no work item of the four standards ticked (the closing entries of
// the conditions stay). The estimates below tick their own.
inline void Magnetic_Items_Cleared(valkaro::Global_Block& g) {
    for (auto* section : {&g.JIKI_SUIHEI, &g.JIKI_ENTYOKU, &g.JIKI_SUIHEI_KO, &g.JIKI_SUIHEI_OK})
        section->I1 = {};
}

// Okinawa's 機材運搬費 alone: a transport area of `area` ㎡ (area / 5000 trips) and a light van of `van` yen
// a trip.
inline void Okinawa_Transport(valkaro::Global_Block& g, double area, double van) {
    Magnetic_Items_Cleared(g);
    auto& r = g.JIKI_SUIHEI_OK;
    r.I1[4] = 1;
    r.D1[8] = area;
    r.D1[9] = van;
}

// Vertical exploration (agriculture-ministry type) on limestone (soil factor 0.37): transport by crane over
// 45 m (4 crane hours), planning, and exploration along 30 m of jet borings.
inline void Vertical_On_Limestone(valkaro::Global_Block& g) {
    Magnetic_Items_Cleared(g);
    auto& r = g.JIKI_ENTYOKU;
    r.I1[1] = 1;
    r.D1[1] = 45;
    r.I1[2] = 1;
    r.I1[5] = 1;
    r.D1[3] = 30;
    r.D1[8] = 0;
    r.I1[11] = 1;
    r.D1[11] = 2;
}

// Horizontal exploration (agriculture-ministry type) of 3,300 ㎡ of moorland in the mountains (terrain
// factor 1.6), with its report.
inline void Exploration_On_Mountain_Moorland(valkaro::Global_Block& g) {
    Magnetic_Items_Cleared(g);
    auto& r = g.JIKI_SUIHEI;
    r.I1[4] = 1;
    r.D1[4] = 3300;
    r.D1[7] = 2;
    r.D1[8] = 2;
    r.I1[7] = 1;
    r.D1[9] = 2;
}

// The compensation sample made a new project of two stands: 4,321 ㎡ of fruit trees on a slope (factor
// 1.1) and 1,234 ㎡ of bamboo on flat land (0.9).
inline void Fruit_Trees_And_Bamboo(valkaro::Global_Block& g) {
    auto& r = g.HOSYOU_TATE;
    for (int k = 1; k <= 5; ++k) r.I1[static_cast<std::size_t>(k)] = 0;
    r.I1[3] = 1;
    r.D1[3] = 4321;
    r.D1[8] = 2;
    r.I1[4] = 1;
    r.D1[4] = 1234;
    r.D1[9] = 0;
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

// The sample's names made long, as an estimator types a job's full names: the job, its place, its outline
// and its addressee, the job title of every domain, and the design's extra item of direct personnel cost.
inline void Long_Names(valkaro::Global_Block& g) {
    const std::string job = std::string("一級河川○○川水系△△川広域河川改修事業に伴う測量及び") +
                            "道路詳細設計並びに関連構造物予備設計業務委託（その２）";
    g.Project_Header.Job_Name = job;
    g.Project_Header.Job_Location =
        "○○県○○市大字△△字□□地内から同市大字◇◇字☆☆地内まで（延長約十二キロメートル区間）";
    g.Project_Header.Work_Summary =
        "基準点測量・水準測量・路線測量・河川測量・用地測量及び道路予備設計・詳細設計、橋梁予備設計一式";
    g.Project_Header.Header_Texts[1] = "○○県○○土木事務所長（道路河川整備課広域事業推進室）";
    for (std::string* title : g.Job_Titles()) *title = job;
    g.SEKI_JYOKEN_1.S1[1] = "関係機関協議資料作成及び地元説明会資料作成補助（合同会議三回分）";
    g.SEKI_JYOKEN_1.S1[2] = "250,000";
}

}  // namespace test_support
