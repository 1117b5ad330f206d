// Data_buka_norin_soku: the agricultural surveying labour-table editor of the editions before 17
// ("農林　測量歩掛数量入力"), agricultural-surveying layout: six crew rows of five grades with their
// office/field choice, twelve material and five machine lines with unit lists and code look-up, the base
// quantity, the sundries rate and the four work amounts. It also edits the light-van table at every edition.
#pragma once

#include "estimator/tables/forms/labour_table_editor.h"

namespace valkaro::tables {

class Data_buka_norin_soku : public Labour_Table_Editor {
    Q_OBJECT
  public:
    explicit Data_buka_norin_soku(Global_Block& g, QWidget* parent = nullptr);

    void Save_Data() override;
    void Exit_Data() override;

    // Chooses the table set at `set_position` and the work type ライトバン, whose only table is read at once;
    // entries typed into the table shown and not written are asked about first, and kept, nothing changes.
    void Open_Light_Van(int set_position);

    QLineEdit* Text3 = nullptr;                // base quantity
    std::array<QLineEdit*, 5> Text7{};         // sundries rate, work amounts 1 to 4
    std::array<QLineEdit*, 6> Text6{};         // crew row names
    std::array<QComboBox*, 6> Office_Field{};  // the window's Combo1(3) to Combo1(8)
    std::array<QLineEdit*, 30> Text1{};        // crew figures, five a row
    std::array<QLineEdit*, 12> Text2{};        // material codes
    std::array<QLineEdit*, 36> Text4{};        // material name, spec (規格), quantity
    std::array<QComboBox*, 12> Combo3{};       // material units
    std::array<QLineEdit*, 5> Text8{};         // machine codes
    std::array<QLineEdit*, 15> Text5{};        // machine name, spec (規格), quantity
    std::array<QComboBox*, 5> Combo4{};        // machine units
    QComboBox* Combo5 = nullptr;               // the material-price codes, for reference

  protected:
    Labour_Table_Buffer New_Table() const override;
    Table_Format Format() const override { return Agri_Survey_Format; }
    bool Auto_Kind(int) const override { return true; }
    bool Auto_Content(int, int) const override { return true; }

  private:
    Item_Line Material_Line(std::size_t r) const;  // r from 1
    Item_Line Machine_Line(std::size_t r) const;
};

QMdiSubWindow* Show_Data_buka_norin_soku(QMdiArea& area, Global_Block& g);

// The office/field list's position for a surveying crew row's flag, or -1 (no choice) for any other flag.
int Office_Field_Position(double flag);
// The flag a list stores: its position; with nothing chosen, the flag as the table holds it when it is
// outside the list (so it is written back unchanged), else -1.
double Office_Field_Flag(const QComboBox* box, double held);

}  // namespace valkaro::tables
