/*
 * Ties game events to their sounds and channels, handing the loaded sound variables to playSound.
 */
#include "state/sound_cues.h"

#include "state/capsule_kinds.h"
#include "state/game_state.h"

void cueServe() {
    playSound(startSound, noChannel);
}
void cuePaddle() {
    playSound(paddleSound, paddleChannel);
}
void cueStick() {
    playSound(stickSound, noChannel);
}
void cueBlockHit() {
    playSound(blockSound, blockChannel);
}
void cueLaserShot() {
    playSound(laserSound, laserChannel);
}
void cueCapsuleCaught(const CapsuleKind& kind) {
    // caughtSound holds the address of a sound variable, so the sound itself is looked up at play
    // time.
    if (kind.caughtSound)
        playSound(*kind.caughtSound, noChannel);
}
void cueDeath() {
    playSound(dieSound, noChannel);
}
void cueExitRun() {
    playSound(escapeSound, noChannel);
}
