// .xlsx files: the exact XML of a part per feature, round trips, refusal of damaged files, and a check
// against LibreOffice Calc when it is installed.
#include "platform/workbook/xlsx.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "platform/workbook/number_format.h"
#include "support/libre_office.h"
#include "support/temp_folder.h"

namespace workbook {
namespace {

// The text of one part of a package.
std::string Part_Of(const std::string& bytes, const char* name) {
    zip_error_t error;
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive) return "<no archive>";
    std::string data = "<missing>";
    zip_stat_t stat;
    if (zip_stat(archive, name, 0, &stat) == 0) {
        zip_file_t* file = zip_fopen(archive, name, 0);
        data.assign(stat.size, '\0');
        zip_fread(file, data.data(), stat.size);
        zip_fclose(file);
    }
    zip_discard(archive);
    return data;
}

std::string Sheet_Data(const std::string& worksheet) {
    auto a = worksheet.find("<sheetData>"), b = worksheet.find("</sheetData>");
    return worksheet.substr(a, b + 12 - a);
}

// A workbook with one feature of each kind the builders use.
void Fill(Workbook& book) {
    Sheet* s = nullptr;
    book.Add_Sheet("計算書", &s);
    Sheet* cover = nullptr;
    book.Add_Sheet("鑑", &cover);
    s->Set_Text(5, 2, "業務名 <&>");
    s->Set_Number(14, 10, 1234.5);
    s->Set_Number(15, 10, 0.1);
    s->Set_Formula(20, 10, "=SUM(J14:J19)");
    s->Set_Formula(21, 10, "=RoundDown($H5*I5/100 ,0)");
    s->Set_Number_Format(Range{20, 10, 20, 10}, "###,##0 ");
    s->Set_Horizontal_Alignment(Range{5, 2, 5, 2}, H_Align::Center);
    s->Set_Shrink_To_Fit(Range{5, 2, 5, 2}, true);
    s->Add_Comment(21, 8, "総計丸め処理逆算にて算出！");
    s->Merge(Range{5, 2, 5, 8});
    s->Set_Column_Width(2, 12.5);
    s->Set_Column_Width(3, 12.5);
    s->Set_Row_Height(1, 20.25);
    s->Page().orientation = Orientation::Landscape;
    s->Page().print_area = Range{1, 1, 50, 11};
    s->Page().row_breaks = {25};
    s->Page().center_horizontally = true;
    cover->Set_Formula(3, 2, "=計算書!J20");
    cover->Set_Number_Format(Range{3, 2, 3, 2}, "\\\\#,##0;");
    cover->Set_Formula(4, 2, "2019/05/01");
    cover->Set_Number_Format(Range{4, 2, 4, 2}, Era_Date_Format);
    book.Activate("鑑");
}

TEST(Xlsx, CellsOfTheSheetPart) {
    Workbook book;
    Fill(book);
    std::string bytes;
    ASSERT_TRUE(Write_Xlsx_Bytes(book, bytes).ok);
    std::string data = Sheet_Data(Part_Of(bytes, "xl/worksheets/sheet1.xml"));
    EXPECT_NE(data.find("<row r=\"1\" ht=\"20.25\" customHeight=\"1\"/>"), std::string::npos);
    EXPECT_NE(data.find("<c r=\"J14\"><v>1234.5</v></c>"), std::string::npos);
    EXPECT_NE(data.find("<c r=\"J15\"><v>0.1</v></c>"), std::string::npos);
    EXPECT_NE(data.find("<c r=\"J20\" s=\"1\"><f>SUM(J14:J19)</f><v>1234.6</v></c>"), std::string::npos);
    EXPECT_NE(data.find("<c r=\"J21\"><f>ROUNDDOWN($H5*I5/100 ,0)</f><v>0</v></c>"), std::string::npos);
    EXPECT_NE(data.find("<c r=\"H21\"/>"), std::string::npos) << data;
}

TEST(Xlsx, PageMergesAndNamesOfTheSheetAndWorkbookParts) {
    Workbook book;
    Fill(book);
    std::string bytes;
    ASSERT_TRUE(Write_Xlsx_Bytes(book, bytes).ok);
    std::string sheet = Part_Of(bytes, "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("<sheetFormatPr defaultRowHeight=\"13.5\" defaultColWidth=\"9\"/>"
                         "<cols><col min=\"2\" max=\"3\" width=\"13.140625\" customWidth=\"1\"/></cols>"),
              std::string::npos);
    EXPECT_NE(sheet.find("<mergeCells count=\"1\"><mergeCell ref=\"B5:H5\"/></mergeCells>"
                         "<printOptions horizontalCentered=\"1\"/>"
                         "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
                         "header=\"0.3\" footer=\"0.3\"/>"
                         "<pageSetup paperSize=\"9\" scale=\"100\" orientation=\"landscape\"/>"
                         "<rowBreaks count=\"1\" manualBreakCount=\"1\"><brk id=\"25\" max=\"16383\" "
                         "man=\"1\"/></rowBreaks>"
                         "<legacyDrawing r:id=\"rId2\"/></worksheet>"),
              std::string::npos);
    std::string wb = Part_Of(bytes, "xl/workbook.xml");
    EXPECT_NE(wb.find("<workbookView activeTab=\"1\"/>"), std::string::npos);
    EXPECT_NE(
        wb.find("<definedName name=\"_xlnm.Print_Area\" localSheetId=\"0\">計算書!$A$1:$K$50</definedName>"),
        std::string::npos);
    EXPECT_NE(Part_Of(bytes, "xl/comments1.xml")
                  .find("<comment ref=\"H21\" authorId=\"0\"><text><r><t xml:space=\"preserve\">"
                        "総計丸め処理逆算にて算出！</t></r></text></comment>"),
              std::string::npos);
    EXPECT_NE(
        Part_Of(bytes, "xl/sharedStrings.xml").find("<t xml:space=\"preserve\">業務名 &lt;&amp;&gt;</t>"),
        std::string::npos);
}

TEST(Xlsx, StylesPartSharesIdenticalFormats) {
    Workbook book;
    Sheet* s = nullptr;
    book.Add_Sheet("S", &s);
    s->Set_Number_Format(Range{1, 1, 3, 3}, "###,##0.0#### ");
    s->Set_Number_Format(Range{9, 9, 9, 9}, "###,##0.0#### ");
    s->Set_Number_Format(Range{10, 1, 10, 1}, "#,##0");
    std::string bytes;
    ASSERT_TRUE(Write_Xlsx_Bytes(book, bytes).ok);
    std::string styles = Part_Of(bytes, "xl/styles.xml");
    EXPECT_NE(styles.find(
                  "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"###,##0.0#### \"/></numFmts>"),
              std::string::npos);
    EXPECT_NE(styles.find("<cellXfs count=\"3\"><xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" "
                          "xfId=\"0\" applyFont=\"1\"/>"
                          "<xf numFmtId=\"164\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
                          "applyNumberFormat=\"1\" applyFont=\"1\"/>"
                          "<xf numFmtId=\"3\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
                          "applyNumberFormat=\"1\" applyFont=\"1\"/>"
                          "</cellXfs>"),
              std::string::npos)
        << styles;
}

void Expect_Same(Workbook& a, Workbook& b) {
    ASSERT_EQ(a.Sheet_Names(), b.Sheet_Names());
    EXPECT_EQ(a.Active_Sheet()->Name(), b.Active_Sheet()->Name());
    for (int i = 0; i < a.Sheet_Count(); ++i) {
        Sheet& x = *a.Sheet_At(i);
        Sheet& y = *b.Sheet_At(i);
        EXPECT_EQ(x.Merges(), y.Merges());
        EXPECT_EQ(x.Page(), y.Page());
        ASSERT_EQ(x.Rows().size(), y.Rows().size()) << x.Name();
        for (const auto& [row, data] : x.Rows()) {
            EXPECT_EQ(x.Row_Height(row), y.Row_Height(row));
            for (const auto& [col, cell] : data.cells) {
                const Cell* other = y.Find_Cell(row, col);
                ASSERT_NE(other, nullptr) << x.Name() << " " << Cell_Name(row, col);
                EXPECT_EQ(cell.formula, other->formula) << Cell_Name(row, col);
                EXPECT_EQ(x.Get_Value(row, col), y.Get_Value(row, col)) << Cell_Name(row, col);
                EXPECT_EQ(x.Style_Of(row, col), y.Style_Of(row, col)) << Cell_Name(row, col);
                EXPECT_EQ(cell.comment, other->comment);
            }
        }
        for (const auto& [col, column] : x.Columns()) EXPECT_EQ(x.Column_Width(col), y.Column_Width(col));
    }
}

TEST(Xlsx, RoundTripKeepsCellsFormatsMergesAndComments) {
    Workbook book;
    Fill(book);
    Sheet* s = book.Find_Sheet("計算書");
    Style fancy;
    fancy.font = Font{"ＭＳ 明朝", 14, true, false, true};
    fancy.h_align = H_Align::Right;
    fancy.v_align = V_Align::Top;
    fancy.wrap = true;
    fancy.left = Border_Line::Thin;
    fancy.bottom = Border_Line::Double;
    fancy.fill_rgb = 0xC0C0C0;
    s->Set_Style(Range{30, 1, 31, 2}, fancy);
    s->Set_Text(30, 1, "=not a formula");
    s->Set_Formula(31, 1, "=1/0");
    s->Set_Formula(31, 2, "=\"a\"&\"b\"");
    std::string bytes;
    ASSERT_TRUE(Write_Xlsx_Bytes(book, bytes).ok);
    Read_Result read = Read_Xlsx_Bytes(bytes);
    ASSERT_TRUE(read.ok()) << read.message;
    Expect_Same(book, *read.book);
    // Written again, the file is the same.
    std::string again;
    ASSERT_TRUE(Write_Xlsx_Bytes(*read.book, again).ok);
    EXPECT_EQ(Part_Of(bytes, "xl/worksheets/sheet1.xml"), Part_Of(again, "xl/worksheets/sheet1.xml"));
    EXPECT_EQ(Part_Of(bytes, "xl/styles.xml"), Part_Of(again, "xl/styles.xml"));
}

TEST(Xlsx, FileWriteAndRead) {
    auto dir = std::filesystem::temp_directory_path() / ("wb_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Workbook book;
    Fill(book);
    ASSERT_TRUE(Write_Xlsx_File(book, dir / "out.xlsx").ok);
    Read_Result read = Read_Xlsx_File(dir / "out.xlsx");
    ASSERT_TRUE(read.ok()) << read.message;
    Expect_Same(book, *read.book);
    Read_Result missing = Read_Xlsx_File(dir / "none.xlsx");
    EXPECT_FALSE(missing.ok());
    std::filesystem::remove_all(dir);
}

std::string Zip_Of(const std::vector<std::pair<std::string, std::string>>& parts, bool stored = false);

// The parts of a package, in order.
std::vector<std::pair<std::string, std::string>> Parts_Of(const std::string& bytes) {
    zip_error_t error;
    zip_source_t* in = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* source = zip_open_from_source(in, ZIP_RDONLY, &error);
    std::vector<std::pair<std::string, std::string>> parts;
    for (zip_int64_t i = 0; i < zip_get_num_entries(source, 0); ++i) {
        std::string part_name = zip_get_name(source, static_cast<zip_uint64_t>(i), 0);
        parts.emplace_back(part_name, Part_Of(bytes, part_name.c_str()));
    }
    zip_discard(source);
    return parts;
}

// A package with its parts replaced or removed.
std::string Edited(const std::string& bytes, const char* name, const char* data) {
    std::vector<std::pair<std::string, std::string>> parts;
    for (auto& [part_name, content] : Parts_Of(bytes)) {
        if (part_name == name) {
            if (!data) continue;
            content = data;
        }
        parts.emplace_back(part_name, content);
    }
    return Zip_Of(parts);
}

// The applications lay a column out from its width in the file, counted in digits of the Normal style's font
// with the padding: the Normal font (font 0, which no cell format takes; the cells keep their own) is one
// whose digit is the 7 pixels, 5.25 points, the workbook counts widths in, and each width is written as the
// workbook's pixels in such digits, in 256ths. Excel's rule for turning the written width back into pixels
// gives the workbook's pixels for every width from the padding alone to 255 characters, LibreOffice's (the
// written width times the digit's 5.25 points) the workbook's points, and reading the file here the same
// pixels, the whole and half widths as they were; a width another application wrote reads as it lays out.
TEST(Xlsx, ColumnWidthsAreWrittenInDigitsOfTheNormalFont) {
    struct Width_Case {
        double characters;
        const char* written;
    };
    const Width_Case cases[] = {
        {22, "22.7109375"},     {7, "7.7109375"},  {18, "18.7109375"},   {12.5, "13.140625"},
        {10.25, "10.85546875"}, {0.5, "1.140625"}, {255, "255.7109375"},
    };
    Workbook book;
    Sheet* s = nullptr;
    book.Add_Sheet("S", &s);
    s->Set_Text(1, 1, "工種");
    for (std::size_t i = 0; i < std::size(cases); ++i)
        ASSERT_TRUE(s->Set_Column_Width(static_cast<int>(i) + 1, cases[i].characters).ok);
    std::string bytes;
    ASSERT_TRUE(Write_Xlsx_Bytes(book, bytes).ok);
    const std::string styles = Part_Of(bytes, "xl/styles.xml");
    EXPECT_NE(styles.find(
                  "<fonts count=\"2\"><font><sz val=\"10.5\"/><name val=\"IPAゴシック\"/><family val=\"3\"/>"
                  "<charset val=\"128\"/></font><font><sz val=\"11\"/><name val=\"ＭＳ Ｐゴシック\"/>"),
              std::string::npos)
        << styles;
    EXPECT_NE(styles.find("<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\""), std::string::npos);
    const std::string sheet = Part_Of(bytes, "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("defaultColWidth=\"9\""), std::string::npos);
    Read_Result read = Read_Xlsx_Bytes(bytes);
    ASSERT_TRUE(read.ok()) << read.message;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Width_Case& c = cases[i];
        SCOPED_TRACE(c.characters);
        const std::string col = std::to_string(i + 1);
        EXPECT_NE(sheet.find("<col min=\"" + col + "\" max=\"" + col + "\" width=\"" + c.written + "\""),
                  std::string::npos)
            << sheet;
        const double points = s->Column_Points(static_cast<int>(i) + 1);
        EXPECT_NEAR(std::stod(c.written) * 5.25, points, 5.25 / 256);
        EXPECT_EQ(read.book->Sheet_At(0)->Column_Points(static_cast<int>(i) + 1), points);
    }
    EXPECT_EQ(read.book->Sheet_At(0)->Column_Width(4), 12.5);
    EXPECT_EQ(read.book->Sheet_At(0)->Column_Width(7), 255);

    // Every pixel width: column c is (c + 4) pixels wide.
    Workbook widths;
    Sheet* w = nullptr;
    widths.Add_Sheet("W", &w);
    const int last = Column_Pixels(255) - 4;
    for (int c = 1; c <= last; ++c)
        ASSERT_TRUE(w->Set_Column_Width(c, std::min(255.0, (c - 0.5) / 7)).ok) << c;
    std::string wide;
    ASSERT_TRUE(Write_Xlsx_Bytes(widths, wide).ok);
    const std::string cols = Part_Of(wide, "xl/worksheets/sheet1.xml");
    const std::regex col_element("<col min=\"([0-9]+)\" max=\"([0-9]+)\" width=\"([0-9.]+)\"");
    int seen = 0;
    for (auto it = std::sregex_iterator(cols.begin(), cols.end(), col_element); it != std::sregex_iterator();
         ++it) {
        const int c = std::stoi((*it)[1]);
        ASSERT_EQ(std::stoi((*it)[2]), c);
        const double written = std::stod((*it)[3]);
        EXPECT_EQ(static_cast<int>((256 * written + 128 / 7) / 256 * 7), c + 4) << c;  // Excel's pixels
        ++seen;
    }
    EXPECT_EQ(seen, last);
    Read_Result wide_read = Read_Xlsx_Bytes(wide);
    ASSERT_TRUE(wide_read.ok()) << wide_read.message;
    for (int c = 1; c <= last; ++c)
        ASSERT_EQ(wide_read.book->Sheet_At(0)->Column_Points(c), (c + 4) * 0.75) << c;

    // Excel's own widths: 8.43 characters (64 pixels) and 22 characters (159 pixels).
    const std::string excel = Edited(
        bytes, "xl/worksheets/sheet1.xml",
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><cols>"
        "<col min=\"1\" max=\"1\" width=\"9.140625\" customWidth=\"1\"/>"
        "<col min=\"2\" max=\"2\" width=\"22.7109375\" customWidth=\"1\"/></cols><sheetData/></worksheet>");
    Read_Result other = Read_Xlsx_Bytes(excel);
    ASSERT_TRUE(other.ok()) << other.message;
    EXPECT_EQ(other.book->Sheet_At(0)->Column_Points(1), 48);
    EXPECT_EQ(other.book->Sheet_At(0)->Column_Points(2), 119.25);
    EXPECT_EQ(other.book->Sheet_At(0)->Column_Width(2), 22);
}

// A zip archive of the parts, deflated or stored.
std::string Zip_Of(const std::vector<std::pair<std::string, std::string>>& parts, bool stored) {
    zip_error_t error;
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* out = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_source_keep(buffer);
    for (auto& [part_name, content] : parts) {
        zip_source_t* source = zip_source_buffer(out, content.data(), content.size(), 0);
        const zip_int64_t index = zip_file_add(out, part_name.c_str(), source, 0);
        if (stored) zip_set_file_compression(out, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    zip_close(out);
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    std::string result(static_cast<std::size_t>(zip_source_tell(buffer)), '\0');
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, result.data(), result.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    return result;
}

// The check of zip archives (CRC-32) of `data`.
std::uint32_t Crc_Of(std::string_view data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : data) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

// Little-endian numbers of zip headers.
std::uint64_t Le(std::string_view bytes, std::size_t at, int n) {
    std::uint64_t v = 0;
    for (int i = n; i-- > 0;)
        v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}
void Put_Le(std::string& out, std::uint64_t v, int n) {  // n may cover several fields of zeros
    for (int i = 0; i < n; ++i) out += static_cast<char>(i < 8 ? (v >> (8 * i)) & 0xFF : 0);
}
void Set_Le(std::string& bytes, std::size_t at, std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The archive with the entry `name` declaring, in its local header and its directory entry, that it inflates
// to `size` bytes of checksum `crc`.
std::string Declaring(std::string bytes, const std::string& name, std::uint32_t size, std::uint32_t crc) {
    const std::size_t local = bytes.find(name) - 30, entry = bytes.rfind(name) - 46;
    Set_Le(bytes, local + 14, crc, 4);
    Set_Le(bytes, local + 22, size, 4);
    Set_Le(bytes, entry + 16, crc, 4);
    Set_Le(bytes, entry + 24, size, 4);
    return bytes;
}

// The archive with the entry `name` declaring, in its local header and its directory entry, that its
// compressed data is `packed` bytes.
std::string Declaring_Packed(std::string bytes, const std::string& name, std::uint32_t packed) {
    Set_Le(bytes, bytes.find(name) - 30 + 18, packed, 4);
    Set_Le(bytes, bytes.rfind(name) - 46 + 20, packed, 4);
    return bytes;
}

// The archive (with no comment) with `junk` empty entries more, their local headers before the directory
// and their directory entries after those of the archive. When `declared` is false the end record keeps the
// archive's own count, as in an archive that holds more entries than it says.
std::string With_Junk_Entries(const std::string& bytes, std::size_t junk, bool declared) {
    const std::size_t end = bytes.size() - 22;
    const std::uint64_t count = Le(bytes, end + 10, 2), directory_size = Le(bytes, end + 12, 4),
                        directory = Le(bytes, end + 16, 4);
    std::string locals, entries;
    locals.reserve(junk * 48);
    entries.reserve(junk * 64);
    for (std::size_t i = 0; i < junk; ++i) {
        const std::string name = "junk/" + std::to_string(i);
        const std::uint64_t at = directory + locals.size();
        Put_Le(locals, 0x04034b50, 4);
        Put_Le(locals, 20, 2);
        Put_Le(locals, 0, 2 + 2 + 2);  // flags, stored, time
        Put_Le(locals, 0x21, 2);       // 1 January 1980
        Put_Le(locals, 0, 4 + 4 + 4);  // checksum and sizes of nothing
        Put_Le(locals, name.size(), 2);
        Put_Le(locals, 0, 2);
        locals += name;
        Put_Le(entries, 0x02014b50, 4);
        Put_Le(entries, 20, 2 + 2);  // made by and needed: 2.0, each
        Put_Le(entries, 0, 2 + 2 + 2);
        Put_Le(entries, 0x21, 2);
        Put_Le(entries, 0, 4 + 4 + 4);
        Put_Le(entries, name.size(), 2);
        Put_Le(entries, 0, 2 + 2 + 2 + 2 + 4);  // extra, comment, disk, attributes
        Put_Le(entries, at, 4);
        entries += name;
    }
    std::string out = bytes.substr(0, directory);
    out += locals;
    out += bytes.substr(directory, directory_size);
    out += entries;
    Put_Le(out, 0x06054b50, 4);
    Put_Le(out, 0, 2 + 2);
    Put_Le(out, declared ? count + junk : count, 2);
    Put_Le(out, declared ? count + junk : count, 2);
    Put_Le(out, directory_size + entries.size(), 4);
    Put_Le(out, directory + locals.size(), 4);
    Put_Le(out, 0, 2);
    return out;
}

// The offset of each directory entry of an archive that has no comment.
std::vector<std::size_t> Directory_Entries(const std::string& bytes) {
    const std::size_t end = bytes.size() - 22;
    std::vector<std::size_t> entries;
    for (std::size_t at = Le(bytes, end + 16, 4); at < end;
         at += 46 + Le(bytes, at + 28, 2) + Le(bytes, at + 30, 2) + Le(bytes, at + 32, 2))
        entries.push_back(at);
    return entries;
}

// The archive (with no comment) as writers that stream it make it: each local header with flag bit 3 set
// and neither checksum nor sizes, which only the directory has.
std::string With_Sizes_Only_In_The_Directory(std::string bytes) {
    for (const std::size_t at : Directory_Entries(bytes)) {
        const std::size_t local = Le(bytes, at + 42, 4);
        Set_Le(bytes, at + 8, Le(bytes, at + 8, 2) | 8, 2);
        Set_Le(bytes, local + 6, Le(bytes, local + 6, 2) | 8, 2);
        Set_Le(bytes, local + 14, 0, 4);
        Set_Le(bytes, local + 18, 0, 8);
    }
    return bytes;
}

// The archive (with no comment) with its directory in the zip64 form writers that always write it use:
// each entry's sizes and offset 0xffffffff in its record and given in a zip64 field, and the end record's
// count, size and offset given by a zip64 end record.
std::string With_Zip64_Directory(const std::string& bytes) {
    const std::size_t end = bytes.size() - 22;
    const std::uint64_t count = Le(bytes, end + 10, 2), directory = Le(bytes, end + 16, 4);
    std::string out = bytes.substr(0, directory);
    for (const std::size_t at : Directory_Entries(bytes)) {
        const std::size_t name = Le(bytes, at + 28, 2), rest = Le(bytes, at + 30, 2) + Le(bytes, at + 32, 2);
        std::string entry = bytes.substr(at, 46);
        Set_Le(entry, 6, 45, 2);  // needed: 4.5
        Set_Le(entry, 20, 0xFFFFFFFF, 4);
        Set_Le(entry, 24, 0xFFFFFFFF, 4);
        Set_Le(entry, 30, Le(bytes, at + 30, 2) + 28, 2);
        Set_Le(entry, 42, 0xFFFFFFFF, 4);
        entry += bytes.substr(at + 46, name);
        Put_Le(entry, 0x0001, 2);
        Put_Le(entry, 24, 2);
        Put_Le(entry, Le(bytes, at + 24, 4), 8);
        Put_Le(entry, Le(bytes, at + 20, 4), 8);
        Put_Le(entry, Le(bytes, at + 42, 4), 8);
        out += entry + bytes.substr(at + 46 + name, rest);
    }
    const std::uint64_t end64 = out.size();
    Put_Le(out, 0x06064b50, 4);
    Put_Le(out, 44, 8);  // what follows this field
    Put_Le(out, 45, 2);
    Put_Le(out, 45, 2);
    Put_Le(out, 0, 8);  // disks
    Put_Le(out, count, 8);
    Put_Le(out, count, 8);
    Put_Le(out, end64 - directory, 8);
    Put_Le(out, directory, 8);
    Put_Le(out, 0x07064b50, 4);
    Put_Le(out, 0, 4);
    Put_Le(out, end64, 8);
    Put_Le(out, 1, 4);
    Put_Le(out, 0x06054b50, 4);
    Put_Le(out, 0, 4);
    Put_Le(out, 0xFFFF, 2);
    Put_Le(out, 0xFFFF, 2);
    Put_Le(out, 0xFFFFFFFF, 4);
    Put_Le(out, 0xFFFFFFFF, 4);
    Put_Le(out, 0, 2);
    return out;
}

// The parts of a workbook of `sheets` sheets that name the sheet parts `sheet_part(i)`, with those parts.
std::vector<std::pair<std::string, std::string>> Workbook_Of(
    int sheets, const std::function<std::string(int)>& sheet_part,
    const std::function<std::string(int)>& sheet_xml) {
    std::string list, rels;
    std::vector<std::pair<std::string, std::string>> parts;
    for (int i = 1; i <= sheets; ++i) {
        const std::string n = std::to_string(i), part = sheet_part(i);
        list += "<sheet name=\"s" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                "Target=\"" + part + "\"/>";
        if (std::none_of(parts.begin(), parts.end(), [&](const auto& p) { return p.first == "xl/" + part; }))
            parts.emplace_back("xl/" + part, sheet_xml(i));
    }
    parts.emplace_back("xl/workbook.xml",
                       "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                       "relationships\"><sheets>" + list + "</sheets></workbook>");
    parts.emplace_back("xl/_rels/workbook.xml.rels", "<Relationships>" + rels + "</Relationships>");
    return parts;
}

struct Damage_Case {
    const char* part;
    const char* data;  // null removes the part
    const char* message_part;
};

TEST(Xlsx, DamagedFilesAreRefusedWithAReason) {
    Workbook book;
    Fill(book);
    std::string bytes;
    ASSERT_TRUE(Write_Xlsx_Bytes(book, bytes).ok);
    EXPECT_FALSE(Read_Xlsx_Bytes("").ok());
    EXPECT_FALSE(Read_Xlsx_Bytes("PK\x03\x04 not really").ok());
    EXPECT_FALSE(Read_Xlsx_Bytes(bytes.substr(0, bytes.size() / 2)).ok());
    const Damage_Case cases[] = {
        {"xl/workbook.xml", nullptr, "xl/workbook.xml"},
        {"xl/worksheets/sheet1.xml", nullptr, "sheet1.xml"},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"", "sheet1.xml"},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"0\"/></sheetData></worksheet>",
         "行番号"},
        {"xl/worksheets/sheet1.xml",
         "<worksheet><sheetData><row r=\"1\"><c r=\"XFE1\"/></row></sheetData></worksheet>", "XFE1"},
        {"xl/worksheets/sheet1.xml",
         "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>99</v></c></row></sheetData></worksheet>",
         "共有文字列"},
        {"xl/worksheets/sheet1.xml",
         "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1e999</v></c></row></sheetData></worksheet>",
         "数値"},
        {"xl/styles.xml", "<styleSheet><cellXfs><xf", "styles.xml"},
        {"xl/workbook.xml", "<workbook><sheets><sheet name=\"a\" r:id=\"rId9\"/></sheets></workbook>",
         "部品"},
        {"xl/workbook.xml", "<workbook><sheets/></workbook>", "シートがありません"},
    };
    for (const auto& c : cases) {
        Read_Result read = Read_Xlsx_Bytes(Edited(bytes, c.part, c.data));
        EXPECT_FALSE(read.ok()) << c.part << " " << (c.data ? c.data : "(removed)");
        EXPECT_NE(read.message.find(c.message_part), std::string::npos) << read.message;
    }
}

// A workbook whose sheets' cells are made when each is first reached is the workbook read at once, whatever
// is done to it first: every part it writes is the same. Its sheets: one whose formula names another sheet,
// one whose function names are written in small letters (any rewrite writes them in capitals), plain ones.
TEST(Xlsx, SheetsFilledOnUseAreTheSheetsReadAtOnce) {
    test_support::Temp_Folder folder;
    const std::filesystem::path path = folder.Path() / "template.xlsx";
    {
        Workbook book;
        Fill(book);
        Sheet* plain = nullptr;
        book.Add_Sheet("内訳", &plain);
        plain->Set_Number(1, 1, 2);
        plain->Set_Number(2, 1, 3);
        Cell small_letters;
        small_letters.formula = "=sum(A1:A2)*a1";
        plain->Put_Cell(3, 1, small_letters);
        plain->Merge(Range{5, 1, 5, 3});
        Sheet* other = nullptr;
        book.Add_Sheet("代価", &other);
        other->Set_Formula(1, 1, "=SUM(B1:B3)");
        other->Page().print_area = Range{1, 1, 25, 11};
        ASSERT_TRUE(Write_Xlsx_File(book, path).ok);
    }
    const std::function<void(Workbook&)> changes[] = {
        [](Workbook&) {},
        [](Workbook& b) { ASSERT_TRUE(b.Insert_Rows(*b.Find_Sheet("鑑"), 1, 2).ok); },
        [](Workbook& b) { ASSERT_TRUE(b.Delete_Rows(*b.Find_Sheet("鑑"), 1, 1).ok); },
        [](Workbook& b) { ASSERT_TRUE(b.Rename_Sheet("計算書", "新計算書").ok); },
        [](Workbook& b) {
            ASSERT_TRUE(b.Delete_Sheets({"計算書", "代価"}).ok);
        },
        [](Workbook& b) { ASSERT_TRUE(b.Copy_Sheet_After("内訳").ok); },
        [](Workbook& b) { EXPECT_EQ(Value_Text(b.Computed_Value(*b.Find_Sheet("鑑"), 3, 2)), "1234.6"); },
        [](Workbook& b) {
            ASSERT_TRUE(b.Delete_Sheets({"計算書", "鑑", "内訳"}).ok);
        },
        [](Workbook& b) {
            Sheet& cover = *b.Find_Sheet("鑑");
            ASSERT_TRUE(b.Insert_Copied_Rows(cover, 1, 4, cover, 10).ok);
            ASSERT_TRUE(b.Delete_Sheet("内訳").ok);
        },
    };
    for (std::size_t c = 0; c < std::size(changes); ++c) {
        Read_Result at_once = Read_Xlsx_File(path);
        Read_Result on_use = Read_Xlsx_File(path, Sheet_Cells::On_Use);
        ASSERT_TRUE(at_once.ok()) << at_once.message;
        ASSERT_TRUE(on_use.ok()) << on_use.message;
        changes[c](*at_once.book);
        changes[c](*on_use.book);
        std::string expected, bytes;
        ASSERT_TRUE(Write_Xlsx_Bytes(*at_once.book, expected).ok);
        ASSERT_TRUE(Write_Xlsx_Bytes(*on_use.book, bytes).ok);
        const auto parts = Parts_Of(expected);
        ASSERT_EQ(Parts_Of(bytes).size(), parts.size()) << "change " << c;
        for (const auto& [name, data] : parts)
            EXPECT_EQ(Part_Of(bytes, name.c_str()), data) << "change " << c << ": " << name;
    }
    // A damaged sheet is refused as the file is opened, as it is when read at once.
    std::string bytes;
    {
        Workbook book;
        Fill(book);
        ASSERT_TRUE(Write_Xlsx_Bytes(book, bytes).ok);
    }
    test_support::Write_Bytes(
        path,
        Edited(
            bytes, "xl/worksheets/sheet2.xml",
            "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1e999</v></c></row></sheetData></worksheet>"));
    Read_Result at_once = Read_Xlsx_File(path);
    Read_Result on_use = Read_Xlsx_File(path, Sheet_Cells::On_Use);
    EXPECT_FALSE(on_use.ok());
    EXPECT_EQ(on_use.message, at_once.message);
    EXPECT_NE(on_use.message.find("数値"), std::string::npos) << on_use.message;
}

// A form of a reader's own laid on each sheet (Workbook::Each_Sheet_Made): on a workbook read at once, on
// every sheet there and then; on one whose cells are made on use, on each sheet as it is first reached (a
// look-up, the source of a copy, the calculation of a write), once, before what reaches it sees the cells,
// and what it made is what the write writes.
TEST(Xlsx, EachSheetMadeGoesOverEverySheetAsItsCellsAreMade) {
    test_support::Temp_Folder folder;
    const std::filesystem::path path = folder.Path() / "template.xlsx";
    {
        Workbook book;
        for (const char* name : {"a", "b", "c"}) {
            Sheet* sheet = nullptr;
            ASSERT_TRUE(book.Add_Sheet(name, &sheet).ok);
            ASSERT_TRUE(sheet->Set_Number(1, 1, 1).ok);
        }
        ASSERT_TRUE(Write_Xlsx_File(book, path).ok);
    }
    std::vector<std::string> made;
    const auto raise = [&made](Sheet& sheet) {
        made.push_back(sheet.Name());
        ASSERT_TRUE(sheet.Set_Number(1, 1, sheet.Get_Value(1, 1).number + 1).ok);
    };

    Read_Result at_once = Read_Xlsx_File(path);
    ASSERT_TRUE(at_once.ok()) << at_once.message;
    at_once.book->Each_Sheet_Made(raise);
    EXPECT_EQ(made, (std::vector<std::string>{"a", "b", "c"}));

    made.clear();
    Read_Result on_use = Read_Xlsx_File(path, Sheet_Cells::On_Use);
    ASSERT_TRUE(on_use.ok()) << on_use.message;
    on_use.book->Each_Sheet_Made(raise);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(on_use.book->Find_Sheet("b")->Get_Value(1, 1).number, 2);
    EXPECT_EQ(on_use.book->Find_Sheet("b")->Get_Value(1, 1).number, 2);
    EXPECT_EQ(made, (std::vector<std::string>{"b"}));
    std::string copy;
    ASSERT_TRUE(on_use.book->Copy_Sheet_After("c", &copy).ok);
    EXPECT_EQ(made, (std::vector<std::string>{"b", "c"}));
    std::string bytes;
    ASSERT_TRUE(Write_Xlsx_Bytes(*on_use.book, bytes).ok);
    EXPECT_EQ(made, (std::vector<std::string>{"b", "c", "a"}));
    Read_Result written = Read_Xlsx_Bytes(bytes);
    ASSERT_TRUE(written.ok()) << written.message;
    for (const std::string& name : std::vector<std::string>{"a", "b", "c", copy})
        EXPECT_EQ(written.book->Find_Sheet(name)->Get_Value(1, 1).number, 2) << name;
}

// Files as they come to harm on disk or are made to harm: each is refused with its reason within a second
// (under AddressSanitizer too: what a file declares is checked before anything is inflated), and no
// workbook is half-read.
TEST(Xlsx, HostileFilesAreRefusedWithAReason) {
    Workbook book;
    Fill(book);
    std::string bytes;
    ASSERT_TRUE(Write_Xlsx_Bytes(book, bytes).ok);
    test_support::Temp_Folder folder;
    // A byte changed inside the sheet part's compressed data.
    std::string flipped = bytes;
    const std::size_t header = flipped.find("xl/worksheets/sheet1.xml") - 30;  // its local header
    const std::size_t data = header + 30 + Le(flipped, header + 26, 2) + Le(flipped, header + 28, 2);
    const std::size_t middle = data + Le(flipped, header + 18, 4) / 2;
    flipped[middle] = static_cast<char>(flipped[middle] ^ 0x20);
    const auto one_part = [](int) { return std::string("worksheets/sheet1.xml"); };
    const auto own_part = [](int i) { return "worksheets/sheet" + std::to_string(i) + ".xml"; };
    const auto blanks = [](std::size_t size) {
        return [size](int) { return "<worksheet><sheetData/>" + std::string(size, ' ') + "</worksheet>"; };
    };
    // About 7 MB of cells, deflated some 10 to 1 as a sheet's are.
    const auto cells = [](int) {
        std::string xml = "<worksheet><sheetData>";
        for (int r = 1; r <= 150000; ++r) {
            const std::string n = std::to_string(r), v = std::to_string(r * 7919 % 100003);
            xml += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + v + "</v></c></row>";
        }
        return xml + "</sheetData></worksheet>";
    };
    struct Case {
        const char* what;
        std::function<std::filesystem::path()> make;
        const char* reason;
    };
    const Case cases[] = {
        {"cut inside a part", [&] { return folder.Write("cut.xlsx", bytes.substr(0, bytes.size() / 3)); },
         "zip"},
        {"cut before the directory",
         [&] { return folder.Write("dir.xlsx", bytes.substr(0, bytes.rfind("PK\x01\x02"))); }, "zip"},
        {"a changed byte", [&] { return folder.Write("byte.xlsx", flipped); }, "sheet1.xml"},
        {"junk", [&] { return folder.Write("junk.xlsx", std::string(3000, 'x')); }, "zip"},
        {"an empty file", [&] { return folder.Write("empty.xlsx", ""); }, "空のファイル"},
        {"a folder",
         [&] {
             std::filesystem::create_directories(folder / "folder.xlsx");
             return folder / "folder.xlsx";
         },
         "フォルダ"},
        {"larger than any workbook",
         [&] {
             const std::filesystem::path p = folder.Write("large.xlsx", bytes);
             std::filesystem::resize_file(p, std::uintmax_t{300} << 20);  // sparse: no disk is used
             return p;
         },
         "大きすぎます"},
        // The file of the report: 123 KB, forty sheets that all name one part of 120 MB of blanks. It took
        // seconds to refuse, inflating and parsing the part twice before the total was over.
        {"forty sheets naming one part that inflates a thousandfold",
         [&] { return folder.Write("bomb.xlsx", Zip_Of(Workbook_Of(40, one_part, blanks(120u << 20)))); },
         "sheet1.xml の圧縮率が高すぎます"},
        // 20 MB of blanks whose part claims 4 GB of compressed data, which would make its ratio a plain one;
        // the library inflates it all the same.
        {"a part that declares more compressed bytes than the file has",
         [&] {
             return folder.Write("packed.xlsx",
                                 Declaring_Packed(Zip_Of(Workbook_Of(1, one_part, blanks(20u << 20))),
                                                  "xl/worksheets/sheet1.xml", 4000000000u));
         },
         "sheet1.xml の圧縮率が高すぎます"},
        // Each part too small for its ratio to matter, together 120 MB from 130 KB.
        {"forty parts of 3 MB of blanks",
         [&] { return folder.Write("bombs.xlsx", Zip_Of(Workbook_Of(40, own_part, blanks(3u << 20)))); },
         "圧縮された大きさの 100 倍を超えます"},
        // A part of plain cells, parsed once for each sheet that names it: 40 times 7 MB.
        {"forty sheets naming one part of cells",
         [&] { return folder.Write("shared.xlsx", Zip_Of(Workbook_Of(40, one_part, cells))); },
         "展開した部品の合計が大きすぎます（xl/worksheets/sheet1.xml）"},
        // The sheet part declares the size and checksum of the sheet it starts with, then inflates on by
        // 8 MB.
        {"a part that inflates to more than it declares",
         [&] {
             const std::string sheet =
                 "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>7</v></c></row></sheetData></worksheet>";
             const std::string zip =
                 Zip_Of(Workbook_Of(1, one_part, [&](int) { return sheet + std::string(8u << 20, ' '); }));
             return folder.Write("lying.xlsx",
                                 Declaring(zip, "xl/worksheets/sheet1.xml",
                                           static_cast<std::uint32_t>(sheet.size()), Crc_Of(sheet)));
         },
         "sheet1.xml の大きさが書庫の記録と合いません"},
        {"60,000 entries",
         [&] { return folder.Write("entries.xlsx", With_Junk_Entries(bytes, 60000, true)); },
         "部品が多すぎます"},
        // The archive library reads on through a directory whatever count the end record declares.
        {"200,000 entries in a directory that declares 11",
         [&] { return folder.Write("hidden.xlsx", With_Junk_Entries(bytes, 200000, false)); },
         "部品が多すぎます"},
        {"5,000 sheets naming one part",
         [&] {
             return folder.Write("sheets.xlsx", Zip_Of(Workbook_Of(5000, one_part, [](int) {
                                     return std::string("<worksheet><sheetData/></worksheet>");
                                 })));
         },
         "シートが多すぎます"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path path = c.make();
        const auto start = std::chrono::steady_clock::now();
        const Read_Result read = Read_Xlsx_File(path);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_FALSE(read.ok());
        EXPECT_NE(read.message.find(c.reason), std::string::npos) << read.message;
        EXPECT_LT(elapsed, std::chrono::seconds(1))
            << std::chrono::duration<double>(elapsed).count() << " s: " << read.message;
        std::filesystem::remove_all(path);
    }
}

// Archives as other writers make them read as the programs' own do: stored parts, sizes only in the
// directory, zip64 records, a comment with bytes after the archive, and two names that differ only in
// letter case (the first is the part).
TEST(Xlsx, ArchivesOfOtherWritersAreRead) {
    Workbook book;
    Fill(book);
    std::string bytes;
    ASSERT_TRUE(Write_Xlsx_Bytes(book, bytes).ok);
    std::string commented = bytes;
    const std::string comment = "made by another writer";
    Set_Le(commented, commented.size() - 2, comment.size(), 2);
    commented += comment + std::string(100, '\0');
    auto parts = Parts_Of(bytes);
    parts.emplace_back("XL/WORKSHEETS/SHEET1.XML", "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v>"
                                                   "</c></row></sheetData></worksheet>");
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"stored parts", Zip_Of(Parts_Of(bytes), true)},
        {"sizes only in the directory", With_Sizes_Only_In_The_Directory(bytes)},
        {"a zip64 directory", With_Zip64_Directory(bytes)},
        {"a comment and bytes after the archive", commented},
        {"a name twice, in other letter case", Zip_Of(parts)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Read_Result read = Read_Xlsx_Bytes(c.file);
        ASSERT_TRUE(read.ok()) << read.message;
        Expect_Same(book, *read.book);
    }
}

// An archive that does not hold to what its directory declares is refused with the reason of its kind, and
// nothing outside the file is read.
TEST(Xlsx, ArchivesThatDoNotHoldToTheirDirectoryAreRefused) {
    Workbook book;
    Fill(book);
    std::string bytes;
    ASSERT_TRUE(Write_Xlsx_Bytes(book, bytes).ok);
    const std::string sheet = "xl/worksheets/sheet1.xml";
    const std::size_t end = bytes.size() - 22, entry = bytes.rfind(sheet) - 46;
    const std::uint64_t directory = Le(bytes, end + 16, 4), count = Le(bytes, end + 10, 2);
    const auto size = static_cast<std::uint32_t>(Le(bytes, entry + 24, 4));
    const auto crc = static_cast<std::uint32_t>(Le(bytes, entry + 16, 4));
    const auto edited = [&](std::size_t at, std::uint64_t value, int n) {
        std::string edit = bytes;
        Set_Le(edit, at, value, n);
        return edit;
    };
    // The end record before the directory, which the file cuts inside its last entry's record.
    std::string cut = bytes.substr(0, directory) + bytes.substr(end);
    Set_Le(cut, directory + 16, directory + 22, 4);
    cut += bytes.substr(directory, Directory_Entries(bytes).back() + 40 - directory);
    // The stored sheet part declaring the size and checksum of all but its last byte.
    const std::string stored = Zip_Of(Parts_Of(bytes), true);
    const std::string stored_sheet = Part_Of(stored, sheet.c_str());
    const std::string shorter = stored_sheet.substr(0, stored_sheet.size() - 1);
    const struct {
        const char* what;
        std::string file;
        const char* reason;
    } cases[] = {
        {"a directory cut inside an entry, its end record before it", cut, "zip として開けません"},
        {"an end record declaring an entry more than the directory has",
         edited(end + 8, (count + 1) * 0x10001, 4), "zip として開けません"},
        {"an entry whose local header would be past the end of the file", edited(entry + 42, bytes.size(), 4),
         "sheet1.xml を開けません"},
        {"a part that inflates to less than it declares", Declaring(bytes, sheet, size + 1, crc),
         "sheet1.xml を読めません"},
        {"a part whose data is not of its checksum", Declaring(bytes, sheet, size, crc ^ 1),
         "sheet1.xml が壊れています（チェックサムが合いません）"},
        {"a stored part longer than it declares",
         Declaring(stored, sheet, static_cast<std::uint32_t>(shorter.size()), Crc_Of(shorter)),
         "sheet1.xml の大きさが書庫の記録と合いません（記録より長く展開されます）"},
        {"a part compressed by a method other than deflate", edited(entry + 10, 6, 2), "sheet1.xml を開けません"},
        {"an encrypted part", edited(entry + 8, 1, 2), "sheet1.xml を開けません"},
        {"a zip64 size without its zip64 field", edited(entry + 24, 0xFFFFFFFF, 4), "zip として開けません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Read_Result read = Read_Xlsx_Bytes(c.file);
        EXPECT_FALSE(read.ok());
        EXPECT_NE(read.message.find(c.reason), std::string::npos) << read.message;
    }
}

// A part that two sheets name is read for each (inflated once), and a workbook of the writer's that is
// larger than a part may inflate to without its ratio being looked at reads back.
TEST(Xlsx, PartsNamedTwiceAndLargeWorkbooksAreRead) {
    const auto sheet = [](int) {
        return std::string("<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>7</v></c></row>"
                           "</sheetData></worksheet>");
    };
    Read_Result twice = Read_Xlsx_Bytes(
        Zip_Of(Workbook_Of(2, [](int) { return std::string("worksheets/sheet1.xml"); }, sheet)));
    ASSERT_TRUE(twice.ok()) << twice.message;
    ASSERT_EQ(twice.book->Sheet_Count(), 2);
    EXPECT_EQ(twice.book->Sheet_At(0)->Get_Value(1, 1), Value::Of_Number(7));
    EXPECT_EQ(twice.book->Sheet_At(1)->Get_Value(1, 1), Value::Of_Number(7));

    // 600 statement pages of 26 rows: a sheet part of some 5 MB.
    Workbook book;
    Sheet* s = nullptr;
    book.Add_Sheet("内訳書", &s);
    for (int row = 1; row <= 600 * 26; ++row) {
        s->Set_Text(row, 2, "測量作業 " + std::to_string(row % 997));
        s->Set_Number(row, 4, 0.1 * (1 + row % 37));
        s->Set_Number(row, 6, 12000 + 350 * (row % 101));
        s->Set_Formula(row, 7, "=ROUNDDOWN(D" + std::to_string(row) + "*F" + std::to_string(row) + ",0)");
        for (int c = 9; c <= 13; ++c) s->Set_Number(row, c, 0.1 * ((row + c) % 13));
    }
    std::string bytes;
    ASSERT_TRUE(Write_Xlsx_Bytes(book, bytes).ok);
    EXPECT_GT(Part_Of(bytes, "xl/worksheets/sheet1.xml").size(), std::size_t{4} << 20);
    Read_Result read = Read_Xlsx_Bytes(bytes);
    ASSERT_TRUE(read.ok()) << read.message;
    EXPECT_EQ(read.book->Sheet_At(0)->Get_Formula(600 * 26, 7), "=ROUNDDOWN(D15600*F15600,0)");
}

TEST(Xlsx, SharedFormulasOfOtherApplicationsAreExpanded) {
    Workbook book;
    Fill(book);
    std::string bytes;
    ASSERT_TRUE(Write_Xlsx_Bytes(book, bytes).ok);
    const char* sheet =
        "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>2</v></c><c r=\"B1\"><f t=\"shared\" "
        "ref=\"B1:B3\" si=\"0\">A1*2</f>"
        "<v>4</v></c></row><row r=\"2\"><c r=\"A2\"><v>3</v></c><c r=\"B2\"><f t=\"shared\" "
        "si=\"0\"/></c></row>"
        "<row r=\"3\"><c r=\"B3\" t=\"inlineStr\"><is><t>x</t></is></c></row></sheetData></worksheet>";
    Read_Result read = Read_Xlsx_Bytes(Edited(bytes, "xl/worksheets/sheet1.xml", sheet));
    ASSERT_TRUE(read.ok()) << read.message;
    Sheet* s = read.book->Sheet_At(0);
    EXPECT_EQ(s->Get_Formula(2, 2), "=A2*2");
    EXPECT_EQ(s->Get_Value(2, 2), Value::Of_Number(6));
    EXPECT_EQ(s->Get_Value(3, 2), Value::Of_Text("x"));
}

// LibreOffice Calc opens a file written here and its CSV export shows the values our evaluator computed.
TEST(Xlsx, LibreOfficeReadsTheSameValues) {
    const char* office = test_support::Libre_Office();
    if (!office) GTEST_SKIP() << test_support::No_Libre_Office;
    auto dir = std::filesystem::temp_directory_path() / ("wb_lo_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Workbook book;
    Sheet* s = nullptr;
    book.Add_Sheet("計算書", &s);
    s->Set_Number(1, 1, 1234.5);
    s->Set_Number(2, 1, 2.675);
    s->Set_Number(3, 1, -7.5);
    s->Set_Formula(4, 1, "=SUM(A1:A3)");
    s->Set_Formula(5, 1, "=ROUND(A2,2)");
    s->Set_Formula(6, 1, "=ROUNDDOWN(A3,0)");
    s->Set_Formula(7, 1, "=RoundDown($A1*A2/100 ,0)");
    s->Set_Formula(8, 1, "=SUM(A4-A3)*0.05");
    s->Set_Formula(9, 1, "=ROUND( (+A1+A2) * 1.1 / 100 * 250,2)");
    ASSERT_TRUE(Write_Xlsx_File(book, dir / "check.xlsx").ok);
    std::string command = std::string(office) + " --headless --norestore -env:UserInstallation=file://" +
                          (dir / "profile").string() + " --convert-to csv --outdir " + dir.string() + " " +
                          (dir / "check.xlsx").string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream csv(dir / "check.csv");
    ASSERT_TRUE(csv.good());
    std::string line;
    for (int row = 1; row <= 9; ++row) {
        ASSERT_TRUE(std::getline(csv, line)) << row;
        Value v = s->Get_Value(row, 1);
        ASSERT_TRUE(v.Is_Number());
        EXPECT_DOUBLE_EQ(std::stod(line), v.number) << "row " << row << ": " << line;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace workbook
