// brevak's previews of the shipped samples show every text whole, in each layout that takes the sample's
// statement type: a right-aligned label spills over the empty cells to its left, the content of a
// unit-price table's heading over the columns beside it, and a long name, grade (規格), remark or cover
// outline shrinks to fit its cell where the next column is filled.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "excel_output/output_commands.h"
#include "excel_output/workbook_build_12.h"
#include "excel_output/workbook_build_3.h"
#include "support/cut_texts.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Texts that the previews cut before, each to be found on the pages of its sample and layout (so that the
// check of every text sees them).
struct Once_Cut {
    std::string result;
    int layout;
    std::vector<std::string> texts;
};
const std::vector<Once_Cut> Once_Cut_Texts = {
    // The change-rate label right-aligned in F, the safety remark in H, grades (規格) in B; a unit-price
    // table's name and content in its heading row, in the upper and the lower half of a page.
    {"domain_soku_calc/sample_summary.dat",
     1,
     {"地域差による変化率＝", "28,242,011×2.95％", "河川定期横断測量 直接水準（平地）",
      "水準点設置 永久標識以外", "水準点設置 永久標識",
      "1/500 : 都市近郊 : 平　地 : 0.3km2 1/500 : 耕　地 : 丘陸地 : 0.2km2 "}},
    {"domain_soku_calc/sample_summary.dat", 2, {"地域差による変化率＝", "詳細測量（縦断測量）"}},
    {"domain_sekkei_calc/design_sample_summary.dat", 1, {"門型ラーメン詳細設計 斜角による割増"}},
    // The outline on the portrait cover.
    {"domain_dositu_calc/sample_summary.dat",
     1,
     {"ボーリング・原位置試験・室内試験・解析（市場単価と標準歩掛）"}},
    // An item longer than the names' column and the empty ones beside it.
    {"domain_suido_calc/sample_detail.dat",
     3,
     {"　　　ＲＣ 配水池設計 実施設計(詳細設計）配水池・調整池 土　木"}},
};

TEST(BrevakPreview, TheSamplesTextsAreWhole) {
    test_support::Lasting_App();
    for (const test_support::Sample_Result& sample : test_support::Sample_Results) {
        // Layouts 1 and 2 refuse a detail statement.
        for (int layout : sample.detail ? std::vector<int>{3} : std::vector<int>{1, 2, 3}) {
            const std::string name = std::string(sample.path) + " layout " + std::to_string(layout);
            test_support::Temp_Folder folder;
            fs::copy_file(fs::path(VALKARO_PROGRAM_DIR) / "brevak.org", folder.Path() / "brevak.org");
            editor_excel::Excel_Context ctx;
            ctx.program_folder = folder.Path();
            brevak::Brevak_State state;
            state.Result_Path = (fs::path(VALKARO_FIXTURES_DIR) / sample.path).string();
            state.Excel_Layout = layout;
            const brevak::Build_12_Result built = brevak::Layout_Build(ctx, state);
            ASSERT_EQ(built.outcome, brevak::Build_Outcome::Built) << name;
            const std::vector<test_support::Page_Text> texts =
                test_support::Page_Texts(*ctx.book, brevak::Preview_Sheets(*ctx.book, layout));
            for (const test_support::Page_Text& text : texts)
                EXPECT_TRUE(text.whole) << name << ": " << text.where << " " << text.text << " is cut";
            for (const Once_Cut& once : Once_Cut_Texts) {
                if (once.result != sample.path || once.layout != layout) continue;
                for (const std::string& wanted : once.texts)
                    EXPECT_TRUE(
                        std::any_of(texts.begin(), texts.end(),
                                    [&](const test_support::Page_Text& t) { return t.text == wanted; }))
                        << name << ": " << wanted;
            }
        }
    }
}

}  // namespace
