// A shipped sample's table saved by its editor's own ＯＫ, then the sample calculated: a figure the editor
// could not read is written back as it stood, so the calculation tells it and prices nothing from a 0 nobody
// typed; once the estimator types a figure into its box, the calculation prices from it as before.
#include <gtest/gtest.h>

#include <functional>

#include "common/file_io.h"
#include "editor_test_support.h"
#include "estimator/calc/calc_run.h"
#include "estimator/domains/dositu/bukake_dositu_main.h"
#include "estimator/domains/norin_soku/bukake_norin_soku_main.h"
#include "estimator/domains/soku/bukake_soku_main.h"
#include "estimator/tables/forms/data_buka_dositu.h"
#include "estimator/tables/forms/data_buka_soku.h"
#include "support/sample_calc.h"

using namespace valkaro;
using namespace valkaro::tables;
using namespace tables_test;

namespace {

// A figure of a table of the sample written otherwise, and the box of the editor that shows it.
template <class Editor>
struct Written_Case {
    const char *table, *from, *to;
    std::function<QLineEdit*(const Editor&)> box;
    const char* shown;   // in the box
    const char* reason;  // the calculation's
    const char* typed;   // into the box: the shipped figure
};

// For each case, on a sample of its own: the table damaged, opened in `editor` by `open` and saved by its
// ＯＫ; the calculation names the table for the reason, as it does for the damaged file, and leaves it out
// (the result is not the one it was); the figure typed and saved, the calculation gives the sample's
// result again, byte for byte.
template <class Editor>
void Expect_Told_Then_Priced(const char* project, const std::function<void(calc::Generator_Table&)>& domains,
                             const std::function<void(Editor&)>& open,
                             std::initializer_list<Written_Case<Editor>> cases) {
    for (const Written_Case<Editor>& c : cases) {
        SCOPED_TRACE(c.reason);
        test_support::Sample_Calc s(project);
        domains(s.generators);
        const std::filesystem::path table = s.folder / "roro17" / c.table;
        const std::filesystem::path result = s.folder / "data" / "orsen_calc.dat";
        const calc::Calc_Run_Result before = calc::Calc_Run(*s.g, s.generators);
        ASSERT_TRUE(before.missing_tables.empty());
        const std::string priced = common::Read_File_Bytes(result).text;
        s.Replace_In(table, c.from, c.to);
        const std::string damaged = common::Read_File_Bytes(table).text;

        Global_Block g;
        g.Initial_Settings.Edition_Setting() = 17;
        Editor editor{g};
        Question question;
        question.Attach(editor);
        open(editor);
        ASSERT_EQ(editor.Shown_File(), c.table);
        EXPECT_EQ(c.box(editor)->text().toStdString(), c.shown);
        editor.Command1[0]->click();
        EXPECT_EQ(question.asked, 1);
        EXPECT_EQ(common::Read_File_Bytes(table).text, damaged);
        const calc::Calc_Run_Result told = calc::Calc_Run(*s.g, s.generators);
        EXPECT_TRUE(told.result_written);
        EXPECT_EQ(told.missing_tables, std::vector<std::string>{table.string() + "（" + c.reason + "）"});
        EXPECT_NE(common::Read_File_Bytes(result).text, priced);

        c.box(editor)->setText(QString::fromUtf8(c.typed));
        editor.Command1[0]->click();
        const calc::Calc_Run_Result again = calc::Calc_Run(*s.g, s.generators);
        EXPECT_TRUE(again.missing_tables.empty());
        EXPECT_EQ(common::Read_File_Bytes(result).text, priced);
    }
}

}  // namespace

// The soil sample (14,065,541): a blank base quantity written back as 0 was the scaffolding's own quantity
// (13,963,580), a labour-cost figure "abc" written back as 0 priced the scaffolding without its labour
// (14,034,401), both without a word.
TEST(EditorThenCalculation, SoilSample) {
    test_support::App();
    using Soil = Data_buka_dositu;
    Expect_Told_Then_Priced<Soil>(
        "サンプル地質.ork", [](calc::Generator_Table& t) { dositu::Register_Dositu_Generator(t); },
        [](Soil& e) {
            Choose(e.Combo2, 0);
            Choose(e.Combo1[2], 3);  // 足場仮設, its only kind
            Choose(e.Combo1[1], 0);  // 平坦地足場
        },
        {
            {"DOSIA-00.bug", "KIJYUN\r\n 1 \r\n", "KIJYUN\r\n\r\n", [](const Soil& e) { return e.Text3; }, "",
             "KIJYUN の値が空です", "1"},
            {"DOSIA-00.bug", "足場設置・撤去, 0  0  .3 ", "足場設置・撤去, 0  0  abc ",
             [](const Soil& e) { return e.Text1[3]; }, "abc",
             "20行目、ROUMUHI 1行目「足場設置・撤去」の「abc」は数値ではありません", ".3"},
        });
}

// The surveying sample: a blank crew figure and an expense rate "abc" of its first control-point table.
TEST(EditorThenCalculation, SurveyingSample) {
    test_support::App();
    using Survey = Data_buka_soku;
    Expect_Told_Then_Priced<Survey>(
        "サンプル測量.ork",
        [](calc::Generator_Table& t) {
            soku::Register_Soku_Generator(t);
            norin_soku::Register_Norin_Soku_Generator(t);
        },
        [](Survey& e) {
            Choose(e.Combo2, 0);
            Choose(e.Combo1[2], 0);  // 基準点測量
            Choose(e.Combo1[0], 0);  // １級基準点測量
            Choose(e.Combo1[1], 0);  // 新点５点
        },
        {
            {"SOKUK-00.bug", "作業計画, .2  .3  0 ", "作業計画, .2 ,, 0 ",
             [](const Survey& e) { return e.Text1[1]; }, "",
             "BUKAKARI 1行目「作業計画」の 2 番目の値が空です", ".3"},
            {"SOKUK-00.bug", "HIMOKU\r\n 3  1.5 ", "HIMOKU\r\n 3  abc ",
             [](const Survey& e) { return e.Text1[37]; }, "abc",
             "20行目、HIMOKUの「abc」は数値ではありません", "1.5"},
        });
}
