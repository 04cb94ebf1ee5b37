#include "sound_loading.h"

#include <deque>

#include "file_bytes.h"
#include "platform.h"
#include "wav_reader.h"

namespace {
int currentMixRate = 48000;
std::deque<Sound> loadedSounds; // held for the whole run
} // namespace

void setMixRate(int framesPerSecond) {
    currentMixRate = framesPerSecond;
}
int mixRate() {
    return currentMixRate;
}

Sound* loadSound(const std::string& path, int) {
    std::vector<std::uint8_t> bytes;
    std::string reason;
    PcmSamples samples;
    if (!readWholeFile(path, bytes, reason) || !readWav(bytes, samples, reason)) {
        setLoadFailureReason(reason);
        return nullptr;
    }
    Sound& sound = loadedSounds.emplace_back();
    sound.stereoFrames = toStereoAtRate(samples, currentMixRate);
    return &sound;
}
