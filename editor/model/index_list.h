// A list indexed by the result file's own numbers (0 To Upper) that stores only the elements in use.
// Item numbers run on through a whole domain, so a row's item list is mostly empty places; keeping
// them sparse keeps a large statement small while every caller still indexes by the file's numbers.
#pragma once

#include <cstdint>
#include <map>

namespace editor {

template <class T>
class Index_List {
  public:
    // Upper bound of the list; the list holds the places 0 .. Upper().
    std::int32_t Upper() const { return upper_; }
    bool In_Range(std::int64_t index) const { return index >= 0 && index <= upper_; }

    // Sizes the list (0 To upper) and drops every element, as a fresh ReDim does.
    void Reset(std::int32_t upper) {
        items_.clear();
        upper_ = upper < 0 ? 0 : upper;
    }
    // Sizes the list (0 To upper) and keeps the elements that still fit.
    void Resize(std::int32_t upper) {
        upper_ = upper < 0 ? 0 : upper;
        items_.erase(items_.upper_bound(upper_), items_.end());
    }

    // The element at `index`, created empty on first use. The index must be in range.
    T& operator[](std::int32_t index) { return items_[index]; }
    // The element at `index`, or an empty one when the place was never used.
    const T& operator[](std::int32_t index) const {
        auto found = items_.find(index);
        return found == items_.end() ? Empty() : found->second;
    }
    const T* Find(std::int32_t index) const {
        auto found = items_.find(index);
        return found == items_.end() ? nullptr : &found->second;
    }
    T* Find(std::int32_t index) {
        auto found = items_.find(index);
        return found == items_.end() ? nullptr : &found->second;
    }
    void Erase(std::int32_t index) { items_.erase(index); }

    // The places in use, in index order, as (index, element) pairs.
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::size_t Used_Count() const { return items_.size(); }

    // Equal when the bounds match and every place holds equal elements (an unused place equals an
    // empty element).
    bool operator==(const Index_List& other) const {
        if (upper_ != other.upper_) return false;
        for (const auto& [index, item] : items_)
            if (!(item == other[index])) return false;
        for (const auto& [index, item] : other.items_)
            if (!(item == (*this)[index])) return false;
        return true;
    }

  private:
    static const T& Empty() {
        static const T empty{};
        return empty;
    }
    std::int32_t upper_ = 0;
    std::map<std::int32_t, T> items_;
};

}  // namespace editor
