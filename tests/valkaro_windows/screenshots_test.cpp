// Pictures of the main window at 1024×768, kept beside the tests for a person to look at (they are not
// compared with anything): the sample project's tree opened out, the travel-cost calculator and the labour
// price master; the calculation stopped by price masters that do not read, and waiting for one another
// program wrote a moment ago; the header form with a date typed, and one refused; a reservoir saved with no
// structure chosen, opened again and calculated. Under a display of its
// own (xvfb-run with QT_QPA_PLATFORM=xcb) a picture is the whole screen, the message boxes over the window.
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <set>

#include "common/cp932_file.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "estimator/app/core/startup_files.h"
#include "estimator/app/orsen_treeview.h"
#include "estimator/calc/calc_commands.h"
#include "estimator/calc/forms/price_grid_form.h"
#include "estimator/calc/forms/read_wait_notice.h"
#include "estimator/calc/forms/tanka_main.h"
#include "estimator/domains/sekkei/forms/data_sekkei_douro.h"
#include "estimator/domains/soku/forms/data_soku_ryohi.h"
#include "estimator/tables/forms/data_buka_dositu.h"
#include "estimator/tables/forms/data_buka_suido.h"
#include "platform/desktop/area_window.h"
#include "platform/process/process.h"
#include "support/edited_result.h"
#include "support/own_result.h"
#include "support/other_user.h"
#include "support/steady_reads.h"
#include "support/typed_dates.h"
#include "support/typed_into_boxes.h"
#include "support/water_open_cut.h"
#include "tree_clicks.h"
#include "valkaro_session.h"

using namespace valkaro_session;

namespace {

void Save(QWidget* w, const char* name) {
    QApplication::processEvents();
    const fs::path out = fs::path(VALKARO_PROGRAM_DIR).parent_path() / "tests" / name;
    const bool screen = QGuiApplication::platformName() == "xcb";
    const QPixmap picture = screen ? QGuiApplication::primaryScreen()->grabWindow(0) : w->grab();
    EXPECT_TRUE(picture.save(QString::fromStdString(out.string()))) << out;
}

// Shows a message box as Valkaro shows it (`show`), and takes its picture.
void Save_Box(const char* name, const std::function<void()>& show) {
    QTimer::singleShot(300, [name] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_TRUE(box);
        Save(box, name);
        box->close();
    });
    show();
}

// Shows `text` as Valkaro shows a failure of the calculation, and takes its picture.
void Save_Warning(QWidget* w, const QString& text, const char* name) {
    Save_Box(name, [&] { valkaro::app::Standard_Dialogs().Warning(w, text, "委託計算"); });
}

// nimboEdit's notes of its writes kept in a runtime folder of the user's own while it lives.
struct Own_Runtime_Folder {
    test_support::Temp_Folder runtime;
    test_support::Scoped_Environment env;
    Own_Runtime_Folder() {
        EXPECT_EQ(::chmod(runtime.Path().c_str(), 0700), 0);
        env.Set("XDG_RUNTIME_DIR", runtime.Path().string());
    }
};

// `text` with the first `from` replaced by `to`.
std::string Replaced(std::string text, std::string_view from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// 新規作成 taken with its first button, the programs a run hands its result on to counted in `started`.
void New_Project(Session& s, int& started) {
    s.w->Set_Program_Starter(
        [&started](const fs::path&, const QStringList&, const QStringList&) { return ++started > 0; });
    s.w->File_new();
    ASSERT_TRUE(s.w->New_Form());
    s.w->New_Form()->Command1(0)->click();
    QApplication::processEvents();
}

}  // namespace

TEST(ValkaroScreenshots, SampleTreeTravelCalculatorAndPriceMaster) {
    Session s;
    s.Open_Sample();
    s.w->Tree()->Command1()->click();  // the tree opened out, with the sample's work items checked
    Save(s.w.get(), "valkaro_sample_tree.png");

    s.w->Run_Menu_Item("Data_so_jyoken");
    auto* conditions = s.w->Loaded_Form("Data_soku_jyoken");
    ASSERT_TRUE(conditions);
    conditions->findChild<QPushButton*>("Command2")->click();
    auto* travel = s.w->findChild<valkaro::soku::Data_soku_ryohi*>();
    ASSERT_TRUE(travel);
    Save(s.w.get(), "valkaro_travel_calculator.png");
    Save(travel, "valkaro_travel_calculator_whole.png");
    travel->Command2_Click(1);
    QApplication::processEvents();

    s.answers.files.push_back(QString::fromStdString((s.Data() / "TANKA17.tnk").string()));
    s.w->Run_Menu_Item("Tanka_open");
    ASSERT_TRUE(valkaro::calc::Find_Price_Form<valkaro::calc::tanka_main>(*s.w->Mdi()));
    Save(s.w.get(), "valkaro_labour_price_master.png");
}

// 計算表示 on the sample with price masters that do not read: a labour master counting 0 rows, one counting 6
// of its 26, a material price beyond what an amount holds, a labour master written again at every read,
// one lacking a class the sample prices, a labour code with a NUL in it, a labour code given twice at
// different prices, and a material code with a NUL in it.
// Each stops the calculation with its reason and starts nothing. Then the labour master written a moment ago
// by another program: the calculation waits for it to stand still, says so over the window, and goes on.
TEST(ValkaroScreenshots, PriceMastersThatDoNotReadAndOneWaitedFor) {
    Session s;
    s.Open_Sample();
    int started = 0;
    s.w->Set_Program_Starter(
        [&](const fs::path&, const QStringList&, const QStringList&) { return ++started > 0; });
    const fs::path labour = s.Data() / "TANKA17.tnk", material = s.Data() / "ZAITANKA17.ztn";
    const std::string labour_whole = test_support::Read_Bytes(labour),
                      material_whole = test_support::Read_Bytes(material);
    const std::string rows = labour_whole.substr(labour_whole.find("\r\n"));
    std::string beyond = material_whole;
    beyond.replace(beyond.find("147", beyond.find("Z002")), 3, "1e308");
    struct Case {
        const char* picture;
        std::string labour, material;
        bool rewritten;  // written again at every read
        const char* reason;
    };
    const Case cases[] = {
        {"valkaro_price_count_0.png", " 0 \r\n", material_whole, false,
         "先頭の行数が 0 で、単価の行がありません。"},
        {"valkaro_price_count_6_of_26.png", " 6 " + rows, material_whole, false,
         "先頭の行数が 6 ですが、その後に単価の行が 26 行あります"},
        {"valkaro_price_beyond_amount.png", labour_whole, beyond, false, "円を超えています。"},
        {"valkaro_price_rewritten.png", labour_whole, material_whole, true, "1 秒待っても終わらなかったため"},
        {"valkaro_price_class_missing.png", Replaced(labour_whole, "S004", "S0X4"), material_whole, false,
         "TANKA17.tnk: 単価CODE S004 の行がありません（計算で使う職種の単価が読めません）。"},
        {"valkaro_price_code_nul.png",
         Replaced(labour_whole, "S004",
                  std::string("S0\0"
                              "4",
                              4)),
         material_whole, false, "行 14 の単価CODEは英数字だけの単価CODEではありません。"},
        {"valkaro_price_code_twice.png", Replaced(Replaced(labour_whole, "C010", "S004"), "35400", "99907"),
         material_whole, false,
         "行 10、14 は同じ単価CODE S004 で、単価が異なります（どの行の単価で計算するか決まりません）。"},
        {"valkaro_material_code_nul.png", labour_whole,
         Replaced(material_whole, "K210",
                  std::string("K2\0"
                              "0",
                              4)),
         false, "行 19 の単価CODEは英数字だけの単価CODEではありません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const test_support::Steady_Read_Times_Scope quick(test_support::Quick_Steady_Reads);
        test_support::Write_Bytes(labour, c.labour);
        test_support::Write_Bytes(material, c.material);
        if (c.rewritten)
            common::Set_Steady_Read_Hook([&](const fs::path& read) {
                if (read == labour) test_support::Write_Bytes(read, test_support::Read_Bytes(read) + "\r\n");
            });
        s.answers.warnings.clear();
        s.answers.ok_cancel.push_back(true);
        s.w->Run_Menu_Item("Main_calc");
        common::Set_Steady_Read_Hook({});
        ASSERT_EQ(s.answers.warnings.size(), 1u);
        EXPECT_TRUE(s.answers.warnings[0].contains(QString::fromStdString(c.reason)))
            << s.answers.warnings[0].toStdString();
        EXPECT_EQ(started, 0);
        Save_Warning(s.w.get(), s.answers.warnings[0], c.picture);
    }

    // As the program waits, for a master written a moment ago.
    const test_support::Steady_Read_Times_Scope own_times({});
    test_support::Write_Bytes(labour, labour_whole);
    test_support::Write_Bytes(material, material_whole);
    bool shown = false;
    QTimer::singleShot(500, [&] {
        QWidget* notice = QApplication::activeModalWidget();
        shown = notice && notice->objectName() == "Read_Wait_Notice";
        if (shown) Save(s.w.get(), "valkaro_price_read_wait.png");
    });
    s.answers.ok_cancel.push_back(true);
    s.w->Run_Menu_Item("Main_calc");
    EXPECT_TRUE(shown);
    EXPECT_EQ(started, 1);
}

// The labour master with a code given twice (C010's row made a second S004): at different prices the
// master tells it as it opens and after a save, and at the same prices after a save; the calculation on such
// a master tells the rows before it prices, and goes on.
TEST(ValkaroScreenshots, ALabourCodeGivenTwiceInItsMasterAndInTheCalculation) {
    Session s;
    s.Open_Sample();
    int started = 0;
    s.w->Set_Program_Starter(
        [&](const fs::path&, const QStringList&, const QStringList&) { return ++started > 0; });
    const fs::path labour = s.Data() / "TANKA17.tnk";
    const std::string twice = Replaced(test_support::Read_Bytes(labour), "C010", "S004");
    test_support::Write_Bytes(labour, Replaced(twice, "35400", "99907"));
    s.answers.files.push_back(QString::fromStdString(labour.string()));
    s.w->Run_Menu_Item("Tanka_open");
    auto* master = valkaro::calc::Find_Price_Form<valkaro::calc::tanka_main>(*s.w->Mdi());
    ASSERT_TRUE(master);
    ASSERT_EQ(s.answers.warnings.size(), 1u);
    EXPECT_TRUE(s.answers.warnings[0].contains("行 10、14 は同じ単価CODE S004 で、単価が異なります"))
        << s.answers.warnings[0].toStdString();
    Save_Box("valkaro_labour_master_code_twice_opened.png", [&] {
        valkaro::app::Standard_Dialogs().Warning(master, s.answers.warnings[0], "単価マスター");
    });
    ASSERT_TRUE(master->Save());
    ASSERT_EQ(s.answers.warnings.size(), 2u);
    EXPECT_TRUE(s.answers.warnings[1].contains("この単価ファイルでは計算できません。\nS004: 10 行目「"))
        << s.answers.warnings[1].toStdString();
    Save_Box("valkaro_labour_master_code_twice_saved.png", [&] {
        valkaro::app::Standard_Dialogs().Warning(master, s.answers.warnings[1], "単価マスター");
    });
    s.answers.ok_cancel.push_back(false);  // closed without writing the grid again
    ASSERT_TRUE(master->parentWidget()->close());
    QApplication::processEvents();

    test_support::Write_Bytes(
        labour, Replaced(Replaced(Replaced(twice, "35400", "33600"), "36100", "34300"), "36800", "35000"));
    s.answers.messages.clear();
    s.answers.warnings.clear();
    s.answers.ok_cancel.push_back(true);
    s.w->Run_Menu_Item("Main_calc");
    EXPECT_EQ(started, 1);
    ASSERT_FALSE(s.answers.messages.empty());
    EXPECT_TRUE(s.answers.messages[0].contains(
        "単価CODEが同じ行があります（単価も同じため、どの行でも同じ単価で計算します）。"))
        << s.answers.messages[0].toStdString();
    Save_Box("valkaro_labour_code_twice_run.png",
             [&] { valkaro::app::Standard_Dialogs().Message(s.w.get(), s.answers.messages[0], "委託計算"); });
}

// 新規作成, 道路予備設計（Ａ） ticked on 丘陵地 over 3 km with its lanes left unchosen, 計算表示: the run
// says which rate it took for the lanes, and hands the result on.
TEST(ValkaroScreenshots, ALaneClassLeftUnchosenIsToldAfterTheCalculation) {
    Session s;
    // The road table the build writes beside the shipped ones, as the installed program folder has it.
    fs::copy_file(fs::path(VALKARO_PROGRAM_DIR) / "roro17" / "SEKED-10.bug",
                  s.t.Path() / "Valkaro" / "roro17" / "SEKED-10.bug");
    int started = 0;
    ASSERT_NO_FATAL_FAILURE(New_Project(s, started));
    s.w->Show_Form("Data_sekkei_douro");
    auto* road = static_cast<valkaro::sekkei::Data_sekkei_douro*>(s.w->Loaded_Form("Data_sekkei_douro"));
    ASSERT_TRUE(road);
    road->Check1(2)->setChecked(true);
    road->Combo(0, 2)->setCurrentIndex(1);  // 丘陵地=5%
    road->Text(0, 2)->setText("3");
    ASSERT_EQ(road->Combo(0, 3)->currentIndex(), -1);  // 車線数 left unchosen
    Save(s.w.get(), "valkaro_unchosen_lanes_form.png");
    s.answers.messages.clear();
    s.answers.ok_cancel.push_back(true);
    s.w->Run_Menu_Item("Main_calc");
    EXPECT_EQ(started, 1);
    const auto told = std::find_if(s.answers.messages.begin(), s.answers.messages.end(),
                                   [](const QString& m) { return m.contains("選択されていない一覧"); });
    ASSERT_NE(told, s.answers.messages.end());
    EXPECT_TRUE(told->contains(
        "設計業務 道路設計「道路予備設計（Ａ）」: 車線数（1行目）が未選択のため「7～8=10%」の率 "
        "+10%で計算しました（入力画面「道路設計」）"))
        << told->toStdString();
    const QString text = *told;
    Save_Box("valkaro_unchosen_lanes_run.png",
             [&] { valkaro::app::Standard_Dialogs().Message(s.w.get(), text, "委託計算"); });
}

// A new project from 新規作成 with one road of the design ticked, its lists chosen and its length typed key
// by key, the road form left open; the programs a run hands its result on to counted in `started`.
void New_Design_Project_With_A_Road(Session& s, int& started) {
    ASSERT_NO_FATAL_FAILURE(New_Project(s, started));
    s.w->Nav().Node_Click("ae2");
    auto* road = static_cast<valkaro::sekkei::Data_sekkei_douro*>(s.w->Loaded_Form("Data_sekkei_douro"));
    ASSERT_TRUE(road);
    road->Check1(2)->setChecked(true);
    road->Combo(0, 2)->setCurrentIndex(1);
    road->Combo(0, 3)->setCurrentIndex(0);
    QTest::keyClicks(road->Text(0, 2), "3");
}

// 新規作成, 道路予備設計（Ａ） typed with its lists chosen and １）標準護岸詳細設計 ticked for 300 m with neither
// 片岸 nor 両岸 chosen, in a project whose 委託先 is left unchosen (as a project file may hold it): 計算表示
// names the banks with the table they took, which the program folder does not have, never as a table missing,
// and the design overhead with the rate it took.
TEST(ValkaroScreenshots, ARevetmentsBanksAndTheContractorLeftUnchosenAreToldAfterTheCalculation) {
    Session s;
    fs::copy_file(fs::path(VALKARO_PROGRAM_DIR) / "roro17" / "SEKED-10.bug",
                  s.t.Path() / "Valkaro" / "roro17" / "SEKED-10.bug");
    ASSERT_FALSE(fs::exists(s.t.Path() / "Valkaro" / "roro17" / "SEKEE-01.bug"));
    int started = 0;
    ASSERT_NO_FATAL_FAILURE(New_Design_Project_With_A_Road(s, started));
    s.w->Run_Menu_Item("data_se_kasen");
    QWidget* river = s.w->Loaded_Form("Data_sekkei_kasen");
    ASSERT_TRUE(river);
    river->findChild<QCheckBox*>("Check1(0)")->click();
    QTest::keyClicks(river->findChild<QLineEdit*>("Text1(0)"), "300");
    for (const char* bank : {"Option1(0)", "Option2(0)"})
        EXPECT_FALSE(river->findChild<QRadioButton*>(bank)->isChecked()) << bank;
    Save(s.w.get(), "valkaro_unchosen_banks_form.png");
    EXPECT_TRUE(valkaro::platform::Close_With_Frame(river));
    QApplication::processEvents();
    s.g->SEKI_JYOKEN_1.D2[1] = -1;
    s.answers.messages.clear();
    s.answers.ok_cancel.push_back(true);
    s.w->Run_Menu_Item("Main_calc");
    EXPECT_EQ(started, 1);
    for (const QString& m : s.answers.messages)
        EXPECT_FALSE(m.startsWith("次の歩掛ファイルが読めなかったため")) << m.toStdString();
    const auto told = std::find_if(s.answers.messages.begin(), s.answers.messages.end(),
                                   [](const QString& m) { return m.contains("選択されていない一覧"); });
    ASSERT_NE(told, s.answers.messages.end());
    const std::string table = (s.t.Path() / "Valkaro" / "roro17" / "SEKEE-01.bug").string();
    EXPECT_TRUE(told->contains(QString::fromStdString(
        "設計業務 河川構造物「護岸詳細設計 両岸」: １）標準護岸詳細設計の片岸・両岸が未選択のため「両岸」の歩掛 "
        "SEKEE-01.bugで計算するところ、その歩掛が読めないため計上していません（" +
        table + " がありません。）（入力画面「河川構造物設計」）")))
        << told->toStdString();
    EXPECT_TRUE(
        told->contains("設計業務 諸経費: 委託先が未選択のため「財団法人」の諸経費率で計算しました"
                       "（入力画面「条件入力」）"))
        << told->toStdString();
    const QString text = *told;
    Save_Box("valkaro_unchosen_banks_run.png",
             [&] { valkaro::app::Standard_Dialogs().Message(s.w.get(), text, "委託計算"); });
}

// 新規作成, 配水池 実施設計（基本設計） ticked for 2500 m3 of 配水池・調整池 and 土木 with no structure chosen, the
// form left by its close box, the project saved and opened again: the form shows no structure chosen, and
// 計算表示 says the reservoir was priced as ＲＣ, with the rates it took.
TEST(ValkaroScreenshots, AReservoirWithNoStructureChosenIsKeptSoAndToldAfterTheCalculation) {
    Session s;
    int started = 0;
    ASSERT_NO_FATAL_FAILURE(New_Project(s, started));
    s.w->Run_Menu_Item("Data_su_haisui");
    QWidget* form = s.w->Loaded_Form("Data_suido_haisui");
    ASSERT_TRUE(form);
    for (const char* tick : {"Check1(0)", "Check2(0)", "Check3(0)"}) form->findChild<QCheckBox*>(tick)->click();
    QTest::keyClicks(form->findChild<QLineEdit*>("Text1(0)"), "2500");
    Save(s.w.get(), "valkaro_reservoir_no_structure_form.png");
    EXPECT_TRUE(valkaro::platform::Close_With_Frame(form));
    QApplication::processEvents();
    s.answers.files.push_back(QString::fromStdString((s.t.Path() / "reservoir.ork").string()));
    ASSERT_TRUE(s.w->File_new_save());
    s.answers.files.push_back(QString::fromStdString((s.t.Path() / "reservoir.ork").string()));
    s.w->File_open();
    ASSERT_TRUE(s.w->New_Form());
    s.w->New_Form()->Command1(0)->click();
    QApplication::processEvents();
    s.w->Run_Menu_Item("Data_su_haisui");
    form = s.w->Loaded_Form("Data_suido_haisui");
    ASSERT_TRUE(form);
    for (const char* option : {"Option1(0)", "Option1(1)", "Option1(2)"})
        EXPECT_FALSE(form->findChild<QRadioButton*>(option)->isChecked()) << option;
    Save(s.w.get(), "valkaro_reservoir_no_structure_opened_again.png");
    s.answers.messages.clear();
    s.answers.ok_cancel.push_back(true);
    s.w->Run_Menu_Item("Main_calc");
    EXPECT_EQ(started, 1);
    const auto told = std::find_if(s.answers.messages.begin(), s.answers.messages.end(),
                                   [](const QString& m) { return m.contains("選択されていない一覧"); });
    ASSERT_NE(told, s.answers.messages.end());
    EXPECT_TRUE(told->contains("水道業務 配水池設計「配水池設計 実施設計（基本設計）」: "
                               "１）構造種類が未選択のため「ＲＣ」の補正（工種別 0.55、設計容量 "))
        << told->toStdString();
    const QString text = *told;
    Save_Box("valkaro_reservoir_no_structure_run.png",
             [&] { valkaro::app::Standard_Dialogs().Message(s.w.get(), text, "委託計算"); });
}

// 新規作成 on a program folder without the road design's table (the build writes it beside the shipped
// ones; here it is not there), 道路予備設計（Ａ） typed and 橋梁詳細設計 ticked with its bridge count alone,
// 計算表示: each thing left out is told once, in one message of its kind, the missing table with the item it
// left out under it, and the result is handed on.
TEST(ValkaroScreenshots, WhatADesignRunLeftOutIsToldOnceByItem) {
    Session s;
    ASSERT_FALSE(fs::exists(s.t.Path() / "Valkaro" / "roro17" / "SEKED-10.bug"));
    // Each form opened from its node of the tree, which stores the form open before it.
    int started = 0;
    ASSERT_NO_FATAL_FAILURE(New_Design_Project_With_A_Road(s, started));
    s.w->Nav().Node_Click("ae71");
    QWidget* bridge = s.w->Loaded_Form("DAta_sekkei_kyodai");
    ASSERT_TRUE(bridge);
    auto* detailed = bridge->findChild<QCheckBox*>("Check7(0)");
    auto* count = bridge->findChild<QLineEdit*>("Text4(0)");
    ASSERT_TRUE(detailed && count);
    detailed->setChecked(true);
    count->setText("1");
    s.answers.messages.clear();
    s.answers.warnings.clear();
    s.answers.ok_cancel.push_back(true);
    s.w->Run_Menu_Item("Main_calc");
    EXPECT_EQ(started, 1);
    // The warnings of the run, each of them once, and nothing shown beside them (every box the run shows is
    // one of them).
    EXPECT_EQ(s.answers.messages.size(), s.answers.warnings.size());
    std::vector<std::string> told;
    for (const QString& w : s.answers.warnings) told.push_back(w.toStdString());
    const auto with = [&](std::string_view heading) {
        return std::count_if(told.begin(), told.end(),
                             [&](const std::string& t) { return t.starts_with(heading); });
    };
    const std::string table = (s.t.Path() / "Valkaro" / "roro17" / "SEKED-10.bug").string();
    EXPECT_EQ(with("次の歩掛ファイルが読めなかったため"), 1);
    EXPECT_EQ(with("次の項目はチェックされ数量が入力されていますが"), 1);
    EXPECT_EQ(std::set<std::string>(told.begin(), told.end()).size(), told.size());
    const auto tables = std::find_if(told.begin(), told.end(), [](const std::string& t) {
        return t.starts_with("次の歩掛ファイルが読めなかったため");
    });
    ASSERT_NE(tables, told.end());
    EXPECT_EQ(*tables, "次の歩掛ファイルが読めなかったため、その項目は計算されていません。\n" + table + "（" +
                           table + " がありません。）\n　・設計業務 道路設計「道路予備設計（Ａ）」");
    EXPECT_NE(
        std::find(
            told.begin(), told.end(),
            "次の項目はチェックされ数量が入力されていますが、計算する項目が選ばれていないため計算されて"
            "いません。\n設計業務 橋梁詳細設計（橋数 1）: "
            "座標計算・施工計画・現地踏査・設計協議などの項目が選ばれていません（入力画面「橋梁予備設計」）"),
        told.end());
    Save_Warning(s.w.get(), QString::fromStdString(*tables), "valkaro_design_table_missing_by_item.png");
}

// The notice of a project save that could not keep who may write the project: another user's sample project
// that its owner and group write, saved by a user who may not give it back to them.
TEST(ValkaroScreenshots, ProjectSaveThatLeftItsWritersOut) {
    if (!test_support::Other_User_Available())
        GTEST_SKIP() << "needs root to save as a user who cannot keep the owner";
    Session s;
    s.Open_Sample();
    const fs::path project = s.Data() / test_support::Sample_Project;
    ASSERT_EQ(::chown(project.c_str(), 4242, 4242), 0);
    ASSERT_EQ(::chmod(project.c_str(), 0660), 0);
    const test_support::Without_Giving_Files_Away saver;
    ASSERT_TRUE(saver.Held());
    s.answers.files.push_back(QString::fromStdString(project.string()));
    ASSERT_TRUE(s.w->File_save());
    ASSERT_EQ(s.answers.messages.size(), 1u);
    EXPECT_TRUE(s.answers.warnings.empty());
    Save_Box("valkaro_save_writers_notice.png", [&] {
        valkaro::app::Standard_Dialogs().Message(s.w.get(), s.answers.messages[0], s.answers.titles[0]);
    });
}

// 計算表示 on the magnetic sample with a labour-table figure that is not a number (伐開's .3 written "abc"),
// a table that is not there and a table another program writes over at every read: the calculation goes on
// with the other items, tells each table with why it was not read and the items it left out, and hands the
// result on.
TEST(ValkaroScreenshots, LabourTablesThatDoNotReadAreToldWithWhy) {
    Session s;
    s.answers.files.push_back(QString::fromStdString((s.Data() / "サンプル磁気探査.ork").string()));
    s.w->File_open();
    int started = 0;
    s.w->Set_Program_Starter(
        [&](const fs::path&, const QStringList&, const QStringList&) { return ++started > 0; });
    const fs::path tables = s.Data().parent_path() / "roro17";
    const fs::path figure = tables / "JIKIA-00.bug", changing = tables / "JIKIA-40.bug";
    const fs::path gone = tables / "JIKIA-10.bug";
    fs::remove(gone);
    const common::Read_Result read = common::Read_Cp932_File(figure);
    ASSERT_TRUE(read.ok);
    ASSERT_TRUE(
        common::Write_Cp932_File(figure, Replaced(read.text, "伐開, 0  0  0  .3 ", "伐開, 0  0  0  abc "))
            .ok);
    const test_support::Steady_Read_Times_Scope quick(test_support::Quick_Steady_Reads);
    common::Set_Steady_Read_Hook([&](const fs::path& read_now) {
        if (read_now == changing)
            test_support::Write_Bytes(read_now, test_support::Read_Bytes(read_now) + "\r\n");
    });
    s.answers.warnings.clear();
    s.answers.ok_cancel.push_back(true);
    s.w->Run_Menu_Item("Main_calc");
    common::Set_Steady_Read_Hook({});
    ASSERT_EQ(s.answers.warnings.size(), 1u);
    const std::string told = s.answers.warnings[0].toStdString();
    const std::string item = "\n　・磁気探査業務 水平磁気探査（農林水産省）";
    EXPECT_EQ(told, "次の歩掛ファイルが読めなかったため、その項目は計算されていません。\n" + figure.string() +
                        "（4行目、BUKAKARI 1行目「伐開」の「abc」は数値ではありません）" + item + "「伐　採」\n" +
                        gone.string() + "（" + gone.string() + " がありません。）" + item + "「機材等運搬」\n" +
                        changing.string() + "（書き換えが続いていたため読めませんでした）" + item + "「探　査」");
    EXPECT_EQ(started, 1);
    Save_Warning(s.w.get(), s.answers.warnings[0], "valkaro_labour_tables_not_read.png");
}

namespace {

// The surveying travel calculator opened on `project` with a labour master that lacks one of its classes
// (S004 written S0X4): it tells why, as the calculation does, and 計算 computes nothing.
void Expect_Travel_Refuses_A_Master_Without_S004(const char* project, const char* picture) {
    SCOPED_TRACE(project);
    Session s;
    s.Open_Sample(project);
    const fs::path labour = s.Data() / "TANKA17.tnk";
    test_support::Write_Bytes(labour, Replaced(test_support::Read_Bytes(labour), "S004", "S0X4"));
    s.w->Run_Menu_Item("Data_so_jyoken");
    auto* conditions = s.w->Loaded_Form("Data_soku_jyoken");
    ASSERT_TRUE(conditions);
    QStringList told;
    const auto take_box = [&](const char* picture) {
        QTimer::singleShot(300, [&told, picture] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            told.push_back(box->text());
            if (picture) Save(box, picture);
            box->close();
        });
    };
    take_box(picture);
    conditions->findChild<QPushButton*>("Command2")->click();
    auto* travel = s.w->findChild<valkaro::soku::Data_soku_ryohi*>();
    ASSERT_TRUE(travel);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].toStdString(),
              "単価読込エラーです。\n" + labour.string() +
                  ": 単価CODE S004 の行がありません（計算で使う職種の単価が読めません）。\n"
                  "単価が正しく読めないため、旅費は計算できません。");
    const QString amount = conditions->findChild<QLineEdit*>("Text1(2)")->text();
    take_box(nullptr);
    travel->Command1_Click();
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[1], told[0]);
    EXPECT_EQ(conditions->findChild<QLineEdit*>("Text1(2)")->text(), amount);
    travel->Command2_Click(1);
    QApplication::processEvents();
}

}  // namespace

// On the sample whose surveying prices the class and on the magnetic sample, whose items price none of the
// travel's classes, alike.
TEST(ValkaroScreenshots, TheTravelCalculatorRefusesADamagedLabourMaster) {
    Expect_Travel_Refuses_A_Master_Without_S004(test_support::Sample_Project,
                                                "valkaro_travel_price_damage.png");
    Expect_Travel_Refuses_A_Master_Without_S004("サンプル磁気探査.ork",
                                                "valkaro_travel_price_damage_magnetic.png");
}

// Opening a project again whose result, left in the data folder, was edited while another project was open.
// The sample is calculated and saved, and let go by the toolbar's 開く of the magnetic sample; nimboEdit,
// started by hand, edits the sample's result (its write and its note, as it makes them). The menu's 開く of
// the sample then asks before its copy is put over that edit, and はい keeps the edit; the question is kept
// as a picture, over the main window.
TEST(ValkaroScreenshots, AProjectOpenedAgainAsksBeforeItsCopyIsPutOverItsEditedResult) {
    const Own_Runtime_Folder runtime;
    Session s;
    s.Open_Sample();
    s.w->Set_Program_Starter([](const fs::path&, const QStringList&, const QStringList&) { return true; });
    const fs::path data = s.Data(), result = data / "orsen_calc.dat",
                   project = data / test_support::Sample_Project;
    s.answers.ok_cancel.push_back(true);
    s.w->Run_Menu_Item("Main_calc");
    ASSERT_TRUE(test_support::Project_Owns_Result(*s.w));
    s.answers.warnings.clear();  // the design tables the shipped folder does not hold, told by the run
    s.answers.files.push_back(QString::fromStdString(project.string()));
    ASSERT_TRUE(s.w->File_save());
    const fs::path copy = valkaro::result_owner::Result_Copy_Name(project);
    ASSERT_EQ(test_support::Read_Bytes(copy), test_support::Read_Bytes(result));
    s.answers.files.push_back(QString::fromStdString((data / "サンプル磁気探査.ork").string()));
    s.w->Toolbar_Open();
    ASSERT_EQ(s.g->Project_Path, (data / "サンプル磁気探査.ork").string());

    ASSERT_NO_FATAL_FAILURE(test_support::Adjust_As_NimboEdit(result, 345679));
    const std::string edited = test_support::Read_Bytes(result);
    s.answers.asked.clear();
    s.answers.yes_no.push_back(true);
    s.answers.files.push_back(QString::fromStdString(project.string()));
    s.w->File_open();
    ASSERT_EQ(
        s.answers.asked,
        std::vector<QString>{QString::fromStdString(valkaro::result_owner::Newer_Own_Result_Question(result, copy))});
    EXPECT_EQ(test_support::Read_Bytes(result), edited);
    EXPECT_TRUE(s.answers.warnings.empty()) << s.answers.warnings.front().toStdString();
    Save_Box("valkaro_newer_own_result_question.png", [&] {
        valkaro::app::Standard_Dialogs().Yes_No(s.w.get(), s.answers.asked[0], "データ読込",
                                                s.answers.defaults.at(s.answers.asked[0]));
    });
}

// An adjustment of a let-go project's result, saved nowhere, is asked about after Valkaro was ended and
// started again, before a calculation of another project writes over it: the question names the project and
// its job name, and says how to keep it for good.
TEST(ValkaroScreenshots, ACalculationAsksBeforeItWritesOverAnAdjustmentSavedNowhere) {
    const Own_Runtime_Folder runtime;
    Session s;
    const auto no_programs = [](const fs::path&, const QStringList&, const QStringList&) { return true; };
    s.w->Set_Program_Starter(no_programs);
    const fs::path data = s.Data(), result = data / "orsen_calc.dat",
                   project = data / test_support::Sample_Project;
    s.Open_Sample();
    s.answers.ok_cancel.push_back(true);
    s.w->Run_Menu_Item("Main_calc");
    s.answers.files.push_back(QString::fromStdString(project.string()));
    ASSERT_TRUE(s.w->File_save());
    s.answers.files.push_back(QString::fromStdString((data / "サンプル磁気探査.ork").string()));
    s.w->Toolbar_Open();
    ASSERT_NO_FATAL_FAILURE(test_support::Adjust_As_NimboEdit(result, 345679));
    // Ended and started again.
    s.w->hide();
    s.w.reset();
    s.g = std::make_unique<valkaro::Global_Block>();
    s.w = std::make_unique<valkaro::app::orsen_main>(*s.g, s.answers);
    s.w->Set_Editor_Probe({[] { return false; }, [](float) {}, [] { return false; }});
    s.w->Set_Program_Starter(no_programs);
    s.w->resize(1024, 768);
    s.w->show();
    s.Open_Sample("サンプル磁気探査.ork");
    s.answers.asked.clear();
    s.answers.yes_no.push_back(true);
    s.w->Run_Menu_Item("Main_calc");
    ASSERT_EQ(s.answers.asked.size(), 1u);
    const QString question = s.answers.asked[0];
    EXPECT_TRUE(question.contains(QString::fromStdString("業務データ " + project.string())))
        << question.toStdString();
    Save_Box("valkaro_unsaved_result_question.png", [&] {
        valkaro::app::Standard_Dialogs().Yes_No(s.w.get(), question, "委託計算",
                                                s.answers.defaults.at(question));
    });
}

// A result copy goes with the project it was saved with, and an adjustment made after its project was let go
// is asked about before another project's copy goes over it. The surveying sample and the magnetic sample are
// calculated and saved in turn, the magnetic one let go (the toolbar's 開く of the soil sample) and its
// result adjusted in nimboEdit; opening the surveying sample asks, naming the magnetic project. The soil
// sample saved as the surveying sample's file sets the surveying copy aside and says where; that copy put
// back by hand is not taken by the soil project now standing there, which says why.
TEST(ValkaroScreenshots, ACopyGoesWithItsProjectAndALetGoProjectsAdjustmentIsAskedAbout) {
    const Own_Runtime_Folder runtime;
    Session s;
    s.w->Set_Program_Starter([](const fs::path&, const QStringList&, const QStringList&) { return true; });
    const fs::path data = s.Data(), result = data / "orsen_calc.dat";
    const fs::path survey = data / test_support::Sample_Project, magnetic = data / "サンプル磁気探査.ork",
                   soil = data / "サンプル地質.ork";
    const fs::path survey_copy = valkaro::result_owner::Result_Copy_Name(survey);
    const auto open = [&](const fs::path& file, bool toolbar) {
        s.answers.files.push_back(QString::fromStdString(file.string()));
        if (toolbar)
            s.w->Toolbar_Open();
        else
            s.w->File_open();
        ASSERT_EQ(s.g->Project_Path, file.string());
    };
    const auto calculate_and_save = [&](const fs::path& file) {
        s.answers.ok_cancel.push_back(true);
        s.w->Run_Menu_Item("Main_calc");
        ASSERT_TRUE(test_support::Project_Owns_Result(*s.w));
        s.answers.files.push_back(QString::fromStdString(file.string()));
        ASSERT_TRUE(s.w->File_save());
    };
    s.Open_Sample();
    ASSERT_NO_FATAL_FAILURE(calculate_and_save(survey));
    ASSERT_NO_FATAL_FAILURE(open(magnetic, true));
    ASSERT_NO_FATAL_FAILURE(calculate_and_save(magnetic));
    ASSERT_NO_FATAL_FAILURE(open(soil, true));
    ASSERT_NO_FATAL_FAILURE(test_support::Adjust_As_NimboEdit(result, 345679));
    const std::string adjusted = test_support::Read_Bytes(result);

    s.answers.asked.clear();
    s.answers.warnings.clear();
    s.answers.yes_no.push_back(true);
    ASSERT_NO_FATAL_FAILURE(open(survey, false));
    ASSERT_EQ(s.answers.asked.size(), 1u);
    const QString question = s.answers.asked[0];
    EXPECT_TRUE(question.contains(QString::fromStdString("業務データ " + magnetic.string())))
        << question.toStdString();
    EXPECT_EQ(test_support::Read_Bytes(result), adjusted);
    EXPECT_TRUE(s.answers.warnings.empty()) << s.answers.warnings.front().toStdString();
    Save_Box("valkaro_edited_let_go_result_question.png", [&] {
        valkaro::app::Standard_Dialogs().Yes_No(s.w.get(), question, "データ読込",
                                                s.answers.defaults.at(question));
    });

    // The soil sample saved over the surveying sample's file: the surveying copy goes aside.
    ASSERT_NO_FATAL_FAILURE(open(soil, true));
    const std::string survey_result = test_support::Read_Bytes(survey_copy);
    s.answers.messages.clear();
    s.answers.files.push_back(QString::fromStdString(survey.string()));
    ASSERT_TRUE(s.w->File_new_save());
    const fs::path aside = data / "サンプル測量（以前の計算結果）.dat";
    EXPECT_EQ(test_support::Read_Bytes(aside), survey_result);
    ASSERT_EQ(s.answers.messages.size(), 1u);
    const QString set_aside = s.answers.messages[0];
    EXPECT_TRUE(set_aside.contains(QString::fromStdString(aside.string()))) << set_aside.toStdString();
    Save_Box("valkaro_copy_set_aside.png",
             [&] { valkaro::app::Standard_Dialogs().Message(s.w.get(), set_aside, "データ保存"); });

    // Put back by hand beside the soil project that stands there now: not taken, and told why.
    fs::copy_file(aside, survey_copy);
    s.answers.warnings.clear();
    ASSERT_NO_FATAL_FAILURE(open(magnetic, true));
    ASSERT_NO_FATAL_FAILURE(open(survey, false));
    ASSERT_EQ(s.answers.warnings.size(), 1u);
    const QString not_its = s.answers.warnings[0];
    EXPECT_TRUE(not_its.startsWith(QString::fromStdString(survey_copy.string() + " は、業務データ ")))
        << not_its.toStdString();
    EXPECT_FALSE(test_support::Project_Owns_Result(*s.w));
    Save_Box("valkaro_copy_not_its_own.png",
             [&] { valkaro::app::Standard_Dialogs().Warning(s.w.get(), not_its, "データ読込"); });
}

// A figure the estimator typed that is no number stops the button pressed: the conditions form's 終了 and
// the soil table editor's ＯＫ leave the window open on the box, nothing stored or written, and the refusal
// is told where it was typed.
TEST(ValkaroScreenshots, ARefusedFigureStopsTheButtonPressed) {
    Session s;
    s.Open_Sample();
    s.w->Run_Menu_Item("Data_so_jyoken");
    auto* conditions = s.w->Loaded_Form("Data_soku_jyoken");
    ASSERT_TRUE(conditions);
    QLineEdit* travel = conditions->findChild<QLineEdit*>("Text1(2)");
    ASSERT_TRUE(travel);
    const QString amount = travel->text();
    travel->setFocus();
    test_support::Type_Over(travel, "１８５，００");
    s.answers.warnings.clear();
    QTest::mouseClick(conditions->Command1(2), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(s.answers.warnings, std::vector<QString>{test_support::Not_A_Number_Message("１８５，００")});
    EXPECT_EQ(s.w->Loaded_Form("Data_soku_jyoken"), conditions);
    EXPECT_EQ(travel->text(), amount);
    EXPECT_EQ(s.w->focusWidget(), travel);
    Save_Box("valkaro_refused_figure_form.png", [&] {
        valkaro::app::Standard_Dialogs().Warning(travel, s.answers.warnings[0], conditions->windowTitle());
    });

    s.w->Run_Menu_Item("main_dositu");
    auto* editor = s.w->findChild<valkaro::tables::Data_buka_dositu*>();
    ASSERT_TRUE(editor);
    for (auto [list, index] :
         {std::pair{editor->Combo2, 0}, {editor->Combo1[2], 3}, {editor->Combo1[1], 0}}) {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    ASSERT_EQ(editor->Shown_File(), "DOSIA-00.bug");
    const fs::path table = s.Data().parent_path() / "roro17" / "DOSIA-00.bug";
    const std::string before = test_support::Read_Bytes(table);
    QLineEdit* figure = editor->findChild<QLineEdit*>("Text3");
    ASSERT_TRUE(figure);
    const QString shown = figure->text();
    figure->setFocus();
    test_support::Type_Over(figure, "７．７７．");
    int asked = 0;
    editor->Ask_Overwrite = [&asked](const QString&, const QString&) { return ++asked > 0; };
    Save_Box("valkaro_refused_figure_table_editor.png",
             [&] { QTest::mouseClick(editor->Command1[0], Qt::LeftButton); });
    QApplication::processEvents();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(test_support::Read_Bytes(table), before);
    EXPECT_EQ(figure->text(), shown);
    EXPECT_EQ(s.w->focusWidget(), figure);
}

// 水道設計業務's table SUIDOA-01 with a figure typed over and ＯＫ not pressed: the question its close box
// asks, the one another content chosen asks, 計算表示's word that it priced the table on its file, and the
// editor still showing the figure typed.
TEST(ValkaroScreenshots, AFigureTypedIntoATableEditorAndNotWritten) {
    Session s;
    s.Open_Sample();
    int started = 0;
    s.w->Set_Program_Starter(
        [&started](const fs::path&, const QStringList&, const QStringList&) { return ++started > 0; });
    s.w->Run_Menu_Item("main_suido");
    auto* editor = s.w->findChild<valkaro::tables::Data_buka_suido*>();
    ASSERT_TRUE(editor);
    for (auto [list, index] : {std::pair{editor->Combo2, 0},
                               {editor->Combo1[2], 0},
                               {editor->Combo1[0], 0},
                               {editor->Combo1[1], 1}}) {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    ASSERT_EQ(editor->Shown_File(), "SUIDOA-01.bug");
    QLineEdit* figure = nullptr;
    for (QLineEdit* box : editor->Text1)
        if (!box->text().isEmpty() && box->text() != "0") {
            figure = box;
            break;
        }
    ASSERT_TRUE(figure);
    figure->setFocus();
    QTest::keyClick(figure, Qt::Key_A, Qt::ControlModifier);
    test_support::Type_Keys(figure, "1.9");
    QMdiSubWindow* frame = valkaro::platform::Area_Frame(editor);
    ASSERT_TRUE(frame);
    Save_Box("valkaro_unwritten_table_question.png", [&] { frame->close(); });
    QApplication::processEvents();
    ASSERT_TRUE(s.w->findChild<valkaro::tables::Data_buka_suido*>());
    EXPECT_EQ(figure->text(), "1.9");
    Save_Box("valkaro_unwritten_table_choice_question.png", [&] {
        editor->Combo1[1]->setCurrentIndex(0);
        emit editor->Combo1[1]->activated(0);
    });
    QApplication::processEvents();
    EXPECT_EQ(editor->Combo1[1]->currentIndex(), 1);
    EXPECT_EQ(editor->Shown_File(), "SUIDOA-01.bug");
    EXPECT_EQ(figure->text(), "1.9");

    s.answers.ok_cancel = {true};
    s.answers.yes_no = {true};
    s.answers.messages.clear();
    s.w->Run_Menu_Item("Main_calc");
    QApplication::processEvents();
    const auto told = std::find_if(s.answers.messages.begin(), s.answers.messages.end(),
                                   [](const QString& m) { return m.startsWith("次の歩掛の画面には"); });
    ASSERT_NE(told, s.answers.messages.end());
    Save_Warning(s.w.get(), *told, "valkaro_unwritten_table_calculation.png");
    Save(s.w.get(), "valkaro_unwritten_table_editor.png");
}

// The header form with a date typed and not yet taken, the same form after ＯＫ met a date that is none (its
// picker showing again the date it held, the form open), and the message that names the text.
TEST(ValkaroScreenshots, TheHeaderFormWithADateTypedAndOneRefused) {
    Session s;
    s.w->File_new();
    valkaro::app::orsen_new* form = s.w->New_Form();
    ASSERT_TRUE(form);
    form->Text1(0)->setText("橋梁補修詳細設計");
    form->DTPicker(1)->Show_Day(QDate(2026, 4, 1));
    form->DTPicker(2)->Show_Day(QDate(2027, 3, 19));
    form->DTPicker(3)->setFocus();
    test_support::Type_Keys(form->DTPicker(3), "2027/03/31");
    Save(s.w.get(), "valkaro_header_date_typed.png");
    EXPECT_EQ(form->DTPicker(3)->text(), "2027/03/31");

    test_support::Type_Keys(form->DTPicker(2), "2027/02/30");
    form->Command1(0)->click();
    ASSERT_EQ(s.answers.warnings.size(), 1u);
    ASSERT_EQ(s.w->New_Form(), form);
    Save(s.w.get(), "valkaro_header_date_refused_form.png");
    Save_Box("valkaro_header_date_refused.png", [&] {
        valkaro::app::Standard_Dialogs().Warning(form, s.answers.warnings[0], s.answers.titles[0]);
    });
}

// The open project's own adjustment, saved nowhere, asked about in place of the start question before its
// own calculation goes over it; and the question about another project's adjustment where that project's file
// now holds another project, which advises a copy of the file instead of opening it.
TEST(ValkaroScreenshots, TheOwnAdjustmentAndTheAdviceThatWorks) {
    Own_Runtime_Folder runtime;
    {
        Session s;
        s.w->Set_Program_Starter(
            [](const fs::path&, const QStringList&, const QStringList&) { return true; });
        const fs::path data = s.Data(), result = data / "orsen_calc.dat",
                       project = data / test_support::Sample_Project;
        s.Open_Sample();
        s.answers.ok_cancel.push_back(true);
        s.w->Run_Menu_Item("Main_calc");
        ASSERT_TRUE(test_support::Project_Owns_Result(*s.w));
        ASSERT_NO_FATAL_FAILURE(test_support::Adjust_As_NimboEdit(result, 345679));
        s.answers.asked.clear();
        s.answers.yes_no.push_back(false);
        s.w->Run_Menu_Item("Main_calc");
        const QString own = QString::fromStdString(
            valkaro::result_owner::Own_Adjustment_Question(result, s.g->Project_Header.Job_Name));
        ASSERT_EQ(s.answers.asked, std::vector<QString>{own});
        Save_Box("valkaro_own_adjustment_question.png", [&] {
            valkaro::app::Standard_Dialogs().Yes_No(s.w.get(), own, "委託計算", s.answers.defaults.at(own));
        });

        namespace owner = valkaro::result_owner;
        owner::Whose_Result unsaved;
        unsaved.owner = owner::Result_Stamp{};
        unsaved.owner->project = owner::See_File(project);
        unsaved.project = owner::Owner_Project::Saved_Over;
        const QString saved_over = QString::fromStdString(
            owner::Unsaved_Result_Question(result, unsaved, s.g->Project_Header.Job_Name, data / "サンプル地質.dat",
                                           "開いた業務の計算結果のコピーは戻しません。"));
        Save_Box("valkaro_adjustment_of_a_project_saved_over.png", [&] {
            valkaro::app::Standard_Dialogs().Yes_No(s.w.get(), saved_over, "データ読込",
                                                    common::Default_Answer::Accept);
        });
        // Calculated from entries never saved, then edited; and a result no stamp tells of.
        unsaved.owner->project.digest.reset();
        unsaved.project = owner::Owner_Project::Entries_Unsaved;
        const QString entries_unsaved = QString::fromStdString(owner::Unsaved_Result_Question(
            result, unsaved, s.g->Project_Header.Job_Name, data / "サンプル磁気探査.dat",
            "開いた業務の計算結果のコピーは戻しません。"));
        Save_Box("valkaro_adjustment_of_entries_never_saved.png", [&] {
            valkaro::app::Standard_Dialogs().Yes_No(s.w.get(), entries_unsaved, "データ読込",
                                                    common::Default_Answer::Accept);
        });
        const QString cannot_tell = QString::fromStdString(
            owner::Unsaved_Result_Question(result, {}, s.g->Project_Header.Job_Name, {}, "計算しません。"));
        Save_Box("valkaro_result_that_cannot_be_told.png", [&] {
            valkaro::app::Standard_Dialogs().Yes_No(s.w.get(), cannot_tell, "委託計算",
                                                    common::Default_Answer::Accept);
        });
        for (const auto& [name, question] :
             {std::pair{"valkaro_own_result_edited.png",
                        owner::Newer_Own_Result_Question(result, data / "サンプル磁気探査.dat")},
              std::pair{"valkaro_own_result_not_edited.png",
                        owner::Own_Result_As_Left_Question(result, data / "サンプル磁気探査.dat")},
              std::pair{"valkaro_own_result_over_an_adjusted_copy.png",
                        owner::Own_Result_Over_Edited_Copy_Question(result, data / "サンプル磁気探査.dat",
                                                                    owner::Edit_Known::Yes)},
              std::pair{"valkaro_edited_result_over_an_adjusted_copy.png",
                        owner::Newer_Own_Result_Question(result, data / "サンプル磁気探査.dat",
                                                         owner::Edit_Known::Yes)},
              std::pair{"valkaro_again_entries_changed.png", owner::Again_Question(true, owner::Edit_Known::No)},
              std::pair{"valkaro_again_entries_changed_and_edited.png",
                        owner::Again_Question(true, owner::Edit_Known::Yes)},
              std::pair{"valkaro_own_adjustment_entries_changed.png",
                        owner::Own_Adjustment_Question(result, s.g->Project_Header.Job_Name, true)}}) {
            Save_Box(name, [&] {
                valkaro::app::Standard_Dialogs().Yes_No(s.w.get(), QString::fromStdString(question), "データ読込",
                                                        common::Default_Answer::Accept);
            });
        }
        Save_Warning(s.w.get(),
                     QString::fromStdString(owner::Copy_Behind_Its_Save_Message(
                         data / "サンプル磁気探査.dat", data / "サンプル磁気探査.ork", result)),
                     "valkaro_copy_behind_its_save.png");
    }
}

// "１２３ａ" typed over the surveying conditions' 185000, then a node of the tree clicked: the form stays
// on the box showing 185000 and no other form opens. Then 1200 typed over a row of 開削工法 and the toolbar's
// データ入力: the control-point form alone stands where the open-cut form stood.
TEST(ValkaroScreenshots, ARefusedFigureStopsATreeClickAndDataEntryLeavesNoFormBehind) {
    {
        Session s;
        s.Open_Sample();
        s.w->Run_Menu_Item("Data_so_jyoken");
        QApplication::processEvents();
        auto* conditions = s.w->Loaded_Form("Data_soku_jyoken");
        ASSERT_TRUE(conditions);
        QLineEdit* travel = conditions->findChild<QLineEdit*>("Text1(2)");
        ASSERT_TRUE(travel);
        travel->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(travel, Qt::Key_A, Qt::ControlModifier);
        test_support::Type_Keys(travel, "１２３ａ");
        Click_Tree_Node(*s.w, "as2");
        EXPECT_TRUE(s.w->Loaded_Form("Data_soku_jyoken"));
        EXPECT_FALSE(s.w->Loaded_Form("Data_soku_kijyun"));
        EXPECT_EQ(travel->text(), "185000");
        Save(s.w.get(), "valkaro_refused_figure_tree_click.png");
    }
    Session water;
    water.Open_Sample("サンプル水道.ork");
    ASSERT_TRUE(test_support::Type_Open_Cut_Length(*water.w, "1200"));
    water.w->Toolbar_Button("データ入力")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(water.w->Loaded_Form("Data_suido_kaisaku"));
    EXPECT_TRUE(water.w->Loaded_Form("Data_soku_kijyun"));
    Save(water.w.get(), "valkaro_data_entry_closes_the_open_form.png");
}

// The agricultural sample's ほ場整備 基本設計: its stored correction factors shown as stored, 0 on the steps
// it leaves unticked, and a 0 typed over a factor refused with the box keeping its 1; then its 条件入力 shown
// beside the header form 開く leaves open, each with its own record's name.
TEST(ValkaroScreenshots, AZeroFactorTypedIsRefusedAndAFormBesideTheHeaderKeepsItsName) {
    {
        Session s;
        s.Open_Sample("サンプル農林測量.ork");
        s.w->Run_Menu_Item("Data_norin_se_hojyou");
        QApplication::processEvents();
        auto* form = s.w->Loaded_Form("Data_norin_sekkei_hojyou");
        ASSERT_TRUE(form);
        QLineEdit* factor = form->findChild<QLineEdit*>("Text5(0)");
        ASSERT_TRUE(factor);
        EXPECT_EQ(factor->text(), "1");
        EXPECT_EQ(form->findChild<QLineEdit*>("Text5(1)")->text(), "0");
        factor->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(factor, Qt::Key_A, Qt::ControlModifier);
        test_support::Type_Keys(factor, "0");
        s.answers.warnings.clear();
        QTest::keyClick(factor, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(s.answers.warnings.size(), 1u);
        EXPECT_EQ(factor->text(), "1");
        EXPECT_EQ(s.w->focusWidget(), factor);
        Save(s.w.get(), "valkaro_stored_zero_factors.png");
        Save_Box("valkaro_refused_zero_factor.png", [&] {
            valkaro::app::Standard_Dialogs().Warning(factor, s.answers.warnings[0], form->windowTitle());
        });
    }
    Session s;
    s.answers.files.push_back(QString::fromStdString((s.Data() / "サンプル農林測量.ork").string()));
    s.w->File_open();
    ASSERT_TRUE(s.w->New_Form());
    s.w->Show_Form("Data_norin_sekkei_jyoken");
    QApplication::processEvents();
    auto* conditions = s.w->Loaded_Form("Data_norin_sekkei_jyoken");
    ASSERT_TRUE(conditions);
    EXPECT_EQ(conditions->findChild<QLineEdit*>("Text1(0)")->text(), "サンプル測量業務");
    EXPECT_EQ(s.w->New_Form()->Text1(0)->text(), "サンプル農林測量業務");
    Save(s.w.get(), "valkaro_conditions_beside_the_header.png");
}

// The agricultural survey sample with the correction of a ticked consolidation step stored as 0, as an earlier
// version let it be typed: 計算表示 prices the step at 1 and names it after the run with its factor.
TEST(ValkaroScreenshots, ACorrectionStoredAs0IsNamedAfterTheCalculation) {
    Session s;
    s.Open_Sample("サンプル農林測量.ork");
    auto& r = s.g->NSEKI_HOJYOU;
    int step = 0;
    for (int k = 1; k <= 52 && step == 0; ++k)
        if (r.I1[static_cast<std::size_t>(k)] == 1 && r.D1[static_cast<std::size_t>(k)] != 0) step = k;
    ASSERT_NE(step, 0);
    r.D2[static_cast<std::size_t>(step)] = 0;
    s.answers.messages.clear();
    s.answers.ok_cancel.push_back(true);
    s.answers.yes_no.push_back(true);
    s.w->Run_Menu_Item("Main_calc");
    const auto told = std::find_if(s.answers.messages.begin(), s.answers.messages.end(),
                                   [](const QString& m) { return m.contains("補正係数が 0"); });
    ASSERT_NE(told, s.answers.messages.end());
    EXPECT_EQ(std::count_if(s.answers.messages.begin(), s.answers.messages.end(),
                            [](const QString& m) { return m.contains("補正係数 0"); }),
              1);
    const QString text = *told;
    Save_Box("valkaro_factor_priced_as_one.png",
             [&] { valkaro::app::Standard_Dialogs().Message(s.w.get(), text, "委託計算"); });
}
