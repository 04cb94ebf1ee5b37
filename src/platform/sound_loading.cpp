#include "platform/sound_loading.h"

#include <deque>
#include <new>

#include "lib/wav_reader.h"
#include "platform/file_bytes.h"
#include "platform/platform.h"

namespace {
int currentMixRate = 48000;
LaterSoundFor laterSound = nullptr;
std::deque<Sound> loadedSounds; // held for the whole run
} // namespace

void setMixRate(int framesPerSecond) {
    currentMixRate = framesPerSecond;
}
int mixRate() {
    return currentMixRate;
}

void loadSoundsLaterWith(LaterSoundFor laterSoundFor) {
    laterSound = laterSoundFor;
}

Sound* loadSound(const std::string& path, int) {
    try {
        if (laterSound && nothingAt(path))
            if (Sound* later = laterSound(path))
                return later;
        std::vector<std::uint8_t> bytes;
        std::vector<float> stereo;
        std::string reason;
        if (!readFileRecorded(path, bytes, reason) ||
            !convertWav(bytes, currentMixRate, stereo, reason)) {
            setLoadFailureReason(reason);
            return nullptr;
        }
        Sound& sound = loadedSounds.emplace_back();
        sound.stereoFrames = std::move(stereo);
        return &sound;
    } catch (const std::bad_alloc&) {
        setLoadFailureReason("out of memory");
        return nullptr;
    }
}
