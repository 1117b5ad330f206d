// The styles part (xl/styles.xml): number formats, fonts, fills, borders and one cell format per style
// record of the workbook, in the same order, so a cell's style index is its format index in the file.
#include <charconv>
#include <cstdio>

#include "platform/workbook/xlsx_parts.h"

namespace workbook::xlsx {

namespace {

// Built-in number formats of the file format that a file may name by id alone.
struct Builtin_Format {
    int id;
    std::string_view code;
};
// Used in both directions: Styles_Part looks up a style's code here by exact text, and Read_Styles
// seeds its map from it. The codes must stay distinct, since that search does not stop at a match
// and a repeated code would give the later id.
constexpr Builtin_Format Builtin_Formats[] = {
    {0, "General"},
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {9, "0%"},
    {10, "0.00%"},
    {11, "0.00E+00"},
    {12, "# ?/?"},
    {13,
     "# ?"
     "?/??"},
    {14, "yyyy/m/d"},
    {15, "d-mmm-yy"},
    {16, "d-mmm"},
    {17, "mmm-yy"},
    {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"},
    {20, "h:mm"},
    {21, "h:mm:ss"},
    {22, "yyyy/m/d h:mm"},
    {37, "#,##0 ;(#,##0)"},
    {38, "#,##0 ;[Red](#,##0)"},
    {39, "#,##0.00;(#,##0.00)"},
    {40, "#,##0.00;[Red](#,##0.00)"},
    {45, "mm:ss"},
    {46, "[h]:mm:ss"},
    {47, "mmss.0"},
    {48, "##0.0E+0"},
    {49, "@"},
};

constexpr std::string_view H_Align_Names[] = {"general", "left",    "center",           "right",
                                              "fill",    "justify", "centerContinuous", "distributed"};
constexpr std::string_view V_Align_Names[] = {"bottom", "top", "center", "justify", "distributed"};
// The empty first name stands for Border_Line::None. Border_Xml writes no style for it, and
// Name_Index matches no empty name, so a side without a style falls back to 0, which is None
// again.
constexpr std::string_view Border_Names[] = {"",       "thin",  "medium", "dashed",
                                             "dotted", "thick", "double", "hair"};
// The tables are indexed by enum value, so their order matters, but these checks compare lengths
// only: an enumerator put in before the last one without its name stops the build, two names in
// the wrong order do not.
static_assert(std::size(H_Align_Names) == static_cast<std::size_t>(H_Align::Distributed) + 1);
static_assert(std::size(V_Align_Names) == static_cast<std::size_t>(V_Align::Distributed) + 1);
static_assert(std::size(Border_Names) == static_cast<std::size_t>(Border_Line::Hair) + 1);

template <std::size_t N>
int Name_Index(const std::string_view (&names)[N], std::string_view name, int fallback) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name && !name.empty()) return static_cast<int>(i);
    return fallback;
}

void Attr(std::string& out, std::string_view name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    Append_Escaped(out, value);
    out += '"';
}

// The text is also the key under which Table finds equal fonts, so fonts that differ in something
// written here get separate entries and equal ones share an index.
std::string Font_Xml(const Font& f) {
    std::string out = "<font>";
    if (f.bold) out += "<b/>";
    if (f.italic) out += "<i/>";
    if (f.underline) out += "<u/>";
    out += "<sz val=\"" + Number_Text(f.size) + "\"/><name";
    Attr(out, "val", f.name);
    out += "/><family val=\"3\"/><charset val=\"128\"/></font>";
    return out;
}

// The mask leaves 24 bits, so %06X gives exactly six digits: 0x00FF00 becomes rgb="FF00FF00", the
// leading FF being alpha. The 85 characters and the terminator fit `buf`; a longer template needs
// a larger one.
std::string Fill_Xml(std::uint32_t rgb) {
    char buf[96];
    std::snprintf(buf, sizeof buf,
                  "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FF%06X\"/></patternFill></fill>",
                  rgb & 0xFFFFFFu);
    return buf;
}

// The format fixes the order left, right, top, bottom, diagonal. A side without a line is still
// written, as an empty element.
std::string Border_Xml(const Style& s) {
    std::string out = "<border>";
    auto side = [&](std::string_view name, Border_Line line) {
        out += '<';
        out += name;
        if (line == Border_Line::None) {
            out += "/>";
            return;
        }
        out += " style=\"";
        out += Border_Names[static_cast<std::size_t>(line)];
        out += "\"><color indexed=\"64\"/></";
        out += name;
        out += '>';
    };
    side("left", s.left);
    side("right", s.right);
    side("top", s.top);
    side("bottom", s.bottom);
    out += "<diagonal/></border>";
    return out;
}

// The font of the Normal style, font 0 of the file. The applications take a file's column widths in digits
// of this font (LibreOffice the digit's width at its size, Excel the digit's pixels at 96 dpi), so it is one
// whose digit is the 7 pixels (5.25 points) the workbook counts widths in: half an em at 10.5 points. The
// IPA gothic comes with the IPA fonts the cells are set in; where it is missing, the applications take
// another Japanese gothic, whose digits are half an em as well. No cell shows it: every cell format names
// its own font.
const Font Normal_Font{"IPAゴシック", 10.5};

// Keeps each distinct part text once and gives its index.
struct Table {
    // `order` points at the keys inside `index`. Nodes of a std::map do not move when others are
    // inserted, so the pointers hold while the table grows; a copy of a Table would still point
    // into the original.
    std::map<std::string, int> index;
    std::vector<const std::string*> order;
    // A new text takes the current length of `order` as its index, and emplace leaves a known text
    // as it was. Adding A, B, A gives 0, 1, 0, with two entries in `order`.
    int Add(std::string xml) {
        auto [it, added] = index.emplace(std::move(xml), static_cast<int>(order.size()));
        if (added) order.push_back(&it->first);
        return it->second;
    }
};

}  // namespace

// Works in two passes, since the lists of formats, fonts, fills and borders come before the cell
// formats that refer to them: the first collects the distinct parts and notes their indexes per
// style record, the second writes.
std::string Styles_Part(const Workbook& book) {
    std::map<std::string, int> custom_formats;
    Table fonts, fills, borders;
    fonts.Add(Font_Xml(Normal_Font));
    // Applications keep fills 0 and 1 for these two patterns, so they must go in before any
    // style's fill; the first solid colour gets index 2. Fill 0 also serves the styles with
    // No_Fill.
    fills.Add("<fill><patternFill patternType=\"none\"/></fill>");
    fills.Add("<fill><patternFill patternType=\"gray125\"/></fill>");
    struct Xf {
        int format, font, fill, border;
    };
    std::vector<Xf> xfs;
    for (const Style& s : book.Styles()) {
        int format = -1;
        for (const auto& b : Builtin_Formats)
            if (b.code == s.number_format) format = b.id;
        if (format < 0) {
            // The id is worked out from the size before the insertion, so the first code gets 164
            // and the next 165, clear of the built-in ids, which end at 49. For a known code
            // emplace inserts nothing and gives the earlier id.
            auto it =
                custom_formats.emplace(s.number_format, 164 + static_cast<int>(custom_formats.size())).first;
            format = it->second;
        }
        int fill = s.fill_rgb == Style::No_Fill ? 0 : fills.Add(Fill_Xml(s.fill_rgb));
        xfs.push_back({format, fonts.Add(Font_Xml(s.font)), fill, borders.Add(Border_Xml(s))});
    }
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<styleSheet xmlns=\"";
    out += Main_Ns;
    out += "\">";
    if (!custom_formats.empty()) {
        std::vector<std::pair<int, const std::string*>> by_id;
        for (const auto& [code, id] : custom_formats) by_id.emplace_back(id, &code);
        std::sort(by_id.begin(), by_id.end());
        out += "<numFmts count=\"" + std::to_string(by_id.size()) + "\">";
        for (const auto& [id, code] : by_id) {
            out += "<numFmt numFmtId=\"" + std::to_string(id) + "\"";
            Attr(out, "formatCode", *code);
            out += "/>";
        }
        out += "</numFmts>";
    }
    auto list = [&](std::string_view name, const Table& table) {
        out += '<';
        out += name;
        out += " count=\"" + std::to_string(table.order.size()) + "\">";
        for (const auto* xml : table.order) out += *xml;
        out += "</";
        out += name;
        out += '>';
    };
    list("fonts", fonts);
    list("fills", fills);
    list("borders", borders);
    out +=
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
        "borderId=\"0\"/></cellStyleXfs>";
    out += "<cellXfs count=\"" + std::to_string(xfs.size()) + "\">";
    // xfs[i] was made from style record i, so skipping or merging entries here would shift the
    // formats of the cells with later styles.
    for (std::size_t i = 0; i < xfs.size(); ++i) {
        const Style& s = book.Styles()[i];
        const Xf& x = xfs[i];
        out += "<xf numFmtId=\"" + std::to_string(x.format) + "\" fontId=\"" + std::to_string(x.font) +
               "\" fillId=\"" + std::to_string(x.fill) + "\" borderId=\"" + std::to_string(x.border) +
               "\" xfId=\"0\"";
        if (x.format != 0) out += " applyNumberFormat=\"1\"";
        if (x.font != 0) out += " applyFont=\"1\"";
        if (x.fill != 0) out += " applyFill=\"1\"";
        if (x.border != 0) out += " applyBorder=\"1\"";
        bool align =
            s.h_align != H_Align::General || s.v_align != V_Align::Bottom || s.wrap || s.shrink_to_fit;
        if (!align) {
            out += "/>";
            continue;
        }
        out += " applyAlignment=\"1\"><alignment";
        if (s.h_align != H_Align::General)
            Attr(out, "horizontal", H_Align_Names[static_cast<std::size_t>(s.h_align)]);
        if (s.v_align != V_Align::Bottom)
            Attr(out, "vertical", V_Align_Names[static_cast<std::size_t>(s.v_align)]);
        if (s.wrap) out += " wrapText=\"1\"";
        if (s.shrink_to_fit) out += " shrinkToFit=\"1\"";
        out += "/></xf>";
    }
    out +=
        "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" "
        "builtinId=\"0\"/></cellStyles>";
    out += "</styleSheet>";
    return out;
}

namespace {

// An on/off element of a font: absent is false, present without val is true, and val="0" is false.
bool Flag(const pugi::xml_node& node, const char* name) {
    pugi::xml_node child = node.child(name);
    if (!child) return false;
    pugi::xml_attribute val = child.attribute("val");
    return !val || val.as_bool(true);
}

}  // namespace

// Reads the formats, fonts, fills and borders by position, then builds a Style from each xf and
// interns it, so that xf_styles[i] is the workbook's record for xf i. Entries are appended, so
// `xf_styles` must come in empty. Only a missing root element is an error.
std::string Read_Styles(const pugi::xml_document& doc, Workbook& book,
                        std::vector<std::uint32_t>& xf_styles) {
    pugi::xml_node root = doc.child("styleSheet");
    if (!root) return "styleSheet がありません";
    std::map<int, std::string> formats;
    // Built-in codes go in first, so a numFmt with the same id in the file replaces them.
    for (const auto& b : Builtin_Formats) formats[b.id] = std::string(b.code);
    for (pugi::xml_node f : root.child("numFmts").children("numFmt"))
        formats[f.attribute("numFmtId").as_int(-1)] = f.attribute("formatCode").as_string();
    std::vector<Font> fonts;
    for (pugi::xml_node f : root.child("fonts").children("font")) {
        Font font;
        if (pugi::xml_node name = f.child("name")) font.name = name.attribute("val").as_string();
        if (pugi::xml_node size = f.child("sz")) {
            // A size outside 1 to 409 becomes 11, as does an sz without val; a font without sz
            // keeps the size Font starts with.
            double points = size.attribute("val").as_double(11);
            font.size = points >= 1 && points <= 409 ? points : 11;
        }
        font.bold = Flag(f, "b");
        font.italic = Flag(f, "i");
        font.underline = static_cast<bool>(f.child("u"));
        fonts.push_back(font);
    }
    std::vector<std::uint32_t> fills;
    for (pugi::xml_node f : root.child("fills").children("fill")) {
        pugi::xml_node pattern = f.child("patternFill");
        std::uint32_t rgb = Style::No_Fill;
        // Only a solid pattern with an eight-digit ARGB colour gives a fill: "FFFFCC00" loses its
        // two alpha digits and gives 0xFFCC00. A theme or indexed colour has no rgb text and
        // counts as no fill.
        if (std::string_view(pattern.attribute("patternType").as_string()) == "solid") {
            std::string_view color = pattern.child("fgColor").attribute("rgb").as_string();
            unsigned long value = 0;
            if (color.size() == 8 &&
                std::from_chars(color.data() + 2, color.data() + 8, value, 16).ec == std::errc())
                rgb = static_cast<std::uint32_t>(value);
        }
        fills.push_back(rgb);
    }
    struct Sides {
        Border_Line left, right, top, bottom;
    };
    std::vector<Sides> borders;
    for (pugi::xml_node b : root.child("borders").children("border")) {
        auto line = [&](const char* side) {
            return static_cast<Border_Line>(
                Name_Index(Border_Names, b.child(side).attribute("style").as_string(), 0));
        };
        borders.push_back({line("left"), line("right"), line("top"), line("bottom")});
    }
    for (pugi::xml_node xf : root.child("cellXfs").children("xf")) {
        Style s;
        auto format = formats.find(xf.attribute("numFmtId").as_int(0));
        if (format != formats.end()) s.number_format = format->second;
        std::size_t font = xf.attribute("fontId").as_uint(0);
        // An index past the end of its list is no error here or below: that part of the style
        // keeps its default.
        if (font < fonts.size()) s.font = fonts[font];
        std::size_t fill = xf.attribute("fillId").as_uint(0);
        if (fill < fills.size()) s.fill_rgb = fills[fill];
        std::size_t border = xf.attribute("borderId").as_uint(0);
        if (border < borders.size()) {
            s.left = borders[border].left;
            s.right = borders[border].right;
            s.top = borders[border].top;
            s.bottom = borders[border].bottom;
        }
        if (pugi::xml_node a = xf.child("alignment")) {
            s.h_align =
                static_cast<H_Align>(Name_Index(H_Align_Names, a.attribute("horizontal").as_string(), 0));
            s.v_align =
                static_cast<V_Align>(Name_Index(V_Align_Names, a.attribute("vertical").as_string(), 0));
            s.wrap = a.attribute("wrapText").as_bool();
            s.shrink_to_fit = a.attribute("shrinkToFit").as_bool();
        }
        xf_styles.push_back(book.Intern_Style(s));
    }
    return "";
}

}  // namespace workbook::xlsx
