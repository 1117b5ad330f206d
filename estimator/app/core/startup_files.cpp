/*
 * Reads the small settings files of the data folder, finds which price and edition years are
 * present, and builds the window caption and the project file paths. Each settings reader gives
 * Read_Startup_File a lambda that takes its values in file order; faults are gathered into one
 * message and unread values keep their defaults. Ensure_Page_File is the one function here that
 * writes, and it has to run before Read_Page_Prefix if a missing page.ini is to be found there.
 * The year lists share one loop and differ in the file they look for.
 */
#include "estimator/app/core/startup_files.h"

#include <cstdio>

#include "common/cp932_file.h"
#include "common/file_replace.h"
#include "common/paths.h"
#include "common/seq_file.h"
#include "common/settings_file.h"

namespace valkaro::app {

namespace fs = std::filesystem;

namespace {

// Reads the values of a start-up file with `read`, which takes them from the reader into a copy of what the
// caller holds; a file that is there but cannot be read whole gives what `problem` says, and the values it
// could not give stay as they were (a line too many: none is taken).
template <class Values, class Read>
std::string Read_Startup_File(const fs::path& folder, std::string_view name, Values& values, Read read,
                              bool whole_file = true) {
    const common::Settings_Text file = common::Read_Settings_Text(folder, name);
    std::string problem = file.problem;
    // An empty text skips the reader, so only a problem met while fetching the file is reported.
    if (file.text && !file.text->empty()) {
        Values read_values = values;
        common::Value_Reader reader(*file.text);
        const bool all_there = read(reader, read_values);
        // A file that ends early keeps what was read: two lines in Drive.ini set two paths and
        // leave the third. Expect_End is asked only once all values are there, and text left over
        // then drops the whole copy.
        if (!all_there || !whole_file || reader.Expect_End()) values = read_values;
        if (reader.Any_Fault()) {
            if (!problem.empty()) problem += "\n";
            problem += reader.Faults_Text(file.path.string());
        }
    }
    // Added once after all faults, it tells the user that the program starts with the initial
    // values for what could not be read.
    if (!problem.empty()) problem += "\n読めなかった値は初期値で起動します。";
    return problem;
}

std::string Two_Digits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

template <class Pred>
std::vector<int> Years_Where(Pred present) {
    std::vector<int> years;
    // Counting upwards gives the list in ascending order; a year outside 13 to 50 is not offered
    // even if its files exist.
    for (int n = 13; n <= 50; ++n)
        if (present(Two_Digits(n), n)) years.push_back(n);
    return years;
}

bool Exists(const fs::path& p) {
    return common::Find_Existing(p).has_value();
}

}  // namespace

Drive_Settings Read_Drive_Paths(const fs::path& data_folder) {
    Drive_Settings s;
    s.problem = Read_Startup_File(data_folder, "Drive.ini", s.paths,
                                  [](common::Value_Reader& in, std::array<std::string, 3>& paths) {
                                      // Only the end of the file stops the loop; a faulty line is
                                      // left to the fault report and the paths after it are still
                                      // read.
                                      for (std::string& p : paths)
                                          if (in.Read(p) == common::Value_Reader::Status::End) return false;
                                      return true;
                                  });
    return s;
}

bool Ensure_Page_File(const fs::path& data_folder, std::string_view page_prefix) {
    // A page.ini already there is left untouched, so its prefix wins over `page_prefix`.
    if (Exists(data_folder / "page.ini")) return true;
    common::Seq_Writer w;
    w.String(page_prefix);
    return common::Write_Cp932_File(data_folder / "page.ini", w.Text()).ok;
}

Page_Settings Read_Page_Prefix(const fs::path& data_folder) {
    Page_Settings s;
    s.problem =
        Read_Startup_File(data_folder, "page.ini", s.prefix, [](common::Value_Reader& in, std::string& p) {
            return in.Read(p) != common::Value_Reader::Status::End;
        });
    return s;
}

Product_Settings Read_Product_Settings(const fs::path& data_folder) {
    Product_Settings s;
    s.problem = Read_Startup_File(
        data_folder, "orsensettei.ini", s,
        [](common::Value_Reader& in, Product_Settings& p) {
            // Read into a local first, so that a faulty flag leaves p.flag as it was while the
            // name after it is still taken.
            std::int16_t flag = 0;
            const common::Value_Reader::Status read = in.Read(flag);
            if (read == common::Value_Reader::Status::End) return false;
            if (read == common::Value_Reader::Status::Ok) p.flag = flag;
            return in.Read(p.display_name) != common::Value_Reader::Status::End;
        },
        false);  // what follows the name is not looked at: a name with a comma in it reads up to the comma
    return s;
}

std::string Main_Caption(std::string_view display_name, std::string_view drive_prefix,
                         std::string_view project_path) {
    std::string c(Product_Title);
    c += "   [";
    c += display_name;
    c += "] ";
    // Prefix and path are joined with nothing between them, so a separator has to come with one of
    // the two.
    c += drive_prefix;
    c += project_path;
    return c;
}

fs::path Material_Price_File(const fs::path& data_folder, int material_year) {
    // The first two digits count: 27 gives "ZAITANKA27.ztn". A single digit is not padded.
    const std::string digits = std::to_string(material_year).substr(0, 2);
    return data_folder / ("ZAITANKA" + digits + ".ztn");
}

bool Editor_Present(const fs::path& program_folder) {
    auto found = common::Find_Existing(program_folder / std::string(Editor_Program));
    // The name found must match exactly, and a folder of that name does not count as the editor.
    return found && found->filename() == std::string(Editor_Program) && fs::is_regular_file(*found);
}

fs::path With_Project_Extension(const fs::path& chosen) {
    // Whatever extension was typed is kept; only a name without one grows, "job" to "job.ork".
    if (chosen.has_extension()) return chosen;
    fs::path p = chosen;
    p += ".ork";
    return p;
}

fs::path Proposed_Project_File(const std::string& project_path, const std::string& job_name,
                               bool propose_job_name, const fs::path& data_folder) {
    // A project that already has a path keeps it; the job name serves only for one not yet saved.
    if (!project_path.empty()) return project_path;
    if (propose_job_name && !job_name.empty()) return data_folder / (job_name + ".ork");
    // Appending an empty path leaves a closing separator, so the result names the folder and no
    // file.
    return data_folder / "";
}

bool Hidden_Project_Name(const fs::path& chosen) {
    const std::string name = chosen.filename().string();
    // A path that ends in a separator has an empty file name and counts as hidden too.
    return name.empty() || name.front() == '.';
}

std::vector<int> Labour_Price_Years(const fs::path& data_folder) {
    return Years_Where(
        [&](const std::string& d, int) { return Exists(data_folder / ("tanka" + d + ".tnk")); });
}

std::vector<int> Material_Price_Years(const fs::path& data_folder) {
    return Years_Where(
        [&](const std::string& d, int) { return Exists(data_folder / ("zaitanka" + d + ".ztn")); });
}

std::vector<int> General_Edition_Years(const fs::path& program_folder) {
    // For 23 the file looked for is roro23/sekea-00.bug; the folder alone is not enough.
    return Years_Where(
        [&](const std::string& d, int) { return Exists(program_folder / ("roro" + d) / "sekea-00.bug"); });
}

std::vector<int> Agri_Edition_Years(const fs::path& program_folder) {
    return Years_Where([&](const std::string& d, int n) {
        // The marker file changes after 16, the same boundary at which Agri_Survey_Table_Editor
        // switches editors.
        return Exists(program_folder / ("roro" + d) / (n <= 16 ? "norin_sekea-00.bug" : "norin_flg"));
    });
}

}  // namespace valkaro::app
