// nimboEdit: the estimate editor. Its main window's load step reads the data folder's result file; the
// program ends when that window closes. One editor per user and program folder: a second one would read the
// same result file and, closing later, write its older statement over the first one's work.
#include "editor/ui/program_main.h"

int main(int argc, char** argv) {
    return editor::ui::Run_nimboEdit(argc, argv,
                                     {VALKARO_VERSION_MAJOR, VALKARO_VERSION_MINOR, VALKARO_VERSION_PATCH});
}
