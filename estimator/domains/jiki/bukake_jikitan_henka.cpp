// The terrain change rate of magnetic exploration.
#include "estimator/domains/jiki/bukake_jikitan_henka.h"

namespace valkaro::jiki {

void Jiki_Henka_Tikei(int land_use, int terrain, double& rate, std::string& label) {
    label.clear();
    // Only −1 stops here; any other negative position goes on and gives rate 0.
    if (land_use == -1 || terrain == -1) return;
    const bool use_known = land_use >= 0 && land_use < Land_Use_Count;
    const bool terrain_known = terrain >= 0 && terrain < Terrain_Count;
    // Both positions are checked before indexing: 2 and 1 give 0.3, while 5 and 2 give 0 and only
    // the terrain text.
    rate = use_known && terrain_known ? Tikei_Rates[land_use][terrain].rate : 0;
    if (use_known) label += Land_Use_Names[static_cast<std::size_t>(land_use)];
    if (terrain_known) label += Terrain_Texts[static_cast<std::size_t>(terrain)];
}

}  // namespace valkaro::jiki
