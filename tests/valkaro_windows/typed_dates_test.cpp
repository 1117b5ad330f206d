// Dates typed into the date pickers of Valkaro's forms, the focus never leaving the picker: the header form's
// ＯＫ, its close box and a project save store the date typed; a text that is no date is refused with its
// message and stops the ＯＫ, the close box and the save, nothing stored. The same for the project-properties
// form.
#include "support/typed_dates.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <cstdio>
#include <functional>

#include "common/cp932_file.h"
#include "common/dates.h"
#include "common/regular_file.h"
#include "estimator/app/data_input.h"
#include "platform/desktop/area_window.h"
#include "platform/desktop/date_picker.h"
#include "valkaro_session.h"

using namespace valkaro_session;
using test_support::Type_By_Input_Method;
using test_support::Type_Keys;
using valkaro::platform::Not_A_Date_Text;

namespace {

std::string Ymd_Text(int y, int m, int d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", y, m, d);
    return text;
}

// The header's two period dates and its date, as the header form stores them.
struct Header_Dates {
    std::string start, end, date;
    explicit Header_Dates(const valkaro::Project_Header_Record& h)
        : start(Ymd_Text(h.Start_Year, h.Start_Month, h.Start_Day)),
          end(Ymd_Text(h.End_Year, h.End_Month, h.End_Day)),
          date(h.Header_Texts[2]) {}
    bool operator==(const Header_Dates&) const = default;
};

// A way the header form is left after typing: its ＯＫ, its close box, or ﾌｧｲﾙ > 上書保存 with the form open.
// `leave` is true when it went through to its end (the form stored, the project saved).
struct Header_Leaving {
    const char* name;
    std::function<bool(Session&)> leave;
};

const std::vector<Header_Leaving>& Header_Leavings() {
    static const std::vector<Header_Leaving> ways = {
        {"ＯＫ",
         [](Session& s) {
             s.w->New_Form()->Command1(0)->click();
             QApplication::processEvents();
             return !s.w->New_Form();
         }},
        {"the close box",
         [](Session& s) {
             valkaro::platform::Area_Frame(s.w->New_Form())->close();
             QApplication::processEvents();
             return !s.w->New_Form();
         }},
        {"上書保存",
         [](Session& s) {
             s.answers.files.push_back(QString::fromStdString((s.t.Path() / "typed.ork").string()));
             return s.w->File_save();
         }},
    };
    return ways;
}

// A new project's header form, shown.
valkaro::app::orsen_new* Header_Form(Session& s) {
    s.w->File_new();
    valkaro::app::orsen_new* form = s.w->New_Form();
    EXPECT_TRUE(form);
    return form;
}

}  // namespace

TEST(TypedDates, TheHeaderFormStoresTheDatesTypedByItsOkItsCloseBoxAndASave) {
    for (const Header_Leaving& how : Header_Leavings()) {
        SCOPED_TRACE(how.name);
        Session s;
        valkaro::app::orsen_new* form = Header_Form(s);
        ASSERT_TRUE(form);
        Type_Keys(form->DTPicker(1), "2027/03/31");
        Type_Keys(form->DTPicker(2), "20270401");
        Type_By_Input_Method(form->DTPicker(3), "２０２７／０５／０１");
        EXPECT_TRUE(how.leave(s));
        const valkaro::Project_Header_Record& h = s.g->Project_Header;
        EXPECT_EQ(Ymd_Text(h.Start_Year, h.Start_Month, h.Start_Day), "2027/03/31");
        EXPECT_EQ(Ymd_Text(h.End_Year, h.End_Month, h.End_Day), "2027/04/01");
        EXPECT_EQ(h.Header_Texts[2], "2027/05/01");
        EXPECT_TRUE(s.answers.warnings.empty());
        if (s.g->Project_Path == (s.t.Path() / "typed.ork").string()) {
            const common::Read_Result saved = common::Read_Cp932_File(s.t.Path() / "typed.ork");
            ASSERT_TRUE(saved.ok);
            EXPECT_NE(saved.text.find("2027/05/01"), std::string::npos);
        }
    }
}

// The ＯＫ, the close box and the save stop at a refused date, with nothing stored or written, the form open
// on the picker. Each is told, naming the text.
TEST(TypedDates, ATextThatIsNoDateStopsTheHeaderFormsOkItsCloseBoxAndASave) {
    for (const Header_Leaving& how : Header_Leavings()) {
        SCOPED_TRACE(how.name);
        Session s;
        valkaro::app::orsen_new* form = Header_Form(s);
        ASSERT_TRUE(form);
        form->DTPicker(3)->Show_Day(QDate(2026, 3, 31));
        const Header_Dates before(s.g->Project_Header);
        Type_Keys(form->DTPicker(1), "2027/03/31");
        Type_Keys(form->DTPicker(3), "2027/02/30");
        const bool through = how.leave(s);
        ASSERT_EQ(s.answers.warnings.size(), 1u);
        EXPECT_EQ(s.answers.warnings[0], Not_A_Date_Text("2027/02/30"));
        EXPECT_EQ(s.answers.titles.back(), "新規作成");
        EXPECT_FALSE(through);
        EXPECT_TRUE(Header_Dates(s.g->Project_Header) == before);
        ASSERT_EQ(s.w->New_Form(), form);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->DTPicker(3)->Date_Text(), "2026/03/31");
        EXPECT_FALSE(s.w->Menu_Action_Of("Main_data")->isEnabled());
        EXPECT_TRUE(s.answers.proposals.empty());  // no file was asked for
        s.answers.files.clear();
        // Typed again as a date, the same button goes through.
        Type_Keys(form->DTPicker(3), "2027/05/01");
        EXPECT_TRUE(how.leave(s));
        EXPECT_EQ(s.g->Project_Header.Header_Texts[2], "2027/05/01");
        EXPECT_EQ(s.g->Project_Header.Start_Year, 2027);
    }
}

// A date typed into the header form and not yet taken is a change of the project: letting the project go
// asks before it is lost.
TEST(TypedDates, ADateTypedAndNotYetTakenIsAChangeLettingTheProjectGoAsksAbout) {
    Session s;
    ASSERT_TRUE(Header_Form(s));
    s.w->New_Form()->Command1(0)->click();
    QApplication::processEvents();
    s.answers.files.push_back(QString::fromStdString((s.t.Path() / "kept.ork").string()));
    ASSERT_TRUE(s.w->File_new_save());
    s.w->FIle_prp();
    ASSERT_TRUE(s.w->New_Form());
    Type_Keys(s.w->New_Form()->DTPicker(3), "2027/03/31");
    s.answers.asked.clear();
    s.answers.save_choices.push_back(valkaro::app::Dialogs::Save_Choice::Cancel);
    s.w->File_new();
    ASSERT_EQ(s.answers.asked.size(), 1u);
    EXPECT_EQ(s.answers.asked[0], "入力データが保存されていません。\nデータを上書保存します。");
    EXPECT_EQ(s.g->Project_Header.Header_Texts[2], "");
    ASSERT_TRUE(s.w->New_Form());
    EXPECT_EQ(s.w->New_Form()->DTPicker(3)->Date_Text(), "2027/03/31");
}

// The project-properties form: its four pickers typed into and its ＯＫ, which a refused date stops.
TEST(TypedDates, TheProjectPropertiesFormStoresTheDatesTypedAndARefusalStopsItsOk) {
    Session s;
    s.g->Project_State = 2;
    bool enabled = false;
    valkaro::app::Data_input form(*s.g, [&enabled] { enabled = true; });
    const valkaro::Contract_Data before = s.g->Contract_Record;
    Type_Keys(form.DTPicker1[0], "2027/03/31");
    // A double quote makes it no date, like any other character that is not one of a date's.
    Type_Keys(form.DTPicker1[2], "2027/01/05\"");
    form.Command1_Click(0);
    EXPECT_FALSE(enabled);
    ASSERT_EQ(s.answers.warnings.size(), 1u);
    EXPECT_EQ(s.answers.warnings[0], Not_A_Date_Text("2027/01/05\""));
    EXPECT_EQ(s.answers.titles.back(), "データ登録");
    EXPECT_EQ(s.g->Contract_Record.Contract_Date_1, before.Contract_Date_1);
    EXPECT_EQ(s.g->Contract_Record.Contract_Date_3, before.Contract_Date_3);

    Type_Keys(form.DTPicker1[0], "2027/03/31");
    Type_Keys(form.DTPicker1[1], "20280331");
    Type_By_Input_Method(form.DTPicker1[2], "２０２７／１／５");
    Type_Keys(form.DTPicker1[3], "2027/01/20");
    form.Command1_Click(0);
    EXPECT_TRUE(enabled);
    const valkaro::Contract_Data& c = s.g->Contract_Record;
    EXPECT_EQ(common::Date_Text(c.Contract_Date_3), "2027/03/31");
    EXPECT_EQ(common::Date_Text(c.Contract_Date_4), "2028/03/31");
    EXPECT_EQ(common::Date_Text(c.Contract_Date_1), "2027/01/05");
    EXPECT_EQ(common::Date_Text(c.Contract_Date_2), "2027/01/20");
    EXPECT_EQ(s.g->Project_Header.Header_Texts[2], "2027/01/20");
    EXPECT_EQ(s.g->Project_Header.End_Year, 2028);
    EXPECT_EQ(s.answers.warnings.size(), 1u);
}
