// Linked into every test program (valkaro_add_test): what the programs keep for their user beyond one run
// (the instance locks and the close sockets in XDG_RUNTIME_DIR; the file dialogs' settings in
// XDG_CONFIG_HOME; XDG_STATE_HOME, which no program of ours writes, for whatever a library keeps there) goes
// to folders of the test program's own, made fresh when it starts, and each test has state and runtime
// folders of its own, made as it starts and removed once it has ended. So no test sees another's record: not
// one of its own program's, nor one of a program that runs beside it, nor one left by an earlier run. A
// program a test starts inherits the test's folders.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {
namespace fs = std::filesystem;

// The variables of the folders kept apart for each test; the configuration stays the program's.
constexpr const char* State_Variable = "XDG_STATE_HOME";
constexpr const char* Runtime_Variable = "XDG_RUNTIME_DIR";
constexpr const char* Config_Variable = "XDG_CONFIG_HOME";

// A folder made anew, this user's alone (as a runtime folder must be), or the program stops.
fs::path Make_Own_Folder(const fs::path& path) {
    if (::mkdir(path.c_str(), 0700) != 0) {
        std::fprintf(stderr, "own_state_folders: cannot make %s (errno %d)\n", path.c_str(), errno);
        std::abort();
    }
    return path;
}

// Once set before main, a variable changed later keeps its place in the environment, so that a thread that
// reads the environment meanwhile (the font configuration's) reads the one value or the other.
void Set(const char* name, const fs::path& value) {
    ::setenv(name, value.c_str(), 1);
}

// The folders of the program, made before main and removed as it ends by exit, however it gets there (a
// death test's process, which ends by exit, among them); -1 until made.
pid_t made_in = -1;
fs::path& Root() {
    static fs::path root;
    return root;
}

// Only by the program that made the folder: a copy of it made by fork to run a piece of a test in another
// process leaves it to that program.
void Remove(const fs::path& folder) {
    if (::getpid() != made_in || folder.empty()) return;
    std::error_code ec;
    fs::remove_all(folder, ec);
}

class Own_State_Folders : public ::testing::EmptyTestEventListener {
  public:
    // Made before main, while the program has one thread: every variable is there before a thread starts.
    Own_State_Folders() {
        std::string pattern =
            (fs::temp_directory_path() / (std::string(program_invocation_short_name) + ".own-XXXXXX"))
                .string();
        if (!::mkdtemp(pattern.data())) {
            std::fprintf(stderr, "own_state_folders: cannot make %s (errno %d)\n", pattern.c_str(), errno);
            std::abort();
        }
        Root() = pattern;
        made_in = ::getpid();
        std::atexit([] { Remove(Root()); });
        program_state_ = Make_Own_Folder(Root() / "state");
        program_runtime_ = Make_Own_Folder(Root() / "run");
        Set(State_Variable, program_state_);
        Set(Runtime_Variable, program_runtime_);
        Set(Config_Variable, Make_Own_Folder(Root() / "config"));
    }

    void OnTestStart(const ::testing::TestInfo&) override {
        test_folder_ = Make_Own_Folder(Root() / std::to_string(++tests_));
        Set(State_Variable, Make_Own_Folder(test_folder_ / "state"));
        Set(Runtime_Variable, Make_Own_Folder(test_folder_ / "run"));
    }

    void OnTestEnd(const ::testing::TestInfo&) override {
        Set(State_Variable, program_state_);
        Set(Runtime_Variable, program_runtime_);
        Remove(test_folder_);
    }

  private:
    fs::path program_state_;
    fs::path program_runtime_;
    fs::path test_folder_;
    int tests_ = 0;
};

const bool own_state_folders = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new Own_State_Folders);
    return true;
}();

}  // namespace
