// The water-supply correction factors: every band edge of each table and the cases the tables are known by.
#include <gtest/gtest.h>

#include <functional>

#include "estimator/domains/suido/bukake_suido_henka.h"

using namespace valkaro::suido;

TEST(SuidoHenka, BandEdgesAndKnownCases) {
    struct Case {
        const char* function;
        std::function<double()> call;
        double expected;
    };
#define CASE(expr, value)                 \
    {                                     \
#expr, [] { return expr; }, value \
    }
    const Case cases[] = {
        // Lengths of the open cut: closed below.
        CASE(Suido_Henka_Entyou1(-5), 0.60),
        CASE(Suido_Henka_Entyou1(0), 0.60),
        CASE(Suido_Henka_Entyou1(299.99), 0.60),
        CASE(Suido_Henka_Entyou1(300), 0.70),
        CASE(Suido_Henka_Entyou1(899.9), 0.90),
        CASE(Suido_Henka_Entyou1(900), 1.00),
        CASE(Suido_Henka_Entyou1(950), 1.00),
        CASE(Suido_Henka_Entyou1(1099.99), 1.00),
        CASE(Suido_Henka_Entyou1(1100), 1.08),
        CASE(Suido_Henka_Entyou1(4899), 2.54),
        CASE(Suido_Henka_Entyou1(4900), 2.75),
        CASE(Suido_Henka_Entyou1(15999), 4.95),
        CASE(Suido_Henka_Entyou1(16000), 5.25),
        CASE(Suido_Henka_Entyou1(1e9), 5.25),
        // Lengths of the shield: closed below.
        CASE(Suido_Henka_Entyou2(999), 0.90),
        CASE(Suido_Henka_Entyou2(1000), 1.00),
        CASE(Suido_Henka_Entyou2(1800), 1.38),
        CASE(Suido_Henka_Entyou2(3499.9), 2.00),
        CASE(Suido_Henka_Entyou2(3500), 2.13),
        // Soil points.
        CASE(Suido_Henka_Jyoken(0), 0),
        CASE(Suido_Henka_Jyoken(1), 5),
        CASE(Suido_Henka_Jyoken(2), 7),
        CASE(Suido_Henka_Jyoken(3), 7),
        CASE(Suido_Henka_Jyoken(-1), 7),
        // Capacities of the basic design: closed above; ＰＣ and steel begin over 400 m3.
        CASE(Suido_Henka_Youryou1(1, 50), 0.29),
        CASE(Suido_Henka_Youryou1(1, 50.01), 0.38),
        CASE(Suido_Henka_Youryou1(1, 1000), 1.00),
        CASE(Suido_Henka_Youryou1(1, 1200), 1.19),
        CASE(Suido_Henka_Youryou1(1, 45000.5), 5.21),
        CASE(Suido_Henka_Youryou1(2, 400), 1.00),
        CASE(Suido_Henka_Youryou1(2, 401), 0.70),
        CASE(Suido_Henka_Youryou1(3, 800), 0.82),
        CASE(Suido_Henka_Youryou1(1.5, 800), 0.82),  // any other type is steel
        CASE(Suido_Henka_Youryou1(0, 1e6), 2.86),
        // Capacities of the detailed designs.
        CASE(Suido_Henka_Youryou2(1, 1, 3000), 1.59),
        CASE(Suido_Henka_Youryou2(2, 2, 450), 0.79),
        CASE(Suido_Henka_Youryou2(2, 2, 400), 1.00),
        CASE(Suido_Henka_Youryou2(3, 1, 450), 0.846),
        CASE(Suido_Henka_Youryou2(3, 2, 450), 0.790),
        CASE(Suido_Henka_Youryou2(3, 3, 450), 0.790),
        CASE(Suido_Henka_Youryou2(3, 1, 400), 1.000),
        CASE(Suido_Henka_Youryou2(3, 2, 1000), 1.000),
        CASE(Suido_Henka_Youryou2(3, 1, 25000), 2.192),  // 2.68 x 0.818 = 2.19224
        CASE(Suido_Henka_Youryou2(3, 2, 46000), 3.917),  // 3.27 x 1.198 = 3.91746
        // Water volumes of the pump stations: closed above.
        CASE(Suido_Henka_Suiryou(0), 0.412),
        CASE(Suido_Henka_Suiryou(50), 0.412),
        CASE(Suido_Henka_Suiryou(1000), 1.000),
        CASE(Suido_Henka_Suiryou(1000.5), 1.127),
        CASE(Suido_Henka_Suiryou(180000), 4.651),
        CASE(Suido_Henka_Suiryou(180001), 4.798),
    };
#undef CASE
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.call(), c.expected) << c.function;
}
