// nimboEdit: the estimate editor. Its main window's load step reads the data folder's result file; the
// program ends when that window closes. One editor per user and program folder: a second one would read the
// same result file and, closing later, write its older statement over the first one's work.
#include "common/build_version.h"
#include "editor/ui/program_main.h"

int main(int argc, char** argv) {
    return editor::ui::Run_nimboEdit(
        argc, argv,
        {common::System_Version.major, common::System_Version.minor, common::System_Version.revision});
}
