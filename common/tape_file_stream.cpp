#include "common/tape_file_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <iterator>
#include <utility>
#include <vector>

#include "common/code_page.h"
#include "common/worker_threads.h"

namespace common {
namespace {

using Piece = Tape_File_Stream::Piece;

// Pieces handed over and not yet written, at most: enough to keep the threads busy, few enough to hold
// little memory.
constexpr std::size_t Max_Pieces = 16;
// Bytes written before the disk is asked to begin writing them: each request has a cost of its own beside
// the bytes, so a small file is left for Commit to flush at once.
constexpr std::size_t Flush_Bytes = 1024 * 1024;

void Make_Text(Piece& piece) {
    Seq_Writer w(std::move(piece.text));
    piece.tape.Replay(w);
    piece.text = w.Take_Text();
    Utf8_To_Cp932_Lossy_In_Place(piece.text);
}

void Reset(Piece& piece) {
    piece.tape.Clear();
    piece.marks.clear();
    piece.text.clear();
    piece.taken = piece.made = false;
}

// Pieces of finished streams, kept with their storage for the next: a run that grew its buffers afresh would
// pay a page fault for every page of its result again.
class Piece_Pool {
  public:
    std::unique_ptr<Piece> Take() {
        {
            std::lock_guard lock(mutex_);
            if (!free_.empty()) {
                std::unique_ptr<Piece> piece = std::move(free_.back());
                free_.pop_back();
                return piece;
            }
        }
        auto piece = std::make_unique<Piece>();
        // A tape is handed over once it passes Piece_Bytes: with room for the record that passes it, it
        // never grows (a copy of all it holds).
        piece->tape.Reserve(Tape_File_Stream::Piece_Bytes + Tape_File_Stream::Piece_Bytes / 4);
        piece->marks.reserve(Tape_File_Stream::Piece_Bytes / Tape_File_Stream::Mark_Bytes + 1);
        return piece;
    }
    void Give(std::unique_ptr<Piece> piece) {
        if (!piece) return;
        Reset(*piece);
        std::lock_guard lock(mutex_);
        if (free_.size() < Max_Pieces) free_.push_back(std::move(piece));
    }

  private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<Piece>> free_;
};

Piece_Pool& Pool() {
    static Piece_Pool pool;
    return pool;
}

// A tape is cut into no more parts than there are worker threads to make them.
using Cut_Pieces = std::array<std::unique_ptr<Piece>, Worker_Thread_Count>;

// Cuts the front of `whole` off at the noted record ends nearest past `parts` equal shares of it, into
// parts - 1 pieces (fewer when it has fewer marks there), and leaves `whole` the last part. A tape too short
// to be worth the threads woken for its parts is left whole.
std::size_t Cut_Front_Parts(Piece& whole, std::size_t parts, Cut_Pieces& cut) {
    const std::size_t size = whole.tape.Size();
    std::size_t count = 0;
    if (size < parts * Tape_File_Stream::Mark_Bytes) return count;
    std::size_t from = 0;
    auto mark = whole.marks.begin();
    for (std::size_t part = 1; part < parts && count < cut.size(); ++part) {
        const std::size_t share = size / parts * part;
        while (mark != whole.marks.end() && *mark < share) ++mark;
        if (mark == whole.marks.end() || *mark >= size) break;
        const std::size_t end = *mark++;
        std::unique_ptr<Piece> piece = Pool().Take();
        piece->tape.Append(whole.tape, from, end);
        cut[count++] = std::move(piece);
        from = end;
    }
    whole.tape.Drop_Front(from);
    whole.marks.clear();
    return count;
}

}  // namespace

Tape_File_Stream::Tape_File_Stream(const std::filesystem::path& path) : path_(path), current_(Pool().Take()) {
    // Making the temporary file can take a file system a millisecond: a thread does it while the caller
    // begins computing.
    jobs_ = 1;
    if (!Run_On_Worker([this] { Work(); })) Work();
}

Tape_File_Stream::~Tape_File_Stream() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    Wait_For_Work_Done();
    Pool().Give(std::move(current_));
    for (auto& p : pieces_) Pool().Give(std::move(p));
}

void Tape_File_Stream::Wait_For_Work_Done() {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return jobs_ == 0; });
}

bool Tape_File_Stream::Ok() {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return opened_; });
    return !failed_;
}

void Tape_File_Stream::Mark_Or_Hand_Over() {
    const std::size_t size = current_->tape.Size();
    if (size >= Piece_Bytes) {
        next_mark_ = Mark_Bytes;
        Hand_Over();
        return;
    }
    current_->marks.push_back(size);
    next_mark_ = size + Mark_Bytes;
}

void Tape_File_Stream::Hand_Over() {
    {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [this] { return pieces_.size() < Max_Pieces || failed_; });
        if (failed_) {
            current_->tape.Clear();  // nothing more is written; Finish says why
            current_->marks.clear();
            return;
        }
        pieces_.push_back(std::move(current_));
        ++jobs_;
    }
    current_ = Pool().Take();
    // Each job makes the text of one piece and writes what is made at the front.
    if (!Run_On_Worker([this] { Work(); })) Work();
}

void Tape_File_Stream::Work() {
    std::unique_lock lock(mutex_);
    const auto untaken =
        std::find_if(pieces_.begin(), pieces_.end(), [](const auto& p) { return !p->taken; });
    if (untaken != pieces_.end() && !stopping_ && !failed_) {
        Piece* const piece = untaken->get();
        piece->taken = true;
        lock.unlock();
        // Its front parts go to the other threads, woken from here rather than by the caller, which goes on
        // computing; this thread makes the last part.
        Cut_Pieces cut;
        const std::size_t parts = Cut_Front_Parts(*piece, Worker_Thread_Count, cut);
        if (parts != 0) {
            lock.lock();
            const auto at = std::find_if(pieces_.begin(), pieces_.end(),
                                         [piece](const auto& p) { return p.get() == piece; });
            pieces_.insert(at, std::make_move_iterator(cut.begin()),
                           std::make_move_iterator(cut.begin() + static_cast<std::ptrdiff_t>(parts)));
            jobs_ += parts;
            lock.unlock();
            for (std::size_t i = 0; i < parts; ++i)
                if (!Run_On_Worker([this] { Work(); })) Work();
        }
        Make_Text(*piece);
        lock.lock();
        piece->made = true;
    }
    // The made pieces at the front go to the file in their order, one writer at a time; a piece made while
    // they are written is seen when the writer looks again. The first writer opens the file.
    while (!writing_ && !failed_ &&
           (!opened_ || (!stopping_ && !pieces_.empty() && pieces_.front()->made))) {
        writing_ = true;
        const bool may_flush = !flushing_;
        std::vector<std::unique_ptr<Piece>> written;
        while (!pieces_.empty() && pieces_.front()->made) {
            written.push_back(std::move(pieces_.front()));
            pieces_.pop_front();
        }
        lock.unlock();
        if (!file_) file_.emplace(path_);
        for (const auto& p : written) {
            file_->Append(p->text);
            unflushed_ += p->text.size();
        }
        // While the caller computes, another thread has the disk take what is written, and the pieces after
        // it go on being written meanwhile.
        int flush_fd = -1;
        if (may_flush && unflushed_ >= Flush_Bytes) {
            flush_fd = file_->Duplicate_Descriptor();
            unflushed_ = 0;
        }
        const bool ok = file_->Ok();
        for (auto& p : written) Pool().Give(std::move(p));
        lock.lock();
        writing_ = false;
        opened_ = true;
        if (!ok) failed_ = true;
        if (flush_fd >= 0) {
            flushing_ = true;
            ++jobs_;
            lock.unlock();
            if (!Run_On_Worker([this, flush_fd] { Flush(flush_fd); })) Flush(flush_fd);
            lock.lock();
        }
    }
    --jobs_;
    // The lock is held while waking the caller: once it sees the work done, the stream may be gone.
    room_.notify_all();
}

void Tape_File_Stream::Flush(int fd) {
    // The disk is only set writing what the file holds so far: a flush that waited for it would commit the
    // file system's journal and empty the disk's cache each time, where Commit's one flush does both once
    // for the whole file, as a plain write of the same bytes does.
    const int error = ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE) == 0 ? 0 : errno;
    ::close(fd);
    std::lock_guard lock(mutex_);
    flushing_ = false;
    if (error != 0 && flush_error_ == 0) {
        flush_error_ = error;
        failed_ = true;
    }
    --jobs_;
    room_.notify_all();
}

Write_Result Tape_File_Stream::Finish() {
    // The last tape is made into text here, all but its last part by the threads, while they also finish
    // the pieces before it.
    if (Ok() && !current_->tape.Empty()) {
        Cut_Pieces cut;
        const std::size_t parts = Cut_Front_Parts(*current_, Worker_Thread_Count + 1, cut);
        for (std::size_t i = 0; i < parts; ++i) {
            {
                std::unique_lock lock(mutex_);
                pieces_.push_back(std::move(cut[i]));
                ++jobs_;
            }
            if (!Run_On_Worker([this] { Work(); })) Work();
        }
        Make_Text(*current_);
    }
    Wait_For_Work_Done();
    if (flush_error_ != 0) file_->Fail(flush_error_);
    if (Ok() && !current_->tape.Empty()) file_->Append(current_->text);
    Reset(*current_);
    return file_->Commit();
}

}  // namespace common
