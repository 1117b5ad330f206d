// Feeds arbitrary bytes to both price-file readers, as a file would come to them, and writes what was read
// back out: a damaged price file must neither crash nor hang, the counts stay within the tables, a read that
// finds no damage took at least one row, as many as its count, and every row whole (every price a number of 0
// or more, within what an amount holds, every code a code, and no labour code given twice at different
// prices), with no row after them; and what the writers write reads back with the same count, whole (no
// damage) where there are rows and every price and code is one and no labour code is given twice at
// different prices (a price below 0, a material price that is not a number, a code that is no code, is kept
// as written). The rows of one code and the rows the look-up cannot reach lie within the count; a row whose
// code is no code is one that does not read, and the labour master's word after a save of the rows read
// says a run will not read them only where the run's read of what it saved does not. The same
// bytes as a price file, read as a calculation reads it (as one version, through its decoding), fill the
// table as the text's parse does, or say why they are no text.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/code_page.h"
#include "common/cp932_file.h"
#include "common/entry_amount.h"
#include "common/file_replace.h"
#include "common/regular_file.h"
#include "common/steady_read.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/price_files.h"

using namespace valkaro;
using namespace valkaro::calc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const common::Convert_Result decoded = common::Cp932_To_Utf8(bytes);
    {
        static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                                  ("fuzz_price_files_" + std::to_string(::getpid()) + ".tnk");
        static Global_Block* const g = new Global_Block;
        const common::Write_Result written = common::Replace_File_Whole(file, bytes);
        if (written.ok) {
            // Put in place whole by this program: read at once, without waiting for it to stand still.
            common::Note_Own_Version(file, written.version);
            g->Price_File_Name = file.string();
            const common::Read_Result text = common::Decode_Cp932_Bytes(file, bytes);
            for (const bool labour : {true, false}) {
                const Price_Read_Result read = labour ? Tanka_Read(*g) : Zaitanka_Read(*g);
                if (!text.ok) {
                    if (!read.missing || read.damage.empty()) std::abort();
                    continue;
                }
                std::int16_t count = 0;
                auto labour_table = std::make_unique<Unit_Price_Table_Record>();
                auto material_table = std::make_unique<Material_Price_Table_Record>();
                const Price_Read_Result parsed = labour ? Parse_Tanka(text.text, *labour_table, count)
                                                        : Parse_Zaitanka(text.text, *material_table, count);
                const std::int16_t read_count =
                    labour ? g->Price_Counts.Labour_Count : g->Price_Counts.Material_Count;
                if (read_count != count || read.complete != parsed.complete ||
                    read.damage.empty() != parsed.damage.empty())
                    std::abort();
                for (int r = 1; r <= count; ++r) {
                    const bool same =
                        labour ? g->Unit_Price_Table.Price_1[r] == labour_table->Price_1[r] &&
                                     g->Unit_Price_Table.Code[r] == labour_table->Code[r]
                               : g->Material_Price_Table.Price_1[r] == material_table->Price_1[r] &&
                                     g->Material_Price_Table.Code[r] == material_table->Code[r];
                    if (!same) std::abort();
                }
            }
        }
    }
    {
        auto table = std::make_unique<Unit_Price_Table_Record>();
        std::int16_t count = 0;
        const Price_Read_Result read = Parse_Tanka(decoded.text, *table, count);
        if (count < 0 || count > Labour_Row_Limit) std::abort();
        if (read.damage.empty() && (!read.bad_rows.empty() || count == 0 || read.surplus_rows > 0))
            std::abort();
        // Each row whose code is no code is a row that does not read, named once, in order, with why.
        for (std::size_t i = 0; i < read.unread_codes.size(); ++i) {
            const Unread_Code& code = read.unread_codes[i];
            if (code.why.empty() || (i > 0 && code.row <= read.unread_codes[i - 1].row) ||
                std::find(read.bad_rows.begin(), read.bad_rows.end(), code.row) == read.bad_rows.end())
                std::abort();
        }
        bool prices = true;
        for (int r = 1; r <= count; ++r)
            prices = prices && std::min({table->Price_1[r], table->Price_2[r], table->Price_3[r]}) >= 0 &&
                     Price_Code(table->Code[r]);
        for (const Repeated_Labour_Code& code : Repeated_Labour_Codes(*table, count)) {
            if (code.rows.size() < 2 || !std::is_sorted(code.rows.begin(), code.rows.end()) ||
                code.rows.front() < 1 || code.rows.back() > count)
                std::abort();
            bool same = true;
            for (const int r : code.rows) {
                same = same && table->Price_1[r] == table->Price_1[code.rows[0]] &&
                       table->Price_2[r] == table->Price_2[code.rows[0]] &&
                       table->Price_3[r] == table->Price_3[code.rows[0]];
                if (table->Code[r] != table->Code[code.rows[0]]) std::abort();
            }
            if (same != code.same_prices) std::abort();
            prices = prices && same;
        }
        Repeated_Labour_Codes_Message(*table, count, "fuzz.tnk");
        if (read.damage.empty() && !prices) std::abort();
        auto again = std::make_unique<Unit_Price_Table_Record>();
        std::int16_t again_count = 0;
        const Price_Read_Result back = Parse_Tanka(Compose_Tanka(*table, count), *again, again_count);
        if (again_count != count || (prices && count > 0 && (!back.complete || !back.damage.empty())))
            std::abort();
        // The labour master's word after saving these rows: it says a run does not read them only where the
        // run's read of what it wrote does not.
        const std::string saved = Saved_Labour_Rows_Message(*table, count, "fuzz.tnk");
        // Its headings begin a line, which no name or code read from a line holds.
        const bool refused = saved.find("\n単価CODEが英数字だけでない行") != std::string::npos ||
                             saved.find("\n単価CODEが同じで単価の異なる行") != std::string::npos;
        if (refused && back.damage.empty()) std::abort();
    }
    {
        auto table = std::make_unique<Material_Price_Table_Record>();
        std::int16_t count = 0;
        const Price_Read_Result read = Parse_Zaitanka(decoded.text, *table, count);
        if (count < 0 || count > Material_Row_Limit) std::abort();
        if (read.damage.empty() && (!read.bad_rows.empty() || count == 0 || read.surplus_rows > 0))
            std::abort();
        bool prices = true;
        for (int r = 1; r <= count; ++r) {
            for (const std::string* price : {&table->Price_1[r], &table->Price_2[r], &table->Price_3[r]}) {
                const std::optional<double> value = Price_Text_Number(*price);
                prices = prices && value && *value >= 0 && *value <= static_cast<double>(common::Max_Amount);
            }
            prices = prices && Price_Code(table->Code[r]);
        }
        if (read.damage.empty() && !prices) std::abort();
        for (const Repeated_Material_Row& r : Repeated_Material_Rows(*table, count))
            if (r.first < 1 || r.first >= r.row || r.row > count ||
                table->Code[r.first] != table->Code[r.row])
                std::abort();
        Repeated_Material_Rows_Message(*table, count, "fuzz.ztn");
        auto again = std::make_unique<Material_Price_Table_Record>();
        std::int16_t again_count = 0;
        const Price_Read_Result back = Parse_Zaitanka(Compose_Zaitanka(*table, count), *again, again_count);
        if (again_count != count || (prices && count > 0 && (!back.complete || !back.damage.empty())))
            std::abort();
    }
    return 0;
}
