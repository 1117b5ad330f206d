// Data_sekkei_pan_mon: portal frames and box culverts (preliminary design, the detailed-design rows of
// portal frames and box culverts with their correction dialogs, wing fitting and layout drawings), kept as
// Singles in "$SEKI_MON_3". Also the row summary that the row buttons show.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace valkaro::sekkei {

enum class Mon_Row_Kind : std::uint8_t { Portal_Frame, Box_Culvert };

// Columns 2-8 of a detailed-design row and its location-count switch.
struct Mon_Row_Values {
    float count_switch = 0;
    std::array<float, 9> column{};  // 1-based: column[2] .. column[8]
};

// The row button's caption: the segments 箇所数補正 to ｳｲﾝｸﾞ, each with its leading blanks. The box-culvert
// dialog writes 未 and an ideographic blank where the form's load writes 未 and two blanks.
QString Mon_Row_Caption(Mon_Row_Kind kind, const Mon_Row_Values& v, bool from_dialog);
// The values of row r (1-based) of a kind in the record.
Mon_Row_Values Mon_Row_Of(const Global_Block& g, Mon_Row_Kind kind, int r);

// A Single as the form shows it: up to 7 significant digits ("2.5").
QString Single_Text(float value);

class Data_sekkei_pan_mon : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_sekkei_pan_mon(Global_Block& g, QWidget* parent = nullptr);
    ~Data_sekkei_pan_mon() override;
    void Save_Data() override;
    void Exit_Data() override;

    // The open form, if any.
    static Data_sekkei_pan_mon* Open_Instance();
    // Command1 (portal frames) or Command2 (box culverts) of index i.
    QPushButton* Row_Button(Mon_Row_Kind kind, int i) const;

  private:
    void Row_Button_Click(Mon_Row_Kind kind, int index);

    std::array<QCheckBox*, 5> check1_{};
    std::array<QLineEdit*, 2> text1_{};
    std::array<QCheckBox*, 8> check2_{};
    std::array<QLineEdit*, 10> text2_{}, text3_{};
    std::array<QPushButton*, 10> command1_{}, command2_{};
    std::array<QLineEdit*, 2> text4_{}, text5_{};
    std::array<QCheckBox*, 4> check3_{}, check4_{};
};

}  // namespace valkaro::sekkei
