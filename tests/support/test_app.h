// The application of a widget test: made on first use and deleted when the tests have run, before the
// program's statics go.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include "support/qt_app.h"

namespace test_support {

namespace detail {
struct App_Environment : ::testing::Environment {
    void TearDown() override {
        delete app_deleted_after_tests;
        app_deleted_after_tests = nullptr;
    }
};
// One environment for the whole test program, however many of its sources include this.
inline const auto* const app_environment = ::testing::AddGlobalTestEnvironment(new App_Environment);
}  // namespace detail

// A test program has one application: where a test made the lasting one first, that one serves.
inline QApplication& App() {
    if (auto* made = qobject_cast<QApplication*>(QCoreApplication::instance())) return *made;
    detail::app_deleted_after_tests = new QApplication(detail::app_argc, detail::app_argv);
    return *detail::app_deleted_after_tests;
}

}  // namespace test_support
