// What the estimator types into the soil conditions form's number boxes: the rate box stores the number it
// shows, and an extra item's amount box keeps its text as typed (grouped digits too); a text that is not a
// number is refused where it was typed, with a message titled by the form's caption, and neither the box
// nor the record takes it.
#include "dositu_test_support.h"

using namespace valkaro;

namespace {

constexpr const char* Caption = "地質調査　条件入力";

// 技術経費率, holding 30 when the form opens.
TEST(DosituNumberBoxes, TheRateBoxKeepsNumbersAndRefusesTheRest) {
    dositu_test::The_App();
    for (const bool enter : {false, true}) {
        for (const test_support::Typed_Text& t : test_support::Typed_Texts()) {
            SCOPED_TRACE("「" + std::string(t.text) + (enter ? "」 Enter" : "」 Tab"));
            Global_Block g;
            g.Project_State = 2;
            g.DOSI_JYOKEN_2.D2[3] = 30;
            const test_support::Typed_Outcome typed = test_support::Type_Into<&dositu::Register_Dositu_Forms>(
                g, "Data_dositu_jyoken", "Text1(6)", t.text, enter);
            if (t.number) {
                EXPECT_TRUE(typed.messages.empty());
                EXPECT_EQ(g.DOSI_JYOKEN_2.D2[3], *t.number);
            } else {
                EXPECT_EQ(typed.messages, std::vector<QString>{test_support::Not_A_Number_Message(t.text)});
                EXPECT_EQ(typed.titles, std::vector<QString>{Caption});
                EXPECT_EQ(typed.shown, "30");
                EXPECT_EQ(g.DOSI_JYOKEN_2.D2[3], 30);
            }
        }
    }
}

// The amount of the sample's extra item 交通誘導員, "1,000" when the form opens: priced by the generator
// from the text the form keeps.
TEST(DosituNumberBoxes, AnExtraItemAmountKeepsItsTextOrRefusesIt) {
    dositu_test::The_App();
    for (const bool enter : {false, true}) {
        for (const test_support::Typed_Text& t : test_support::Typed_Texts()) {
            SCOPED_TRACE("「" + std::string(t.text) + (enter ? "」 Enter" : "」 Tab"));
            Global_Block g;
            g.Project_State = 2;
            g.DOSI_JYOKEN_2.S1[3] = "交通誘導員";
            g.DOSI_JYOKEN_2.S1[4] = "1,000";
            const test_support::Typed_Outcome typed = test_support::Type_Into<&dositu::Register_Dositu_Forms>(
                g, "Data_dositu_jyoken", "Text1(5)", t.text, enter);
            EXPECT_EQ(g.DOSI_JYOKEN_2.S1[3], "交通誘導員");
            if (t.number) {
                EXPECT_TRUE(typed.messages.empty());
                EXPECT_EQ(typed.shown, t.Shown());
                EXPECT_EQ(g.DOSI_JYOKEN_2.S1[4], std::string(t.Shown()));
            } else {
                EXPECT_EQ(typed.messages, std::vector<QString>{test_support::Not_A_Number_Message(t.text)});
                EXPECT_EQ(typed.titles, std::vector<QString>{Caption});
                EXPECT_EQ(typed.shown, "1,000");
                EXPECT_EQ(g.DOSI_JYOKEN_2.S1[4], "1,000");
            }
        }
    }
}

}  // namespace
