// A figure typed into a box is read when it is whole: as the estimator leaves the box, presses Enter or a
// command, never key by key. No number box of any form tells or stores anything while the estimator is
// still typing in it; the row lengths whose typing moves the row's correction-button mark are taken whole
// (".5" is 0.5, "1,250.5" is 1250.5), a text that is no number is refused once and stores nothing, and the
// mark follows what was typed as it stands.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "estimator/app/form_kit.h"
#include "estimator/domains/norin_sekkei/waterworks_table.h"
#include "estimator/program/registration.h"
#include "estimator/project/project_file.h"
#include "platform/desktop/number_box.h"
#include "support/data_form_test.h"
#include "support/font_cache_leaks.h"

namespace {

using valkaro::Global_Block;

void Register_Every_Form() {
    valkaro::program::Register_Valkaro(test_support::Form_Answers());
}

using Whole_Form = test_support::Opened_Form<&Register_Every_Form>;

std::size_t U(int i) {
    return static_cast<std::size_t>(i);
}

// The form shown and active, as the estimator types into it.
void Show_Active(const Whole_Form& o) {
    o.form->show();
    o.form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(o.form));
}

void Settle_Events() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Texts an estimator types into a number box: a figure begun with its point, one grouped by thousands, and
// one that is no number but begins with one.
const QString Typed_Texts[] = {".5", "1,250.5", "123a"};

// Every box of every form that takes numbers, typed into key by key with every check box of the form ticked
// and not: while the estimator types, the box shows every key, nothing is told and nothing is stored.
TEST(TypedWhole, NoNumberBoxOfAnyFormIsReadKeyByKey) {
    test_support::Forms_App<&Register_Every_Form>();
    test_support::Answers& answers = test_support::Form_Answers();
    std::size_t boxes_typed = 0;
    for (const auto& [name, make] : valkaro::app::Data_Form_Factories()) {
        for (const bool ticked : {false, true}) {
            SCOPED_TRACE(name + (ticked ? " (ticked)" : ""));
            auto g = std::make_unique<Global_Block>();
            g->Project_State = 2;
            Whole_Form o(*g, name);
            if (ticked)
                for (QCheckBox* check : o.form->findChildren<QCheckBox*>()) check->setChecked(true);
            Show_Active(o);
            const std::string before = valkaro::Project_Text(*g);
            for (QLineEdit* box : o.form->findChildren<QLineEdit*>()) {
                // A box the form fills with its own working takes no keys (worked_figures_test).
                if (!valkaro::platform::Takes_Numbers(box) || !box->isEnabled() || !box->isVisibleTo(o.form) ||
                    box->isReadOnly())
                    continue;
                ++boxes_typed;
                const QString shown = box->text();
                box->setFocus(Qt::OtherFocusReason);
                for (const QString& typed : Typed_Texts) {
                    const std::size_t told = answers.messages.size();
                    box->selectAll();
                    QTest::keyClicks(box, typed);
                    EXPECT_EQ(box->text(), typed.left(box->maxLength())) << box->objectName().toStdString();
                    EXPECT_EQ(answers.messages.size(), told)
                        << box->objectName().toStdString() << " " << typed.toStdString();
                }
                // The form's own text again, so leaving the box refuses nothing.
                box->setText(shown);
            }
            EXPECT_TRUE(valkaro::Project_Text(*g) == before) << "stored while typing";
        }
    }
    EXPECT_GT(boxes_typed, 2000u);
}

// A row length whose typing moves the row's mark: the box, the row's correction button, and the record
// place of the length, on a project where the row is ticked and holds `old`, its correction never confirmed
// (so the row is marked).
struct Length_Box {
    std::string form;
    std::string box;
    std::string button;
    double old;
    std::function<void(Global_Block&)> prepare;
    std::function<double(const Global_Block&)> stored;
};

std::vector<Length_Box> Length_Boxes() {
    std::vector<Length_Box> boxes;
    // The open-cut form's four groups: the tick's flag, the length box array, and row j's length in the
    // record (the small diameters' are Singles).
    struct Open_Cut_Group {
        int flag;
        const char* box;
        std::function<void(Global_Block&, int j, double)> put;
        std::function<double(const Global_Block&, int j)> get;
    };
    const Open_Cut_Group groups[] = {
        {1, "Text1",
         [](Global_Block& g, int j, double v) { g.SUIDO_KAISAKU2.F1[U(3 * j)] = static_cast<float>(v); },
         [](const Global_Block& g, int j) -> double { return g.SUIDO_KAISAKU2.F1[U(3 * j)]; }},
        {2, "Text3",
         [](Global_Block& g, int j, double v) { g.SUIDO_KAISAKU2.F2[U(2 * j)] = static_cast<float>(v); },
         [](const Global_Block& g, int j) -> double { return g.SUIDO_KAISAKU2.F2[U(2 * j)]; }},
        {3, "Text4",
         [](Global_Block& g, int j, double v) { g.SUIDO_KAISAKU2.F3[U(3 * j)] = static_cast<float>(v); },
         [](const Global_Block& g, int j) -> double { return g.SUIDO_KAISAKU2.F3[U(3 * j)]; }},
        {5, "Text5", [](Global_Block& g, int j, double v) { g.SUIDO_KAISAKU2.D4[U(2 * j)] = v; },
         [](const Global_Block& g, int j) { return g.SUIDO_KAISAKU2.D4[U(2 * j)]; }},
    };
    for (std::size_t group = 0; group < std::size(groups); ++group) {
        const Open_Cut_Group& c = groups[group];
        for (int r = 0; r < 8; ++r) {
            const int j = r + 1;
            boxes.push_back({"Data_suido_kaisaku", std::string(c.box) + "(" + std::to_string(r) + ")",
                             "Command3(" + std::to_string(static_cast<int>(group) * 8 + r) + ")", 950,
                             [flag = c.flag, put = c.put, j](Global_Block& g) {
                                 g.SUIDO_KAISAKU2.I1[static_cast<std::size_t>(flag)] = 1;
                                 put(g, j, 950);
                             },
                             [get = c.get, j](const Global_Block& g) { return get(g, j); }});
        }
    }
    // The waterworks form's seven channel kinds, row by row.
    using namespace valkaro::norin_sekkei;
    for (const Waterworks_Kind_Spec& k : Waterworks_Kinds()) {
        for (int r = 0; r < k.rows; ++r) {
            const auto length = static_cast<std::size_t>(k.length_element);
            boxes.push_back({"Data_norin_sekkei_suiro", "Text1(" + std::to_string(k.first_control + r) + ")",
                             std::string(k.button_array) + "(" + std::to_string(r) + ")", 2,
                             [kind = k.kind, r, length](Global_Block& g) {
                                 Waterworks_Row_Flags(g, kind)[static_cast<std::size_t>(r + 1)] = 1;
                                 Waterworks_Row(g, kind, r)[length] = 2;
                             },
                             [kind = k.kind, r, length](const Global_Block& g) {
                                 return Waterworks_Row(g, kind, r)[length];
                             }});
        }
    }
    return boxes;
}

// How the estimator ends the typing: Tab to the next box, Enter, a click on the row's correction button, or
// the form closed (as the main window closes it).
enum class Ending { Tab, Enter, Row_Button, Close };

// What became of a text typed key by key into a length box and ended so.
struct Typed_Length {
    bool marked_while_typing = false;
    std::vector<QString> messages;
    bool dialog_opened = false;  // the row's correction dialog, by the button
    bool focus_in_box = false;   // after the ending
    QString shown;               // the box, after the ending (before the form closes)
    double stored = 0;           // once the form has closed
};

Typed_Length Type_Length(const Length_Box& b, const QString& typed, Ending ending) {
    test_support::Answers& answers = test_support::Form_Answers();
    const std::size_t told = answers.messages.size();
    auto g = std::make_unique<Global_Block>();
    g->Project_State = 2;
    b.prepare(*g);
    Typed_Length out;
    {
        Whole_Form o(*g, b.form);
        Show_Active(o);
        QLineEdit* box = o.Text(b.box.c_str());
        auto* button = o.Find<QPushButton>(b.button.c_str());
        if (!box || !button) return out;
        EXPECT_EQ(box->text().toDouble(), b.old);
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        QTest::keyClicks(box, typed);
        out.marked_while_typing = valkaro::app::Row_Button_Marked(button);
        switch (ending) {
            case Ending::Tab:
                QTest::keyClick(box, Qt::Key_Tab);
                break;
            case Ending::Enter:
                QTest::keyClick(box, Qt::Key_Return);
                break;
            case Ending::Row_Button:
                QTest::mouseClick(button, Qt::LeftButton);
                break;
            case Ending::Close:
                break;
        }
        Settle_Events();
        out.focus_in_box = QApplication::focusWidget() == box;
        out.shown = box->text();
        // The open-cut dialog opens over the form; the waterworks form asks the main window for its kind's.
        for (QDialog* d : o.form->findChildren<QDialog*>()) out.dialog_opened |= d->isVisible();
        out.dialog_opened |= !o.frame.windows.empty();
        o.Close();
    }
    out.stored = b.stored(*g);
    out.messages.assign(answers.messages.begin() + static_cast<std::ptrdiff_t>(told), answers.messages.end());
    return out;
}

// Every length box whose typing moves its row's mark, typed over its figure key by key and ended each way:
// a figure is taken whole, with no message, and marks the row as it stands (a 0 leaves the row unmarked);
// a text that is no number is told once, leaves the box and the record their figure, the row still marked,
// and stops the row's button, the focus back in the box.
TEST(TypedWhole, RowLengthsAreTakenWholeAndTheirMarksFollowTheTyping) {
    test_support::Forms_App<&Register_Every_Form>();
    struct Typed_Case {
        QString typed;
        bool refused;
        double figure;  // stored when not refused
    };
    const Typed_Case cases[] = {
        {".5", false, 0.5}, {"1,250.5", false, 1250.5}, {"0", false, 0}, {"123a", true, 0}};
    const std::vector<Length_Box> boxes = Length_Boxes();
    ASSERT_EQ(boxes.size(), 32u + 19u);
    for (const Length_Box& b : boxes) {
        SCOPED_TRACE(b.form + " " + b.box);
        for (const Typed_Case& c : cases) {
            for (const Ending ending : {Ending::Tab, Ending::Enter, Ending::Row_Button, Ending::Close}) {
                SCOPED_TRACE(c.typed.toStdString() + " ended " + std::to_string(static_cast<int>(ending)));
                const Typed_Length t = Type_Length(b, c.typed, ending);
                if (c.refused) {
                    EXPECT_EQ(t.messages, std::vector<QString>{test_support::Not_A_Number_Message(c.typed)});
                    EXPECT_TRUE(t.marked_while_typing);
                    if (ending != Ending::Close) {
                        EXPECT_EQ(t.shown.toDouble(), b.old);
                    }
                    EXPECT_EQ(t.stored, b.old);
                    if (ending == Ending::Row_Button) {
                        EXPECT_FALSE(t.dialog_opened);
                        EXPECT_TRUE(t.focus_in_box);
                    }
                } else {
                    EXPECT_TRUE(t.messages.empty());
                    EXPECT_EQ(t.marked_while_typing, c.figure != 0);
                    EXPECT_EQ(t.stored, c.figure);
                    EXPECT_EQ(t.dialog_opened, ending == Ending::Row_Button);
                }
            }
        }
    }
}

}  // namespace
