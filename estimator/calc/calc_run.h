// Calc_Run: the calculation driver. Loads both price files, puts the chosen price columns in place, starts
// the result file with its header and runs the domain generators in their fixed order. Each domain plugs
// its generator into a Generator_Table; a slot left empty is skipped.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_replace.h"
#include "common/file_version.h"
#include "common/steady_read.h"
#include "estimator/project/global_block.h"
#include "estimator/tables/table_run_cache.h"

namespace valkaro::calc {

// The generators in the order of the run.
enum class Generator {
    Soku,          // surveying ("$K001")
    Norin_Soku,    // agricultural and forestry surveying ("$K001")
    Sekkei,        // design: roads to bridges, portal frames, retaining walls ("$K002")
    Sekkei1,       // design: piers to erosion control ("$K002")
    Norin_Sekkei,  // agricultural and forestry design ("$K002"), with Agri_Set_Flag 1
    Dositu,        // soil investigation ("$K003")
    Gesui,         // sewerage ("$K004")
    Koen,          // parks ("$K005")
    Jiki,          // magnetic exploration ("$K006")
    Hosyou,        // compensation survey ("$K007"), with Agri_Set_Flag 1
    Suido,         // water supply ("$K008")
    Sekou,         // site technical work ("$K008")
};
inline constexpr int Generator_Count = 12;

struct Generator_Info {
    Generator slot;
    std::string_view name;
    bool agri_set;  // Agri_Set_Flag is 1 while it runs
};

inline constexpr std::array<Generator_Info, Generator_Count> Generator_Order = {{
    {Generator::Soku, "Soku_Generate", false},
    {Generator::Norin_Soku, "Norin_Soku_Generate", false},
    {Generator::Sekkei, "Sekkei_Generate", false},
    {Generator::Sekkei1, "Sekkei_Generate1", false},
    {Generator::Norin_Sekkei, "Norin_Sekkei_Generate", true},
    {Generator::Dositu, "Dositu_Generate", false},
    {Generator::Gesui, "Gesui_Generate", false},
    {Generator::Koen, "Koen_Generate", false},
    {Generator::Jiki, "Jiki_Generate", false},
    {Generator::Hosyou, "Hosyou_Generate", true},
    {Generator::Suido, "Suido_Generate", false},
    {Generator::Sekou, "Sekou_Generate", false},
}};
static_assert([] {
    for (int i = 0; i < Generator_Count; ++i) {
        if (static_cast<int>(Generator_Order[i].slot) != i) return false;
    }
    return true;
}());

using Generator_Function = std::function<void(Global_Block&)>;

// One function per slot; an empty slot is a domain not built yet.
class Generator_Table {
  public:
    void Set(Generator slot, Generator_Function f) { slots_[static_cast<int>(slot)] = std::move(f); }
    const Generator_Function& Get(Generator slot) const { return slots_[static_cast<int>(slot)]; }

  private:
    std::array<Generator_Function, Generator_Count> slots_;
};

// What the run did, for the command that started it.
struct Calc_Run_Result {
    // The header was written, the generators ran and the file was put in place, in `result_version`.
    bool result_written = false;
    common::File_Version result_version;
    std::string result_write_message;  // why the result file could not be written (Japanese, the reason)
    std::string result_notice;  // of the result file written: who can no longer write it (Write_Result)
    // Of the result file written: the stamp beside it could not be written, so that no command takes it as a
    // project's own (result_owner::Before_Result_Put); empty where it could.
    std::string stamp_notice;
    // Price files not there or whose prices could not be read whole, each named with why: the run stopped
    // before the result file, which stays as it was, and before any generator. Or the labour classes the
    // run priced that no row of the labour master holds, named with the file: the run stopped before its
    // result was put in place, and the result file stays as it was.
    std::vector<std::string> price_damage;
    // Labour rows of one code at the same prices (rows of one code at different prices stop the run as a
    // damaged master does): the warning that names the file, the codes and the rows (empty when there is
    // none).
    std::string repeated_labour_codes;
    // Material rows that repeat an earlier row's code where the price look-up cannot tell them apart: the
    // warning that names the file, the codes and the rows (empty when there is none).
    std::string repeated_material_rows;
    std::vector<std::string> missing_tables;  // labour tables an engine could not read
    // The entries each of missing_tables left out, by its line there (Calc_Run_Notes.Missing_Table_Items).
    std::map<std::string, std::vector<std::string>> missing_table_items;
    // Rows with a quantity typed that priced nothing for want of work items, each with why
    // (Calc_Run_Notes.Rows_Without_Work).
    std::vector<std::string> rows_without_work;
    // Headings ticked with a quantity under which nothing is priced (Calc_Run_Notes.Headings_Without_Items).
    std::vector<std::string> headings_without_items;
    // Entries passed over for want of anything to price, or for a quantity that cannot be priced.
    std::vector<std::string> unpriced_entries;
    // Material lines priced 0: a material no row of the material master prices (a master whose rows do not
    // all read stops the run before any line is priced).
    std::vector<std::string> unpriced_codes;
    // Entries priced with a list of a ticked item left unchosen, each with the list and what it took
    // (Calc_Run_Notes.Unchosen_Lists).
    std::vector<std::string> unchosen_lists;
    // Entries whose correction factor came to 0 and was priced at 1 (Calc_Run_Notes.Factors_Priced_As_One).
    std::vector<std::string> factors_priced_as_one;
    bool entry_write_failed = false;  // an entry could not be appended
    std::string generator_failure;    // the generator that ended the run early, and why
};

// What a run that prices from the labour tables holds open from its start to its end, the calculation's and
// the surveying travel form's alike: each table read and parsed once, by the run's reader (every figure
// checked, a table that does not read noted with why, Note_Missing_Table), and its masters and tables waited
// for to stand still once at most.
class Calc_Run_Scope {
    const tables::Table_Run_Scope tables_;
    const common::Steady_Read_Run steady_;
};

// Runs the calculation. A price file that is not there, or whose prices cannot be read whole
// (Price_Read_Result's damage: among them a count that is 0 or not the number of rows, a price beyond what
// an amount holds, a row whose code is no code, labour rows of one code at different prices), stops the run
// at once: nothing is priced from part of a master, nor from one of two rows, and the last result stays. So
// does a labour class the engines asked the master for and did not find (Calc_Run_Notes.Missing_Classes),
// once the generators have run: its lines would be priced 0. `report` is told of labour rows of one code at
// the same prices and of material rows the look-up cannot tell apart, before the generators run (the run
// goes on); it may be empty.
Calc_Run_Result Calc_Run(Global_Block& g, const Generator_Table& generators,
                         const std::function<void(const std::string&)>& report = {});

// What one run counts for itself, reset as a run (the whole calculation, or the surveying travel form's own)
// begins, so that nothing of the run before reaches it: the field days, the run's notes, and the light
// van's day cost with what its working-out missed.
void Run_State_Reset(Global_Block& g);

// The labour and material price steps of a run (also used by the travel-cost computations): load both
// files of the settings' years and copy the chosen columns into price 1.
struct Run_Prices {
    // The files whose prices could not be read whole, each named with why (Price_Read_Result's damage, or
    // its message for a file that is not there). This is the one rule of the prices a computation refuses:
    // one that prices goes on only while it is empty, as Calc_Run does, for a master that is not there
    // would price every row at 0 as surely as a damaged one prices a row at what it is not.
    std::vector<std::string> damage;
};
Run_Prices Load_Run_Prices(Global_Block& g);

// What a computation that prices says when it stops for `damage` (Run_Prices's, or the classes the master
// lacks): the reasons, one a line, after the heading, and `consequence` last.
std::string Price_Damage_Message(const std::vector<std::string>& damage, std::string_view consequence);
// The labour classes a computation asked the master for and no row holds (Calc_Run_Notes.Missing_Classes),
// as damage that names the labour master and the codes: one text, or none.
std::vector<std::string> Missing_Classes_Damage(const Global_Block& g);
// What a computation says of the labour tables its run could not read (Calc_Run_Notes.Missing_Tables, each
// named with why, a table that is not there too): `heading`, the tables one a line, each followed by the
// entries it left out that `items` holds for it (Calc_Run_Notes.Missing_Table_Items), and `consequence` last
// where there is one.
std::string Missing_Tables_Message(const std::vector<std::string>& tables, std::string_view heading,
                                   std::string_view consequence = {},
                                   const std::map<std::string, std::vector<std::string>>& items = {});
// The calculation's heading of them: it went on with the other items.
inline constexpr std::string_view Missing_Tables_Heading =
    "次の歩掛ファイルが読めなかったため、その項目は計算されていません。";
// The calculation's heading of the entries whose correction factor came to 0 (Factors_Priced_As_One), priced
// at 1 as the engines take it.
inline constexpr std::string_view Factors_Priced_As_One_Heading =
    "次の項目は、補正係数が 0（小数第 2 位までで 0 のものを含む）のため、補正係数 1 として計算しました。"
    "補正する場合は、入力画面で 0 以外の補正を入力してから計算し直してください。";
// What the calculation says of the rows whose quantity priced nothing for want of work items
// (Calc_Run_Notes.Rows_Without_Work) and of the headings ticked with a quantity under which nothing is priced
// (Calc_Run_Notes.Headings_Without_Items): each list after its heading, one a line; none for an empty list.
std::string Rows_Without_Work_Message(const std::vector<std::string>& rows);
std::string Headings_Without_Items_Message(const std::vector<std::string>& headings);
// The consequence a travel-cost form tells with it: it computes nothing from such a master.
inline constexpr std::string_view Travel_Price_Stop = "単価が正しく読めないため、旅費は計算できません。";

}  // namespace valkaro::calc
