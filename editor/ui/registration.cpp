#include "editor/ui/registration.h"

namespace editor::ui {

Editor_Windows Plugged_Windows() {
    Editor_Windows windows;
    return windows;
}

}  // namespace editor::ui
