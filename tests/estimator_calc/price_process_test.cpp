// The price masters as the calculation reads them, in a process of its own as Valkaro gives it, on the
// shipped samples in a copy of the program folder: a master cut inside its last row, whose count is 0 or not
// the number of its rows, with a price that is not a number, is below 0 or is beyond what an amount holds,
// or written over in place by a program that pauses in the middle of it, never prices a statement. The run
// stops with the reason, the last result stays byte for byte and nothing is started; or, for a master being
// written, it waits until the master has stood still and prices the version then written, whole.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "support/stamped_result.h"
#include "support/program_folder_calc.h"
#include "support/run_until.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string Handed_Off = "start:brevak\n";
const std::string Stopped = "|単価が正しく読めないため、計算を中止しました。前回の計算結果はそのままです。\n";
const std::string Previous = "前回の計算結果\r\n";

class Price_Process_Test : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::Copy_Built_Program_Folder(folder);
        labour_whole = test_support::Read_Bytes(labour);
        material_whole = test_support::Read_Bytes(material);
    }
    // Calculates the shipped sample `project` (its file name without the folder) as Valkaro's calculation
    // command does, answering its question yes, and returns what it told. The masters the test wrote a
    // moment before need stand still only 20 ms, unless `own_times`: then the program's own times hold.
    std::string Calculate(const std::string& project, bool own_times = false) {
        std::vector<std::string> environment;
        if (!own_times) environment.push_back("CALC_COMMAND_STEADY_READ=20,2000");
        const test_support::Run_Ended ended =
            test_support::Running_Program(
                {CALC_COMMAND_PROGRAM, folder.string(), (folder / "data" / project).string()}, environment)
                .Wait(std::chrono::minutes(2));
        EXPECT_TRUE(ended.in_time) << ended.output;
        EXPECT_EQ(ended.code, 0) << ended.output;
        return ended.output;
    }
    // The row of `file`'s bytes that begins with `code`, with `from` in it replaced by `to`.
    static std::string Row_Changed(std::string bytes, std::string_view code, std::string_view from,
                                   std::string_view to) {
        const std::size_t row = bytes.find("\r\n" + std::string(code)) + 2;
        const std::size_t at = bytes.find(from, row);
        EXPECT_LT(at, bytes.find("\r\n", row)) << code << " holds no " << from;
        return bytes.replace(at, from.size(), to);
    }

    const test_support::Temp_Folder temp;
    const fs::path folder = temp.Path();
    const fs::path labour = folder / "data" / "TANKA17.tnk", material = folder / "data" / "ZAITANKA17.ztn";
    const fs::path result = folder / "data" / "orsen_calc.dat";
    std::string labour_whole, material_whole;
};

// Masters that every writer would have written otherwise: the labour master cut inside the last value of its
// last row ("2230" of "22300", no line end after it), counting 0 rows (with none after its count, or with its
// rows after it) or fewer than it has, a labour price below 0, a material price that is not a number, is
// below 0 or is beyond what an amount holds (1e308), a material master counting 0 rows. Each stops the run
// with the file and what is wrong; a material no row has is priced 0 and told after the run, as it always
// was.
TEST_F(Price_Process_Test, APriceThatDoesNotReadStopsTheRun) {
    struct Case {
        const char* what;
        const char* project;
        std::string labour, material;
        std::string reason;  // after the file's name; empty: the run goes on
    };
    const Case cases[] = {
        {"labour cut inside its last value", "サンプル測量.ork",
         labour_whole.substr(0, labour_whole.size() - 4), material_whole,
         ": ファイルが途中で切れています（行 26 の終わりに改行がありません）。"},
        {"labour counting 0 rows, none after it", "サンプル測量.ork", " 0 \r\n", material_whole,
         ": 先頭の行数が 0 で、単価の行がありません。"},
        {"labour counting 0 rows, its rows after it", "サンプル測量.ork",
         " 0 " + labour_whole.substr(labour_whole.find("\r\n")), material_whole,
         ": 先頭の行数が 0 ですが、その後に単価の行が 26 行あります（2 行目から後の 26 "
         "行が行数を超えています）。"},
        {"labour counting 6 of its 26 rows", "サンプル測量.ork",
         " 6 " + labour_whole.substr(labour_whole.find("\r\n")), material_whole,
         ": 先頭の行数が 6 ですが、その後に単価の行が 26 行あります（8 行目から後の 20 "
         "行が行数を超えています）。"},
        {"labour price below 0", "サンプル測量.ork", Row_Changed(labour_whole, "S002", " 47800", "-47800"),
         material_whole, ": 行 12 が読めません。"},
        {"material price not a number", "サンプル磁気探査.ork", labour_whole,
         Row_Changed(material_whole, "Z002", "147", "abc"), ": 行 4 が読めません。"},
        {"material price below 0", "サンプル磁気探査.ork", labour_whole,
         Row_Changed(material_whole, "K113", " 6200", "-6200"), ": 行 1 が読めません。"},
        {"material price beyond what an amount holds", "サンプル磁気探査.ork", labour_whole,
         Row_Changed(material_whole, "Z002", "147", "1e308"),
         ": 行 4 が読めません。行 4 の単価は、金額として扱える 999,999,999,999,999 円を超えています。"},
        {"material counting 0 rows", "サンプル磁気探査.ork", labour_whole, " 10000 \r\n",
         ": 先頭の値が 10000（0 行）で、単価の行がありません。"},
        {"material without a row", "サンプル磁気探査.ork", labour_whole,
         Row_Changed(material_whole, "Z002", "Z002", "Z902"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::Write_Bytes(labour, c.labour);
        test_support::Write_Bytes(material, c.material);
        test_support::Write_Bytes(result, Previous);
        test_support::Stamp_As_Calculated(result, folder);
        const std::string told = Calculate(c.project);
        if (c.reason.empty()) {
            EXPECT_NE(told.find("message:次の材料は単価がないため、0 円として計算しました。|"),
                      std::string::npos)
                << told;
            EXPECT_NE(told.find("Z002 は単価表にありません"), std::string::npos) << told;
            EXPECT_NE(told.find(Handed_Off), std::string::npos) << told;
            continue;
        }
        const fs::path& file = c.labour != labour_whole ? labour : material;
        EXPECT_NE(told.find("message:単価読込エラーです。|" + file.string() + c.reason + Stopped),
                  std::string::npos)
            << told;
        EXPECT_EQ(told.find("start:"), std::string::npos) << told;
        EXPECT_TRUE(test_support::Read_Bytes(result) == Previous) << "the last result was replaced";
    }
}

// A program writes the labour master, or a labour table the sample prices from, over where it stands, without
// emptying it first, in two pieces with a pause between them, while a calculation runs with the program's own
// times: pauses of 0.3 s and of 1 s, as programs that work out or fetch the next piece make them, and a burst
// of 41 such writes of the old master and the new one in turn, 8 ms apart. The writer pauses once the run
// has opened the file (or a second has gone by), so the run meets the first piece of one version over the
// rest of the other when it comes to the file at once. The run waits until the file has stood still and
// prices the version the writer ended with, whole: never the mix.
TEST_F(Price_Process_Test, AMasterOrTableWrittenOverInPiecesIsReadOnlyAsOneVersion) {
    // The new master: every price another, of as many digits.
    std::string changed = labour_whole;
    for (std::size_t row = changed.find("\r\n") + 2, end;
         (end = changed.find("\r\n", row)) != std::string::npos; row = end + 2) {
        for (std::size_t i = changed.find(',', changed.find(',', row) + 1); i < end; ++i)
            if (changed[i] >= '0' && changed[i] <= '9')
                changed[i] = static_cast<char>('1' + (changed[i] - '0') % 9);
    }
    // The new table: every figure of its crews, expense rates and base quantity another, of as many digits.
    const fs::path table = folder / "roro17" / "SOKUA-01.bug";
    const std::string table_whole = test_support::Read_Bytes(table);
    std::string table_changed = table_whole;
    for (std::size_t i = table_changed.find("BUKAKARI"), end = table_changed.find("GAINAI"); i < end; ++i)
        if (table_changed[i] >= '1' && table_changed[i] <= '9')
            table_changed[i] = static_cast<char>('1' + (table_changed[i] - '0') % 9);
    struct File {
        fs::path path;
        std::string old_version, new_version;
        std::string old_result, new_result;
    };
    File files[] = {{labour, labour_whole, changed, {}, {}}, {table, table_whole, table_changed, {}, {}}};
    for (File& f : files) {
        const std::size_t half = f.old_version.size() / 2;
        const auto result_of = [&](const std::string& version) {
            test_support::Write_Bytes(f.path, version);
            EXPECT_NE(Calculate("サンプル測量.ork").find(Handed_Off), std::string::npos);
            return test_support::Read_Bytes(result);
        };
        f.new_result = result_of(f.new_version);
        const std::string both = result_of(f.new_version.substr(0, half) + f.old_version.substr(half));
        f.old_result = result_of(f.old_version);
        ASSERT_NE(f.old_result, f.new_result) << f.path;
        ASSERT_NE(both, f.old_result) << f.path;
        ASSERT_NE(both, f.new_result) << f.path;
    }

    struct Case {
        const char* what;
        const File& file;
        long pause_ms;  // between the two pieces of each write
        int writes;     // one after the other, the versions in turn, the last the one written to
        bool to_new;    // the new version written over the old one, or the old over the new
    };
    const Case cases[] = {
        {"the master, a pause of 0.3 s", files[0], 300, 1, true},
        {"the master, a pause of 1 s", files[0], 1000, 1, false},
        {"the master, a burst of writes with pauses of 8 ms", files[0], 8, 41, true},
        {"a labour table, a pause of 0.3 s", files[1], 300, 1, false},
        {"a labour table, a pause of 1 s", files[1], 1000, 1, true},
    };
    for (const Case& c : cases) {
        {
            SCOPED_TRACE(c.what);
            const bool to_new = c.to_new;
            const std::string& to = to_new ? c.file.new_version : c.file.old_version;
            const std::string& from = to_new ? c.file.old_version : c.file.new_version;
            const std::size_t half = to.size() / 2;
            const char* const path = c.file.path.c_str();
            test_support::Write_Bytes(c.file.path, from);
            test_support::Write_Bytes(result, Previous);
            test_support::Stamp_As_Calculated(result, folder);
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            // The writer. Only system calls between fork and its end.
            const pid_t writer = ::fork();
            ASSERT_GE(writer, 0);
            if (writer == 0) {
                const auto pause = [](long ms) {
                    const timespec t{ms / 1000, (ms % 1000) * 1000000};
                    ::nanosleep(&t, nullptr);
                };
                const int opened = ::inotify_init1(IN_CLOEXEC);
                if (opened < 0) ::_exit(1);
                for (int w = 0; w < c.writes; ++w) {
                    const std::string& v = (c.writes - 1 - w) % 2 == 0 ? to : from;
                    const int fd = ::open(path, O_WRONLY);
                    if (fd < 0) ::_exit(1);
                    if (::pwrite(fd, v.data(), half, 0) != static_cast<ssize_t>(half)) ::_exit(1);
                    if (w == 0) {
                        // The run is started now; the pause begins once it opens the file to read it, or
                        // after a second: a writer pauses no longer than that between its pieces, however
                        // late the run comes to the file (it may have waited for the files it read before
                        // and the ones changed with them).
                        if (::inotify_add_watch(opened, path, IN_OPEN) < 0) ::_exit(1);
                        if (::write(ready[1], "1", 1) != 1) ::_exit(1);
                        pollfd seen{opened, POLLIN, 0};
                        if (::poll(&seen, 1, 1'000) < 0) ::_exit(1);
                    }
                    pause(c.pause_ms);
                    if (::pwrite(fd, v.data() + half, v.size() - half, static_cast<off_t>(half)) !=
                        static_cast<ssize_t>(v.size() - half))
                        ::_exit(1);
                    ::close(fd);
                    pause(2 + (w * 3) % 9);
                }
                ::_exit(0);
            }
            ::close(ready[1]);
            char started = 0;
            const bool first_piece = ::read(ready[0], &started, 1) == 1;
            ::close(ready[0]);
            const std::string told = first_piece ? Calculate("サンプル測量.ork", true) : std::string();
            int status = 0;
            ASSERT_EQ(::waitpid(writer, &status, 0), writer);
            ASSERT_TRUE(first_piece && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer failed";
            const std::string now = test_support::Read_Bytes(result);
            const std::string& wanted = to_new ? c.file.new_result : c.file.old_result;
            if (told.find(Handed_Off) != std::string::npos) {
                EXPECT_TRUE(now == wanted) << (now == (to_new ? c.file.old_result : c.file.new_result)
                                                   ? "the version before it was written\n"
                                                   : "neither version\n")
                                           << told;
            } else {
                EXPECT_NE(told.find(c.file.path.string() + " は書き換えが続いていて、"), std::string::npos)
                    << told;
                EXPECT_EQ(told.find("start:"), std::string::npos) << told;
                EXPECT_TRUE(now == Previous) << "the last result was replaced";
            }
            // The cases after price with this file as it was.
            if (to != c.file.old_version) test_support::Write_Bytes(c.file.path, c.file.old_version);
        }
    }
}

}  // namespace
