// What the surveying form tests share: the application with the surveying forms registered, and the form
// fixture of tests/support on it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <string>

#include "estimator/domains/soku/forms/soku_forms.h"
#include "support/form_fixture.h"
#include "support/qt_app.h"

namespace soku_test {

// The application, with the surveying forms registered once it exists.
inline QApplication& The_App() {
    static QApplication& app = []() -> QApplication& {
        QApplication& a = test_support::Lasting_App();
        valkaro::soku::Register_Soku_Forms();
        return a;
    }();
    return app;
}

using test_support::Fake_Frame;

// A form of the factory table, with the surveying forms registered first.
struct Opened : test_support::Opened_Form {
    Opened(valkaro::Global_Block& block, const std::string& name)
        : test_support::Opened_Form((The_App(), block), name) {}
};

}  // namespace soku_test
