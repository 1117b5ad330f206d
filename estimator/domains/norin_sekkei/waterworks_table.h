// The seven channel kinds of the agricultural waterworks item "ae3n" as one table: each kind's record, its
// rows, where a row keeps its entries, its task and option flags and its corrected mark, and the form's
// controls and correction dialog that belong to it. The waterworks form, its correction dialogs and the
// estimate read the kinds from here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "estimator/calc/entry_check.h"
#include "estimator/domains/norin_sekkei/norin_sekkei_names.h"
#include "estimator/project/global_block.h"

namespace valkaro::norin_sekkei {

// In the order the form saves and loads them, Ⅰ to Ⅶ.
enum class Waterworks_Kind : std::uint8_t {
    Open_Channel,      // Ⅰ 開水路
    Tunnel,            // Ⅱ 水路トンネル
    Drainage_Channel,  // Ⅲ 排水路
    Pipeline,          // Ⅳ パイプライン
    Irrigation_Route,  // Ⅴ 用水路路線計画
    Drainage_Route,    // Ⅵ 排水路路線計画
    Pipeline_Route,    // Ⅶ パイプライン路線計画
};
inline constexpr int Waterworks_Kind_Count = 7;

// The items of a row's design-kind list.
enum class Design_Kind : std::int8_t { None = -1, Concept = 0, Basic = 1, Implementation = 2 };

struct Waterworks_Kind_Spec {
    Waterworks_Kind kind;
    std::string_view title;    // the frame's title
    std::string_view section;  // the record's section tag
    int rows;                  // rows on the form (Ⅳ keeps a third array no form uses)
    int values_per_row;
    // Row entries written by the form (elements, from 1).
    int flow_class_element;
    int length_element;
    int portals_element;  // 0: the kind has no portal box
    int design_kind_element;
    // Written by the row's correction dialog.
    int first_task_element;
    int tasks;               // boxes that run on from the first task element
    int extra_task_element;  // the pipeline's last task box, after the mark; 0: none
    int first_option_element;
    int options;
    int mark_element;  // Corrected_Mark
    // The form's controls: the index of row 1 in Check1, Text1 and Combo1; the flow-class list and the
    // correction button arrays.
    int first_control;
    std::string_view flow_list;
    std::string_view button_array;
    std::span<const std::string_view> flow_classes;
    std::span<const std::string_view> design_kinds;
    std::string_view length_heading;
    std::string_view dialog;  // the correction dialog's window name
};

namespace waterworks_lists {
inline constexpr std::string_view Flow_Small[] = {"（Ｑ＜2m3/S）", "（2≦Q＜10m3/S）", "（10≦Q＜15m3/S）"};
inline constexpr std::string_view Flow_Drainage[] = {"（2≦Ｑ＜10m3/S）", "（10≦Q＜30m3/S）",
                                                     "（30≦Q≦50m3/S）"};
inline constexpr std::string_view Flow_Pipeline[] = {"（0.1≦Q＜2m3/S）", "（2≦Q＜15m3/S）"};

inline constexpr std::string_view Km = "設計延長（km)";

}  // namespace waterworks_lists

// kind, title, section, rows, values, flow, length, portals, design kind, first task, tasks, extra task,
// first option, options, mark, first control, flow list, buttons, lists, length heading, dialog
inline constexpr std::array<Waterworks_Kind_Spec, Waterworks_Kind_Count> Waterworks_Kind_Table{{
    {Waterworks_Kind::Open_Channel,
     "Ⅰ．開水路",
     "$NSEKI_KAISUIRO",
     3,
     25,
     1,
     2,
     0,
     3,
     4,
     16,
     0,
     20,
     4,
     24,
     0,
     "Combo2",
     "Command1",
     waterworks_lists::Flow_Small,
     Design_Stages,
     waterworks_lists::Km,
     "Data_norin_sekkei_suiro_kaisuiro"},
    {Waterworks_Kind::Tunnel,
     "Ⅱ．水路トンネル",
     "$NSEKI_TONNERU",
     3,
     30,
     1,
     2,
     3,
     4,
     5,
     18,
     0,
     23,
     3,
     26,
     3,
     "Combo3",
     "Command2",
     waterworks_lists::Flow_Small,
     Design_Stages,
     "設計延長（m)",
     "Data_norin_sekkei_suiro_tonneru"},
    {Waterworks_Kind::Drainage_Channel,
     "Ⅲ．排水路",
     "$NSEKI_HAISUIRO1",
     3,
     30,
     1,
     2,
     0,
     3,
     4,
     17,
     0,
     21,
     4,
     25,
     6,
     "Combo4",
     "Command3",
     waterworks_lists::Flow_Drainage,
     Design_Stages,
     waterworks_lists::Km,
     "Data_norin_sekkei_suiro_haisui"},
    {Waterworks_Kind::Pipeline,
     "Ⅳ．パイプライン",
     "$NSEKI_PIP",
     2,
     30,
     1,
     2,
     0,
     3,
     4,
     18,
     26,
     22,
     3,
     25,
     9,
     "Combo5",
     "Command4",
     waterworks_lists::Flow_Pipeline,
     Design_Stages,
     waterworks_lists::Km,
     "Data_norin_sekkei_suiro_pip"},
    {Waterworks_Kind::Irrigation_Route,
     "Ⅴ．用水路路線計画",
     "$NSEKI_YOUROSEN",
     3,
     30,
     1,
     2,
     0,
     3,
     4,
     12,
     0,
     16,
     3,
     19,
     11,
     "Combo6",
     "Command5",
     waterworks_lists::Flow_Small,
     Design_Stages,
     waterworks_lists::Km,
     "Data_norin_sekkei_suiro_rosen"},
    {Waterworks_Kind::Drainage_Route,
     "Ⅵ．排水路路線計画",
     "$NSEKI_HAIROSEN",
     3,
     30,
     1,
     2,
     0,
     3,
     4,
     12,
     0,
     16,
     3,
     19,
     14,
     "Combo8",
     "Command6",
     waterworks_lists::Flow_Drainage,
     Design_Stages,
     waterworks_lists::Km,
     "Data_norin_sekkei_suiro_hairosen"},
    {Waterworks_Kind::Pipeline_Route,
     "Ⅶ．パイプライン路線計画",
     "$NSEKI_PIPROSEN1",
     2,
     30,
     1,
     2,
     0,
     3,
     4,
     11,
     0,
     15,
     3,
     18,
     17,
     "Combo7",
     "Command7",
     waterworks_lists::Flow_Pipeline,
     Concept_Stage,
     waterworks_lists::Km,
     "Data_norin_sekkei_suiro_pirosen"},
}};

namespace waterworks_checks {
inline constexpr bool Table_In_Order() {
    for (int i = 0; i < Waterworks_Kind_Count; ++i)
        if (static_cast<int>(Waterworks_Kind_Table[static_cast<std::size_t>(i)].kind) != i) return false;
    return true;
}
}  // namespace waterworks_checks
static_assert(waterworks_checks::Table_In_Order(), "the kinds stand in the order of the enumeration");

// Every element a kind names lies in its row.
namespace waterworks_checks {
inline constexpr bool Elements_Inside() {
    for (const Waterworks_Kind_Spec& k : Waterworks_Kind_Table) {
        const int last_option = k.first_option_element + k.options - 1;
        if (k.first_task_element + k.tasks - 1 >= k.first_option_element) return false;
        if (last_option >= k.mark_element || k.mark_element > k.values_per_row) return false;
        if (k.extra_task_element > k.values_per_row) return false;
    }
    return true;
}
}  // namespace waterworks_checks
static_assert(waterworks_checks::Elements_Inside(),
              "tasks, options and the mark follow one another inside the row");

inline constexpr std::span<const Waterworks_Kind_Spec, Waterworks_Kind_Count> Waterworks_Kinds() {
    return Waterworks_Kind_Table;
}
inline constexpr const Waterworks_Kind_Spec& Waterworks_Kind_Of(Waterworks_Kind kind) {
    return Waterworks_Kind_Table[static_cast<std::size_t>(kind)];
}
inline constexpr int Kind_Number(Waterworks_Kind kind) {
    return static_cast<int>(kind);
}

// Every task box of the kind's correction dialog (the extra one included).
inline constexpr int Task_Box_Count(const Waterworks_Kind_Spec& k) {
    return k.tasks + (k.extra_task_element > 0 ? 1 : 0);
}
// The element of task box `box` (from 0).
inline constexpr int Task_Element(const Waterworks_Kind_Spec& k, int box) {
    return box < k.tasks ? k.first_task_element + box : k.extra_task_element;
}

// Whether a row (its elements, Waterworks_Row) asks for work: a task flag of it is set, the pipeline's last
// task counting only at the detailed stage (`stage` 2, the row's design kind). Only the correction dialog
// sets a row's tasks, so a row whose dialog was never confirmed has none and the estimate has no entry for
// it: nothing when some task is set, else why none is.
std::optional<calc::Missing_Work> Waterworks_Missing_Work(const Waterworks_Kind_Spec& k,
                                                          std::span<const double> row, int stage);

// The record's row flags (Waterworks_Row_Flags, 1-10).
Integers<10>& Waterworks_Row_Flags(Global_Block& g, Waterworks_Kind kind);
const Integers<10>& Waterworks_Row_Flags(const Global_Block& g, Waterworks_Kind kind);
// Row `row` (from 0; the record's arrays, Ⅳ's third included) as its elements, element n at [n]; element 0
// is the array's unused slot.
std::span<double> Waterworks_Row(Global_Block& g, Waterworks_Kind kind, int row);
std::span<const double> Waterworks_Row(const Global_Block& g, Waterworks_Kind kind, int row);
// The arrays the record holds (3, Ⅶ 2).
int Waterworks_Arrays(Waterworks_Kind kind);

// The kind's entry of Waterworks_Row_Index.
std::int16_t& Row_Index_Entry(Global_Block& g, Waterworks_Kind kind);
// The row a correction dialog uses for a row index: 0 and 1 as they are; any other index is the third row
// of a kind with three rows on the form, and no row for the two-row kinds.
std::optional<int> Correction_Row(Waterworks_Kind kind, int index);

}  // namespace valkaro::norin_sekkei
