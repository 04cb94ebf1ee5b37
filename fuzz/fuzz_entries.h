// What each fuzz target does with one input. The fuzzers call these, and the
// test suite replays every input a fuzzer ever found through the same calls.
// Each one aborts when a reader breaks its own promise, so a wrong result
// counts as a finding like a crash does.
#pragma once

#include <cstddef>
#include <cstdint>

void fuzzLevelFile(const std::uint8_t* data, std::size_t size);
void fuzzSetList(const std::uint8_t* data, std::size_t size);
void fuzzWav(const std::uint8_t* data, std::size_t size);
void fuzzPng(const std::uint8_t* data, std::size_t size);
void fuzzReplay(const std::uint8_t* data, std::size_t size); // a recording, before compression
