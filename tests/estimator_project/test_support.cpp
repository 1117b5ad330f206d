/*
 * Builds the inputs the project-data tests start from: fixture paths, date serials, a cleared
 * block, and a block filled through the same section table that describes the stored elements.
 * Because the filler walks Project_Sections() rather than naming members, an element added to a
 * current section's runs gets a value with no change here.
 */
#include "test_support.h"

#include "common/dates.h"
#include "estimator/project/project_clear.h"
#include "estimator/project/project_sections.h"

namespace valkaro::test {

std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(VALKARO_FIXTURES_DIR) / "estimator_project" / name;
}

double Day(int year, int month, int day) {
    return common::Date_Serial(year, month, day);
}

std::unique_ptr<Global_Block> Reset_Block() {
    auto g = std::make_unique<Global_Block>();
    Project_Clear(*g, {}, Day(2024, 5, 17));
    return g;
}

std::vector<std::string> Lines_Of(const std::string& text) {
    std::vector<std::string> lines;
    // Empty text gives no lines. "a\r\n" gives one, since start then equals the size, while
    // "a\r\n\r\n" gives "a" and an empty line.
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

void Fill_Distinct(Global_Block& g) {
    int seq = 0;
    for (const Section& section : Project_Sections()) {
        // Sections of another kind keep whatever the caller's block held.
        if (section.kind != Section_Kind::Current) continue;
        for (const Run& run : section.body.Runs()) {
            void* first = run.first(g);
            for (int i = 0; i < run.count; ++i) {
                // The counter runs on across runs and sections, so equal positions in two runs
                // still differ. The first element gets 1 and a plus sign, the second 2 and a
                // minus.
                ++seq;
                const int sign = seq % 2 ? 1 : -1;
                switch (run.type) {
                    case Value_Type::Integer:
                        // A year is read back only as a year.
                        static_cast<std::int16_t*>(first)[i] =
                            run.years ? static_cast<std::int16_t>(seq % 9999 + 1)
                                      : static_cast<std::int16_t>(sign * (seq % 30000 + 1));
                        break;
                    case Value_Type::Long:
                        // Starting above 70000 keeps the magnitude outside 16 bits, so narrowing
                        // to an Integer would show.
                        static_cast<std::int32_t*>(first)[i] = sign * (seq * 1001 + 70000);
                        break;
                    case Value_Type::Single:
                        static_cast<float*>(first)[i] = sign * (seq + 0.25f);
                        break;
                    case Value_Type::Double:
                        static_cast<double*>(first)[i] = sign * (seq / 3.0);
                        break;
                    case Value_Type::Date:
                        // The day stays within 1 to 28, which exists in each month.
                        static_cast<double*>(first)[i] = Day(1990 + seq % 40, 1 + seq % 12, 1 + seq % 28);
                        break;
                    case Value_Type::String:
                        static_cast<std::string*>(first)[i] = "値" + std::to_string(seq) + "①Ⅰ㍑～－ｱ";
                        break;
                }
            }
        }
    }
}

}  // namespace valkaro::test
