/*
 * Holds the walking order of the data-entry forms as a constant table and finds a row by its key.
 * A row names its neighbours by key, so a step takes one look-up and no arithmetic on positions.
 * Navigator starts from the front row when no form is open and otherwise follows the links of the
 * current key's row. The rows are static, so the span and the pointers handed out stay valid.
 */
#include "estimator/app/core/form_sequence.h"

#include <array>

namespace valkaro::app {

namespace {

// Both directions are written out, so a form put in between needs the next of the row before it
// and the previous of the row after it changed too. Links need not be mutual: no row leads to
// "ae72", which goes on to "ae73" and back to "ae71", while "ae73" goes back to "ae71".
constexpr std::array<Sequence_Row, 78> Rows = {{
    {1, "as1", "as2", ""},
    {2, "as2", "as3", "as1"},
    {3, "as3", "as31", "as2"},
    {4, "as31", "as4", "as3"},
    {5, "as4", "as51", "as31"},
    {6, "as51", "as52", "as4"},
    {7, "as52", "as53", "as51"},
    {8, "as53", "as7", "as52"},
    {9, "as7", "as8", "as53"},
    {10, "as8", "as61", "as7"},
    {11, "as61", "as62", "as8"},
    {12, "as62", "ae1", "as61"},
    {13, "ae1", "ae2", "as62"},
    {14, "ae2", "ae3", "ae1"},
    {15, "ae3", "ae4", "ae2"},
    {16, "ae4", "ae5", "ae3"},
    {17, "ae5", "ae61", "ae4"},
    {18, "ae61", "ae62", "ae5"},
    {19, "ae62", "ae63", "ae61"},
    {20, "ae63", "ae64", "ae62"},
    {21, "ae64", "ae65", "ae63"},
    {22, "ae65", "ae71", "ae64"},
    {23, "ae71", "ae73", "ae65"},
    {23, "ae72", "ae73", "ae71"},
    {24, "ae73", "ae74", "ae71"},
    {25, "ae74", "ae75", "ae73"},
    {26, "ae75", "ae76", "ae74"},
    {27, "ae76", "ae13", "ae75"},
    {28, "ae13", "ae8", "ae76"},
    {29, "ae8", "ae9", "ae13"},
    {30, "ae9", "ae10", "ae8"},
    {31, "ae10", "ae11", "ae9"},
    {32, "ae11", "ae12", "ae10"},
    {33, "ae12", "ag1", "ae11"},
    {34, "ag1", "ag2", "ae12"},
    {35, "ag2", "ag3", "ag1"},
    {36, "ag3", "ag4", "ag2"},
    {37, "ag4", "ak1", "ag3"},
    {38, "ak1", "ak2", "ag4"},
    {39, "ak2", "as1n", "ak1"},
    {40, "as1n", "as2n", "ak2"},
    {41, "as2n", "as3n", "as1n"},
    {42, "as3n", "as31n", "as2n"},
    {43, "as31n", "as4n", "as3n"},
    {44, "as4n", "as51n", "as31n"},
    {45, "as51n", "as52n", "as4n"},
    {46, "as52n", "as53n", "as51n"},
    {47, "as53n", "as6n", "as52n"},
    {48, "as6n", "ae1n", "as53n"},
    {49, "ae1n", "ae2n", "as6n"},
    {50, "ae2n", "ae3n", "ae1n"},
    {51, "ae3n", "ae11n1", "ae2n"},
    {52, "ae11n1", "ae11n2", "ae3n"},
    {53, "ae11n2", "ae11n3", "ae11n1"},
    {54, "ae11n3", "ae12n1", "ae11n2"},
    {55, "ae12n1", "ae12n2", "ae11n3"},
    {56, "ae12n2", "at1", "ae12n1"},
    {57, "at1", "at3", "ae12n2"},
    {58, "at3", "at4", "at1"},
    {59, "at4", "at2", "at3"},
    {60, "at2", "at5", "at4"},
    {61, "at5", "at10", "at2"},
    {62, "at10", "at11", "at5"},
    {63, "at11", "at9", "at10"},
    {64, "at9", "aj1", "at11"},
    {65, "aj1", "aj2", "at9"},
    {66, "aj2", "ah1", "aj1"},
    {67, "ah1", "ah2", "aj2"},
    {68, "ah2", "ad1", "ah1"},
    {69, "ad1", "ad2", "ah2"},
    {70, "ad2", "ad3", "ad1"},
    {71, "ad3", "ad4", "ad2"},
    {72, "ad4", "ad5", "ad3"},
    {73, "ad5", "ad6", "ad4"},
    {74, "ad6", "ad7", "ad5"},
    {75, "ad7", "ab1", "ad6"},
    {76, "ab1", "ab2", "ad7"},
    {77, "ab2", "", "ab1"},
}};

}  // namespace

// Form_Next opens the key of the front row, so "as1" has to stay first.
std::span<const Sequence_Row> Form_Sequence() {
    return Rows;
}

// A key may have a form and still no row, as "ae8n" does, so callers must test for nullptr.
const Sequence_Row* Sequence_Row_Of(std::string_view key) {
    for (const auto& r : Rows)
        if (r.key == key) return &r;
    return nullptr;
}

}  // namespace valkaro::app
