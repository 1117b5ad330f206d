// Data_norin_sekkei_suiro: the agricultural waterworks form "ae3n". Seven frames, one per channel kind, built
// from the kind table; each row keeps its flag, flow class, length (the tunnel also its portals) and design
// kind, and its "補　正" button opens the kind's correction dialog on that row. It has no buttons of its own:
// the main window's switching closes it, and every close stores it.
#pragma once

#include <array>
#include <vector>

#include "estimator/app/data_entry_form.h"
#include "estimator/domains/norin_sekkei/waterworks_table.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace valkaro::norin_sekkei {

inline constexpr int Waterworks_Form_Rows = 19;  // Check1, Text1 and Combo1 0-18

class Data_norin_sekkei_suiro : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_norin_sekkei_suiro(Global_Block& g, QWidget* parent = nullptr);
    ~Data_norin_sekkei_suiro() override;

    // The form on show, if any (one instance at most).
    static Data_norin_sekkei_suiro* Open_Instance();

    void Save_Data() override;
    void Exit_Data() override;

    // The correction button of row `index` (from 0) of a kind: the row index into Waterworks_Row_Index, then
    // the kind's dialog, which an open dialog of another row reloads for this one.
    void Correction_Click(Waterworks_Kind kind, int index);

    // What the correction dialogs use: the design kind chosen now on a row (−1 for none), and the caption of
    // its button.
    double Design_Kind_Shown(Waterworks_Kind kind, int row) const;
    void Set_Correction_Caption(Waterworks_Kind kind, int row, const QString& caption);

    // Marks the correction button of a row the estimate would leave out as it stands: the row ticked and a
    // length typed, but no task (its dialog never confirmed, or every task cleared). It follows the ticks,
    // the lengths, the design kinds and each confirmation as they change.
    void Mark_Row(Waterworks_Kind kind, int row);

    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text2(int i) const { return text2_[static_cast<std::size_t>(i)]; }
    QComboBox* Combo1(int i) const { return combo1_[static_cast<std::size_t>(i)]; }
    QComboBox* Flow_List(Waterworks_Kind kind, int row) const;
    QPushButton* Correction_Button(Waterworks_Kind kind, int row) const;

  private:
    std::array<QCheckBox*, Waterworks_Form_Rows> check1_{};
    std::array<QLineEdit*, Waterworks_Form_Rows> text1_{};
    std::array<QLineEdit*, 3> text2_{};
    std::array<QComboBox*, Waterworks_Form_Rows> combo1_{};
    // By kind, then row.
    std::array<std::array<QComboBox*, 3>, Waterworks_Kind_Count> flow_{};
    std::array<std::array<QPushButton*, 3>, Waterworks_Kind_Count> buttons_{};
};

}  // namespace valkaro::norin_sekkei
