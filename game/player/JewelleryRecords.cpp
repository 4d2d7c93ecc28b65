/*
 * Describes the nested hand records to reflection, from the inner ones to the outer: Hand holds
 * Finger and BraceletPosition lists, and a Finger holds Bogum and NailTypes lists.
 */
#include "game/player/JewelleryRecords.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_RECORD(Bogum) {
    t.Field("ringsGood", &Bogum::ringsGood);
    t.Field("ringsBad", &Bogum::ringsBad);
}

ZUVO_RECORD(NailTypes) {
    t.Field("nailLong", &NailTypes::nailLong);
    t.Field("nailShort", &NailTypes::nailShort);
}

ZUVO_RECORD(Finger) {
    t.Field("bogums", &Finger::bogums);
    t.Field("nailTypes", &Finger::nailTypes);
    t.Field("nailPurple", &Finger::nailPurple);
    t.Field("morluk", &Finger::morluk);
    t.Field("nailParticleFX", &Finger::nailParticleFX);
    t.Field("hitBreakParticleFX", &Finger::hitBreakParticleFX);
}

ZUVO_RECORD(BraceletPosition) {
    t.Field("bracelets", &BraceletPosition::bracelets);
}

ZUVO_RECORD(Hand) {
    t.Field("fingers", &Hand::fingers);
    // Reflection knows the list by this exact spelling, the same as the member's.
    t.Field("breceletPositions", &Hand::breceletPositions);
}

}  // namespace game
