#include "estimator/tables/table_run_cache.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "common/paths.h"
#include "common/worker_threads.h"

namespace valkaro::tables {
namespace {

struct Run_Cache {
    std::unordered_map<std::string, std::optional<std::filesystem::path>> found;
    std::map<std::pair<std::string, int>, std::shared_ptr<const Parse_Record>> parses;
    std::unordered_map<std::string, std::filesystem::path> paths;
    std::unordered_map<std::string, Asked_Read> asked;
    std::string key;  // the look-up key of an asked read, built in place without a new string each time
};

// The key of an asked read: the path as asked, then the bytes of the layout key. The layout takes the same
// bytes in every key, so two keys are alike only for the same path and the same layout.
const std::string& Asked_Key(Run_Cache& cache, std::string_view asked, int layout_key) {
    cache.key.assign(asked);
    cache.key.append(reinterpret_cast<const char*>(&layout_key), sizeof layout_key);
    return cache.key;
}

// The cache of the run in progress on this thread; a run computes on one thread.
thread_local Run_Cache* active_cache = nullptr;
// Counts the caches begun on this thread: a new run, or a run that forgot what it had read.
thread_local std::uint64_t cache_generation = 0;

}  // namespace

Table_Run_Scope::Table_Run_Scope() {
    if (active_cache) return;
    active_cache = new Run_Cache;
    ++cache_generation;
    owner_ = true;
}

Table_Run_Scope::~Table_Run_Scope() {
    if (!owner_) return;
    // The run's tables are freed on a worker thread: nothing else holds them, and the run is done.
    Run_Cache* const cache = std::exchange(active_cache, nullptr);
    if (!common::Run_On_Worker([cache] { delete cache; })) delete cache;
}

std::optional<std::filesystem::path> Find_Table_Path(const std::filesystem::path& path) {
    if (!active_cache) return common::Find_Existing(path);
    auto [it, added] = active_cache->found.try_emplace(path.string());
    if (added) it->second = common::Find_Existing(path);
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
    *active_cache = Run_Cache{};
    ++cache_generation;
}

}  // namespace valkaro::tables
