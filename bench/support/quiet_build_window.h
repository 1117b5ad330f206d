// A workbook build's window for the benchmarks: nothing drawn, the messages kept for a failed build to show;
// and a build's context on a program folder that reports to such a window.
#pragma once

#include <filesystem>
#include <string>

#include "editor/excel/block_operations.h"

namespace bench_window {

struct Quiet_Build_Window : editor_excel::Build_Window {
    std::string message;
    void Buttons_Visible(bool) override {}
    void Progress_Bar(bool, double) override {}
    void Label_Text(const std::string&) override {}
    void Busy(bool) override {}
    void Message(const std::string& text, const std::string&, editor_excel::Message_Icon) override {
        message += text + "\n";
    }
    void Form_Visible(bool) override {}
};

struct Quiet_Build {
    Quiet_Build_Window window;
    editor_excel::Excel_Context ctx;
    explicit Quiet_Build(const std::filesystem::path& program_folder) {
        ctx.window = &window;
        ctx.program_folder = program_folder;
    }
};

}  // namespace bench_window
