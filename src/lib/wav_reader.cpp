/*
 * Reads PCM WAV bytes and turns them into interleaved stereo floats at a chosen rate. convertWav
 * runs the whole path: readWav checks the header and finds the samples, the projected length is
 * held against two limits, and only then does toStereoAtRate allocate and interpolate. WavSamples
 * points into the caller's bytes instead of copying them, so those bytes must stay alive and
 * unmoved while it is used.
 */
#include "lib/wav_reader.h"

#include <algorithm>
#include <cstring>

#include "lib/load_budgets.h"

namespace {

std::uint32_t little32(const std::uint8_t* p) {
    // The top byte is widened first: shifted as an int, a value of 128 or more would reach the
    // sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t little16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

bool refuse(std::string& reason, const std::string& why) {
    reason = why;
    return false;
}

} // namespace

bool readWav(const std::vector<std::uint8_t>& bytes, WavSamples& out, std::string& reason) {
    const std::uint8_t* b = bytes.data();
    std::size_t size = bytes.size();
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return refuse(reason, "not a RIFF WAVE file");
    if (size < 20 || std::memcmp(b + 12, "fmt ", 4) != 0)
        return refuse(reason, "the first chunk is not \"fmt \"");
    std::size_t fmtSize = little32(b + 16);
    // Asking for at least 16 bytes keeps the fixed reads below, up to offset 35, inside the
    // buffer.
    if (fmtSize < 16 || size - 20 < fmtSize)
        return refuse(reason, "short \"fmt \" chunk");
    int format = little16(b + 20);
    int channels = little16(b + 22);
    std::uint32_t rate = little32(b + 24);
    int bits = little16(b + 34);
    if (format != 1)
        return refuse(reason, "not PCM");
    if (channels != 1 && channels != 2)
        return refuse(reason, "not mono or stereo");
    if (bits != 8 && bits != 16)
        return refuse(reason, "not 8 or 16 bits per sample");
    if (rate == 0 || rate > 1000000)
        return refuse(reason, "bad sample rate");

    // Skip whatever chunks stand between "fmt " and "data"; chunks are padded to even sizes.
    std::size_t position = 20 + fmtSize + (fmtSize & 1);
    std::size_t dataSize = 0;
    while (true) {
        // A chunk that declares more bytes than remain can leave position past the end, so that is
        // tested before the unsigned subtraction.
        if (position > size || size - position < 8)
            return refuse(reason, "no \"data\" chunk");
        std::size_t chunkSize = little32(b + position + 4);
        if (std::memcmp(b + position, "data", 4) == 0) {
            position += 8;
            dataSize = std::min(chunkSize, size - position); // a cut-off file keeps what it has
            break;
        }
        position += 8 + chunkSize + (chunkSize & 1);
    }
    out.rate = static_cast<int>(rate);
    out.channels = channels;
    out.bits = bits;
    out.first = b + position;
    // A partial last frame is dropped: 10 bytes of 16-bit stereo make 2 frames. Zero frames still
    // counts as success.
    out.frames = dataSize / (static_cast<std::size_t>(bits / 8) * channels);
    return true;
}

float wavSample(const WavSamples& samples, std::size_t frame, int side) {
    // Mono gives its one channel for either side.
    std::size_t index = frame * samples.channels + (samples.channels == 2 ? side : 0);
    // 8-bit samples are unsigned around 128: 0 becomes -1 and 255 about 0.992.
    if (samples.bits == 8)
        return (static_cast<int>(samples.first[index]) - 128) / 128.0f;
    return static_cast<std::int16_t>(little16(samples.first + 2 * index)) / 32768.0f;
}

namespace {

std::size_t framesAtRate(const WavSamples& samples, int targetRate) {
    // Source frames per output frame: 22050 to 44100 gives 0.5, so 100 frames become 200.
    // targetRate must be above zero.
    double step = static_cast<double>(samples.rate) / targetRate;
    return static_cast<std::size_t>(samples.frames / step);
}

} // namespace

std::vector<float> toStereoAtRate(const WavSamples& samples, int targetRate) {
    if (samples.frames == 0)
        return {};
    double step = static_cast<double>(samples.rate) / targetRate;
    std::size_t targetFrames = framesAtRate(samples, targetRate);
    std::vector<float> stereo(targetFrames * 2);
    for (std::size_t i = 0; i < targetFrames; ++i) {
        double where = i * step;
        std::size_t frame = static_cast<std::size_t>(where);
        // The last frame has no successor and is blended with itself.
        std::size_t next = std::min(frame + 1, samples.frames - 1);
        // At a step of 0.5, output frame 3 lies at 1.5: half of source frame 1 and half of frame
        // 2.
        float weight = static_cast<float>(where - frame);
        for (int side = 0; side < 2; ++side)
            stereo[i * 2 + side] = wavSample(samples, frame, side) * (1 - weight) +
                                   wavSample(samples, next, side) * weight;
    }
    return stereo;
}

bool convertWav(const std::vector<std::uint8_t>& bytes, int targetRate, std::vector<float>& stereo,
                std::string& reason, long byteBudget) {
    WavSamples samples;
    if (!readWav(bytes, samples, reason))
        return false;
    // A tiny file that declares a rate of 1 Hz would otherwise convert to hours.
    if (framesAtRate(samples, targetRate) > static_cast<std::size_t>(maxSoundSeconds) * targetRate)
        return refuse(reason, "sound too long: more than " + std::to_string(maxSoundSeconds) +
                                  " seconds at its sample rate");
    // A negative budget is taken as 0; cast as it stands, it would become a huge allowance.
    if (framesAtRate(samples, targetRate) * 2 * sizeof(float) >
        static_cast<std::size_t>(std::max(byteBudget, 0L)))
        return refuse(reason, "sounds too long: with this one, the sounds would take more than "
                              "the " +
                                  inMiB(maxSoundBytesInAll) + " they may take in all");
    // Assigned only once every check has passed, so a refusal leaves the caller's stereo as it
    // was.
    stereo = toStereoAtRate(samples, targetRate);
    return true;
}
