// The replaced allocator. With BRICKFALL_TRACE_ALLOCATIONS set in the
// environment, the first few counted allocations also print the stack that
// made them to standard error (the offsets in parentheses are for addr2line).
#include "counting_allocator.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace {

std::atomic<bool> counting{false};
std::atomic<std::int64_t> count{0};
bool tracing = false;
std::atomic<int> tracesLeft{8};

void traceAllocation(std::size_t bytes) {
    if (tracesLeft.fetch_sub(1) <= 0)
        return;
    // Nothing here allocates: the text goes straight to the descriptor.
    char line[64];
    int length = std::snprintf(line, sizeof line, "counted allocation of %zu bytes\n", bytes);
    (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(length));
    void* frames[32];
    backtrace_symbols_fd(frames, backtrace(frames, 32), STDERR_FILENO);
}

void* allocate(std::size_t bytes, std::size_t alignment) {
    if (counting.load(std::memory_order_relaxed)) {
        count.fetch_add(1, std::memory_order_relaxed);
        if (tracing)
            traceAllocation(bytes);
    }
    if (bytes == 0)
        bytes = 1;
    void* memory =
        alignment <= alignof(std::max_align_t)
            ? std::malloc(bytes)
            : std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

} // namespace

namespace allocations {

void startCounting() {
    if (!tracing && std::getenv("BRICKFALL_TRACE_ALLOCATIONS")) {
        void* warmUp[1];
        backtrace(warmUp, 1); // its first call loads the unwinder, which allocates
        tracing = true;
    }
    counting.store(true, std::memory_order_relaxed);
}

void stopCounting() {
    counting.store(false, std::memory_order_relaxed);
}

std::int64_t counted() {
    return count.load(std::memory_order_relaxed);
}

} // namespace allocations

void* operator new(std::size_t bytes) {
    return allocate(bytes, 0);
}
void* operator new(std::size_t bytes, std::align_val_t alignment) {
    return allocate(bytes, static_cast<std::size_t>(alignment));
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
