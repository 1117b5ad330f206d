// The times of common::Read_File_Steady in tests: a test that cannot wait the seconds a file must stand still
// (or the seconds a file that keeps changing is waited for) scales them down, for one test or for every test
// of a program.
#pragma once

#include <cstdint>

#include "common/steady_read.h"

namespace test_support {

// Times for files the test itself wrote a moment ago, with nobody writing them meanwhile unless the test
// does it (its hook or waiter): a file must stand still 20 ms, and one that keeps changing is given up after
// a second; a file's times are taken to lag the change they stand for by a tick of the system's clock for
// them (a few milliseconds) at most, as on the file systems the tests write.
inline constexpr common::Steady_Read_Times Quick_Steady_Reads{20'000'000, 1'000'000'000, 20'000'000};

// The times of the test program between the tests that set their own: Quick_Steady_Reads in the test
// programs (quick_steady_reads.cpp), the program's own elsewhere.
inline common::Steady_Read_Times& Program_Steady_Read_Times() {
    static common::Steady_Read_Times times;
    return times;
}

// Sets `times` for as long as it lives, then those of the test program again.
class Steady_Read_Times_Scope {
  public:
    explicit Steady_Read_Times_Scope(const common::Steady_Read_Times& times) {
        common::Set_Steady_Read_Times(times);
    }
    ~Steady_Read_Times_Scope() { common::Set_Steady_Read_Times(Program_Steady_Read_Times()); }
    Steady_Read_Times_Scope(const Steady_Read_Times_Scope&) = delete;
    Steady_Read_Times_Scope& operator=(const Steady_Read_Times_Scope&) = delete;
};

}  // namespace test_support
