// Sound in the browser: the game's own mixer, as on the desktop, streamed
// into OpenAL (Web Audio underneath) a few short buffers ahead. Browsers let
// a page make sound only after the player's first click or key, so the
// device opens then; until then the mixer plays to nobody.
#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <array>
#include <cstring>

#include "devices/web/web_device.h"
#include "platform/mixer.h"

namespace {

// Four buffers of 1024 frames at 48 kHz hold 85 ms: enough to ride over a
// late animation frame, short enough that a sound starts with its event.
constexpr int bufferFrames = 1024;
constexpr int queuedBuffers = 4;

Mixer mixer;
ALCdevice* device = nullptr;
ALCcontext* context = nullptr;
ALuint source = 0;
std::array<ALuint, queuedBuffers> buffers{};
int buffersQueued = 0; // of `buffers`, handed to the source at least once
bool silent = false;
std::int64_t unheardUntilNanos = 0; // before the device opened, mixed this far
std::array<std::int16_t, bufferFrames * 2> mixed{};

void queueMixedBuffer(ALuint buffer) {
    mixerRender(mixer, mixed.data(), bufferFrames);
    // Mixed all the same, so a sound unmuted halfway is heard from where it is.
    if (silent)
        mixed.fill(0);
    alBufferData(buffer, AL_FORMAT_STEREO16, mixed.data(),
                 static_cast<ALsizei>(mixed.size() * sizeof mixed[0]), 48000);
    alSourceQueueBuffers(source, 1, &buffer);
}

} // namespace

void openWebAudio() {
    if (device)
        return;
    device = alcOpenDevice(nullptr);
    if (!device)
        return; // no Web Audio: the game plays on in silence
    context = alcCreateContext(device, nullptr);
    alcMakeContextCurrent(context);
    alGenSources(1, &source);
    alGenBuffers(queuedBuffers, buffers.data());
}

void keepSoundFlowing() {
    if (!device) {
        // Nobody listens yet: the sounds play on unheard, as time passes, so
        // the first click does not let out every sound played before it.
        std::int64_t now = nowNanos();
        auto frames = static_cast<int>((now - unheardUntilNanos) * 48 / 1'000'000);
        for (int left = std::min(frames, 48000); left > 0; left -= bufferFrames)
            mixerRender(mixer, mixed.data(), std::min(left, bufferFrames));
        unheardUntilNanos += static_cast<std::int64_t>(frames) * 1'000'000 / 48;
        return;
    }
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        queueMixedBuffer(buffer);
    }
    while (buffersQueued < queuedBuffers)
        queueMixedBuffer(buffers[static_cast<std::size_t>(buffersQueued++)]);
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) // ran dry while the tab was away, or not yet begun
        alSourcePlay(source);
}

void silenceWebSound(bool on) {
    silent = on;
}

Channel cueWebSound(Sound* sound, Channel) {
    return mixerCue(mixer, sound);
}

Channel playWebSound(Sound* sound, Channel channel) {
    return mixerPlay(mixer, sound, channel);
}
