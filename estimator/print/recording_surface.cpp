/*
 * Turns recorded page texts into a plain listing, one line per text, with page changes marked
 * between them.
 */
#include "estimator/print/recording_surface.h"

#include <cstdio>

#include "common/numbers.h"

namespace valkaro::print {

std::string Listing_Of(const Recorded_Line& line) {
    return std::to_string(line.x) + " " + std::to_string(line.y) + " " + line.text;
}

std::string Listing(std::span<const Recorded_Line> lines) {
    std::string out;
    int page = lines.empty() ? 1 : lines.front().page;
    // Pages are counted up from the first line's own page, which gets no marker; a jump from 1 to
    // 3 prints both "page 2" and "page 3".
    for (const Recorded_Line& l : lines) {
        while (page < l.page) out += "--- page " + std::to_string(++page) + "\n";
        char colour[8];
        // The masks keep each part to two digits, so six and the terminator fit the buffer.
        std::snprintf(colour, sizeof colour, "%02X%02X%02X", l.colour.red & 0xFF, l.colour.green & 0xFF,
                      l.colour.blue & 0xFF);
        out += common::Plain_Number_Text(l.size) + (l.bold ? " B " : " - ") + colour + " " + Listing_Of(l) +
               "\n";
    }
    return out;
}

std::string Recording_Surface::Listing() const {
    return print::Listing(lines);
}

}  // namespace valkaro::print
