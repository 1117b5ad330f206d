// scripts/layer_check on a copy of the code folders with one line seeded into it: each seed that breaks the
// layering the architecture page draws fails the check, with one line that names the file, what it took in
// and why; the rest of the copy, as it stands, passes.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

struct Check_Run {
    int status = -1;
    std::string told;
};

// Runs the repository's check on `tree` and keeps what it printed.
Check_Run Layer_Check(const fs::path& tree) {
    const std::string command = "'" + (fs::path(VALKARO_SOURCE_DIR) / "scripts" / "layer_check").string() +
                                "' '" + tree.string() + "' 2>&1";
    Check_Run run;
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return run;
    std::array<char, 4096> buffer;
    while (const size_t n = std::fread(buffer.data(), 1, buffer.size(), out))
        run.told.append(buffer.data(), n);
    const int status = ::pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct Seed {
    const char* what;
    const char* file;  // a unit of the tree, or a new one
    const char* line;  // added at its end
    const char* told;  // every line the check prints
};

const Seed Seeds[] = {
    {"a domain's forms include the program's composition root", "estimator/domains/soku/forms/soku_forms.cpp",
     "#include \"estimator/program/registration.h\"",
     "estimator/domains/soku/forms/soku_forms.cpp: includes estimator/program/registration.h from a floor "
     "above "
     "its own (estimator/program stands above estimator/domains)\n"},
    {"the frame includes a domain's forms", "estimator/app/valkaro_windows.cpp",
     "#include \"estimator/domains/soku/forms/soku_forms.h\"",
     "estimator/app/valkaro_windows.cpp: includes estimator/domains/soku/forms/soku_forms.h from a floor "
     "above "
     "its own (estimator/domains stands above estimator/app)\n"},
    {"a core unit includes a window of its own folder", "estimator/calc/calc_run.cpp",
     "#include \"estimator/calc/forms/price_dialogs.h\"",
     "estimator/calc/calc_run.cpp: a core file includes a window's header: "
     "estimator/calc/forms/price_dialogs.h\n"},
    {"a core unit includes the main window", "estimator/project/project_file.cpp",
     "#include \"estimator/app/orsen_main.h\"",
     "estimator/project/project_file.cpp: a core file includes a window's header: "
     "estimator/app/orsen_main.h\n"
     "estimator/project/project_file.cpp: includes estimator/app/orsen_main.h from a floor above its own "
     "(estimator/app stands above estimator/project)\n"},
    {"a core unit includes Qt", "common/numbers.cpp", "#include <QString>",
     "common/numbers.cpp: a core file includes Qt: #include <QString>\n"},
    {"a folder the layering does not place", "estimator/quotes/quote.cpp", "int Quote();",
     "estimator/quotes/quote.cpp: stands on no floor of the layering (scripts/layer_check)\n"},
};

TEST(LayerCheck, EachSeedThatBreaksTheLayeringFailsTheCheckNamingItsFile) {
    test_support::Temp_Folder tree;
    for (const char* folder : {"common", "estimator", "editor", "excel_output", "platform", "tools"})
        fs::copy(fs::path(VALKARO_SOURCE_DIR) / folder, tree.Path() / folder, fs::copy_options::recursive);
    for (const Seed& seed : Seeds) {
        SCOPED_TRACE(seed.what);
        const fs::path file = tree.Path() / seed.file;
        const bool existed = fs::exists(file);
        const std::string before = existed ? test_support::Read_Bytes(file) : std::string();
        fs::create_directories(file.parent_path());
        test_support::Write_Bytes(file, before + seed.line + "\n");
        const Check_Run run = Layer_Check(tree.Path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.told, seed.told);
        if (existed) {
            test_support::Write_Bytes(file, before);
        } else {
            fs::remove(file);
            std::error_code not_empty;
            fs::remove(file.parent_path(), not_empty);
        }
    }
}

}  // namespace
