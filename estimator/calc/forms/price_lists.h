// The printed price lists "単価データ一覧": the labour list (50 rows a page) and the material list (70 rows
// a page), drawn from the tables in memory through the printer layer.
#pragma once

#include <QString>

#include "estimator/project/global_block.h"
#include "platform/printer/page_printer.h"

namespace valkaro::calc {

inline constexpr int Labour_Rows_Per_Page = 50;
inline constexpr int Material_Rows_Per_Page = 70;

// The long date of the page header, "2024年4月1日".
QString Long_Date_Text();

void Draw_Labour_List(platform::Page_Printer& page, const Unit_Price_Table_Record& table, int count,
                      const QString& date);
void Draw_Material_List(platform::Page_Printer& page, const Material_Price_Table_Record& table, int count,
                        const QString& date);

}  // namespace valkaro::calc
