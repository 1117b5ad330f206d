// nimboEdit itself: what its main function does, from the environment it is started in to the end of its
// window.
#pragma once

#include <functional>

#include "editor/ui/registration.h"

namespace editor::ui {

class frmMain;

// Runs nimboEdit: takes the version a calculation handed on out of the environment, reads the data folder's
// result file, holds the one-instance lock of the user and program folder, shows the main window and
// listens for Valkaro's close request until the window closes; the about box shows `version`. The program's
// exit code. `loaded`, when given, is called on the main window once it has loaded, before the close request
// is listened for (a test program types into it there what an estimator would).
int Run_nimboEdit(int argc, char** argv, Program_Version version,
                  const std::function<void(frmMain&)>& loaded = {});

}  // namespace editor::ui
