// Text from files, made safe to print: a message may carry a level name read
// from a set list, and a crafted one must not drive the user's terminal.
#pragma once

#include <string>

// The text with each control byte shown as \xNN, everything else as it is.
std::string printableText(const std::string& text);

// A name or value from outside, echoed in a message (a path a recording
// holds, a level name, a folder): at most maxEchoedBytes, its middle cut
// with "..." so that its start and its end (a file's own name) both show. A
// crafted name of megabytes must not make a message of megabytes.
constexpr std::size_t maxEchoedBytes = 160;
std::string echoed(const std::string& text);

// A line the program says on standard error: printable, and beginning with
// "brickfall: " (once), so a user running it from a script knows who spoke.
std::string programSays(const std::string& line);
