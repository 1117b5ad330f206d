// tanka_main: the labour unit-price master "単価マスター", a grid of the labour price file it was opened on.
#pragma once

#include <QMdiArea>

#include "estimator/calc/forms/price_grid_form.h"

namespace valkaro::calc {

class tanka_main : public Price_Grid_Form {
    Q_OBJECT
  public:
    // Reads the file named by Price_File_Name (Tanka_Read) and shows its rows.
    tanka_main(Global_Block& g, Price_Dialogs& dialogs, QWidget* parent = nullptr);

  protected:
    bool Number_Column(int column) const override { return column >= 3 && column <= 5; }
    bool Store_And_Write() override;
};

// Shows the master on the file named by Price_File_Name in the MDI area, at its top-left corner. A master
// already open on another file is closed first (with its own question), so it never writes the wrong file.
inline tanka_main* Show_Tanka_Main(QMdiArea& area, Global_Block& g,
                                   Price_Dialogs& dialogs = Standard_Price_Dialogs()) {
    return Show_Price_Form<tanka_main>(area, g, dialogs);
}
// The open master, if any.
inline tanka_main* Find_Tanka_Main(QMdiArea& area) { return Find_Price_Form<tanka_main>(area); }

}  // namespace valkaro::calc
