// openFile and the stream reads the level loader uses.
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "platform/file_bytes.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/replay/recording.h"

namespace {

// A recording holds the digest of every file the game reads, streams too.
void noteStreamFile(const std::string& path, int descriptor, long size) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    ssize_t got = pread(descriptor, bytes.data(), bytes.size(), 0);
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    noteFileLoaded(path, bytes.data(), bytes.size());
}

} // namespace

Stream* openFile(const std::string& path, int /*readable: every open reads*/, int writeable) {
    // A file with no write permission bits refuses write access to everyone,
    // the superuser included: read-only means read-only, whoever runs the game.
    if (writeable && isReadOnly(normalisePath(path))) {
        setLoadFailureReason("the file is read-only");
        return nullptr;
    }
    long size = 0;
    std::string reason;
    int descriptor = openRegularFile(path, writeable != 0, size, reason);
    if (descriptor < 0) {
        setLoadFailureReason(reason); // a missing file is never created
        return nullptr;
    }
    if (tapeMode() != TapeMode::off)
        noteStreamFile(path, descriptor, size);
    std::FILE* file = fdopen(descriptor, writeable ? "r+b" : "rb");
    if (!file) {
        setLoadFailureReason(std::strerror(errno));
        close(descriptor);
        return nullptr;
    }
    return new Stream{file, 0, size};
}

int readByte(Stream* stream) {
    if (stream->position >= stream->size)
        return 0; // the end is no error: 0, again and again
    int byte = std::fgetc(stream->file);
    if (byte == EOF)
        throw PlatformError("Error reading from stream");
    ++stream->position;
    return byte;
}

std::string readLine(Stream* stream) {
    std::string line;
    while (stream->position < stream->size) {
        int byte = readByte(stream);
        if (byte == 10 || byte == 0)
            break;
        if (byte != 13)
            line.push_back(static_cast<char>(byte));
    }
    return line;
}

int endOfFile(Stream* stream) {
    return stream->position >= stream->size ? 1 : 0;
}

void closeFile(Stream* stream) {
    if (!stream)
        return;
    std::fclose(stream->file);
    delete stream;
}

Stream* openByteStream(const std::uint8_t* data, std::size_t size) {
    // fmemopen wants a buffer of at least one byte; the stream's own size
    // keeps reads inside the real ones.
    static const std::uint8_t nothing = 0; // read only, as the stream is
    void* buffer = const_cast<std::uint8_t*>(size ? data : &nothing);
    std::FILE* file = fmemopen(buffer, size ? size : 1, "rb");
    if (!file)
        throw PlatformError("Cannot open a stream over memory");
    return new Stream{file, 0, static_cast<long>(size)};
}
