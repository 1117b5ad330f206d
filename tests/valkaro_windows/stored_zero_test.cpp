// A 0 typed over a box's starting figure, through the windows: the form shown again shows 0, the project
// saved and opened again holds 0 and shows it, and the calculation prices the 0. A figure the calculation
// would price as another is refused as it is typed.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/cp932_file.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/domains/suido/suido_open_cut.h"
#include "estimator/project/project_file.h"
#include "leaving_forms.h"
#include "platform/desktop/area_window.h"
#include "platform/desktop/number_box.h"
#include "support/program_folder_calc.h"
#include "valkaro_session.h"

using namespace valkaro_session;
using valkaro::Global_Block;
using valkaro::app::Data_Entry_Form;

namespace stored_zero_test {

// Types `text` key by key over what the box shows, and leaves it by Tab.
void Type_Over(QLineEdit* box, const char* text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    Settle();
}

Data_Entry_Form* Show(Session& s, const std::string& form) {
    s.w->Show_Form(form);
    Settle();
    return s.w->Loaded_Form(form);
}

void New_Project(Session& s) {
    s.w->File_new();
    ASSERT_TRUE(s.w->New_Form());
    s.w->New_Form()->Command1(0)->click();
    Settle();
}

// The number boxes a form shows with a figure of its own as it opens on a new project: its starting figures.
// A box that opens blank, or showing 0, has none.
std::vector<QString> Starting_Boxes(Data_Entry_Form* form) {
    std::vector<QString> names;
    for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
        const QString text = box->text().trimmed();
        if (valkaro::platform::Takes_Numbers(box) && !text.isEmpty() && text != "0" &&
            box->isVisibleTo(form) && box->isEnabled() && !box->isReadOnly())
            names.push_back(box->objectName());
    }
    return names;
}

// The agricultural design row forms take a correction factor of 0 as the neutral 1, by a rule of their own.
bool Factor_Rule_Form(const std::string& form) {
    const QString name = QString::fromStdString(form).toLower();
    return name.startsWith("data_norin_sekkei_") && name != "data_norin_sekkei_jyoken";
}

// The boxes whose 0 the calculation prices as another figure, which refuse it as it is typed.
const std::map<std::string, std::vector<QString>> Refusing_Boxes = {{"Data_sekou_jyoken", {"Text1(1)"}}};

bool Refuses_Zero(const std::string& form, const QString& box) {
    const auto it = Refusing_Boxes.find(form);
    return it != Refusing_Boxes.end() &&
           std::find(it->second.begin(), it->second.end(), box) != it->second.end();
}

// Every form of the program on a new project: each box that opens with a starting figure takes a 0 typed
// into it, and the form shown again shows the 0 and not its starting figure.
TEST(StoredZero, EveryStartingFigureTypedZeroIsShownAgainAsZero) {
    Session s;
    New_Project(s);
    int boxes = 0;
    for (const auto& [name, make] : valkaro::app::Data_Form_Factories()) {
        if (Factor_Rule_Form(name)) continue;
        Data_Entry_Form* form = Show(s, name);
        ASSERT_TRUE(form) << name;
        std::vector<QString> typed;
        for (const QString& box_name : Starting_Boxes(form)) {
            auto* box = form->findChild<QLineEdit*>(box_name);
            // A box an earlier 0 closed or emptied is no longer one to type into.
            if (!box->isEnabled() || box->text().isEmpty()) continue;
            const QString before = box->text();
            const std::size_t told = s.answers.warnings.size();
            Type_Over(box, "0");
            if (Refuses_Zero(name, box_name)) {
                EXPECT_EQ(s.answers.warnings.size(), told + 1) << name << " " << box_name.toStdString();
                EXPECT_EQ(box->text(), before) << name << " " << box_name.toStdString();
                continue;
            }
            EXPECT_EQ(s.answers.warnings.size(), told)
                << name << " " << box_name.toStdString() << " refused 0";
            typed.push_back(box_name);
        }
        boxes += static_cast<int>(typed.size());
        ASSERT_TRUE(valkaro::platform::Close_With_Frame(form)) << name;
        Settle();
        form = Show(s, name);
        ASSERT_TRUE(form) << name;
        for (const QString& box_name : typed) {
            auto* box = form->findChild<QLineEdit*>(box_name);
            ASSERT_TRUE(box) << name << " " << box_name.toStdString();
            EXPECT_EQ(box->text().toStdString(), "0") << name << " " << box_name.toStdString();
        }
        ASSERT_TRUE(valkaro::platform::Close_With_Frame(form)) << name;
        Settle();
    }
    EXPECT_GT(boxes, 40) << "the forms open with fewer starting figures than they have";
}

// Boxes of the shipped samples typed 0 over the figure they hold, as the estimator types it, and where the
// figure lives in the project.
struct Zeroed_Box {
    const char* sample;
    const char* form;
    const char* box;
    double& (*element)(Global_Block&);
};

const Zeroed_Box Zeroed_Boxes[] = {
    {"サンプル測量.ork", "Data_sekkei_jyoken", "Text1(7)",
     [](Global_Block& g) -> double& { return g.SEKI_JYOKEN_1.D2[2]; }},
    {"サンプル下水道.ork", "Data_gesui_syosai", "Text7(0)",
     [](Global_Block& g) -> double& { return g.GESUI_SYOSAI1.D1[45]; }},
    {"サンプル下水道.ork", "Data_gesui_kihon", "Text2(0)",
     [](Global_Block& g) -> double& { return g.GESUI_KIHON.D1[10]; }},
    {"サンプル水道.ork", "Data_suido_kaisaku", "Text2(1)",
     [](Global_Block& g) -> double& {
         return valkaro::suido::Open_Cut_Corrections(g.SUIDO_KAISAKU2,
                                                     valkaro::suido::Open_Cut_Group_Id::New_Detailed)[10];
     }},
    {"サンプル水道.ork", "Data_suido_haisui", "Text2(1)",
     [](Global_Block& g) -> double& { return g.SUIDO_HAISUI.D2[9]; }},
    {"サンプル磁気探査.ork", "Data_jiki_jyoken", "Text1(1)",
     [](Global_Block& g) -> double& { return g.JIKI_JYOKEN.D2[2]; }},
    {"サンプル地質.ork", "Data_dositu_jyoken", "Text1(6)",
     [](Global_Block& g) -> double& { return g.DOSI_JYOKEN_2.D2[3]; }},
    {"サンプル現場技術.ork", "Data_sekou_input", "Text2(0)",
     [](Global_Block& g) -> double& { return g.GENBA.D1[9]; }},
};

struct Calculated {
    std::string result;
    std::vector<std::string> unpriced;
};

// The sample calculated in a copy of the built program folder after `change`.
Calculated Calculate(const std::string& sample, const std::function<void(Global_Block&)>& change) {
    test_support::Temp_Folder folder;
    test_support::Copy_Built_Program_Folder(folder.Path());
    const valkaro::calc::Calc_Run_Result r =
        test_support::Calculate_Sample(folder.Path(), sample, 0, true, change);
    const common::Read_Result read = common::Read_Cp932_File(folder.Path() / "data" / "orsen_calc.dat");
    EXPECT_TRUE(read.ok);
    return {read.text, r.unpriced_entries};
}

class Zero_Typed_Over_A_Stored_Figure : public ::testing::TestWithParam<Zeroed_Box> {};

// Typed, the form left, the project saved and opened again: the box shows 0, the project holds 0, and the
// calculation prices what it prices for a 0 put into the record, which is not the sample's own estimate.
TEST_P(Zero_Typed_Over_A_Stored_Figure, IsShownStoredAndPricedAsZero) {
    const Zeroed_Box& z = GetParam();
    Session s;
    s.Open_Sample(z.sample);
    Data_Entry_Form* form = Show(s, z.form);
    ASSERT_TRUE(form);
    auto* box = form->findChild<QLineEdit*>(z.box);
    ASSERT_TRUE(box);
    ASSERT_NE(box->text(), "0");
    ASSERT_NE(z.element(*s.g), 0);
    Type_Over(box, "0");
    ASSERT_TRUE(valkaro::platform::Close_With_Frame(form));
    Settle();
    EXPECT_EQ(z.element(*s.g), 0);
    s.answers.files.push_back(QString::fromStdString((s.Data() / z.sample).string()));
    ASSERT_TRUE(s.w->File_save());
    Settle();
    const std::string saved = valkaro::Project_Text(*s.g);

    s.Open_Sample(z.sample);
    EXPECT_EQ(z.element(*s.g), 0) << "read back as another figure";
    form = Show(s, z.form);
    ASSERT_TRUE(form);
    box = form->findChild<QLineEdit*>(z.box);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text().toStdString(), "0") << "the project opened again shows its starting figure";
    ASSERT_TRUE(valkaro::platform::Close_With_Frame(form));
    Settle();
    const std::string left = valkaro::Project_Text(*s.g);
    EXPECT_TRUE(left == saved) << "the form opened again and left changed the project";
    EXPECT_EQ(z.element(*s.g), 0);

    const Calculated through_windows = Calculate(
        z.sample, [&](Global_Block& g) { ASSERT_TRUE(valkaro::Project_Read_Text(g, left, {}).ok()); });
    const Calculated with_zero = Calculate(z.sample, [&](Global_Block& g) { z.element(g) = 0; });
    const Calculated shipped = Calculate(z.sample, {});
    EXPECT_TRUE(through_windows.result == with_zero.result) << "not priced as 0";
    EXPECT_EQ(through_windows.unpriced, with_zero.unpriced);
    EXPECT_FALSE(with_zero.result == shipped.result) << "the 0 prices nothing the sample's figure does not";
}

INSTANTIATE_TEST_SUITE_P(Boxes, Zero_Typed_Over_A_Stored_Figure, ::testing::ValuesIn(Zeroed_Boxes),
                         [](const ::testing::TestParamInfo<Zeroed_Box>& info) {
                             return std::string(info.param.form) + "_" + std::to_string(info.index);
                         });

// The site-work rate, which the estimate prices at 20 % when it is 0 or none, refuses both as they are typed
// and says why; the box shows again what it held and the record keeps its rate.
TEST(StoredZero, ARateTheEstimatePricesAsAnotherIsRefusedAsTyped) {
    Session s;
    s.Open_Sample("サンプル現場技術.ork");
    s.g->GENBA_JYOKEN.D2[2] = 25;
    Data_Entry_Form* form = Show(s, "Data_sekou_jyoken");
    ASSERT_TRUE(form);
    auto* box = form->findChild<QLineEdit*>("Text1(1)");
    ASSERT_TRUE(box);
    ASSERT_EQ(box->text(), "25");
    const QString told =
        "技術経費率に 0 は入力できません（0 のときは 20％ で計算されます）。率を入力して下さい。";
    for (const char* typed : {"0", "０", "0.0", ""}) {
        SCOPED_TRACE(typed);
        s.answers.warnings.clear();
        box->setFocus();
        box->selectAll();
        if (*typed)
            for (const QChar c : QString::fromUtf8(typed))  // as the input method gives them
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        else
            QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_Tab);
        Settle();
        EXPECT_EQ(s.answers.warnings, std::vector<QString>{told});
        EXPECT_EQ(box->text(), "25");
    }
    s.answers.warnings.clear();
    Type_Over(box, "30");
    EXPECT_TRUE(s.answers.warnings.empty());
    ASSERT_TRUE(valkaro::platform::Close_With_Frame(form));
    Settle();
    EXPECT_EQ(s.g->GENBA_JYOKEN.D2[2], 30);
}

// A conditions record that holds nothing, in a project whose domain has items in use (a file where the rate
// and every other figure of the form were left 0): the form shows the 0 the estimate prices, not the
// starting figure, and leaving it changes nothing.
struct Empty_Conditions {
    const char* sample;
    const char* form;
    const char* rate_box;
    void (*empty)(Global_Block&);
};

const Empty_Conditions Empty_Conditions_Records[] = {
    {"サンプル測量.ork", "Data_sekkei_jyoken", "Text1(7)",
     [](Global_Block& g) { g.SEKI_JYOKEN_1.D1 = {}, g.SEKI_JYOKEN_1.D2 = {}; }},
    {"サンプル磁気探査.ork", "Data_jiki_jyoken", "Text1(1)",
     [](Global_Block& g) { g.JIKI_JYOKEN.D1 = {}, g.JIKI_JYOKEN.D2 = {}; }},
    {"サンプル地質.ork", "Data_dositu_jyoken", "Text1(6)",
     [](Global_Block& g) { g.DOSI_JYOKEN_2.D1 = {}, g.DOSI_JYOKEN_2.D2 = {}; }},
};

TEST(StoredZero, AnEmptyConditionsRecordOfADomainInUseShowsItsZeroRate) {
    for (const Empty_Conditions& c : Empty_Conditions_Records) {
        SCOPED_TRACE(c.form);
        Session s;
        const std::string name = std::string("empty_") + c.sample;
        s.Write_Changed_Sample(c.sample, name, c.empty);
        s.Open_Sample(name.c_str());
        const std::string as_read = valkaro::Project_Text(*s.g);
        Data_Entry_Form* form = Show(s, c.form);
        ASSERT_TRUE(form);
        auto* box = form->findChild<QLineEdit*>(c.rate_box);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text().toStdString(), "0");
        ASSERT_TRUE(valkaro::platform::Close_With_Frame(form));
        Settle();
        EXPECT_TRUE(valkaro::Project_Text(*s.g) == as_read) << "leaving the form changed the project";
    }
}

}  // namespace stored_zero_test
