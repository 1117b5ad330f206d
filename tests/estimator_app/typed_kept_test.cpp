// A box of a data-entry form that the estimator can type into keeps what he types: the form stores it, in
// the project file or (the older agricultural design forms, whose entries the session keeps) in its record
// of the session. A box the form keeps no place for takes no typing, so nothing typed is dropped in silence.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "estimator/program/registration.h"
#include "estimator/project/project_file.h"
#include "platform/desktop/number_box.h"
#include "support/data_form_test.h"

namespace typed_kept_test {

void Register_Forms() {
    valkaro::program::Register_Valkaro(test_support::Form_Answers());
}

using Form = test_support::Opened_Form<&Register_Forms>;

using Older = decltype(valkaro::Global_Block::Older_Design);
static_assert(std::is_trivially_copyable_v<Older>);

// What the form stored: the project text and the older forms' records.
std::string Stored(valkaro::Global_Block& g) {
    std::string stored = valkaro::Project_Text(g);
    stored.append(reinterpret_cast<const char*>(&g.Older_Design), sizeof(Older));
    return stored;
}

// The boxes of the form the estimator can type into: neither a list's nor a date picker's own box.
std::vector<QLineEdit*> Typed_Boxes(const Form& o) {
    std::vector<QLineEdit*> boxes;
    for (QLineEdit* box : o.form->findChildren<QLineEdit*>()) {
        QWidget* parent = box->parentWidget();
        if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent)) continue;
        if (box->isEnabled() && box->isVisibleTo(o.form) && !box->isReadOnly()) boxes.push_back(box);
    }
    return boxes;
}

// Every box of every form, its items ticked and not (a form may store a box only for a ticked item), given
// 7 and then 8 and stored: a box whose two figures store alike in both is one that drops what is typed.
TEST(TypedKept, EveryBoxTheEstimatorCanTypeIntoIsStored) {
    test_support::Forms_App<&Register_Forms>();
    std::size_t boxes = 0;
    for (const auto& [name, make] : valkaro::app::Data_Form_Factories()) {
        std::vector<std::string> dropped;
        for (const bool ticked : {false, true}) {
            auto g = std::make_unique<valkaro::Global_Block>();
            g->Project_State = 2;
            Form o(*g, name);
            if (ticked)
                for (QCheckBox* check : o.form->findChildren<QCheckBox*>()) check->setChecked(true);
            std::vector<std::string> dropped_now;
            for (QLineEdit* box : Typed_Boxes(o)) {
                ++boxes;
                const QString shown = box->text();
                box->setText("7");
                o.form->Store();
                const std::string seven = Stored(*g);
                box->setText("8");
                o.form->Store();
                if (Stored(*g) == seven) dropped_now.push_back(box->objectName().toStdString());
                box->setText(shown);
            }
            // Dropped in both states: a box stored for a ticked item only is kept where it matters.
            if (!ticked) {
                dropped = dropped_now;
            } else {
                std::vector<std::string> both;
                for (const std::string& b : dropped_now)
                    if (std::find(dropped.begin(), dropped.end(), b) != dropped.end()) both.push_back(b);
                dropped = both;
            }
        }
        for (const std::string& box : dropped)
            ADD_FAILURE() << name << ": " << box << " takes typing and stores nothing of it";
    }
    EXPECT_GT(boxes, 2000u);
}

}  // namespace typed_kept_test
