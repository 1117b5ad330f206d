#include "estimator/app/jyoken_ryohi.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <algorithm>
#include <utility>

#include "common/numbers.h"
#include "estimator/app/data_entry_form.h"

namespace valkaro::app {

namespace {

// The amount box and check box of a conditions form on show: one unloaded has stored and is on its way out.
struct Travel_Controls {
    QLineEdit* box = nullptr;
    QCheckBox* check = nullptr;
};
Travel_Controls On_Show(const Conditions_Travel_Kept::Form& form) {
    for (QWidget* w : QApplication::allWidgets()) {
        auto* shown = qobject_cast<Data_Entry_Form*>(w);
        if (!shown || shown->objectName() != form.name || shown->Is_Unloaded()) continue;
        const Travel_Controls travel{shown->findChild<QLineEdit*>(form.box),
                                     shown->findChild<QCheckBox*>(form.check)};
        if (travel.box && travel.check) return travel;
    }
    return {};
}

}  // namespace

Conditions_Travel_Kept::Conditions_Travel_Kept(double& amount, double& ticked, std::vector<Form> forms)
    : amount_(amount), ticked_(ticked), forms_(std::move(forms)), shown_(forms_.size()) {}

void Conditions_Travel_Kept::Keep(std::size_t receiving) {
    handed_.clear();
    standing_amount_ = amount_;
    standing_ticked_ = ticked_;
    // As a conditions form shows the record when it opens.
    standing_ = {false, amount_ > 0 ? QString::fromStdString(common::Plain_Number_Text(amount_)) : QString(),
                 ticked_ != 0};
    std::vector<Travel_Controls> controls;
    for (std::size_t i = 0; i < forms_.size(); ++i) {
        controls.push_back(On_Show(forms_[i]));
        shown_[i] =
            controls[i].box ? Shown{true, controls[i].box->text(), controls[i].check->isChecked()} : Shown{};
    }
    // A form on show holds the travel as the estimator left it, stored or not yet: the record takes what the
    // form would store of it (an emptied box is 0).
    for (std::size_t i = 0; i < forms_.size(); ++i) {
        const std::size_t which = (receiving + i) % forms_.size();
        if (!shown_[which].open) continue;
        standing_ = shown_[which];
        standing_amount_ = Data_Entry_Form::Text_Number(controls[which].box);
        standing_ticked_ = standing_.ticked ? 1 : 0;
        break;
    }
}

void Conditions_Travel_Kept::Hand_On(double total, std::size_t receiving) {
    handed_.push_back(total);
    if (const Travel_Controls form = On_Show(forms_[receiving]); form.box) {
        form.box->setText(QString::fromStdString(common::Plain_Number_Text(total)));
        form.check->setChecked(true);
        return;
    }
    amount_ = total;
    ticked_ = 1;
}

bool Conditions_Travel_Kept::Handed(std::optional<double> amount, bool ticked) const {
    return ticked && amount && std::find(handed_.begin(), handed_.end(), *amount) != handed_.end();
}

void Conditions_Travel_Kept::Put_Back() {
    if (Handed(amount_, ticked_ != 0)) {
        amount_ = standing_amount_;
        ticked_ = standing_ticked_;
    }
    for (std::size_t i = 0; i < forms_.size(); ++i) {
        const Travel_Controls form = On_Show(forms_[i]);
        if (!form.box ||
            !Handed(common::Typed_Number(form.box->text().toStdString()), form.check->isChecked()))
            continue;
        // A form shown again since shows the record: it goes back to what the form showed as the calculator
        // opened, or to the travel as it stood then.
        const Shown& back = shown_[i].open ? shown_[i] : standing_;
        form.box->setText(back.box);
        form.check->setChecked(back.ticked);
    }
}

}  // namespace valkaro::app
