// The catalogues behind the table editors' lists: work types, the kinds of each work type and the contents
// of each kind, position 0 first. A content is one table file, named from the work type's letter and the
// kind and content positions (table_names.h). Texts are the lists' own, character for character.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "estimator/tables/table_names.h"

namespace valkaro::tables {

struct Catalogue_Kind {
    std::string_view name;
    std::span<const std::string_view> contents;
};

struct Catalogue_Work_Type {
    std::string_view name;
    std::span<const Catalogue_Kind> kinds;
};

struct Catalogue {
    Table_Domain domain;
    std::span<const Catalogue_Work_Type> work_types;

    // Tables named by the catalogue (every content of every kind).
    int Content_Count() const;
    // The kind list of a work type; empty for a position outside the list.
    std::span<const Catalogue_Kind> Kinds(int work_type) const;
    // The content list of a work type's kind; empty outside the lists.
    std::span<const std::string_view> Contents(int work_type, int kind) const;
    // The file of a content; "" outside the lists.
    std::string File_Name(int work_type, int kind, int content) const;
};

extern const Catalogue Soku_Catalogue;    // surveying: 8 work types, 79 tables
extern const Catalogue Sekkei_Catalogue;  // design: 15 work categories, 217 tables
extern const Catalogue Dositu_Catalogue;  // soil investigation: 10 work types, 90 tables
extern const Catalogue Gesui_Catalogue;   // sewerage: 6 work types, 202 tables
extern const Catalogue Koen_Catalogue;    // parks: 6 park types, 84 tables
extern const Catalogue Suido_Catalogue;   // water supply: 15 work types, 68 tables
extern const Catalogue Jiki_Catalogue;    // magnetic exploration: 5 work types, 35 tables
extern const Catalogue Hosyou_Catalogue;  // compensation: 1 work type, 6 tables
// Agricultural surveying before edition 17 (7 work types, 65 tables) and from 17 on (66: the third-order
// control points have a table with and one without permanent markers).
extern const Catalogue Norin_Soku_Catalogue;
extern const Catalogue Norin_Soku17_Catalogue;
extern const Catalogue Norin_Dositu_Catalogue;  // agricultural soil investigation: 9 work types, 79 tables
extern const Catalogue Norin_Sekkei_Catalogue;  // agricultural design: 23 work types, 66 kinds, 1070 tables

// The agricultural design content as the list shows it: the checking task of B2 (position 24) and D1
// (position 32) reads "照査" from agricultural edition 2 on and "点検照査とりまとめ" below; every other entry
// as the catalogue holds it. "" outside the lists.
std::string_view Norin_Sekkei_Content(int work_type, int kind, int content, int agri_edition);

// The table-set list of every editor and of every domain's conditions form: position 0 the standard edition,
// 1 to 3 the estimator's own sets.
inline constexpr std::array<std::string_view, 4> Table_Set_List = {"基本", "１", "２", "３"};

// The office/field choice of a surveying crew row (flag 0 and 1).
inline constexpr std::array<std::string_view, 2> Office_Field_List = {"内業", "外業"};
// The field/office choice of a compensation crew row (flag 0 field work, 1 office work).
inline constexpr std::array<std::string_view, 2> Field_Office_List = {"外業", "内業"};

// The soil editor's crew grid: how many grid rows a content shows (0: the table view with one row and the
// labour-cost, material and machine rows) and how many crew rows it stores.
struct Soil_Grid {
    int shown_rows = 0;
    int stored_rows = 1;
};
Soil_Grid Dositu_Grid(int work_type, int kind, int content);

}  // namespace valkaro::tables
