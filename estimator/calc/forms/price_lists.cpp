// Drawing the price lists.
#include "estimator/calc/forms/price_lists.h"

#include <algorithm>

#include "common/dates.h"
#include "common/numbers.h"

namespace valkaro::calc {

namespace {

// Draws the labour and material price lists row by row from the tables in memory. Both lists work
// alike: the row count is limited first, a header is printed whenever a page begins, and the cells
// of a row are placed at fixed positions across the page. Heading lines are spaced with runs of
// ordinary and full-width blanks instead, so a heading and the column under it are positioned
// separately and have to be changed together.
QString Blanks(int n) {
    return QString(n, QChar(' '));
}
// U+3000 is the ideographic space, which takes the width of a full-width character.
QString Wide(int n) {
    return QString(n, QChar(0x3000));
}

QString Price_Text(double value) {
    return QString::fromStdString(common::Format_Comma_Blank(value));
}

void Header(platform::Page_Printer& page, const QString& date, const QString& columns) {
    page.Print_Line(Blanks(5) + date + Wide(12) + Blanks(2) + Wide(1) + QStringLiteral("単価データ一覧") +
                    Wide(1));
    page.Next_Line();
    page.Print_Line(columns);
    page.Next_Line();
}

}  // namespace

QString Long_Date_Text() {
    const common::Ymd d = common::Today_Parts();
    return QStringLiteral("%1年%2月%3日").arg(d.year).arg(d.month).arg(d.day);
}

void Draw_Labour_List(platform::Page_Printer& page, const Unit_Price_Table_Record& t, int count,
                      const QString& date) {
    // Keeps the row index within 1 to 50 whatever count the caller passes: 60 draws 50 rows, while
    // 0 or -1 draws neither rows nor a header.
    count = std::clamp(count, 0, 50);
    page.Set_Font(QString(), 9);
    const QString columns = Wide(1) + Blanks(5) + QStringLiteral("単価コード") + Blanks(16) + Wide(1) +
                            QStringLiteral("単価名称") + Wide(2) + Blanks(15) + Wide(1) + Blanks(7) +
                            Wide(7) + Blanks(4) + Wide(1) + Blanks(9) + Wide(1) + QStringLiteral("単価１") +
                            Wide(1) + Blanks(11) + Wide(3) + QStringLiteral("単価２") + Wide(2) + Blanks(11) +
                            Wide(1) + QStringLiteral("単価３");
    for (int r = 1; r <= count; ++r) {
        if ((r - 1) % Labour_Rows_Per_Page == 0) {
            if (r > 1) page.New_Page();
            Header(page, date, columns);
        }
        // Read after the header may have moved the cursor, and used for every cell, so the whole
        // row stands on one line.
        const double y = page.Cursor_Y;
        page.Text(0, y, Blanks(7) + QString::fromStdString(t.Code[r]));
        page.Text(40, y, QString::fromStdString(t.Name[r]));
        page.Text(110, y, Price_Text(t.Price_1[r]));
        page.Text(140, y, Price_Text(t.Price_2[r]));
        page.Text(170, y, Price_Text(t.Price_3[r]));
        page.Next_Line();
    }
}

void Draw_Material_List(platform::Page_Printer& page, const Material_Price_Table_Record& t, int count,
                        const QString& date) {
    // The material table is read up to row 300 at most, by the same rule as the labour list.
    count = std::clamp(count, 0, 300);
    page.Set_Font(QString(), 7.5);
    const QString columns = Wide(1) + Blanks(5) + QStringLiteral("単価コード") + Blanks(4) + Wide(1) +
                            QStringLiteral("単価名称") + Wide(2) + Blanks(25) + Wide(1) + Blanks(7) +
                            Wide(5) + QStringLiteral("規格") + Wide(1) + Blanks(5) + Wide(2) + Blanks(6) +
                            Wide(2) + Blanks(14) + Wide(3) + QStringLiteral("単") + Wide(1) +
                            QStringLiteral("位") + Blanks(1) + Wide(1) + Blanks(1) + Wide(1) +
                            QStringLiteral("単価１") + Blanks(1) + Wide(1) + Blanks(2) +
                            QStringLiteral("単価２") + Wide(1) + Blanks(2) + QStringLiteral("単価３");
    for (int r = 1; r <= count; ++r) {
        // True for rows 1, 71, 141, 211 and 281, so a full list of 300 rows takes five pages. Row
        // 1 draws its header on the page already begun, and the others start a new page first.
        if ((r - 1) % Material_Rows_Per_Page == 0) {
            if (r > 1) page.New_Page();
            Header(page, date, columns);
        }
        const double y = page.Cursor_Y;
        page.Text(0, y, Blanks(7) + QString::fromStdString(t.Code[r]));
        page.Text(20, y, QString::fromStdString(t.Name[r]));
        page.Text(90, y, QString::fromStdString(t.Spec[r]));
        page.Text(140, y, QString::number(t.Unit[r]));
        // Material prices are held as text and need Val before they can be formatted; the labour
        // prices go to Price_Text directly.
        page.Text(150, y, Price_Text(common::Val(t.Price_1[r])));
        page.Text(165, y, Price_Text(common::Val(t.Price_2[r])));
        page.Text(180, y, Price_Text(common::Val(t.Price_3[r])));
        page.Next_Line();
    }
}

}  // namespace valkaro::calc
