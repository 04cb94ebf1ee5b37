/*
 * One thread reads and decodes a list of files in order, and loads later collect the pictures by
 * path. The list is laid out in full before the thread starts and keeps its length while it runs;
 * guard covers the entries, and finished wakes a load that waits for one.
 */
#include "platform/decoded_ahead.h"

#include "platform/file_bytes.h"

#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace {

struct Decoded {
    FileToDecode file;
    std::vector<std::uint8_t> bytes;
    DecodedPicture picture;
    bool done = false;
    bool usable = false; // read and decoded
};

#ifndef __EMSCRIPTEN__

std::mutex guard;
std::condition_variable finished;
std::vector<Decoded> decoded; // filled in order by the thread
std::thread decoder;

// Joined at exit, so a program that ends before taking every picture never
// leaves the thread running (std::thread would end the program otherwise).
struct JoinAtExit {
    // Declared after the thread, mutex and list, so it is destroyed before them and the thread
    // never outlives what it uses.
    ~JoinAtExit() {
        if (decoder.joinable())
            decoder.join();
    }
} joinAtExit;

void decodeAll() {
    for (std::size_t i = 0;; ++i) {
        FileToDecode file;
        {
            // Held only to copy the name: reading and decoding run unlocked, so finished pictures
            // can be taken meanwhile.
            std::lock_guard<std::mutex> lock(guard);
            if (i >= decoded.size())
                return;
            file = decoded[i].file;
        }
        std::vector<std::uint8_t> bytes;
        DecodedPicture picture;
        std::string reason;
        bool read = file.interfaceArt ? readInterfaceFile(file.path, bytes, reason)
                                      : readFileUnrecorded(file.path, bytes, reason);
        bool usable = read && decodePng(bytes, picture, reason);
        std::lock_guard<std::mutex> lock(guard);
        decoded[i].bytes = std::move(bytes);
        decoded[i].picture = std::move(picture);
        decoded[i].usable = usable;
        // Set after a failure too, or a load waiting for this entry would never wake.
        decoded[i].done = true;
        finished.notify_all();
    }
}

#endif

} // namespace

void startDecodingAhead(std::vector<FileToDecode> files) {
#ifdef __EMSCRIPTEN__
    (void)files;
#else
    // The running thread still indexes the list, and assigning over a joinable std::thread would
    // end the program.
    if (decoder.joinable())
        decoder.join();
    decoded.clear();
    for (FileToDecode& file : files)
        decoded.push_back(Decoded{std::move(file), {}, {}, false, false});
    decoder = std::thread(decodeAll);
#endif
}

bool takeDecodedAhead(const std::string& path, const std::vector<std::uint8_t>& bytes,
                      DecodedPicture& picture) {
#ifdef __EMSCRIPTEN__
    (void)path;
    (void)bytes;
    (void)picture;
    return false;
#else
    std::unique_lock<std::mutex> lock(guard);
    for (Decoded& entry : decoded) {
        if (entry.file.path != path)
            continue;
        // The wait lets go of guard while it sleeps, so the thread can store its result.
        finished.wait(lock, [&] { return entry.done; });
        if (!entry.usable || entry.bytes != bytes)
            return false;
        picture = std::move(entry.picture);
        entry.usable = false; // taken: a second load of the path decodes its own
        entry.bytes = {};
        return true;
    }
    return false;
#endif
}
