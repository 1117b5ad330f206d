// The shipped surveying sample repeated in one calculation run, as a project many times its size: each
// repetition prices the same sections at labour prices 1.3 % above the one before, so that amounts and
// their texts vary as they do in real use, and its entries are numbered on after those of the repetition
// before (the generator numbers each run from 1), codes as the generator forms them ("$TT100" for 1000).
// Needs the surveying and agricultural-surveying libraries.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include "estimator/calc/calc_run.h"
#include "estimator/domains/norin_soku/bukake_norin_soku_main.h"
#include "estimator/domains/soku/bukake_soku_main.h"

namespace test_support {

// Renumbers the entries of the result text from `from` on by `offset`: each "$T..." or "$TT..." code line
// other than a lump's "$T000" and the item number on the line after it. Returns the highest number met.
inline int Renumber_Entries(std::string& text, std::size_t from, int offset) {
    int highest = 0;
    std::string out;  // the text from `from` on, renumbered
    std::size_t at = from;
    for (;;) {
        const std::size_t code = text.find("\r\n$T", at);
        if (code == std::string::npos) break;
        const std::size_t code_end = text.find("\r\n", code + 2);
        const std::size_t number_end = code_end == std::string::npos ? code_end : text.find("\r\n", code_end + 2);
        if (number_end == std::string::npos) break;
        const std::string code_text = text.substr(code + 2, code_end - code - 2);
        const int number = std::atoi(text.c_str() + code_end + 2);
        out.append(text, at, code + 2 - at);
        if (code_text == "$T000" || number <= 0) {
            out.append(text, code + 2, number_end - code - 2);
        } else {
            highest = std::max(highest, number);
            const std::string prefix = code_text.rfind("$TT", 0) == 0 ? "$TT" : "$T";
            out += valkaro::soku::Soku_Code(prefix, number + offset);
            out += "\r\n " + std::to_string(number + offset) + " ";
        }
        at = number_end;
    }
    out.append(text, at, std::string::npos);
    text.replace(from, std::string::npos, out);
    return highest;
}

// The renumbering is this harness's own work, not the run's: when `renumber_seconds` is given, the time it
// takes is added there, so that a benchmark can leave it out of the run it times.
inline valkaro::calc::Generator_Table Repeated_Sample_Generators(int times, double* renumber_seconds = nullptr) {
    valkaro::calc::Generator_Table table;
    valkaro::norin_soku::Register_Norin_Soku_Generator(table);
    table.Set(valkaro::calc::Generator::Soku, [times, renumber_seconds](valkaro::Global_Block& g) {
        const auto prices = g.Unit_Price_Table.Price_1;
        int offset = 0;
        for (int k = 0; k < times; ++k) {
            for (std::size_t r = 0; r < prices.size(); ++r)
                g.Unit_Price_Table.Price_1[r] =
                    static_cast<std::int32_t>(std::llround(prices[r] * (1 + 0.013 * k)));
            const std::size_t from = g.Result_Output.Text.size();
            valkaro::soku::Soku_Generate(g);
            const auto start = std::chrono::steady_clock::now();
            offset += Renumber_Entries(g.Result_Output.Text, from, offset);
            if (renumber_seconds)
                *renumber_seconds +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        g.Unit_Price_Table.Price_1 = prices;
    });
    return table;
}

}  // namespace test_support
