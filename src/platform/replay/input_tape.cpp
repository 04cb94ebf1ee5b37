#include "platform/replay/input_tape.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "lib/fnv1a.h"
#include "lib/load_budgets.h"
#include "lib/printable_text.h"
#include "platform/file_bytes.h"
#include "platform/files.h"
#include "platform/replay/partial_file.h"

namespace {

constexpr int smallLimit = 31; // a small value in the entry byte is below this

const char* const tapeMagic = "brickfall-replay";

std::uint32_t zigzag(std::int64_t value) {
    auto v = static_cast<std::int32_t>(value);
    return (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31);
}

std::int64_t unzigzag(std::uint32_t value) {
    return static_cast<std::int32_t>((value >> 1) ^ (~(value & 1) + 1));
}

void putVarint(std::vector<std::uint8_t>& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

void putEntry(std::vector<std::uint8_t>& out, TapeEntry kind, std::uint64_t value) {
    auto top = static_cast<std::uint8_t>(static_cast<int>(kind) << 5);
    if (value < smallLimit) {
        out.push_back(static_cast<std::uint8_t>(top | value));
        return;
    }
    out.push_back(static_cast<std::uint8_t>(top | smallLimit));
    putVarint(out, value);
}

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
    throw TapeError(path + ": " + why);
}

// The recording is sound, but this game reads something else from it.
[[noreturn]] void differs(const std::string& path, const std::string& why) {
    throw TapeError(path + ": " + why, true);
}

// Whether the file at `path` starts with tapeMagic once decompressed. A file
// that is no gzip stream is none (zlib would pass its bytes through as they
// are). When the file cannot be read, `unread` says why.
bool beginsAsARecording(const std::string& path, std::string& unread) {
    int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        unread = std::strerror(errno);
        return false;
    }
    gzFile file = gzdopen(descriptor, "rb");
    if (!file) {
        close(descriptor);
        unread = "out of memory";
        return false;
    }
    const std::size_t magicSize = std::strlen(tapeMagic);
    char head[32] = {};
    int got = gzread(file, head, static_cast<unsigned>(magicSize));
    bool compressed = gzdirect(file) == 0;
    gzclose(file);
    return compressed && got == static_cast<int>(magicSize) &&
           std::memcmp(head, tapeMagic, magicSize) == 0;
}

// What a new recording at `path` would take the place of, or false with the
// reason. A folder, FIFO or device there is refused, never written into or
// waited on. An empty file counts as nothing: it holds no game to lose, and
// a name made ready with `touch` or mktemp is an ordinary way to choose one.
bool whatIsAt(const std::string& path, bool mayReplaceAnyFile, RecordingReplaces& replaces,
              std::string& why) {
    replaces = RecordingReplaces::nothing;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return true; // nothing there, or nothing to be seen: making the new file says which
    if (!S_ISREG(info.st_mode)) {
        why = "cannot be written: not a regular file";
        return false;
    }
    if (info.st_size == 0)
        return true;
    std::string unread;
    if (beginsAsARecording(path, unread)) {
        replaces = RecordingReplaces::aRecording;
        return true;
    }
    replaces = RecordingReplaces::anotherFile;
    if (mayReplaceAnyFile)
        return true;
    why = unread.empty() ? "not a brickfall recording, so --record leaves it alone "
                           "(--record-over replaces it)"
                         : "cannot be read to tell whether it is a recording: " + unread +
                               " (--record-over replaces it)";
    return false;
}

// What zlib says went wrong with a file, in the system's words where it has them.
std::string gzipFailure(gzFile file) {
    int error = Z_OK;
    const char* message = gzerror(file, &error);
    if (error == Z_ERRNO || !message || !*message)
        return std::strerror(errno);
    return message;
}

std::uint64_t takeVarint(TapeReader& tape) {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (tape.position >= tape.bytes.size())
            refuse(tape.path, "cut short in the middle of an entry");
        std::uint8_t byte = tape.bytes[tape.position++];
        value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return value;
    }
    refuse(tape.path, "corrupt: a number runs on");
}

const char* kindName(TapeEntry kind) {
    static const char* const names[] = {"the clock",   "the pointer", "the left button",
                                        "Escape",      "a button",    "a key",
                                        "a file load", "the end mark"};
    return names[static_cast<int>(kind)];
}

// The next entry's kind and value; the game must be asking for that kind.
std::uint64_t takeEntry(TapeReader& tape, TapeEntry expected) {
    if (tape.position >= tape.bytes.size())
        refuse(tape.path, "cut short: it ends without its end mark");
    std::uint8_t byte = tape.bytes[tape.position];
    auto kind = static_cast<TapeEntry>(byte >> 5);
    if (kind != expected)
        differs(tape.path, std::string("does not match this game: it holds ") + kindName(kind) +
                               " where the game reads " + kindName(expected));
    ++tape.position;
    std::uint64_t small = byte & 0x1f;
    return small < smallLimit ? small : takeVarint(tape);
}

std::string takeLine(TapeReader& tape) {
    std::string line;
    while (tape.position < tape.bytes.size() && tape.bytes[tape.position] != '\n')
        line.push_back(static_cast<char>(tape.bytes[tape.position++]));
    if (tape.position >= tape.bytes.size())
        refuse(tape.path, "not a brickfall recording");
    ++tape.position;
    return line;
}

// The files the recorded game read since its last input: the replayed game
// must have read each of them by now, with the same bytes, in any order.
// One it no longer reads (removed, renamed, another level chosen) is a game
// other than the one recorded.
void takeFilesBeforeInput(TapeReader& tape) {
    while (tape.position < tape.bytes.size() && nextTapeEntry(tape) == TapeEntry::file) {
        TapeFile recorded = takeTapeFile(tape);
        auto loaded = tape.loaded.find(recorded.path);
        if (loaded == tape.loaded.end())
            differs(tape.path, "does not match this game: it loaded " + echoed(recorded.path) +
                                   ", which this game has not loaded");
        if (!loaded->second.count(recorded.digest))
            differs(tape.path, "was recorded with another " + echoed(recorded.path));
    }
}

// Every file the recording notes, walked through once it is read, so that a
// file the game reads early is known to be the recording's. A flaw ends the
// walk quietly: the replay plays up to it and refuses it there.
void noteRecordedFiles(TapeReader& tape) {
    std::size_t entries = tape.position;
    try {
        while (tape.position < tape.bytes.size()) {
            TapeEntry kind = nextTapeEntry(tape);
            if (kind == TapeEntry::end)
                break;
            if (kind == TapeEntry::file) {
                TapeFile file = takeTapeFile(tape);
                tape.noted[file.path].insert(file.digest);
                continue;
            }
            takeEntry(tape, kind);
            if (kind == TapeEntry::otherButton || kind == TapeEntry::otherInput)
                takeVarint(tape);
        }
    } catch (const TapeError&) {
    }
    tape.position = entries;
}

} // namespace

int tapeInputNumber(int inputKind, int code) {
    constexpr int keyKind = 3; // InputKind::key, whose number is the key's code
    return inputKind == keyKind ? code : inputKind * 65536 + code;
}

std::uint64_t digestOf(const std::uint8_t* bytes, std::size_t size) {
    Fnv1a digest;
    digest.add(bytes, size);
    return digest.hash;
}

void openTapeForWriting(TapeWriter& tape, const std::string& path, const std::string& program,
                        const RecordedOptions& options, bool mayReplaceAnyFile) {
    tape = TapeWriter{};
    tape.path = path;
    if (options.levelsFolder.find('\n') != std::string::npos)
        refuse(path, "cannot keep a --levels folder whose name holds a line break");
    std::string why;
    if (!whatIsAt(path, mayReplaceAnyFile, tape.replaces, why))
        refuse(path, why);
    tape.partialPath = path + ".partial";
    PartialFile partial = openPartialFile(tape.partialPath, why);
    if (partial.descriptor < 0)
        refuse(path, "cannot be written: " + why);
    tape.syncDescriptor = partial.descriptor;
    tape.partialCreated = partial.created;
    tape.keptAside = partial.keptAside;
    // zlib closes a descriptor of its own, and the lock stays with this one.
    int forZlib = dup(tape.syncDescriptor);
    gzFile file = forZlib < 0 ? nullptr : gzdopen(forZlib, "wb6");
    if (!file) {
        if (forZlib >= 0)
            close(forZlib);
        discardTape(tape);
        refuse(path, "cannot be written: out of memory");
    }
    tape.file = file;
    std::string header = std::string(tapeMagic) + " " + std::to_string(tapeFormatVersion) +
                         "\nprogram " + program + "\n";
    if (!options.levelsFolder.empty())
        header += "levels " + options.levelsFolder + "\n";
    if (options.startLevel > 0)
        header += "level " + std::to_string(options.startLevel) + "\n";
    header += "\n";
    tape.pending.assign(header.begin(), header.end());
    // Written at once, so a file that takes nothing (a full disk) is refused
    // before anything is played.
    if (!flushTape(tape)) {
        std::string failure = tape.failure;
        gzclose(file);
        tape.file = nullptr;
        discardTape(tape);
        refuse(path, "cannot be written: " + failure);
    }
}

void writeTapeInput(TapeWriter& tape, TapeEntry kind, std::int64_t value, int code) {
    switch (kind) {
    case TapeEntry::clock:
        // The clock wraps: the difference is taken in 32 bits, as the game does.
        putEntry(tape.pending, kind,
                 zigzag(static_cast<std::int32_t>(static_cast<std::uint32_t>(value) -
                                                  static_cast<std::uint32_t>(tape.lastClock))));
        tape.lastClock = static_cast<std::int32_t>(value);
        break;
    case TapeEntry::steeringX:
        putEntry(tape.pending, kind, zigzag(value - tape.lastMouseX));
        tape.lastMouseX = static_cast<int>(value);
        break;
    default:
        putEntry(tape.pending, kind, zigzag(value));
        if (kind == TapeEntry::otherButton || kind == TapeEntry::otherInput)
            putVarint(tape.pending, static_cast<std::uint64_t>(code));
        break;
    }
}

void writeTapeFile(TapeWriter& tape, const std::string& path, std::uint64_t digest) {
    putEntry(tape.pending, TapeEntry::file, path.size());
    tape.pending.insert(tape.pending.end(), path.begin(), path.end());
    for (int i = 0; i < 8; ++i)
        tape.pending.push_back(static_cast<std::uint8_t>(digest >> (8 * i)));
}

bool flushTape(TapeWriter& tape) {
    if (!tape.failure.empty())
        return false;
    if (!tape.file || tape.pending.empty())
        return true;
    auto file = static_cast<gzFile>(tape.file);
    errno = 0;
    // Z_SYNC_FLUSH: what is written can be read back even if nothing follows.
    if (gzwrite(file, tape.pending.data(), static_cast<unsigned>(tape.pending.size())) == 0 ||
        gzflush(file, Z_SYNC_FLUSH) != Z_OK) {
        tape.failure = gzipFailure(file);
        tape.pending.clear();
        return false;
    }
    tape.pending.clear();
    return true;
}

void discardTape(TapeWriter& tape) {
    if (tape.file)
        gzclose(static_cast<gzFile>(tape.file));
    tape.file = nullptr;
    PartialFile partial{tape.syncDescriptor, tape.partialCreated, tape.keptAside};
    givePartialFileBack(tape.partialPath, partial);
    tape.syncDescriptor = -1;
}

bool closeTape(TapeWriter& tape, bool gameEnded) {
    if (!tape.file)
        return tape.failure.empty();
    if (gameEnded)
        putEntry(tape.pending, TapeEntry::end, 0);
    bool written = flushTape(tape);
    errno = 0;
    int closed = gzclose(static_cast<gzFile>(tape.file));
    tape.file = nullptr;
    if (written && closed != Z_OK) {
        tape.failure = errno ? std::strerror(errno) : "the file could not be closed";
        written = false;
    }
    // On disk before it takes the old recording's name: a crash after the
    // rename never finds a recording the disk had not kept.
    if (written && fsync(tape.syncDescriptor) != 0) {
        tape.failure = std::strerror(errno);
        written = false;
    }
    if (written) {
        tape.failure = renameFile(tape.partialPath, tape.path);
        written = tape.failure.empty();
    }
    // The lock goes only now: a copy starting before the rename would
    // otherwise find a whole recording at PATH.partial, unlocked, and keep
    // it aside as one a crash had cut.
    close(tape.syncDescriptor);
    tape.syncDescriptor = -1;
    // The rename kept too; a folder that cannot be flushed keeps it anyway.
    if (written)
        flushFolder(folderOf(tape.path));
    return written;
}

void openTapeForReading(TapeReader& tape, const std::string& path) {
    tape = TapeReader{};
    tape.path = path;
    // Through the game's own opener, which never waits on a FIFO and takes
    // only a regular file, then handed to zlib.
    if (isFolder(path))
        refuse(path, "cannot be read: a folder, not a recording");
    long size = 0;
    std::string why;
    int descriptor = openRegularFile(path, false, size, why);
    if (descriptor < 0)
        refuse(path, "cannot be read: " + why);
    gzFile file = gzdopen(descriptor, "rb");
    if (!file) {
        close(descriptor);
        refuse(path, "cannot be read: out of memory");
    }
    std::uint8_t buffer[65536];
    int got = 0;
    while ((got = gzread(file, buffer, sizeof buffer)) > 0) {
        if (tape.bytes.size() + static_cast<std::size_t>(got) >
            static_cast<std::size_t>(maxFileBytes)) {
            gzclose(file);
            refuse(path, "larger than " + inMiB(maxFileBytes) + " once decompressed");
        }
        tape.bytes.insert(tape.bytes.end(), buffer, buffer + got);
    }
    // A stream cut in its middle reads up to the cut: a cut-short recording,
    // which plays as far as it goes. Damaged compressed data is refused.
    int error = Z_OK;
    gzerror(file, &error);
    gzclose(file);
    if (got < 0 && error != Z_BUF_ERROR)
        refuse(path, "corrupt: its compressed data is damaged");
    readTapeHeader(tape);
    noteRecordedFiles(tape);
}

void readTapeHeader(TapeReader& tape) {
    std::string first = takeLine(tape);
    if (first.rfind(tapeMagic, 0) != 0)
        refuse(tape.path, "not a brickfall recording");
    std::string prefix = std::string(tapeMagic) + " ";
    tape.version = 0;
    for (int version = 1; version <= tapeFormatVersion; ++version)
        if (first == prefix + std::to_string(version))
            tape.version = version;
    if (tape.version == 0)
        refuse(tape.path, "a recording of another format (" + echoed(first) + ")");
    bool firstVersion = tape.version == 1;
    std::string program = takeLine(tape);
    if (program.rfind("program ", 0) != 0)
        refuse(tape.path, "not a brickfall recording");
    tape.program = program.substr(8);
    if (firstVersion)
        return; // entries follow at once
    for (std::string line = takeLine(tape); !line.empty(); line = takeLine(tape)) {
        if (line.rfind("levels ", 0) == 0 && line.size() > 7) {
            tape.options.levelsFolder = line.substr(7);
        } else if (line.rfind("level ", 0) == 0) {
            std::string number = line.substr(6);
            char* end = nullptr;
            long value = std::strtol(number.c_str(), &end, 10);
            if (number.empty() || *end != '\0' || value < 1 || value > 1'000'000'000)
                refuse(tape.path, "corrupt: its level is not a number");
            tape.options.startLevel = static_cast<int>(value);
        } else {
            refuse(tape.path, "corrupt: a header line it does not know");
        }
    }
}

std::int64_t readTapeInput(TapeReader& tape, TapeEntry kind, int code) {
    takeFilesBeforeInput(tape);
    std::uint64_t stored = takeEntry(tape, kind);
    std::int64_t value = unzigzag(static_cast<std::uint32_t>(stored));
    switch (kind) {
    case TapeEntry::clock:
        tape.lastClock = static_cast<std::int32_t>(static_cast<std::uint32_t>(tape.lastClock) +
                                                   static_cast<std::uint32_t>(value));
        return tape.lastClock;
    case TapeEntry::steeringX:
        tape.lastMouseX = static_cast<int>(tape.lastMouseX + value);
        return tape.lastMouseX;
    case TapeEntry::otherButton:
    case TapeEntry::otherInput:
        if (takeVarint(tape) != static_cast<std::uint64_t>(code))
            differs(tape.path, "does not match this game: another button or key is read");
        return value;
    default:
        return value;
    }
}

TapeFile takeTapeFile(TapeReader& tape) {
    std::uint64_t length = takeEntry(tape, TapeEntry::file);
    if (length > tape.bytes.size() - tape.position ||
        tape.bytes.size() - tape.position - length < 8)
        refuse(tape.path, "cut short in the middle of an entry");
    std::string recorded(tape.bytes.begin() + static_cast<long>(tape.position),
                         tape.bytes.begin() + static_cast<long>(tape.position + length));
    tape.position += length;
    std::uint64_t recordedDigest = 0;
    for (int i = 0; i < 8; ++i)
        recordedDigest |= static_cast<std::uint64_t>(tape.bytes[tape.position++]) << (8 * i);
    return {recorded, recordedDigest};
}

void matchTapeFile(TapeReader& tape, const std::string& path, std::uint64_t digest) {
    auto noted = tape.noted.find(path);
    if (noted != tape.noted.end() && !noted->second.count(digest))
        differs(tape.path, "was recorded with another " + echoed(path));
    tape.loaded[path].insert(digest);
}

TapeEntry nextTapeEntry(const TapeReader& tape) {
    if (tape.position >= tape.bytes.size())
        refuse(tape.path, "cut short: it ends without its end mark");
    return static_cast<TapeEntry>(tape.bytes[tape.position] >> 5);
}

bool tapeAtEnd(TapeReader& tape) {
    takeFilesBeforeInput(tape);
    return tape.position < tape.bytes.size() && nextTapeEntry(tape) == TapeEntry::end;
}
