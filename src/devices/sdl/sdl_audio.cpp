// The audio device: pulls exactly what each callback asks for from the mixer.
#include <atomic>
#include <cstdio>
#include <cstring>

#include "devices/sdl/sdl_device.h"
#include "platform/mixer.h"
#include "platform/platform.h"
#include "platform/sound_loading.h"

namespace {

Mixer mixer;
SDL_AudioDeviceID device = 0;
int bufferFrames = 0;
bool muted = false;              // the player asked for no sound device
std::atomic<bool> silent{false}; // M: the sounds go on, unheard

void fillAudio(void*, Uint8* stream, int length) {
    mixerRender(mixer, reinterpret_cast<std::int16_t*>(stream), length / 4);
    // Mixed all the same, so a sound unmuted halfway is heard from where it is.
    if (silent.load(std::memory_order_relaxed))
        std::memset(stream, 0, static_cast<std::size_t>(length));
}

// One line of our own; the sound library may already have said more.
void reportSilence() {
    std::fprintf(stderr, "brickfall: no sound device (%s); playing without sound\n",
                 SDL_GetError());
}

} // namespace

void muteSound() {
    muted = true;
}

void silenceSound(bool on) {
    silent.store(on, std::memory_order_relaxed);
}

bool soundCanBeHeard() {
    return !muted;
}

void openAudioDevice() {
    // A start after an earlier one in this process (the device's tests start
    // it in more than one run) ends that one's sound device first: SDL's
    // drivers with one output would refuse a second ("already open").
    closeAudioDevice();
    if (muted)
        return; // the mixer still takes every play; nothing pulls from it
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reportSilence(); // every load and play goes on in silence
        return;
    }
    SDL_AudioSpec preferred{};
    int rate = 48000;
    if (SDL_GetDefaultAudioInfo(nullptr, &preferred, 0) == 0 && preferred.freq > 0)
        rate = preferred.freq;
    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    // About 10 ms, so a sound starts with its event. A power of two: SDL 2.26's
    // dummy driver, asked for 480 with the size left open, hands the callback
    // 512 frames over a 480-frame buffer and corrupts the heap.
    wanted.samples = 512;
    wanted.callback = fillAudio;
    SDL_AudioSpec obtained{};
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                 SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device == 0) {
        reportSilence();
        return;
    }
    setMixRate(obtained.freq);
    bufferFrames = obtained.samples;
    SDL_PauseAudioDevice(device, 0);
}

void closeAudioDevice() {
    if (device != 0)
        SDL_CloseAudioDevice(device);
    device = 0;
}

int audioDeviceBufferFrames() {
    return device != 0 ? bufferFrames : 0;
}

Channel cueDesktopSound(Sound* sound, Channel) {
    return mixerCue(mixer, sound);
}

Channel playDesktopSound(Sound* sound, Channel channel) {
    return mixerPlay(mixer, sound, channel);
}
