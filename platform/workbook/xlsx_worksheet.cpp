// The worksheet parts (xl/worksheets/sheetN.xml) and the shared-string part, written and read.
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/workbook/xlsx_parts.h"

namespace workbook::xlsx {

// Copies the plain stretches between escapes whole; `run` is where the stretch not yet copied
// begins. For "a<b" the loop appends "a" and the escape at i = 1 and sets `run` to 2, and the last
// append adds "b". Bytes from 0x80 up are left alone, so UTF-8 text passes through unchanged.
void Append_Escaped(std::string& out, std::string_view text) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Null means the character is copied as it is; an empty string means it is dropped,
        // because the stretch before it is flushed and nothing is put in its place.
        const char* escape = nullptr;
        unsigned char ch = static_cast<unsigned char>(text[i]);
        switch (ch) {
            case '&':
                escape = "&amp;";
                break;
            case '<':
                escape = "&lt;";
                break;
            case '>':
                escape = "&gt;";
                break;
            case '"':
                escape = "&quot;";
                break;
            // Line ends and tabs go out as character references because an XML parser would turn a
            // raw carriage return into a line feed, and in attribute values raw line ends and tabs
            // into spaces.
            case '\r':
                escape = "&#13;";
                break;
            case '\n':
                escape = "&#10;";
                break;
            case '\t':
                escape = "&#9;";
                break;
            default:
                // Other control characters are not allowed in XML 1.0; they are dropped.
                if (ch < 0x20) escape = "";
                break;
        }
        if (!escape) continue;
        out.append(text.data() + run, i - run);
        out += escape;
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
}

// to_chars without a precision gives the shortest text that reads back exactly, whatever the
// locale. That is at most 24 characters for a double, so the buffer suffices and the error code is
// not looked at.
std::string Number_Text(double value) {
    char buf[32];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

// Counts a use on each call, repeats included, so it must be called once per cell written. "A",
// "B", "A" gives 0, 1, 0, with Uses() 3 and two texts, which become count and uniqueCount of the
// part.
int Shared_Strings::Index_Of(const std::string& text) {
    ++uses_;
    auto found = index_.find(text);
    if (found != index_.end()) return found->second;
    int index = static_cast<int>(texts_.size());
    index_.emplace(text, index);
    texts_.push_back(text);
    return index;
}

// Make this after the last worksheet that shares `strings`, since Append_Cell adds texts while
// rows are written. xml:space="preserve" keeps blanks at the ends of a text.
std::string Shared_Strings_Part(const Shared_Strings& strings) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<sst xmlns=\"";
    out += Main_Ns;
    out += "\" count=\"" + std::to_string(strings.Uses()) + "\" uniqueCount=\"" +
           std::to_string(strings.Texts().size()) + "\">";
    for (const auto& text : strings.Texts()) {
        out += "<si><t xml:space=\"preserve\">";
        Append_Escaped(out, text);
        out += "</t></si>";
    }
    out += "</sst>";
    return out;
}

// Cuts down to a whole 256th of a digit. With 7-pixel digits, 61 pixels are 2230.86 such units, so
// 2230 / 256 = 8.7109375 is written. Column_Characters adds back more than the cut took away and
// arrives at 61 again.
double File_Column_Width(double characters) {
    return std::trunc(Column_Pixels(characters) * 256.0 / Digit_Pixels) / 256;
}

double Column_Characters(double file_width) {
    // The applications' own rounding of a file's width to pixels.
    const int pixels =
        static_cast<int>((256 * file_width + static_cast<double>(128 / Digit_Pixels)) / 256 * Digit_Pixels);
    // Despite its name this is still in pixels: the width without the padding.
    const int digits = pixels - Column_Padding_Pixels;
    if (digits <= 0) return 0.1;  // the narrowest the workbook lays out: the padding alone
    // Whole characters where the pixels are, else the tenth above them (a tenth of a digit is under a pixel).
    if (digits % Digit_Pixels == 0) return digits / Digit_Pixels;
    // Integer arithmetic that rounds up to a tenth: 60 pixels at 7 per digit give 606 / 7 = 86, so
    // 8.6 characters. Rounding down to 8.5 would be 59.5 pixels, short of the 60 wanted.
    return (10 * digits + Digit_Pixels - 1) / Digit_Pixels / 10.0;
}

namespace {

void Append_Int(std::string& out, long long value) {
    char buf[24];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, result.ptr);
}

// Gives the same text as Number_Text, but without a temporary string for each number cell.
void Append_Number(std::string& out, double value) {
    char buf[32];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, result.ptr);
}

// "B5" written straight into the part, without a string of its own per cell.
void Append_Cell_Name(std::string& out, int row, int col) {
    char letters[4];
    int n = 0;
    // Letters come out last first and are then added in reverse. There is no zero digit, hence the
    // c - 1: column 28 gives 'B', then 'A', so "AB", and column 26 gives just "Z". The limit on n
    // keeps the writes inside `letters`.
    for (int c = col; c > 0 && n < 4; c = (c - 1) / 26) letters[n++] = static_cast<char>('A' + (c - 1) % 26);
    while (n > 0) out += letters[--n];
    Append_Int(out, row);
}

// Looks at the kind of value twice, because the type belongs in the start tag while the value
// follows the formula. Text of a plain cell goes to the shared strings as an index; the text
// result of a formula is written in the cell itself, with type "str".
void Append_Cell(std::string& out, int row, int col, const Cell& cell, Shared_Strings& strings) {
    out += "<c r=\"";
    Append_Cell_Name(out, row, col);
    out += '"';
    if (cell.style != 0) {
        out += " s=\"";
        Append_Int(out, cell.style);
        out += '"';
    }
    const Value& v = cell.value;
    // A cell with neither formula nor value is still written, since it may carry a style.
    if (!cell.Has_Formula() && v.Is_Empty()) {
        out += "/>";
        return;
    }
    switch (v.kind) {
        case Value::Kind::Empty:
        case Value::Kind::Number:
            break;
        case Value::Kind::Boolean:
            out += " t=\"b\"";
            break;
        case Value::Kind::Error:
            out += " t=\"e\"";
            break;
        case Value::Kind::Text:
            out += cell.Has_Formula() ? " t=\"str\"" : " t=\"s\"";
            break;
    }
    out += '>';
    if (cell.Has_Formula()) {
        out += "<f>";
        // The workbook keeps formulas with their leading "=", the file without it; Read_Worksheet
        // puts it back.
        Append_Escaped(out, std::string_view(cell.formula).substr(1));
        out += "</f>";
    }
    switch (v.kind) {
        case Value::Kind::Empty:
            break;
        case Value::Kind::Number:
            out += "<v>";
            Append_Number(out, v.number);
            out += "</v>";
            break;
        case Value::Kind::Boolean:
            out += v.number != 0 ? "<v>1</v>" : "<v>0</v>";
            break;
        case Value::Kind::Error:
            out += "<v>";
            // The file format has no error text for a cycle, so one goes out as #NUM!.
            Append_Escaped(out, v.error == Error_Code::Cycle ? "#NUM!" : Error_Text(v.error));
            out += "</v>";
            break;
        case Value::Kind::Text:
            out += "<v>";
            if (cell.Has_Formula())
                Append_Escaped(out, v.text);
            else
                Append_Int(out, strings.Index_Of(v.text));
            out += "</v>";
            break;
    }
    out += "</c>";
}

// The widest column a file may give: 255 characters.
const double Max_File_Width = File_Column_Width(255);

// Writes nothing for a sheet without column records, as the format does not allow an empty cols
// element.
void Append_Columns(std::string& out, const Sheet& sheet) {
    if (sheet.Columns().empty()) return;
    out += "<cols>";
    // Neighbouring columns with equal properties share one element.
    auto it = sheet.Columns().begin();
    while (it != sheet.Columns().end()) {
        int first = it->first, last = it->first;
        const Column& c = it->second;
        // Extends the run while the next record is the adjacent column with equal properties; the
        // map's order makes looking at one neighbour enough. Equal records for columns 2, 3, 4 and
        // 6 give one element for 2 to 4 and another for 6.
        auto next = std::next(it);
        while (next != sheet.Columns().end() && next->first == last + 1 && next->second.width == c.width &&
               next->second.style == c.style && next->second.hidden == c.hidden) {
            last = next->first;
            ++next;
        }
        // A width of 0 means the column has none of its own and is here for its style or hiding.
        // It is written with the sheet's default width and without customWidth.
        double width = c.width > 0 ? c.width : sheet.Default_Column_Width();
        out += "<col min=\"" + std::to_string(first) + "\" max=\"" + std::to_string(last) + "\" width=\"" +
               Number_Text(File_Column_Width(width)) + "\"";
        if (c.style != 0) out += " style=\"" + std::to_string(c.style) + "\"";
        if (c.hidden) out += " hidden=\"1\"";
        if (c.width > 0) out += " customWidth=\"1\"";
        out += "/>";
        it = next;
    }
    out += "</cols>";
}

// The order of these elements is fixed by the format: print options, margins, page setup, header
// and footer, row breaks. Worksheet_Stream::Tail relies on it when it puts this between the merges
// and the drawing.
void Append_Page(std::string& out, const Page_Setup& page) {
    if (page.center_horizontally || page.center_vertically) {
        out += "<printOptions";
        if (page.center_horizontally) out += " horizontalCentered=\"1\"";
        if (page.center_vertically) out += " verticalCentered=\"1\"";
        out += "/>";
    }
    out += "<pageMargins left=\"" + Number_Text(page.margin_left) + "\" right=\"" +
           Number_Text(page.margin_right) + "\" top=\"" + Number_Text(page.margin_top) + "\" bottom=\"" +
           Number_Text(page.margin_bottom) + "\" header=\"" + Number_Text(page.margin_header) +
           "\" footer=\"" + Number_Text(page.margin_footer) + "\"/>";
    out += "<pageSetup paperSize=\"" + std::to_string(page.paper_size) + "\" scale=\"" +
           std::to_string(page.scale) + "\"";
    // Both are written when either is set, because a missing one counts as 1: width 1 and height
    // 0, one page wide and as many high as needed, would otherwise become a single page. They take
    // effect through the fitToPage flag that Head writes.
    if (page.fit_width || page.fit_height)
        out += " fitToWidth=\"" + std::to_string(page.fit_width) + "\" fitToHeight=\"" +
               std::to_string(page.fit_height) + "\"";
    out += page.orientation == Orientation::Landscape ? " orientation=\"landscape\"/>"
                                                      : " orientation=\"portrait\"/>";
    if (!page.header.empty() || !page.footer.empty()) {
        out += "<headerFooter>";
        if (!page.header.empty()) {
            out += "<oddHeader>";
            Append_Escaped(out, page.header);
            out += "</oddHeader>";
        }
        if (!page.footer.empty()) {
            out += "<oddFooter>";
            Append_Escaped(out, page.footer);
            out += "</oddFooter>";
        }
        out += "</headerFooter>";
    }
    if (!page.row_breaks.empty()) {
        std::string count = std::to_string(page.row_breaks.size());
        out += "<rowBreaks count=\"" + count + "\" manualBreakCount=\"" + count + "\">";
        for (int b : page.row_breaks)
            out += "<brk id=\"" + std::to_string(b) + "\" max=\"16383\" man=\"1\"/>";
        out += "</rowBreaks>";
    }
}

}  // namespace

// Keeps references to the sheet and the strings, so both must outlive the stream, and the sheet's
// rows must not change while it runs, since `row_` walks them.
Worksheet_Stream::Worksheet_Stream(const Sheet& sheet, bool selected, bool has_comments, Shared_Strings& strings)
    : sheet_(sheet), selected_(selected), has_comments_(has_comments), strings_(strings) {}

// Moves through head, rows and tail, one stage or part of one per call. The limit is held against
// the whole of `out`, so the caller must empty it between pieces: with `out` already full, the
// rows stage adds nothing and still returns true. The limit is checked before each row, so a piece
// can run over by one row.
bool Worksheet_Stream::Next(std::string& out, std::size_t piece_bytes) {
    switch (stage_) {
        case Stage::Head:
            Head(out);
            row_ = sheet_.Rows().begin();
            stage_ = Stage::Rows;
            return true;
        case Stage::Rows:
            while (row_ != sheet_.Rows().end() && out.size() < piece_bytes) {
                Row_Text(out, row_->first, row_->second);
                ++row_;
            }
            // Moves on in the same call that adds the last row; a sheet without rows passes
            // through here once, adding nothing.
            if (row_ == sheet_.Rows().end()) stage_ = Stage::Tail;
            return true;
        case Stage::Tail:
            Tail(out);
            stage_ = Stage::Done;
            return true;
        case Stage::Done:
            break;
    }
    return false;
}

// Leaves sheetData open for the rows; Tail closes it. The format fixes the order of the elements,
// so a new one must go in at its proper place.
void Worksheet_Stream::Head(std::string& out) const {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<worksheet xmlns=\"";
    out += Main_Ns;
    out += "\" xmlns:r=\"";
    out += Rel_Ns;
    out += "\">";
    const Page_Setup& page = sheet_.Page();
    if (page.fit_width || page.fit_height) out += "<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>";
    // A sheet with no used range gives its dimension as A1.
    auto used = sheet_.Used_Range();
    out += "<dimension ref=\"" + (used ? Range_Text(*used) : std::string("A1")) + "\"/>";
    out += selected_ ? "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>"
                     : "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>";
    out += "<sheetFormatPr defaultRowHeight=\"" + Number_Text(sheet_.Default_Row_Height()) +
           "\" defaultColWidth=\"" + Number_Text(File_Column_Width(sheet_.Default_Column_Width())) + "\"/>";
    Append_Columns(out, sheet_);
    out += "<sheetData>";
}

// A row with no cells, no height of its own and no hiding leaves no trace in the file. A height of
// 0 or less means the row has none of its own.
void Worksheet_Stream::Row_Text(std::string& out, int row, const Row& data) {
    if (data.cells.empty() && data.height <= 0 && !data.hidden) return;
    out += "<row r=\"";
    Append_Int(out, row);
    out += '"';
    if (data.height > 0) {
        out += " ht=\"";
        Append_Number(out, data.height);
        out += "\" customHeight=\"1\"";
    }
    if (data.hidden) out += " hidden=\"1\"";
    if (data.cells.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    for (const auto& [col, cell] : data.cells) Append_Cell(out, row, col, cell, strings_);
    out += "</row>";
}

void Worksheet_Stream::Tail(std::string& out) const {
    out += "</sheetData>";
    if (!sheet_.Merges().empty()) {
        out += "<mergeCells count=\"" + std::to_string(sheet_.Merges().size()) + "\">";
        for (const auto& m : sheet_.Merges()) out += "<mergeCell ref=\"" + Range_Text(m) + "\"/>";
        out += "</mergeCells>";
    }
    Append_Page(out, sheet_.Page());
    // The relationship id is fixed, so the sheet's relationships must list the comments drawing as
    // rId2.
    if (has_comments_) out += "<legacyDrawing r:id=\"rId2\"/>";
    out += "</worksheet>";
}

// With npos as the limit the rows all come in one piece, so the loop gets head, rows and tail, and
// then false.
std::string Worksheet_Part(const Sheet& sheet, bool selected, bool has_comments, Shared_Strings& strings) {
    std::string out;
    Worksheet_Stream stream(sheet, selected, has_comments, strings);
    while (stream.Next(out, std::string::npos)) {
    }
    return out;
}

// Adds one text per si element, empty ones included, because cells refer to them by position. Rich
// text is joined from its runs, "ab" and "cd" giving "abcd", and loses its formatting; phonetic
// readings are not taken in.
std::string Read_Shared_Strings(const pugi::xml_document& doc, std::vector<std::string>& texts) {
    pugi::xml_node sst = doc.child("sst");
    if (!sst) return "sst がありません";
    for (pugi::xml_node si : sst.children("si")) {
        std::string text;
        if (pugi::xml_node t = si.child("t")) text = t.text().as_string();
        for (pugi::xml_node r : si.children("r")) text += r.child("t").text().as_string();
        texts.push_back(std::move(text));
    }
    return "";
}

namespace {

// The cell that holds the text of a shared formula; the formula is kept with its "=".
struct Shared_Formula {
    int row, col;
    std::string formula;
};

std::string Cell_Text(pugi::xml_node c) {
    std::string text;
    pugi::xml_node is = c.child("is");
    if (pugi::xml_node t = is.child("t")) text = t.text().as_string();
    for (pugi::xml_node r : is.children("r")) text += r.child("t").text().as_string();
    return text;
}

}  // namespace

// Stops at the first error and leaves what was already read on the sheet, so a sheet from a failed
// read is only partly filled. With `inert` only the cells are held back: columns, rows, merges and
// page setup are still applied.
std::string Read_Worksheet(const pugi::xml_document& doc, const Workbook& book, Sheet& sheet,
                           const std::vector<std::string>& strings,
                           const std::vector<std::uint32_t>& xf_styles, bool* inert) {
    if (inert) *inert = true;
    pugi::xml_node ws = doc.child("worksheet");
    if (!ws) return "worksheet がありません";
    // An index outside the format list gives style 0 rather than an error; a missing attribute
    // means format 0.
    auto style_of = [&](pugi::xml_attribute s) -> std::uint32_t {
        std::size_t index = s.as_uint(0);
        return index < xf_styles.size() ? xf_styles[index] : 0;
    };
    if (pugi::xml_node format = ws.child("sheetFormatPr")) {
        double height = format.attribute("defaultRowHeight").as_double(13.5);
        // Default sizes out of range are passed over, and the sheet keeps the ones it has.
        if (height > 0 && height <= 409.5) sheet.Set_Default_Row_Height(height);
        double width = format.attribute("defaultColWidth").as_double(0);
        if (width > 0 && width <= Max_File_Width) sheet.Set_Default_Column_Width(Column_Characters(width));
    }
    for (pugi::xml_node col : ws.child("cols").children("col")) {
        int min = col.attribute("min").as_int(0), max = col.attribute("max").as_int(0);
        if (min < 1 || max < min || max > Max_Column) return "列の範囲が正しくありません";
        double width = col.attribute("width").as_double(0);
        // A width counts even where customWidth is missing. `characters` is 0 when there is no
        // usable width, and the column's width is then left alone.
        bool custom = col.attribute("customWidth").as_bool() || col.attribute("width");
        const double characters =
            custom && width > 0 && width <= Max_File_Width ? Column_Characters(width) : 0;
        for (int c = min; c <= max; ++c) {
            if (characters > 0) sheet.Set_Column_Width(c, characters);
            if (col.attribute("hidden").as_bool()) sheet.Set_Column_Hidden(c, true);
            if (col.attribute("style")) {
                sheet.Set_Column_Style(c, book.Style_At(style_of(col.attribute("style"))));
            }
        }
    }
    std::map<int, Shared_Formula> shared;
    int next_row = 1;
    for (pugi::xml_node row : ws.child("sheetData").children("row")) {
        // The row number is optional: a row without one follows the row before it, so after r="3"
        // it is row 4. Columns work the same way through `next_col`.
        int r = row.attribute("r").as_int(next_row);
        if (r < 1 || r > Max_Row) return "行番号が正しくありません: " + std::to_string(r);
        next_row = r + 1;
        if (row.attribute("customHeight").as_bool() || row.attribute("ht")) {
            double height = row.attribute("ht").as_double(0);
            if (height > 0 && height <= 409.5) sheet.Set_Row_Height(r, height);
        }
        if (row.attribute("hidden").as_bool()) sheet.Set_Row_Hidden(r, true);
        int next_col = 1;
        for (pugi::xml_node c : row.children("c")) {
            int cr = r, cc = next_col;
            if (pugi::xml_attribute ref = c.attribute("r")) {
                auto parsed = Parse_Cell_Ref(ref.as_string());
                // Only relative addresses name a cell here; "$B$5" is an error.
                if (!parsed || parsed->abs_col || parsed->abs_row)
                    return std::string("セル番地が正しくありません: ") + ref.as_string();
                cr = parsed->row;
                cc = parsed->col;
            }
            if (cc > Max_Column) return "列番号が正しくありません";
            next_col = cc + 1;
            Cell cell;
            cell.style = style_of(c.attribute("s"));
            std::string_view type = c.attribute("t").as_string();
            pugi::xml_node v = c.child("v");
            std::string_view text = v.text().as_string();
            if (type == "s") {
                std::size_t index = v.text().as_uint(0);
                // An index past the table, or a cell without a v element, is an error, since there
                // is no text to show for it. An empty shared string leaves the cell's value empty.
                if (!v || index >= strings.size())
                    return "共有文字列の番号が正しくありません: " + Cell_Name(cr, cc);
                if (!strings[index].empty()) cell.value = Value::Of_Text(strings[index]);
            } else if (type == "inlineStr") {
                std::string inline_text = Cell_Text(c);
                if (!inline_text.empty()) cell.value = Value::Of_Text(std::move(inline_text));
            } else if (type == "str" || type == "d") {
                if (v) cell.value = Value::Of_Text(std::string(text));
            } else if (type == "b") {
                cell.value = Value::Of_Boolean(text == "1" || text == "true");
            } else if (type == "e") {
                // An error text that is not recognised becomes Error_Code::Value.
                cell.value = Value::Of_Error(Parse_Error_Text(text).value_or(Error_Code::Value));
            } else if (v) {
                double number = 0;
                auto result = std::from_chars(text.data(), text.data() + text.size(), number);
                // The number must fill the whole text: "12abc" stops before the end and is an
                // error. from_chars also accepts "inf" and "nan", which the isfinite test turns
                // away.
                if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
                    !std::isfinite(number))
                    return "数値が正しくありません: " + Cell_Name(cr, cc);
                cell.value = Value::Of_Number(number);
            }
            if (pugi::xml_node f = c.child("f")) {
                std::string formula = f.text().as_string();
                if (std::string_view(f.attribute("t").as_string()) == "shared") {
                    int si = f.attribute("si").as_int(-1);
                    // The cell that has the text is the master; the others with the same si have
                    // an empty f element and derive theirs from it. The master must therefore come
                    // earlier in the file, or the lookup fails with an error.
                    if (!formula.empty()) {
                        shared[si] = Shared_Formula{cr, cc, "=" + formula};
                    } else {
                        auto master = shared.find(si);
                        if (master == shared.end()) return "共有数式が見つかりません: " + Cell_Name(cr, cc);
                        // The distance from the master decides the shift: a master in C2 and a
                        // member in C5 give dr = 3 and dc = 0. The "=" is cut off the result
                        // because it is added again below.
                        int dr = cr - master->second.row, dc = cc - master->second.col;
                        formula = Rewrite_Formula(master->second.formula, [&](const Reference& ref) {
                                      return Shift_For_Copy(ref, dr, dc);
                                  }).substr(1);
                    }
                }
                if (!formula.empty()) cell.formula = "=" + formula;
            }
            if (!inert) {
                sheet.Put_Cell(cr, cc, std::move(cell));
            } else if (*inert && cell.Has_Formula()) {
                // A formula that names a sheet, or that a rewrite writes otherwise (function names in
                // capitals).
                *inert = cell.formula.find('!') == std::string::npos &&
                         Rewrite_Formula(cell.formula, [](const Reference& ref) {
                             return Ref_Rewrite{false, ref};
                         }) == cell.formula;
            }
        }
    }
    for (pugi::xml_node m : ws.child("mergeCells").children("mergeCell")) {
        auto range = Parse_Range(m.attribute("ref").as_string());
        if (!range) return std::string("結合範囲が正しくありません: ") + m.attribute("ref").as_string();
        Status status = sheet.Merge(*range);
        if (!status.ok) return status.message;
    }
    Page_Setup& page = sheet.Page();
    if (pugi::xml_node p = ws.child("printOptions")) {
        page.center_horizontally = p.attribute("horizontalCentered").as_bool();
        page.center_vertically = p.attribute("verticalCentered").as_bool();
    }
    if (pugi::xml_node m = ws.child("pageMargins")) {
        // A margin that is missing, negative or 50 and over takes the fallback: left="60" gives
        // 0.7. Without a pageMargins element the sheet keeps its margins.
        auto margin = [&](const char* name, double fallback) {
            double v = m.attribute(name).as_double(fallback);
            return v >= 0 && v < 50 ? v : fallback;
        };
        page.margin_left = margin("left", 0.7);
        page.margin_right = margin("right", 0.7);
        page.margin_top = margin("top", 0.75);
        page.margin_bottom = margin("bottom", 0.75);
        page.margin_header = margin("header", 0.3);
        page.margin_footer = margin("footer", 0.3);
    }
    if (pugi::xml_node p = ws.child("pageSetup")) {
        int paper = p.attribute("paperSize").as_int(9);
        page.paper_size = paper >= 1 && paper <= 118 ? paper : 9;
        int scale = p.attribute("scale").as_int(100);
        page.scale = scale >= 10 && scale <= 400 ? scale : 100;
        page.orientation = std::string_view(p.attribute("orientation").as_string()) == "landscape"
                               ? Orientation::Landscape
                               : Orientation::Portrait;
        // Page counts are read only under the fitToPage flag; without it, fitToWidth and
        // fitToHeight in the file are ignored. A missing count means 1, while a written 0 stays 0.
        if (ws.child("sheetPr").child("pageSetUpPr").attribute("fitToPage").as_bool()) {
            page.fit_width = std::clamp(p.attribute("fitToWidth").as_int(1), 0, 32767);
            page.fit_height = std::clamp(p.attribute("fitToHeight").as_int(1), 0, 32767);
        }
    }
    if (pugi::xml_node hf = ws.child("headerFooter")) {
        page.header = hf.child("oddHeader").text().as_string();
        page.footer = hf.child("oddFooter").text().as_string();
    }
    for (pugi::xml_node b : ws.child("rowBreaks").children("brk")) {
        int id = b.attribute("id").as_int(0);
        // Breaks outside 1 to Max_Row are skipped without an error.
        if (id >= 1 && id <= Max_Row) page.row_breaks.insert(id);
    }
    return "";
}

}  // namespace workbook::xlsx
