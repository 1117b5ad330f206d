// Data_syoki_gapei ("市町村合併情報登録"): the entry form for a municipal merger; it stores nothing.
#pragma once

#include <QWidget>
#include <array>

class QComboBox;
class QLineEdit;

namespace valkaro::app {

class Data_syoki_gapei : public QWidget {
    Q_OBJECT
  public:
    explicit Data_syoki_gapei(QWidget* parent = nullptr);
    QLineEdit* Text1 = nullptr;
    std::array<QComboBox*, 10> Combo1{};
};

}  // namespace valkaro::app
