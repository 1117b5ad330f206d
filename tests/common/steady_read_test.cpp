#include "common/steady_read.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_replace.h"
#include "common/file_version.h"
#include "common/regular_file.h"
#include "file_test_folder.h"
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

namespace {
using namespace common;
using file_layer_tests::Temp_Folder;

// Another program writes a file where it stands while it is read: the bytes are taken only once the file has
// stood still for longer than a writer pauses (here 100 ms), as one version whole, never the first piece of
// one with the rest of another. A file its times say was left alone that long, or that this program put in
// place itself and nobody has changed since, is read once, at once. Any other is read, waited for (the
// program's waiter told, naming the file, and told when the read is over) and read again, and taken once it
// is the same; a piece written while the read waits (a writer's pause shorter than the stand-still) is waited
// out too; a file whose times lie ahead of the clock (a clock set back, or dated ahead just now) says nothing
// of how long it stood still, but one dated ahead a while ago (its change time past) is at rest; one that
// changes at every read is refused after the give-up time, naming the file; what
// Read_File_Bytes refuses is refused with its message.
TEST_F(Temp_Folder, AFileRewrittenWhileItIsReadIsTakenOnlyAsOneVersionOnceItStandsStill) {
    constexpr std::int64_t Still = 100'000'000;
    // The system's clock for file times moves a tick at a time (a few milliseconds): a change within the tick
    // of the one before leaves the times as they were.
    const test_support::Steady_Read_Times_Scope times({Still, 500'000'000, 20'000'000});
    const fs::path file = dir / "TANKA17.tnk";
    const std::string whole = "2\r\nC001,技師長,100,200,300\r\nC002,主任技師,90,190,290\r\n";
    const std::string other = "2\r\nC001,技師長,700,800,900\r\nC002,主任技師,60,160,260\r\n";
    const std::size_t half = whole.size() / 2;
    // As a program writes a file where it stands, without emptying it first.
    const auto write_at = [](const fs::path& path, std::size_t at, std::string_view bytes) {
        const int fd = ::open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at)),
                  static_cast<ssize_t>(bytes.size()));
        ::close(fd);
    };
    const fs::path left_alone =
        fs::path(VALKARO_FIXTURES_DIR) / "domain_hosyou_sekou_calc" / "site_work_summary.dat";
    struct Case {
        const char* what;
        fs::path path;                              // empty: `file`
        std::function<void()> before;               // what was done to the file before the read
        std::function<void(int read)> during_read;  // after the read-th read's bytes
        std::function<void(int wait)> during_wait;  // as the wait-th wait begins
        bool ok;
        std::string bytes;  // taken (the file's own for `left_alone`)
        int reads, waits;
    };
    const Case cases[] = {
        {"left alone", left_alone, {}, {}, {}, true, test_support::Read_Bytes(left_alone), 1, 0},
        {"put in place by this program",
         {},
         [&] { Note_Own_Version(file, Replace_File_Whole(file, whole).version); },
         {},
         {},
         true,
         whole,
         1,
         0},
        {"put in place by this program, then written over by another",
         {},
         [&] {
             Note_Own_Version(file, Replace_File_Whole(file, other).version);
             write_at(file, 0, whole);
         },
         {},
         {},
         true,
         whole,
         2,
         1},
        {"changed lately", {}, {}, {}, {}, true, whole, 2, 1},
        {"its time ahead of the clock",
         {},
         [&] {
             const timespec ahead[2] = {{::time(nullptr) + 3600, 0}, {::time(nullptr) + 3600, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), ahead, 0), 0);
         },
         {},
         {},
         true,
         whole,
         2,
         1},
        {"its modification time set ahead a while ago (an archive unpacked where the clock was behind)",
         {},
         [&] {
             const timespec ahead[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 3600, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), ahead, 0), 0);
             // Until its change time, which the dating set, is older than the stand-still and a time step.
             struct stat st {};
             timespec now{};
             do {
                 const timespec pause{0, 5'000'000};
                 ::nanosleep(&pause, nullptr);
                 ASSERT_EQ(::stat(file.c_str(), &st), 0);
                 ::clock_gettime(CLOCK_REALTIME, &now);
             } while ((now.tv_sec - st.st_ctim.tv_sec) * 1'000'000'000 + (now.tv_nsec - st.st_ctim.tv_nsec) <=
                      Still + 20'000'000);
         },
         {},
         {},
         true,
         whole,
         1,
         0},
        {"written over in two pieces, the second while the read waits",
         {},
         [&] { write_at(file, 0, std::string_view(other).substr(0, half)); },
         {},
         [&](int wait) {
             if (wait == 1) write_at(file, half, std::string_view(other).substr(half));
         },
         true,
         other,
         3,
         2},
        {"emptied and written again during the first read",
         {},
         {},
         [&](int read) {
             if (read == 1) test_support::Write_Bytes(file, other);
         },
         {},
         true,
         other,
         3,
         2},
        {"written again during every read",
         {},
         {},
         [&](int read) { test_support::Write_Bytes(file, read % 2 ? other : whole); },
         {},
         false,
         "",
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = c.path.empty() ? file : c.path;
        if (c.path.empty()) Put(file, whole);
        if (c.before) c.before();
        int reads = 0, waits = 0, dones = 0;
        std::vector<std::string> waited_for;
        Set_Steady_Read_Hook([&](const fs::path&) {
            ++reads;
            if (c.during_read) c.during_read(reads);
        });
        Set_Steady_Read_Waiter({[&](const fs::path& waited, std::int64_t ns) {
                                    ++waits;
                                    waited_for.push_back(waited.string());
                                    EXPECT_GT(ns, 0);
                                    EXPECT_LE(ns, Still);
                                    if (c.during_wait) c.during_wait(waits);
                                    const timespec pause{0, static_cast<long>(ns)};
                                    ::nanosleep(&pause, nullptr);  // the wait the program would make
                                },
                                [&] { ++dones; }});
        const Steady_Read_Result r = Read_File_Steady(path);
        Set_Steady_Read_Hook({});
        Set_Steady_Read_Waiter({});
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.changed, !c.ok);
        EXPECT_EQ(r.bytes, c.bytes);
        EXPECT_EQ(dones, waits > 0 ? 1 : 0);
        for (const std::string& w : waited_for) EXPECT_EQ(w, path.string());
        if (c.ok) {
            EXPECT_EQ(reads, c.reads);
            EXPECT_EQ(waits, c.waits);
            EXPECT_EQ(r.version, Version_Of(path));
            EXPECT_TRUE(r.message.empty());
        } else {
            EXPECT_EQ(r.message, file.string() +
                                     " は書き換えが続いていて、1 秒待っても終わらなかったため、読めません。");
        }
    }
    for (const char* name : {"missing.ork", "folder.ork"}) {
        SCOPED_TRACE(name);
        fs::create_directory(dir / "folder.ork");
        const Steady_Read_Result r = Read_File_Steady(dir / name);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.changed);
        EXPECT_EQ(r.message, Read_File_Bytes(dir / name).message);
    }
}

}  // namespace
