// List: the ordered record and text container the game walks by index.
//
// Each item lives in storage of its own that never moves, so a reference from
// item() stays good while other items are appended or removed: a step may keep
// `Ball& ball` across a call that appends a capsule, a bolt, or even a ball, and
// a held reference never slides onto a neighbour after a removal. Removed and
// cleared items are kept for reuse, so steady frames allocate nothing, and a
// reference to a removed item still names readable memory until the list dies.
// The one rule left: indices shift after remove(), so a walk by index that
// removes an item ends there for the frame (the game's rules say so anyway).
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

[[noreturn]] void raiseListIndexError();

template <typename T> class List {
  public:
    void append(const T& item) {
        if (spare.empty()) {
            items.push_back(std::make_unique<T>(item));
        } else {
            *spare.back() = item;
            items.push_back(std::move(spare.back()));
            spare.pop_back();
        }
    }

    int count() const { return static_cast<int>(items.size()); }

    T& item(int index) { return *items[checked(index)]; }
    const T& item(int index) const { return *items[checked(index)]; }

    // Takes out the entry that is this very object; 1 if it was there.
    int remove(const T* entry) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].get() == entry) {
                spare.push_back(std::move(items[i]));
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
                return 1;
            }
        }
        return 0;
    }

    void clear() {
        for (auto& held : items)
            spare.push_back(std::move(held));
        items.clear();
    }

    // Read-only walks in order, for code that looks but never changes the list.
    class ConstIterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        explicit ConstIterator(const std::unique_ptr<T>* at) : at(at) {}
        const T& operator*() const { return **at; }
        ConstIterator& operator++() {
            ++at;
            return *this;
        }
        bool operator==(const ConstIterator& other) const { return at == other.at; }

      private:
        const std::unique_ptr<T>* at;
    };
    ConstIterator begin() const { return ConstIterator(items.data()); }
    ConstIterator end() const { return ConstIterator(items.data() + items.size()); }

  private:
    std::size_t checked(int index) const {
        if (index < 0 || index >= count())
            raiseListIndexError();
        return static_cast<std::size_t>(index);
    }

    std::vector<std::unique_ptr<T>> items; // in order
    std::vector<std::unique_ptr<T>> spare; // removed or cleared, reused by append
};
