// A record of what a Seq_Writer is asked to write, kept as the values themselves. Putting a value on the
// tape is a copy of its bytes; framing numbers and quoting texts is left to whoever replays the tape into a
// writer, which may be another thread. Replayed, a tape writes exactly what the same calls made straight on
// the writer would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/seq_file.h"

namespace common {

// Three texts that are one field, written as the text of the three joined (without joining them first).
struct Joined_Text {
    std::string_view a, b, c;
};

class Seq_Tape {
  public:
    // The calls of Seq_Writer of the same names.
    void String(std::string_view text) { Put_Fields<false, false>(text); }
    void Integer(std::int64_t value) { Put_Fields<false, false>(value); }
    void Double(double value) { Put_Fields<false, false>(value); }
    void Row_String(std::string_view text) { Put_Fields<true, false>(text); }
    void Row_Integer(std::int64_t value) { Put_Fields<true, false>(value); }
    void Row_Double(double value) { Put_Fields<true, false>(value); }
    void End_Row() { *Room(1) = static_cast<char>(End_Row_Op), ++size_; }
    void Raw(std::string_view text) {
        char* p = Room(1 + sizeof(std::size_t) + text.size());
        p[0] = static_cast<char>(Raw_Op);
        const std::size_t length = text.size();
        std::memcpy(p + 1, &length, sizeof length);
        Copy_Text(p + 1 + sizeof length, text.data(), length);
        size_ += 1 + sizeof length + length;
    }

    // Several calls in one: each field as String, Integer or Double by its type (a text, an integer, a
    // floating-point number or a Joined_Text).
    template <class... Fields>
    void Values(const Fields&... fields) {
        Put_Fields<false, false>(fields...);
    }
    // A whole row: each field as Row_String, Row_Integer or Row_Double by its type, then End_Row.
    template <class... Fields>
    void Row(const Fields&... fields) {
        Put_Fields<true, true>(fields...);
    }
    // String(texts[i]) and Double(numbers[i]) for each of `count` pairs. A run of pairs of an empty text and
    // zero (most of an entry's correction pairs) is kept in two bytes.
    void Text_Number_Pairs(const std::string* texts, const double* numbers, std::size_t count) {
        std::size_t room = 0;
        for (std::size_t i = 0; i < count; ++i) room += Bytes_Of(texts[i]) + Bytes_Of(numbers[i]);
        char* p = Room(room);
        char* const start = p;
        std::size_t blank = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (texts[i].empty() && numbers[i] == 0 && blank < 255) {
                ++blank;
                continue;
            }
            Put_Blank_Pairs(p, blank);
            if (texts[i].empty() && numbers[i] == 0) {
                blank = 1;
                continue;
            }
            Put_Text(p, 0, texts[i]);
            Put_Double(p, 0, numbers[i]);
        }
        Put_Blank_Pairs(p, blank);
        size_ += static_cast<std::size_t>(p - start);
    }

    // Bytes the tape holds (what it costs, not what the text will take).
    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    // Forgets the calls and keeps the storage.
    void Clear() { size_ = 0; }
    // Room for `bytes` in all without growing.
    void Reserve(std::size_t bytes) {
        if (capacity_ < bytes) Grow(bytes - size_);
    }

    // Makes the recorded calls on `w`, in order.
    void Replay(Seq_Writer& w) const { Replay(w, 0, size_); }
    // Makes the calls recorded between the offsets `begin` and `end`, each the tape's Size() as it stood
    // between two calls: several threads may each replay a stretch of one tape.
    void Replay(Seq_Writer& w, std::size_t begin, std::size_t end) const;

  private:
    // What a call recorded is, and how its value is kept. A text of up to 255 bytes keeps its length in one
    // byte, a longer one in a size_t; an integer of 16 bits takes two bytes. A floating-point number keeps
    // its eight bytes as they are: an entry's numbers are zeros, whole yen and fractions in an order no
    // branch foresees, and sorting them cost the recording thread more than the smaller tape saved, while
    // the thread that replays the tape frames a number the same way whatever its kind. A row field's kind
    // has Row_Bit set.
    enum Op : unsigned char {
        Short_Text,
        Long_Text,
        Integer_16,
        Integer_64,
        Double_64,
        End_Row_Op,
        Raw_Op,
        Blank_Pairs_Op,  // a count of pairs of an empty text and zero
        Row_Bit = 16
    };
    // Pairs of an empty text and zero, `count` of them (at most 255; none takes no room), each of which
    // would otherwise take eleven bytes.
    static void Put_Blank_Pairs(char*& p, std::size_t& count) {
        if (count == 0) return;
        p[0] = static_cast<char>(Blank_Pairs_Op);
        p[1] = static_cast<char>(count);
        p += 2;
        count = 0;
    }

    char* Room(std::size_t bytes) {
        if (capacity_ - size_ < bytes) Grow(bytes);
        return data_.get() + size_;
    }
    void Grow(std::size_t bytes);

    // The most bytes a field can take on the tape.
    template <class Field>
    static std::size_t Bytes_Of(const Field& field) {
        if constexpr (std::is_arithmetic_v<Field>) {
            return 1 + 8;
        } else if constexpr (std::is_same_v<Field, Joined_Text>) {
            return 1 + sizeof(std::size_t) + field.a.size() + field.b.size() + field.c.size();
        } else {
            return 1 + sizeof(std::size_t) + std::string_view(field).size();
        }
    }
    // The kind byte and the length of a text of `length` bytes; returns where its bytes go.
    static char* Put_Length(char* p, unsigned char row, std::size_t length) {
        if (length <= 255) {
            p[0] = static_cast<char>(Short_Text | row);
            p[1] = static_cast<char>(length);
            return p + 2;
        }
        p[0] = static_cast<char>(Long_Text | row);
        std::memcpy(p + 1, &length, sizeof length);
        return p + 1 + sizeof length;
    }
    static void Put_Text(char*& p, unsigned char row, std::string_view text) {
        char* const at = Put_Length(p, row, text.size());
        Copy_Text(at, text.data(), text.size());
        p = at + text.size();
    }
    static void Put_Integer(char*& p, unsigned char row, std::int64_t value) {
        if (value == static_cast<std::int16_t>(value)) {
            const auto v = static_cast<std::int16_t>(value);
            p[0] = static_cast<char>(Integer_16 | row);
            std::memcpy(p + 1, &v, sizeof v);
            p += 1 + sizeof v;
        } else {
            p[0] = static_cast<char>(Integer_64 | row);
            std::memcpy(p + 1, &value, sizeof value);
            p += 1 + sizeof value;
        }
    }
    static void Put_Double(char*& p, unsigned char row, double value) {
        p[0] = static_cast<char>(Double_64 | row);
        std::memcpy(p + 1, &value, sizeof value);
        p += 1 + sizeof value;
    }
    template <bool row, class Field>
    static void Put(char*& p, const Field& field) {
        constexpr unsigned char row_bit = row ? Row_Bit : 0;
        if constexpr (std::is_floating_point_v<Field>) {
            Put_Double(p, row_bit, field);
        } else if constexpr (std::is_integral_v<Field>) {
            static_assert(!std::is_same_v<Field, bool> && !std::is_same_v<Field, char>, "not a number");
            Put_Integer(p, row_bit, field);
        } else if constexpr (std::is_same_v<Field, Joined_Text>) {
            const std::size_t length = field.a.size() + field.b.size() + field.c.size();
            char* const at = Put_Length(p, row_bit, length);
            Copy_Text(at, field.a.data(), field.a.size());
            Copy_Text(at + field.a.size(), field.b.data(), field.b.size());
            Copy_Text(at + field.a.size() + field.b.size(), field.c.data(), field.c.size());
            p = at + length;
        } else {
            Put_Text(p, row_bit, std::string_view(field));
        }
    }
    // One room for all the fields, filled through a local pointer (stores through it cannot change the
    // tape's own members, which a call per value would have to load again).
    template <bool row, bool end_row, class... Fields>
    void Put_Fields(const Fields&... fields) {
        char* p = Room((Bytes_Of(fields) + ... + std::size_t{end_row ? 1 : 0}));
        char* const start = p;
        (Put<row>(p, fields), ...);
        if constexpr (end_row) *p++ = static_cast<char>(End_Row_Op);
        size_ += static_cast<std::size_t>(p - start);
    }
    // Most texts are a few characters: those up to sixteen bytes go as two overlapping words, without a call.
    static void Copy_Text(char* to, const char* from, std::size_t length) {
        if (length >= 8 && length <= 16) {
            std::uint64_t first, last;
            std::memcpy(&first, from, 8);
            std::memcpy(&last, from + length - 8, 8);
            std::memcpy(to, &first, 8);
            std::memcpy(to + length - 8, &last, 8);
        } else if (length >= 4 && length < 8) {
            std::uint32_t first, last;
            std::memcpy(&first, from, 4);
            std::memcpy(&last, from + length - 4, 4);
            std::memcpy(to, &first, 4);
            std::memcpy(to + length - 4, &last, 4);
        } else if (length < 4) {
            for (std::size_t i = 0; i < length; ++i) to[i] = from[i];
        } else {
            std::memcpy(to, from, length);
        }
    }

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// The calls of a tape made straight on a writer, so that code written for one takes either.
namespace seq_fields {
inline std::string Joined(const Joined_Text& t) {
    std::string text;
    text.reserve(t.a.size() + t.b.size() + t.c.size());
    return text.append(t.a).append(t.b).append(t.c);
}
template <class Field>
void Put(Seq_Writer& w, const Field& field, bool row) {
    if constexpr (std::is_floating_point_v<Field>) {
        row ? w.Row_Double(field) : w.Double(field);
    } else if constexpr (std::is_integral_v<Field>) {
        static_assert(!std::is_same_v<Field, bool> && !std::is_same_v<Field, char>, "not a number");
        row ? w.Row_Integer(field) : w.Integer(field);
    } else if constexpr (std::is_same_v<Field, Joined_Text>) {
        row ? w.Row_String(Joined(field)) : w.String(Joined(field));
    } else {
        row ? w.Row_String(std::string_view(field)) : w.String(std::string_view(field));
    }
}
}  // namespace seq_fields

template <class... Fields>
void Values(Seq_Writer& w, const Fields&... fields) {
    (seq_fields::Put(w, fields, false), ...);
}
template <class... Fields>
void Row(Seq_Writer& w, const Fields&... fields) {
    (seq_fields::Put(w, fields, true), ...);
    w.End_Row();
}
inline void Text_Number_Pairs(Seq_Writer& w, const std::string* texts, const double* numbers,
                              std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        w.String(texts[i]);
        w.Double(numbers[i]);
    }
}
inline void Text_Number_Pairs(Seq_Tape& t, const std::string* texts, const double* numbers,
                              std::size_t count) {
    t.Text_Number_Pairs(texts, numbers, count);
}
template <class... Fields>
void Values(Seq_Tape& t, const Fields&... fields) {
    t.Values(fields...);
}
template <class... Fields>
void Row(Seq_Tape& t, const Fields&... fields) {
    t.Row(fields...);
}

}  // namespace common
