#include "platform/sound_loading.h"

#include <deque>
#include <new>
#include <utility>

#include "lib/load_budgets.h"
#include "lib/module_state.h"
#include "lib/wav_reader.h"
#include "platform/file_bytes.h"
#include "platform/platform.h"

namespace {
#define SOUND_LOADING_STATE(X)                                                                     \
    X(int, currentMixRate, program, 48000)                                                         \
    X(LaterSoundFor, laterSound, program, nullptr)                                                 \
    X(std::deque<Sound>, loadedSounds, program, {}) /* held to the end */                          \
    X(long, loadedSoundBytes, run, 0)               /* what the sounds of this run's start take */
BRICKFALL_MODULE_STATE(SOUND_LOADING_STATE)

} // namespace

// A sound whose two sides are the same throughout (a mono file) is kept once:
// the sounds are most of the game's own heap, and the mixer adds the one
// sample to both sides, exactly as it would add the two equal ones.
void keepSoundSamples(Sound& sound, std::vector<float> stereo) {
    bool sidesEqual = true;
    for (std::size_t i = 0; i + 1 < stereo.size() && sidesEqual; i += 2)
        sidesEqual = stereo[i] == stereo[i + 1];
    if (!sidesEqual) {
        sound.samples = std::move(stereo);
        sound.channels = 2;
        return;
    }
    sound.samples.resize(stereo.size() / 2);
    for (std::size_t frame = 0; frame < sound.samples.size(); ++frame)
        sound.samples[frame] = stereo[frame * 2];
    sound.channels = 1;
}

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
            !convertWav(bytes, currentMixRate, stereo, reason,
                        maxSoundBytesInAll - loadedSoundBytes)) {
            setLoadFailureReason(reason);
            return nullptr;
        }
        Sound& sound = loadedSounds.emplace_back();
        keepSoundSamples(sound, std::move(stereo));
        loadedSoundBytes += static_cast<long>(sound.samples.size() * sizeof(float));
        return &sound;
    } catch (const std::bad_alloc&) {
        setLoadFailureReason("out of memory");
        return nullptr;
    }
}
