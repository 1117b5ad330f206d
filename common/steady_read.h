// The bytes of a price master or labour table taken only as one version of it, whole: once the file has
// stood still longer than a program that writes it in pieces pauses.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "common/file_version.h"
#include "common/regular_file.h"

namespace common {

// The raw bytes of a file as one version of it, whole. A program that writes a file where it stands, in
// pieces (emptied and written again, cut short, grown, or written over a piece at a time, pausing between
// pieces while it works out or fetches the next), leaves part of one version and part of another in it until
// it is done, and its times say nothing while it pauses: a reading in that moment would take the mix for a
// file. So the bytes are taken only when the file was the same before the read and after it (its device,
// inode, size and modification and change times), they are as many as its size, and the file had stood
// still (nothing changed it) for longer than such a writer pauses, `Steady_Read_Times::still_ns`:
// - a file whose change time says it has not changed for that long (an untouched file: read once, at once).
//   Every write moves the change time and nobody can set it back, where the modification time is any
//   program's to set (an archive unpacked, a copy that keeps times): a modification time ahead of the clock
//   while the change time is past says nothing, and the file is at rest. A change time ahead of the clock
//   (a clock set back since) says nothing either, and the file is watched;
// - a file this program wrote itself, or has read so before, and that is still that version
//   (Note_Own_Version), at once;
// - within a run (Steady_Read_Run), a file still as the run first found it, once it has stood still that
//   long since;
// - any other file is watched: read, and read again once it would have stood still that long, and taken
//   when it is then the same, bytes and times. Meanwhile the program's Steady_Read_Waiter tells the user.
// A file that does not stand still within `give_up_ns` is refused (`changed`) with a message naming the file.
// Otherwise the refusals and messages are those of Read_File_Bytes.
struct Steady_Read_Result {
    bool ok = false;
    std::string bytes;
    File_Version version;  // of the file the bytes were read from
    // Its change time then, which no program can set back: with `version`, what tells this version apart
    // from any later one.
    std::int64_t changed_ns = 0;
    bool changed = false;  // refused: the file did not stand still
    std::string message;
};
Steady_Read_Result Read_File_Steady(const std::filesystem::path& path,
                                    std::uintmax_t max_bytes = Default_Max_File_Bytes);
// A run of reads that waits for its files to stand still once at most, however many it reads and whatever
// their times say: a calculation reads its masters and tables one after the other, and a file whose times
// tell nothing (a clock set back since they were written) would otherwise be watched on its own, each
// after the last; so would files changed a moment ago with the clock right (a table set copied or unpacked
// just now), each still within a time step of the clock when its turn comes. The first look of the run that
// must watch a file notes the stamps (version and change time) of every regular file of its folder and of
// the folders beside it (the data folder and the table folders of a program folder) at one moment; a file
// found later in the run still in the stamp noted has stood still since that moment when its change time
// was then ahead of the clock, and since a time step after its change time otherwise. That first wait lasts
// until every file noted has stood still so long. So the files of the run wait together, once. Runs may be
// opened on any thread and nest: the run lasts until the last scope ends.
class Steady_Read_Run {
  public:
    Steady_Read_Run();
    ~Steady_Read_Run();
    Steady_Read_Run(const Steady_Read_Run&) = delete;
    Steady_Read_Run& operator=(const Steady_Read_Run&) = delete;
};
// The times of Read_File_Steady.
struct Steady_Read_Times {
    // How long a file must have stood still to be read: longer than a program that writes a file in pieces
    // pauses between them (for what it works out, fetches or waits for: up to a second, over a network share
    // or on a busy machine), with half a second to spare for such a writer woken late. A file left alone is
    // read at once when its change time is that and a time step old (3.5 s); a calculation started just
    // after another program saved a master waits up to that long, once.
    std::int64_t still_ns = 1'500'000'000;
    // How long a file may go on changing before it is refused: several such writes one after the other.
    std::int64_t give_up_ns = 10'000'000'000;
    // How far a file's times may lag behind the change they stand for: the coarsest clock a file system
    // keeps them by (two seconds), so that a change in the same tick is not taken for an older one.
    std::int64_t time_step_ns = 2'000'000'000;
};
// Sets the times (tests, which cannot wait seconds, and set them back to Steady_Read_Times{}).
void Set_Steady_Read_Times(const Steady_Read_Times& times);
// Notes that this program has just written the file at `path` itself and put `written` in place (a master or
// a labour table its own window saved): a version a program puts in place whole is one version, and
// Read_File_Steady reads it at once for as long as it is still that version.
void Note_Own_Version(const std::filesystem::path& path, const File_Version& written);
// What a program does while Read_File_Steady waits for a file to stand still: `wait` waits `ns`
// nanoseconds (by a monotonic clock) and may tell the user, naming the file; `done` follows once the read
// that waited has ended, whichever way. Without one (an empty `wait`) the thread sleeps, telling nobody.
// A program with a window sets one so that the window goes on drawing and says why the work waits.
struct Steady_Read_Waiter {
    std::function<void(const std::filesystem::path& path, std::int64_t ns)> wait;
    std::function<void()> done;
};
void Set_Steady_Read_Waiter(Steady_Read_Waiter waiter);
// Sets what is called between the read of a file's bytes and the look at the file after them (tests, which
// cannot time a write inside a read); an empty one calls nothing.
void Set_Steady_Read_Hook(std::function<void(const std::filesystem::path&)> hook);

}  // namespace common
