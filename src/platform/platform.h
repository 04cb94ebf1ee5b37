// The platform layer: the only header the game includes.
//
// Two halves stand behind it. The pure half (images, sounds, files, lists,
// pacing arithmetic) works on bytes and memory and is linked everywhere. The
// device half (window, drawing, input, audio device, clock, exit) is SDL2 +
// OpenGL in the program and a scripted stand-in in the game's tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "list.h"

// An error the layer raises; main prints its message and exits with 255.
struct PlatformError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A recording that cannot be read or does not match the game: the message
// names the file and says why; main exits with 2.
struct TapeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---- images -------------------------------------------------------------

struct ImageFrame {
    std::vector<std::uint8_t> rgba;     // width * height * 4 bytes, row by row
    mutable unsigned deviceTexture = 0; // filled by the device on first draw; 0 until then
};

struct Image {
    int width = 0;  // pixels of one frame
    int height = 0; // pixels of one frame
    std::vector<ImageFrame> frames;
};

constexpr int defaultImageFlags = -1; // masked and filtered, no mipmaps

void setMaskColour(int red, int green, int blue);
// Returns nullptr for a missing or undecodable file; loadFailureReason() says why.
Image* loadImage(const std::string& path, int flags);
// Also nullptr when the file holds fewer than firstCell + cellCount cells.
Image* loadImageStrip(const std::string& path, int cellWidth, int cellHeight, int firstCell,
                      int cellCount, int flags);
// 1 when the two frames share a solid pixel (alpha 128 or more) at integer positions.
int imagesOverlap(const Image* image1, int x1, int y1, int frame1, const Image* image2, int x2,
                  int y2, int frame2);

// ---- start-up (device) --------------------------------------------------

// Before the game starts: the program's folder becomes the working directory,
// the sound device opens (or the layer goes silent), Ctrl-C still ends the program.
void startPlatform();
// The program's folder becomes the working directory, as startPlatform does,
// with nothing else started (for the level checker, which opens no window).
void enterProgramFolder();
// Before startPlatform: no sound device is opened; sounds load and play in silence.
void muteSound();
// Before openWindow: the window shows every game pixel as scale x scale
// screen pixels; full screen picks the largest whole scale that fits the
// desktop and centres the picture on black. Game coordinates stay as they are.
void chooseScreenScale(int scale, bool fullScreen);

// ---- window, drawing, pacing (device) -----------------------------------

void openWindow(int width, int height, int depth, int hertz, int flags);
void hidePointer();
void setWindowTitle(const std::string& title);
void clearScreen();
void drawImage(const Image* image, float x, float y, int frame);
void presentFrame(int sync);
// Once, after the images are loaded: every frame goes to the graphics driver
// and the drawing path is set up, so the first frame shown pays for none of it.
void prepareDrawing();

// ---- input (device) -----------------------------------------------------

int mouseX();                   // client-area pixels, unclamped
int mouseButtonHit(int button); // presses since the previous call; 1 left, 2 right, 3 middle
int keyHit(int virtualKeyCode); // presses since the previous call; 27 is Escape

// ---- sound --------------------------------------------------------------

struct Sound {
    std::vector<float> stereoFrames; // interleaved left/right at the mixer's rate, -1..1
};

using Channel = int; // 0 is none
constexpr Channel noChannel = 0;

Sound* loadSound(const std::string& path, int flags); // nullptr when not a PCM WAV
Channel cueSound(Sound* sound, Channel channel);      // device
Channel playSound(Sound* sound, Channel channel);     // device

// ---- files --------------------------------------------------------------

struct Stream {
    std::FILE* file = nullptr;
    long position = 0; // bytes consumed
    long size = 0;     // the file's length at opening
};

// nullptr for a missing file, or one that cannot be opened for writing when asked.
Stream* openFile(const std::string& path, int readable, int writeable);
std::string readLine(Stream* stream);
int readByte(Stream* stream);
int endOfFile(Stream* stream);
void closeFile(Stream* stream);

// Why the last loadImage, loadImageStrip, loadSound or openFile gave none.
const std::string& loadFailureReason();

// ---- record and replay (device) -----------------------------------------

// Before startPlatform. Everything the game reads from outside (clock,
// pointer, hits) and a digest of every file it loads go to `path` as it
// plays, or come back from it. A headless replay opens no window and no
// sound device and runs as fast as the machine allows.
void recordTo(const std::string& path, const std::string& programVersion);
void replayFrom(const std::string& path, bool headless);
// When the run ends: closes a recording (marking a game that ended by
// Escape or by the loss of the last life), or checks that a replay used all
// of its recording. "" or one line saying what is wrong.
std::string finishRecordOrReplay(bool gameEnded);
int framesPresented();

// ---- clock and exit (device) --------------------------------------------

std::int32_t clockMillis(); // wraps modulo 2^32; take differences in 32-bit arithmetic
[[noreturn]] void endProgram();
