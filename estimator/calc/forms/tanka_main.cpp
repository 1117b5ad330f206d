// The labour unit-price master.
#include "estimator/calc/forms/tanka_main.h"

#include <QMdiSubWindow>

#include "estimator/calc/price_files.h"

namespace valkaro::calc {

tanka_main::tanka_main(Global_Block& g, Price_Dialogs& dialogs, QWidget* parent)
    : Price_Grid_Form(g, dialogs, {"単価CODE", "単価名", "単価１", "単価２", "単価３"},
                      QStringLiteral("単価マスター"), QStringLiteral("単価更新"), parent) {
    // Every row that could be read is shown; what could not is named when the window is shown.
    const Price_Read_Result read = Tanka_Read(g_);
    if (!read.missing && !read.complete) read_message_ = read.message;
    surplus_rows_ = read.surplus_rows;
    const int rows = g_.Price_Counts.Labour_Count;
    Fill_Grid(rows);
    const Unit_Price_Table_Record& t = g_.Unit_Price_Table;
    for (int r = 1; r <= rows; ++r) {
        Set_Cell(r, 1, QString::fromStdString(t.Code[r]));
        Set_Cell(r, 2, QString::fromStdString(t.Name[r]));
        Set_Cell(r, 3, QString::number(t.Price_1[r]));
        Set_Cell(r, 4, QString::number(t.Price_2[r]));
        Set_Cell(r, 5, QString::number(t.Price_3[r]));
    }
    tankagrid->setColumnWidth(2, 100);  // 1500 twips
    Fit_To_Grid(21);
}

bool tanka_main::Store_And_Write() {
    const int rows = Row_Count();
    // Convert every row first, so a bad cell leaves the table and the file as they were.
    std::vector<std::array<std::int32_t, 3>> prices(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 3; c <= 5; ++c) {
            const auto value = Whole_Number_Cell(Cell(r, c).toStdString());
            if (!value) {
                Bad_Cell(r, c);
                return false;
            }
            prices[r][c - 3] = *value;
        }
    }
    Unit_Price_Table_Record& t = g_.Unit_Price_Table;
    for (int r = 1; r <= rows; ++r) {
        t.Code[r] = Cell(r, 1).toStdString();
        t.Name[r] = Cell(r, 2).toStdString();
        t.Price_1[r] = prices[r][0];
        t.Price_2[r] = prices[r][1];
        t.Price_3[r] = prices[r][2];
    }
    g_.Price_Counts.Labour_Count = static_cast<std::int16_t>(rows);
    g_.Price_File_Name = path_;
    const Price_Write_Result w = Tanka_Write(g_);
    if (!w.ok) {
        Write_Failed(w.message);
        return false;
    }
    Written_Notice(w.notice);
    // The file is saved as the grid holds it, and what a run will make of its codes is pointed out: a code it
    // does not read, or one given twice (at different prices, no calculation prices from it), each judged on
    // the code as the run reads it from the file, not as typed.
    const std::string codes = Saved_Labour_Rows_Message(t, rows, path_);
    if (!codes.empty()) dialogs_.Warning(this, QString::fromStdString(codes), windowTitle());
    return true;
}

}  // namespace valkaro::calc
