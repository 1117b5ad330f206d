// What the two workbook windows (the editor's and brevak's) share: the controls and their layout, the
// save-as dialog, and the label, bar, button and cursor updates of the build.
#pragma once

#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace editor_excel {

struct Workbook_Controls {
    QLabel* LblName = nullptr;
    QPushButton* CommandEP = nullptr;  // 表示／印刷
    QPushButton* CommandEN = nullptr;  // 保存
    QPushButton* CommandEE = nullptr;  // 終了
    QProgressBar* ProgressBar1 = nullptr;  // lies over the buttons
};

// Makes the window white and fixed in size and puts the name label, the three buttons and the bar on it.
Workbook_Controls Workbook_Controls_Build(QWidget* window);

// The save-as dialog for the workbook; empty when cancelled.
std::string Workbook_Name_Ask(QWidget* owner);
// A question with OK and Cancel (Cancel the default): true for OK.
bool Workbook_Question(QWidget* owner, const std::string& title, const std::string& text);

void Workbook_Buttons_Visible(const Workbook_Controls& controls, bool visible);
void Workbook_Progress_Bar(const Workbook_Controls& controls, bool visible, double value);
void Workbook_Label_Text(const Workbook_Controls& controls, const std::string& text);
// The wait cursor on or off; `busy` holds whether it is on, so it is set and restored once each.
void Workbook_Busy(bool& busy, bool want);

}  // namespace editor_excel
