// Peak resident memory and time to the end (or to play) of the real program
// with each hostile file of docs/reliability.md in place of a shipped one.
//
//   cmake --build build --target hostile_files_bench
//   tests/with_xvfb.sh build/bench/hostile_files_bench build/brickfall
//
// Each case is a fresh copy of the install with one file spoiled. A case
// that still runs after two seconds is playing; it is then ended and its
// peak taken. The first row is the unspoiled game, for comparison.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <png.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "png_writer.h"
#include "scratch_home.h"
#include "wav_writer.h"

namespace fs = std::filesystem;

namespace {

// Whatever stands at the path goes first, be it a file, link or folder, so the bytes land in a new
// plain file instead of going through a link to its target.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::remove_all(path);
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that can't be opened reads as an empty string, the same as an empty file.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A real, valid greyscale PNG of zeros: a few hundred kilobytes on disk for 16000 x 16000.
void writeGreyPng(const fs::path& path, int width, int height) {
    PngSpec grey;
    grey.width = width;
    grey.height = height;
    grey.colourType = PNG_COLOR_TYPE_GRAY;
    // One row serves for the whole picture, as the callback ignores its argument and hands back
    // the same buffer. At 16000 x 16000 that is 16,000 bytes held here instead of 256,000,000.
    std::vector<std::uint8_t> zeros(static_cast<std::size_t>(width), 0);
    std::vector<std::uint8_t> bytes = encodePng(grey, [&](int) { return zeros.data(); });
    writeFile(path, std::string(bytes.begin(), bytes.end()));
}

// The size goes into the header as given and is not checked against what the caller appends, which
// lets a case claim more data than it has. The :: inside picks the WAV writer's function over this
// one of the same name.
std::string wavHeader(int format, int rate, std::uint32_t dataBytes) {
    WavFormat header;
    header.format = format;
    header.rate = rate;
    std::vector<std::uint8_t> bytes = ::wavHeader(header, dataBytes);
    return std::string(bytes.begin(), bytes.end());
}

std::string randomBytes(std::size_t count, std::uint32_t seed) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator, which wraps at 32 bits,
        // repeat after very short cycles. The same seed gives the same bytes on every run.
        bytes.push_back(static_cast<char>(seed >> 24));
    }
    return bytes;
}

struct Case {
    const char* name;
    std::function<void(const fs::path& resources)> spoil;
};

// The unspoiled case has to stay first, since main takes its baseline peak from the first row.
std::vector<Case> cases() {
    return {
        {"(the shipped files)", [](const fs::path&) {}},
        {"missing file", [](const fs::path& r) { fs::remove(r / "ball.png"); }},
        {"empty set list", [](const fs::path& r) { writeFile(r / "setlist.txt", ""); }},
        {"zero-byte PNG", [](const fs::path& r) { writeFile(r / "ball.png", ""); }},
        {"bad CRC",
         [](const fs::path& r) {
             std::string png = readFile(r / "ball.png");
             // A PNG ends with a 12-byte IEND chunk, so the 13th byte from the end is the last CRC
             // byte of the chunk before it. XOR with a nonzero value is certain to change it.
             png[png.size() - 13] ^= 0x5a;
             writeFile(r / "ball.png", png);
         }},
        {"truncated PNG",
         [](const fs::path& r) {
             // The 8-byte signature and the 25-byte IHDR chunk survive, 33 bytes in all, and the
             // cut falls 27 bytes later. The old content is read before writeFile removes it.
             writeFile(r / "ball.png", readFile(r / "ball.png").substr(0, 60));
         }},
        {"JPEG named .png",
         [](const fs::path& r) {
             // The explicit length of 12 keeps the zero bytes inside the literal; without it the
             // string would stop after four.
             writeFile(r / "ball.png",
                       std::string("\xff\xd8\xff\xe0\0\x10JFIF\0\x01", 12) + randomBytes(2000, 7));
         }},
        {"1 x 1 PNG", [](const fs::path& r) { writeGreyPng(r / "ball.png", 1, 1); }},
        {"16000 x 16000 PNG",
         [](const fs::path& r) { writeGreyPng(r / "block.png", 16000, 16000); }},
        {"2048 x 2048 PNG (at the budget)",
         [](const fs::path& r) { writeGreyPng(r / "skip.png", 2048, 2048); }},
        {"strip with too few cells", [](const fs::path& r) { writeGreyPng(r / "e.png", 224, 16); }},
        {"WAV not PCM",
         [](const fs::path& r) { writeFile(r / "die.wav", wavHeader(3, 8000, 8) + "12345678"); }},
        {"truncated WAV",
         [](const fs::path& r) {
             writeFile(r / "die.wav", readFile(r / "die.wav").substr(0, 30));
         }},
        {"WAV data size beyond the file",
         [](const fs::path& r) {
             // The header promises 2,147,483,647 bytes and 4,000 follow.
             writeFile(r / "die.wav", wavHeader(1, 8000, 0x7fffffff) + randomBytes(4000, 3));
         }},
        {"WAV of 1 Hz, 4 kB",
         [](const fs::path& r) {
             // At 1 Hz each sample frame lasts a second, so a small file plays very long: at 4
             // bytes a frame, 4096 bytes would be 1024 seconds.
             writeFile(r / "die.wav", wavHeader(1, 1, 4096) + randomBytes(4096, 5));
         }},
        {"WAV of 1 Hz, 1 MB",
         [](const fs::path& r) {
             writeFile(r / "die.wav", wavHeader(1, 1, 1 << 20) + randomBytes(1 << 20, 5));
         }},
        {"set list of binary garbage",
         [](const fs::path& r) { writeFile(r / "setlist.txt", randomBytes(5000, 11)); }},
        {"set list with a 10,000-character line",
         [](const fs::path& r) { writeFile(r / "setlist.txt", std::string(10000, 'a') + "\n"); }},
        {"set list of a million empty lines",
         [](const fs::path& r) { writeFile(r / "setlist.txt", std::string(1000000, '\n')); }},
        {"level of random bytes",
         [](const fs::path& r) { writeFile(r / "01-first-light.txt", randomBytes(5000, 13)); }},
        {"level that is a folder",
         [](const fs::path& r) {
             fs::remove(r / "01-first-light.txt");
             fs::create_directory(r / "01-first-light.txt");
         }},
        {"level that is a FIFO",
         [](const fs::path& r) {
             // mkfifo fails on a path that exists, so the level has to go first. With no writer at
             // the other end, a plain open for reading would block.
             fs::remove(r / "01-first-light.txt");
             mkfifo((r / "01-first-light.txt").c_str(), 0644);
         }},
        {"level linked to /dev/zero",
         [](const fs::path& r) {
             // The device never reaches an end of file and never yields a newline, so neither
             // reading it whole nor reading one line would finish.
             fs::remove(r / "01-first-light.txt");
             fs::create_symlink("/dev/zero", r / "01-first-light.txt");
         }},
        {"image linked to /dev/urandom",
         [](const fs::path& r) {
             fs::remove(r / "block.png");
             fs::create_symlink("/dev/urandom", r / "block.png");
         }},
        {"every sound a 160-byte WAV of 1 Hz (29 s each)",
         [](const fs::path& r) {
             WavFormat header{.format = 1, .channels = 2, .rate = 1, .bitsPerSample = 16};
             // Two channels of 16 bits make 4 bytes a frame, so 116 bytes are 29 frames, or 29
             // seconds at 1 Hz.
             std::vector<std::uint8_t> start = ::wavHeader(header, 116);
             for (const auto& entry : fs::directory_iterator(r))
                 if (entry.path().extension() == ".wav")
                     writeFile(entry.path(),
                               std::string(start.begin(), start.end()) + randomBytes(116, 7));
         }},
        {"sound of 65 MiB",
         [](const fs::path& r) {
             // resize_file needs an existing file; it then grows this empty one to 68,157,440
             // bytes that read as zeros, with no WAV header.
             writeFile(r / "die.wav", "");
             fs::resize_file(r / "die.wav", 65L << 20);
         }},
    };
}

struct Result {
    std::string outcome;
    long peakKiB = 0;
    double seconds = 0;
    std::string firstLine;
};

// Forks, starts the program in the child and polls from the parent until it ends or passes two
// seconds. The error output goes to a file beside the program, inside the case's own copy.
Result run(const fs::path& program) {
    auto begun = std::chrono::steady_clock::now();
    std::string errors = program.string() + ".stderr";
    pid_t pid = fork();
    if (pid == 0) {
        std::freopen(errors.c_str(), "w", stderr);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        useScratchHome(program.parent_path() / "home"); // inside the case's fresh copy
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails, and shown as "ended, status 121". _exit leaves the copied
        // stdio buffers unflushed, so table text still waiting in the parent is not printed twice.
        _exit(121);
    }
    Result result;
    int status = 0;
    rusage usage{};
    for (;;) {
        // wait4 returns 0 while the child runs. Once it has ended, the call reaps it and fills in
        // the usage of this child alone, so one case's peak can't leak into the next.
        if (wait4(pid, &status, WNOHANG, &usage) == pid)
            break;
        // Updated only when a poll finds the child still running, so the time is that of the last
        // such poll, and 0 if it had ended by the first.
        result.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        if (result.seconds > 2.0) {
            kill(pid, SIGTERM);
            // This wait blocks until the child is gone, as its usage is complete only then; it
            // counts on the program ending on SIGTERM.
            wait4(pid, &status, 0, &usage);
            result.outcome = "playing at 2 s";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Still empty means the child ended by itself; a game stopped at two seconds keeps its
    // "playing" outcome whatever its exit status.
    if (result.outcome.empty())
        result.outcome = WIFEXITED(status) ? "ended, status " + std::to_string(WEXITSTATUS(status))
                                           : "killed by signal " + std::to_string(WTERMSIG(status));
    // Linux gives ru_maxrss in KiB.
    result.peakKiB = usage.ru_maxrss;
    std::string text = readFile(errors);
    // Without a newline find returns npos, and substr then takes the whole text.
    result.firstLine = text.substr(0, text.find('\n'));
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hostile_files_bench PATH-TO-brickfall (under an X display)\n");
        return 2;
    }
    fs::path built = fs::absolute(argv[1]);
    fs::path scratch =
        fs::temp_directory_path() / ("brickfall-hostile-bench-" + std::to_string(getpid()));
    std::printf("| file | outcome | time | peak RSS | over the shipped peak | message |\n");
    std::printf("|---|---|---|---|---|---|\n");
    long shippedPeak = 0;
    for (const Case& c : cases()) {
        // Each case starts from a new copy, so no earlier spoiling carries over; the spoiling must
        // come after the copying and before the run.
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        fs::copy_file(built, scratch / "brickfall");
        fs::copy(built.parent_path() / "resources", scratch / "resources",
                 fs::copy_options::recursive);
        c.spoil(scratch / "resources");
        Result result = run(scratch / "brickfall");
        // Zero stands for "not yet measured", so the first row sets the baseline and shows +0.0
        // for itself.
        if (shippedPeak == 0)
            shippedPeak = result.peakKiB;
        std::printf("| %s | %s | %.2f s | %.1f MiB | %+.1f MiB | %s |\n", c.name,
                    result.outcome.c_str(), result.seconds, result.peakKiB / 1024.0,
                    (result.peakKiB - shippedPeak) / 1024.0, result.firstLine.c_str());
        std::fflush(stdout);
    }
    fs::remove_all(scratch);
    return 0;
}
