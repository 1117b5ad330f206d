// The sample design tables from their readable list.
#include "estimator/domains/sekkei/sekkei_sample_tables.h"

#include <charconv>
#include <map>
#include <sstream>

#include "common/regular_file.h"
#include "estimator/tables/labour_table_file.h"

namespace valkaro::sekkei {

namespace {

// A file name as a file system that ignores letter case compares it.
std::string Folded(std::string name) {
    // Only the bytes a to z change, whatever the locale, so other characters in a name pass
    // through untouched.
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

// Removes the files of `folder` whose names differ from a table's only in letter case (a file an older
// build left there): copied where case is ignored, such a pair is one file, and which of the two survives
// the copy is chance. The table written then is the only file of its name. Returns why a file could not be
// removed, or nothing.
std::string Remove_Other_Cases(const std::filesystem::path& folder, const std::vector<Sample_Table>& tables) {
    std::map<std::string, std::string> written;  // folded name -> name as written
    for (const Sample_Table& t : tables) written[Folded(t.file)] = t.file;
    std::vector<std::filesystem::path> others;
    std::error_code ec;
    // Matches are gathered first and removed afterwards, so the folder does not change under the
    // iterator. With "ABC.bug" in the list, "abc.bug" is collected, while "ABC.bug" itself and
    // unrelated files stay. A folder that cannot be read ends the loop, and nothing is collected.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        auto found = written.find(Folded(name));
        if (found != written.end() && found->second != name) others.push_back(it->path());
    }
    // remove also returns false for a file that has already gone, but then ec is clear; only a
    // real error stops the work.
    for (const std::filesystem::path& other : others)
        if (!std::filesystem::remove(other, ec) && ec) return other.string() + ": " + ec.message();
    return "";
}

// Runs of blanks and tabs count as one separator, and a blank line gives an empty list.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The whole word must be used up: "1.5" passes, while "1.5x" fails because reading stops before
// its end.
bool Number(const std::string& text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Reads line by line: a bracketed name opens a table, the words page, base, expense and length set
// its fields, and a line starting with anything else is a crew row. Those four words therefore
// cannot serve as crew names.
Sample_List Parse_Sample_Tables(std::string_view text) {
    Sample_List list;
    int line_no = 0;
    // One bad line discards the tables read so far, so a caller never gets part of a list.
    auto fail = [&](const std::string& why) {
        list.message = "line " + std::to_string(line_no) + ": " + why;
        list.tables.clear();
        return list;
    };
    Sample_Table* current = nullptr;
    int rows = 0;
    // The <= lets a last line without a newline end the loop properly. For "a\nb", at goes 0, 2, 4
    // and stops past the size of 3; a closing newline only adds an empty line, which is skipped.
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++line_no;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string> w = Words(line);
        if (w.empty() || w[0].front() == '#') continue;
        if (w[0].front() == '[') {
            // The name and both brackets must form one word, so a name cannot hold a blank, and
            // "[]" is refused as too short.
            if (w[0].size() < 3 || w[0].back() != ']') return fail("a table name is written [NAME.bug]");
            list.tables.push_back({w[0].substr(1, w[0].size() - 2), {}});
            // Set anew after each push_back, because a growing vector may move its elements and
            // leave the old pointer dangling.
            current = &list.tables.back();
            // Holds unless a base line follows.
            current->table.Base_Quantity = 1;
            for (std::size_t i = 1; i < w.size(); ++i) current->table.Item_Text += (i > 1 ? " " : "") + w[i];
            rows = 0;
            continue;
        }
        if (!current) return fail("a line before the first table");
        Labour_Table_Buffer_Record& t = current->table;
        // For a page line, this gathers unused zeros, since its words are text and skip the number
        // check.
        std::vector<double> numbers;
        for (std::size_t i = 1; i < w.size(); ++i) {
            double v = 0;
            if (w[0] != "page" && !Number(w[i], v)) return fail("not a number: " + w[i]);
            numbers.push_back(v);
        }
        if (w[0] == "page") {
            t.Page_Text.clear();
            for (std::size_t i = 1; i < w.size(); ++i) t.Page_Text += (i > 1 ? " " : "") + w[i];
        } else if (w[0] == "base" || w[0] == "expense") {
            if (numbers.size() != 1) return fail(w[0] + " takes one number");
            (w[0] == "base" ? t.Base_Quantity : t.Expense_Rates[1]) = numbers[0];
        } else if (w[0] == "length") {
            if (numbers.size() != 2) return fail("length takes two numbers");
            t.Office_Field_Flags[1] = numbers[0];
            t.Office_Field_Flags[2] = numbers[1];
        } else {
            // Counted before the test, so crew rows are numbered from 1; row 18 is stored and a
            // nineteenth fails. Each table header sets the count back to 0.
            if (++rows > 18) return fail("more than 18 crew rows");
            if (numbers.empty() || numbers.size() > 10) return fail("a crew row holds 1 to 10 figures");
            t.Crew_Names[rows] = w[0];
            for (std::size_t c = 0; c < numbers.size(); ++c) t.Crew_Counts[rows][c + 1] = numbers[c];
        }
    }
    // Reached only when no line failed. A text without tables also ends here, with an empty list.
    list.ok = true;
    return list;
}

// The list is read and parsed in full before the folder is touched, so a faulty list leaves
// existing tables as they are. A failed write stops the run, with result.tables giving the number
// written before it.
Sample_Write_Result Write_Sample_Tables(const std::filesystem::path& list_path,
                                        const std::filesystem::path& folder) {
    Sample_Write_Result result;
    const common::Read_Result text = common::Read_File_Bytes(list_path);
    if (!text.ok) {
        result.message = list_path.string() + ": " + text.message;
        return result;
    }
    const Sample_List list = Parse_Sample_Tables(text.text);
    if (!list.ok) {
        result.message = list_path.string() + ", " + list.message;
        return result;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Must come before the writing: where case is ignored, writing "ABC.bug" over "abc.bug" can
    // keep the old name, and a later removal would delete the new table.
    result.message = Remove_Other_Cases(folder, list.tables);
    if (!result.message.empty()) return result;
    for (const Sample_Table& t : list.tables) {
        const tables::Table_Write_Result w =
            tables::Buka_Write(folder / t.file, tables::Short_18_Format, t.table);
        if (!w.ok) {
            result.message = w.message;
            return result;
        }
        ++result.tables;
    }
    result.ok = true;
    return result;
}

}  // namespace valkaro::sekkei
