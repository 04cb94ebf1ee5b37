// The sound device as the game gets it: the buffer SDL grants, and the time
// from playSound to the first buffer that holds the sound, at the moment the
// audio callback hands that buffer to the device. The callback is wrapped by
// interposing SDL_OpenAudioDevice in this program, so the game's own device
// code and mixer run unchanged.
//
//   cmake --build build --target sound_latency_bench
//   SDL_AUDIODRIVER=dummy build/bench/sound_latency_bench [plays]
//
// Any driver SDL has can be named in SDL_AUDIODRIVER (dummy and disk pace
// their callbacks by a timer, as a sound card's interrupt would).
#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <random>
#include <thread>
#include <vector>

#include "devices/sdl/sdl_device.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "platform/sound_loading.h"

namespace {

SDL_AudioCallback mixerCallback = nullptr;
std::atomic<long long> playedAt{0};   // ns of the playSound being measured; 0 when none
std::atomic<long long> heardAfter{0}; // ns from playedAt to the buffer that held it

long long nowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void timedCallback(void* userdata, Uint8* stream, int length) {
    mixerCallback(userdata, stream, length);
    long long since = playedAt.load();
    if (since == 0)
        return;
    auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    bool sounding =
        std::any_of(samples, samples + length / 2, [](std::int16_t s) { return s != 0; });
    if (sounding && heardAfter.load() == 0)
        heardAfter.store(nowNanos() - since);
}

} // namespace

extern "C" SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture,
                                                 const SDL_AudioSpec* desired,
                                                 SDL_AudioSpec* obtained, int allowed_changes) {
    using Open = SDL_AudioDeviceID (*)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int);
    static auto real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "SDL_OpenAudioDevice"));
    SDL_AudioSpec wrapped = *desired;
    mixerCallback = desired->callback;
    wrapped.callback = timedCallback;
    return real(device, iscapture, &wrapped, obtained, allowed_changes);
}

int main(int argc, char** argv) {
    int plays = argc > 1 ? std::atoi(argv[1]) : 200;
    if (!std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "dummy", 1); // no window is needed to measure sound
    useDevice(desktopDevice());
    startPlatform();
    Sound* sound = loadSound(BRICKFALL_RESOURCES "/block.wav", 0);
    if (!sound || audioDeviceBufferFrames() == 0) {
        std::fprintf(stderr, "no sound device or no sound\n");
        return 1;
    }
    Channel channel = cueSound(sound, noChannel);
    std::mt19937 random(1);
    std::vector<double> millis;
    for (int i = 0; i < plays; ++i) {
        // A random moment within the device's period, as a game event would fall.
        std::this_thread::sleep_for(std::chrono::microseconds(20000 + random() % 20000));
        heardAfter.store(0);
        playedAt.store(nowNanos());
        playSound(sound, channel);
        for (int waited = 0; heardAfter.load() == 0 && waited < 1000; ++waited)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        playedAt.store(0);
        if (heardAfter.load() > 0)
            millis.push_back(heardAfter.load() / 1e6);
    }
    std::sort(millis.begin(), millis.end());
    if (millis.empty())
        return 1;
    std::printf("driver %s, %d frames a buffer at %d Hz (%.1f ms); %zu of %d plays heard\n",
                SDL_GetCurrentAudioDriver(), audioDeviceBufferFrames(), mixRate(),
                audioDeviceBufferFrames() * 1000.0 / mixRate(), millis.size(), plays);
    std::printf("playSound to its buffer handed to the device: median %.1f ms, p99 %.1f ms, max "
                "%.1f ms\n",
                millis[millis.size() / 2], millis[millis.size() * 99 / 100], millis.back());
    return 0;
}
