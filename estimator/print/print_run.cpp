/*
 * Draws the sheet's page procedures one after another on a single paper surface, giving up at the
 * first refused sheet.
 */
#include "estimator/print/print_run.h"

#include "estimator/print/print_dositu_data.h"
#include "estimator/print/print_gesui_data.h"
#include "estimator/print/print_sekkei_data.h"
#include "estimator/print/print_soku_data.h"

namespace valkaro::print {

const Sheet_Pages& Input_Data_Sheet() {
    static constexpr Sheet_Pages pages = {&Print_soku_data, &Print_sekkei_data1, &Print_sekkei_data2,
                                          &Print_dositu_data, &Print_gesui_data};
    return pages;
}

bool Print_Sheet(Global_Block& g, Sheet_Surface& paper, const Sheet_Pages& pages, const Today_Clock& today) {
    bool first = true;
    for (Page_Procedure draw : pages) {
        if (!draw) continue;
        // Tested after the empty-slot check, so an empty slot uses no sheet, and the first page
        // drawn asks for none.
        if (!first && !paper.New_Page()) return false;
        first = false;
        Input_Page page(g, paper, today);
        draw(page);
    }
    return true;
}

}  // namespace valkaro::print
