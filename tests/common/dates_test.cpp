/*
 * Pins the conversions between calendar dates, day serials and text, where a serial counts days
 * and its fraction is the time of day. One test checks fixed serials and both text forms, the next
 * reads file text back into serials, and the last covers the stricter reading of typed dates. Each
 * table row carries its own text into the failure message.
 */
#include "common/dates.h"

#include <gtest/gtest.h>

namespace {
using namespace common;

TEST(Dates, SerialsAndTexts) {
    EXPECT_EQ(Date_Serial(1899, 12, 30), 0);
    // Day 0 is 1899/12/30, so 1900/01/01 is 2, 1900/02/28 is 60 and 1900/03/01 is 61.
    EXPECT_EQ(Date_Serial(1900, 3, 1), 61);
    EXPECT_EQ(Date_Serial(2024, 2, 29), 45351);
    Ymd d = Date_Parts(45351.75);
    EXPECT_EQ(d.year, 2024);
    EXPECT_EQ(d.month, 2);
    EXPECT_EQ(d.day, 29);
    EXPECT_EQ(Date_Text(45351), "2024/02/29");
    // Serial 0 gives an empty text here, but the file form writes it as a time, which Parse_Date
    // reads back as 0.
    EXPECT_EQ(Date_Text(0), "");
    EXPECT_EQ(Date_File_Text(0), "0:00:00");
    EXPECT_EQ(Date_File_Text(45351), "2024/02/29");
    EXPECT_EQ(Date_File_Text(45351.5), "2024/02/29 12:00:00");
    // The fraction is 32707/86400, which binary cannot hold exactly, yet the text must still land
    // on second 07.
    EXPECT_EQ(Date_File_Text(45351 + (9 * 3600 + 5 * 60 + 7) / 86400.0), "2024/02/29 9:05:07");
}

TEST(Dates, ParseAcceptsWhatTheFilesHoldAndNothingElse) {
    struct Case {
        const char* text;
        bool valid;
        double serial;
    };
    const Case cases[] = {
        {"2024/02/29", true, 45351},   {"2024-02-29", true, 45351},       {" 2024/2/9 ", true, 45331},
        {"2024/02/29 12:00:00", true, 45351.5}, {"0:00:00", true, 0},     {"12:00", true, 0.5},
        {"2023/02/29", false, 0},      {"0/0/0", false, 0},               {"", false, 0},
        {"2024/13/01", false, 0},      {"abc", false, 0},                 {"2024/01/01 25:00", false, 0},
        {"2024/01/01x", false, 0},
    };
    for (const Case& c : cases) {
        auto parsed = Parse_Date(c.text);
        EXPECT_EQ(parsed.has_value(), c.valid) << c.text;
        // The EXPECT above does not stop the test, so an empty result must not be dereferenced.
        if (parsed && c.valid) {
            EXPECT_DOUBLE_EQ(*parsed, c.serial) << c.text;
        }
    }
    for (double serial : {1.0, 36526.0, 45351.0, 2958465.0})
        EXPECT_EQ(Parse_Date(Date_File_Text(serial)), serial);
}

// What the estimator types into a date box: the date typed, in either form and with the digits the input
// method gives, or nothing for a text that names no date (never a date made from part of it).
TEST(Dates, ATypedDateIsTheDateTypedOrNone) {
    struct Case {
        const char* typed;
        int year, month, day;  // year 0: no date
    };
    // Hyphens, which Parse_Date accepts, are refused here, and "2027/03/1731" must not be read as
    // the 17th.
    const Case cases[] = {
        {"2027/03/31", 2027, 3, 31},
        {"2027/3/5", 2027, 3, 5},
        {"20270331", 2027, 3, 31},
        {" 2027/01/05 ", 2027, 1, 5},
        {"２０２７／０３／３１", 2027, 3, 31},
        {"２０２７０１０５", 2027, 1, 5},
        {"\u30002027/03/31\u3000", 2027, 3, 31},  // ideographic blanks around it
        {"2028/02/29", 2028, 2, 29},
        {"2027/02/30", 0, 0, 0},
        {"2027/03/1731", 0, 0, 0},
        {"2027/03/", 0, 0, 0},
        {"2027/03", 0, 0, 0},
        {"2026/01//05", 0, 0, 0},
        {"2027-03-31", 0, 0, 0},
        {"27/03/31", 0, 0, 0},
        {"202703310", 0, 0, 0},
        {"2027033", 0, 0, 0},
        {"2027/003/31", 0, 0, 0},
        {"2027/13/01", 0, 0, 0},
        {"0000/01/01", 0, 0, 0},
        {"abc", 0, 0, 0},
        {"2027/03/31x", 0, 0, 0},
        {"", 0, 0, 0},
        {"２０２７．０３．３１", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<Ymd> d = Typed_Date(c.typed);
        ASSERT_EQ(d.has_value(), c.year != 0) << c.typed;
        if (!d) continue;
        EXPECT_EQ(d->year, c.year) << c.typed;
        EXPECT_EQ(d->month, c.month) << c.typed;
        EXPECT_EQ(d->day, c.day) << c.typed;
    }
}

}  // namespace
