// The users and groups of the system as messages name them, and who belongs to a group: what a save that
// keeps who may write a file, and a message that says whose a file is, look up.
#pragma once

#include <string>

namespace common {

// The name of a user as a message gives it ("ユーザー " + name): its number ("番号 1234") where the system
// has no entry for it.
std::string User_Name(unsigned user);
// The name of a group, as a message gives it: its number ("番号 1234") where the system has none for it.
std::string Group_Name(unsigned group);
// Whether `user` belongs to `group`: its own group, or one it is listed in. A user the system has no entry
// for belongs to none.
bool In_Group(unsigned user, unsigned group);

}  // namespace common
