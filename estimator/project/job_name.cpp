#include "estimator/project/job_name.h"

namespace valkaro {

void Name_Job(Global_Block& g, const std::string& name) {
    if (name.empty()) return;
    for (std::string* title : g.Job_Titles()) *title = name;
    // No comma reaches the header, as its form keeps none: its fields were read back at commas.
    std::string header_name;
    for (const char c : name) header_name += c == ',' ? std::string("、") : std::string(1, c);
    g.Project_Header.Job_Name = std::move(header_name);
}

void Store_Job_Name(Global_Block& g, const std::string& record_name, const std::string& name) {
    if (name != record_name) Name_Job(g, name);
}

}  // namespace valkaro
