/*
 * Carries sounds from the game thread to the audio thread and mixes them there. mixerCue and
 * mixerPlay settle a channel id and put a request in the ring; mixerRender empties the ring into
 * voices, then sums the playing ones into 16-bit stereo. Requests and voices hold a bare pointer,
 * so a Sound has to outlive every voice that uses it.
 */
#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

namespace {

void send(Mixer& mixer, const MixerRequest& request) {
    std::uint32_t written = mixer.requestsWritten.load(std::memory_order_relaxed);
    std::uint32_t read = mixer.requestsRead.load(std::memory_order_acquire);
    // Both counters run on past 2^32 and unsigned subtraction still gives the fill: 2 written and
    // 4294967290 read make 8 waiting. The slot index survives the wrap because 256 divides 2^32.
    if (written - read >= mixer.requests.size())
        return; // the audio thread is not draining (no device): drop, never wait
    mixer.requests[written % mixer.requests.size()] = request;
    // Released only after the slot is filled, so the audio thread, acquiring this count, never
    // sees a half-written request.
    mixer.requestsWritten.store(written + 1, std::memory_order_release);
}

void startFreshVoice(Mixer& mixer, const Sound* sound) {
    int chosen = 0;
    for (int i = 0; i < maxFreshVoices; ++i) {
        if (!mixer.freshVoices[i].playing) {
            chosen = i;
            break;
        }
        // Decides only when no voice is idle: the lowest start number is the oldest sound, which
        // is then cut off.
        if (mixer.freshStarts[i] < mixer.freshStarts[chosen])
            chosen = i;
    }
    mixer.freshVoices[chosen] = MixerVoice{sound, 0, true};
    mixer.freshStarts[chosen] = ++mixer.startCounter;
}

void takeRequests(Mixer& mixer) {
    std::uint32_t written = mixer.requestsWritten.load(std::memory_order_acquire);
    std::uint32_t read = mixer.requestsRead.load(std::memory_order_relaxed);
    for (; read != written; ++read) {
        const MixerRequest& request = mixer.requests[read % mixer.requests.size()];
        bool cued = request.channel > 0 && request.channel <= maxCuedChannels;
        if (cued)
            mixer.cuedVoices[request.channel] = MixerVoice{request.sound, 0, request.startPlaying};
        else
            startFreshVoice(mixer, request.sound);
    }
    mixer.requestsRead.store(read, std::memory_order_release);
}

void addVoice(MixerVoice& voice, float* sum, int frames) {
    if (!voice.playing || !voice.sound)
        return;
    const std::vector<float>& source = voice.sound->samples;
    auto channels = static_cast<std::size_t>(voice.sound->channels);
    std::size_t length = source.size() / channels; // sample frames
    // With 1000 frames and 900 played, 100 are left for a 256-frame block; the rest of the sum
    // stays untouched.
    std::size_t available = length - std::min(voice.nextFrame, length);
    std::size_t count = std::min<std::size_t>(available, static_cast<std::size_t>(frames));
    const float* from = source.data() + voice.nextFrame * channels;
    if (channels == 2) {
        for (std::size_t i = 0; i < count * 2; ++i)
            sum[i] += from[i];
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            sum[i * 2] += from[i];
            sum[i * 2 + 1] += from[i];
        }
    }
    voice.nextFrame += count;
    if (voice.nextFrame >= length)
        voice.playing = false; // finished: a fresh voice is free again
}

} // namespace

Channel mixerCue(Mixer& mixer, const Sound* sound) {
    if (mixer.nextCuedChannel > maxCuedChannels)
        throw PlatformError("Too many sound channels");
    Channel channel = mixer.nextCuedChannel++;
    send(mixer, MixerRequest{sound, channel, false});
    return channel;
}

Channel mixerPlay(Mixer& mixer, const Sound* sound, Channel channel) {
    // Fresh ids start above the cued range, which is how takeRequests tells them apart; passing
    // one back starts another voice under a new id.
    if (channel <= 0 || channel > maxCuedChannels)
        channel = mixer.nextFreshChannel++;
    send(mixer, MixerRequest{sound, channel, true});
    return channel;
}

void mixerRender(Mixer& mixer, std::int16_t* out, int frames) {
    takeRequests(mixer);
    constexpr int block = 256;
    float sum[block * 2];
    for (int done = 0; done < frames; done += block) {
        int count = std::min(block, frames - done);
        std::fill(sum, sum + count * 2, 0.0f);
        for (MixerVoice& voice : mixer.cuedVoices)
            addVoice(voice, sum, count);
        for (MixerVoice& voice : mixer.freshVoices)
            addVoice(voice, sum, count);
        for (int i = 0; i < count * 2; ++i) {
            // Clamped after summing: two voices at 0.8 make 1.6, which becomes 32767 and does not
            // overflow 16 bits.
            float clamped = std::clamp(sum[i], -1.0f, 1.0f);
            out[done * 2 + i] = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        }
    }
}
