// Whose the data folder's result is, walked as an estimator meets it in the real windows, with nimboEdit itself:
// what the stamp beside the result says was true when it was written and is carried on, never worked out again
// from what the disk holds later; a copy of another job is not adopted; a stamp that cannot be written is
// told and claims nothing; a save or a calculation stopped at any point leaves what the next opening reads
// truly; and 計算表示 says when the entries changed since the result was calculated. Each in both statement
// types.
#include "result_copy_session.h"
#include "common/cp932_file.h"
#include "estimator/project/project_file.h"
#include "support/earlier_project_file.h"
#include "support/water_open_cut.h"

namespace {

using namespace result_copy_session;
namespace owner = valkaro::result_owner;

constexpr const char* Not_Of_Entries = "VALKARO_HANDED_NOT_OF_ENTRIES=1";

// The copy beside `project` set aside at its first free name.
fs::path Aside(const fs::path& copy) {
    return copy.parent_path() / (copy.stem().string() + "（以前の計算結果）" + copy.extension().string());
}

bool Notes_No_Copy(const fs::path& project) {
    return test_support::Read_Bytes(project).find("RESULTCOPY:NONE") != std::string::npos;
}

// The surveying sample copied to `p`, opened, calculated and saved over its file: P's result and its copy
// beside it (in the detail type the hand-off's nimboEdit is closed by the save).
void Calculate_And_Save_Surveying_As(Valkaro_And_Editor& v, Statement type, const fs::path& p) {
    fs::copy_file(v.data / "サンプル測量.ork", p);
    ASSERT_NO_FATAL_FAILURE(v.Open(type, p));
    v.Calculate();
    if (type == Statement::Detail) {
        ASSERT_TRUE(v.Editor_Listening());
    }
    v.answers.files.push_back(QString::fromStdString(p.string()));
    ASSERT_TRUE(v.w->File_save());
}

// The surveying sample calculated and saved as P; with Valkaro still holding P, the soil sample's file copied
// over P.ork; another project opened (nothing asked), then P opened (by the menu or the toolbar) and saved.
// P takes nothing of the surveying result: the menu's 開く says P.dat is not its copy. Then Ｅｄｉｔで開く of
// that P.dat and 上書保存: the soil entries of P note no copy, the surveying copy being no copy of theirs, and
// P.dat is set aside; opening P again puts nothing back. (Letting
// P go named P.ork as it then stood, so that P took the surveying result as its own, and Ｅｄｉｔで開く made
// whatever P.ork stood beside P.dat its owner.)
TEST(ResultStamp, AProjectFileReplacedWhileItIsOpenTakesNothingOfItsResult) {
    for (const Statement type : {Statement::Summary, Statement::Detail})
        for (const bool toolbar : {false, true}) {
            SCOPED_TRACE(Case_Name(type, toolbar));
            Valkaro_And_Editor v(NIMBO_EDIT);
            const fs::path p = v.data / "P.ork", p_copy = v.data / "P.dat";
            ASSERT_NO_FATAL_FAILURE(Calculate_And_Save_Surveying_As(v, type, p));
            const std::string surveying = test_support::Read_Bytes(v.result);
            ASSERT_EQ(test_support::Read_Bytes(p_copy), surveying);
            fs::copy_file(v.data / "サンプル地質.ork", p, fs::copy_options::overwrite_existing);

            v.answers.asked.clear();
            ASSERT_NO_FATAL_FAILURE(v.Open(type));
            EXPECT_TRUE(v.answers.asked.empty()) << v.answers.asked.front().toStdString();
            v.answers.messages.clear();
            v.answers.warnings.clear();
            if (toolbar) {
                v.Open_By_Toolbar(type, p);
            } else {
                ASSERT_NO_FATAL_FAILURE(v.Open(type, p));
                ASSERT_EQ(v.answers.warnings.size(), 1u);
                EXPECT_TRUE(v.answers.warnings[0].startsWith(QString::fromStdString(
                    p_copy.string() + " は、業務データ " + p.string() +
                    " といっしょに保存された計算結果のコピーではありません（業務データとは業務名が異なる計算結果"
                    "です）。")))
                    << v.answers.warnings[0].toStdString();
            }
            EXPECT_FALSE(test_support::Project_Owns_Result(*v.w));
            EXPECT_EQ(test_support::Read_Bytes(v.result), surveying);

            // Ｅｄｉｔで開く of that P.dat, then 上書保存 of P's soil entries: P notes no copy, and P.dat is set aside.
            v.answers.files.push_back(QString::fromStdString(p_copy.string()));
            v.w->Run_Menu_Item("Edit_open");
            if (type == Statement::Detail) {
                ASSERT_TRUE(v.Editor_Listening());
            }
            EXPECT_EQ(test_support::Read_Bytes(v.result), surveying);
            EXPECT_FALSE(test_support::Project_Owns_Result(*v.w));
            v.answers.files.push_back(QString::fromStdString(p.string()));
            ASSERT_TRUE(v.w->File_save());
            EXPECT_TRUE(Notes_No_Copy(p));
            EXPECT_FALSE(fs::exists(p_copy));
            EXPECT_EQ(test_support::Read_Bytes(Aside(p_copy)), surveying);
            v.answers.asked.clear();
            ASSERT_NO_FATAL_FAILURE(v.Open(type, p));
            EXPECT_TRUE(v.answers.asked.empty()) << v.answers.asked.front().toStdString();
            EXPECT_FALSE(test_support::Project_Owns_Result(*v.w));
        }
}

// The surveying sample calculated and saved as P, P.dat beside it; then a file of an earlier version (it notes
// no copy) of another surveying job, 別の測量業務です, copied over P.ork, and Valkaro started again. Opening P
// (by the menu or the toolbar) does not adopt P.dat, which is of another job name: the menu says why, the save
// sets it aside and notes no copy. (A copy of the same kind of work was taken, and noted, as P's own.)
TEST(ResultStamp, ACopyOfAnotherJobIsNotAdoptedForBeingOfTheSameKind) {
    for (const Statement type : {Statement::Summary, Statement::Detail})
        for (const bool toolbar : {false, true}) {
            SCOPED_TRACE(Case_Name(type, toolbar));
            Valkaro_And_Editor v(NIMBO_EDIT);
            const fs::path p = v.data / "P.ork", p_copy = v.data / "P.dat", other = v.data / "別の業務.ork";
            {
                // The other job's file, as this version would write it.
                auto g = std::make_unique<valkaro::Global_Block>();
                const common::Read_Result text = common::Read_Cp932_File(v.data / "サンプル測量.ork");
                ASSERT_TRUE(text.ok);
                ASSERT_TRUE(valkaro::Project_Read_Text(*g, text.text, [](valkaro::Global_Block&) {}).ok());
                g->Project_Header.Job_Name = "別の測量業務です";
                ASSERT_TRUE(common::Write_Cp932_File(other, valkaro::Project_Text(*g)).ok);
            }
            ASSERT_NO_FATAL_FAILURE(Calculate_And_Save_Surveying_As(v, type, p));
            const std::string surveying = test_support::Read_Bytes(p_copy);
            v.End({});
            fs::copy_file(other, p, fs::copy_options::overwrite_existing);
            test_support::Write_Bytes(p, test_support::Copy_Note_Taken_Out(test_support::Read_Bytes(p)));
            // Another result stands in the data folder since: the magnetic sample's, calculated and saved.
            v.Start();
            ASSERT_NO_FATAL_FAILURE(v.Open_Calculate_Save(type));
            const std::string magnetic = test_support::Read_Bytes(v.result);

            v.answers.messages.clear();
            v.answers.warnings.clear();
            v.answers.asked.clear();
            if (toolbar) {
                v.Open_By_Toolbar(type, p);
                EXPECT_TRUE(v.answers.warnings.empty()) << v.answers.warnings.front().toStdString();
            } else {
                ASSERT_NO_FATAL_FAILURE(v.Open(type, p));
                ASSERT_EQ(v.answers.warnings.size(), 1u);
                EXPECT_TRUE(v.answers.warnings[0].contains("業務データとは業務名が異なる計算結果です"))
                    << v.answers.warnings[0].toStdString();
            }
            EXPECT_TRUE(v.answers.asked.empty()) << v.answers.asked.front().toStdString();
            EXPECT_EQ(test_support::Read_Bytes(v.result), magnetic);
            EXPECT_FALSE(test_support::Project_Owns_Result(*v.w));
            v.answers.files.push_back(QString::fromStdString(p.string()));
            ASSERT_TRUE(v.w->File_save());
            EXPECT_TRUE(Notes_No_Copy(p));
            EXPECT_EQ(test_support::Read_Bytes(Aside(p_copy)), surveying);
        }
}

// A stamp that cannot be written (a folder stands at its name, which no user may write over): the
// calculation writes its result and hands it on all the same, and says once, naming the file, that the
// result will be nobody's; no later command takes it as the project's own: the save copies nothing and says
// why truly, and opening the project again does not take it back. (The stamp's failure went untold, the run
// said its result had been replaced by another and showed nothing, and the save said the same.)
TEST(ResultStamp, AStampThatCannotBeWrittenIsToldAndClaimsNothing) {
    for (const Statement type : {Statement::Summary, Statement::Detail}) {
        SCOPED_TRACE(Case_Name(type, false));
        Valkaro_And_Editor v(NIMBO_EDIT);
        const fs::path stamp = owner::Result_Stamp_File(v.result);
        fs::remove(stamp);
        fs::create_directories(stamp / "in the way");
        ASSERT_NO_FATAL_FAILURE(v.Open(type));
        v.answers.messages.clear();
        v.answers.warnings.clear();
        v.Calculate();
        std::vector<QString> told;
        for (const QString& m : v.answers.warnings)
            if (m.contains(QString::fromStdString(stamp.string()))) told.push_back(m);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(told[0].startsWith(
            QString::fromStdString("計算結果の持ち主の記録 " + stamp.string() + " を書き込めませんでした。")))
            << told[0].toStdString();
        for (const QString& m : v.answers.messages) {
            EXPECT_FALSE(m.contains("書き換えられました")) << m.toStdString();
        }
        if (type == Statement::Detail) {
            EXPECT_TRUE(v.Editor_Listening());
        } else {
            EXPECT_EQ(v.handed_to_brevak.size(), 1u);
        }
        EXPECT_FALSE(test_support::Project_Owns_Result(*v.w));
        v.answers.messages.clear();
        ASSERT_TRUE(v.Save());
        const std::string calculated = test_support::Read_Bytes(v.result);
        EXPECT_FALSE(fs::exists(v.copy));
        ASSERT_EQ(v.Notices().size(), 1u);
        EXPECT_TRUE(v.Notices()[0].contains("どの業務の計算結果か確かめられないため")) << v.Notices()[0].toStdString();
        EXPECT_FALSE(v.Notices()[0].contains("置き換えられた")) << v.Notices()[0].toStdString();
        ASSERT_NO_FATAL_FAILURE(v.Open(type));
        EXPECT_FALSE(test_support::Project_Owns_Result(*v.w));
        EXPECT_EQ(test_support::Read_Bytes(v.result), calculated);
    }
}

// P adjusted in nimboEdit, then 上書保存 stopped (a power cut) after P.ork is in place and before the stamp, or
// after the stamp and before the copy: P.ork notes the adjusted result, the stamp and P.dat are as before the
// save. Valkaro started again, opening P takes the adjustment back as P's own, saying that P.dat is behind
// the save; the save writes it, setting the older P.dat aside, and the calculation after asks nothing about
// another project. (P.dat was judged another's copy and set aside, the adjustment stayed in the data folder
// only, and the calculation said that another project had been saved over P.ork.)
TEST(ResultStamp, ASaveStoppedBeforeItsCopyLeavesTheAdjustmentTheProjects) {
    enum class Stop { Before_The_Stamp, Before_The_Copy };
    for (const Statement type : {Statement::Summary, Statement::Detail})
        for (const Stop stop : {Stop::Before_The_Stamp, Stop::Before_The_Copy}) {
            SCOPED_TRACE(Case_Name(type, false) +
                         (stop == Stop::Before_The_Stamp ? ", before the stamp" : ", before the copy"));
            Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
            ASSERT_NO_FATAL_FAILURE(v.Open_Calculate_Save(type));
            const std::string first_copy = test_support::Read_Bytes(v.copy);
            ASSERT_NO_FATAL_FAILURE(v.Edit_By_Hand("345679"));
            const std::string adjusted = test_support::Read_Bytes(v.result);
            const fs::path stamp = owner::Result_Stamp_File(v.result);
            const std::string stamp_before = test_support::Read_Bytes(stamp);
            ASSERT_TRUE(v.Save());
            // What the disk holds where the save stopped.
            if (stop == Stop::Before_The_Stamp) test_support::Write_Bytes(stamp, stamp_before);
            test_support::Write_Bytes(v.copy, first_copy);
            v.End({});
            v.Start();

            ASSERT_NO_FATAL_FAILURE(v.Open(type));
            EXPECT_TRUE(v.answers.asked.empty()) << v.answers.asked.front().toStdString();
            EXPECT_EQ(test_support::Read_Bytes(v.result), adjusted);
            EXPECT_TRUE(test_support::Project_Owns_Result(*v.w));
            ASSERT_EQ(v.answers.warnings.size(), 1u);
            EXPECT_EQ(v.answers.warnings[0].toStdString(),
                      owner::Copy_Behind_Its_Save_Message(v.copy, v.project, v.result));
            v.answers.messages.clear();
            ASSERT_TRUE(v.Save());
            EXPECT_EQ(test_support::Read_Bytes(v.copy), adjusted);
            EXPECT_EQ(test_support::Read_Bytes(Aside(v.copy)), first_copy);
            v.answers.asked.clear();
            v.answers.messages.clear();
            v.Install_Editor(NIMBO_EDIT);
            v.Calculate(false);
            for (const QString& q : v.answers.asked) {
                EXPECT_FALSE(q.contains("ほかの業務が保存されている")) << q.toStdString();
                EXPECT_FALSE(q.contains("どこにも保存されていません")) << q.toStdString();
            }
            if (type == Statement::Detail) {
                EXPECT_TRUE(v.Editor_Listening());
            }
        }
}

// P calculated, adjusted in nimboEdit and saved (its copy holds the adjustment), then 計算表示 > 再度計算 > はい,
// and Valkaro killed: the data folder holds the calculation as it stands, not adjusted; Valkaro started again.
// `adjusted`: the copy's bytes.
void Adjusted_Saved_Then_Calculated_Again_And_Killed(Valkaro_And_Editor& v, Statement type, std::string& adjusted) {
    ASSERT_NO_FATAL_FAILURE(v.Open(type));
    v.Calculate();
    if (type == Statement::Detail) {
        ASSERT_TRUE(v.Editor_Listening());
    } else {
        ASSERT_NO_FATAL_FAILURE(v.Edit_By_Hand("100000"));
    }
    ASSERT_TRUE(v.Save());
    adjusted = test_support::Read_Bytes(v.copy);
    ASSERT_EQ(Statement_Of(v.copy).Statement_Head.Adjust_Amount, Typed_Adjustment);
    v.Install_Editor(NIMBO_EDIT);
    v.answers.yes_no = {true};
    v.w->Toolbar_Calc();
    v.answers.yes_no.clear();
    if (type == Statement::Detail) {
        ASSERT_TRUE(v.Editor_Listening());
        ASSERT_TRUE(v.w->Editor_Check(0.2f));
    }
    ASSERT_EQ(Statement_Of(v.result).Statement_Head.Adjust_Amount, 0);
    v.End({});
    v.Start();
}

// After that kill, opening P asks, naming the adjustment the copy holds, and Return puts the copy back; 終了
// then saves the adjusted result, not the calculation over it. (The question kept the calculation by default
// and never named the adjustment, and 終了 wrote the calculation over the adjusted copy.)
TEST(ResultStamp, AQuestionThatCouldLoseTheCopysAdjustmentNamesItAndKeepsIt) {
    for (const Statement type : {Statement::Summary, Statement::Detail}) {
        SCOPED_TRACE(Case_Name(type, false));
        Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
        std::string adjusted;
        ASSERT_NO_FATAL_FAILURE(Adjusted_Saved_Then_Calculated_Again_And_Killed(v, type, adjusted));

        v.answers.questions_in_boxes = &valkaro::app::Standard_Dialogs();
        {
            const test_support::Return_On_Boxes boxes;
            ASSERT_NO_FATAL_FAILURE(v.Open(type));
            const QString asked = QString::fromStdString(
                owner::Own_Result_Over_Edited_Copy_Question(v.result, v.copy, owner::Edit_Known::Yes));
            EXPECT_EQ(boxes.Shown(), (std::vector<Box>{{asked, QMessageBox::No}}));
        }
        v.answers.questions_in_boxes = nullptr;
        EXPECT_EQ(test_support::Read_Bytes(v.result), adjusted);
        v.Restart(v.project);
        EXPECT_EQ(test_support::Read_Bytes(v.copy), adjusted);
    }
}

// After that kill, the calculation kept: opened by the toolbar's 開く (which puts no copy back and asks
// nothing), or by the menu's with the question answered はい. The save puts the calculation beside P and keeps
// the adjusted copy under a name of its own, saying so. (The save wrote the calculation over the adjusted
// copy, the toolbar's way without a word.)
TEST(ResultStamp, ASaveNeverWritesACalculationOverTheAdjustedCopy) {
    for (const Statement type : {Statement::Summary, Statement::Detail})
        for (const bool toolbar : {false, true}) {
            SCOPED_TRACE(Case_Name(type, toolbar));
            Valkaro_And_Editor v(NIMBO_EDIT_ADJUSTING);
            std::string adjusted;
            ASSERT_NO_FATAL_FAILURE(Adjusted_Saved_Then_Calculated_Again_And_Killed(v, type, adjusted));
            const std::string calculated = test_support::Read_Bytes(v.result);
            if (toolbar) {
                v.Open_By_Toolbar(type, v.project);
                EXPECT_TRUE(v.answers.asked.empty());
            } else {
                v.answers.yes_no = {true};
                ASSERT_NO_FATAL_FAILURE(v.Open(type));
                EXPECT_EQ(v.answers.asked.size(), 1u);
            }
            EXPECT_EQ(test_support::Read_Bytes(v.result), calculated);
            v.answers.messages.clear();
            ASSERT_TRUE(v.Save());
            EXPECT_EQ(test_support::Read_Bytes(v.copy), calculated);
            EXPECT_EQ(test_support::Read_Bytes(Aside(v.copy)), adjusted);
            const std::vector<QString> notices = v.Notices();
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_TRUE(notices[0].contains("nimboEdit で編集した内容")) << notices[0].toStdString();
            EXPECT_TRUE(notices[0].contains(QString::fromStdString(Aside(v.copy).string())));
            // Opened again, P takes its calculation back and asks nothing; the adjusted copy stays.
            v.Restart({});
            ASSERT_NO_FATAL_FAILURE(v.Open(type));
            EXPECT_TRUE(v.answers.asked.empty());
            EXPECT_EQ(test_support::Read_Bytes(v.result), calculated);
            EXPECT_EQ(test_support::Read_Bytes(Aside(v.copy)), adjusted);
        }
}

// The water sample calculated and saved, then opened again (its copy comes back) and a length of 開削 typed
// anew key by key (950 → 1200): 計算表示 says the entries changed since the result was calculated. Where the
// result holds no edit, Return calculates; where it holds an adjustment made in nimboEdit, the question names
// both, Return hands the adjusted result on as it stands, and the program it goes to is told that it is not
// of the entries on screen. The menu's 計算表示 in the detail type, the toolbar's in the summary type. (The
// question kept the old result by default and said nothing of the entries, and a workbook was built from a
// result of other entries without a word.)
TEST(ResultStamp, CalculatingSaysTheEntriesChangedSinceTheResultWasCalculated) {
    for (const Statement type : {Statement::Summary, Statement::Detail})
        for (const bool adjusted : {false, true}) {
            SCOPED_TRACE(Case_Name(type, type == Statement::Summary) + (adjusted ? ", adjusted" : ", as calculated"));
            Valkaro_And_Editor v(adjusted ? NIMBO_EDIT_ADJUSTING : NIMBO_EDIT);
            const fs::path water = v.data / "サンプル水道.ork", water_copy = v.data / "サンプル水道.dat";
            ASSERT_NO_FATAL_FAILURE(v.Open(type, water));
            v.Calculate();
            if (type == Statement::Detail) {
                ASSERT_TRUE(v.Editor_Listening());
            } else if (adjusted) {
                ASSERT_NO_FATAL_FAILURE(v.Edit_By_Hand("100000"));
            }
            v.answers.files.push_back(QString::fromStdString(water.string()));
            ASSERT_TRUE(v.w->File_save());
            v.Install_Editor(NIMBO_EDIT);
            ASSERT_NO_FATAL_FAILURE(v.Open(type, water));
            const std::string saved = test_support::Read_Bytes(v.result);
            ASSERT_EQ(saved, test_support::Read_Bytes(water_copy));

            QLineEdit* length = test_support::Type_Open_Cut_Length(*v.w, "1200");
            ASSERT_TRUE(length);
            QTest::keyClick(length, Qt::Key_Tab);

            const std::size_t editor_starts = v.handed_to_editor.size(), brevak_starts = v.handed_to_brevak.size();
            v.answers.questions_in_boxes = &valkaro::app::Standard_Dialogs();
            {
                const test_support::Return_On_Boxes boxes;
                if (type == Statement::Summary)
                    v.w->Toolbar_Calc();
                else
                    v.w->Run_Menu_Item("Main_calc");
                const QString asked = QString::fromStdString(
                    owner::Again_Question(true, adjusted ? owner::Edit_Known::Yes : owner::Edit_Known::No));
                ASSERT_FALSE(boxes.Shown().empty());
                EXPECT_EQ(boxes.Shown().front(), (Box{asked, adjusted ? QMessageBox::No : QMessageBox::Yes}));
            }
            v.answers.questions_in_boxes = nullptr;
            const std::vector<std::string>& handed =
                type == Statement::Summary ? v.handed_to_brevak : v.handed_to_editor;
            ASSERT_EQ(handed.size(), (type == Statement::Summary ? brevak_starts : editor_starts) + 1);
            if (adjusted) {
                EXPECT_EQ(test_support::Read_Bytes(v.result), saved);
                EXPECT_NE(handed.back().find(Not_Of_Entries), std::string::npos) << handed.back();
            } else {
                EXPECT_NE(test_support::Read_Bytes(v.result), saved);
                EXPECT_EQ(handed.back().find(Not_Of_Entries), std::string::npos) << handed.back();
            }
            if (type == Statement::Detail) {
                EXPECT_TRUE(v.Editor_Listening());
            }
        }
}

}  // namespace
