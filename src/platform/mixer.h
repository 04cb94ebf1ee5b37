// The mixer: channels that the game fills from its thread and the audio
// thread renders. The game never waits: requests cross in a lock-free
// single-producer, single-consumer ring and are dropped if it is ever full.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/platform.h"

struct MixerRequest {
    const Sound* sound = nullptr;
    Channel channel = noChannel; // a cued channel, or a fresh one
    bool startPlaying = false;   // false: a cue, held paused at its start
};

struct MixerVoice {
    const Sound* sound = nullptr;
    std::size_t nextFrame = 0;
    bool playing = false;
};

constexpr int maxCuedChannels = 32;
constexpr int maxFreshVoices = 32;
constexpr Channel firstFreshChannel = 1000; // ids handed out for fresh plays

struct Mixer {
    // Game thread only.
    Channel nextCuedChannel = 1;
    Channel nextFreshChannel = firstFreshChannel;

    // Crossing point.
    std::array<MixerRequest, 256> requests;
    std::atomic<std::uint32_t> requestsWritten{0};
    std::atomic<std::uint32_t> requestsRead{0};

    // Audio thread only.
    std::array<MixerVoice, maxCuedChannels + 1> cuedVoices; // index = channel id
    std::array<MixerVoice, maxFreshVoices> freshVoices;
    std::uint32_t freshStarts[maxFreshVoices] = {}; // to replace the oldest when full
    std::uint32_t startCounter = 0;
};

// Game thread.
Channel mixerCue(Mixer& mixer, const Sound* sound);
Channel mixerPlay(Mixer& mixer, const Sound* sound, Channel channel);

// Audio thread: takes the waiting requests, then sums every playing voice into
// exactly `frames` interleaved stereo frames.
void mixerRender(Mixer& mixer, std::int16_t* out, int frames);
