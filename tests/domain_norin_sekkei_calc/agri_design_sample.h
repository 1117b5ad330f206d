// The shipped agricultural sample prepared for a calculation up to agricultural design: both design lists
// written into its table folder and the generators registered in their slots.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "estimator/domains/norin_sekkei/bukake_norin_sekkei_main.h"
#include "estimator/domains/norin_soku/bukake_norin_soku_main.h"
#include "estimator/domains/sekkei/bukake_sekkei_main.h"
#include "estimator/domains/sekkei/sekkei_sample_tables.h"
#include "estimator/domains/soku/bukake_soku_main.h"
#include "support/sample_calc.h"
#include "support/temp_folder.h"

namespace agri_design_test {

namespace fs = std::filesystem;
using namespace valkaro;

inline const fs::path Source = fs::path(VALKARO_SOURCE_DIR) / "estimator/domains";
inline const fs::path Design_List = Source / "sekkei/sample_tables.txt";
inline const fs::path Agri_List = Source / "norin_sekkei/sample_tables.txt";
inline const fs::path Golden = fs::path(VALKARO_FIXTURES_DIR) / "domain_norin_sekkei_calc";
inline constexpr const char* Agri_Sample = "サンプル農林測量.ork";

// The tables of a list, written once for the test program (each written table is saved to disk) and
// copied from there.
inline fs::path Written(const fs::path& list) {
    static test_support::Temp_Folder kept;
    static std::set<fs::path> done;
    const fs::path folder = kept / list.parent_path().filename();
    if (done.insert(list).second) {
        const sekkei::Sample_Write_Result w = sekkei::Write_Sample_Tables(list, folder);
        EXPECT_TRUE(w.ok) << w.message;
    }
    return folder;
}

inline void Copy_Tables(const fs::path& list, const fs::path& to) {
    fs::create_directories(to);
    fs::copy(Written(list), to, fs::copy_options::overwrite_existing | fs::copy_options::recursive);
}

// A shipped sample with both design lists in its table folder and the generators up to agricultural
// design; `given_left` makes the last design generator leave the given flag on.
struct Agri_Design_Sample {
    test_support::Sample_Calc s;
    explicit Agri_Design_Sample(const char* project, bool given_left = false) : s(project) {
        for (const fs::path& list : {Design_List, Agri_List}) Copy_Tables(list, s.folder / "roro17");
        s.g->Initial_Settings.Option(16) = 1;
        soku::Register_Soku_Generator(s.generators);
        norin_soku::Register_Norin_Soku_Generator(s.generators);
        sekkei::Register_Sekkei_Generators(s.generators);
        if (given_left) {
            s.generators.Set(calc::Generator::Sekkei1, [](Global_Block& g) {
                sekkei::Sekkei_Generate1(g);
                g.Engine_Given_Flag = 1;
            });
        }
        norin_sekkei::Register_Norin_Sekkei_Generator(s.generators);
    }
};

}  // namespace agri_design_test
