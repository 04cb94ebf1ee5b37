// Text from files, made safe to print: a message may carry a level name read
// from a set list, and a crafted one must not drive the user's terminal.
#pragma once

#include <string>

// The text with each control byte shown as \xNN, everything else as it is.
std::string printableText(const std::string& text);
