// The reading of a result file's text, driven beneath the grammar (result_file_grammar) for speed: the tags
// noted once for the three counting passes (in parts side by side), a large file's records filled in
// stretches that threads take in turn, the check that its bytes are CP932 on a thread beside the reading, and
// the memory of what has been read given back as the reading passes it. Whatever it does, the statement is
// the one the grammar reads in one go.
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string_view>
#include <thread>

#include "editor/model/result_file_grammar.h"

namespace editor {

// Whether the bytes of a large file are CP932, and their length decoded, found on a thread of its own while
// the file is read: the check and the reading each go through the whole file, so side by side they take the
// time of one. What the reading finds counts only once the check has found the bytes good (bytes that are
// not CP932 fail as they always did, with the codec's message), and the reading gives no memory back before.
class Cp932_Check {
  public:
    explicit Cp932_Check(std::string_view bytes);
    ~Cp932_Check() { Wait(); }
    Cp932_Check(const Cp932_Check&) = delete;
    Cp932_Check& operator=(const Cp932_Check&) = delete;

    // The result can be had without waiting.
    bool Finished() const { return finished_.load(std::memory_order_acquire); }
    // The check has found the bytes good (asked from any thread: what it found stays once it has finished).
    bool Found_Good() const { return Finished() && done_ && result_.has_value(); }
    // The length decoded, or nothing for bytes that are not CP932.
    const std::optional<std::size_t>& Result();

  private:
    void Wait() {
        if (thread_.joinable()) thread_.join();
    }
    std::string_view bytes_;
    std::optional<std::size_t> result_;
    bool done_ = false;
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

// The reading stops because the check found bytes that are not CP932.
struct Not_Cp932 {};

// Stretches that gave memory of the file back could not be read apart: the file is read again from disk, in
// one go.
struct Read_Again {};

// One reading of a text of the result file.
struct Text_Reading {
    // UTF-8, or the file's CP932 bytes when `cp932` (found good, or being found so by `check`).
    std::string_view text;
    bool cp932 = false;
    // The text's length decoded, which the limits count by; while `check` goes on, the length of the bytes,
    // which the decoded text is never shorter than.
    std::size_t decoded_size = 0;
    // The bytes are this reading's own: the filling pass hands the memory of those it has passed back to the
    // system.
    bool give_back = false;
    // The check of the bytes going on beside the reading, if any.
    Cp932_Check* check = nullptr;
    // The file can be read again: a text whose memory is given back may be read in stretches too, and where
    // they cannot be read apart after giving memory back, the reading throws Read_Again.
    bool read_again = false;
    const Reader_Dialect* dialect = &Editor_Dialect;
    // A record that ends before its item at the end of the file is no error.
    bool keep_cut_short = false;
    // A text of at least twice this many bytes has its records read in stretches of at least this size, taken
    // in turn by up to four threads side by side.
    std::size_t stretch_from = std::size_t{1} << 20;
};

// Reads the text into `state`: the counting passes, then the header and the records. Throws Read_Failure
// where the file is not what the grammar reads (`state.filling` tells whether the lists were sized), and
// Not_Cp932, Read_Again or std::bad_alloc as said above.
void Read_Result_Text(const Text_Reading& reading, Read_State& state);

}  // namespace editor
