// Data_buka_jiki: the magnetic-exploration labour-table editor ("磁気探査歩掛数量入力"), full layout: crew row
// 1 (its last two grades kept in hidden boxes), the labour-cost row, twelve machine and tool rows
// ("ZAIRYOU", each with a hidden fifth field) and four consumables rows ("KIKAI") with unit lists and code
// look-up, the four single values and the reference texts.
#pragma once

#include "estimator/tables/forms/labour_table_editor.h"

namespace valkaro::tables {

class Data_buka_jiki : public Labour_Table_Editor {
    Q_OBJECT
  public:
    explicit Data_buka_jiki(Global_Block& g, QWidget* parent = nullptr);

    void Save_Data() override;
    void Exit_Data() override;

    QLineEdit* Text3 = nullptr;           // base quantity
    std::array<QLineEdit*, 3> Text7{};    // sundries rate, daily output, material rate
    std::array<QLineEdit*, 9> Text6{};    // crew row 1: name and eight grades (7 and 8 hidden)
    std::array<QLineEdit*, 8> Text1{};    // labour-cost row 1: name and seven numbers
    std::array<QLineEdit*, 12> Text2{};   // machine and tool codes
    std::array<QLineEdit*, 36> Text4{};   // their name, spec (規格), quantity
    std::array<QComboBox*, 12> Combo3{};  // their units
    std::array<QLineEdit*, 12> Text9{};   // their fifth fields, hidden
    std::array<QLineEdit*, 4> Text8{};    // consumables codes
    std::array<QLineEdit*, 12> Text5{};   // their name, spec (規格), quantity
    std::array<QComboBox*, 4> Combo4{};   // their units
    QLineEdit* Text10 = nullptr;          // page text
    QLineEdit* Text11 = nullptr;          // item text

  protected:
    void Work_Type_Chosen(int work_type) override;
    void Content_Chosen(int content) override;

  private:
    // The magnetic editor's read and write of its table file: "JIKI", the work-type letter and "-", the kind,
    // the content and ".bug" in the table set's folder, read and written as every labour-table editor does.
    void Buka_Read() override { Jiki_Buka_Read(); }
    Write_Outcome Buka_Write() override { return Jiki_Buka_Write(); }
    void Jiki_Buka_Read();
    Write_Outcome Jiki_Buka_Write();

    void Clear_Line_Boxes(bool codes);
    // Machine line r ("ZAIRYOU") and consumables line r ("KIKAI"), from 1.
    Item_Line First_Line(std::size_t r) const;
    Item_Line Second_Line(std::size_t r) const;

    std::array<bool, 13> first_shown_{};
    std::array<bool, 5> second_shown_{};
};

QMdiSubWindow* Show_Data_buka_jiki(QMdiArea& area, Global_Block& g);

}  // namespace valkaro::tables
