// The calculation command as Valkaro gives it, in a process of its own: the initial settings read from the
// program folder named by the first argument, the project named by the second (when there is one) opened
// and calculated by every generator, then "計算表示" answered yes (a question whether to keep the result
// there, no). Every message is printed, one "message:"
// line each (the lines of a message joined by "|"), and the program it would hand the result to as a
// "start:" line, followed by an "environment:" line for each entry it would add to that program's
// environment. With CALC_COMMAND_ANSWERS set, each message waits for a line on the standard input, as a box
// waits to be answered. CALC_COMMAND_STEADY_READ ("still,give up" in milliseconds) scales down how long a
// price master or labour table must stand still to be read and how long one that keeps changing is waited
// for, for a test that does not time a writer's pauses; otherwise they are the program's own. With
// CALC_COMMAND_TELL_WAITS set, each wait for a file to stand still is printed as a "wait:" line naming the
// file, as Valkaro's notice names it. For the tests
// of what another user may put in a program folder its users share, and of what another program does to its
// files meanwhile.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <string>

#include "common/paths.h"
#include "common/steady_read.h"
#include "estimator/calc/calc_commands.h"
#include "estimator/project/project_file.h"
#include "estimator/project/syoki.h"
#include "support/all_generators.h"

namespace {

using namespace valkaro;

void Print(const std::string& kind, std::string text) {
    for (char& c : text)
        if (c == '\n') c = '|';
    std::printf("%s:%s\n", kind.c_str(), text.c_str());
    std::fflush(stdout);
}

struct Printing_Host : calc::Command_Host {
    calc::Generator_Table table;
    // 計算表示 is answered yes; a question whether to keep the result there is printed as an "asked:" line
    // (its first line) and answered no, so that the calculation goes on.
    bool Yes_No(const std::string& text, const std::string&, common::Default_Answer) override {
        if (text.find("この計算結果を残しますか") == std::string::npos) return true;
        Print("asked", text.substr(0, text.find('\n')));
        return false;
    }
    bool Ok_Cancel(const std::string&, const std::string&, common::Default_Answer) override { return true; }
    void Message(const std::string& text, const std::string&) override {
        Print("message", text);
        if (std::getenv("CALC_COMMAND_ANSWERS")) {
            std::string answer;
            std::getline(std::cin, answer);
        }
    }
    std::optional<std::filesystem::path> Open_File(const std::filesystem::path&,
                                                   const std::string&) override {
        return std::nullopt;
    }
    bool Close_Editor() override { return true; }
    void Form_Close() override {}
    bool Start_Program(const std::filesystem::path& program, const std::vector<std::string>&,
                       const std::vector<std::string>& environment) override {
        Print("start", program.filename().string());
        for (const std::string& entry : environment) Print("environment", entry);
        return true;
    }
    void Enable_Project_Commands() override {}
    void Show_Display_Name(const std::string&) override {}
    const calc::Generator_Table& Generators() override { return table; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) return 2;
    if (const char* times = std::getenv("CALC_COMMAND_STEADY_READ")) {
        long still = 0, give_up = 0;
        if (std::sscanf(times, "%ld,%ld", &still, &give_up) != 2) return 2;
        common::Set_Steady_Read_Times({still * 1'000'000, give_up * 1'000'000, 0});
    }
    if (std::getenv("CALC_COMMAND_TELL_WAITS"))
        common::Set_Steady_Read_Waiter({[](const std::filesystem::path& file, std::int64_t ns) {
                                            Print("wait", file.string());
                                            const timespec pause{static_cast<time_t>(ns / 1'000'000'000),
                                                                 static_cast<long>(ns % 1'000'000'000)};
                                            ::nanosleep(&pause, nullptr);
                                        },
                                        {}});
    common::Set_Program_Folder(argv[1]);
    auto g = std::make_unique<Global_Block>();
    const Syoki_Read_Result settings = Syoki_Read(*g);
    if (!settings.message.empty()) Print("message", settings.message);
    Printing_Host host;
    if (argc == 3) {
        g->Project_Path = argv[2];
        if (!Project_Read(*g, {}).ok()) return 3;
        host.table = test_support::All_Generators();
    }
    calc::Main_calc_Click(*g, host);
    return 0;
}
