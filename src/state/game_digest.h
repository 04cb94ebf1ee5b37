#pragma once

#include <cstdint>
#include <string>

// A digest of the whole game state: every variable and every record of the
// three lists, floats by their bits, so two runs that differ anywhere differ here.
std::uint64_t gameStateDigest();

// One line for the end of a replay: frames, level (from 1, of the set's
// length), spare lives, blocks left, balls and the state digest.
std::string gameSummary(int frames);
