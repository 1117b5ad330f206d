// The comments part of a sheet (xl/commentsN.xml) and the drawing that spreadsheet applications use to
// show the comment boxes (xl/drawings/vmlDrawingN.vml).
#include "platform/workbook/xlsx_parts.h"

namespace workbook::xlsx {

// Turns the comments of a sheet's cells into two package parts and reads them back. Both writers
// walk the rows and cells in the same order and skip empty comments, so each comment text written
// here has one box in the drawing. Read_Comments goes the other way, onto a sheet whose cells have
// been read already, and takes only the texts, not the boxes.
std::string Comments_Part(const Sheet& sheet) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<comments xmlns=\"";
    out += Main_Ns;
    out += "\"><authors><author></author></authors><commentList>";
    for (const auto& [row, data] : sheet.Rows()) {
        for (const auto& [col, cell] : data.cells) {
            if (cell.comment.empty()) continue;
            out += "<comment ref=\"" + Cell_Name(row, col) +
                   "\" authorId=\"0\"><text><r><t xml:space=\"preserve\">";
            // The text is free-form, so markup characters in it must be escaped or the part would
            // not parse.
            Append_Escaped(out, cell.comment);
            out += "</t></r></text></comment>";
        }
    }
    out += "</commentList></comments>";
    return out;
}

std::string Comments_Drawing_Part(const Sheet& sheet) {
    std::string out =
        "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
        "xmlns:x=\"urn:schemas-microsoft-com:office:excel\">"
        "<o:shapelayout v:ext=\"edit\"><o:idmap v:ext=\"edit\" data=\"1\"/></o:shapelayout>"
        "<v:shapetype id=\"_x0000_t202\" coordsize=\"21600,21600\" o:spt=\"202\" "
        "path=\"m,l,21600r21600,l21600,xe\">"
        "<v:stroke joinstyle=\"miter\"/><v:path gradientshapeok=\"t\" o:connecttype=\"rect\"/></v:shapetype>";
    int id = 1025;
    for (const auto& [row, data] : sheet.Rows()) {
        for (const auto& [col, cell] : data.cells) {
            if (cell.comment.empty()) continue;
            // Rows and columns count from 1 in the sheet but from 0 here. A comment on B3 (row 3,
            // col 2) gives Row 2 and Column 1, and an anchor from column 2, row 2 to column 4, row
            // 6: the box starts one column right of its cell.
            out += "<v:shape id=\"_x0000_s" + std::to_string(id++) +
                   "\" type=\"#_x0000_t202\" style=\"position:absolute;margin-left:59.25pt;margin-top:1.5pt;"
                   "width:108pt;height:59.25pt;z-index:1;visibility:hidden\" fillcolor=\"#ffffe1\" "
                   "o:insetmode=\"auto\">"
                   "<v:fill color2=\"#ffffe1\"/><v:shadow on=\"t\" color=\"black\" obscured=\"t\"/>"
                   "<v:path o:connecttype=\"none\"/><v:textbox style=\"mso-direction-alt:auto\"><div "
                   "style=\"text-align:left\"></div></v:textbox><x:ClientData "
                   "ObjectType=\"Note\"><x:MoveWithCells/>"
                   "<x:SizeWithCells/><x:Anchor>" +
                   std::to_string(col) + ", 15, " + std::to_string(row - 1) + ", 2, " +
                   std::to_string(col + 2) + ", 15, " + std::to_string(row + 3) +
                   ", 16</x:Anchor><x:AutoFill>False</x:AutoFill><x:Row>" + std::to_string(row - 1) +
                   "</x:Row><x:Column>" + std::to_string(col - 1) + "</x:Column></x:ClientData></v:shape>";
        }
    }
    out += "</xml>";
    return out;
}

std::string Read_Comments(const pugi::xml_document& doc, Sheet& sheet) {
    pugi::xml_node comments = doc.child("comments");
    // Names are matched as written, so a root with a namespace prefix is refused too.
    if (!comments) return "comments がありません";
    for (pugi::xml_node c : comments.child("commentList").children("comment")) {
        auto ref = Parse_Cell_Ref(c.attribute("ref").as_string());
        if (!ref)
            return std::string("コメントのセル番地が正しくありません: ") + c.attribute("ref").as_string();
        std::string text;
        pugi::xml_node body = c.child("text");
        // The text may stand directly in one t, be split into formatted runs, or both; the pieces
        // are joined and their formatting is dropped.
        if (pugi::xml_node t = body.child("t")) text = t.text().as_string();
        for (pugi::xml_node r : body.children("r")) text += r.child("t").text().as_string();
        // The first non-empty comment of a cell wins: A1 listed with "x" and then "y" keeps "x".
        if (sheet.Comment(ref->row, ref->col).empty() && !text.empty())
            sheet.Add_Comment(ref->row, ref->col, text);
    }
    return "";
}

}  // namespace workbook::xlsx
