// Closing lines after an edit in nimboEdit's windows, offscreen, on estimates calculated from the shipped
// samples: a soil project's 直接・間接調査費 (the rows above it) and its 諸経費 follow an edit of a quantity
// at once, in the window and in the workbook; a water estimate's 直接人件費 comes from the labour tables,
// which the statement does not hold, so it stays the calculation's and the estimator is told so, once per
// table.
#include <QLineEdit>
#include <QTableWidget>
#include <cmath>
#include <optional>

#include "editor/excel/forms/frm_excel.h"
#include "editor/ui/output_launcher.h"
#include "editor/ui/price_sheet_editor.h"
#include "grid_editors.h"
#include "support/own_estimates.h"
#include "support/program_folder_calc.h"

using namespace editor_session;

namespace {

// The soil project of two work items (test_support::Soil_Boring_And_Sampling) calculated in the detail type.
std::string Soil_Project() {
    test_support::Temp_Folder temp;
    return test_support::Read_Bytes(test_support::Calculate_In_Program_Copy(
        temp.Path(), "サンプル地質.ork", 1, false, test_support::Soil_Boring_And_Sampling));
}

// The water sample as calculated in the summary type.
std::string Water_Sample() {
    test_support::Temp_Folder temp;
    return test_support::Read_Bytes(
        test_support::Calculate_In_Program_Copy(temp.Path(), "サンプル水道.ork", 0));
}

// The table of the statement with the domain code.
int Table_Of(const editor::Estimate_Model& model, const char* code) {
    for (std::size_t t = 1; t < model.Estimate_Tables.size(); ++t)
        if (model.Estimate_Tables[t].Domain_Code == code) return static_cast<int>(t);
    ADD_FAILURE() << code;
    return 1;
}

// The summary-row editor on the table with the domain code, its program folder holding the shipped template.
struct Closing_Editor {
    Session session;
    editor::ui::frmEditU* u = nullptr;
    Closing_Editor(const std::string& result_bytes, const char* code)
        : session(Session::Default_Settings(), result_bytes) {
        fs::copy_file(fs::path(VALKARO_PROGRAM_DIR) / "brevak.org", session.folder / "brevak.org");
        session.s->model.Current_Table = Table_Of(session.s->model, code);
        u = new editor::ui::frmEditU(*session.w);
        u->show();
        QApplication::processEvents();
    }
    ~Closing_Editor() {
        u->OK_Click();
        QApplication::processEvents();
    }
    std::string Text(int line, int column) const {
        const QTableWidgetItem* item = u->MSFlexGrid1->item(line, column);
        return item ? item->text().toStdString() : std::string();
    }
    double Number(int line, int column) const { return common::Val(Text(line, column)); }
    // The first grid line whose column 1 shows `name` (indented or not).
    int Line_Named(const std::string& name) const {
        for (int l = 0; l < u->MSFlexGrid1->rowCount(); ++l) {
            const std::string shown = Text(l, 1);
            if (shown.size() >= name.size() &&
                shown.compare(shown.size() - name.size(), name.size(), name) == 0)
                return l;
        }
        ADD_FAILURE() << name;
        return 0;
    }
    // The grid line whose column 2 (計, 工種計) shows `label`.
    int Line_Labelled(const std::string& label) const {
        for (int l = 0; l < u->MSFlexGrid1->rowCount(); ++l)
            if (Text(l, 2) == label) return l;
        ADD_FAILURE() << label;
        return 0;
    }
    int Item_Line(const std::string& key_prefix) const {
        for (int l = 0; l < u->Grid().Lines(); ++l)
            if (u->Grid().Key(l).rfind(key_prefix, 0) == 0) return l;
        ADD_FAILURE() << key_prefix;
        return 0;
    }
    // The quantity typed into an item's line, taken back with Enter.
    void Type_Quantity(int line, const char* text) { Type(line, 4, text); }
    void Type(int line, int column, const char* text) {
        u->MSFlexGrid1->setCurrentCell(line, column);
        u->MSFlexGrid1->setFocus();
        Key(u->MSFlexGrid1, Qt::Key_F2);
        u->Text1->setText(QString::fromUtf8(text));
        Key(u->Text1, Qt::Key_Return);
    }
    // The workbook "ﾌﾟﾚﾋﾞｭｰ / 印刷" builds from the statement: the statement sheet's cell of the line whose
    // name (column B) ends with `name`, in column `column`, and the grand total.
    struct Workbook_Figures {
        std::optional<double> cell;
        double grand = NAN;
    };
    Workbook_Figures Workbook(const std::string& name, int column) {
        Workbook_Figures figures;
        session.w->Run_Menu("mnuFilePrint");
        editor::ui::Output_Launch(*session.w, [&](editor_excel::frmEXCEL& form) {
            form.Set_Preview([&](workbook::Workbook& book, const std::vector<std::string>&) {
                workbook::Sheet* sheet = book.Find_Sheet("計算書");
                ASSERT_NE(sheet, nullptr);
                for (const auto& [row, cells] : sheet->Rows()) {
                    (void)cells;
                    const std::string shown = workbook::Value_Text(sheet->Get_Value(row, 2));
                    if (!figures.cell && shown.size() >= name.size() &&
                        shown.compare(shown.size() - name.size(), name.size(), name) == 0)
                        figures.cell = book.Computed_Value(*sheet, row, column).number;
                    if (std::isnan(figures.grand) &&
                        workbook::Value_Text(sheet->Get_Value(row, 1)) == "金　　額")
                        figures.grand = book.Computed_Value(*sheet, row, 2).number;
                }
            });
            form.Set_Name_Dialog([] { return std::string(); });
            form.Set_Message_Box([](const std::string&, const std::string&, editor_excel::Message_Icon) {});
        });
        return figures;
    }
};

// The notice's last line: what the edit recomputed and what a calculation in Valkaro would do to it.
const std::string Valkaro_Rebuilds =
    "項目の金額と合計は、編集に合わせて求め直しています。Valkaro で計算し直すと、計算書は入力画面の内容"
    "から作り直され、nimboEdit で編集した内容は失われます。";

constexpr int Col_Price = 5, Col_Amount = 6;       // the grid's 単価 and 金額
constexpr int Sheet_Price = 9, Sheet_Amount = 10;  // the statement sheet's I and J

// Sampling 2 → 3: the rows above the overheads grow, 直接・間接調査費 shows their new amount and 諸経費 its
// rate of it at once; the window, its totals and the workbook agree. The rate slides with the base by a rule
// of the calculation's, which the estimator is told once.
TEST(ClosingLines, ASoilSubtotalAndItsOverheadsFollowAnEdit) {
    Closing_Editor e(Soil_Project(), "$K003");
    const int subtotal = e.Line_Named("直接・間接調査費");
    const int overheads = e.Line_Named("諸経費");
    const double rate = e.Number(overheads, 4);
    const double before = e.Number(subtotal, Col_Price);
    ASSERT_GT(before, 0);
    ASSERT_GT(rate, 0);

    e.Type_Quantity(e.Item_Line("Tanka=シンウォールサンプリング="), "3");
    const editor::Estimate_Table& table =
        e.session.s->model.Estimate_Tables[static_cast<std::size_t>(e.session.s->model.Current_Table)];
    double rows_above = 0;
    for (int r = 1; r <= table.Row_Count && table.Rows[static_cast<std::size_t>(r)].Row_Name != "諸経費"; ++r)
        rows_above += table.Rows[static_cast<std::size_t>(r)].Row_Amount;
    const double after = e.Number(subtotal, Col_Price);
    EXPECT_GT(after, before);
    EXPECT_EQ(after, rows_above);
    const double overhead = std::floor(after * rate / 100);
    EXPECT_EQ(e.Number(overheads, Col_Amount), overhead);
    EXPECT_EQ(e.Number(e.Line_Labelled("工種計"), Col_Amount), static_cast<double>(table.Total_Flag));
    ASSERT_EQ(e.session.answers.messages.size(), 1u);
    EXPECT_EQ(
        e.session.answers.messages.back().toStdString(),
        "「地質業務」の締めの行のうち、次の金額や率は Valkaro で計算した時のままで、この編集では求め直して"
        "いません。\n　諸経費の率、直接人件費\n" +
            Valkaro_Rebuilds);
    EXPECT_EQ(e.session.answers.titles.back(), QString::fromUtf8("編集確認"));

    // A second edit of the table is not told again; the figures follow it as well.
    e.Type_Quantity(e.Item_Line("Tanka=シンウォールサンプリング="), "4");
    EXPECT_GT(e.Number(subtotal, Col_Price), after);
    EXPECT_EQ(e.session.answers.messages.size(), 1u);

    const double shown = e.Number(subtotal, Col_Price), shown_overhead = e.Number(overheads, Col_Amount);
    const auto price = e.Workbook("直接・間接調査費", Sheet_Price);
    ASSERT_TRUE(price.cell);
    EXPECT_EQ(*price.cell, shown);
    const auto amount = e.Workbook("諸経費", Sheet_Amount);
    ASSERT_TRUE(amount.cell);
    EXPECT_EQ(*amount.cell, shown_overhead);
    EXPECT_EQ(amount.grand, static_cast<double>(e.session.s->model.Grand_Total));
}

// A length doubled: the item and the sums follow; 直接人件費 (from the labour tables) and the overheads rated
// on it stay the calculation's, which the estimator is told once for the table, and the workbook shows what
// the window shows. A row renamed changes no amount and tells nothing.
TEST(ClosingLines, AWaterTablesLabourCostStaysTheCalculationsAndIsTold) {
    Closing_Editor e(Water_Sample(), "$K008");
    e.Type(e.Item_Line("Meisai="), 1, "開削工法　新設");
    EXPECT_TRUE(e.session.answers.messages.empty());
    const int labour = e.Line_Named("直接人件費");
    const double kept = e.Number(labour, Col_Price);
    const int line = e.Item_Line("Tanka=");
    const double quantity = e.Number(line, 4), amount = e.Number(line, Col_Amount);
    ASSERT_GT(quantity, 0);

    e.Type_Quantity(line, common::Plain_Number_Text(quantity * 2).c_str());
    EXPECT_NEAR(e.Number(line, Col_Amount), amount * 2, 1);
    EXPECT_EQ(e.Number(labour, Col_Price), kept);
    ASSERT_EQ(e.session.answers.messages.size(), 1u);
    EXPECT_EQ(
        e.session.answers.messages.back().toStdString(),
        "「水道業務」の締めの行のうち、次の金額や率は Valkaro で計算した時のままで、この編集では求め直して"
        "いません。\n　直接人件費\n" +
            Valkaro_Rebuilds);
    e.Type_Quantity(line, common::Plain_Number_Text(quantity * 3).c_str());
    EXPECT_EQ(e.session.answers.messages.size(), 1u);

    const auto workbook = e.Workbook("直接人件費", Sheet_Price);
    ASSERT_TRUE(workbook.cell);
    EXPECT_EQ(*workbook.cell, kept);
    EXPECT_EQ(workbook.grand, static_cast<double>(e.session.s->model.Grand_Total));
}

// A breakdown edit in the water estimate of the detail type, a crew's man-days raised by 0.1 and entered
// with Enter: the table's 直接人件費 stays the calculation's, and the estimator is told what the edit did and
// did not recompute and what a calculation in Valkaro would do to it. That is what it does: the project
// calculated again over the edited result holds the man-days it calculated, not the edit.
TEST(ClosingLines, ABreakdownEditIsToldWhatACalculationInValkaroDoesToIt) {
    test_support::Temp_Folder temp;
    const fs::path result = test_support::Calculate_In_Program_Copy(temp.Path(), "サンプル水道.ork", 1);
    std::string edited;
    std::size_t t = 0, row = 0, crew = 0;
    std::int32_t item = 0;
    double calculated = 0;
    // The man-days of the first labour class on the breakdown row edited.
    auto Crew_Days = [&](const editor::Estimate_Model& m) {
        return m.Estimate_Tables[t].Rows[row].Items[item].Breakdown_Rows[crew].Values[1];
    };
    {
        Closing_Editor e(test_support::Read_Bytes(result), "$K008");
        e.u->MSFlexGrid1->setCurrentCell(e.Item_Line("Tanka="), 1);
        e.u->Grid_DblClick();
        QApplication::processEvents();
        editor::ui::frmEditD* d = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<editor::ui::frmEditD*>(top); found && found->isVisible())
                d = found;
        ASSERT_NE(d, nullptr);
        const editor::Estimate_Model& model = e.session.s->model;
        t = static_cast<std::size_t>(model.Current_Table);
        row = static_cast<std::size_t>(model.Current_Row);
        item = model.Current_Item;
        int line = 0;
        for (int l = 0; l < d->Grid().Lines() && !line; ++l)
            if (d->Grid().Key(l).rfind("KoumokuN=", 0) == 0 && common::Val(d->Grid().Text(l, 1)) > 0)
                line = l;
        ASSERT_GT(line, 0);
        crew = static_cast<std::size_t>(common::Val(d->Grid().Key(line).substr(9)));
        calculated = common::Val(d->Grid().Text(line, 1));
        const QString typed = QString::fromStdString(common::Plain_Number_Text(calculated + 0.1));
        d->MSFlexGrid1->setCurrentCell(line, 1);
        d->MSFlexGrid1->setFocus();
        Key(d->MSFlexGrid1, Qt::Key_F2);
        d->Text1->selectAll();
        for (const QChar key : typed) Key(d->Text1, key.unicode(), QString(key));
        Key(d->Text1, Qt::Key_Return);
        EXPECT_EQ(Crew_Days(model), calculated + 0.1);
        ASSERT_EQ(e.session.answers.messages.size(), 1u);
        EXPECT_EQ(e.session.answers.messages.back().toStdString(),
                  "「水道業務」の締めの行のうち、次の金額や率は Valkaro で計算した時のままで、この編集では"
                  "求め直していません。\n　直接人件費\n" +
                      Valkaro_Rebuilds);
        d->OK_Click();
        QApplication::processEvents();
        edited = e.session.Data_Bytes();
    }

    // The project calculated again where the edited result stands.
    test_support::Write_Bytes(result, edited);
    test_support::Calculate_Sample(temp.Path(), "サンプル水道.ork", 1, false, {});
    editor::Estimate_Model again;
    ASSERT_TRUE(editor::Estimate_File_Read(result, again).ok);
    EXPECT_EQ(Crew_Days(again), calculated);
}

}  // namespace
