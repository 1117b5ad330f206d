// One CP932 file written whole or not at all from Seq_Writer calls recorded on tapes. The caller records on
// Tape() and, between whole records, lets Piece_Done hand a full tape over. Worker threads, started once and
// kept for every stream of the process, replay the tapes into text and convert it to CP932, several tapes
// at once, and write the pieces to the temporary file in the order they were handed over, while the caller
// goes on computing. Finish makes the rest, taking on the caller's thread what no worker has begun rather
// than wait for one to wake, and puts the file in place. The bytes are those of one Seq_Writer over all the
// calls, converted by Utf8_To_Cp932_Lossy: a character CP932 cannot hold is written as "?", and Finish
// tells it in its notice, as Write_Cp932_File does.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/file_replace.h"
#include "common/seq_tape.h"

namespace common {

class Tape_File_Stream {
  public:
    // Has a thread make the temporary file; Ok() tells whether that went.
    explicit Tape_File_Stream(const std::filesystem::path& path);
    // A stream not finished leaves the file as it was.
    ~Tape_File_Stream();
    Tape_File_Stream(const Tape_File_Stream&) = delete;
    Tape_File_Stream& operator=(const Tape_File_Stream&) = delete;

    // False once opening or a write has failed; Finish then says why. Waits until the file is made.
    bool Ok();
    Seq_Tape& Tape() { return current_->tape; }
    // Call after a whole record: a tape that holds enough goes to a thread and recording goes on on an
    // empty one. Waits while many tapes are still to be written.
    void Piece_Done() {
        if (current_->tape.Size() >= next_mark_) Mark_Or_Hand_Over();
    }
    // Makes the text of what is left, waits until every piece is written and puts the file in place of the
    // old one.
    Write_Result Finish();

    // A tape of this size takes a thread a fraction of a millisecond to make into text: large enough that
    // handing it over costs little beside it, small enough to keep the threads going in step with the caller.
    static constexpr std::size_t Piece_Bytes = 256 * 1024;
    // The first tape is handed over at this size, and each after it at twice the size of the one before, up
    // to Piece_Bytes: what is left at the end, which the caller waits for, is then small in a short file
    // too, while a long one is handed over in pieces large enough that the threads seldom need waking.
    static constexpr std::size_t First_Piece_Bytes = 32 * 1024;
    // The end of a record on a tape is noted about every this many bytes, so that a tape can be cut there
    // into parts that threads make into text side by side: the run waits at its end for the text of its
    // last tapes, which one thread alone would make in a millisecond or more.
    static constexpr std::size_t Mark_Bytes = 16 * 1024;

    // A tape handed over, or a part of one, with the text made of it.
    struct Piece {
        Seq_Tape tape;
        // A part replays the stretch `begin` to `end` of the tape it was cut from, which is written after
        // it and so stays as it is until the part is made; a tape whose front parts were cut off replays
        // its own from `begin` on.
        const Seq_Tape* cut_from = nullptr;
        std::size_t begin = 0, end = 0;
        std::vector<std::size_t> marks;  // where records end on the tape, about every Mark_Bytes
        std::string text;     // its CP932 bytes once made
        bool taken = false;   // a thread is making its text, or has made it
        bool made = false;
        bool clean = true;    // every character of its text had its CP932 form
    };
    // What the stream shares with the jobs it gives the worker threads; a job that starts after the stream
    // is done with it finds nothing to do.
    struct Shared;

  private:
    void Mark_Or_Hand_Over();
    void Hand_Over();

    std::shared_ptr<Shared> shared_;
    std::unique_ptr<Piece> current_;  // the piece being recorded
    std::size_t next_mark_ = Mark_Bytes;  // the size of its tape at which a record's end is next noted
    std::size_t piece_bytes_ = First_Piece_Bytes;  // the size at which it is handed over
};

}  // namespace common
