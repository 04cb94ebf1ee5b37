// The error the game's lower layers raise: a file it cannot use, a list
// read past its end. The program prints its message and exits with 255.
#pragma once

#include <stdexcept>

struct PlatformError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
