/*
 * Makes text fit for messages: printableText escapes control bytes, echoed caps the length without
 * escaping, and programSays escapes a line before checking its prefix.
 */
#include "lib/printable_text.h"

#include <string_view>

#include <cstdio>

std::string printableText(const std::string& text) {
    std::string shown;
    for (unsigned char byte : text) {
        if (byte < 0x20 || byte == 0x7f) {
            // Four characters and the NUL.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += static_cast<char>(byte);
        }
    }
    return shown;
}

std::string echoed(const std::string& text) {
    if (text.size() <= maxEchoedBytes)
        return text;
    // Keeps 78 bytes from the start and 79 from the end: 160 with the dots.
    constexpr std::size_t kept = maxEchoedBytes - 3;
    return text.substr(0, kept / 2) + "..." + text.substr(text.size() - (kept - kept / 2));
}

std::string programSays(const std::string& line) {
    constexpr std::string_view prefix = "brickfall: ";
    std::string text = printableText(line);
    return text.rfind(prefix, 0) == 0 ? text : std::string(prefix) + text;
}
