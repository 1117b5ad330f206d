// orsen_new: the new-project and project-header form. Shown by the File commands new, open and
// properties; its OK button opens the main window for work on the project.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "estimator/project/global_block.h"
#include "platform/desktop/date_picker.h"

class QLineEdit;
class QPushButton;

namespace valkaro::app {

class orsen_new : public QWidget {
    Q_OBJECT
  public:
    // `enable_project` runs the enabling of the OK button (tree, menus, toolbar).
    orsen_new(Global_Block& g, std::function<void()> enable_project, QWidget* parent = nullptr);

    void Save_Data();
    void Exit_Data();
    void Command1_Click(int index);

    QLineEdit* Text1(int i) const { return text1_[i]; }
    platform::Date_Picker* DTPicker(int i) const { return pickers_[i - 1]; }  // 1 to 3
    QPushButton* Command1(int i) const { return command1_[i]; }

  protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    Global_Block& g_;
    std::function<void()> enable_project_;
    std::array<QLineEdit*, 4> text1_{};
    std::array<platform::Date_Picker*, 3> pickers_{};
    std::array<QPushButton*, 2> command1_{};
    bool cancelled_ = false;
};

}  // namespace valkaro::app
