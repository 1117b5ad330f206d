/*
 * Keeps the main window's menu bar as a constant table, in which rows refer to their menu by name
 * and carry the condition for being shown and the command to run.
 */
#include "editor/view/editor_menu.h"

namespace editor {

namespace {

using enum Menu_Shown;
using enum Menu_Command;

// The parent text must equal the name of a Submenu row, and each such row stands before its
// children. The separator mnu0 shares the File_Menu condition of the commands above it, so with
// Opt_File_Menu 0 the file menu starts at the print command.
constexpr Edit_Menu_Item Items[] = {
    {"mnuFile", "ﾌｧｲﾙ(&F)", "", Always, Submenu},
    {"mnuFileOpen", "読込表示(&O)", "mnuFile", File_Menu, File_Open},
    {"mnuFileSave", "上書保存(&S)", "mnuFile", File_Menu, File_Save},
    {"mnuFileSaveN", "名前を付けて保存(&A)", "mnuFile", File_Menu, File_Save_As},
    {"mnu0", "-", "mnuFile", File_Menu, Separator},
    {"mnuFilePrint", "ﾌﾟﾚﾋﾞｭｰ / 印刷(&P)", "mnuFile", Always, Print_Preview},
    {"mnuFileSep", "-", "mnuFile", Always, Separator},
    {"mnuFileExit", "終了(&X)", "mnuFile", Always, File_Exit},
    {"mnuFileEXCEL", "EXCEL変換(&E)", "", Always, Excel_Output},
    {"mnuSet", "設定(&S)", "", Always, Submenu},
    {"mnuPSet", "出力設定(&P)", "mnuSet", Always, Output_Settings},
    {"mnuESet", "鑑編集(&E)", "mnuSet", Always, Cover_Workbook},
    {"mnuTKin", "数量調整(&K)", "", Always, Quantity_Adjust},
    {"mnuHelp", "ﾍﾙﾌﾟ(&H)", "", Always, Submenu},
    {"mnuHelpCheck", "ｼｽﾃﾑﾁｪｯｸ(&C)", "mnuHelp", Always, System_Check},
    {"mnuHelpSep", "-", "mnuHelp", Always, Separator},
    {"mnuHP", "ｻﾎﾟｰﾄHP(&H)", "mnuHelp", Never, Support_Page},
    {"mnuHPSep", "-", "mnuHelp", Never, Separator},
    {"mnuHelpAbout", "ﾊﾞｰｼﾞｮﾝ情報(&A)", "mnuHelp", Always, About},
};

}  // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const Edit_Menu_Item> Edit_Menu_Items() {
    return Items;
}

}  // namespace editor
