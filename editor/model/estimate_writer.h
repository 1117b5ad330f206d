// Writing the estimate model back to a result file in the editor's form: quoted texts, plain
// numbers, one value a line except the line records and the head and breakdown-row lines of a
// breakdown item. The file is replaced whole or not at all.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "common/file_version.h"
#include "common/seq_file.h"
#include "editor/model/estimate_model.h"

namespace editor {

struct Write_Report {
    bool ok = true;
    std::string message;
    common::File_Version version;  // of the file put in place, taken from the file itself
    std::string notice;            // of a write that went through: who can no longer write the file
};

// The whole file as UTF-8 text with CR LF line ends. Writing sets a few fields of the model as the
// file will read back: a breakdown item's Head_Count of 0 becomes 1, its Line_Count and line names
// follow its breakdown rows, and correction labels that begin with コメント move to Comment_Labels.
std::string Estimate_File_Text(Estimate_Model& model);

// The breakdown item record of `item` ("$TT" item) in row `row` of `table`, fields 1 to 53 and the content
// block, appended to `out` exactly as the whole file holds it, with the same adjustments of the item in
// memory. The registered breakdowns file writes its blocks with it too.
void Write_Breakdown_Item(common::Quoted_Writer& out, const Estimate_Table& table, const Estimate_Row& row,
                          Estimate_Item& item);

// Writes the model to `path` (CP932), through a temporary file in the same folder.
Write_Report Estimate_File_Write(const std::filesystem::path& path, Estimate_Model& model);

// The same writing in two steps, so that the caller can go on while the file goes to the disk. The
// constructor returns once the whole text has gone to the temporary file and the model holds what writing
// sets: the model may change from then on. The flush to the disk and the rename follow on a worker thread;
// Finish waits for them and reports, as Estimate_File_Write does (called once; the destructor calls it when
// the caller did not).
class Estimate_File_Writing {
  public:
    Estimate_File_Writing(const std::filesystem::path& path, Estimate_Model& model);
    ~Estimate_File_Writing();
    Estimate_File_Writing(const Estimate_File_Writing&) = delete;
    Estimate_File_Writing& operator=(const Estimate_File_Writing&) = delete;

    Write_Report Finish();

  private:
    struct Finishing;
    std::filesystem::path path_;
    std::shared_ptr<Finishing> finishing_;
    bool committing_ = false;  // the flush and rename were handed to a worker
    bool clean_ = true;        // every character had its CP932 form
};

}  // namespace editor
