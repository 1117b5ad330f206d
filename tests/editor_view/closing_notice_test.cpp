// What nimboEdit tells after an edit of a table whose closing lines keep figures of the calculation: the
// figures, once per table of the statement opened, and only when the edit changed the rows they are made of.
#include <gtest/gtest.h>

#include "editor/view/editor_data.h"
#include "support/temp_folder.h"

namespace {

using namespace editor;

// A table of one work item of `amount` yen and a closing row of `lines`.
void Add_Table(Estimate_Model& model, const char* domain, double amount,
               const std::vector<Estimate_Line>& lines) {
    Estimate_Table& table = model.Estimate_Tables.emplace_back();
    table.Domain_No = static_cast<std::int32_t>(model.Estimate_Tables.size()) - 1;
    table.Domain_Name = domain;
    table.Row_Count = 2;
    table.Rows.resize(3);
    Estimate_Row& work = table.Rows[1];
    work.Row_No = 1;
    work.Row_Name = "作業";
    work.Item_Count = 1;
    work.Items.Resize(1);
    Estimate_Item& item = work.Items[1];
    item.Type_Code = "$T001";
    item.Line_Count = 1;
    item.Lines = {Estimate_Line{}, Estimate_Line{"作業", "", 1, "式", amount, amount, ""}};
    item.Base_Qty = item.Value_16 = 1;
    Estimate_Row& closing = table.Rows[2];
    closing.Row_No = 2;
    closing.Row_Name = "諸経費";
    closing.Base_Item_Count = 2;
    closing.Base_Items.Resize(2);
    closing.Items[0].Type_Code = "$T000";
    Estimate_Item& block = closing.Base_Items[2];
    block.Line_Count = static_cast<std::int32_t>(lines.size());
    block.Lines.assign(1, Estimate_Line{});
    block.Lines.insert(block.Lines.end(), lines.begin(), lines.end());
}

void Set_Amount(Editor_Session& session, std::size_t t, double amount) {
    Estimate_Line& line = session.model.Estimate_Tables[t].Rows[1].Items[1].Lines[1];
    line.Unit_Price = line.Amount = amount;
}

TEST(ClosingNotice, OncePerTableAfterAnEditOfTheRowsItsFiguresAreMadeOf) {
    test_support::Temp_Folder temp;
    Editor_Session session;
    session.Program_Folder = temp.Path();
    session.model.Estimate_Tables.resize(1);
    Add_Table(
        session.model, "下水道業務", 500000,
        {{"直接人件費", "", 1, "単", 300000, 300000, ""}, {"諸経費", "", 120, "％", 300000, 360000, ""}});
    Add_Table(session.model, "公園業務", 200000, {{"旅費交通費", "", 1, "式", 60000, 60000, ""}});
    session.Statement_Opened();
    ASSERT_TRUE(session.Recalc().ok);
    EXPECT_EQ(session.Take_Closing_Notice(), "");

    Set_Amount(session, 2, 250000);  // no closing figure of the calculation's in that table
    ASSERT_TRUE(session.Recalc().ok);
    EXPECT_EQ(session.Take_Closing_Notice(), "");

    session.model.Estimate_Tables[1].Rows[1].Row_Name = "管渠設計";  // no amount changes
    ASSERT_TRUE(session.Recalc().ok);
    EXPECT_EQ(session.Take_Closing_Notice(), "");

    Set_Amount(session, 1, 600000);
    ASSERT_TRUE(session.Recalc().ok);
    EXPECT_EQ(
        session.Take_Closing_Notice(),
        "「下水道業務」の締めの行のうち、次の金額や率は Valkaro で計算した時のままで、この編集では求め直"
        "していません。\n　直接人件費\n項目の金額と合計は、編集に合わせて求め直しています。Valkaro "
        "で計算し直すと、計算書は入力画面の内容から作り直され、nimboEdit で編集した内容は失われます。");
    Set_Amount(session, 1, 700000);
    ASSERT_TRUE(session.Recalc().ok);
    EXPECT_EQ(session.Take_Closing_Notice(), "");

    // A statement opened again is told again at its first edit, not at its first recalculation.
    session.Statement_Opened();
    ASSERT_TRUE(session.Recalc().ok);
    EXPECT_EQ(session.Take_Closing_Notice(), "");
    Set_Amount(session, 1, 800000);
    ASSERT_TRUE(session.Recalc().ok);
    EXPECT_NE(session.Take_Closing_Notice(), "");
}

}  // namespace
