// The commands of the menu "単価ﾃﾞｰﾀ": open, save, save as and print, for the labour and the material
// masters. The main window connects its menu items to these.
#pragma once

#include <QMdiArea>

#include "estimator/calc/forms/price_dialogs.h"
#include "estimator/project/global_block.h"

namespace valkaro::calc {

void Tanka_open_Click(QMdiArea& area, Global_Block& g, Price_Dialogs& dialogs = Standard_Price_Dialogs());
void Tanka_save_Click(QMdiArea& area);
void tanka_mod_Click(QMdiArea& area, Global_Block& g, Price_Dialogs& dialogs = Standard_Price_Dialogs());
void tanka_print_Click(QWidget* parent, const Global_Block& g, Price_Dialogs& dialogs);

void zaitanka_open_Click(QMdiArea& area, Global_Block& g, Price_Dialogs& dialogs = Standard_Price_Dialogs());
void zaitanka_save_Click(QMdiArea& area);
void zaitanka_mod_Click(QMdiArea& area, Price_Dialogs& dialogs = Standard_Price_Dialogs());
void zaitanka_print_Click(QWidget* parent, const Global_Block& g, Price_Dialogs& dialogs);

// Closes every price master open in `area`, each asking its own question as its close box does, before the
// program ends. False when one stays open (a typed text or a cell it refuses): the end stops there.
bool Close_Price_Masters(QMdiArea& area);

// The save-as filter of the labour master: "*.ntn" for a project whose header kind is not 0.
QString Labour_Save_Filter(const Global_Block& g);

}  // namespace valkaro::calc
