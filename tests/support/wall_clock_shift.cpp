// Preloaded into a program a test starts (LD_PRELOAD), to move that program's wall clock as a clock set back
// or ahead moves it: the wall clock it reads (clock_gettime's CLOCK_REALTIME, time, gettimeofday) is
// WALL_CLOCK_SHIFT seconds (signed) off the system's. Its monotonic clock, and the times the system gives
// files, stay the system's.
#include <dlfcn.h>
#include <sys/time.h>
#include <time.h>

#include <cstdlib>

namespace {

long Shift() {
    static const long shift = [] {
        const char* text = std::getenv("WALL_CLOCK_SHIFT");
        return text ? std::strtol(text, nullptr, 10) : 0L;
    }();
    return shift;
}

using Clock_Gettime = int (*)(clockid_t, timespec*);

Clock_Gettime System_Clock_Gettime() {
    static const auto real = reinterpret_cast<Clock_Gettime>(::dlsym(RTLD_NEXT, "clock_gettime"));
    return real;
}

}  // namespace

extern "C" {

int clock_gettime(clockid_t clock, timespec* now) {
    const int result = System_Clock_Gettime()(clock, now);
    if (result == 0 && (clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE)) now->tv_sec += Shift();
    return result;
}

int gettimeofday(struct timeval* __restrict now, void* __restrict) {
    timespec wall{};
    if (clock_gettime(CLOCK_REALTIME, &wall) != 0) return -1;
    *now = {wall.tv_sec, wall.tv_nsec / 1000};
    return 0;
}

time_t time(time_t* now) {
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    if (now) *now = wall.tv_sec;
    return wall.tv_sec;
}

}  // extern "C"
