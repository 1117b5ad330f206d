// The application of a widget test: made on first use and deleted when the tests have run, before the
// program's statics go.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include "support/qt_app.h"

namespace test_support {

namespace detail {
struct App_Environment : ::testing::Environment {
    static inline QApplication* app = nullptr;
    void TearDown() override {
        delete app;
        app = nullptr;
    }
};
// One environment for the whole test program, however many of its sources include this.
inline const auto* const app_environment = ::testing::AddGlobalTestEnvironment(new App_Environment);
}  // namespace detail

inline QApplication& App() {
    if (!detail::App_Environment::app)
        detail::App_Environment::app = new QApplication(detail::app_argc, detail::app_argv);
    return *detail::App_Environment::app;
}

}  // namespace test_support
