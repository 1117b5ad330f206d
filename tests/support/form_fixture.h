// What the data-entry form tests share: a frame that records what a form asks of the main window, a form of
// the factory table opened on a block, and the round trip of control edits into record elements and back.
// The test registers the forms it opens before it opens them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "estimator/app/data_entry_form.h"
#include "estimator/project/global_block.h"
#include "support/qt_app.h"

namespace test_support {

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
struct Opened_Form {
    valkaro::Global_Block& g;
    Fake_Frame frame;
    QPointer<valkaro::app::Data_Entry_Form> form;
    Opened_Form(valkaro::Global_Block& block, const std::string& name) : g(block) {
        Lasting_App();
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
    QCheckBox* Check(const char* name) const { return Find<QCheckBox>(name); }
    QComboBox* Combo(const char* name) const { return Find<QComboBox>(name); }
    // Sets a control by name: text boxes take the text, check boxes "1"/"0", combos the index, an option
    // button "1" is clicked.
    void Set(const char* name, const QString& value) const {
        QWidget* w = form->findChild<QWidget*>(name);
        ASSERT_TRUE(w) << name;
        if (auto* t = qobject_cast<QLineEdit*>(w))
            t->setText(value);
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            c->setChecked(value == "1");
        else if (auto* b = qobject_cast<QComboBox*>(w))
            b->setCurrentIndex(value.toInt());
        else if (auto* o = qobject_cast<QRadioButton*>(w); o && value == "1")
            o->click();
    }
    // What a control shows: the text, "1"/"0", or the index.
    QString Shown(const char* name) const {
        QWidget* w = form->findChild<QWidget*>(name);
        if (!w) return "missing";
        if (auto* t = qobject_cast<QLineEdit*>(w)) return t->text();
        if (auto* c = qobject_cast<QCheckBox*>(w)) return c->isChecked() ? "1" : "0";
        if (auto* b = qobject_cast<QComboBox*>(w)) return QString::number(b->currentIndex());
        if (auto* o = qobject_cast<QRadioButton*>(w)) return o->isChecked() ? "1" : "0";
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

struct Form_Edit {
    const char* control;
    QString value;
};
struct Record_Element {
    const char* name;
    std::function<double(const valkaro::Global_Block&)> get;
    double expected;
};
struct Shown_Text {
    const char* control;
    QString text;
};

// Opens the form on a block with an open project prepared by `prepare`, makes the edits, closes it (which
// saves), checks the elements, then opens it again and checks what the controls show.
inline void Round_Trip(const std::string& form, const std::function<void(valkaro::Global_Block&)>& prepare,
                       const std::vector<Form_Edit>& edits, const std::vector<Record_Element>& elements,
                       const std::vector<Shown_Text>& reload) {
    SCOPED_TRACE(form);
    valkaro::Global_Block g;
    g.Project_State = 2;
    if (prepare) prepare(g);
    {
        Opened_Form o(g, form);
        for (const Form_Edit& e : edits) o.Set(e.control, e.value);
        o.Close();
    }
    for (const Record_Element& e : elements) EXPECT_EQ(e.get(g), e.expected) << e.name;
    Opened_Form o(g, form);
    for (const Shown_Text& s : reload) EXPECT_EQ(o.Shown(s.control), s.text) << s.control;
}

// The sections of a project-file text whose tags begin with one of `prefixes`, as they stand in the text.
inline std::string Project_Sections(const std::string& text, const std::vector<std::string>& prefixes) {
    std::string sections;
    bool in = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end + 1 - pos);
        if (line.rfind("$", 0) == 0) {
            in = false;
            for (const std::string& prefix : prefixes) in = in || line.rfind(prefix, 0) == 0;
        }
        if (in) sections += line;
        pos = end + 1;
    }
    return sections;
}

// A record element by its expression on the block: EL(JYOKEN.D1[1]).
#define EL(expr) #expr, [](const valkaro::Global_Block& g) { return static_cast<double>(g.expr); }

}  // namespace test_support
