/*
 * Looks up users and groups in the system's account databases, whatever source those are set up to
 * read. The re-entrant calls write an entry's texts into a buffer held by the caller, so a name is
 * copied into a string before that buffer goes.
 */
#include "common/user_names.h"

#include <grp.h>
#include <pwd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace common {
namespace {

// The system's entry of `user`, its texts held in `texts`; nothing where it has none.
const struct passwd* User_Entry(uid_t user, struct passwd& entry, std::vector<char>& texts) {
    struct passwd* found = nullptr;
    texts.resize(4096);
    // ERANGE says the texts did not fit: the buffer grows from 4096 bytes fourfold up to 1 MiB,
    // where the loop gives up and the user counts as having no entry.
    while (::getpwuid_r(user, &entry, texts.data(), texts.size(), &found) == ERANGE &&
           texts.size() < (1u << 20))
        texts.resize(texts.size() * 4);
    return found;
}

}  // namespace

std::string User_Name(unsigned user) {
    struct passwd entry {};
    std::vector<char> texts;
    const struct passwd* found = User_Entry(static_cast<uid_t>(user), entry, texts);
    return found ? std::string(found->pw_name) : "番号 " + std::to_string(user);
}

std::string Group_Name(unsigned group) {
    struct group entry {};
    struct group* found = nullptr;
    std::vector<char> texts(4096);
    while (::getgrgid_r(static_cast<gid_t>(group), &entry, texts.data(), texts.size(), &found) == ERANGE &&
           texts.size() < (1u << 20))
        texts.resize(texts.size() * 4);
    return found ? std::string(found->gr_name) : "番号 " + std::to_string(group);
}

bool In_Group(unsigned user, unsigned group) {
    struct passwd entry {};
    std::vector<char> texts;
    const struct passwd* found = User_Entry(static_cast<uid_t>(user), entry, texts);
    if (!found) return false;
    if (found->pw_gid == group) return true;
    std::vector<gid_t> groups(64);
    int count = static_cast<int>(groups.size());
    // A list too short for the groups fails and leaves the needed number in count. A failure that
    // asks for no more room ends the loop, which would otherwise never end.
    while (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
        if (count <= static_cast<int>(groups.size())) return false;
        groups.resize(static_cast<std::size_t>(count));
    }
    return std::find(groups.begin(), groups.begin() + count, static_cast<gid_t>(group)) !=
           groups.begin() + count;
}

}  // namespace common
