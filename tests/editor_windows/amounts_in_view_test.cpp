// Every amount of nimboEdit's grids is in view on a screen of 1024×768, without scrolling sideways, and
// shown whole: the summary grid of the main window, the summary-row editor of every table and the breakdown
// editor of every unit-price breakdown, with the labour-class dialog over it, on every calculated sample in
// the detail type and in the summary type; their names and labels show whole too (a travel cost's formula
// on a line of its own goes on over the empty cells beside it, as the printed sheet shows it). A name
// longer than the screen has room for beside the amounts is cut, and shows whole in its tool tip. Pictures
// of the surveying sample's widest breakdown (the travel costs of 打合せ) and of one with eight classes
// (magnetic exploration's) are kept beside the tests.
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_writer.h"
#include "editor/ui/dlg_setb.h"
#include "editor/ui/price_sheet_editor.h"
#include "editor/ui/row_editor.h"
#include "editor_session.h"
#include "grid_editors.h"
#include "pictures.h"
#include "platform/desktop/flex_grid_cells.h"

using namespace editor_session;

// A namespace of its own: the folder's tests are built as one unit.
namespace amounts_in_view {

// The results calculated from the shipped samples, each domain's in both statement types.
std::vector<std::string> Samples() {
    std::vector<std::string> names;
    for (const auto& folder : fs::directory_iterator(Fixtures)) {
        const std::string domain = folder.path().filename().string();
        if (!domain.starts_with("domain_") || !domain.ends_with("_calc")) continue;
        for (const auto& file : fs::directory_iterator(folder.path()))
            if (file.path().extension() == ".dat") names.push_back(domain + "/" + file.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// What a grid does not show of its columns `first` to `last` as it stands, at its left edge: a column past
// the right edge of its view, and a text (not one spread over the cells beside it) it cuts, unless it is of
// one of the `tipped` columns and shows whole in its tool tip.
std::vector<std::string> Hidden(QTableWidget* grid, int first, int last, std::vector<int> tipped = {}) {
    std::vector<std::string> hidden;
    grid->horizontalScrollBar()->setValue(0);
    const int view = grid->viewport()->width();
    for (int c = first; c <= last; ++c) {
        if (grid->isColumnHidden(c)) continue;
        const int right = grid->columnViewportPosition(c) + grid->columnWidth(c);
        if (right > view)
            hidden.push_back("column " + std::to_string(c) + " ends at " + std::to_string(right) + " of " +
                             std::to_string(view));
        const bool tips = std::find(tipped.begin(), tipped.end(), c) != tipped.end();
        for (int l = 0; l < grid->rowCount(); ++l) {
            const QTableWidgetItem* item = grid->item(l, c);
            if (!item || grid->columnSpan(l, c) != 1) continue;
            const QString shown = valkaro::platform::Flex_Cell_Text(grid->fontMetrics(), item->text(),
                                                                    grid->columnWidth(c));
            if (shown.trimmed() == item->text().trimmed() || (tips && item->toolTip() == item->text())) continue;
            hidden.push_back("cell " + std::to_string(l) + "," + std::to_string(c) + " 「" +
                             item->text().toStdString() + "」");
        }
    }
    return hidden;
}

class AmountsInView : public testing::TestWithParam<std::string> {};

TEST_P(AmountsInView, EveryGridOfTheEditorShowsItsAmountsWhole) {
    Session e(Session::Default_Settings(), test_support::Read_Bytes(Fixtures / GetParam()));
    ASSERT_TRUE(e.loaded);
    e.w->move(0, 0);
    EXPECT_LE(e.w->frameGeometry().width(), 1024);
    EXPECT_LE(e.w->frameGeometry().height(), 768);
    EXPECT_EQ(Hidden(e.w->MSFlexGrid1, 0, 3), std::vector<std::string>{}) << "main window";

    std::vector<std::int32_t> tables;
    for (std::size_t t = 1; t < e.s->model.Estimate_Tables.size(); ++t)
        if (e.s->model.Estimate_Tables[t].Row_Count != 0) tables.push_back(static_cast<std::int32_t>(t));
    for (const std::int32_t t : tables) {
        // The breakdowns of the table, found before the editors read the statement anew.
        std::vector<std::pair<std::int32_t, std::int32_t>> breakdowns;
        const editor::Estimate_Table& table = e.s->model.Estimate_Tables[static_cast<std::size_t>(t)];
        for (std::int32_t r = 1; r <= table.Row_Count; ++r)
            for (std::int32_t i = 1; i <= table.Rows[static_cast<std::size_t>(r)].Item_Count; ++i) {
                const editor::Estimate_Item& item = table.Rows[static_cast<std::size_t>(r)].Items[i];
                if (item.Line_Count != 0 && item.Type_Code.starts_with("$TT")) breakdowns.push_back({r, i});
            }
        e.s->model.Current_Table = t;
        auto* u = new editor::ui::frmEditU(*e.w);
        u->show();
        QApplication::processEvents();
        EXPECT_LE(u->frameGeometry().width(), 1024);
        // 工種 to 金額.
        EXPECT_EQ(Hidden(u->MSFlexGrid1, 0, 6), std::vector<std::string>{}) << "table " << t;
        for (const auto& [r, i] : breakdowns) {
            SCOPED_TRACE("table " + std::to_string(t) + ", breakdown " + std::to_string(r) + "-" +
                         std::to_string(i));
            e.s->model.Current_Row = r;
            e.s->model.Current_Item = i;
            auto* d = new editor::ui::frmEditD(*e.w, u);
            d->show();
            QApplication::processEvents();
            EXPECT_LE(d->frameGeometry().width(), 1024);
            // 種別 to 金額: the classes' prices, man-days and sums, the lines' figures, the amounts.
            EXPECT_EQ(Hidden(d->MSFlexGrid1, 0, 9), std::vector<std::string>{});
            {
                editor::ui::dlgSetB classes(*e.w, *d);
                classes.show();
                QApplication::processEvents();
                EXPECT_LE(classes.frameGeometry().right(), 1024);
                EXPECT_EQ(Hidden(classes.MSFlexGrid1, 0, 8), std::vector<std::string>{}) << "単価変更";
            }
            if (GetParam() == "domain_soku_calc/sample_detail.dat" && r == 12 && i == 81)
                Save(d, "breakdown_editor_formulas.png");
            if (GetParam() == "domain_jiki_calc/sample_detail.dat" && r == 2 && i == 11)
                Save(d, "breakdown_editor_eight_classes.png");
            d->OK_Click();
            QApplication::processEvents();
        }
        u->OK_Click();
        QApplication::processEvents();
    }
}

// The surveying sample with the title of 1級基準点測量 and the label of its first correction made longer than
// the screen has room for beside the amounts: the summary-row editor's 単価 and 金額 and the breakdown's
// classes and 金額 stay in view, the title and the label are cut and show whole in their tool tips.
TEST(AmountsInView, ANameTooLongForTheScreenGivesWayToTheAmounts) {
    const std::string title = "1級基準点測量" + std::string(40, 'X');
    const std::string label = "地域差による変化率" + std::string(60, 'Y') + "＝";
    editor::Estimate_Model model;
    ASSERT_TRUE(editor::Estimate_File_Read(Sample_Detail, model).ok);
    editor::Estimate_Item& item = model.Estimate_Tables[1].Rows[1].Items[1];
    ASSERT_NE(item.Corr_Rates(1), 0);
    item.Sheet_Title = title;
    item.Set_Corr_Label(1, label);
    test_support::Temp_Folder temp;
    ASSERT_TRUE(editor::Estimate_File_Write(temp / "long.dat", model).ok);

    Row_Editor e(temp.Read("long.dat"));
    const auto tipped = [](QTableWidget* grid, int column, const std::string& text) {
        for (int l = 0; l < grid->rowCount(); ++l)
            if (const QTableWidgetItem* cell = grid->item(l, column); cell && cell->text().trimmed() == QString::fromStdString(text))
                return cell->toolTip() == cell->text();
        return false;
    };
    EXPECT_EQ(Hidden(e.u->MSFlexGrid1, 0, 6, {1}), std::vector<std::string>{});
    EXPECT_TRUE(tipped(e.u->MSFlexGrid1, 1, title));
    editor::ui::frmEditD* d = Open_Breakdown(e, e.Line_Of("Tanka=" + title));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Hidden(d->MSFlexGrid1, 0, 9, {0}), std::vector<std::string>{});
    EXPECT_TRUE(tipped(d->MSFlexGrid1, 0, label));
    d->OK_Click();
    QApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(Samples, AmountsInView, testing::ValuesIn(Samples()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace amounts_in_view
