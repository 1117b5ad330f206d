// Pictures of nimboEdit's windows, kept beside the tests for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <filesystem>

namespace editor_session {

inline void Save(QWidget* w, const char* name) {
    QApplication::processEvents();
    const std::filesystem::path out =
        std::filesystem::path(VALKARO_PROGRAM_DIR).parent_path() / "tests" / name;
    EXPECT_TRUE(w->grab().save(QString::fromStdString(out.string()))) << out;
}

}  // namespace editor_session
