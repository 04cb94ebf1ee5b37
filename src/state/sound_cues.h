// Every sound the game plays, one call per event, with its channel. The block,
// paddle and laser sounds use their dedicated channels, so a new play cuts the
// last one off; everything else plays on a fresh channel to its end.
#pragma once

struct CapsuleKind;

void cueServe();     // a ball is served: as a level loads, and after a spent life
void cuePaddle();    // a stuck ball released, or a bounce without the catch power
void cueStick();     // a ball caught by the paddle
void cueBlockHit();  // a ball breaks a block
void cueLaserShot(); // the laser pair fires
void cueDeath();     // the last ball is lost
void cueExitRun();   // the paddle leaves through the open exit

// A capsule caught, but not an enlarge already held: the kind's caughtSound,
// if it has one (capsule_kinds.h).
void cueCapsuleCaught(const CapsuleKind& kind);
