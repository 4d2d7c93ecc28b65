/*
 * Registers the record's two ring lists for reflection by name.
 */
#include "game/effects/Bogum.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_RECORD(Bogum) {
    t.Field("ringsGood", &Bogum::ringsGood);
    t.Field("ringsBad", &Bogum::ringsBad);
}

}  // namespace game
