// FNV-1a 64: the digest of a file in a recording and of the game's state.
// Small, fast, and the same on every machine, which is all either needs.
#pragma once

#include <cstddef>
#include <cstdint>

struct Fnv1a {
    std::uint64_t hash = 14695981039346656037ull;

    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    // A value by its bytes: floats by their bits.
    template <typename T> void add(const T& value) { add(&value, sizeof value); }
};
