// The rows of the portal-frame/box-culvert record ("$SEKI_MON_3") and of the retaining-wall record
// ("$SEKI_YOU2"), and the working block each row is copied into before it is priced: which record value of
// row r lands on which working-block value, and what each holds. The design estimate copies by these tables
// and the input-data sheet reads the working block by them. Plain data, no Qt.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "estimator/project/global_block.h"

namespace valkaro::sekkei {

// ---------------------------------------------------------------------------------------------------------
// Portal frames and box culverts: 5 items; values 1-30 are the working block, the rows lie further on.

// What a working-block value of the portal-frame record holds. Flags are 0 or 1; classes are list positions
// from 0 (-1 when nothing is chosen).
enum class Mon_Field {
    Count,                  // number of places
    Foundation_Study,       // item 1: "基礎工検討なし"; item 2: "基礎工検討計上"
    Field_Survey,           // "現地踏査計上"
    Consultation_Omitted,   // "協議資料計上なし"
    Simplification,         // "簡略化可能"
    Shape,                  // cross-section shape class
    Preliminary_Done,       // "予備設計済み"
    Standard_Design,        // "標準設計を使用"
    No_Design_Calculation,  // "設計計算なし"
    Skew,                   // skew class
    Wing,                   // wing class
    Both_Side_Wings,        // "両側ｳｲﾝｸﾞ設計"
    Reduction_Rate,         // "補正率計上（0.85)"
};

// One field of a row: record value step * r + offset is copied to working-block value `block`.
struct Mon_Row_Field {
    Mon_Field field;
    int block;
    int step;
    int offset;
    constexpr int Record_Value(int row) const { return step * row + offset; }
};

struct Mon_Item {
    std::string_view name;  // the entry's title
    int rows;               // rows priced (the form holds ten portal-frame and ten culvert rows)
    std::span<const Mon_Row_Field> fields;
    // Record value count_correction + r holds row r's count-correction flag (not copied); 0: none.
    int count_correction;
};

inline constexpr Mon_Row_Field Mon_Preliminary_Fields[] = {
    {Mon_Field::Count, 1, 5, 236},          {Mon_Field::Foundation_Study, 2, 5, 237},
    {Mon_Field::Field_Survey, 3, 5, 238},   {Mon_Field::Consultation_Omitted, 4, 5, 239},
    {Mon_Field::Simplification, 5, 5, 240},
};
inline constexpr Mon_Row_Field Mon_Portal_Fields[] = {
    {Mon_Field::Count, 6, 8, 23},
    {Mon_Field::Shape, 7, 8, 24},
    {Mon_Field::Foundation_Study, 8, 8, 25},
    {Mon_Field::Preliminary_Done, 9, 8, 26},
    {Mon_Field::No_Design_Calculation, 10, 8, 27},
    {Mon_Field::Field_Survey, 28, 8, 28},
    {Mon_Field::Skew, 11, 8, 29},
    {Mon_Field::Wing, 12, 8, 30},
};
inline constexpr Mon_Row_Field Mon_Culvert_Fields[] = {
    {Mon_Field::Count, 13, 8, 103},
    {Mon_Field::Shape, 14, 8, 104},
    {Mon_Field::Preliminary_Done, 15, 8, 105},
    {Mon_Field::Standard_Design, 16, 8, 106},
    {Mon_Field::No_Design_Calculation, 17, 8, 107},
    {Mon_Field::Field_Survey, 27, 8, 108},
    {Mon_Field::Skew, 19, 8, 109},
    {Mon_Field::Wing, 20, 8, 110},
};
inline constexpr Mon_Row_Field Mon_Wing_Fitting_Fields[] = {
    {Mon_Field::Count, 21, 3, 188},
    {Mon_Field::Field_Survey, 22, 3, 189},
    {Mon_Field::Both_Side_Wings, 23, 3, 190},
};
inline constexpr Mon_Row_Field Mon_Layout_Fields[] = {
    {Mon_Field::Count, 24, 3, 198},
    {Mon_Field::Field_Survey, 25, 3, 199},
    {Mon_Field::Reduction_Rate, 26, 3, 200},
};

inline constexpr std::array<Mon_Item, 5> Mon_Items = {{
    {"予備設計", 2, Mon_Preliminary_Fields, 0},
    {"門型ラーメン詳細設計", 5, Mon_Portal_Fields, 210},
    {"箱型函渠", 5, Mon_Culvert_Fields, 225},
    {"ﾌﾟﾚｷｬｽﾄﾎﾞｯｸｽｳｲﾝｸﾞ取付計", 2, Mon_Wing_Fitting_Fields, 0},
    {"ﾌﾟﾚｷｬｽﾄﾎﾞｯｸｽ割付一般図", 2, Mon_Layout_Fields, 0},
}};

// The working-block value of item k's (1 to 5) field; 0 when the item has no such field.
constexpr int Mon_Block(int item, Mon_Field field) {
    for (const Mon_Row_Field& f : Mon_Items[static_cast<std::size_t>(item - 1)].fields) {
        if (f.field == field) return f.block;
    }
    return 0;
}

// Value n (1 to 250) of the record, its eight runs of Singles counted through in file order.
inline float& Mon_Value(SEKI_MON_3_Record& r, int n) {
    if (n <= 30) return r.F1[n];
    if ((n -= 30) <= 80) return r.F2[n];
    if ((n -= 80) <= 80) return r.F3[n];
    if ((n -= 80) <= 10) return r.F4[n];
    if ((n -= 10) <= 10) return r.F5[n];
    if ((n -= 10) <= 15) return r.F6[n];
    if ((n -= 15) <= 15) return r.F7[n];
    return r.F8[n - 15];
}
inline float Mon_Value(const SEKI_MON_3_Record& r, int n) {
    return Mon_Value(const_cast<SEKI_MON_3_Record&>(r), n);
}

// Copies row r of item k into the working block; the other working-block values keep what they held.
inline void Mon_Copy_Row(SEKI_MON_3_Record& r, int item, int row) {
    for (const Mon_Row_Field& f : Mon_Items[static_cast<std::size_t>(item - 1)].fields) {
        r.F1[f.block] = Mon_Value(r, f.Record_Value(row));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Retaining walls and reinforced earth: 9 items; D1 (values 1-65) is the working block and D2 to D4 are
// rows 1 to 3, each laid out like the working block, which takes a whole row at a time.

inline constexpr int Wall_Row_Fields = 65;

// What a field of a retaining-wall row holds. Flags are 0 or 1; the shape is a list position (-1 none).
enum class Wall_Field {
    Count,
    Foundation_Study_Omitted,  // "基礎工検討なし"
    Field_Survey,              // "現地踏査計上"
    Consultation_Omitted,      // "協議資料計上なし"
    Simplification,            // "簡略化可能"
    Preliminary_Done,          // "予備設計済み"
    No_Preliminary,            // "予備設計を行っていない"
    Standard_Design,           // "標準設計使用"
    No_Design_Calculation,     // "設計計算・安定計算無し"
    No_Sliding_Calculation,    // "スベリ計算なし"
    Simplified_Method,         // "簡易法で設計"
    Shape,                     // shape class of the U-shaped wall
    Similar_Structure,         // "類似構造物"
    High_Technology,           // "高度技術経費採用" of the reinforced-earth dialog
};

struct Wall_Row_Field {
    Wall_Field field;
    int number;  // field number within the row (1 to 65)
};

struct Wall_Item {
    std::string_view name;  // the entry's title
    int rows;
    char file_digit;  // the labour table is "SEKET-1" followed by this digit
    std::span<const Wall_Row_Field> fields;
};

inline constexpr Wall_Row_Field Wall_Preliminary_Fields[] = {
    {Wall_Field::Count, 1},          {Wall_Field::Foundation_Study_Omitted, 2},
    {Wall_Field::Field_Survey, 3},   {Wall_Field::Consultation_Omitted, 4},
    {Wall_Field::Simplification, 5},
};
inline constexpr Wall_Row_Field Wall_Inverted_T_Fields[] = {
    {Wall_Field::Count, 6},
    {Wall_Field::Field_Survey, 7},
    {Wall_Field::Preliminary_Done, 8},
    {Wall_Field::Standard_Design, 9},
    {Wall_Field::No_Design_Calculation, 10},
    {Wall_Field::Similar_Structure, 11},
};
inline constexpr Wall_Row_Field Wall_Gravity_Fields[] = {
    {Wall_Field::Count, 34},
    {Wall_Field::Field_Survey, 35},
    {Wall_Field::Preliminary_Done, 36},
    {Wall_Field::Standard_Design, 37},
    {Wall_Field::No_Design_Calculation, 38},
    {Wall_Field::Similar_Structure, 39},
};
inline constexpr Wall_Row_Field Wall_L_Layout_Fields[] = {
    {Wall_Field::Count, 32},
    {Wall_Field::Field_Survey, 33},
};
inline constexpr Wall_Row_Field Wall_Leaning_Fields[] = {
    {Wall_Field::Count, 12},
    {Wall_Field::Field_Survey, 13},
    {Wall_Field::Preliminary_Done, 14},
    {Wall_Field::Standard_Design, 15},
    {Wall_Field::No_Design_Calculation, 16},
    {Wall_Field::No_Sliding_Calculation, 17},
    {Wall_Field::Similar_Structure, 18},
};
inline constexpr Wall_Row_Field Wall_Crib_Fields[] = {
    {Wall_Field::Count, 41},
    {Wall_Field::Field_Survey, 42},
    {Wall_Field::Preliminary_Done, 43},
    {Wall_Field::No_Design_Calculation, 45},
    {Wall_Field::No_Sliding_Calculation, 46},
    {Wall_Field::Similar_Structure, 47},
};
inline constexpr Wall_Row_Field Wall_Large_Block_Fields[] = {
    {Wall_Field::Count, 48},
    {Wall_Field::Field_Survey, 49},
    {Wall_Field::Preliminary_Done, 50},
    {Wall_Field::No_Design_Calculation, 52},
    {Wall_Field::No_Sliding_Calculation, 53},
    {Wall_Field::Similar_Structure, 54},
};
inline constexpr Wall_Row_Field Wall_Reinforced_Earth_Fields[] = {
    {Wall_Field::Count, 19},
    {Wall_Field::Field_Survey, 20},
    {Wall_Field::Preliminary_Done, 21},
    {Wall_Field::No_Design_Calculation, 22},
    {Wall_Field::No_Sliding_Calculation, 23},
    {Wall_Field::Similar_Structure, 24},
    {Wall_Field::High_Technology, 40},
};
inline constexpr Wall_Row_Field Wall_U_Shaped_Fields[] = {
    {Wall_Field::Count, 25},
    {Wall_Field::Field_Survey, 26},
    {Wall_Field::No_Preliminary, 27},
    {Wall_Field::No_Design_Calculation, 28},
    {Wall_Field::Simplified_Method, 29},
    {Wall_Field::Shape, 30},
    {Wall_Field::Similar_Structure, 31},
};

// In the order of the record's selections 1 to 9.
inline constexpr std::array<Wall_Item, 9> Wall_Items = {{
    {"予備設計", 3, '0', Wall_Preliminary_Fields},
    {"逆Ｔ式擁壁詳細設計", 3, '1', Wall_Inverted_T_Fields},
    {"重力式擁壁詳細設計", 3, '2', Wall_Gravity_Fields},
    {"ﾌﾟﾚｷｬｽﾄＬ型擁壁割付一般図", 2, '6', Wall_L_Layout_Fields},
    {"ﾓﾀﾚ式擁壁", 3, '3', Wall_Leaning_Fields},
    {"井型擁壁", 3, '3', Wall_Crib_Fields},
    {"大型ﾌﾞﾛｯｸ積擁壁", 3, '3', Wall_Large_Block_Fields},
    {"補強土詳細設計", 3, '4', Wall_Reinforced_Earth_Fields},
    {"Ｕ型擁壁詳細設計", 3, '5', Wall_U_Shaped_Fields},
}};

// The field number of item k's (1 to 9) field within a row; 0 when the item has no such field.
constexpr int Wall_Field_Number(int item, Wall_Field field) {
    for (const Wall_Row_Field& f : Wall_Items[static_cast<std::size_t>(item - 1)].fields) {
        if (f.field == field) return f.number;
    }
    return 0;
}

// Row r (1 to 3) of the record.
inline Doubles<Wall_Row_Fields>& Wall_Row(SEKI_YOU2_Record& r, int row) {
    return row == 1 ? r.D2 : row == 2 ? r.D3 : r.D4;
}

inline const Doubles<Wall_Row_Fields>& Wall_Row(const SEKI_YOU2_Record& r, int row) {
    return Wall_Row(const_cast<SEKI_YOU2_Record&>(r), row);
}

// Copies row r whole into the working block.
inline void Wall_Copy_Row(SEKI_YOU2_Record& r, int row) {
    r.D1 = Wall_Row(r, row);
}

}  // namespace valkaro::sekkei
