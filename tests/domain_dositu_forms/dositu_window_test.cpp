// The soil forms in the main window: the laboratory-test form that shows itself again, the help dialogs
// beside the boring form, every form at 1024×768 (kept as pictures beside the test programs) and the boring
// form's lists and boxes whole without scrolling sideways; and the travel-cost calculator with the
// conditions form it hands its total to.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <filesystem>
#include <optional>

#include "common/paths.h"
#include "dositu_test_support.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/orsen_main.h"
#include "estimator/calc/calc_run.h"
#include "estimator/domains/dositu/bukake_dositu_main.h"
#include "estimator/domains/dositu/forms/data_dositu_ryohi.h"
#include "estimator/domains/dositu/forms/help_dositu.h"
#include "support/dialog_answers.h"
#include "support/form_protocol.h"
#include "support/other_user.h"
#include "support/temp_folder.h"
#include "support/window_checks.h"

using namespace valkaro;

namespace {

// The main window at 1024×768 over a copy of the fixture program folder, with a project open.
struct Main_Window {
    test_support::Fixture_Program_Folder folder;
    std::unique_ptr<Global_Block> g = std::make_unique<Global_Block>();
    std::unique_ptr<app::orsen_main> w;
    std::filesystem::path out = std::filesystem::path(VALKARO_PROGRAM_DIR).parent_path() / "tests";
    Main_Window() {
        dositu_test::The_App();
        g->Project_State = 2;
        w = test_support::Shown_Main_Window(*g, 1024, 768);
    }
    bool Save(QWidget* what, const std::string& name) const {
        return what->grab().save(QString::fromStdString((out / name).string()));
    }
    static void Settle() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
};

template <class W>
W* Child(QWidget* w, const char* name) {
    W* c = w->findChild<W*>(name);
    EXPECT_TRUE(c) << name;
    return c;
}

}  // namespace

// The laboratory-test form's next button stores it and shows it again, loaded afresh from the record.
TEST(DosituWindow, LaboratoryTestsNextShowsTheFormAgainFresh) {
    Main_Window m;
    m.w->Show_Form("Data_dositu_siken");
    app::Data_Entry_Form* first = m.w->Loaded_Form("Data_dositu_siken");
    ASSERT_TRUE(first);
    for (const char* tick : {"Check1(0)", "Check1(1)", "Check1(2)", "Check1(3)", "Check1(4)"})
        Child<QCheckBox>(first, tick)->setChecked(true);
    Child<QLineEdit>(first, "Text1(2)")->setText("0");
    Child<QLineEdit>(first, "Text1(3)")->setText("");
    Child<QLineEdit>(first, "Text2(4)")->setText("6");  // a laboratory quantity without its tick
    QPointer<app::Data_Entry_Form> old = first;
    first->Command1_Click(0);
    Main_Window::Settle();
    EXPECT_FALSE(old);
    app::Data_Entry_Form* again = m.w->Loaded_Form("Data_dositu_siken");
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->Is_Unloaded());
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(m.g->Current_Form_Code, "at9");
    EXPECT_EQ(m.g->DOSI_SIKEN1.I2[3], 1);
    EXPECT_EQ(Child<QCheckBox>(again, "Check1(2)")->isChecked(), true);
    EXPECT_EQ(Child<QLineEdit>(again, "Text1(0)")->text(), "");
    EXPECT_EQ(Child<QLineEdit>(again, "Text1(2)")->text(), "");
    EXPECT_EQ(Child<QLineEdit>(again, "Text1(3)")->text(), "0");
    EXPECT_EQ(Child<QLineEdit>(again, "Text1(4)")->text(), "0");
    EXPECT_EQ(Child<QLineEdit>(again, "Text2(4)")->text(), "6");
    // The one on show is only raised when asked for again.
    m.w->Show_Form("Data_dositu_siken");
    EXPECT_EQ(m.w->Loaded_Form("Data_dositu_siken"), again);
}

// Two help dialogs open at once beside the boring form; each closes by its own button.
TEST(DosituWindow, HelpDialogsBesideTheBoringForm) {
    Main_Window m;
    m.w->Show_Form("Data_dositu_boling");
    app::Data_Entry_Form* form = m.w->Loaded_Form("Data_dositu_boling");
    ASSERT_TRUE(form);
    Child<QPushButton>(form, "Command2")->click();
    Child<QPushButton>(form, "Command3")->click();
    Main_Window::Settle();
    auto* depth = qobject_cast<dositu::Help_dositu*>(m.w->Show_Window("Help_dositu_boling_sindo"));
    auto* direction = qobject_cast<dositu::Help_dositu*>(m.w->Show_Window("Help_dositu_boling_houkou"));
    ASSERT_TRUE(depth && direction);
    EXPECT_TRUE(depth->isVisible());
    EXPECT_TRUE(direction->isVisible());
    EXPECT_EQ(depth->windowTitle(), "ボーリング深度補正係数");
    EXPECT_EQ(depth->Command1()->text(), "Ｏ　　Ｋ");
    EXPECT_EQ(direction->windowTitle(), "ボーリング方向別補正係数");
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(m.Save(m.w.get(), "dositu_help_beside_boling.png"));
    auto* picture = Child<dositu::Direction_Diagram>(direction, "Picture1");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), QSize(508, 509));
    EXPECT_TRUE(m.Save(picture, "dositu_direction_diagram.png"));
    QPointer<QWidget> gone = depth;
    depth->Command1()->click();
    Main_Window::Settle();
    EXPECT_FALSE(gone && gone->isVisible());
    EXPECT_TRUE(direction->isVisible());
    EXPECT_TRUE(form->isVisible());
}

// Every form at 1024×768, with the market-unit-price boring form scrolled to its last control.
TEST(DosituWindow, EveryFormAt1024x768) {
    Main_Window m;
    for (const char* name :
         {"Data_dositu_jyoken", "Data_dositu_boling", "Data_dositu_asietc", "Data_dositu_sijyou1",
          "Data_dositu_sijyou2", "Data_dositu_siken", "Data_dositu_nanjyaku", "Data_dositu_suberi"}) {
        m.w->Show_Form(name);
        app::Data_Entry_Form* form = m.w->Loaded_Form(name);
        ASSERT_TRUE(form) << name;
        QApplication::processEvents();
        EXPECT_TRUE(m.Save(m.w.get(), std::string(name) + "_1024x768.png")) << name;
        auto* scroll = form->findChild<QScrollArea*>();
        ASSERT_TRUE(scroll);
        // Every control of the form can be brought into view.
        for (QWidget* c : form->findChildren<QWidget*>()) {
            if (!c->isVisibleTo(form) || !(qobject_cast<QLineEdit*>(c) || qobject_cast<QPushButton*>(c) ||
                                           qobject_cast<QCheckBox*>(c)))
                continue;
            // Scrolled as far as needed to show the whole control.
            const QRect in_page(c->mapTo(scroll->widget(), QPoint(0, 0)), c->size());
            scroll->horizontalScrollBar()->setValue(
                std::max(0, in_page.right() + 1 - scroll->viewport()->width()));
            scroll->verticalScrollBar()->setValue(
                std::max(0, in_page.bottom() + 1 - scroll->viewport()->height()));
            const QRect in_view(c->mapTo(scroll->viewport(), QPoint(0, 0)), c->size());
            EXPECT_TRUE(scroll->viewport()->rect().contains(in_view))
                << name << " " << c->objectName().toStdString() << " at " << in_view.x() << "," << in_view.y()
                << " w " << scroll->viewport()->width() << " pw " << scroll->widget()->width() << " hmax "
                << scroll->horizontalScrollBar()->maximum() << "+" << in_view.height() << " in "
                << scroll->viewport()->height() << " max " << scroll->verticalScrollBar()->maximum()
                << ", page " << scroll->widget()->height();
        }
        if (std::string(name) == "Data_dositu_sijyou1") {
            EXPECT_TRUE(m.Save(m.w.get(), "Data_dositu_sijyou1_scrolled.png"));
        }
        m.w->Unload_Form(name);
        QApplication::processEvents();
    }
}

// The boring form at 1024×768 with every list on its longest item: no list cuts its item, nothing covers
// anything, no box or list is seen only by scrolling sideways, and each single test's count box stands on
// its caption's row, right of it. Kept as pictures, at the top and scrolled to the bottom.
TEST(DosituWindow, BoringFormWholeWithoutScrollingSideways) {
    Main_Window m;
    m.w->Show_Form("Data_dositu_boling");
    app::Data_Entry_Form* form = m.w->Loaded_Form("Data_dositu_boling");
    ASSERT_TRUE(form);
    for (QComboBox* list : form->findChildren<QComboBox*>()) {
        int longest = 0;
        for (int i = 1; i < list->count(); ++i)
            if (list->fontMetrics().horizontalAdvance(list->itemText(i)) >
                list->fontMetrics().horizontalAdvance(list->itemText(longest)))
                longest = i;
        list->setCurrentIndex(longest);
    }
    QApplication::processEvents();
    EXPECT_TRUE(m.Save(m.w.get(), "Data_dositu_boling_longest_items.png"));
    const QStringList faults = window_checks::Sideways_Controls(form) + window_checks::Cut_Texts(form) +
                               window_checks::Overlapping_Controls(form);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    for (int k = 1; k <= 6; ++k) {
        auto* test = Child<QCheckBox>(form, QString("Check3(%1)").arg(k).toUtf8().constData());
        auto* count = Child<QLineEdit>(form, QString("Text3(%1)").arg(k + 4).toUtf8().constData());
        ASSERT_TRUE(test && count);
        EXPECT_GT(count->x(), test->geometry().right()) << k;
        EXPECT_TRUE(test->geometry().contains(test->geometry().left(), count->geometry().center().y())) << k;
    }
    auto* scroll = form->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_TRUE(m.Save(m.w.get(), "Data_dositu_boling_bottom.png"));
}

// The six help dialogs at their own size, kept as pictures.
TEST(DosituWindow, HelpDialogsAtTheirOwnSize) {
    Main_Window m;
    for (std::string_view name : dositu::Help_Dositu_Names) {
        QWidget* w = m.w->Show_Window(name);
        ASSERT_TRUE(w);
        QApplication::processEvents();
        EXPECT_LE(w->width(), 1024) << name;
        EXPECT_LE(w->height(), 768) << name;
        EXPECT_TRUE(m.Save(w, std::string(name) + ".png"));
    }
}

// ---------------------------------------------------------------------------------------------------------
// The travel-cost calculator.

namespace {

// The price masters of the calculator's program folder: read whole, with a row for each travel class (the
// fixture's labour master holds C001 alone), or not there.
enum class Masters { Read_Whole, Not_There };

// A labour master of the travel's four classes and C001.
constexpr const char* Travel_Labour_Master =
    "5\r\nC001,a,100,200,300\r\nC002,b,63600,0,0\r\nT001,c,48300,0,0\r\nT002,d,40100,0,0\r\n"
    "T003,e,33800,0,0\r\n";

// The fixture program folder and a calculator opened on the block.
struct Calculator {
    std::filesystem::path folder;
    test_support::Answers answers;
    std::unique_ptr<Global_Block> g = std::make_unique<Global_Block>();
    QPointer<dositu::Data_dositu_ryohi> w;
    explicit Calculator(Masters masters = Masters::Read_Whole) {
        dositu_test::The_App();
        folder =
            std::filesystem::temp_directory_path() / ("valkaro_dositu_ryohi_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::copy(std::filesystem::path(VALKARO_FIXTURES_DIR) / "estimator_app/program", folder,
                              std::filesystem::copy_options::recursive);
        common::Set_Program_Folder(folder);
        g->Project_State = 2;
        g->Initial_Settings.Option(4) = 17;
        g->Initial_Settings.Option(5) = 17;
        const std::filesystem::path labour = folder / "data" / "TANKA17.tnk";
        if (masters == Masters::Not_There) {
            std::filesystem::remove(labour);
            std::filesystem::remove(folder / "data" / "ZAITANKA17.ztn");
        } else {
            test_support::Write_Bytes(labour, Travel_Labour_Master);
        }
    }
    void Open() { w = new dositu::Data_dositu_ryohi(*g, answers); }
    ~Calculator() {
        delete w.data();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

}  // namespace

TEST(DosituRyohiWindow, NewProjectOpensWithNoModeAndTellsOfMissingPrices) {
    Calculator c(Masters::Not_There);
    c.Open();
    ASSERT_EQ(c.answers.warnings.size(), 1u);
    EXPECT_TRUE(c.answers.warnings[0].startsWith("単価読込エラーです。"));
    EXPECT_EQ(c.w->windowTitle(), "地質業務　旅費交通費");
    EXPECT_FALSE(c.w->Option2(0)->isChecked());
    EXPECT_FALSE(c.w->Option2(1)->isChecked());
    EXPECT_FALSE(c.w->Frame6()->isEnabled());
    EXPECT_FALSE(c.w->Frame7()->isEnabled());
    EXPECT_TRUE(c.w->Option1(1)->isChecked());
    EXPECT_EQ(c.w->Text1(3)->text(), "9333");
    EXPECT_EQ(c.w->Text1(8)->text(), "9333");
    EXPECT_EQ(c.w->Text1(13)->text(), "7428");
    EXPECT_EQ(c.w->Text4(33)->text(), "7428");
    EXPECT_EQ(c.w->Text10(1)->text(), "30");
    EXPECT_EQ(c.w->Text3(5)->text(), "711");
    EXPECT_TRUE(app::Window_Factories().count("Data_dositu_ryohi"));
    c.w->show();
    c.w->Option2(1)->click();
    EXPECT_TRUE(c.w->Frame6()->isEnabled());
    EXPECT_FALSE(c.w->Frame7()->isEnabled());
    c.w->Option1(0)->click();
    EXPECT_EQ(c.w->Text1(3)->text(), "12476");
    c.w->adjustSize();
    EXPECT_TRUE(c.w->grab().save(QString::fromStdString(
        (std::filesystem::path(VALKARO_PROGRAM_DIR).parent_path() / "tests" / "Data_dositu_ryohi.png")
            .string())));
}

TEST(DosituRyohiWindow, CommuteTotalGoesToTheConditionsFormAndCancelTakesItBack) {
    Calculator c;
    dositu_test::Opened jyoken(*c.g, "Data_dositu_jyoken");
    c.Open();
    c.w->Option2(0)->click();
    EXPECT_TRUE(c.w->Frame7()->isEnabled());
    c.w->Text9(0)->setText("20");
    c.w->Text9(1)->setText("4");
    c.w->Text8()->setText("36");
    emit c.w->Text8()->editingFinished();
    EXPECT_EQ(c.w->Text3(0)->text(), "3.12");
    c.w->Text3(0)->setText("0.8");
    c.w->Command1_Click();
    EXPECT_EQ(c.w->Text9(2)->text(), "1162");
    EXPECT_EQ(c.w->Label9()->text(), "27888");
    EXPECT_EQ(jyoken.Shown("Text1(1)"), "27888");
    EXPECT_EQ(jyoken.Shown("Check1(0)"), "1");
    c.w->Command2_Click(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(c.w);
    // The conditions form is as it was when the calculator opened: no travel cost, not ticked.
    EXPECT_EQ(jyoken.Shown("Text1(1)"), "");
    EXPECT_EQ(jyoken.Shown("Check1(0)"), "0");
    EXPECT_EQ(c.g->DOSI_RYOHI.I1[1], 0);  // cancel saves nothing
}

// A price master the calculation refuses is refused by the travel as well, with the calculation's own reason:
// a labour or material master that is not there, cannot be read (no permission, a folder, a pipe), is cut
// short or does not read whole (a NUL in a code, a code given twice at different prices), or a labour master
// that lacks a class whose day rate the travel takes. It is told when the form opens, again at 計算, which
// computes nothing and hands nothing to the conditions form, and again at ＯＫ, which stores nothing and
// leaves the form open; キャンセル then closes it with the conditions form as it was. Nor are the light van's
// days, which the load counts by the material master, put into the record: it shows and keeps those stored.
TEST(DosituRyohiWindow, APriceMasterTheCalculationRefusesIsToldAndNothingIsComputedOrStored) {
    namespace fs = std::filesystem;
    using Plant = void (*)(const fs::path& master);
    struct Case {
        const char* name;
        const char* master;  // the file of the data folder that `plant` changes
        Plant plant;
        // What the reason says; the calculation, run on the same masters, stops with it unless `travel_only`.
        std::string reason;
        bool travel_only = false;  // a class the travel prices and the calculation's items need not
        bool by_mode = false;      // read as its mode allows, by root too (Read_By_Mode)
    };
    static const char nul_code[] =
        "2\r\nC001,a,100,200,300\r\nT0\0"
        "1,b,48300,0,0\r\n";
    static const char material_nul_code[] =
        "10001\r\nK1\0"
        "3,v,1500cc,0,7,8000,8500,9000,,\r\n";
    const Case cases[] = {
        {"a NUL in a labour code", "TANKA17.tnk",
         [](const fs::path& p) { test_support::Write_Bytes(p, std::string(nul_code, sizeof nul_code - 1)); },
         "TANKA17.tnk: 行 2 が読めません。行 2 の単価CODEは英数字だけの単価CODEではありません。"},
        {"a labour code twice at different prices", "TANKA17.tnk",
         [](const fs::path& p) {
             test_support::Write_Bytes(p,
                                       "3\r\nT001,a,48300,0,0\r\nC001,b,100,200,300\r\nT001,c,48000,0,0\r\n");
         },
         "TANKA17.tnk: 行 1、3 は同じ単価CODE T001 で、単価が異なります"
         "（どの行の単価で計算するか決まりません）。"},
        {"a NUL in a material code", "ZAITANKA17.ztn",
         [](const fs::path& p) {
             test_support::Write_Bytes(p, std::string(material_nul_code, sizeof material_nul_code - 1));
         },
         "ZAITANKA17.ztn: 行 1 が読めません。行 1 の単価CODEは英数字だけの単価CODEではありません。"},
        {"no row of the travel's classes", "TANKA17.tnk",
         [](const fs::path& p) { test_support::Write_Bytes(p, "1\r\nC001,a,100,200,300\r\n"); },
         "TANKA17.tnk: 単価CODE C002、T001、T002、T003 "
         "の行がありません（計算で使う職種の単価が読めません）。",
         true},
        {"labour master removed", "TANKA17.tnk", [](const fs::path& p) { fs::remove(p); },
         "TANKA17.tnk: ファイルがありません。"},
        {"material master removed", "ZAITANKA17.ztn", [](const fs::path& p) { fs::remove(p); },
         "ZAITANKA17.ztn: ファイルがありません。"},
        {"labour master of mode 000", "TANKA17.tnk",
         [](const fs::path& p) { fs::permissions(p, fs::perms::none); },
         "TANKA17.tnk を開けません（アクセスが許可されていません）。", false, true},
        {"a folder for the labour master", "TANKA17.tnk",
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_directory(p);
         },
         "TANKA17.tnk はファイルではなくフォルダです。"},
        {"a pipe for the material master", "ZAITANKA17.ztn",
         [](const fs::path& p) {
             fs::remove(p);
             ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
         },
         "ZAITANKA17.ztn は通常のファイルではありません（パイプや装置など）。"},
        {"labour master cut inside its last row", "TANKA17.tnk",
         [](const fs::path& p) {
             const std::string whole = Travel_Labour_Master;
             test_support::Write_Bytes(p, whole.substr(0, whole.size() - 4));
         },
         "TANKA17.tnk: 行 5 が読めません。ファイルが途中で切れています（行 5 の終わりに改行がありません）。"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::optional<test_support::Read_By_Mode> by_mode;
        if (k.by_mode) by_mode.emplace();
        if (by_mode && !by_mode->Held()) continue;
        Calculator c;
        const fs::path master = c.folder / "data" / k.master;
        ASSERT_NO_FATAL_FAILURE(k.plant(master));
        // What the calculation says of the same masters.
        Global_Block calculated;
        calculated.Initial_Settings = c.g->Initial_Settings;
        const calc::Calc_Run_Result run = calc::Calc_Run(calculated, calc::Generator_Table{});
        std::string reasons;
        for (const std::string& damage : run.price_damage) reasons += damage + "\n";
        if (k.travel_only) {
            EXPECT_EQ(run.price_damage, std::vector<std::string>{});
            reasons = (c.folder / "data").string() + "/" + k.reason + "\n";
        } else {
            EXPECT_FALSE(run.result_written);
            EXPECT_NE(reasons.find(k.reason), std::string::npos) << reasons;
        }
        const std::string told =
            "単価読込エラーです。\n" + reasons + "単価が正しく読めないため、旅費は計算できません。";
        dositu_test::Opened jyoken(*c.g, "Data_dositu_jyoken");
        // The light van's field and meeting days of an earlier computation, which the load counts again.
        c.g->DOSI_RYOHI.F5[2] = 20;
        c.g->DOSI_RYOHI.F5[4] = 3;
        const DOSI_RYOHI_Record record = c.g->DOSI_RYOHI;
        c.Open();
        std::vector<QString> expected{QString::fromStdString(told)};
        EXPECT_EQ(c.answers.warnings, expected);
        EXPECT_EQ(c.w->Text9(0)->text(), "20");
        EXPECT_EQ(c.w->Text9(1)->text(), "3");
        EXPECT_TRUE(c.g->DOSI_RYOHI.F5 == record.F5);
        c.w->show();
        c.w->Option2(1)->click();
        c.w->Text5(2)->setText("3");
        c.w->Text2()->setText("1500");
        c.w->Command1_Click();
        expected.push_back(expected.front());
        EXPECT_EQ(c.answers.warnings, expected);
        EXPECT_EQ(c.g->Travel_Amount[2], 0);
        EXPECT_EQ(c.w->Label6(4)->text(), "");
        EXPECT_EQ(jyoken.Shown("Text1(1)"), "");
        Child<QPushButton>(c.w, "Command2(0)")->click();
        expected.push_back(expected.front());
        EXPECT_EQ(c.answers.warnings, expected);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(c.w);
        const DOSI_RYOHI_Record& r = c.g->DOSI_RYOHI;
        EXPECT_TRUE(r.I1 == record.I1 && r.F1 == record.F1 && r.F2 == record.F2 && r.F3 == record.F3 &&
                    r.F4 == record.F4 && r.F5 == record.F5 && r.S1 == record.S1);
        Child<QPushButton>(c.w, "Command2(1)")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(c.w);
        EXPECT_EQ(jyoken.Shown("Text1(1)"), "");
        std::error_code ec;
        fs::permissions(master, fs::perms::owner_all, ec);
    }
}

TEST(DosituRyohiWindow, ConditionsFormClosedMeanwhileTakesTheTotalInItsRecord) {
    Calculator c;
    c.Open();
    c.w->Option2(1)->click();
    c.w->Text5(2)->setText("3");
    c.w->Text2()->setText("1500");
    c.w->Command1_Click();
    const double amount = c.g->Travel_Amount[2];
    EXPECT_GT(amount, 0);
    EXPECT_EQ(c.g->DOSI_JYOKEN_2.D1[1], 1);
    EXPECT_EQ(c.g->DOSI_JYOKEN_2.D1[2], amount);
    EXPECT_EQ(c.g->Travel_Text[2].rfind("\"地質調査技師・技師 = ", 0), 0u);
    c.w->Command2_Click(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto& r = c.g->DOSI_RYOHI;
    EXPECT_EQ(r.I1[1], 2);
    EXPECT_EQ(r.F1[3], 3);
    EXPECT_EQ(r.F1[21], 1500);
    EXPECT_EQ(r.F4[2], static_cast<float>(amount));
    EXPECT_EQ(r.F4[7], 1);
    EXPECT_EQ(r.S1[2], c.g->Travel_Text[2]);
    // Opened again, the stored mode and boxes come back.
    c.Open();
    EXPECT_TRUE(c.w->Option2(1)->isChecked());
    EXPECT_TRUE(c.w->Frame6()->isEnabled());
    EXPECT_EQ(c.w->Text2()->text(), "1500");
}

namespace {

// The soil generator's writers, noting only the travel lines it hands on: their title and amount.
class Travel_Lines : public dositu::Dositu_Writers {
  public:
    void Dositu_Buka_Calc(Global_Block&) override {}
    void Dositu_Sijyou_Write(Global_Block&) override {}
    void Dositu_Sijyou_Unpan_Write(Global_Block&) override {}
    void Dositu_Siken_Write(Global_Block&) override {}
    void Dositu_Lump_Write(Global_Block&) override {}
    void Dositu_Ryohi_Write(Global_Block& g) override {
        lines.emplace_back(g.Calc_Item.Sheet_Title, g.Calc_Item.Base_Qty);
    }
    void Dositu_Soku_Buka_Calc(Global_Block&) override {}
    void Dositu_Insatu_Write(Global_Block&) override {}
    void Dositu_Insatu2_Write(Global_Block&) override {}
    void Dositu_Sekoukanri_Write(Global_Block&) override {}
    void Dositu_Syokeihi_Write(Global_Block&) override {}
    void Dositu_Zairyou_Write(Global_Block&) override {}
    void Dositu_Kaiseki_Keihi_Write(Global_Block&) override {}

    std::vector<std::pair<std::string, double>> lines;
};

}  // namespace

// The estimator's travel cost on the conditions form (788,632, ticked) stays through a calculator closed
// without OK, whether by キャンセル or by the window's close box, whether the conditions form is open or was
// closed meanwhile, and whether a computation was made before: its box, its tick, its record, the
// calculator's record (which its load writes the light van's days into: the close box used to keep them),
// and the travel line the calculation prices.
namespace {

// A stay-mode computation, which writes its total into the conditions form and its record, then キャンセル.
void Compute_Then_Cancel(dositu::Data_dositu_ryohi& w) {
    w.Option2(1)->click();
    w.Text5(2)->setText("3");
    w.Text2()->setText("1500");
    w.Command1_Click();
    Child<QPushButton>(&w, "Command2(1)")->click();
}

}  // namespace

TEST(DosituRyohiWindow, ClosedWithoutOkTheConditionsFormKeepsItsTravelCost) {
    struct Way {
        const char* name;
        bool conditions_open;
        void (*close)(dositu::Data_dositu_ryohi&);
    };
    const Way ways[] = {
        {"キャンセル", true,
         [](dositu::Data_dositu_ryohi& w) { Child<QPushButton>(&w, "Command2(1)")->click(); }},
        {"close box", true, [](dositu::Data_dositu_ryohi& w) { w.close(); }},
        {"close box, conditions form closed", false, [](dositu::Data_dositu_ryohi& w) { w.close(); }},
        {"計算 in stay mode, then the close box", true,
         [](dositu::Data_dositu_ryohi& w) {
             w.Option2(1)->click();
             w.Text5(2)->setText("3");
             w.Command1_Click();
             w.close();
         }},
        {"キャンセル, conditions form closed", false,
         [](dositu::Data_dositu_ryohi& w) { Child<QPushButton>(&w, "Command2(1)")->click(); }},
        {"計算 in stay mode, then キャンセル", true, Compute_Then_Cancel},
        {"計算 in stay mode, then キャンセル, conditions form closed", false, Compute_Then_Cancel},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Calculator c;
        auto& conditions = c.g->DOSI_JYOKEN_2;
        conditions.D1[1] = 1;
        conditions.D1[2] = 788632;
        auto jyoken = std::make_unique<dositu_test::Opened>(*c.g, "Data_dositu_jyoken");
        const QString shown = jyoken->Shown("Text1(1)");
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_EQ(jyoken->Shown("Check1(0)"), "1");
        if (!way.conditions_open) jyoken->Close();
        c.g->DOSI_RYOHI.F5[2] = 99;  // days an earlier load counted: this one counts none
        const DOSI_RYOHI_Record record = c.g->DOSI_RYOHI;
        c.Open();
        ASSERT_NE(c.g->DOSI_RYOHI.F5, record.F5) << "the load counts the light van's days into the record";
        c.w->show();
        way.close(*c.w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(c.w);
        const DOSI_RYOHI_Record& r = c.g->DOSI_RYOHI;
        EXPECT_TRUE(r.I1 == record.I1 && r.F1 == record.F1 && r.F2 == record.F2 && r.F3 == record.F3 &&
                    r.F4 == record.F4 && r.S1 == record.S1 && r.F5 == record.F5)
            << "the calculator's record changed";
        EXPECT_EQ(conditions.D1[1], 1);
        EXPECT_EQ(conditions.D1[2], 788632);
        EXPECT_EQ(c.g->DOSI_RYOHI.I1[1], 0);  // the calculator's record saved nothing either
        EXPECT_EQ(c.g->DOSI_RYOHI.F4[2], 0);
        if (way.conditions_open) {
            EXPECT_EQ(jyoken->Shown("Text1(1)"), shown);
            EXPECT_EQ(jyoken->Shown("Check1(0)"), "1");
            jyoken->Close();
            EXPECT_EQ(conditions.D1[1], 1);
            EXPECT_EQ(conditions.D1[2], 788632);
        }
        jyoken.reset();
        Travel_Lines writers;
        c.g->Item_Counter[1] = 1;
        c.g->Item_Counter[2] = 1;
        dositu::Dositu_Generate(*c.g, writers);
        EXPECT_EQ(writers.lines, (std::vector<std::pair<std::string, double>>{{"旅費交通費", 788632}}));
    }
}

// A Single of the record shows its own shortest text in the calculator's boxes and captions (not the
// binary noise of a Double, 2.6 as 2.59999990463257), and OK stores each back as the very same Single.
TEST(DosituRyohiWindow, StoredSinglesShowTheirShortTextAndStoreBackUnchanged) {
    struct Box {
        const char* name;
        float& (*element)(DOSI_RYOHI_Record&);
        bool starts_empty;  // a stored 0 is not written, so such a box shows "" and stores 0
    };
    const Box boxes[] = {
        {"Text8", [](DOSI_RYOHI_Record& r) -> float& { return r.F5[1]; }, true},
        {"Text10(0)", [](DOSI_RYOHI_Record& r) -> float& { return r.F5[1]; }, true},
        {"Text9(2)", [](DOSI_RYOHI_Record& r) -> float& { return r.F5[5]; }, true},
        {"Label9", [](DOSI_RYOHI_Record& r) -> float& { return r.F5[6]; }, true},
        {"Text10(1)", [](DOSI_RYOHI_Record& r) -> float& { return r.F5[11]; }, false},
        {"Text10(2)", [](DOSI_RYOHI_Record& r) -> float& { return r.F5[12]; }, false},
        {"Text3(0)", [](DOSI_RYOHI_Record& r) -> float& { return r.F5[13]; }, false},
        {"Text3(4)", [](DOSI_RYOHI_Record& r) -> float& { return r.F5[17]; }, false},
        {"Text2", [](DOSI_RYOHI_Record& r) -> float& { return r.F1[21]; }, true},
        {"Text1(2)", [](DOSI_RYOHI_Record& r) -> float& { return r.F2[3]; }, true},
        {"Text1(6)", [](DOSI_RYOHI_Record& r) -> float& { return r.F2[7]; }, false},
        {"Text4(15)", [](DOSI_RYOHI_Record& r) -> float& { return r.F3[16]; }, true},
        {"Text4(36)", [](DOSI_RYOHI_Record& r) -> float& { return r.F3[37]; }, false},
    };
    struct Case {
        float stored;
        const char* shown;
    };
    const Case cases[] = {{2.6f, "2.6"},           {0.8f, "0.8"},    {0.1f, "0.1"},
                          {12345.67f, "12345.67"}, {1e-5f, "1E-05"}, {0.0f, ""}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.shown);
        Calculator c;
        c.g->DOSI_RYOHI.I1[1] = 1;
        for (const Box& b : boxes) b.element(c.g->DOSI_RYOHI) = k.stored;
        c.Open();
        for (const Box& b : boxes) {
            if (k.stored == 0 && !b.starts_empty) continue;  // it keeps its own first text
            SCOPED_TRACE(b.name);
            QWidget* w = Child<QWidget>(c.w, b.name);
            ASSERT_TRUE(w);
            const auto* label = qobject_cast<QLabel*>(w);
            EXPECT_EQ((label ? label->text() : qobject_cast<QLineEdit*>(w)->text()).toStdString(), k.shown);
        }
        Child<QPushButton>(c.w, "Command2(0)")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const Box& b : boxes) {
            if (k.stored == 0 && !b.starts_empty) continue;
            SCOPED_TRACE(b.name);
            EXPECT_EQ(b.element(c.g->DOSI_RYOHI), k.stored);
        }
    }
}
