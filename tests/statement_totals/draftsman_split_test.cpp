// The draftsman of a breakdown item: initial setting 12 ("電子計算機使用料・労務費を代価表に合計しない")
// moves a design item's draftsman out of the item, by a correction pair of its own, to the design
// statement's direct expenses; a soil item, whose statement has no such line, keeps him whatever the setting
// and the statement type (its 15th pair notes its sundries). An estimate of our own, the soil sample made a
// new one of the analysis work's cross sections (断面図等の作成, 3 borings: factor 0.67), calculated with
// the setting on and off in both statement types: nimboEdit's window, its workbook and brevak's new layout
// print the item at one amount. And a statement of breakdown items whose split pair stands behind a コメント
// label: every reader takes the split from that pair, wherever it stands. And the draftsman's class read as
// his column, whatever the labour-class dialog names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "editor/model/estimate_writer.h"
#include "editor/model/item_amount.h"
#include "editor/view/editor_data.h"
#include "editor/view/price_sheet_view.h"
#include "editor/view/setb_view.h"
#include "statement_totals/read_and_build.h"
#include "support/own_estimates.h"
#include "support/program_folder_calc.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The analysis work's 断面図等の作成 of a statement, or null.
const editor::Estimate_Item* Cross_Sections(const editor::Estimate_Model& model) {
    for (const editor::Estimate_Table& table : model.Estimate_Tables) {
        if (table.Domain_Code != "$K003") continue;
        for (const editor::Estimate_Row& row : table.Rows)
            for (const auto& [n, item] : row.Items)
                if (item.Label_13 == "直接作業費" && item.Sheet_Title == "断面図等の作成") return &item;
    }
    return nullptr;
}

// The amount a workbook's statement line shows for an item (column J of its line), `shift` rows below the
// line the statement pass wrote it on.
double Statement_Amount(editor_excel::Excel_Context& ctx, const editor::Estimate_Item& item, int shift = 0) {
    EXPECT_GT(item.Out_Line, 0);
    return ctx.Statement().Get_Value(item.Out_Line + shift, 10).number;
}

struct Case {
    int type;        // 0 summary, 1 detail
    int setting_12;  // 電子計算機使用料・労務費を代価表に合計しない
    double amount;  // 技師（Ｃ） 0.67 人 and 製図工 1.34 人, and the sundries line without the setting
};
const Case Cases[] = {
    {0, 0, 26130 + 41272 + 522},
    {0, 1, 26130 + 41272},
    {1, 0, 26130 + 41272 + 522},
    {1, 1, 26130 + 41272},
};

class Soil_Draftsman : public ::testing::TestWithParam<Case> {};

TEST_P(Soil_Draftsman, StaysInTheItemInEveryProgram) {
    const Case& c = GetParam();
    test_support::Temp_Folder temp;
    const fs::path result = test_support::Calculate_In_Program_Copy(
        temp.Path(), "サンプル地質.ork", c.type, false, [&](valkaro::Global_Block& g) {
            test_support::Soil_Cross_Sections(g);
            g.Initial_Settings.Option(12) = static_cast<std::int16_t>(c.setting_12);
        });

    editor::Estimate_Model model;
    ASSERT_TRUE(statement_totals::Read_And_Recalculate(result, model));
    const editor::Estimate_Item* item = Cross_Sections(model);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Type_Code.starts_with("$TT"), c.type == 1);
    EXPECT_EQ(item->Item_Amount, c.amount) << "nimboEdit";

    {
        statement_totals::Editor_Build workbook(temp.Path(), model);
        ASSERT_TRUE(workbook.built);
        EXPECT_EQ(Statement_Amount(workbook.ctx, *Cross_Sections(model)), c.amount) << "nimboEdit の計算書";
    }
    {
        statement_totals::Brevak_Build layout_3(temp.Path(), result, 3);
        ASSERT_EQ(layout_3.built.outcome, brevak::Build_Outcome::Built) << layout_3.built.read.message;
        const editor::Estimate_Item* shown = Cross_Sections(layout_3.state.Model);
        ASSERT_NE(shown, nullptr);
        // The new layout's cover rows go in above the statement once it is written.
        EXPECT_EQ(Statement_Amount(layout_3.ctx, *shown, 25), c.amount) << "brevak 3";
    }
}

INSTANTIATE_TEST_SUITE_P(BothTypesSettingOnAndOff, Soil_Draftsman, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.type == 0 ? "Summary" : "Detail") +
                                    (info.param.setting_12 ? "Setting12" : "Plain");
                         });

}  // namespace

// ---- the one reading of the split

// A statement of three breakdown items (draftsman_split.dat), each with a コメント label among its first
// pairs: 技師（Ｃ） 1 and 技術員 0.2 come to 45,530 yen, 製図工 2 to 60,000. Two design items carry the pair
// the calculation splits the draftsman off by ("労務費 製図工×1.0式"), in pair 15 and in pair 14 beside a
// computer-use note; a soil item carries its sundries note in pair 15. The reader, the recalculation, the
// breakdown editor, nimboEdit's workbook and brevak's new layout, and the statement nimboEdit writes back
// and reads again, print each item at one amount: without the draftsman where the pair says so, with him
// elsewhere.
struct Split_Item {
    int table;
    int item;
    double amount;
};
const Split_Item Split_Items[] = {
    {2, 1, 45530},
    {2, 2, 45530},
    {3, 1, 45530 + 60000},
};

const fs::path Split_Fixture = fs::path(VALKARO_FIXTURES_DIR) / "statement_totals" / "draftsman_split.dat";

const editor::Estimate_Item& Split_Item_Of(const editor::Estimate_Model& model, const Split_Item& s) {
    return model.Estimate_Tables[static_cast<std::size_t>(s.table)].Rows[1].Items[s.item];
}

// The text of column 9 of the breakdown editor's line whose first column is `label`.
std::string Breakdown_View_Amount(const editor::Breakdown_View& view, const std::string& label) {
    for (int line = 0; line < editor::Breakdown_Grid_Lines; ++line)
        if (view.grid.Text(line, 0) == label) return view.grid.Text(line, 9);
    return "(no " + label + ")";
}

TEST(Draftsman_Split, EveryReaderTakesItFromTheSplitPairWhereverItStands) {
    editor::Estimate_Model model;
    ASSERT_TRUE(statement_totals::Read_And_Recalculate(Split_Fixture, model));

    // The statement nimboEdit writes back (each item's corrections first, its comments after them) and reads.
    test_support::Temp_Folder temp;
    const fs::path written = temp.Path() / "orsen_calc.dat";
    editor::Estimate_Model copy = model;
    ASSERT_TRUE(editor::Estimate_File_Write(written, copy).ok);
    editor::Estimate_Model again;
    ASSERT_TRUE(statement_totals::Read_And_Recalculate(written, again));

    fs::copy_file(statement_fixture::Shipped(), temp.Path() / "brevak.org");
    statement_totals::Editor_Build workbook(temp.Path(), model);
    ASSERT_TRUE(workbook.built);
    statement_totals::Brevak_Build layout_3(temp.Path(), Split_Fixture, 3);
    ASSERT_EQ(layout_3.built.outcome, brevak::Build_Outcome::Built) << layout_3.built.read.message;

    for (const Split_Item& s : Split_Items) {
        SCOPED_TRACE("table " + std::to_string(s.table) + " item " + std::to_string(s.item));
        const editor::Estimate_Item& item = Split_Item_Of(model, s);
        EXPECT_EQ(item.Item_Amount, s.amount) << "nimboEdit";
        EXPECT_EQ(Split_Item_Of(again, s).Item_Amount, s.amount) << "nimboEdit, written and read again";

        editor::Estimate_Model shown = model;
        shown.Current_Table = s.table;
        shown.Current_Row = 1;
        shown.Current_Item = s.item;
        const editor::Breakdown_View view = editor::Draw_Breakdown_View(shown);
        const std::string amount = std::to_string(static_cast<long long>(s.amount));
        EXPECT_EQ(Breakdown_View_Amount(view, "合　　計"), amount) << "代価表の編集";
        EXPECT_EQ(Breakdown_View_Amount(view, "1式当たり"), amount) << "代価表の編集";

        EXPECT_EQ(Statement_Amount(workbook.ctx, item), s.amount) << "nimboEdit の計算書";
        EXPECT_EQ(Statement_Amount(layout_3.ctx, Split_Item_Of(layout_3.state.Model, s), 25), s.amount)
            << "brevak 3";
    }
}

// ---- the draftsman's column

// A design of our own (the surveying sample's road and intersection design) calculated in the detail type
// with setting 12: each design item heads its eight grades with the draftsman in class 8, whose cost the
// calculation moves to the direct expenses. The draftsman is his class's column, whatever its heading says:
// the labour-class dialog renames classes (a heading is a label the estimator types), and the amount split
// off is that column's. With the classes of the first item with draftsman's man-days renamed in the dialog,
// and the statement written and read again as the breakdown editor's redraw does, nimboEdit's amount, the
// breakdown editor, nimboEdit's workbook and brevak's new layout show the figures the item had as calculated.
struct Rename {
    const char* what;
    std::vector<std::pair<int, std::string>> classes;  // class and the name it is given
};
const Rename Renames[] = {
    {"as calculated", {}},
    {"the draftsman's class renamed", {{8, "製図員"}}},
    {"another class named 製図工", {{7, "製図工"}}},
    {"the names of classes 7 and 8 exchanged", {{7, "製図工"}, {8, "技術員"}}},
};

struct Place {
    int table = 0, row = 0, item = 0;
};

// The first design item whose draftsman is split off and has man-days.
Place Split_Draftsman_Item(const editor::Estimate_Model& model) {
    for (std::size_t t = 1; t < model.Estimate_Tables.size(); ++t) {
        const editor::Estimate_Table& table = model.Estimate_Tables[t];
        if (table.Domain_Name != "設計業務") continue;
        for (std::size_t r = 1; r < table.Rows.size(); ++r)
            for (const auto& [i, item] : table.Rows[r].Items) {
                if (!editor::Is_Breakdown_Code(item.Type_Code) || !editor::Draftsman_Apart(item)) continue;
                for (int b = 1; b <= item.Breakdown_Count; ++b)
                    if (item.Breakdown_Rows[static_cast<std::size_t>(b)].Values[editor::Draftsman_Column] > 0)
                        return {static_cast<int>(t), static_cast<int>(r), i};
            }
    }
    return {};
}

const editor::Estimate_Item& Item_At(const editor::Estimate_Model& model, const Place& p) {
    return model.Estimate_Tables[static_cast<std::size_t>(p.table)]
        .Rows[static_cast<std::size_t>(p.row)]
        .Items[p.item];
}

// What the breakdown editor shows of the item's figures: each breakdown row's amount and the draftsman's
// beside it, the breakdown's total and its amount per base unit.
std::vector<std::string> Breakdown_Figures(editor::Estimate_Model model, const Place& p) {
    model.Current_Table = p.table;
    model.Current_Row = p.row;
    model.Current_Item = p.item;
    const editor::Breakdown_View view = editor::Draw_Breakdown_View(model);
    const editor::Estimate_Item& item = Item_At(model, p);
    std::vector<std::string> figures;
    for (int line = 2; line < editor::Breakdown_Grid_Lines; ++line) {
        const std::string label = view.grid.Text(line, 0);
        if (view.grid.Key(line).starts_with("KoumokuN=") || label == "小　　計" || label == "合　　計" ||
            label == "1" + item.Base_Unit.Str() + "当たり")
            figures.push_back(label + " " + view.grid.Text(line, 9) + " " + view.grid.Text(line, 10));
    }
    return figures;
}

TEST(Draftsman_Column, ARenamedClassLeavesEveryFigureAsCalculated) {
    test_support::Temp_Folder temp;
    const fs::path result = test_support::Calculate_In_Program_Copy(temp.Path(), "サンプル測量.ork", 1, false,
                                                                    [](valkaro::Global_Block& g) {
                                                                        test_support::Road_Design(g);
                                                                        g.Initial_Settings.Option(12) = 1;
                                                                    });
    editor::Estimate_Model calculated;
    ASSERT_TRUE(statement_totals::Read_And_Recalculate(result, calculated));
    const Place p = Split_Draftsman_Item(calculated);
    ASSERT_GT(p.table, 0) << "no design item with the draftsman split off";
    const editor::Estimate_Item& as_calculated = Item_At(calculated, p);
    ASSERT_EQ(as_calculated.Heads.Names(editor::Draftsman_Column), "製図工");
    const double amount = as_calculated.Item_Amount;
    const std::vector<std::string> shown = Breakdown_Figures(calculated, p);
    ASSERT_GT(amount, 0);
    // The breakdown editor's amount per base unit is the one the statement multiplies.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "1" + as_calculated.Base_Unit.Str() + "当たり " +
                                common::Plain_Number_Text(as_calculated.Unit_Amount) + " ");

    for (const Rename& rename : Renames) {
        SCOPED_TRACE(rename.what);
        editor::Editor_Session session;
        session.model = calculated;
        session.model.Current_Table = p.table;
        session.model.Current_Row = p.row;
        session.model.Current_Item = p.item;
        editor::Class_Sheet sheet =
            editor::Class_Sheet_Load(session.model, editor::Draw_Breakdown_View(session.model).grid);
        for (const auto& [k, name] : rename.classes) sheet.cells[editor::Class_Name_Line][k] = name;
        ASSERT_TRUE(editor::Class_Sheet_Commit(session, sheet).changed);
        const fs::path written = temp.Path() / "data" / "orsen_calc.dat";
        ASSERT_TRUE(editor::Estimate_File_Write(written, session.model).ok);
        editor::Estimate_Model model;
        ASSERT_TRUE(statement_totals::Read_And_Recalculate(written, model));
        for (const auto& [k, name] : rename.classes)
            ASSERT_EQ(Item_At(model, p).Heads.Names(static_cast<std::size_t>(k)), name);

        EXPECT_EQ(Item_At(model, p).Item_Amount, amount) << "nimboEdit";
        EXPECT_EQ(Breakdown_Figures(model, p), shown) << "代価表の編集";
        {
            statement_totals::Editor_Build workbook(temp.Path(), model);
            ASSERT_TRUE(workbook.built) << workbook.Told();
            EXPECT_EQ(Statement_Amount(workbook.ctx, Item_At(model, p)), amount) << "nimboEdit の計算書";
        }
        statement_totals::Brevak_Build layout_3(temp.Path(), written, 3);
        ASSERT_EQ(layout_3.built.outcome, brevak::Build_Outcome::Built) << layout_3.built.read.message;
        EXPECT_EQ(Statement_Amount(layout_3.ctx, Item_At(layout_3.state.Model, p), 25), amount) << "brevak 3";
    }
}
