#pragma once

#include <string>
#include <vector>

struct Sound;

// The device's rate, set when the audio device opens; sounds loaded afterwards
// are converted to it so the mixer only sums.
void setMixRate(int framesPerSecond);
int mixRate();

// A device that fetches some sounds itself after the game starts (the
// browser's, after its first frame) answers for their paths with a sound it
// fills later, silent until then, having noted the file in a recording;
// nullptr for any other path, which loads from its file as usual. A file
// put at the path wins over the device's sound.
using LaterSoundFor = Sound* (*)(const std::string& path);
void loadSoundsLaterWith(LaterSoundFor laterSoundFor);

// Keeps stereo samples at the mixer's rate in `sound`: once, when its two
// sides are the same throughout (a mono file), else as they are.
void keepSoundSamples(Sound& sound, std::vector<float> stereo);
