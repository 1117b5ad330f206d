#include "common/steady_read.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/moved_wall_clock.h"
#include "support/run_until.h"
#include "support/steady_reads.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

// Set in the process the test starts of itself, to the folder it reads in.
constexpr const char* Run_Child_Variable = "STEADY_READ_RUN_FOLDER";

// Runs of steady reads in a process whose wall clock is an hour behind the system's (a clock set back since
// the files were written; a preloaded clock), so that the change time of every file it writes lies ahead of
// its clock and says nothing of how long the file has stood still. A file read outside a run is watched on
// its own, each after the last. Within a run (the files stand in a data folder and a table folder beside it,
// as a program folder's do) they wait for the files to stand still once in all; a file written over after the
// run first looked at it is watched again and read as its new version; a run opened and ended within another
// leaves the outer one going on; the files of a run larger than a table folder are read at once by the next
// (the process keeps the versions it read whole). Here a file must stand still 50 ms.
TEST(Steady_Read_Run_Test, ARunWaitsOnceForFilesWhoseTimesSayNothing) {
    const char* child_folder = std::getenv(Run_Child_Variable);
    if (!child_folder) {
        const test_support::Temp_Folder temp;
        std::vector<std::string> environment = test_support::Moved_Wall_Clock_Environment(-3600);
        environment.push_back(std::string(Run_Child_Variable) + "=" + temp.Path().string());
        const test_support::Run_Ended ended =
            test_support::Running_Program({"/proc/self/exe", "--gtest_filter=Steady_Read_Run_Test.*"},
                                          environment)
                .Wait(std::chrono::minutes(1));
        EXPECT_TRUE(ended.in_time) << ended.output;
        EXPECT_EQ(ended.code, 0) << ended.output;
        EXPECT_NE(ended.output.find("[  PASSED  ] 1 test"), std::string::npos) << ended.output;
        return;
    }

    constexpr std::int64_t Still = 50'000'000;
    const test_support::Steady_Read_Times_Scope times({Still, 2'000'000'000, 0});
    const fs::path folder = child_folder;
    int waits = 0;
    common::Set_Steady_Read_Waiter({[&](const fs::path&, std::int64_t ns) {
                                        ++waits;
                                        const timespec pause{0, static_cast<long>(ns)};
                                        ::nanosleep(&pause, nullptr);  // the wait the program would make
                                    },
                                    {}});
    // `count` new files in the data folder and as many in the table folder beside it, named after `what`.
    const auto files = [&](const std::string& what, int count) {
        std::vector<fs::path> made;
        for (const char* sub : {"data", "roro17"}) {
            fs::create_directories(folder / sub);
            for (int i = 0; i < count; ++i) {
                made.push_back(folder / sub / (what + std::to_string(i) + ".bug"));
                test_support::Write_Bytes(made.back(), "bytes of " + made.back().string());
            }
        }
        return made;
    };
    const auto read = [&](const fs::path& file, const std::string& bytes) {
        const common::Steady_Read_Result r = common::Read_File_Steady(file);
        EXPECT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.bytes, bytes) << file;
    };
    const auto read_as_written = [&](const fs::path& file) { read(file, "bytes of " + file.string()); };
    struct Case {
        const char* what;
        std::function<void(const std::vector<fs::path>&)> reads;
        int waits;
        int files = 3;  // in each folder
    };
    const Case cases[] = {
        {"outside a run",
         [&](const std::vector<fs::path>& made) {
             for (const fs::path& f : made) read_as_written(f);
         },
         6},
        {"in a run",
         [&](const std::vector<fs::path>& made) {
             const common::Steady_Read_Run run;
             for (const fs::path& f : made) read_as_written(f);
         },
         1},
        {"in a run, a table written over after the run first looked at it",
         [&](const std::vector<fs::path>& made) {
             const common::Steady_Read_Run run;
             read_as_written(made[0]);
             const std::string other(test_support::Read_Bytes(made[3]).size(), 'x');
             test_support::Write_Bytes(made[3], other);
             read_as_written(made[1]);
             read(made[3], other);
             read_as_written(made[4]);
         },
         2},
        {"in a run, another run opened and ended within it",
         [&](const std::vector<fs::path>& made) {
             const common::Steady_Read_Run run;
             read_as_written(made[0]);
             {
                 const common::Steady_Read_Run inner;
                 read_as_written(made[3]);
             }
             read_as_written(made[1]);
             read_as_written(made[4]);
         },
         1},
        {"a run of more files than a table folder holds, then another",
         [&](const std::vector<fs::path>& made) {
             for (int run = 0; run < 2; ++run) {
                 const common::Steady_Read_Run steady_run;
                 for (const fs::path& f : made) read_as_written(f);
             }
         },
         1, 300},
    };
    int made_so_far = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<fs::path> made = files("t" + std::to_string(made_so_far++) + "_", c.files);
        waits = 0;
        c.reads(made);
        EXPECT_EQ(waits, c.waits);
    }
    common::Set_Steady_Read_Waiter({});
}

// Files changed a moment ago, with the clock right (a table set copied a moment ago): a file system's times
// may lag a change by a time step, so each file is watched until it has stood still since a step after its
// change. Within a run the files wait once in all, never once for each file whose change time is still within
// a step of the clock when its turn comes. Here a file must stand still 100 ms, and times may lag 200 ms.
TEST(Steady_Read_Run_Clock_Right_Test, ARunWaitsOnceForFilesChangedAMomentAgo) {
    const test_support::Temp_Folder temp;
    const test_support::Steady_Read_Times_Scope times({100'000'000, 5'000'000'000, 200'000'000});
    int waits = 0;
    common::Set_Steady_Read_Waiter({[&](const fs::path&, std::int64_t ns) {
                                        ++waits;
                                        const timespec pause{ns / 1'000'000'000, ns % 1'000'000'000};
                                        ::nanosleep(&pause, nullptr);
                                    },
                                    {}});
    std::vector<fs::path> made;
    for (const char* sub : {"data", "roro17"}) {
        fs::create_directories(temp.Path() / sub);
        for (int i = 0; i < 3; ++i) {
            made.push_back(temp.Path() / sub / ("t" + std::to_string(i) + ".bug"));
            test_support::Write_Bytes(made.back(), "bytes of " + made.back().string());
        }
    }
    {
        const common::Steady_Read_Run run;
        for (const fs::path& f : made) {
            const common::Steady_Read_Result r = common::Read_File_Steady(f);
            EXPECT_TRUE(r.ok) << r.message;
            EXPECT_EQ(r.bytes, "bytes of " + f.string());
        }
    }
    EXPECT_LE(waits, 1);
    common::Set_Steady_Read_Waiter({});
}

}  // namespace
