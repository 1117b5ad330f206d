// Every registered data-entry form: each box whose text the form stores as a number takes numbers only, so
// that no box of any form turns what the estimator typed into 0 or into the number it begins with. A box
// stores a number when "7" and "7.0" give the same project text and an empty box another one. Each other box
// whose text the project file keeps refuses a typed double quote, which the file cannot keep in a text.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "estimator/program/registration.h"
#include "estimator/project/project_file.h"
#include "estimator/app/orsen_new.h"
#include "platform/desktop/number_box.h"
#include "platform/desktop/text_box.h"
#include "support/data_form_test.h"
#include "support/font_cache_leaks.h"

namespace {

void Register_All() {
    valkaro::program::Register_Valkaro(test_support::Form_Answers());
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

// Whether the boxes chosen store their text anywhere.
bool Stores_Text(const std::string& name, bool ticked, std::optional<std::size_t> chosen = std::nullopt) {
    return Stored(name, ticked, "甲", chosen) != Stored(name, ticked, "乙", chosen);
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

TEST(NumberBoxes, EveryTextBoxTheProjectKeepsRefusesADoubleQuote) {
    test_support::Forms_App<&Register_All>();
    test_support::Answers& answers = test_support::Form_Answers();
    std::size_t checked = 0;
    for (const auto& [name, make] : valkaro::app::Data_Form_Factories()) {
        for (const bool ticked : {false, true}) {
            if (!Stores_Text(name, ticked)) continue;
            valkaro::Global_Block g;
            g.Project_State = 2;
            Form o(g, name);
            if (ticked)
                for (QCheckBox* check : o.form->findChildren<QCheckBox*>()) check->setChecked(true);
            const std::vector<QLineEdit*> boxes = Text_Boxes(o);
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                if (!Stores_Text(name, ticked, i)) continue;
                ++checked;
                QLineEdit* box = boxes[i];
                const QString before = box->text();
                const std::size_t told = answers.warnings.size();
                QKeyEvent quote(QEvent::KeyPress, Qt::Key_QuoteDbl, Qt::ShiftModifier, "\"");
                QCoreApplication::sendEvent(box, &quote);
                QCoreApplication::processEvents();
                EXPECT_EQ(box->text(), before) << name << ": " << box->objectName().toStdString();
                EXPECT_EQ(answers.warnings.size(), told + 1) << name << ": " << box->objectName().toStdString();
            }
        }
    }
    // The conditions forms' titles and item names at least.
    EXPECT_GT(checked, 20u);
}

// The header form's boxes go into the project file's header (and the result file's): each refuses a typed
// double quote with a warning titled by the form's caption, keeping what it held, so OK stores none.
TEST(NumberBoxes, TheHeaderFormsBoxesRefuseADoubleQuote) {
    test_support::Forms_App<&Register_All>();
    test_support::Answers& answers = test_support::Form_Answers();
    valkaro::Global_Block g;
    g.Project_State = 1;
    auto* form = new valkaro::app::orsen_new(g, {});
    for (int i = 0; i < 4; ++i) {
        QLineEdit* box = form->Text1(i);
        box->setText("業務");
        const std::size_t told = answers.warnings.size();
        for (const QString& key : {QString("A"), QString("\""), QString("B")}) {
            QKeyEvent press(QEvent::KeyPress, key == "\"" ? Qt::Key_QuoteDbl : Qt::Key_A, Qt::NoModifier, key);
            QCoreApplication::sendEvent(box, &press);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(box->text(), "業務AB") << i;
        ASSERT_EQ(answers.warnings.size(), told + 1) << i;
        EXPECT_EQ(answers.warnings.back(), valkaro::platform::Quote_Refused_Text());
        EXPECT_EQ(answers.titles.back(), "新規作成");
    }
    form->Command1_Click(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(g.Project_Header.Job_Name, "業務AB");
    EXPECT_EQ(g.Project_Header.Header_Texts[1], "業務AB");
}

}  // namespace
