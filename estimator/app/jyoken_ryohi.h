// The travel of the conditions as a travel-cost calculator hands it on: its 計算 writes the total into the
// amount box of a conditions form on show, ticked, or into the conditions record when no such form is on
// show; closed without ＯＫ it puts back what stood when it opened. One rule for every travel-cost
// calculator.
#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

namespace valkaro::app {

// Conditions_Travel_Kept: the conditions' travel amount and tick as a travel-cost calculator found them (in
// the record and in each conditions form on show), and the totals its 計算 handed on since.
class Conditions_Travel_Kept {
  public:
    // A conditions form that shows the travel: its name and the names of its amount box and check box.
    struct Form {
        const char* name;
        const char* box;
        const char* check;
    };

    // `amount` and `ticked`: the conditions record's elements that each of `forms` (one or two) stores its
    // travel into. They belong to the Global_Block, which outlives the calculator.
    Conditions_Travel_Kept(double& amount, double& ticked, std::vector<Form> forms);

    // As the calculator opens: the record's travel and what each form on show shows of it. `receiving` (an
    // index into the forms) is the one that takes the total: what it shows stands for the travel, else what
    // the other one shows, else the record as a form opened now would show it.
    void Keep(std::size_t receiving);
    // 計算's total into the amount box of form `receiving`, ticked, when it is on show; else into the record,
    // which the form shows when it next opens.
    void Hand_On(double total, std::size_t receiving);
    // キャンセル, the close box, or the project let go: wherever a total handed on still stands, ticked (a
    // form on show, or the record a form stored it into or was shown from), the travel goes back to what
    // stood when the calculator opened, wherever the forms went meanwhile. An amount the estimator typed
    // since stays.
    void Put_Back();

  private:
    struct Shown {
        bool open = false;
        QString box;
        bool ticked = false;
    };
    bool Handed(std::optional<double> amount, bool ticked) const;

    double& amount_;
    double& ticked_;
    std::vector<Form> forms_;
    std::vector<Shown> shown_;  // by form, as it opened
    // The travel as it stood: as a form shows it, and as the record holds it once a form stores it.
    Shown standing_;
    double standing_amount_ = 0, standing_ticked_ = 0;
    std::vector<double> handed_;
};

}  // namespace valkaro::app
