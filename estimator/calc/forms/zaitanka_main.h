// Zaitanka_main: the material-price master "材料単価マスター", a grid of the material price file it was
// opened on, with the unit legend above it.
#pragma once

#include <QLabel>
#include <QMdiArea>

#include "estimator/calc/forms/price_grid_form.h"

namespace valkaro::calc {

class Zaitanka_main : public Price_Grid_Form {
    Q_OBJECT
  public:
    Zaitanka_main(Global_Block& g, Price_Dialogs& dialogs, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

  protected:
    bool Cell_Editable(int row, int column) const override;
    bool Number_Column(int column) const override { return column >= 4 && column <= 8; }
    bool Store_And_Write() override;

  private:
    // What the grid does not show of each row read: the page texts of rows whose code begins with neither
    // "D" nor "T", and the daily quantities. Saving writes them back unchanged.
    std::vector<std::array<std::string, 3>> hidden_;
};

inline Zaitanka_main* Show_Zaitanka_Main(QMdiArea& area, Global_Block& g,
                                         Price_Dialogs& dialogs = Standard_Price_Dialogs()) {
    return Show_Price_Form<Zaitanka_main>(area, g, dialogs);
}
inline Zaitanka_main* Find_Zaitanka_Main(QMdiArea& area) { return Find_Price_Form<Zaitanka_main>(area); }

}  // namespace valkaro::calc
