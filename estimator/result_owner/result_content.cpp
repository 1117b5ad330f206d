/*
 * Reduces a result file's bytes to digests and a heading, so that results can be compared and
 * matched to a project's entries. Construction digests the bytes alone; the first accessor that
 * needs the statement runs Read_Statement, which fills the written-back text, statement digest,
 * heading and job name together for later calls. The comparison functions at the end work through
 * those accessors. As const accessors fill mutable members without a lock, an object's first use
 * must not be shared between threads.
 */
#include "estimator/result_owner/result_content.h"

#include <algorithm>

#include "common/code_page.h"
#include "common/cp932_file.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "common/seq_file.h"
#include "editor/model/editor_settings.h"
#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_recalc.h"
#include "editor/model/estimate_writer.h"
#include "editor/model/nimbo_calc.h"

namespace valkaro::result_owner {

namespace fs = std::filesystem;

// Sorting comes first because std::unique drops only neighbouring repeats: {"$K002", "", "$K001",
// "$K002"} ends as {"$K001", "$K002"}. Headings built in different orders therefore compare equal.
Result_Heading Heading_Of(std::string_view job_name, std::vector<std::string> domains) {
    std::sort(domains.begin(), domains.end());
    domains.erase(std::unique(domains.begin(), domains.end()), domains.end());
    std::erase(domains, std::string());
    return {common::Digest_Of(job_name), std::move(domains)};
}

// The job goes in as digest text, so a line break in a job name cannot pass for the start of a
// domain line.
common::Digest Heading_Digest(const Result_Heading& heading) {
    std::string text = common::Digest_Text(heading.job);
    for (const std::string& domain : heading.domains) text += "\n" + domain;
    return common::Digest_Of(text);
}

// The digest is taken from the member, since the parameter has been moved from by then; this
// relies on bytes_ being declared before bytes_digest_.
Result_Content::Result_Content(std::string bytes, fs::path program_folder)
    : bytes_(std::move(bytes)),
      bytes_digest_(common::Digest_Of(bytes_)),
      program_folder_(std::move(program_folder)) {}

std::string Result_Job_Name_Of(std::string_view text) {
    // The tag as a field of its own, quoted (as nimboEdit writes it back) or not (as the run writes it).
    const auto ends_field = [](char c) { return c == '"' || c == ',' || c == '\r' || c == '\n'; };
    for (std::size_t at = text.find("$HEAD10"); at != std::string_view::npos;
         at = text.find("$HEAD10", at + 1)) {
        const std::size_t after = at + 7;
        // The start and end of the text also bound a field. A longer tag such as "$HEAD101" is
        // passed over, and the search goes on.
        if ((at > 0 && !ends_field(text[at - 1])) || (after < text.size() && !ends_field(text[after])))
            continue;
        // Starting at the opening quote, where there is one, lets the reader skip the tag as one
        // whole field.
        common::List_Reader in(text.substr(at > 0 && text[at - 1] == '"' ? at - 1 : at));
        in.Skip_Field();
        std::string name = in.Read_String().value_or("");
        // Without a line break find_first_of gives npos, so the minimum keeps the full length;
        // "AB\r\nCD" is cut to 2 characters.
        name.resize(std::min(name.size(), name.find_first_of("\r\n")));
        return name;
    }
    return {};
}

void Result_Content::Read_Statement() const {
    if (read_) return;
    // Set for either outcome, so bytes that do not read as a statement are not parsed again.
    read_ = true;
    // nimboEdit's own steps from its start to its close: the output settings, the statement read, its
    // snapshot written (which settles what writing settles in the model), the recalculation, and the text
    // written back.
    editor::Output_Settings settings;
    editor::POut_Read(program_folder_, settings);
    const std::string place = (program_folder_ / "data" / common::Result_File_Name).string();
    editor::Estimate_Model model;
    if (editor::Estimate_Bytes_Read(bytes_, place, model).ok) {
        std::vector<std::string> domains;
        for (std::size_t t = 1; t < model.Estimate_Tables.size(); ++t)
            domains.push_back(model.Estimate_Tables[t].Domain_Code);
        job_name_ = model.Statement_Head.Job_Name_10;
        heading_ = Heading_Of(job_name_, std::move(domains));
        editor::Estimate_File_Text(model);
        editor::nimboCalc calc;
        editor::Estimate_Recalc(model, calc, settings.Opt_Round_Mode, place);
        std::string text = editor::Estimate_File_Text(model);
        // Converted before the digest is taken, so that the digest is of file bytes and can be
        // matched against a Bytes_Digest.
        common::Utf8_To_Cp932_Lossy_In_Place(text);
        statement_digest_ = common::Digest_Of(text);
        written_back_ = std::move(text);
        return;
    }
    // Not a statement nimboEdit reads: what it holds is its bytes, and its heading as far as it reads.
    statement_digest_ = bytes_digest_;
    const common::Read_Result text = common::Decode_Cp932_Bytes(place, bytes_);
    if (text.ok) job_name_ = Result_Job_Name_Of(text.text);
    // No domains are known here, and where decoding failed the job name is empty too.
    heading_ = Heading_Of(job_name_, {});
}

const std::optional<std::string>& Result_Content::Written_Back() const {
    Read_Statement();
    return written_back_;
}

const common::Digest& Result_Content::Statement_Digest() const {
    Read_Statement();
    return statement_digest_;
}

const Result_Heading& Result_Content::Heading() const {
    Read_Statement();
    return heading_;
}

const std::string& Result_Content::Job_Name() const {
    Read_Statement();
    return job_name_;
}

bool Of_Another_Job(const Result_Content& content, std::string_view job_name) {
    return !content.Job_Name().empty() && content.Job_Name() != job_name;
}

// Equal bytes settle it without either statement being read and recalculated.
bool Same_Result(const Result_Content& a, const Result_Content& b) {
    return a.Bytes_Digest() == b.Bytes_Digest() || a.Statement_Digest() == b.Statement_Digest();
}

bool Is_One_Of(const Result_Content& content, const std::vector<common::Digest>& forms) {
    const auto has = [&](const common::Digest& d) {
        return std::find(forms.begin(), forms.end(), d) != forms.end();
    };
    // The statement is worked out only when the digest of the bytes is not in the list.
    return has(content.Bytes_Digest()) || has(content.Statement_Digest());
}

}  // namespace valkaro::result_owner
