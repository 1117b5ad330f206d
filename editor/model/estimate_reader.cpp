#include "editor/model/estimate_reader.h"

#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "common/code_page.h"
#include "common/dates.h"
#include "common/file_io.h"
#include "common/file_limits.h"
#include "common/numbers.h"
#include "common/seq_file.h"
#include "common/worker_threads.h"
#include "editor/model/editor_utils.h"
#include "editor/model/field_scanner.h"
#include "editor/model/item_amount.h"

namespace editor {

namespace {

constexpr const char* Read_Error_Title = "入力データチェック";
constexpr const char* Read_Error_Tail = "にエラーがありました。終了します。";
constexpr int Header_Blocks = 10;
constexpr int Header_Fields = Header_Blocks * 11;
constexpr std::size_t Line_Fields = 9;
constexpr std::size_t Breakdown_Row_Fields = 12;
constexpr std::size_t Comment_Line_Fields = 23;
// The largest result file read: far above any statement.
constexpr std::uintmax_t Max_File_Bytes = 256u << 20;
constexpr const char* Out_Of_Memory = "ファイルを読むためのメモリが足りません";
// A file of this size or more is checked for CP932 on a thread of its own while it is read; below it, a
// thread would cost more than it saves.
constexpr std::size_t Check_Beside_From = std::size_t{1} << 20;
// The most threads a file's records are read on side by side (Reader_Switches::stretch_from), and the
// stretches cut for each: records cost unequal time, so a thread that is done early takes the next stretch
// left instead of waiting for the slowest share.
constexpr std::size_t Max_Stretch_Threads = 4;
constexpr std::size_t Stretches_Per_Thread = 4;
// A file of this size or more is read into memory mapped for it alone, on huge pages
// (common::Read_File_Mapped). The heap maps a block this large afresh every time (glibc's mmap threshold
// goes no higher), a 4 KB page fault at a time; a smaller file mostly reads into memory the heap holds.
constexpr std::uintmax_t Map_From = std::uintmax_t{32} << 20;

// The lists a file may make the reader allocate before it fills them, beyond what the records
// themselves bring: far above any statement, low enough that a damaged count cannot exhaust memory.
constexpr std::size_t Fixed_List_Budget = 16u << 20;

// The 15 correction pairs an item holds now, in place order.
Correction_Pairs Own_Pairs(const Item_Texts& item) {
    Correction_Pairs own;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(Pair_Count); ++k) {
        own.Labels[k] = item.Corr_Labels(k);
        own.Rates[k] = item.Corr_Rates(k);
    }
    return own;
}

// Whether the bytes of a large file are CP932, and their length decoded, found on a thread of its own while
// the file is read: the check and the reading each go through the whole file, so side by side they take the
// time of one. What the reading finds counts only once the check has found the bytes good (bytes that are
// not CP932 fail as they always did, with the codec's message), and the reading gives no memory back before.
class Cp932_Check {
  public:
    explicit Cp932_Check(std::string_view bytes) : bytes_(bytes) {
        try {
            thread_ = std::thread([this] {
                try {
                    result_ = common::Cp932_Utf8_Size(bytes_);
                    done_ = true;
                } catch (const std::bad_alloc&) {
                    // Checked again where the result is asked for.
                }
                finished_.store(true, std::memory_order_release);
            });
        } catch (const std::system_error&) {
            // No thread to be had: checked where the result is asked for.
            finished_.store(true, std::memory_order_release);
        }
    }
    ~Cp932_Check() { Wait(); }
    Cp932_Check(const Cp932_Check&) = delete;
    Cp932_Check& operator=(const Cp932_Check&) = delete;

    // The result can be had without waiting.
    bool Finished() const { return finished_.load(std::memory_order_acquire); }
    // The check has found the bytes good (asked from any thread: what it found stays once it has finished).
    bool Found_Good() const { return Finished() && done_ && result_.has_value(); }
    // The length decoded, or nothing for bytes that are not CP932.
    const std::optional<std::size_t>& Result() {
        Wait();
        if (!done_) {
            result_ = common::Cp932_Utf8_Size(bytes_);
            done_ = true;
        }
        return result_;
    }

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

// A tag that the counting passes read a number after ("$K", "$M" and "$T" in either case), with that number
// and what the passes compare the tag with.
struct Noted_Tag {
    char letter;  // 'K', 'M' or 'T'
    bool exact;   // the tag is "$M000" (an M) or "$T000" (a T)
    std::int16_t number;
};

// The counting passes over the tags found by one pass through the file, instead of three. It takes the
// place of a Field_Stream in them: each tag reads as a text that compares as the tag does ("$K", "$M000",
// "$M", ...) and the number after it as it was read. It is used only where a pass through Field_Stream would
// read the same: where it would have to say why it stops, the passes are made again through the file.
class Tag_Replay {
  public:
    struct Gives_Up {};

    explicit Tag_Replay(const std::vector<Noted_Tag>& tags) : tags_(tags) {}
    void Rewind() { next_ = 0; }
    bool At_End() const { return next_ >= tags_.size(); }
    void Skip_To_Tag() {}
    std::string_view View(const char*) {
        const Noted_Tag& tag = tags_[next_++];
        switch (tag.letter) {
            case 'K':
                return "$K";
            case 'M':
                return tag.exact ? Own_Row_Code : "$M";
            default:
                return tag.exact ? Lump_Code : "$T";
        }
    }
    std::int16_t Integer(const char*) { return tags_[next_ - 1].number; }
    [[noreturn]] void Fail(const char*, const char*) const { throw Gives_Up{}; }

  private:
    const std::vector<Noted_Tag>& tags_;
    std::size_t next_ = 0;
};

// Everything one reading produces; moved into the model only when the whole file was read.
struct Read_State {
    std::vector<Estimate_Table> tables;
    std::array<Header_Domain_Block, 11> head_blocks{};
    Statement_Head_Block statement_head;
    std::string corr15_flag = "OFF";
    std::int32_t progress_scale = 0;
    std::string work_path;  // for the scratch reset
    bool filling = false;   // the counting passes are done and every list is sized
};

// A stretch of the records filled on a thread of its own, apart from the statement: the items its records
// make, and the texts they give their table and row (of which the last record of each counts). The
// statement takes them once every stretch has been read, in file order. A stretch reads just as one reading
// from the start of the file would where it begins at a record's first field and none of its records meets
// an item an earlier stretch made; otherwise the file is read in one go.
struct Record_Stretch {
    using Entry = Index_List<Estimate_Item>::value_type;
    // The items made for one list, by rising number (records mostly make a row's items in that order, so
    // each is added at the end). An entry is empty once the statement has taken it.
    using Made = std::vector<std::unique_ptr<Entry>>;
    struct Texts {
        std::string code;
        std::int32_t no = 0;
        std::string name;
    };

    std::size_t begin = 0, end = 0;  // where its first record begins, and the record after its last
    std::unordered_map<Index_List<Estimate_Item>*, Made> made;
    Index_List<Estimate_Item>* last_list = nullptr;  // the list an item was last made for, and its items
    Made* last_made = nullptr;
    std::unordered_map<Estimate_Table*, Texts> tables;
    std::unordered_map<Estimate_Row*, Texts> rows;
    bool corr15 = false;
    bool read = false;         // read up to `end` exactly, every record whole
    std::size_t released = 0;  // the bytes of the stretch before this offset were given back
    bool gave_back = false;
};

// A record that writes what belongs to the whole table (a comment, a table without rows): the stretches are
// given up and the file read in one go.
struct Not_Apart {};

// Stretches that gave memory of the file back could not be read apart: the file is read again from disk, in
// one go.
struct Read_Again {};

// The processors this process may run on.
std::size_t Processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return static_cast<std::size_t>(CPU_COUNT(&set));
}

// The parts a text's fields are first looked through in side by side: as many as its records are read on.
std::size_t Text_Parts(std::size_t size, const Reader_Switches& switches) {
    const std::size_t parts =
        std::min({Max_Stretch_Threads, Processors(), size / std::max<std::size_t>(switches.stretch_from, 1)});
    return parts < 2 ? 1 : parts;
}

class Result_File_Reader {
  public:
    // `text` is UTF-8, or CP932 bytes found good when `cp932` (`decoded_size` is then its length decoded).
    // With `give_back` the filling pass hands the memory of the bytes it has passed back to the system.
    // With a `check` still going on, `decoded_size` is the length of the bytes, which the decoded text is
    // never shorter than.
    // With `read_again`, a file whose memory is given back may be read in stretches too: where they cannot be
    // read apart after giving memory back, the reading throws Read_Again.
    Result_File_Reader(std::string_view text, bool cp932, std::size_t decoded_size, bool give_back,
                       const std::string& path, const Reader_Switches& switches, Read_State& state,
                       Cp932_Check* check, bool read_again = false)
        : read_again_(read_again),
          text_(text),
          decoded_size_(decoded_size),
          check_(check),
          give_back_(give_back),
          tokens_(text, Text_Parts(text.size(), switches)),
          path_(path),
          switches_(switches),
          state_(state) {
        tokens_.strict_numbers = switches.strict_numbers;
        tokens_.cp932 = cp932;
    }

    void Read() {
        // The counting passes read only tags and the numbers after them: one pass notes them, and the three
        // go over what it noted. A file where that might read otherwise (a number read that goes on with
        // list input, a tag where a number is due, a count that stops the reading) is passed three times.
        bool counted = false;
        if (std::vector<Noted_Tag> tags; Note_Tags(tags)) {
            try {
                Tag_Replay replay(tags);
                Count_Tables(replay);
                replay.Rewind();
                Count_Rows(replay);
                replay.Rewind();
                Count_Items(replay);
                counted = true;
            } catch (const Tag_Replay::Gives_Up&) {
                budget_used_ = 0;
            }
        }
        if (!counted) {
            auto pass = [&](auto count) {
                Field_Stream in(tokens_);
                Skip_Header(in);
                count(in);
            };
            pass([&](Field_Stream& in) { Count_Tables(in); });
            pass([&](Field_Stream& in) { Count_Rows(in); });
            pass([&](Field_Stream& in) { Count_Items(in); });
        }
        const std::vector<std::size_t> cuts = Stretch_Cuts();
        // What the counting passes alone used is let go before the filling pass builds the statement.
        tokens_.Drop_Tags();
        Fill(cuts);
    }

  private:
    // A reader of one stretch of the records, sharing the fields of the file with `whole`.
    Result_File_Reader(const Result_File_Reader& whole, Record_Stretch& stretch)
        : text_(whole.text_),
          decoded_size_(whole.decoded_size_),
          check_(whole.check_),
          give_back_(whole.give_back_),
          tokens_(whole.tokens_),
          path_(whole.path_),
          switches_(whole.switches_),
          state_(whole.state_),
          stretch_(&stretch) {}

    // Where the stretches of a large file's records may begin: a table tag near each equal share of the
    // file. None where the records are read in one go: a small file, one whose memory is given back as it
    // is passed and that cannot be read again, and where a comment record writes to the item read before it.
    std::vector<std::size_t> Stretch_Cuts() const {
        std::vector<std::size_t> cuts;
        if ((give_back_ && !read_again_) || switches_.comment_fields_to_current_item)
            return cuts;
        const std::size_t size = text_.size();
        const std::size_t most = size / std::max<std::size_t>(switches_.stretch_from, 1);
        if (std::min({Max_Stretch_Threads, Processors(), most}) < 2) return cuts;
        const std::size_t stretches = std::min(Max_Stretch_Threads * Stretches_Per_Thread, most);
        for (std::size_t k = 1; k < stretches; ++k) {
            const std::size_t cut = tokens_.Next_Table_Tag(size / stretches * k);
            if (cut < size && (cuts.empty() || cut > cuts.back())) cuts.push_back(cut);
        }
        return cuts;
    }

    // The records from `begin` read in stretches that end at the cuts, side by side, and taken into the
    // statement; false, and the statement as it was, where they could not be read apart.
    bool Fill_Apart(std::size_t begin, const std::vector<std::size_t>& cuts) {
        std::vector<Record_Stretch> stretches(1);
        stretches[0].begin = begin;
        for (std::size_t cut : cuts) {
            if (cut <= stretches.back().begin) continue;
            stretches.back().end = cut;
            stretches.emplace_back().begin = cut;
        }
        stretches.back().end = text_.size();
        if (stretches.size() < 2) return false;
        // Each thread, this one too, takes the next stretch no thread has taken until none is left. A stretch
        // read whole before the check beside the reading had found the bytes good could not give back what is
        // left of its bytes: such stretches are kept, and the first thread to end a stretch after the check
        // has done gives back what they hold (a loaded machine may run the check behind the reading, and the
        // stretches would otherwise hold their bytes until the statement is done).
        std::mutex kept_mutex;
        std::vector<Record_Stretch*> kept;
        auto read = [this, &stretches, &kept_mutex, &kept](std::size_t k) noexcept {
            Record_Stretch& stretch = stretches[k];
            Read_Stretch(stretch);
            if (!give_back_ || !check_) return;
            const bool good = check_->Found_Good();
            std::lock_guard<std::mutex> lock(kept_mutex);
            try {
                if (stretch.read && !good) kept.push_back(&stretch);
            } catch (const std::bad_alloc&) {
                // Its bytes are held until the statement is done.
            }
            if (!good) return;
            for (Record_Stretch* held : kept) Give_Back_Read(*held);
            kept.clear();
        };
        common::Run_Parts(stretches.size(), std::min(Max_Stretch_Threads, Processors()) - 1, read);
        if (give_back_ && check_ && check_->Found_Good())
            for (Record_Stretch* held : kept) Give_Back_Read(*held);
        bool taken = true;
        for (const Record_Stretch& stretch : stretches) taken = taken && stretch.read;
        taken = taken && Take_Stretches(stretches);
        if (!taken)
            for (const Record_Stretch& stretch : stretches)
                if (stretch.gave_back) throw Read_Again{};
        return taken;
    }

    // Reads the records of one stretch; never throws (a stretch that cannot be read is marked so).
    void Read_Stretch(Record_Stretch& stretch) const noexcept {
        try {
            Result_File_Reader reader(*this, stretch);
            Field_Stream in(reader.tokens_, stretch.begin);
            std::int32_t r = 0, n = 0;
            while (!in.At_End() && in.Offset() < stretch.end) {
                reader.fresh_.clear();
                reader.Read_Record(in, r, n);
                reader.Give_Lines();
            }
            stretch.read = in.Offset() == stretch.end && !in.Listing();
            // What is left of a stretch read whole is not held until the statement is done: a file is read in
            // many stretches, and each would keep up to a megabyte.
            if (stretch.read && give_back_) reader.Give_Back_Stretch(stretch.end, 0);
        } catch (...) {
            // A damaged record, a record that belongs to the whole table, no memory: the reading in one go
            // meets the same and says so.
            stretch.read = false;
        }
    }

    // The items and texts of the stretches put in the statement in file order; false, and the statement as
    // it was, where a stretch made an item an earlier one had made (or one out of its list's range).
    bool Take_Stretches(std::vector<Record_Stretch>& stretches) {
        // Each item is asked for a few places before the list reads its number: the threads that made the
        // items have left them in caches of their own, or none.
        constexpr std::size_t Ahead = 8;
        for (Record_Stretch& stretch : stretches)
            for (auto& [list, made] : stretch.made)
                for (std::size_t k = 0; k < made.size(); ++k) {
                    if (k + Ahead < made.size()) __builtin_prefetch(made[k + Ahead].get());
                    if (!list->Adopt(made[k])) {
                        // The lists held nothing before the records: each is emptied again.
                        for (Record_Stretch& taken : stretches)
                            for (auto& [undo_list, undo_made] : taken.made)
                                undo_list->Reset(undo_list->Upper());
                        return false;
                    }
                }
        for (Record_Stretch& stretch : stretches) {
            for (auto& [table, texts] : stretch.tables) {
                table->Domain_Code = std::move(texts.code);
                table->Domain_No = texts.no;
                table->Domain_Name = std::move(texts.name);
            }
            for (auto& [row, texts] : stretch.rows) {
                row->Row_Code = std::move(texts.code);
                row->Row_No = texts.no;
                row->Row_Name = std::move(texts.name);
            }
            if (stretch.corr15) state_.corr15_flag = "ON";
        }
        return true;
    }

    // The tags the counting passes read a number after, with that number; false where the passes must go
    // through the file themselves.
    bool Note_Tags(std::vector<Noted_Tag>& tags) const {
        const std::size_t count = tokens_.Tag_Count();
        const std::size_t parts = Text_Parts(text_.size(), switches_);
        if (parts < 2 || count < 2 * parts) return Note_Tags_From(0, Not_Noted, tags, nullptr);
        // The noted fields in equal shares side by side. A share counts where the pass before it ends at the
        // share's first noted field, as the pass in one go comes to it: from there the two read the same.
        struct Share {
            std::vector<Noted_Tag> tags;
            std::size_t end = 0;
            bool read = false;
        };
        std::vector<Share> shares(parts);
        auto note = [&](std::size_t k) noexcept {
            const std::size_t first = count / parts * k;
            const std::size_t last = k + 1 < parts ? count / parts * (k + 1) : Not_Noted;
            try {
                shares[k].read = Note_Tags_From(first, last, shares[k].tags, &shares[k].end);
            } catch (const std::bad_alloc&) {
                shares[k].read = false;
            }
        };
        common::Run_Parts(parts, parts - 1, note);
        std::size_t noted = 0;
        for (std::size_t k = 0; k < parts; ++k) {
            if (!shares[k].read || (k > 0 && shares[k - 1].end != count / parts * k)) return false;
            noted += shares[k].tags.size();
        }
        tags.reserve(noted);
        for (Share& share : shares) {
            tags.insert(tags.end(), share.tags.begin(), share.tags.end());
            std::vector<Noted_Tag>().swap(share.tags);
        }
        return true;
    }
    static constexpr std::size_t Not_Noted = std::numeric_limits<std::size_t>::max();

    // Note_Tags from the noted field `first` on (the header passed first when it is 0), up to the first noted
    // field the pass comes to at `last` or after, whose place among them goes to `end`.
    bool Note_Tags_From(std::size_t first, std::size_t last, std::vector<Noted_Tag>& tags,
                        std::size_t* end) const {
        try {
            tags.reserve(std::min(last, tokens_.Tag_Count()) - first);
            Field_Stream in(tokens_);
            if (first == 0)
                Skip_Header(in);
            else
                in.Restore({tokens_.Tag_Begin(first), first, std::nullopt, 0});
            for (in.Skip_To_Tag(); !in.At_End(); in.Skip_To_Tag()) {
                if (in.Tag_Cursor() >= last) break;
                const std::string_view field = in.View("field");
                const char letter = Tag_Is(field, 'K')   ? 'K'
                                    : Tag_Is(field, 'M') ? 'M'
                                    : Tag_Is(field, 'T') ? 'T'
                                                         : 0;
                if (!letter) continue;
                // The pass that reads no number after the tag looks at the next field as a tag.
                if (in.At_End() || in.At_Noted_Tag()) return false;
                const std::int16_t number = in.Integer("number");
                if (in.Listing()) return false;
                tags.push_back({letter, field == (letter == 'M' ? Own_Row_Code : Lump_Code), number});
            }
            if (end) *end = in.Tag_Cursor();
            return true;
        } catch (const Read_Failure&) {
            return false;
        }
    }

    template <class Stream>
    Estimate_Table& Table(std::int32_t t, Stream& in) {
        if (t < 0 || static_cast<std::size_t>(t) >= state_.tables.size())
            in.Fail("table number", "no such table");
        return state_.tables[static_cast<std::size_t>(t)];
    }
    template <class Stream>
    Estimate_Row& Row(Estimate_Table& table, std::int32_t r, Stream& in) {
        if (r < 0 || r > table.Row_Count || static_cast<std::size_t>(r) >= table.Rows.size())
            in.Fail("row number", "no such row");
        return table.Rows[static_cast<std::size_t>(r)];
    }
    // The item at `n`. One the file makes is made without the one empty line and expense line an item
    // starts with, for its record gives it its own mostly: it is noted to have them given at the end of
    // the record where the record has not (Give_Lines).
    Estimate_Item& Item(Index_List<Estimate_Item>& list, std::int32_t n, Field_Stream& in) {
        if (!list.In_Range(n)) in.Fail("item number", "no such item");
        if (stretch_) return Stretch_Item(list, n);
        if (Estimate_Item* found = list.Find(n)) return *found;
        fresh_.reserve(fresh_.size() + 1);
        Estimate_Item& made = list.Emplace(n, Estimate_Item::Without_Lines{});
        fresh_.push_back(&made);
        return made;
    }
    // The item at `n` of a stretch: one its records made, or one made now apart from the list.
    Estimate_Item& Stretch_Item(Index_List<Estimate_Item>& list, std::int32_t n) {
        if (stretch_->last_list != &list) {
            stretch_->last_made = &stretch_->made[&list];
            stretch_->last_list = &list;
        }
        Record_Stretch::Made& made = *stretch_->last_made;
        const auto at = made.empty() || made.back()->first < n
                            ? made.end()
                            : std::lower_bound(made.begin(), made.end(), n,
                                               [](const std::unique_ptr<Record_Stretch::Entry>& entry,
                                                  std::int32_t wanted) { return entry->first < wanted; });
        if (at != made.end() && (*at)->first == n) return (*at)->second;
        fresh_.reserve(fresh_.size() + 1);
        Estimate_Item& item = (*made.insert(at, std::make_unique<Record_Stretch::Entry>(
                                                    std::piecewise_construct, std::forward_as_tuple(n),
                                                    std::forward_as_tuple(Estimate_Item::Without_Lines{}))))
                                  ->second;
        fresh_.push_back(&item);
        return item;
    }
    static void Skip_Header(Field_Stream& in) {
        for (int i = 0; i < Header_Fields; ++i) in.Skip("header");
    }
    template <class Stream>
    void Charge(std::size_t bytes, Stream& in) {
        budget_used_ += bytes;
        if (budget_used_ > Fixed_List_Budget + 64 * decoded_size_ && check_) {
            // Past the budget of the bytes: the decoded length decides.
            const std::optional<std::size_t> decoded = check_->Result();
            if (!decoded) throw Not_Cp932{};
            decoded_size_ = *decoded;
            check_ = nullptr;
        }
        if (budget_used_ > Fixed_List_Budget + 64 * decoded_size_)
            in.Fail("counts", "the numbers in the file call for more lists than memory allows");
    }

    // Pass 1: the number of table records and the highest table number. The header is passed over as in
    // the other passes: a heading text the estimator typed, such as one beginning "$K", is no table record.
    template <class Stream>
    void Count_Tables(Stream& in) {
        std::int32_t records = 0;
        std::int16_t highest = 0;
        for (in.Skip_To_Tag(); !in.At_End(); in.Skip_To_Tag()) {
            std::string_view field = in.View("field");
            if (!Tag_Is(field, 'K')) continue;
            ++records;
            if (switches_.max_table_records > 0 && records > switches_.max_table_records)
                in.Fail("table records", "more records than the progress scale can count");
            std::int16_t t = in.Integer("table number");
            if (t > highest) highest = t;
        }
        Charge(static_cast<std::size_t>(highest + 1) * sizeof(Estimate_Table), in);
        state_.tables.assign(static_cast<std::size_t>(highest) + 1, Estimate_Table{});
        state_.progress_scale = 2 * records;
    }

    // Pass 2: the highest row number of each table.
    template <class Stream>
    void Count_Rows(Stream& in) {
        std::int32_t t = 0;
        for (in.Skip_To_Tag(); !in.At_End(); in.Skip_To_Tag()) {
            std::string_view field = in.View("field");
            if (Tag_Is(field, 'K')) {
                t = in.Integer("table number");
            } else if (Tag_Is(field, 'M')) {
                std::int16_t r = in.Integer("row number");
                Estimate_Table& table = Table(t, in);
                if (r > table.Row_Count) table.Row_Count = r;
            }
        }
        for (std::size_t t_index = 1; t_index < state_.tables.size(); ++t_index) {
            Estimate_Table& table = state_.tables[t_index];
            Charge(static_cast<std::size_t>(table.Row_Count + 1) * sizeof(Estimate_Row), in);
            table.Rows.assign(static_cast<std::size_t>(table.Row_Count) + 1, Estimate_Row{});
            table.Breakdown_Row_Index.assign(1, 0);
            table.Breakdown_Item_Index.assign(1, 0);
        }
    }

    // Pass 3: the highest item number of each row and the rows with a lump item.
    template <class Stream>
    void Count_Items(Stream& in) {
        std::int32_t t = 0, r = 0;
        std::string row_code;
        for (in.Skip_To_Tag(); !in.At_End(); in.Skip_To_Tag()) {
            std::string_view field = in.View("field");
            if (Tag_Is(field, 'K')) {
                t = in.Integer("table number");
            } else if (Tag_Is(field, 'M')) {
                row_code = field;
                if (field == Own_Row_Code) Table(t, in).Table_Item.Type_Code = Own_Row_Code;
                r = in.Integer("row number");
            } else if (Tag_Is(field, 'T')) {
                std::int16_t n = in.Integer("item number");
                Estimate_Table& table = Table(t, in);
                if (row_code == Own_Row_Code && field == Lump_Code) {
                    table.Table_Item.Lines.assign(1, Estimate_Line{});
                } else if (row_code == Own_Row_Code) {
                    Estimate_Row& first = Row(table, 1, in);
                    if (n > first.Item_Count) first.Item_Count = n;
                } else if (field == Lump_Code) {
                    Row(table, r, in).Base_Item_Count = r;
                } else {
                    Estimate_Row& row = Row(table, r, in);
                    if (n > row.Item_Count) row.Item_Count = n;
                }
            }
        }
        for (std::size_t t_index = 1; t_index < state_.tables.size(); ++t_index) {
            Estimate_Table& table = state_.tables[t_index];
            for (std::int32_t row_no = 1; row_no <= table.Row_Count; ++row_no) {
                Estimate_Row& row = table.Rows[static_cast<std::size_t>(row_no)];
                row.Items.Reset(row.Item_Count);
                row.Base_Items.Reset(row.Base_Item_Count);
                if (static_cast<std::int64_t>(table.Breakdown_Row_Index.size()) - 1 < row.Item_Count) {
                    Charge(2 * sizeof(std::int32_t) * static_cast<std::size_t>(row.Item_Count + 1), in);
                    table.Breakdown_Row_Index.assign(static_cast<std::size_t>(row.Item_Count) + 1, 0);
                    table.Breakdown_Item_Index.assign(static_cast<std::size_t>(row.Item_Count) + 1, 0);
                }
            }
        }
    }

    // The filling pass: the header, then the records to the end of the file (in stretches side by side
    // where `cuts` gives their places and they can be read so).
    void Fill(const std::vector<std::size_t>& cuts) {
        state_.filling = true;
        Field_Stream in(tokens_);
        Read_Header(in);
        std::int32_t r = 0, n = 0;  // carried from record to record (the comment record uses them)
        fresh_.reserve(8);
        if (!cuts.empty() && !in.Listing() && Fill_Apart(in.Offset(), cuts)) return;
        while (!in.At_End()) {
            fresh_.clear();
            try {
                Read_Record(in, r, n);
            } catch (...) {
                // A file cut short keeps what was read: its items are whole.
                Give_Lines();
                throw;
            }
            Give_Lines();
        }
    }

    // The items made without their first lines in the record just read get them now where the record
    // gave them none.
    void Give_Lines() {
        for (Estimate_Item* item : fresh_) {
            if (item->Lines.empty()) item->Lines.resize(1);
            if (item->TT_Lines.empty()) item->TT_Lines.resize(1);
        }
        fresh_.clear();
    }

    // One record; `r` and `n` are the row and item numbers carried to the next.
    void Read_Record(Field_Stream& in, std::int32_t& r, std::int32_t& n) {
        if (give_back_ && stretch_)
            Give_Back_Stretch(in.Offset());
        else if (give_back_)
            Give_Back(in.Offset());
        std::string code = in.String("domain code");
        // Every record begins with its table's "$K" tag, which the counting passes sized the tables by:
        // a record that begins otherwise is not one they counted, and a statement read on from it would
        // be written back as a file that no longer reads.
        if (!Tag_Is(code, 'K')) in.Fail("domain code", "no table tag");
        std::int32_t t = in.Integer("table number");
        Estimate_Table& table = Table(t, in);
        Set_Texts(table, stretch_ ? &stretch_->tables : nullptr, table.Domain_Code, table.Domain_No,
                  table.Domain_Name, code, t, in, "domain name");
        if (table.Row_Count == 0) {
            if (stretch_) throw Not_Apart{};
            if (table.Table_Item.Type_Code == Own_Row_Code) {
                Read_Table_Item(in, table.Table_Item);
            } else {
                Ends_Before_Its_Item(in, "row code");
                Scratch_Reset();
            }
            return;
        }
        std::string row_code = in.String("row code");
        if (Starts_With(row_code, "$C")) {
            if (stretch_) throw Not_Apart{};
            Read_Comment(in, table, row_code, r, n);
            for (int k = 0; k < switches_.content_blocks_after_comment; ++k) {
                Estimate_Item* current = nullptr;
                if (switches_.comment_fields_to_current_item) current = &Current_Item(table, r, n, in);
                if (current)
                    Content_Block(in, current->Content_Count, *current);
                else
                    Content_Block(in, table.Comment.Content_Count, table.Comment);
            }
            return;
        }
        r = in.Integer("row number");
        if (row_code == Own_Row_Code && r == 0) {
            r = 1;
            in.Skip("row name");
            Estimate_Row& row = Row(table, r, in);
            std::string type_code = in.String("item code");
            n = in.Integer("item number");
            Estimate_Item& item = Item(row.Items, n, in);
            item.Type_Code = type_code;
            item.Block_Mode = n;
            item.Has_Breakdown = 1;
            Read_Ordinary_Body(in, item, true);
            if (switches_.content_blocks) Content_Block(in, item.Content_Count, item);
            return;
        }
        Estimate_Row& row = Row(table, r, in);
        Set_Texts(row, stretch_ ? &stretch_->rows : nullptr, row.Row_Code, row.Row_No, row.Row_Name, row_code,
                  r, in, "row name");
        if (row.Item_Count == 0 && row.Base_Item_Count == 0) {
            Ends_Before_Its_Item(in, "item code");
            // Such a record empties the row's lists, which other stretches may be filling.
            if (stretch_) throw Not_Apart{};
            row.Items.Reset(0);
            row.Base_Items.Reset(0);
            if (switches_.content_blocks && switches_.content_after_empty_row) {
                Estimate_Item& item = row.Items[0];
                Content_Block(in, item.Content_Count, item);
            }
            return;
        }
        std::string type_code = in.String("item code");
        n = in.Integer("item number");
        Estimate_Item& item = Item(row.Items, n, in);
        item.Type_Code = type_code;
        if (type_code == Lump_Code) {
            Read_Lump(in, row, r, n);
        } else if (switches_.breakdown_records && type_code.compare(0, 3, "$TT") == 0) {
            item.Block_Mode = n;
            Read_Breakdown(in, item);
        } else {
            item.Block_Mode = n;
            Read_Ordinary_Body(in, item, false);
        }
        if (switches_.content_blocks) Content_Block(in, item.Content_Count, item);
    }

    // A record's code, number and name for its table or row: set on it, or, in a stretch, kept for it until
    // the stretches are taken (the last record of each counts).
    template <class Owner>
    static void Set_Texts(Owner& owner, std::unordered_map<Owner*, Record_Stretch::Texts>* kept,
                          std::string& code_of, std::int32_t& no_of, std::string& name_of,
                          const std::string& code, std::int32_t no, Field_Stream& in, const char* name_field) {
        if (kept) {
            Record_Stretch::Texts& texts = (*kept)[&owner];
            texts.code = code;
            texts.no = no;
            texts.name = in.View(name_field);
        } else {
            code_of = code;
            no_of = no;
            name_of = in.String(name_field);
        }
    }

    Estimate_Item& Current_Item(Estimate_Table& table, std::int32_t r, std::int32_t n, Field_Stream& in) {
        return Item(Row(table, r, in).Items, n, in);
    }

    // Neither the calculation nor the editor writes a record without an item: one that the file ends with
    // was cut before its item. Where a file cut short is not kept, that is a read failure.
    void Ends_Before_Its_Item(Field_Stream& in, const char* what) const {
        if (!switches_.keep_cut_short && in.At_End()) in.Fail(what, Ends_Inside_Record);
    }

    void Scratch_Reset() { Scratch_Table_Reset(state_.tables[0], state_.work_path); }

    void Read_Header(Field_Stream& in) {
        for (int i = 1; i <= Header_Blocks; ++i) {
            std::string tag = in.String("header tag");
            if (tag == "$HEAD10") {
                Statement_Head_Block& head = state_.statement_head;
                head.Job_Name_10 = in.String("job name");
                head.Location = in.String("location");
                head.Summary = in.String("summary");
                head.Period_From = Date_Text(in.String("period start"));
                head.Period_To = Date_Text(in.String("period end"));
                head.Submit_To = in.String("submitted to");
                head.Issue_Date = Date_Text(in.String("date"));
                in.Skip("header value 8");
                in.Skip("header value 9");
                std::string adjust = in.String("adjustment");
                if (switches_.read_adjust_amount) head.Adjust_Amount = Adjust_Amount(adjust, in);
            } else {
                Header_Domain_Block& block = state_.head_blocks[static_cast<std::size_t>(i)];
                block.Title = in.String("header title");
                block.Amount_Text = in.String("header amount");
                block.Labour_Subtotal_Flag = in.Integer("labour subtotal flag");
                block.Ref_Text_Flag = in.Integer("reference flag");
                for (int k = 0; k < 5; ++k) in.Skip("header value");
                block.Decimals_Option = in.Integer("decimals option");
            }
        }
    }

    std::string Date_Text(std::string text) const {
        if (!switches_.blank_bad_dates) return text;
        return common::Parse_Date(text) ? text : std::string();
    }

    // "0 when the field is empty, else the field as a whole number": a text that is no number is an
    // error, as the original's conversion was.
    static std::int64_t Adjust_Amount(const std::string& text, Field_Stream& in) {
        std::size_t first = text.find_first_not_of(" \t");
        if (first == std::string::npos) return 0;
        std::size_t last = text.find_last_not_of(" \t");
        std::string_view number(text.data() + first, last - first + 1);
        if (!number.empty() && number[0] == '+') number.remove_prefix(1);
        double value = 0;
        auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (ec != std::errc() || ptr != number.data() + number.size() || !std::isfinite(value))
            in.Fail("adjustment", "not a number");
        double rounded = common::Round_Half_Even(value);
        if (!(std::fabs(rounded) <= static_cast<double>(Max_Amount)))
            in.Fail("adjustment", "the number does not fit its field");
        return static_cast<std::int64_t>(rounded);
    }

    // One line of 9 fields; the last two are not kept.
    static void Read_Line(Field_Stream& in, Estimate_Line& line) {
        line.Name = in.View("line name");
        line.Spec = in.View("line spec");
        line.Qty = in.Double("line quantity");
        line.Unit = in.View("line unit");
        line.Unit_Price = in.Double("line unit price");
        line.Amount = in.Double("line amount");
        line.Remark = in.View("line remark");
        in.Skip("line field 8");
        in.Skip("line field 9");
    }

    // After a line count of 0 the estimating program goes on with fields 13-53, while files written by
    // earlier editors end the record there. The next field tells them apart: a record starts with a
    // domain code, a content block with "$N"; field 13 is a label.
    static bool Record_Goes_On(Field_Stream& in) {
        if (in.At_End()) return false;
        const Field_Stream::Position saved = in.Save();
        std::string_view next = in.View("look-ahead");
        in.Restore(saved);
        return !(Tag_Is(next, 'K') || Tag_Is(next, 'N'));
    }

    void Read_Pairs(Field_Stream& in, Correction_Pairs& pairs, int first, int last) {
        for (int k = first; k <= last; ++k) {
            pairs.Labels[static_cast<std::size_t>(k)].assign(in.View("correction label"));
            pairs.Rates[static_cast<std::size_t>(k)] = in.Double("correction rate");
        }
    }

    // Fields 13-17 into `target`.
    template <class Target>
    static void Read_Labels_13_17(Field_Stream& in, Target& target) {
        target.Label_13 = in.View("field 13");
        target.Sheet_Title = in.View("sheet title");
        target.Base_Qty = in.Double("base quantity");
        target.Value_16 = in.Double("field 16");
        target.Base_Unit = in.View("base unit");
    }

    void Corr15_Test(const Correction_Pairs& pairs, std::int32_t flag) {
        if (switches_.price_lines && flag == 1 && !pairs.Labels[15].empty()) {
            if (stretch_)
                stretch_->corr15 = true;
            else
                state_.corr15_flag = "ON";
        }
    }

    // Fields 9-53 of an ordinary item (and of an item of the table's own row).
    void Read_Ordinary_Body(Field_Stream& in, Estimate_Item& item, bool corr15_test) {
        item.Line_Flag = in.Long("line flag");
        in.Skip("field 10");
        item.Line_Count = in.Count("line count", Line_Fields);
        item.Lines.assign(static_cast<std::size_t>(item.Line_Count) + 1, Estimate_Line{});
        for (std::int32_t j = 1; j <= item.Line_Count; ++j)
            Read_Line(in, item.Lines[static_cast<std::size_t>(j)]);
        if (item.Line_Count == 0 && !Record_Goes_On(in)) return;
        Read_Fields_13_53(in, item, corr15_test);
    }

    void Read_Fields_13_53(Field_Stream& in, Estimate_Item& item, bool corr15_test) {
        Read_Labels_13_17(in, item);
        Correction_Pairs& pairs = Fresh_Pairs();
        Read_Pairs(in, pairs, 1, 5);
        if (item.Line_Flag == 1) Read_Pairs(in, pairs, 6, 15);
        if (corr15_test) Corr15_Test(pairs, item.Line_Flag);
        Comment_Sort(item, pairs, item.Line_Flag == 1);
        item.Value_48 = in.Double("field 48");
        if (item.Line_Flag == 1) {
            item.Text_49 = in.View("field 49");
            item.Value_50 = in.Double("field 50");
        }
        item.Value_51 = in.Double("field 51");
        in.Skip("field 52");
        item.Ref_Text = in.View("reference text");
    }

    // The lump item of row r: its parts go where the model keeps them (Base_Items(r), Items(n),
    // Base_Items(n)).
    void Read_Lump(Field_Stream& in, Estimate_Row& row, std::int32_t r, std::int32_t n) {
        Estimate_Item& base_r = Item(row.Base_Items, r, in);
        Estimate_Item& head = Item(row.Items, n, in);
        Estimate_Item& base_n = Item(row.Base_Items, n, in);
        base_r.Block_Mode = n;
        head.Line_Flag = in.Long("line flag");
        in.Skip("field 10");
        base_r.Line_Count = in.Count("line count", Line_Fields);
        base_r.Lines.assign(static_cast<std::size_t>(base_r.Line_Count) + 1, Estimate_Line{});
        for (std::int32_t j = 1; j <= base_r.Line_Count; ++j) {
            Estimate_Line& line = base_r.Lines[static_cast<std::size_t>(j)];
            Read_Line(in, line);
            if (switches_.price_lines) {
                line.Unit_Price = common::Floor_Yen(line.Unit_Price);
                line.Amount = common::Closing_Line_Amount(line.Unit, line.Qty, line.Unit_Price);
                if (!std::isfinite(line.Amount)) in.Fail("line amount", "overflow");
            }
        }
        if (base_r.Line_Count == 0) {
            head.Lines.assign(1, Estimate_Line{});
            base_n.Lines.assign(1, Estimate_Line{});
            if (!Record_Goes_On(in)) return;
        }
        Read_Labels_13_17(in, base_n);
        Correction_Pairs& pairs = Fresh_Pairs();
        Read_Pairs(in, pairs, 1, 5);
        for (std::size_t k = 1; k <= 5; ++k) base_n.Set_Correction(k, pairs.Labels[k], pairs.Rates[k]);
        if (head.Line_Flag == 1) {
            Read_Pairs(in, pairs, 6, 15);
            for (std::size_t k = 6; k <= 15; ++k) head.Set_Correction(k, pairs.Labels[k], pairs.Rates[k]);
        }
        Corr15_Test(pairs, head.Line_Flag);
        if (switches_.sort_lump_labels) Comment_Sort(head, Own_Pairs(head), head.Line_Flag == 1);
        base_n.Value_48 = in.Double("field 48");
        if (head.Line_Flag == 1) {
            head.Text_49 = in.String("field 49");
            head.Value_50 = in.Double("field 50");
        }
        base_n.Value_51 = in.Double("field 51");
        in.Skip("field 52");
        head.Ref_Text = in.String("reference text");
    }

    // A breakdown item: heads, breakdown rows, expense lines, then fields 13-53 with the amounts.
    void Read_Breakdown(Field_Stream& in, Estimate_Item& item) {
        double breakdown_amount = 0;  // the item's amount, worked out before field 51 is read
        item.Line_Flag = in.Long("line flag");
        in.Skip("field 10");
        item.Head_Count = in.Long("head count");
        if (item.Head_Count == 0) item.Head_Count = 1;
        if (item.Head_Count < 0 || item.Head_Count > 10) in.Fail("head count", "more than 10 heads");
        item.Heads.Reserve(static_cast<std::size_t>(item.Head_Count));
        for (std::int32_t k = 1; k <= item.Head_Count; ++k)
            item.Heads.Set_Name(static_cast<std::size_t>(k), in.View("head name"));
        in.Skip("head count");
        for (std::int32_t k = 1; k <= item.Head_Count; ++k)
            item.Heads.Set_Value(static_cast<std::size_t>(k), in.Double("head value"));
        // Which classes are the draftsman's, looked up once for all the item's breakdown rows.
        std::array<bool, 11> draftsman{};
        for (std::size_t k = 1; k <= 10; ++k) draftsman[k] = item.Heads.Names(k) == Draftsman_Name;
        item.Breakdown_Count = in.Count("breakdown row count", Breakdown_Row_Fields);
        item.Line_Count = item.Breakdown_Count;
        if (item.Breakdown_Count > 0) {
            item.Breakdown_Rows.assign(static_cast<std::size_t>(item.Breakdown_Count) + 1, Breakdown_Row{});
            item.Lines.assign(static_cast<std::size_t>(item.Breakdown_Count) + 1, Estimate_Line{});
            for (std::int32_t b = 1; b <= item.Breakdown_Count; ++b) {
                Breakdown_Row& row = item.Breakdown_Rows[static_cast<std::size_t>(b)];
                row.Code = in.View("breakdown code");
                row.Name = in.View("breakdown name");
                for (int k = 1; k <= 10; ++k)
                    row.Values[static_cast<std::size_t>(k)] = in.Double("breakdown value");
                item.Lines[static_cast<std::size_t>(b)].Name = row.Code;
            }
        }
        item.TT_Line_Count = in.Count("line count", Line_Fields);
        item.TT_Lines.assign(static_cast<std::size_t>(item.TT_Line_Count) + 1, Estimate_Line{});
        for (std::int32_t j = 1; j <= item.TT_Line_Count; ++j) {
            Estimate_Line& line = item.TT_Lines[static_cast<std::size_t>(j)];
            Read_Line(in, line);
            if (switches_.price_lines) {
                line.Amount = common::Breakdown_Line_Amount(line.Qty, line.Unit_Price);
                item.Lines_Amount += line.Amount;
            }
        }
        if (item.Breakdown_Count == 0) {
            // Without breakdown rows the item has its own lines to show and price: counting it by its
            // breakdown rows alone would leave it out of the statement and its total.
            item.Line_Count = item.TT_Line_Count;
            if (item.TT_Line_Count == 0) item.Lines.assign(1, Estimate_Line{});
        }

        Read_Labels_13_17(in, item);
        Correction_Pairs& pairs = Fresh_Pairs();
        Read_Pairs(in, pairs, 1, 5);
        if (item.Line_Flag == 1) Read_Pairs(in, pairs, 6, 15);
        Corr15_Test(pairs, item.Line_Flag);
        Comment_Sort(item, pairs, item.Line_Flag == 1);
        if (switches_.price_lines) {
            // Without a 15th correction (as the file gives it) the draftsman's cost counts as labour too.
            const bool no_draftsman_correction = pairs.Labels[15].empty() && pairs.Rates[15] == 0;
            const auto price = [&](int k) { return item.Heads.Values(static_cast<std::size_t>(k)); };
            const auto is_draftsman = [&](int k) { return draftsman[static_cast<std::size_t>(k)]; };
            for (std::int32_t b = 1; b <= item.Breakdown_Count; ++b) {
                Breakdown_Row& row = item.Breakdown_Rows[static_cast<std::size_t>(b)];
                const auto figure = [&](int k) { return row.Values[static_cast<std::size_t>(k)]; };
                row.Labour_Amount =
                    common::Breakdown_Row_Labour(figure, price, is_draftsman, no_draftsman_correction);
                item.Labour_Amount += row.Labour_Amount;
                row.Drawing_Amount =
                    common::Floor_Yen(common::Breakdown_Row_Costs(figure, price, is_draftsman).Drawing);
                item.Drawing_Amount += row.Drawing_Amount;
            }
        }
        item.Value_48 = in.Double("field 48");
        if (switches_.price_lines) {
            if (item.Base_Qty == 0) in.Fail("base quantity", "division by zero");
            const common::Breakdown_Price priced = common::Breakdown_Item_Price(
                item.Lines_Amount + item.Labour_Amount, item.Base_Qty, item.Value_16, item.Value_48);
            item.Direct_Amount = priced.Direct;
            item.Rated_Amount = priced.Rated;
            item.Unit_Amount = priced.Unit;
            if (!std::isfinite(item.Unit_Amount)) in.Fail("breakdown amount", "overflow");
            breakdown_amount = priced.Amount;
        }
        if (item.Line_Flag == 1) {
            item.Text_49 = in.View("field 49");
            item.Value_50 = in.Double("field 50");
        }
        item.Value_51 = in.Double("field 51");
        if (switches_.price_lines) {
            item.Value_51 = breakdown_amount;
            if (!std::isfinite(item.Value_51)) in.Fail("field 51", "overflow");
        }
        in.Skip("field 52");
        item.Ref_Text = in.View("reference text");
    }

    // The record of a table without rows: exactly one line, whatever its count says.
    void Read_Table_Item(Field_Stream& in, Estimate_Item& item) {
        for (int k = 4; k <= 8; ++k) in.Skip("table record field");
        item.Line_Flag = in.Long("line flag");
        in.Skip("field 10");
        in.Skip("line count");
        if (item.Lines.empty()) item.Lines.resize(1);
        Read_Line(in, item.Lines[0]);
        Read_Fields_13_53(in, item, false);
    }

    void Read_Comment(Field_Stream& in, Estimate_Table& table, const std::string& code, std::int32_t r,
                      std::int32_t n) {
        Comment_Item& comment = table.Comment;
        comment.Type_Code = code;
        comment.Value_5 = in.Long("comment field 5");
        comment.Text_6 = in.String("comment field 6");
        comment.Text_7 = in.String("comment field 7");
        in.Skip("comment field 8");
        const std::int32_t flag = in.Long("line flag");
        Estimate_Item* current = nullptr;
        if (switches_.comment_fields_to_current_item) {
            current = &Current_Item(table, r, n, in);
            current->Line_Flag = flag;
        } else {
            comment.Line_Flag = flag;
        }
        in.Skip("field 10");
        comment.Line_Count = in.Count("comment line count", Comment_Line_Fields);
        comment.Comment_Lines.assign(static_cast<std::size_t>(comment.Line_Count) + 1, Comment_Line{});
        for (std::int32_t j = 1; j <= comment.Line_Count; ++j) {
            Comment_Line& line = comment.Comment_Lines[static_cast<std::size_t>(j)];
            for (std::size_t k = 1; k < line.Cells_1.size(); ++k) line.Cells_1[k] = in.String("comment cell");
            for (std::size_t k = 1; k < line.Cells_2.size(); ++k) line.Cells_2[k] = in.String("comment cell");
            for (std::size_t k = 1; k < line.Cells_3.size(); ++k) line.Cells_3[k] = in.String("comment cell");
            for (std::size_t k = 1; k < line.Cells_4.size(); ++k) line.Cells_4[k] = in.String("comment cell");
            for (std::size_t k = 1; k < line.Cells_5.size(); ++k) line.Cells_5[k] = in.String("comment cell");
        }
        Read_Labels_13_17(in, comment);
        Correction_Pairs& pairs = Fresh_Pairs();
        Read_Pairs(in, pairs, 1, 5);
        for (std::size_t k = 1; k <= 5; ++k) comment.Set_Correction(k, pairs.Labels[k], pairs.Rates[k]);
        if (flag == 1) {
            Read_Pairs(in, pairs, 6, 15);
            Corr15_Test(pairs, flag);
            Item_Texts& target = current ? static_cast<Item_Texts&>(*current) : comment;
            for (std::size_t k = 6; k <= 15; ++k) target.Set_Correction(k, pairs.Labels[k], pairs.Rates[k]);
        }
        if (current) {
            Comment_Sort(*current, Own_Pairs(*current), current->Line_Flag == 1);
        }
        comment.Value_48 = in.Double("field 48");
        if (flag == 1) {
            std::string text_49 = in.String("field 49");
            double value_50 = in.Double("field 50");
            Estimate_Item* target_item = current;
            if (target_item) {
                target_item->Text_49 = text_49;
                target_item->Value_50 = value_50;
            } else {
                comment.Text_49 = text_49;
                comment.Value_50 = value_50;
            }
        }
        comment.Value_51 = in.Double("field 51");
        in.Skip("field 52");
        std::string ref_text = in.String("reference text");
        if (current)
            current->Ref_Text = ref_text;
        else
            comment.Ref_Text = ref_text;
    }

    // A content block after a record: "$N...", a count of at most 10, and that many lines. Any other
    // field belongs to the next record and is read again.
    void Content_Block(Field_Stream& in, std::int16_t& count, Item_Texts& content) {
        if (in.At_End()) return;
        const Field_Stream::Position saved = in.Save();
        std::string_view tag = in.View("content tag");
        if (!Tag_Is_Content(tag)) {
            in.Restore(saved);
            return;
        }
        count = in.Integer("content count");
        if (count < 0 || count > 10) in.Fail("content count", "more than 10 content lines");
        content.Reserve_Places(0, 0, static_cast<std::size_t>(count));
        for (std::size_t j = 1; j <= static_cast<std::size_t>(count); ++j)
            content.Set_Content(j, in.String("content line"));
        // The joined lines are made at their full length at once, not grown line by line.
        std::size_t length = content.Content(0).size();
        for (std::size_t j = 1; j <= static_cast<std::size_t>(count); ++j)
            length += content.Content(j).size() + 1;
        std::string joined;
        joined.reserve(length);
        joined = content.Content(0);
        for (std::size_t j = 1; j <= static_cast<std::size_t>(count); ++j) {
            joined += content.Content(j);
            joined += ' ';
        }
        content.Set_Content(0, std::move(joined));
    }
    static bool Tag_Is_Content(std::string_view tag) { return tag.starts_with("$N"); }

    // The whole pages of the text before `offset` are given back to the system once a megabyte of them has
    // been passed: no pass reads them again (a message's line number counts on from the lines given back),
    // so a large statement never holds its file whole beside the items it fills. Only with the bytes read
    // for this reading alone, and only pages that hold nothing else: freed later, they are freed as ever.
    void Give_Back(std::size_t offset) {
        static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const auto base = reinterpret_cast<std::uintptr_t>(text_.data());
        const std::uintptr_t from = (base + tokens_.Released() + page - 1) / page * page;
        const std::uintptr_t to = (base + std::min(offset, text_.size())) / page * page;
        if (to <= from || to - from < (1u << 20)) return;
        // Memory given back is gone for good: the bytes are found good first. Until the check beside the
        // reading has done, what has been passed is held a little longer.
        if (check_) {
            if (!check_->Finished()) return;
            if (!check_->Result()) throw Not_Cp932{};
            check_ = nullptr;
        }
        const std::size_t upto = to - base;
        // The lines of what goes, counted as a message counts them.
        const int line = tokens_.Line_At(upto);
        if (::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) != 0) return;
        tokens_.Release(upto, line);
    }

    // Give_Back for a stretch: its own whole pages before `offset`, once the bytes are found good and at
    // least `least` bytes of them are left to give. No line is counted: a message comes from the reading in
    // one go that a stretch which fails gives way to.
    void Give_Back_Stretch(std::size_t offset, std::size_t least = std::size_t{1} << 20) {
        if (check_ && !check_->Found_Good()) return;
        Give_Back_Pages(*stretch_, offset, least);
    }

    // What is left of the bytes of a stretch read whole given back, as Give_Back_Stretch gives it back at the
    // stretch's end once the bytes are found good, from any thread once its reader is done with it.
    void Give_Back_Read(Record_Stretch& stretch) const { Give_Back_Pages(stretch, stretch.end, 0); }

    // The whole pages of `stretch`'s bytes from where it last gave back (or its beginning) to `offset`, given
    // back to the system when they come to `least` bytes or more.
    void Give_Back_Pages(Record_Stretch& stretch, std::size_t offset, std::size_t least) const {
        static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const auto base = reinterpret_cast<std::uintptr_t>(text_.data());
        const std::uintptr_t from = (base + std::max(stretch.begin, stretch.released) + page - 1) / page * page;
        const std::uintptr_t to = (base + std::min(offset, stretch.end)) / page * page;
        if (to <= from || to - from < least) return;
        if (::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) != 0) return;
        stretch.released = to - base;
        stretch.gave_back = true;
    }

    // The correction pairs of the record being read, empty: one set of texts serves every record.
    Correction_Pairs& Fresh_Pairs() {
        for (std::string& label : pairs_.Labels) label.clear();
        pairs_.Rates.fill(0);
        return pairs_;
    }

    bool read_again_ = false;
    Correction_Pairs pairs_;
    std::vector<Estimate_Item*> fresh_;  // items made in the record being read (Item)
    std::string_view text_;
    std::size_t decoded_size_;
    Cp932_Check* check_;
    bool give_back_;
    Field_Tokens tokens_;
    std::string path_;
    const Reader_Switches& switches_;
    Read_State& state_;
    std::size_t budget_used_ = 0;
    Record_Stretch* stretch_ = nullptr;  // the stretch this reader reads, if it reads one
};

}  // namespace

template <class Item>
void Comment_Sort(Item& item, const Correction_Pairs& pairs, bool with_6_to_15) {
    static const std::string prefix = Comment_Prefix;
    Item_Texts& texts = item;
    // The last places the sort fills, so that each list is allocated once.
    std::size_t corr = 1, note = 1, last_corr = 0, last_note = 0;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(Pair_Count) && (k <= 5 || with_6_to_15); ++k) {
        const std::string& label = pairs.Labels[k];
        if (label.compare(0, prefix.size(), prefix) == 0) {
            if (label.size() > prefix.size() || pairs.Rates[k] != 0) last_note = note;
            ++note;
        } else {
            if (!label.empty() || pairs.Rates[k] != 0) last_corr = corr;
            ++corr;
        }
    }
    texts.Reserve_Places(last_corr, last_note, 0);
    corr = 1;
    note = 1;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(Pair_Count); ++k) {
        const bool present = k <= 5 || with_6_to_15;
        const std::string& label = present ? pairs.Labels[k] : Text_Places::Empty_Text();
        const double rate = present ? pairs.Rates[k] : 0.0;
        if (label.compare(0, prefix.size(), prefix) == 0) {
            texts.Set_Comment(note, label.substr(prefix.size()), rate);
            ++note;
        } else {
            texts.Set_Correction(corr, label, rate);
            ++corr;
        }
    }
    texts.Clear_Corrections_From(corr);
    texts.Clear_Comments_From(note);
}

template <class Item>
Correction_Pairs Compose_Pairs(const Item& item) {
    Correction_Pairs pairs;
    std::size_t last_correction = 0, last_comment = 0;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(Pair_Count); ++k) {
        if (!item.Corr_Labels(k).empty() || item.Corr_Rates(k) != 0) last_correction = k;
        if (!item.Comment_Labels(k).empty() || item.Comment_Rates(k) != 0) last_comment = k;
    }
    std::size_t place = 1;
    for (std::size_t k = 1; k <= last_correction && place <= static_cast<std::size_t>(Pair_Count);
         ++k, ++place) {
        pairs.Labels[place] = item.Corr_Labels(k);
        pairs.Rates[place] = item.Corr_Rates(k);
    }
    for (std::size_t k = 1; k <= last_comment && place <= static_cast<std::size_t>(Pair_Count);
         ++k, ++place) {
        pairs.Labels[place] = Comment_Prefix + item.Comment_Labels(k);
        pairs.Rates[place] = item.Comment_Rates(k);
    }
    return pairs;
}

template void Comment_Sort<Estimate_Item>(Estimate_Item&, const Correction_Pairs&, bool);
template void Comment_Sort<Comment_Item>(Comment_Item&, const Correction_Pairs&, bool);
template Correction_Pairs Compose_Pairs<Estimate_Item>(const Estimate_Item&);
template Correction_Pairs Compose_Pairs<Comment_Item>(const Comment_Item&);

namespace {

// The reading of a text: UTF-8, or the file's CP932 bytes found good when `cp932` (`decoded_size` is the
// length of the text decoded, which the limits count by). `give_back` as Result_File_Reader takes it. With a
// `check` of the bytes going on beside, nothing is read into the model, and `not_cp932` is set, when it finds
// them bad. With `read_again` the records of a text whose memory is given back may be read in stretches;
// where that fails after memory was given back, nothing is read into the model and `read_again` is set.
Read_Report Read_Text(std::string_view text, bool cp932, std::size_t decoded_size, bool give_back,
                      const std::string& path_text, Estimate_Model& model, const Reader_Switches& switches,
                      Cp932_Check* check = nullptr, bool* not_cp932 = nullptr, bool* read_again = nullptr) {
    Read_State state;
    state.head_blocks = model.Head_Blocks;
    state.statement_head = model.Statement_Head;
    state.work_path = model.Work_Path;
    // A text of 2 GB or more never comes from a file (see Max_File_Bytes): it is refused as too large.
    if (decoded_size >= 0x7FFFFFFFu)
        return {false, path_text + Read_Error_Tail, Read_Error_Title, Out_Of_Memory};
    Read_Report cut;
    // Every value the calculation and the editor write ends its line: a file that does not end with a line
    // end was cut inside its last value (a name cut short would otherwise read as a whole one). Where a
    // file cut short is kept, it is read up to its last line end.
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') {
        if (!switches.keep_cut_short)
            return {false, path_text + Read_Error_Tail, Read_Error_Title,
                    "ファイルが途中で切れています（最後の値の途中で終わっています）", true};
        const std::size_t last = text.find_last_of("\r\n");
        text = last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
        if (cp932)
            decoded_size = common::Cp932_Utf8_Size(text).value_or(0);
        else
            decoded_size = text.size();
        cut.detail = "ファイルが途中で切れています（最後の値の途中で終わっています）";
        cut.cut_short = true;
    }
    std::optional<Read_Report> failed;
    try {
        Result_File_Reader reader(text, cp932, decoded_size, give_back, path_text, switches, state, check,
                                  read_again != nullptr);
        reader.Read();
    } catch (const Read_Again&) {
        // Only after the check found the bytes good.
        *read_again = true;
        return {};
    } catch (const Not_Cp932&) {
        // The check, asked below, says so.
    } catch (const Read_Failure& failure) {
        // A file cut short in the filling pass has its lists sized and filled as far as it goes.
        if (!(switches.keep_cut_short && failure.end_of_file && state.filling)) {
            failed = Read_Report{false, path_text + Read_Error_Tail, Read_Error_Title, failure.detail,
                                 failure.ends_early};
        } else {
            cut.detail = failure.detail;
            cut.cut_short = true;
        }
    } catch (const std::bad_alloc&) {
        failed = Read_Report{false, path_text + Read_Error_Tail, Read_Error_Title, Out_Of_Memory};
    }
    if (check && !check->Result()) {
        *not_cp932 = true;
        return {};
    }
    if (failed) return *failed;
    model.Estimate_Tables = std::move(state.tables);
    model.Head_Blocks = state.head_blocks;
    model.Statement_Head = state.statement_head;
    model.Corr15_Flag = state.corr15_flag;
    model.Progress_Scale = state.progress_scale;
    model.Grand_Total = 0;
    model.Totals_Valid = false;  // the totals are those of the statement read before
    return cut;
}

// The file's bytes read as Read_Text reads them: bytes that are not CP932 fail as the decoding of the whole
// file fails, with the codec's message.
Read_Report Read_Bytes(std::string_view bytes, bool give_back, const std::string& path_text,
                       Estimate_Model& model, const Reader_Switches& switches, bool* read_again = nullptr) {
    // A large file is checked beside its reading; one that does not end its last line is checked first, as
    // its reading measures again what comes before its last line end. Three bytes of UTF-8 at most for each
    // byte keep the length decoded below what Read_Text refuses.
    if (bytes.size() >= Check_Beside_From && bytes.size() < 0x7FFFFFFFu / 3 &&
        (bytes.back() == '\n' || bytes.back() == '\r')) {
        Cp932_Check check(bytes);
        bool not_cp932 = false;
        Read_Report report = Read_Text(bytes, true, bytes.size(), give_back, path_text, model, switches,
                                       &check, &not_cp932, read_again);
        if (!not_cp932) return report;
    } else if (const std::optional<std::size_t> decoded_size = common::Cp932_Utf8_Size(bytes)) {
        return Read_Text(bytes, true, *decoded_size, give_back, path_text, model, switches, nullptr, nullptr,
                         read_again);
    }
    common::Read_Result decoded;
    try {
        decoded = common::Decode_Cp932_Bytes(std::filesystem::path(path_text), bytes);
    } catch (const std::bad_alloc&) {
        return {false, path_text + Read_Error_Tail, Read_Error_Title, Out_Of_Memory};
    }
    if (!decoded.ok) return {false, path_text + Read_Error_Tail, Read_Error_Title, decoded.message};
    return Read_Text(decoded.text, false, decoded.text.size(), false, path_text, model, switches);
}

}  // namespace

Read_Report Estimate_Text_Read(std::string_view text, const std::string& path_text, Estimate_Model& model,
                               const Reader_Switches& switches) {
    return Read_Text(text, false, text.size(), false, path_text, model, switches);
}

Read_Report Estimate_Bytes_Read(std::string_view bytes, const std::string& path_text, Estimate_Model& model,
                                const Reader_Switches& switches) {
    return Read_Bytes(bytes, false, path_text, model, switches);
}

Read_Report Estimate_File_Read(const std::filesystem::path& path, Estimate_Model& model,
                               const Reader_Switches& switches) {
    const std::string path_text = path.string();
    // `again` as Read_Bytes takes `read_again`.
    auto read = [&](bool* again) -> Read_Report {
        if (auto problem = common::Whole_File_Problem(path, Max_File_Bytes))
            return {false, path_text + Read_Error_Tail, Read_Error_Title, *problem};
        // A very large file is read into memory of its own: on huge pages it costs a few page faults where
        // the heap would fault once every 4 KB, and a fault costs more than reading the 4 KB.
        std::error_code size_error;
        const std::uintmax_t size = std::filesystem::file_size(path, size_error);
        if (!size_error && size >= Map_From) {
            common::Mapped_Read_Result mapped =
                common::Read_File_Mapped(path, common::Default_Max_File_Bytes);
            if (!mapped.ok) return {false, path_text + Read_Error_Tail, Read_Error_Title, mapped.message};
            const std::string_view bytes = mapped.bytes.View();
            return Read_Bytes(bytes, bytes.size() >= switches.give_back_from, path_text, model, switches,
                              again);
        }
        common::Read_Result file;
        try {
            file = common::Read_File_Bytes(path, common::Default_Max_File_Bytes);
        } catch (const std::bad_alloc&) {
            return {false, path_text + Read_Error_Tail, Read_Error_Title, Out_Of_Memory};
        }
        if (!file.ok) return {false, path_text + Read_Error_Tail, Read_Error_Title, file.message};
        // The bytes are this reading's own: for a large statement the filling pass gives back what it has
        // passed, so that memory stays within a few times the file. Below that size the pages given back
        // would only be faulted in again by the next allocation: a smaller file is read faster whole.
        return Read_Bytes(file.text, file.text.size() >= switches.give_back_from, path_text, model, switches,
                          again);
    };
    // A large statement's records are read in stretches side by side, each giving back what it has passed;
    // where they could not be read apart once memory was given back, the file is read again in one go.
    bool again = false;
    Read_Report report = read(&again);
    return again ? read(nullptr) : report;
}

}  // namespace editor
