#include "common/seq_tape.h"

#include <algorithm>

namespace common {

void Seq_Tape::Grow(std::size_t bytes) {
    const std::size_t capacity = std::max({capacity_ * 2, size_ + bytes, std::size_t{4096}});
    std::unique_ptr<char[]> data(new char[capacity]);
    if (size_ != 0) std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
}

void Seq_Tape::Replay(Seq_Writer& w) const {
    const char* p = data_.get();
    const char* const end = p + size_;
    auto value = [&p](auto& v) {
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
    };
    auto text = [&p, &value]() {
        std::size_t length;
        value(length);
        const std::string_view t(p, length);
        p += length;
        return t;
    };
    std::int64_t integer;
    double number;
    while (p < end) {
        switch (static_cast<Op>(*p++)) {
            case Op::String: w.String(text()); break;
            case Op::Integer: value(integer), w.Integer(integer); break;
            case Op::Double: value(number), w.Double(number); break;
            case Op::Row_String: w.Row_String(text()); break;
            case Op::Row_Integer: value(integer), w.Row_Integer(integer); break;
            case Op::Row_Double: value(number), w.Row_Double(number); break;
            case Op::End_Row: w.End_Row(); break;
            case Op::Raw: w.Raw(text()); break;
        }
    }
}

}  // namespace common
