/*
 * Moves the tape's storage to a bigger block when room runs out, and decodes its bytes back into
 * calls on a writer. Records lie end to end, each opened by a kind byte that settles how the bytes
 * after it are read, so decoding must start at a record's first byte.
 */
#include "common/seq_tape.h"

#include <algorithm>

namespace common {

// The larger of doubling and the need wins: capacity 4096, size 4000 and 5000 bytes asked give
// 9000.
void Seq_Tape::Grow(std::size_t bytes) {
    const std::size_t capacity = std::max({capacity_ * 2, size_ + bytes, std::size_t{4096}});
    std::unique_ptr<char[]> data(new char[capacity]);
    // An empty tape may have no block yet, and memcpy must not get a null pointer.
    if (size_ != 0) std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
}

void Seq_Tape::Replay(Seq_Writer& w, std::size_t begin, std::size_t end_at) const {
    const char* p = data_.get() + begin;
    const char* const end = data_.get() + end_at;
    auto value = [&p](auto& v) {
        // Values stand unaligned behind their kind byte, hence memcpy.
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
    };
    auto short_text = [&p]() {
        // Unsigned, or a length of 200 would turn negative where char is signed.
        const std::size_t length = static_cast<unsigned char>(*p);
        const std::string_view t(p + 1, length);
        p += 1 + length;
        return t;
    };
    auto long_text = [&p, &value]() {
        std::size_t length;
        value(length);
        const std::string_view t(p, length);
        p += length;
        return t;
    };
    std::int16_t small;
    std::int64_t integer;
    double number;
    // Tested between records only, so `end_at` must be a record's end.
    while (p < end) {
        switch (static_cast<unsigned char>(*p++)) {
            case Short_Text: w.String(short_text()); break;
            case Long_Text: w.String(long_text()); break;
            case Integer_16: value(small), w.Integer(small); break;
            case Integer_64: value(integer), w.Integer(integer); break;
            case Double_64: value(number), w.Double(number); break;
            case Short_Text | Row_Bit: w.Row_String(short_text()); break;
            case Long_Text | Row_Bit: w.Row_String(long_text()); break;
            case Integer_16 | Row_Bit: value(small), w.Row_Integer(small); break;
            case Integer_64 | Row_Bit: value(integer), w.Row_Integer(integer); break;
            case Double_64 | Row_Bit: value(number), w.Row_Double(number); break;
            case End_Row_Op: w.End_Row(); break;
            case Raw_Op: w.Raw(long_text()); break;
            case Blank_Pairs_Op:
                // A count of 3 makes six calls.
                for (unsigned count = static_cast<unsigned char>(*p++); count > 0; --count) {
                    w.String("");
                    w.Double(0.0);
                }
                break;
        }
    }
}

}  // namespace common
