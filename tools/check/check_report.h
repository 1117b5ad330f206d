// nimboCheck's report: the installed versions, what the template upgrade did, the operating system and
// the spreadsheet application, as one text of sections (line feeds only, one empty line between sections).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace check {

// The report text and how it grows.
struct Report {
    std::string text;
    // Adds a section: the first one as it is, every later one after two line feeds.
    void Append_Section(std::string_view section);
};

// The operating system's version record (the short one and, for major 5, the extended one).
struct Os_Version {
    std::uint32_t major = 0, minor = 0, build = 0, platform_id = 0;
    std::string service;  // as filled in: cut at its first NUL and trimmed of blanks when read
    std::uint16_t suite_mask = 0;
};

// The operating-system section from the version records: the name table of the Windows versions, the
// service text in brackets; a major number outside 3..5 gives "Windows ??" alone. Nothing when the query
// failed (`first` empty) or, for major 5, when the extended query failed.
std::optional<std::string> Os_Section_From_Version(const std::optional<Os_Version>& first,
                                                   const std::optional<Os_Version>& extended);
// The section of a system without a Windows version record: the distribution's name and, in brackets,
// the kernel release.
std::string Os_Section_From_Release(std::string_view distribution, std::string_view kernel);

// The distribution's name from the text of "os-release" (PRETTY_NAME, else NAME, quotes removed); "" if none.
std::string Os_Release_Name(std::string_view os_release_text);
// The spreadsheet application's version from the package list's text ("Version:" of the first of the
// packages named, epoch and packaging revision left off); "" when none is installed.
std::string Spreadsheet_Version_From_Status(std::string_view package_status_text);

// The "【 System 】" section from the two version texts.
std::string Version_Section(std::string_view valkaro_version, std::string_view editor_version);
// The spreadsheet line; "****" stands for an empty version.
std::string Excel_Section(std::string_view version);

// Where the report's facts come from; the defaults are this machine's files.
struct Check_Sources {
    std::filesystem::path program_folder;  // holds "Valkaro", "nimboEdit", "brevak.org" and data/
    std::filesystem::path os_release = "/etc/os-release";
    std::filesystem::path package_status = "/var/lib/dpkg/status";
    std::string kernel_release;  // empty: taken from the running kernel
};

struct Check_Result {
    std::string report;          // the whole report
    std::string version_lines;   // the two version lines the box shows first
    std::string display_name;    // read from "orsensettei.ini" ("" when missing)
    std::string notice;          // of the template upgrade's save: told in a box of its own beside the report
};

// Steps 2 to 8 of the check window's load: settings, versions, the template upgrade, the operating
// system, the spreadsheet application. Never throws; every failure is a line of the report.
// `versions_shown`, when given, gets the two version lines as soon as they are known (the window shows
// them while the template is upgraded).
Check_Result Check_Report(const Check_Sources& sources,
                          const std::function<void(const std::string&)>& versions_shown = {});

}  // namespace check
