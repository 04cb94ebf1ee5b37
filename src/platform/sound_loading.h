#pragma once

// The device's rate, set when the audio device opens; sounds loaded afterwards
// are converted to it so the mixer only sums.
void setMixRate(int framesPerSecond);
int mixRate();
