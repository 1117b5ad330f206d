// The one application object of a widget test or benchmark, made on first use.
#pragma once

#include <errno.h>

#include <QApplication>

namespace test_support {

namespace detail {
inline int app_argc = 1;
inline char* app_argv[] = {program_invocation_short_name, nullptr};
}  // namespace detail

// Lives until the process ends and is never deleted: for windows kept in the program's statics, and
// because Qt's input devices do not survive a static destructor order.
inline QApplication& Lasting_App() {
    static QApplication* app = new QApplication(detail::app_argc, detail::app_argv);
    return *app;
}

}  // namespace test_support
