// Feeds arbitrary bytes to the table reader in every layout, as a file would come to it, and writes what
// was read back out: a damaged table must neither crash nor hang, and what is written must read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/code_page.h"
#include "estimator/tables/labour_table_file.h"

using namespace valkaro::tables;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    common::Convert_Result decoded = common::Cp932_To_Utf8(bytes);
    for (Table_Format format : {Short_15_Format, Short_18_Format, Full_Format, Full_V1_Format,
                                Agri_Survey_Format, Table_Format{Table_Layout::Short, 18, 0}}) {
        Labour_Table_Buffer table;
        Parse_Labour_Table(decoded.text, format, table);
        Labour_Table_Buffer again;
        if (!Parse_Labour_Table(Compose_Labour_Table(table, format), format, again).ok)
            std::abort();  // what the writer writes always reads back whole
    }
    return 0;
}
