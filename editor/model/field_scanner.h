// The tokenizer of the result file: its fields as list input takes them, found in the file's own bytes
// (sixteen at a time) and decoded only where a text is taken, with the widths and the end-of-file rule of the
// format. What the fields mean is the grammar's (result_file_grammar); this unit knows commas, quotes,
// blanks, line ends and the "$" that may begin a tag.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/code_page.h"
#include "common/numbers.h"
#include "common/seq_file.h"

namespace editor {

// The reasons a field stream gives when the file ends too soon: a reading that keeps a file cut short tells
// them from the others.
inline constexpr const char* Ends_Inside_Record = "the file ends inside a record";
inline constexpr const char* Count_Beyond_End = "a count beyond the end of the file";

// Why a reading stopped: where the file went wrong, by line and field.
struct Read_Failure {
    std::string detail;
    bool ends_early = false;   // the file ended where a record still had fields to come
    bool end_of_file = false;  // the file ended where a field was due
};

// The result file is parsed in its own bytes: every byte that ends or opens a field (comma, line end, blank,
// quote, "$") is ASCII, and no byte of that range is ever the second byte of a CP932 character, so the
// fields stand where they stand in the decoded text. Numbers and codes are ASCII; only a field with a byte
// above 0x7F is decoded, as it is taken, through common/code_page's cache of the characters met.

// The fields of the file as list input takes them when a text is due: where a field's text stands in the
// decoded file (inside the quotes of a quoted field) and where the field after it begins. A field is found
// from where it begins alone, so a pass takes the fields one after another as it reads them; the file is
// taken apart once beforehand only to note where the fields that may be tags begin.
class Field_Tokens {
  public:
    struct Token {
        std::size_t start;
        std::size_t length;
        std::size_t next;  // where the field after it begins
        bool quoted;
        bool high;   // a byte above 0x7F may stand in the text (always said of a quoted field)
        bool split;  // an unquoted text with a blank inside: a number read of it ends at the blank
    };

    // With `parts` above 1 a large text is looked through in that many parts side by side, each from a line's
    // start; what a part found counts from where the reading in one go would begin a field at that line's
    // start, and the rest of a part a quoted field runs into is looked through again after the part before.
    explicit Field_Tokens(std::string_view text, std::size_t parts = 1);

    // The field that begins at `pos` (below the size of the text).
    [[gnu::always_inline]] Token Scan(std::size_t pos) const {
        const char* const data = text_.data();
        const std::size_t size = text_.size();
        // The pass that fills the statement goes through the file a field at a time between the much
        // larger writes of what it builds, and the processor does not see it coming: the bytes a little
        // ahead are asked for before they are due.
        __builtin_prefetch(data + std::min(pos + Prefetch_Ahead, size));
#if defined(__SSE2__)
        // Most fields are unquoted and end, with the blanks around them, within sixteen bytes: one look at
        // the sixteen bytes finds the whole field.
        if (pos + 16 <= size) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
            const auto mask = [&](char c) {
                return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
            };
            const unsigned blanks = mask(' ') | mask('\t');
            const unsigned text = ~blanks & 0xFFFFu;
            if (text != 0) {
                const unsigned first = static_cast<unsigned>(__builtin_ctz(text));
                const unsigned from_first = ~0u << first;
                const unsigned all_ends = mask(',') | mask('\r') | mask('\n');
                const unsigned ends = all_ends & from_first;
                const unsigned quotes = mask('"');
                if (quotes >> first & 1) {
                    // A file the editor wrote quotes its texts, most of them short: the closing quote and
                    // the end after it are mostly in the same sixteen bytes. What stands between them is
                    // passed over, as list input passes it.
                    const unsigned closes = quotes & (~0u << (first + 1));
                    if (closes != 0) {
                        const unsigned close = static_cast<unsigned>(__builtin_ctz(closes));
                        const unsigned after = all_ends & (~0u << (close + 1));
                        if (after != 0) {
                            const unsigned stop = static_cast<unsigned>(__builtin_ctz(after));
                            Token token;
                            token.start = pos + first + 1;
                            token.length = close - first - 1;
                            token.quoted = true;
                            token.high = true;
                            token.split = false;
                            std::size_t next = pos + stop + 1;
                            if (data[pos + stop] == '\r' && next < size && data[next] == '\n') ++next;
                            token.next = next;
                            return token;
                        }
                    }
                } else if (ends != 0) {
                    const unsigned stop = static_cast<unsigned>(__builtin_ctz(ends));
                    const unsigned before_stop = (1u << stop) - 1;
                    const unsigned inside = text & before_stop & from_first;
                    const unsigned last = inside ? 32 - static_cast<unsigned>(__builtin_clz(inside)) : first;
                    const unsigned field = before_stop & from_first & ((1u << last) - 1);
                    Token token;
                    token.start = pos + first;
                    token.length = last - first;
                    token.quoted = false;
                    token.high = (static_cast<unsigned>(_mm_movemask_epi8(bytes)) & field) != 0;
                    token.split = (blanks & field) != 0;
                    std::size_t next = pos + stop + 1;
                    if (data[pos + stop] == '\r' && next < size && data[next] == '\n') ++next;
                    token.next = next;
                    return token;
                }
            }
        }
#endif
        return Scan_Slowly(pos);
    }

    // Scan for a field that the look at sixteen bytes does not find whole.
    Token Scan_Slowly(std::size_t pos) const;

    // Where the first field that begins at `pos` or after and starts with "$" and one more character (a
    // tag can be no other) begins, or the size of the text when none does. `cursor` is the caller's place
    // in the list of such fields, moved on as it goes, so a pass over the file steps through it once.
    std::size_t Next_Tag(std::size_t pos, std::size_t& cursor) const {
        while (cursor < tag_begins_.size() && tag_begins_[cursor] < pos) ++cursor;
        return cursor < tag_begins_.size() ? tag_begins_[cursor] : text_.size();
    }

    std::size_t Tag_Count() const {
        return tag_begins_.size();
    }
    // Where the noted field at place `k` among them begins.
    std::size_t Tag_Begin(std::size_t k) const {
        return tag_begins_[k];
    }
    // Where the first field from `pos` on that reads "$K..." (a table tag, which a record begins with, in
    // quotes or not) begins, or the size of the text.
    std::size_t Next_Table_Tag(std::size_t pos) const;
    std::string_view Text() const {
        return text_;
    }
    std::string_view View(const Token& token) const {
        return text_.substr(token.start, token.length);
    }
    // The counting passes are done: the filling pass reads field by field and finds no tag by this list.
    void Drop_Tags() {
        std::vector<std::uint32_t>().swap(tag_begins_);
    }

    // The 1-based line the byte at `offset` stands on, as a message counts lines: one more after each line
    // feed, and after each carriage return without a line feed after it.
    int Line_At(std::size_t offset) const;
    // The bytes before `offset`, which end on line `line`, are no longer held: no field before them is read
    // again, and lines count on from there.
    void Release(std::size_t offset, int line) {
        released_ = offset;
        released_line_ = line;
    }
    std::size_t Released() const {
        return released_;
    }

    // The text is the file's CP932 bytes (found good): a field is decoded as it is taken.
    bool cp932 = false;

  private:
    static constexpr std::size_t Prefetch_Ahead = 4096;

    // Notes where the fields whose text begins with "$" begin, from the field that begins at `from` with the
    // next mark at `at` up to the first mark at `until` or after (the definition tells how).
    void Note_Marks(std::size_t& from, std::size_t& at, std::size_t until,
                    std::vector<std::uint32_t>& begins) const;

    std::string_view text_;
    // Where the fields that may be tags begin, in order (a text read is below 2 GB).
    std::vector<std::uint32_t> tag_begins_;
    // The bytes before `released_` are no longer held; the line they end on is `released_line_`.
    std::size_t released_ = 0;
    int released_line_ = 1;
};

// The number at the start of a field, as common::Val reads it. A plain decimal of at most 15 significant
// digits and 22 places (every number the files hold) is worked out here as Val works it out, its digits as a
// whole number over a power of ten, both exact, so the quotient is correctly rounded; a whole number needs no
// division at all. Anything else is Val's.
inline double Field_Number(std::string_view field) {
    static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = field.data();
    const char* const end = p + field.size();
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '+' || *p == '-')) ++p;
    const char* const digits_begin = p;
    std::uint64_t digits = 0;
    int significant = 0, places = 0;
    while (p < end && *p == '0') ++p;
    bool any = p != digits_begin;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        if (++significant > 15) return common::Val(field);
        any = true;
    }
    if (p < end && *p == '.') {
        for (++p; p < end && *p >= '0' && *p <= '9'; ++p) {
            if ((digits != 0 || *p != '0') && ++significant > 15) return common::Val(field);
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
            if (++places > 22) return common::Val(field);
            any = true;
        }
    }
    if (p != end || !any) return common::Val(field);
    const double value =
        places == 0 ? static_cast<double>(digits) : static_cast<double>(digits) / Powers[places];
    return negative ? -value : value;
}

// The field stream of one pass: list input with the widths and the end-of-file rule of the format, over
// the fields of the text. A number read of a field that holds a blank ends at the blank, so the fields
// after it differ from those found alone: the pass then goes on with list input from there. A field read
// into a number holds one (an empty field is 0): text there ("abc", "2x", "-") stops the reading, naming
// the line, the field and its text, as any other value that is not what its place holds.
class Field_Stream {
  public:
    explicit Field_Stream(const Field_Tokens& tokens, std::size_t pos = 0) : tokens_(tokens), pos_(pos) {}

    bool At_End() const { return fallback_ ? fallback_->At_End() : pos_ >= tokens_.Text().size(); }
    // Steps over the fields before the next one that may be a tag: the counting passes look at tags and
    // the number after them alone, and read every other field only to pass it. Once a number read has
    // gone on with list input, the pass reads field by field as list input does.
    void Skip_To_Tag() {
        if (!fallback_) pos_ = tokens_.Next_Tag(pos_, tag_cursor_);
    }
    // The next field may be a tag (it is one the passes look at).
    bool At_Noted_Tag() {
        return !fallback_ && pos_ < tokens_.Text().size() && tokens_.Next_Tag(pos_, tag_cursor_) == pos_;
    }
    // A number read has gone on with list input.
    bool Listing() const { return fallback_.has_value(); }
    // The place among the noted fields from which Skip_To_Tag looks on (that of the next field after it).
    std::size_t Tag_Cursor() const { return tag_cursor_; }
    std::size_t Remaining() const { return tokens_.Text().size() - Offset(); }

    // The next field as a view into the file's text (or of its decoded text), valid until the next read.
    std::string_view View(const char* what) {
        if (fallback_) {
            auto value = fallback_->Read_String_View();
            if (!value) Fail(what, Ends_Inside_Record);
            if (tokens_.cp932) return Decoded(*value);
            fallback_value_.assign(*value);
            return fallback_value_;
        }
        if (pos_ >= tokens_.Text().size()) Fail(what, Ends_Inside_Record);
        const Field_Tokens::Token token = tokens_.Scan(pos_);
        pos_ = token.next;
        const std::string_view field = tokens_.View(token);
        if (!tokens_.cp932 || !token.high) return field;
        if (common::Next_High_Byte(field.data(), 0, field.size()) == field.size()) return field;
        return Decoded(field);
    }
    std::string String(const char* what) { return std::string(View(what)); }
    void Skip(const char* what) { View(what); }

    double Double(const char* what) { return Number(what, false); }
    std::int16_t Integer(const char* what) {
        return static_cast<std::int16_t>(Whole(what, std::numeric_limits<std::int16_t>::min(),
                                               std::numeric_limits<std::int16_t>::max(), false));
    }
    std::int32_t Long(const char* what) {
        return static_cast<std::int32_t>(Whole(what, std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::max(), false));
    }
    // The field after a text the estimator typed that only begins like a tag ("$T作業費"), which the
    // counting passes read as the number of a tag: as list input reads it, a text counting as its leading
    // number (0 for none). The file holds no number there, and the filling pass reads that field as what
    // it is.
    std::int16_t Counted_Integer(const char* what) {
        return static_cast<std::int16_t>(Whole(what, std::numeric_limits<std::int16_t>::min(),
                                               std::numeric_limits<std::int16_t>::max(), true));
    }
    // A count of things that follow in the file: never negative, and never more than the rest of the
    // file could hold, each of them taking at least `fields` fields of one byte or more.
    std::int32_t Count(const char* what, std::size_t fields) {
        std::int32_t count = Long(what);
        if (count < 0) Fail_Number(what, "a negative count");
        // The rest is measured as the decoded text would be: CP932 is never longer, so only a count past
        // the bytes needs the rest's decoded length.
        if (static_cast<std::size_t>(count) > Remaining() / fields &&
            (!tokens_.cp932 ||
             static_cast<std::size_t>(count) >
                 common::Cp932_Utf8_Size(tokens_.Text().substr(Offset())).value_or(0) / fields))
            Fail(what, Count_Beyond_End);
        return count;
    }

    struct Position {
        std::size_t pos;
        std::size_t tag_cursor;
        std::optional<common::List_Reader> fallback;
        std::size_t fallback_base;
    };
    Position Save() const { return {pos_, tag_cursor_, fallback_, fallback_base_}; }
    void Restore(const Position& saved) {
        pos_ = saved.pos;
        tag_cursor_ = saved.tag_cursor;
        fallback_ = saved.fallback;
        fallback_base_ = saved.fallback_base;
    }

    // Stops the reading: the field `what` (the next, or the one just read) is not what its place holds, for
    // the reason `why`; the failure names the line.
    [[noreturn]] void Fail(const char* what, const char* why) const;
    // The same for the number field just read, whose text the failure shows ("line 12, base quantity: text
    // where a number belongs: "abc""), naming the line it stands on.
    [[noreturn]] void Fail_Number(const char* what, const char* why) const { throw Number_Failure(what, why); }
    Read_Failure Number_Failure(const char* what, const char* why) const;
    // The failure of a field whose value, `text` (UTF-8), was taken apart from the stream: it stands on
    // `line`.
    static Read_Failure Value_Failure(const char* what, const char* why, std::string_view text, int line);

    // Offset of the next field: after the delimiter of the last one taken.
    std::size_t Offset() const {
        if (fallback_) return fallback_base_ + fallback_->Offset();
        return pos_;
    }
    // 1-based line of the next field.
    int Line() const { return tokens_.Line_At(Offset()); }

  private:
    // The next field as a number; `leading`: its leading number, as Counted_Integer takes it.
    double Number(const char* what, bool leading) {
        if (!fallback_) {
            if (pos_ >= tokens_.Text().size()) Fail(what, Ends_Inside_Record);
            const Field_Tokens::Token token = tokens_.Scan(pos_);
            if (!token.split) {
                pos_ = token.next;
                return Number_Of(what, tokens_.View(token), leading);
            }
            fallback_base_ = pos_;
            fallback_.emplace(tokens_.Text().substr(pos_));
        }
        const std::optional<std::string_view> field = fallback_->Read_Number_Token();
        if (!field) Fail(what, Ends_Inside_Record);
        return Number_Of(what, *field, leading);
    }
    double Whole(const char* what, double low, double high, bool leading) {
        double value = Number(what, leading);
        double rounded = common::Round_Half_Even(value);
        if (rounded < low || rounded > high) Fail_Number(what, "the number does not fit its field");
        return rounded;
    }
    // The number a field read into a number holds, as common's rule for a number field has it (an empty
    // field is 0); `field` is a view into the text.
    double Number_Of(const char* what, std::string_view field, bool leading) {
        number_ = field;
        if (leading) return Field_Number(field);
        if (field.empty()) return 0;
        if (!common::Is_Number_Text(field)) Fail_Number(what, "text where a number belongs");
        const double value = Field_Number(field);
        // Val reads a number beyond every double as 0.
        if (value == 0 && common::Beyond_Double(field)) Fail_Number(what, "the number is out of range");
        return value;
    }
    const Field_Tokens& tokens_;
    std::size_t pos_ = 0;         // where the next field begins
    std::size_t tag_cursor_ = 0;  // where Skip_To_Tag looks on from
    std::optional<common::List_Reader> fallback_;
    std::size_t fallback_base_ = 0;
    std::string fallback_value_;  // the field a view of the list-input reader shows
    std::string_view number_;     // the text of the last field read into a number, in the text
    // The decoded text of the last field that needed decoding.
    std::unique_ptr<char[]> decoded_;
    std::size_t decoded_room_ = 0;

    std::string_view Decoded(std::string_view bytes) {
        if (decoded_room_ < 3 * bytes.size()) {
            decoded_room_ = std::max<std::size_t>(3 * bytes.size(), 256);
            decoded_ = std::make_unique_for_overwrite<char[]>(decoded_room_);
        }
        return {decoded_.get(), common::Cp932_Decode_Into(bytes, decoded_.get())};
    }
};

// The field is a tag of `letter` (an upper-case letter): "$" and the letter in either case.
inline bool Tag_Is(std::string_view field, char letter) {
    return field.size() >= 2 && field[0] == '$' && (field[1] == letter || field[1] == letter + ('a' - 'A'));
}

// The field is a tag as the programs write one: "$", K, M, T or TT in either case, and the digits of its
// number ("$K001", "$M000", "$TT002", "$T1000"). A text the estimator typed may begin like a tag
// ("$T作業費") and be none.
inline bool Written_Tag(std::string_view field) {
    if (!Tag_Is(field, 'K') && !Tag_Is(field, 'M') && !Tag_Is(field, 'T')) return false;
    std::size_t i = 2;
    if (Tag_Is(field, 'T') && i < field.size() && (field[i] == 'T' || field[i] == 't')) ++i;
    if (i == field.size()) return false;
    for (; i < field.size(); ++i)
        if (field[i] < '0' || field[i] > '9') return false;
    return true;
}

}  // namespace editor
