#include "common/steady_read.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace common {
namespace fs = std::filesystem;
namespace {

std::function<void(const fs::path&)>& Steady_Read_Hook() {
    static std::function<void(const fs::path&)> hook;
    return hook;
}

Steady_Read_Waiter& Steady_Waiter() {
    static Steady_Read_Waiter waiter;
    return waiter;
}

// The file at `path` as the system tells it without reading it; nothing where no file stands. The change time
// moves with every write and cannot be set back, where the modification time can.
struct Read_Stamp {
    File_Version version;
    std::int64_t changed_ns = 0;
    bool operator==(const Read_Stamp&) const = default;
};

Read_Stamp Stamp_From(const struct stat& st) {
    return Read_Stamp{Version_From(st),
                      static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

std::optional<Read_Stamp> Stamp_Of(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return Stamp_From(st);
}

std::atomic<std::int64_t> steady_still_ns{Steady_Read_Times{}.still_ns};
std::atomic<std::int64_t> steady_give_up_ns{Steady_Read_Times{}.give_up_ns};
std::atomic<std::int64_t> steady_time_step_ns{Steady_Read_Times{}.time_step_ns};

// Elapsed time is measured by the monotonic clock, which nothing sets: a clock set back or forward while a
// read waits neither keeps it waiting nor cuts its wait short.
std::int64_t Monotonic_Now_Ns() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The wall clock, which a file's times were taken by.
std::int64_t Wall_Now_Ns() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// How long the file had stood still when it was looked at (`wall_now`), as far as its own times can tell.
// Its change time tells when it last changed by the wall clock of the moment, a time step late at most
// (`time_step`): the system sets it at every change and nobody can set it back. The modification time says
// nothing here: any program may set it (an archive unpacked keeps the times it packed, however far ahead of
// this clock), and setting it moves the change time. Nor can the change time tell how long ago it was when
// the clock has been moved since: a change time ahead of the clock now (a clock set back) says nothing, and
// the file counts as changed just now; a clock set forward meanwhile, or a file written by another machine
// whose clock is behind ours (a network share), makes a change look older than it is, which no look at the
// file can tell apart.
std::int64_t Still_By_Its_Times(const Read_Stamp& stamp, std::int64_t wall_now, std::int64_t time_step) {
    if (stamp.changed_ns > wall_now) return 0;
    return std::max<std::int64_t>(0, wall_now - stamp.changed_ns - time_step);
}

// The versions this program knows to be whole: those it put in place itself (Note_Own_Version) and those it
// has read as one version, each by its times and a hash of its bytes. A file found in such a version, its
// bytes the same, has not changed since (its change time cannot go back, and a write within the same tick of
// the file system's clock changes the bytes), and is read at once: a run reads each of its tables once, and
// the next run again, whatever the file's times say (a clock set back makes them say nothing for a while).
struct Whole_Version {
    Read_Stamp stamp;
    std::size_t bytes_hash = 0;
    bool operator==(const Whole_Version&) const = default;
};
// One entry a file (device and inode), its latest version; the oldest noted goes first when there are more.
struct Known_Whole {
    using File_Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Entry {
        Whole_Version version;
        std::uint64_t noted = 0;  // its place in the order of noting
    };
    std::mutex mutex;
    std::map<File_Key, Entry> versions;
    std::map<std::uint64_t, File_Key> order;
    std::uint64_t next = 0;
};
Known_Whole& Known() {
    static Known_Whole* const known = new Known_Whole;  // left to the end of the process, workers included
    return *known;
}
// Far more than the tables and masters of the largest run (a table folder holds some 500), so that the
// next calculation reads them all at once again; an entry costs some 150 bytes.
constexpr std::size_t Known_Whole_Kept = 8192;

Known_Whole::File_Key Key_Of(const Whole_Version& version) {
    return {version.stamp.version.device, version.stamp.version.inode};
}

bool Known_To_Be_Whole(const Whole_Version& version) {
    Known_Whole& known = Known();
    std::lock_guard lock(known.mutex);
    const auto found = known.versions.find(Key_Of(version));
    return found != known.versions.end() && found->second.version == version;
}

void Note_Whole(const Whole_Version& version) {
    Known_Whole& known = Known();
    std::lock_guard lock(known.mutex);
    const Known_Whole::File_Key key = Key_Of(version);
    if (const auto found = known.versions.find(key); found != known.versions.end()) {
        known.order.erase(found->second.noted);
        known.versions.erase(found);
    }
    if (known.versions.size() >= Known_Whole_Kept) {
        known.versions.erase(known.order.begin()->second);
        known.order.erase(known.order.begin());
    }
    const std::uint64_t noted = known.next++;
    known.versions.emplace(key, Known_Whole::Entry{version, noted});
    known.order.emplace(noted, key);
}

std::size_t Bytes_Hash(std::string_view bytes) {
    return std::hash<std::string_view>{}(bytes);
}

// What the runs going on (Steady_Read_Run) have noted of the files they are to read: for each file of the
// folders looked at, its stamp then, with the monotonic and the wall clock of that look. The notes go
// when the last run ends.
struct Noted_File {
    Read_Stamp stamp;
    std::int64_t looked = 0, wall = 0;
};
struct Run_Notes {
    std::mutex mutex;
    int runs = 0;
    std::set<std::string> folders;            // the folders noted, by path
    std::map<std::string, Noted_File> files;  // by path
};
Run_Notes& Notes() {
    static Run_Notes* const notes = new Run_Notes;  // left to the end of the process, workers included
    return *notes;
}
// Far more than the files of a program folder's data and table folders; a file past them is noted when the
// run first asks for it, so that a folder of many more only costs the run a wait of its own.
constexpr std::size_t Run_Notes_Kept = 16384;

// Notes every regular file of `folder` (links followed) as it stands now, unless the run did already.
void Note_Folder(Run_Notes& notes, const fs::path& folder) {
    if (!notes.folders.insert(folder.native()).second) return;
    // Taken before the files are looked at: what a look finds, the file was until then at least.
    const std::int64_t looked = Monotonic_Now_Ns(), wall = Wall_Now_Ns();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = notes.files.size() < Run_Notes_Kept ? ::readdir(dir) : nullptr) {
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
        notes.files.emplace((folder / entry->d_name).native(), Noted_File{Stamp_From(st), looked, wall});
    }
    ::closedir(dir);
}

// Since when (monotonic) a file noted so, and found in that stamp at `looked`, has stood still; nothing when
// the note cannot tell. Its change time ahead of the wall clock of the note by more than the time since: it
// has not changed since that note, since a change would have set its change time to the clock of the moment,
// behind it (a clock set forward past it meanwhile aside). Its change time the clock had passed: not since
// the end of the tick its file system's times keep (`time_step` after it), since a change after that would
// have moved it.
std::optional<std::int64_t> Noted_Still_Since(const Noted_File& noted, std::int64_t looked,
                                              std::int64_t time_step) {
    const std::int64_t ahead = noted.stamp.changed_ns - noted.wall;
    if (ahead <= 0) return noted.looked + ahead + time_step;
    if (ahead <= looked - noted.looked) return std::nullopt;
    return noted.looked;
}

// Since when (monotonic) the run knows the file at `path` to have stood still, found in `stamp` by the
// look at `looked`, when it knows it; nothing outside a run. The first look that asks notes the folder of
// the file and the folders beside it, together; a file noted in this stamp has stood still as
// Noted_Still_Since tells. A file the notes lack (made since) is noted now, as found.
std::optional<std::int64_t> Run_Still_Since(const fs::path& path, const Read_Stamp& stamp,
                                            std::int64_t looked, std::int64_t wall, std::int64_t time_step) {
    Run_Notes& notes = Notes();
    std::lock_guard lock(notes.mutex);
    if (notes.runs == 0) return std::nullopt;
    const fs::path normal = path.lexically_normal();
    const fs::path folder = normal.has_parent_path() ? normal.parent_path() : fs::path(".");
    if (!notes.folders.contains(folder.native())) {
        Note_Folder(notes, folder);
        // A program's files stand in the folders of one folder: the data folder and the table folders.
        const fs::path above = folder.parent_path();
        DIR* dir = above.empty() || above == folder ? nullptr : ::opendir(above.c_str());
        while (const dirent* entry = dir ? ::readdir(dir) : nullptr) {
            const std::string_view name = entry->d_name;
            struct stat st {};
            if (name != "." && name != ".." && ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 &&
                S_ISDIR(st.st_mode))
                Note_Folder(notes, above / name);
        }
        if (dir) ::closedir(dir);
    }
    const Noted_File& noted =
        notes.files.try_emplace((folder / normal.filename()).native(), Noted_File{stamp, looked, wall})
            .first->second;
    if (noted.stamp != stamp) return std::nullopt;
    return Noted_Still_Since(noted, looked, time_step);
}

// When (monotonic) every file the run noted but the one at `path` will have stood still `still`, as far as
// its note tells, if it is found as it was then; nothing outside a run. A run that must wait for one file
// waits that long: the files it reads next were changed together with it (a table set copied or unpacked a
// moment ago), and would otherwise be waited for each after the last, their change times as recent as its.
// A file noted as changed since its note is the run's to wait for again.
std::optional<std::int64_t> Run_Settled_By(const fs::path& path, std::int64_t looked, std::int64_t still,
                                           std::int64_t time_step) {
    Run_Notes& notes = Notes();
    std::lock_guard lock(notes.mutex);
    if (notes.runs == 0) return std::nullopt;
    const fs::path normal = path.lexically_normal();
    const std::string own =
        ((normal.has_parent_path() ? normal.parent_path() : fs::path(".")) / normal.filename()).native();
    std::optional<std::int64_t> settled;
    for (const auto& [file, noted] : notes.files) {
        if (file == own) continue;
        const std::optional<std::int64_t> since = Noted_Still_Since(noted, looked, time_step);
        if (since) settled = settled ? std::max(*settled, *since + still) : *since + still;
    }
    return settled;
}

// Waits `ns` as the program's waiter does it, or sleeps.
void Steady_Wait(const fs::path& path, std::int64_t ns) {
    const Steady_Read_Waiter& waiter = Steady_Waiter();
    if (waiter.wait) {
        waiter.wait(path, ns);
        return;
    }
    const std::int64_t until = Monotonic_Now_Ns() + ns;
    const timespec at{static_cast<time_t>(until / 1000000000), static_cast<long>(until % 1000000000)};
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

}  // namespace

Steady_Read_Result Read_File_Steady(const fs::path& path, std::uintmax_t max_bytes) {
    Steady_Read_Result result;
    const std::int64_t still = steady_still_ns, give_up = steady_give_up_ns, time_step = steady_time_step_ns;
    const std::int64_t started = Monotonic_Now_Ns();
    // However the read ends, a waiter told of a wait hears that it is over.
    struct Waited {
        bool told = false;
        ~Waited() {
            if (told && Steady_Waiter().done) Steady_Waiter().done();
        }
    } waited;
    // The last read that found the file the same before and after it, and since when (monotonic) it is known
    // to have stood still as it was then.
    struct Seen {
        Read_Stamp stamp;
        std::string bytes;
        std::int64_t still_since = 0;
    };
    std::optional<Seen> seen;
    for (;;) {
        const std::int64_t looked = Monotonic_Now_Ns(), wall = Wall_Now_Ns();
        // Looked at by its name before and after: a file put in its place by renaming meanwhile counts as a
        // change too, and the read of the file now there is the one taken.
        const std::optional<Read_Stamp> before = Stamp_Of(path);
        Read_Result read = Read_File_Bytes(path, max_bytes);
        if (!read.ok) {
            result.message = std::move(read.message);
            return result;
        }
        if (const auto& hook = Steady_Read_Hook()) hook(path);
        const std::optional<Read_Stamp> after = Stamp_Of(path);
        const bool whole = before && after && *before == *after && read.text.size() == before->version.size;
        // After a read that met a change, the file is looked at again soon, to begin watching it.
        std::int64_t wait = still / 10;
        if (whole) {
            // Stood still since then: as its times tell, or as an earlier read found it, the same bytes under
            // the same times (which a change in a coarse file system's tick does not move).
            std::int64_t since = looked - Still_By_Its_Times(*before, wall, time_step);
            if (seen && seen->stamp == *before && seen->bytes == read.text)
                since = std::min(since, seen->still_since);
            const Whole_Version version{*before, Bytes_Hash(read.text)};
            const bool known = Known_To_Be_Whole(version);
            if (looked - since < still && !known)
                if (const std::optional<std::int64_t> noted =
                        Run_Still_Since(path, *before, looked, wall, time_step))
                    since = std::min(since, *noted);
            if (looked - since >= still || known) {
                if (!known) Note_Whole(version);
                result.ok = true;
                result.bytes = std::move(read.text);
                result.version = before->version;
                result.changed_ns = before->changed_ns;
                return result;
            }
            wait = since + still - looked;
            // Within a run, once for every file it noted: none changed with this one is waited for after it.
            if (const std::optional<std::int64_t> settled = Run_Settled_By(path, looked, still, time_step))
                wait = std::max(wait, *settled - looked);
            seen = Seen{*before, std::move(read.text), since};
        } else {
            seen.reset();
        }
        const std::int64_t waited_so_far = Monotonic_Now_Ns() - started;
        if (waited_so_far >= give_up) break;
        waited.told = true;
        Steady_Wait(path, std::min(wait, give_up - waited_so_far));
    }
    result.changed = true;
    result.message = path.string() + " は書き換えが続いていて、" +
                     std::to_string((give_up + 999'999'999) / 1'000'000'000) +
                     " 秒待っても終わらなかったため、読めません。";
    return result;
}

void Set_Steady_Read_Hook(std::function<void(const fs::path&)> hook) {
    Steady_Read_Hook() = std::move(hook);
}

void Set_Steady_Read_Times(const Steady_Read_Times& times) {
    steady_still_ns = times.still_ns;
    steady_give_up_ns = times.give_up_ns;
    steady_time_step_ns = times.time_step_ns;
}

void Note_Own_Version(const fs::path& path, const File_Version& written) {
    // Only while the file there is still the one written, its bytes read back as it stood: a change since
    // belongs to another program.
    const std::optional<Read_Stamp> stamp = Stamp_Of(path);
    if (!written.exists || !stamp || stamp->version != written) return;
    const Read_Result read = Read_File_Bytes(path);
    if (read.ok && Stamp_Of(path) == stamp) Note_Whole({*stamp, Bytes_Hash(read.text)});
}

Steady_Read_Run::Steady_Read_Run() {
    Run_Notes& notes = Notes();
    std::lock_guard lock(notes.mutex);
    ++notes.runs;
}

Steady_Read_Run::~Steady_Read_Run() {
    Run_Notes& notes = Notes();
    std::lock_guard lock(notes.mutex);
    if (--notes.runs > 0) return;
    notes.folders.clear();
    notes.files.clear();
}

void Set_Steady_Read_Waiter(Steady_Read_Waiter waiter) {
    Steady_Waiter() = std::move(waiter);
}

}  // namespace common
