// What the estimator types into a surveying form's number box: the number it shows is stored ("1,200" is
// 1200); a text that is not a number is refused where it was typed, with a message titled by the form's
// caption, and neither the box nor the record takes it.
#include "soku_test_support.h"

using namespace valkaro;

namespace {

// 希望測量業務価格 of the conditions form, holding 5000 when the form opens.
TEST(SokuNumberBoxes, TheAmountBoxKeepsNumbersAndRefusesTheRest) {
    soku_test::The_App();
    for (const bool enter : {false, true}) {
        for (const test_support::Typed_Text& t : test_support::Typed_Texts()) {
            SCOPED_TRACE("「" + std::string(t.text) + (enter ? "」 Enter" : "」 Tab"));
            Global_Block g;
            g.Project_State = 2;
            g.JYOKEN.D1[5] = 5000;
            const test_support::Typed_Outcome typed = test_support::Type_Into<&soku::Register_Soku_Forms>(
                g, "Data_soku_jyoken", "Text1(1)", t.text, enter);
            if (t.number) {
                EXPECT_TRUE(typed.messages.empty());
                EXPECT_EQ(typed.shown, t.Shown());
                EXPECT_EQ(g.JYOKEN.D1[5], *t.number);
            } else {
                EXPECT_EQ(typed.messages, std::vector<QString>{test_support::Not_A_Number_Message(t.text)});
                EXPECT_EQ(typed.titles, std::vector<QString>{"測量業務　条件入力"});
                EXPECT_EQ(typed.shown, "5000");
                EXPECT_EQ(g.JYOKEN.D1[5], 5000);
            }
        }
    }
}

// Closing the form while the box still holds a refused text (the main window's stepping leaves the focus
// where it is) refuses it then, and stores the number the box held.
TEST(SokuNumberBoxes, ATextStillTypedWhenTheFormClosesIsRefused) {
    soku_test::The_App();
    Global_Block g;
    g.Project_State = 2;
    g.JYOKEN.D2[2] = 40;
    test_support::Answers& answers = test_support::Form_Answers();
    const std::size_t told = answers.messages.size();
    {
        soku_test::Opened o(g, "Data_soku_jyoken");
        test_support::Type_Over(o.Text("Text1(11)"), "1x");
        o.Close();
    }
    ASSERT_EQ(answers.messages.size(), told + 1);
    EXPECT_EQ(answers.messages.back(), test_support::Not_A_Number_Message("1x"));
    EXPECT_EQ(g.JYOKEN.D2[2], 40);
}

}  // namespace
