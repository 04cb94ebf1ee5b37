#include "fuzz_entries.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "lib/load_budgets.h"
#include "lib/png_decode.h"
#include "lib/wav_reader.h"
#include "platform/file_bytes.h"
#include "platform/image_pixels.h"
#include "platform/replay/input_tape.h"
#include "playfield/level_files.h"
#include "state/game_lifetimes.h"
#include "state/game_state.h"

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

namespace {

// A file descriptor's path, for the readers that take a path.
struct MemoryFile {
    int descriptor = memfd_create("fuzz-recording", 0);
    ~MemoryFile() { close(descriptor); }
    std::string path() const { return "/proc/self/fd/" + std::to_string(descriptor); }
};

// Where a recording is written again: as the game writes one, beside its
// name and renamed over it, so a real folder, in memory where there is one
// (/dev/shm), made once and removed as the process ends.
struct ScratchFolder {
    std::string path;
    ScratchFolder() {
        std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        path = base + "/brickfall-fuzz-XXXXXX";
        require(mkdtemp(path.data()) != nullptr);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
};

std::string rewrittenRecordingPath() {
    static const ScratchFolder folder;
    return folder.path + "/again.bfr";
}

struct TapeRead {
    TapeEntry entry;
    std::int64_t value;
    TapeFile file;
};

// Every entry of a recording as a replay would take it, up to its end mark.
std::vector<TapeRead> walkTape(TapeReader& tape) {
    std::vector<TapeRead> reads;
    for (;;) {
        TapeEntry entry = nextTapeEntry(tape);
        if (entry == TapeEntry::end)
            return reads;
        if (entry == TapeEntry::file)
            reads.push_back({entry, 0, takeTapeFile(tape)});
        else if (entry == TapeEntry::otherButton || entry == TapeEntry::otherInput)
            return reads; // its number is the game's to ask for: a walk stops there
        else
            reads.push_back({entry, readTapeInput(tape, entry), {}});
    }
}

} // namespace

// The input is a recording's content before compression. The reader either
// refuses it in a line that names the file, or reads entries that, written
// again, read back the same.
void fuzzReplay(const std::uint8_t* data, std::size_t size) {
    MemoryFile compressed;
    gzFile out = gzdopen(dup(compressed.descriptor), "wb");
    require(out != nullptr);
    if (size > 0)
        require(gzwrite(out, data, static_cast<unsigned>(size)) == static_cast<int>(size));
    require(gzclose(out) == Z_OK);

    TapeReader tape;
    std::vector<TapeRead> reads;
    try {
        openTapeForReading(tape, compressed.path());
        reads = walkTape(tape);
    } catch (const TapeError& error) {
        require(std::string(error.what()).rfind(compressed.path() + ": ", 0) == 0);
        // Whatever the recording holds, the line says it in a few words.
        require(std::string(error.what()).size() <= compressed.path().size() + 400);
        return;
    }

    std::string again = rewrittenRecordingPath();
    TapeWriter writer;
    openTapeForWriting(writer, again, tape.program, tape.options);
    for (const TapeRead& read : reads) {
        if (read.entry == TapeEntry::file)
            writeTapeFile(writer, read.file.path, read.file.digest);
        else
            writeTapeInput(writer, read.entry, read.value);
    }
    require(closeTape(writer, true));
    TapeReader reread;
    openTapeForReading(reread, again);
    require(reread.program == tape.program);
    require(reread.options.levelsFolder == tape.options.levelsFolder);
    require(reread.options.startLevel == tape.options.startLevel);
    std::vector<TapeRead> readAgain = walkTape(reread);
    require(readAgain.size() == reads.size());
    for (std::size_t i = 0; i < reads.size(); ++i) {
        require(readAgain[i].entry == reads[i].entry && readAgain[i].value == reads[i].value);
        require(readAgain[i].file.path == reads[i].file.path &&
                readAgain[i].file.digest == reads[i].file.digest);
    }
}
