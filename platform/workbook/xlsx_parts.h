// The parts of an .xlsx package, one writer and one reader per part; used by xlsx_package.cpp.
#pragma once

#include <map>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/workbook/workbook.h"

namespace workbook::xlsx {

inline constexpr std::string_view Main_Ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr std::string_view Rel_Ns =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Appends `text` to `out` with the XML escapes of element content and attribute values.
void Append_Escaped(std::string& out, std::string_view text);
// Shortest decimal text that reads back as the same double.
std::string Number_Text(double value);

// The shared-string table: each distinct text once, in order of first use.
class Shared_Strings {
  public:
    int Index_Of(const std::string& text);
    const std::vector<std::string>& Texts() const { return texts_; }
    int Uses() const { return uses_; }

  private:
    std::unordered_map<std::string, int> index_;
    std::vector<std::string> texts_;
    int uses_ = 0;
};

// A column width as a file keeps it: the column's pixels (Column_Pixels) counted in digits of the Normal
// style's font, padding included, in 256ths of a digit, so that the applications, which turn it back into
// pixels so, lay the column out as wide as the workbook does. Column_Characters is the width in characters
// that lays out a file's width in the same pixels: the shortest decimal that does, so that the whole and
// half widths the templates give read back as they were written.
double File_Column_Width(double characters);
double Column_Characters(double file_width);

// ---- writers ----
std::string Styles_Part(const Workbook& book);                   // xl/styles.xml
std::string Shared_Strings_Part(const Shared_Strings& strings);  // xl/sharedStrings.xml
std::string Worksheet_Part(const Sheet& sheet, bool selected, bool has_comments,
                           Shared_Strings& strings);    // xl/worksheets/sheetN.xml

// The same part made a piece at a time, so that it goes into the archive without being held whole: each
// Next appends the next piece to `out` (rows until `out` holds about `piece_bytes`) and is false when the
// part is complete. The texts of the cells enter `strings` as their rows are made.
class Worksheet_Stream {
  public:
    Worksheet_Stream(const Sheet& sheet, bool selected, bool has_comments, Shared_Strings& strings);
    bool Next(std::string& out, std::size_t piece_bytes);

  private:
    enum class Stage { Head, Rows, Tail, Done };
    void Head(std::string& out) const;
    void Row_Text(std::string& out, int row, const Row& data);
    void Tail(std::string& out) const;
    const Sheet& sheet_;
    bool selected_, has_comments_;
    Shared_Strings& strings_;
    Stage stage_ = Stage::Head;
    std::map<int, Row>::const_iterator row_;
};
std::string Comments_Part(const Sheet& sheet);          // xl/commentsN.xml
std::string Comments_Drawing_Part(const Sheet& sheet);  // xl/drawings/vmlDrawingN.vml

// ---- readers; each returns "" on success, else what was wrong ----
// Style records of styles.xml: index of each cell format (xf) in the workbook's records.
std::string Read_Styles(const pugi::xml_document& doc, Workbook& book, std::vector<std::uint32_t>& xf_styles);
std::string Read_Shared_Strings(const pugi::xml_document& doc, std::vector<std::string>& texts);
// With `inert`, the cells are read and checked but not put on the sheet, and `*inert` says whether every
// rewrite made for a change on another sheet leaves their formulas as they are (Workbook::Fill_On_Use).
std::string Read_Worksheet(const pugi::xml_document& doc, const Workbook& book, Sheet& sheet,
                           const std::vector<std::string>& strings,
                           const std::vector<std::uint32_t>& xf_styles, bool* inert = nullptr);
std::string Read_Comments(const pugi::xml_document& doc, Sheet& sheet);

}  // namespace workbook::xlsx
