// Feeds arbitrary bytes through the CP932 decoder and list input with every kind of typed read, and checks
// that the reader always moves forward and ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/code_page.h"
#include "common/seq_file.h"

namespace {

void Read_All(std::string_view text) {
    common::List_Reader reader(text);
    std::size_t kind = 0;
    while (!reader.At_End()) {
        std::size_t before = reader.Offset();
        std::string s;
        std::int16_t i = 0;
        std::int32_t l = 0;
        float f = 0;
        double d = 0;
        switch (kind++ % 6) {
            case 0: reader.Read_Into(s); break;
            case 1: reader.Read_Into(i); break;
            case 2: reader.Read_Into(l); break;
            case 3: reader.Read_Into(f); break;
            case 4: reader.Read_Into(d); break;
            default: reader.Read_Date_Into(d); break;
        }
        if (reader.Offset() <= before) std::abort();  // no progress would hang a file reader
    }
    (void)reader.Line();
}

// The same through the reader that tells what does not fit: every fault names a line of the text.
void Read_Values(std::string_view text) {
    common::Value_Reader reader(text);
    std::size_t kind = 0;
    while (!reader.At_End()) {
        const std::size_t before = reader.List().Offset();
        std::string s;
        std::int16_t i = 0;
        std::int32_t l = 0;
        float f = 0;
        double d = 0;
        if (kind % 10 == 0) reader.Begin_Line();
        switch (kind++ % 8) {
            case 0:
                reader.Read(s);
                break;
            case 1:
                reader.Read(i);
                break;
            case 2:
                reader.Read(l);
                break;
            case 3:
                reader.Read(f);
                break;
            case 4:
                reader.Read(d);
                break;
            case 5:
                reader.Read_Date(d);
                break;
            case 6:
                reader.Read(i, common::Value_Range{0, 9999});
                break;
            default:
                reader.Skip();
                break;
        }
        if (kind % 10 == 0) reader.End_Line(10);
        if (reader.List().Offset() <= before) std::abort();
    }
    reader.Expect_End();
    // Every fault names a line of the text (a line's count of values is told at its first line).
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i)
        lines += text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'));
    for (const common::Value_Fault& f : reader.Faults())
        if (f.line < 1 || f.line > lines) std::abort();
    (void)reader.Faults_Text("f");
    common::Value_Reader by_line(text);
    while (by_line.Skip_Line()) {
    }
    if (!by_line.At_End()) std::abort();
    // Lines that are to hold no values: each value on them names its line.
    common::Value_Reader blank_lines(text);
    while (blank_lines.Skip_Blank_Line()) {
    }
    if (!blank_lines.At_End()) std::abort();
    for (const common::Value_Fault& f : blank_lines.Faults())
        if (f.line < 1 || f.line > lines) std::abort();
    (void)blank_lines.Faults_Text("f");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Read_All(bytes);
    Read_Values(bytes);
    common::Convert_Result decoded = common::Cp932_To_Utf8(bytes);
    Read_All(decoded.text);
    Read_Values(decoded.text);
    (void)common::Utf8_To_Cp932_Lossy(decoded.text);
    return 0;
}
