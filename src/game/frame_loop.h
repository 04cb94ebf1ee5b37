// The frame loop. The phase is read off three timers, in this order:
// serve pause (startDelay > 0), exit run (escapeTimer > 0), death pause
// (deathTimer > 0), else play.
#pragma once

// Asks for Escape first; false when it was pressed (the loop ends before
// the frame), else runs one frame, or a frame of the pause, and returns true.
bool runFrameUnlessEscape();

// Who is told when the last life is lost, before the program ends: the level
// editor's trial goes back to the editor instead (its handler throws). nullptr: nobody.
void handleGameOverWith(void (*handler)());

// One whole frame: time step, clear, head step of the phase, paddle growth,
// laser cooldown, balls, level cleared, ball lost, capsules, bolts, drawing,
// paced present.
void runFrame();
