// Any bytes as a result file: the reader reports or reads; what it read is written, read again and
// recalculated without a crash, and a failed reading leaves the model as it was. The statement type is told
// from the bytes as they come and from the text written again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/code_page.h"
#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_recalc.h"
#include "editor/model/estimate_writer.h"
#include "editor/model/statement_type.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    editor::Statement_Type_Of(std::string_view(reinterpret_cast<const char*>(data), size));
    const common::Convert_Result text =
        common::Cp932_To_Utf8(std::string_view(reinterpret_cast<const char*>(data), size));
    editor::Estimate_Model model;
    model.Statement_Head.Location = "before";
    editor::Read_Report report = editor::Estimate_Text_Read(text.text, "fuzz/orsen_calc.dat", model);
    if (!report.ok) {
        if (model.Statement_Head.Location != "before" || model.Estimate_Tables.size() != 1) __builtin_trap();
        return 0;
    }
    editor::nimboCalc calc;
    editor::Estimate_Recalc(model, calc, 3, "fuzz/orsen_calc.dat");
    const std::string written = editor::Estimate_File_Text(model);
    editor::Statement_Type_Of(written);
    editor::Estimate_Model again;
    editor::Estimate_Text_Read(written, "fuzz/orsen_calc.dat", again);
    editor::Estimate_Recalc(again, calc, 0, "fuzz/orsen_calc.dat");
    return 0;
}
