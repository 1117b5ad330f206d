#include "estimator/tables/table_run_cache.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/paths.h"
#include "common/worker_threads.h"

namespace valkaro::tables {
namespace {

namespace fs = std::filesystem;

// Letter case folded as common::Find_Existing folds it (ASCII letters only).
std::string Fold(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

// A folder's entries: by their folded names (of names alike but for case, the first the listing gave, which
// is the one common::Find_Existing takes), and each name as stored with its type as the listing gave it.
struct Folded_Listing {
    std::unordered_map<std::string, std::string> folded;
    std::unordered_map<std::string, unsigned char> types;
    bool whole = false;  // every entry was listed (the folder opened and the listing ended without error)
};

using Folder_Stamp = File_Stamp;

std::int64_t Nanoseconds(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

File_Stamp Stamp_Of_Info(const struct stat& info) {
    return File_Stamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                      static_cast<std::int64_t>(info.st_size), Nanoseconds(info.st_mtim),
                      Nanoseconds(info.st_ctim)};
}

std::optional<Folder_Stamp> Stamp_Of(const char* folder) {
    struct stat info {};
    if (::stat(folder, &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
    return Stamp_Of_Info(info);
}
std::optional<Folder_Stamp> Stamp_Of(const fs::path& folder) {
    return Stamp_Of(folder.c_str());
}

std::atomic<std::int64_t> settle_ns{2'000'000'000};

// True when nothing changed the file in the last settle_ns before `now`.
bool Settled_At(const File_Stamp& stamp, const timespec& now) {
    const std::int64_t settled_before = Nanoseconds(now) - settle_ns;
    return stamp.modified_ns < settled_before && stamp.changed_ns < settled_before;
}

// The listings of the table folders, kept from run to run while the folder's stamp stays the same. A
// listing is kept only when the folder had settled before it was taken (Settled_At).
struct Kept_Listing {
    Folder_Stamp stamp;
    std::shared_ptr<const Folded_Listing> listing;
};
struct Kept_Listings {
    std::mutex mutex;
    std::unordered_map<std::string, Kept_Listing> by_folder;
};
Kept_Listings& Listings() {
    static Kept_Listings* const kept = new Kept_Listings;  // left to the end of the process, workers included
    return *kept;
}
// A folder's listing as a run took it or found it still standing; `settled` when the folder had settled
// (Settled_At) before it was listed, so that the listing is kept for the runs to come.
struct Run_Listing {
    std::shared_ptr<const Folded_Listing> listing;
    bool settled = false;
    Folder_Stamp stamp;  // the folder's stamp when it was listed (when `settled`)
};

// The entries of `folder` in the order the system lists them, as std::filesystem::directory_iterator
// gives them (an error ends the listing there).
Run_Listing List_Folder(const fs::path& folder) {
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::optional<Folder_Stamp> stamp = Stamp_Of(folder);
    Kept_Listings& kept = Listings();
    if (stamp) {
        std::lock_guard lock(kept.mutex);
        auto it = kept.by_folder.find(folder.native());
        if (it != kept.by_folder.end() && it->second.stamp == *stamp)
            return {it->second.listing, true, *stamp};
    }
    auto listing = std::make_shared<Folded_Listing>();
    if (DIR* dir = ::opendir(folder.c_str())) {
        errno = 0;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..") continue;
            listing->folded.try_emplace(Fold(std::string(name)), name);
            listing->types.try_emplace(std::string(name), entry->d_type);
        }
        listing->whole = errno == 0;
        ::closedir(dir);
    }
    if (stamp && Settled_At(*stamp, now)) {
        std::lock_guard lock(kept.mutex);
        kept.by_folder[folder.native()] = Kept_Listing{*stamp, listing};
        return {listing, true, *stamp};
    }
    return {listing, false, {}};
}

// What a run worked out about where its tables are: the answers of the look-ups and the paths built from
// them. Each answer was taken from the settled listing of a folder (Settled_Listing_Of) as the folder is
// written, so it stands as long as each of those folders keeps the stamp it had when listed (`folders_read`):
// any entry added, removed, renamed or replaced in it, or the folder replaced, moves that stamp; the folder
// is looked at through its whole path, so a folder above it replaced or a link on the way pointed elsewhere
// shows as another folder. A run that finds every stamp as it was takes the answers of the run before
// instead of looking them up again; the files found are still looked at in every run (Look_At_File), and
// only a missing table's read is kept.
struct Path_Answers {
    std::unordered_map<std::string, std::optional<std::filesystem::path>> found;
    // The folders the run looked into for a name not written as stored. The design items name many tables
    // a folder does not have, and each such name would list the whole folder again.
    std::unordered_map<std::string, Run_Listing> listings;
    // Of those, the listings that say which names a settled folder holds (null for a folder not settled).
    std::unordered_map<std::string, const Folded_Listing*> settled_listings;
    // Where the walk of common::Find_Existing stands after the first components of a path (the root, then
    // each component after a zero byte), or nothing when it stopped there: the names the items ask for
    // share their folders.
    std::unordered_map<std::string, std::optional<fs::path>> walked;
    std::string walk_key;
    // The same for a folder as written, walked whole.
    std::unordered_map<std::string, std::optional<fs::path>> folders;
    std::unordered_map<std::string, std::filesystem::path> paths;
    std::unordered_map<std::string, Asked_Read> asked;
    // The folders whose settled listings the answers came from, with their stamps when listed.
    std::vector<std::pair<std::string, Folder_Stamp>> folders_read;
};

// Looks at the files of the parses kept from the runs before, taken on a worker thread as a run begins. A
// run looks at every table file it reads (Look_At_File) before it takes a kept parse of it; a look taken
// here, within the run and before any read of the file, is the run's look at it. Whoever comes to a file
// first takes it: the worker, or the run when it needs the look before the worker came to it.
struct Early_Looks {
    enum State : int { Free, Taken, Looked };
    explicit Early_Looks(std::vector<std::string> files)
        : paths(std::move(files)), looks(paths.size()), states(paths.size()) {}

    void Work() {
        for (std::size_t i; (i = next.fetch_add(1)) < paths.size();) {
            int free = Free;
            if (!states[i].compare_exchange_strong(free, Taken)) continue;
            looks[i] = Look_At_File(paths[i]);
            states[i].store(Looked, std::memory_order_release);
        }
    }

    // The run's look at `path`: a worker's, or one taken now.
    Stamp_Look Look(const fs::path& path) {
        const auto it = std::lower_bound(paths.begin(), paths.end(), path.native());
        if (it == paths.end() || *it != path.native()) return Look_At_File(path);
        const std::size_t i = static_cast<std::size_t>(it - paths.begin());
        if (states[i].load(std::memory_order_acquire) == Looked) return looks[i];
        int free = Free;
        states[i].compare_exchange_strong(free, Taken);
        return Look_At_File(path);
    }

    std::vector<std::string> paths;  // sorted, each once
    std::vector<Stamp_Look> looks;
    std::vector<std::atomic<int>> states;
    std::atomic<std::size_t> next{0};
};

// Below this many kept files a run looks at each itself: waking a worker for the looks costs more.
constexpr std::size_t Early_Look_Least = 16;

struct Run_Cache : Path_Answers {
    // False once an answer came from anything but a settled folder's listing (a link, a folder not settled
    // or not where it is written, a name the listing cannot tell): the run's answers are then not kept.
    bool answers_stand = true;
    bool answers_taken = false;  // the run has looked for the answers of the run before
    // By Layout_Path_Key: the first read of a table in the run hashes its path a few times over, and a
    // sorted map would compare the long common folder part of the paths at every step.
    std::unordered_map<std::string, std::shared_ptr<const Parse_Record>> parses;
    // The look-up keys of the run's maps and of the kept parses, built in place without a new string each
    // time (the second while a key of the first is in use).
    std::string key;
    std::string kept_key;
    std::uint64_t serial = 0;  // the run's number among all runs of the process
    // Parses the run let go of from the kept ones, freed with the run's tables.
    std::vector<std::shared_ptr<const Parse_Record>> dropped;
    std::shared_ptr<Early_Looks> early;  // null when the run looks at every file itself
};

// The parses of the runs before, by the bytes they were parsed from: each run reads its tables again, and
// the same bytes in the same layout always parse alike. What the last run did not read is let go of, so
// that the kept tables are those of one run at most (and of the runs going on beside it).
struct Kept_Parse {
    std::string bytes;
    std::optional<File_Stamp> stamp;  // settled, looked at before `bytes` were read
    std::shared_ptr<const Parse_Record> record;
    std::uint64_t last_run = 0;
};
struct Kept_Parses {
    std::mutex mutex;
    std::unordered_map<std::string, Kept_Parse> parses;  // by Layout_Path_Key
    std::uint64_t runs = 0;
};
Kept_Parses& Kept() {
    static Kept_Parses* const kept = new Kept_Parses;  // left to the end of the process, workers included
    return *kept;
}

std::uint64_t Next_Run_Serial() {
    Kept_Parses& kept = Kept();
    std::lock_guard lock(kept.mutex);
    return ++kept.runs;
}

// The key of a table file read in a layout: the path, then the bytes of the layout key. The layout takes
// the same bytes in every key, so two keys are alike only for the same path and the same layout.
const std::string& Layout_Path_Key(std::string& key, std::string_view path, int layout_key) {
    key.assign(path);
    key.append(reinterpret_cast<const char*>(&layout_key), sizeof layout_key);
    return key;
}
std::string_view Path_Of_Key(const std::string& key) {
    return std::string_view(key).substr(0, key.size() - sizeof(int));
}

// Hands the looks at the files of the kept parses (those kept with a settled stamp) to one worker thread:
// waking a second one costs about as much as the looks it would take over.
void Start_Early_Looks(Run_Cache& cache) {
    std::vector<std::string> files;
    {
        Kept_Parses& kept = Kept();
        std::lock_guard lock(kept.mutex);
        for (const auto& [key, parse] : kept.parses)
            if (parse.stamp) files.emplace_back(Path_Of_Key(key));
    }
    // Each file once (one kept in two layouts comes twice), sorted for the run's look-ups.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    if (files.size() < Early_Look_Least) return;
    auto early = std::make_shared<Early_Looks>(std::move(files));
    if (common::Run_On_Worker([early] { early->Work(); })) cache.early = std::move(early);
}

// Lets go of the kept parses no run since `serial` has read.
void Drop_Parses_Older_Than(std::uint64_t serial, std::vector<std::shared_ptr<const Parse_Record>>& dropped) {
    Kept_Parses& kept = Kept();
    std::lock_guard lock(kept.mutex);
    std::erase_if(kept.parses, [&](auto& entry) {
        if (entry.second.last_run >= serial) return false;
        dropped.push_back(std::move(entry.second.record));
        return true;
    });
}

// The key of an asked read: the path as asked, in its layout.
const std::string& Asked_Key(Run_Cache& cache, std::string_view asked, int layout_key) {
    return Layout_Path_Key(cache.key, asked, layout_key);
}

const Run_Listing& Run_Listing_Of(Run_Cache& cache, const fs::path& folder) {
    auto [it, added] = cache.listings.try_emplace(folder.native());
    if (added) it->second = List_Folder(folder);
    return it->second;
}

const Folded_Listing& Listing_Of(Run_Cache& cache, const fs::path& folder) {
    return *Run_Listing_Of(cache, folder).listing;
}

// The listing of `folder` when the folder had settled (Settled_At) as this run first looked at it, or null:
// a folder that changed a moment ago is listed only for a name not stored as written, as before.
const Folded_Listing* Settled_Listing_Of(Run_Cache& cache, const fs::path& folder) {
    auto [it, added] = cache.settled_listings.try_emplace(folder.native(), nullptr);
    if (added) {
        timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        const std::optional<Folder_Stamp> stamp = Stamp_Of(folder);
        if (stamp && Settled_At(*stamp, now)) {
            const Run_Listing& listing = Run_Listing_Of(cache, folder);
            if (listing.settled) {
                it->second = listing.listing.get();
                cache.folders_read.emplace_back(folder.native(), listing.stamp);
            }
        }
    }
    return it->second;
}

// Where the walk of common::Find_Existing over `path` ends: each folder walked once for the run and listed
// at most once. `missing` is the path as written when it was just found not to exist.
std::optional<fs::path> Walk(Run_Cache& cache, const fs::path& path, const std::string* missing) {
    std::error_code ec;
    const fs::path root = path.root_path();
    const fs::path* current = &root;
    std::string& key = cache.walk_key;
    key = root.native();
    const fs::path relative = path.relative_path();
    for (auto part = relative.begin(), end = relative.end(); part != end; ++part) {
        key += '\0';
        key += part->native();
        auto [it, added] = cache.walked.try_emplace(key);
        if (added) {
            fs::path exact = current->empty() ? *part : *current / *part;
            const bool known_missing = missing && std::next(part) == end && exact.native() == *missing;
            if (!known_missing && fs::exists(exact, ec)) {
                it->second = std::move(exact);
            } else {
                const Folded_Listing& listing =
                    Listing_Of(cache, current->empty() ? fs::path(".") : *current);
                auto found = listing.folded.find(Fold(part->string()));
                if (found != listing.folded.end())
                    it->second = current->empty() ? fs::path(found->second) : *current / found->second;
            }
        }
        if (!it->second) return std::nullopt;
        current = &*it->second;
    }
    return *current;
}

// common::Find_Existing through the run's walks: the same answer. The items ask for many names in the same
// few folders, so a path of a folder and a name (no separator doubled) takes its folder's walk as it is.
std::optional<fs::path> Find_Existing_In_Run(Run_Cache& cache, const fs::path& path) {
    std::error_code ec;
    if (path.empty()) return std::nullopt;
    const std::string& whole = path.native();
    const std::size_t slash = whole.rfind('/');
    if (slash == std::string::npos || slash == 0 || whole[slash - 1] == '/' || slash + 1 == whole.size()) {
        cache.answers_stand = false;
        if (fs::exists(path, ec)) return path;
        return Walk(cache, path, &whole);
    }
    auto [folder, added] = cache.folders.try_emplace(whole.substr(0, slash));
    if (added) folder->second = Walk(cache, fs::path(folder->first), nullptr);
    const std::string_view name = std::string_view(whole).substr(slash + 1);
    // In a folder that is where it is written, the listing the run took or found still standing says
    // whether the name is stored as written, without asking the system for each name: an item names many
    // tables, some of them the folder does not have. A link, or an entry the listing gave no type for, is
    // looked at as before (a link to nothing does not exist as written).
    const Folded_Listing* listing = nullptr;
    if (folder->second && folder->second->native() == folder->first) {
        listing = Settled_Listing_Of(cache, *folder->second);
        if (listing && listing->whole && name != "." && name != "..") {
            auto stored = listing->types.find(std::string(name));
            if (stored == listing->types.end()) {
                auto found = listing->folded.find(Fold(std::string(name)));
                if (found == listing->folded.end()) return std::nullopt;
                return *folder->second / found->second;
            }
            if (stored->second == DT_REG || stored->second == DT_DIR) return path;
        }
    }
    cache.answers_stand = false;
    if (fs::exists(path, ec)) return path;
    if (!folder->second) return std::nullopt;
    fs::path exact = *folder->second / name;
    if (exact.native() != whole && fs::exists(exact, ec)) return exact;
    if (!listing) listing = &Listing_Of(cache, *folder->second);
    auto found = listing->folded.find(Fold(std::string(name)));
    if (found == listing->folded.end()) return std::nullopt;
    return *folder->second / found->second;
}

// The cache of the run in progress on this thread; a run computes on one thread.
thread_local Run_Cache* active_cache = nullptr;
// Counts the caches begun on this thread: a new run, or a run that forgot what it had read.
thread_local std::uint64_t cache_generation = 0;

// The answers of the last run that took all of them from settled listings (Path_Answers), for the next run.
struct Kept_Answers {
    std::mutex mutex;
    std::unique_ptr<Path_Answers> answers;
};
Kept_Answers& Answers_Kept() {
    static Kept_Answers* const kept = new Kept_Answers;  // left to the end of the process, workers included
    return *kept;
}

// Takes the kept answers into the run when every folder they came from still has the stamp it was listed
// under; otherwise the run looks everything up. A run going on beside another finds none and looks up.
void Take_Kept_Answers(Run_Cache& cache) {
    cache.answers_taken = true;
    std::unique_ptr<Path_Answers> kept;
    {
        Kept_Answers& answers = Answers_Kept();
        std::lock_guard lock(answers.mutex);
        kept = std::move(answers.answers);
    }
    if (!kept) return;
    for (const auto& [folder, stamp] : kept->folders_read) {
        const std::optional<Folder_Stamp> now = Stamp_Of(folder.c_str());
        if (!now || *now != stamp) {
            // Answers that no longer stand are freed on a worker thread, as a run's tables are.
            Path_Answers* const old = kept.release();
            if (!common::Run_On_Worker([old] { delete old; })) delete old;
            return;
        }
    }
    static_cast<Path_Answers&>(cache) = std::move(*kept);
}

// Keeps the run's answers for the next run when they all stand on settled listings (true then); a table's
// read is kept only when it was missing (a file found is looked at again by every run).
bool Keep_Answers(Run_Cache& cache) {
    if (!cache.answers_stand || !cache.answers_taken) return false;  // a run that asked nothing leaves them
    std::erase_if(cache.asked, [](const auto& entry) { return entry.second.record != nullptr; });
    auto answers = std::make_unique<Path_Answers>(std::move(static_cast<Path_Answers&>(cache)));
    Kept_Answers& kept = Answers_Kept();
    std::lock_guard lock(kept.mutex);
    std::swap(kept.answers, answers);
    // `answers` now holds what another run kept before, freed after the lock.
    return true;
}

// The run in progress with the answers of the run before taken in, or null outside a run.
Run_Cache* Run_With_Answers() {
    Run_Cache* const cache = active_cache;
    if (cache && !cache->answers_taken) Take_Kept_Answers(*cache);
    return cache;
}

}  // namespace

Table_Run_Scope::Table_Run_Scope() {
    if (active_cache) return;
    active_cache = new Run_Cache;
    active_cache->serial = Next_Run_Serial();
    ++cache_generation;
    owner_ = true;
    Start_Early_Looks(*active_cache);
}

Table_Run_Scope::~Table_Run_Scope() {
    if (!owner_) return;
    // The run's tables are freed on a worker thread: nothing else holds them, and the run is done. A run
    // that let go of no table and kept its answers holds only its references to the tables kept: waking a
    // worker would cost more than freeing them.
    Run_Cache* const cache = std::exchange(active_cache, nullptr);
    Drop_Parses_Older_Than(cache->serial, cache->dropped);
    const bool light = Keep_Answers(*cache) && cache->dropped.empty();
    if (light || !common::Run_On_Worker([cache] { delete cache; })) delete cache;
}

std::optional<std::filesystem::path> Find_Table_Path(const std::filesystem::path& path) {
    if (const std::optional<std::filesystem::path>* found = Run_Table_Path(path)) return *found;
    return common::Find_Existing(path);
}

const std::optional<std::filesystem::path>* Run_Table_Path(const std::filesystem::path& path) {
    Run_Cache* const cache = Run_With_Answers();
    if (!cache) return nullptr;
    // Looked for first by the path's own text: most paths the run has answered already.
    auto it = cache->found.find(path.native());
    if (it == cache->found.end()) {
        std::optional<fs::path> answer = Find_Existing_In_Run(*cache, path);
        it = cache->found.try_emplace(path.native(), std::move(answer)).first;
    }
    return &it->second;
}

std::shared_ptr<const Parse_Record>* Run_Parse_Slot(const std::string& resolved, int layout_key) {
    Run_Cache* const cache = active_cache;
    if (!cache) return nullptr;
    return &cache->parses[Layout_Path_Key(cache->key, resolved, layout_key)];
}

Stamp_Look Look_At_File(const std::filesystem::path& path) {
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    Stamp_Look look;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return look;
    look.regular = true;
    look.stamp = Stamp_Of_Info(info);
    look.settled = Settled_At(look.stamp, now);
    return look;
}

std::optional<File_Stamp> Stamp_For_Read(const Stamp_Look& look, const common::Steady_Read_Result& read) {
    const common::File_Version& v = read.version;
    const File_Stamp& s = look.stamp;
    const bool same = v.device == s.device && v.inode == s.inode &&
                      static_cast<std::int64_t>(v.size) == s.size && v.modified_ns == s.modified_ns &&
                      read.changed_ns == s.changed_ns;
    if (!look.regular || !look.settled || !same) return std::nullopt;
    return s;
}

Stamp_Look Run_Look_At_File(const std::filesystem::path& path) {
    Run_Cache* const cache = active_cache;
    if (cache && cache->early) return cache->early->Look(path);
    return Look_At_File(path);
}

void Set_Settle_Time(std::int64_t nanoseconds) {
    settle_ns = nanoseconds;
}

std::shared_ptr<const Parse_Record> Parse_Of_Bytes(const std::string& resolved, int layout_key,
                                                   std::string_view bytes, std::optional<File_Stamp> stamp) {
    if (!active_cache) return nullptr;
    const std::string& key = Layout_Path_Key(active_cache->kept_key, resolved, layout_key);
    Kept_Parses& kept = Kept();
    std::lock_guard lock(kept.mutex);
    auto it = kept.parses.find(key);
    if (it == kept.parses.end() || it->second.bytes != bytes) return nullptr;
    it->second.last_run = std::max(it->second.last_run, active_cache->serial);
    it->second.stamp = stamp;
    return it->second.record;
}

std::shared_ptr<const Parse_Record> Parse_Of_Stamp(const std::string& resolved, int layout_key,
                                                   const File_Stamp& stamp) {
    if (!active_cache) return nullptr;
    const std::string& key = Layout_Path_Key(active_cache->kept_key, resolved, layout_key);
    Kept_Parses& kept = Kept();
    std::lock_guard lock(kept.mutex);
    auto it = kept.parses.find(key);
    if (it == kept.parses.end() || it->second.stamp != stamp) return nullptr;
    it->second.last_run = std::max(it->second.last_run, active_cache->serial);
    return it->second.record;
}

void Keep_Parse_Of_Bytes(const std::string& resolved, int layout_key, std::string bytes,
                         std::optional<File_Stamp> stamp, std::shared_ptr<const Parse_Record> record) {
    if (!active_cache) return;
    const std::string& key = Layout_Path_Key(active_cache->kept_key, resolved, layout_key);
    Kept_Parses& kept = Kept();
    std::shared_ptr<const Parse_Record> old;  // freed outside the lock
    std::lock_guard lock(kept.mutex);
    Kept_Parse& entry = kept.parses[key];
    old = std::exchange(entry.record, std::move(record));
    entry.bytes = std::move(bytes);
    entry.stamp = stamp;
    entry.last_run = std::max(entry.last_run, active_cache->serial);
}

const Asked_Read* Find_Asked_Read(std::string_view asked, int layout_key) {
    Run_Cache* const cache = Run_With_Answers();
    if (!cache) return nullptr;
    auto it = cache->asked.find(Asked_Key(*cache, asked, layout_key));
    return it == cache->asked.end() ? nullptr : &it->second;
}

void Keep_Asked_Read(std::string_view asked, int layout_key, Asked_Read read) {
    if (Run_Cache* const cache = Run_With_Answers())
        cache->asked[Asked_Key(*cache, asked, layout_key)] = std::move(read);
}

const std::filesystem::path* Remembered_Path(const std::string& key) {
    Run_Cache* const cache = Run_With_Answers();
    if (!cache) return nullptr;
    auto it = cache->paths.find(key);
    return it == cache->paths.end() ? nullptr : &it->second;
}

void Remember_Path(const std::string& key, const std::filesystem::path& path) {
    if (Run_Cache* const cache = Run_With_Answers()) cache->paths[key] = path;
}

bool Table_Run_Active() {
    return active_cache != nullptr;
}

std::uint64_t Table_Run_Generation() {
    return active_cache ? cache_generation : 0;
}

void Forget_Table_Reads() {
    if (!active_cache) return;
    const std::uint64_t serial = active_cache->serial;
    *active_cache = Run_Cache{};
    active_cache->serial = serial;
    ++cache_generation;
}

}  // namespace valkaro::tables
