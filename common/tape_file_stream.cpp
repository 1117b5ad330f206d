#include "common/tape_file_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "common/code_page.h"
#include "common/file_report.h"
#include "common/worker_threads.h"

namespace common {

using Piece = Tape_File_Stream::Piece;

struct Tape_File_Stream::Shared {
    explicit Shared(const std::filesystem::path& path) : path(path) {}

    const std::filesystem::path path;
    std::optional<File_Replacement> file;  // made by the first thread that writes
    std::mutex mutex;
    std::condition_variable room;  // the caller waits here for room, or for the last piece written
    std::deque<std::unique_ptr<Piece>> pieces;  // handed over and not yet written, in order
    std::size_t busy = 0;                       // jobs making or writing pieces now
    bool writing = false;                       // a thread is writing the pieces at the front
    std::size_t unflushed = 0;  // bytes written since a flush was last asked for (by the writing thread)
    int flush_fd = -1;          // a descriptor for a flush asked for and not yet begun
    bool flushing = false;      // a thread is setting the disk writing what is written
    int flush_error = 0;        // why a flush failed
    bool opened = false;        // the temporary file has been made, or making it has failed
    bool stopping = false;      // given up: the threads leave what is left
    bool closed = false;        // finished or given up: a job that starts now does nothing
    bool failed = false;
    bool replaced = false;  // a piece written had a character turned into "?" (by the writing thread)
};

namespace {

using Shared = Tape_File_Stream::Shared;

// Pieces handed over and not yet written, at most: enough to keep the threads busy, few enough to hold
// little memory.
constexpr std::size_t Max_Pieces = 16;
// Bytes written before the disk is asked to begin writing them: each request has a cost of its own beside
// the bytes, so a small file is left for Commit to flush at once.
constexpr std::size_t Flush_Bytes = 1024 * 1024;

void Make_Text(Piece& piece) {
    Seq_Writer w(std::move(piece.text));
    if (piece.cut_from) {
        piece.cut_from->Replay(w, piece.begin, piece.end);
    } else {
        piece.tape.Replay(w, piece.begin, piece.tape.Size());
    }
    piece.text = w.Take_Text();
    piece.clean = Utf8_To_Cp932_Lossy_In_Place(piece.text);
}

void Reset(Piece& piece) {
    piece.tape.Clear();
    piece.cut_from = nullptr;
    piece.begin = piece.end = 0;
    piece.marks.clear();
    piece.text.clear();
    piece.taken = piece.made = false;
    piece.clean = true;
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

// A tape is cut into no more parts than there are worker threads to make them, and the caller.
using Cut_Pieces = std::array<std::unique_ptr<Piece>, Max_Worker_Threads>;

// Cuts the front of `whole` off at the noted record ends nearest past `parts` equal shares of it, into
// parts - 1 pieces (fewer when it has fewer marks there) that replay those stretches of its tape, and leaves
// `whole` the last stretch. A tape too short to be worth the threads woken for its parts is left whole.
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
        piece->cut_from = &whole.tape;
        piece->begin = from;
        piece->end = end;
        cut[count++] = std::move(piece);
        from = end;
    }
    whole.begin = from;
    whole.marks.clear();
    return count;
}

void Work(const std::shared_ptr<Shared>& s);

// Has a worker thread take a piece and write what is made, or does it here where no thread can be had.
void Queue_Work(const std::shared_ptr<Shared>& s) {
    if (!Run_On_Worker([s] { Work(s); })) Work(s);
}

void Flush(Shared& s) {
    int fd;
    {
        std::lock_guard lock(s.mutex);
        fd = std::exchange(s.flush_fd, -1);
        if (fd < 0) return;  // dropped: the file's own flush, which comes next, does it all
        s.flushing = true;
    }
    // The disk is only set writing what the file holds so far: a flush that waited for it would commit the
    // file system's journal and empty the disk's cache each time, where Commit's one flush does both once
    // for the whole file, as a plain write of the same bytes does.
    const int error = ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE) == 0 ? 0 : errno;
    ::close(fd);
    std::lock_guard lock(s.mutex);
    s.flushing = false;
    if (error != 0 && s.flush_error == 0) {
        s.flush_error = error;
        s.failed = true;
    }
    s.room.notify_all();
}

// Takes the first piece no thread has taken, if any, and makes its text; its front parts go to the worker
// threads, woken by the thread that took it rather than by the caller as it hands the piece over. Called
// and returns with `lock` held.
bool Make_One(const std::shared_ptr<Shared>& s, std::unique_lock<std::mutex>& lock) {
    const auto untaken =
        std::find_if(s->pieces.begin(), s->pieces.end(), [](const auto& p) { return !p->taken; });
    if (untaken == s->pieces.end() || s->stopping || s->failed) return false;
    Piece* const piece = untaken->get();
    piece->taken = true;
    lock.unlock();
    Cut_Pieces cut;
    const std::size_t parts = Cut_Front_Parts(*piece, Worker_Thread_Count(), cut);
    if (parts != 0) {
        lock.lock();
        const auto at = std::find_if(s->pieces.begin(), s->pieces.end(),
                                     [piece](const auto& p) { return p.get() == piece; });
        s->pieces.insert(at, std::make_move_iterator(cut.begin()),
                         std::make_move_iterator(cut.begin() + static_cast<std::ptrdiff_t>(parts)));
        lock.unlock();
        for (std::size_t i = 0; i < parts; ++i) Queue_Work(s);
    }
    Make_Text(*piece);
    lock.lock();
    piece->made = true;
    return true;
}

// The made pieces at the front go to the file in their order, one writer at a time; a piece made while
// they are written is seen when the writer looks again. The first writer opens the file. Called and
// returns with `lock` held.
void Write_Front(const std::shared_ptr<Shared>& s, std::unique_lock<std::mutex>& lock) {
    while (!s->writing && !s->failed &&
           (!s->opened || (!s->stopping && !s->pieces.empty() && s->pieces.front()->made))) {
        s->writing = true;
        const bool may_flush = !s->flushing && s->flush_fd < 0;
        std::vector<std::unique_ptr<Piece>> written;
        while (!s->pieces.empty() && s->pieces.front()->made) {
            written.push_back(std::move(s->pieces.front()));
            s->pieces.pop_front();
        }
        lock.unlock();
        if (!s->file) s->file.emplace(s->path);
        for (const auto& p : written) {
            s->file->Append(p->text);
            s->unflushed += p->text.size();
            if (!p->clean) s->replaced = true;
        }
        // While the caller computes, another thread has the disk take what is written, and the pieces after
        // it go on being written meanwhile.
        int flush_fd = -1;
        if (may_flush && s->unflushed >= Flush_Bytes) {
            flush_fd = s->file->Duplicate_Descriptor();
            s->unflushed = 0;
        }
        const bool ok = s->file->Ok();
        // A tape whose parts were cut off is written after them: no thread replays it any more.
        for (auto& p : written) Pool().Give(std::move(p));
        lock.lock();
        s->writing = false;
        s->opened = true;
        if (!ok) s->failed = true;
        if (flush_fd >= 0) {
            s->flush_fd = flush_fd;
            lock.unlock();
            if (!Run_On_Worker([s] { Flush(*s); })) Flush(*s);
            lock.lock();
        }
    }
}

// Until `done`, this thread makes the pieces no worker has taken and writes what is made at the front, and
// waits only while the rest is under way on other threads: a worker woken for the work, or busy with other
// jobs, may take longer to begin it than it takes. Called and returns with `lock` held.
template <class Done>
void Help_Until(const std::shared_ptr<Shared>& s, std::unique_lock<std::mutex>& lock, Done done) {
    while (!done()) {
        if (Make_One(s, lock)) continue;
        Write_Front(s, lock);
        if (!done()) s->room.wait(lock);
    }
}

// A flush asked for and not begun is dropped: the file's own flush follows at once.
void Drop_Flush(Shared& s) {
    if (s.flush_fd >= 0) ::close(std::exchange(s.flush_fd, -1));
}

// True while a piece waits for a thread to take it.
bool Untaken_Left(const Shared& s) {
    return !s.stopping && !s.failed &&
           std::any_of(s.pieces.begin(), s.pieces.end(), [](const auto& p) { return !p->taken; });
}

// A worker thread's job: pieces made, and what is made at the front written, until no piece is left
// untaken. It looks for one last with the lock held until it counts itself out: a piece handed over while
// it is counted in is its to take (the caller does not wake another thread for it).
void Work(const std::shared_ptr<Shared>& s) {
    std::unique_lock lock(s->mutex);
    if (s->closed) return;
    ++s->busy;
    do {
        Make_One(s, lock);
        Write_Front(s, lock);
    } while (Untaken_Left(*s));
    --s->busy;
    s->room.notify_all();
}

}  // namespace

Tape_File_Stream::Tape_File_Stream(const std::filesystem::path& path)
    : shared_(std::make_shared<Shared>(path)), current_(Pool().Take()) {
    // Making the temporary file can take a file system a millisecond: a thread does it while the caller
    // begins computing.
    Queue_Work(shared_);
}

Tape_File_Stream::~Tape_File_Stream() {
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    s.stopping = true;
    Drop_Flush(s);
    // The jobs under way end; those not begun find the stream closed.
    s.room.wait(lock, [&s] { return s.busy == 0 && !s.flushing; });
    s.closed = true;
    for (auto& p : s.pieces) Pool().Give(std::move(p));
    s.pieces.clear();
    // An unfinished file goes now, not with the last job that held the shared part.
    s.file.reset();
    lock.unlock();
    Pool().Give(std::move(current_));
}

bool Tape_File_Stream::Ok() {
    std::unique_lock lock(shared_->mutex);
    // The file is made here when no thread has begun making it.
    Write_Front(shared_, lock);
    shared_->room.wait(lock, [this] { return shared_->opened; });
    return !shared_->failed;
}

void Tape_File_Stream::Mark_Or_Hand_Over() {
    const std::size_t size = current_->tape.Size();
    if (size >= piece_bytes_) {
        next_mark_ = Mark_Bytes;
        piece_bytes_ = std::min(2 * piece_bytes_, Piece_Bytes);
        Hand_Over();
        return;
    }
    current_->marks.push_back(size);
    next_mark_ = size + Mark_Bytes;
}

void Tape_File_Stream::Hand_Over() {
    Shared& s = *shared_;
    bool wake = false;
    {
        std::unique_lock lock(s.mutex);
        // With many pieces waiting, the threads are behind: this one makes pieces too until there is room.
        Help_Until(shared_, lock, [&s] { return s.pieces.size() < Max_Pieces || s.failed; });
        if (s.failed) {
            current_->tape.Clear();  // nothing more is written; Finish says why
            current_->marks.clear();
            return;
        }
        s.pieces.push_back(std::move(current_));
        // A thread at work on the stream takes the piece when it is done with what it holds; waking another
        // would cost this thread a system call for each piece.
        wake = s.busy == 0;
    }
    current_ = Pool().Take();
    if (wake) Queue_Work(shared_);
}

Write_Result Tape_File_Stream::Finish() {
    Shared& s = *shared_;
    // The last tape is made into text here, all but its last part by the threads, while they also finish
    // the pieces before it.
    if (Ok() && !current_->tape.Empty()) {
        Cut_Pieces cut;
        const std::size_t parts = Cut_Front_Parts(*current_, Worker_Thread_Count() + 1, cut);
        for (std::size_t i = 0; i < parts; ++i) {
            {
                std::lock_guard lock(s.mutex);
                s.pieces.push_back(std::move(cut[i]));
            }
            Queue_Work(shared_);
        }
        Make_Text(*current_);
    }
    {
        // What no worker has begun is made and written here, by a thread that has nothing else to do.
        std::unique_lock lock(s.mutex);
        Help_Until(shared_, lock, [&s] {
            Drop_Flush(s);
            return (s.pieces.empty() || s.failed) && s.busy == 0 && !s.flushing;
        });
        s.closed = true;
    }
    if (s.flush_error != 0) s.file->Fail(s.flush_error);
    if (Ok() && !current_->tape.Empty()) {
        s.file->Append(current_->text);
        if (!current_->clean) s.replaced = true;
    }
    Reset(*current_);
    Write_Result result = s.file->Commit();
    if (result.ok && s.replaced) Add_Notice(result.notice, Replaced_Characters_Notice(s.path));
    return result;
}

}  // namespace common
