// A record of what a Seq_Writer is asked to write, kept as the values themselves. Putting a value on the
// tape is a copy of its bytes; framing numbers and quoting texts is left to whoever replays the tape into a
// writer, which may be another thread. Replayed, a tape writes exactly what the same calls made straight on
// the writer would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "common/seq_file.h"

namespace common {

class Seq_Tape {
  public:
    // The calls of Seq_Writer of the same names.
    void String(std::string_view text) { Put_Text(Op::String, text); }
    void Integer(std::int64_t value) { Put_Value(Op::Integer, value); }
    void Double(double value) { Put_Value(Op::Double, value); }
    void Row_String(std::string_view text) { Put_Text(Op::Row_String, text); }
    // One text made of three parts one after another, as Row_String of the joined text (without joining
    // them first).
    void Row_String(std::string_view a, std::string_view b, std::string_view c) {
        const std::size_t length = a.size() + b.size() + c.size();
        char* p = Room(1 + sizeof length + length);
        *p = static_cast<char>(Op::Row_String);
        std::memcpy(p + 1, &length, sizeof length);
        p += 1 + sizeof length;
        Copy_Text(p, a.data(), a.size());
        Copy_Text(p + a.size(), b.data(), b.size());
        Copy_Text(p + a.size() + b.size(), c.data(), c.size());
        size_ += 1 + sizeof length + length;
    }
    void Row_Integer(std::int64_t value) { Put_Value(Op::Row_Integer, value); }
    void Row_Double(double value) { Put_Value(Op::Row_Double, value); }
    void End_Row() { *Room(1) = static_cast<char>(Op::End_Row), ++size_; }
    void Raw(std::string_view text) { Put_Text(Op::Raw, text); }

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
    void Replay(Seq_Writer& w) const;

  private:
    enum class Op : unsigned char { String, Integer, Double, Row_String, Row_Integer, Row_Double, End_Row, Raw };

    char* Room(std::size_t bytes) {
        if (capacity_ - size_ < bytes) Grow(bytes);
        return data_.get() + size_;
    }
    void Grow(std::size_t bytes);
    template <class Value>
    void Put_Value(Op op, Value value) {
        char* p = Room(1 + sizeof value);
        *p = static_cast<char>(op);
        std::memcpy(p + 1, &value, sizeof value);
        size_ += 1 + sizeof value;
    }
    void Put_Text(Op op, std::string_view text) {
        const std::size_t length = text.size();
        char* p = Room(1 + sizeof length + length);
        *p = static_cast<char>(op);
        std::memcpy(p + 1, &length, sizeof length);
        Copy_Text(p + 1 + sizeof length, text.data(), length);
        size_ += 1 + sizeof length + length;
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

}  // namespace common
