#include "editor/model/stretch_reader.h"

#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "common/code_page.h"
#include "common/worker_threads.h"
#include "editor/model/field_scanner.h"

namespace editor {

Cp932_Check::Cp932_Check(std::string_view bytes) : bytes_(bytes) {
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

const std::optional<std::size_t>& Cp932_Check::Result() {
    Wait();
    if (!done_) {
        result_ = common::Cp932_Utf8_Size(bytes_);
        done_ = true;
    }
    return result_;
}

namespace {

// The most threads a file's records are read on side by side (Text_Reading::stretch_from), and the
// stretches cut for each: records cost unequal time, so a thread that is done early takes the next stretch
// left instead of waiting for the slowest share.
constexpr std::size_t Max_Stretch_Threads = 4;
constexpr std::size_t Stretches_Per_Thread = 4;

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

// The processors this process may run on.
std::size_t Processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return static_cast<std::size_t>(CPU_COUNT(&set));
}

// The parts a text's fields are first looked through in side by side: as many as its records are read on.
std::size_t Text_Parts(std::size_t size, std::size_t stretch_from) {
    const std::size_t parts =
        std::min({Max_Stretch_Threads, Processors(), size / std::max<std::size_t>(stretch_from, 1)});
    return parts < 2 ? 1 : parts;
}

// The reading of one text: the counting passes over the tags noted once, then the filling pass, in stretches
// side by side where the file is large and they can be read apart.
class Result_File_Reader {
  public:
    Result_File_Reader(const Text_Reading& reading, Read_State& state)
        : reading_(reading),
          check_(reading.check),
          tokens_(reading.text, Text_Parts(reading.text.size(), reading.stretch_from)),
          grammar_(*reading.dialect, reading.keep_cut_short, state),
          budget_(reading.decoded_size, [this] { return Exact_Size(); }),
          state_(state) {
        tokens_.cp932 = reading.cp932;
    }

    void Read() {
        // The counting passes read only tags and the numbers after them: one pass notes them, and the three
        // go over what it noted. A file where that might read otherwise (a number read that goes on with
        // list input, a tag where a number is due, a count that stops the reading) is passed three times.
        bool counted = false;
        if (std::vector<Noted_Tag> tags; Note_Tags(tags)) {
            try {
                Tag_Replay replay(tags);
                grammar_.Count_Tables(replay, budget_);
                replay.Rewind();
                grammar_.Count_Rows(replay, budget_);
                replay.Rewind();
                grammar_.Count_Items(replay, budget_);
                counted = true;
            } catch (const Tag_Replay::Gives_Up&) {
                budget_.Reset();
            }
        }
        if (!counted) {
            auto pass = [&](auto count) {
                Field_Stream in(tokens_);
                Result_File_Grammar::Skip_Header(in);
                count(in);
            };
            pass([&](Field_Stream& in) { grammar_.Count_Tables(in, budget_); });
            pass([&](Field_Stream& in) { grammar_.Count_Rows(in, budget_); });
            pass([&](Field_Stream& in) { grammar_.Count_Items(in, budget_); });
        }
        const std::vector<std::size_t> cuts = Stretch_Cuts();
        // What the counting passes alone used is let go before the filling pass builds the statement.
        tokens_.Drop_Tags();
        Fill(cuts);
    }

  private:
    // The records read in one go go straight into the statement.
    class Statement_Target final : public Record_Target {
      public:
        explicit Statement_Target(Result_File_Reader& reader) : reader_(reader) {}
        void Record_Begins(std::size_t offset) override {
            if (reader_.reading_.give_back) reader_.Give_Back(offset);
        }
        void Whole_Table_Record() override {}
        Estimate_Item& Item(Index_List<Estimate_Item>& list, std::int32_t n, bool& made) override {
            if (Estimate_Item* found = list.Find(n)) return *found;
            made = true;
            return list.Emplace(n, Estimate_Item::Without_Lines{});
        }
        Texts Table_Texts(Estimate_Table& table) override {
            return {table.Domain_Code, table.Domain_No, table.Domain_Name};
        }
        Texts Row_Texts(Estimate_Row& row) override { return {row.Row_Code, row.Row_No, row.Row_Name}; }
        void Corr15_Found() override { reader_.state_.corr15_flag = "ON"; }

      private:
        Result_File_Reader& reader_;
    };

    // The records of a stretch go where the stretch keeps them until the statement takes them; a record that
    // writes to its whole table gives the stretches up.
    class Stretch_Target final : public Record_Target {
      public:
        Stretch_Target(const Result_File_Reader& reader, Record_Stretch& stretch)
            : reader_(reader), stretch_(stretch) {}
        void Record_Begins(std::size_t offset) override {
            if (reader_.reading_.give_back) reader_.Give_Back_Stretch(stretch_, offset);
        }
        void Whole_Table_Record() override { throw Not_Apart{}; }
        // One its records made, or one made now apart from the list.
        Estimate_Item& Item(Index_List<Estimate_Item>& list, std::int32_t n, bool& made) override {
            if (stretch_.last_list != &list) {
                stretch_.last_made = &stretch_.made[&list];
                stretch_.last_list = &list;
            }
            Record_Stretch::Made& items = *stretch_.last_made;
            const auto at = items.empty() || items.back()->first < n
                                ? items.end()
                                : std::lower_bound(items.begin(), items.end(), n,
                                                   [](const std::unique_ptr<Record_Stretch::Entry>& entry,
                                                      std::int32_t wanted) { return entry->first < wanted; });
            if (at != items.end() && (*at)->first == n) return (*at)->second;
            made = true;
            return (*items.insert(at, std::make_unique<Record_Stretch::Entry>(
                                          std::piecewise_construct, std::forward_as_tuple(n),
                                          std::forward_as_tuple(Estimate_Item::Without_Lines{}))))
                ->second;
        }
        Texts Table_Texts(Estimate_Table& table) override { return Kept(stretch_.tables[&table]); }
        Texts Row_Texts(Estimate_Row& row) override { return Kept(stretch_.rows[&row]); }
        void Corr15_Found() override { stretch_.corr15 = true; }

      private:
        static Texts Kept(Record_Stretch::Texts& texts) { return {texts.code, texts.no, texts.name}; }
        const Result_File_Reader& reader_;
        Record_Stretch& stretch_;
    };

    // The decoded length of bytes still being checked, once the lists' budget of their length is passed.
    std::size_t Exact_Size() {
        if (!check_) return reading_.decoded_size;
        const std::optional<std::size_t> decoded = check_->Result();
        if (!decoded) throw Not_Cp932{};
        check_ = nullptr;
        return *decoded;
    }

    // Where the stretches of a large file's records may begin: a table tag near each equal share of the
    // file. None where the records are read in one go: a small file, one whose memory is given back as it
    // is passed and that cannot be read again, and where a comment record writes to the item read before it.
    std::vector<std::size_t> Stretch_Cuts() const {
        std::vector<std::size_t> cuts;
        if ((reading_.give_back && !reading_.read_again) || reading_.dialect->comment_fields_to_current_item)
            return cuts;
        const std::size_t size = reading_.text.size();
        const std::size_t most = size / std::max<std::size_t>(reading_.stretch_from, 1);
        if (std::min({Max_Stretch_Threads, Processors(), most}) < 2) return cuts;
        const std::size_t stretches = std::min(Max_Stretch_Threads * Stretches_Per_Thread, most);
        for (std::size_t k = 1; k < stretches; ++k) {
            const std::size_t cut = tokens_.Next_Table_Tag(size / stretches * k);
            if (cut < size && (cuts.empty() || cut > cuts.back())) cuts.push_back(cut);
        }
        return cuts;
    }

    // The filling pass: the header, then the records to the end of the file (in stretches side by side
    // where `cuts` gives their places and they can be read so).
    void Fill(const std::vector<std::size_t>& cuts) {
        state_.filling = true;
        Field_Stream in(tokens_);
        grammar_.Read_Header(in);
        if (!cuts.empty() && !in.Listing() && Fill_Apart(in.Offset(), cuts)) return;
        Statement_Target target(*this);
        while (!in.At_End()) grammar_.Read_Record(in, target);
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
        stretches.back().end = reading_.text.size();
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
            if (!reading_.give_back || !check_) return;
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
        if (reading_.give_back && check_ && check_->Found_Good())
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
            Result_File_Grammar grammar(*reading_.dialect, reading_.keep_cut_short, state_);
            Stretch_Target target(*this, stretch);
            Field_Stream in(tokens_, stretch.begin);
            while (!in.At_End() && in.Offset() < stretch.end) grammar.Read_Record(in, target);
            stretch.read = in.Offset() == stretch.end && !in.Listing();
            // What is left of a stretch read whole is not held until the statement is done: a file is read in
            // many stretches, and each would keep up to a megabyte.
            if (stretch.read && reading_.give_back) Give_Back_Stretch(stretch, stretch.end, 0);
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
        const std::size_t parts = Text_Parts(reading_.text.size(), reading_.stretch_from);
        if (parts < 2 || count < 2 * parts)
            return Result_File_Grammar::Note_Tags(tokens_, 0, Not_Noted, tags, nullptr);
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
                shares[k].read =
                    Result_File_Grammar::Note_Tags(tokens_, first, last, shares[k].tags, &shares[k].end);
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

    // The whole pages of the text before `offset` are given back to the system once a megabyte of them has
    // been passed: no pass reads them again (a message's line number counts on from the lines given back),
    // so a large statement never holds its file whole beside the items it fills. Only with the bytes read
    // for this reading alone, and only pages that hold nothing else: freed later, they are freed as ever.
    void Give_Back(std::size_t offset) {
        static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const auto base = reinterpret_cast<std::uintptr_t>(reading_.text.data());
        const std::uintptr_t from = (base + tokens_.Released() + page - 1) / page * page;
        const std::uintptr_t to = (base + std::min(offset, reading_.text.size())) / page * page;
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
    void Give_Back_Stretch(Record_Stretch& stretch, std::size_t offset,
                           std::size_t least = std::size_t{1} << 20) const {
        if (check_ && !check_->Found_Good()) return;
        Give_Back_Pages(stretch, offset, least);
    }

    // What is left of the bytes of a stretch read whole given back, as Give_Back_Stretch gives it back at the
    // stretch's end once the bytes are found good, from any thread once its reader is done with it.
    void Give_Back_Read(Record_Stretch& stretch) const { Give_Back_Pages(stretch, stretch.end, 0); }

    // The whole pages of `stretch`'s bytes from where it last gave back (or its beginning) to `offset`, given
    // back to the system when they come to `least` bytes or more.
    void Give_Back_Pages(Record_Stretch& stretch, std::size_t offset, std::size_t least) const {
        static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const auto base = reinterpret_cast<std::uintptr_t>(reading_.text.data());
        const std::uintptr_t from =
            (base + std::max(stretch.begin, stretch.released) + page - 1) / page * page;
        const std::uintptr_t to = (base + std::min(offset, stretch.end)) / page * page;
        if (to <= from || to - from < least) return;
        if (::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) != 0) return;
        stretch.released = to - base;
        stretch.gave_back = true;
    }

    const Text_Reading& reading_;
    Cp932_Check* check_;  // the check beside the reading, until the bytes are known good
    Field_Tokens tokens_;
    Result_File_Grammar grammar_;
    List_Budget budget_;
    Read_State& state_;
};

}  // namespace

void Read_Result_Text(const Text_Reading& reading, Read_State& state) {
    Result_File_Reader reader(reading, state);
    reader.Read();
}

}  // namespace editor
