// Counts the program's heap allocations (every global operator new) while
// switched on, so a benchmark can say how many a frame makes. Linking
// counting_allocator.cpp into a program replaces its global allocator.
#pragma once

#include <cstdint>

namespace allocations {

void startCounting();
void stopCounting();
std::int64_t counted(); // allocations made while counting, since the program started

} // namespace allocations
