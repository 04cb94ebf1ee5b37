// Pictures decoded on a thread of their own while the window opens, so the
// first frame does not wait for libpng. A load takes a picture decoded ahead
// only when the bytes it reads itself are the bytes that were decoded, so a
// file changed in between, a recording's notes and every load's result stay
// what they would be without it. Where there are no threads (the browser)
// nothing is decoded ahead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/png_decode.h"

struct FileToDecode {
    std::string path;
    bool interfaceArt =
        false; // read as the interface's art is: its own copy if the file is missing
};

// Starts decoding `files`, in order, on one thread. Called once, before the
// window opens; a second call while the first decodes waits for it.
void startDecodingAhead(std::vector<FileToDecode> files);

// The picture decoded ahead from exactly `bytes` read at `path`, waiting for
// it if its decoding is still under way: true and `picture` filled, or false
// when nothing for those bytes was decoded (the load then decodes them).
bool takeDecodedAhead(const std::string& path, const std::vector<std::uint8_t>& bytes,
                      DecodedPicture& picture);
