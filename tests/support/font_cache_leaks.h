// For widget tests under LeakSanitizer: the font library keeps its caches for the life of the process; they
// are not this program's leaks. Include from any number of sources of one test program.
#pragma once

extern "C" __attribute__((used)) inline const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
