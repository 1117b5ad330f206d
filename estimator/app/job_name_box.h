// The boxes that show the project's job name: the header form's and each domain's conditions form's.
#pragma once

class QLineEdit;

namespace valkaro::app {

// `box` shows the project's job name. What is typed into it is shown at once by every other such box open in
// the same main window, and a box shown takes the name the open ones show: no window stores a name it still
// showed after another window's was typed, and whichever box was typed last is the name every one of them
// stores (Name_Job).
void Share_Job_Name(QLineEdit* box);

}  // namespace valkaro::app
