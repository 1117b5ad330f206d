// Data_buka_norin_soku17: the agricultural surveying labour-table editor from edition 17 on
// ("測量歩掛数量入力"), short layout: six crew rows of five grades with their office/field choice, two rows
// of expense percentages (the second, without tree felling, for the control points), the base quantity and
// the reference texts. The light-van table keeps the agricultural-surveying layout the engines read, and its
// material and machine rows are handed to the editor of the earlier editions.
#pragma once

#include <functional>

#include "estimator/tables/forms/labour_table_editor.h"

namespace valkaro::tables {

class Data_buka_norin_soku17 : public Labour_Table_Editor {
    Q_OBJECT
  public:
    explicit Data_buka_norin_soku17(Global_Block& g, QWidget* parent = nullptr);

    void Save_Data() override;
    void Exit_Data() override;

    // Opens the light-van table, in the table set at the given list position, in the editor that shows its
    // material and machine rows; none when the window stands alone.
    std::function<void(int set_position)> Hand_Light_Van;

    std::array<QLineEdit*, 6> Text2{};         // crew row names
    std::array<QComboBox*, 6> Office_Field{};  // the window's Combo1(3) to Combo1(8)
    // 0-29 crew figures, five a row; 30-32 and 33-35 the two expense rows; 42 the base quantity. 36-41 are
    // not made (the window never shows them).
    std::array<QLineEdit*, 43> Text1{};
    std::array<QLabel*, 2> Expense_Labels{};  // Label1(15) "伐採有り" and Label1(16) "伐採なし"
    QLineEdit* Text3 = nullptr;               // page text
    QLineEdit* Text4 = nullptr;               // item text

    bool Second_Row_Shown() const { return Expense_Labels[1]->isVisibleTo(this); }

  protected:
    Labour_Table_Buffer New_Table() const override;
    Table_Format Format() const override;
    void Kind_Chosen(int kind) override;
    void Table_Read() override;
    bool Auto_Kind(int) const override { return true; }
    bool Auto_Content(int work_type, int) const override;

  private:
    void Show_Second_Row(bool shown);
};

QMdiSubWindow* Show_Data_buka_norin_soku17(QMdiArea& area, Global_Block& g);

}  // namespace valkaro::tables
