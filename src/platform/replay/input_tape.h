// Recordings: everything the game reads from outside, in the order it reads
// it (the clock, the pointer, button and key hits), and a digest of every
// file it loads. A replay feeds the inputs back in order; the files it takes
// as a set: a file the recording read must be read again with the same bytes
// by the time the recording goes on to its next input, in any order, and a
// file the recording never read (a picture added since) is let through.
//
// A file is gzip-compressed. Inside: the text lines "brickfall-replay 4"
// (tapeFormatVersion), "program VERSION", "levels DIR" and "level N" when
// those options were given, an empty line, then one entry after another.
// (Version 1 had no option lines and no empty line; it is still read.) An entry is one byte,
// its kind in the top three bits and a small value (0 to 30) in the rest;
// 31 says the value follows as a varint. Clock readings are stored as the
// difference from the previous reading and pointer positions likewise
// (zigzag, so small steps either way stay one byte); hit counts as they are.
// A file entry holds the path and the FNV-1a 64 digest of the bytes, where
// the file was loaded (so a replay knows by when it must be). An end
// entry closes a game that ended by Escape or by the loss of the last life;
// a file without one was cut short.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

enum class TapeEntry : std::uint8_t {
    clock = 0,
    steeringX = 1, // what mouseX read
    leftButton = 2,
    escapeKey = 3,
    otherButton = 4, // followed by the button's number
    otherInput = 5,  // followed by the input's number (tapeInputNumber)
    file = 6,
    end = 7,
};

// Version 2 keeps the options that choose what is played (--levels, --level),
// so a replay needs none of them on its command line. Version 3 holds the
// pause controls and the window's focus, read every frame; an older
// recording has none, and a replay reads them as never pressed. Version 4
// holds F1 (the help page), read in every paused frame; older ones read it
// as never pressed.
constexpr int tapeFormatVersion = 4;

// "Another input" is a key by its virtual-key code, or an input kind added
// later (InputKind 4 and up) as kind * 65536 + its code.
int tapeInputNumber(int inputKind, int code);

std::uint64_t digestOf(const std::uint8_t* bytes, std::size_t size);

// A recording is written to PATH.partial beside PATH and takes PATH's name
// only as it is closed whole: until then an older recording at PATH stays
// as it was, and a crash leaves the new one as far as it went (it replays
// up to its cut). partial_file.h says how PATH.partial is had.
struct TapeWriter {
    void* file = nullptr; // gzFile
    std::string path;
    std::string partialPath;
    // The same file, which holds its lock until it has PATH's name, flushed
    // to disk once zlib closed its own.
    int syncDescriptor = -1;
    bool partialCreated = false; // else an empty PATH.partial was there, and is left so
    std::string keptAside;       // where a cut recording found at PATH.partial went; "" for none
    RecordingReplaces replaces = RecordingReplaces::nothing;
    std::int32_t lastClock = 0;
    int lastMouseX = 0;
    std::vector<std::uint8_t> pending; // entries not yet handed to zlib
    std::string failure;               // why the last write failed; "" while all is written
};

// Refuses (TapeError) a file that cannot be created or whose header cannot
// be written, a name another copy of the game is recording to, and, unless
// mayReplaceAnyFile, a file at PATH that is not a recording. Nothing on disk
// is changed by a refusal.
void openTapeForWriting(TapeWriter& tape, const std::string& path, const std::string& program,
                        const RecordedOptions& options, bool mayReplaceAnyFile = false);
// The value of an input read; `code` is the button or key for the "other" kinds.
void writeTapeInput(TapeWriter& tape, TapeEntry kind, std::int64_t value, int code = 0);
void writeTapeFile(TapeWriter& tape, const std::string& path, std::uint64_t digest);
// Hands what is pending to the file, so a crash loses at most what came since.
// False when the file refused it (tape.failure says why); nothing more is
// written after a failure.
bool flushTape(TapeWriter& tape);
// Finishes the file and gives it its name; false (tape.failure says why)
// when a write failed, and then PATH.partial keeps what was written.
bool closeTape(TapeWriter& tape, bool gameEnded);
// Forgets a recording that never started: its files as they were before it
// opened, a cut recording kept aside back at PATH.partial.
void discardTape(TapeWriter& tape);

struct TapeReader {
    std::string path;
    int version = tapeFormatVersion; // the format it was written in
    std::string program;             // the version that recorded it
    RecordedOptions options;         // the options it was recorded with
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
    std::int32_t lastClock = 0;
    int lastMouseX = 0;
    // Each file the recording read, with every digest it read it with; and
    // each file the replayed game has read so far, the same way.
    std::map<std::string, std::set<std::uint64_t>> noted;
    std::map<std::string, std::set<std::uint64_t>> loaded;
};

// Reads the whole recording (within maxFileBytes once decompressed) and its header.
void openTapeForReading(TapeReader& tape, const std::string& path);
// The header of a recording already decompressed into tape.bytes.
void readTapeHeader(TapeReader& tape);
// The next input read, which must be of this kind (and code). The files
// noted before it must have been read by the replayed game by now
// (matchTapeFile), else the game differs (TapeError naming the file).
std::int64_t readTapeInput(TapeReader& tape, TapeEntry kind, int code = 0);
// The replayed game read this file: refused (TapeError) when the recording
// read it with other bytes; a file the recording never read is a new one.
void matchTapeFile(TapeReader& tape, const std::string& path, std::uint64_t digest);
// The next entry, a file: what it names. The reader takes the files before
// each input with it, and so can a tool that walks a recording.
struct TapeFile {
    std::string path;
    std::uint64_t digest = 0;
};
TapeFile takeTapeFile(TapeReader& tape);
// The kind of the next entry, without taking it.
TapeEntry nextTapeEntry(const TapeReader& tape);
// True when what is left is the end mark, once the files noted before it
// were matched as readTapeInput matches them.
bool tapeAtEnd(TapeReader& tape);
