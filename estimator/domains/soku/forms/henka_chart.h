// The change-rate charts (Henka_kijyun_1, Henka_suijyun_1, Henka_suijyun_2, Henka_heiban_1, Henka_rosen_1,
// Henka_rosen_2): one read-only window each, showing a change-rate table as a picture drawn from the rate
// tables, under the standard's table number and title. A blank cell is a combination the table answers with
// 0.
#pragma once

#include <QWidget>
#include <string_view>

class QLabel;
class QPushButton;

namespace valkaro::soku {

class Henka_Chart : public QWidget {
    Q_OBJECT
  public:
    // One of the six chart names above; any other name gives an empty chart.
    explicit Henka_Chart(std::string_view name, QWidget* parent = nullptr);
    QLabel* Picture1() const { return picture1_; }
    QPushButton* Command1() const { return command1_; }

  private:
    QLabel* picture1_;
    QPushButton* command1_;
};

// The names of the six charts.
inline constexpr std::string_view Henka_Chart_Names[] = {"Henka_kijyun_1",  "Henka_suijyun_1",
                                                         "Henka_suijyun_2", "Henka_heiban_1",
                                                         "Henka_rosen_1",   "Henka_rosen_2"};

}  // namespace valkaro::soku
