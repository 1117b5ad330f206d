// What a result file holds, read as nimboEdit reads it. The calculation writes a statement in its own form
// and nimboEdit writes the same statement back in another each time it closes, even unchanged: one statement
// is one result whatever its bytes, and two results are compared by the statement they hold. A result's
// heading (the job name and the domains it prices) tells whose entries it can plausibly be of.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/digest.h"

namespace valkaro::result_owner {

// The job name a result's heading holds (or a project's header) and the domains it prices ("$K001" ...),
// the domains sorted and each once. The job name is kept as its digest: any text, line breaks included.
struct Result_Heading {
    common::Digest job{};
    std::vector<std::string> domains;
    bool operator==(const Result_Heading&) const = default;
};
Result_Heading Heading_Of(std::string_view job_name, std::vector<std::string> domains);
// The heading as one digest, by which a record keeps it whatever texts it holds.
common::Digest Heading_Digest(const Result_Heading& heading);


// The job name the heading of a result's text (UTF-8) holds ("$HEAD10"); empty where it holds none. A name
// is one line: a quote a damaged file never closes takes no more than that.
std::string Result_Job_Name_Of(std::string_view text);

// Whether a result holds an edit made in nimboEdit (an adjustment, a row or a figure changed there), as far as
// a record tells: a copy saved by an earlier version, or a result no record tells of, cannot be told.
enum class Edit_Known { Unknown, No, Yes };

// Whether a result plainly is of another job than entries whose job name is `job_name`: its heading names a
// job name, and another. A result whose heading names none (not a statement nimboEdit reads) is not told
// apart by it.
class Result_Content;
bool Of_Another_Job(const Result_Content& content, std::string_view job_name);

// A result file's bytes and what they hold. What takes reading the statement (the statement as nimboEdit
// writes it back, the heading) is worked out on first use, once.
class Result_Content {
  public:
    Result_Content() = default;
    // `program_folder`: whose output settings nimboEdit recalculates the statement with.
    Result_Content(std::string bytes, std::filesystem::path program_folder);

    const std::string& Bytes() const { return bytes_; }
    const common::Digest& Bytes_Digest() const { return bytes_digest_; }
    // The statement as nimboEdit writes it back when it is opened on these bytes and closed without a change;
    // nothing where nimboEdit would not read them.
    const std::optional<std::string>& Written_Back() const;
    // The digest of the statement: of Written_Back, or of the bytes where nimboEdit does not read them.
    const common::Digest& Statement_Digest() const;
    const Result_Heading& Heading() const;
    // The job name of the heading, as text (for the questions that name it); empty where it holds none.
    const std::string& Job_Name() const;

  private:
    void Read_Statement() const;
    std::string bytes_;
    common::Digest bytes_digest_{};
    std::filesystem::path program_folder_;
    mutable bool read_ = false;
    mutable std::optional<std::string> written_back_;
    mutable common::Digest statement_digest_{};
    mutable Result_Heading heading_;
    mutable std::string job_name_;
};

// Whether two results hold one statement: the same bytes, or the same statement as nimboEdit writes it back.
bool Same_Result(const Result_Content& a, const Result_Content& b);
// Whether `content` is one of the forms of a result the digests `forms` name (its bytes, or its statement
// as nimboEdit writes it back).
bool Is_One_Of(const Result_Content& content, const std::vector<common::Digest>& forms);

}  // namespace valkaro::result_owner
