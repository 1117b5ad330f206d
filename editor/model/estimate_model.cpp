#include "editor/model/estimate_model.h"

#include <cstring>

#include "editor/model/editor_utils.h"

namespace editor {

bool Starts_With(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

void Scratch_Table_Reset(Estimate_Model& model) {
    if (model.Estimate_Tables.empty()) model.Estimate_Tables.resize(1);
    Estimate_Table& table = model.Estimate_Tables[0];
    if (Ends_In_Dat(model.Work_Path)) {
        table.Breakdown_Row_Index.assign(1, 0);
        table.Breakdown_Item_Index.assign(1, 0);
        table.Row_Count = 0;
        table.Rows.assign(1, Estimate_Row{});
        table.Rows[0].Item_Count = 0;
        table.Rows[0].Items.Reset(0);
    } else {
        table = Estimate_Table{};
    }
}

}  // namespace editor
