// The soil market-unit-price codes ("T001" on) as the travel-cost form and the soil estimate use them: the
// daily output of each code (Niti_set) and the transport constants of the monorail and cableway codes.
#pragma once

#include <string>
#include <string_view>

namespace valkaro::dositu {

// "T" and the number in three digits.
std::string Market_Code(int number);

// The daily output of codes first..last ("T001" = 1), as the text Niti_set writes into the eleventh field.
struct Daily_Output_Row {
    int first, last;
    std::string_view output;
};
inline constexpr Daily_Output_Row Daily_Outputs[] = {
    {1, 1, "7"},      {2, 2, "6"},       {3, 3, "4"},      {4, 4, "2"},      {5, 5, "4"},
    {6, 6, "6"},      {7, 7, "5"},       {8, 8, "3"},      {9, 9, "2"},      {10, 10, "4"},
    {11, 11, "5"},    {12, 12, "4"},     {13, 13, "3"},    {14, 14, "2"},    {15, 15, "3"},
    {16, 16, "4"},    {17, 18, "3"},     {19, 20, "2"},    {21, 21, "4"},    {22, 23, "3"},
    {24, 25, "2"},    {26, 26, "4"},     {27, 27, "3"},    {28, 28, "5"},    {29, 29, "4"},
    {30, 30, "3"},    {31, 31, "12"},    {32, 32, "10"},   {33, 33, "8"},    {34, 36, "7"},
    {37, 37, "3"},    {38, 41, "2"},     {42, 44, "1"},    {45, 45, "22"},   {46, 46, "12"},
    {47, 47, "11"},   {48, 48, "25"},    {49, 49, "15"},   {50, 50, "5"},    {51, 51, "2"},
    {52, 52, "5"},    {53, 53, "3"},     {54, 54, "2"},    {55, 55, "5"},    {56, 56, "4"},
    {57, 57, "3"},    {58, 58, "5"},     {59, 59, "4"},    {60, 60, "3"},    {61, 61, "0.44"},
    {62, 62, "0.14"}, {63, 63, "0.077"}, {64, 64, "0.41"}, {65, 65, "0.19"}, {66, 66, "0.11"},
    {67, 67, "2"},    {68, 69, "1"},     {70, 73, "0.5"},  {74, 75, "0.3"},  {76, 76, "1"},
    {77, 77, "166"},  {78, 78, "2"}};

// The monorail ("T055"-"T057") and cableway ("T058"-"T060") codes: the installation and the equipment-rental
// codes priced with them, and the two k of the extra field days floor(places / k + 0.5).
struct Transport_Code {
    int code, installation, rental;
    double k1, k2;
};
inline constexpr Transport_Code Transport_Codes[] = {{55, 61, 97, 0.44, 0.57},  {56, 62, 98, 0.14, 0.38},
                                                     {57, 63, 99, 0.077, 0.1},  {58, 64, 100, 0.41, 0.65},
                                                     {59, 65, 101, 0.19, 0.23}, {60, 66, 102, 0.11, 0.13}};

}  // namespace valkaro::dositu
