// List: the ordered record and text container the game walks by index.
// Items are held by value; a walk that removes an item ends there for the
// frame, so no reference outlives a removal.
#pragma once

#include <cstddef>
#include <vector>

[[noreturn]] void raiseListIndexError();

template <typename T> struct List {
    std::vector<T> items;

    void append(const T& item) { items.push_back(item); }
    int count() const { return static_cast<int>(items.size()); }

    T& item(int index) {
        if (index < 0 || index >= count())
            raiseListIndexError();
        return items[static_cast<std::size_t>(index)];
    }

    // Takes out the entry that is this very object; 1 if it was there.
    int remove(const T* entry) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (&items[i] == entry) {
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
                return 1;
            }
        }
        return 0;
    }

    void clear() { items.clear(); } // keeps the capacity: steady frames allocate nothing
};
