// Feeds arbitrary bytes to both price-file readers, as a file would come to them, and writes what was read
// back out: a damaged price file must neither crash nor hang, the counts stay within the tables, a read that
// finds no damage took at least one row, as many as its count, and every row whole (every price a number of 0
// or more, within what an amount holds), with no row after them; and what the writers write reads back with
// the same count, whole (no damage) where there are rows and every price is one (a price below 0, or a
// material price that is not a number, is kept as written). The rows the look-up cannot reach lie within the
// count.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "common/code_page.h"
#include "common/entry_amount.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/price_files.h"

using namespace valkaro;
using namespace valkaro::calc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const common::Convert_Result decoded = common::Cp932_To_Utf8(bytes);
    {
        auto table = std::make_unique<Unit_Price_Table_Record>();
        std::int16_t count = 0;
        const Price_Read_Result read = Parse_Tanka(decoded.text, *table, count);
        if (count < 0 || count > Labour_Row_Limit) std::abort();
        if (read.damage.empty() && (!read.bad_rows.empty() || count == 0 || read.surplus_rows > 0))
            std::abort();
        bool prices = true;
        for (int r = 1; r <= count; ++r)
            prices = prices && std::min({table->Price_1[r], table->Price_2[r], table->Price_3[r]}) >= 0;
        if (read.damage.empty() && !prices) std::abort();
        auto again = std::make_unique<Unit_Price_Table_Record>();
        std::int16_t again_count = 0;
        const Price_Read_Result back = Parse_Tanka(Compose_Tanka(*table, count), *again, again_count);
        if (again_count != count || (prices && count > 0 && (!back.complete || !back.damage.empty())))
            std::abort();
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
