// The seam between the game and the machine: the only platform header the
// game's rules include.
//
// What stands behind it: images, sounds and files as the game loads them
// (src/platform/, over the machine-free decoders of src/lib/), and the device
// calls (window, drawing, input, audio device, clock, exit), written once
// over the device in use (device.h): SDL2 + OpenGL in the desktop program,
// WebGL and the page's events in the browser's, a scripted stand-in in the
// game's tests, and nothing at all (the null device) in a headless replay,
// each in its folder of src/devices/.
#pragma once

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/list.h"
#include "lib/platform_error.h"

// A recording that cannot be read or does not match the game: the message
// names the file and says why; main exits with 2. `gameDiffers` when the
// recording is sound but another game reads it (other files, other options).
struct TapeError : std::runtime_error {
    explicit TapeError(const std::string& message, bool differs = false)
        : std::runtime_error(message), gameDiffers(differs) {}
    bool gameDiffers;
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
// The same for the art of the game's own interface (the pause sign, the
// font, the editor's marks): the program carries its own, which a file at
// path re-skins (built_in_files.h). Not noted in a recording, as they change
// nothing in play, so a recording made before they existed still replays.
Image* loadInterfaceImage(const std::string& path);
Image* loadInterfaceImageStrip(const std::string& path, int cellWidth, int cellHeight,
                               int cellCount);
// 1 when the two frames share a solid pixel (alpha 128 or more) at integer positions.
int imagesOverlap(const Image* image1, int x1, int y1, int frame1, const Image* image2, int x2,
                  int y2, int frame2);

// ---- start-up (device) --------------------------------------------------

// Before the game starts, on the chosen device (device.h): on the
// desktop, the program's folder becomes the working directory, the display
// is reached, the sound device opens (or the layer goes silent), and Ctrl-C
// still ends the program.
void startPlatform();
// The desktop device's option, before startPlatform: no sound device is
// opened (sounds load and play in silence, and M cannot bring them back).
void muteSound();

// How the player sees and hears the game. Chosen before startPlatform; the
// player changes it in play (F11 or Alt+Enter, M, + and -) on the desktop.
// Every game pixel is shown as scale x scale screen pixels. In full screen
// the picture is as large as the screen's height allows, centred on black
// inside a thin frame: scaled by the largest whole factor that fits, then
// the rest of the way with linear filtering, so only the last fraction is
// smoothed (or, fitted whole, at the largest whole scale alone). Game
// coordinates stay as they are.
struct Presentation {
    int scale = 1;           // screen pixels per game pixel in a window, 1 to 4
    bool fullScreen = false; // the whole screen at the largest whole scale
    bool muted = false;      // the sound device plays silence
    bool fitWhole = false;   // full screen at whole scales only, as the player chose
    // A scale kept from an earlier run, perhaps on a larger screen: the window
    // opens at the largest scale up to it that fits this one. A scale the
    // player gives on the command line is taken as it is.
    bool scaleFitsScreen = false;
};
void choosePresentation(const Presentation& presentation);
// True once after each change the player made in play, with the result, so
// the game can keep it for the next run; also once as the window opens when a
// kept scale had to come down to fit the screen.
bool presentationChanged(Presentation& now);

// ---- window, drawing, pacing (device) -----------------------------------

void openWindow(int width, int height, int depth, int hertz, int flags);
void hidePointer();
void showPointer(); // the desktop's pointer over the window again (the level editor points)
void setWindowTitle(const std::string& title);
void clearScreen();
void drawImage(const Image* image, float x, float y, int frame);
void presentFrame(int sync);
// Once, after the images are loaded: every frame goes to the graphics driver
// and the drawing path is set up, so the first frame shown pays for none of it.
void prepareDrawing();
// Darkens everything drawn since clearScreen to half its brightness: the
// picture under the pause sign.
void dimScreen();
// True while the window still shows the frame last presented; false once it
// lost it (uncovered, resized, switched to or from full screen), until the
// next present.
bool pictureKept();
// A frame in which nothing moves (the game is paused): waits for the frame's
// slot like presentFrame and counts as a frame, but shows nothing new.
void holdFrame();

// ---- input (device) -----------------------------------------------------

// The names are the mouse's, and so was all they counted once. Now mouseX is
// the steering position, which the pointer, the steering keys and a
// gamepad's stick and d-pad all move (whichever moved last steers), and
// mouseButtonHit(1) also counts Space, Up and a gamepad's south button.
int mouseX();                   // client-area pixels, unclamped
int mouseButtonHit(int button); // presses since the previous call; 1 left, 2 right, 3 middle
int keyHit(int virtualKeyCode); // presses since the previous call; 27 is Escape

constexpr int virtualKeyEscape = 27; // Windows virtual-key codes, which keyHit speaks
constexpr int virtualKeyF1 = 0x70;   // the help page while paused; a gamepad's Y too
constexpr int leftMouseButton = 1;

// Presses of the pause controls (P, Pause, a gamepad's Start) since the previous call.
int pauseHit();
// Times the window lost the player (focus went to another window, or it was
// minimised) since the previous call.
int focusLost();

// What the game tells the input, never recorded, as it changes nothing that
// a replay reads back. Where the paddle's left edge stands this frame: unless
// the pointer steers, the keys and stick move the position on from there, and
// before anything steered mouseX answers it. Whether the game is paused: a
// gamepad's Back then quits, as Escape does, where in play it pauses.
void paddleStandsAt(int paddleX);
void gamePausedNow(bool paused);
// A gamepad is plugged in, so the pause sign names its buttons.
bool gamepadPlugged();

// What the level editor reads: the pointer itself (which keys and stick do
// not move) in game pixels, unclamped; buttons and keys held down now; and
// the wheel's notches since the previous call, away from the player > 0.
int cursorX();
int cursorY();
bool mouseButtonHeld(int button);
bool keyHeld(int virtualKeyCode);
int wheelTurned();
// Where the pointer was as the button was last pressed: a drag begins there,
// however far the pointer went before the frame read it.
int buttonPressX(int button);
int buttonPressY(int button);
// Where the pointer was as the button was last let go: a drag ends there,
// however far the pointer went on before the frame read it.
int buttonReleaseX(int button);
int buttonReleaseY(int button);
// The text typed since it was last read, a byte a call in the order typed:
// the characters the keyboard made (UTF-8, Shift and the layout applied)
// and '\b' for each press of Backspace; 0 once nothing more is waiting. Keys
// pressed together within a frame still come in the order they were typed.
int typedByte();
constexpr int rightMouseButton = 2;
constexpr int virtualKeyShift = 16;
constexpr int virtualKeyControl = 17; // held, or held at a key's press since last read

// ---- sound --------------------------------------------------------------

struct Sound {
    std::vector<float> samples; // at the mixer's rate, -1..1; left/right in turn if 2 channels
    int channels = 2;           // 1: the same on both sides, kept once
};
// The sample of `side` (0 left, 1 right) of sample frame `frame`.
inline float soundSample(const Sound& sound, std::size_t frame, int side) {
    return sound.samples[frame * static_cast<std::size_t>(sound.channels) +
                         static_cast<std::size_t>(sound.channels == 2 ? side : 0)];
}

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

// ---- record and replay --------------------------------------------------

// The options that choose what is played, kept in a recording so that a
// replay plays the same game without them.
struct RecordedOptions {
    std::string levelsFolder; // --levels as the player gave it; "" for the shipped set
    int startLevel = 0;       // --level N, from 1; 0 when not given
};

// What a new recording takes the place of once it is whole.
enum class RecordingReplaces {
    nothing,     // no file at its name, or an empty one
    aRecording,  // an older recording
    anotherFile, // a file that is no recording, which only --record-over replaces
};

// Before startPlatform. Everything the game reads from outside (clock,
// pointer, hits) and a digest of every file it loads go to `path` as it
// plays; a file that cannot be written is refused here (TapeError), and so
// is one that is not a recording unless mayReplaceAnyFile. A write that
// fails later is said in one line, once; the game plays on and
// recordingFailed() tells the program to end with status 2. A cut recording
// an earlier game left beside `path` is kept aside, and said with the first
// frame; a run that fails before it puts every file back as it was.
RecordingReplaces recordTo(const std::string& path, const std::string& programVersion,
                           const RecordedOptions& options, bool mayReplaceAnyFile = false);
// Every input then comes from the recording at `path`; returns the options
// it was recorded with. A headless replay also chooses the null device.
RecordedOptions replayFrom(const std::string& path);
// When the run ends: closes a recording (marking a game that ended by
// Escape or by the loss of the last life), or checks that a replay used all
// of its recording. "" or one line saying what is wrong.
std::string finishRecordOrReplay(bool gameEnded);
bool recordingFailed();
int framesPresented();
// The watcher of a replay in a window holds it with P (Pause, a gamepad's
// Start) and lets it go on the same way; Escape stops it, held or not.
// Their presses are read live, never from the recording (none outside a
// replay), and a frame shown while held is none of the game's: it is not
// counted, and the replay goes on from the frame it stopped at.
int watcherPauseHit();
bool watcherStopped();
void showWatcherFrame(bool drawnAgain); // presents what was drawn, or holds the picture

// ---- clock and exit (device) --------------------------------------------

// The folder that holds the shipped resources/ becomes the working
// directory, so they are found wherever the program was started from: the
// program's own folder, or, for a program installed apart from its data
// (/usr/games), the data folder it was built for.
void enterProgramFolder();
// That folder, ending in '/'; "" when the system cannot say where the program is.
std::string shippedFolder();

std::int32_t clockMillis(); // wraps modulo 2^32; take differences in 32-bit arithmetic
[[noreturn]] void endProgram();
