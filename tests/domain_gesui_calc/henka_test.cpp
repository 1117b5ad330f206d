// The sewerage correction factors: each table's bounds in their own sense, the values past the last band and
// below the first, the kinds that choose the tables.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "estimator/domains/gesui/bukake_gesui_henka.h"
#include "estimator/domains/gesui/bukake_gesui_kijyun.h"

using namespace valkaro::gesui;

// Each case wraps its call in a function, so factors with one argument and with two share a table
// and a failure prints the case's name. The expected values are three-decimal figures compared as
// exact doubles, so a factor that came back unrounded would fail.
TEST(GesuiHenka, FactorsOfTheirInputs) {
    struct Case {
        std::string name;
        std::function<double()> f;
        double expected;
    };
    // The pairs around a bound show which side owns it: 20000 people still give 1.0 and 20001 give
    // 1.139, while 55 ha of sewer already takes the upper band. Pipe classes 0, 4 and -1 give the
    // same 0.79 as class 3 at 700 m, but a kind without a depth or count table gives 0, which a
    // caller must not multiply by.
    const Case cases[] = {
        {"population 20000 (bound included)", [] { return Gesui_Henka_Population(20000); }, 1.0},
        {"population 20001", [] { return Gesui_Henka_Population(20001); }, 1.139},
        {"population 0", [] { return Gesui_Henka_Population(0); }, 0.383},
        {"population -5", [] { return Gesui_Henka_Population(-5); }, 0.383},
        {"population 60000", [] { return Gesui_Henka_Population(60000); }, 1.421},
        {"plan 300 ha", [] { return Gesui_Henka_Area_Plan(300); }, 1.0},
        {"plan 950 ha", [] { return Gesui_Henka_Area_Plan(950); }, 1.939},
        {"approval 50 ha", [] { return Gesui_Henka_Area_Approval(50); }, 1.0},
        {"approval 181 ha", [] { return Gesui_Henka_Area_Approval(181); }, 1.866},
        {"decision 150 ha", [] { return Gesui_Henka_Area_Decision(150); }, 0.89},
        {"application 300 ha", [] { return Gesui_Henka_Area_Application(300); }, 1.4},
        {"application 401 ha", [] { return Gesui_Henka_Area_Application(401); }, 1.8},
        {"sewer 55 ha (bound excluded)", [] { return Gesui_Henka_Area_Sewer(55); }, 1.125},
        {"sewer 19.9 ha", [] { return Gesui_Henka_Area_Sewer(19.9); }, 0.551},
        {"sewer 199 ha", [] { return Gesui_Henka_Area_Sewer(199); }, 2.402},
        {"length 1600 m class 1", [] { return Gesui_Henka_Pipe_Length(1600, 1); }, 1.097},
        {"length 1000 m class 1", [] { return Gesui_Henka_Pipe_Length(1000, 1); }, 0.75},
        {"length 4999 m class 1", [] { return Gesui_Henka_Pipe_Length(4999, 1); }, 2.34},
        {"length 5000 m class 1 (the curve)", [] { return Gesui_Henka_Pipe_Length(5000, 1); }, 2.434},
        {"length 170 m class 2 (above the next band)", [] { return Gesui_Henka_Pipe_Length(170, 2); }, 0.771},
        {"length 2000 m class 2", [] { return Gesui_Henka_Pipe_Length(2000, 2); }, 2.256},
        {"length 700 m class 3", [] { return Gesui_Henka_Pipe_Length(700, 3); }, 0.79},
        {"length 800 m class 3", [] { return Gesui_Henka_Pipe_Length(800, 3); }, 0.85},
        {"length 700 m class 0", [] { return Gesui_Henka_Pipe_Length(700, 0); }, 0.79},
        {"length 700 m class 4", [] { return Gesui_Henka_Pipe_Length(700, 4); }, 0.79},
        {"length 700 m class -1", [] { return Gesui_Henka_Pipe_Length(700, -1); }, 0.79},
        {"length 6000 m class 3", [] { return Gesui_Henka_Pipe_Length(6000, 3); }, 2.86},
        {"depth 5.5 m kind 0", [] { return Gesui_Henka_Manhole_Depth(5.5, 0); }, 1.063},
        {"depth 3 m kind -1", [] { return Gesui_Henka_Manhole_Depth(3, -1); }, 0.925},
        {"depth 18 m kind 4 (below the band before)", [] { return Gesui_Henka_Manhole_Depth(18, 4); }, 0.889},
        {"depth 20 m kind 5", [] { return Gesui_Henka_Manhole_Depth(20, 5); }, 1.5},
        {"depth 5 m kind 6", [] { return Gesui_Henka_Manhole_Depth(5, 6); }, 0},
        {"count 2 kind 6", [] { return Gesui_Henka_Manhole_Count(2, 6); }, 1.714},
        {"count 2 kind 3", [] { return Gesui_Henka_Manhole_Count(2, 3); }, 1.829},
        {"count 5 kind 12", [] { return Gesui_Henka_Manhole_Count(5, 12); }, 3.797},
        {"count 1 kind -1", [] { return Gesui_Henka_Manhole_Count(1, -1); }, 1.0},
        {"count 2 kind 13", [] { return Gesui_Henka_Manhole_Count(2, 13); }, 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.f(), c.expected) << c.name;
}

TEST(GesuiHenka, PowersPastTheBands) {
    // The expected figure is typed to three decimals, so half of the last digit is allowed as
    // tolerance.
    EXPECT_NEAR(Gesui_Henka_Area_Sewer(200), 2.462, 0.0005);  // above the band below it
    EXPECT_NEAR(Gesui_Henka_Manhole_Count(6, 0), 4.354, 0.0005);
    // A count between whole numbers is the bare power, unrounded, hence the much tighter
    // tolerance. For a count of 2 the same kind gives 1.829, which is the power 0.871 of 2 rounded
    // to three decimals.
    EXPECT_NEAR(Gesui_Henka_Manhole_Count(2.5, 3), std::pow(2.5, 0.871), 1e-12);
    // The length goes in as kilometres, 8000 m as 8, and the result is rounded half up to three
    // decimals: about 3.4426 becomes 3.443. Without the rounding in the expected value the
    // comparison would fail.
    EXPECT_DOUBLE_EQ(Gesui_Henka_Pipe_Length(8000, 1), std::floor(0.742 * std::pow(8, 0.738) * 1000 + 0.5) / 1000);
}
