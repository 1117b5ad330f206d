#include "estimator/tables/table_run_cache.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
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

// A folder's entries by their folded names; of names alike but for case, the first the listing gave, which
// is the one common::Find_Existing takes.
using Folded_Listing = std::unordered_map<std::string, std::string>;

// What changes when an entry of a folder is added, removed or renamed, or the folder is replaced. The
// change time is set by the system alone, also when someone sets the modification time back.
struct Folder_Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified_ns = 0;
    std::int64_t changed_ns = 0;
    bool operator==(const Folder_Stamp&) const = default;
};

std::int64_t Nanoseconds(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::optional<Folder_Stamp> Stamp_Of(const fs::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
    return Folder_Stamp{info.st_dev, info.st_ino, info.st_size, Nanoseconds(info.st_mtim),
                        Nanoseconds(info.st_ctim)};
}

// The listings of the table folders, kept from run to run while the folder's stamp stays the same. A
// listing is kept only when the folder had last changed a while before it was taken: a folder's times move
// by the file system's clock tick, and a change made in the same tick as the listing could leave them as
// they were.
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
constexpr std::int64_t Settled_ns = 1'000'000'000;

// The entries of `folder` in the order the system lists them, as std::filesystem::directory_iterator
// gives them (an error ends the listing there).
std::shared_ptr<const Folded_Listing> List_Folder(const fs::path& folder) {
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::optional<Folder_Stamp> stamp = Stamp_Of(folder);
    Kept_Listings& kept = Listings();
    if (stamp) {
        std::lock_guard lock(kept.mutex);
        auto it = kept.by_folder.find(folder.native());
        if (it != kept.by_folder.end() && it->second.stamp == *stamp) return it->second.listing;
    }
    auto listing = std::make_shared<Folded_Listing>();
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..") continue;
            listing->try_emplace(Fold(std::string(name)), name);
        }
        ::closedir(dir);
    }
    const std::int64_t settled_before = Nanoseconds(now) - Settled_ns;
    if (stamp && stamp->modified_ns < settled_before && stamp->changed_ns < settled_before) {
        std::lock_guard lock(kept.mutex);
        kept.by_folder[folder.native()] = Kept_Listing{*stamp, listing};
    }
    return listing;
}

struct Run_Cache {
    std::unordered_map<std::string, std::optional<std::filesystem::path>> found;
    // The folders the run looked into for a name not written as stored. The design items name many tables
    // a folder does not have, and each such name would list the whole folder again.
    std::unordered_map<std::string, std::shared_ptr<const Folded_Listing>> listings;
    // Where the walk of common::Find_Existing stands after the first components of a path (the root, then
    // each component after a zero byte), or nothing when it stopped there: the names the items ask for
    // share their folders.
    std::unordered_map<std::string, std::optional<fs::path>> walked;
    std::string walk_key;
    // The same for a folder as written, walked whole.
    std::unordered_map<std::string, std::optional<fs::path>> folders;
    std::map<std::pair<std::string, int>, std::shared_ptr<const Parse_Record>> parses;
    std::unordered_map<std::string, std::filesystem::path> paths;
    std::unordered_map<std::string, Asked_Read> asked;
    std::string key;  // the look-up key of an asked read, built in place without a new string each time
    std::uint64_t serial = 0;  // the run's number among all runs of the process
    // Parses the run let go of from the kept ones, freed with the run's tables.
    std::vector<std::shared_ptr<const Parse_Record>> dropped;
};

// The parses of the runs before, by the bytes they were parsed from: each run reads its tables again, and
// the same bytes in the same layout always parse alike. What the last run did not read is let go of, so
// that the kept tables are those of one run at most (and of the runs going on beside it).
struct Kept_Parse {
    std::string bytes;
    std::shared_ptr<const Parse_Record> record;
    std::uint64_t last_run = 0;
};
struct Kept_Parses {
    std::mutex mutex;
    std::map<std::pair<std::string, int>, Kept_Parse> parses;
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

// The key of an asked read: the path as asked, then the bytes of the layout key. The layout takes the same
// bytes in every key, so two keys are alike only for the same path and the same layout.
const std::string& Asked_Key(Run_Cache& cache, std::string_view asked, int layout_key) {
    cache.key.assign(asked);
    cache.key.append(reinterpret_cast<const char*>(&layout_key), sizeof layout_key);
    return cache.key;
}

const Folded_Listing& Listing_Of(Run_Cache& cache, const fs::path& folder) {
    auto [it, added] = cache.listings.try_emplace(folder.native());
    if (added) it->second = List_Folder(folder);
    return *it->second;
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
                auto found = listing.find(Fold(part->string()));
                if (found != listing.end())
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
    if (fs::exists(path, ec)) return path;
    const std::string& whole = path.native();
    const std::size_t slash = whole.rfind('/');
    if (slash == std::string::npos || slash == 0 || whole[slash - 1] == '/' || slash + 1 == whole.size())
        return Walk(cache, path, &whole);
    auto [folder, added] = cache.folders.try_emplace(whole.substr(0, slash));
    if (added) folder->second = Walk(cache, fs::path(folder->first), nullptr);
    if (!folder->second) return std::nullopt;
    const std::string_view name = std::string_view(whole).substr(slash + 1);
    fs::path exact = *folder->second / name;
    if (exact.native() != whole && fs::exists(exact, ec)) return exact;
    const Folded_Listing& listing = Listing_Of(cache, *folder->second);
    auto found = listing.find(Fold(std::string(name)));
    if (found == listing.end()) return std::nullopt;
    return *folder->second / found->second;
}

// The cache of the run in progress on this thread; a run computes on one thread.
thread_local Run_Cache* active_cache = nullptr;
// Counts the caches begun on this thread: a new run, or a run that forgot what it had read.
thread_local std::uint64_t cache_generation = 0;

}  // namespace

Table_Run_Scope::Table_Run_Scope() {
    if (active_cache) return;
    active_cache = new Run_Cache;
    active_cache->serial = Next_Run_Serial();
    ++cache_generation;
    owner_ = true;
}

Table_Run_Scope::~Table_Run_Scope() {
    if (!owner_) return;
    // The run's tables are freed on a worker thread: nothing else holds them, and the run is done.
    Run_Cache* const cache = std::exchange(active_cache, nullptr);
    Drop_Parses_Older_Than(cache->serial, cache->dropped);
    if (!common::Run_On_Worker([cache] { delete cache; })) delete cache;
}

std::optional<std::filesystem::path> Find_Table_Path(const std::filesystem::path& path) {
    if (!active_cache) return common::Find_Existing(path);
    auto [it, added] = active_cache->found.try_emplace(path.string());
    if (added) it->second = Find_Existing_In_Run(*active_cache, path);
    return it->second;
}

std::shared_ptr<const Parse_Record> Cached_Parse(const std::string& resolved, int layout_key) {
    if (!active_cache) return nullptr;
    auto it = active_cache->parses.find({resolved, layout_key});
    return it == active_cache->parses.end() ? nullptr : it->second;
}

void Keep_Parse(const std::string& resolved, int layout_key, std::shared_ptr<const Parse_Record> record) {
    if (active_cache) active_cache->parses[{resolved, layout_key}] = std::move(record);
}

std::shared_ptr<const Parse_Record> Parse_Of_Bytes(const std::string& resolved, int layout_key,
                                                   std::string_view bytes) {
    if (!active_cache) return nullptr;
    Kept_Parses& kept = Kept();
    std::lock_guard lock(kept.mutex);
    auto it = kept.parses.find({resolved, layout_key});
    if (it == kept.parses.end() || it->second.bytes != bytes) return nullptr;
    it->second.last_run = std::max(it->second.last_run, active_cache->serial);
    return it->second.record;
}

void Keep_Parse_Of_Bytes(const std::string& resolved, int layout_key, std::string bytes,
                         std::shared_ptr<const Parse_Record> record) {
    if (!active_cache) return;
    Kept_Parses& kept = Kept();
    std::shared_ptr<const Parse_Record> old;  // freed outside the lock
    std::lock_guard lock(kept.mutex);
    Kept_Parse& entry = kept.parses[{resolved, layout_key}];
    old = std::exchange(entry.record, std::move(record));
    entry.bytes = std::move(bytes);
    entry.last_run = std::max(entry.last_run, active_cache->serial);
}

const Asked_Read* Find_Asked_Read(std::string_view asked, int layout_key) {
    if (!active_cache) return nullptr;
    auto it = active_cache->asked.find(Asked_Key(*active_cache, asked, layout_key));
    return it == active_cache->asked.end() ? nullptr : &it->second;
}

void Keep_Asked_Read(std::string_view asked, int layout_key, Asked_Read read) {
    if (active_cache) active_cache->asked[Asked_Key(*active_cache, asked, layout_key)] = std::move(read);
}

const std::filesystem::path* Remembered_Path(const std::string& key) {
    if (!active_cache) return nullptr;
    auto it = active_cache->paths.find(key);
    return it == active_cache->paths.end() ? nullptr : &it->second;
}

void Remember_Path(const std::string& key, const std::filesystem::path& path) {
    if (active_cache) active_cache->paths[key] = path;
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
