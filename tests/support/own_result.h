// Whether the data folder's result is the open project's own, as Valkaro's main window decides it now.
#pragma once

#include "estimator/app/orsen_main.h"
#include "estimator/result_owner/result_owner.h"

namespace test_support {

inline bool Project_Owns_Result(valkaro::app::orsen_main& w) {
    return valkaro::result_owner::Is_Own(valkaro::result_owner::Standing_Of(w.Result_Facts()));
}

}  // namespace test_support
