// Feeds arbitrary bytes to the table reader in every layout, as a file would come to it, and writes what
// was read back out: a damaged table must neither crash nor hang, and what is written must read again. A
// table read whole and written with the figures it could not read as the file wrote them reads back to the
// same such figures, each at its place with its text, and a table read whole reads back whole.
// The same bytes as a file are read twice within a calculation run, the second read taken from the run's
// record of the first: both must leave a table exactly as a plain parse into the same table does, and the
// run's shared table must be a new table after a plain parse.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/code_page.h"
#include "common/cp932_file.h"
#include "common/file_replace.h"
#include "common/regular_file.h"
#include "common/steady_read.h"
#include "estimator/tables/labour_table_file.h"
#include "estimator/tables/table_run_cache.h"

using namespace valkaro::tables;

namespace {

// A table whose members all hold something a file does not, so that a member a read leaves alone shows.
Labour_Table_Buffer Prefilled() {
    Labour_Table_Buffer t;
    for (std::string& s : t.Crew_Names) s = "before";
    for (auto& row : t.Crew_Counts) row.fill(-3);
    t.Expense_Rates.fill(-3);
    t.Office_Field_Flags.fill(-3);
    for (std::string& s : t.Material_Codes) s = "before";
    for (auto& row : t.Machine_Fields) row.fill("before");
    t.Base_Quantity = t.Daily_Output = t.Material_Rate = t.Work_Amount_3 = -3;
    t.Page_Text = "before";
    return t;
}

// The places of the number figures of a table: the figures Compose_Labour_Table writes as the file wrote
// them (a text figure is written from the table's own text).
std::vector<Figure_Place> Number_Places() {
    static const Labour_Table_Buffer t;
    std::vector<Figure_Place> places;
    auto add = [&](const double& figure) { places.push_back(Place_Of(t, figure)); };
    for (const auto& row : t.Crew_Counts)
        for (const double& figure : row) add(figure);
    for (const auto& row : t.Labour_Cost_Counts)
        for (const double& figure : row) add(figure);
    for (const double& figure : t.Expense_Rates) add(figure);
    for (const double& figure : t.Office_Field_Flags) add(figure);
    for (const double* figure : {&t.Base_Quantity, &t.Sundries_Rate, &t.Daily_Output, &t.Material_Rate,
                                 &t.Work_Amount_3, &t.Work_Amount_4})
        add(*figure);
    return places;
}

// The number figures of `figures`.
Figures_As_Written Number_Figures(const Figures_As_Written& figures) {
    static const std::vector<Figure_Place> numbers = Number_Places();
    Figures_As_Written kept;
    for (const Written_Figure& f : figures)
        if (std::find(numbers.begin(), numbers.end(), f.place) != numbers.end()) kept.push_back(f);
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    common::Convert_Result decoded = common::Cp932_To_Utf8(bytes);
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fuzz_labour_table_" + std::to_string(::getpid()) + ".bug");
    const common::Write_Result written = common::Replace_File_Whole(file, bytes);
    const bool on_disk = written.ok;
    // Put in place whole by this program: read at once, without waiting for it to stand still.
    if (on_disk) common::Note_Own_Version(file, written.version);
    for (Table_Format format : {Short_15_Format, Short_18_Format, Full_Format, Full_V1_Format,
                                Agri_Survey_Format, Table_Format{Table_Layout::Short, 18, 0}}) {
        Labour_Table_Buffer table;
        const Table_Read_Result read = Parse_Labour_Table(decoded.text, format, table);
        Labour_Table_Buffer again;
        const Table_Read_Result written =
            Parse_Labour_Table(Compose_Labour_Table(table, format), format, again);
        if (!written.ok || !written.whole) std::abort();  // what the writer writes always reads back whole
        // A table is whole only when it was read to its end at a version that read; ok implies it.
        if ((read.whole && read.cut_short) || (read.ok && !read.whole)) std::abort();
        if (!read.cut_short) {
            Labour_Table_Buffer as_written;
            const Table_Read_Result back =
                Parse_Labour_Table(Compose_Labour_Table(table, format, read.as_written), format, as_written);
            const Figures_As_Written read_numbers = Number_Figures(read.as_written);
            const Figures_As_Written back_numbers = Number_Figures(back.as_written);
            if (back.cut_short) std::abort();
            // What an editor writes back of a table read whole is read whole again.
            if (read.whole && !back.whole) std::abort();
            // A layout written with fewer crew rows than the file's version holds (a design table of version
            // 0: 15 of 18) does not write the rows beyond them, nor their figures.
            const bool every_row = format.Crew_Rows_Of(format.version) >= format.Crew_Rows_Of(read.version);
            if (every_row && read_numbers.size() != back_numbers.size()) std::abort();
            for (std::size_t i = 0; every_row && i < read_numbers.size(); ++i)
                if (read_numbers[i].place != back_numbers[i].place ||
                    read_numbers[i].text != back_numbers[i].text)
                    std::abort();
        }
        if (!on_disk) continue;
        // The file's text as Buka_Read takes it; bytes that are not CP932 are not parsed at all.
        const common::Read_Result file_text = common::Read_Cp932_File(file);
        if (!file_text.ok) continue;
        Labour_Table_Buffer plain = Prefilled();
        const Table_Read_Result parsed = Parse_Labour_Table(file_text.text, format, plain);
        // Nothing is priced from a table with a figure that prices no line (blank, not a number as written,
        // below 0): no reader takes it as read. Outside a run (the table editors) it is read as written;
        // a run assigns nothing of it.
        Labour_Table_Buffer fresh;
        Parse_Labour_Table(file_text.text, format, fresh);
        const bool priced = parsed.ok && parsed.unpriced.empty();
        Labour_Table_Buffer outside = Prefilled();
        const Table_Read_Result editor_read = Buka_Read(file, format, outside);
        if (editor_read.ok != priced || editor_read.unpriced != parsed.unpriced) std::abort();
        if (!(outside == plain)) std::abort();
        Table_Run_Scope run;
        for (int read = 0; read < 2; ++read) {
            Labour_Table_Buffer in_run = Prefilled();
            const Table_Read_Result r = Buka_Read(file, format, in_run);
            if (r.ok != priced || r.unpriced != parsed.unpriced) std::abort();
            if (priced && (r.version != parsed.version || !(in_run == plain))) std::abort();
            if (parsed.ok && !priced && !(in_run == Prefilled())) std::abort();
        }
        // The run's shared table is a new table after the read, whatever the reads before were into.
        Table_Read_Result shared_result;
        const Labour_Table_Buffer* shared = Run_Table(file, format, shared_result);
        if ((shared != nullptr) != priced) std::abort();
        if (shared) {
            if (!(*shared == fresh) || shared_result.version != parsed.version) std::abort();
        }
    }
    return 0;
}
