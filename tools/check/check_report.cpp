/*
 * Builds one text report from facts gathered on the machine. Check_Report drives the work: it
 * reads the settings and the two program versions, hands those versions to the caller, runs the
 * template upgrade, then looks up the system and the spreadsheet application. Each step appends to
 * one shared Report, so the order of the calls is the order of the sections. The helpers that
 * parse version records, release text and package lists work only on values passed in, while file
 * reading stays in Read_Small and the driver. A source that cannot be read becomes an empty
 * string, which a fallback text then replaces.
 */
#include "tools/check/check_report.h"

#include <sys/utsname.h>

#include "common/file_limits.h"
#include "common/regular_file.h"
#include "editor/excel/template_sheet_list.h"
#include "editor/model/editor_settings.h"
#include "tools/check/format_upgrade.h"
#include "tools/check/version_stamp.h"

namespace check {

void Report::Append_Section(std::string_view section) {
    // The test is on the text so far, not on a count of sections: an empty section added to an
    // empty report leaves the next one without leading line feeds.
    if (!text.empty()) text += "\n\n";
    text += section;
}

namespace {

// The NUL cut comes before the trimming, so blanks just ahead of the NUL go too: "A  \0xyz" gives
// "A". Only spaces count as blanks; a tab stays.
std::string Trim_Blanks(std::string_view s) {
    std::size_t nul = s.find('\0');
    if (nul != std::string_view::npos) s = s.substr(0, nul);
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return "";
    std::size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

std::string Os_Lines(std::string_view name, std::string_view detail) {
    return "【 PC 】\n\n　 OS ： " + std::string(name) + "\n　　　　　（" + std::string(detail) + "）";
}

// The lines of a text, without their line ends.
template <class Each>
void For_Each_Line(std::string_view text, Each each) {
    // An empty text yields no line, and a closing line feed adds no empty line after it:
    // "a\n\nb\n" gives "a", "" and "b". The views passed to `each` point into `text`, so a
    // callback must copy what it keeps.
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        each(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

// A file refused by the limit check and one that fails to read both give "", the same as an empty
// file; callers need only one fallback.
std::string Read_Small(const std::filesystem::path& path, std::uintmax_t limit) {
    if (common::Whole_File_Problem(path, limit)) return "";
    common::Read_Result read = common::Read_File_Bytes(path);
    return read.ok ? read.text : "";
}

}  // namespace

std::optional<std::string> Os_Section_From_Version(const std::optional<Os_Version>& first,
                                                   const std::optional<Os_Version>& extended) {
    if (!first) return std::nullopt;
    Os_Version v = *first;
    // For major 5 these three fields come from the extended record, while the major number and
    // platform_id stay those of the first.
    if (v.major == 5) {
        if (!extended) return std::nullopt;
        v.minor = extended->minor;
        v.suite_mask = extended->suite_mask;
        v.service = extended->service;
    }
    std::string service = Trim_Blanks(v.service);
    std::string name;
    switch (v.major) {
        case 3:
            name = "Windows NT 3.51";
            break;
        case 4:
            if (v.minor == 0) {
                // The service text is tested before the platform, so "C" decides the name whatever
                // platform_id holds. It is compared after trimming, so " C" matches too.
                if (service == "C") name = "Windows 95 OSR2";
                else if (v.platform_id == 2) name = "Windows NT 4.0";
                else name = "Windows 95";
            } else if (v.minor == 10) {
                name = service == "A" ? "Windows 98 SE" : "Windows 98";
            } else if (v.minor == 90) {
                name = "Windows Me";
            } else {
                name = "Windows " + std::to_string(v.major) + "." + std::to_string(v.minor);
            }
            break;
        case 5:
            // One bit of the mask decides the edition: a mask of 768 (512 + 256) gives Home, 256
            // gives Professional.
            if (v.minor == 0) name = "Windows 2000";
            else if (v.minor == 1) name = (v.suite_mask & 512) ? "Windows XP Home Edition" : "Windows XP Professional Edition";
            else name = "Windows " + std::to_string(v.major) + "." + std::to_string(v.minor);
            break;
        default:
            // Returns at once, so neither the heading nor the service brackets of Os_Lines are
            // added.
            return std::string("Windows ??");
    }
    return Os_Lines(name, service);
}

std::string Os_Section_From_Release(std::string_view distribution, std::string_view kernel) {
    return Os_Lines(distribution, kernel);
}

std::string Os_Release_Name(std::string_view text) {
    std::string pretty, plain;
    For_Each_Line(text, [&](std::string_view line) {
        auto value = [&](std::string_view key) -> std::optional<std::string> {
            // The key must stand at the start of the line, which keeps "NAME=" from matching a
            // "PRETTY_NAME=" line. If a key occurs twice, the later line wins.
            if (line.substr(0, key.size()) != key) return std::nullopt;
            std::string_view v = line.substr(key.size());
            // The size test also guards front() and back() against an empty value. Quotes are
            // removed only as a matching pair.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.substr(1, v.size() - 2);
            return std::string(v);
        };
        if (auto v = value("PRETTY_NAME=")) pretty = *v;
        if (auto v = value("NAME=")) plain = *v;
    });
    return pretty.empty() ? plain : pretty;
}

std::string Spreadsheet_Version_From_Status(std::string_view text) {
    // Stanzas are separated by empty lines; the calc package of the office suite carries the version.
    static constexpr std::string_view packages[] = {"libreoffice-calc", "libreoffice-core", "gnumeric"};
    // The array order is the priority: the whole text is scanned again for each name, so an
    // installed earlier package wins even if its stanza stands later.
    for (std::string_view wanted : packages) {
        std::string package, status, version;
        std::string found;
        auto finish = [&] {
            // The leading space matters: "install ok installed" passes, "deinstall ok
            // config-files" does not. The first matching stanza with a version is kept.
            if (found.empty() && package == wanted && status.find(" installed") != std::string::npos &&
                status.find("not-installed") == std::string::npos)
                found = version;
            package.clear();
            status.clear();
            version.clear();
        };
        For_Each_Line(text, [&](std::string_view line) {
            if (line.empty()) return finish();
            if (line.substr(0, 9) == "Package: ") package = line.substr(9);
            else if (line.substr(0, 8) == "Status: ") status = line.substr(8);
            else if (line.substr(0, 9) == "Version: ") version = line.substr(9);
        });
        // The last stanza may end with the text instead of an empty line, so it is closed here.
        finish();
        if (found.empty()) continue;
        // The epoch goes first, then everything from the first of the three signs: "4:7.3.7-1+b2"
        // becomes "7.3.7-1+b2", then "7.3.7".
        std::size_t colon = found.find(':');
        if (colon != std::string::npos) found.erase(0, colon + 1);
        std::size_t dash = found.find_first_of("-+~");
        if (dash != std::string::npos) found.erase(dash);
        return found;
    }
    return "";
}

std::string Version_Section(std::string_view valkaro_version, std::string_view editor_version) {
    return "【 System 】\n\n" + std::string("　 Valkaro ： Ver. ") + std::string(valkaro_version) +
           "\n　 nimboEdit ： Ver. " + std::string(editor_version);
}

std::string Excel_Section(std::string_view version) {
    return "　 EXCEL ： Ver. " + (version.empty() ? std::string("****") : std::string(version));
}

Check_Result Check_Report(const Check_Sources& sources, const std::function<void(const std::string&)>& versions_shown) {
    Check_Result result;
    Report report;

    editor::Output_Settings settings;
    editor::Settings_Report settei = editor::Settei_Read(sources.program_folder, settings);
    result.display_name = settings.Display_Name;

    std::string valkaro = File_Version(sources.program_folder / "Valkaro");
    std::string editor_version = File_Version(sources.program_folder / "nimboEdit");
    // Repeats the wording of Version_Section without its heading; a change to one has to be made
    // in the other.
    result.version_lines = "　 Valkaro ： Ver. " + valkaro + "\n　 nimboEdit ： Ver. " + editor_version;
    if (versions_shown) versions_shown(result.version_lines);
    report.Append_Section(Version_Section(valkaro, editor_version));
    // A missing settings file is no fault of the reading (the name is then empty), but the report names it;
    // one that stands there and cannot be read (a folder, a pipe, links that go round) is told by its reason.
    const std::filesystem::path settei_path = sources.program_folder / "data" / "orsensettei.ini";
    const common::File_Check settei_file = common::Check_Readable_File(settei_path);
    // Missing is tested first, then unreadable, and only then the outcome of the earlier read, so
    // at most one of the three messages appears.
    if (settei_file.standing == common::File_Standing::Missing) {
        report.Append_Section("　 orsensettei.ini ： \n　 製品設定ファイル「" + settei_path.string() + "」がありません。");
    } else if (!settei_file.Readable()) {
        report.Append_Section("　 orsensettei.ini ： \n　 " + settei_file.message);
    } else if (!settei.ok) {
        report.Append_Section("　 orsensettei.ini ： \n　 製品設定ファイル「" + settei_path.string() +
                              "」の内容が足りません。");
    }

    result.notice =
        Format_Upgrade(sources.program_folder / std::string(editor_excel::Shipped_Template_Name), report);

    std::string kernel = sources.kernel_release;
    if (kernel.empty()) {
        struct utsname names {};
        // If uname fails, the kernel text stays empty and the section shows empty brackets.
        if (uname(&names) == 0) kernel = names.release;
    }
    std::string distribution = Os_Release_Name(Read_Small(sources.os_release, 1 << 16));
    if (distribution.empty()) distribution = "Linux";
    report.Append_Section(Os_Section_From_Release(distribution, kernel));

    // The limit is 64 MiB here, against 64 KiB for the release file. A list refused for its size
    // shows as "****", just like an absent package.
    report.Append_Section(Excel_Section(Spreadsheet_Version_From_Status(Read_Small(sources.package_status, 64u << 20))));
    result.report = std::move(report.text);
    return result;
}

}  // namespace check
