#include "lib/printable_text.h"

#include <cstdio>

std::string printableText(const std::string& text) {
    std::string shown;
    for (unsigned char byte : text) {
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += static_cast<char>(byte);
        }
    }
    return shown;
}
