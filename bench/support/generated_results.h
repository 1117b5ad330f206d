// Result files made up for the benchmarks of the workbook builds: statements of as many rows as asked, as the
// estimating program writes them.
#pragma once

#include <cstdio>
#include <string>

namespace bench_results {

// A surveying statement of `rows` 工種 rows in table 1, each with one item of three lines (its statement
// line and a unit-price table of two groups), and a lump row of expenses.
inline std::string Result_File(int rows) {
    std::string text = "$HEAD1,○○測量業務,0,1,1,0,0,0,0,0,0\r\n";
    for (int n = 2; n <= 9; ++n) text += "$HEAD" + std::to_string(n) + ",,0,0,0,0,0,0,0,0,0\r\n";
    text += "$HEAD10,○○測量業務,○○市地内,基準点測量,2024/04/01,2024/09/30,○○市長,2024/03/15,0,0,0\r\n";
    auto tail = [](const std::string& title, const std::string& unit) {
        std::string t = "見出し," + title + ",1,2.5," + unit + ",地形補正,1.1";
        for (int k = 2; k <= 15; ++k) t += ",,0";
        return t + ",0,,0,0,0,p.1\r\n";
    };
    char code[16];
    for (int r = 1; r <= rows; ++r) {
        std::snprintf(code, sizeof code, "%03d", r);
        const std::string k = std::to_string(r);
        text += "$K001,1,測量業務,$M" + std::string(code) + "," + k + ",測量工種" + k + ",$T" + code + "," +
                k + ",1,0,3\r\n";
        text += "技師,技師  測量" + k + "," + std::to_string(1 + r % 5) + ",人," +
                std::to_string(30000 + 10 * r) + ",0,,0,0\r\n";
        text += "技師,技師  整理,0.5,人,28000,0,,0,0\r\n";
        text += "機械,機械  損料,1,式,0," + std::to_string(1000 + r) + ",,0,0\r\n";
        text += tail("基準点測量" + k, "点");
    }
    std::snprintf(code, sizeof code, "%03d", rows + 1);
    text += "$K001,1,測量業務,$M" + std::string(code) + "," + std::to_string(rows + 1) +
            ",諸経費,$T000,0,1,0,2\r\n機械経費,,1,式,0,5000,,0,0\r\n材料費,,10,％,2000,0,,0,0\r\n" +
            tail("", "式");
    return text;
}

// The same statement in the detail form of the new layout: every item a "$TT" item with three labour
// classes, two breakdown rows and two lines of its own, corrected by 1.05.
inline std::string Detail_File(int rows) {
    std::string text = "$HEAD1,○○測量業務,0,1,1,0,0,0,0,0,0\r\n";
    for (int n = 2; n <= 9; ++n) text += "$HEAD" + std::to_string(n) + ",,0,0,0,0,0,0,0,0,0\r\n";
    text += "$HEAD10,○○測量業務,○○市地内,基準点測量,2024/04/01,2024/09/30,○○市長,2024/03/15,0,0,0\r\n";
    char code[16];
    for (int r = 1; r <= rows; ++r) {
        std::snprintf(code, sizeof code, "%03d", r);
        const std::string k = std::to_string(r);
        text += "$K001,1,測量業務,$M" + std::string(code) + "," + k + ",測量工種" + k + ",$TT" + code + "," +
                k +
                ",1,0,3,主任技師,技師,技術員,3,47800,40100,33600\r\n2\r\n"
                "R01,作業計画," +
                std::to_string(0.1 * (1 + r % 4)) +
                ",0.3,0,0,0,0,0,0,0,0\r\n"
                "R02,観測,0,1.2,1.5,0,0,0,0,0,0,0\r\n2\r\n"
                "機械経費,機械経費  損料,1,式,8199,0,,0,0\r\n材料費,材料費  消耗品,2,式,5466,0,,0,0\r\n"
                "見出し,基準点測量" +
                k + ",1,2.5,点,地形補正,1.1";
        for (int n = 2; n <= 15; ++n) text += ",,0";
        text += ",1.05,,0,0,0,p.1\r\n";
    }
    return text;
}

}  // namespace bench_results
