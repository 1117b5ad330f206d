// Rows typed on a form whose work items come from a correction dialog, through the calculation of the shipped
// samples: a row whose dialog was never confirmed prices nothing, as before, and the run names it with why;
// confirmed as its dialog opens, it is priced and no longer named; the rows confirmed before keep every
// figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "common/cp932_file.h"
#include "common/regular_file.h"
#include "estimator/domains/norin_sekkei/waterworks_table.h"
#include "estimator/domains/suido/suido_open_cut.h"
#include "support/program_folder_calc.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace valkaro;

// A sample calculated in its own copy of the built program folder, as often as a test asks.
class Sample_Runs {
  public:
    explicit Sample_Runs(std::string project) : project_(std::move(project)) {
        test_support::Copy_Built_Program_Folder(temp_.Path());
    }
    // The run after `change`, and the result file it wrote.
    struct Run {
        calc::Calc_Run_Result run;
        std::string text;
    };
    Run Calculate(const std::function<void(Global_Block&)>& change) {
        Run r{test_support::Calculate_Sample(temp_.Path(), project_, 0, true, change), {}};
        const common::Read_Result read = common::Read_Cp932_File(temp_ / "data" / "orsen_calc.dat");
        EXPECT_TRUE(read.ok);
        r.text = read.text;
        return r;
    }

  private:
    test_support::Temp_Folder temp_;
    std::string project_;
};

// The open-cut rows of the issue: group 3 ticked, row 1 of 300 mm and 1,250.5 m, row 2 of 250 mm and 350 m,
// both typed and their correction dialogs never opened (the sample's own row 1 of that group taken back to a
// row never confirmed).
void Two_Relaying_Rows_Typed(Global_Block& g) {
    using suido::Open_Cut_Group_Id;
    auto& r = g.SUIDO_KAISAKU2;
    const suido::Open_Cut_Group& group = suido::Group_Of(Open_Cut_Group_Id::Relaying);
    r.I1[static_cast<std::size_t>(group.flag)] = 1;
    for (int j = 1; j <= 2; ++j) {
        for (int step = 1; step <= suido::Open_Cut_Work_Steps; ++step)
            suido::Set_Open_Cut_Value(r, Open_Cut_Group_Id::Relaying, group.Work_Element(j, step), 0);
        suido::Set_Open_Cut_Value(r, Open_Cut_Group_Id::Relaying, group.Confirm_Element(j), 0);
        suido::Set_Open_Cut_Value(r, Open_Cut_Group_Id::Relaying, group.Depth_Element(j), 0);
    }
    suido::Set_Open_Cut_Value(r, Open_Cut_Group_Id::Relaying, group.Diameter_Element(1), 1);
    suido::Set_Open_Cut_Value(r, Open_Cut_Group_Id::Relaying, group.Length_Element(1), 1250.5);
    suido::Set_Open_Cut_Value(r, Open_Cut_Group_Id::Relaying, group.Diameter_Element(2), 2);
    suido::Set_Open_Cut_Value(r, Open_Cut_Group_Id::Relaying, group.Length_Element(2), 350);
}

// Row j of the group as its dialog's ＯＫ stores it when pressed with nothing changed: the six work steps
// ticked, the row confirmed (the row's corrections stay as the dialog showed them for a first row).
void Confirmed_As_Opened(Global_Block& g, int j) {
    using suido::Open_Cut_Group_Id;
    const suido::Open_Cut_Group& group = suido::Group_Of(Open_Cut_Group_Id::Relaying);
    for (int step = 1; step <= suido::Open_Cut_Work_Steps; ++step)
        suido::Set_Open_Cut_Value(g.SUIDO_KAISAKU2, Open_Cut_Group_Id::Relaying, group.Work_Element(j, step),
                                  1);
    suido::Set_Open_Cut_Value(g.SUIDO_KAISAKU2, Open_Cut_Group_Id::Relaying, group.Confirm_Element(j), 1);
}

// The figures of the entry titled `title` as the result file writes them after its codes: from its title
// to its amount (quantity, unit, corrections, factor, technical-expense rate, amount); empty when there is
// none.
std::string Entry_Figures(const std::string& text, const std::string& title) {
    const std::size_t at = text.find("\r\n" + title + "\r\n");
    if (at == std::string::npos) return {};
    std::size_t end = text.find("\r\n技術経費率(%)=\r\n", at);
    if (end == std::string::npos) return {};
    end += 2;
    for (int line = 0; line < 3; ++line) end = text.find("\r\n", end) + 2;  // the label, the rate, the amount
    return text.substr(at, end - at);
}

// How many entries carry the title `title`.
std::size_t Count(const std::string& text, const std::string& title) {
    std::size_t n = 0;
    const std::string line = "\r\n" + title + "\r\n";
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
}

const std::string Never = ": 補正・作業項目入力が確定していないため計上していません";

TEST(TypedRows, WaterSupplyOpenCutRowsNeverConfirmedAreNamedAndConfirmedArePriced) {
    Sample_Runs water("サンプル水道.ork");
    const Sample_Runs::Run shipped = water.Calculate({});
    EXPECT_TRUE(shipped.run.rows_without_work.empty());
    EXPECT_TRUE(shipped.run.headings_without_items.empty());

    const std::string row_1 =
        "水道業務 開削工法 小口径 布設替詳細設計「布設替詳細設計 300㎜」 1行目（延長 1250.5ｍ）" + Never +
        "（入力画面「開削工法」）";
    const std::string row_2 =
        "水道業務 開削工法 小口径 布設替詳細設計「布設替詳細設計 250㎜」 2行目（延長 350ｍ）" + Never +
        "（入力画面「開削工法」）";
    const Sample_Runs::Run typed = water.Calculate(Two_Relaying_Rows_Typed);
    EXPECT_EQ(typed.run.rows_without_work, (std::vector<std::string>{row_1, row_2}));
    EXPECT_EQ(typed.text.find("布設替詳細設計 300㎜"), std::string::npos);
    EXPECT_EQ(typed.text.find("布設替詳細設計 250㎜"), std::string::npos);

    // Row 1 confirmed as its dialog opens: priced at its 1.2505 Km; row 2 still named.
    const Sample_Runs::Run one = water.Calculate([](Global_Block& g) {
        Two_Relaying_Rows_Typed(g);
        Confirmed_As_Opened(g, 1);
    });
    EXPECT_EQ(one.run.rows_without_work, std::vector<std::string>{row_2});
    const std::size_t at = one.text.find("布設替詳細設計 300㎜");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(one.text.find("\r\n 1.2505 \r\nKm\r\n", at), std::string::npos);
    EXPECT_EQ(one.text.find("布設替詳細設計 250㎜"), std::string::npos);

    // Both confirmed: nothing named; the sample's other rows are written as the shipped run wrote them.
    const Sample_Runs::Run both = water.Calculate([](Global_Block& g) {
        Two_Relaying_Rows_Typed(g);
        Confirmed_As_Opened(g, 1);
        Confirmed_As_Opened(g, 2);
    });
    EXPECT_TRUE(both.run.rows_without_work.empty());
    EXPECT_NE(both.text.find("布設替詳細設計 250㎜"), std::string::npos);
    for (const char* kept : {"新設詳細設計 300㎜", "新設詳細設計 200㎜", "新設簡易設計 75㎜", "大口径 1200㎜",
                             "大口径 1600㎜以上"}) {
        const std::string figures = Entry_Figures(shipped.text, kept);
        EXPECT_FALSE(figures.empty()) << kept;
        EXPECT_EQ(Entry_Figures(both.text, kept), figures);
    }
}

// The waterway rows of the issue on the agricultural sample: Ⅰ.開水路 2≦Q<10m3/S, 1.5 km, 基本設計 and
// Ⅲ.排水路 10≦Q<30m3/S, 2 km, 実施設計, both in use with their correction dialogs never opened.
void Two_Waterway_Rows_Typed(Global_Block& g) {
    using norin_sekkei::Waterworks_Kind;
    for (const auto& [kind, length, stage] : {std::tuple{Waterworks_Kind::Open_Channel, 1.5, 1.0},
                                              {Waterworks_Kind::Drainage_Channel, 2.0, 2.0}}) {
        const norin_sekkei::Waterworks_Kind_Spec& k = norin_sekkei::Waterworks_Kind_Of(kind);
        norin_sekkei::Waterworks_Row_Flags(g, kind)[2] = 1;
        std::span<double> row = norin_sekkei::Waterworks_Row(g, kind, 1);
        std::fill(row.begin(), row.end(), 0.0);
        row[static_cast<std::size_t>(k.flow_class_element)] = 1;
        row[static_cast<std::size_t>(k.length_element)] = length;
        row[static_cast<std::size_t>(k.design_kind_element)] = stage;
    }
}

// Both rows as their dialogs' ＯＫ stores them when pressed with nothing changed: every task ticked (no rule
// of these stages clears one), the options clear, the mark set.
void Waterway_Rows_Confirmed(Global_Block& g) {
    using norin_sekkei::Waterworks_Kind;
    for (const Waterworks_Kind kind : {Waterworks_Kind::Open_Channel, Waterworks_Kind::Drainage_Channel}) {
        const norin_sekkei::Waterworks_Kind_Spec& k = norin_sekkei::Waterworks_Kind_Of(kind);
        std::span<double> row = norin_sekkei::Waterworks_Row(g, kind, 1);
        for (int box = 0; box < norin_sekkei::Task_Box_Count(k); ++box)
            row[static_cast<std::size_t>(norin_sekkei::Task_Element(k, box))] = 1;
        row[static_cast<std::size_t>(k.mark_element)] = 1;
    }
}

TEST(TypedRows, AgriculturalWaterwayRowsNeverConfirmedAreNamedAndConfirmedArePriced) {
    Sample_Runs agri("サンプル農林測量.ork");
    const Sample_Runs::Run shipped = agri.Calculate({});
    EXPECT_TRUE(shipped.run.rows_without_work.empty());
    EXPECT_TRUE(shipped.run.headings_without_items.empty());

    const Sample_Runs::Run typed = agri.Calculate(Two_Waterway_Rows_Typed);
    EXPECT_EQ(typed.run.rows_without_work,
              (std::vector<std::string>{
                  "設計業務 Ⅰ．開水路 2行目（延長 1.5km）" + Never + "（入力画面「水路工」）",
                  "設計業務 Ⅲ．排水路 2行目（延長 2km）" + Never + "（入力画面「水路工」）"}));
    EXPECT_EQ(typed.text, shipped.text);  // nothing of them reached the statement, not even a number

    const Sample_Runs::Run confirmed = agri.Calculate([](Global_Block& g) {
        Two_Waterway_Rows_Typed(g);
        Waterway_Rows_Confirmed(g);
    });
    EXPECT_TRUE(confirmed.run.rows_without_work.empty());
    // Their first steps: the open channel's beside the sample's drainage row of the same class and stage.
    EXPECT_EQ(Count(confirmed.text, "基本設計 2≦Q＜10m3/S 現地調査"),
              Count(shipped.text, "基本設計 2≦Q＜10m3/S 現地調査") + 1);
    EXPECT_EQ(Count(confirmed.text, "実施設計 10≦Q＜30m3/S 現地調査"), 1u);
}

}  // namespace
