// A list indexed by the result file's own numbers (0 To Upper) that stores only the elements in use.
// Item numbers run on through a whole domain, so a row's item list is mostly empty places; keeping
// them sparse keeps a large statement small while every caller still indexes by the file's numbers.
//
// The places in use are one array sorted by index, so walking a row's items (what the recalculation, the
// writer and the views do for every row) steps through memory in order instead of chasing the links of a
// tree. Each element has a heap block of its own and never moves: a reference to one stays good while
// other places are added or dropped, as callers that hold one item while they look up its neighbour rely on.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace editor {

template <class T>
class Index_List {
  public:
    using value_type = std::pair<const std::int32_t, T>;

  private:
    struct Slot {
        std::int32_t index;
        std::unique_ptr<value_type> entry;
    };

  public:
    // Walks the places in use in index order; an element reads as an (index, element) pair.
    template <bool Const>
    class Iterator {
      public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = Index_List::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

        Iterator() = default;
        explicit Iterator(const Slot* slot) : slot_(slot) {}
        // A walk over a list that may change converts to one that only reads.
        operator Iterator<true>() const { return Iterator<true>(slot_); }

        reference operator*() const { return *slot_->entry; }
        pointer operator->() const { return slot_->entry.get(); }
        Iterator& operator++() {
            ++slot_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator was = *this;
            ++slot_;
            return was;
        }
        Iterator& operator--() {
            --slot_;
            return *this;
        }
        Iterator operator--(int) {
            Iterator was = *this;
            --slot_;
            return was;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.slot_ == b.slot_; }

      private:
        const Slot* slot_ = nullptr;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    Index_List() = default;
    ~Index_List() { Drop_All(); }
    Index_List(Index_List&&) noexcept = default;
    Index_List& operator=(Index_List&& other) noexcept {
        if (this != &other) {
            Drop_All();
            upper_ = other.upper_;
            slots_ = std::move(other.slots_);
            other.slots_.clear();
        }
        return *this;
    }
    Index_List(const Index_List& other) : upper_(other.upper_) {
        slots_.reserve(other.slots_.size());
        for (const Slot& slot : other.slots_)
            slots_.push_back({slot.index, std::make_unique<value_type>(*slot.entry)});
    }
    Index_List& operator=(const Index_List& other) {
        if (this != &other) {
            Index_List copy(other);
            *this = std::move(copy);
        }
        return *this;
    }

    // Upper bound of the list; the list holds the places 0 .. Upper().
    std::int32_t Upper() const { return upper_; }
    bool In_Range(std::int64_t index) const { return index >= 0 && index <= upper_; }

    // Sizes the list (0 To upper) and drops every element, as a fresh ReDim does.
    void Reset(std::int32_t upper) {
        Drop_All();
        upper_ = upper < 0 ? 0 : upper;
    }
    // Sizes the list (0 To upper) and keeps the elements that still fit.
    void Resize(std::int32_t upper) {
        upper_ = upper < 0 ? 0 : upper;
        slots_.erase(Slot_After(upper_), slots_.end());
    }

    // The element at `index`, created empty on first use. The index must be in range.
    T& operator[](std::int32_t index) { return Emplace(index); }
    // The element at `index`, created from `args` on first use. The index must be in range.
    template <class... Args>
    T& Emplace(std::int32_t index, Args&&... args) {
        const std::size_t at = Position(index);
        if (at == slots_.size() || slots_[at].index != index)
            slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(at),
                          Slot{index, std::make_unique<value_type>(
                                          std::piecewise_construct, std::forward_as_tuple(index),
                                          std::forward_as_tuple(std::forward<Args>(args)...))});
        return slots_[at].entry->second;
    }
    // An element made apart from the list, placed at its index; false, and the list unchanged, when that
    // place is in use or out of range.
    bool Adopt(std::unique_ptr<value_type>& entry) {
        const std::int32_t index = entry->first;
        if (!In_Range(index)) return false;
        const std::size_t at = Position(index);
        if (at != slots_.size() && slots_[at].index == index) return false;
        slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(at), Slot{index, std::move(entry)});
        return true;
    }
    // The element at `index`, or an empty one when the place was never used.
    const T& operator[](std::int32_t index) const {
        const T* found = Find(index);
        return found ? *found : Empty();
    }
    const T* Find(std::int32_t index) const {
        const std::size_t at = Position(index);
        return at == slots_.size() || slots_[at].index != index ? nullptr : &slots_[at].entry->second;
    }
    T* Find(std::int32_t index) {
        return const_cast<T*>(std::as_const(*this).Find(index));
    }
    void Erase(std::int32_t index) {
        const std::size_t at = Position(index);
        if (at != slots_.size() && slots_[at].index == index)
            slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(at));
    }

    // The places in use, in index order, as (index, element) pairs.
    iterator begin() { return iterator(slots_.data()); }
    iterator end() { return iterator(slots_.data() + slots_.size()); }
    const_iterator begin() const { return const_iterator(slots_.data()); }
    const_iterator end() const { return const_iterator(slots_.data() + slots_.size()); }
    std::size_t Used_Count() const { return slots_.size(); }
    // Asks the processor for the list of places in use ahead of a walk over it (no effect on the list).
    void Prefetch_Places() const {
        if (!slots_.empty()) __builtin_prefetch(slots_.data());
    }

    // Equal when the bounds match and every place holds equal elements (an unused place equals an
    // empty element).
    bool operator==(const Index_List& other) const {
        if (upper_ != other.upper_) return false;
        for (const Slot& slot : slots_)
            if (!(slot.entry->second == other[slot.index])) return false;
        for (const Slot& slot : other.slots_)
            if (!(slot.entry->second == (*this)[slot.index])) return false;
        return true;
    }

  private:
    // The elements dropped in index order, each asked for some places before it is due, and what it holds
    // (Prefetch_Parts, where the element has that) a few places before: freeing a large statement waits on
    // memory far more than on the heap's own work.
    void Drop_All() noexcept {
        constexpr std::size_t Ahead = 4;
        const std::size_t count = slots_.size();
        for (std::size_t k = 0; k < count; ++k) {
            if (k + 2 * Ahead < count) {
                const char* entry = reinterpret_cast<const char*>(slots_[k + 2 * Ahead].entry.get());
                for (std::size_t line = 0; line < sizeof(value_type); line += 64)
                    __builtin_prefetch(entry + line);
            }
            if constexpr (requires(const T& element) { Prefetch_Parts(element); })
                if (k + Ahead < count) Prefetch_Parts(slots_[k + Ahead].entry->second);
            slots_[k].entry.reset();
        }
        slots_.clear();
    }
    static const T& Empty() {
        static const T empty{};
        return empty;
    }
    // Where the first place in use at `index` or above it stands among the places in use. Callers mostly
    // add places in rising order, the next after the last: that is tried first.
    std::size_t Position(std::int32_t index) const {
        if (slots_.empty() || slots_.back().index < index) return slots_.size();
        return static_cast<std::size_t>(
            std::lower_bound(slots_.begin(), slots_.end(), index,
                             [](const Slot& slot, std::int32_t wanted) { return slot.index < wanted; }) -
            slots_.begin());
    }
    // The first place in use above `index`.
    auto Slot_After(std::int32_t index) {
        return std::upper_bound(slots_.begin(), slots_.end(), index,
                                [](std::int32_t wanted, const Slot& slot) { return wanted < slot.index; });
    }

    std::int32_t upper_ = 0;
    std::vector<Slot> slots_;  // the places in use, by rising index
};

}  // namespace editor
