// Any bytes as the result file the main window reads: refused with the model as it was, or read (also as
// far as a file cut short goes), and then drawn as the window's view, written and read back whole. The
// bytes themselves read as their decoded text does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/code_page.h"
#include "editor/model/estimate_recalc.h"
#include "editor/model/estimate_writer.h"
#include "editor/view/main_view.h"
#include "editor/view/result_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const common::Convert_Result text =
        common::Cp932_To_Utf8(std::string_view(reinterpret_cast<const char*>(data), size));
    {
        // The file's own bytes, as the main window reads them from disk: read as their decoded text reads,
        // or refused where the decoding refuses them.
        editor::Estimate_Model from_bytes, from_text;
        const editor::Read_Report bytes = editor::Estimate_Bytes_Read(
            std::string_view(reinterpret_cast<const char*>(data), size), "fuzz/orsen_calc.dat", from_bytes);
        if (!text.ok) {
            if (bytes.ok) __builtin_trap();
        } else {
            const editor::Read_Report decoded =
                editor::Estimate_Text_Read(text.text, "fuzz/orsen_calc.dat", from_text);
            if (bytes.ok != decoded.ok || bytes.detail != decoded.detail ||
                bytes.ends_early != decoded.ends_early)
                __builtin_trap();
            if (bytes.ok && editor::Estimate_File_Text(from_bytes) != editor::Estimate_File_Text(from_text))
                __builtin_trap();
        }
    }
    editor::Estimate_Model model;
    model.Statement_Head.Location = "before";
    const editor::Statement_Read read = editor::Read_Statement_Text(text.text, "fuzz/orsen_calc.dat", model);
    if (!read.report.ok) {
        if (read.cut_short || model.Statement_Head.Location != "before" || model.Estimate_Tables.size() != 1)
            __builtin_trap();
        return 0;
    }
    editor::nimboCalc calc;
    editor::Estimate_Recalc(model, calc, 0, "fuzz/orsen_calc.dat");
    editor::Build_Main_View(model);
    const std::string written = editor::Estimate_File_Text(model);
    editor::Estimate_Model again;
    // Read back as the windows read it after every edit.
    if (!editor::Estimate_Text_Read(written, "fuzz/orsen_calc.dat", again).ok) __builtin_trap();
    return 0;
}
