// The editor's small shared procedures at the edges every caller relies on.
#include "editor/model/editor_utils.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;

// The arguments are the value, the decimals to keep and an adder applied one digit below them
// before rounding down. Adder 0 rounds down and 5 rounds half up: 12.35 with one decimal gives
// (1235 + 5) / 10 = 124, so 12.4, while 12.34 gives 123.9, so 12.3.
TEST(EditorUtils, RoundDigits) {
    EXPECT_EQ(Round_Digits(2.9999999999999996, 0, 0), 3);
    // Rounding down goes towards minus infinity, not towards zero.
    EXPECT_EQ(Round_Digits(-0.5, 0, 0), -1);
    EXPECT_EQ(Round_Digits(12.34, 1, 5), 12.3);
    EXPECT_EQ(Round_Digits(12.35, 1, 5), 12.4);
    EXPECT_EQ(Round_Digits(617.9, 0, 0), 617);
    // In binary 0.29 * 100 falls just short of 29; plain truncation would give 28.
    EXPECT_EQ(Round_Digits(0.29 * 100, 0, 0), 29);
    // An adder with a fraction keeps it: Int((7.6 + 2.5) / 10) = 1, Int((6.5 + 3.5) / 10) = 1 exactly.
    EXPECT_EQ(Round_Digits(0.76, 0, 2.5), 1);
    EXPECT_EQ(Round_Digits(0.65, 0, 3.5), 1);
    // (6.4 + 3.5) / 10 = 0.99 stays below 1.
    EXPECT_EQ(Round_Digits(0.64, 0, 3.5), 0);
    EXPECT_EQ(Round_Digits(1.234, 2, 0.5), 1.23);
    EXPECT_EQ(Round_Digits(-0.76, 0, 2.5), -1);
}

// The whole amount of a value is the floor of its 15-digit decimal: binary noise just below a whole
// number, at every size, belongs to that number; a true fraction below it does not.
TEST(EditorUtils, RoundDigitsToWholeTakesTheDecimalNearAWholeNumber) {
    struct Case {
        double value;
        double whole;
    };
    // Sixteen nines after the point become 1 at 15 digits, but fourteen nines fit and stay a
    // fraction, giving 0. Likewise 123456789012.998 has exactly 15 digits and goes down, while
    // .99998 goes up to the next whole number. The tiny -1e-16 keeps its digits, so its floor is
    // -1.
    const Case cases[] = {
        {99999.99999999999, 100000},        {0.9999999999999999, 1},
        {0.99999999999999, 0},              {123456789012.99998, 123456789013},
        {123456789012.998, 123456789012},   {-1e-16, -1},
        {-2.0000000000000004, -2},          {-2.5, -3},
        {999999999999999.9, 1e15},          {4.35 * 100, 435},
        {1.15 * 1.15 * 100, 132},           {0.1 * 3 * 10, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(Round_Digits(c.value, 0, 0), c.whole) << c.value;
}

// Empty pieces are kept at the start, middle and end, and an empty text gives one empty piece. The
// delimiter is matched as one character, which may take several bytes, as "・" does; "--" therefore
// matches nothing and the text comes back whole.
TEST(EditorUtils, SplitText) {
    struct Case {
        const char* text;
        const char* delimiter;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"1-2-3", "-", {"1", "2", "3"}},
        {"1-2-", "-", {"1", "2", ""}},
        {"1--3", "-", {"1", "", "3"}},
        {"-1", "-", {"", "1"}},
        {"123", "-", {"123"}},
        {"", "-", {""}},
        {"12.5", ".", {"12", "5"}},
        {"Tanka=1=2", "=", {"Tanka", "1", "2"}},
        {"工種・名・称", "・", {"工種", "名", "称"}},
        {"1--3", "--", {"1--3"}},
    };
    for (const Case& c : cases) {
        auto pieces = Split_Text(c.text, c.delimiter);
        // Must stop the test on failure, since the next line dereferences the optional.
        ASSERT_TRUE(pieces.has_value()) << c.text;
        EXPECT_EQ(*pieces, c.pieces) << c.text << " at " << c.delimiter;
    }
    // An empty delimiter is the refused case: no value, as opposed to a list with one piece.
    EXPECT_FALSE(Split_Text("1-2", "").has_value());
}

// Both "\" and "/" separate folders, and the folder part keeps its last separator. A path without
// one gives an empty file name too, not the whole text. The extension is cut at the last dot
// anywhere, even in a folder name: "C:\x.y\abc" becomes "C:\x". A lone "." stays.
TEST(EditorUtils, PathParts) {
    struct Case {
        const char* path;
        const char* dir;
        const char* file;
        const char* stripped;
    };
    const Case cases[] = {
        {"C:\\a\\b.dat", "C:\\a\\", "b.dat", "C:\\a\\b"},
        {"C:\\a\\", "C:\\a\\", "", "C:\\a\\"},
        {"b.dat", "", "", "b"},
        {"\\", "", "", "\\"},
        {"\\a", "\\", "a", "\\a"},
        {"a.b.dat", "", "", "a.b"},
        {"abc.", "", "", "abc"},
        {".dat", "", "", ""},
        {"abc", "", "", "abc"},
        {".", "", "", "."},
        {"a", "", "", "a"},
        {"C:\\x.y\\abc", "C:\\x.y\\", "abc", "C:\\x"},
        {"C:\\w\\data\\orsen_calc.dat", "C:\\w\\data\\", "orsen_calc.dat", "C:\\w\\data\\orsen_calc"},
        {"/home/w/見積.xlsx", "/home/w/", "見積.xlsx", "/home/w/見積"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Path_Dir(c.path), c.dir) << c.path;
        EXPECT_EQ(Path_File(c.path), c.file) << c.path;
        EXPECT_EQ(Path_Strip_Ext(c.path), c.stripped) << c.path;
    }
    // Stripping first and then taking the file part gives the bare name; the path must contain a
    // separator for this.
    EXPECT_EQ(Path_File(Path_Strip_Ext("C:\\w\\data\\orsen_calc.dat")), "orsen_calc");
}

// Removes half-width and full-width blanks everywhere, inside the text as well as at its ends; a
// tab stays.
TEST(EditorUtils, SpaceStrip) {
    EXPECT_EQ(Space_Strip("\u3000工種\u3000A B"), "工種AB");
    EXPECT_EQ(Space_Strip("   "), "");
    EXPECT_EQ(Space_Strip("a\tb"), "a\tb");
}

// The second argument selects what is reset, and each check pairs a cleared field with one that
// must survive. The formula and text lists not touched by the state resets are emptied by the list
// resets.
TEST(EditorUtils, Resets) {
    Edit_Scratch edit;
    edit.Row_Formula = "+1";
    edit.Total_Formula = "+2";
    edit.Design_Formula = "+3";
    edit.Previous_Name = "名";
    edit.First_Line = 1;
    // 5 leaves the row formula alone.
    Edit_State_Reset(edit, 5);
    EXPECT_EQ(edit.Row_Formula, "+1");
    Edit_State_Reset(edit, 1);
    EXPECT_EQ(edit.Row_Formula, "");
    EXPECT_EQ(edit.Total_Formula, "");
    EXPECT_EQ(edit.Previous_Name, "名");
    // The previous name goes back to "# ", not to an empty text.
    Edit_State_Reset(edit, 3);
    EXPECT_EQ(edit.Previous_Name, "# ");
    EXPECT_EQ(edit.First_Line, 0);
    Edit_Lists_Reset(edit);
    EXPECT_EQ(edit.Design_Formula, "");

    Calc_Scratch calc;
    calc.Row_Text = "+1";
    calc.Table_Text = "+2";
    calc.Previous_Name = "名";
    Calc_State_Reset(calc, 1);
    EXPECT_EQ(calc.Row_Text, "");
    EXPECT_EQ(calc.Previous_Name, "名");
    Calc_State_Reset(calc, 2);
    EXPECT_EQ(calc.Previous_Name, "# ");
    EXPECT_EQ(calc.Table_Text, "+2");
    Calc_Lists_Reset(calc);
    EXPECT_EQ(calc.Table_Text, "");
}

}  // namespace
