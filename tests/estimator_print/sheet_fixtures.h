// Projects for the input-data sheet's tests: one with every item of a page taken and every row filled, and
// the recorder that draws a page with a fixed date.
#pragma once

#include <memory>
#include <string>

#include "estimator/print/input_page.h"
#include "estimator/print/recording_surface.h"
#include "estimator/project/global_block.h"

namespace sheet_fixtures {

using namespace valkaro;

inline common::Ymd Fixed_Day() {
    return {2024, 4, 1};
}
inline const print::Today_Clock& Fixed_Clock() {
    static const print::Today_Clock clock = &Fixed_Day;
    return clock;
}

// A block with the path of an open project.
inline std::unique_ptr<Global_Block> Project() {
    auto g = std::make_unique<Global_Block>();
    g->Project_State = 2;
    g->Project_Path = "/home/sekisan/data/見本.ork";
    return g;
}

// One page procedure drawn on a recorder.
inline print::Recording_Surface Draw(Global_Block& g, void (*page_procedure)(print::Input_Page&)) {
    print::Recording_Surface s;
    print::Input_Page page(g, s, Fixed_Clock());
    page_procedure(page);
    return s;
}

// Every soil item taken, every row filled: the page's longest form.
inline void Fill_Soil(Global_Block& g) {
    auto& c = g.DOSI_JYOKEN_2;
    c.Job_Title = "地質調査業務（その２）";
    c.D1[1] = 1;
    c.D1[2] = 45000;
    c.D2[1] = 1;  // table set "１"
    c.D2[2] = 1;  // 財団法人
    c.S1[1] = "運搬費";
    c.S1[2] = "12,000";
    c.S1[3] = "資料費";
    c.S1[4] = "3000";
    auto& b = g.DOSI_BOLING2;
    for (int i = 1; i <= 12; ++i) b.I1[static_cast<std::size_t>(i)] = 1;
    for (int r = 1; r <= 5; ++r) {
        const auto p = static_cast<std::size_t>(5 * r);
        b.D1[p - 4] = (r + 1) % 7;                             // soil
        b.D1[p - 3] = (r - 1) % 4;                             // direction
        b.D1[p - 2] = (r + 4) % 7;                             // bore diameter
        b.D1[p - 1] = 10 + 2.5 * r;                            // depth
        b.D1[p] = r;                                           // places
        b.D1[54 + static_cast<std::size_t>(r)] = (r + 4) % 7;  // casing
    }
    b.D1[26] = 3;
    b.D1[27] = 2;
    b.D1[28] = 1;
    for (int k = 1; k <= 5; ++k) {
        const auto i = static_cast<std::size_t>(2 * k);
        b.D1[27 + i] = k + 1;  // soil
        b.D1[28 + i] = 5 * k;  // tests
        b.D1[43 + i] = k - 1;  // method
        b.D1[44 + i] = k;      // tests
    }
    for (int i = 39; i <= 44; ++i) b.D1[static_cast<std::size_t>(i)] = i - 30.5;
    auto& a = g.DOSI_ASIETC1;
    for (int i = 1; i <= 14; ++i) a.I1[static_cast<std::size_t>(i)] = 1;
    for (int i = 1; i <= 9; ++i) a.D1[static_cast<std::size_t>(i)] = i;
    a.D1[6] = 120.5;
    a.D1[10] = 1;
}

}  // namespace sheet_fixtures
