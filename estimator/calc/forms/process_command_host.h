// The part of the calculation commands' host that the platform gives: closing the editor's window by its
// title and starting programs with their arguments as a list (a program folder with blanks in its path
// works). The main window derives from it and adds its
// questions, dialogs, menus and generators.
#pragma once

#include "estimator/calc/calc_commands.h"

namespace valkaro::calc {

class Process_Command_Host : public Command_Host {
  public:
    // Window_Close("nimboedit") of the program folder; an editor that took it is given Wait_Sec(0.1) and then
    // up to five seconds more while its process ends; then the walk for a running editor.
    bool Close_Editor() override;
    bool Start_Program(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment) override;
};

}  // namespace valkaro::calc
