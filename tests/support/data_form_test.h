// What the data-entry form tests of every domain share: the application with a domain's forms registered, a
// frame that records what a form asks of the main window, one form opened on a block with its controls
// found, set and read by their names, and texts typed into a box as the estimator types them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "estimator/app/data_entry_form.h"
#include "estimator/app/dialogs.h"
#include "estimator/project/global_block.h"
#include "support/dialog_answers.h"
#include "support/qt_app.h"
#include "support/typed_into_boxes.h"

namespace test_support {

// The dialogs the forms tell their own messages through in the form tests, recording them.
inline Answers& Form_Answers() {
    static Answers answers;
    return answers;
}

// The application, with the forms of `Register` put into the frame's tables once it exists, and the
// forms' messages recorded in Form_Answers().
template <void (*Register)()>
QApplication& Forms_App() {
    static QApplication& app = []() -> QApplication& {
        QApplication& a = Lasting_App();
        Register();
        valkaro::app::Set_Form_Dialogs(Form_Answers());
        return a;
    }();
    return app;
}

class Fake_Frame : public valkaro::app::Data_Form_Frame {
  public:
    double main_width = 20000, tree_width = 2370, tree_height = 9000;
    bool tree_shown = false;
    std::map<std::string, bool> marks;
    std::vector<std::string> shown, windows;
    int flag_updates = 0;
    double Main_Width() const override { return main_width; }
    double Tree_Width() const override { return tree_width; }
    double Tree_Height() const override { return tree_height; }
    void Show_Tree_At_Origin() override { tree_shown = true; }
    void Mark_Node(std::string_view key, bool marked) override { marks[std::string(key)] = marked; }
    void Work_Flag_And_Tree_Check_Set() override { ++flag_updates; }
    void Show_Form(std::string_view form) override { shown.emplace_back(form); }
    void Show_Window(std::string_view name) override { windows.emplace_back(name); }
};

// One form of the factory table opened on a block, with a recording frame.
template <void (*Register)()>
struct Opened_Form {
    valkaro::Global_Block& g;
    Fake_Frame frame;
    QPointer<valkaro::app::Data_Entry_Form> form;
    Opened_Form(valkaro::Global_Block& block, const std::string& name) : g(block) {
        Forms_App<Register>();
        form = valkaro::app::Data_Form_Factories().at(name)(g);
        form->Set_Frame(&frame);
        form->Load_Step();
    }
    ~Opened_Form() {
        if (form) {
            form->Set_Frame(nullptr);
            delete form.data();
        }
    }
    template <class W>
    W* Find(const char* name) const {
        W* w = form->findChild<W*>(name);
        EXPECT_TRUE(w) << name;
        return w;
    }
    QLineEdit* Text(const char* name) const { return Find<QLineEdit>(name); }
    // `typed` put into the box `from`, the box given the focus, then Enter: the widget that has the focus
    // afterwards (the form shown and active first).
    QWidget* Focus_After_Enter(const char* from, const QString& typed = QStringLiteral("12")) const {
        QLineEdit* box = Text(from);
        box->setText(typed);
        box->setFocus();
        QApplication::processEvents();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        QApplication::processEvents();
        return QApplication::focusWidget();
    }
    QCheckBox* Check(const char* name) const { return Find<QCheckBox>(name); }
    QComboBox* Combo(const char* name) const { return Find<QComboBox>(name); }
    // Sets a control by name: text boxes take the text, check boxes "1"/"0", combos the index; an option
    // button given "1" is clicked (so its handlers run), given "0" is cleared.
    void Set(const char* name, const QString& value) const {
        QWidget* w = form->findChild<QWidget*>(name);
        ASSERT_TRUE(w) << name;
        if (auto* t = qobject_cast<QLineEdit*>(w))
            t->setText(value);
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            c->setChecked(value == "1");
        else if (auto* b = qobject_cast<QComboBox*>(w))
            b->setCurrentIndex(value.toInt());
        else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            if (value == "1") r->click(); else r->setChecked(false);
        }
    }
    // What a control shows: the text, "1"/"0" (check and option buttons), the index, or a button's caption.
    QString Shown(const char* name) const {
        QWidget* w = form->findChild<QWidget*>(name);
        if (!w) return "missing";
        if (auto* t = qobject_cast<QLineEdit*>(w)) return t->text();
        if (auto* c = qobject_cast<QCheckBox*>(w)) return c->isChecked() ? "1" : "0";
        if (auto* b = qobject_cast<QComboBox*>(w)) return QString::number(b->currentIndex());
        if (auto* r = qobject_cast<QRadioButton*>(w)) return r->isChecked() ? "1" : "0";
        if (auto* p = qobject_cast<QPushButton*>(w)) return p->text();
        return "?";
    }
    // Closes the form as the window's close box does, and lets its deletion run.
    void Close() {
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void Click(int button) {
        form->Command1_Click(button);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// What typing a text into a box of a form showed: the messages (with their titles) the forms told, and the
// box's text after the estimator left it.
struct Typed_Outcome {
    std::vector<QString> messages, titles;
    QString shown;
};

// Opens the form on `g`, types `text` over the box, leaves it (Enter when `enter`, else Tab) and closes the
// form, which stores it.
template <void (*Register)()>
Typed_Outcome Type_Into(valkaro::Global_Block& g, const std::string& form, const char* box, const QString& text,
                        bool enter) {
    Answers& answers = Form_Answers();
    const std::size_t told = answers.messages.size();
    Typed_Outcome outcome;
    Opened_Form<Register> o(g, form);
    QLineEdit* edit = o.Text(box);
    if (!edit) return outcome;
    Type_Over(edit, text);
    if (enter)
        Press_Enter(edit);
    else
        Leave(edit);
    outcome.shown = edit->text();
    o.Close();
    outcome.messages.assign(answers.messages.begin() + static_cast<std::ptrdiff_t>(told), answers.messages.end());
    outcome.titles.assign(answers.titles.begin() + static_cast<std::ptrdiff_t>(told), answers.titles.end());
    return outcome;
}

// Control edits and the record elements they give.
struct Edit {
    const char* control;
    QString value;
};
struct Element {
    const char* name;
    std::function<double(const valkaro::Global_Block&)> get;
    double expected;
};
struct Shown {
    const char* control;
    QString text;
};

// Opens the form on a block prepared by `prepare`, makes the edits, closes it (which saves), checks the
// elements, then opens it again and checks what the controls show.
template <void (*Register)()>
void Round_Trip(const std::string& form, const std::function<void(valkaro::Global_Block&)>& prepare,
                const std::vector<Edit>& edits, const std::vector<Element>& elements,
                const std::vector<Shown>& reload) {
    SCOPED_TRACE(form);
    valkaro::Global_Block g;
    g.Project_State = 2;
    if (prepare) prepare(g);
    {
        Opened_Form<Register> o(g, form);
        for (const Edit& e : edits) o.Set(e.control, e.value);
        o.Close();
    }
    for (const Element& e : elements) EXPECT_EQ(e.get(g), e.expected) << e.name;
    Opened_Form<Register> o(g, form);
    for (const Shown& s : reload) EXPECT_EQ(o.Shown(s.control), s.text) << s.control;
}

}  // namespace test_support

// An Element naming a member of the block: {EL(JYOKEN.D1[1]), 1}.
#define EL(expr) #expr, [](const valkaro::Global_Block& g) { return static_cast<double>(g.expr); }
