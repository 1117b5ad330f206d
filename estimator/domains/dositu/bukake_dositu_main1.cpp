#include "estimator/domains/dositu/bukake_dositu_main1.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "common/numbers.h"
#include "estimator/domains/dositu/dositu_sijyou_tables.h"

namespace valkaro::dositu {

namespace {

// Shares of one item row's days for staff categories 2, 3 and 4 (category 1 takes none).
struct Weights {
    double w2, w3, w4;
};
constexpr Weights Field_Work{0.5, 1, 1};
constexpr Weights Carrying{0, 0.5, 1};
constexpr Weights Rail{0, 0, 0.5};
constexpr Weights Scaffolding{0, 0.5, 1};
constexpr Weights Preparation{1, 1, 0.5};
constexpr Weights Access_Route{0, 0.5, 1};
constexpr Weights Enclosure{0, 1, 1};
constexpr Weights Total_Only{0, 0, 0};

// A fraction of 0.1 day or more rounds up; the small margin keeps a sum such as 3.1, which binary numbers
// hold a hair below, from rounding down.
constexpr double Round_Up_From = 0.9;
constexpr double Binary_Margin = 1e-4;

std::string Code(int n) {
    return Market_Code(n);
}

int Index(double stored) {
    return static_cast<int>(common::Round_Half_Even(stored));
}

// Boring codes by class (0-4) and diameter (0-2); none for a class or a diameter outside its list, as the
// estimate prices such a row nothing, nor for the three rock classes that the largest rock diameter lacks.
std::optional<std::string> Boring_Code(bool rock, int cls, int diameter) {
    if (cls < 0 || cls > 4 || diameter < 0 || diameter > 2) return std::nullopt;
    if (rock && diameter == 2 && cls > 1) return std::nullopt;
    return Code((rock ? 16 : 1) + 5 * diameter + cls);
}

class Days {
  public:
    explicit Days(const Global_Block& g) : g_(g) {}

    // One priced row: its days by the daily output of its code, shared out by the weights.
    void Add(const std::optional<std::string>& code, double quantity, const Weights& w) {
        if (!code) return;
        const double daily = Daily_Output(*code);
        if (daily == 0) return;
        const double days = std::floor(quantity / daily * 10 + 0.5) / 10;
        Add_Days(days, w);
    }
    void Add_Days(double days, const Weights& w) {
        total_ += static_cast<float>(days);
        sum2_ += days * w.w2;
        sum3_ += days * w.w3;
        sum4_ += days * w.w4;
    }
    void Add_Meeting_Days(double days) { sum2_ += days; }

    float Total() const { return total_; }
    double Sum(int category) const { return category == 2 ? sum2_ : category == 3 ? sum3_ : sum4_; }

  private:
    // The first row of the 300 whose code matches; 0 when none does.
    double Daily_Output(const std::string& code) const {
        const auto& t = g_.Material_Price_Table;
        for (std::size_t r = 1; r <= 300; ++r)
            if (t.Code[r] == code) return common::Val(t.Daily_Qty[r]);
        return 0;
    }
    const Global_Block& g_;
    float total_ = 0;  // fractional days, single precision as the travel form keeps them
    double sum2_ = 0, sum3_ = 0, sum4_ = 0;
};

int Whole_Days(double fractional) {
    return static_cast<int>(std::floor(fractional + Round_Up_From + Binary_Margin));
}

}  // namespace

std::string Market_Code(int number) {
    std::string s = std::to_string(number);
    return "T" + std::string(3 - std::min<std::size_t>(3, s.size()), '0') + s;
}

void Dositu_Days_Calc(Global_Block& g) {
    g.Soil_Day_Total = 0;
    g.Soil_Meeting_Count = 0;
    if (g.Field_Days.size() < 11) g.Field_Days.resize(11, 0);
    for (std::size_t k = 1; k <= 4; ++k) g.Field_Days[k] = 0;
    const auto& s1 = g.DOSI_SIJYOU1_1;
    const auto& s2 = g.DOSI_SIJYOU2;
    Days d(g);
    auto priced = [](std::int16_t tick, double quantity) { return tick == 1 && quantity > 0; };

    for (int t = 0; t < 2; ++t) {
        const auto& rows = t == 0 ? s1.D1 : s1.D2;
        if (s1.I1[static_cast<std::size_t>(1 + t)] != 1) continue;
        for (std::size_t a = 1; a <= 9; ++a)
            if (rows[4 * a] > 0)
                d.Add(Boring_Code(t == 1, Index(rows[4 * a - 3]), Index(rows[4 * a - 1])), rows[4 * a],
                      Field_Work);
    }
    for (std::size_t i = 1; i <= 3; ++i)
        if (priced(s1.I1[i + 2], s1.D3[i])) d.Add(Code(27 + static_cast<int>(i)), s1.D3[i], Field_Work);
    const auto& r5 = s1.D4;
    if (s1.I1[6] == 1)
        for (std::size_t c = 1; c <= 5; ++c)
            if (r5[2 * c] > 0) {
                const int cls = Index(r5[2 * c - 1]);
                d.Add(cls >= 0 && cls <= 5 ? std::optional(Code(31 + cls)) : std::nullopt, r5[2 * c],
                      Field_Work);
            }
    constexpr int Test_Codes[] = {37, 38, 39, 45, 46, 47, 48, 49};
    for (std::size_t i = 1; i <= 8; ++i)
        if (priced(s1.I1[i + 6], r5[i + 10])) d.Add(Code(Test_Codes[i - 1]), r5[i + 10], Field_Work);
    if (s1.I1[15] == 1)
        for (std::size_t c = 1; c <= 5; ++c)
            if (r5[3 * c + 17] > 0) {
                const int method = Index(r5[3 * c + 16]);
                d.Add(method >= 0 && method <= 4 ? std::optional(Code(40 + method)) : std::nullopt,
                      r5[3 * c + 17], Field_Work);
            }
    const auto& r6 = s1.D5;
    if (priced(s1.I1[16], r6[3])) d.Add(Code(Index(r6[2]) == 0 ? 50 : 51), r6[3], Carrying);
    if (priced(s1.I1[17], r6[6])) {
        const int cls = Index(r6[5]);
        d.Add(Code(cls == 0 ? 52 : cls == 1 ? 53 : 54), r6[6], Carrying);
    }
    // The monorail and the cableway, with the extra days of their places.
    const struct {
        std::size_t tick, distance, tonnes, places;
        int first_code;
    } rails[] = {{18, 8, 9, 10, 55}, {19, 12, 13, 14, 58}};
    for (const auto& r : rails) {
        if (!priced(s1.I1[r.tick], r6[r.tonnes])) continue;
        const int cls = Index(r6[r.distance]);
        const int code = r.first_code + (cls == 0 ? 0 : cls == 1 ? 1 : 2);
        d.Add(Code(code), r6[r.tonnes], Rail);
        for (const Transport_Code& e : Transport_Codes)
            if (e.code == code)
                for (double k : {e.k1, e.k2}) d.Add_Days(std::floor(r6[r.places] / k + 0.5), Rail);
    }

    for (std::size_t i = 1; i <= 9; ++i)
        if (priced(s2.I1[i], s2.D1[i])) d.Add(Code(66 + static_cast<int>(i)), s2.D1[i], Scaffolding);
    if (s2.I1[10] == 1) d.Add(Code(76), 1, Preparation);
    const struct {
        std::size_t tick, quantity;
        int code;
        Weights w;
    } indirect[] = {{11, 19, 77, Access_Route},
                    {12, 20, 78, Enclosure},
                    {13, 21, 79, Total_Only},
                    {14, 22, 80, Total_Only}};
    for (const auto& r : indirect)
        if (priced(s2.I1[r.tick], s2.D1[r.quantity])) d.Add(Code(r.code), s2.D1[r.quantity], r.w);

    bool meetings = false;
    if (s2.I1[19] == 1 && s2.I1[20] == 0) {
        const double m = s2.D1[25];
        if (m + 2 > 0) {
            g.Soil_Meeting_Count = static_cast<float>(m + 2);
            d.Add_Meeting_Days(2 + 2 * m);
            meetings = true;
        }
    }

    g.Soil_Day_Total = static_cast<float>(Whole_Days(d.Total()));
    for (int k = 2; k <= 4; ++k) g.Field_Days[static_cast<std::size_t>(k)] = Whole_Days(d.Sum(k));
    g.Field_Days[1] = meetings ? 2 : 0;
    auto& travel = g.DOSI_RYOHI.F1;
    for (std::size_t k = 1; k <= 4; ++k) {
        const double days = g.Field_Days[k];
        travel[2 * k - 1] = static_cast<float>(days);
        // Two rest days for every full five field days beyond the first; none at five or fewer, so a
        // figure from an earlier, longer computation does not stay.
        travel[2 * k] = days > 5 ? static_cast<float>(2 * std::floor((days - 1) / 5)) : 0.0f;
    }
}

}  // namespace valkaro::dositu
