// A fresh folder under the system's temporary folder for one test, removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// Gives a running test its own empty directory, named from suite, test and process id so that
// tests in separate processes do not share files. Construct it inside a test body or fixture:
// elsewhere current_test_info() is null, and the constructor reads names through it.
struct Test_Folder {
    std::filesystem::path path;
    Test_Folder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path =
            std::filesystem::temp_directory_path() / ("valkaro_app_" + std::string(info->test_suite_name()) +
                                                      "_" + info->name() + "_" + std::to_string(::getpid()));
        // Process ids come round again, so leftovers of a run that died early are cleared first.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Test_Folder() {
        // With ec a failed removal is ignored; an exception leaving a destructor would end the
        // process.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // Writes bytes as they are (CP932 fixtures are bytes).
    std::filesystem::path Write(const std::filesystem::path& rel, std::string_view bytes) const {
        const auto p = path / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    std::string Read(const std::filesystem::path& rel) const {
        std::ifstream in(path / rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};
