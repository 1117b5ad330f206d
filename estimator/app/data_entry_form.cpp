#include "estimator/app/data_entry_form.h"

namespace valkaro::app {

std::map<std::string, Data_Form_Factory, std::less<>>& Data_Form_Factories() {
    static std::map<std::string, Data_Form_Factory, std::less<>> f;
    return f;
}

std::map<std::string, Window_Factory, std::less<>>& Window_Factories() {
    static std::map<std::string, Window_Factory, std::less<>> f;
    return f;
}

}  // namespace valkaro::app
