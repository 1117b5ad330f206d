// A workbook build's window for the benchmarks: nothing drawn, the messages kept for a failed build to show.
#pragma once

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

}  // namespace bench_window
