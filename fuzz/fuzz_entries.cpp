#include "fuzz_entries.h"

#include <cstdlib>
#include <vector>

#include "file_bytes.h"
#include "game_lifetimes.h"
#include "game_state.h"
#include "image_pixels.h"
#include "level_files.h"
#include "load_budgets.h"
#include "png_decode.h"
#include "wav_reader.h"

namespace {

void require(bool promise) {
    if (!promise)
        std::abort();
}

} // namespace

void fuzzLevelFile(const std::uint8_t* data, std::size_t size) {
    resetGameState();
    Stream* stream = openByteStream(data, size);
    readLevelCells(stream);
    closeFile(stream);
    int blocks = 0;
    for (int cell : grid) {
        require(cell >= 0 && cell <= 255 - 48);
        blocks += cell > 0;
    }
    require(blocks == blocksLeft);
}

void fuzzSetList(const std::uint8_t* data, std::size_t size) {
    setList.clear();
    Stream* stream = openByteStream(data, size);
    readSetListFrom(stream);
    require(endOfFile(stream) == 1);
    closeFile(stream);
    std::size_t characters = 0;
    for (const std::string& name : setList) {
        require(name.find_first_of(std::string("\n\r\0", 3)) == std::string::npos);
        characters += name.size();
    }
    require(characters <= size);
}

void fuzzWav(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    for (int rate : {48000, 44100}) {
        std::vector<float> stereo;
        std::string reason;
        if (!convertWav(bytes, rate, stereo, reason)) {
            require(!reason.empty());
            continue;
        }
        require(stereo.size() % 2 == 0);
        require(stereo.size() / 2 <= static_cast<std::size_t>(maxSoundSeconds) * rate);
        for (float sample : stereo)
            require(sample >= -1.0f && sample <= 1.0f);
    }
}

void fuzzPng(const std::uint8_t* data, std::size_t size) {
    DecodedPicture picture;
    std::string reason;
    if (!decodePng(std::vector<std::uint8_t>(data, data + size), picture, reason)) {
        require(!reason.empty() && picture.rgba.empty());
        return;
    }
    require(picture.width > 0 && picture.height > 0);
    require(picture.width <= maxImageSide && picture.height <= maxImageSide);
    require(picture.rgba.size() == static_cast<std::size_t>(picture.width) * picture.height * 4);
    std::vector<std::vector<std::uint8_t>> cells;
    if (cutStrip(picture, 32, 16, 0, 8, cells)) {
        require(cells.size() == 8);
        for (auto& cell : cells)
            if (!picture.hasAlpha)
                applyMask(cell, 32, 16, MaskColour{255, 0, 255});
    }
    if (!picture.hasAlpha)
        applyMask(picture.rgba, picture.width, picture.height, MaskColour{255, 0, 255});
}
