// The price-master grids, their commands and the regional choice, offscreen: editing cells with the edit
// box, the question on closing, bad cells, the file each grid belongs to, the material pages and daily
// quantities, and the regional install.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "common/code_page.h"
#include "estimator/calc/calc_commands.h"
#include "estimator/calc/calc_run.h"
#include "estimator/calc/forms/data_syoki_tanka.h"
#include "estimator/calc/forms/price_master_commands.h"
#include "estimator/calc/forms/process_command_host.h"
#include "estimator/calc/forms/read_wait_notice.h"
#include "estimator/calc/forms/tanka_main.h"
#include "estimator/calc/forms/zaitanka_main.h"
#include "estimator/calc/price_files.h"
#include "support/program_folder_test.h"
#include "support/return_on_boxes.h"
#include "support/steady_reads.h"
#include "support/test_app.h"
#include "support/typed_into_boxes.h"

using namespace valkaro;
using namespace valkaro::calc;

namespace {

namespace fs = std::filesystem;

struct Fake_Dialogs : Price_Dialogs {
    bool answer = true;
    std::optional<QString> file;
    QStringList messages;
    QStringList filters;
    // Where set, the questions are asked in its boxes (the program's own), not answered with `answer`.
    Price_Dialogs* questions_in_boxes = nullptr;
    bool Ok_Cancel(QWidget* parent, const QString& text, const QString& title,
                   Default_Answer default_answer) override {
        messages << text;
        if (questions_in_boxes) return questions_in_boxes->Ok_Cancel(parent, text, title, default_answer);
        return answer;
    }
    void Message(QWidget*, const QString& text, const QString&) override { messages << text; }
    void Warning(QWidget*, const QString& text, const QString&) override {
        messages << text;
        warnings << text;
    }
    QStringList warnings;
    std::optional<QString> Open_File(QWidget*, const QString&, const QString& filter) override {
        filters << filter;
        return file;
    }
    std::optional<QString> Save_File(QWidget*, const QString&, const QString& filter) override {
        filters << filter;
        return file;
    }
};

class Price_Form_Test : public test_support::Program_Folder_Test {
  protected:
    void SetUp() override {
        test_support::App();
        Program_Folder_Test::SetUp();
        area = std::make_unique<QMdiArea>();
        area->resize(1000, 700);
        area->show();
        labour = (folder / "data" / "TANKA17.tnk").string();
        material = (folder / "data" / "ZAITANKA17.ztn").string();
        Write("data/TANKA17.tnk",
              "2\r\nC001,技師長,62000,63000,64000\r\nC002,主任技師,51000,52000,53000\r\n");
        Write("data/ZAITANKA17.ztn",
              "20002\r\nT031,ボーリング,φ66,66,1,12000,0,0,101,202,15.5\r\n"
              "K113,ライトバン,1500cc,0,7,8000,8500,9000,p1,p2,\r\n");
    }
    void TearDown() override {
        dialogs.answer = false;
        area.reset();
        Program_Folder_Test::TearDown();
    }
    // Double-clicks a cell, types a text and ends with `key`.
    void Edit(Price_Grid_Form& form, int row, int column, const QString& text, Qt::Key key = Qt::Key_Return) {
        form.tankagrid->setCurrentCell(row, column);
        emit form.tankagrid->cellDoubleClicked(row, column);
        if (!form.Txtcell->isVisible()) return;
        form.Txtcell->setText(text);
        QTest::keyClick(form.Txtcell, key);
    }
    QString Cell(Price_Grid_Form& form, int row, int column) {
        auto* item = form.tankagrid->item(row, column);
        return item ? item->text() : QString();
    }
    std::string File(const std::string& path) { return common::Read_Cp932_File(path).text; }

    std::unique_ptr<QMdiArea> area;
    Fake_Dialogs dialogs;
    std::string labour, material;
};

TEST_F(Price_Form_Test, EditingChangesTheGridAndClosingAsks) {
    g->Price_File_Name = labour;
    tanka_main* form = Show_Tanka_Main(*area, *g, dialogs);
    ASSERT_EQ(form->Row_Count(), 2);
    EXPECT_EQ(Cell(*form, 0, 1), "単価CODE");
    EXPECT_EQ(Cell(*form, 2, 3), "51000");
    const std::string before = File(labour);
    Edit(*form, 1, 3, "1,500");
    EXPECT_EQ(Cell(*form, 1, 3), "1,500");
    Edit(*form, 1, 4, "999", Qt::Key_Escape);
    EXPECT_EQ(Cell(*form, 1, 4), "63000");
    // Moving to another cell keeps the typed text.
    form->tankagrid->setCurrentCell(1, 5);
    emit form->tankagrid->cellDoubleClicked(1, 5);
    form->Txtcell->setText("12.5");
    form->tankagrid->setCurrentCell(2, 5);
    EXPECT_EQ(Cell(*form, 1, 5), "12.5");
    EXPECT_EQ(File(labour), before);  // nothing written yet

    dialogs.answer = false;
    ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(form->parentWidget())->close());
    EXPECT_EQ(File(labour), before);

    form = Show_Tanka_Main(*area, *g, dialogs);
    Edit(*form, 1, 3, "1,500");
    Edit(*form, 1, 5, "13.5");
    dialogs.answer = true;
    ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(form->parentWidget())->close());
    Tanka_Read(*g);
    EXPECT_EQ(g->Unit_Price_Table.Price_1[1], 1500);
    EXPECT_EQ(g->Unit_Price_Table.Price_3[1], 14);
}

// A file holding rows past its count: the master tells it when it opens, and a save into that file asks
// first, naming what it would leave out; Cancel leaves the file as it is.
TEST_F(Price_Form_Test, RowsPastTheCountAreNotDroppedUnasked) {
    Write("data/TANKA17.tnk", "1\r\nC001,技師長,62000,63000,64000\r\nC002,主任技師,51000,52000,53000\r\n");
    const std::string before = File(labour);
    g->Price_File_Name = labour;
    tanka_main* form = Show_Tanka_Main(*area, *g, dialogs);
    ASSERT_EQ(form->Row_Count(), 1);
    ASSERT_EQ(dialogs.warnings.size(), 1);
    EXPECT_TRUE(dialogs.warnings[0].contains("3 行目から後の 1 行は")) << dialogs.warnings[0].toStdString();

    dialogs.messages.clear();
    dialogs.answer = false;
    EXPECT_FALSE(form->Save());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("行数を超える行が 1 行あります"))
        << dialogs.messages[0].toStdString();
    EXPECT_EQ(File(labour), before);

    // Closing asks once, with the same notice; OK writes the grid.
    dialogs.messages.clear();
    dialogs.answer = true;
    ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(form->parentWidget())->close());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("データを上書きします。\n"));
    EXPECT_TRUE(dialogs.messages[0].contains("行数を超える行が 1 行あります"));
    EXPECT_EQ(File(labour).rfind(" 1 \r\nC001", 0), 0u) << File(labour);
}

// Return on the questions whose OK replaces what a price master holds, asked in the program's own boxes:
// a save that would leave out the rows past the file's count, and the prefecture's prices put in place of
// the masters. It answers キャンセル, and the files stay as they were.
TEST_F(Price_Form_Test, ReturnKeepsWhatThePriceMastersHold) {
    struct Case {
        const char* what;
        std::function<void()> setup, ask;
        QString question;
        std::string file;  // what OK would replace
    };
    tanka_main* grid = nullptr;
    Data_syoki_tanka* regional = nullptr;
    const Case cases[] = {
        {"the rows past the count",
         [&] {
             Write("data/TANKA17.tnk",
                   "1\r\nC001,技師長,62000,63000,64000\r\nC002,主任技師,51000,52000,53000\r\n");
             g->Price_File_Name = labour;
             grid = Show_Tanka_Main(*area, *g, dialogs);
             ASSERT_EQ(grid->Row_Count(), 1);
         },
         [&] { EXPECT_FALSE(grid->Save()); },
         QString::fromStdString(labour) +
             " には、先頭の行数を超える行が 1 "
             "行あります（読んでいません）。保存すると、これらの行はなくなります。",
         labour},
        {"the prefecture's prices",
         [&] {
             Write(fs::path("単価データ") / "九州・沖縄" / "鹿児島" / "TANKA16.tnk", "1\r\nC001,a,1,2,3\r\n");
             Write("data/TANKA16.tnk", "1\r\nC001,the estimator's own,4,5,6\r\n");
             regional = Show_Data_syoki_tanka(*area, 200, dialogs);
             regional->Combo1[0]->setCurrentIndex(6);
             emit regional->Combo1[0]->activated(6);
             regional->Combo1[1]->setCurrentIndex(3);
         },
         [&] { regional->Command1[0]->click(); }, "単価データを鹿児島県に更新します",
         (folder / "data" / "TANKA16.tnk").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(c.setup());
        const std::string before = File(c.file);
        dialogs.questions_in_boxes = &Standard_Price_Dialogs();
        {
            test_support::Return_On_Boxes boxes;
            c.ask();
            using Box = test_support::Return_On_Boxes::Box;
            EXPECT_EQ(boxes.Shown(), (std::vector<Box>{{c.question, QMessageBox::Cancel}}));
        }
        dialogs.questions_in_boxes = nullptr;
        EXPECT_EQ(File(c.file), before);
    }
}

// A price cell that holds no number (a material file's own text) is named when the grid is saved, and the
// grid stays open with nothing written.
TEST_F(Price_Form_Test, BadCellIsNamedAndTheGridStaysOpen) {
    Write("data/ZAITANKA17.ztn", "20001\r\nT031,ボーリング,φ66,66,1,12000,abc,0,101,202,15.5\r\n");
    g->Price_File_Name = material;
    Zaitanka_main* form = Show_Zaitanka_Main(*area, *g, dialogs);
    ASSERT_EQ(Cell(*form, 1, 7), "abc");
    const std::string before = File(material);
    dialogs.answer = true;
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    EXPECT_FALSE(sub->close());
    EXPECT_TRUE(dialogs.messages.last().contains("1 行目"));
    EXPECT_TRUE(dialogs.messages.last().contains("単価２"));
    EXPECT_EQ(File(material), before);
    Edit(*form, 1, 7, "7");
    EXPECT_TRUE(sub->close());
}

// What the estimator types into a price cell: a whole number of 32 bits as it shows ("1,200" is 1200) is
// taken into the cell and saved; any other text is refused at once, naming it, and the cell keeps its price.
TEST_F(Price_Form_Test, APriceCellTakesWholeNumbersAndRefusesTheRest) {
    struct Case {
        QString text;
        std::optional<std::int32_t> price;  // nothing: refused
        QString message;
    };
    const QString range = "は -2147483648 から 2147483647 の範囲で入力して下さい。";
    std::vector<Case> cases;
    for (const test_support::Typed_Text& t : test_support::Typed_Texts()) {
        const QString text = t.text;
        if (text == "1e300")
            cases.push_back({text, std::nullopt, "「1e300」" + range});
        else if (!t.number || text.trimmed().isEmpty())  // a price cell cannot be left empty
            cases.push_back({text, std::nullopt, test_support::Not_A_Number_Message(text)});
        else
            cases.push_back({text, static_cast<std::int32_t>(*t.number), ""});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE("「" + c.text.toStdString() + "」");
        Write("data/TANKA17.tnk", "1\r\nC001,技師長,62000,63000,64000\r\n");
        g->Price_File_Name = labour;
        tanka_main* form = Show_Tanka_Main(*area, *g, dialogs);
        dialogs.messages.clear();
        Edit(*form, 1, 3, c.text);
        if (c.price) {
            EXPECT_TRUE(dialogs.messages.isEmpty());
            EXPECT_EQ(Cell(*form, 1, 3), c.text);
        } else {
            EXPECT_EQ(dialogs.messages, QStringList{c.message});
            EXPECT_EQ(Cell(*form, 1, 3), "62000");
        }
        dialogs.answer = true;
        ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(form->parentWidget())->close());
        Tanka_Read(*g);
        EXPECT_EQ(g->Unit_Price_Table.Price_1[1], c.price.value_or(62000));
    }
}

// A master on a file with an unreadable row 12 of 21 shows every row, names row 12, and OK keeps 21 rows.
TEST_F(Price_Form_Test, UnreadableRowIsShownNamedAndKept) {
    std::string text = "21\r\n";
    for (int i = 1; i <= 21; ++i)
        text += i == 12 ? "C012,技師,1,2\r\n"
                        : "C" + std::to_string(100 + i) + ",n" + std::to_string(i) + ",1,2,3\r\n";
    Write("data/TANKA17.tnk", text);
    g->Price_File_Name = labour;
    tanka_main* form = Show_Tanka_Main(*area, *g, dialogs);
    ASSERT_EQ(form->Row_Count(), 21);
    ASSERT_EQ(dialogs.warnings.size(), 1);
    EXPECT_TRUE(dialogs.warnings[0].contains("行 12 が読めません")) << dialogs.warnings[0].toStdString();
    EXPECT_EQ(Cell(*form, 12, 1), "C012");
    EXPECT_EQ(Cell(*form, 21, 2), "n21");
    dialogs.answer = true;
    ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(form->parentWidget())->close());
    auto back = std::make_unique<Global_Block>();
    back->Price_File_Name = labour;
    const Price_Read_Result r = Tanka_Read(*back);
    EXPECT_TRUE(r.complete) << r.message;
    EXPECT_EQ(back->Price_Counts.Labour_Count, 21);
    EXPECT_EQ(back->Unit_Price_Table.Name[21], "n21");
}

TEST_F(Price_Form_Test, GridSavesIntoItsOwnFileAfterARun) {
    g->Price_File_Name = labour;
    tanka_main* form = Show_Tanka_Main(*area, *g, dialogs);
    Edit(*form, 1, 2, "技師長改");
    Write("data/ZAITANKA17.ztn", "10000\r\n");
    g->Initial_Settings.Option(4) = 17;
    g->Initial_Settings.Option(5) = 17;
    Calc_Run(*g, Generator_Table{});  // leaves Price_File_Name on the material file
    Tanka_save_Click(*area);
    EXPECT_NE(File(labour).find("技師長改"), std::string::npos);
    EXPECT_EQ(File(material), "10000\r\n");  // the material file is left alone
}

// A master the grid saved is read at once by the calculation that follows: this program put it in place
// whole. One another program wrote a moment ago is read only once it has stood still (here 300 ms): the wait
// is told in the notice over the window, naming the file, while the window's events go on (a timer fires
// meanwhile, input goes to the notice alone), and the notice goes once the master is read.
TEST_F(Price_Form_Test, AMasterWrittenAMomentAgoIsWaitedForWhereTheEstimatorSeesIt) {
    const test_support::Steady_Read_Times_Scope times({300'000'000, 3'000'000'000, 0});
    const Read_Wait_Scope waits(area.get());
    g->Initial_Settings.Option(4) = 17;
    g->Initial_Settings.Option(5) = 17;
    g->Price_File_Name = labour;
    tanka_main* form = Show_Tanka_Main(*area, *g, dialogs);
    Edit(*form, 1, 3, "62500");
    Tanka_save_Click(*area);
    EXPECT_EQ(Calc_Run(*g, Generator_Table{}).price_damage, std::vector<std::string>{});
    EXPECT_EQ(g->Unit_Price_Table.Price_1[1], 62500);
    EXPECT_FALSE(waits.Notice()) << "a master the grid saved was waited for";

    // Another program's master, a moment old.
    ASSERT_TRUE(common::Replace_File_Whole(
                    labour, common::Utf8_To_Cp932_Lossy("2\r\nC001,技師長,70000,63000,64000\r\n"
                                                        "C002,主任技師,51000,52000,53000\r\n")
                                .text)
                    .ok);
    bool seen = false;
    QString text;
    bool modal = false, covers = false;
    QTimer::singleShot(100, [&] {
        seen = waits.Notice() && waits.Notice()->isVisible();
        if (!seen) return;
        text = waits.Notice()->Text();
        modal = QApplication::activeModalWidget() == waits.Notice();
        covers = waits.Notice()->parentWidget() == area.get();
    });
    EXPECT_EQ(Calc_Run(*g, Generator_Table{}).price_damage, std::vector<std::string>{});
    EXPECT_EQ(g->Unit_Price_Table.Price_1[1], 70000);
    ASSERT_TRUE(seen) << "the window's events stood still while the run waited";
    EXPECT_EQ(text, QString::fromStdString(
                        "次のファイルが書き換えられたばかりのため、書き換えが終わるのを待っています。\n" +
                        labour + "\nしばらく変わらないのを確かめてから読み込みます。"));
    EXPECT_TRUE(modal);
    EXPECT_TRUE(covers);
    EXPECT_FALSE(waits.Notice()->isVisible());
}

TEST_F(Price_Form_Test, SaveAsMovesTheGridToTheNewFile) {
    g->Price_File_Name = labour;
    Show_Tanka_Main(*area, *g, dialogs);
    const std::string copy = (folder / "data" / "copy.tnk").string();
    dialogs.file = QString::fromStdString(copy);
    g->Project_Header.Project_Kind = 1;
    tanka_mod_Click(*area, *g, dialogs);
    EXPECT_EQ(dialogs.filters.last(), "単価ファイル (*.ntn)|*.ntn|");
    EXPECT_EQ(Find_Tanka_Main(*area)->File_Path(), copy);
    g->Price_File_Name = copy;
    EXPECT_EQ(Tanka_Read(*g).rows, 2);
    EXPECT_EQ(g->Unit_Price_Table.Name[2], "主任技師");
}

TEST_F(Price_Form_Test, OpenCommandCancelledChangesNothing) {
    g->Price_File_Name = "unchanged";
    Tanka_open_Click(*area, *g, dialogs);
    EXPECT_EQ(g->Price_File_Name, "unchanged");
    EXPECT_EQ(Find_Tanka_Main(*area), nullptr);
    dialogs.file = QString::fromStdString(material);
    zaitanka_open_Click(*area, *g, dialogs);
    EXPECT_EQ(dialogs.filters.last(), "材料単価ファイル (*.Ztn)|*.Ztn|");
    EXPECT_NE(Find_Zaitanka_Main(*area), nullptr);
}

TEST_F(Price_Form_Test, MaterialPagesFollowTheCodeAndHiddenValuesSurvive) {
    g->Price_File_Name = material;
    Zaitanka_main* form = Show_Zaitanka_Main(*area, *g, dialogs);
    ASSERT_EQ(form->Row_Count(), 2);
    EXPECT_EQ(Cell(*form, 1, 9), "101");
    EXPECT_EQ(Cell(*form, 2, 9), "");  // a "K" row shows no pages
    Edit(*form, 2, 9, "x");
    EXPECT_EQ(Cell(*form, 2, 9), "");  // and cannot edit them
    Edit(*form, 1, 6, "1,500.4");
    Edit(*form, 1, 5, "巻");  // refused at once: the unit keeps its number
    EXPECT_EQ(Cell(*form, 1, 5), "1");
    EXPECT_EQ(dialogs.warnings.last(), "「巻」は数値ではありません。数値を入力して下さい。");
    Edit(*form, 1, 5, "17");
    ASSERT_TRUE(form->Save());
    auto back = std::make_unique<Global_Block>();
    back->Price_File_Name = material;
    Zaitanka_Read(*back);
    EXPECT_EQ(back->Material_Price_Table.Price_1[1], "1500");
    EXPECT_EQ(back->Material_Price_Table.Unit[1], 17);
    EXPECT_EQ(back->Material_Price_Table.Daily_Qty[1], "15.5");
    EXPECT_EQ(back->Material_Price_Table.Page_1[2], "p1");
    // A code changed to begin with "T" makes its page cells editable at once.
    Edit(*form, 2, 1, "T999");
    Edit(*form, 2, 9, "55");
    EXPECT_EQ(Cell(*form, 2, 9), "55");
}

// Saving the material grid points out a row whose code repeats an earlier row's where the look-up cannot
// tell them apart (the file is saved as the grid holds it); a row told apart by its diameter is no matter.
TEST_F(Price_Form_Test, SavingNamesARowTheLookUpCannotReach) {
    Write("data/ZAITANKA17.ztn",
          "10003\r\nT031,ボーリング,φ66,66,1,14800,0,0,412,388\r\n"
          "Z003,ビット,φ46,46,2,2760,0,0,,\r\nZ003,ビット,φ56,56,2,3360,0,0,,\r\n");
    g->Price_File_Name = material;
    Zaitanka_main* form = Show_Zaitanka_Main(*area, *g, dialogs);
    ASSERT_TRUE(form->Save());
    EXPECT_TRUE(dialogs.warnings.isEmpty()) << dialogs.warnings.join("|").toStdString();
    Edit(*form, 3, 1, "T031");
    Edit(*form, 3, 4, "0");
    ASSERT_TRUE(form->Save());
    ASSERT_EQ(dialogs.warnings.size(), 1);
    EXPECT_EQ(dialogs.warnings[0].toStdString(),
              material +
                  "\n単価CODEが同じで区別できない行があります。後の行の単価は使われません"
                  "（同じ単価CODEの行は、どちらにも径があって径が異なるときだけ区別されます）。\n"
                  "T031: 1 行目「ボーリング φ66」（径 66）、3 行目「ビット φ56」");
    EXPECT_NE(File(material).find("T031          ,             ビット"), std::string::npos);
}

// The labour master tells a code given twice: at different prices when it opens (the master does not read
// for a calculation) and after every save that leaves it so; at the same prices after a save. A save that
// gives the code back its own row says nothing.
TEST_F(Price_Form_Test, ALabourCodeGivenTwiceIsToldWhenItOpensAndAfterASave) {
    Write("data/TANKA17.tnk",
          "3\r\nC001,技師長,62000,63000,64000\r\nC002,主任技師,51000,52000,53000\r\n"
          "C001,技師長,99907,63000,64000\r\n");
    g->Price_File_Name = labour;
    tanka_main* form = Show_Tanka_Main(*area, *g, dialogs);
    ASSERT_EQ(dialogs.warnings.size(), 1);
    EXPECT_TRUE(dialogs.warnings[0].contains(
        "行 1、3 は同じ単価CODE C001 で、単価が異なります（どの行の単価で計算するか決まりません）。"))
        << dialogs.warnings[0].toStdString();
    // A save, and what it tells after it (nothing when `told` is empty).
    const auto save_tells = [&](const std::string& told) {
        const qsizetype before = dialogs.warnings.size();
        ASSERT_TRUE(form->Save());
        ASSERT_EQ(dialogs.warnings.size(), before + (told.empty() ? 0 : 1));
        if (!told.empty()) {
            EXPECT_EQ(dialogs.warnings.last().toStdString(), labour + "\n" + told);
        }
    };
    save_tells(
        "単価CODEが同じで単価の異なる行があります。どの行の単価で計算するか決まらないため、"
        "この単価ファイルでは計算できません。\nC001: 1 行目「技師長」、3 行目「技師長」");
    Edit(*form, 3, 3, "62000");
    save_tells(
        "単価CODEが同じ行があります（単価も同じため、どの行でも同じ単価で計算します）。\n"
        "C001: 1 行目「技師長」、3 行目「技師長」");
    Edit(*form, 3, 1, "C003");
    save_tells("");
    EXPECT_NE(File(labour).find("C003          ,             技師長"), std::string::npos);
}

// What the labour master tells after a save is judged on the codes as a run reads them from the file it
// wrote: trimmed, cut to six characters, and letters and digits only. The estimator types the codes of the
// two rows (at different prices); the save goes through in every case, the file holding the codes as typed,
// and a code a run does not read is named by its row and name, as typed and why, as is a row priced below 0,
// which a run does not read either. The shipped master saved as it opened tells nothing. (A price below 0
// was saved without a word, and the next calculation stopped on it.)
TEST_F(Price_Form_Test, ASaveTellsTheCodesAndRowsAsARunReadsThem) {
    const std::string different =
        "単価CODEが同じで単価の異なる行があります。どの行の単価で計算するか決まらないため、"
        "この単価ファイルでは計算できません。\n";
    const std::string refused =
        "単価CODEが英数字だけでない行があります。計算ではこの単価ファイルを読めないため、計算できません。\n";
    struct Case {
        const char* what;
        QString code_1, code_2;
        std::string told;  // after the file's name; nothing told when empty
        QString price_2 = "51000";  // 単価１ of row 2
    };
    const Case cases[] = {
        {"codes as the file had them", "C001", "C002", ""},
        {"a price below 0", "C001", "C002",
         "単価が 0 より小さい行があります。計算ではこの単価ファイルを読めないため、計算できません。\n"
         "2 行目「主任技師」の単価: -51000、52000、53000",
         "-51000"},
        {"a blank before a code", " S004", "S004", different + "S004: 1 行目「技師長」、2 行目「主任技師」"},
        {"blanks after a code", "S004", "S004  ", different + "S004: 1 行目「技師長」、2 行目「主任技師」"},
        {"codes alike in their first six characters", "ABCDEF1", "ABCDEF2",
         different + "ABCDEF: 1 行目「技師長」、2 行目「主任技師」"},
        {"a full-width letter", "Ｓ004", "C002",
         refused + "1 行目「技師長」の単価CODE「Ｓ004」: 全角文字「Ｓ」が入っています"},
        {"a blank inside", "C001", "S 004",
         refused + "2 行目「主任技師」の単価CODE「S 004」: 空白が入っています"},
        {"a sign", "C-01", "C002",
         refused + "1 行目「技師長」の単価CODE「C-01」: 英数字以外の文字「-」が入っています"},
        {"a control character", QString("C0") + QChar(1) + "01", "C002",
         refused + "1 行目「技師長」の単価CODE「C0" + '\x01' + "01」: 制御文字が入っています"},
        {"no code", "C001", "", refused + "2 行目「主任技師」の単価CODE「」: 空です"},
        {"blanks alone", "C001", "  ", refused + "2 行目「主任技師」の単価CODE「  」: 空です"},
        {"a code in double quotes, which the file reads without them", "\"C003\"", "C002", ""},
        {"one code that does not read in both rows, not told as given twice", "S-04", "S-04",
         refused + "1 行目「技師長」の単価CODE「S-04」: 英数字以外の文字「-」が入っています\n"
                   "2 行目「主任技師」の単価CODE「S-04」: 英数字以外の文字「-」が入っています"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("data/TANKA17.tnk",
              "2\r\nC001,技師長,62000,63000,64000\r\nC002,主任技師,51000,52000,53000\r\n");
        g->Price_File_Name = labour;
        tanka_main* form = Show_Tanka_Main(*area, *g, dialogs);
        dialogs.warnings.clear();
        Edit(*form, 1, 1, c.code_1);
        Edit(*form, 2, 1, c.code_2);
        Edit(*form, 2, 3, c.price_2);
        ASSERT_EQ(Cell(*form, 1, 1), c.code_1);
        ASSERT_TRUE(form->Save());
        std::vector<std::string> told;
        for (const QString& warning : dialogs.warnings) told.push_back(warning.toStdString());
        EXPECT_EQ(told, c.told.empty() ? std::vector<std::string>{} : std::vector{labour + "\n" + c.told});
        const std::string file = File(labour);
        EXPECT_EQ(file.find("\r\n" + c.code_1.toStdString()), 3u) << file;
        // What the save told stops a run exactly where the run's read of the master does.
        auto run = std::make_unique<Global_Block>();
        run->Price_File_Name = labour;
        EXPECT_EQ(Tanka_Read(*run).damage.empty(), c.told.empty());
        dialogs.answer = false;
        ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(form->parentWidget())->close());
    }

    const common::Read_Result shipped =
        common::Read_Cp932_File(fs::path(VALKARO_SOURCE_DIR) / "data" / "data" / "TANKA17.tnk");
    ASSERT_TRUE(shipped.ok) << shipped.message;
    Write("data/TANKA17.tnk", shipped.text);
    g->Price_File_Name = labour;
    tanka_main* form = Show_Tanka_Main(*area, *g, dialogs);
    dialogs.warnings.clear();
    ASSERT_GT(form->Row_Count(), 20);
    ASSERT_TRUE(form->Save());
    EXPECT_TRUE(dialogs.warnings.isEmpty()) << dialogs.warnings.join("|").toStdString();
    EXPECT_EQ(File(labour), shipped.text);
}

TEST_F(Price_Form_Test, RegionalChoice) {
    auto* form = Show_Data_syoki_tanka(*area, 200, dialogs);
    dialogs.answer = true;
    form->Command1[0]->click();
    EXPECT_EQ(dialogs.messages.last(), "指定が行われていません");
    Write(fs::path("単価データ") / "九州・沖縄" / "鹿児島" / "TANKA16.tnk", "1\r\nC001,a,1,2,3\r\n");
    Write("data/syoki.ini", "s");
    form->Combo1[0]->setCurrentIndex(6);
    emit form->Combo1[0]->activated(6);
    EXPECT_EQ(form->Combo1[1]->count(), 8);
    form->Combo1[1]->setCurrentIndex(3);
    dialogs.messages.clear();
    form->Command1[0]->click();
    EXPECT_EQ(dialogs.messages.first(), "単価データを鹿児島県に更新します");
    EXPECT_TRUE(fs::exists(folder / "data" / "TANKA16.tnk"));
    EXPECT_TRUE(fs::exists(folder / "data" / "K_flg1.ini"));

    form = Show_Data_syoki_tanka(*area, 200, dialogs);
    form->Combo1[0]->setCurrentIndex(0);
    emit form->Combo1[0]->activated(0);
    form->Combo1[1]->setCurrentIndex(0);
    dialogs.messages.clear();
    form->Command1[0]->click();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].startsWith("コピーする単価データがありませんでした。"));
    EXPECT_FALSE(fs::exists(folder / "data" / "K_flg1.ini"));
}

}  // namespace

namespace {

// The hand-off through the process layer: a stand-in brevak and nimboEdit in a program folder whose path
// holds blanks write the arguments they were given, and the version of the result handed on to them
// ("none" when they were given none).
struct Started_Host : valkaro::calc::Process_Command_Host {
    Generator_Table table;
    QStringList messages;
    bool Yes_No(const std::string&, const std::string&, common::Default_Answer) override { return true; }
    bool Ok_Cancel(const std::string&, const std::string&, common::Default_Answer) override { return true; }
    void Message(const std::string& text, const std::string&) override {
        messages << QString::fromStdString(text);
    }
    std::optional<fs::path> Open_File(const fs::path&, const std::string&) override { return std::nullopt; }
    void Form_Close() override {}
    void Enable_Project_Commands() override {}
    void Show_Display_Name(const std::string&) override {}
    const Generator_Table& Generators() override { return table; }
};

class Hand_Off_Test : public Price_Form_Test {
  protected:
    void SetUp() override {
        Price_Form_Test::SetUp();
        program = folder / "Program Files" / "見積 システム";
        fs::create_directories(program / "data");
        common::Set_Program_Folder(program);
        for (const char* name : {"brevak", "nimboEdit"}) {
            Write(program.lexically_relative(folder) / name,
                  "#!/bin/sh\necho \"${" + std::string(common::Handed_Version_Variable) +
                      "-none}\" > \"$(dirname \"$0\")/" + name + ".handed\"\n" +
                      "{ echo $#; for a in \"$@\"; do echo \"[$a]\"; done; } > \"$(dirname \"$0\")/" +
                      std::string(name) + ".args\"\n");
            fs::permissions(program / name, fs::perms::owner_all);
        }
    }
    std::string Args(const char* name) {
        const fs::path path = program / (std::string(name) + ".args");
        EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(path) && fs::file_size(path) > 0; }, 5000))
            << name;
        return common::Read_File_Bytes(path).text;
    }
    // The version handed on to the program, as it found it in its environment; once it has started.
    std::string Handed(const char* name) {
        Args(name);
        const std::string handed = common::Read_File_Bytes(program / (std::string(name) + ".handed")).text;
        fs::remove(program / (std::string(name) + ".args"));
        return handed;
    }
    fs::path program;
    Started_Host host;
};

TEST_F(Hand_Off_Test, ArgumentsArriveWholeWithBlanksInThePath) {
    g->Initial_Settings.Option(10) = 0;
    g->Initial_Settings.Option(11) = 1;
    Excel_out_Click(*g, host);
    EXPECT_EQ(Args("brevak"), "2\n[" + (program / "data" / "orsen_calc.dat").string() + "]\n[2]\n");
    g->Initial_Settings.Option(10) = 1;
    Excel_out_Click(*g, host);
    EXPECT_EQ(Args("nimboEdit"), "0\n");  // started without arguments
    EXPECT_TRUE(host.messages.isEmpty());
}

// The calculation hands the program it starts the version of the result the run wrote, in the program's
// environment; the output command hands on whatever stands there and gives none.
TEST_F(Hand_Off_Test, TheProgramStartedIsGivenTheVersionHandedOn) {
    const fs::path data = program.lexically_relative(folder) / "data";
    Write(data / "TANKA17.tnk", "1\r\nC001,技師長,100,200,300\r\n");
    Write(data / "ZAITANKA17.ztn", "10001\r\nK113,ライトバン,,0,7,8000,8500,9000,,\r\n");
    g->Initial_Settings.Option(4) = 17;
    g->Initial_Settings.Option(5) = 17;
    g->Initial_Settings.Option(10) = 0;
    Main_calc_Click(*g, host);
    const std::string entry =
        common::Handed_Version_Entry(common::Version_Of(program / "data" / "orsen_calc.dat"));
    EXPECT_EQ(Handed("brevak"), entry.substr(entry.find('=') + 1) + "\n");
    Excel_out_Click(*g, host);
    EXPECT_EQ(Handed("brevak"), "none\n");
    EXPECT_EQ(std::getenv(common::Handed_Version_Variable), nullptr);  // given to that program alone
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join("\n").toStdString();
}

// An editor of this program folder that refuses the close request (it asks its user something, or is
// busy) would write its older statement over the new result when it ends: the calculation says so and
// writes nothing, and starts nothing.
TEST_F(Hand_Off_Test, NoCalculationWhileAnEditorOfTheFolderIsLeft) {
    const fs::path editor = program / "nimboEdit";
    fs::remove(editor);
    fs::copy_file(NIMBO_EDIT_FAKE, editor);
    QProcess running;
    running.start(QString::fromStdString(editor.string()), {"refuse"});
    ASSERT_TRUE(running.waitForStarted());
    ASSERT_TRUE(running.waitForReadyRead(10000));
    ASSERT_EQ(running.readLine().trimmed(), "ready");
    Write(program.lexically_relative(folder) / "data" / "orsen_calc.dat", "the editor's statement");
    g->Initial_Settings.Option(10) = 0;
    Main_calc_Click(*g, host);
    EXPECT_EQ(host.messages, QStringList{"nimboEditを終了してください。"});
    EXPECT_EQ(common::Read_File_Bytes(program / "data" / "orsen_calc.dat").text, "the editor's statement");
    EXPECT_FALSE(fs::exists(program / "brevak.args"));
    running.kill();
    running.waitForFinished(5000);
}

}  // namespace
