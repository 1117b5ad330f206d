// A text the estimator typed that a file cannot hold whole (an en dash, a superscript two, a character outside
// the code page's kanji) is written with "?" in the character's place, as the files have always been written,
// and every window of Valkaro that writes typed text tells it once the write is done, naming the file. A text
// of the code page's own characters (circled and Roman numerals, ㍑, the full-width tilde and minus) is
// written as typed and nothing is told.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "common/cp932_file.h"
#include "common/regular_file.h"
#include "estimator/app/data_syoki_drive.h"
#include "estimator/app/orsen_main.h"
#include "estimator/app/orsen_new.h"
#include "estimator/calc/forms/tanka_main.h"
#include "estimator/calc/forms/zaitanka_main.h"
#include "estimator/tables/forms/data_buka_soku.h"
#include "support/typed_dates.h"
#include "valkaro_session.h"

namespace replaced_characters_test {

namespace fs = std::filesystem;
using valkaro_session::Session;

using valkaro_session::Settle;

// Ctrl+A in the box, then the text as the input method commits it.
void Type_Over(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    test_support::Type_By_Input_Method(box, text);
}

// A name typed into a cell of a price master's grid: the cell double-clicked, the text typed into its box,
// then Return.
template <class Form>
void Type_Into_Name_Cell(Session& s, const QString& text) {
    auto* form = valkaro::calc::Find_Price_Form<Form>(*s.w->Mdi());
    ASSERT_TRUE(form);
    form->tankagrid->setCurrentCell(1, 2);
    emit form->tankagrid->cellDoubleClicked(1, 2);
    ASSERT_TRUE(form->Txtcell->isVisible());
    Type_Over(form->Txtcell, text);
    QTest::keyClick(form->Txtcell, Qt::Key_Return);
}

// A window that writes what the estimator typed: how the text is typed into it and written, and the file
// written.
struct Writer {
    const char* name;
    std::function<fs::path(Session&, const QString&)> type_and_write;
};

const std::vector<Writer>& Writers() {
    static const std::vector<Writer> writers = {
        {"データ保存: the header form's 業務概要, then 上書保存",
         [](Session& s, const QString& text) {
             s.Open_Sample();
             s.w->FIle_prp();
             Type_Over(s.w->New_Form()->Text1(2), text);
             const fs::path project = s.Data() / test_support::Sample_Project;
             s.answers.files.push_back(QString::fromStdString(project.string()));
             EXPECT_TRUE(s.w->File_save());
             return project;
         }},
        {"人件費単価: a name, then 上書き保存",
         [](Session& s, const QString& text) {
             const fs::path master = s.Data() / "TANKA17.tnk";
             s.answers.files.push_back(QString::fromStdString(master.string()));
             s.w->Run_Menu_Item("Tanka_open");
             Type_Into_Name_Cell<valkaro::calc::tanka_main>(s, text);
             s.w->Run_Menu_Item("Tanka_save");
             return master;
         }},
        {"材料単価: a name, then 上書き保存",
         [](Session& s, const QString& text) {
             const fs::path master = s.Data() / "ZAITANKA17.ztn";
             s.answers.files.push_back(QString::fromStdString(master.string()));
             s.w->Run_Menu_Item("zaitanka_open");
             Type_Into_Name_Cell<valkaro::calc::Zaitanka_main>(s, text);
             s.w->Run_Menu_Item("zaitanka_save");
             return master;
         }},
        {"歩掛データ 測量業務: a crew row's name, then ＯＫ",
         [](Session& s, const QString& text) {
             auto* editor = qobject_cast<valkaro::tables::Data_buka_soku*>(s.w->Show_Window("Data_buka_soku"));
             EXPECT_TRUE(editor);
             if (!editor) return fs::path();
             // The shipped table set, then 平板測量, whose kind and content come at once.
             for (const auto& [list, position] : {std::pair{editor->Combo2, 0}, std::pair{editor->Combo1[2], 2}}) {
                 list->setCurrentIndex(position);
                 emit list->activated(position);
             }
             EXPECT_FALSE(editor->Shown_File().empty());
             Type_Over(editor->Text2[0], text);
             // The editor asks and tells in boxes of its own: answered and noted here as the others are.
             editor->Ask_Overwrite = [&s](const QString&, const QString& question) {
                 s.answers.asked.push_back(question);
                 return true;
             };
             editor->Report_Notice = [&s](const QString& title, const QString& told) {
                 s.answers.Message(nullptr, told, title);
             };
             editor->Report_Failure = [&s](const QString& title, const QString& told) {
                 s.answers.Warning(nullptr, told, title);
             };
             editor->Command1[0]->click();
             return s.t.Path() / "Valkaro" / "roro17" / editor->Shown_File();
         }},
        {"計算表示: the header form's 委託業務名, then the calculation",
         [](Session& s, const QString& text) {
             s.Open_Sample();
             s.w->FIle_prp();
             Type_Over(s.w->New_Form()->Text1(0), text);
             s.w->New_Form()->Command1(0)->click();
             Settle();
             s.answers.ok_cancel.push_back(true);  // the question before the calculation
             s.w->Run_Menu_Item("Main_calc");
             return s.Data() / "orsen_calc.dat";
         }},
        {"ドライブ設定: a folder, then ＯＫ",
         [](Session& s, const QString& text) {
             auto* drive = qobject_cast<valkaro::app::Data_syoki_drive*>(s.w->Show_Window("Data_syoki_drive"));
             EXPECT_TRUE(drive);
             if (!drive) return fs::path();
             Type_Over(drive->findChild<QLineEdit*>("Text1_0"), "/tmp/" + text);
             s.answers.ok_cancel.push_back(true);  // データを上書きします。
             drive->Command1_Click(0);
             return s.Data() / "Drive.ini";
         }},
    };
    return writers;
}

TEST(ReplacedCharacters, EveryWindowThatWritesTypedTextTellsACharacterTheFileCannotHold) {
    struct Typed {
        QString text;
        std::string written;
        bool told;
    };
    const Typed typed[] = {
        {"A\u2013B間 面積m\u00B2 髙橋\U00020BB7野", "A?B間 面積m? 髙橋?野", true},
        {"①Ⅰ㍑～－", "①Ⅰ㍑～－", false},
    };
    for (const Writer& writer : Writers())
        for (const Typed& t : typed) {
            SCOPED_TRACE(std::string(writer.name) + " 「" + t.text.toStdString() + "」");
            Session s;
            const fs::path file = writer.type_and_write(s, t.text);
            Settle();
            ASSERT_FALSE(file.empty());
            // Told once, in the window's own way of telling (the calculation tells everything it says in one
            // kind of box).
            const QString told =
                QString::fromStdString(file.string() + ": Shift-JIS で表せない文字を \"?\" として書きました。");
            int times = 0;
            for (const QString& message : s.answers.messages) times += message.contains(told) ? 1 : 0;
            EXPECT_EQ(times, t.told ? 1 : 0);
            const common::Read_Result read = common::Read_Cp932_File(file);
            ASSERT_TRUE(read.ok) << read.message;
            EXPECT_NE(read.text.find(t.written), std::string::npos) << "the file holds no 「" << t.written << "」";
        }
}

}  // namespace replaced_characters_test
