// The temporary file a save writes beside the file it replaces, and those that saves killed while they wrote
// left behind: a temporary file is made anew and locked while it is written, and only one that this user's
// save made and no process is writing is removed as a leftover.
#pragma once

#include <filesystem>
#include <string>

namespace common {

// Makes the temporary file of `pattern` (its last six characters "XXXXXX") anew, locked for as long as it is
// being written: a name where anything already stands (a link, a file) is never used. The lock is taken
// after the file is made; a leftover-removal of another save that took it first in between has removed the
// file, which is then made again. `pattern` holds the name made. -1 with errno set when no file can be made.
int Make_Locked_Temporary(std::string& pattern);

// Removes the temporary files a save of `leaf` in `folder` leaves behind when it is killed: ".leaf.tmp-" and
// six characters, made by this user. A save that is still writing its temporary file holds a lock on it
// (another program's save of the same file, say): only one that nobody has locked is a leftover. One that
// cannot be opened is left alone, and so is another user's file of such a name.
void Remove_Stale_Temporaries(const std::filesystem::path& folder, const std::string& leaf);

}  // namespace common
