// The labour tables the program folder ships: the layout each is read in, from its name.
#pragma once

#include <optional>
#include <string>

#include "estimator/tables/table_names.h"

namespace test_support {

// The layout of a shipped table (of edition 17), from the longest domain prefix its name starts with;
// nothing for a name of no domain.
inline std::optional<valkaro::tables::Table_Format> Shipped_Table_Format(const std::string& name) {
    namespace tables = valkaro::tables;
    std::optional<tables::Table_Format> format;
    std::size_t best = 0;
    for (const tables::Domain_Info& d : tables::Domains) {
        if (name.size() > d.prefix.size() && name.compare(0, d.prefix.size(), d.prefix) == 0 &&
            d.prefix.size() > best) {
            best = d.prefix.size();
            format = d.format;
            if (d.domain == tables::Table_Domain::Norin_Soku && tables::Uses_Agri_Survey_Layout(name, 17))
                format = tables::Agri_Survey_Format;
        }
    }
    return format;
}

}  // namespace test_support
