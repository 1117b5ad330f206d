// A shipped sample's table saved by its editor's own ＯＫ, then the sample calculated: a figure the editor
// could not read is written back as it stood, so the calculation tells it and prices nothing from a 0 nobody
// typed; once the estimator types a figure into its box, the calculation prices from it as before. A table
// the editor could not read whole is not written over, and a figure box emptied is not written as 0.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/cp932_file.h"
#include "common/file_replace.h"
#include "common/regular_file.h"
#include "editor_test_support.h"
#include "estimator/calc/calc_run.h"
#include "estimator/domains/dositu/bukake_dositu_main.h"
#include "estimator/domains/hosyou/bukake_hosyou_main.h"
#include "estimator/domains/jiki/bukake_jikitan_main.h"
#include "estimator/domains/norin_soku/bukake_norin_soku_main.h"
#include "estimator/domains/soku/bukake_soku_main.h"
#include "estimator/tables/forms/data_buka_dositu.h"
#include "estimator/tables/forms/data_buka_hosyou.h"
#include "estimator/tables/forms/data_buka_jiki.h"
#include "estimator/tables/forms/data_buka_soku.h"
#include "support/sample_calc.h"

using namespace valkaro;
using namespace valkaro::tables;
using namespace tables_test;

namespace {

// A sample of its own with its domains' generators, one of its tables and the result file a calculation of it
// writes.
struct Sample_Table {
    test_support::Sample_Calc s;
    std::filesystem::path table, result;
    Sample_Table(const char* project, const std::function<void(calc::Generator_Table&)>& domains,
                 const char* name)
        : s(project), table(s.folder / "roro17" / name), result(s.folder / "data" / "orsen_calc.dat") {
        domains(s.generators);
    }
};

// An editor of the edition the samples price from, on a block of its own, opened on a table by `open`; its
// overwrite question and failure reports are answered by `question`.
template <class Editor>
struct Editor_Opened {
    Global_Block g;
    std::unique_ptr<Editor> editor;
    Question question;
    explicit Editor_Opened(const std::function<void(Editor&)>& open) {
        g.Initial_Settings.Edition_Setting() = 17;
        editor = std::make_unique<Editor>(g);
        question.Attach(*editor);
        open(*editor);
    }
};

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
        Sample_Table t(project, domains, c.table);
        test_support::Sample_Calc& s = t.s;
        const std::filesystem::path &table = t.table, &result = t.result;
        const calc::Calc_Run_Result before = calc::Calc_Run(*s.g, s.generators);
        ASSERT_TRUE(before.missing_tables.empty());
        const std::string priced = common::Read_File_Bytes(result).text;
        s.Replace_In(table, c.from, c.to);
        const std::string damaged = common::Read_File_Bytes(table).text;

        Editor_Opened<Editor> opened(open);
        Editor& editor = *opened.editor;
        Question& question = opened.question;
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

void Register_Soil(calc::Generator_Table& t) {
    dositu::Register_Dositu_Generator(t);
}
void Register_Survey(calc::Generator_Table& t) {
    soku::Register_Soku_Generator(t);
    norin_soku::Register_Norin_Soku_Generator(t);
}
void Register_Magnetic(calc::Generator_Table& t) {
    jiki::Register_Jiki_Generator(t);
}
void Register_Compensation(calc::Generator_Table& t) {
    hosyou::Register_Hosyou_Generator(t);
}

void Open_Scaffolding(Data_buka_dositu& e) {
    Choose(e.Combo2, 0);
    Choose(e.Combo1[2], 3);  // 足場仮設, its only kind
    Choose(e.Combo1[1], 0);  // 平坦地足場: DOSIA-00
}
void Open_First_Control_Points(Data_buka_soku& e) {
    Choose(e.Combo2, 0);
    Choose(e.Combo1[2], 0);  // 基準点測量
    Choose(e.Combo1[0], 0);  // １級基準点測量
    Choose(e.Combo1[1], 0);  // 新点５点: SOKUK-00
}
// The first table of the magnetic or the compensation editor: JIKIA-00, HOSYOA-00.
template <class Editor>
void Open_First(Editor& e) {
    Choose(e.Combo2, 0);
    Choose(e.Combo1[2], 0);
    Choose(e.Combo1[0], 0);
    Choose(e.Combo1[1], 0);
}

// A table of the sample written so that no reader can read it whole, and what the calculation's reason for
// it says.
struct Not_Whole_Case {
    const char* table;
    std::function<void(const std::filesystem::path&)> damage;
    const char* reason;
};

// The table's text written otherwise, `from` becoming `to`.
std::function<void(const std::filesystem::path&)> Replaced(const char* from, const char* to) {
    return [from, to](const std::filesystem::path& table) {
        test_support::Sample_Calc::Replace_In(table, from, to);
    };
}

// For each case, on a sample of its own: the table damaged, the calculation names it for the reason and
// leaves it out. Opened in `editor` by `open`, ＯＫ asks nothing and writes nothing: the file stays byte for
// byte, the status and the message name it and say that it is kept, and the calculation tells it again and
// gives the same result.
template <class Editor>
void Expect_Kept(const char* project, const std::function<void(calc::Generator_Table&)>& domains,
                 const std::function<void(Editor&)>& open, std::initializer_list<Not_Whole_Case> cases) {
    for (const Not_Whole_Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Sample_Table t(project, domains, c.table);
        test_support::Sample_Calc& s = t.s;
        const std::filesystem::path &table = t.table, &result = t.result;
        c.damage(table);
        const std::string damaged = common::Read_File_Bytes(table).text;
        const calc::Calc_Run_Result told = calc::Calc_Run(*s.g, s.generators);
        ASSERT_EQ(told.missing_tables.size(), 1u);
        EXPECT_EQ(told.missing_tables[0].rfind(table.string() + "（", 0), 0u) << told.missing_tables[0];
        EXPECT_NE(told.missing_tables[0].find(c.reason), std::string::npos) << told.missing_tables[0];
        const std::string told_result = common::Read_File_Bytes(result).text;

        Editor_Opened<Editor> opened(open);
        Editor& editor = *opened.editor;
        Question& question = opened.question;
        ASSERT_EQ(editor.Shown_File(), c.table);
        const QString kept =
            "読み切れていない歩掛なので、ＯＫでも書き込みません。ファイルはそのまま残します。";
        EXPECT_TRUE(editor.Status_Text().contains(QString::fromStdString(table.string())));
        EXPECT_TRUE(editor.Status_Text().endsWith(kept)) << editor.Status_Text().toStdString();
        editor.Command1[0]->click();
        EXPECT_EQ(question.asked, 0);
        EXPECT_TRUE(question.failure.contains(QString::fromStdString(table.string())));
        EXPECT_TRUE(question.failure.endsWith(kept)) << question.failure.toStdString();
        EXPECT_EQ(editor.Status_Text(), question.failure);
        EXPECT_EQ(common::Read_File_Bytes(table).text, damaged);
        const calc::Calc_Run_Result again = calc::Calc_Run(*s.g, s.generators);
        EXPECT_EQ(again.missing_tables, told.missing_tables);
        EXPECT_EQ(common::Read_File_Bytes(result).text, told_result);
    }
}

// A figure box of a table of the sample, written otherwise first where `from` is given, and how the refusal
// names it once emptied.
template <class Editor>
struct Emptied_Case {
    const char* table;
    const char *from, *to;
    std::function<QLineEdit*(const Editor&)> box;
    const char* named;
};

// For each case, on a sample of its own: the box emptied, ＯＫ asks nothing, writes nothing and says which
// box it is; the calculation gives the result it gave before. 0 typed into the box, ＯＫ writes it, and the
// calculation prices the table with that 0.
template <class Editor>
void Expect_Emptied_Refused(const char* project, const std::function<void(calc::Generator_Table&)>& domains,
                            const std::function<void(Editor&)>& open,
                            std::initializer_list<Emptied_Case<Editor>> cases) {
    for (const Emptied_Case<Editor>& c : cases) {
        SCOPED_TRACE(c.named);
        Sample_Table t(project, domains, c.table);
        test_support::Sample_Calc& s = t.s;
        const std::filesystem::path &table = t.table, &result = t.result;
        ASSERT_TRUE(calc::Calc_Run(*s.g, s.generators).missing_tables.empty());
        const std::string priced = common::Read_File_Bytes(result).text;
        if (c.from) s.Replace_In(table, c.from, c.to);
        const std::string bytes = common::Read_File_Bytes(table).text;
        const calc::Calc_Run_Result before = calc::Calc_Run(*s.g, s.generators);
        const std::string before_result = common::Read_File_Bytes(result).text;

        Editor_Opened<Editor> opened(open);
        Editor& editor = *opened.editor;
        Question& question = opened.question;
        ASSERT_EQ(editor.Shown_File(), c.table);
        ASSERT_FALSE(c.box(editor)->text().isEmpty());
        c.box(editor)->clear();
        editor.Command1[0]->click();
        EXPECT_EQ(question.asked, 0);
        EXPECT_TRUE(question.failure.startsWith(QString::fromUtf8("空にした値があります: ") +
                                                QString::fromUtf8(c.named) + "。"))
            << question.failure.toStdString();
        EXPECT_EQ(editor.Status_Text(), question.failure);
        EXPECT_EQ(common::Read_File_Bytes(table).text, bytes);
        const calc::Calc_Run_Result after = calc::Calc_Run(*s.g, s.generators);
        EXPECT_EQ(after.missing_tables, before.missing_tables);
        EXPECT_EQ(common::Read_File_Bytes(result).text, before_result);

        c.box(editor)->setText("0");
        editor.Command1[0]->click();
        EXPECT_EQ(question.asked, 1);
        EXPECT_NE(common::Read_File_Bytes(table).text, bytes);
        const calc::Calc_Run_Result zero = calc::Calc_Run(*s.g, s.generators);
        EXPECT_TRUE(zero.missing_tables.empty());
        EXPECT_NE(common::Read_File_Bytes(result).text, priced);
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
        "サンプル地質.ork", Register_Soil, Open_Scaffolding,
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
    Expect_Told_Then_Priced<Survey>("サンプル測量.ork", Register_Survey, Open_First_Control_Points,
                                    {
                                        {"SOKUK-00.bug", "作業計画, .2  .3  0 ", "作業計画, .2 ,, 0 ",
                                         [](const Survey& e) { return e.Text1[1]; }, "",
                                         "BUKAKARI 1行目「作業計画」の 2 番目の値が空です", ".3"},
                                        {"SOKUK-00.bug", "HIMOKU\r\n 3  1.5 ", "HIMOKU\r\n 3  abc ",
                                         [](const Survey& e) { return e.Text1[37]; }, "abc",
                                         "20行目、HIMOKUの「abc」は数値ではありません", "1.5"},
                                    });
}

// A table of another shape (a base written "1,000": base 1 and the rest of the file a field late), one
// saved as UTF-8, and one cut inside its first material row: ＯＫ wrote the part it read (a base of 1, no
// sundries; an empty table; a table without its scaffolding material, base and page texts), which the
// calculation then priced without a word (the magnetic sample's 2,151,598 became 40,139,638, the
// compensation sample's 2,655,762.6 became 695,936,787.6).
TEST(EditorThenCalculation, ATableNotReadWholeIsKept) {
    test_support::App();
    Expect_Kept<Data_buka_jiki>(
        "サンプル磁気探査.ork", Register_Magnetic, Open_First<Data_buka_jiki>,
        {{"JIKIA-00.bug", Replaced("KIJYUN\r\n 1000 ", "KIJYUN\r\n 1,000 "), "表の形が違います"}});
    Expect_Kept<Data_buka_hosyou>(
        "サンプル補償調査.ork", Register_Compensation, Open_First<Data_buka_hosyou>,
        {{"HOSYOA-00.bug", Replaced("KIJYUN\r\n 1000 ", "KIJYUN\r\n 1,000 "), "表の形が違います"}});
    Expect_Kept<Data_buka_dositu>(
        "サンプル地質.ork", Register_Soil, Open_Scaffolding,
        {
            {"DOSIA-00.bug",
             [](const std::filesystem::path& table) {
                 const common::Read_Result text = common::Read_Cp932_File(table);
                 ASSERT_TRUE(common::Replace_File_Whole(table, text.text).ok);
             },
             "Shift-JIS のテキストではありません"},
            {"DOSIA-00.bug",
             [](const std::filesystem::path& table) {
                 const std::string bytes = common::Read_File_Bytes(table).text;
                 const std::string row = common::Utf8_To_Cp932("Z044,足場材").text;
                 ASSERT_TRUE(
                     common::Replace_File_Whole(table, bytes.substr(0, bytes.find(row) + row.size())).ok);
             },
             "ファイルが途中で終わっています"},
        });
}

// Where no file stood, the table shown is new and ＯＫ writes it.
TEST(EditorThenCalculation, AMissingTableIsWrittenNew) {
    test_support::App();
    test_support::Sample_Calc s("サンプル地質.ork");
    const std::filesystem::path table = s.folder / "roro17" / "DOSIA-00.bug";
    std::filesystem::remove(table);
    Global_Block g;
    g.Initial_Settings.Edition_Setting() = 17;
    Data_buka_dositu editor{g};
    Question question;
    question.Attach(editor);
    Open_Scaffolding(editor);
    EXPECT_EQ(editor.Status_Text(), QString::fromStdString("歩掛ファイル " + table.string() +
                                                           " がありません。新しい歩掛として表示します。"));
    editor.Text3->setText("1");
    editor.Command1[0]->click();
    EXPECT_EQ(question.asked, 1);
    Expect_Written(table, Full_Format, "");
}

// A figure box emptied and ＯＫ pressed wrote 0, which the calculation priced without a word (the survey
// sample's 観測 技師 1.2: 896,424,137 became 896,364,837); so did one emptied over a figure the editor could
// not read ("abc"), undoing its write-back as it stood.
TEST(EditorThenCalculation, AnEmptiedFigureBoxIsNotWritten) {
    test_support::App();
    using Soil = Data_buka_dositu;
    Expect_Emptied_Refused<Soil>(
        "サンプル地質.ork", Register_Soil, Open_Scaffolding,
        {
            {"DOSIA-00.bug", nullptr, nullptr, [](const Soil& e) { return e.Text1[3]; },
             "ROUMUHI 1行目「足場設置・撤去」の 3 番目の値"},
            {"DOSIA-00.bug", "足場設置・撤去, 0  0  .3 ", "足場設置・撤去, 0  0  abc ",
             [](const Soil& e) { return e.Text1[3]; }, "ROUMUHI 1行目「足場設置・撤去」の 3 番目の値"},
            {"DOSIA-00.bug", nullptr, nullptr, [](const Soil& e) { return e.Text4[2]; },
             "ZAIRYOU 1行目「足場材」の数量"},
            {"DOSIA-00.bug", nullptr, nullptr, [](const Soil& e) { return e.Text3; }, "KIJYUN の値"},
        });
    using Survey = Data_buka_soku;
    Expect_Emptied_Refused<Survey>(
        "サンプル測量.ork", Register_Survey, Open_First_Control_Points,
        {{"SOKUK-00.bug", nullptr, nullptr, [](const Survey& e) { return e.Text1[13]; },
          "BUKAKARI 3行目「観測」の 2 番目の値"}});
}
