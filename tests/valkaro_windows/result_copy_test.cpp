// What a save puts beside a project, with Valkaro's main window and the program nimboEdit itself on a copy
// of the built program folder: the calculation hands its result on to nimboEdit (or, for a summary
// statement, which goes to brevak, the estimator starts nimboEdit by hand on it), the estimator edits there
// or not, and Valkaro's editor check closes it as it does before a save. The save puts what nimboEdit wrote
// beside the project, opening the project again brings that back, and 計算表示 > いいえ hands it on. A
// result that is not the project's stands there instead (another user's file, one chosen with Ｅｄｉｔで開く
// and edited): the copy beside the project stays as it was, and the save says why.
#include "result_copy_session.h"

namespace {

using namespace result_copy_session;

// Detail type: the calculation's hand-off starts nimboEdit, which is edited (調整額 100,000) or not, and
// Valkaro's save closes it through the editor check; the save copies what nimboEdit wrote beside the
// project. Reopened, the project brings it back, and 計算表示 > いいえ hands it on: nimboEdit shows the
// edited statement. Summary type: brevak is handed the result; the estimator starts nimboEdit on it by
// hand, while it is the project's; the save copies what nimboEdit wrote, and reopening brings it back.
// (The save used to leave the .dat beside the project as it was, or not make it at all, without a word.)
TEST(ResultCopy, WhatNimboEditWroteOverTheProjectsResultIsSavedBesideIt) {
    struct Case {
        Statement type;
        bool edited;
    };
    for (const Case& c : {Case{Statement::Detail, true}, Case{Statement::Detail, false},
                          Case{Statement::Summary, true}, Case{Statement::Summary, false}}) {
        SCOPED_TRACE(std::string(c.type == Statement::Detail ? "detail" : "summary") +
                     (c.edited ? ", edited" : ", not edited"));
        Valkaro_And_Editor v(c.edited ? NIMBO_EDIT_ADJUSTING : NIMBO_EDIT);
        ASSERT_NO_FATAL_FAILURE(v.Open(c.type));
        ASSERT_FALSE(fs::exists(v.copy));
        v.Calculate();
        ASSERT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
        ASSERT_TRUE(test_support::Project_Owns_Result(*v.w));
        const std::string calculated = test_support::Read_Bytes(v.result);
        const common::File_Version calculated_version = common::Version_Of(v.result);
        if (c.type == Statement::Summary) {
            EXPECT_EQ(v.handed_to_brevak.size(), 1u);
            ASSERT_NO_FATAL_FAILURE(v.Start_Editor_By_Hand());
        }
        ASSERT_TRUE(v.Editor_Listening());
        EXPECT_EQ(Statement_Of(v.result).Statement_Head.Adjust_Amount, 0);

        ASSERT_TRUE(v.Save());
        EXPECT_FALSE(v.Editor_Running());
        EXPECT_TRUE(v.answers.messages.empty()) << v.answers.messages.front().toStdString();
        const std::string written = test_support::Read_Bytes(v.result);
        EXPECT_NE(common::Version_Of(v.result), calculated_version);  // nimboEdit wrote it
        ASSERT_TRUE(fs::exists(v.copy));
        EXPECT_EQ(test_support::Read_Bytes(v.copy), written);
        EXPECT_EQ(Statement_Of(v.copy).Statement_Head.Adjust_Amount, c.edited ? Typed_Adjustment : 0);
        if (c.edited) {
            EXPECT_NE(written, calculated);
        }

        // Another result in the data folder meanwhile; opening the project brings its own back.
        test_support::Write_Bytes(v.result, "ほかの業務の計算結果\r\n");
        ASSERT_NO_FATAL_FAILURE(v.Open(c.type));
        EXPECT_TRUE(v.answers.messages.empty()) << v.answers.messages.front().toStdString();
        EXPECT_EQ(test_support::Read_Bytes(v.result), written);
        if (c.type == Statement::Summary) continue;

        // 計算表示 > いいえ hands it on to nimboEdit, which shows it as it read it (its snapshot).
        v.Install_Editor(NIMBO_EDIT);
        const fs::path snapshot = v.data / "orsen_calc.tmp";
        fs::remove(snapshot);
        v.Calculate(false);
        EXPECT_TRUE(v.answers.messages.empty()) << v.answers.messages.front().toStdString();
        ASSERT_TRUE(v.Editor_Listening());
        EXPECT_EQ(Statement_Of(snapshot).Statement_Head.Adjust_Amount, c.edited ? Typed_Adjustment : 0);
        EXPECT_TRUE(v.w->Editor_Check(0.2f));
    }
}

// An adjustment made in nimboEdit after the last save belongs to the project until the estimator lets it go.
// The estimator calculates, adjusts 100,000 in nimboEdit and saves (Valkaro's editor check closes it); then
// looks again (計算表示 > いいえ in the detail type, nimboEdit started by hand in the summary type), adjusts
// 200,000 and closes nimboEdit as Valkaro closes it. 計算表示 > いいえ (the toolbar's in the summary type)
// shows that result as it stands; 開く of this project or another, 閉じる, 新規作成 and Ｅｄｉｔで開く each
// ask as for changed entries, and キャンセル keeps everything; 閉じる answered 保存 puts it beside the
// project, and opening the project again brings the 200,000 back. (Each of those used to put the saved copy
// with 100,000 over it without a word.)
TEST(ResultCopy, AnAdjustmentMadeSinceTheLastSaveIsKeptUntilTheEstimatorLetsItGo) {
    for (const Statement type : {Statement::Detail, Statement::Summary}) {
        const bool detail = type == Statement::Detail;
        SCOPED_TRACE(detail ? "detail" : "summary");
        Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
        v.env.Set("VALKARO_TEST_ADJUSTMENT", "100000");
        ASSERT_NO_FATAL_FAILURE(v.Open(type));
        v.Calculate();
        if (!detail) {
            ASSERT_NO_FATAL_FAILURE(v.Start_Editor_By_Hand());
        }
        ASSERT_TRUE(v.Editor_Listening());
        ASSERT_TRUE(v.Save());
        ASSERT_EQ(Statement_Of(v.copy).Statement_Head.Adjust_Amount, 100000);

        // Looked at again and adjusted once more, then nimboEdit closed as Valkaro closes it.
        v.env.Set("VALKARO_TEST_ADJUSTMENT", "200000");
        if (detail) {
            v.Calculate(false);
        } else {
            ASSERT_NO_FATAL_FAILURE(v.Start_Editor_By_Hand());
        }
        ASSERT_TRUE(v.Editor_Listening());
        ASSERT_TRUE(v.w->Editor_Check(0.2f));
        const std::string adjusted = test_support::Read_Bytes(v.result);
        ASSERT_EQ(Statement_Of(v.result).Statement_Head.Adjust_Amount, 200000);
        v.Install_Editor(NIMBO_EDIT);
        v.answers.messages.clear();
        v.answers.asked.clear();

        // 計算表示 > いいえ shows it as it stands.
        v.handed_to_brevak.clear();
        if (detail) {
            const fs::path snapshot = v.data / "orsen_calc.tmp";
            fs::remove(snapshot);
            v.Calculate(false);
            ASSERT_TRUE(v.Editor_Listening());
            EXPECT_EQ(Statement_Of(snapshot).Statement_Head.Adjust_Amount, 200000);
            EXPECT_TRUE(v.w->Editor_Check(0.2f));
        } else {
            v.answers.yes_no.push_back(false);
            v.w->Toolbar_Calc();
            EXPECT_EQ(v.handed_to_brevak,
                      std::vector<std::string>{common::Handed_Version_Entry(common::Version_Of(v.result))});
        }
        EXPECT_TRUE(v.answers.messages.empty()) << v.answers.messages.front().toStdString();
        EXPECT_EQ(test_support::Read_Bytes(v.result), adjusted);

        // Each command that lets the project go asks, and キャンセル keeps the result and the project.
        const QString asked = Result_Unsaved_Question;
        const fs::path other = v.data / "サンプル測量.ork";
        const std::pair<const char*, std::function<void()>> commands[] = {
            {"開く",
             [&] {
                 v.answers.files.push_back(QString::fromStdString(v.project.string()));
                 v.w->File_open();
             }},
            {"開く（ほかの業務）",
             [&] {
                 v.answers.files.push_back(QString::fromStdString(other.string()));
                 v.w->File_open();
             }},
            {"ツールバーの開く",
             [&] {
                 v.answers.files.push_back(QString::fromStdString(v.project.string()));
                 v.w->Toolbar_Open();
             }},
            {"閉じる", [&] { v.w->File_close(); }},
            {"新規作成", [&] { v.w->File_new(); }},
            {"Ｅｄｉｔで開く",
             [&] {
                 v.answers.files.push_back(QString::fromStdString(
                     (fs::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc" / "sample_detail.dat").string()));
                 v.w->Run_Menu_Item("Edit_open");
             }},
        };
        for (const auto& [name, command] : commands) {
            SCOPED_TRACE(name);
            v.answers.asked.clear();
            v.answers.files.clear();
            v.answers.save_choices.push_back(valkaro::app::Dialogs::Save_Choice::Cancel);
            command();
            EXPECT_EQ(v.answers.asked, std::vector<QString>{asked});
            EXPECT_EQ(test_support::Read_Bytes(v.result), adjusted);
            EXPECT_EQ(v.g->Project_Path, v.project.string());
        }

        // 閉じる, answered 保存: the result goes beside the project; opening it again asks nothing and brings
        // the 200,000 back.
        v.answers.asked.clear();
        v.answers.save_choices.push_back(valkaro::app::Dialogs::Save_Choice::Save);
        v.answers.files.push_back(QString::fromStdString(v.project.string()));
        v.w->File_close();
        EXPECT_EQ(v.answers.asked, std::vector<QString>{asked});
        EXPECT_EQ(test_support::Read_Bytes(v.copy), adjusted);
        v.answers.asked.clear();
        ASSERT_NO_FATAL_FAILURE(v.Open(type));
        EXPECT_TRUE(v.answers.asked.empty()) << v.answers.asked.front().toStdString();
        EXPECT_EQ(Statement_Of(v.result).Statement_Head.Adjust_Amount, 200000);
        EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
    }
}

// The editor's last save is kept across the toolbar's 開く, and across a project opened again. The estimator
// calculates, adjusts 123,457 in nimboEdit and saves; looks again (計算表示 > いいえ), adjusts 234,568 and
// leaves nimboEdit open. The toolbar's 開く closes nimboEdit first, as the menu's does, so that its save is
// asked about (it used to ask nothing, and the next 開く put the copy with 123,457 over it). Then the other
// project is open and nimboEdit, started by hand, edits this project's result, which the toolbar's 開く left
// in the data folder: opening this project again asks before its copy is put over that edit. はい keeps it as
// the project's own (an unsaved change, asked about when it is let go); いいえ, or 変更を破棄 when it was let
// go, puts the copy back.
TEST(ResultCopy, TheEditorsLastSaveIsKeptAcrossTheToolbarsOpenAndAProjectOpenedAgain) {
    Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
    const fs::path other = v.data / "サンプル測量.ork";
    const QString save_question = Result_Unsaved_Question;
    const auto adjustment = [&] { return Statement_Of(v.result).Statement_Head.Adjust_Amount; };
    const auto project = [&] { return QString::fromStdString(v.project.string()); };
    const auto other_project = [&] { return QString::fromStdString(other.string()); };
    // nimboEdit started by hand while the other project is open, adjusting this project's result.
    const auto edit_by_hand = [&](const char* amount) {
        v.env.Set("VALKARO_TEST_ADJUSTMENT", amount);
        ASSERT_NO_FATAL_FAILURE(v.Start_Editor_By_Hand());
        ASSERT_TRUE(v.Editor_Listening());
        ASSERT_TRUE(v.w->Editor_Check(0.2f));
    };
    const auto newer_question = [&] {
        return QString::fromStdString(
            v.result.string() +
            " は、nimboEdit で編集した、この業務の計算結果です（保存してある" +
            "計算結果のコピー " + v.copy.string() + " とは異なります）。\n" +
            "計算結果のコピーには、nimboEdit で編集した内容（調整額など）があります。この計算結果を残すと、" +
            "次に保存するときにその内容はなくなります。\nこの計算結果を残しますか？\n\n" +
            "はい：この計算結果を残します（保存していない変更になります）。\n" +
            "いいえ：計算結果のコピーで置き換えます。この計算結果への変更は失われます。");
    };
    // ファイル→開く of this project while the other is open, answering that question with `keep`.
    const auto open_again = [&](bool keep) {
        v.answers.asked.clear();
        v.answers.yes_no.push_back(keep);
        v.answers.files.push_back(project());
        v.w->File_open();
        EXPECT_EQ(v.answers.asked, std::vector<QString>{newer_question()});
    };

    v.env.Set("VALKARO_TEST_ADJUSTMENT", "123457");
    ASSERT_NO_FATAL_FAILURE(v.Open(Statement::Detail));
    v.Calculate();
    ASSERT_TRUE(v.Editor_Listening());
    ASSERT_TRUE(v.Save());
    ASSERT_EQ(Statement_Of(v.copy).Statement_Head.Adjust_Amount, 123457);
    v.env.Set("VALKARO_TEST_ADJUSTMENT", "234568");
    v.Calculate(false);
    ASSERT_TRUE(v.Editor_Listening());

    // The toolbar's 開く of the other project: nimboEdit goes first, and its save is asked about.
    v.answers.asked.clear();
    v.answers.save_choices.push_back(valkaro::app::Dialogs::Save_Choice::Cancel);
    v.answers.files.push_back(other_project());
    v.w->Toolbar_Open();
    EXPECT_FALSE(v.Editor_Running());
    EXPECT_EQ(v.answers.asked, std::vector<QString>{save_question});
    EXPECT_EQ(adjustment(), 234568);
    EXPECT_EQ(v.g->Project_Path, v.project.string());
    // 保存 this time: the copy takes 234,568 and the other project opens, the result file left as it is.
    v.answers.asked.clear();
    v.answers.save_choices.push_back(valkaro::app::Dialogs::Save_Choice::Save);
    v.answers.files = {other_project(), project()};
    v.w->Toolbar_Open();
    EXPECT_EQ(v.answers.asked, std::vector<QString>{save_question});
    EXPECT_EQ(Statement_Of(v.copy).Statement_Head.Adjust_Amount, 234568);
    ASSERT_EQ(v.g->Project_Path, other.string());

    // Edited by hand meanwhile; opened again, はい keeps the edit as the project's own, not yet saved.
    ASSERT_NO_FATAL_FAILURE(edit_by_hand("345679"));
    ASSERT_EQ(adjustment(), 345679);
    open_again(true);
    EXPECT_EQ(adjustment(), 345679);
    ASSERT_EQ(v.g->Project_Path, v.project.string());
    // So letting the project go asks; 変更を破棄 lets it go, and opening it again brings the copy back
    // unasked.
    v.answers.asked.clear();
    v.answers.save_choices.push_back(valkaro::app::Dialogs::Save_Choice::Discard);
    v.answers.files.push_back(other_project());
    v.w->Toolbar_Open();
    EXPECT_EQ(v.answers.asked, std::vector<QString>{save_question});
    v.answers.asked.clear();
    v.answers.files.push_back(project());
    v.w->File_open();
    EXPECT_TRUE(v.answers.asked.empty()) << v.answers.asked.front().toStdString();
    EXPECT_EQ(adjustment(), 234568);

    // Edited by hand once more while the other project is open; いいえ puts the copy back.
    v.answers.files.push_back(other_project());
    v.w->Toolbar_Open();
    ASSERT_EQ(v.g->Project_Path, other.string());
    ASSERT_NO_FATAL_FAILURE(edit_by_hand("456790"));
    open_again(false);
    EXPECT_EQ(adjustment(), 234568);
    EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
}

// A project let go is known again by its file, not by the path it is opened through. The estimator
// calculates and saves, opens the other project (the toolbar's 開く leaves the result as it is), and then the
// project's result is adjusted in nimboEdit started by hand, or its copy put back to an older result (the
// project file being one of an earlier version, which notes no copy). Opening the project again asks before
// the copy goes over its own result, and says truly why they differ: edited after it was closed, or as it
// was left, the copy of a file of an earlier version perhaps holding an adjustment; opened through a hard link of another name, whose copy is not there, the result stays the
// project's own as it is; a project file of other contents another program put at the name meanwhile is
// another project: the first one's result is not its own, and its copy comes back unasked. (Known by the
// path, the link lost the result and the file put there was offered the first project's result; the
// question for a result as it was left was never checked.)
TEST(ResultCopy, AProjectLetGoIsKnownAgainByItsFileNotItsPath) {
    enum class Since { Edited, Copy_Older };
    enum class Asked { Nothing, Edited_Since, As_Left };
    struct Case {
        const char* name;
        const char* opened;  // the name the project is opened through, beside it
        bool replaced;       // a project file of other contents another program put at its name meanwhile
        Since since;
        Asked asked;
    };
    const Case cases[] = {
        {"the same file, its result edited since", "サンプル磁気探査.ork", false, Since::Edited,
         Asked::Edited_Since},
        {"the same file of an earlier version, its copy older", "サンプル磁気探査.ork", false,
         Since::Copy_Older, Asked::As_Left},
        {"a hard link", "リンク.ork", false, Since::Edited, Asked::Nothing},
        {"another file at the name", "サンプル磁気探査.ork", true, Since::Copy_Older, Asked::Nothing},
    };
    const std::string older = "以前の計算結果\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
        // Handed on to brevak, which is only noted.
        ASSERT_NO_FATAL_FAILURE(v.Open_Calculate_Save(Statement::Summary));
        if (c.since == Since::Copy_Older) {
            ASSERT_NO_FATAL_FAILURE(test_support::Without_Copy_Note(v.project));
        }
        v.Open_File(v.data / "サンプル測量.ork", true);
        if (c.since == Since::Edited) {
            ASSERT_NO_FATAL_FAILURE(v.Edit_By_Hand("345679"));
        } else {
            test_support::Write_Bytes(v.copy, older);
        }
        const std::string standing = test_support::Read_Bytes(v.result);
        const fs::path opened = v.data / c.opened;
        if (opened != v.project) fs::create_hard_link(v.project, opened);
        if (c.replaced) {
            const fs::path other = v.data / "置き換え.ork";
            fs::copy_file(v.data / "サンプル地質.ork", other);
            fs::rename(other, v.project);
        }
        v.answers.asked.clear();
        v.answers.yes_no.push_back(true);
        v.Open_File(opened);
        std::vector<QString> asked;
        if (c.asked == Asked::Edited_Since)
            asked.push_back(
                QString::fromStdString(valkaro::result_owner::Newer_Own_Result_Question(v.result, v.copy, Copy_Adjusted(v.copy))));
        // A copy of a file of an earlier version may hold an adjustment: the question says so.
        if (c.asked == Asked::As_Left)
            asked.push_back(QString::fromStdString(valkaro::result_owner::Own_Result_Over_Edited_Copy_Question(
                v.result, v.copy, valkaro::result_owner::Edit_Known::Unknown)));
        EXPECT_EQ(v.answers.asked, asked);
        // The project's own: the result kept, or its copy brought back.
        EXPECT_TRUE(test_support::Project_Owns_Result(*v.w));
        EXPECT_EQ(test_support::Read_Bytes(v.result), c.replaced ? older : standing);
        EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
    }
}

// A let-go project's result goes back to that project file alone. The magnetic sample is calculated and
// saved, then let go by 開く of the surveying sample; its file is removed and a soil project's file is made
// in the folder at the device and inode it freed (or the soil project is written over the magnetic file where
// it stands). Opening the soil project asks nothing and takes nothing of the magnetic estimate: with a copy
// of its own beside it, that copy comes back; without one, the data folder's result is no result of the soil
// project, and 名前を付けて保存 writes no copy of it. (Known by device and inode alone, the magnetic estimate
// became the soil project's: saved as its copy byte for byte, or offered over its copy with the untrue
// question that it had been edited after the soil project was closed.)
TEST(ResultCopy, ALetGoResultGoesBackToThatProjectFileAlone) {
    struct Case {
        const char* name;
        bool in_place;  // the soil project written over the magnetic file where it stands
        bool own_copy;  // the soil project has a result copy of its own beside it
    };
    const Case cases[] = {
        {"made at the freed inode, no copy of its own", false, false},
        {"made at the freed inode, a copy of its own", false, true},
        {"written over the magnetic file, no copy of its own", true, false},
    };
    const std::string soil_result = "地質調査の業務の計算結果\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Valkaro_And_Editor v(NIMBO_EDIT);
        // Handed on to brevak, which is only noted.
        ASSERT_NO_FATAL_FAILURE(v.Open_Calculate_Save(Statement::Summary));
        const std::string magnetic_result = test_support::Read_Bytes(v.result);
        const common::File_Version let_go = common::Version_Of(v.project);
        v.answers.files.push_back(QString::fromStdString((v.data / "サンプル測量.ork").string()));
        v.w->File_open();
        ASSERT_EQ(test_support::Read_Bytes(v.result), magnetic_result);

        const std::string soil_bytes = test_support::Read_Bytes(v.data / "サンプル地質.ork");
        fs::path soil = v.project;
        fs::remove(v.copy);  // the magnetic project's copy goes with it
        if (c.in_place) {
            test_support::Write_Bytes(soil, soil_bytes);
        } else {
            fs::remove(v.project);
            soil = v.data / "地質.ork";
            if (!test_support::New_File_At_Inode(soil, let_go.inode, soil_bytes)) {
                std::cout << "[ SKIPPED  ] " << c.name
                          << ": this file system did not hand the freed inode on\n";
                continue;
            }
        }
        ASSERT_EQ(common::Version_Of(soil).inode, let_go.inode);
        const fs::path soil_copy = valkaro::result_owner::Result_Copy_Name(soil);
        if (c.own_copy) test_support::Write_Bytes(soil_copy, soil_result);
        const std::string copy_before = test_support::Read_Bytes(soil_copy);

        v.answers.asked.clear();
        v.answers.warnings.clear();
        v.answers.yes_no.push_back(true);
        v.answers.files.push_back(QString::fromStdString(soil.string()));
        v.w->File_open();
        ASSERT_EQ(v.g->Project_Path, soil.string());
        EXPECT_TRUE(v.answers.asked.empty()) << v.answers.asked.front().toStdString();
        EXPECT_EQ(test_support::Read_Bytes(v.result), c.own_copy ? soil_result : magnetic_result);
        EXPECT_EQ(test_support::Project_Owns_Result(*v.w), c.own_copy);
        v.answers.files.push_back(QString::fromStdString(soil.string()));
        ASSERT_TRUE(v.w->File_new_save());
        EXPECT_EQ(test_support::Read_Bytes(soil_copy), copy_before)
            << "the magnetic estimate became its copy";
        EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
    }
}

// A result the estimator edited after the project was let go is not put under its copy without a question,
// whichever answer let it go. The magnetic sample is calculated and saved (its result equal to its copy),
// its title changed, and it is let go by 開く with 変更を破棄; nimboEdit, started by hand, adjusts that
// result (345,679) and saves. Opening the magnetic project again asks, truly, that its result was edited
// after it was closed: はい keeps the adjustment, いいえ puts the copy back. (変更を破棄 forgot the result,
// and opening the project put its copy over the adjustment without a question.)
TEST(ResultCopy, AResultEditedAfterTheProjectWasDiscardedIsNotPutUnderItsCopyUnasked) {
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "はい" : "いいえ");
        Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
        const auto adjustment = [&] { return Statement_Of(v.result).Statement_Head.Adjust_Amount; };
        ASSERT_NO_FATAL_FAILURE(v.Open_Calculate_Save(Statement::Summary));
        ASSERT_EQ(test_support::Read_Bytes(v.result), test_support::Read_Bytes(v.copy));
        const std::int64_t calculated = adjustment();
        // The title changed in the header form.
        v.w->FIle_prp();
        ASSERT_TRUE(v.w->New_Form());
        auto* title = v.w->New_Form()->findChild<QLineEdit*>("Text1_0");
        ASSERT_TRUE(title);
        title->setText(title->text() + "（変更）");
        v.w->New_Form()->Command1(0)->click();
        QApplication::processEvents();

        v.answers.asked.clear();
        v.answers.save_choices.push_back(valkaro::app::Dialogs::Save_Choice::Discard);
        v.answers.files.push_back(QString::fromStdString((v.data / "サンプル測量.ork").string()));
        v.w->File_open();
        ASSERT_EQ(v.answers.asked,
                  std::vector<QString>{"入力データが保存されていません。\nデータを上書保存します。"});
        ASSERT_EQ(v.g->Project_Path, (v.data / "サンプル測量.ork").string());

        v.env.Set("VALKARO_TEST_ADJUSTMENT", "345679");
        ASSERT_NO_FATAL_FAILURE(v.Start_Editor_By_Hand());
        ASSERT_TRUE(v.Editor_Listening());
        ASSERT_TRUE(v.w->Editor_Check(0.2f));
        ASSERT_EQ(adjustment(), 345679);

        v.answers.asked.clear();
        v.answers.yes_no.push_back(keep);
        v.answers.files.push_back(QString::fromStdString(v.project.string()));
        v.w->File_open();
        EXPECT_EQ(v.answers.asked, std::vector<QString>{QString::fromStdString(
                                       valkaro::result_owner::Newer_Own_Result_Question(v.result, v.copy, Copy_Adjusted(v.copy)))});
        EXPECT_EQ(adjustment(), keep ? 345679 : calculated);
        EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
    }
}

// A result copy goes with the project it was saved with. The magnetic sample is calculated and saved as P.ork
// (its copy P.dat beside it). Then the surveying sample, which has no result, is opened and saved as P.ork
// over it (the estimator confirmed the replacement in the save dialog); or a project Valkaro saved elsewhere
// without a result is copied to P.ork by hand, P.dat left beside it. Another project is opened, then P.ork:
// it takes nothing of the magnetic estimate, and 名前を付けて保存 P2.ork writes no P2.dat. Saved over, the
// magnetic copy is set aside beside it byte for byte under a name of its own, and the save says where; put
// there by hand, opening P.ork says why P.dat was not taken. The magnetic project, saved again as P.ork,
// still takes its own copy back. (P.ork took the magnetic estimate as its own result without a word, and
// P2.dat became a copy of it.)
TEST(ResultCopy, ACopyGoesWithTheProjectItWasSavedWith) {
    for (const bool by_hand : {false, true}) {
        SCOPED_TRACE(by_hand ? "put there by hand" : "saved as over it");
        Valkaro_And_Editor v(NIMBO_EDIT);
        const fs::path p = v.data / "P.ork", p_copy = v.data / "P.dat", p2 = v.data / "P2.ork";
        const fs::path aside = v.data / "P（以前の計算結果）.dat";
        const fs::path survey = v.data / "サンプル測量.ork", soil = v.data / "サンプル地質.ork";
        ASSERT_NO_FATAL_FAILURE(v.Open(Statement::Summary));  // handed on to brevak, which is only noted
        v.Calculate();
        ASSERT_TRUE(v.Save_As(p));
        const std::string magnetic = test_support::Read_Bytes(v.result);
        ASSERT_EQ(test_support::Read_Bytes(p_copy), magnetic);

        v.Open_File(survey);
        ASSERT_EQ(v.g->Project_Path, survey.string());
        ASSERT_FALSE(test_support::Project_Owns_Result(*v.w));
        v.answers.messages.clear();
        if (by_hand) {
            const fs::path elsewhere = v.temp / "S.ork";
            ASSERT_TRUE(v.Save_As(elsewhere));
            fs::copy_file(elsewhere, p, fs::copy_options::overwrite_existing);
            EXPECT_FALSE(fs::exists(aside));
        } else {
            ASSERT_TRUE(v.Save_As(p));
            EXPECT_FALSE(fs::exists(p_copy));
            EXPECT_EQ(test_support::Read_Bytes(aside), magnetic);
            EXPECT_EQ(v.Notices(),
                      std::vector<QString>{QString::fromStdString(
                          "計算結果のコピー " + p_copy.string() + " は、業務データ " + p.string() +
                          " といっしょに保存されたものではありません（上書きした業務データや、"
                          "ほかの業務のコピーなど）。名前を " +
                          aside.string() + " に変えて残しました（Ｅｄｉｔで開くで開けます）。")});
        }
        EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();

        v.Open_File(soil);
        v.answers.messages.clear();
        v.answers.asked.clear();
        v.Open_File(p);
        ASSERT_EQ(v.g->Project_Path, p.string());
        EXPECT_TRUE(v.answers.asked.empty()) << v.answers.asked.front().toStdString();
        EXPECT_FALSE(test_support::Project_Owns_Result(*v.w));
        if (by_hand) {
            EXPECT_EQ(
                v.answers.warnings,
                std::vector<QString>{QString::fromStdString(
                    p_copy.string() + " は、業務データ " + p.string() +
                    " といっしょに保存された計算結果のコピーではありません（業務データは計算結果のコピーなし"
                    "で保存されています）。ほかの業務のコピーか、あとから置かれたファイルのため、この業務の"
                    "前回の計算結果として取り込みませんでした。")});
            EXPECT_EQ(test_support::Read_Bytes(p_copy), magnetic);  // where it stands
        } else {
            EXPECT_TRUE(v.answers.messages.empty()) << v.answers.messages.front().toStdString();
        }
        ASSERT_TRUE(v.Save_As(p2));
        EXPECT_FALSE(fs::exists(valkaro::result_owner::Result_Copy_Name(p2)))
            << "the magnetic estimate became its copy";

        // The magnetic project saved as P.ork once more takes its own copy back.
        ASSERT_NO_FATAL_FAILURE(v.Open(Statement::Summary));
        v.Calculate();
        ASSERT_TRUE(v.Save_As(p));
        v.Open_File(soil);
        test_support::Write_Bytes(v.result, "ほかの業務の計算結果\r\n");
        v.answers.warnings.clear();
        v.Open_File(p);
        EXPECT_TRUE(test_support::Project_Owns_Result(*v.w));
        EXPECT_EQ(test_support::Read_Bytes(v.result), test_support::Read_Bytes(p_copy));
        EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
    }
}

// An adjustment made after its project was let go is never put under a copy unasked. The magnetic sample is
// calculated and saved, let go by 開く of the surveying sample, and its result adjusted (345,679) in
// nimboEdit started by hand. Then its project file is touched (the same bytes, a new modification time), or
// copied with its times kept and moved back over itself, as sync and backup tools do: it is that project
// still, and opening it asks, truly, that its result was edited after it was closed; はい keeps the
// adjustment. Written over with another project's contents (the soil sample), it is another project, whose
// entries do not take the magnetic copy beside them: nothing goes over the adjustment, and why the copy is not
// taken is told. (Known by its times, the project file was another, and its copy went over the adjustment
// without a question.)
TEST(ResultCopy, AProjectFileWhoseBytesAreUnchangedIsThatProjectWhateverTouchedItsTimes) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& project, const fs::path& data)> since;
        bool own;  // still the magnetic project
    };
    const Case cases[] = {
        {"touched", [](const fs::path& p, const fs::path&) { test_support::Touch(p); }, true},
        {"copied with its times and moved back over itself",
         [](const fs::path& p, const fs::path&) { test_support::Copy_Back_Over_Itself(p); }, true},
        {"written over with another project",
         [](const fs::path& p, const fs::path& data) {
             test_support::Write_Bytes(p, test_support::Read_Bytes(data / "サンプル地質.ork"));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
        const auto adjustment = [&] { return Statement_Of(v.result).Statement_Head.Adjust_Amount; };
        ASSERT_NO_FATAL_FAILURE(v.Open_Calculate_Save(Statement::Summary));
        const std::string job = v.g->Project_Header.Job_Name;
        v.Open_File(v.data / "サンプル測量.ork");
        ASSERT_NO_FATAL_FAILURE(v.Edit_By_Hand("345679"));
        ASSERT_EQ(adjustment(), 345679);
        ASSERT_NO_FATAL_FAILURE(c.since(v.project, v.data));

        v.answers.asked.clear();
        v.answers.yes_no.push_back(true);
        v.Open_File(v.project);
        EXPECT_EQ(adjustment(), 345679);
        EXPECT_EQ(test_support::Project_Owns_Result(*v.w), c.own);
        if (c.own) {
            EXPECT_EQ(v.answers.asked, std::vector<QString>{QString::fromStdString(
                                           valkaro::result_owner::Newer_Own_Result_Question(v.result, v.copy, Copy_Adjusted(v.copy)))});
            EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
            continue;
        }
        // The soil project's entries do not take the magnetic copy beside them: nothing goes over the
        // adjustment, and why the copy is not taken is told.
        EXPECT_TRUE(v.answers.asked.empty()) << v.answers.asked.front().toStdString();
        ASSERT_EQ(v.answers.warnings.size(), 1u);
        EXPECT_TRUE(v.answers.warnings[0].startsWith(QString::fromStdString(
            v.copy.string() + " は、業務データ " + v.project.string() +
            " といっしょに保存された計算結果のコピーではありません（業務データとは業務名が異なる計算結果です）"
            "。")))
            << v.answers.warnings[0].toStdString();
    }
}

// Two projects, the magnetic sample P and the soil sample C, calculated and saved in turn; C is let go (the
// toolbar's 開く of the surveying sample leaves its result where it stands) and its result adjusted in
// nimboEdit started by hand (345,679), saved nowhere. Opening P, or 計算表示 > いいえ after the toolbar's
// 開く of P, asks before P's copy goes over C's adjustment and names C: はい keeps the adjustment (P takes
// nothing of it), いいえ puts P's copy in its place. C, opened again, asks as its own. (P's copy went over
// C's adjustment without a question, and the adjustment was gone for good.)
TEST(ResultCopy, AnotherProjectsCopyGoesOverAnAdjustmentMadeAfterItsProjectWasLetGoOnlyWhenAsked) {
    struct Case {
        const char* name;
        bool toolbar;  // P opened by the toolbar's 開く, then 計算表示 > いいえ
        bool keep;
    };
    const Case cases[] = {
        {"開く, はい", false, true},
        {"開く, いいえ", false, false},
        {"ツールバーの開く and 計算表示 > いいえ, はい", true, true},
        {"ツールバーの開く and 計算表示 > いいえ, いいえ", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
        const auto adjustment = [&] { return Statement_Of(v.result).Statement_Head.Adjust_Amount; };
        const fs::path soil = v.data / "サンプル地質.ork", soil_copy = v.data / "サンプル地質.dat";
        ASSERT_NO_FATAL_FAILURE(v.Open(Statement::Detail));
        v.Calculate();
        ASSERT_TRUE(v.Editor_Listening());
        ASSERT_TRUE(v.Save());
        const std::string magnetic = test_support::Read_Bytes(v.copy);
        ASSERT_NO_FATAL_FAILURE(v.Open(Statement::Detail, soil));
        ASSERT_EQ(v.g->Project_Path, soil.string());
        const std::string soil_job = v.g->Project_Header.Job_Name;
        v.Calculate();
        ASSERT_TRUE(v.Editor_Listening());
        v.answers.files.push_back(QString::fromStdString(soil.string()));
        ASSERT_TRUE(v.w->File_save());
        const std::string soil_saved = test_support::Read_Bytes(soil_copy);
        v.Open_File(v.data / "サンプル測量.ork", true);
        ASSERT_NO_FATAL_FAILURE(v.Edit_By_Hand("345679"));
        ASSERT_EQ(adjustment(), 345679);
        const std::string adjusted = test_support::Read_Bytes(v.result);

        v.answers.asked.clear();
        v.answers.messages.clear();
        v.answers.yes_no.push_back(c.keep);
        v.Install_Editor(NIMBO_EDIT);
        if (c.toolbar) {
            v.Open_File(v.project, true);
            ASSERT_EQ(v.g->Project_Path, v.project.string());
            v.answers.asked.clear();
            v.answers.yes_no = {false, c.keep};  // いいえ to calculating again, then the question
            v.w->Run_Menu_Item("Main_calc");
        } else {
            v.Open_File(v.project);
        }
        const std::string kept =
            c.toolbar ? "前回の計算結果は表示しません。" : "開いた業務の計算結果のコピーは戻しません。";
        std::vector<QString> asked;
        if (c.toolbar) asked.push_back("再度計算を行います、前回の計算結果は上書されます");
        const std::string c_file = "業務データ " + soil.string();
        asked.push_back(
            Unsaved_Question(v.result, c_file, soil_job, v.copy.string() + " で", kept, Keep_In(c_file)));
        EXPECT_EQ(v.answers.asked, asked);
        EXPECT_EQ(test_support::Read_Bytes(v.result), c.keep ? adjusted : magnetic);
        EXPECT_EQ(test_support::Project_Owns_Result(*v.w), !c.keep);
        EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
        if (c.toolbar && !c.keep) {
            EXPECT_TRUE(v.Editor_Listening());
            EXPECT_TRUE(v.w->Editor_Check(0.2f));
        }
        if (!c.keep) continue;
        // C opened again asks as its own, and はい keeps the adjustment as its unsaved result.
        v.answers.asked.clear();
        v.answers.yes_no.push_back(true);
        v.Open_File(soil);
        EXPECT_EQ(v.answers.asked, std::vector<QString>{QString::fromStdString(
                                       valkaro::result_owner::Newer_Own_Result_Question(v.result, soil_copy, Copy_Adjusted(soil_copy)))});
        EXPECT_EQ(adjustment(), 345679);
        EXPECT_EQ(test_support::Read_Bytes(soil_copy), soil_saved);
    }
}

// The project's result edited in nimboEdit after the project was let go, and beside the project, under the
// copy's name, what opening it would not take back: another user's file, a pipe, another user's link, or a
// link to another user's file. Opening the project again asks nothing, tells why the copy stays where it is
// and keeps the edit as the project's own, an unsaved change (letting the project go asks). (It used to
// offer to put that copy over the edit; いいえ then left the copy and the edit stood as no project's result,
// let go unasked.)
TEST(ResultCopy, ACopyOpeningWouldNotTakeBackIsNotOfferedOverTheEditedResult) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    struct Case {
        const char* what;
        std::function<bool(const fs::path& copy, const fs::path& elsewhere)> make;
        std::function<std::string(const fs::path& copy, const fs::path& elsewhere)> told;
    };
    const auto nobody = [](const fs::path& file) {
        return ::chown(file.c_str(), test_support::Nobody, test_support::Nobody) == 0;
    };
    const Case cases[] = {
        {"another user's file", [&](const fs::path& copy, const fs::path&) { return nobody(copy); },
         [&](const fs::path& copy, const fs::path&) {
             return copy.string() + " はユーザー nobody のファイルで、";
         }},
        {"a pipe",
         [](const fs::path& copy, const fs::path&) {
             return fs::remove(copy) && ::mkfifo(copy.c_str(), 0644) == 0;
         },
         [](const fs::path&, const fs::path&) {
             return std::string("前回の計算結果をデータフォルダに戻せませんでした。\n");
         }},
        {"another user's link",
         [](const fs::path& copy, const fs::path& elsewhere) {
             const std::string at = copy.string(), to = elsewhere.string();
             return fs::remove(copy) &&
                    test_support::As_Other_User([&] { return ::symlink(to.c_str(), at.c_str()); }) == 0;
         },
         [](const fs::path& copy, const fs::path&) {
             return copy.string() + " はユーザー nobody が作ったリンクで、";
         }},
        {"a link to another user's file",
         [&](const fs::path& copy, const fs::path& elsewhere) {
             return nobody(elsewhere) && fs::remove(copy) && ::symlink(elsewhere.c_str(), copy.c_str()) == 0;
         },
         [](const fs::path& copy, const fs::path& elsewhere) {
             return copy.string() + "（リンク先 " + elsewhere.string() + "）はユーザー nobody のファイルで、";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
        const fs::path other = v.data / "サンプル測量.ork";
        const auto adjustment = [&] { return Statement_Of(v.result).Statement_Head.Adjust_Amount; };
        v.env.Set("VALKARO_TEST_ADJUSTMENT", "123457");
        ASSERT_NO_FATAL_FAILURE(v.Open(Statement::Detail));
        v.Calculate();
        ASSERT_TRUE(v.Editor_Listening());
        ASSERT_TRUE(v.Save());
        v.answers.files.push_back(QString::fromStdString(other.string()));
        v.w->Toolbar_Open();
        ASSERT_EQ(v.g->Project_Path, other.string());
        // nimboEdit started by hand on this project's result, while the other project is open.
        v.env.Set("VALKARO_TEST_ADJUSTMENT", "345679");
        ASSERT_NO_FATAL_FAILURE(v.Start_Editor_By_Hand());
        ASSERT_TRUE(v.Editor_Listening());
        ASSERT_TRUE(v.w->Editor_Check(0.2f));
        ASSERT_EQ(adjustment(), 345679);
        test_support::Share_Folder(v.data);
        const fs::path elsewhere = v.temp / "elsewhere.dat";
        fs::copy_file(v.copy, elsewhere);
        ASSERT_TRUE(c.make(v.copy, elsewhere));

        v.answers.asked.clear();
        v.answers.warnings.clear();
        v.answers.files.push_back(QString::fromStdString(v.project.string()));
        v.w->File_open();
        EXPECT_TRUE(v.answers.asked.empty()) << v.answers.asked.front().toStdString();
        ASSERT_EQ(v.answers.warnings.size(), 1u);
        EXPECT_TRUE(v.answers.warnings[0].startsWith(QString::fromStdString(c.told(v.copy, elsewhere))))
            << v.answers.warnings[0].toStdString();
        EXPECT_EQ(adjustment(), 345679);
        ASSERT_EQ(v.g->Project_Path, v.project.string());
        // Still the project's own, not yet beside it: 閉じる asks, and キャンセル keeps it open.
        v.answers.asked.clear();
        v.answers.save_choices.push_back(valkaro::app::Dialogs::Save_Choice::Cancel);
        v.w->File_close();
        EXPECT_EQ(v.answers.asked, std::vector<QString>{Result_Unsaved_Question});
        EXPECT_EQ(v.g->Project_Path, v.project.string());
        EXPECT_EQ(adjustment(), 345679);
    }
}

// A result that is not the project's stands in the data folder when it is saved: another user's file put in
// its place since it was calculated (`other_user`), or a result chosen with Ｅｄｉｔで開く and edited in
// nimboEdit. The save leaves the copy beside the project as it was and says so, with why (what stands there,
// `replaced_by`), as a notice; the project file itself is saved. (It used to say nothing.)
void Expect_Copy_Left_As_It_Was(bool other_user, const std::string& replaced_by) {
    const fs::path other_statement =
        fs::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc" / "sample_detail.dat";
    Valkaro_And_Editor v(other_user ? NIMBO_EDIT : NIMBO_EDIT_ADJUSTING);
    ASSERT_NO_FATAL_FAILURE(v.Open(Statement::Detail));
    v.Calculate();
    ASSERT_TRUE(v.Editor_Listening());
    ASSERT_TRUE(v.Save());  // the project's own result, as nimboEdit left it, beside the project
    const std::string saved = test_support::Read_Bytes(v.copy);
    ASSERT_FALSE(saved.empty());
    if (other_user) {
        test_support::Share_Folder(v.data);
        const std::string others = (v.data / "others.dat").string(), at = v.result.string();
        ASSERT_EQ(test_support::As_Other_User([&] {
                      test_support::Write_Bytes(others, test_support::Read_Bytes(other_statement));
                      return ::rename(others.c_str(), at.c_str()) == 0 ? 0 : 1;
                  }),
                  0);
    } else {
        v.answers.files.push_back(QString::fromStdString(other_statement.string()));
        v.w->Run_Menu_Item("Edit_open");
        ASSERT_TRUE(v.Editor_Listening());
    }
    const std::string standing = test_support::Read_Bytes(v.result);
    v.answers.messages.clear();
    ASSERT_TRUE(v.Save());
    EXPECT_FALSE(v.Editor_Running());
    EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
    EXPECT_EQ(v.Notices(),
              std::vector<QString>{QString::fromStdString(
                  v.result.string() + " は、この業務を計算した（または前回の計算結果を戻した）あとで" +
                  replaced_by +
                  "に置き換えられたため、この業務の計算結果としてコピーしませんでした。計算結果のコピー " +
                  v.copy.string() + " は前のままです。")});
    EXPECT_EQ(v.answers.titles.back(), "データ保存");
    EXPECT_EQ(test_support::Read_Bytes(v.copy), saved);
    if (!other_user) {
        EXPECT_NE(test_support::Read_Bytes(v.result), standing);  // nimboEdit wrote it
    }
}

TEST(ResultCopy, AnotherUsersResultLeavesTheCopyAsItWasAndSaysWhose) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    Expect_Copy_Left_As_It_Was(true, "ユーザー nobody のファイル");
}

TEST(ResultCopy, AResultChosenWithEditOpenAndEditedLeavesTheCopyAsItWasAndSaysWhy) {
    Expect_Copy_Left_As_It_Was(
        false, "ほかの計算結果（ほかの業務の計算や、Ｅｄｉｔで開いたファイルとその編集など）");
}

// Where no folder of the user's own can be had (for the locks and sockets of a session), whose the data
// folder's result is is still told by the stamp beside it: the project's result as its run left it is
// copied, and another program's bytes put in its place are not, the save saying why. (With no such folder,
// nothing could tell nimboEdit's edits from another's file, and the save said so.)
TEST(ResultCopy, WithNoFolderOfTheUsersOwnTheStampStillTellsWhoseTheResultIs) {
    Valkaro_And_Editor v(NIMBO_EDIT);
    ASSERT_NO_FATAL_FAILURE(v.Open(Statement::Summary));  // handed on to brevak, which is only noted
    v.Calculate();
    ASSERT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
    const std::string calculated = test_support::Read_Bytes(v.result);
    const test_support::No_Private_Folder none;
    ASSERT_FALSE(valkaro::platform::Find_Private_Folder().reason.empty());
    v.answers.messages.clear();
    ASSERT_TRUE(v.Save());
    EXPECT_TRUE(v.answers.messages.empty()) << v.answers.messages.front().toStdString();
    EXPECT_EQ(test_support::Read_Bytes(v.copy), calculated);

    ASSERT_TRUE(common::Replace_File_Whole(v.result, "書き換えた計算結果\r\n").ok);
    ASSERT_TRUE(v.Save());
    EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
    EXPECT_EQ(v.Notices(),
              std::vector<QString>{QString::fromStdString(
                  v.result.string() +
                  " は、この業務を計算した（または前回の計算結果を戻した）あとでほかの計算結果（ほかの業務の計算"
                  "や、Ｅｄｉｔで開いたファイルとその編集など）に置き換えられたため、この業務の計算結果としてコ"
                  "ピーしませんでした。計算結果のコピー " +
                  v.copy.string() + " は前のままです。")});
    EXPECT_EQ(v.answers.titles.back(), "データ保存");
    EXPECT_EQ(test_support::Read_Bytes(v.copy), calculated);
}

constexpr const char* Not_Calculated = "計算しません。";
constexpr const char* Calculated_In_Its_Place = "計算して、この業務の計算結果で";

// Two projects, the soil sample Q and the magnetic sample P, opened, calculated and saved in turn (in the
// detail type the hand-off's nimboEdit adjusts each by 100,000 before the save); P's job name.
struct Two_Saved_Projects {
    Valkaro_And_Editor& v;
    Statement type;
    fs::path soil = v.data / "サンプル地質.ork", soil_copy = v.data / "サンプル地質.dat";
    fs::path survey = v.data / "サンプル測量.ork";
    std::string job = {};

    void Make() {
        ASSERT_NO_FATAL_FAILURE(v.Open(type, soil));
        v.Calculate();
        if (type == Statement::Detail) {
            ASSERT_TRUE(v.Editor_Listening());
        }
        v.answers.files.push_back(QString::fromStdString(soil.string()));
        ASSERT_TRUE(v.w->File_save());
        ASSERT_NO_FATAL_FAILURE(v.Open(type));
        job = v.g->Project_Header.Job_Name;
        ASSERT_FALSE(job.empty());
        v.Calculate();
        if (type == Statement::Detail) {
            ASSERT_TRUE(v.Editor_Listening());
        }
        ASSERT_TRUE(v.Save());
        ASSERT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
    }
    // Both made, then P let go (the toolbar's 開く of the surveying sample) and its result adjusted by hand
    // (345,679): `adjusted` holds it.
    void Make_And_Adjust_P(std::string& adjusted) {
        ASSERT_NO_FATAL_FAILURE(Make());
        v.Open_File(survey, true);
        ASSERT_NO_FATAL_FAILURE(v.Edit_By_Hand("345679"));
        adjusted = test_support::Read_Bytes(v.result);
    }
    // The question before Q's copy, or a calculation of Q (`coming` empty), goes over P's adjustment.
    QString Asked_Over_P(const fs::path& coming) const {
        const std::string p = "業務データ " + v.project.string();
        return coming.empty()
                   ? Unsaved_Question(v.result, p, job, Calculated_In_Its_Place, Not_Calculated, Keep_In(p))
                   : Unsaved_Question(v.result, p, job, coming.string() + " で", Copy_Not_Brought_Back,
                                      Keep_In(p));
    }
};

// Asked `expected`, each question about a result saved nowhere with はい as its default, answered so.
void Expect_Asked_Keeping(Valkaro_And_Editor& v, const std::vector<QString>& expected) {
    EXPECT_EQ(v.answers.asked, expected);
    for (const QString& q : expected) {
        if (q.contains("どこにも保存されていません") || q.contains("この計算結果を残しますか")) {
            EXPECT_EQ(v.answers.defaults[q], common::Default_Answer::Accept) << q.toStdString();
        }
    }
}

// A let-go project's adjustment, saved nowhere, is never written over by a calculation of another project,
// nor by that project's copy, in the same run of Valkaro or after it was ended and started again. Q and P are
// calculated and saved; P is let go (the toolbar's 開く of the surveying sample leaves its result) and its
// result adjusted in nimboEdit started by hand (345,679). Opening Q asks before its copy goes over the
// adjustment, naming P and its job name, and はい (Return) keeps it; calculating Q right after asks, naming P
// and its job name, and はい keeps it: nothing is calculated or handed on. Every way of calculating:
// 計算表示 > 「再度計算を行います…」 > はい in the detail type, 計算表示 in the summary type, where the
// question stands in place of 「計算を開始します。」, and the toolbar's 計算表示 > 「再度計算を行います…」 >
// はい in the summary type. The same run and the restart ask the same, from the one record on disk. (After
// the restart Q's copy went over the adjustment unasked, and every calculation wrote over it without a
// question naming it, even right after it was kept; in the same run the question was another, and
// 「計算を開始します。」 was asked before the question about the adjustment.)
TEST(ResultLedger, ACalculationOfAnotherProjectAsksBeforeItWritesOverALetGoProjectsAdjustment) {
    const QString again = "再度計算を行います、前回の計算結果は上書されます";
    struct Case {
        const char* name;
        Statement type;
        bool toolbar;
        QString start;  // the question the command starts with
    };
    const Case cases[] = {
        {"detail, 計算表示", Statement::Detail, false, again},
        {"summary, 計算表示", Statement::Summary, false, {}},
        {"summary, the toolbar's 計算表示", Statement::Summary, true, again},
    };
    for (const Case& c : cases) {
        for (const bool restart : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (restart ? ", Valkaro started again" : ", the same run"));
            Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
            Two_Saved_Projects two{v, c.type};
            std::string adjusted;
            ASSERT_NO_FATAL_FAILURE(two.Make_And_Adjust_P(adjusted));
            ASSERT_EQ(Statement_Of(v.result).Statement_Head.Adjust_Amount, 345679);
            if (restart) v.Restart(two.survey);

            v.answers.asked.clear();
            v.answers.yes_no.push_back(true);
            ASSERT_NO_FATAL_FAILURE(v.Open(c.type, two.soil));
            Expect_Asked_Keeping(v, {two.Asked_Over_P(two.soil_copy)});
            EXPECT_EQ(test_support::Read_Bytes(v.result), adjusted);

            v.answers.asked.clear();
            v.handed_to_brevak.clear();
            v.answers.ok_cancel = {true};
            v.answers.yes_no = c.start == again ? std::deque<bool>{true, true} : std::deque<bool>{true};
            if (c.toolbar)
                v.w->Toolbar_Calc();
            else
                v.w->Run_Menu_Item("Main_calc");
            std::vector<QString> asked{two.Asked_Over_P({})};
            if (!c.start.isEmpty()) asked.insert(asked.begin(), c.start);
            Expect_Asked_Keeping(v, asked);
            EXPECT_EQ(test_support::Read_Bytes(v.result), adjusted);
            EXPECT_TRUE(v.handed_to_brevak.empty());
            EXPECT_FALSE(v.Editor_Running());
            EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
        }
    }
}

// The end of a day: P is calculated and saved, Valkaro ended (its question to save answered with 保存),
// nimboEdit started by hand adjusts the result (345,679) and is closed, and Valkaro is started again. Opening
// P asks, as for a result edited after the project was closed, before its copy goes over the adjustment; はい
// keeps it as P's unsaved change (閉じる asks to save it, and saving puts it beside P). Opening Q instead,
// Ｅｄｉｔで開く of Q's copy, or Q opened by the toolbar and 計算表示 > いいえ, asks, naming P and its job
// name, and はい keeps it. (Each put the copy over the adjustment without a question.)
TEST(ResultLedger, AnAdjustmentMadeWhileValkaroWasEndedIsAskedAboutWhenItStartsAgain) {
    enum class Command { Its_Project_Opened, Another_Opened, Edit_Open, Another_Shown_Again };
    const std::pair<Command, const char*> commands[] = {
        {Command::Its_Project_Opened, "its project opened"},
        {Command::Another_Opened, "another project opened"},
        {Command::Edit_Open, "Ｅｄｉｔで開く of another project's copy"},
        {Command::Another_Shown_Again, "another project's 計算表示 > いいえ"},
    };
    for (const Statement type : {Statement::Detail, Statement::Summary}) {
        for (const auto& [command, name] : commands) {
            SCOPED_TRACE(std::string(type == Statement::Detail ? "detail, " : "summary, ") + name);
            Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
            Two_Saved_Projects two{v, type};
            ASSERT_NO_FATAL_FAILURE(two.Make());
            v.End(v.project);
            ASSERT_NO_FATAL_FAILURE(v.Edit_Alone("345679"));
            const std::string adjusted = test_support::Read_Bytes(v.result);
            ASSERT_EQ(Statement_Of(v.result).Statement_Head.Adjust_Amount, 345679);
            v.Start();

            const std::string p = "業務データ " + v.project.string();
            const auto over_p = [&](const std::string& kept) {
                return Unsaved_Question(v.result, p, two.job, two.soil_copy.string() + " で", kept,
                                        Keep_In(p));
            };
            v.answers.yes_no.push_back(true);
            switch (command) {
                case Command::Its_Project_Opened:
                    ASSERT_NO_FATAL_FAILURE(v.Open(type));
                    Expect_Asked_Keeping(
                        v,
                        {QString::fromStdString(valkaro::result_owner::Newer_Own_Result_Question(v.result, v.copy, Copy_Adjusted(v.copy)))});
                    EXPECT_EQ(test_support::Read_Bytes(v.result), adjusted);
                    EXPECT_TRUE(test_support::Project_Owns_Result(*v.w));
                    v.answers.asked.clear();
                    v.answers.save_choices.push_back(valkaro::app::Dialogs::Save_Choice::Cancel);
                    v.w->File_close();
                    EXPECT_EQ(v.answers.asked, std::vector<QString>{Result_Unsaved_Question});
                    ASSERT_TRUE(v.Save());
                    EXPECT_EQ(test_support::Read_Bytes(v.copy), adjusted);
                    break;
                case Command::Another_Opened:
                    ASSERT_NO_FATAL_FAILURE(v.Open(type, two.soil));
                    Expect_Asked_Keeping(v, {over_p(Copy_Not_Brought_Back)});
                    break;
                case Command::Edit_Open:
                    v.answers.files.push_back(QString::fromStdString(two.soil_copy.string()));
                    v.w->Run_Menu_Item("Edit_open");
                    Expect_Asked_Keeping(v, {over_p("Ｅｄｉｔで開くのをやめます。")});
                    break;
                case Command::Another_Shown_Again:
                    v.Open_File(two.soil, true);
                    ASSERT_EQ(v.g->Project_Path, two.soil.string());
                    v.g->Initial_Settings.Option(10) = static_cast<std::int16_t>(type);
                    v.answers.asked.clear();
                    v.handed_to_brevak.clear();
                    v.answers.yes_no = {false, true};
                    if (type == Statement::Detail)
                        v.w->Run_Menu_Item("Main_calc");
                    else
                        v.w->Toolbar_Calc();
                    Expect_Asked_Keeping(v, {"再度計算を行います、前回の計算結果は上書されます",
                                             over_p("前回の計算結果は表示しません。")});
                    EXPECT_TRUE(v.handed_to_brevak.empty());
                    break;
            }
            EXPECT_EQ(test_support::Read_Bytes(v.result), adjusted);
            EXPECT_FALSE(v.Editor_Running());
            EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
        }
    }
}

// Ｅｄｉｔで開く on P's copy while another project is open, an adjustment (345,679) saved in nimboEdit, and
// then 開く of P to keep it with its project, in the same run of Valkaro or after it was ended and started
// again: the copy does not go over the adjustment unasked; はい keeps it as P's unsaved change. (The copy
// went over it without a question.)
TEST(ResultLedger, AnAdjustmentOfACopyOpenedWithEditOpenIsAskedAboutBeforeThatCopyGoesOverIt) {
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "Valkaro started again" : "the same run");
        Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
        const fs::path survey = v.data / "サンプル測量.ork";
        ASSERT_NO_FATAL_FAILURE(v.Open(Statement::Detail));
        v.Calculate();
        ASSERT_TRUE(v.Editor_Listening());
        ASSERT_TRUE(v.Save());
        v.Open_File(survey);
        v.env.Set("VALKARO_TEST_ADJUSTMENT", "345679");
        v.answers.files.push_back(QString::fromStdString(v.copy.string()));
        v.w->Run_Menu_Item("Edit_open");
        ASSERT_TRUE(v.Editor_Listening());
        ASSERT_TRUE(v.w->Editor_Check(0.2f));
        const std::string adjusted = test_support::Read_Bytes(v.result);
        ASSERT_EQ(Statement_Of(v.result).Statement_Head.Adjust_Amount, 345679);
        if (restart) v.Restart(survey);

        v.answers.asked.clear();
        v.answers.yes_no.push_back(true);
        ASSERT_NO_FATAL_FAILURE(v.Open(Statement::Detail));
        Expect_Asked_Keeping(
            v, {QString::fromStdString(valkaro::result_owner::Edited_Opened_Result_Question(v.result, v.copy, Copy_Adjusted(v.copy)))});
        EXPECT_EQ(test_support::Read_Bytes(v.result), adjusted);
        EXPECT_TRUE(test_support::Project_Owns_Result(*v.w));
        EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
    }
}

// The end of a day with the machine switched off: P is calculated and saved, Valkaro ended, nimboEdit started
// by hand adjusts the result (345,679), and the session ends, which takes nimboEdit's notes with it. Valkaro
// started the next day asks before Q's copy or a calculation of Q goes over the adjustment, naming P and its
// job name (in place of 「計算を開始します。」), and はい keeps it. (With the notes gone, nothing said
// nimboEdit wrote the result, and Q's copy went over it unasked.)
TEST(ResultLedger, AnAdjustmentMadeBeforeTheSessionEndedIsAskedAboutTheNextDay) {
    Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
    Two_Saved_Projects two{v, Statement::Summary};
    ASSERT_NO_FATAL_FAILURE(two.Make());
    v.End(v.project);
    ASSERT_NO_FATAL_FAILURE(v.Edit_Alone("345679"));
    const std::string adjusted = test_support::Read_Bytes(v.result);
    v.Log_Out();
    v.Start();

    v.answers.yes_no.push_back(true);
    ASSERT_NO_FATAL_FAILURE(v.Open(Statement::Summary, two.soil));
    Expect_Asked_Keeping(v, {two.Asked_Over_P(two.soil_copy)});
    EXPECT_EQ(test_support::Read_Bytes(v.result), adjusted);

    v.answers.asked.clear();
    v.handed_to_brevak.clear();
    v.answers.ok_cancel = {true};
    v.answers.yes_no = {true};
    v.w->Run_Menu_Item("Main_calc");
    Expect_Asked_Keeping(v, {two.Asked_Over_P({})});
    EXPECT_EQ(test_support::Read_Bytes(v.result), adjusted);
    EXPECT_TRUE(v.handed_to_brevak.empty());
}

// A let-go P's result adjusted by hand (345,679); the surveying sample, open, is saved as P.ork over P's file
// (P's copy set aside) and let go, then Q is opened, in the same run or after Valkaro was ended and started
// again: asked, naming P, and saying that P.ork now holds another project, so that opening it would not keep
// the adjustment: a copy of the file would. (Letting the project saved at P's path go dropped P's note, and
// Q's copy went over the adjustment unasked; then the question advised opening P.ork and saving it, which
// kept nothing.)
TEST(ResultLedger, AnAdjustmentIsAskedAboutAfterAnotherProjectWasSavedOverItsProjectAndLetGo) {
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "Valkaro started again" : "the same run");
        Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
        Two_Saved_Projects two{v, Statement::Summary};
        std::string adjusted;
        ASSERT_NO_FATAL_FAILURE(two.Make_And_Adjust_P(adjusted));
        ASSERT_TRUE(v.Save_As(v.project));
        if (restart) v.Restart(v.project);

        v.answers.asked.clear();
        v.answers.yes_no.push_back(true);
        ASSERT_NO_FATAL_FAILURE(v.Open(Statement::Summary, two.soil));
        const std::string p = "業務データ " + v.project.string();
        Expect_Asked_Keeping(
            v,
            {Unsaved_Question(v.result, p, two.job, two.soil_copy.string() + " で", Copy_Not_Brought_Back,
                              Copy_It(p + " には、そのあとでほかの業務が保存されているため、開いてもこの計算"
                                          "結果は取り込まれません。",
                                      v.result))});
        EXPECT_EQ(test_support::Read_Bytes(v.result), adjusted);
        EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
    }
}

// A save of P that ends between the project file and its copy (the copy could not be written, and Valkaro was
// stopped there), P's result adjusted (345,679) and its old copy back beside it: P's file notes a copy that
// is not there, and the adjustment is saved nowhere. Valkaro started again, opening Q asks, naming P.
// (Q's copy went over it unasked.)
TEST(ResultLedger, ASaveEndedBeforeItsCopyLeavesTheAdjustmentAskedAbout) {
    Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
    Two_Saved_Projects two{v, Statement::Summary};
    ASSERT_NO_FATAL_FAILURE(two.Make());
    ASSERT_NO_FATAL_FAILURE(v.Edit_By_Hand("345679"));
    const std::string adjusted = test_support::Read_Bytes(v.result);
    const fs::path old_copy = v.temp / "old.dat";
    fs::rename(v.copy, old_copy);
    fs::create_directories(v.copy / "in the way");
    EXPECT_FALSE(v.Save());
    v.End({});
    fs::remove_all(v.copy);
    fs::rename(old_copy, v.copy);
    v.Start();

    v.answers.yes_no.push_back(true);
    ASSERT_NO_FATAL_FAILURE(v.Open(Statement::Summary, two.soil));
    Expect_Asked_Keeping(v, {two.Asked_Over_P(two.soil_copy)});
    EXPECT_EQ(test_support::Read_Bytes(v.result), adjusted);
}

// What loses nothing asks nothing after a restart either: P's adjustment saved with P, or given up by 変更を
// 破棄 as Valkaro was ended; then Q is opened and its copy comes back unasked. The open project's own
// adjustment, not yet saved, is asked about once, in place of the start question, and はい calculates over
// it. (Calculating it asked the start question alone, and the adjustment was gone without a word.)
TEST(ResultLedger, NothingIsAskedWhereNothingWouldBeLost) {
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "saved with its project" : "given up by 変更を破棄");
        Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
        Two_Saved_Projects two{v, Statement::Detail};
        ASSERT_NO_FATAL_FAILURE(two.Make());
        v.env.Set("VALKARO_TEST_ADJUSTMENT", "345679");
        v.Calculate(false);  // 計算表示 > いいえ: shown again, and adjusted
        ASSERT_TRUE(v.Editor_Listening());
        ASSERT_TRUE(v.w->Editor_Check(0.2f));
        ASSERT_EQ(Statement_Of(v.result).Statement_Head.Adjust_Amount, 345679);
        if (saved) {
            v.End(v.project);
            ASSERT_EQ(Statement_Of(v.copy).Statement_Head.Adjust_Amount, 345679);
        } else {
            v.answers.save_choices.push_back(valkaro::app::Dialogs::Save_Choice::Discard);
            EXPECT_TRUE(v.w->close());
            v.End({});
        }
        v.Start();
        ASSERT_NO_FATAL_FAILURE(v.Open(Statement::Detail, two.soil));
        EXPECT_TRUE(v.answers.asked.empty()) << v.answers.asked.front().toStdString();
        EXPECT_EQ(test_support::Read_Bytes(v.result), test_support::Read_Bytes(two.soil_copy));
    }
    Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
    ASSERT_NO_FATAL_FAILURE(v.Open_Calculate_Save(Statement::Summary));
    ASSERT_NO_FATAL_FAILURE(v.Edit_By_Hand("345679"));
    v.answers.asked.clear();
    v.Calculate();
    EXPECT_EQ(v.answers.asked,
              std::vector<QString>{QString::fromStdString(valkaro::result_owner::Own_Adjustment_Question(v.result, v.g->Project_Header.Job_Name))});
    EXPECT_NE(Statement_Of(v.result).Statement_Head.Adjust_Amount, 345679);
}

// The stamp beside the data folder's result removed, or damaged, while Valkaro was ended: an adjustment
// nimboEdit wrote there is still asked about before Q's copy goes over it, naming its job name, and Return
// keeps it. Whose it is, and whether it was edited, cannot be known any more (no project opened takes it
// back: a copy of the file keeps it), and the question says so, and why where the stamp did not read. (The
// question advised opening "that project" and saving it, which kept nothing.)
TEST(ResultStamp, AMissingOrDamagedStampLosesNothingSilently) {
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "the stamp damaged" : "the stamp missing");
        Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
        Two_Saved_Projects two{v, Statement::Summary};
        std::string adjusted;
        ASSERT_NO_FATAL_FAILURE(two.Make_And_Adjust_P(adjusted));
        v.End(two.survey);
        const fs::path stamp = valkaro::result_owner::Result_Stamp_File(v.result);
        ASSERT_TRUE(fs::exists(stamp));
        if (damaged)
            test_support::Write_Bytes(stamp, "壊れた記録\r\n");
        else
            fs::remove(stamp);
        v.Start();

        v.answers.yes_no.push_back(true);
        ASSERT_NO_FATAL_FAILURE(v.Open(Statement::Summary, two.soil));
        const QString asked = QString::fromStdString(
            v.result.string() + " は、ある業務（業務名「" + two.job +
            "」）の計算結果で、nimboEdit で編集したものか、どこかに保存されているか確かめられません。\n"
            "この計算結果を残しますか？\n\nはい：この計算結果を残します。" +
            Copy_Not_Brought_Back + "\nいいえ：" + two.soil_copy.string() +
            " で置き換えます。この計算結果は失われます。\n\n" +
            Copy_It("どの業務の計算結果か確かめられないため、業務を開いても取り込まれません。", v.result) +
            (damaged ? "\n（" + stamp.string() +
                           " は計算結果の持ち主の記録として読めません。どの業務の計算結果か確かめられません。）"
                     : std::string()));
        Expect_Asked_Keeping(v, {asked});
        EXPECT_EQ(test_support::Read_Bytes(v.result), adjusted);
    }
}

// The day after, whatever ended the session. P is calculated and saved; Valkaro is ended and nimboEdit
// started by hand adjusts P's result (345,679), or nimboEdit adjusts it while Valkaro runs and Valkaro is
// killed, or P's copy is opened with Ｅｄｉｔで開く (another project open) and adjusted; then the user logs
// out, which empties the runtime folder and nimboEdit's notes with it, and Valkaro is started again. Opening
// P asks the question for P's own result, and はい (Return) keeps the adjustment as P's unsaved change:
// 閉じる asks to save it, 上書保存 puts it beside P and 名前を付けて保存 beside the new name, and from then
// on nothing asks about it. In both types. (P asked the question for another project's result, naming P
// itself; kept, the adjustment was no change of P's: 上書保存 left P's copy as it was and 名前を付けて保存
// wrote none, and every command asked about it again, where only いいえ, which loses it, went on.)
TEST(ResultLedger, AnAdjustmentIsItsProjectsUnsavedChangeAfterALogout) {
    enum class Before { Valkaro_Ended, Valkaro_Killed, Edit_Open };
    const std::pair<Before, const char*> befores[] = {
        {Before::Valkaro_Ended, "Valkaro ended, nimboEdit started by hand"},
        {Before::Valkaro_Killed, "nimboEdit by hand, Valkaro killed"},
        {Before::Edit_Open, "Ｅｄｉｔで開く of its copy, Valkaro ended"},
    };
    for (const Statement type : {Statement::Detail, Statement::Summary}) {
        for (const auto& [before, name] : befores) {
            SCOPED_TRACE(std::string(type == Statement::Detail ? "detail, " : "summary, ") + name);
            Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
            const fs::path survey = v.data / "サンプル測量.ork", p2 = v.data / "P2.ork";
            ASSERT_NO_FATAL_FAILURE(v.Open(type));
            v.Calculate();
            if (type == Statement::Detail) {
                ASSERT_TRUE(v.Editor_Listening());
            }
            ASSERT_TRUE(v.Save());
            switch (before) {
                case Before::Valkaro_Ended:
                    v.End(v.project);
                    ASSERT_NO_FATAL_FAILURE(v.Edit_Alone("345679"));
                    break;
                case Before::Valkaro_Killed:
                    ASSERT_NO_FATAL_FAILURE(v.Edit_By_Hand("345679"));
                    v.End({});
                    break;
                case Before::Edit_Open:
                    v.Open_File(survey);
                    ASSERT_EQ(v.g->Project_Path, survey.string());
                    v.env.Set("VALKARO_TEST_ADJUSTMENT", "345679");
                    v.answers.files.push_back(QString::fromStdString(v.copy.string()));
                    v.w->Run_Menu_Item("Edit_open");
                    if (type == Statement::Detail) {
                        ASSERT_TRUE(v.Editor_Listening());  // the hand-off's nimboEdit
                        ASSERT_TRUE(v.w->Editor_Check(0.2f));
                    } else {
                        ASSERT_NO_FATAL_FAILURE(v.Edit_By_Hand("345679"));  // brevak was handed it
                    }
                    v.End(survey);
                    break;
            }
            const std::string adjusted = test_support::Read_Bytes(v.result);
            ASSERT_EQ(Statement_Of(v.result).Statement_Head.Adjust_Amount, 345679);
            v.Log_Out();
                    v.Start();

            // Return in the program's own box.
            const QString own = QString::fromStdString(
                before == Before::Edit_Open ? valkaro::result_owner::Edited_Opened_Result_Question(v.result, v.copy, Copy_Adjusted(v.copy))
                                            : valkaro::result_owner::Newer_Own_Result_Question(v.result, v.copy, Copy_Adjusted(v.copy)));
            v.answers.questions_in_boxes = &valkaro::app::Standard_Dialogs();
            {
                const test_support::Return_On_Boxes boxes;
                ASSERT_NO_FATAL_FAILURE(v.Open(type));
                EXPECT_EQ(boxes.Shown(), (std::vector<Box>{{own, QMessageBox::Yes}}));
            }
            v.answers.questions_in_boxes = nullptr;
            EXPECT_EQ(v.answers.asked, std::vector<QString>{own});
            EXPECT_EQ(test_support::Read_Bytes(v.result), adjusted);
            EXPECT_TRUE(test_support::Project_Owns_Result(*v.w));

            // P's unsaved change: 閉じる asks to save it (キャンセル keeps all), and its saves keep it.
            v.answers.asked.clear();
            v.answers.save_choices.push_back(valkaro::app::Dialogs::Save_Choice::Cancel);
            v.w->File_close();
            EXPECT_EQ(v.answers.asked, std::vector<QString>{Result_Unsaved_Question});
            v.answers.messages.clear();
            ASSERT_TRUE(v.Save());
            EXPECT_TRUE(v.answers.messages.empty()) << v.answers.messages.front().toStdString();
            EXPECT_EQ(test_support::Read_Bytes(v.copy), adjusted);
            ASSERT_TRUE(v.Save_As(p2));
            EXPECT_EQ(test_support::Read_Bytes(valkaro::result_owner::Result_Copy_Name(p2)), adjusted);

            // Saved, it is asked about no more: neither as P2 is let go nor as P is opened again.
            v.answers.asked.clear();
            v.w->File_close();
            ASSERT_NO_FATAL_FAILURE(v.Open(type));
            EXPECT_TRUE(v.answers.asked.empty()) << v.answers.asked.front().toStdString();
            EXPECT_EQ(test_support::Read_Bytes(v.result), adjusted);
            EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
        }
    }
}

// Nothing of the data folder's result is kept in the user's state folder: where it cannot be used (a valkaro
// folder there that others may enter, or a state path that is a file), Valkaro says nothing of it as it
// starts, and after a logout an adjustment made before it is still P's own by the stamp beside it, asked about
// before P's copy goes over it, and Return keeps it. (Where the record of the copies saved could not outlast
// the session, Valkaro told so at every start, and asked more after a logout.)
TEST(ResultStamp, AStateFolderThatCannotBeUsedChangesNothing) {
    const std::function<void(Valkaro_And_Editor&)> spoil[] = {
        [](Valkaro_And_Editor& v) {
            fs::create_directories(v.state / "valkaro");
            ::chmod((v.state / "valkaro").c_str(), 0755);
        },
        [](Valkaro_And_Editor& v) {
            const fs::path file = v.temp / "state";
            test_support::Write_Bytes(file, "not a folder");
            v.env.Set("XDG_STATE_HOME", file.string());
        },
    };
    for (const auto& make_unusable : spoil) {
        Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
        make_unusable(v);
        v.End({});
        v.Start();
        QApplication::processEvents();
        EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
        ASSERT_NO_FATAL_FAILURE(v.Open(Statement::Summary));
        v.Calculate();
        ASSERT_TRUE(v.Save());
        v.End(v.project);
        ASSERT_NO_FATAL_FAILURE(v.Edit_Alone("345679"));
        const std::string adjusted = test_support::Read_Bytes(v.result);
        v.Log_Out();
        v.Start();
        QApplication::processEvents();
        EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();

        v.answers.yes_no.push_back(true);
        ASSERT_NO_FATAL_FAILURE(v.Open(Statement::Summary));
        Expect_Asked_Keeping(
            v, {QString::fromStdString(valkaro::result_owner::Newer_Own_Result_Question(v.result, v.copy, Copy_Adjusted(v.copy)))});
        EXPECT_EQ(test_support::Read_Bytes(v.result), adjusted);
        EXPECT_TRUE(test_support::Project_Owns_Result(*v.w));
    }
}

// The open project's own adjustment, saved nowhere, is asked about before its own calculation writes over it,
// by the menu and by the toolbar, in both types, with the project saved or not: one question, in place of
// 「計算を開始します。」 or 「再度計算を行います…」, naming the adjustment and what each answer does. Return
// (いいえ) keeps it and hands it on as it stands; はい calculates anew. A result nimboEdit only looked at
// asks the start question as before: nothing would be lost. (The detail type without a copy, and the menu's
// 計算表示 in the summary type, asked 「計算を開始します。」 and calculated over the adjustment without a
// word; the toolbar asked to calculate again without naming it.)
TEST(ResultLedger, TheOpenProjectsOwnAdjustmentIsAskedAboutBeforeItsOwnCalculation) {
    struct Case {
        const char* name;
        Statement type;
        bool toolbar;
        bool saved;     // calculated and saved before the adjustment
        bool adjusted;  // else nimboEdit only looked at it
    };
    const Case cases[] = {
        {"detail, 計算表示, not saved", Statement::Detail, false, false, true},
        {"detail, the toolbar's 計算表示, saved", Statement::Detail, true, true, true},
        {"summary, 計算表示, saved", Statement::Summary, false, true, true},
        {"summary, the toolbar's 計算表示, saved", Statement::Summary, true, true, true},
        {"detail, 計算表示, looked at only", Statement::Detail, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Valkaro_And_Editor v(c.adjusted ? NIMBO_EDIT_ADJUSTING : NIMBO_EDIT);
        const bool detail = c.type == Statement::Detail;
        ASSERT_NO_FATAL_FAILURE(v.Open(c.type));
        v.Calculate();
        if (c.saved) {
            if (detail) {
                ASSERT_TRUE(v.Editor_Listening());
            }
            ASSERT_TRUE(v.Save());
        }
        // The adjustment saved nowhere: made in the nimboEdit the calculation started, or by hand.
        if (detail && !c.saved) {
            ASSERT_TRUE(v.Editor_Listening());
            ASSERT_TRUE(v.w->Editor_Check(0.2f));
        } else {
            ASSERT_NO_FATAL_FAILURE(v.Edit_By_Hand("345679"));
        }
        const std::string standing = test_support::Read_Bytes(v.result);
        const std::int64_t amount = Statement_Of(v.result).Statement_Head.Adjust_Amount;
        ASSERT_EQ(amount, !c.adjusted ? 0 : detail && !c.saved ? Typed_Adjustment : 345679);
        v.Install_Editor(NIMBO_EDIT);
        const auto calculate = [&](bool yes) {
            v.answers.asked.clear();
            v.handed_to_brevak.clear();
            v.answers.ok_cancel = {true};
            v.answers.yes_no = {yes};
            if (c.toolbar)
                v.w->Toolbar_Calc();
            else
                v.w->Run_Menu_Item("Main_calc");
        };
        const QString question = QString::fromStdString(valkaro::result_owner::Own_Adjustment_Question(v.result, v.g->Project_Header.Job_Name));
        if (!c.adjusted) {
            calculate(true);
            EXPECT_EQ(v.answers.asked, std::vector<QString>{"計算を開始します。"});
            ASSERT_TRUE(v.Editor_Listening());
            EXPECT_TRUE(v.w->Editor_Check(0.2f));
            continue;
        }
        // Return in the program's own box: kept, and handed on as it stands.
        v.answers.questions_in_boxes = &valkaro::app::Standard_Dialogs();
        {
            const test_support::Return_On_Boxes boxes;
            calculate(true);
            EXPECT_EQ(boxes.Shown(), (std::vector<Box>{{question, QMessageBox::No}}));
        }
        v.answers.questions_in_boxes = nullptr;
        ASSERT_EQ(v.answers.asked, std::vector<QString>{question});
        EXPECT_EQ(test_support::Read_Bytes(v.result), standing);
        if (detail) {
            EXPECT_TRUE(v.Editor_Listening());
            EXPECT_TRUE(v.w->Editor_Check(0.2f));
        } else {
            EXPECT_EQ(v.handed_to_brevak,
                      std::vector<std::string>{common::Handed_Version_Entry(common::Version_Of(v.result))});
        }
        EXPECT_EQ(Statement_Of(v.result).Statement_Head.Adjust_Amount, amount);
        // はい: calculated anew.
        calculate(true);
        EXPECT_EQ(v.answers.asked, std::vector<QString>{question});
        if (detail) {
            EXPECT_TRUE(v.Editor_Listening());
            EXPECT_TRUE(v.w->Editor_Check(0.2f));
        } else {
            EXPECT_EQ(v.handed_to_brevak.size(), 1u);
        }
        EXPECT_EQ(Statement_Of(v.result).Statement_Head.Adjust_Amount, 0);
        EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
    }
}

// The result of point one of round twelve, a morning after: P is calculated and saved, Valkaro ended, and
// nimboEdit started by hand adjusts P's result (345,679), or P's copy is opened with Ｅｄｉｔで開く while
// another project is open and adjusted; a logout; nimboEdit started by hand only to look, closed without a
// change (it writes the statement back all the same). Valkaro started: P opened by the menu asks the
// question for P's own result, and Return keeps it; by the toolbar's 開く nothing is asked. Either way the
// adjustment is P's unsaved change: the calculation asks about it once, as P's, and 上書保存 puts it beside
// P. In both types. (The look began nimboEdit's notes anew from the adjusted version, and the record no longer
// found its owner: P asked the question for an unknown project's result and did not take it, its save kept
// the old copy without a word, every calculation asked that question again, and the toolbar's 開く asked
// nothing and took nothing.)
TEST(ResultStamp, ALookInNimboEditAfterALogoutLeavesTheAdjustmentItsProjects) {
    enum class Before { Valkaro_Ended, Edit_Open };
    struct Case {
        const char* name;
        Statement type;
        Before before;
        bool toolbar;
    };
    const Case cases[] = {
        {"detail, by the menu", Statement::Detail, Before::Valkaro_Ended, false},
        {"detail, by the toolbar", Statement::Detail, Before::Valkaro_Ended, true},
        {"detail, Ｅｄｉｔで開く, by the menu", Statement::Detail, Before::Edit_Open, false},
        {"summary, by the menu", Statement::Summary, Before::Valkaro_Ended, false},
        {"summary, by the toolbar", Statement::Summary, Before::Valkaro_Ended, true},
        {"summary, Ｅｄｉｔで開く, by the toolbar", Statement::Summary, Before::Edit_Open, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
        const fs::path survey = v.data / "サンプル測量.ork";
        ASSERT_NO_FATAL_FAILURE(v.Open(c.type));
        v.Calculate();
        if (c.type == Statement::Detail) {
            ASSERT_TRUE(v.Editor_Listening());
        }
        ASSERT_TRUE(v.Save());
        if (c.before == Before::Edit_Open) {
            v.Open_File(survey);
            v.env.Set("VALKARO_TEST_ADJUSTMENT", "345679");
            v.answers.files.push_back(QString::fromStdString(v.copy.string()));
            v.w->Run_Menu_Item("Edit_open");
            if (c.type == Statement::Detail) {
                ASSERT_TRUE(v.Editor_Listening());
                ASSERT_TRUE(v.w->Editor_Check(0.2f));
            } else {
                ASSERT_NO_FATAL_FAILURE(v.Edit_By_Hand("345679"));
            }
            v.End(survey);
        } else {
            v.End(v.project);
            ASSERT_NO_FATAL_FAILURE(v.Edit_Alone("345679"));
        }
        v.Log_Out();
        ASSERT_NO_FATAL_FAILURE(v.Look_Alone());
        const std::string adjusted = test_support::Read_Bytes(v.result);
        ASSERT_EQ(Statement_Of(v.result).Statement_Head.Adjust_Amount, 345679);
        v.Start();

        if (c.toolbar) {
            v.Open_File(v.project, true);
            ASSERT_EQ(v.g->Project_Path, v.project.string());
            v.g->Initial_Settings.Option(10) = static_cast<std::int16_t>(c.type);
            EXPECT_TRUE(v.answers.asked.empty()) << v.answers.asked.front().toStdString();
        } else {
            const QString own = QString::fromStdString(
                c.before == Before::Edit_Open ? valkaro::result_owner::Edited_Opened_Result_Question(v.result, v.copy, Copy_Adjusted(v.copy))
                                              : valkaro::result_owner::Newer_Own_Result_Question(v.result, v.copy, Copy_Adjusted(v.copy)));
            v.answers.questions_in_boxes = &valkaro::app::Standard_Dialogs();
            {
                const test_support::Return_On_Boxes boxes;
                ASSERT_NO_FATAL_FAILURE(v.Open(c.type));
                EXPECT_EQ(boxes.Shown(), (std::vector<Box>{{own, QMessageBox::Yes}}));
            }
            v.answers.questions_in_boxes = nullptr;
        }
        EXPECT_EQ(test_support::Read_Bytes(v.result), adjusted);
        EXPECT_TRUE(test_support::Project_Owns_Result(*v.w));

        // One question for the calculation, naming the adjustment as the open project's; いいえ keeps it.
        v.Install_Editor(NIMBO_EDIT);
        v.answers.asked.clear();
        v.answers.ok_cancel = {true};
        v.answers.yes_no = {false};
        v.w->Run_Menu_Item("Main_calc");
        EXPECT_EQ(v.answers.asked,
                  std::vector<QString>{QString::fromStdString(valkaro::result_owner::Own_Adjustment_Question(v.result, v.g->Project_Header.Job_Name))});
        if (c.type == Statement::Detail) {
            ASSERT_TRUE(v.Editor_Listening());
        }
        v.answers.messages.clear();
        ASSERT_TRUE(v.Save());
        EXPECT_TRUE(v.answers.messages.empty()) << v.answers.messages.front().toStdString();
        EXPECT_EQ(Statement_Of(v.copy).Statement_Head.Adjust_Amount, 345679);
        EXPECT_EQ(test_support::Read_Bytes(v.copy), test_support::Read_Bytes(v.result));
        EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
    }
}

// P saved with its result R0 beside it, its title changed in its header form and P calculated again (R1),
// not saved, and Valkaro killed; R1 edited in nimboEdit (345,679) before the kill or not. Started again,
// opening P by the menu puts R0 back without a question where R1 holds no edit; where it holds one, the
// question says what it is (calculated from entries P's file never held, then edited), its default keeps it
// and P does not take it. By the toolbar's 開く, P takes nothing, and 上書保存 leaves R0 beside it. No
// question calls P closed. In both types. (The result of entries gone was taken back as P's own: 上書保存 put
// it beside P's old entries without a word, and the menu asked whether to keep the result "as P was closed",
// はい the default.)
TEST(ResultStamp, AResultOfEntriesNeverSavedIsNotTakenBackAfterAKill) {
    struct Case {
        const char* name;
        Statement type;
        bool edited;
        bool toolbar;
    };
    const Case cases[] = {
        {"detail, by the menu", Statement::Detail, false, false},
        {"detail, edited, by the menu", Statement::Detail, true, false},
        {"detail, by the toolbar", Statement::Detail, false, true},
        {"summary, by the menu", Statement::Summary, false, false},
        {"summary, edited, by the menu", Statement::Summary, true, false},
        {"summary, edited, by the toolbar", Statement::Summary, true, true},
    };
    const QString title = "Route 2027";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Valkaro_And_Editor v(NIMBO_EDIT);
        const bool detail = c.type == Statement::Detail;
        ASSERT_NO_FATAL_FAILURE(v.Open(c.type));
        v.Calculate();
        if (detail) {
            ASSERT_TRUE(v.Editor_Listening());
        }
        ASSERT_TRUE(v.Save());
        const std::string r0 = test_support::Read_Bytes(v.copy);
        ASSERT_NO_FATAL_FAILURE(v.Retitle(title));
        v.Calculate();
        if (detail) {
            ASSERT_TRUE(v.Editor_Listening());
            ASSERT_TRUE(v.w->Editor_Check(0.2f));
        }
        if (c.edited) {
            v.Install_Editor(NIMBO_EDIT_ADJUSTING);
            ASSERT_NO_FATAL_FAILURE(v.Edit_By_Hand("345679"));
            v.Install_Editor(NIMBO_EDIT);
        }
        const std::string r1 = test_support::Read_Bytes(v.result);
        ASSERT_NE(r1, r0);
        v.End({});
        v.Start();

        v.answers.yes_no.push_back(true);
        if (c.toolbar) {
            v.Open_File(v.project, true);
            ASSERT_EQ(v.g->Project_Path, v.project.string());
        } else {
            ASSERT_NO_FATAL_FAILURE(v.Open(c.type));
        }
        // P's own result is its copy brought back, or none.
        EXPECT_EQ(test_support::Project_Owns_Result(*v.w), !c.edited && !c.toolbar);
        if (c.edited && !c.toolbar) {
            const std::string p = "業務データ " + v.project.string();
            Expect_Asked_Keeping(
                v, {QString::fromStdString(
                       v.result.string() + " は、" + p + "（業務名「" + title.toStdString() +
                       "」）の保存していない入力内容から計算した計算結果を nimboEdit で編集したもので、どこにも"
                       "保存されていません。\nこの計算結果を残しますか？\n\nはい：この計算結果を残します。" +
                       Copy_Not_Brought_Back + "\nいいえ：" + v.copy.string() +
                       " で置き換えます。この計算結果への変更は失われます。\n\n" +
                       Copy_It(p + " に保存していない入力内容の計算結果のため、開いてもこの計算結果は取り込まれ"
                                   "ません。",
                               v.result))});
            EXPECT_EQ(test_support::Read_Bytes(v.result), r1);
        } else {
            EXPECT_TRUE(v.answers.asked.empty()) << v.answers.asked.front().toStdString();
            EXPECT_EQ(test_support::Read_Bytes(v.result), c.toolbar ? r1 : r0);
        }
        ASSERT_TRUE(v.Save());
        EXPECT_EQ(test_support::Read_Bytes(v.copy), r0);
        EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
    }
}

// An adjustment kept after a logout (Return), then given up (閉じる > 変更を破棄), P opened again (its copy
// put back) and closed, Valkaro ended; nimboEdit started by hand types the same adjustment again (345,679), a
// logout. Valkaro started, Q (which has no copy) opened and calculated by the toolbar: the question names P
// and its job name before anything goes over the adjustment, and Return keeps it. In both types. (The version
// once given up was known for good: made again, only 「計算を開始します。」 was asked, and Return wrote Q's
// result over it.)
TEST(ResultStamp, AnAdjustmentGivenUpAndMadeAgainIsAskedAbout) {
    for (const Statement type : {Statement::Detail, Statement::Summary}) {
        SCOPED_TRACE(type == Statement::Detail ? "detail" : "summary");
        Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
        const fs::path survey = v.data / "サンプル測量.ork";
        ASSERT_NO_FATAL_FAILURE(v.Open(type));
        const std::string job = v.g->Project_Header.Job_Name;
        v.Calculate();
        if (type == Statement::Detail) {
            ASSERT_TRUE(v.Editor_Listening());
        }
        ASSERT_TRUE(v.Save());
        v.End(v.project);
        ASSERT_NO_FATAL_FAILURE(v.Edit_Alone("345679"));
        v.Log_Out();
        v.Start();
        v.answers.yes_no.push_back(true);
        ASSERT_NO_FATAL_FAILURE(v.Open(type));
        ASSERT_EQ(v.answers.asked, std::vector<QString>{QString::fromStdString(
                                       valkaro::result_owner::Newer_Own_Result_Question(v.result, v.copy, Copy_Adjusted(v.copy)))});
        v.answers.save_choices.push_back(valkaro::app::Dialogs::Save_Choice::Discard);
        v.w->File_close();
        v.answers.asked.clear();
        ASSERT_NO_FATAL_FAILURE(v.Open(type));
        EXPECT_TRUE(v.answers.asked.empty()) << v.answers.asked.front().toStdString();
        EXPECT_EQ(test_support::Read_Bytes(v.result), test_support::Read_Bytes(v.copy));
        v.w->File_close();
        v.End({});

        ASSERT_NO_FATAL_FAILURE(v.Edit_Alone("345679"));
        const std::string made_again = test_support::Read_Bytes(v.result);
        ASSERT_EQ(Statement_Of(v.result).Statement_Head.Adjust_Amount, 345679);
        v.Log_Out();
        v.Start();
        v.Open_File(survey);
        ASSERT_EQ(v.g->Project_Path, survey.string());
        v.g->Initial_Settings.Option(10) = static_cast<std::int16_t>(type);
        EXPECT_TRUE(v.answers.asked.empty()) << v.answers.asked.front().toStdString();
        const std::string p = "業務データ " + v.project.string();
        const QString over_p =
            Unsaved_Question(v.result, p, job, Calculated_In_Its_Place, Not_Calculated, Keep_In(p));
        v.answers.questions_in_boxes = &valkaro::app::Standard_Dialogs();
        v.answers.ok_cancel = {true};
        v.handed_to_brevak.clear();
        {
            const test_support::Return_On_Boxes boxes;
            v.w->Toolbar_Calc();
            EXPECT_EQ(boxes.Shown(), (std::vector<Box>{{over_p, QMessageBox::Yes}}));
        }
        v.answers.questions_in_boxes = nullptr;
        EXPECT_EQ(test_support::Read_Bytes(v.result), made_again);
        EXPECT_FALSE(v.Editor_Running());
        EXPECT_TRUE(v.handed_to_brevak.empty());
    }
}

// A result Valkaro never stamped stands in the data folder (one of an earlier Valkaro, or copied there by
// hand) and P, never saved, is calculated: the question before the calculation says that whether it was
// edited or saved cannot be told, not that nimboEdit edited it; Return keeps it. In both types. (It was asked
// about as "edited in nimboEdit and saved nowhere", though nothing had edited it.)
TEST(ResultStamp, AResultNoStampTellsOfIsAskedAboutAsWhatCannotBeTold) {
    for (const Statement type : {Statement::Detail, Statement::Summary}) {
        SCOPED_TRACE(type == Statement::Detail ? "detail" : "summary");
        Valkaro_And_Editor v(NIMBO_EDIT);
        ASSERT_NO_FATAL_FAILURE(v.Open(type));
        const std::string job = v.g->Project_Header.Job_Name;
        v.Calculate();
        if (type == Statement::Detail) {
            ASSERT_TRUE(v.Editor_Listening());
            ASSERT_TRUE(v.w->Editor_Check(0.2f));
        }
        v.End({});
        // The result Valkaro never saw: what stands there, with nothing beside it that tells of it.
        fs::remove(valkaro::result_owner::Result_Stamp_File(v.result));
        const std::string standing = test_support::Read_Bytes(v.result);
        v.Log_Out();
        v.Start();
        QApplication::processEvents();
        v.answers.warnings.clear();
        v.answers.messages.clear();

        ASSERT_NO_FATAL_FAILURE(v.Open(type, v.data / "サンプル測量.ork"));
        EXPECT_TRUE(v.answers.asked.empty()) << v.answers.asked.front().toStdString();
        const QString asked = QString::fromStdString(
            v.result.string() + " は、ある業務（業務名「" + job +
            "」）の計算結果で、nimboEdit で編集したものか、どこかに保存されているか確かめられません。\n"
            "この計算結果を残しますか？\n\nはい：この計算結果を残します。" +
            Not_Calculated + "\nいいえ：" + Calculated_In_Its_Place + "置き換えます。この計算結果は失われます。\n\n" +
            Copy_It("どの業務の計算結果か確かめられないため、業務を開いても取り込まれません。", v.result));
        v.answers.questions_in_boxes = &valkaro::app::Standard_Dialogs();
        v.answers.ok_cancel = {true};
        {
            const test_support::Return_On_Boxes boxes;
            v.w->Run_Menu_Item("Main_calc");
            EXPECT_EQ(boxes.Shown(), (std::vector<Box>{{asked, QMessageBox::Yes}}));
        }
        v.answers.questions_in_boxes = nullptr;
        EXPECT_EQ(test_support::Read_Bytes(v.result), standing);
        EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
    }
}

// The shipped magnetic sample (a file this version did not write) copied to a folder of its own as P.ork,
// opened, calculated with nothing changed; nimboEdit adjusts the result (345,679) and saves while Valkaro
// runs, and Valkaro is killed. Started again, P opened by the menu or the toolbar takes the adjustment back as
// its unsaved change (no copy stands beside it to ask about): the calculation asks about it as P's own
// adjustment, and 上書保存 puts it beside P. In both types. (The default rate the calculation stores into the
// site-work conditions made P's entries count as changed since they were read: the stamp named P without
// the digest of its entries, P took nothing back, its save left the adjustment out, and the next calculation
// called it the result of entries P.ork never held.)
TEST(ResultStamp, AProjectFileThisVersionDidNotWriteKeepsItsAdjustment) {
    for (const Statement type : {Statement::Detail, Statement::Summary})
        for (const bool toolbar : {false, true}) {
            SCOPED_TRACE(Case_Name(type, toolbar));
            Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
            const fs::path own = v.data / "own", p = own / "P.ork", p_copy = own / "P.dat";
            fs::create_directories(own);
            fs::copy_file(v.project, p);
            ASSERT_NO_FATAL_FAILURE(v.Open(type, p));
            v.env.Set("VALKARO_TEST_ADJUSTMENT", "345679");
            v.Calculate();
            if (type == Statement::Summary) {
                ASSERT_NO_FATAL_FAILURE(v.Start_Editor_By_Hand());
            }
            ASSERT_NO_FATAL_FAILURE(v.Close_Editor_Alone());
            const std::string adjusted = test_support::Read_Bytes(v.result);
            ASSERT_EQ(Statement_Of(v.result).Statement_Head.Adjust_Amount, 345679);
            v.End({});
            v.Start();

            if (toolbar) {
                v.Open_By_Toolbar(type, p);
            } else {
                ASSERT_NO_FATAL_FAILURE(v.Open(type, p));
            }
            EXPECT_TRUE(v.answers.asked.empty()) << v.answers.asked.front().toStdString();
            EXPECT_EQ(test_support::Read_Bytes(v.result), adjusted);
            EXPECT_TRUE(test_support::Project_Owns_Result(*v.w));
            // The calculation asks about P's own adjustment; いいえ hands it on as it stands.
            v.Install_Editor(NIMBO_EDIT);
            v.answers.ok_cancel = {true};
            v.answers.yes_no = {false};
            v.w->Run_Menu_Item("Main_calc");
            EXPECT_EQ(v.answers.asked, std::vector<QString>{QString::fromStdString(
                                           valkaro::result_owner::Own_Adjustment_Question(
                                               v.result, v.g->Project_Header.Job_Name))});
            if (type == Statement::Detail) {
                ASSERT_TRUE(v.Editor_Listening());
            }
            v.answers.files.push_back(QString::fromStdString(p.string()));
            ASSERT_TRUE(v.w->File_save());
            EXPECT_EQ(Statement_Of(p_copy).Statement_Head.Adjust_Amount, 345679);
            EXPECT_EQ(test_support::Read_Bytes(p_copy), test_support::Read_Bytes(v.result));
            EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
        }
}

// A plain day, in both types, with or without a look in nimboEdit: P calculated and saved, Valkaro ended;
// nimboEdit started by hand and closed without a change (it writes the statement back in its own form), or not
// started; P opened by the menu asks nothing, and 閉じる asks nothing: one result is one result, whatever form a
// program wrote it in. (In the summary type the copy beside P is the calculation's form of the result and the
// look left nimboEdit's form in the data folder: opening P asked whether to keep "the result not edited in
// nimboEdit", and P became unsaved for nothing.)
TEST(ResultStamp, ALookInNimboEditIsNoEdit) {
    for (const Statement type : {Statement::Summary, Statement::Detail})
        for (const bool look : {true, false}) {
            SCOPED_TRACE(std::string(type == Statement::Detail ? "detail" : "summary") +
                         (look ? ", looked at" : ", not looked at"));
            Valkaro_And_Editor v(NIMBO_EDIT);
            ASSERT_NO_FATAL_FAILURE(v.Open_Calculate_Save(type));
            v.End(v.project);
            if (look) {
                ASSERT_NO_FATAL_FAILURE(v.Edit_Alone(""));
            }
            v.Log_Out();
            v.Start();
            ASSERT_NO_FATAL_FAILURE(v.Open(type));
            EXPECT_TRUE(v.answers.asked.empty()) << v.answers.asked.front().toStdString();
            EXPECT_TRUE(test_support::Project_Owns_Result(*v.w));
            v.w->File_close();
            EXPECT_TRUE(v.answers.asked.empty()) << v.answers.asked.front().toStdString();
            EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
        }
}

// The surveying sample saved as P.ork and calculated, saved (P.dat its result beside it); then the soil
// sample's file (a file of an earlier version: it notes no copy) copied over P.ork, P.dat left beside it.
// Opening P takes nothing of the surveying result: its job name is not the soil entries', so it is not P's
// copy, and the menu's 開く says why; 上書保存 sets it aside beside P and notes that P has no copy,
// so that no later opening puts it back. By the menu and the toolbar. (P.ork took the surveying copy as its
// own, and its save noted it as P's saved copy.)
TEST(ResultStamp, AnotherProjectsFileOverTheProjectDoesNotTakeItsCopy) {
    for (const bool toolbar : {false, true}) {
        SCOPED_TRACE(toolbar ? "by the toolbar" : "by the menu");
        Valkaro_And_Editor v(NIMBO_EDIT);
        const fs::path p = v.data / "P.ork", p_copy = v.data / "P.dat", aside = v.data / "P（以前の計算結果）.dat";
        fs::copy_file(v.data / "サンプル測量.ork", p);
        ASSERT_NO_FATAL_FAILURE(v.Open(Statement::Summary, p));
        v.Calculate();
        v.answers.files.push_back(QString::fromStdString(p.string()));
        ASSERT_TRUE(v.w->File_save());
        const std::string surveying = test_support::Read_Bytes(p_copy);
        v.End(p);
        fs::copy_file(v.data / "サンプル地質.ork", p, fs::copy_options::overwrite_existing);
        v.Start();

        v.answers.messages.clear();
        if (toolbar) {
            v.Open_File(p, true);
            EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
        } else {
            ASSERT_NO_FATAL_FAILURE(v.Open(Statement::Summary, p));
            ASSERT_EQ(v.answers.warnings.size(), 1u);
            EXPECT_TRUE(v.answers.warnings[0].startsWith(QString::fromStdString(
                p_copy.string() + " は、業務データ " + p.string() +
                " といっしょに保存された計算結果のコピーではありません（業務データとは業務名が異なる計算結果です）"
                "。")))
                << v.answers.warnings[0].toStdString();
        }
        EXPECT_TRUE(v.answers.asked.empty()) << v.answers.asked.front().toStdString();
        EXPECT_FALSE(test_support::Project_Owns_Result(*v.w));
        v.answers.messages.clear();
        v.answers.files.push_back(QString::fromStdString(p.string()));
        ASSERT_TRUE(v.w->File_save());
        EXPECT_FALSE(fs::exists(p_copy));
        EXPECT_EQ(test_support::Read_Bytes(aside), surveying);
        EXPECT_NE(test_support::Read_Bytes(p).find("RESULTCOPY:NONE"), std::string::npos);
        // Opened again, P has no copy to take back: the data folder's result stays as it was.
        const std::string standing = test_support::Read_Bytes(v.result);
        v.w->File_close();
        ASSERT_NO_FATAL_FAILURE(v.Open(Statement::Summary, p));
        EXPECT_EQ(test_support::Read_Bytes(v.result), standing);
        EXPECT_FALSE(test_support::Project_Owns_Result(*v.w));
    }
}

// P (the magnetic sample) calculated, saved, Valkaro ended, the stamp beside the result kept aside; Q (the
// soil sample) calculated, saved, ended, so the data folder holds Q's result, equal to Q's copy; the old stamp
// put back, as a backup brings it back. The result is plainly not P's (another job name, other domains): the
// menu's 開く of P asks about it as a result whose owner cannot be told, はい (Return) keeping it and P taking
// nothing; the toolbar's asks nothing and takes nothing; 上書保存 leaves P's copy as it was. Both types. (Any
// bytes the stamp did not list counted as an edit of the stamped project: the menu asked whether to keep
// "this project's result edited in nimboEdit", the toolbar took it as P's, and 上書保存 made P.dat byte for
// byte Q's.)
TEST(ResultStamp, AStampThatDoesNotMatchTheResultClaimsNothing) {
    for (const Statement type : {Statement::Summary, Statement::Detail})
        for (const bool toolbar : {false, true}) {
            SCOPED_TRACE(Case_Name(type, toolbar));
            Valkaro_And_Editor v(NIMBO_EDIT);
            const fs::path soil = v.data / "サンプル地質.ork", soil_copy = v.data / "サンプル地質.dat";
            const fs::path stamp = valkaro::result_owner::Result_Stamp_File(v.result);
            ASSERT_NO_FATAL_FAILURE(v.Open_Calculate_Save(type));
            const std::string p_saved = test_support::Read_Bytes(v.copy);
            v.End(v.project);
            const std::string p_stamp = test_support::Read_Bytes(stamp);
            v.Start();
            ASSERT_NO_FATAL_FAILURE(v.Open(type, soil));
            v.Calculate();
            if (type == Statement::Detail) {
                ASSERT_TRUE(v.Editor_Listening());
            }
            v.answers.files.push_back(QString::fromStdString(soil.string()));
            ASSERT_TRUE(v.w->File_save());
            v.End(soil);
            ASSERT_EQ(test_support::Read_Bytes(v.result), test_support::Read_Bytes(soil_copy));
            const std::string q_result = test_support::Read_Bytes(v.result);
            test_support::Write_Bytes(stamp, p_stamp);
            v.Start();

            if (toolbar) {
                v.Open_File(v.project, true);
                EXPECT_TRUE(v.answers.asked.empty()) << v.answers.asked.front().toStdString();
            } else {
                v.answers.questions_in_boxes = &valkaro::app::Standard_Dialogs();
                {
                    const test_support::Return_On_Boxes boxes;
                    ASSERT_NO_FATAL_FAILURE(v.Open(type));
                    ASSERT_EQ(boxes.Shown().size(), 1u);
                    EXPECT_EQ(boxes.Shown()[0].pressed, QMessageBox::Yes);
                    EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QString::fromStdString(
                        v.result.string() + " は、ある業務（業務名「サンプル地質")))
                        << boxes.Shown()[0].text.toStdString();
                }
                v.answers.questions_in_boxes = nullptr;
            }
            EXPECT_EQ(test_support::Read_Bytes(v.result), q_result);
            EXPECT_FALSE(test_support::Project_Owns_Result(*v.w));
            ASSERT_TRUE(v.Save());
            EXPECT_EQ(test_support::Read_Bytes(v.copy), p_saved);
            EXPECT_NE(test_support::Read_Bytes(v.copy), q_result);
        }
}

}  // namespace
