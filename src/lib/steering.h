// The steering position that mouseX reports: the pointer sets it, the
// steering keys, a gamepad's d-pad and its left stick move it. Whichever
// moved last steers; with the mouse alone it is the pointer's x, exactly.
//
// The figures, for a paddle of 64 pixels whose left edge travels 704 of the
// 768: a held key starts at 240 pixels a second and speeds up by 4,800 a
// second each second, to 1,200 after a fifth of a second. A tap of 80 ms (a
// quick press) moves about 35 pixels, one block's width of 32, so a player
// can stop on the block they aim at; held, the key crosses the whole 704 in
// 0.67 s. The stick gives the top speed at full tilt and less as it is
// eased back (the square of its deflection past the dead zone), so small
// corrections are slow and a full push is as fast as a key.
#pragma once

constexpr double keySteerStartSpeed = 240;    // pixels per second as a key goes down
constexpr double keySteerAcceleration = 4800; // pixels per second, each second held
constexpr double steerTopSpeed = 1200;        // pixels per second, keys and stick alike
// A stick at rest reads a little off centre; within this share of its travel
// it counts as centred, so a worn stick never drifts the paddle.
constexpr double stickDeadZone = 0.25;

// Who moved the position last. The keys, the stick and a finger on a touch
// screen move it from where the paddle stands (steerFromPaddle); the pointer
// puts it where it points.
enum class Steerer { nobody, pointer, keys, finger };

struct Steering {
    double x = 0;           // game pixels; mouseX reports it rounded down
    int heldDirection = 0;  // -1 left, 1 right, 0 none: the keys and d-pad
    double heldSeconds = 0; // how long heldDirection has been held
    double stickTilt = 0;   // -1 to 1, the stick's x past its dead zone
    // The steering keys and d-pad buttons held down, counted each way (two
    // keys steer each way), and the way pressed last, which wins while both
    // ways are held.
    int leftHolds = 0;
    int rightHolds = 0;
    int lastPressed = 0;
    Steerer lastSteerer = Steerer::nobody;
};

// A pointer movement to x (game pixels, unclamped while a button is held).
void steerToPointer(Steering& steering, int x);
// The keys and d-pad now push this way (-1, 0, 1); a change restarts the speed-up.
void holdSteering(Steering& steering, int direction);
// A steering key or d-pad button going down or up, `way` -1 left or 1 right:
// the position is pushed the way the keys held now say.
void holdSteeringKey(Steering& steering, int way, bool down);
// Every steering key let go at once (the window lost the player, and keys
// let go while away send nothing).
void releaseSteeringKeys(Steering& steering);
// A stick position, -32768 to 32767 as the gamepad reports it.
void tiltStick(Steering& steering, int axisValue);
// A finger slid by `distance` game pixels (already scaled by the touch
// screen's gain): the position moves by as much, from where the paddle
// stands, and stays within 0 to `width` - 1. A finger steers relatively, as
// a laptop's touchpad does, so putting it down never moves the paddle.
void slideSteering(Steering& steering, double distance, int width);
// Moves the position by what the keys and stick did over `seconds`; the
// position stays within the pointer's range over the window, 0 to `width` - 1.
void advanceSteering(Steering& steering, double seconds, int width);
// Where the game drew the paddle's left edge this frame. Unless the pointer
// steers, the position starts from there: a serve pause that put the paddle
// back, a paddle held at a wall, or a pointer that never came into the
// window never make the paddle jump when the keys or stick take over. The
// fraction a key's travel left is kept while the paddle stands where the
// position says.
void steerFromPaddle(Steering& steering, int paddleX);
// What mouseX reports.
int steeringX(const Steering& steering);
