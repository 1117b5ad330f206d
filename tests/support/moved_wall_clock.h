// A program a test starts with its wall clock moved, as a clock set back or ahead moves it, while the times
// the system gives files stay as they are: support/wall_clock_shift.cpp preloaded. The test program defines
// WALL_CLOCK_SHIFT_LIBRARY as the path of the built library (wall_clock_shift).
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

namespace test_support {

// The entries of the environment ("NAME=value", for Running_Program) that start a program with its wall
// clock `seconds` off the system's (behind when below 0).
inline std::vector<std::string> Moved_Wall_Clock_Environment(long seconds) {
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    return {std::string("LD_PRELOAD=") + WALL_CLOCK_SHIFT_LIBRARY,
            "WALL_CLOCK_SHIFT=" + std::to_string(seconds),
            // The library preloaded is not sanitized, so the program's sanitizer runtime comes after it.
            "ASAN_OPTIONS=" + std::string(sanitizer ? sanitizer : "") + ":verify_asan_link_order=0"};
}

}  // namespace test_support
