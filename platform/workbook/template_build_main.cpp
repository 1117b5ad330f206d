// The build step that turns a template description into the template's .xlsx content:
//   workbook_template_build OUTPUT SOURCE...
// The output is written whole or not at all; an error names the file, the line and the token.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "common/consumption_tax.h"
#include "platform/workbook/template_description.h"
#include "platform/workbook/xlsx.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT SOURCE...\n", argv[0]);
        return 2;
    }
    std::filesystem::path output = argv[1];
    std::vector<std::filesystem::path> sources(argv + 2, argv + argc);
    // What the templates name rather than write: the consumption tax, whose rate the code holds once.
    const workbook::Description_Values values{{"TAX_RATE", common::Consumption_Tax_Formula_Rate()},
                                              {"TAX_PERCENT", common::Consumption_Tax_Percent_Text()}};
    workbook::Description_Result built = workbook::Build_From_Description_Files(sources, values);
    if (!built.ok()) {
        std::fprintf(stderr, "%s\n", built.message.c_str());
        return 1;
    }
    std::error_code error;
    if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path(), error);
    workbook::Status written = workbook::Write_Xlsx_File(*built.book, output);
    if (!written.ok) {
        std::fprintf(stderr, "%s: %s\n", output.string().c_str(), written.message.c_str());
        return 1;
    }
    return 0;
}
