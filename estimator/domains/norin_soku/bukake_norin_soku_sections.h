// bukake_norin_soku_sections: the priced sections of the agricultural-surveying generator, in the order
// Norin_Soku_Generate walks them. Each hands its entries to the engine with the header of the surveying
// table "$K001", advances the item number per entry and the row number once per section that had a
// checked work item.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/calc/entry_check.h"
#include "estimator/domains/norin_soku/bukake_norin_soku_main.h"
#include "estimator/project/global_block.h"

namespace valkaro::norin_soku {

class Sections {
  public:
    Sections(Global_Block& g, Norin_Soku_Engine& engine) : g_(g), engine_(engine) {}

    void Kijyun();      // control points of grades 1 to 4, their markers, meetings
    void Suijyun();     // levelling of grades 1 to 4
    void Benchmarks();  // benchmark installation, permanent markers and others
    void Heiban();      // plane table and its meetings
    void Rosen(const Record_ID<15, 22>& route);  // one route survey and its meetings
    void Youchi();        // land survey and its meetings
    void Kokyou();        // public-land boundary and its meetings
    void Registration();  // registration documents and their meetings

    struct Pair {
        std::string label;
        double rate = 0;
    };
    using Pairs = std::array<Pair, 5>;

    // One entry as a section sets it up for the engine.
    struct Entry {
        std::string_view row_name;
        std::string title;
        double qty = 0;
        std::string unit;
        double factor = 1;
        Pairs pairs{};
        std::vector<double> typed{};  // the typed values a summed quantity is made of
        // The lists of the item left unchosen that its table or rate was taken for all the same.
        std::vector<calc::Unchosen_List> unchosen{};
    };

  private:
    // The conditions' quality-control choice: 0 and 1 set the flag, any other value leaves it.
    void Quality_From_Conditions();
    void Args(int work_type, int kind, int content, int variant);
    // The entry to the engine, once the quantity check lets it be priced.
    void Price(const Entry& entry);
    void Meetings(std::string_view row_name, int work_type, int kind, int content, double qty);
    int Edition() const;
    std::string Area_Unit() const;

    Global_Block& g_;
    Norin_Soku_Engine& engine_;
    // The form of the section being priced, as the work-item tree names it: a quantity that cannot be priced
    // is named with it.
    std::string_view form_;
};

}  // namespace valkaro::norin_soku
