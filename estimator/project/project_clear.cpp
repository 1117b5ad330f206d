// The reset of the project records, driven by the section table so that exactly what the file stores is
// emptied.
#include "estimator/project/project_clear.h"

#include <string>

#include "estimator/project/project_sections.h"

namespace valkaro {
namespace {

// Empties elements 1 to count of one run.
void Empty_Run(Global_Block& g, const Run& run) {
    void* first = run.first(g);
    for (int i = 0; i < run.count; ++i) {
        switch (run.type) {
            case Value_Type::Integer:
                static_cast<std::int16_t*>(first)[i] = 0;
                break;
            case Value_Type::Long:
                static_cast<std::int32_t*>(first)[i] = 0;
                break;
            case Value_Type::Single:
                static_cast<float*>(first)[i] = 0;
                break;
            case Value_Type::Double:
            case Value_Type::Date:
                static_cast<double*>(first)[i] = 0;
                break;
            case Value_Type::String:
                static_cast<std::string*>(first)[i].clear();
                break;
        }
    }
}

bool Is_Project_Record_Section(std::string_view tag) {
    // The version, header, contract data and flags have steps of their own.
    return tag != "$HEAD" && tag != "$HEAD1" && tag != "$HEAD2" && tag != "$CHTAB_CHK";
}

}  // namespace

void Project_Clear(Global_Block& g, const Tree_Marks_Clear& clear_tree_marks, double today) {
    ++g.Project_Clears;

    // 1. The per-class travel amounts and crews of the travel-cost forms.
    for (int i = 0; i <= 6; ++i) {
        g.Travel_Amount[i] = 0;
        g.Travel_Crew[i] = 0;
    }

    // 2. The project header, dated today.
    const common::Ymd now = common::Date_Parts(today);
    Project_Header_Record& h = g.Project_Header;
    h.Project_Kind = 0;
    h.Job_Name.clear();
    h.Work_Summary.clear();
    h.Job_Location.clear();
    h.Start_Year = h.End_Year = static_cast<std::int16_t>(now.year);
    h.Start_Month = h.End_Month = static_cast<std::int16_t>(now.month);
    h.Start_Day = h.End_Day = static_cast<std::int16_t>(now.day);
    for (std::string& text : h.Header_Texts) text.clear();

    // 3. The contract data: every member empty, the period end today.
    g.Contract_Record = Contract_Data{};
    g.Contract_Record.Contract_Date_4 = common::Date_Serial(now.year, now.month, now.day);

    // 4 and 5. Every stored element of the conditions and data-entry records, then the one record whose
    // memory the work-item flags read beyond what the file stores.
    for (const Section& section : Project_Sections()) {
        if (section.kind != Section_Kind::Current || !Is_Project_Record_Section(section.tag)) continue;
        for (const Run& run : section.body.Runs()) Empty_Run(g, run);
    }
    g.JYOKEN.Table_Set_Choice() = "0";  // the standard tables
    // The water-supply title is not stored in the file; a new or opened project must not inherit the
    // previous project's title through it, so it is emptied with the nine others.
    g.SUIDO_JYOKEN.Job_Title.clear();
    g.SEKI_KASEN = {};
    // The older agricultural design forms' entries belong to the project that was open.
    g.Older_Design = {};

    // 6. The underground-crossing factors start neutral.
    for (int i = 10; i <= 24; ++i) g.SEKI_TIKA.D1[i] = 1;
    for (int i = 29; i <= 31; ++i) g.SEKI_TIKA.D1[i] = 1;

    // 7. Work-item flags 1 to 200 (element 0 is not touched).
    for (int i = 1; i <= 200; ++i) g.Work_Item_Flags[i] = 0;

    // 8. The tree's check marks, when the tree is shown.
    if (clear_tree_marks) clear_tree_marks();

    // 9. The technical-expense rate of the five conditions records that have one.
    for (double* rate : g.Technical_Expense_Rates()) *rate = 20;

    // 10. Every record is new again: no form has stored one yet.
    g.Stored_Form_Keys.clear();
}

}  // namespace valkaro
