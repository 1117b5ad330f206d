// Every registered data-entry form: each box whose text the form stores as a number takes numbers only, so
// that no box of any form turns what the estimator typed into 0 or into the number it begins with. A box
// stores a number when "7" and "7.0" give the same project text and an empty box another one. Each other box
// whose text the project file keeps refuses a typed double quote, which the file cannot keep in a text. In
// one form of each domain, a figure typed full-width is that figure, and a refused text stops the form's own
// 次へ, 戻る and 終了: nothing is stored and the form stays on the box.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "estimator/app/orsen_new.h"
#include "estimator/program/registration.h"
#include "estimator/project/project_file.h"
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

// One data-entry form of each domain and a number box it stores (on a project `prepare` sets up, where the
// form stores the box only for a ticked item). The forms of water supply, magnetic exploration,
// compensation, site work and agricultural design have no buttons of their own: the main window and the
// close box close them.
struct Form_Box {
    const char* domain;
    const char* form;
    const char* box;
    void (*prepare)(valkaro::Global_Block&) = nullptr;
};
const Form_Box Form_Boxes[] = {
    {"測量", "Data_soku_jyoken", "Text1(2)"},  // 旅費交通費
    {"設計", "Data_sekkei_tika", "Text1(0)"},
    {"地質", "Data_dositu_siken", "Text2(0)"},
    {"下水道", "Data_gesui_kihon", "Text1(0)"},
    {"公園", "Data_koen_input", "Text1(0)"},
    {"農林測量", "Data_norin_soku_kijyun", "Text1(14)"},
    {"水道", "Data_suido_haisui", "Text1(0)"},
    {"農林設計", "Data_norin_sekkei_douro", "Text1(0)",
     [](valkaro::Global_Block& g) { g.NSEKI_DOU.I1[1] = 1; }},
    {"磁気探査", "Data_jiki_main", "Text1(6)"},
    {"補償", "Data_hosyou_tate", "Text1(0)"},
    {"現場技術", "Data_sekou_input", "Text1(0)"},
};

// How the estimator leaves the form: one of its buttons by index, clicked with the mouse (the focus going
// from the box to the button) or pressed where the focus stays in the box; or its close box.
struct Leaving {
    int button = -1;  // -1: the close box
    bool mouse = false;
};

// What became of the form and the project after `typed` went into the box and the form was left so: the
// project text, whether the form is still open, the frame's steps, the messages and whether the box has the
// focus. The form stands shown and active, the box with the focus, as the estimator types into it.
struct Left_Form {
    std::string project;
    bool open = false;
    std::vector<std::string> shown;
    int flag_updates = 0;
    std::vector<QString> messages;
    bool focus_in_box = false;
};
Left_Form Leave_Form(const Form_Box& f, const QString& typed, Leaving way) {
    test_support::Answers& answers = test_support::Form_Answers();
    const std::size_t told = answers.messages.size();
    auto g = std::make_unique<valkaro::Global_Block>();
    g->Project_State = 2;
    if (f.prepare) f.prepare(*g);
    Left_Form left;
    {
        Form o(*g, f.form);
        o.form->show();
        o.form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(o.form));
        QLineEdit* box = o.Text(f.box);
        box->setFocus(Qt::OtherFocusReason);
        test_support::Type_Over(box, typed);
        if (way.button < 0) {
            o.form->close();
        } else if (way.mouse) {
            QTest::mouseClick(o.form->Command1(way.button), Qt::LeftButton);
        } else {
            o.form->Command1(way.button)->click();
        }
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        left.focus_in_box = o.form && QApplication::focusWidget() == box;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        left.open = o.form && !o.form->Is_Unloaded();
        left.shown = o.frame.shown;
        left.flag_updates = o.frame.flag_updates;
    }
    left.project = valkaro::Project_Text(*g);
    left.messages.assign(answers.messages.begin() + static_cast<std::ptrdiff_t>(told),
                         answers.messages.end());
    return left;
}

// The project text of a project `f` prepares, no form opened.
std::string Untouched(const Form_Box& f) {
    valkaro::Global_Block g;
    g.Project_State = 2;
    if (f.prepare) f.prepare(g);
    return valkaro::Project_Text(g);
}

// The figures typed full-width, and texts that are no number: grouped wrongly, two points, beyond any.
constexpr const char* Full_Width_Figures[] = {"８．８８", "１，２００"};
constexpr const char* Refused_Texts[] = {"7,77", "7.77.", "1e400"};

// `typed` left `way` stores what its half-width text stores, and a figure at that.
void Expect_Stored_As_Half_Width(const Form_Box& f, const char* typed, Leaving way,
                                 const Left_Form& untyped) {
    SCOPED_TRACE(typed);
    const Left_Form half = Leave_Form(f, QString::fromStdString(common::Half_Width_Figures(typed)), way);
    const Left_Form left = Leave_Form(f, QString::fromUtf8(typed), way);
    EXPECT_TRUE(half.project != untyped.project) << "the box stores no figure";
    EXPECT_TRUE(left.project == half.project);
    EXPECT_TRUE(left.messages.empty());
    EXPECT_FALSE(left.open);
}

// The form's own 次へ, 戻る and 終了, clicked and (the first of them) pressed with the focus in the box: a
// figure typed full-width is stored as that figure; a refused text stops the button, nothing stored, the
// form open on the box and no step taken.
TEST(NumberBoxes, ARefusedTextStopsTheFormsOwnButtons) {
    test_support::Forms_App<&Register_All>();
    for (const Form_Box& f : Form_Boxes) {
        SCOPED_TRACE(std::string(f.domain) + " " + f.form + " " + f.box);
        std::vector<Leaving> ways;
        {
            valkaro::Global_Block g;
            Form o(g, f.form);
            for (int i = 0; i < o.form->Command1_Count(); ++i) {
                using valkaro::app::Button_Role;
                if (o.form->Form_Spec().buttons[static_cast<std::size_t>(i)].role == Button_Role::Cancel)
                    continue;
                if (ways.empty()) ways.push_back({.button = i, .mouse = false});
                ways.push_back({.button = i, .mouse = true});
            }
        }
        for (const Leaving& way : ways) {
            SCOPED_TRACE((way.mouse ? "clicked " : "pressed ") + std::to_string(way.button));
            const Left_Form untyped = Leave_Form(f, "", way);
            Expect_Stored_As_Half_Width(f, "１，２００", way, untyped);
            for (const char* text : Refused_Texts) {
                SCOPED_TRACE(text);
                const Left_Form left = Leave_Form(f, QString::fromUtf8(text), way);
                EXPECT_EQ(left.messages,
                          std::vector<QString>{test_support::Not_A_Number_Message(QString::fromUtf8(text))});
                EXPECT_TRUE(left.project == Untouched(f)) << "stored";
                EXPECT_TRUE(left.open);
                EXPECT_TRUE(left.focus_in_box);
                EXPECT_TRUE(left.shown.empty());
                EXPECT_EQ(left.flag_updates, 0);
            }
        }
    }
}

// Closed by its close box (as the main window closes it): a figure typed full-width is stored as that
// figure; a refused text is told and stops the close, as it stops the form's own buttons: nothing stored,
// the form open on the box.
TEST(NumberBoxes, AFormClosedAnotherWayTakesFullWidthFiguresAndStopsAtARefusedText) {
    test_support::Forms_App<&Register_All>();
    const Leaving close_box;
    for (const Form_Box& f : Form_Boxes) {
        SCOPED_TRACE(std::string(f.domain) + " " + f.form + " " + f.box);
        const Left_Form untyped = Leave_Form(f, "", close_box);
        for (const char* text : Full_Width_Figures) Expect_Stored_As_Half_Width(f, text, close_box, untyped);
        for (const char* text : Refused_Texts) {
            SCOPED_TRACE(text);
            const Left_Form left = Leave_Form(f, QString::fromUtf8(text), close_box);
            EXPECT_EQ(left.messages,
                      std::vector<QString>{test_support::Not_A_Number_Message(QString::fromUtf8(text))});
            EXPECT_TRUE(left.project == Untouched(f)) << "stored";
            EXPECT_TRUE(left.open);
            EXPECT_TRUE(left.focus_in_box);
        }
    }
}

}  // namespace
