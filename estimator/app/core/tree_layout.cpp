/*
 * Computes tree window heights from the sizes handed in, keeping no state.
 */
#include "estimator/app/core/tree_layout.h"

#include <algorithm>

namespace valkaro::app {

double Tree_Resize_Height(const Tree_Layout_Input& in) {
    return in.main_height - 2.4 * in.toolbar_height - in.button_height;
}

double Tree_Load_Height(const Tree_Layout_Input& in) {
    if (in.main_width < 15000) return 11100;
    return Tree_Resize_Height(in);
}

double Main_Resize_Tree_Height(const Tree_Layout_Input& in) {
    const double top_from_main = in.toolbar_height + 640;
    return in.main_height - top_from_main - 50;
}

double Usable_Tree_Height(double height, double button_height) {
    // With a 300-twip button, a computed height of -150 or 400 becomes 500, while 7260 stays.
    return std::max(height, button_height + 200);
}

}  // namespace valkaro::app
