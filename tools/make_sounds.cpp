// Synthesises the game's nine sounds as 16-bit mono PCM WAV files into the
// folder given as the argument. Each event gets its own shape: a rising
// arpeggio to start, a soft blip for the paddle, a bright tick for blocks,
// a falling zap for the laser, and so on.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "wav_writer.h"
#include "write_bytes.h"

namespace {

// Samples per second for the whole tool: it turns seconds into sample counts, sets the phase step
// and goes into each WAV header.
constexpr int rate = 44100;
constexpr double pi = 3.14159265358979323846;

using Samples = std::vector<double>;

// Full scale is 32000, as the shipped sounds were made.
void writeWav(const std::string& path, const Samples& samples) {
    // Clamping comes before scaling because summed voices can pass 1.0: a value of 1.2 would give
    // 38400, beyond what 16 bits hold, but is cut to 32000. A value of 0.5 becomes 16000.
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples.size());
    for (double s : samples)
        pcm.push_back(std::int16_t(std::lround(std::fmax(-1.0, std::fmin(1.0, s)) * 32000)));
    writeBytes(path, encodeWav(pcm, rate));
}

// A tone whose frequency and loudness follow the given curves over its length;
// `harmonics` adds odd overtones for a brighter, squarer voice.
Samples tone(double seconds, const std::function<double(double)>& frequency,
             const std::function<double(double)>& envelope, int harmonics = 1) {
    Samples out(std::size_t(seconds * rate));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Both curves receive the position as a fraction from 0 up to just below 1, not in
        // seconds, so the same curve stretches with the length.
        double t = double(i) / out.size();
        // Phase is accumulated step by step so that a changing frequency bends the wave without
        // jumps; computing it from the current frequency and time alone would give the wrong pitch
        // in a sweep.
        phase += 2 * pi * frequency(t) / rate;
        double v = 0;
        // With harmonics at 5 this sums h = 1, 3 and 5 at strengths 1, 1/3 and 1/5, so the sum may
        // exceed 1 before the envelope scales it.
        for (int h = 1; h <= harmonics; h += 2)
            v += std::sin(phase * h) / h;
        out[i] = v * envelope(t);
    }
    return out;
}

Samples noise(double seconds, const std::function<double(double)>& envelope, double smoothing) {
    // The fixed seed restarts the same random sequence on each call, so rebuilding the sounds with
    // the same toolchain does not change them.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> uniform(-1, 1);
    Samples out(std::size_t(seconds * rate));
    double filtered = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // A one-pole low-pass filter: each sample moves part of the way to the new random value.
        // Near 1 the hiss stays bright, while 0.2 moves only a fifth of the way and sounds dull.
        filtered += (uniform(random) - filtered) * smoothing;
        out[i] = filtered * envelope(double(i) / out.size());
    }
    return out;
}

// Mixes b into a copy of a, starting offset samples in. The result grows with silence when b ends
// later, and keeps its length when a is longer.
Samples add(Samples a, const Samples& b, std::size_t offset = 0) {
    if (a.size() < b.size() + offset)
        a.resize(b.size() + offset);
    for (std::size_t i = 0; i < b.size(); ++i)
        a[i + offset] += b[i];
    return a;
}

// Short attack and release so no sound starts or ends with a click.
std::function<double(double)> decay(double speed, double level = 0.8) {
    // Speed is per sound length, not per second: 3 leaves about 5% of the level by the end. The
    // attack takes the first 1/200 and the release the last 1/50, so 4 ms and 16 ms of a 0.8 s
    // sound. Capturing by value lets the curve outlive this call.
    return [=](double t) {
        return level * std::exp(-speed * t) * std::fmin(1.0, t * 200) *
               std::fmin(1.0, (1 - t) * 50);
    };
}

// Notes start 0.075 s apart but last 0.16 s, so neighbours overlap; the last ends at 3 * 0.075 +
// 0.16 = 0.385 s.
Samples startSound() {
    Samples out;
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i)
        out = add(out,
                  tone(
                      0.16, [=](double) { return notes[i]; }, decay(3, 0.45), 5),
                  std::size_t(i * 0.075 * rate));
    return out;
}

Samples paddleSound() {
    return tone(
        0.07, [](double t) { return 520 - 120 * t; }, decay(4, 0.7));
}

// The noise lasts only the first 0.01 s of the 0.06 s tone, giving the hit a sharp edge.
Samples blockSound() {
    return add(tone(
                   0.06, [](double) { return 1320; }, decay(6, 0.5), 3),
               noise(0.01, decay(8, 0.3), 0.9));
}

// An exponential fall from 1800 Hz to 324 Hz, passing about 764 Hz halfway, so the pitch drops by
// equal ratios in equal times.
Samples laserSound() {
    return tone(
        0.18, [](double t) { return 1800 * std::pow(0.18, t); }, decay(3, 0.45), 5);
}

Samples stickSound() {
    return add(tone(
                   0.12, [](double t) { return 180 - 80 * t; }, decay(5, 0.8)),
               noise(0.05, decay(10, 0.4), 0.2));
}

// The pitch falls from 600 to 80 Hz with a 3% wobble; sin(t * 60) makes about 9.5 swings over the
// sound.
Samples dieSound() {
    return tone(
        0.8, [](double t) { return (600 - 520 * t) * (1 + 0.03 * std::sin(t * 60)); },
        decay(1.5, 0.6), 3);
}

// Squaring t makes the rise start slowly: 200 Hz at first, 375 Hz halfway, 900 Hz at the end.
Samples enlargeSound() {
    return tone(
        0.4, [](double t) { return 200 + 700 * t * t; }, decay(1, 0.5), 3);
}

// Each bell is a note plus its octave, which is quieter and fades faster. The second bell enters
// 0.1 s after the first, making 0.6 s in all.
Samples lifeSound() {
    Samples bell1 = add(tone(
                            0.5, [](double) { return 1318.5; }, decay(5, 0.4)),
                        tone(
                            0.5, [](double) { return 2637; }, decay(8, 0.15)));
    Samples bell2 = add(tone(
                            0.5, [](double) { return 1760; }, decay(5, 0.4)),
                        tone(
                            0.5, [](double) { return 3520; }, decay(8, 0.15)));
    return add(bell1, bell2, std::size_t(0.1 * rate));
}

Samples escapeSound() {
    // Half a sine wave is zero at both ends, so this envelope needs no separate attack or release.
    auto swell = [](double t) { return 0.5 * std::sin(pi * t); };
    return add(noise(0.6, swell, 0.15), tone(
                                            0.6, [](double t) { return 300 + 900 * t; },
                                            [](double t) { return 0.25 * std::sin(pi * t); }));
}

// The folder must already exist and end in a separator, since names are simply appended. A failed
// write throws and leaves the earlier files in place.
void writeAllSounds(const std::string& folder) {
    writeWav(folder + "start.wav", startSound());
    writeWav(folder + "paddle.wav", paddleSound());
    writeWav(folder + "laser.wav", laserSound());
    writeWav(folder + "block.wav", blockSound());
    writeWav(folder + "stick.wav", stickSound());
    writeWav(folder + "die.wav", dieSound());
    writeWav(folder + "enlarge.wav", enlargeSound());
    writeWav(folder + "life.wav", lifeSound());
    writeWav(folder + "escape.wav", escapeSound());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds RESOURCE_FOLDER\n");
        return 2;
    }
    try {
        writeAllSounds(std::string(argv[1]) + "/");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_sounds: %s\n", error.what());
        return 1;
    }
    return 0;
}
