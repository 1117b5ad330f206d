// Every registered data-entry form: each box whose text the form stores as a number takes numbers only, so
// that no box of any form turns what the estimator typed into 0 or into the number it begins with. A box
// stores a number when "7" and "7.0" give the same project text and an empty box another one.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "estimator/app/registration.h"
#include "estimator/project/project_file.h"
#include "platform/desktop/number_box.h"
#include "support/data_form_test.h"
#include "support/font_cache_leaks.h"

namespace {

void Register_All() {
    valkaro::app::Register_Valkaro(test_support::Form_Answers());
}

using Form = test_support::Opened_Form<&Register_All>;

// The boxes of an open form that take free text: neither a list's nor a date's own box, nor a number box.
std::vector<QLineEdit*> Text_Boxes(const Form& o) {
    std::vector<QLineEdit*> boxes;
    for (QLineEdit* box : o.form->findChildren<QLineEdit*>()) {
        QWidget* parent = box->parentWidget();
        if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent)) continue;
        if (!valkaro::platform::Takes_Numbers(box)) boxes.push_back(box);
    }
    return boxes;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The project text after the form was opened on an open project, its check boxes ticked when `ticked` (a
// form may store a box only while its item is ticked), the free-text boxes chosen by `chosen` (all when
// none) given `text`, and the form closed.
std::vector<std::string> Stored(const std::string& name, bool ticked, const QString& text,
                                std::optional<std::size_t> chosen = std::nullopt) {
    auto g = std::make_unique<valkaro::Global_Block>();
    g->Project_State = 2;
    {
        Form o(*g, name);
        if (ticked)
            for (QCheckBox* check : o.form->findChildren<QCheckBox*>()) check->setChecked(true);
        const std::vector<QLineEdit*> boxes = Text_Boxes(o);
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (!chosen || *chosen == i) boxes[i]->setText(text);
        o.Close();
    }
    return Lines(valkaro::Project_Text(*g));
}

// Whether the boxes chosen store a number anywhere.
bool Stores_Number(const std::string& name, bool ticked, std::optional<std::size_t> chosen = std::nullopt) {
    const std::vector<std::string> seven = Stored(name, ticked, "7", chosen),
                                   seven_point = Stored(name, ticked, "7.0", chosen),
                                   empty = Stored(name, ticked, "", chosen);
    if (seven.size() != seven_point.size() || seven.size() != empty.size()) return false;
    for (std::size_t i = 0; i < seven.size(); ++i)
        if (seven[i] == seven_point[i] && seven[i] != empty[i]) return true;
    return false;
}

TEST(NumberBoxes, EveryBoxAFormStoresAsANumberTakesNumbersOnly) {
    test_support::Forms_App<&Register_All>();
    std::vector<std::string> names;
    for (const auto& [name, make] : valkaro::app::Data_Form_Factories()) names.push_back(name);
    ASSERT_GT(names.size(), 50u);
    for (const std::string& name : names) {
        for (const bool ticked : {false, true}) {
            if (!Stores_Number(name, ticked)) continue;
            // Name the boxes that do.
            std::size_t count = 0;
            {
                valkaro::Global_Block g;
                Form o(g, name);
                count = Text_Boxes(o).size();
            }
            for (std::size_t i = 0; i < count; ++i) {
                if (!Stores_Number(name, ticked, i)) continue;
                valkaro::Global_Block g;
                Form o(g, name);
                ADD_FAILURE() << name << (ticked ? " (ticked): " : ": ")
                              << Text_Boxes(o)[i]->objectName().toStdString()
                              << " stores a number but takes any text";
            }
        }
    }
}

}  // namespace
