// The labour tables of one calculation run: while a Table_Run_Scope lives, each table file is read and
// parsed once, whatever number of items price from it, and the table folders and files are looked up once.
// Buka_Read and Table_Folder use it by themselves, so the engines call them as they always have; outside a
// scope (the table editors) every read goes to the file, and every run reads its files again, so a table
// changed between two runs is read afresh; only its parse is kept from run to run, by the file's bytes, and
// a file left as it was since a run read it (its settled stamp, Look_At_File) is not read again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/paths.h"
#include "common/steady_read.h"

namespace valkaro {
struct Labour_Table_Buffer_Record;
}

namespace valkaro::tables {

// The outcome of reading one table file, kept so that the same file read again in the same run assigns the
// same members with the same values and ends with the same result: for a file that stops early, the fields
// in the order the layout reads them (texts, skipped tags included, and numbers apart) and how many were
// taken before the parse stopped (or, for a file read whole whose figures did not all read, every field,
// with parsed_ok false); the file-level outcome.
struct Parse_Record {
    std::vector<std::string> texts;
    std::vector<double> numbers;
    std::size_t reads = 0;
    bool parsed_ok = false;
    double version = 0;
    std::string parse_message;  // why the parse stopped; empty when it read the whole layout
    std::string file_message;   // why the file could not be read; then nothing was parsed
    bool file_changing = false;  // it could not be read because it kept changing
    // After a whole parse (parsed_ok): the table as that parse left it. A later read copies from it the
    // members the layout assigns, all at once, instead of taking the fields one by one again.
    std::shared_ptr<const Labour_Table_Buffer_Record> filled;
    // After a whole parse, the figure that prices no line (Table_Read_Result::unpriced): then nothing is
    // filled, and nothing is priced from the table.
    std::string unpriced;
};

// One version of a file as the system tells it without reading it: the file (device and inode), its size,
// and the times the system moves when its bytes or its permissions change. The change time cannot be set
// back by anyone, so a file written over and given its old modification time again has another stamp.
struct File_Stamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified_ns = 0;
    std::int64_t changed_ns = 0;
    bool operator==(const File_Stamp&) const = default;
};

// A regular file's stamp as a run finds it. `settled` is true when the file had not changed for a while
// (two seconds, the coarsest clock a file system keeps times by) when it was looked at: a change made after
// that moves its stamp, where a change in the same tick of the file system's clock as the look could leave
// the times as they were. Only a settled stamp stands for the bytes read after it.
struct Stamp_Look {
    bool regular = false;  // a regular file is there (following links)
    bool settled = false;
    File_Stamp stamp;
};
Stamp_Look Look_At_File(const std::filesystem::path& path);
// The stamp of `look`, taken before `read` read the file, when it stands for the bytes the read gave: it was
// settled, and is the version they were read from, as it stood then (a read that waited for the file to stand
// still may have found another). Nothing otherwise.
std::optional<File_Stamp> Stamp_For_Read(const Stamp_Look& look, const common::Steady_Read_Result& read);
// Look_At_File within a run: the files of the parses kept from the runs before are looked at on a worker
// thread as the run begins (when there are many), and the run takes that look as its own; after a table is
// written through Buka_Write in the run, every file is looked at again.
Stamp_Look Run_Look_At_File(const std::filesystem::path& path);
// Sets how long a file must be left alone to be settled (tests, which cannot wait seconds).
void Set_Settle_Time(std::int64_t nanoseconds);

// Marks one calculation run. Scopes do not nest: an inner one leaves the outer cache in place.
class Table_Run_Scope {
  public:
    Table_Run_Scope();
    ~Table_Run_Scope();
    Table_Run_Scope(const Table_Run_Scope&) = delete;
    Table_Run_Scope& operator=(const Table_Run_Scope&) = delete;

  private:
    // The data folder (the price files, the result file) is looked for once in the run.
    common::Data_Folder_Scope data_folder_;
    bool owner_ = false;
};

// common::Find_Existing, remembered for the run while a scope lives (a table folder or file is looked up
// once per run, also when it does not exist, and a folder is listed at most once per run for the names not
// written as stored; a listing serves later runs while the folder's entries stay as they were). The answers
// of a run that took them all from settled folders' listings, with the paths built from them and the reads
// of tables found missing, serve the next run while each of those folders keeps its stamp.
std::optional<std::filesystem::path> Find_Table_Path(const std::filesystem::path& path);

// Find_Table_Path within a run: the run's own answer, which lives as long as what the run has read
// (Table_Run_Generation); null when no run is going on.
const std::optional<std::filesystem::path>* Run_Table_Path(const std::filesystem::path& path);

// Where the run keeps the record of `resolved` read in the layout `layout_key`: empty until the run has
// read it, and the record for the rest of the run once it is put there. Null when no run is going on.
std::shared_ptr<const Parse_Record>* Run_Parse_Slot(const std::string& resolved, int layout_key);
// The record an earlier run (or this one) made of the file `resolved` holding exactly `bytes`, in the layout
// `layout_key`, or null: a table changed between two runs is priced by its new values, but parsed only
// when its bytes changed. A settled `stamp` of the file looked at before the bytes were read is kept with
// the record (nothing for one not settled). Null outside a run.
std::shared_ptr<const Parse_Record> Parse_Of_Bytes(const std::string& resolved, int layout_key,
                                                   std::string_view bytes, std::optional<File_Stamp> stamp);
// The record kept for `resolved` in the layout `layout_key` when it was read under this settled `stamp`:
// the file has not changed since, and is not read again. Null outside a run.
std::shared_ptr<const Parse_Record> Parse_Of_Stamp(const std::string& resolved, int layout_key,
                                                   const File_Stamp& stamp);
// Keeps the record of `bytes` (read under `stamp`, as for Parse_Of_Bytes) for the runs to come (what a run
// did not read is let go of when it ends); outside a run it is dropped.
void Keep_Parse_Of_Bytes(const std::string& resolved, int layout_key, std::string bytes,
                         std::optional<File_Stamp> stamp, std::shared_ptr<const Parse_Record> record);
// What a read of the table file asked for as `asked` found in this run, in the layout `layout_key`: the
// record of the file it resolved to, or none when no such file was found. Items ask for the same few
// paths again and again; the answer saves resolving the path and finding its record each time.
struct Asked_Read {
    std::shared_ptr<const Parse_Record> record;  // null: the file was missing
};
// The answer for `asked`, or null when this run has not asked for it (or no run is going on).
const Asked_Read* Find_Asked_Read(std::string_view asked, int layout_key);
// Keeps the answer for the rest of the run; without a scope it is dropped.
void Keep_Asked_Read(std::string_view asked, int layout_key, Asked_Read read);
// A table-file path the run has worked out before under `key` (null when none, or no run is going on), and
// the keeping of one.
const std::filesystem::path* Remembered_Path(const std::string& key);
void Remember_Path(const std::string& key, const std::filesystem::path& path);
// True while a scope lives.
bool Table_Run_Active();
// While a scope lives, a number that stays the same as long as what the run has read stands (paths and
// tables it handed out stay valid); 0 when no run is going on.
std::uint64_t Table_Run_Generation();
// Forgets what the run has read (a table written during the run).
void Forget_Table_Reads();

}  // namespace valkaro::tables
