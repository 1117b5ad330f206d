// The price masters as the calculation reads them, in a process of its own as Valkaro gives it, on the
// shipped samples in a copy of the program folder: a master cut inside its last row, with a price that is not
// a number or is below 0, or written over in place by a program that pauses in the middle of it, never prices
// a statement. The run stops with the reason, the last result stays byte for byte and nothing is started.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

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
    // command does, answering its question yes, and returns what it told.
    std::string Calculate(const std::string& project) {
        const test_support::Run_Ended ended = test_support::Run_Until(
            {CALC_COMMAND_PROGRAM, folder.string(), (folder / "data" / project).string()},
            std::chrono::minutes(2));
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

// A program that writes the labour master over where it stands, without emptying it first, and pauses a few
// milliseconds in the middle of it, in bursts, while calculations run one after the other: every run that
// completes prices the old master or the new one whole, never the first half of one with the rest of the
// other; a run that cannot find the master standing still stops with the reason and starts nothing.
TEST_F(Price_Process_Test, AMasterWrittenOverInPiecesIsReadOnlyAsOneVersion) {
    // The new master: every price another, of as many digits.
    std::string changed = labour_whole;
    for (std::size_t row = changed.find("\r\n") + 2, end;
         (end = changed.find("\r\n", row)) != std::string::npos; row = end + 2) {
        for (std::size_t i = changed.find(',', changed.find(',', row) + 1); i < end; ++i)
            if (changed[i] >= '0' && changed[i] <= '9')
                changed[i] = static_cast<char>('1' + (changed[i] - '0') % 9);
    }
    const std::size_t half = labour_whole.size() / 2;
    const auto result_of = [&](const std::string& master) {
        test_support::Write_Bytes(labour, master);
        EXPECT_NE(Calculate("サンプル測量.ork").find(Handed_Off), std::string::npos);
        return test_support::Read_Bytes(result);
    };
    const std::string old_result = result_of(labour_whole), new_result = result_of(changed);
    const std::string both = result_of(changed.substr(0, half) + labour_whole.substr(half));
    ASSERT_NE(old_result, new_result);
    ASSERT_NE(both, old_result);
    ASSERT_NE(both, new_result);

    // The writer: bursts of 41 writes, the old master and the new one in turn (the first half, a pause of 8
    // ms, the rest; then 2 to 10 ms), each burst followed by 0.3 to 0.8 s of rest with the master it wrote
    // last, the new one and the old one in turn. Only system calls between fork and its end.
    test_support::Write_Bytes(labour, labour_whole);
    const std::string* versions[] = {&changed, &labour_whole};
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        const auto pause = [](long ms) {
            const timespec t{ms / 1000, (ms % 1000) * 1000000};
            ::nanosleep(&t, nullptr);
        };
        for (unsigned n = 0;; ++n) {
            for (unsigned w = 0; w < 41; ++w) {
                const std::string& v = *versions[(n + w) % 2];
                const int fd = ::open(labour.c_str(), O_WRONLY);
                if (fd < 0) ::_exit(1);
                if (::pwrite(fd, v.data(), half, 0) != static_cast<ssize_t>(half)) ::_exit(1);
                pause(8);
                if (::pwrite(fd, v.data() + half, v.size() - half, static_cast<off_t>(half)) !=
                    static_cast<ssize_t>(v.size() - half))
                    ::_exit(1);
                ::close(fd);
                pause(2 + (n * 7 + w * 3) % 9);
            }
            pause(300 + (n * 137) % 500);
        }
    }
    struct Writer_Stop {
        pid_t pid;
        ~Writer_Stop() {
            ::kill(pid, SIGKILL);
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
    } const stop{writer};

    int old_runs = 0, new_runs = 0, stops = 0;
    for (int run = 1; run <= 30; ++run) {
        SCOPED_TRACE(run);
        test_support::Write_Bytes(result, Previous);
        const std::string told = Calculate("サンプル測量.ork");
        const std::string now = test_support::Read_Bytes(result);
        if (told.find(Handed_Off) != std::string::npos) {
            EXPECT_TRUE(now == old_result || now == new_result)
                << (now == both ? "half and half\n" : "") << told;
            (now == old_result ? old_runs : new_runs) += 1;
        } else {
            ++stops;
            EXPECT_NE(told.find("message:単価読込エラーです。|" + labour.string() +
                                " は読んでいる間に書き換えられたため、読めません。" + Stopped),
                      std::string::npos)
                << told;
            EXPECT_EQ(told.find("start:"), std::string::npos) << told;
            EXPECT_TRUE(now == Previous) << "the last result was replaced";
        }
        if (HasFailure()) break;
    }
    EXPECT_GT(old_runs + new_runs, 0) << stops << " runs stopped";
}

}  // namespace
