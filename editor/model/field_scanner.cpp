#include "editor/model/field_scanner.h"

#include <array>
#include <new>

#include "common/worker_threads.h"

namespace editor {

namespace {

// The bytes that end an unquoted field.
constexpr std::array<bool, 256> Ends_Field = [] {
    std::array<bool, 256> ends{};
    ends[','] = ends['\r'] = ends['\n'] = true;
    return ends;
}();

// Where the unquoted field that goes on at `pos` ends: the first comma or line end from there, or the
// size of the text. `high` tells whether a byte above 0x7F stands before it.
std::size_t Field_End(std::string_view text, std::size_t pos, bool& high) {
    const char* const data = text.data();
    const std::size_t size = text.size();
    high = false;
#if defined(__SSE2__)
    // Sixteen bytes at a time: most fields end within the first sixteen.
    const __m128i comma = _mm_set1_epi8(','), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    while (pos + 16 <= size) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
        const unsigned ends = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, comma), _mm_cmpeq_epi8(bytes, cr)),
                         _mm_cmpeq_epi8(bytes, lf))));
        const unsigned highs = static_cast<unsigned>(_mm_movemask_epi8(bytes));
        if (ends != 0) {
            const unsigned k = static_cast<unsigned>(__builtin_ctz(ends));
            high = high || (highs & ((1u << k) - 1)) != 0;
            return pos + k;
        }
        high = high || highs != 0;
        pos += 16;
    }
#endif
    while (pos < size && !Ends_Field[static_cast<unsigned char>(data[pos])]) {
        high = high || static_cast<unsigned char>(data[pos]) >= 0x80;
        ++pos;
    }
    return pos;
}

// Where the first "$" or double quote from `pos` on stands, or the size of the text.
std::size_t Next_Mark(const char* data, std::size_t pos, std::size_t size) {
#if defined(__SSE2__)
    const __m128i dollar = _mm_set1_epi8('$'), quote = _mm_set1_epi8('"');
    while (pos + 16 <= size) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
        const int marks =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, dollar), _mm_cmpeq_epi8(bytes, quote)));
        if (marks != 0) return pos + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(marks)));
        pos += 16;
    }
#endif
    while (pos < size && data[pos] != '$' && data[pos] != '"') ++pos;
    return pos;
}

}  // namespace

Field_Tokens::Field_Tokens(std::string_view text, std::size_t parts) : text_(text) {
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::vector<std::size_t> starts{0};
    for (std::size_t k = 1; k < parts; ++k) {
        const std::size_t line_end = text.find('\n', size / parts * k);
        if (line_end == std::string_view::npos || line_end + 1 >= size) break;
        if (line_end + 1 > starts.back()) starts.push_back(line_end + 1);
    }
    if (starts.size() < 2) {
        // Room for a tag every 128 bytes, a little more than a statement holds: a large file's list grows
        // seldom (each growth makes it again on memory not touched yet).
        tag_begins_.reserve(size / 128);
        std::size_t from = 0, at = Next_Mark(data, 0, size);
        Note_Marks(from, at, size, tag_begins_);
        return;
    }
    struct Part {
        std::vector<std::uint32_t> begins;
        std::size_t from = 0, at = 0;  // where the last field it began, and the next mark, stand
        bool done = false;
    };
    std::vector<Part> found(starts.size());
    auto note = [&](std::size_t k) noexcept {
        const std::size_t until = k + 1 < starts.size() ? starts[k + 1] : size;
        Part& part = found[k];
        try {
            part.begins.reserve((until - starts[k]) / 128);
        } catch (const std::bad_alloc&) {
            return;  // looked through again below
        }
        part.from = starts[k];
        part.at = Next_Mark(data, starts[k], size);
        try {
            Note_Marks(part.from, part.at, until, part.begins);
            part.done = true;
        } catch (const std::bad_alloc&) {
        }
    };
    common::Run_Parts(found.size(), found.size() - 1, note);
    if (!found[0].done) {
        found[0] = Part{};
        found[0].at = Next_Mark(data, 0, size);
        Note_Marks(found[0].from, found[0].at, starts[1], found[0].begins);
    }
    std::size_t noted = 0;
    for (const Part& part : found) noted += part.begins.size();
    tag_begins_ = std::move(found[0].begins);
    tag_begins_.reserve(noted);
    std::size_t from = found[0].from, at = found[0].at;
    for (std::size_t k = 1; k < found.size(); ++k) {
        const std::size_t until = k + 1 < starts.size() ? starts[k + 1] : size;
        // Where the reading in one go comes to the part with no field begun past its first byte, that
        // byte begins a field (the byte before it ends a line) and the reading goes on as the part's did:
        // its next mark is the part's first, and no look back from a mark passes that line end. Otherwise
        // (a quoted field runs over the line end) the part is looked through again.
        if (found[k].done && from <= starts[k]) {
            tag_begins_.insert(tag_begins_.end(), found[k].begins.begin(), found[k].begins.end());
            from = found[k].from;
            at = found[k].at;
        } else {
            Note_Marks(from, at, until, tag_begins_);
        }
    }
}

Field_Tokens::Token Field_Tokens::Scan_Slowly(std::size_t pos) const {
    const std::string_view text = text_;
    const std::size_t size = text.size();
    auto blank = [&](std::size_t at) { return text[at] == ' ' || text[at] == '\t'; };
    auto line_end = [&](std::size_t at) { return text[at] == '\r' || text[at] == '\n'; };
    while (pos < size && blank(pos)) ++pos;
    Token token{};
    std::size_t end;
    if (pos < size && text[pos] == '"') {
        const std::size_t close = text.find('"', pos + 1);
        token.start = pos + 1;
        end = close == std::string_view::npos ? size : close;
        pos = close == std::string_view::npos ? size : close + 1;
        while (pos < size && text[pos] != ',' && !line_end(pos)) ++pos;
        token.quoted = true;
        token.high = true;
    } else {
        token.start = pos;
        // The field runs to the next comma or line end.
        pos = Field_End(text, pos, token.high);
        end = pos;
        while (end > token.start && blank(end - 1)) --end;
        for (std::size_t at = token.start; at < end && !token.split; ++at) token.split = blank(at);
    }
    if (pos < size && text[pos] == ',') {
        ++pos;
    } else if (pos < size && line_end(pos)) {
        if (text[pos] == '\r' && pos + 1 < size && text[pos + 1] == '\n') ++pos;
        ++pos;
    }
    token.length = end - token.start;
    token.next = pos;
    return token;
}

std::size_t Field_Tokens::Next_Table_Tag(std::size_t pos) const {
    auto at = std::lower_bound(tag_begins_.begin(), tag_begins_.end(), pos);
    for (; at != tag_begins_.end(); ++at) {
        std::size_t i = *at;
        while (i < text_.size() && (text_[i] == ' ' || text_[i] == '\t')) ++i;
        if (i < text_.size() && text_[i] == '"') ++i;
        if (i + 1 < text_.size() && text_[i] == '$' && (text_[i + 1] == 'K' || text_[i + 1] == 'k'))
            return *at;
    }
    return text_.size();
}

// Every field whose text begins with "$" is noted (more than the tags: the passes look at each one noted
// and pass those that are none), from the field that begins at `from` with the next mark at `at`, up to
// the first mark at `until` or after; `from` and `at` are left as they stand there. Only a "$" or a
// double quote can begin such a field, and both are rare, so the text is searched for them alone. No
// field from `from` up to the one looked at is quoted, so each comma and line end there ends a field: the
// bytes just before a "$" or a double quote tell whether it begins its field. A quoted field is passed
// whole.
void Field_Tokens::Note_Marks(std::size_t& from, std::size_t& at, std::size_t until,
                              std::vector<std::uint32_t>& begins) const {
    const char* const data = text_.data();
    const std::size_t size = text_.size();
    while (at < until) {
        std::size_t begin = at;
        while (begin > from && (data[begin - 1] == ' ' || data[begin - 1] == '\t')) --begin;
        if (begin > from && !Ends_Field[static_cast<unsigned char>(data[begin - 1])]) {
            at = Next_Mark(data, at + 1, size);  // inside a field
            continue;
        }
        if (data[at] == '$') {
            begins.push_back(static_cast<std::uint32_t>(begin));
            at = Next_Mark(data, at + 1, size);
            continue;
        }
        if (at + 1 < size && data[at + 1] == '$') begins.push_back(static_cast<std::uint32_t>(begin));
        from = Scan(begin).next;
        at = Next_Mark(data, from, size);
    }
}

int Field_Tokens::Line_At(std::size_t offset) const {
    const std::size_t end = std::min(offset, text_.size());
    int line = released_line_;
    std::size_t i = std::min(released_, end);
#if defined(__SSE2__)
    // Sixteen bytes at a time, each line end adding one to a byte of its own in `ends` (summed up before a
    // byte could pass 255).
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), one = _mm_set1_epi8(1);
    while (i + 16 <= end && i + 17 <= text_.size()) {
        __m128i ends = _mm_setzero_si128();
        for (int k = 0; k < 127 && i + 16 <= end && i + 17 <= text_.size(); ++k, i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text_.data() + i));
            const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text_.data() + i + 1));
            const __m128i lone_cr = _mm_andnot_si128(_mm_cmpeq_epi8(after, lf), _mm_cmpeq_epi8(bytes, cr));
            ends = _mm_add_epi8(ends, _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), lone_cr), one));
        }
        const __m128i sums = _mm_sad_epu8(ends, _mm_setzero_si128());
        line += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
    }
#endif
    for (; i < end; ++i) {
        if (text_[i] == '\n' || (text_[i] == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n'))) ++line;
    }
    return line;
}

Read_Failure Field_Stream::Number_Failure(const char* what, const char* why) const {
    std::string text(number_);
    if (tokens_.cp932 && common::Next_High_Byte(text.data(), 0, text.size()) != text.size()) {
        // Bytes a check beside the reading has not yet found good are not decoded.
        if (common::Cp932_Utf8_Size(number_)) {
            text.assign(3 * number_.size(), '\0');
            text.resize(common::Cp932_Decode_Into(number_, text.data()));
        } else {
            text = "?";
        }
    }
    const std::size_t at = static_cast<std::size_t>(number_.data() - tokens_.Text().data());
    return Value_Failure(what, why, text, tokens_.Line_At(at));
}

Read_Failure Field_Stream::Value_Failure(const char* what, const char* why, std::string_view text, int line) {
    return {"line " + std::to_string(line) + ", " + what + ": " + why + ": \"" + common::Shown_Value_Text(text) +
            "\""};
}

void Field_Stream::Fail(const char* what, const char* why) const {
    const std::string_view reason = why;
    throw Read_Failure{"line " + std::to_string(Line()) + ", " + what + ": " + why,
                       reason == Ends_Inside_Record || reason == Count_Beyond_End,
                       reason == Ends_Inside_Record};
}

}  // namespace editor
