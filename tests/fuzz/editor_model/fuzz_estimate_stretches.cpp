// Any bytes as a result file, read in stretches of a few bytes and in one go: both readings agree on the
// outcome and, where they read, on the statement (as written back) and its flags. Stretches otherwise only
// start at files of megabytes, which fuzzing never makes.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "common/code_page.h"
#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_writer.h"

namespace {

struct Reading {
    editor::Read_Report report;
    std::string written;
    std::string corr15;
    std::int32_t progress_scale = 0;
};

Reading Read(std::string_view text, std::size_t stretch_from) {
    editor::Reader_Settings switches;
    switches.stretch_from = stretch_from;
    editor::Estimate_Model model;
    Reading reading;
    reading.report = editor::Estimate_Text_Read(text, "fuzz/orsen_calc.dat", model, switches);
    if (reading.report.ok) reading.written = editor::Estimate_File_Text(model);
    reading.corr15 = model.Corr15_Flag;
    reading.progress_scale = model.Progress_Scale;
    return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte sets the least stretch: 1 to 256 bytes.
    const std::size_t stretch_from = std::size_t{data[0]} + 1;
    const common::Convert_Result text =
        common::Cp932_To_Utf8(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    const Reading apart = Read(text.text, stretch_from);
    const Reading one_go = Read(text.text, std::numeric_limits<std::size_t>::max());
    if (apart.report.ok != one_go.report.ok || apart.report.message != one_go.report.message ||
        apart.report.detail != one_go.report.detail || apart.report.ends_early != one_go.report.ends_early ||
        apart.written != one_go.written || apart.corr15 != one_go.corr15 ||
        apart.progress_scale != one_go.progress_scale)
        __builtin_trap();
    return 0;
}
