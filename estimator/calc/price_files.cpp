// Reading and writing the labour and material price files.
#include "estimator/calc/price_files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "common/code_page.h"
#include "common/file_io.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/seq_file.h"

namespace valkaro::calc {

namespace {

constexpr int Zone_Width = 14;

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::string Code_Of(std::string_view text) {
    return common::Left_Chars(Trimmed(text), 6);
}

// Reads a text field; false at the end of the input.
bool Take_Text(common::List_Reader& in, std::string& out) {
    auto field = in.Read_String();
    if (!field) return false;
    out = Trimmed(*field);
    return true;
}

bool Take_Long(common::List_Reader& in, std::int32_t& out) {
    return in.Read_Into(out) == common::List_Reader::Field_Status::Ok;
}

void Clear_Labour_Row(Unit_Price_Table_Record& t, int r) {
    t.Code[r].clear();
    t.Name[r].clear();
    t.Price_1[r] = t.Price_2[r] = t.Price_3[r] = 0;
}

void Clear_Material_Row(Material_Price_Table_Record& t, int r) {
    for (auto* column : {&t.Code, &t.Name, &t.Spec, &t.Price_1, &t.Price_2, &t.Price_3, &t.Page_1, &t.Page_2,
                         &t.Daily_Qty}) {
        (*column)[r].clear();
    }
    t.Diameter[r] = t.Unit[r] = 0;
}

Price_Read_Result Read_File(const std::string& name, std::string& text) {
    Price_Read_Result result;
    const std::filesystem::path path = common::Path_From_Text(name);
    const auto found = common::Find_Existing(path);
    if (name.empty() || !found) {
        result.missing = true;
        result.message = name + ": ファイルがありません。";
        return result;
    }
    common::Read_Result read = common::Read_Cp932_File(*found);
    if (!read.ok) {
        result.missing = true;
        result.message = name + ": " + read.message;
        return result;
    }
    text = std::move(read.text);
    return result;
}

Price_Write_Result Write_File(const std::string& name, const std::string& text) {
    Price_Write_Result result;
    if (name.empty()) {
        result.message = "単価ファイルの名前がありません。";
        return result;
    }
    const common::Write_Result w = common::Write_Cp932_File(common::Path_From_Text(name), text);
    result.ok = w.ok;
    result.message = w.message;
    return result;
}

}  // namespace

Material_Layout Material_Layout_Of(double v) {
    if (v < 10000) return Material_Layout::Eight_Fields;
    if (v < 20000) return Material_Layout::Ten_Fields;
    if (v < 30000) return Material_Layout::Eleven_Fields;
    return Material_Layout::None;
}

std::string Price_Year_Digits(int year) {
    std::string digits = std::to_string(year < 0 ? -static_cast<long>(year) : static_cast<long>(year));
    return digits.substr(0, 2);
}

std::filesystem::path Labour_Price_Path(int year) {
    return common::Data_Folder() / ("TANKA" + Price_Year_Digits(year) + ".tnk");
}

std::filesystem::path Material_Price_Path(int year) {
    return common::Data_Folder() / ("ZAITANKA" + Price_Year_Digits(year) + ".ztn");
}

Price_Read_Result Parse_Tanka(std::string_view text, Unit_Price_Table_Record& table, std::int16_t& count) {
    Price_Read_Result result;
    common::List_Reader in(text);
    const auto first = in.Read_Number();
    const double n = first ? *first : 0;
    const int wanted = n > 0 ? static_cast<int>(std::min<double>(std::floor(n), 32767)) : 0;
    const int limit = std::min(wanted, Labour_Row_Limit);
    int rows = 0;
    for (int r = 1; r <= limit; ++r) {
        std::string code, name;
        std::int32_t p1 = 0, p2 = 0, p3 = 0;
        if (!Take_Text(in, code) || !Take_Text(in, name) || !Take_Long(in, p1) || !Take_Long(in, p2) ||
            !Take_Long(in, p3)) {
            break;
        }
        table.Code[r] = Code_Of(code);
        table.Name[r] = name;
        table.Price_1[r] = p1;
        table.Price_2[r] = p2;
        table.Price_3[r] = p3;
        rows = r;
    }
    for (int r = rows + 1; r <= Labour_Row_Limit; ++r) Clear_Labour_Row(table, r);
    count = static_cast<std::int16_t>(rows);
    result.rows = rows;
    result.complete = rows == wanted && first.has_value();
    if (!first) {
        result.message = "単価ファイルが空です。";
    } else if (rows < limit) {
        result.message = "行 " + std::to_string(rows + 1) + " が読めません。";
    } else if (wanted > limit) {
        result.message = std::to_string(Labour_Row_Limit) + " 行を超える分は読みません。";
    }
    return result;
}

Price_Read_Result Parse_Zaitanka(std::string_view text, Material_Price_Table_Record& table,
                                 std::int16_t& count) {
    Price_Read_Result result;
    common::List_Reader in(text);
    const auto first = in.Read_Number();
    const double v = first ? std::floor(*first) : 0;
    const Material_Layout layout = Material_Layout_Of(v);
    double n = 0;
    switch (layout) {
        case Material_Layout::Eight_Fields:
            n = v;
            break;
        case Material_Layout::Ten_Fields:
            n = v - 10000;
            break;
        case Material_Layout::Eleven_Fields:
            n = v - 20000;
            break;
        case Material_Layout::None:
            n = 0;
            break;
    }
    const int wanted = n > 0 ? static_cast<int>(n) : 0;
    const int limit = std::min(wanted, Material_Row_Limit);
    int rows = 0;
    for (int r = 1; r <= limit; ++r) {
        std::string code, name, spec, p1, p2, p3, page1, page2, daily;
        std::int32_t diameter = 0, unit = 0;
        bool ok = Take_Text(in, code) && Take_Text(in, name) && Take_Text(in, spec) &&
                  Take_Long(in, diameter) && Take_Long(in, unit) && Take_Text(in, p1) && Take_Text(in, p2) &&
                  Take_Text(in, p3);
        if (ok && layout != Material_Layout::Eight_Fields) ok = Take_Text(in, page1) && Take_Text(in, page2);
        if (ok && layout == Material_Layout::Eleven_Fields) ok = Take_Text(in, daily);
        if (!ok) break;
        table.Code[r] = Code_Of(code);
        table.Name[r] = name;
        table.Spec[r] = spec;
        table.Diameter[r] = diameter;
        table.Unit[r] = unit;
        table.Price_1[r] = p1;
        table.Price_2[r] = p2;
        table.Price_3[r] = p3;
        table.Page_1[r] = page1;
        table.Page_2[r] = page2;
        table.Daily_Qty[r] = daily;
        rows = r;
    }
    for (int r = rows + 1; r <= Material_Row_Limit; ++r) Clear_Material_Row(table, r);
    count = static_cast<std::int16_t>(rows);
    result.rows = rows;
    result.complete = rows == wanted && first.has_value() && layout != Material_Layout::None;
    if (!first) {
        result.message = "単価ファイルが空です。";
    } else if (layout == Material_Layout::None) {
        result.message = "先頭の値 " + common::Plain_Number_Text(v) + " は読めない形式です。";
    } else if (rows < limit) {
        result.message = "行 " + std::to_string(rows + 1) + " が読めません。";
    } else if (wanted > limit) {
        result.message = std::to_string(Material_Row_Limit) + " 行を超える分は読みません。";
    }
    return result;
}

std::string Print_Zone_Row(const std::vector<std::string>& fields) {
    std::string line;
    std::size_t column = 0;  // bytes written so far on the line (CP932 widths)
    bool first = true;
    auto put = [&](const std::string& element) {
        if (!first) {
            const std::size_t next_zone = (column / Zone_Width + 1) * Zone_Width;
            line.append(next_zone - column, ' ');
            column = next_zone;
        }
        first = false;
        line += element;
        column += common::Cp932_Length(element);
    };
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) put(",");
        put(fields[i]);
    }
    return line;
}

std::string Compose_Tanka(const Unit_Price_Table_Record& t, int count) {
    count = std::clamp(count, 0, Labour_Row_Limit);
    common::Seq_Writer w;
    w.Integer(count);
    for (int r = 1; r <= count; ++r) {
        w.Raw_Line(Print_Zone_Row({common::Unquoted_Field_Text(t.Code[r]),
                                   common::Unquoted_Field_Text(t.Name[r]), common::Integer_Text(t.Price_1[r]),
                                   common::Integer_Text(t.Price_2[r]), common::Integer_Text(t.Price_3[r])}));
    }
    return w.Text();
}

std::string Compose_Zaitanka(const Material_Price_Table_Record& t, int count) {
    count = std::clamp(count, 0, Material_Row_Limit);
    bool daily = false;
    for (int r = 1; r <= count; ++r) daily = daily || !Trimmed(t.Daily_Qty[r]).empty();
    common::Seq_Writer w;
    w.Integer(count + (daily ? 20000 : 10000));
    for (int r = 1; r <= count; ++r) {
        std::vector<std::string> row{
            common::Unquoted_Field_Text(t.Code[r]),    common::Unquoted_Field_Text(t.Name[r]),
            common::Unquoted_Field_Text(t.Spec[r]),    common::Integer_Text(t.Diameter[r]),
            common::Integer_Text(t.Unit[r]),           common::Unquoted_Field_Text(t.Price_1[r]),
            common::Unquoted_Field_Text(t.Price_2[r]), common::Unquoted_Field_Text(t.Price_3[r]),
            common::Unquoted_Field_Text(t.Page_1[r]),  common::Unquoted_Field_Text(t.Page_2[r])};
        if (daily) row.push_back(common::Unquoted_Field_Text(t.Daily_Qty[r]));
        w.Raw_Line(Print_Zone_Row(row));
    }
    return w.Text();
}

Price_Read_Result Tanka_Read(Global_Block& g) {
    std::string text;
    Price_Read_Result result = Read_File(g.Price_File_Name, text);
    if (result.missing) {
        std::int16_t count = 0;
        Parse_Tanka("", g.Unit_Price_Table, count);
        g.Price_Counts.Labour_Count = 0;
        return result;
    }
    result = Parse_Tanka(text, g.Unit_Price_Table, g.Price_Counts.Labour_Count);
    if (!result.message.empty()) result.message = g.Price_File_Name + ": " + result.message;
    return result;
}

Price_Read_Result Zaitanka_Read(Global_Block& g) {
    std::string text;
    Price_Read_Result result = Read_File(g.Price_File_Name, text);
    if (result.missing) {
        std::int16_t count = 0;
        Parse_Zaitanka("", g.Material_Price_Table, count);
        g.Price_Counts.Material_Count = 0;
        return result;
    }
    result = Parse_Zaitanka(text, g.Material_Price_Table, g.Price_Counts.Material_Count);
    if (!result.message.empty()) result.message = g.Price_File_Name + ": " + result.message;
    return result;
}

Price_Write_Result Tanka_Write(Global_Block& g) {
    return Write_File(g.Price_File_Name, Compose_Tanka(g.Unit_Price_Table, g.Price_Counts.Labour_Count));
}

Price_Write_Result Zaitanka_Write(Global_Block& g) {
    return Write_File(g.Price_File_Name,
                      Compose_Zaitanka(g.Material_Price_Table, g.Price_Counts.Material_Count));
}

std::optional<std::int32_t> Whole_Number_Cell(std::string_view text) {
    std::string plain;
    for (char ch : Trimmed(text)) {
        if (ch != ',') plain += ch;
    }
    if (plain.empty()) return std::nullopt;
    for (char ch : plain) {
        if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' || ch == '+')) {
            return std::nullopt;
        }
    }
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(plain.c_str(), &end);
    if (end != plain.c_str() + plain.size() || errno != 0 || !std::isfinite(value)) return std::nullopt;
    const double rounded = common::Round_Half_Even(value);
    if (rounded < -2147483648.0 || rounded > 2147483647.0) return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

double Labour_Price(const Global_Block& g, std::string_view code) {
    for (int r = 1; r <= Labour_Row_Limit; ++r) {
        if (g.Unit_Price_Table.Code[r] == code) return g.Unit_Price_Table.Price_1[r];
    }
    return 0;
}

double Labour_Price_Last(const Global_Block& g, std::string_view code) {
    double price = 0;
    for (int r = 1; r <= Labour_Row_Limit; ++r) {
        if (g.Unit_Price_Table.Code[r] == code) price = g.Unit_Price_Table.Price_1[r];
    }
    return price;
}

Labour_Price_Pair Labour_Prices(const Global_Block& g, std::string_view code) {
    Labour_Price_Pair prices;
    bool found = false;
    for (int r = 1; r <= Labour_Row_Limit; ++r) {
        // Codes of one length differ mostly in their last character: it is looked at first.
        const std::string& row_code = g.Unit_Price_Table.Code[r];
        if (row_code.size() != code.size() || (!code.empty() && row_code.back() != code.back()) ||
            row_code != code)
            continue;
        prices.last = g.Unit_Price_Table.Price_1[r];
        if (!found) prices.first = prices.last;
        found = true;
    }
    return prices;
}

int Material_Row(const Global_Block& g, std::string_view code) {
    for (int r = 1; r <= Material_Row_Limit; ++r) {
        if (g.Material_Price_Table.Code[r] == code) return r;
    }
    return 0;
}

}  // namespace valkaro::calc
