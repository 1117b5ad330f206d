// Page headers and footers: the file format's codes ("&L", "&C", "&R" sections; "&P" page, "&N" pages,
// "&A" sheet, "&F" file, "&D" date, "&T" time, "&&" an ampersand) made into the texts a page shows.
#pragma once

#include <string>
#include <string_view>

namespace workbook {

// What the field codes stand for on one printed page.
struct Header_Footer_Fields {
    int page = 1;   // one-based
    int pages = 1;  // pages of the print job
    std::string sheet, file, date, time;
};

// The three sections of a header or footer line.
struct Header_Footer_Text {
    std::string left, center, right;
    bool operator==(const Header_Footer_Text&) const = default;
};

// Expands a header or footer code for one page. Text before any section code belongs to the centre, as
// the spreadsheet places it; font, size, colour and style codes are dropped; "&P+1" and "&P-1" shift the
// page number.
Header_Footer_Text Expand_Header_Footer(std::string_view code, const Header_Footer_Fields& fields);

}  // namespace workbook
