#include "estimator/app/core/startup_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>

#include "common/cp932_file.h"
#include "common/file_replace.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "common/seq_file.h"
#include "common/settings_file.h"
#include "estimator/calc/calc_commands.h"
#include "estimator/project/project_file.h"
#include "estimator/project/result_copy_note.h"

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
    if (file.text && !file.text->empty()) {
        Values read_values = values;
        common::Value_Reader reader(*file.text);
        const bool all_there = read(reader, read_values);
        if (!all_there || !whole_file || reader.Expect_End()) values = read_values;
        if (reader.Any_Fault()) {
            if (!problem.empty()) problem += "\n";
            problem += reader.Faults_Text(file.path.string());
        }
    }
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
                                      for (std::string& p : paths)
                                          if (in.Read(p) == common::Value_Reader::Status::End) return false;
                                      return true;
                                  });
    return s;
}

bool Ensure_Page_File(const fs::path& data_folder, std::string_view page_prefix) {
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
    c += drive_prefix;
    c += project_path;
    return c;
}

fs::path Material_Price_File(const fs::path& data_folder, int material_year) {
    const std::string digits = std::to_string(material_year).substr(0, 2);
    return data_folder / ("ZAITANKA" + digits + ".ztn");
}

bool Editor_Present(const fs::path& program_folder) {
    auto found = common::Find_Existing(program_folder / std::string(Editor_Program));
    return found && found->filename() == std::string(Editor_Program) && fs::is_regular_file(*found);
}

bool Result_Copy_Clash(const fs::path& project_path) {
    std::string extension = project_path.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".dat";
}

fs::path With_Project_Extension(const fs::path& chosen) {
    if (chosen.has_extension()) return chosen;
    fs::path p = chosen;
    p += ".ork";
    return p;
}

fs::path Proposed_Project_File(const std::string& project_path, const std::string& job_name,
                               bool propose_job_name, const fs::path& data_folder) {
    if (!project_path.empty()) return project_path;
    if (propose_job_name && !job_name.empty()) return data_folder / (job_name + ".ork");
    return data_folder / "";
}

bool Hidden_Project_Name(const fs::path& chosen) {
    const std::string name = chosen.filename().string();
    return name.empty() || name.front() == '.';
}

namespace {

// The question before the copy goes over the project's own result, which `standing` says how it came to be.
std::string Own_Result_Question(const fs::path& result, std::string_view standing, const fs::path& copy,
                                std::string_view lost) {
    return result.string() + " は、" + std::string(standing) + "、この業務の計算結果です（保存してある" +
           "計算結果のコピー " + copy.string() + " とは異なります）。\nこの計算結果を残しますか？\n\n" +
           "はい：この計算結果を残します（保存していない変更になります）。\n" +
           "いいえ：計算結果のコピーで置き換えます。" + std::string(lost);
}

}  // namespace

std::string Newer_Own_Result_Question(const fs::path& result, const fs::path& copy) {
    return Own_Result_Question(result, "nimboEdit で編集した", copy,
                               "この計算結果への変更は失われます。");
}

std::string Own_Result_As_Left_Question(const fs::path& result, const fs::path& copy) {
    return Own_Result_Question(result, "nimboEdit で編集していない", copy, "この計算結果は失われます。");
}

std::string Edited_Opened_Result_Question(const fs::path& result, const fs::path& copy) {
    return Own_Result_Question(result, "Ｅｄｉｔで開いたあとで編集された", copy,
                               "この計算結果への変更は失われます。");
}

std::string Unsaved_Result_Question(const fs::path& result, const common::Unsaved_Result& unsaved,
                                    std::string_view job_name, const fs::path& coming, std::string_view kept,
                                    Owner_Project owner_project) {
    const common::Result_Stamp* owner = unsaved.owner ? &*unsaved.owner : nullptr;
    const bool project = owner && !owner->project.path.empty();
    const std::string project_file = project ? "業務データ " + owner->project.path.string() : std::string();
    std::string whose = project                           ? project_file
                        : owner && !owner->opened.empty() ? "Ｅｄｉｔで開いた " + owner->opened.string()
                                                          : std::string("ある業務");
    if (!job_name.empty()) whose += "（業務名「" + std::string(job_name) + "」）";
    // How to keep it for good, as it works from here: its project opened and saved takes it back only while
    // that project stands where the stamp names it, holding the entries it was calculated from.
    const std::string copy_it =
        "残すには、" + result.string() + " を別の名前でコピーしてください（Ｅｄｉｔで開くで開けます）。";
    std::string keep_it;
    switch (project ? owner_project : Owner_Project::Unknown) {
        case Owner_Project::Stands:
            keep_it = "残した計算結果は、" + project_file +
                      " を開いて保存すると、その業務の計算結果のコピーと" + "して残ります。";
            break;
        case Owner_Project::Saved_Over:
            keep_it = project_file + " には、そのあとでほかの業務が保存されているため、開いてもこの計算結果" +
                      "は取り込まれません。" + copy_it;
            break;
        case Owner_Project::Gone:
            keep_it = project_file + " はもうないため、この計算結果を取り込む業務はありません。" + copy_it;
            break;
        case Owner_Project::Entries_Unsaved:
            keep_it = project_file + " に保存していない入力内容の計算結果のため、開いてもこの計算結果は取り込" +
                      "まれません。" + copy_it;
            break;
        case Owner_Project::Unknown:
            keep_it =
                std::string(owner && !owner->opened.empty()
                                ? "Ｅｄｉｔで開いたファイルの計算結果は、業務を開いても取り込まれません。"
                                : "どの業務の計算結果か確かめられないため、業務を開いても取り込まれませ"
                                  "ん。") +
                copy_it;
            break;
    }
    // Only what is known: with no stamp that tells of it, neither whose it is nor whether it was edited.
    const std::string what =
        !owner ? "の計算結果で、nimboEdit で編集したものか、どこかに保存されているか確かめられません。\n"
        : project && owner_project == Owner_Project::Entries_Unsaved
            ? "の保存していない入力内容から計算した計算結果を nimboEdit で編集したもので、どこにも保存されて"
              "いません。\n"
            : "の計算結果を nimboEdit で編集したもので、どこにも保存されていません。\n";
    std::string text = result.string() + " は、" + whose + what +
                       "この計算結果を残しますか？\n\nはい：この計算結果を残します。" + std::string(kept) + "\n" +
                       "いいえ：" +
                       (coming.empty() ? std::string("計算して、この業務の計算結果で") : coming.string() + " で") +
                       "置き換えます。" + (owner ? "この計算結果への変更は失われます。" : "この計算結果は失われます。") +
                       "\n\n" + keep_it;
    if (!unsaved.stamp_message.empty())
        text += "\n（" + unsaved.stamp_message + "どの業務の計算結果か確かめられません。）";
    if (unsaved.ledger == common::Ledger_Read::State::Damaged)
        text += "\n（" + unsaved.ledger_message + "ほかの名前で保存した計算結果のコピーは確かめられません。）";
    return text;
}

Copy_Outcome Bring_Result_Back(Global_Block& g) {
    Copy_Outcome out;
    if (g.Project_Path.empty()) return out;
    const fs::path project = Project_File_Path(g);
    if (Result_Copy_Clash(project)) return out;
    const auto copy = common::Find_Existing(Result_Copy_Name(project));
    if (!copy) return out;
    const calc::Earlier_Result_Taken taken = calc::Take_Earlier_Result(g, *copy);
    out.copied = taken.ok;
    out.message = taken.message;
    out.notice = taken.notice;
    return out;
}

namespace {

// The project's own result in the data folder, read to go beside it as its copy: its bytes, or why it is not
// copied (`why_not`, a notice without what becomes of the copy beside the project) or could not be read
// (`message`, a failure).
struct Own_Result_Bytes {
    std::optional<std::string> bytes;
    std::string why_not;
    std::string no_notes_folder;  // with `why_not`: why nimboEdit could note nothing
    std::string message;
};

Own_Result_Bytes Read_Own_Result(const fs::path& data_folder, const fs::path& project_path,
                                 const Global_Block& g, const fs::path& notes_file,
                                 std::string_view no_notes_folder) {
    Own_Result_Bytes out;
    auto result = common::Find_Existing(data_folder / std::string(Result_File_Name));
    // Only the project's own result goes beside it: the data folder's result file may be another project's
    // (calculated last, put there by another user, chosen with Ｅｄｉｔで開く), which opening this project
    // would take back as its own.
    if (!result || !g.Project_Result_Version.exists) return out;
    if (Result_Copy_Clash(project_path)) {
        out.message =
            project_path.string() + " と計算結果のコピーが同じ名前になるため、コピーしませんでした。";
        return out;
    }
    const calc::Project_Result own = calc::Project_Result_Now(g, *result, notes_file);
    const auto left = [&](const std::string& replaced_by) {
        out.why_not = result->string() + " は、この業務を計算した（または前回の計算結果を戻した）あとで" +
                      replaced_by + "に置き換えられたため、この業務の計算結果としてコピーしませんでした。";
        return out;
    };
    if (own.standing != calc::Project_Result::Standing::Own) {
        // Without the notes, what this user's nimboEdit wrote over the project's result cannot be told from
        // another result of this user's; another user's file, or none, is still not the project's.
        struct stat file {};
        if (notes_file.empty() && own.version.exists && ::stat(result->c_str(), &file) == 0 &&
            file.st_uid == ::geteuid()) {
            out.why_not =
                result->string() +
                " は、この業務を計算した（または前回の計算結果を戻した）あとで書き換えられています。"
                "nimboEdit が計算結果の記録を置く、このユーザー専用のフォルダを用意できないため、"
                "この業務の計算結果を nimboEdit で編集したものかどうか確かめられません。"
                "この業務の計算結果としてコピーしませんでした。";
            out.no_notes_folder = std::string(no_notes_folder);
            return out;
        }
        return left(own.replaced_by);
    }
    // Read as the version that is the project's, by the file opened: another put there since is not.
    common::Read_Result read = common::Read_File_Bytes(*result, common::Default_Max_File_Bytes, &own.version);
    if (read.replaced) return left("ほかのもの");
    if (!read.ok) {
        out.message = read.message;
        return out;
    }
    out.bytes = std::move(read.text);
    return out;
}

// A name beside `copy` for a copy set aside, which no project's result copy has until a project is given it:
// "<name>（以前の計算結果）.dat", then with 2, 3 ... where that is taken.
fs::path Set_Aside_Name(const fs::path& copy, int n) {
    std::string name = copy.stem().string() + "（以前の計算結果" + (n > 1 ? std::to_string(n) : "") + "）";
    return copy.parent_path() / (name + copy.extension().string());
}

}  // namespace

Result_Copy_Plan Plan_Result_Copy(const fs::path& data_folder, const fs::path& project_path,
                                  const Global_Block& g, const fs::path& notes_file,
                                  std::string_view no_notes_folder, bool own_project_file) {
    Result_Copy_Plan plan;
    plan.copy = Result_Copy_Name(project_path);
    Own_Result_Bytes own = Read_Own_Result(data_folder, project_path, g, notes_file, no_notes_folder);
    plan.message = std::move(own.message);
    if (own.bytes) {
        plan.action = Result_Copy_Plan::Action::Write;
        plan.note = Copy_Note_For(*own.bytes);
        plan.bytes = std::move(*own.bytes);
        return plan;
    }
    plan.why_not = std::move(own.why_not);
    plan.no_notes_folder = std::move(own.no_notes_folder);
    plan.note = No_Copy_Note();
    const auto found = common::Find_Existing(plan.copy);
    if (!found) return plan;
    plan.copy = *found;
    // The copy beside the file stays the project's only when the project is saved over its own file and the
    // copy is the one that file was saved with (a file of an earlier version notes none: its copy is taken as
    // it always was). Any other copy there is another project's, or nobody's: it is set aside.
    const common::Read_Result beside = common::Read_File_Bytes(*found);
    const Result_Copy_Note noted = Copy_Note_Of(g);
    if (own_project_file && beside.ok && Is_Saved_Copy(noted, beside.text)) {
        plan.action = Result_Copy_Plan::Action::Keep;
        plan.note = noted.kind == Result_Copy_Note::Kind::Unnoted ? Copy_Note_For(beside.text) : noted;
        return plan;
    }
    plan.action = Result_Copy_Plan::Action::Set_Aside;
    return plan;
}

Copy_Outcome Put_Result_Copy(const Result_Copy_Plan& plan, const fs::path& project_path) {
    Copy_Outcome out;
    out.message = plan.message;
    const auto told = [&](const std::string& said) {
        if (said.empty()) return;
        out.notice += (out.notice.empty() ? "" : "\n") + said;
    };
    std::string why_not = plan.why_not;
    switch (plan.action) {
        case Result_Copy_Plan::Action::Write: {
            common::Write_Result w = common::Replace_File_Whole(plan.copy, plan.bytes);
            out.copied = w.ok;
            if (!w.ok) out.message = w.message;
            out.notice = std::move(w.notice);
            return out;
        }
        case Result_Copy_Plan::Action::None:
        case Result_Copy_Plan::Action::Keep:
            if (!why_not.empty()) why_not += "計算結果のコピー " + plan.copy.string() + " は前のままです。";
            told(why_not);
            told(plan.no_notes_folder);
            return out;
        case Result_Copy_Plan::Action::Set_Aside:
            break;
    }
    told(why_not);
    told(plan.no_notes_folder);
    const std::string not_its =
        "計算結果のコピー " + plan.copy.string() + " は、業務データ " + project_path.string() +
        " といっしょに保存されたものではありません（上書きした業務データや、ほかの業務の"
        "コピーなど）。";
    for (int n = 1; n < 100; ++n) {
        const fs::path aside = Set_Aside_Name(plan.copy, n);
        // Never over a file that stands there: a name taken is passed over.
        if (::renameat2(AT_FDCWD, plan.copy.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            told(not_its + "名前を " + aside.string() + " に変えて残しました（Ｅｄｉｔで開くで開けます）。");
            return out;
        }
        if (errno != EEXIST) {
            told(not_its + "名前を変えられなかったため（" + common::Error_Reason(errno) +
                 "）、そのまま残しましたが、この業務の計算結果としては取り込みません。");
            return out;
        }
    }
    told(not_its +
         "名前を変えられなかったため、そのまま残しましたが、この業務の計算結果としては取り込みません。");
    return out;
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
    return Years_Where(
        [&](const std::string& d, int) { return Exists(program_folder / ("roro" + d) / "sekea-00.bug"); });
}

std::vector<int> Agri_Edition_Years(const fs::path& program_folder) {
    return Years_Where([&](const std::string& d, int n) {
        return Exists(program_folder / ("roro" + d) / (n <= 16 ? "norin_sekea-00.bug" : "norin_flg"));
    });
}

}  // namespace valkaro::app
