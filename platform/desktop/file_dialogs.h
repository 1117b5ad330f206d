// The file dialogs of every program, which Qt lays out for its own English texts: what they list in Japanese
// is shown whole.
#pragma once

class QFileDialog;

namespace valkaro::platform {

// Widens, as `dialog` is shown and again each time its list has read a folder, the places at its left to
// hold their names, and the columns of the list's sizes, types and dates to hold their texts; where the list
// then holds more than it shows, the dialog grows to show it without scrolling sideways, as far as the
// screen allows. What the user made wide enough keeps its width.
void Fit_File_Dialog(QFileDialog& dialog);

}  // namespace valkaro::platform
