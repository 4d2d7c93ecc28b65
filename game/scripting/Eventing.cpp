/*
 * Registers the fields of three plain records with the reflection layer, each under its member's
 * own name. The first two records are the elements of the playAnimators and setAnimatorSpeeds
 * lists in the third. Nothing is performed here; EventingScript reads the values when it fires. A
 * member added in the header needs its own line here to be registered.
 */
#include "game/scripting/Eventing.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/Reflect.h"

namespace game {

// An entry with no animator is skipped when the record fires.
ZUVO_RECORD(PlayAnimator) {
    t.Field("animator", &PlayAnimator::animator);
    t.Field("animTrigger", &PlayAnimator::animTrigger);
}

// The speed replaces the animator's current one and does not scale it: 0.5 on an animator running
// at 2 gives 0.5, not 1.
ZUVO_RECORD(SetAnimatorSpeed) {
    t.Field("animator", &SetAnimatorSpeed::animator);
    t.Field("speed", &SetAnimatorSpeed::speed);
}

ZUVO_RECORD(Eventing) {
    t.Field("activateObjects", &Eventing::activateObjects);
    t.Field("deactivateObjects", &Eventing::deactivateObjects);
    t.Field("playAnimators", &Eventing::playAnimators);
    t.Field("setAnimatorSpeeds", &Eventing::setAnimatorSpeeds);
    t.Field("endStage", &Eventing::endStage);
    t.Field("stopPlayer", &Eventing::stopPlayer);
    t.Field("fallPlayer", &Eventing::fallPlayer);
    t.Field("jumpPlayer", &Eventing::jumpPlayer);
    t.Field("shockPlayer", &Eventing::shockPlayer);
    t.Field("crouchPlayer", &Eventing::crouchPlayer);
    t.Field("standPlayer", &Eventing::standPlayer);
    t.Field("dontShoot", &Eventing::dontShoot);
    t.Field("canShoot", &Eventing::canShoot);
    t.Field("enterFPSMode", &Eventing::enterFPSMode);
    t.Field("exitFPSMode", &Eventing::exitFPSMode);
    // A length of time, not a switch: values above 0 start the effect, so a negative one does
    // nothing, like 0.
    t.Field("slowMotionEffect", &Eventing::slowMotionEffect);
    t.Field("endSlowMotionEffect", &Eventing::endSlowMotionEffect);
    t.Field("thereInNoiseFalse", &Eventing::thereInNoiseFalse);
    t.Field("startx1x2Game", &Eventing::startx1x2Game);
    t.Field("releaseX1X2Arrow", &Eventing::releaseX1X2Arrow);
    t.Field("goToPainting", &Eventing::goToPainting);
    t.Field("makeFormation", &Eventing::makeFormation);
    t.Field("startSliding", &Eventing::startSliding);
    t.Field("startSlidingFinish", &Eventing::startSlidingFinish);
    t.Field("endSliding", &Eventing::endSliding);
    t.Field("playerGrabPosition", &Eventing::playerGrabPosition);
    t.Field("sliderManager", &Eventing::sliderManager);
    t.Field("endSlidingFinish", &Eventing::endSlidingFinish);
    t.Field("sliderManagerFinish", &Eventing::sliderManagerFinish);
    t.Field("changeFogOffset", &Eventing::changeFogOffset);
    t.Field("fogOffset", &Eventing::fogOffset);
    t.Field("fogFollowScript", &Eventing::fogFollowScript);
    t.Field("startWalkingOnBridge", &Eventing::startWalkingOnBridge);
    t.Field("stopWalkingOnBridge", &Eventing::stopWalkingOnBridge);
    // The switch is separate from the value so that 0 can be meant: true with 0 halts the
    // follower, false leaves its speed alone.
    t.Field("changeSplineSpeed", &Eventing::changeSplineSpeed);
    t.Field("splineSpeed", &Eventing::splineSpeed);
    // followDistance goes to the offset of the runner's DollarChild links, not to the spline
    // follower.
    t.Field("changeSplineFollow", &Eventing::changeSplineFollow);
    t.Field("followDistance", &Eventing::followDistance);
}

}  // namespace game
