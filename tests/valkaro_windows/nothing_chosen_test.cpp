// An option group a form stores as the number of its button chosen, left without a choice in a new project:
// the form left by its own 次へ or 終了, the main window's 次へ or 終了, or its close box, the project saved
// and opened again, the record holds none chosen (0) before and after, and the form shows none. A choice made
// afterwards is stored as made.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "estimator/app/data_entry_form.h"
#include "platform/desktop/area_window.h"
#include "leaving_forms.h"
#include "valkaro_session.h"

using namespace valkaro_session;

namespace {

struct Unchosen_Group {
    const char* name;  // the form and the group, as a failure names it
    const char* menu;  // the menu item that opens the form
    const char* form;
    std::vector<const char*> ticks;  // ticked first, so the form loads the group again
    std::vector<std::pair<const char*, const char*>> typed;  // boxes and what is typed into them
    std::vector<const char*> options;                        // the group's buttons, in their stored order
    double& (*stored)(valkaro::Global_Block& g);             // where the record holds the choice
    Leave leave;
};

const Unchosen_Group Groups[] = {
    {"配水池 基本設計 １）構造種類",
     "Data_su_haisui",
     "Data_suido_haisui",
     {"Check1(0)"},
     {{"Text1(0)", "2500"}},
     {"Option1(0)", "Option1(1)", "Option1(2)"},
     [](valkaro::Global_Block& g) -> double& { return g.SUIDO_HAISUI.D2[1]; },
     Leave::Close_Box},
    {"シールド工法 ３）立杭種類",
     "Data_su_shild",
     "Data_suido_shild",
     {"Check1(0)"},
     {{"Text1(0)", "2"}},
     {"Option1(0)", "Option1(1)"},
     [](valkaro::Global_Block& g) -> double& { return g.SUIDO_SHILD.D2[7]; },
     Leave::Main_Next},
    {"シールド工法 ４）立杭区分",
     "Data_su_shild",
     "Data_suido_shild",
     {"Check1(0)"},
     {{"Text1(0)", "2"}},
     {"Option2(0)", "Option2(1)"},
     [](valkaro::Global_Block& g) -> double& { return g.SUIDO_SHILD.D2[8]; },
     Leave::Main_End},
    {"シールド工法 ６）２次覆工の形状",
     "Data_su_shild",
     "Data_suido_shild",
     {"Check1(0)"},
     {{"Text1(0)", "2"}},
     {"Option3(0)", "Option3(1)"},
     [](valkaro::Global_Block& g) -> double& { return g.SUIDO_SHILD.D2[10]; },
     Leave::Close_Box},
    {"配水池 詳細設計 ＲＣ ３）掘削深度",
     "Data_su_haisui1",
     "Data_suido_haisui1",
     {"Check1(0)"},
     {{"Text1(0)", "3000"}},
     {"Option1(0)", "Option1(1)"},
     [](valkaro::Global_Block& g) -> double& { return g.SUIDO_HAISUI_RC.D2[7]; },
     Leave::Main_End},
    {"配水池 詳細設計 ＰＣ ３）掘削深度",
     "Data_su_haisui1",
     "Data_suido_haisui1",
     {"Check6(0)"},
     {{"Text3(0)", "3000"}},
     {"Option2(0)", "Option2(1)"},
     [](valkaro::Global_Block& g) -> double& { return g.SUIDO_HAISUI_PC.D2[7]; },
     Leave::Main_Next},
    {"配水池 詳細設計 鋼製 ３）掘削深度",
     "Data_su_haisui1",
     "Data_suido_haisui1",
     {"Check10(0)"},
     {{"Text5(0)", "3000"}},
     {"Option3(0)", "Option3(1)"},
     [](valkaro::Global_Block& g) -> double& { return g.SUIDO_HAISUI_KO.D2[7]; },
     Leave::Close_Box},
    {"ポンプ場 詳細設計 ３）掘削深度",
     "Data_su_pump",
     "Data_suido_pump",
     {"Check6(0)"},
     {{"Text3(0)", "800"}},
     {"Option3(0)", "Option3(1)"},
     [](valkaro::Global_Block& g) -> double& { return g.SUIDO_PUMP_SY.D2[12]; },
     Leave::Main_End},
    {"河川構造物設計 護岸 1 片岸・両岸",
     "data_se_kasen",
     "Data_sekkei_kasen",
     {"Check1(0)"},
     {{"Text1(0)", "300"}},
     {"Option1(0)", "Option2(0)"},
     [](valkaro::Global_Block& g) -> double& { return g.SEKI_KASEN.D1[2]; },
     Leave::Own_End},
    {"河川構造物設計 護岸 2 片岸・両岸",
     "data_se_kasen",
     "Data_sekkei_kasen",
     {"Check1(1)"},
     {{"Text1(2)", "300"}},
     {"Option1(1)", "Option2(1)"},
     [](valkaro::Global_Block& g) -> double& { return g.SEKI_KASEN.D1[8]; },
     Leave::Own_Next},
    {"地下横断歩道設計 杭タイプ",
     "data_se_tika",
     "Data_sekkei_tika",
     {"Check5(3)"},
     {{"Text1(2)", "4"}},
     {"Option1", "Option2", "Option3"},
     [](valkaro::Global_Block& g) -> double& { return g.SEKI_TIKA.D1[25]; },
     Leave::Own_End},
};

void PrintTo(const Unchosen_Group& c, std::ostream* os) {
    *os << c.name;
}

// The group's buttons on `form`, each found.
std::vector<QRadioButton*> Buttons(QWidget* form, const Unchosen_Group& c) {
    std::vector<QRadioButton*> out;
    for (const char* name : c.options) {
        auto* b = form->findChild<QRadioButton*>(name);
        EXPECT_TRUE(b) << name;
        if (b) out.push_back(b);
    }
    return out;
}

int Chosen_Count(const std::vector<QRadioButton*>& buttons) {
    int n = 0;
    for (const QRadioButton* b : buttons) n += b->isChecked() ? 1 : 0;
    return n;
}

// Opens the form from the menu as the estimator does.
valkaro::app::Data_Entry_Form* Open_Form(Session& s, const Unchosen_Group& c) {
    s.w->Run_Menu_Item(c.menu);
    QApplication::processEvents();
    return s.w->Loaded_Form(c.form);
}

class Every_Group_Left_Unchosen : public ::testing::TestWithParam<Unchosen_Group> {};

TEST_P(Every_Group_Left_Unchosen, IsKeptAsNoneChosenThroughASaveAndAnOpen) {
    const Unchosen_Group& c = GetParam();
    Session s;
    s.w->File_new();
    ASSERT_TRUE(s.w->New_Form());
    s.w->New_Form()->Command1(0)->click();
    QApplication::processEvents();

    valkaro::app::Data_Entry_Form* form = Open_Form(s, c);
    ASSERT_TRUE(form);
    for (const char* tick : c.ticks) {
        auto* box = form->findChild<QCheckBox*>(tick);
        ASSERT_TRUE(box) << tick;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        ASSERT_TRUE(box->isChecked()) << tick;
    }
    for (const auto& [name, text] : c.typed) {
        auto* box = form->findChild<QLineEdit*>(name);
        ASSERT_TRUE(box) << name;
        box->setFocus();
        QTest::keyClicks(box, text);
    }
    std::vector<QRadioButton*> buttons = Buttons(form, c);
    ASSERT_EQ(buttons.size(), c.options.size());
    EXPECT_EQ(Chosen_Count(buttons), 0) << "a new project shows a choice nobody made";
    ASSERT_TRUE(Leave_Form(s, form, c.leave));
    EXPECT_EQ(c.stored(*s.g), 0) << "stored as a choice";

    const fs::path file = s.t.Path() / "left.ork";
    s.answers.files.push_back(QString::fromStdString(file.string()));
    ASSERT_TRUE(s.w->File_new_save());
    s.answers.files.push_back(QString::fromStdString(file.string()));
    s.w->File_open();
    ASSERT_TRUE(s.w->New_Form());
    s.w->New_Form()->Command1(0)->click();
    QApplication::processEvents();
    EXPECT_EQ(c.stored(*s.g), 0) << "read back as a choice";

    form = Open_Form(s, c);
    ASSERT_TRUE(form);
    buttons = Buttons(form, c);
    ASSERT_EQ(buttons.size(), c.options.size());
    EXPECT_EQ(Chosen_Count(buttons), 0) << "the project opened again shows a choice nobody made";

    // A choice made now is stored as made, its number counted from 1.
    QTest::mouseClick(buttons.back(), Qt::LeftButton, {}, QPoint(4, buttons.back()->height() / 2));
    ASSERT_TRUE(buttons.back()->isChecked());
    ASSERT_TRUE(Leave_Form(s, form, c.leave));
    EXPECT_EQ(c.stored(*s.g), static_cast<double>(c.options.size()));
}

INSTANTIATE_TEST_SUITE_P(Forms, Every_Group_Left_Unchosen, ::testing::ValuesIn(Groups),
                         [](const ::testing::TestParamInfo<Unchosen_Group>& info) {
                             return "Group" + std::to_string(info.index);
                         });

}  // namespace
