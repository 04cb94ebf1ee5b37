#include "state/game_digest.h"

#include <cstdio>

#include "lib/fnv1a.h"
#include "state/game_state.h"

namespace {

// A record's fields are digested one by one (not its bytes: padding and the
// shared image pointer would make two equal states differ). A new field
// changes the record's size and stops the build here until it is digested.
template <typename Record> constexpr bool hasFieldBytes(std::size_t fieldBytes) {
    return sizeof(Record) == (fieldBytes + alignof(Record) - 1) / alignof(Record) * alignof(Record);
}
static_assert(hasFieldBytes<Ball>(7 * 4 + sizeof(const Image*)), "digest the new Ball field");
static_assert(hasFieldBytes<PowerUp>(5 * 4 + sizeof(const Image*)), "digest the new PowerUp field");
static_assert(hasFieldBytes<Laser>(2 * 4), "digest the new Laser field");

void addToDigest(Fnv1a& digest, float value) {
    digest.add(value);
}
void addToDigest(Fnv1a& digest, int value) {
    digest.add(value);
}
void addToDigest(Fnv1a& digest, const Grid& cells) {
    digest.add(cells, sizeof cells);
}
void addToDigest(Fnv1a& digest, const List<Ball>& list) {
    digest.add(list.count());
    for (const Ball& ball : list)
        for (float field : {ball.x, ball.y, ball.xVel, ball.yVel, ball.magnitude,
                            ball.xRelativeToPaddle, static_cast<float>(ball.stuck)})
            digest.add(field);
}
void addToDigest(Fnv1a& digest, const List<PowerUp>& list) {
    digest.add(list.count());
    for (const PowerUp& capsule : list) {
        for (float field : {capsule.x, capsule.y, capsule.timer})
            digest.add(field);
        digest.add(capsule.power);
        digest.add(capsule.frame);
    }
}
void addToDigest(Fnv1a& digest, const List<Laser>& list) {
    digest.add(list.count());
    for (const Laser& bolt : list) {
        digest.add(bolt.x);
        digest.add(bolt.y);
    }
}
// The set list is read from its file, whose bytes a recording already checks,
// and never changes in play.
void addToDigest(Fnv1a&, const List<std::string>&) {}

} // namespace

std::uint64_t gameStateDigest() {
    Fnv1a digest;
#define BRICKFALL_DIGEST_STATE(type, name, lifetime, start) addToDigest(digest, name);
    BRICKFALL_GAME_STATE(BRICKFALL_DIGEST_STATE)
#undef BRICKFALL_DIGEST_STATE
    return digest.hash;
}

std::string gameSummary(int frames) {
    // In the player's words: the level counted from 1 in its set, and the
    // spare lives the screen shows; after the last is spent, none and the end.
    char line[240];
    std::snprintf(line, sizeof line,
                  "frames %d, level %d of %d, spare lives %d%s, blocks left %d, balls %d, state "
                  "%016llx",
                  frames, level + 1, setList.count(), lives < 0 ? 0 : lives,
                  lives < 0 ? ", game over" : "", blocksLeft, balls.count(),
                  static_cast<unsigned long long>(gameStateDigest()));
    return line;
}
