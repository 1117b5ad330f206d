// The boxes that show the project's job name: the header form's and each domain's conditions form's.
#pragma once

class QLineEdit;

namespace valkaro::app {

// `box` shows the project's job name. What is typed into it is shown at once by every other such box open in
// the same main window, and a box shown takes a name typed into an open one and not yet stored: no window
// stores a name it still showed after another window's was typed, and whichever box was typed last is the
// name every one of them stores (Name_Job). A box shown beside open ones that show their records' names
// keeps its own record's, so a window opened and left with nothing typed names nothing anew.
void Share_Job_Name(QLineEdit* box);

}  // namespace valkaro::app
