// The browser's device table, its clock and pacing, the page's title and
// status line, the sound switched off and on, and the settings file kept in
// localStorage.
#include <algorithm>
#include <cmath>
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include "devices/gl/changed_parts.h"
#include "devices/web/web_device.h"
#include "lib/frame_pacing.h"
#include "platform/file_bytes.h"
#include "platform/files.h"
#include "platform/input_state.h"
#include "platform/settings_file.h"
#include "platform/sound_loading.h"

namespace {

constexpr int gameHertz = 60;

FramePacer pacer;
bool paced = true;
Presentation presentation;
bool presentationReported = true;

std::int64_t startNanos = 0;

// clang-format off
EM_JS(void, setPageTitle, (const char* title), {
    document.title = UTF8ToString(title);
});
EM_JS(void, setPageStatus, (const char* line), {
    if (Module.showStatus) Module.showStatus(UTF8ToString(line));
});
// The kept settings' bytes into `into`, at most `room` less one; their
// length, or -1 when none are kept.
EM_JS(int, readBrowserSettings, (char* into, int room), {
    var text = null;
    try { text = window.localStorage.getItem('brickfall/settings.txt'); } catch (e) {}
    if (text === null) return -1;
    stringToUTF8(text, into, room);
    return lengthBytesUTF8(text);
});
EM_JS(int, writeBrowserSettings, (const char* text), {
    try { window.localStorage.setItem('brickfall/settings.txt', UTF8ToString(text)); return 1; }
    catch (e) { return 0; }
});
// Whether the game holds a pause, for the page's pause control: it reads
// Pause, or Play.
EM_JS(void, tellPagePaused, (int paused), {
    if (Module.onPaused) Module.onPaused(paused !== 0);
});
// Counted for the page: a test or a measurement sees the game's own frames
// among the browser's.
EM_JS(void, countFrameShown, (), {
    Module.framesShown = (Module.framesShown || 0) + 1;
});
// clang-format on

bool pausedAsTold = false;

void tellPageIfPaused() {
    if (inputState.backQuits == pausedAsTold)
        return;
    pausedAsTold = inputState.backQuits;
    tellPagePaused(pausedAsTold ? 1 : 0);
}

ino_t settingsWritten = 0; // the settings file's inode as last copied: each write renames a new one

void webStart() {
    startNanos = static_cast<std::int64_t>(emscripten_get_now() * 1e6);
    // The page's files are preloaded at the root, as resources/ lies beside
    // the desktop program.
    if (chdir("/") != 0)
        throw PlatformError("Cannot enter the folder of the preloaded files");
    // Emscripten starts with a umask of 0777, which would make every file the
    // game writes (the settings) unreadable to it; a shell's usual one instead.
    umask(022);
    setMixRate(48000); // the browser resamples to the sound card's own rate
    startWebSounds();
    startWebInput();
}

void webOpenWindow(int width, int height, int, int hertz) {
    openWebCanvas(width, height);
    pacer = startPacing(hertz > 0 ? hertz : gameHertz, nowNanos());
}

void webSetTitle(const std::string& title) {
    setPageTitle(title.c_str());
}

void pointerAlwaysHidden() {} // the page's style hides it over the canvas

void webPresentFrame() {
    finishWebFrame();
    tellPageIfPaused();
    countFrameShown();
    keepSoundFlowing();
    fetchSoundsAfterFirstFrame();
    nextDeadline(pacer, nowNanos());
}

void webHoldFrame() {
    tellPageIfPaused();
    countFrameShown();
    keepSoundFlowing();
    nextDeadline(pacer, nowNanos());
}

bool webPictureKept() {
    return webCanvasKept(); // a canvas keeps its picture until drawn again or sized anew
}

std::int64_t webReadInput(InputKind kind, int code) {
    if (kind == InputKind::clock)
        return static_cast<std::int32_t>(
            static_cast<std::uint32_t>(std::floor(emscripten_get_now())));
    return readWebInput(kind, code);
}

void webEndProgram() {
    throw GameStopped{};
}

void webChoosePresentation(const Presentation& chosen) {
    presentation = chosen;
    silenceWebSound(presentation.muted);
}

bool webPresentationChanged(Presentation& now) {
    if (presentationReported)
        return false;
    presentationReported = true;
    now = presentation;
    return true;
}

} // namespace

std::int64_t nowNanos() {
    return static_cast<std::int64_t>(emscripten_get_now() * 1e6) - startNanos;
}

bool webFrameDue() {
    return !paced || frameDueAtRefresh(pacer, nowNanos());
}

void stopPacing() {
    paced = false;
}

void pressWebControl(Control control) {
    // Full screen and the scale are the browser's own (F11, the page's
    // size): the canvas takes the largest whole scale the page has room for.
    if (control != Control::mute)
        return;
    presentation.muted = !presentation.muted;
    silenceWebSound(presentation.muted);
    presentationReported = false;
}

void showStatus(const std::string& line) {
    setPageStatus(line.c_str());
}

void restoreSettingsFromBrowser(const std::string& path) {
    // Anything longer than a settings file may be is cut one byte past the
    // limit, so the reader refuses it as it would such a file.
    std::string bytes(maxSettingsBytes + 2, '\0');
    int length = readBrowserSettings(bytes.data(), static_cast<int>(bytes.size()));
    if (length < 0)
        return;
    bytes.resize(std::min<std::size_t>(static_cast<std::size_t>(length), maxSettingsBytes + 1));
    // Put back as the file it was, so the one reader of settings files
    // reads it, with its checks.
    std::string problem = replaceFileAtomically(path, bytes, 0700);
    if (!problem.empty()) {
        showStatus("The kept settings could not be read back: " + problem);
        return;
    }
    struct stat written {};
    if (stat(path.c_str(), &written) == 0)
        settingsWritten = written.st_ino;
}

void keepSettingsInBrowser(const std::string& path) {
    struct stat now {};
    if (stat(path.c_str(), &now) != 0 || now.st_ino == settingsWritten)
        return;
    settingsWritten = now.st_ino;
    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (!readFileUnrecorded(path, bytes, reason))
        return;
    if (!writeBrowserSettings(std::string(bytes.begin(), bytes.end()).c_str()))
        showStatus("The settings could not be kept: the browser refused its storage");
}

const Device& webDevice() {
    static const Device device{
        .start = webStart,
        .openWindow = webOpenWindow,
        .setWindowTitle = webSetTitle,
        .hidePointer = pointerAlwaysHidden,
        .showPointer = pointerAlwaysHidden,
        .prepareDrawing = prepareWebDrawing,
        .clearScreen = beginChangedFrame,
        .drawImage = noteImage,
        .presentFrame = webPresentFrame,
        .dimScreen = noteDimming,
        .pictureKept = webPictureKept,
        .holdFrame = webHoldFrame,
        .cueSound = cueWebSound,
        .playSound = playWebSound,
        .readInput = webReadInput,
        .endProgram = webEndProgram,
        .choosePresentation = webChoosePresentation,
        .presentationChanged = webPresentationChanged,
    };
    return device;
}
