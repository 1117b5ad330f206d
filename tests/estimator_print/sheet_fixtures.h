// Projects for the input-data sheet's tests: one with every item of a page taken and every row filled, and
// the recorder that draws a page with a fixed date.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "estimator/domains/sekkei/sekkei_work_rows.h"
#include "estimator/print/input_page.h"
#include "estimator/print/recording_surface.h"
#include "estimator/project/global_block.h"

namespace sheet_fixtures {

using namespace valkaro;

// The reviewed line lists of whole pages.
inline const std::filesystem::path Golden = std::filesystem::path(VALKARO_FIXTURES_DIR) / "estimator_print";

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

// The lines of a recording as "x y text".
inline std::vector<std::string> Lines_Of(const print::Recording_Surface& s) {
    std::vector<std::string> out;
    for (const print::Recorded_Line& l : s.lines) out.push_back(print::Listing_Of(l));
    return out;
}

inline bool Has(const print::Recording_Surface& s, const std::string& line) {
    for (const print::Recorded_Line& l : s.lines)
        if (print::Listing_Of(l) == line) return true;
    return false;
}

// A page's edge case: a change to a blank project, the lines ("x y text") it must print and those it must
// not.
struct Edge_Case {
    const char* name;
    std::function<void(Global_Block&)> set;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

inline void Expect_Edge_Cases(std::span<const Edge_Case> cases, void (*page_procedure)(print::Input_Page&)) {
    for (const Edge_Case& c : cases) {
        auto g = Project();
        c.set(*g);
        const print::Recording_Surface s = Draw(*g, page_procedure);
        for (const std::string& line : c.present) EXPECT_TRUE(Has(s, line)) << c.name << ": " << line;
        for (const std::string& line : c.absent) EXPECT_FALSE(Has(s, line)) << c.name << ": " << line;
    }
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

inline std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

// Every surveying section used with three full rows: both columns of the page end at Y 280.
inline void Fill_Soku(Global_Block& g) {
    auto& c = g.JYOKEN;
    c.Job_Title = "路線測量業務";
    c.D1[1] = 1;
    c.D1[2] = 38000;
    c.D1[3] = 1;
    c.D1[4] = 1;
    c.D1[5] = 2500000;
    auto& k = g.SOKU_KIJYUN_1;
    for (int i = 1; i <= 5; ++i) k.I1[At(i)] = 1;
    for (int gr = 1; gr <= 4; ++gr) {
        for (int r = 1; r <= 3; ++r) {
            const int b = 15 * (gr - 1) + 5 * (r - 1);  // Double b + 1 is value b + 6
            k.D1[At(b + 1)] = r == 1 ? gr % 2 : 0;      // felling
            k.D1[At(b + 2)] = (gr + r) % 7;             // region
            k.D1[At(b + 3)] = r % 4;                    // terrain
            k.D1[At(b + 5)] = 10 * gr + r;              // points
        }
        if (gr <= 3) k.D2[At(gr + 4)] = gr;  // marker installation
    }
    k.D1[61] = 3;
    auto& s = g.SOKU_SUIJYUN;
    for (int i = 1; i <= 8; ++i) s.I1[At(i)] = 1;
    for (int gr = 1; gr <= 4; ++gr)
        for (int r = 1; r <= 3; ++r) {
            const int b = 12 * (gr - 1) + 4 * (r - 1);
            s.D1[At(b + 1)] = r % 2;
            s.D1[At(b + 2)] = (gr + 2 * r) % 7;
            s.D1[At(b + 3)] = (gr + r) % 4;
            s.D1[At(b + 4)] = 1.5 * gr + r;
        }
    for (int i = 1; i <= 6; ++i) s.I2[At(i)] = i % 2;  // shape-change rates of grades 1 and 3 off
    for (int i = 1; i <= 3; ++i) s.I2[At(i)] = 1;
    for (int gr = 1; gr <= 3; ++gr)
        for (int r = 1; r <= 3; ++r) {
            const int b = 15 * (gr - 1) + 5 * (r - 1);
            if (r == 1) s.D2[At(b + 1)] = gr % 2;
            s.D2[At(b + 2)] = (r + 1) % 2;
            s.D2[At(b + 3)] = (gr * r) % 7;
            s.D2[At(b + 4)] = (gr + 3) % 4;
            s.D2[At(b + 5)] = 2 * r;
        }
    auto& h = g.SOKU_HEIBAN;
    h.I1[1] = h.I1[2] = 1;
    for (int r = 1; r <= 3; ++r) {
        const int b = 4 * (r - 1);
        h.D1[At(b + 1)] = r;
        h.D1[At(b + 2)] = r + 3;
        h.D1[At(b + 3)] = r - 1;
        h.D1[At(b + 4)] = 0.25 * r;
    }
    h.D1[13] = 2;
    auto& ro = g.SOKU_ROSEN;
    for (int i = 1; i <= 14; ++i) ro.I1[At(i)] = 1;
    for (int r = 1; r <= 3; ++r) {
        ro.D1[At(3 * r - 2)] = 2 * r;
        ro.D1[At(3 * r - 1)] = r;
        ro.D1[At(3 * r)] = 0.4 * r;
    }
    ro.D1[10] = 1.2;
    ro.D1[11] = 4;
    ro.D1[14] = 12;
    ro.D1[15] = 0.5;
    ro.D1[16] = 0.8;
    ro.D1[18] = 10;
    ro.D1[19] = 3;
    ro.D1[20] = 4;
    ro.D1[21] = 15;
    auto& y = g.SOKU_YOUCHI;
    for (int i = 1; i <= 23; ++i) y.I1[At(i)] = 1;
    y.D1[1] = 3.5;
    y.D1[2] = 12;
    y.D1[3] = 40;
    y.D1[4] = 5;
    y.D1[5] = 1;
    y.D1[6] = 3;
    y.D1[9] = 2;
    auto& p = g.SOKU_KOKYOU;
    for (int i = 1; i <= 5; ++i) p.I1[At(i)] = 1;
    p.D1[1] = 1200;
    p.D1[2] = 0.8;
    p.D1[3] = 4;
    p.D1[4] = 1;
}

// Every sewerage switch on, three pipelines and five structures: the page's lowest line is at Y 250.
inline void Fill_Gesui(Global_Block& g) {
    auto& c = g.GESUI_JYOKEN_1;
    c.Job_Title = "下水道実施設計";
    c.D1[1] = 1;
    c.D1[2] = 52000;
    c.S1[1] = "資料収集";
    c.S1[2] = "30,000";
    c.S1[3] = "模型製作";
    c.S1[4] = "150000";
    c.D2[1] = 2;
    auto& k = g.GESUI_KIHON;
    for (int i = 1; i <= 5; ++i) k.I1[At(i)] = 1;
    k.D1[1] = 35000;
    for (int i = 0; i < 4; ++i) {
        k.D1[At(2 + 2 * i)] = i + 2;      // kind
        k.D1[At(3 + 2 * i)] = 120.5 + i;  // area
        k.D1[At(10 + i)] = 2.5 + i;       // rate
    }
    k.D1[14] = 6.5;
    k.D1[10] = 1.5;
    auto& j = g.GESUI_JITUSI;
    j.I1[1] = 1;
    j.D1[1] = 2;
    j.D1[2] = 88;
    for (int i = 3; i <= 6; ++i) j.D1[At(i)] = 1;
    j.D1[7] = 3;
    j.D1[8] = 12.5;
    auto& s = g.GESUI_SYOSAI1;
    s.I1[1] = s.I1[2] = s.I1[3] = 1;
    const double methods[] = {0, 9, 17};
    for (int p = 1; p <= 3; ++p) {
        s.D1[At(2 * p - 1)] = methods[p - 1];
        s.D1[At(2 * p)] = 150 * p;
    }
    const double structures[] = {0, 3, 6, 9, 11};
    for (int st = 1; st <= 5; ++st) {
        const int a = 4 * st + 3;
        s.D1[At(a)] = structures[st - 1];
        s.D1[At(a + 1)] = st;
        s.D1[At(a + 2)] = 2.5 + st;
        s.D1[At(a + 3)] = st % 2;
    }
    s.D1[27] = 2;  // design condition
    s.D1[28] = 1;  // ground condition
    s.D1[29] = 1;
    s.D1[31] = 1;
    s.D1[32] = 1;
    s.D1[33] = 1;
    s.D1[34] = 4;
    s.D1[35] = 3;
    s.D1[36] = 1;
    s.D1[37] = 5;
    for (int i = 38; i <= 44; ++i) s.D1[At(i)] = 1;
    for (int i = 45; i <= 53; ++i) s.D1[At(i)] = i - 40;
}

// Every design item taken with every remark and valid choices: page 1's columns end at Y 275 and 280,
// page 2's at 275 and 220.
inline void Fill_Sekkei(Global_Block& g) {
    auto& c = g.SEKI_JYOKEN_1;
    c.Job_Title = "道路詳細設計業務";
    c.D1[1] = 1;
    c.D1[2] = 42000;
    c.D1[3] = 1;
    c.D1[4] = 1;
    c.D1[5] = 1500000;
    c.D2[1] = 1;
    c.D2[2] = 12.5;
    c.D2[3] = 1;
    c.D2[4] = 3;
    c.S1[1] = "資料収集";
    c.S1[2] = "40,000";
    c.S1[3] = "模型";
    c.S1[4] = "120000";
    auto& d = g.SEKI_DOU_1;
    for (int i = 1; i <= 8; ++i) d.I1[At(i)] = 1;
    for (int i = 1; i <= 72; ++i) d.D1[At(i)] = 1;
    // Terrain, lanes and length of each item: outline items have no lanes.
    const int firsts[] = {1, 5, 9, 19, 29, 39, 49, 61};
    for (int k = 0; k < 8; ++k) {
        const int f = firsts[k];
        d.D1[At(f)] = k % 5;
        if (k >= 2) d.D1[At(f + 1)] = k % 4;
        d.D1[At(k >= 2 ? f + 2 : f + 1)] = 0.5 * (k + 1);
    }
    for (int i = 1; i <= 7; ++i) {
        g.SEKI_KOSA_1.I1[At(i)] = 1;
        g.SEKI_KOSA_1.D1[At(i)] = i;
    }
    g.SEKI_HODO.I1[1] = g.SEKI_HODO.I1[2] = 1;
    g.SEKI_HODO.D1[1] = 1.2;
    g.SEKI_HODO.D1[2] = 3;
    for (int i = 1; i <= 3; ++i) g.SEKI_SONO.I1[At(i)] = 1;
    g.SEKI_SONO.D1[1] = 120.5;
    g.SEKI_SONO.D1[2] = 80;
    g.SEKI_SONO.D1[3] = 2.4;
    // Portal frames: every item's row 1 in use, as the form keeps it; no calculation has run.
    auto& m = g.SEKI_MON_3;
    for (int i = 1; i <= 5; ++i) m.I1[At(i)] = 1;
    for (int k = 1; k <= 5; ++k)
        for (const sekkei::Mon_Row_Field& f : sekkei::Mon_Items[At(k - 1)].fields) {
            float value = 1;
            if (f.field == sekkei::Mon_Field::Count) value = static_cast<float>(k) + 0.5f;
            if (f.field == sekkei::Mon_Field::Wing) value = 2;
            sekkei::Mon_Value(m, f.Record_Value(1)) = value;
        }
    m.F1[18] = 2;
    auto& y = g.SEKI_YOU2;
    for (int i = 1; i <= 9; ++i) y.I1[At(i)] = 1;
    for (int i = 1; i <= 65; ++i) y.D2[At(i)] = 1;
    for (int i : {1, 6, 34, 12, 19, 25, 32}) y.D2[At(i)] = i % 5 + 1;
    y.D2[30] = 3;
    auto& n = g.SEKI_NORI;
    for (int i = 1; i <= 3; ++i) n.I1[At(i)] = 1;
    for (int i = 1; i <= 15; ++i) n.D1[At(i)] = 1;
    n.D1[1] = 3;
    n.D1[6] = 2;
    n.D1[11] = 1.5;
    n.D1[15] = 0;
    auto& f = g.SEKI_KISO;
    for (int i = 1; i <= 3; ++i) {
        f.I1[At(i)] = 1;
        f.D1[At(3 * i - 2)] = i + 1;
        f.D1[At(3 * i - 1)] = 1;
        f.D1[At(3 * i)] = i - 1;
    }
    auto& a = g.SEKI_KYODAI1;
    for (int i = 1; i <= 9; ++i) {
        a.I1[At(i)] = 1;
        a.D1[At(i)] = i;
    }
    for (int i = 10; i <= 15; ++i) a.D1[At(i)] = 1;
    auto& p = g.SEKI_KYAKU;
    for (int i = 1; i <= 12; ++i) {
        p.I1[At(i)] = 1;
        p.D1[At(i)] = 0.5 * i;
    }
    for (int i = 13; i <= 30; ++i) p.D1[At(i)] = 1;
}

}  // namespace sheet_fixtures
