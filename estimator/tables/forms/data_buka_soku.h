// Data_buka_soku: the surveying labour-table editor ("測量歩掛数量入力"): six crew rows of six grades with
// their office/field choice, two rows of expense percentages (the second for the tables that have one),
// the base quantity and the reference texts.
#pragma once

#include "estimator/tables/forms/labour_table_editor.h"

namespace valkaro::tables {

class Data_buka_soku : public Labour_Table_Editor {
    Q_OBJECT
  public:
    explicit Data_buka_soku(Global_Block& g, QWidget* parent = nullptr);

    void Save_Data() override;
    void Exit_Data() override;

    std::array<QLineEdit*, 6> Text2{};         // row names
    std::array<QLineEdit*, 43> Text1{};        // 36 crew numbers, percentages 1 to 6, base quantity
    std::array<QComboBox*, 6> Office_Field{};  // the window's Combo1(3) to Combo1(8)
    std::array<QLabel*, 2> Expense_Labels{};   // Label1(15) and Label1(16)
    QLineEdit* Text3 = nullptr;                // page text
    QLineEdit* Text4 = nullptr;                // item text

  protected:
    Labour_Table_Buffer New_Table() const override;
    void Work_Type_Chosen(int work_type) override;
    void Content_Chosen(int content) override;
    bool Auto_Kind(int) const override { return true; }
    bool Auto_Content(int work_type, int) const override;

  private:
    void Show_Second_Row(const char* first, const char* second);
    bool Second_Row_Shown() const { return Expense_Labels[1]->isVisibleTo(this); }
};

QMdiSubWindow* Show_Data_buka_soku(QMdiArea& area, Global_Block& g);

}  // namespace valkaro::tables
