// Data_sekkei_douro: the eight road design items, each with two rows of terrain, lanes and length, the
// terrain help and a correction dialog per row.
#pragma once

#include <array>
#include <span>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace valkaro::sekkei {

// One road item: its controls (indexes of the control arrays, −1 where it has none) and its elements of
// Row_A and Row_B.
struct Road_Item {
    int terrain_list;
    int lanes_list;
    int length_box;
    int help_button;  // Command2
    int terrain_element;
    int lanes_element;
    int length_element;
    std::span<const std::string_view> terrain_entries;
    std::span<const std::string_view> lanes_entries;
};
std::span<const Road_Item> Road_Items();

class Data_sekkei_douro : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_sekkei_douro(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }
    // Row 0 is the first row (Combo1, Text1), row 1 the second (Combo2, Text2).
    QComboBox* Combo(int row, int i) const {
        return combo_[static_cast<std::size_t>(row)][static_cast<std::size_t>(i)];
    }
    QLineEdit* Text(int row, int i) const {
        return text_[static_cast<std::size_t>(row)][static_cast<std::size_t>(i)];
    }
    QPushButton* Command3(int i) const { return command3_[static_cast<std::size_t>(i)]; }

  private:
    void Command3_Click(int index);

    std::array<QCheckBox*, 8> check1_{};
    std::array<std::array<QComboBox*, 14>, 2> combo_{};
    std::array<std::array<QLineEdit*, 8>, 2> text_{};
    std::array<QPushButton*, 8> command2_{};
    std::array<QPushButton*, 16> command3_{};
};

}  // namespace valkaro::sekkei
