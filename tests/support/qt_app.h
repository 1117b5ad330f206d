// The one application object of a widget test or benchmark, made on first use.
#pragma once

#include <errno.h>

#include <QApplication>

namespace test_support {

namespace detail {
inline int app_argc = 1;
inline char* app_argv[] = {program_invocation_short_name, nullptr};
// The application test_support::App made, deleted when the tests have run unless it has to last.
inline QApplication* app_deleted_after_tests = nullptr;
}  // namespace detail

// Lives until the process ends and is never deleted: for windows kept in the program's statics, and
// because Qt's input devices do not survive a static destructor order. A test program has one application:
// where a test made one first (test_support::App), that one serves.
inline QApplication& Lasting_App() {
    static QApplication* app = [] {
        if (auto* made = qobject_cast<QApplication*>(QCoreApplication::instance())) {
            detail::app_deleted_after_tests = nullptr;
            return made;
        }
        return new QApplication(detail::app_argc, detail::app_argv);
    }();
    return *app;
}

}  // namespace test_support
