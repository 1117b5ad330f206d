// File_drive ("ドライブ選択"): picks a drive and a folder whose path becomes Drive_Prefix. No command of
// the main window shows it.
#pragma once

#include <QWidget>

#include "estimator/project/global_block.h"

class QComboBox;
class QListWidget;

namespace valkaro::app {

class File_drive : public QWidget {
    Q_OBJECT
  public:
    explicit File_drive(Global_Block& g, QWidget* parent = nullptr);
    void Drive1_Change();
    // Opens a folder of the list (its name, or ".." for the folder above).
    void Dir1_Open(const QString& entry);
    void Command1_Click(int index);  // 0 OK, 1 cancel
    QString Dir1_Path() const { return dir1_path_; }
    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;

  private:
    void Fill_Dir1();
    Global_Block& g_;
    QString dir1_path_;
};

}  // namespace valkaro::app
