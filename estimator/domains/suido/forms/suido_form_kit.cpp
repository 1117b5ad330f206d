/*
 * Helpers that make and arrange the controls the water supply forms share. Some create their
 * controls and hand the pointers back through a span whose size the caller sets beforehand; others
 * take boxes that the caller has already made and place them in a new row or frame. Qt parents own
 * the widgets, so the pointers that come back are for access, not for deletion.
 */
#include "estimator/domains/suido/forms/suido_form_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace valkaro::suido {

QRadioButton* Make_Option(QWidget* parent, std::string_view array, int index, std::string_view caption) {
    auto* b = new QRadioButton(Q(caption), parent);
    b->setObjectName(Element_Name(array, index));
    return b;
}

std::vector<QCheckBox*> Make_Checks(QWidget* parent, std::string_view array, int first,
                                    std::span<const std::string_view> captions) {
    std::vector<QCheckBox*> boxes;
    for (std::size_t i = 0; i < captions.size(); ++i)
        boxes.push_back(Make_Check(parent, array, first + static_cast<int>(i), captions[i]));
    return boxes;
}

// The size of boxes decides how many are made, and captions must hold at least that many, because
// first() requires it. Surplus captions are ignored.
QGroupBox* Make_Check_Frame(QWidget* parent, std::string_view caption, std::string_view array, int first,
                            std::span<const std::string_view> captions, std::span<QCheckBox*> boxes) {
    QGroupBox* frame = Make_Frame(parent, "", caption);
    auto* v = new QVBoxLayout(frame);
    const std::vector<QCheckBox*> made = Make_Checks(frame, array, first, captions.first(boxes.size()));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i] = made[i];
        v->addWidget(boxes[i]);
    }
    return frame;
}

// The quantity box must exist already. The column comes back without a parent, so the caller has
// to add it to the layout of the frame, which then takes it over.
QVBoxLayout* Make_Quantity_And_Steps(QWidget* frame, std::string_view quantity_caption, QLineEdit* quantity,
                                     int first_step, std::span<const std::string_view> steps,
                                     std::span<QCheckBox*> boxes) {
    auto* column = new QVBoxLayout;
    auto* row = new QHBoxLayout;
    quantity->setMaximumWidth(120);
    row->addWidget(Make_Label(frame, quantity_caption));
    row->addWidget(quantity);
    row->addStretch(1);
    column->addLayout(row);
    column->addWidget(Make_Check_Frame(frame, "作業項目", "Check4", first_step, steps, boxes));
    for (QCheckBox* box : boxes) box->setChecked(true);
    column->addStretch(1);
    return column;
}

QGroupBox* Make_Difficulty_Frame(QWidget* parent, std::span<const Difficulty> choices,
                                 std::span<QComboBox*> combos) {
    QGroupBox* frame = Make_Frame(parent, "", "１）難易度の指数");
    auto* grid = new QGridLayout(frame);
    // Stops at the shorter list, so combos beyond the choices keep the value they had.
    for (std::size_t i = 0; i < choices.size() && i < combos.size(); ++i) {
        combos[i] = Make_Combo(frame, "Combo6", static_cast<int>(i), choices[i].items);
        grid->addWidget(Make_Label(frame, choices[i].caption), static_cast<int>(i), 0);
        grid->addWidget(combos[i], static_cast<int>(i), 1);
    }
    return frame;
}

QGroupBox* Make_Projects_Frame(QWidget* parent, QLineEdit* projects) {
    QGroupBox* frame = Make_Frame(parent, "", "２）工事案件数による補正");
    auto* h = new QHBoxLayout(frame);
    // The box was made under another parent; it now belongs to this frame and is destroyed with
    // it.
    projects->setParent(frame);
    projects->setMaximumWidth(80);
    h->addWidget(Make_Label(frame, "計画工事案件数"));
    h->addWidget(projects);
    h->addStretch(1);
    return frame;
}

// Button i stands for the value i + 1, so 2 checks the second button. 0 or any value without a
// button checks nothing, and it does not clear a button that is already checked.
void Show_Choice(std::span<QRadioButton* const> buttons, double v) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (v == static_cast<double>(i + 1)) buttons[i]->setChecked(true);
}

// The three controls come from the caller and move under the new row widget, so they are shown,
// hidden and destroyed together with it.
QWidget* Make_Meeting_Rate_Row(QWidget* parent, QCheckBox* meeting, QLineEdit* count, QLineEdit* rate) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    // Without this the row's own margins would set it in from the controls above and below it.
    h->setContentsMargins(0, 0, 0, 0);
    meeting->setParent(row);
    count->setParent(row);
    rate->setParent(row);
    count->setMaximumWidth(80);
    rate->setMaximumWidth(80);
    h->addWidget(meeting);
    h->addWidget(count);
    h->addSpacing(24);
    h->addWidget(Make_Label(row, "技術経費率"));
    h->addWidget(rate);
    h->addWidget(Make_Label(row, "(％)"));
    h->addStretch(1);
    return row;
}

}  // namespace valkaro::suido
