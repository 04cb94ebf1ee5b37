#include "state/game_digest.h"

#include <cstdio>

#include "lib/fnv1a.h"
#include "state/game_state.h"

namespace {

// A record's fields are digested one by one, as its field list beside it in
// game_state.h says (not its bytes: padding and the shared image pointer
// would make two equal states differ).
enum class Digested { asFloat, asInt, notDigested };

template <Digested how, typename Field> void addField(Fnv1a& digest, const Field& value) {
    if constexpr (how == Digested::asFloat)
        digest.add(static_cast<float>(value));
    else if constexpr (how == Digested::asInt)
        digest.add(static_cast<int>(value));
}

#define BRICKFALL_DIGEST_FIELD(field, how) addField<Digested::how>(digest, record.field);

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
    for (const Ball& record : list) {
        BRICKFALL_BALL_FIELDS(BRICKFALL_DIGEST_FIELD)
    }
}
void addToDigest(Fnv1a& digest, const List<PowerUp>& list) {
    digest.add(list.count());
    for (const PowerUp& record : list) {
        BRICKFALL_POWER_UP_FIELDS(BRICKFALL_DIGEST_FIELD)
    }
}
void addToDigest(Fnv1a& digest, const List<Laser>& list) {
    digest.add(list.count());
    for (const Laser& record : list) {
        BRICKFALL_LASER_FIELDS(BRICKFALL_DIGEST_FIELD)
    }
}
#undef BRICKFALL_DIGEST_FIELD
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
