/*
 * Builds the one shared generator table on the first call, whatever the start-up order.
 */
#include "estimator/app/core/generators.h"

namespace valkaro::app {

calc::Generator_Table& Valkaro_Generators() {
    static calc::Generator_Table table;
    return table;
}

}  // namespace valkaro::app
