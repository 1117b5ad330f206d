// The material-price master.
#include "estimator/calc/forms/zaitanka_main.h"

#include <QMdiSubWindow>

#include "estimator/calc/price_files.h"

namespace valkaro::calc {

namespace {

// True when the grid shows the row's page texts. Only the first character counts, and its case
// matters: "D12" and "T3" pass, "d12" and an empty code do not.
bool Shows_Pages(const QString& code) {
    return code.startsWith('D') || code.startsWith('T');
}

}  // namespace

Zaitanka_main::Zaitanka_main(Global_Block& g, Price_Dialogs& dialogs, QWidget* parent)
    : Price_Grid_Form(g, dialogs,
                      {"単価CODE", "単価名", "規格", "径", "単位", "単価１", "単価２", "単価３", "積算資料頁",
                       "建設物価頁"},
                      QStringLiteral("材料単価マスター"), QStringLiteral("材料単価更新"), parent) {
    Label1 = new QLabel(
        QStringLiteral("単位：　人=0　ｍ=1　個=2　本=3　箱=4　式=5　ﾘｯﾄﾙ=6　日=7　kg=8　組=9　m3=10　m2=11 "
                       "試料=12 箇所=13 枚=14 時=15  t=16 巻=17"),
        this);
    Label1->move(4, 4);
    Label2 = new QLabel(QStringLiteral("[ 地質　市場単価版 ]"), this);
    Label2->move(4 + Label1->sizeHint().width() + 16, 14);
    grid_top_ = 40;  // 600 twips
    // Every row that could be read is shown; what could not is named when the window is shown.
    const Price_Read_Result read = Zaitanka_Read(g_);
    // A missing file sets no message; only a file that is there but was not read completely does.
    if (!read.missing && !read.complete) read_message_ = read.message;
    surplus_rows_ = read.surplus_rows;
    const int rows = g_.Price_Counts.Material_Count;
    Fill_Grid(rows);
    const Material_Price_Table_Record& t = g_.Material_Price_Table;
    // Indexed by grid row, so element 0 stays unused. In each entry 0 and 1 are the page texts and
    // 2 is the daily quantity.
    hidden_.resize(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        const QString code = QString::fromStdString(t.Code[r]);
        Set_Cell(r, 1, code);
        Set_Cell(r, 2, QString::fromStdString(t.Name[r]));
        Set_Cell(r, 3, QString::fromStdString(t.Spec[r]));
        Set_Cell(r, 4, QString::number(t.Diameter[r]));
        Set_Cell(r, 5, QString::number(t.Unit[r]));
        Set_Cell(r, 6, QString::fromStdString(t.Price_1[r]));
        Set_Cell(r, 7, QString::fromStdString(t.Price_2[r]));
        Set_Cell(r, 8, QString::fromStdString(t.Price_3[r]));
        if (Shows_Pages(code)) {
            Set_Cell(r, 9, QString::fromStdString(t.Page_1[r]));
            Set_Cell(r, 10, QString::fromStdString(t.Page_2[r]));
        } else {
            // The cells stay blank and the texts go to hidden_; Store_And_Write takes the blank
            // pair as the sign to put them back.
            Set_Cell(r, 9, QString());
            Set_Cell(r, 10, QString());
            hidden_[r][0] = t.Page_1[r];
            hidden_[r][1] = t.Page_2[r];
        }
        hidden_[r][2] = t.Daily_Qty[r];
    }
    // Twips are taken at 15 to the pixel and rounded: 2500 / 15 = 166.7 gives 167, and 1000 / 15 =
    // 66.7 gives 67.
    tankagrid->setColumnWidth(2, 167);  // 2500 twips
    tankagrid->setColumnWidth(3, 167);
    tankagrid->setColumnWidth(9, 67);  // 1000 twips
    tankagrid->setColumnWidth(10, 67);
    Fit_To_Grid(21);
}

// The page columns follow the code now in the grid, not the one read, so retyping "A10" as "D10"
// opens them for that row.
bool Zaitanka_main::Cell_Editable(int row, int column) const {
    if (!Price_Grid_Form::Cell_Editable(row, column)) return false;
    return column < 9 || Shows_Pages(Cell(row, 1));
}

// Converts every number cell before it touches the table, so a bad cell leaves both table and file
// as they were.
bool Zaitanka_main::Store_And_Write() {
    const int rows = Row_Count();
    std::vector<std::array<std::int32_t, 5>> numbers(rows + 1);
    const int number_columns[] = {4, 5, 6, 7, 8};
    for (int r = 1; r <= rows; ++r) {
        for (int k = 0; k < 5; ++k) {
            const auto value = Whole_Number_Cell(Cell(r, number_columns[k]).toStdString());
            if (!value) {
                Bad_Cell(r, number_columns[k]);
                return false;
            }
            numbers[r][k] = *value;
        }
    }
    Material_Price_Table_Record& t = g_.Material_Price_Table;
    for (int r = 1; r <= rows; ++r) {
        t.Code[r] = Cell(r, 1).toStdString();
        t.Name[r] = Cell(r, 2).toStdString();
        t.Spec[r] = Cell(r, 3).toStdString();
        t.Diameter[r] = numbers[r][0];
        t.Unit[r] = numbers[r][1];
        t.Price_1[r] = std::to_string(numbers[r][2]);
        t.Price_2[r] = std::to_string(numbers[r][3]);
        t.Price_3[r] = std::to_string(numbers[r][4]);
        // A code may have been retyped since the read: "D10" with page "120" turned into "A10"
        // still has text in its cells, and that text is saved. Only a blank pair under such a code
        // takes the kept texts.
        const bool hidden = !Shows_Pages(Cell(r, 1)) && Cell(r, 9).isEmpty() && Cell(r, 10).isEmpty();
        // Rows beyond those read have no entry: after 20 rows hidden_ has 21 elements, so row 21
        // gets three empty texts.
        const std::array<std::string, 3> kept =
            r < static_cast<int>(hidden_.size()) ? hidden_[r] : std::array<std::string, 3>{};
        t.Page_1[r] = hidden ? kept[0] : Cell(r, 9).toStdString();
        t.Page_2[r] = hidden ? kept[1] : Cell(r, 10).toStdString();
        t.Daily_Qty[r] = kept[2];
    }
    // Zaitanka_Write is handed nothing but g_, so the row count and this form's own file name must
    // be in place before the call.
    g_.Price_Counts.Material_Count = static_cast<std::int16_t>(rows);
    g_.Price_File_Name = path_;
    const Price_Write_Result w = Zaitanka_Write(g_);
    if (!w.ok) {
        Write_Failed(w.message);
        return false;
    }
    Written_Notice(w.notice);
    // The file is saved as the grid holds it; a row whose price no look-up can reach is pointed out, so that
    // it is given a code (or a diameter) of its own.
    const std::string repeated = Repeated_Material_Rows_Message(t, rows, path_);
    if (!repeated.empty()) dialogs_.Warning(this, QString::fromStdString(repeated), windowTitle());
    return true;
}

}  // namespace valkaro::calc
