// The output template's files and its sheet list, shared by nimboEdit's workbook builder, brevak and
// nimboCheck: one table, so the three agree on every sheet name (the full-width Ｃ and Ｐ included).
#pragma once

#include <array>
#include <string_view>

namespace editor_excel {

// Files in the program folder.
inline constexpr std::string_view User_Template_Name = "brevak.go";      // the user's own template
inline constexpr std::string_view Shipped_Template_Name = "brevak.org";  // the template as shipped
inline constexpr std::string_view Template_Copy_Name = "brevak.xls";     // the working copy of every build
inline constexpr std::string_view Cover_Book_Names[] = {"鑑編集.xls", "表書編集.xls"};  // the cover workbooks

// What a template sheet is for.
enum class Sheet_Role { Statement, Page_Block, Separate_Sheet, Breakdown, Breakdown_Double, Cover };

struct Template_Sheet {
    std::string_view name;
    Sheet_Role role;
    int layout;     // 1, 2 or 3 (0 for the covers, which every layout may use)
    bool separate;  // the sheet of layout 3 with the separate sheet (Separate_Flag "F")
    int rows;       // rows of one block (a page, or two pages for a double block); 0 for the rest
};

// Every sheet of the template, in the template's order.
inline constexpr std::array<Template_Sheet, 24> Template_Sheets{{
    {"積算書", Sheet_Role::Statement, 1, false, 50},
    {"積算書横", Sheet_Role::Statement, 2, false, 25},
    {"新積算書横", Sheet_Role::Statement, 3, false, 25},
    {"積算書Ｃ", Sheet_Role::Statement, 3, true, 50},
    {"内訳", Sheet_Role::Page_Block, 1, false, 50},
    {"内訳横", Sheet_Role::Page_Block, 2, false, 25},
    {"新内訳横", Sheet_Role::Page_Block, 3, false, 25},
    {"内訳縦Ｃ", Sheet_Role::Page_Block, 3, true, 45},
    {"内訳Ｃ", Sheet_Role::Separate_Sheet, 3, true, 240},
    {"代価", Sheet_Role::Breakdown, 1, false, 50},
    {"代価横", Sheet_Role::Breakdown, 2, false, 25},
    {"新代価横", Sheet_Role::Breakdown, 3, false, 25},
    {"新明細横", Sheet_Role::Breakdown, 3, false, 25},
    {"明細縦Ｃ", Sheet_Role::Breakdown, 3, true, 50},
    {"代価Ｐ", Sheet_Role::Breakdown_Double, 1, false, 50},
    {"代価Ｐ横", Sheet_Role::Breakdown_Double, 2, false, 50},
    {"新代価Ｐ横", Sheet_Role::Breakdown_Double, 3, false, 50},
    {"新明細Ｐ横", Sheet_Role::Breakdown_Double, 3, false, 50},
    {"明細Ｐ縦Ｃ", Sheet_Role::Breakdown_Double, 3, true, 100},
    {"表書", Sheet_Role::Cover, 0, false, 0},
    {"フリータイプ縦", Sheet_Role::Cover, 0, false, 0},
    {"表書横", Sheet_Role::Cover, 0, false, 0},
    {"新表書横", Sheet_Role::Cover, 0, false, 0},
    {"フリータイプ横", Sheet_Role::Cover, 0, false, 0},
}};

// The cover template of each Opt_Cover_Type 0..4.
inline constexpr std::array<std::string_view, 5> Cover_Sheets{"表書", "表書横", "新表書横", "フリータイプ縦",
                                                              "フリータイプ横"};

// The markers of a cover sheet, in the order the builder fills them.
inline constexpr std::array<std::string_view, 10> Cover_Markers{
    "★業務名", "★金額", "★位置", "★工期１", "★工期２", "★業務概要", "★提出先", "★日付", "★消費税", "★合計"};

// Names of the sheets a build makes, and the only ones a saved workbook keeps.
inline constexpr std::string_view Statement_Sheet_Name = "計算書";
inline constexpr std::string_view Separate_Sheet_Name = "内訳書";
inline constexpr std::string_view Separate_Template_Name = "内訳Ｃ";  // the form 内訳書 is made of
inline constexpr std::string_view Cover_Sheet_Name = "鑑";

// The text an up-to-date 新積算書横 holds (its adjusted-total row).
inline constexpr std::string_view Adjusted_Total_Label = "改め計";

}  // namespace editor_excel
