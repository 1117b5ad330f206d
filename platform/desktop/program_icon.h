// The icon of each program of the system, drawn in code at every size a window asks for: the programs need
// no picture file, and no window of theirs shows Qt's own mark.
#pragma once

#include <QIcon>

namespace valkaro::platform {

// The programs of the system, each of which names itself to Desktop_Setup.
enum class Program { Valkaro, nimboEdit, brevak, nimboCheck, setup };

// Valkaro: a triangulation point's mark on a teal tile. nimboEdit: a sheet of the statement with a pencil.
// brevak: a sheet of the workbook ruled in cells. nimboCheck: the statement's sheet with a check mark.
// setup: an arrow going into a box.
QIcon Program_Icon(Program program);

}  // namespace valkaro::platform
