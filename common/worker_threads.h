// A few worker threads for the work a program hands off while it goes on computing (the result file's
// text, its writing and flushing, freeing what a run is done with). They are started as work comes and kept
// until the process ends: starting a thread costs as much as the work handed to it.
#pragma once

#include <cstddef>
#include <functional>

namespace common {

// The most worker threads a program starts: the caller computes on one core, these keep up with it on
// others.
inline constexpr std::size_t Worker_Thread_Count = 3;

// Runs `job` on a worker thread. False when no thread could be started: the job was not taken, and the
// caller does the work itself.
bool Run_On_Worker(std::function<void()> job);

// Returns once every job handed to the workers so far has ended: at once when none is queued or running.
void Wait_For_Workers();

}  // namespace common
