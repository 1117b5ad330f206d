// Where the open-cut record ("$SUIDO_KAISAKU2") keeps each pipe section: four groups of eight rows, each
// group with a value array (diameter, depth, length, work steps, confirmation) and a correction array
// (difficulty choices, planned projects, no earthwork, temporary piping), and the two frames with their
// meeting count and technical-expense rate. The form, its correction dialog and the estimate all go
// through this table.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "estimator/calc/entry_check.h"
#include "estimator/project/global_block.h"

namespace valkaro::suido {

inline constexpr int Open_Cut_Rows = 8;
inline constexpr int Open_Cut_Work_Steps = 6;

enum class Open_Cut_Group_Id { New_Detailed, New_Simplified, Relaying, Large };
inline constexpr int Open_Cut_Group_Count = 4;

// Elements of one correction block (10r + m).
enum class Correction_Element {
    Region = 1,  // 地域環境, then 道路幅員, 埋設物, 土質 (list indexes)
    Road_Width = 2,
    Buried = 3,
    Soil = 4,
    Projects = 5,          // 計画工事案件数
    No_Earthwork = 6,      // 1 = 土工事を伴わない
    Temporary_Piping = 7,  // relaying rows: 1 = 仮設配管補正
    Piping_Length = 8,     // relaying rows: temporary-piping length, m
};

struct Open_Cut_Group {
    Open_Cut_Group_Id id;
    int flag;          // element of the flags that ticks the group
    int stride;        // value elements per row: 3 (diameter, depth, length) or 2 (diameter, length)
    int work_base;     // work step i (1 to 6) of row j at 6(j - 1) + work_base + i - 1
    int confirm_base;  // confirmation of row j at confirm_base + j
    bool relaying;     // its correction blocks carry the temporary piping
    bool single;       // its value array holds Singles

    bool Has_Depth() const { return stride == 3; }
    int Diameter_Element(int j) const { return stride * j - stride + 1; }
    int Depth_Element(int j) const { return 3 * j - 1; }
    int Length_Element(int j) const { return stride * j; }
    int Work_Element(int j, int step) const { return 6 * (j - 1) + work_base + step - 1; }
    int Confirm_Element(int j) const { return confirm_base + j; }
};

// Element m of row j's correction block: 10(j - 1) + m.
constexpr int Correction_Place(int j, Correction_Element m) {
    return 10 * (j - 1) + static_cast<int>(m);
}

inline constexpr std::array<Open_Cut_Group, Open_Cut_Group_Count> Open_Cut_Groups = {{
    {Open_Cut_Group_Id::New_Detailed, 1, 3, 28, 80, false, true},
    {Open_Cut_Group_Id::New_Simplified, 2, 2, 20, 70, false, true},
    {Open_Cut_Group_Id::Relaying, 3, 3, 28, 80, true, true},
    {Open_Cut_Group_Id::Large, 5, 2, 20, 70, false, false},
}};

// The small-diameter frame (groups 1 to 3) and the large-diameter frame: the meeting tick and where the
// meeting count and the technical-expense rate (%) sit in the correction array of one of their groups.
struct Open_Cut_Frame {
    int meeting_flag;
    Open_Cut_Group_Id corrections_of;
    int count_element;
    int rate_element;
};
inline constexpr Open_Cut_Frame Small_Frame{4, Open_Cut_Group_Id::New_Detailed, 9, 10};
inline constexpr Open_Cut_Frame Large_Frame{6, Open_Cut_Group_Id::Large, 7, 8};

const Open_Cut_Group& Group_Of(Open_Cut_Group_Id id);
// The group of a correction button (0 to 31) and the row (1 to 8) it stands for.
const Open_Cut_Group& Group_Of_Button(int button);
int Row_Of_Button(int button);

// Element k of the group's value array; a Single gives back the number its seven digits show.
double Open_Cut_Value(const SUIDO_KAISAKU2_Record& r, Open_Cut_Group_Id group, int k);
// Stores into element k of the group's value array, as a Single where the array holds Singles.
void Set_Open_Cut_Value(SUIDO_KAISAKU2_Record& r, Open_Cut_Group_Id group, int k, double value);
// The group's correction array.
Doubles<80>& Open_Cut_Corrections(SUIDO_KAISAKU2_Record& r, Open_Cut_Group_Id group);
const Doubles<80>& Open_Cut_Corrections(const SUIDO_KAISAKU2_Record& r, Open_Cut_Group_Id group);

// Whether row j of a group has a work step to price. Only its correction dialog gives a row its steps, so a
// row whose dialog was never confirmed has none (every step 0), and the estimate takes each step as left out:
// nothing when some step is set, else why none is.
std::optional<calc::Missing_Work> Open_Cut_Missing_Work(const SUIDO_KAISAKU2_Record& r,
                                                        Open_Cut_Group_Id group, int j);

// A length of the group as the form shows it: by its shortest single-precision text where the group keeps
// Singles.
std::string Open_Cut_Length_Text(const Open_Cut_Group& group, double length);

}  // namespace valkaro::suido
