// The sections of the project file as data: each section's tag and its body as runs of values, each run
// naming the array (or single member) of Global_Block it fills. One table drives the writer, the reader and
// the reset of the project records.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "common/seq_file.h"
#include "estimator/project/global_block.h"

namespace valkaro {

enum class Value_Type : std::uint8_t { Integer, Long, Single, Double, Date, String };

// One run of a body: elements 1 to `count` of an array (or one single member) of a given type.
struct Run {
    Value_Type type = Value_Type::Integer;
    // An Integer run of years, which holds Year_Range only: a value beyond it is not read, and said so.
    bool years = false;
    std::int16_t count = 0;
    std::int16_t capacity = 0;  // elements the member holds from element 1 (1 for a single member)
    // Address of element 1 of the array (or of the single member) in a block.
    void* (*first)(Global_Block&) = nullptr;
    // The member of Global_Block it fills, as the code names it ("SEKI_KASEN.D1"): what a run is called
    // where the calculation's readers of a record are listed.
    std::string_view member{};
};

// The years of the project's period: 0 (no date) or a year of four digits at most.
inline constexpr common::Value_Range Year_Range{0, 9999};

// The runs of one body in file order.
struct Body {
    static constexpr int Max_Runs = 27;  // the longest body, "$HEAD2", has 27
    std::array<Run, Max_Runs> runs{};
    int size = 0;

    constexpr Body(std::initializer_list<Run> list) {
        if (list.size() > Max_Runs) throw "body longer than Max_Runs";
        for (const Run& r : list) runs[size++] = r;
    }
    constexpr std::span<const Run> Runs() const { return {runs.data(), static_cast<std::size_t>(size)}; }
    constexpr int Value_Count() const {
        int n = 0;
        for (int i = 0; i < size; ++i) n += runs[i].count;
        return n;
    }
};

enum class Section_Kind : std::uint8_t {
    Current,  // written by Project_Write, in table order
    Older,    // written by earlier editions; read only
};

struct Section {
    std::string_view tag;
    Section_Kind kind;
    Body body;
};

// Every section the reader accepts: the 111 current ones in file order, then the 27 older ones.
std::span<const Section> Project_Sections();

// The section whose tag equals `tag` exactly (case included), or nothing.
const Section* Find_Project_Section(std::string_view tag);

inline constexpr int Current_Section_Count = 111;
inline constexpr int Older_Section_Count = 27;
inline constexpr int Current_Value_Count = 7261;

}  // namespace valkaro
