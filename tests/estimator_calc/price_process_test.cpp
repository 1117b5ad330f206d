// The price masters as the calculation reads them, in a process of its own as Valkaro gives it, on the
// shipped samples in a copy of the program folder: a master cut inside its last row, or with a price that is
// not a number or is below 0, never prices a statement. The run stops with the reason, the last result stays
// byte for byte and nothing is started.
#include <chrono>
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
// last row ("2230" of "22300", no line end after it), a labour price below 0, a material price that is not a
// number or is below 0. Each stops the run with the file and the row; a material no row has is priced 0 and
// told after the run, as it always was.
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
        {"labour price below 0", "サンプル測量.ork", Row_Changed(labour_whole, "S002", " 47800", "-47800"),
         material_whole, ": 行 12 が読めません。"},
        {"material price not a number", "サンプル磁気探査.ork", labour_whole,
         Row_Changed(material_whole, "Z002", "147", "abc"), ": 行 4 が読めません。"},
        {"material price below 0", "サンプル磁気探査.ork", labour_whole,
         Row_Changed(material_whole, "K113", " 6200", "-6200"), ": 行 1 が読めません。"},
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

}  // namespace
