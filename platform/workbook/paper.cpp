// Paper sizes by code and name.
#include "platform/workbook/paper.h"

namespace workbook {

namespace {

// Both lookups return the first match, so codes and names must stay unique. The entry with code 9
// has to remain, because Paper_Of_Page dereferences it as its fallback.
constexpr Paper Papers[] = {
    {1, "Letter", 215.9, 279.4}, {5, "Legal", 215.9, 355.6}, {8, "A3", 297, 420},  {9, "A4", 210, 297},
    {11, "A5", 148, 210},        {12, "B4", 257, 364},       {13, "B5", 182, 257}, {33, "B4-ISO", 250, 353},
    {34, "B5-ISO", 176, 250},    {43, "Postcard", 100, 148}, {70, "A6", 105, 148},
};

// Folds only a to z and compares other bytes exactly, whatever the locale. The length test keeps
// b[i] in range and tells "B5" from "B5-ISO".
bool Same_Ascii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

std::optional<Paper> Paper_Of_Code(int code) {
    for (const Paper& p : Papers)
        if (p.code == code) return p;
    return std::nullopt;
}

std::optional<Paper> Paper_Of_Name(std::string_view name) {
    for (const Paper& p : Papers)
        if (Same_Ascii(p.name, name)) return p;
    return std::nullopt;
}

}  // namespace workbook
