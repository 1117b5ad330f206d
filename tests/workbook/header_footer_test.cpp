// Page headers and footers: codes expanded into the three sections of a page.
#include "platform/workbook/header_footer.h"

#include <gtest/gtest.h>

namespace workbook {
namespace {

struct Case {
    const char* code;
    // The expected sections, in the order left, centre, right.
    Header_Footer_Text shown;
};

TEST(Header_Footer, CodesExpandIntoSections) {
    Header_Footer_Fields fields;
    fields.page = 3;
    fields.pages = 12;
    fields.sheet = "計算書";
    fields.date = "2019/5/1";
    fields.time = "9:05";
    // Text before any section code goes to the centre. A signed number directly after &P shifts
    // page 3, so &P+1 gives 4 and &P-2 gives 1; the space in "&P -" keeps that dash as text.
    const Case cases[] = {
        {"&C- &P -", {"", "- 3 -", ""}},
        {"Page &P / &N", {"", "Page 3 / 12", ""}},
        {"&L&A&R&D &T", {"計算書", "", "2019/5/1 9:05"}},
        {"&R&P+1&L&P-2", {"1", "", "4"}},
        {"&\"ＭＳ 明朝,太字\"&12&B見積&B &K00FF00&&", {"", "見積 &", ""}},
        {"", {"", "", ""}},
        {"end&", {"", "end&", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(Expand_Header_Footer(c.code, fields), c.shown) << c.code;
}

}  // namespace
}  // namespace workbook
