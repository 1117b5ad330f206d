// Data_syoki_tanka: the regional unit-price choice "県単価指定". Installs the price files of one prefecture
// into the data folder and sets the regional marker files.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "estimator/calc/forms/price_dialogs.h"

namespace valkaro::calc {

class Data_syoki_tanka : public QWidget {
    Q_OBJECT
  public:
    explicit Data_syoki_tanka(Price_Dialogs& dialogs, QWidget* parent = nullptr);

    std::array<QComboBox*, 2> Combo1{};      // 0 regions, 1 prefectures
    std::array<QLabel*, 2> Label1{};         // "地域", "県名"
    std::array<QPushButton*, 2> Command1{};  // 0 "Ｏ　　Ｋ", 1 "キャンセル"

  private:
    void Region_Click();
    void Ok_Click();
    Price_Dialogs& dialogs_;
};

// Shows the one instance in the MDI area at `left` (the tree window's width), creating it on first use.
Data_syoki_tanka* Show_Data_syoki_tanka(QMdiArea& area, int left,
                                        Price_Dialogs& dialogs = Standard_Price_Dialogs());

}  // namespace valkaro::calc
