// What the pipe-jacking and the shield forms share: the design tick, the place and second count boxes,
// the work steps, the meeting count and the technical-expense rate in the left column; the difficulty
// choices and the planned projects under "補　正" in the right column; the Enter chain through the five
// boxes; and the moving of these controls to and from the record. Each form adds its own corrections.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "estimator/app/data_entry_form.h"
#include "estimator/domains/suido/forms/suido_form_kit.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QVBoxLayout;

namespace valkaro::suido {

struct Pipe_Design_Layout {
    std::string_view heading;
    std::string_view design_caption;           // Check1(0)
    std::array<std::string_view, 2> counts;    // captions of Text1(0) and Text1(1)
    std::span<const std::string_view> steps;   // Check4(0) ...
    std::string_view rate_text;                // Text2(1) as the form opens
    std::span<const Difficulty> difficulties;  // Combo6(0) ...
};

class Pipe_Design_Form : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    Pipe_Design_Form(Global_Block& g, const app::Data_Form_Spec& spec, const Pipe_Design_Layout& layout,
                     QWidget* parent = nullptr);

  protected:
    // The right column under "補　正", for the form's own corrections.
    QVBoxLayout* Corrections() const { return corrections_; }
    QWidget* Corrections_Frame() const { return corrections_frame_; }
    // Flags 1 and 2, values 1 and 2, the steps from value 16, the choices into conditions 1 on.
    void Save_Shared(Record_IDD<10, 25, 20>& r) const;
    // The same back; the counts and steps only when the design is ticked, the counts "0" included.
    void Exit_Shared(const Record_IDD<10, 25, 20>& r);

    std::array<QCheckBox*, 2> check1_{};
    std::array<QLineEdit*, 2> text1_{};
    std::array<QLineEdit*, 3> text2_{};  // meetings, rate, planned projects
    std::vector<QCheckBox*> check4_;
    std::vector<QComboBox*> combo6_;

  private:
    QVBoxLayout* corrections_ = nullptr;
    QWidget* corrections_frame_ = nullptr;
};

}  // namespace valkaro::suido
