// Data_db_jisya ("会社設定"): chooses the estimator's own company, whose code is kept in the initial
// settings, with a look-up in the company list by part of its text.
#pragma once

#include <QWidget>

#include "estimator/project/global_block.h"

class QComboBox;
class QLineEdit;
class QListWidget;

namespace valkaro::app {

class Dialogs;

class Data_db_jisya : public QWidget {
    Q_OBJECT
  public:
    Data_db_jisya(Global_Block& g, Dialogs& dialogs, QWidget* parent = nullptr);
    void Save_Data();
    void Exit_Data();
    void Command1_Click(int index);  // 0 OK, 1 cancel
    void List1_DblClick();
    QLineEdit* Text1 = nullptr;
    QComboBox* Combo1 = nullptr;  // the company list (hidden)
    QListWidget* List1 = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void Unload();
    Global_Block& g_;
    Dialogs& dialogs_;
};

}  // namespace valkaro::app
