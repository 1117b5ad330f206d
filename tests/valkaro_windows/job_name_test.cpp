// One job name: the header form and every domain's conditions form show it, and each stores it. A name typed
// into one of them while the other is open is the one saved and shown in both, whichever was typed last; the
// header form left open (as 開く leaves it) never puts back over a domain's typed name the one it showed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "estimator/app/orsen_main.h"
#include "estimator/app/orsen_new.h"
#include "estimator/project/project_file.h"
#include "platform/desktop/area_window.h"
#include "support/typed_dates.h"
#include "valkaro_session.h"

namespace job_name_test {

namespace fs = std::filesystem;
using valkaro_session::Session;

using valkaro_session::Settle;

// Ctrl+A in the box, then the name key by key, as the estimator types over a name.
void Type_Name(QLineEdit* box, const QString& name) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    test_support::Type_Keys(box, name);
}

// The job name of the header and the nine titles the project file at `path` holds.
std::vector<std::string> Names_In(const fs::path& path) {
    auto g = std::make_unique<valkaro::Global_Block>();
    g->Project_Path = path.string();
    EXPECT_TRUE(valkaro::Project_Read(*g, {}).ok()) << path;
    std::vector<std::string> names{g->Project_Header.Job_Name};
    for (const std::string* title : g->Job_Titles()) names.push_back(*title);
    return names;
}

QLineEdit* Name_Box_Of(valkaro::app::orsen_main& w, const char* form) {
    valkaro::app::Data_Entry_Form* f = w.Loaded_Form(form);
    return f ? f->findChild<QLineEdit*>("Text1(0)") : nullptr;
}

struct Conditions_Form {
    const char* form;
    const char* project;
};

// Every conditions form that shows the job name, with a sample of its domain (one of another domain where
// the domain ships none).
const std::vector<Conditions_Form>& Conditions_Forms() {
    static const std::vector<Conditions_Form> forms = {
        {"Data_soku_jyoken", "サンプル測量.ork"},         {"Data_norin_sokU_jyoken", "サンプル農林測量.ork"},
        {"Data_sekkei_jyoken", "サンプル下水道.ork"},     {"Data_norin_sekkei_jyoken", "サンプル農林測量.ork"},
        {"Data_dositu_jyoken", "サンプル地質.ork"},       {"Data_gesui_jyoken", "サンプル下水道.ork"},
        {"Data_koen_jyoken", "サンプル公園.ork"},         {"Data_jiki_jyoken", "サンプル磁気探査.ork"},
        {"Data_hosyou_jyoken", "サンプル補償調査.ork"},   {"Data_sekou_jyoken", "サンプル現場技術.ork"},
        {"Data_suido_jyoken", "サンプル水道.ork"},
    };
    return forms;
}

// Opened with its header form left open, a name typed into the conditions form is what 上書保存 writes in
// every place, and the header form shows it as it is typed. Then the other way: the form shown again, a name
// typed into the header form last is what 名前を付けて保存 writes, and the form shows it. Opened again, both
// show the last name.
TEST(JobName, TheNameTypedLastIsTheOneSavedAndShownInBothWindows) {
    for (const Conditions_Form& c : Conditions_Forms()) {
        SCOPED_TRACE(c.form);
        Session s;
        const fs::path project = s.Data() / c.project;
        s.answers.files.push_back(QString::fromStdString(project.string()));
        s.w->File_open();
        ASSERT_TRUE(s.w->New_Form());
        QLineEdit* header = s.w->New_Form()->Text1(0);
        s.w->Show_Form(c.form);
        Settle();
        QLineEdit* box = Name_Box_Of(*s.w, c.form);
        ASSERT_TRUE(box);
        ASSERT_NE(box->text(), "新しい業務名");

        Type_Name(box, "新しい業務名");
        EXPECT_EQ(header->text(), "新しい業務名");
        s.answers.files.push_back(QString::fromStdString(project.string()));
        ASSERT_TRUE(s.w->File_save());
        Settle();
        EXPECT_EQ(Names_In(project), std::vector<std::string>(10, "新しい業務名"));
        ASSERT_TRUE(s.w->New_Form());
        EXPECT_EQ(s.w->New_Form()->Text1(0)->text(), "新しい業務名");

        s.w->Show_Form(c.form);
        Settle();
        box = Name_Box_Of(*s.w, c.form);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text(), "新しい業務名");
        Type_Name(s.w->New_Form()->Text1(0), "ヘッダの業務名");
        EXPECT_EQ(box->text(), "ヘッダの業務名");
        const fs::path elsewhere = s.t.Path() / "elsewhere.ork";
        s.answers.files.push_back(QString::fromStdString(elsewhere.string()));
        ASSERT_TRUE(s.w->File_new_save());
        Settle();
        EXPECT_EQ(Names_In(elsewhere), std::vector<std::string>(10, "ヘッダの業務名"));

        s.answers.files.push_back(QString::fromStdString(elsewhere.string()));
        s.w->File_open();
        Settle();
        ASSERT_TRUE(s.w->New_Form());
        EXPECT_EQ(s.w->New_Form()->Text1(0)->text(), "ヘッダの業務名");
        s.w->Show_Form(c.form);
        Settle();
        ASSERT_TRUE(Name_Box_Of(*s.w, c.form));
        EXPECT_EQ(Name_Box_Of(*s.w, c.form)->text(), "ヘッダの業務名");
    }
}

// A name typed and stored while the header form was closed is the header's too: the header form opened
// after (プロパティ) shows it, and its ＯＫ keeps it. A form opened while the header form holds a name typed
// and not yet stored shows that name.
TEST(JobName, AWindowOpenedAfterANameWasTypedShowsThatName) {
    Session s;
    const fs::path project = s.Data() / "サンプル磁気探査.ork";
    s.Open_Sample("サンプル磁気探査.ork");
    ASSERT_FALSE(s.w->New_Form());
    s.w->Show_Form("Data_jiki_jyoken");
    Settle();
    Type_Name(Name_Box_Of(*s.w, "Data_jiki_jyoken"), "新しい業務名");
    valkaro::platform::Close_With_Frame(s.w->Loaded_Form("Data_jiki_jyoken"));  // its close box stores it
    Settle();
    s.w->FIle_prp();
    Settle();
    ASSERT_TRUE(s.w->New_Form());
    EXPECT_EQ(s.w->New_Form()->Text1(0)->text(), "新しい業務名");
    s.w->New_Form()->Command1(0)->click();
    Settle();
    s.answers.files.push_back(QString::fromStdString(project.string()));
    ASSERT_TRUE(s.w->File_save());
    EXPECT_EQ(Names_In(project), std::vector<std::string>(10, "新しい業務名"));

    s.w->FIle_prp();
    Settle();
    ASSERT_TRUE(s.w->New_Form());
    Type_Name(s.w->New_Form()->Text1(0), "ヘッダの業務名");
    s.w->Show_Form("Data_soku_jyoken");
    Settle();
    ASSERT_TRUE(Name_Box_Of(*s.w, "Data_soku_jyoken"));
    EXPECT_EQ(Name_Box_Of(*s.w, "Data_soku_jyoken")->text(), "ヘッダの業務名");
    s.answers.files.push_back(QString::fromStdString(project.string()));
    ASSERT_TRUE(s.w->File_save());
    EXPECT_EQ(Names_In(project), std::vector<std::string>(10, "ヘッダの業務名"));
}

// The agricultural surveying sample's header names the job "サンプル農林測量業務", its titles
// "サンプル測量業務". Opened, its header form left open as 開く leaves it, each conditions form shown beside
// it shows its own record's title, and closed with nothing typed and saved it names nothing anew: the file
// keeps both names. A new project's name typed into its header form is what every conditions form then shows.
TEST(JobName, AFormLeftBesideTheHeaderKeepsItsTitleAndANewProjectsNameIsEveryTitle) {
    for (const Conditions_Form& c : Conditions_Forms()) {
        SCOPED_TRACE(c.form);
        Session s;
        const fs::path project = s.Data() / "サンプル農林測量.ork";
        const std::vector<std::string> held = Names_In(project);
        ASSERT_NE(held[0], held[1]);
        s.answers.files.push_back(QString::fromStdString(project.string()));
        s.w->File_open();
        ASSERT_TRUE(s.w->New_Form());
        s.w->Show_Form(c.form);
        Settle();
        QLineEdit* box = Name_Box_Of(*s.w, c.form);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text().toStdString(), held[1]);
        EXPECT_EQ(s.w->New_Form()->Text1(0)->text().toStdString(), held[0]);
        valkaro::platform::Close_With_Frame(s.w->Loaded_Form(c.form));
        Settle();
        s.answers.files.push_back(QString::fromStdString(project.string()));
        ASSERT_TRUE(s.w->File_save());
        Settle();
        EXPECT_EQ(Names_In(project), held);

        Session fresh;
        fresh.w->File_new();
        ASSERT_TRUE(fresh.w->New_Form());
        Type_Name(fresh.w->New_Form()->Text1(0), "新しい業務名");
        fresh.w->New_Form()->Command1(0)->click();
        Settle();
        fresh.w->Show_Form(c.form);
        Settle();
        ASSERT_TRUE(Name_Box_Of(*fresh.w, c.form));
        EXPECT_EQ(Name_Box_Of(*fresh.w, c.form)->text(), "新しい業務名");
    }
}

}  // namespace job_name_test
