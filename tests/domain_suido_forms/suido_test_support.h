// What the water-supply form tests share: the surveying forms' test frame with the water-supply forms
// registered, option buttons and command buttons among the controls a test sets and reads, and a table
// of record elements.
#pragma once

#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "domain_soku_forms/soku_test_support.h"
#include "estimator/domains/suido/forms/suido_forms.h"

namespace suido_test {

using soku_test::Opened;

// Opens a form of the factory table once the water-supply forms are registered.
struct Form : Opened {
    Form(valkaro::Global_Block& g, const std::string& name) : Opened((Register(), g), name) {}
    static void Register() {
        static const bool once = [] {
            soku_test::The_App();
            valkaro::suido::Register_Suido_Forms();
            return true;
        }();
        (void)once;
    }
    // As Opened::Set, and option buttons "1" (chosen) or "0".
    void Set(const char* name, const QString& value) const {
        if (auto* r = form->findChild<QRadioButton*>(name)) {
            r->setChecked(value == "1");
            return;
        }
        Opened::Set(name, value);
    }
    // As Opened::Shown, and option buttons "1"/"0", command buttons their caption.
    QString Shown(const char* name) const {
        if (auto* r = form->findChild<QRadioButton*>(name)) return r->isChecked() ? "1" : "0";
        if (auto* b = form->findChild<QPushButton*>(name)) return b->text();
        return Opened::Shown(name);
    }
};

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

#define SUIDO_EL(expr) #expr, [](const valkaro::Global_Block& g) { return static_cast<double>(g.expr); }

}  // namespace suido_test
