// Data_buka_dositu: the soil-investigation labour-table editor ("地質調査歩掛数量入力"), full layout: crew
// grid, labour-cost row, twelve material and four machine rows with unit lists and code look-up, the four
// single values and the reference texts.
#pragma once

#include <vector>

#include "estimator/tables/forms/labour_table_editor.h"

namespace valkaro::tables {

class Data_buka_dositu : public Labour_Table_Editor {
    Q_OBJECT
  public:
    explicit Data_buka_dositu(Global_Block& g, QWidget* parent = nullptr);

    void Save_Data() override;
    void Exit_Data() override;

    QLineEdit* Text3 = nullptr;           // base quantity
    std::array<QLineEdit*, 3> Text7{};    // sundries rate, daily output, material rate
    std::array<QLineEdit*, 54> Text6{};   // crew grid: six rows of name and eight grades
    std::array<QLineEdit*, 6> Text1{};    // labour-cost row: name and five numbers
    std::array<QLineEdit*, 12> Text2{};   // material codes
    std::array<QLineEdit*, 36> Text4{};   // material name, spec (規格), quantity
    std::array<QComboBox*, 12> Combo3{};  // material units
    std::array<QLineEdit*, 12> Text9{};   // material loss rates
    std::array<QLineEdit*, 4> Text8{};    // machine codes
    std::array<QLineEdit*, 12> Text5{};   // machine name, spec (規格), quantity
    std::array<QComboBox*, 4> Combo4{};   // machine units
    QLineEdit* Text10 = nullptr;          // page text (none in the agricultural editor)
    QLineEdit* Text11 = nullptr;          // item text (none in the agricultural editor)
    std::array<QLabel*, 16> Label1{};
    // The column headings of the material and equipment tables, shown with them.
    std::vector<QLabel*> Table_Heads;
    int T_cnt = 8;

  protected:
    // The agricultural soil editor: its own catalogue and question, twelve units, a material line shown only
    // when its quantity is above 0, no reference texts, "８）材料費" kept in the engineer layout, and only the
    // engineer rows a content stores shown.
    Data_buka_dositu(Global_Block& g, const Editor_Setup& setup, bool agri, QWidget* parent);

    void Work_Type_Chosen(int work_type) override;
    void Content_Chosen(int content) override;
    bool Auto_Kind(int) const override { return true; }

  private:
    void Set_View(int grid_rows);
    void Clear_Table_Boxes();
    int Stored_Rows() const;
    Item_Line Material_Line(std::size_t r) const;  // r from 1
    Item_Line Machine_Line(std::size_t r) const;

    bool agri_ = false;
    std::array<bool, 13> material_shown_{};
    std::array<bool, 5> machine_shown_{};
};

QMdiSubWindow* Show_Data_buka_dositu(QMdiArea& area, Global_Block& g);

}  // namespace valkaro::tables
