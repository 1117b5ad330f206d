// Data_suido_kaisaku_hosei: the corrections and work steps of one open-cut pipe section. It opens for the
// row that Hosei_Row_Index names and keeps that row until it closes; "Ｏ　　Ｋ" stores into the row's places
// of "$SUIDO_KAISAKU2", remembers the work steps in Hosei_Work_Items and marks the row's button "入力済";
// "キャンセル" and the close box store nothing.
#pragma once

#include <QDialog>
#include <QPointer>
#include <array>

#include "estimator/project/global_block.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace valkaro::suido {

class Data_suido_kaisaku_hosei : public QDialog {
    Q_OBJECT
  public:
    // `row_button` is the open-cut form's Command3 of the row; it shows "入力済" once the row is confirmed.
    // The dialog is modal over the window of its parent, which is the open-cut form.
    Data_suido_kaisaku_hosei(Global_Block& g, QPushButton* row_button, QWidget* parent);

    // The row's entries into the controls; a row opened for the first time takes its corrections from the
    // row above it.
    void Exit_Data();
    void Command1_Click(int index);

    int Row_Button() const { return k_; }
    QComboBox* Combo6(int i) const { return combo6_[static_cast<std::size_t>(i)]; }
    QCheckBox* Check4(int i) const { return check4_[static_cast<std::size_t>(i)]; }
    QCheckBox* Check2() const { return check2_; }
    QCheckBox* Check1() const { return check1_; }
    QLineEdit* Text2() const { return text2_; }
    QLineEdit* Text1() const { return text1_; }
    QLabel* Label2() const { return label2_; }
    QPushButton* Command1(int i) const { return command1_[static_cast<std::size_t>(i)]; }

  private:
    void Store();

    Global_Block& g_;
    int k_ = 0;  // the row's button, bound when the dialog opens
    QPointer<QPushButton> row_button_;
    std::array<QComboBox*, 4> combo6_{};
    std::array<QCheckBox*, 6> check4_{};
    QCheckBox* check2_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLabel* label2_ = nullptr;
    std::array<QPushButton*, 2> command1_{};
};

}  // namespace valkaro::suido
